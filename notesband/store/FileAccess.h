// Files and folders of the notes store at the level of the file system:
// file facts, free names, folder walks, deleting a folder, and saving and
// reading a file. Nothing here reads, writes, lists or deletes through a
// symbolic link: walks leave links out, deletes remove a link as the link
// itself, and writes refuse a path that is a link. Paths are native.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

#include <sys/stat.h>


namespace jotband {

// ---------------------------------------------------------------- file facts

// A path as the file system names it (its bytes as the desktop encodes
// names), and back.
std::filesystem::path ToPath(const QString& path);
QString FromPath(const std::filesystem::path& path);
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

// The longest name of an entry the file system takes, in bytes of its
// native encoding.
inline constexpr qsizetype kNameMostBytes = 255;
// name (a path, or a name alone) with its last part cut, a whole character
// at a time, to at most most bytes of the native encoding.
QString FitName(const QString& name, qsizetype most);
// The first free name, by the one rule every free name of the store
// follows: name, else name + separator + 1, 2 and so on, the first of them
// that free says is free. Each fits the file system's name limit with after
// more bytes behind it (".html", ".files"): the last part of name is cut
// as far as its number and those bytes need (FitName).
QString FirstFreeName(const QString& name, const QString& separator, const std::function<bool(const QString&)>& free,
                      qsizetype after = 0);
// base, else base + sep + 1, 2, ...: the first at which nothing stands
// (neither a folder nor a file, a link or anything else).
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
// an empty path and the file-system root. Entries whose names cannot be
// shown (ShowableName) are kept, with the folders that hold them. problems,
// when given, takes one line for each entry kept or not removed: its path
// from folder's parent (EscapedName) and why.
bool DeleteDir(const QString& folder, QStringList* problems = nullptr);

// ---------------------------------------------------------------- names

// Whether the store can show and name an entry of this name (its bytes on
// disk): valid UTF-8 text without "\", which separates folder names.
bool ShowableName(const QByteArray& name);
// Why a name cannot be shown, in a few words; empty when it can.
QString UnshowableReason(const QByteArray& name);
// The name as text, every byte of it that is not valid UTF-8 (and each
// control character) as \xNN, so the entry can be found. A "\" stands as
// itself, unless what follows it would read as such an escape ("x" and two
// hexadecimal digits): then it is written "\\".
QString EscapedName(const QByteArray& name);
// The entries of folder the store leaves out (its subfolders, its notes:
// "*.html" entries, or both), each "<escaped name>: <why>": names it cannot
// show; named pipes, sockets and devices called "*.html", which are never
// opened; and folders of notes (or of folders) whose name ends in ".files"
// with no note beside them that they would be the pictures of. Links and pictures
// folders are never shown, so never named here.
QStringList UnshownEntries(const QString& folder, bool folders, bool notes);
// The name of the store's journal folder at its root (StoreJournal.h):
// never listed as a folder, nor named among the entries not shown, once it
// is known for the store's own (IsStoreJournal).
inline constexpr char kJournalName[] = ".jb-journal";
// The file the store writes into its journal as it makes it, and what it
// holds: a folder of that name without it is not taken for the journal.
inline constexpr char kJournalMarkName[] = "jotband-journal";
inline constexpr char kJournalMarkText[] = "jotband notes store journal 1\n";
// Whether the entry at path (a folder named kJournalName) is a notes
// store's journal: a real folder of this user's that holds the store's
// mark, or one without it that the store takes up (AdoptableJournal). A
// user's own folder of that name is neither: it is listed and shown as any
// folder is.
bool IsStoreJournal(const QString& path);
// Whether the journal folder open at fd holds the store's mark (whole, or
// the start of it as another process writes it).
bool HoldsJournalMark(int fd);
// Whether the journal folder open at fd, without the mark, is one the store
// wrote (StoreJournal.cpp): this user's, closed to others, and empty (a
// kill between its making and its mark) or holding nothing but an earlier
// version's empty lock file, records the store reads whole as its own and
// the staging folders those records name.
bool AdoptableJournal(int fd);
// Whether a folder name ends in ".files" (7 characters or more, any case):
// such a folder is taken for a note's pictures and never shown as a folder.
bool IsPicturesFolderName(const QString& name);
// ---------------------------------------------------------------- saving

// Writes all of data to the open file fd, going on after short writes;
// false with errno set (ENOSPC for a write that wrote nothing).
bool WriteAll(int fd, const QByteArray& data);
// The regular file name in the folder open at dir (AT_FDCWD: name is a
// path) opened for reading, looked at first, never through a link at its
// last step unless followLinks, and never in a way that waits (a pipe, a
// device): -1 otherwise, errno ELOOP for a link, EINVAL for what is no
// regular file, else why it could not be looked at or opened.
int OpenRegularAt(int dir, const QByteArray& name, bool followLinks = false);
// The file open at fd (as OpenRegularAt opens it) read from where it
// stands, at most maxBytes of it (-1: all); fd is closed. Nothing when it
// cannot be read.
std::optional<QByteArray> ReadOpenedFile(int fd, qint64 maxBytes = -1);
// Copies the whole content of the file open at in (from its start, a
// piece at a time) to the end of the file open at out. 0 or the errno;
// EFBIG when most is set (not -1) and the file holds more than most bytes,
// copied then taking how many it held when that was found.
int CopyContent(int in, int out, qint64 most = -1, qint64* copied = nullptr);

// Writes data to a temporary file in path's folder, flushes it to disk and
// renames it over path, then flushes the folder; on any failure the old
// file stays as it was, false is answered and why (when given) says what
// went wrong in a few words. A path that is a symbolic link is never
// written, nor what it points at, and a read-only file is never replaced.
bool SaveFileAtomically(const QString& path, const QByteArray& data, QString* why = nullptr);
// The same for a file that must not exist yet: whatever stands at path when
// the file is put in place (another save's note, say) is never replaced.
// False then, with taken set.
bool SaveNewFileAtomically(const QString& path, const QByteArray& data, bool* taken, QString* why = nullptr);
// The two halves of SaveFileAtomically: the data in a new hidden temporary
// file beside path (flushed to disk only when sync is set; the file takes
// path's permissions), and later the temporary file renamed over path,
// unless path has become a link or read-only. Empty /
// false on failure. Temporary files are named ".jb-XXXXXX" whatever path's
// name, so any name the folder can hold can be written.
QString WriteTemporaryBeside(const QString& path, const QByteArray& data, bool sync, QString* why = nullptr);
bool ReplaceWithTemporary(const QString& temporary, const QString& path, QString* why = nullptr);
// Writes data into a new file at path, made there exclusively (nothing
// standing there is ever replaced) with the permissions mode, and flushes
// it to disk; 0 or the errno (the file is then gone again).
int WriteNewFile(const QString& path, const QByteArray& data, unsigned mode);
// Renames from to to without ever replacing what stands at to
// (MoveRenameNoReplace). 0, or the errno (EEXIST: to is taken).
int RenameNoReplace(const QString& from, const QString& to);
// An existing file the user may not write, or that nobody may write (so it
// counts as read-only for root too).
bool IsReadOnlyFile(const QString& path);
// What tells one entry from another, and one version of a file from
// another. The entry: its device, its inode and its birth (the file
// system's birth time of it, else its generation number, else 0 where the
// file system keeps neither), so a file restored over it (which keeps its
// inode) or a new entry given its freed inode is never taken for it. A
// file's version: its size and modification time as well, which a restore
// with "cp" changes. A folder has no version (its modification time changes
// whenever its entries do): Size and ModifiedNs are 0.
//
// Whether a file has changed since it was read is told by its content
// alone (ContentUnchanged): never by its mode, owner, attributes, times or
// number of names, which tools and backups change without a word of it
// changing. A stamp taken with the content (ContentStampOf, ReadWholeNote)
// carries its digest for that.
struct FileStamp {
    quint64 Device = 0, Inode = 0;
    qint64 Size = 0, ModifiedNs = 0;
    quint64 Birth = 0;
    bool Folder = false;
    // The digest of the file's content as read (SHA-256 over the SHA-256 of
    // each MiB of it, so a hole costs nothing); empty when the content was
    // not read with the stamp.
    QByteArray Digest;
    // The same entry and version, whatever its change time or content: what
    // tells where an entry a plan renames stands.
    bool operator==(const FileStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size && ModifiedNs == o.ModifiedNs && Birth == o.Birth &&
               Folder == o.Folder;
    }
    // The same entry, whatever version of it.
    bool SameEntry(const FileStamp& o) const { return Device == o.Device && Inode == o.Inode && Birth == o.Birth; }
};
// What two stamps of an entry tell of its content: the same, another, or
// only the content read again can tell (Read).
enum class ContentVerdict { Same, Other, Read };
// now against since, the one rule of a change: another entry is Other; a
// folder is Same; a file of another size is Other; one whose digest both
// stamps hold is Same when they are equal, else Other; one whose digest
// only since holds is Read; one since holds none of is Other (nothing is
// ever written over or removed that may have changed). No time of a file
// tells of its content: a write through a shared mapping whose page was
// written before moves none of them.
ContentVerdict CompareContent(const FileStamp& now, const FileStamp& since);
// Whether the entry at path (a link's own) is still the entry since
// stamps with the content since saw (CompareContent, a file's content
// read whole and digested, a piece at a time, every time): its stamp now,
// carrying that digest, or nullopt. Never through a link, and never
// waiting. Whatever writes over or removes a note asks this.
std::optional<FileStamp> ContentUnchanged(const QString& path, const FileStamp& since);
std::optional<FileStamp> ContentUnchangedNative(const QByteArray& path, const FileStamp& since);
// The stamp of path itself (a link's own) with, for a regular file that
// can be read, the digest of its content (read a piece at a time); nullopt
// when nothing is there.
std::optional<FileStamp> ContentStampOf(const QString& path);
std::optional<FileStamp> ContentStampOfNative(const QByteArray& path);
// Gives stamp (of the regular file open at fd) the digest of the file's
// whole content, read from its start a piece at a time; false when it
// cannot be read.
bool AddContentDigest(int fd, FileStamp& stamp);
// A stamp as the store's records keep it: "f<device>.<inode>.<birth>.
// <size>.<modified>.0.h<digest in hex>" for a file ("-" for a digest not
// taken; the 0 stands where a change time was written before, which is
// read and never trusted), "d<device>.<inode>.<birth>" for a folder. Read
// back too: a file's stamp without its last two parts, and with its change
// time and number of names in their place, as the store wrote it before.
QByteArray StampText(const FileStamp& stamp);
std::optional<FileStamp> ParseStamp(QByteArrayView text);
// An entry alone (device, inode, birth) as "<device>.<inode>.<birth>", and back.
QByteArray EntryText(const FileStamp& stamp);
std::optional<FileStamp> ParseEntry(QByteArrayView text);
// An open file descriptor (-1: none), closed on every way out of its scope.
struct OwnedFd {
    int fd = -1;
    OwnedFd() = default;
    explicit OwnedFd(int descriptor) : fd(descriptor) {}
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd();
};
// Opens path for reading when it is a regular file, without following a
// symbolic link at its last step and without blocking: a named pipe, a
// socket, a device or a folder is never opened at all. The descriptor
// (close it), or -1. stamp, when given, takes what was opened.
int OpenRegularFile(const QString& path, FileStamp* stamp = nullptr);
// The whole file, or at most maxBytes of it (-1: all), read without
// following a symbolic link at its last step; nullopt when it cannot be
// opened that way (missing, a link, a folder, a pipe or any other thing
// that is not a regular file, not readable). stamp, when given, takes the
// stamp of what was read.
std::optional<QByteArray> ReadFileNoFollow(const QString& path, qint64 maxBytes = -1, FileStamp* stamp = nullptr);
// As ReadFileNoFollow, but a symbolic link is followed: for the user's own
// files outside the store. A pipe, socket or device is never opened either.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes = -1);
// The most of a note that is ever read whole (to be edited, added to, put
// into a report or a message): a larger note is refused with a message
// naming it, and never read.
inline constexpr qint64 kWholeNoteLimit = qint64(64) << 20;
// The note at path read whole, as ReadFileNoFollow reads it; nullopt when
// it cannot be read, or when it is larger than kWholeNoteLimit: tooLarge,
// when given, then takes its size (else 0), and nothing of it is read.
// stamp, when given, takes the stamp of what was read.
std::optional<QByteArray> ReadWholeNote(const QString& path, qint64* tooLarge = nullptr, FileStamp* stamp = nullptr);
// A size for a message, in MiB (GiB from 1 GiB on) with one decimal,
// rounded up: a size just over a limit never reads as the limit.
QString SizeText(qint64 bytes);
// Why a note of size bytes is not read whole, for a message: "it is too
// large (1.5 GiB; at most 64 MiB)".
QString TooLargeText(qint64 size);
// The stamp of path itself (a link's own); nullopt when nothing is there.
// Native: path as its bytes.
std::optional<FileStamp> StampOf(const QString& path);
std::optional<FileStamp> StampOfNative(const QByteArray& path);
// The stamp of the file open at fd.
std::optional<FileStamp> StampOfOpen(int fd);
// For tests: where an entry's birth comes from (birth time, generation
// number, neither), as on file systems that keep less.
enum class BirthSource { Any, GenerationOnly, None };
void SetBirthSource(BirthSource source);
// The entry of the store at root that stamp is of (whatever version of it
// now), found wherever it is in the store: its path from root (with "/"),
// or nullopt. Symbolic links are never followed, and the store's
// journal is not looked into. foldersOnly: only folders are looked at.
// The walk costs one look at each entry, and none at a file's content.
std::optional<QString> FindInStore(const QString& root, const FileStamp& stamp, bool foldersOnly = false);
// Flushes to disk everything written on the file system that holds path.
bool SyncFileSystemOf(const QString& path);
// The folder of the native path ("." for a bare name).
QByteArray FolderOf(const QByteArray& native);
// Flushes to disk the folder entry of path: a rename is durable only then.
void SyncFolderOf(const QString& path);
// What stands at path itself, a symbolic link not followed (nor through a
// trailing "/"); nothing when nothing does. Every look at an entry of the
// store that must not go through a link is this one.
std::optional<struct stat> LookStat(const QByteArray& native);
std::optional<struct stat> LookStat(const QString& path);
// Whether anything stands at path, a link included.
bool Exists(const QString& path);
// Whether path itself is a symbolic link.
bool IsSymLink(const QString& path);
// Whether path itself is a real folder, or a regular file: never a link.
bool IsRealFolder(const QString& path);
bool IsRegularEntry(const QString& path);
// Whether path is a real folder (not a link) with nothing in it.
bool IsEmptyFolder(const QString& path);
// Writes into a new hidden temporary file in folder (beside path when
// folder is empty; path's permissions, as WriteTemporaryBeside) head, then
// the bytes of the open regular file fd from offset from on with each line
// ended by CR LF (as ReadByteLines and CrLfLines would give them), a piece
// at a time: memory stays bounded whatever the file's size, holes of a
// sparse file are read as holes and stay holes. digests, when given, take
// the digest (FileStamp::Digest) of fd's whole content as it was read for
// the copy, and of the file written: the one read gives both. The
// temporary file's path, or empty with why.
struct CopyDigests {
    QByteArray Source, Written;
};
QString WriteTemporaryWithHead(int fd, qint64 from, const QString& path, const QByteArray& head,
                               QString* why = nullptr, const QString& folder = {}, CopyDigests* digests = nullptr);
// Told of the placeholder the fallback rename below is about to make at a
// path, so that a record names it before it is made (Before; false: the
// rename is not made, EIO), and of the placeholder once made (Made).
struct PlaceholderNotice {
    std::function<bool(const QByteArray& path)> Before;
    std::function<void(const QByteArray& path, const FileStamp& made)> Made;
};
// The rename under every move: renameat2 with RENAME_NOREPLACE. Where the
// file system lacks that flag (EINVAL, ENOSYS, EOPNOTSUPP: network file
// systems), a file is moved by a hard link and the unlink of its old name,
// and a folder (or a file where links are refused) by a rename over a
// placeholder made exclusively for it: neither ever replaces what stands at
// target. A placeholder is empty and has no permission bits; notice, when
// given, is told of it. 0, or the errno of the failure.
int MoveRenameNoReplace(const QByteArray& source, const QByteArray& target, const PlaceholderNotice* notice = nullptr);
// For tests: the no-replace flag answers this errno without a call (0: the
// system answers).
void SetMoveNoReplaceFlagError(int error);
// Bytes read so far from notes by ReadNode and ReadFileNoFollow in this
// process: a measure of the work a folder's listing or a report did.
qint64 NoteBytesRead();
void CountNoteBytesRead(qint64 bytes);
// A few words for a failed file operation's errno: "the disk is full",
// "the folder cannot be written" and the like.
QString FileErrorText(int error);
// The lines in UTF-8, each ended by CR LF: the form pages are saved in.
QByteArray CrLfLines(const QStringList& lines);

}  // namespace jotband
