// A folder of the notes store held open, so that what is checked of it is
// what is used: its entries are looked at, opened, given second names and
// copied relative to the very folder that was opened, never through a
// symbolic link. A folder on the way to it that is renamed, or swapped for
// a link, after it was opened changes nothing of what is taken from it.
#pragma once

#include "notesband/store/FileAccess.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <sys/stat.h>

namespace jotband {

class OpenedFolder {
public:
    OpenedFolder() = default;
    ~OpenedFolder();
    OpenedFolder(OpenedFolder&& other) noexcept;
    OpenedFolder& operator=(OpenedFolder&& other) noexcept;
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The store's root as the options name it (a link to it is followed:
    // the user chose it), then relative below it ("/" or "\" between its
    // parts; empty: the root itself), each part a real folder opened
    // without following a link. Not open (errno set) when any part is not
    // one.
    static OpenedFolder InStore(const QString& root, const QString& relative);
    // The same for path, a folder inside the store at root (a path that
    // starts with root); not open for any other.
    static OpenedFolder AtPath(const QString& root, const QString& path);
    // The real folder at relative below this one, opened as above.
    OpenedFolder Sub(const QString& relative) const;
    // Sub for a path as the file system names it ("/" between parts).
    OpenedFolder SubNative(const QByteArray& relative) const;
    // The same as InStore and AtPath, the parts that are missing made on
    // the way (as mkdir makes them, the umask applied): a link on the way
    // is never followed, so nothing is made outside the store.
    static OpenedFolder MakeInStore(const QString& root, const QString& relative);
    static OpenedFolder MakeAtPath(const QString& root, const QString& path);

    // The regular file at relative below this folder, read whole, never
    // through a link at any part of the way nor waiting on a pipe or a
    // device. Nothing, errno set, when it cannot be read that way: ELOOP
    // for a link, ENOENT, EINVAL for what is no regular file, EFBIG for a
    // file larger than maxBytes (-1: any), whose size then goes to size.
    std::optional<QByteArray> Read(const QString& relative, qint64 maxBytes = -1, qint64* size = nullptr) const;
    // Whether the way to relative below this folder passes a symbolic
    // link: one of its parts, the last included, is one (or this folder is
    // not open). False when nothing stands there.
    bool LinkOnTheWay(const QString& relative) const;
    // The regular file at relative below this folder opened to be read, as
    // Read opens it: the descriptor (close it), or -1 with errno set as
    // Read sets it. stamp, when given, takes the stamp of what was opened.
    int Open(const QString& relative, FileStamp* stamp = nullptr) const;
    // The note at relative read whole, as ReadWholeNote reads one: nothing
    // of one larger than kWholeNoteLimit is read (tooLarge, when given,
    // takes its size, else 0); stamp, when given, takes the stamp of what
    // was read with its digest (of the entry opened, when it could not be).
    std::optional<QByteArray> ReadWholeNote(const QString& relative, qint64* tooLarge = nullptr,
                                            FileStamp* stamp = nullptr) const;
    // What stands at relative itself (a link's own; empty: this folder),
    // reached through real folders; nothing when nothing does, or the way
    // to it passes a link (errno ELOOP).
    std::optional<struct stat> Look(const QString& relative) const;
    // The entries of this folder (never "." and ".."), in the order the
    // file system lists them, each with the type of the entry itself (a
    // link's own, S_IFLNK): what readdir tells, looked at where it does not.
    struct Entry {
        QByteArray Name;
        mode_t Type = 0;  // S_IFDIR, S_IFREG, S_IFLNK, ...; 0 when it could not be told
    };
    QList<Entry> Entries() const;

    // InStore and MakeInStore (make set) for paths as the file system names
    // them ("/" between their parts), as the journal records them.
    static OpenedFolder InStoreNative(const QByteArray& root, const QByteArray& relative, bool make);

    bool IsOpen() const { return fd_ >= 0; }
    // The held folder, for calls relative to it; it stays this object's.
    int Descriptor() const { return fd_; }

    // What Give did.
    struct Given {
        int Error = 0;         // 0: the file is there; else why not (errno)
        bool Linked = false;   // a second name of the very file, else a copy
        qint64 TooLarge = 0;   // no second name could be made and the file is larger than a copy may be: its size
    };
    // The regular file at relative below this folder given to the folder to
    // as toName there (its missing folders made, mode 0700), made
    // exclusively: a second name of it when way allows it and the file
    // system gives one, else a copy of at most mostCopied bytes (-1: any)
    // with the file's permissions: a file of its own, whose blocks the file
    // system may share copy-on-write (a clone) but never its data, flushed
    // to disk unless flush says the caller flushes it with others
    // (SyncFileSystemOf). Nothing is left at toName when it fails: ENOENT,
    // nothing there; ELOOP, a link (there or on the way); EINVAL, no
    // regular file (a pipe, a folder); EFBIG with TooLarge, too large to
    // copy; else why the file could not be read or written.
    enum class Way { SecondNameElseCopy, Copy };
    enum class Flush { Each, ByCaller };
    Given Give(const QString& relative, const OpenedFolder& to, const QString& toName, qint64 mostCopied,
               Way way = Way::SecondNameElseCopy, Flush flush = Flush::Each) const;
    // Give for names as the file system names them ("/" between parts).
    Given GiveNative(const QByteArray& relative, const OpenedFolder& to, const QByteArray& toName, qint64 mostCopied,
                     Way way = Way::SecondNameElseCopy, Flush flush = Flush::Each) const;

private:
    explicit OpenedFolder(int fd) : fd_(fd) {}
    Given GiveParts(std::optional<QList<QByteArray>> from, const OpenedFolder& to, std::optional<QList<QByteArray>> target,
                    qint64 mostCopied, Way way, Flush flush) const;
    int fd_ = -1;
};

// The regular file at path in the store at root (a path that starts with
// root), opened from root as InStore opens a folder, never through a link
// at any part of the way: Open's descriptor, or -1 with errno set (EINVAL
// for a path elsewhere).
int OpenInStore(const QString& root, const QString& path, FileStamp* stamp = nullptr);
// The note at path in the store at root read whole: OpenedFolder's
// ReadWholeNote from the root, for the part of path below it.
std::optional<QByteArray> ReadWholeNoteInStore(const QString& root, const QString& path, qint64* tooLarge = nullptr,
                                               FileStamp* stamp = nullptr);
// The regular file at relative below root (as the file system and the
// journal name them, "/" between parts) read as Read reads one, at most
// maxBytes of it (-1: any); nothing when it is larger.
std::optional<QByteArray> ReadInStoreNative(const QByteArray& root, const QByteArray& relative, qint64 maxBytes = -1);

// For tests: the file system gives no second names (every link is refused
// with EPERM), as some do.
void SetSecondNamesRefused(bool refused);

}  // namespace jotband
