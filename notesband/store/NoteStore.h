// The notes store on disk: one path helper for every note, images folder
// and folder path, deleting a store folder, the reports' templates and
// temporary reports, and which pages a browser shows as the store's. The
// files themselves are read, written, walked and deleted through
// FileAccess.h, never through a symbolic link.
//
// The store root (option FolderToStore) is a native path ending in "/".
// Folders are named by their relative path with "\" between components
// ("Travel\Italy"); "/" is accepted too. A note is
// "<root><folder>/<title>.html", its pictures are in "<title>.files/".
#pragma once

#include <QUrl>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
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

// The longest title a note may be given, in bytes of UTF-8. With "-" and
// the number of a taken name, the note's pictures folder "<title>-N.files"
// still fits the 255 bytes of a file name (N up to 8 digits).
inline constexpr qsizetype kMaxTitleBytes = 240;
bool TitleTooLong(const QString& title);
// "The title is too long: N bytes, at most 240." (a sentence for messages)
QString TitleTooLongText(const QString& title);
// A free name for a new note, base being its path without ".html": base,
// else base + "-1", "-2" and so on; the first whose ".html" is taken by
// nothing (no file, folder or link), that no note has with its extension in
// another case ("x.HTML" is titled "x" too), and whose ".files" is free or
// a real folder (not a link or a file), so its pictures can be kept. The
// path without extension.
QString FindUnusedNoteBase(const QString& base);

// Why name cannot be a folder's name, in a few words; empty when it can.
// A name ending in ".files" is refused: such a folder is taken for a note's
// pictures and never shown.
QString FolderNameProblem(const QString& name);

// Lines for a message: the first few of them, and how many more there are,
// so a box stays a size a screen can hold.
QString SomeLines(const QStringList& lines);
// The message naming the entries of folder (UnshownEntries) left out of
// the tree (inReport false) or of a report of the folder.
QString LeftOutText(const QString& folder, const QStringList& entries, bool inReport);
// What a delete of the folder dir that DeleteDir could not finish left, for
// a message: "<subject> could not be emptied:" when something is left in
// it, "<subject> was emptied, but could not be removed itself:" when only
// the folder is; then the problems (SomeLines).
QString DeleteFailureText(const QString& subject, const QString& dir, const QStringList& problems);

// ---------------------------------------------------------------- moves

// The note's text with its references to "<oldTitle>.files" (as saved with
// a backslash, with a slash, or percent-encoded) made "<newTitle>.files".
QByteArray WithImageReferences(const QByteArray& note, const QString& oldTitle, const QString& newTitle);

// The file name of the note titled title in folderDir (ending in "/"):
// "<title>.html" when anything stands at that name, else the one regular
// file named the title as it is and ".html" in another case ("Report.HTML");
// empty when there is none, or more than one (several then set).
QString NoteFileName(const QString& folderDir, const QString& title, bool* several = nullptr);

// Moves the note "<sourceDir><fileName>" ("Trip.html", or "Trip.HTML" as
// the file is named) and its pictures folder "<title>.files" into targetDir
// (folders end in "/") under the first title free for both ("<title>",
// "<title>-1", ...) and that no other note there has in another case of
// its extension, the extension kept, and its references to its pictures
// following their new name. The note is never copied unless its text
// changes, and then its new file is written before anything moves. A move
// cut short (the process killed, the machine stopped) is finished or undone
// by TidyFolder of sourceDir, guided by a journal the move keeps there
// while it runs: so the note and its pictures are either both moved or
// both where they were. A step that fails undoes the steps before it.
// Moved: whether the note is in targetDir now, as NewFileName (title
// NewName); Why: what failed and where the note and its pictures are,
// empty when all went well.
struct NoteMoveResult {
    bool Moved = false;
    QString NewName;
    QString NewFileName;
    QString Why;
};
// What else a move does (an edit that renames its note is one).
struct NoteMoveOptions {
    // The title wanted instead of the note's own: the first free of it,
    // "<Title>-1", ... is taken. In its own folder a note keeps its
    // pictures folder where its title stays.
    QString Title;
    // The extension the note takes (".html") instead of its own.
    QString Extension;
    // The note's new text, given the title it takes: it is written instead
    // of the old, its references to "<old title>.files" following the
    // pictures' new name as the old text's would.
    std::function<QByteArray(const QString& title)> Text;
};
NoteMoveResult MoveNoteFiles(const QString& sourceDir, const QString& fileName, const QString& targetDir,
                             const NoteMoveOptions& options = {});

// Deletes the note "<folderDir><fileName>" (the very file, "Report.HTML" as
// well as "Trip.html"; a link as the link), then its pictures folder
// "<title>.files", unless another note of that title (x.html beside x.HTML)
// stays in the folder: the pictures are that note's too.
struct NoteDeleteResult {
    bool WasThere = true;   // false: nothing stood at that name, nothing was deleted
    bool Deleted = false;   // the note's file is gone
    QString Why;            // why the note could not be deleted
    QString Pictures;       // its pictures folder, when it was to go with it
    QStringList PicturesLeft;  // what of its pictures folder stays, and why (DeleteDir)
};
NoteDeleteResult DeleteNoteFiles(const QString& folderDir, const QString& fileName);

// Puts right what moves and saves cut short left in folder: the temporary
// files of saves and the empty placeholders of cut renames are removed
// (RemoveLeftoverCopies), each move or save whose record lies there (and
// whose process is gone) is finished or undone, and the private folders of
// saves that lost their record are removed once they have been left long
// enough (kLeftoverAgeSeconds before the folder last changed), when they
// hold nothing but a save's plain files. Every walk of a folder the window
// shows runs it first.
void TidyFolder(const QString& folder);

// ---------------------------------------------------------------- a new note's pictures

class RecordFile;

// The private folder a save keeps its pictures in until its note has taken
// its name: ".jb-XXXXXX.files" in the note's folder (hidden, and named as
// no folder is shown), with the save's record ".jb-save-XXXXXX" beside it,
// which the save holds locked while it runs, so no walk touches either.
// The note is written in the private folder, recorded with the names its
// pictures are to take, and renamed into place (Commit); the save then
// moves the pictures into "<title>.files". A save cut short is finished or
// undone by TidyFolder of the note's folder, guided by the record: a note
// that took its name gets the pictures it refers to, and the private
// folder goes with whatever else is in it.
class PicturesStaging {
public:
    PicturesStaging();
    ~PicturesStaging();  // Remove
    PicturesStaging(const PicturesStaging&) = delete;
    PicturesStaging& operator=(const PicturesStaging&) = delete;
    // Makes the record and the private folder in folderDir; false with why.
    bool Open(const QString& folderDir, QString* why);
    bool IsOpen() const { return !dir_.isEmpty(); }
    // The private folder, ending in "/"; empty until Open.
    const QString& Dir() const { return dir_; }
    // Puts data as the note "<folderDir><fileName>" without replacing
    // anything there; plan pairs each picture's name in the private folder
    // with the name it takes in the note's pictures folder. 0, EEXIST when
    // the name is taken, or another errno (why says what failed).
    int Commit(const QString& fileName, const QByteArray& data, const QList<std::pair<QString, QString>>& plan,
               QString* why);
    // The private folder goes with what is in it, then the record.
    void Remove();
    // The record alone goes (the private folder is the pictures folder now).
    void Close();

private:
    std::unique_ptr<RecordFile> record_;
    QString folder_, dir_;
};

// ---------------------------------------------------------------- deletes

// Asked before a folder is deleted; true means Yes.
using ConfirmDelete = std::function<bool(const QString& text, const QString& caption)>;
// Deletes the store folder relativePath (through StorePath, so never the
// root itself nor anything outside it). With confirm set, ask is called
// with the fixed question first; no answer given counts as No. problems,
// when given, takes what could not be deleted and why (DeleteDir); it stays
// empty when the answer was No.
bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask = {},
                    QStringList* problems = nullptr);

// ---------------------------------------------------------------- reports

// The names without extension of the "*.html" files (any case) directly in
// the folder AppPath + "Templates/", one an entry, in name order. Empty when
// the folder is missing or holds none.
QStringList GetCurTemplates(const QString& AppPath);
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
