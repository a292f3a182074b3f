// The notes store on disk: one path helper for every note, images folder
// and folder path, free names, folder walks and deletes.
//
// The store root (option FolderToStore) is a native path ending in "/".
// Folders are named by their relative path with "\" between components
// ("Travel\Italy"); "/" is accepted too. A note is
// "<root><folder>/<title>.html", its pictures are in "<title>.files/".
// Walks and deletes never follow a directory symlink: a link is listed or
// removed as the link itself, never its target.
#pragma once

#include <QDateTime>
#include <QUrl>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace jotband {

// ---------------------------------------------------------------- store paths

// root joined with a store-relative path. Refused (nullopt): an empty path,
// an absolute one ("/x", "\x", "C:x"), an empty, "." or ".." component, and
// any result that, with symlinks resolved, lies outside the root (or is the
// root itself).
std::optional<QString> StorePath(const QString& root, const QString& relative);
// "<root><folder>/<title>.html", "<root><folder>/<title>.files/" and
// "<root><folder>/", each through StorePath. The title is used as given:
// callers make it with MakeValidFileName.
std::optional<QString> NotePath(const QString& root, const QString& folder, const QString& title);
std::optional<QString> ImagesFolderPath(const QString& root, const QString& folder, const QString& title);
std::optional<QString> FolderPath(const QString& root, const QString& folder);

// ---------------------------------------------------------------- file facts

bool IsDirectory(const QString& path);
// Size in bytes; -1 for a missing file.
qint64 FileGetSize(const QString& path);
struct FileInformation {
    QDateTime Time;  // last write
    qint64 Size = 0;
    int Attributes = 0;  // faDirectory and faReadOnly below
};
std::optional<FileInformation> GetFileInformation(const QString& path);

// Attribute bits of the walks.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

// ---------------------------------------------------------------- free names

// base, else base + sep + 1, 2, ...: the first that is no directory.
QString FindUnusedDirName(const QString& base, const QString& separator);
// base + "." + ext, else base + sep + N + "." + ext: the first that is no file.
QString FindUnusedFileName(const QString& base, const QString& extension, const QString& separator);

// ---------------------------------------------------------------- walks

// Files matching the mask of pathAndMask ("<folder>/<mask>", the mask
// compared without regard to case) go to list as full paths. Recurse adds
// every subdirectory below, breadth first, "<parent><name>/"; directories
// match the mask only when attributes hold faDirectory (faAnyFile means
// files only). withFolders appends the folders found after the files
// (list cleared first when clearFirst). Blank lines are removed.
bool MyAdvBuildFileList(const QString& pathAndMask, int attributes, QStringList& list, bool recurse,
                        bool withFolders, bool clearFirst);
// The immediate subdirectories of folder (ending in "/") as relative names,
// without images folders ("<x>.files", 7 characters or more) and names
// holding "\"; sorted without regard to case when asked.
QStringList GetCurFOlders(const QString& folder, bool sorted);
// Entries of any kind matching mask; -1 when the folder is missing or
// nothing matches.
int GetFileCountInDir(const QString& folder, const QString& mask);

// ---------------------------------------------------------------- deletes

// Removes folder and everything below it; a symlink inside is removed as a
// link. True when the folder is gone (also when it never existed). Refuses
// an empty path and the file-system root.
bool DeleteDir(const QString& folder);
// Asked before a folder is deleted; true means Yes.
using ConfirmDelete = std::function<bool(const QString& text, const QString& caption)>;
// Deletes the store folder relativePath (through StorePath, so never the
// root itself nor anything outside it). With confirm set, ask is called
// with the fixed question first; no answer given counts as No.
bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask = {});

// ---------------------------------------------------------------- saving

// Writes data to a temporary file in path's folder and renames it over
// path; on any failure the old file stays as it was and false is answered.
bool SaveFileAtomically(const QString& path, const QByteArray& data);
// The lines in UTF-8, each ended by CR LF: the form pages are saved in.
QByteArray CrLfLines(const QStringList& lines);

// ---------------------------------------------------------------- temporary reports

// The per-user private folder for temporary reports, mode 0700, created
// without following links; empty when it cannot be made safe.
QString PrivateReportFolder();
// Saves a report's lines (CR LF) as "tmprep.html" in folder, or under the
// next free "tmprep" name (empty separator) when that file cannot be
// replaced; the full path written, empty on failure.
QString SaveTemporaryReport(const QString& folder, const QStringList& lines);

// ---------------------------------------------------------------- showing notes

// Whether url names a file (not a folder) inside the notes store (the
// option FolderToStore as the registry has it now) or inside the private
// report folder: a note, a note's picture or a report. A browser shows
// these without scripts and without access to other files or the network.
bool IsStoredPage(const QUrl& url);

}  // namespace jotband
