// The notes store on disk: one path helper for every note, images folder
// and folder path, moving and deleting notes and folders, the reports'
// templates and temporary reports, and which pages a browser shows as the
// store's. The files themselves are read, written, walked and deleted
// through FileAccess.h, never through a symbolic link; every change of more
// than one name is a plan of the store's journal (StoreJournal.h).
//
// The store root (option FolderToStore) is a native path ending in "/".
// Folders are named by their relative path with "\" between components
// ("Travel\Italy"); "/" is accepted too. A note is
// "<root><folder>/<title>.html", its pictures are in "<title>.files/".
#pragma once

#include "notesband/store/FileAccess.h"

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
// The same path as its names give it, whatever stands on the way now: refused
// only for its form (an empty, absolute, "." or ".." part), never for
// where a link on the way leads. For reading what a page refers to, never
// for reaching a file.
std::optional<QString> StorePathAsNamed(const QString& root, const QString& relative);
// "<root><folder>/<title>.html", "<root><folder>/<title>.files/" and
// "<root><folder>/", each through StorePath. The title is used as given:
// callers make it with MakeValidFileName.
std::optional<QString> NotePath(const QString& root, const QString& folder, const QString& title);
std::optional<QString> ImagesFolderPath(const QString& root, const QString& folder, const QString& title);
std::optional<QString> FolderPath(const QString& root, const QString& folder);
// Whether path, a folder (folder set) or a regular file, is one of the store
// at root as every reader reaches it: from the root (root itself included)
// through real folders, never a link at any part of the way. A folder or
// note reached through a link is none: a reader would find nothing there.
bool InStoreAsRead(const QString& root, const QString& path, bool folder);

// The longest title a note may be given, in bytes of UTF-8. With "-" and
// the number of a taken name, the note's pictures folder "<title>-N.files"
// still fits the 255 bytes of a file name (N up to 8 digits).
inline constexpr qsizetype kMaxTitleBytes = 240;
// What follows a title in the longest name made of it: ".files".
inline constexpr qsizetype kPicturesSuffixBytes = 6;
bool TitleTooLong(const QString& title);
// "The title is too long: N bytes, at most 240." (a sentence for messages)
QString TitleTooLongText(const QString& title);
// A free name for a new note, base being its path without ".html": base,
// else base + "-1", "-2" and so on; the first whose ".html" is taken by
// nothing (no file, folder or link), that no note has with its extension in
// another case ("x.HTML" is titled "x" too), and whose ".files" is taken by
// nothing either (TitleIsFree). The path without extension.
QString FindUnusedNoteBase(const QString& base);

// Why a change of the store is refused when its journal cannot keep the
// record of it (why: what keeps it from it), in plain words; a user's
// folder in the journal's place is named with what to do about it.
QString RecordRefusal(const QString& why);
// Why name cannot be a folder's name, in a few words; empty when it can.
// A name ending in ".files" is refused: such a folder is taken for a note's
// pictures and never shown; so is one longer than a file system's name
// may be (kNameMostBytes), with its length and that limit.
QString FolderNameProblem(const QString& name);
// What a message says of a folder named made where the user typed typed:
// the name it was given and why ("/" is no part of a name, the name was
// taken); empty when made is what was typed.
QString FolderNameMadeText(const QString& typed, const QString& made);
// What a message says of a folder (or note) named name that a command
// found gone from disk: that it is no longer there, so outcome (what did
// not happen); a long name quoted by its start and end.
QString GoneText(bool folder, const QString& name, const QString& outcome);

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

class StoreOperation;

// How a note refers to its picture name: "<title>.files\<name>", each part
// written as an address ("%", "#" and "?" percent-encoded), so the reference
// leads to the file as a browser reads it (PictureRefs.h reads it back).
QString PictureReference(const QString& title, const QString& name);
// The file name of the note titled title in folderDir (ending in "/"):
// "<title>.html" when anything stands at that name, else the one regular
// file named the title as it is and ".html" in another case ("Report.HTML");
// empty when there is none, or more than one (several then set).
QString NoteFileName(const QString& folderDir, const QString& title, bool* several = nullptr);
// Whether a note may take title in folderDir with extension: nothing stands
// at its name, no note has that title with its extension in another case,
// and nothing stands at "<title>.files", whatever it is: a folder of that
// name, a user's folder of notes say, is never taken for its pictures.
// self: a note of that folder ("x.html") being given the title, which
// does not keep it from it, nor does its pictures folder where the title is
// its own.
bool TitleIsFree(const QString& folderDir, const QString& title, const QString& extension = QStringLiteral(".html"),
                 const QString& self = {});

// Moves the note "<sourceDir><fileName>" ("Trip.html", or "Trip.HTML" as
// the file is named) and its pictures folder "<title>.files" into targetDir
// (folders end in "/") of the store at root under the first title free
// there (TitleIsFree: "<title>", "<title>-1", ...), the extension kept, and
// its references to its pictures following their new name. The note is
// never copied unless its text changes; its new text is then written in
// the operation's staging folder before anything moves, and its old file
// goes only while it holds what that text was made from and no other
// program has it open to write it (TakeAndRemove): written meanwhile, or
// held by a writer, the note stays where it was, with its pictures, as it
// is now (Changed set for a write); where no one can tell whether a writer
// holds it, the old file is kept beside the moved note (KeptOld), unless
// the move is an edit's (Text given), which replaces it. The renames are a
// plan of the store's journal (StoreJournal.h), carried out under the
// store lock: a move cut short is finished by recovery, so the note and
// its pictures are either both moved or both where they were, and a step
// that fails undoes the steps before it.
// Moved: whether the note is in targetDir now, as NewFileName (title
// NewName); Why: what failed and where the note and its pictures are,
// empty when all went well.
struct NoteMoveResult {
    bool Moved = false;
    // The note is no longer the one Expected names, or was written while it
    // was being moved (it was left where it was, as it is now).
    bool Changed = false;

    QString NewName;
    QString NewFileName;
    QString Why;
    // Moved, and its old file (this name in the source folder) was kept as
    // well: whether another program had it open to write it could not be
    // told, so it may hold what the moved note lacks (Why says so).
    QString KeptOld;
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
    // The operation the move is part of: its staging folder holds the new
    // text and Pictures. None: the move is an operation of its own.
    StoreOperation* Operation = nullptr;
    // New pictures in the operation's staging folder, each with the name it
    // takes in the note's pictures folder (free there); when the note has
    // none, the staged folder PicturesFolder becomes it, its files keeping
    // their names.
    QList<std::pair<QString, QString>> Pictures{};
    QString PicturesFolder{};
    // The note as its writer read it (an edit): the move writes only onto
    // that very note, unchanged since; else nothing moves and Changed is set.
    std::optional<FileStamp> Expected{};
};
NoteMoveResult MoveNoteFiles(const QString& root, const QString& sourceDir, const QString& fileName,
                             const QString& targetDir, const NoteMoveOptions& options = {});

// The file in the store's journal that keeps which note each note the store
// wrote anew became (RecordNoteRewritten), beside the lock and the mark.
inline constexpr char kRewrittenNotesName[] = "rewritten";
// Tells the store at root that the note stamped from was written anew as
// the note at to (its path from root, "/" between parts): an edit saved
// over it, or a move that gave it a new text. The caller holds the store
// lock. The store keeps a bounded record of it in its journal.
void RecordNoteRewritten(const QString& root, const FileStamp& from, const QString& to);
// The same before the note is in place: it becomes the note at to as the
// file stamped written (its new text, staged), which a plan of the store's
// journal renames there. Told before the plan is carried out, the store
// knows it also when the plan is cut short and finished by recovery.
void RecordNoteRewritten(const QString& root, const FileStamp& from, const FileStamp& written, const QString& to);
// Tells the store at root that the note read (the very version) was given
// its information block and nothing else, becoming the note at to as it is
// now, written (the organizer's block writer, under the store lock): a
// window that opened it as read may still write onto it (GivenItsBlockOnly).
void RecordNoteGivenItsBlock(const QString& root, const FileStamp& read, const FileStamp& written, const QString& to);
// Whether the note at path, as it is now, is the note opened (the content a
// window read) given its information block by the store, its content not
// changed since: its stamp now, with the digest of that content, or nullopt.
std::optional<FileStamp> GivenItsBlockOnly(const QString& root, const FileStamp& opened, const QString& path);
// Where the note stamped stamp (as a window read it) is now in the store at
// root: found by its identity wherever it went (FindInStore), or, once the
// store wrote it anew (RecordNoteRewritten), the note it became. Its path
// from root ("/" between parts), or nullopt when the store holds it nowhere.
std::optional<QString> FindNoteInStore(const QString& root, const FileStamp& stamp);

// Deletes the note "<folderDir><fileName>" of the store at root (the very
// file, "Report.HTML" as well as "Trip.html"; a link as the link), then its
// pictures: the files of its pictures folder "<title>.files", and the
// folder once empty. A note or a folder found in the pictures folder is
// kept, and so is the folder; nothing of it goes when another note of that
// title (x.html beside x.HTML) stays in the folder, as the pictures are
// that note's too. One plan of the store's journal: a delete cut short is
// finished by recovery. Nothing is deleted ("it was changed meanwhile")
// when what stands at the note's name is no longer the entry it was as the
// delete was asked for, once the store lock is taken (recovery of a move
// cut short may have made it the moved note's only name).
struct NoteDeleteResult {
    bool WasThere = true;   // false: nothing stood at that name, nothing was deleted
    bool Deleted = false;   // the note's file is gone
    QString Why;            // why the note could not be deleted
    QString Pictures;       // its pictures folder, when it was to go with it
    QStringList Kept;       // what of its pictures folder is not its pictures, and stays
    QStringList PicturesLeft;  // pictures that could not be removed, and why
};
NoteDeleteResult DeleteNoteFiles(const QString& root, const QString& folderDir, const QString& fileName);

// Renames or moves the store folder source (a path in the store at root)
// to the first of wanted, "<wanted>-1", ... that is no folder, under the
// store lock; target takes where it went (source: nothing to do). False
// with why when it could not be moved.
bool MoveStoreFolder(const QString& root, const QString& source, const QString& wanted, QString* target,
                     QString* why = nullptr);

// Makes the store folder dir (a path in the store at root) with its missing
// parents, under the store lock, as every change of the store is made: not
// while the store refuses changes. False with why.
bool MakeStoreFolder(const QString& root, const QString& dir, QString* why = nullptr);

// ---------------------------------------------------------------- deletes

// Asked before a folder is deleted; true means Yes.
using ConfirmDelete = std::function<bool(const QString& text, const QString& caption)>;
// Deletes the store folder relativePath (through StorePath, so never the
// root itself nor anything outside it), under the store lock, files before
// folders: a delete cut short never leaves a note without its pictures.
// A folder that is no longer the one chosen once the lock is taken (the
// placeholder a rename cut short left, which recovery filled) is not
// deleted: problems names it "changed meanwhile". Nor is anything when the
// store lock cannot be taken (the journal cannot be kept): refused, when
// given, takes why, in the words a note's move or delete refuses with, and
// problems names it too. With confirm set, ask is called with the fixed
// question first; no answer given counts as No. problems, when given, takes
// what could not be deleted and why (DeleteDir); it stays empty when the
// answer was No.
bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask = {},
                    QStringList* problems = nullptr, QString* refused = nullptr);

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
// option FolderToStore as the registry has it now; by its real path, or by
// names below the root whatever a link on the way leads to) or inside the
// private report folder: a note, a note's picture or a report. A browser
// shows these without scripts and without access to other files or the
// network.
bool IsStoredPage(const QUrl& url);

}  // namespace jotband
