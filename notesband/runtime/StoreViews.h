// The windows that show the store's folders: the organizers' trees, the
// folder of each capture dialog, the toolbar band's default folder. A
// window that made, renamed or deleted folders tells the others, so that
// every one shows the folders as they are on disk without being refreshed
// by hand; the options that name a folder (the default folder, the last
// note's) follow it first.
// UI thread only.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace jotband {

class TOptions;

// One change of a folder of the store, by the store-relative paths of the
// folder ("Travel\Italy").
struct FolderChange {
    QString Root;  // the store root
    QString From;  // the path before; empty: the folder was made
    QString To;    // the path now; empty: the folder was deleted
    bool operator==(const FolderChange&) const = default;
};

// fn runs with the changes each later TellStoreFolders tells, for as long
// as owner lives; never for the changes owner itself tells.
void WatchStoreFolders(QObject* owner, std::function<void(const QList<FolderChange>&)> fn);
// Tells every watcher but from of changes made to the store's folders, in
// the order they were made, once the options that name a folder follow
// them (FollowFolders).
void TellStoreFolders(const QList<FolderChange>& changes, QObject* from = nullptr);

// Where the folder at path (in the store at root) is after the changes: a
// folder renamed or moved, or one inside it, follows it; one deleted, or
// inside one deleted, is nowhere (nullopt). Unchanged: path itself.
std::optional<QString> FolderAfter(const QString& root, const QString& path, const QList<FolderChange>& changes);
// The options' default folder and last note's folder follow the changes
// (a folder deleted is left as it was named); saved when one changed.
void FollowFolders(TOptions& options, const QList<FolderChange>& changes);

}  // namespace jotband
