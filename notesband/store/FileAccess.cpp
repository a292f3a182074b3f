#include "notesband/store/FileAccess.h"

#include "notesband/store/OpenedFolder.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>
#include <cmath>
#include <atomic>
#include <vector>
#include <filesystem>
#include <system_error>
#include <utility>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <stdio.h>
#include <linux/fs.h>
#include <openssl/evp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace jotband {

namespace {

// A file mask compared without regard to case. The usual masks ("*" and
// "*.html") are compared directly: walks test every entry of a store.
class Mask {
public:
    explicit Mask(const QString& mask) {
        if (mask == u"*" || mask == u"*.*") {
            all_ = true;
        } else if (mask.startsWith(QLatin1StringView("*.")) && !HasWildcard(mask.mid(1))) {
            suffix_ = mask.mid(1);
        } else {
            pattern_ = QRegularExpression(
                QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion)
                    .prepend(u'^')
                    .append(u'$'),
                QRegularExpression::CaseInsensitiveOption);
        }
    }
    bool Matches(const QString& name) const {
        if (all_) return true;
        if (!suffix_.isEmpty()) return name.endsWith(suffix_, Qt::CaseInsensitive);
        return pattern_.match(name).hasMatch();
    }

private:
    static bool HasWildcard(const QString& s) { return s.contains(u'*') || s.contains(u'?') || s.contains(u'['); }
    bool all_ = false;
    QString suffix_;
    QRegularExpression pattern_;
};

// A directory, not a link to one (the entry's own type, known from the
// listing without a look at the file).
bool IsRealDirectory(const fs::directory_entry& e) {
    std::error_code ec;
    return !e.is_symlink(ec) && e.is_directory(ec);
}

// A regular file, not a link to one, nor a pipe, socket or device.
bool IsRealFile(const fs::directory_entry& e) {
    std::error_code ec;
    return !e.is_symlink(ec) && e.is_regular_file(ec);
}

// An entry the store can name: others are left out of every walk (and
// named by UnshownEntries), since no path made from their shown name
// would reach them.
bool Showable(const fs::directory_entry& e) {
    return ShowableName(QByteArray::fromStdString(e.path().filename().native()));
}

std::atomic<qint64> noteBytesRead{0};
std::atomic<int> noReplaceFlagError{0};
std::atomic<int> writersCheckError{0};

}  // namespace

qint64 NoteBytesRead() { return noteBytesRead.load(); }
void CountNoteBytesRead(qint64 bytes) { noteBytesRead += bytes; }

// ---------------------------------------------------------------- file facts

fs::path ToPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString FromPath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

bool IsDirectory(const QString& path) {
    std::error_code ec;
    return !path.isEmpty() && fs::is_directory(ToPath(path), ec);
}

qint64 FileGetSize(const QString& path) {
    std::error_code ec;
    const auto size = fs::file_size(ToPath(path), ec);
    return ec ? -1 : qint64(size);
}

std::optional<FileInformation> GetFileInformation(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        LogError(QStringLiteral("ReportUtils.GetFileInformation: ") + QString::fromLocal8Bit(strerror(errno)));
        return std::nullopt;
    }
    FileInformation info;
    info.Time = QDateTime::fromSecsSinceEpoch(st.st_mtime);
    info.Size = st.st_size;
    if (S_ISDIR(st.st_mode)) info.Attributes |= faDirectory;
    else info.Attributes |= faArchive;
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0) info.Attributes |= faReadOnly;
    return info;
}

// ---------------------------------------------------------------- free names

QString FitName(const QString& name, qsizetype most) {
    const qsizetype slash = name.lastIndexOf(u'/');
    QString last = name.mid(slash + 1);
    if (QFile::encodeName(last).size() <= most) return name;
    // Whole characters go from its end: never half of one.
    while (!last.isEmpty() && QFile::encodeName(last).size() > most) {
        qsizetype cut = last.size() - 1;
        if (cut > 0 && last[cut].isLowSurrogate() && last[cut - 1].isHighSurrogate()) --cut;
        last.truncate(cut);
    }
    return name.left(slash + 1) + last;
}

QString FirstFreeName(const QString& name, const QString& separator, const std::function<bool(const QString&)>& free,
                      qsizetype after) {
    const qsizetype most = kNameMostBytes - after;
    QString candidate = FitName(name, most);
    for (int n = 1; !free(candidate); ++n) {
        const QString number = separator + QString::number(n);
        candidate = FitName(name, most - QFile::encodeName(number).size()) + number;
    }
    return candidate;
}

QString FindUnusedDirName(const QString& base, const QString& separator) {
    // A file, a link or anything else standing at a name takes it as much
    // as a folder does: a folder cannot be made there.
    return FirstFreeName(base, separator, [](const QString& name) { return !Exists(name); });
}

QString FindUnusedFileName(const QString& base, const QString& extension, const QString& separator) {
    const QString dotted = u'.' + extension;
    return FirstFreeName(base, separator, [&](const QString& name) { return !Exists(name + dotted); },
                         QFile::encodeName(dotted).size()) +
           dotted;
}

// ---------------------------------------------------------------- walks

bool MyAdvBuildFileList(const QString& pathAndMask, int attributes, QStringList& list, bool recurse,
                        bool withFolders, bool clearFirst) {
    try {
        const qsizetype slash = pathAndMask.lastIndexOf(u'/');
        const QString base = pathAndMask.left(slash + 1);
        const QString mask = pathAndMask.mid(slash + 1);
        if (attributes == faAnyFile) attributes = faReadOnly | faHidden | faSysFile | faArchive;
        const bool wantDirs = (attributes & faDirectory) != 0;
        const Mask pattern(mask);

        QStringList folders{base};
        if (recurse) {
            for (qsizetype i = 0; i < folders.size(); ++i) {
                std::error_code ec;
                QStringList dirs;
                for (fs::directory_iterator it(ToPath(folders[i]), ec), end; !ec && it != end; it.increment(ec))
                    if (IsRealDirectory(*it) && Showable(*it) &&
                        !(it->path().filename() == kJournalName && IsStoreJournal(FromPath(it->path()))))
                        dirs += FromPath(it->path().filename());
                dirs.sort();
                for (const QString& name : dirs) folders += folders[i] + name + u'/';
            }
        }
        QStringList files;
        // The folders listed so far are searched; directories that match are
        // added behind them but not searched again.
        const qsizetype searched = folders.size();
        for (qsizetype i = 0; i < searched; ++i) {
            // Each folder's entries in name order, so that walks repeat.
            QStringList names, dirs;
            std::error_code ec;
            for (fs::directory_iterator it(ToPath(folders[i]), ec), end; !ec && it != end; it.increment(ec)) {
                // A link is never listed: what it points at is not the store's.
                std::error_code lec;
                if (it->is_symlink(lec) || !Showable(*it)) continue;
                const QString name = FromPath(it->path().filename());
                if (!pattern.Matches(name)) continue;
                // Pipes, sockets and devices are no notes: opening one may block or act.
                if (IsRealDirectory(*it)) dirs += name;
                else if (IsRealFile(*it)) names += name;
            }
            names.sort();
            for (const QString& name : names) files += folders[i] + name;
            if (wantDirs && !recurse) {
                dirs.sort();
                for (const QString& name : dirs) folders += folders[i] + name + u'/';
            }
        }
        if (clearFirst) list.clear();
        list += files;
        if (withFolders) list += folders.mid(1);
        list.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
        return true;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.MyAdvBuildFileList"));
        return false;
    }
}

QStringList GetCurFOlders(const QString& folder, bool sorted) {
    QStringList names;
    try {
        // The folder's own entries that are real directories: a folder of
        // many notes costs no name of a note here.
        std::error_code ec;
        for (fs::directory_iterator it(ToPath(PathWithSlash(folder)), ec), end; !ec && it != end; it.increment(ec)) {
            if (!IsRealDirectory(*it) || !Showable(*it)) continue;
            const QString name = FromPath(it->path().filename());
            if (name.isEmpty() || name.contains(u'\\') || name.contains(u'/')) continue;
            if (IsPicturesFolderName(name)) continue;
            if (name == QLatin1StringView(kJournalName) && IsStoreJournal(FromPath(it->path()))) continue;
            names += name;
        }
        if (sorted) names.sort(Qt::CaseInsensitive);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetCurFOlders"));
    }
    return names;
}

int GetFileCountInDir(const QString& folder, const QString& mask) {
    try {
        std::error_code ec;
        fs::directory_iterator it(ToPath(folder), ec);
        if (ec) return -1;
        const Mask pattern(mask);
        int count = 0;
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
            if (std::error_code lec; !it->is_symlink(lec) && pattern.Matches(FromPath(it->path().filename()))) ++count;
        return count == 0 ? -1 : count;
    } catch (...) {
        LogError(QStringLiteral("GetFileCountInDir"));
        return -1;
    }
}

// ---------------------------------------------------------------- deletes

namespace {

void NoteProblem(QStringList* problems, const QString& shown, const QString& why) {
    if (problems) *problems += shown + QStringLiteral(": ") + why;
}

// Removes p (a link as the link) and what is below it; true when it is gone.
// shown names p in the problems.
bool RemoveTree(const fs::path& p, const QString& shown, QStringList* problems) {
    std::error_code ec;
    const auto status = fs::symlink_status(p, ec);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        std::vector<fs::path> entries;
        fs::directory_iterator it(p, ec);
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
        if (ec) {
            NoteProblem(problems, shown, FileErrorText(ec.value()));
            return false;
        }
        // Files before folders: a note goes before its pictures folder, so
        // a delete cut short never leaves a note without its pictures.
        std::stable_partition(entries.begin(), entries.end(), [](const fs::path& entry) {
            std::error_code sec;
            return !fs::is_directory(fs::symlink_status(entry, sec));
        });
        bool whole = true;
        for (const fs::path& entry : entries) {
            const QByteArray name = QByteArray::fromStdString(entry.filename().native());
            const QString child = shown + u'/' + EscapedName(name);
            if (!ShowableName(name)) {
                // Never deleted on the user's behalf: the store cannot show it.
                NoteProblem(problems, child, UnshowableReason(name) + QStringLiteral(", so it was kept"));
                whole = false;
                continue;
            }
            whole = RemoveTree(entry, child, problems) && whole;
        }
        if (!whole) return false;
    }
    if (!fs::remove(p, ec) && ec) {
        NoteProblem(problems, shown, FileErrorText(ec.value()));
        return false;
    }
    return true;
}

}  // namespace

bool DeleteDir(const QString& folder, QStringList* problems) {
    try {
        const QString trimmed = folder.trimmed();
        if (trimmed.isEmpty()) return false;
        const fs::path p = ToPath(PathRemoveSlashes(trimmed));
        if (p.empty() || p == p.root_path()) return false;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) return true;
        const bool gone = RemoveTree(p, EscapedName(QByteArray::fromStdString(p.filename().native())), problems);
        if (!gone) LogError(QStringLiteral("ReportUtils.DeleteDir.1: ") + FromPath(p));
        return gone && !fs::exists(fs::symlink_status(p, ec));
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.DeleteDir"));
        return false;
    }
}

// ---------------------------------------------------------------- names

namespace {

// The length of the valid UTF-8 sequence at data[i] (shortest form, no
// surrogates, at most U+10FFFF), or 0.
int Utf8SequenceAt(const QByteArray& data, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(data[k]); };
    const unsigned lead = at(i);
    if (lead < 0x80) return 1;
    int extra;
    unsigned value, min;
    if (lead >= 0xC2 && lead <= 0xDF) extra = 1, value = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, value = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, value = lead & 0x07, min = 0x10000;
    else return 0;
    if (i + extra >= data.size()) return 0;
    for (int k = 1; k <= extra; ++k) {
        const unsigned c = at(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return extra + 1;
}

bool ValidUtf8(const QByteArray& name) {
    for (qsizetype i = 0; i < name.size();) {
        const int n = Utf8SequenceAt(name, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace

bool ShowableName(const QByteArray& name) { return !name.contains('\\') && ValidUtf8(name); }

QString UnshowableReason(const QByteArray& name) {
    if (!ValidUtf8(name)) return QStringLiteral("its name is not valid UTF-8 text");
    if (name.contains('\\')) return QStringLiteral("its name holds \"\\\", which separates folder names here");
    return {};
}

QString EscapedName(const QByteArray& name) {
    QString out;
    for (qsizetype i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const int n = Utf8SequenceAt(name, i);
        if (c == '\\') {
            // Doubled only where it would read as the start of an escape.
            auto hex = [&](qsizetype k) { return k < name.size() && std::isxdigit(static_cast<unsigned char>(name[k])); };
            const bool escapeLike = i + 1 < name.size() && name[i + 1] == 'x' && hex(i + 2) && hex(i + 3);
            out += escapeLike ? QStringLiteral("\\\\") : QStringLiteral("\\");
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += QStringLiteral("\\x");
            out += QChar(kHex[c >> 4]);
            out += QChar(kHex[c & 15]);
            i += 1;
            continue;
        } else {
            out += QString::fromUtf8(name.constData() + i, n);
        }
        i += n == 0 ? 1 : n;
    }
    return out;
}

bool IsPicturesFolderName(const QString& name) {
    return name.size() >= 7 && name.endsWith(QLatin1StringView(".files"), Qt::CaseInsensitive);
}

namespace {

// What of the folder's content the tree would show: "notes" when it holds
// a note (a regular "*.html" file), else "folders" when it holds a folder
// the tree shows (whose notes would be hidden with it); empty when neither.
QString ShownContent(const OpenedFolder& folder) {
    QString shown;
    for (const OpenedFolder::Entry& e : folder.Entries()) {
        if (e.Name.size() > 5 && e.Name.toLower().endsWith(".html") && S_ISREG(e.Type)) return QStringLiteral("notes");
        if (S_ISDIR(e.Type) && ShowableName(e.Name) && !IsPicturesFolderName(QFile::decodeName(e.Name)))
            shown = QStringLiteral("folders");
    }
    return shown;
}

// What a thing other than a file or folder is, in a few words.
QString KindText(mode_t type) {
    switch (type & S_IFMT) {
    case S_IFIFO: return QStringLiteral("it is a named pipe, not a file, so it is never opened");
    case S_IFSOCK: return QStringLiteral("it is a socket, not a file, so it is never opened");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("it is a device, not a file, so it is never opened");
    default: return QStringLiteral("it is not a file, so it is never opened");
    }
}

const QString kRenameCures = QStringLiteral(" (renamed with a file manager, it will show)");

// Whether the entry name of the folder open at dir is the store's journal
// (IsStoreJournal), looked at without following a link.
bool IsStoreJournalAt(int dir, const QByteArray& name) {
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return false;
    // The mark looked for again after the listing: another process making
    // the journal may have written it meanwhile.
    return HoldsJournalMark(fd) || AdoptableJournal(fd) || HoldsJournalMark(fd);
}

}  // namespace

QStringList UnshownEntries(const OpenedFolder& folder, bool folders, bool notes) {
    QStringList entries;
    try {
        QSet<QByteArray> noteStems;  // the title of each note: its name without ".html" (any case)
        QList<QByteArray> pictures;  // "*.files" folders: named when no note owns them
        for (const OpenedFolder::Entry& e : folder.Entries()) {
            const QByteArray& name = e.Name;
            if (S_ISLNK(e.Type)) continue;
            const bool dir = S_ISDIR(e.Type);
            const QByteArray lower = name.toLower();
            const bool picturesName = name.size() >= 7 && lower.endsWith(".files");
            const bool noteName = !dir && name.size() > 5 && lower.endsWith(".html");
            if (noteName) noteStems.insert(name.chopped(5));
            if (!ShowableName(name)) {
                if ((folders && dir && !picturesName) || (notes && noteName))
                    entries += EscapedName(name) + QStringLiteral(": ") + UnshowableReason(name) + kRenameCures;
                continue;
            }
            if (notes && noteName && !S_ISREG(e.Type)) {
                entries += EscapedName(name) + QStringLiteral(": ") + KindText(e.Type);
            } else if (folders && dir && picturesName) {
                pictures += name;
            }
        }
        for (const QByteArray& name : std::as_const(pictures)) {
            // A note's pictures folder is named by its title as it is ("X.files" is not "x.html"'s).
            if (noteStems.contains(name.chopped(6))) continue;
            const QString shown = ShownContent(folder.SubNative(name));
            if (shown.isEmpty()) continue;
            entries += EscapedName(name) +
                       QStringLiteral(": it holds %1, but a folder whose name ends in \".files\" is taken for a "
                                      "note's pictures")
                           .arg(shown) +
                       kRenameCures;
        }
        entries.sort();
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.UnshownEntries"));
    }
    return entries;
}

QStringList FoldersIn(const OpenedFolder& folder, bool sorted) {
    QStringList names;
    try {
        for (const OpenedFolder::Entry& e : folder.Entries()) {
            if (!S_ISDIR(e.Type) || !ShowableName(e.Name)) continue;
            const QString name = QFile::decodeName(e.Name);
            if (name.isEmpty() || name.contains(u'\\') || name.contains(u'/') || IsPicturesFolderName(name)) continue;
            if (e.Name == kJournalName && IsStoreJournalAt(folder.Descriptor(), e.Name)) continue;
            names += name;
        }
        if (sorted) names.sort(Qt::CaseInsensitive);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetCurFOlders"));
    }
    return names;
}

QStringList NoteFilesIn(const OpenedFolder& folder) {
    QStringList names;
    try {
        // Pipes, sockets and devices are no notes, and links never the store's.
        for (const OpenedFolder::Entry& e : folder.Entries())
            if (S_ISREG(e.Type) && ShowableName(e.Name) && e.Name.toLower().endsWith(".html"))
                names += QFile::decodeName(e.Name);
        // In name order, so that walks repeat.
        names.sort();
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.MyAdvBuildFileList"));
    }
    return names;
}

// ---------------------------------------------------------------- saving

namespace {

void SetWhy(QString* why, int error) {
    if (why) *why = FileErrorText(error);
}

}  // namespace

bool WriteAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

int CopyContent(int in, int out, qint64 most, qint64* copied) {
    QByteArray piece(256 * 1024, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(in, piece.data(), size_t(piece.size()), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        at += got;
        // A file grown since it was measured is held to the limit all the same.
        if (most >= 0 && qint64(at) > most) {
            if (copied) *copied = qint64(at);
            return EFBIG;
        }
        if (!WriteAll(out, QByteArray::fromRawData(piece.constData(), qsizetype(got)))) return errno == 0 ? EIO : errno;
    }
}

QString FileErrorText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the folder cannot be written");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case ELOOP:
        return QStringLiteral("it is a symbolic link, which is never written through");
    case EISDIR:
        return QStringLiteral("a folder stands there");
    case EXDEV:
        return QStringLiteral("it lies on another file system than the notes store's journal, and the store moves "
                              "nothing across file systems");
    default:
        return QString::fromLocal8Bit(strerror(error));
    }
}

std::optional<struct stat> LookStat(const QByteArray& native) {
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return std::nullopt;
    return st;
}

std::optional<struct stat> LookStat(const QString& path) { return LookStat(QFile::encodeName(PathRemoveSlashes(path))); }

bool Exists(const QString& path) { return LookStat(path).has_value(); }

bool IsSymLink(const QString& path) {
    const auto st = LookStat(path);
    return st && S_ISLNK(st->st_mode);
}

bool IsRealFolder(const QString& path) {
    const auto st = LookStat(path);
    return st && S_ISDIR(st->st_mode);
}

bool IsRegularEntry(const QString& path) {
    const auto st = LookStat(path);
    return st && S_ISREG(st->st_mode);
}

bool IsReadOnlyFile(const QString& path) {
    const auto st = LookStat(path);
    if (!st || !S_ISREG(st->st_mode)) return false;
    return (st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

QByteArray FolderOf(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
}

namespace {

const QString kReadOnly = QStringLiteral("the file is read-only");

}  // namespace

namespace {

// A new hidden temporary file beside path with path's permissions (the
// umask's for a new file), open for writing; -1 with why when path may not
// be replaced or nothing can be made.
int CreateTemporaryBeside(const QString& path, QByteArray& temp, QString* why, const QString& folder = {}) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    mode_t mode = 0666;
    if (::lstat(native.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            SetWhy(why, ELOOP);
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            if (S_ISDIR(st.st_mode)) SetWhy(why, EISDIR);
            else if (why) *why = QStringLiteral("something that is not a file stands there");
            return -1;
        }
        if (IsReadOnlyFile(path)) {
            if (why) *why = kReadOnly;
            return -1;
        }
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    // Hidden and without the ".html" ending, so a temporary file left by a
    // killed save is never taken for a note; and of one length, so a note
    // of any name the folder can hold can be written.
    const qsizetype slash = native.lastIndexOf('/');
    temp = (folder.isEmpty() ? native.left(slash + 1) : QFile::encodeName(PathWithSlash(folder))) +
           ".jb-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetWhy(why, errno);
        return -1;
    }
    if (::fchmod(fd, mode) != 0) {
        SetWhy(why, errno);
        ::close(fd);
        ::unlink(temp.constData());
        return -1;
    }
    return fd;
}

// The digest of a content: SHA-256 over the SHA-256 of each MiB of it in
// turn and its length, so a MiB that lies in a hole of a sparse file is
// known without reading or hashing it. The system's OpenSSL does the
// hashing, at the speed of the processor's own SHA instructions where it
// has them: a note is read whole and digested each time a window opens it
// and each time anything is written over it.
constexpr qint64 kDigestChunk = qint64(1) << 20;

const EVP_MD* Sha256() {
    // Fetched once: each implicit fetch costs a look through the providers.
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return md ? md : EVP_sha256();
}

class Sha256Context {
public:
    Sha256Context() : ctx_(EVP_MD_CTX_new()) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_, Sha256(), nullptr) != 1) throw std::bad_alloc();
    }
    ~Sha256Context() { EVP_MD_CTX_free(ctx_); }
    Sha256Context(const Sha256Context&) = delete;
    Sha256Context& operator=(const Sha256Context&) = delete;
    void Add(QByteArrayView bytes) {
        if (!bytes.isEmpty() && EVP_DigestUpdate(ctx_, bytes.data(), size_t(bytes.size())) != 1) throw std::bad_alloc();
    }
    // The digest so far; the context starts again.
    QByteArray Result() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_, out, &size) != 1 || EVP_DigestInit_ex(ctx_, Sha256(), nullptr) != 1)
            throw std::bad_alloc();
        return QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    }

private:
    EVP_MD_CTX* ctx_;
};

class ContentHasher {
public:
    void Add(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            const qsizetype take = qsizetype(std::min<qint64>(bytes.size(), kDigestChunk - inChunk_));
            chunk_.Add(bytes.first(take));
            inChunk_ += take;
            length_ += take;
            bytes = bytes.sliced(take);
            if (inChunk_ == kDigestChunk) EndChunk();
        }
    }
    // A whole MiB of zeros, at a MiB's boundary.
    void AddZeroChunk() {
        static const QByteArray zeros = [] {
            Sha256Context zero;
            zero.Add(QByteArray(qsizetype(kDigestChunk), '\0'));
            return zero.Result();
        }();
        outer_.Add(zeros);
        length_ += kDigestChunk;
    }
    // n bytes of zeros (a hole), whole MiBs at a MiB's boundary unread.
    void AddZeros(qint64 n) {
        static const QByteArray zeros(qsizetype(64) << 10, '\0');
        while (n > 0) {
            if (inChunk_ == 0 && n >= kDigestChunk) {
                AddZeroChunk();
                n -= kDigestChunk;
                continue;
            }
            const qint64 take = std::min({n, kDigestChunk - inChunk_, qint64(zeros.size())});
            Add(QByteArrayView(zeros.constData(), qsizetype(take)));
            n -= take;
        }
    }
    bool AtChunkStart() const { return inChunk_ == 0; }
    QByteArray Result() {
        if (inChunk_ > 0) EndChunk();
        outer_.Add(QByteArray::number(length_));
        return outer_.Result();
    }

private:
    void EndChunk() {
        outer_.Add(chunk_.Result());
        inChunk_ = 0;
    }
    Sha256Context outer_, chunk_;
    qint64 inChunk_ = 0, length_ = 0;
};

QByteArray DigestOfBytes(QByteArrayView bytes) {
    ContentHasher hasher;
    hasher.Add(bytes);
    return hasher.Result();
}

// Closes a temporary file written so far (ok) and answers its path, or
// removes it and answers empty with why.
QString FinishTemporary(OwnedFd& f, const QByteArray& temp, bool ok, QString* why) {
    const int error = errno;
    if (ok && ::close(std::exchange(f.fd, -1)) == 0) return QFile::decodeName(temp);
    SetWhy(why, ok ? errno : error);
    ::unlink(temp.constData());
    return {};
}

}  // namespace

QString WriteTemporaryBeside(const QString& path, const QByteArray& data, bool sync, QString* why) {
    QByteArray temp;
    OwnedFd f(CreateTemporaryBeside(path, temp, why));
    if (f.fd < 0) return {};
    return FinishTemporary(f, temp, WriteAll(f.fd, data) && (!sync || ::fsync(f.fd) == 0), why);
}

QString WriteTemporaryWithHead(int fd, qint64 from, const QString& path, const QByteArray& head, QString* why,
                               const QString& folder, CopyDigests* digests) {
    constexpr qsizetype kPiece = 256 * 1024;
    QByteArray in(kPiece, Qt::Uninitialized), out;
    out.reserve(2 * kPiece);
    QByteArray temp;
    OwnedFd f(CreateTemporaryBeside(path, temp, why, folder));
    if (f.fd < 0) return {};
    bool ok = WriteAll(f.fd, head);
    // The digests go with the copy: the source's bytes before from once
    // more (a head's worth), then each piece as it is read and written.
    ContentHasher source, copy;
    if (digests) {
        copy.Add(head);
        QByteArray before(qsizetype(from), Qt::Uninitialized);
        qint64 have = 0;
        while (ok && have < from) {
            const ssize_t got = ::pread(fd, before.data() + have, size_t(from - have), have);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) ok = false;
            else have += got, CountNoteBytesRead(got);
        }
        source.Add(before);
    }
    qint64 at = from;      // where the source is read next
    qint64 written = head.size();  // the length of the copy so far, its holes included
    char last = '\n';     // the last byte of the source seen (none yet: a line has ended)
    bool any = false;
    // Holes are found with SEEK_DATA where the file system can; a hole reads
    // as zeros, which hold no line end, so it goes over as a hole.
    bool holes = true;
    while (ok) {
        qint64 data = at;
        if (holes) {
            data = ::lseek(fd, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) {  // nothing but a hole to the end
                struct stat st {};
                if (::fstat(fd, &st) != 0) {
                    ok = false;
                    break;
                }
                data = std::max<qint64>(at, st.st_size);
            } else if (data < 0) {
                holes = false;
                data = at;
            }
        }
        if (data > at) {
            if (digests) source.AddZeros(data - at), copy.AddZeros(data - at);
            written += data - at;
            any = true;
            last = '\0';
            at = data;
        }
        if (::lseek(fd, at, SEEK_SET) < 0) {
            ok = false;
            break;
        }
        ssize_t got;
        do got = ::read(fd, in.data(), size_t(kPiece));
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        CountNoteBytesRead(got);
        at += got;
        out.resize(0);
        const char* piece = in.constData();
        for (ssize_t i = 0; i < got; ++i) {
            const char c = piece[i];
            if (c == '\n' && last != '\r') out += '\r';
            out += c;
            last = c;
        }
        any = true;
        if (digests) source.Add(QByteArrayView(piece, got)), copy.Add(out);
        // What lies behind the holes skipped so far comes at its own place.
        if (::lseek(f.fd, written, SEEK_SET) < 0 || !WriteAll(f.fd, out)) ok = false;
        written += out.size();
    }
    // The last line ends as every other does.
    if (ok && any && last != '\n') {
        const QByteArray end = last == '\r' ? QByteArray("\n") : QByteArray("\r\n");
        ok = ::lseek(f.fd, written, SEEK_SET) >= 0 && WriteAll(f.fd, end);
        written += end.size();
        if (digests) copy.Add(end);
    }
    if (ok && digests) {
        digests->Source = source.Result();
        digests->Written = copy.Result();
    }
    // A hole at the end is kept by the file's length.
    if (ok) ok = ::ftruncate(f.fd, written) == 0;
    return FinishTemporary(f, temp, ok, why);
}

bool ReplaceWithTemporary(const QString& temporary, const QString& path, QString* why) {
    const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(path);
    // A link put there meanwhile is left alone: the note behind it is not
    // ours; nor is a file made read-only meanwhile replaced.
    const bool link = IsSymLink(path);
    const bool readOnly = !link && IsReadOnlyFile(path);
    if (!link && !readOnly && ::rename(from.constData(), to.constData()) == 0) return true;
    if (readOnly && why) *why = kReadOnly;
    else SetWhy(why, link ? ELOOP : errno);
    ::unlink(from.constData());
    return false;
}

void SyncFolderOf(const QString& path) {
    // The file is in place either way, so a folder that cannot be flushed
    // (some file systems refuse) is no failure.
    OwnedFd d(::open(FolderOf(QFile::encodeName(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd >= 0) ::fsync(d.fd);
}

int WriteNewFile(const QString& path, const QByteArray& data, unsigned mode) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = WriteAll(fd, data) ? 0 : errno;
    if (error == 0 && ::fchmod(fd, mode_t(mode)) != 0) error = errno;
    // On disk before it takes a note's place.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(native.constData());
    return error;
}

int RenameNoReplace(const QString& from, const QString& to) {
    return MoveRenameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
}

bool SaveFileAtomically(const QString& path, const QByteArray& data, QString* why) {
    const QString temp = WriteTemporaryBeside(path, data, true, why);
    if (temp.isEmpty() || !ReplaceWithTemporary(temp, path, why)) return false;
    SyncFolderOf(path);
    return true;
}

bool SaveNewFileAtomically(const QString& path, const QByteArray& data, bool* taken, QString* why) {
    if (taken) *taken = false;
    const QString temp = WriteTemporaryBeside(path, data, true, why);
    if (temp.isEmpty()) {
        // A link or a folder standing there is taken as well.
        if (taken) *taken = IsSymLink(path) || QFileInfo::exists(path);
        return false;
    }
    const int error = RenameNoReplace(temp, path);
    if (error != 0) {
        ::unlink(QFile::encodeName(temp).constData());
        if (taken) *taken = error == EEXIST;
        SetWhy(why, error);
        return false;
    }
    SyncFolderOf(path);
    return true;
}

namespace {

std::atomic<int> birthSource{int(BirthSource::Any)};

// The generation number of the file or folder open at fd, marked so that
// it is never read as a birth time; 0 where the file system keeps none.
quint64 GenerationOf(int fd) {
    long generation = 0;
    if (::ioctl(fd, FS_IOC_GETVERSION, &generation) != 0) return 0;
    return (quint64(1) << 63) | quint64(quint32(generation));
}

// A time statx gave as nanoseconds since 1970. 64 bits of them reach from
// 1677 to 2262; a file dated outside (a clock set far ahead, a restored
// archive) wraps around instead of overflowing, and two such dates still
// differ unless they lie some 584 years apart.
qint64 Nanoseconds(const struct statx_timestamp& t) {
    return qint64(quint64(t.tv_sec) * 1000000000u + t.tv_nsec);
}

// The stamp statx gave; fd, when not -1, is the entry open already (for its
// generation number), else it is opened from dir and path when it is a
// file or a folder, never through a link and never waiting.
FileStamp StampFromStatx(const struct statx& sx, int fd, int dir, const char* path) {
    FileStamp s;
    s.Device = quint64(makedev(sx.stx_dev_major, sx.stx_dev_minor));
    s.Inode = sx.stx_ino;
    s.Folder = S_ISDIR(sx.stx_mode);
    if (!s.Folder) {
        s.Size = qint64(sx.stx_size);
        s.ModifiedNs = Nanoseconds(sx.stx_mtime);
    }
    const auto source = BirthSource(birthSource.load());
    if ((sx.stx_mask & STATX_BTIME) && source == BirthSource::Any) {
        // Never 0, which stands for "none kept".
        s.Birth = quint64(Nanoseconds(sx.stx_btime)) & ~(quint64(1) << 63);
        if (s.Birth == 0) s.Birth = 1;
    } else if (source != BirthSource::None && (S_ISREG(sx.stx_mode) || S_ISDIR(sx.stx_mode))) {
        if (fd >= 0) {
            s.Birth = GenerationOf(fd);
        } else {
            // Opened only as the very file or folder looked at (nothing that
            // took its place meanwhile), and never in a way that waits.
            const int opened = ::openat(dir, path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (opened >= 0) {
                struct stat st {};
                if (::fstat(opened, &st) == 0 && quint64(st.st_ino) == s.Inode && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
                    s.Birth = GenerationOf(opened);
                ::close(opened);
            }
        }
    }
    return s;
}

std::optional<FileStamp> StampAt(int dir, const char* path) {
    struct statx sx {};
    if (::statx(dir, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return std::nullopt;
    return StampFromStatx(sx, -1, dir, path);
}

}  // namespace

void SetBirthSource(BirthSource source) { birthSource = int(source); }

std::optional<FileStamp> StampOfNative(const QByteArray& path) { return StampAt(AT_FDCWD, path.constData()); }

std::optional<FileStamp> StampOf(const QString& path) { return StampOfNative(QFile::encodeName(path)); }

std::optional<FileStamp> StampOfOpen(int fd) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return std::nullopt;
    return StampFromStatx(sx, fd, fd, "");
}

// ---------------------------------------------------------------- content

namespace {

// The digest of the whole content of the file open at fd, read from its
// start a piece at a time (its holes skipped); nullopt when it cannot be
// read.
std::optional<QByteArray> DigestOf(int fd) {
    ContentHasher hasher;
    QByteArray piece(qsizetype(kDigestChunk), Qt::Uninitialized);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    bool holes = true;
    off_t at = 0;
    for (;;) {
        // A whole MiB in a hole is known without a read.
        if (holes && hasher.AtChunkStart() && at + kDigestChunk <= st.st_size) {
            const off_t data = ::lseek(fd, at, SEEK_DATA);
            if (data < 0 && errno != ENXIO) {
                holes = false;
            } else if (data < 0 || data >= at + kDigestChunk) {
                hasher.AddZeroChunk();
                at += kDigestChunk;
                continue;
            }
        }
        const ssize_t got = ::pread(fd, piece.data(), size_t(piece.size()), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        CountNoteBytesRead(got);
        hasher.Add(QByteArrayView(piece.constData(), got));
        at += got;
    }
    return hasher.Result();
}

// The same, the file's offset left where it was (looking for data moves it).
std::optional<QByteArray> DigestOfKeepingOffset(int fd) {
    const off_t was = ::lseek(fd, 0, SEEK_CUR);
    std::optional<QByteArray> digest = DigestOf(fd);
    if (was >= 0) ::lseek(fd, was, SEEK_SET);
    return digest;
}

int OpenRegularNative(const QByteArray& native, bool followLinks) { return OpenRegularAt(AT_FDCWD, native, followLinks); }

}  // namespace

int OpenRegularAt(int dir, const QByteArray& name, bool followLinks) {
    // Looked at before it is opened: opening a pipe or a device may wait, or act on it.
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    // Without waiting all the same, in case another thing took its place meanwhile.
    const int fd =
        ::openat(dir, name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

ContentVerdict CompareContent(const FileStamp& now, const FileStamp& since) {
    if (!now.SameEntry(since) || now.Folder != since.Folder) return ContentVerdict::Other;
    if (now.Folder) return ContentVerdict::Same;
    if (now.Size != since.Size) return ContentVerdict::Other;
    // Only the content itself tells: no time moves for a write through a
    // shared mapping whose page was written before.
    if (since.Digest.isEmpty()) return ContentVerdict::Other;
    if (now.Digest.isEmpty()) return ContentVerdict::Read;
    return now.Digest == since.Digest ? ContentVerdict::Same : ContentVerdict::Other;
}

bool AddContentDigest(int fd, FileStamp& stamp) {
    const std::optional<QByteArray> digest = DigestOfKeepingOffset(fd);
    if (!digest) return false;
    stamp.Digest = *digest;
    return true;
}

std::optional<FileStamp> ContentStampOfNative(const QByteArray& path) {
    std::optional<FileStamp> stamp = StampOfNative(path);
    if (!stamp || stamp->Folder) return stamp;
    const int fd = OpenRegularNative(path, false);
    if (fd < 0) return stamp;
    const OwnedFd closer(fd);
    std::optional<FileStamp> opened = StampOfOpen(fd);
    if (!opened || !opened->SameEntry(*stamp) || !AddContentDigest(fd, *opened)) return stamp;
    return opened;
}

std::optional<FileStamp> ContentStampOf(const QString& path) { return ContentStampOfNative(QFile::encodeName(path)); }

std::optional<FileStamp> ContentUnchangedNative(const QByteArray& path, const FileStamp& since) {
    const int fd = since.Folder ? -1 : OpenRegularNative(path, false);
    if (fd < 0) {
        // A folder, or what is no regular file (a link as the link): its
        // stamp alone tells.
        const std::optional<FileStamp> now = StampOfNative(path);
        if (!now || CompareContent(*now, since) != ContentVerdict::Same) return std::nullopt;
        return now;
    }
    const OwnedFd closer(fd);
    std::optional<FileStamp> now = StampOfOpen(fd);
    if (!now) return std::nullopt;
    // Read whole and digested, whatever its times say.
    if (CompareContent(*now, since) != ContentVerdict::Read || !AddContentDigest(fd, *now) ||
        CompareContent(*now, since) != ContentVerdict::Same)
        return std::nullopt;
    return now;
}

std::optional<FileStamp> ContentUnchanged(const QString& path, const FileStamp& since) {
    return ContentUnchangedNative(QFile::encodeName(path), since);
}

void SetWritersCheckError(int error) { writersCheckError = error; }

namespace {

// A read lease on the file open at fd (opened to be read): the system
// grants it only while no one has the file open to write it (or mapped
// so), and holds back whoever opens it to write it until it is let go.
enum class Lease {
    Held,    // taken: let it go with F_UNLCK
    Free,    // (for tests) no one writes it; no lease taken
    Denied,  // someone has it open to write it
    Untold,  // the system cannot tell (a network file system, another user's file)
};
Lease TakeReadLease(int fd) {
    const int error = writersCheckError.load();
    if (error < 0) return Lease::Free;
    if (error > 0) return error == EAGAIN ? Lease::Denied : Lease::Untold;
    // A break of the lease (someone opening the file to write it while it
    // is held) signals its holder; SIGIO would end the process, SIGURG is
    // ignored unless a program asks for it.
    ::fcntl(fd, F_SETSIG, SIGURG);
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) return Lease::Held;
    return errno == EAGAIN ? Lease::Denied : Lease::Untold;
}

}  // namespace

Writers WritersOf(int fd) {
    switch (TakeReadLease(fd)) {
    case Lease::Held:
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        return Writers::None;
    case Lease::Free: return Writers::None;
    case Lease::Denied: return Writers::Some;
    case Lease::Untold: break;
    }
    return Writers::Unknown;
}

Writers WritersOfFile(const QString& path) {
    const int fd = OpenRegularNative(QFile::encodeName(path), false);
    if (fd < 0) return errno == EWOULDBLOCK ? Writers::Some : Writers::Unknown;
    const OwnedFd closer(fd);
    return WritersOf(fd);
}

bool ReplaceIfUnchanged(const QString& temporary, const QString& path, const FileStamp& since, QString* why) {
    const QByteArray from = QFile::encodeName(temporary), to = QFile::encodeName(path);
    const auto fail = [&](int error) {
        SetWhy(why, error);
        ::unlink(from.constData());
        return false;
    };
    // What is no file of the user's to write (a link, a folder, a file
    // made read-only) is refused as ReplaceWithTemporary refuses it.
    const int fd = IsReadOnlyFile(path) ? -1 : OpenRegularNative(to, false);
    if (fd < 0) {
        if (errno == EWOULDBLOCK) return fail(EBUSY);
        if (IsRegularEntry(path) && !ContentUnchanged(path, since)) return fail(ESTALE);
        return ReplaceWithTemporary(temporary, path, why);
    }
    const OwnedFd closer(fd);
    // Held under a read lease from the look to the swap: no one holds it
    // open to write it, and one who opens it to write it waits.
    const Lease lease = TakeReadLease(fd);
    if (lease == Lease::Denied) return fail(EBUSY);
    const bool leased = lease == Lease::Held;
    struct Unlease {
        int fd;
        bool held;
        ~Unlease() {
            if (held) ::fcntl(fd, F_SETLEASE, F_UNLCK);
        }
    } unlease{fd, leased};
    std::optional<FileStamp> now = StampOfOpen(fd);
    if (!now || CompareContent(*now, since) != ContentVerdict::Read || !AddContentDigest(fd, *now) ||
        CompareContent(*now, since) != ContentVerdict::Same)
        return fail(ESTALE);
    // Whether one writes it cannot be told: replaced as it was looked at.
    if (!leased) return ReplaceWithTemporary(temporary, path, why);
    const int swapped = ExchangeNames(from, to);
    if (swapped == EINVAL || swapped == ENOSYS || swapped == EOPNOTSUPP) return ReplaceWithTemporary(temporary, path, why);
    if (swapped != 0) return fail(swapped);
    // One who opened it by its name meanwhile to write it waits for the
    // lease: the note it opened takes its name back, and it writes that.
    if (::fcntl(fd, F_GETLEASE) != F_RDLCK) {
        if (ExchangeNames(to, from) == 0) ::unlink(from.constData());
        SetWhy(why, EBUSY);
        return false;
    }
    ::unlink(from.constData());
    return true;
}

int UnchangedAndUnheld(const QByteArray& path, const FileStamp& since) {
    const int fd = since.Folder ? -1 : OpenRegularNative(path, false);
    if (fd < 0) {
        // Another program's lease on it makes even a read wait: it is theirs.
        if (errno == EWOULDBLOCK) return EBUSY;
        // A folder, or no regular file (a link as the link): nothing writes into it.
        return ContentUnchangedNative(path, since) ? 0 : ESTALE;
    }
    const OwnedFd closer(fd);
    std::optional<FileStamp> now = StampOfOpen(fd);
    if (!now || CompareContent(*now, since) == ContentVerdict::Other) return ESTALE;
    const Writers writers = WritersOf(fd);
    if (writers == Writers::Some) return EBUSY;
    // Read while no one could write it: nothing written before is missed.
    if (CompareContent(*now, since) != ContentVerdict::Read || !AddContentDigest(fd, *now) ||
        CompareContent(*now, since) != ContentVerdict::Same)
        return ESTALE;
    return writers == Writers::None ? 0 : ENOLCK;
}

QByteArray EntryText(const FileStamp& s) {
    return QByteArray::number(s.Device) + '.' + QByteArray::number(s.Inode) + '.' + QByteArray::number(s.Birth);
}

std::optional<FileStamp> ParseEntry(QByteArrayView text) {
    const QList<QByteArray> parts = text.toByteArray().split('.');
    if (parts.size() != 3) return std::nullopt;
    bool ok[3] = {};
    FileStamp s;
    s.Device = parts[0].toULongLong(&ok[0]);
    s.Inode = parts[1].toULongLong(&ok[1]);
    s.Birth = parts[2].toULongLong(&ok[2]);
    if (!(ok[0] && ok[1] && ok[2])) return std::nullopt;
    return s;
}

QByteArray StampText(const FileStamp& s) {
    QByteArray text = (s.Folder ? "d" : "f") + EntryText(s);
    if (s.Folder) return text;
    return text + '.' + QByteArray::number(s.Size) + '.' + QByteArray::number(s.ModifiedNs) + '.' +
           "0." + (s.Digest.isEmpty() ? QByteArray("-") : 'h' + s.Digest.toHex());
}

std::optional<FileStamp> ParseStamp(QByteArrayView view) {
    const QByteArray text = view.toByteArray();
    if (text.size() < 2 || (text[0] != 'f' && text[0] != 'd')) return std::nullopt;
    const QList<QByteArray> parts = text.mid(1).split('.');
    const bool folder = text[0] == 'd';
    if (folder ? parts.size() != 3 : (parts.size() != 5 && parts.size() != 7)) return std::nullopt;
    std::optional<FileStamp> s = ParseEntry(parts.mid(0, 3).join('.'));
    if (!s) return std::nullopt;
    s->Folder = folder;
    if (folder) return s;
    bool ok[3] = {true, true, true};
    s->Size = parts[3].toLongLong(&ok[0]);
    s->ModifiedNs = parts[4].toLongLong(&ok[1]);
    if (parts.size() == 7) {
        // Where a change time stood, written before: read for its form only.
        parts[5].toLongLong(&ok[2]);
        const QByteArray& last = parts[6];
        if (last.startsWith('h')) {
            s->Digest = QByteArray::fromHex(last.mid(1));
            if (s->Digest.size() != 32 || last.size() != 65) return std::nullopt;
        } else if (last != "-") {
            // Written before: the number of names in its place, which says
            // nothing of the content.
            bool links = false;
            last.toULongLong(&links);
            if (!links) return std::nullopt;
        }
    }
    if (!(ok[0] && ok[1] && ok[2])) return std::nullopt;
    return s;
}

std::optional<QString> FindInStore(const QString& root, const FileStamp& stamp, bool foldersOnly) {
    const QByteArray base = QFile::encodeName(PathWithSlash(root));
    // Folders still to look into, relative to root ("" is root itself).
    QList<QByteArray> folders{QByteArray()};
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QByteArray folder = folders[i];
        const int fd = ::open((base + folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        DIR* d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            continue;
        }
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (name == "." || name == "..") continue;
            if (folder.isEmpty() && name == kJournalName) continue;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
            }
            if (type == DT_LNK) continue;
            const QByteArray relative = folder.isEmpty() ? name : folder + '/' + name;
            // The listing's inode number sorts out all but the entry sought.
            if (quint64(e->d_ino) == stamp.Inode && (type == DT_DIR || !foldersOnly)) {
                const auto found = StampAt(::dirfd(d), e->d_name);
                if (found && found->SameEntry(stamp) && found->Folder == stamp.Folder) {
                    ::closedir(d);
                    return QFile::decodeName(relative);
                }
            }
            if (type == DT_DIR) folders.append(relative);
        }
        ::closedir(d);
    }
    return std::nullopt;
}

bool HoldsJournalMark(int fd) {
    const int mark = ::openat(fd, kJournalMarkName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (mark < 0) return false;
    OwnedFd closer(mark);
    struct stat st {};
    if (::fstat(mark, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Whole, or (another process making the journal at this moment, or one
    // killed as it did) the start of it: no one else writes that file there.
    const QByteArray want(kJournalMarkText);
    QByteArray got(want.size() + 1, '\0');
    const ssize_t n = ::read(mark, got.data(), size_t(got.size()));
    return n >= 0 && n <= want.size() && want.startsWith(got.left(n)) && st.st_uid == ::geteuid();
}

bool IsStoreJournal(const QString& path) { return IsStoreJournalAt(AT_FDCWD, QFile::encodeName(path)); }

bool SyncFileSystemOf(const QString& path) {
    OwnedFd f(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    return f.fd >= 0 && ::syncfs(f.fd) == 0;
}

namespace {
// A regular file opened for reading, without blocking; links followed or not.
int OpenRegular(const QString& path, bool followLinks, FileStamp* stamp) {
    const int fd = OpenRegularNative(QFile::encodeName(path), followLinks);
    if (fd < 0) return -1;
    if (stamp) {
        const auto opened = StampOfOpen(fd);
        if (!opened) {
            ::close(fd);
            return -1;
        }
        *stamp = *opened;
    }
    return fd;
}

// A large note's buffer is first touched by the read into it: in large
// pages that is a few faults rather than one per 4 KiB, which on a virtual
// machine cost more than reading and digesting the note. A hint only.
void AskForLargePages(QByteArray& buffer) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (start + std::uintptr_t(buffer.size())) & ~(kLargePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

std::optional<QByteArray> ReadOpened(int fd, qint64 maxBytes, FileStamp* stamp) {
    OwnedFd f(fd);
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return std::nullopt;
    if (stamp) {
        const auto opened = StampOfOpen(f.fd);
        if (!opened) return std::nullopt;
        *stamp = *opened;
    }
    const qint64 want = maxBytes < 0 ? qint64(st.st_size) : std::min<qint64>(maxBytes, st.st_size);
    QByteArray data;
    data.resize(qsizetype(want));
    AskForLargePages(data);
    qsizetype have = 0;
    for (;;) {
        ssize_t n;
        if (have < data.size()) {
            n = ::read(f.fd, data.data() + have, size_t(data.size() - have));
        } else {
            if (maxBytes >= 0 && have >= maxBytes) break;
            // The file may have grown since it was measured. Nearly always it
            // has not, and a small read says so, rather than a buffer half as
            // large again that a large note is copied into.
            char probe[4096];
            const qint64 room = maxBytes >= 0 ? std::min<qint64>(maxBytes - have, qint64(sizeof probe)) : qint64(sizeof probe);
            n = ::read(f.fd, probe, size_t(room));
            if (n > 0) {
                const qsizetype more = std::max<qsizetype>(4096, have / 2);
                data.resize(maxBytes >= 0 ? qsizetype(std::min<qint64>(maxBytes, have + more)) : have + more);
                std::memcpy(data.data() + have, probe, size_t(n));
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) {
            // What was read, grown or cut meanwhile, is what a later look compares with.
            if (stamp) stamp->Digest = DigestOfBytes(QByteArrayView(data.constData(), have));
            break;
        }
        have += n;
        CountNoteBytesRead(n);
    }
    data.resize(have);
    return data;
}
}  // namespace

OwnedFd::~OwnedFd() {
    if (fd >= 0) ::close(fd);
}

int OpenRegularFile(const QString& path, FileStamp* stamp) { return OpenRegular(path, false, stamp); }

std::optional<QByteArray> ReadFileNoFollow(const QString& path, qint64 maxBytes, FileStamp* stamp) {
    return ReadOpened(OpenRegular(path, false, nullptr), maxBytes, stamp);
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
    return ReadOpened(OpenRegular(path, true, nullptr), maxBytes, nullptr);
}

std::optional<QByteArray> ReadOpenedFile(int fd, qint64 maxBytes) { return ReadOpened(fd, maxBytes, nullptr); }

std::optional<QByteArray> ReadWholeNote(const QString& path, qint64* tooLarge, FileStamp* read) {
    FileStamp stamp;
    const int fd = OpenRegularFile(path, &stamp);
    return ReadWholeOpenedNote(fd, stamp, tooLarge, read);
}

std::optional<QByteArray> ReadWholeOpenedNote(int fd, const FileStamp& stamp, qint64* tooLarge, FileStamp* read) {
    if (tooLarge) *tooLarge = 0;
    if (read) *read = stamp;
    if (fd < 0) return std::nullopt;
    // Told by its size, before anything of it is read.
    if (stamp.Size > kWholeNoteLimit) {
        ::close(fd);
        if (tooLarge) *tooLarge = stamp.Size;
        return std::nullopt;
    }
    std::optional<QByteArray> data = ReadOpened(fd, kWholeNoteLimit + 1, nullptr);
    if (data && data->size() > kWholeNoteLimit) {  // it grew meanwhile
        if (tooLarge) *tooLarge = data->size();
        return std::nullopt;
    }
    // What was read is what a later look compares with.
    if (data && read) read->Digest = DigestOfBytes(*data);
    return data;
}

QString SizeText(qint64 bytes) {
    const bool giga = bytes >= (qint64(1) << 30);
    const double value = std::ceil(double(bytes) * 10 / double(qint64(1) << (giga ? 30 : 20))) / 10;
    QString number = QLocale::c().toString(value, 'f', 1);
    if (number.endsWith(QLatin1StringView(".0"))) number.chop(2);
    return number + (giga ? QStringLiteral(" GiB") : QStringLiteral(" MiB"));
}

QString TooLargeText(qint64 size) {
    return QStringLiteral("it is too large (%1; at most %2)").arg(SizeText(size), SizeText(kWholeNoteLimit));
}

void SetMoveNoReplaceFlagError(int error) { noReplaceFlagError = error; }

int ExchangeNames(const QByteArray& a, const QByteArray& b) {
    if (const int error = noReplaceFlagError.load(); error != 0) return error;
    return ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0 ? 0 : errno;
}

int MoveRenameNoReplace(const QByteArray& source, const QByteArray& target, const PlaceholderNotice* notice) {
    const char* from = source.constData();
    const char* to = target.constData();
    int error = noReplaceFlagError.load();
    if (error == 0) {
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
        error = errno;
    }
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return error;
    // The file system has no such flag.
    struct stat st {};
    if (::lstat(from, &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) {
        // A second name fails where any entry stands; then the first goes.
        if (::link(from, to) == 0) {
            if (::unlink(from) == 0) return 0;
            const int e = errno;
            ::unlink(to);
            return e;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return errno;
    }
    // The name taken first by a placeholder made only where nothing stands,
    // then the entry renamed over that placeholder (a folder's, once filled
    // by someone else, makes the rename fail rather than be replaced). It
    // is named first to whoever keeps a record of the rename, so that one
    // left by a kill before the rename is known for what it is.
    if (notice && notice->Before && !notice->Before(target)) return EIO;
    int placeError = 0;
    if (S_ISDIR(st.st_mode)) {
        if (::mkdir(to, 0) != 0) placeError = errno;
    } else {
        const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0);
        if (fd < 0) {
            placeError = errno;
        } else if (::close(fd) != 0) {
            placeError = errno;
            ::unlink(to);
        }
    }
    if (placeError != 0) return placeError;
    if (notice && notice->Made)
        if (const auto made = StampOf(QFile::decodeName(target))) notice->Made(target, *made);
    if (::rename(from, to) == 0) return 0;
    const int e = errno;
    if (S_ISDIR(st.st_mode)) ::rmdir(to);
    else ::unlink(to);
    return e;
}

bool IsEmptyFolder(const QString& path) {
    if (!IsRealFolder(path)) return false;
    DIR* d = ::opendir(QFile::encodeName(path).constData());
    if (!d) return false;
    bool empty = true;
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) empty = false;
    ::closedir(d);
    return empty;
}

QByteArray CrLfLines(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines) size += line.size() * 3 + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace jotband
