#include "notesband/store/OpenedFolder.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

namespace {

std::atomic<bool> secondNamesRefused{false};

// The parts of a relative path, "/" or "\" between them, as the file
// system names them. Nothing when a part would lead out of where it starts.
std::optional<QList<QByteArray>> Parts(const QString& relative) {
    QList<QByteArray> parts;
    for (const QString& part : QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"." || part == u"..") return std::nullopt;
        parts.append(QFile::encodeName(part));
    }
    return parts;
}

// The same for a path as the file system names it, "/" between its parts.
std::optional<QList<QByteArray>> NativeParts(const QByteArray& relative) {
    QList<QByteArray> parts;
    for (const QByteArray& part : relative.split('/')) {
        if (part.isEmpty()) continue;
        if (part == "." || part == "..") return std::nullopt;
        parts.append(part);
    }
    return parts;
}

// The real folder name in the folder open at dir, held: never a link
// (ELOOP for one).
int OpenFolderAt(int dir, const QByteArray& name) {
    const int fd = ::openat(dir, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st {};
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) errno = ELOOP;
        else errno = ENOTDIR;
    }
    return fd;
}

// The same, made with mode when nothing stands there.
int MakeFolderAt(int dir, const QByteArray& name, mode_t mode) {
    if (::mkdirat(dir, name.constData(), mode) != 0 && errno != EEXIST) return -1;
    return OpenFolderAt(dir, name);
}

// Why the entry st is no regular file: ELOOP for a link, else EINVAL.
int NotRegular(const struct stat& st) { return S_ISLNK(st.st_mode) ? ELOOP : EINVAL; }

// The folder at parts below the folder open at from (a descriptor of its
// own, closed here), each part opened, or made with mode when make is set,
// without following a link. -1 with errno set when a part is no real folder.
int WalkParts(int from, const QList<QByteArray>& parts, bool make, mode_t mode) {
    int fd = from;
    for (const QByteArray& part : parts) {
        if (fd < 0) break;
        const int next = make ? MakeFolderAt(fd, part, mode) : OpenFolderAt(fd, part);
        const int error = errno;
        ::close(fd);
        errno = error;
        fd = next;
    }
    return fd;
}

// The same for a relative path.
int Walk(int from, const QString& relative, bool make, mode_t mode) {
    const auto parts = Parts(relative);
    if (!parts) {
        if (from >= 0) ::close(from);
        errno = EINVAL;
        return -1;
    }
    return WalkParts(from, *parts, make, mode);
}

int OpenRoot(const QString& root) { return ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The part of path below root, when path lies there.
std::optional<QString> BelowRoot(const QString& root, const QString& path) {
    const QString base = root.endsWith(u'/') ? root : root + u'/';
    if (path == root || path == base) return QString();
    if (!path.startsWith(base)) return std::nullopt;
    return path.mid(base.size());
}

// The content of the file open at in (size bytes when looked at) given to
// the empty file open at out as data of its own: a clone that shares its
// blocks copy-on-write where the file system makes one, else a copy made
// in the kernel, else one read and written here. 0 or the errno; EFBIG
// when most is set (not -1) and the file holds more, tooLarge then taking
// how many it held.
int CloneOrCopy(int in, int out, qint64 size, qint64 most, qint64* tooLarge) {
    if (::ioctl(out, FICLONE, in) == 0) {
        struct stat made {};
        if (::fstat(out, &made) != 0) return errno;
        if (most < 0 || qint64(made.st_size) <= most) return 0;
        *tooLarge = qint64(made.st_size);
        return EFBIG;
    }
    // Held to the limit as it goes: the file may have grown since.
    const qint64 limit = most < 0 ? std::numeric_limits<qint64>::max() : most;
    qint64 copied = 0;
    for (;;) {
        // What is left of it (at least a piece, to find it grown), one byte
        // past the limit at most.
        const qint64 want = std::max<qint64>(size - copied, qint64(1) << 20);
        const qint64 piece = limit - copied < want ? limit - copied + 1 : want;
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(piece), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            break;  // no copy in the kernel between these files: read and written here
        if (n < 0) return errno;
        if (n == 0) return 0;
        copied += n;
        if (copied > limit) {
            *tooLarge = copied;
            return EFBIG;
        }
    }
    return CopyContent(in, out, most, tooLarge);
}

}  // namespace

OpenedFolder::~OpenedFolder() {
    if (fd_ >= 0) ::close(fd_);
}

OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OpenedFolder OpenedFolder::InStore(const QString& root, const QString& relative) {
    const int fd = Walk(OpenRoot(root), relative, false, 0);
    return fd < 0 ? OpenedFolder() : OpenedFolder(fd);
}

OpenedFolder OpenedFolder::AtPath(const QString& root, const QString& path) {
    const auto relative = BelowRoot(root, path);
    if (!relative) errno = EINVAL;
    return relative ? InStore(root, *relative) : OpenedFolder();
}

OpenedFolder OpenedFolder::MakeInStore(const QString& root, const QString& relative) {
    const int fd = Walk(OpenRoot(root), relative, true, 0777);
    return fd < 0 ? OpenedFolder() : OpenedFolder(fd);
}

OpenedFolder OpenedFolder::InStoreNative(const QByteArray& root, const QByteArray& relative, bool make) {
    const auto parts = NativeParts(relative);
    if (!parts) {
        errno = EINVAL;
        return {};
    }
    const int fd = WalkParts(::open(root.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC), *parts, make, 0777);
    return fd < 0 ? OpenedFolder() : OpenedFolder(fd);
}

OpenedFolder OpenedFolder::MakeAtPath(const QString& root, const QString& path) {
    const auto relative = BelowRoot(root, path);
    if (!relative) errno = EINVAL;
    return relative ? MakeInStore(root, *relative) : OpenedFolder();
}

OpenedFolder OpenedFolder::Sub(const QString& relative) const {
    if (fd_ < 0) return {};
    const int fd = Walk(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), relative, false, 0);
    return fd < 0 ? OpenedFolder() : OpenedFolder(fd);
}

OpenedFolder OpenedFolder::SubNative(const QByteArray& relative) const {
    const auto parts = NativeParts(relative);
    if (fd_ < 0 || !parts) {
        errno = fd_ < 0 ? EBADF : EINVAL;
        return {};
    }
    const int fd = WalkParts(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), *parts, false, 0);
    return fd < 0 ? OpenedFolder() : OpenedFolder(fd);
}

OpenedFolder::Given OpenedFolder::Give(const QString& relative, const OpenedFolder& to, const QString& toName,
                                       qint64 mostCopied, Way way, Flush flush) const {
    return GiveParts(Parts(relative), to, Parts(toName), mostCopied, way, flush);
}

OpenedFolder::Given OpenedFolder::GiveNative(const QByteArray& relative, const OpenedFolder& to, const QByteArray& toName,
                                             qint64 mostCopied, Way way, Flush flush) const {
    return GiveParts(NativeParts(relative), to, NativeParts(toName), mostCopied, way, flush);
}

OpenedFolder::Given OpenedFolder::GiveParts(std::optional<QList<QByteArray>> from, const OpenedFolder& to,
                                            std::optional<QList<QByteArray>> target, qint64 mostCopied, Way way,
                                            Flush flush) const {
    Given given;
    auto failed = [&](int error) {
        given.Error = error == 0 ? EIO : error;
        return given;
    };
    if (fd_ < 0) return failed(EBADF);
    if (!from || from->isEmpty() || !target || target->isEmpty() || !to.IsOpen()) return failed(EINVAL);
    const QByteArray name = from->takeLast();
    const int folder = WalkParts(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), *from, false, 0);
    if (folder < 0) return failed(errno);
    const OpenedFolder dir(folder);
    struct stat st {};
    if (::fstatat(dir.fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return failed(NotRegular(st));

    // Where it goes, its folders made on the way.
    const QByteArray last = target->takeLast();
    const int into = WalkParts(::fcntl(to.fd_, F_DUPFD_CLOEXEC, 0), *target, true, 0700);
    if (into < 0) return failed(errno);
    const OpenedFolder closer(into);

    if (way == Way::SecondNameElseCopy && !secondNamesRefused) {
        // Never through a link: the name's own entry gets the second name.
        if (::linkat(dir.fd_, name.constData(), into, last.constData(), 0) == 0) {
            struct stat made {};
            if (::fstatat(into, last.constData(), &made, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(made.st_mode)) {
                given.Linked = true;
                return given;
            }
            // A link took the file's place meanwhile: it is not given.
            ::unlinkat(into, last.constData(), 0);
            return failed(ELOOP);
        }
        const int error = errno;
        // Gone, the name taken or the disk full: a copy would fare no better.
        if (error == ENOENT || error == EEXIST || error == ENOSPC || error == EDQUOT) return failed(error);
    }

    const int in = OpenRegularAt(dir.fd_, name);
    if (in < 0) return failed(errno);
    const OwnedFd inCloser(in);
    if (::fstat(in, &st) != 0) return failed(errno);
    if (mostCopied >= 0 && qint64(st.st_size) > mostCopied) {
        given.TooLarge = qint64(st.st_size);
        return failed(EFBIG);
    }
    const int out = ::openat(into, last.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return failed(errno);
    int error = CloneOrCopy(in, out, qint64(st.st_size), mostCopied, &given.TooLarge);
    if (error == 0 && ::fchmod(out, st.st_mode & 0777) != 0) error = errno;
    if (error == 0 && flush == Flush::Each && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlinkat(into, last.constData(), 0);
        return failed(error);
    }
    return given;
}

namespace {

// The file open at in (-1: none) read whole when it holds at most maxBytes
// (-1: any), as Read reads one; in is closed.
std::optional<QByteArray> ReadLimited(int in, qint64 maxBytes, qint64* size) {
    if (in < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return std::nullopt;
    }
    if (maxBytes >= 0 && qint64(st.st_size) > maxBytes) {
        ::close(in);
        if (size) *size = qint64(st.st_size);
        errno = EFBIG;
        return std::nullopt;
    }
    // Read one byte past the limit: a file that grew meanwhile is told too.
    std::optional<QByteArray> data = ReadOpenedFile(in, maxBytes < 0 ? -1 : maxBytes + 1);
    if (data && maxBytes >= 0 && data->size() > maxBytes) {
        if (size) *size = data->size();
        errno = EFBIG;
        return std::nullopt;
    }
    if (!data) errno = EIO;
    return data;
}

}  // namespace

int OpenedFolder::Open(const QString& relative, FileStamp* stamp) const {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    auto parts = Parts(relative);
    if (!parts || parts->isEmpty()) {
        errno = EINVAL;
        return -1;
    }
    const QByteArray name = parts->takeLast();
    const int folder = WalkParts(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), *parts, false, 0);
    if (folder < 0) return -1;
    const OpenedFolder dir(folder);
    const int in = OpenRegularAt(dir.fd_, name);
    if (in < 0 || !stamp) return in;
    const std::optional<FileStamp> opened = StampOfOpen(in);
    if (!opened) {
        const int error = errno;
        ::close(in);
        errno = error;
        return -1;
    }
    *stamp = *opened;
    return in;
}

std::optional<QByteArray> OpenedFolder::Read(const QString& relative, qint64 maxBytes, qint64* size) const {
    if (size) *size = 0;
    return ReadLimited(Open(relative), maxBytes, size);
}

std::optional<QByteArray> OpenedFolder::ReadWholeNote(const QString& relative, qint64* tooLarge, FileStamp* stamp) const {
    FileStamp opened;
    const int fd = Open(relative, &opened);
    return ReadWholeOpenedNote(fd, opened, tooLarge, stamp);
}

std::optional<struct stat> OpenedFolder::Look(const QString& relative) const {
    if (fd_ < 0) {
        errno = EBADF;
        return std::nullopt;
    }
    auto parts = Parts(relative);
    if (!parts) {
        errno = EINVAL;
        return std::nullopt;
    }
    struct stat st {};
    if (parts->isEmpty()) {
        if (::fstat(fd_, &st) != 0) return std::nullopt;
        return st;
    }
    const QByteArray name = parts->takeLast();
    const int folder = WalkParts(::fcntl(fd_, F_DUPFD_CLOEXEC, 0), *parts, false, 0);
    if (folder < 0) return std::nullopt;
    const OpenedFolder dir(folder);
    if (::fstatat(dir.fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

QList<OpenedFolder::Entry> OpenedFolder::Entries() const {
    QList<Entry> entries;
    if (fd_ < 0) return entries;
    // The held folder itself is listed: "." is never looked up by a name.
    const int fd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return entries;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return entries;
    }
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        mode_t type = 0;
        switch (e->d_type) {
        case DT_DIR: type = S_IFDIR; break;
        case DT_REG: type = S_IFREG; break;
        case DT_LNK: type = S_IFLNK; break;
        case DT_FIFO: type = S_IFIFO; break;
        case DT_SOCK: type = S_IFSOCK; break;
        case DT_CHR: type = S_IFCHR; break;
        case DT_BLK: type = S_IFBLK; break;
        default: {
            struct stat st {};
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) type = st.st_mode & S_IFMT;
        }
        }
        entries.append({name, type});
    }
    ::closedir(d);
    return entries;
}

bool OpenedFolder::LinkOnTheWay(const QString& relative) const {
    if (fd_ < 0) return true;
    const auto parts = Parts(relative);
    if (!parts) return false;
    int dir = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    for (qsizetype i = 0; i < parts->size() && dir >= 0; ++i) {
        const OpenedFolder closer(dir);
        struct stat st {};
        if (::fstatat(dir, (*parts)[i].constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (S_ISLNK(st.st_mode)) return true;
        if (i + 1 == parts->size() || !S_ISDIR(st.st_mode)) return false;
        dir = OpenFolderAt(dir, (*parts)[i]);
        // A link that took the folder's place since it was looked at.
        if (dir < 0) return errno == ELOOP;
    }
    return false;
}

int OpenInStore(const QString& root, const QString& path, FileStamp* stamp) {
    const auto relative = BelowRoot(root, path);
    if (!relative) {
        errno = EINVAL;
        return -1;
    }
    return OpenedFolder::InStore(root, QString()).Open(*relative, stamp);
}

std::optional<QByteArray> ReadWholeNoteInStore(const QString& root, const QString& path, qint64* tooLarge, FileStamp* stamp) {
    // The root itself, or a path elsewhere, names no note of it: an empty name opens nothing.
    return OpenedFolder::InStore(root, QString()).ReadWholeNote(BelowRoot(root, path).value_or(QString()), tooLarge, stamp);
}

std::optional<QByteArray> ReadInStoreNative(const QByteArray& root, const QByteArray& relative, qint64 maxBytes) {
    const qsizetype slash = relative.lastIndexOf('/');
    const OpenedFolder folder = OpenedFolder::InStoreNative(root, slash < 0 ? QByteArray() : relative.left(slash), false);
    if (!folder.IsOpen()) return std::nullopt;
    const QByteArray name = relative.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
        errno = EINVAL;
        return std::nullopt;
    }
    return ReadLimited(OpenRegularAt(folder.Descriptor(), name), maxBytes, nullptr);
}

void SetSecondNamesRefused(bool refused) { secondNamesRefused = refused; }

}  // namespace jotband
