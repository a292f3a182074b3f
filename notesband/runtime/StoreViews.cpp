/*
 * Passes folder changes on to registered callbacks and rewrites stored folder paths to match. A
 * change first updates the saved options, then reaches the watchers in the order they registered;
 * an error in either step is caught so that the rest still runs. The watcher list is one static
 * vector without a lock, so its users must share a thread.
 */
#include "notesband/runtime/StoreViews.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

namespace jotband {

namespace {

struct Watcher {
    QPointer<QObject> owner;
    std::function<void(const QList<FolderChange>&)> fn;
};

std::vector<Watcher>& Watchers() {
    static std::vector<Watcher> watchers;
    return watchers;
}

// One store, however its root is written ("/s/", "/s").
bool SameRoot(const QString& a, const QString& b) {
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// "Travel\Italy" or "Travel/Italy/" as one form.
QString PathForm(const QString& path) {
    QString p = QString(path).replace(u'/', u'\\');
    while (p.endsWith(u'\\')) p.chop(1);
    while (p.startsWith(u'\\')) p.remove(0, 1);
    return p;
}

}  // namespace

void WatchStoreFolders(QObject* owner, std::function<void(const QList<FolderChange>&)> fn) {
    auto& all = Watchers();
    // Entries of dead owners are dropped only here; until then they stay in the list and are
    // skipped when changes are told.
    std::erase_if(all, [](const Watcher& w) { return w.owner.isNull(); });
    all.push_back({owner, std::move(fn)});
}

void TellStoreFolders(const QList<FolderChange>& changes, QObject* from) {
    if (changes.isEmpty()) return;
    try {
        TOptions options;
        FollowFolders(options, changes);
    } catch (...) {
        LogError(QStringLiteral("StoreViews.FollowFolders"));
    }
    // A watcher may open windows that watch too: those made meanwhile wait for the next change.
    const std::vector<Watcher> now = Watchers();
    for (const Watcher& w : now) {
        // Tested at each turn, since an earlier callback may have destroyed this owner.
        if (w.owner.isNull() || w.owner == from) continue;
        try {
            w.fn(changes);
        } catch (...) {
            LogError(QStringLiteral("StoreViews.TellStoreFolders"));
        }
    }
}

std::optional<QString> FolderAfter(const QString& root, const QString& path, const QList<FolderChange>& changes) {
    QString at = PathForm(path);
    for (const FolderChange& c : changes) {
        if (!SameRoot(c.Root, root) || c.From.isEmpty()) continue;
        const QString from = PathForm(c.From);
        // The added separator keeps "Travel" from matching "Travelogue".
        if (at != from && !at.startsWith(from + u'\\')) continue;
        if (c.To.isEmpty()) return std::nullopt;
        // With "Travel" renamed to "Trips", "Travel\Italy" keeps its tail "\Italy" and becomes
        // "Trips\Italy"; later changes are matched against that new path.
        at = PathForm(c.To) + at.mid(from.size());
    }
    return at;
}

void FollowFolders(TOptions& options, const QList<FolderChange>& changes) {
    options.Load();
    bool changed = false;
    for (QString* folder : {&options.DefFolder, &options.PrevFolder}) {
        const std::optional<QString> after = FolderAfter(options.FolderToStore, *folder, changes);
        // Compared in the normal form, so a mere difference in slashes causes no save.
        if (after && *after != PathForm(*folder)) {
            *folder = *after;
            changed = true;
        }
    }
    if (changed) options.Save();
}

}  // namespace jotband
