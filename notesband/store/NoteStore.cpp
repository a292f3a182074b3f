#include "notesband/store/NoteStore.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace jotband {

namespace {

fs::path ToPath(const QString& s) { return fs::path(QFile::encodeName(s).toStdString()); }

QString WithSlash(const QString& s) { return s.endsWith(u'/') ? s : s + u'/'; }

// The components of a store-relative path, or nullopt when one is refused.
std::optional<QStringList> RelativeComponents(const QString& relative) {
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.startsWith(u'\\')) return std::nullopt;
    if (relative.size() >= 2 && relative[1] == u':') return std::nullopt;  // a drive
    QString r = relative;
    r.replace(u'\\', u'/');
    const QStringList parts = r.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u"." || part == u"..") return std::nullopt;
    return parts;
}

// A path is inside root when its weakly canonical form extends root's.
bool Inside(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path c = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto ci = c.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri) {
        if (ri->empty()) continue;  // the trailing separator of a root not made yet
        if (ci == c.end() || *ri != *ci) return false;
        ++ci;
    }
    for (; ci != c.end(); ++ci)
        if (!ci->empty()) return true;  // at least one component below the root
    return false;
}

bool IsRegularEntry(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Taken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The notes of dir titled title: regular files (never links) named title
// as it is, then "." and "html" in any case ("x.html" and "x.HTML" are both
// "x" and share "x.files"; "X.html" is another note). Each case of the
// extension is looked up by its name, so the folder is never walked.
QStringList NotesTitled(const QString& dir, const QString& title) {
    QStringList names;
    const QString base = dir.isEmpty() ? dir : WithSlash(dir);  // none: the working folder
    for (int upper = 0; upper < 16; ++upper) {
        QString name = title + QStringLiteral(".html");
        for (int i = 0; i < 4; ++i)
            if (upper & (1 << i)) name[title.size() + 1 + i] = name[title.size() + 1 + i].toUpper();
        if (IsRegularEntry(base + name)) names += name;
    }
    return names;
}

}  // namespace

// ---------------------------------------------------------------- store paths

std::optional<QString> StorePath(const QString& root, const QString& relative) {
    if (root.isEmpty()) return std::nullopt;
    const auto parts = RelativeComponents(relative);
    if (!parts) return std::nullopt;
    const QString joined = WithSlash(root) + parts->join(u'/');
    if (!Inside(ToPath(root), ToPath(joined))) return std::nullopt;
    return joined;
}

std::optional<QString> NotePath(const QString& root, const QString& folder, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    return StorePath(root, folder + u'\\' + title + QStringLiteral(".html"));
}

std::optional<QString> ImagesFolderPath(const QString& root, const QString& folder, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    auto p = StorePath(root, folder + u'\\' + title + QStringLiteral(".files"));
    if (p) *p += u'/';
    return p;
}

std::optional<QString> FolderPath(const QString& root, const QString& folder) {
    auto p = StorePath(root, folder);
    if (p) *p += u'/';
    return p;
}

bool TitleTooLong(const QString& title) { return title.toUtf8().size() > kMaxTitleBytes; }

QString TitleTooLongText(const QString& title) {
    return QStringLiteral("The title is too long: %1 bytes, at most %2.").arg(title.toUtf8().size()).arg(kMaxTitleBytes);
}

QString FindUnusedNoteBase(const QString& base) {
    const qsizetype slash = base.lastIndexOf(u'/');
    auto free = [&](const QString& candidate) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(ToPath(candidate + QStringLiteral(".html")), ec))) return false;
        // A note of that title whose extension is in another case has its pictures folder too.
        if (!NotesTitled(base.left(slash + 1), candidate.mid(slash + 1)).isEmpty()) return false;
        const auto pictures = fs::symlink_status(ToPath(candidate + QStringLiteral(".files")), ec);
        return !fs::exists(pictures) || fs::is_directory(pictures);
    };
    QString name = base;
    for (int n = 1; !free(name); ++n) name = base + u'-' + QString::number(n);
    return name;
}

QString FolderNameProblem(const QString& name) {
    if (IsPicturesFolderName(name))
        return QStringLiteral("a name ending in \".files\" is kept for the pictures of a note, and a folder of that name "
                              "would not show");
    return {};
}

QString SomeLines(const QStringList& lines) {
    constexpr int kShown = 12;
    QString text = lines.mid(0, kShown).join(u'\n');
    if (lines.size() > kShown) text += QStringLiteral("\n...and %1 more").arg(lines.size() - kShown);
    return text;
}

QString LeftOutText(const QString& folder, const QStringList& entries, bool inReport) {
    return QStringLiteral("These entries of the folder\n%1\nare not %2. They are left as they are.\n\n%3")
        .arg(QDir::toNativeSeparators(folder.endsWith(u'/') ? folder.chopped(1) : folder),
             inReport ? QStringLiteral("in the report") : QStringLiteral("shown"), SomeLines(entries));
}

QString DeleteFailureText(const QString& subject, const QString& dir, const QStringList& problems) {
    return subject +
           (IsEmptyFolder(dir) ? QStringLiteral(" was emptied, but could not be removed itself:\n\n")
                               : QStringLiteral(" could not be emptied:\n\n")) +
           SomeLines(problems);
}

// ---------------------------------------------------------------- moves

namespace {

// The byte forms a reference to "<title>.files" takes in a note: as saved
// (backslash), with a slash, and percent-encoded.
QList<QByteArray> ReferenceForms(const QString& title) {
    const QByteArray plain = (title + QStringLiteral(".files")).toUtf8();
    const QByteArray encoded = QUrl::toPercentEncoding(title + QStringLiteral(".files"));
    QList<QByteArray> forms;
    for (const QByteArray& stem : {plain, encoded}) {
        forms << stem + '\\' << stem + '/';
        if (stem == encoded) forms << stem + "%5C" << stem + "%2F";
    }
    return forms;
}

// Each reference starts right after a quote or "=": only whole names match.
bool IsReferenceStart(const QByteArray& data, qsizetype at) {
    if (at == 0) return true;
    const char c = data[at - 1];
    return c == '"' || c == '\'' || c == '=' || c == '(';
}

// A note's title: its file name without the extension.
QString TitleOfName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

// A note of dir titled title other than fileName ("x.html" beside "x.HTML"):
// the pictures folder of that title is its as well. Its file name, or empty.
QString SharerOf(const QString& dir, const QString& title, const QString& fileName) {
    for (const QString& name : NotesTitled(dir, title))
        if (name != fileName) return name;
    return {};
}

// The records moves and saves keep in a folder while they run: locked by
// their process, so a walk of the folder meanwhile leaves them alone, and
// read by the walk that finds one whose process is gone, to finish or undo
// what it was doing. A move keeps ".jb-move-XXXXXX" in its source folder, a
// save ".jb-save-XXXXXX" in its note's folder (kMoveRecordPrefix,
// kSaveRecordPrefix).
constexpr QByteArrayView kJournalHeader = "jotband move 1\n";
constexpr QByteArrayView kSaveHeader = "jotband save 1\n";
// The most of a record that is read: a save's names its pictures.
constexpr qsizetype kMaxRecordBytes = qsizetype(4) << 20;

struct MoveJournal {
    QString FileName;    // the note in the source folder
    QString TargetDir;   // ending in "/"
    QString NewFileName;
    bool HasImages = false;  // its pictures folder moves with it
    QString Temporary;   // the new file written in TargetDir, when the note's text changes
    // The note once moved: its own file, or the new one (0 0 while that is
    // not written whole).
    quint64 SourceDevice = 0, SourceInode = 0;  // the note as it was
    quint64 CommitDevice = 0, CommitInode = 0;
};

QByteArray Field(const QString& s) { return s.isEmpty() ? QByteArray("-") : QFile::encodeName(s).toPercentEncoding(); }
QString Unfield(const QByteArray& b) { return b == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(b)); }
// Plain names in a real folder: a record never leads outside its folders.
bool PlainName(const QString& n) { return !n.isEmpty() && !n.contains(u'/') && n != u"." && n != u".."; }

QByteArray JournalText(const MoveJournal& j) {
    QByteArray text(kJournalHeader.data(), kJournalHeader.size());
    for (const QString& f : {j.FileName, j.TargetDir, j.NewFileName}) text += Field(f) + '\n';
    text += (j.HasImages ? "1\n" : "0\n") + Field(j.Temporary) + '\n';
    text += QByteArray::number(j.SourceDevice) + ' ' + QByteArray::number(j.SourceInode) + ' ' +
            QByteArray::number(j.CommitDevice) + ' ' + QByteArray::number(j.CommitInode) + "\nend\n";
    return text;
}

std::optional<MoveJournal> ParseJournal(const QByteArray& text) {
    if (!text.startsWith(kJournalHeader)) return std::nullopt;
    const QList<QByteArray> lines = text.mid(kJournalHeader.size()).split('\n');
    // A move that writes its note anew records the new file's identity
    // after "end", once that file is whole: a line cut short is none.
    if (lines.size() < 8 || lines.size() > 9 || lines[6] != "end") return std::nullopt;
    const QList<QByteArray> commit = lines.size() == 9 && lines[8].isEmpty() ? lines[7].split(' ') : QList<QByteArray>();
    if (lines.size() == 9 && commit.isEmpty()) return std::nullopt;
    MoveJournal j;
    j.FileName = Unfield(lines[0]);
    j.TargetDir = Unfield(lines[1]);
    j.NewFileName = Unfield(lines[2]);
    j.HasImages = lines[3] == "1";
    j.Temporary = Unfield(lines[4]);
    const QList<QByteArray> ids = lines[5].split(' ');
    if (ids.size() != 4) return std::nullopt;
    bool ok[4];
    j.SourceDevice = ids[0].toULongLong(&ok[0]);
    j.SourceInode = ids[1].toULongLong(&ok[1]);
    j.CommitDevice = ids[2].toULongLong(&ok[2]);
    j.CommitInode = ids[3].toULongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !PlainName(j.FileName) || !PlainName(j.NewFileName) ||
        !(j.Temporary.isEmpty() || PlainName(j.Temporary)) || !j.TargetDir.startsWith(u'/') || !j.TargetDir.endsWith(u'/'))
        return std::nullopt;
    if (commit.size() == 3 && commit[0] == "commit") {
        j.CommitDevice = commit[1].toULongLong(&ok[0]);
        j.CommitInode = commit[2].toULongLong(&ok[1]);
        if (!ok[0] || !ok[1]) j.CommitDevice = j.CommitInode = 0;
    }
    return j;
}

// One try of a save to put its note in place: the note's name, the file in
// the save's private folder that becomes it, and the names its pictures
// take in its pictures folder (from their names in the private folder).
struct SaveTry {
    QString Note, Temporary;
    quint64 Device = 0, Inode = 0;
    QList<std::pair<QString, QString>> Plan;
};

QByteArray SaveTryText(const SaveTry& t) {
    QByteArray text = "note " + Field(t.Note) + ' ' + Field(t.Temporary) + ' ' + QByteArray::number(t.Device) + ' ' +
                      QByteArray::number(t.Inode) + '\n';
    for (const auto& [staged, name] : t.Plan) text += "pic " + Field(staged) + ' ' + Field(name) + '\n';
    return text + "end\n";
}

// The tries a save record holds, each whole (ended by "end"): a try cut
// short while it was written had not begun. nullopt: not a save's record.
std::optional<QList<SaveTry>> ParseSaveRecord(const QByteArray& text) {
    if (!text.startsWith(kSaveHeader)) return std::nullopt;
    QList<SaveTry> tries;
    std::optional<SaveTry> open;
    const QByteArray body = text.mid(kSaveHeader.size());
    const QList<QByteArray> lines = body.left(body.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> words = line.split(' ');
        if (words[0] == "note" && words.size() == 5 && !open) {
            SaveTry t;
            t.Note = Unfield(words[1]);
            t.Temporary = Unfield(words[2]);
            bool ok[2];
            t.Device = words[3].toULongLong(&ok[0]);
            t.Inode = words[4].toULongLong(&ok[1]);
            if (!ok[0] || !ok[1] || !PlainName(t.Note) || !PlainName(t.Temporary)) break;
            open = t;
        } else if (words[0] == "pic" && words.size() == 3 && open) {
            const QString staged = Unfield(words[1]), name = Unfield(words[2]);
            if (!PlainName(staged) || !PlainName(name)) break;
            open->Plan.append({staged, name});
        } else if (line == "end" && open) {
            tries.append(*open);
            open.reset();
        } else {
            break;
        }
    }
    return tries;
}

bool SameFile(const QString& path, quint64 device, quint64 inode) {
    const auto stamp = StampOf(path);
    return stamp && stamp->Device == device && stamp->Inode == inode;
}

bool IsOwnRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Writes data into a new file at path, made there exclusively (nothing
// standing there is ever replaced), with the permissions mode, and flushes
// it to disk; 0 or the errno.
int WriteNewFile(const QString& path, const QByteArray& data, mode_t mode) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int error = WriteAll(fd, data) ? 0 : errno;
    if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
    // On disk before it takes the note's place, as every save's file is.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(native.constData());
    return error;
}

}  // namespace

// A record file, locked while the move or save that keeps it runs.
class RecordFile {
public:
    ~RecordFile() { Close(); }
    // Made (locked, then text written) in folder as prefix + "XXXXXX"; 0 or
    // the errno. The text may name what the record's unique tail names.
    int Open(const QString& folder, QByteArrayView prefix, const std::function<QByteArray(const QByteArray& tail)>& text) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            path_ = QFile::encodeName(folder) + QByteArray(prefix.data(), prefix.size()) + "XXXXXX";
            fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
            if (fd_ < 0) return errno;
            ::flock(fd_, LOCK_EX);  // where locks are not kept, the record's age tells instead
            if (!Append(text(Tail()))) {
                const int error = errno == 0 ? ENOSPC : errno;
                Close();
                return error;
            }
            // A walk that found it before it was locked took it for one
            // never written whole, and removed it: then it is made again.
            struct stat own {};
            if (::fstat(fd_, &own) == 0 && SameFile(QFile::decodeName(path_), own.st_dev, own.st_ino)) return 0;
            ::close(fd_);
            fd_ = -1;
        }
        return EAGAIN;
    }
    // More of the record, in one write: read back, a part cut short by a
    // kill is known by its missing end.
    bool Append(const QByteArray& text) {
        errno = 0;
        return fd_ >= 0 && ::write(fd_, text.constData(), size_t(text.size())) == ssize_t(text.size());
    }
    // The six characters that make the name unique.
    QByteArray Tail() const { return path_.right(6); }
    // The work stopped half way: the record stays for the folder's next
    // walk to put right.
    void Keep() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // The work is over (done or undone): the record goes.
    void Close() {
        if (fd_ < 0) return;
        ::unlink(path_.constData());
        ::close(fd_);
        fd_ = -1;
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

namespace {

// The private folder of the save whose record ends in tail.
QString PrivateFolderOf(const QString& dir, const QByteArray& tail) {
    return dir + QStringLiteral(".jb-") + QString::fromLatin1(tail) + QStringLiteral(".files");
}

// The names in folder when it is a real folder of this user holding nothing
// but plain files of this user (what a save puts into its private folder);
// nullopt otherwise. The folder is opened without following a link.
std::optional<QList<QByteArray>> OwnFilesIn(const QString& folder, int* dirFd = nullptr) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    DIR* d = ::fdopendir(::dup(fd));
    if (!d) {
        ::close(fd);
        return std::nullopt;
    }
    QList<QByteArray> names;
    bool ours = true;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat entry {};
        if (::fstatat(fd, e->d_name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) ||
            entry.st_uid != ::geteuid()) {
            ours = false;
            break;
        }
        names.append(QByteArray(e->d_name));
    }
    ::closedir(d);
    if (!ours || !dirFd) ::close(fd);
    else *dirFd = fd;
    if (!ours) return std::nullopt;
    return names;
}

// Removes a save's private folder with its files, when it holds nothing
// but what a save puts there (OwnFilesIn); whether it is gone.
bool RemovePrivateFolder(const QString& folder) {
    int fd = -1;
    const auto names = OwnFilesIn(folder, &fd);
    if (!names) return false;
    for (const QByteArray& name : *names) ::unlinkat(fd, name.constData(), 0);
    ::close(fd);
    return ::rmdir(QFile::encodeName(folder).constData()) == 0;
}

// Finishes (once the note stands moved) or undoes (before) the move of a
// journal whose process is gone.
void FinishMove(const QString& dir, const MoveJournal& j) {
    const QString source = dir + j.FileName;
    const QString dest = j.TargetDir + j.NewFileName;
    const QString oldImages = dir + TitleOfName(j.FileName) + QStringLiteral(".files");
    const QString newImages = j.TargetDir + TitleOfName(j.NewFileName) + QStringLiteral(".files");
    const QString temp = j.Temporary.isEmpty() ? QString() : j.TargetDir + j.Temporary;
    // A rename cut short left its placeholder: it is no entry of the note's.
    for (const QString& p : {dest, oldImages, newImages}) RemoveIfOwnPlaceholder(p);
    // A new file cut short while it was written: named after the journal, it is the move's.
    if (!temp.isEmpty() && j.CommitInode == 0 && IsOwnRegularFile(temp)) ::unlink(QFile::encodeName(temp).constData());
    if (j.CommitInode != 0 && SameFile(dest, j.CommitDevice, j.CommitInode)) {
        // Moved: what is left of the note's old place goes.
        if (!temp.isEmpty() && SameFile(temp, j.CommitDevice, j.CommitInode)) ::unlink(QFile::encodeName(temp).constData());
        if (SameFile(source, j.SourceDevice, j.SourceInode)) ::unlink(QFile::encodeName(source).constData());
    } else {
        // Not moved: its pictures come back to it.
        if (j.HasImages && !Taken(oldImages) && IsDirectory(newImages) && !IsSymLink(newImages))
            MoveRenameNoReplace(QFile::encodeName(newImages), QFile::encodeName(oldImages));
        if (!temp.isEmpty() && SameFile(temp, j.CommitDevice, j.CommitInode)) ::unlink(QFile::encodeName(temp).constData());
    }
}

// Finishes or undoes the save of a record whose process is gone: a note
// that took its name gets the pictures it refers to; the private folder
// goes, with what is left in it.
void FinishSave(const QString& dir, const QByteArray& tail, const QList<SaveTry>& tries) {
    const QString staging = PrivateFolderOf(dir, tail);
    const auto placed = std::find_if(tries.cbegin(), tries.cend(),
                                     [&](const SaveTry& t) { return SameFile(dir + t.Note, t.Device, t.Inode); });
    if (placed != tries.cend() && OwnFilesIn(staging)) {
        const QString own = staging + u'/';
        // The second name a cut link-and-unlink left the note.
        if (SameFile(own + placed->Temporary, placed->Device, placed->Inode))
            ::unlink(QFile::encodeName(own + placed->Temporary).constData());
        const QString pictures = dir + TitleOfName(placed->Note) + QStringLiteral(".files");
        RemoveIfOwnPlaceholder(pictures);
        QSet<QString> planned;
        bool asNamed = true;
        for (const auto& [staged, name] : placed->Plan) {
            planned.insert(staged);
            asNamed = asNamed && staged == name;
        }
        const auto names = OwnFilesIn(staging);
        if (!Taken(pictures) && asNamed && names) {
            // As the save does: the private folder becomes the pictures folder in one rename.
            for (const QByteArray& name : *names)
                if (!planned.contains(QFile::decodeName(name))) ::unlink(QFile::encodeName(own).append(name).constData());
            if (MoveRenameNoReplace(QFile::encodeName(staging), QFile::encodeName(pictures)) == 0) {
                SyncFolderOf(pictures);
                return;
            }
        }
        if (!Taken(pictures)) ::mkdir(QFile::encodeName(pictures).constData(), 0777);
        if (IsDirectory(pictures) && !IsSymLink(pictures)) {
            for (const auto& [staged, name] : placed->Plan)
                if (IsRegularEntry(own + staged)) {
                    // A rename cut short left its placeholder under the picture's name.
                    RemoveIfOwnPlaceholder(pictures + u'/' + name);
                    MoveRenameNoReplace(QFile::encodeName(own + staged), QFile::encodeName(pictures + u'/' + name));
                }
            SyncFolderOf(pictures + u'/');
        }
    }
    RemovePrivateFolder(staging);
}

// The record named name in dir: finished or undone when its process is
// gone, removed when it is a record that was never written whole.
void RecoverRecord(const QString& dir, const QByteArray& name, qint64 folderChanged) {
    const QByteArray path = QFile::encodeName(dir) + name;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    const OwnedFd closer(fd);
    // Where locks are kept, a record nobody holds is one whose work is
    // over; elsewhere one left unchanged long before its folder last changed.
    const bool old = folderChanged - qint64(st.st_mtim.tv_sec) >= kLeftoverAgeSeconds;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !old)) return;  // its work still runs
    QByteArray text(std::min<qsizetype>(qsizetype(st.st_size) + 1, kMaxRecordBytes), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < text.size()) {
        const ssize_t got = ::read(fd, text.data() + have, size_t(text.size() - have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return;
        if (got == 0) break;
        have += got;
    }
    text.resize(have);
    const bool save = name.startsWith(kSaveRecordPrefix);
    if (const auto journal = save ? std::nullopt : ParseJournal(text)) {
        FinishMove(dir, *journal);
    } else if (const auto tries = save ? ParseSaveRecord(text) : std::nullopt) {
        FinishSave(dir, name.right(6), *tries);
    } else {
        // Written in part: its work had not begun. Anything else is not ours.
        const QByteArrayView header = save ? kSaveHeader : kJournalHeader;
        const QByteArrayView head = QByteArrayView(text).first(std::min(text.size(), header.size()));
        if (!header.startsWith(head)) return;
    }
    ::unlink(path.constData());
}

}  // namespace

// ---------------------------------------------------------------- a new note's pictures

PicturesStaging::PicturesStaging() = default;
PicturesStaging::~PicturesStaging() { Remove(); }

bool PicturesStaging::Open(const QString& folderDir, QString* why) {
    if (IsOpen()) return true;
    const QString folder = WithSlash(folderDir);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto record = std::make_unique<RecordFile>();
        if (const int error = record->Open(folder, kSaveRecordPrefix,
                                           [](const QByteArray&) { return QByteArray(kSaveHeader.data(), kSaveHeader.size()); });
            error != 0) {
            if (why) *why = FileErrorText(error);
            return false;
        }
        const QString dir = PrivateFolderOf(folder, record->Tail());
        if (::mkdir(QFile::encodeName(dir).constData(), 0777) == 0) {
            record_ = std::move(record);
            folder_ = folder;
            dir_ = dir + u'/';
            return true;
        }
        if (errno != EEXIST) {
            if (why) *why = FileErrorText(errno);
            return false;
        }
    }
    if (why) *why = FileErrorText(EEXIST);
    return false;
}

int PicturesStaging::Commit(const QString& fileName, const QByteArray& data, const QList<std::pair<QString, QString>>& plan,
                            QString* why) {
    if (!IsOpen()) return EINVAL;
    // Written in the private folder: a save cut short leaves nothing beside the notes.
    const QString temp = WriteTemporaryBeside(dir_ + fileName, data, true, why);
    const auto stamp = temp.isEmpty() ? std::nullopt : StampOf(temp);
    if (!stamp) return EIO;
    const auto drop = [&](int error) {
        ::unlink(QFile::encodeName(temp).constData());
        return error;
    };
    SaveTry t;
    t.Note = fileName;
    t.Temporary = QFileInfo(temp).fileName();
    t.Device = stamp->Device;
    t.Inode = stamp->Inode;
    t.Plan = plan;
    if (!record_->Append(SaveTryText(t))) {
        if (why) *why = FileErrorText(errno == 0 ? ENOSPC : errno);
        return drop(EIO);
    }
    const int error = RenameNoReplace(temp, folder_ + fileName);
    if (error != 0) {
        if (why) *why = FileErrorText(error);
        return drop(error);
    }
    SyncFolderOf(folder_ + fileName);
    return 0;
}

void PicturesStaging::Remove() {
    if (!IsOpen()) return;
    // The folder first: while the record stays, a walk leaves the folder alone.
    RemovePrivateFolder(dir_.chopped(1));
    Close();
}

void PicturesStaging::Close() {
    record_.reset();
    dir_.clear();
    folder_.clear();
}

QByteArray WithImageReferences(const QByteArray& data, const QString& oldTitle, const QString& newTitle) {
    const QList<QByteArray> from = ReferenceForms(oldTitle);
    const QList<QByteArray> to = ReferenceForms(newTitle);
    // One pass over the text: at each reference start the first form that matches is replaced.
    QByteArray out;
    out.reserve(data.size());
    qsizetype at = 0;
    while (at < data.size()) {
        bool hit = false;
        if (IsReferenceStart(data, at)) {
            for (int i = 0; i < from.size(); ++i) {
                if (QByteArrayView(data).sliced(at).startsWith(from[i])) {
                    out += to[i];
                    at += from[i].size();
                    hit = true;
                    break;
                }
            }
        }
        if (!hit) out += data[at++];
    }
    return out;
}

QString NoteFileName(const QString& folderDir, const QString& title, bool* several) {
    if (several) *several = false;
    const QString exact = title + QStringLiteral(".html");
    if (Taken(WithSlash(folderDir) + exact)) return exact;
    const QStringList found = NotesTitled(folderDir, title);
    if (found.size() > 1) {  // which of them is meant cannot be told
        if (several) *several = true;
        return {};
    }
    return found.value(0);
}

NoteMoveResult MoveNoteFiles(const QString& sourceDir, const QString& fileName, const QString& targetDir,
                             const NoteMoveOptions& options) {
    NoteMoveResult r;
    const QString title = TitleOfName(fileName);
    const QString extension = options.Extension.isEmpty() ? fileName.mid(title.size()) : options.Extension;
    const QString wanted = options.Title.isEmpty() ? title : options.Title;
    r.NewName = title;
    r.NewFileName = fileName;
    const QString source = sourceDir + fileName;
    if (IsSymLink(source)) {
        r.Why = QStringLiteral("it is a symbolic link, which is never moved");
        return r;
    }
    const auto sourceStamp = StampOf(source);
    if (!sourceStamp || !IsRegularEntry(source)) {
        r.Why = QStringLiteral("its file is no longer there");
        return r;
    }
    const auto sourceFolder = StampOf(PathRemoveSlashes(sourceDir)), targetFolder = StampOf(PathRemoveSlashes(targetDir));
    if (!IsDirectory(targetDir) || !targetFolder) {
        r.Why = FileErrorText(ENOENT);
        return r;
    }
    const bool sameFolder = sourceFolder && sourceFolder->Device == targetFolder->Device &&
                            sourceFolder->Inode == targetFolder->Inode;
    const QString oldImages = sourceDir + title + QStringLiteral(".files");
    const bool hasImages = IsDirectory(oldImages) && !IsSymLink(oldImages);
    // Its pictures folder keeps its name where the note keeps its title in its folder.
    const auto picturesStay = [&](const QString& newTitle) { return sameFolder && newTitle == title; };
    if (hasImages && !picturesStay(wanted)) {
        // The pictures cannot go with one note and stay with the other.
        if (const QString sharer = SharerOf(sourceDir, title, fileName); !sharer.isEmpty()) {
            r.Why = QStringLiteral("its pictures folder \"%1.files\" is the pictures folder of \"%2\" as well, which stays")
                        .arg(title, sharer);
            return r;
        }
    }
    // A title free for both the note and its pictures, and no other note's
    // ("x.HTML" is titled "x" as well).
    QString newTitle = wanted;
    for (int i = 1; Taken(targetDir + newTitle + extension) ||
                    !SharerOf(targetDir, newTitle, sameFolder ? fileName : QString()).isEmpty() ||
                    (hasImages && !picturesStay(newTitle) && Taken(targetDir + newTitle + QStringLiteral(".files")));
         ++i)
        newTitle = wanted + QStringLiteral("-") + QString::number(i);
    const bool movesImages = hasImages && !picturesStay(newTitle);
    const QString dest = targetDir + newTitle + extension;
    const QString newImages = targetDir + newTitle + QStringLiteral(".files");

    MoveJournal journal;
    journal.FileName = fileName;
    journal.TargetDir = QFileInfo(targetDir).absoluteFilePath();
    if (!journal.TargetDir.endsWith(u'/')) journal.TargetDir += u'/';
    journal.NewFileName = newTitle + extension;
    journal.HasImages = movesImages;
    journal.SourceDevice = journal.CommitDevice = sourceStamp->Device;
    journal.SourceInode = journal.CommitInode = sourceStamp->Inode;
    const auto refused = [&](const QString& why) {
        r.Why = why;
        return r;
    };
    // A note whose text changes (new text given, or references to pictures
    // that take a new name) is written anew beside its new place first,
    // under a name the journal gives it: what moves after that is undone or
    // finished as one, and a file cut short is known for the move's.
    std::optional<QByteArray> text;
    if (options.Text || (movesImages && newTitle != title)) {
        qint64 tooLarge = 0;
        text = options.Text ? std::optional(options.Text(newTitle)) : ReadWholeNote(source, &tooLarge);
        if (tooLarge > 0)
            return refused(QStringLiteral("its references to its pictures would have to be rewritten, and %1; the note was "
                                          "left where it was")
                               .arg(TooLargeText(tooLarge)));
        if (!text)
            return refused(QStringLiteral("its references to its pictures could not be rewritten; the note was left where "
                                          "it was"));
        *text = WithImageReferences(*text, title, newTitle);
    }
    QString temp;
    struct RemoveTemp {
        QString& path;
        ~RemoveTemp() {
            if (!path.isEmpty()) ::unlink(QFile::encodeName(path).constData());
        }
    } removeTemp{temp};
    RecordFile kept;
    int error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        error = kept.Open(sourceDir, kMoveRecordPrefix, [&](const QByteArray& tail) {
            if (text) {
                journal.Temporary = QStringLiteral(".jb-") + QString::fromLatin1(tail);
                journal.CommitDevice = journal.CommitInode = 0;
            }
            return JournalText(journal);
        });
        if (error != 0 || !text) break;
        struct stat st {};
        const mode_t mode = ::lstat(QFile::encodeName(source).constData(), &st) == 0 ? st.st_mode & 07777 : 0644;
        error = WriteNewFile(journal.TargetDir + journal.Temporary, *text, mode);
        if (error == EEXIST) {  // the name is another's: another journal, another name
            kept.Close();
            continue;
        }
        if (error != 0)
            return refused(QStringLiteral("its new text could not be written (%1); the note was left where it was")
                               .arg(FileErrorText(error)));
        temp = journal.TargetDir + journal.Temporary;
        const auto stamp = StampOf(temp);
        if (!stamp || !kept.Append("commit " + QByteArray::number(stamp->Device) + ' ' +
                                   QByteArray::number(stamp->Inode) + '\n'))
            return refused(QStringLiteral("its folder cannot keep the record of the move; the note was left where it was"));
        break;
    }
    if (error != 0)
        return refused(QStringLiteral("its folder cannot keep the record of the move (%1); the note was left where it was")
                           .arg(FileErrorText(error)));
    QString why;
    if (movesImages && !MoveWithinStore(oldImages, newImages, &why))
        return refused(QStringLiteral("its pictures folder could not go with it (%1); the note was left where it was").arg(why));
    // The note takes its new place in one rename: before it the move is undone, after it finished.
    if (!MoveWithinStore(temp.isEmpty() ? source : temp, dest, &why)) {
        QString back;
        if (movesImages && !MoveWithinStore(newImages, oldImages, &back)) {
            r.Why = QStringLiteral("%1, and its pictures could not be moved back (%2): the note stays where it was, its "
                                   "pictures are in the new folder as \"%3.files\" and do not show")
                        .arg(why, back, newTitle);
            kept.Keep();
            return r;
        }
        return refused(why + QStringLiteral("; the note was left where it was"));
    }
    r.Moved = true;
    r.NewName = newTitle;
    r.NewFileName = newTitle + extension;
    if (!temp.isEmpty()) {
        temp.clear();  // it is the note now
        if (::unlink(QFile::encodeName(source).constData()) != 0) {
            r.Why = QStringLiteral("it is in the new folder as \"%1\", but its old file could not be removed (%2)")
                        .arg(newTitle, FileErrorText(errno));
            kept.Keep();
        }
    }
    SyncFolderOf(dest);
    return r;
}

NoteDeleteResult DeleteNoteFiles(const QString& folderDir, const QString& fileName) {
    NoteDeleteResult r;
    const QString file = folderDir + fileName;
    if (!Taken(file)) {
        r.WasThere = false;
        return r;
    }
    // The note first: while it stays, so do its pictures.
    if (::unlink(QFile::encodeName(file).constData()) != 0) {
        r.Why = FileErrorText(errno);
        return r;
    }
    r.Deleted = true;
    const QString title = TitleOfName(fileName);
    const QString images = folderDir + title + QStringLiteral(".files");
    if (!IsDirectory(images) || IsSymLink(images) || !SharerOf(folderDir, title, fileName).isEmpty()) return r;
    r.Pictures = images;
    DeleteDir(images, &r.PicturesLeft);
    return r;
}

void TidyFolder(const QString& folder) {
    try {
        const QString dir = WithSlash(folder);
        struct stat own {};
        const qint64 changed =
            ::stat(QFile::encodeName(dir).constData(), &own) == 0 ? qint64(own.st_mtim.tv_sec) : 0;
        // One pass over the folder: leftovers and placeholders go, and the
        // records of moves and saves cut short and the private folders of
        // saves are gathered.
        QList<QByteArray> records, privateFolders;
        RemoveLeftoverCopies(dir, kLeftoverAgeSeconds, &records, &privateFolders);
        for (const QByteArray& name : std::as_const(records)) RecoverRecord(dir, name, changed);
        // A private folder without its save's record (the save is gone): its
        // pictures are nobody's once it has been left long enough.
        for (const QByteArray& name : std::as_const(privateFolders)) {
            const QString folder = dir + QFile::decodeName(name);
            struct stat st {};
            if (Taken(dir + QString::fromLatin1(kSaveRecordPrefix.toByteArray() + name.mid(4, 6))) ||
                ::lstat(QFile::encodeName(folder).constData(), &st) != 0 ||
                changed - qint64(st.st_mtim.tv_sec) < kLeftoverAgeSeconds)
                continue;
            RemovePrivateFolder(folder);
        }
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.TidyFolder"));
    }
}

// ---------------------------------------------------------------- deletes

bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask,
                    QStringList* problems) {
    try {
        const auto path = FolderPath(root, relativePath);
        if (!path) {
            if (problems) *problems += relativePath + QStringLiteral(": it does not lie inside the notes store");
            return false;
        }
        if (confirm) {
            const qsizetype cut = std::max(relativePath.lastIndexOf(u'\\'), relativePath.lastIndexOf(u'/'));
            const QString name = relativePath.mid(cut + 1);
            const QString text = QStringLiteral("Are you sure to delete folder\n\"%1\"\nand all it's content?").arg(name);
            if (!ask || !ask(text, QStringLiteral("Delete"))) return false;
        }
        return DeleteDir(*path, problems);
    } catch (...) {
        LogError(QStringLiteral("DoDeleteFolder"));
        return false;
    }
}

// ---------------------------------------------------------------- reports

QStringList GetCurTemplates(const QString& AppPath) {
    QStringList names;
    try {
        QString folder = AppPath;
        if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
        folder += QStringLiteral("Templates");
        // Name filters of QDir match without regard to case, as the file
        // names of the templates do on the desktop they were made on.
        const QDir dir(folder, QStringLiteral("*.html"), QDir::Name, QDir::Files | QDir::Hidden);
        if (!dir.exists()) return names;
        for (const QFileInfo& file : dir.entryInfoList()) names.append(file.completeBaseName());
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetCurTemplates"));
    }
    return names;
}

namespace {
QString ReportFolderName() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !IsDirectory(base)) base = QDir::tempPath();
    return WithSlash(base) + QStringLiteral("jotband-") + QString::number(::getuid());
}
}  // namespace

QString PrivateReportFolder() {
    const QString folder = ReportFolderName();
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Whatever stands there must be our own real directory, closed to others.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return {};
    return folder + u'/';
}

bool IsStoredPage(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || IsDirectory(path)) return false;  // a folder's listing needs the browser's script
    TOptions defaults;
    const QString root = Registry::QueryString(RegRoot::CurrentUser, TOptions::Key(), QStringLiteral("FolderToStore"))
                             .value_or(defaults.FolderToStore);
    if (!root.isEmpty() && Inside(ToPath(root), ToPath(path))) return true;
    // The report folder by its name: asking for it would create it.
    return Inside(ToPath(ReportFolderName()), ToPath(path));
}

QString SaveTemporaryReport(const QString& folder, const QStringList& lines) {
    if (folder.isEmpty()) return {};
    const QByteArray bytes = CrLfLines(lines);
    const QString base = WithSlash(folder) + QStringLiteral("tmprep");
    QString name = base + QStringLiteral(".html");
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!IsDirectory(name) && SaveFileAtomically(name, bytes)) return name;
        name = FindUnusedFileName(base, QStringLiteral("html"), QString());
    }
    return {};
}

}  // namespace jotband
