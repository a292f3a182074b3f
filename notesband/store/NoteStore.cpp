#include "notesband/store/NoteStore.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <cerrno>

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
    auto free = [](const QString& candidate) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(ToPath(candidate + QStringLiteral(".html")), ec))) return false;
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

bool IsRegularEntry(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Taken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Another note of sourceDir whose title is title ("x.html" beside "x.HTML"):
// the pictures folder of that title is its as well. Its file name, or empty.
QString SharerOf(const QString& sourceDir, const QString& title, const QString& fileName) {
    const QString wanted = title + QStringLiteral(".html");
    std::error_code ec;
    for (fs::directory_iterator it(ToPath(sourceDir), ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().native()));
        std::error_code lec;
        if (name != fileName && name.compare(wanted, Qt::CaseInsensitive) == 0 && !it->is_symlink(lec) &&
            it->is_regular_file(lec))
            return name;
    }
    return {};
}

// The journal a note's move keeps in its source folder while it runs: what
// moves where, and the files (device and inode) that tell how far it got.
constexpr QByteArrayView kJournalHeader = "jotband move 1\n";
constexpr QByteArrayView kJournalPrefix = ".jb-move-";
struct MoveJournal {
    QString FileName;    // the note in the source folder
    QString TargetDir;   // ending in "/"
    QString NewFileName;
    bool HasImages = false;
    QString Temporary;   // the new file written in TargetDir, when the note's text changes
    quint64 SourceDevice = 0, SourceInode = 0;  // the note as it was
    quint64 CommitDevice = 0, CommitInode = 0;  // the note as it is once moved
};

QByteArray Field(const QString& s) { return s.isEmpty() ? QByteArray("-") : QFile::encodeName(s).toPercentEncoding(); }
QString Unfield(const QByteArray& b) { return b == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(b)); }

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
    if (lines.size() != 8 || lines[6] != "end" || !lines[7].isEmpty()) return std::nullopt;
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
    // Plain names in a real folder: a journal never leads outside its folders.
    const auto plain = [](const QString& n) { return !n.isEmpty() && !n.contains(u'/') && n != u"." && n != u".."; };
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !plain(j.FileName) || !plain(j.NewFileName) ||
        !(j.Temporary.isEmpty() || plain(j.Temporary)) || !j.TargetDir.startsWith(u'/') || !j.TargetDir.endsWith(u'/'))
        return std::nullopt;
    return j;
}

bool SameFile(const QString& path, quint64 device, quint64 inode) {
    const auto stamp = StampOf(path);
    return stamp && stamp->Device == device && stamp->Inode == inode;
}

// The journal file of a running move, locked while its move runs, so a walk
// of the folder meanwhile leaves it alone.
class JournalFile {
public:
    ~JournalFile() { Close(); }
    // Made (locked, then written) in folder; 0 or the errno.
    int Open(const QString& folder, const MoveJournal& j) {
        const QByteArray text = JournalText(j);
        for (int attempt = 0; attempt < 3; ++attempt) {
            path_ = QFile::encodeName(folder) + QByteArray(kJournalPrefix.data(), kJournalPrefix.size()) + "XXXXXX";
            fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
            if (fd_ < 0) return errno;
            ::flock(fd_, LOCK_EX);  // where locks are not kept, the journal's age tells instead
            if (::write(fd_, text.constData(), size_t(text.size())) != ssize_t(text.size())) {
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
    // The move stopped half way: the journal stays for the folder's next
    // walk to put right.
    void Keep() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // The move is over (done or undone): the journal goes.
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
    if (SameFile(dest, j.CommitDevice, j.CommitInode)) {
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

// The journal named name in dir: finished or undone when its move's process
// is gone, removed when it is a journal that was never written whole.
void RecoverJournal(const QString& dir, const QByteArray& name, qint64 folderChanged) {
    const QByteArray path = QFile::encodeName(dir) + name;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    // Where locks are kept, a journal nobody holds is one whose move is
    // over; elsewhere one left unchanged long before its folder last changed.
    const bool old = folderChanged - qint64(st.st_mtim.tv_sec) >= kLeftoverAgeSeconds;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || !old)) return;  // its move still runs
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t got = ::read(fd, text.data(), size_t(text.size()));
    if (got < 0) return;
    text.resize(got);
    if (const auto journal = ParseJournal(text)) {
        FinishMove(dir, *journal);
    } else {
        // Written in part: its move had not begun. Anything else is not ours.
        const QByteArrayView head = QByteArrayView(text).first(std::min(text.size(), kJournalHeader.size()));
        if (!kJournalHeader.startsWith(head)) return;
    }
    ::unlink(path.constData());
}

}  // namespace

bool RefersToImages(const QString& noteFile, const QString& title) {
    const std::optional<QByteArray> read = ReadFileNoFollow(noteFile);
    if (!read) return false;
    const QByteArray& data = *read;
    for (const QByteArray& form : ReferenceForms(title)) {
        for (qsizetype at = data.indexOf(form); at >= 0; at = data.indexOf(form, at + 1))
            if (IsReferenceStart(data, at)) return true;
    }
    return false;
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

bool RewriteImageReferences(const QString& noteFile, const QString& oldTitle, const QString& newTitle) {
    if (oldTitle == newTitle) return true;
    const std::optional<QByteArray> read = ReadFileNoFollow(noteFile);
    if (!read) return false;
    const QByteArray out = WithImageReferences(*read, oldTitle, newTitle);
    return out == *read || SaveFileAtomically(noteFile, out);
}

NoteMoveResult MoveNoteFiles(const QString& sourceDir, const QString& fileName, const QString& targetDir) {
    NoteMoveResult r;
    const QString title = TitleOfName(fileName);
    const QString extension = fileName.mid(title.size());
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
    if (!IsDirectory(targetDir)) {
        r.Why = FileErrorText(ENOENT);
        return r;
    }
    const QString oldImages = sourceDir + title + QStringLiteral(".files");
    const bool hasImages = IsDirectory(oldImages) && !IsSymLink(oldImages);
    if (hasImages) {
        // The pictures cannot go with one note and stay with the other.
        if (const QString sharer = SharerOf(sourceDir, title, fileName); !sharer.isEmpty()) {
            r.Why = QStringLiteral("its pictures folder \"%1.files\" is the pictures folder of \"%2\" as well, which stays")
                        .arg(title, sharer);
            return r;
        }
    }
    // A title free for both the note and its pictures.
    QString newTitle = title;
    for (int i = 1; Taken(targetDir + newTitle + extension) || (hasImages && Taken(targetDir + newTitle + QStringLiteral(".files")));
         ++i)
        newTitle = title + QStringLiteral("-") + QString::number(i);
    const QString dest = targetDir + newTitle + extension;
    const QString newImages = targetDir + newTitle + QStringLiteral(".files");

    MoveJournal journal;
    journal.FileName = fileName;
    journal.TargetDir = QFileInfo(targetDir).absoluteFilePath();
    if (!journal.TargetDir.endsWith(u'/')) journal.TargetDir += u'/';
    journal.NewFileName = newTitle + extension;
    journal.HasImages = hasImages;
    journal.SourceDevice = journal.CommitDevice = sourceStamp->Device;
    journal.SourceInode = journal.CommitInode = sourceStamp->Inode;
    const auto refused = [&](const QString& why) {
        r.Why = why;
        return r;
    };
    // A note whose references change is written anew beside its new place
    // first: what moves after that is undone or finished as one.
    QString temp;
    struct RemoveTemp {
        QString& path;
        ~RemoveTemp() {
            if (!path.isEmpty()) ::unlink(QFile::encodeName(path).constData());
        }
    } removeTemp{temp};
    if (hasImages && newTitle != title) {
        const std::optional<QByteArray> note = ReadFileNoFollow(source);
        QString why;
        if (note) temp = WriteTemporaryBeside(dest, WithImageReferences(*note, title, newTitle), false, &why);
        const auto stamp = temp.isEmpty() ? std::nullopt : StampOf(temp);
        if (!stamp)
            return refused(QStringLiteral("its references to its pictures could not be rewritten; the note was left where "
                                          "it was"));
        struct stat st {};
        if (::lstat(QFile::encodeName(source).constData(), &st) == 0)
            ::chmod(QFile::encodeName(temp).constData(), st.st_mode & 07777);
        journal.Temporary = QFileInfo(temp).fileName();
        journal.CommitDevice = stamp->Device;
        journal.CommitInode = stamp->Inode;
    }
    JournalFile kept;
    if (const int error = kept.Open(sourceDir, journal); error != 0)
        return refused(QStringLiteral("its folder cannot keep the record of the move (%1); the note was left where it was")
                           .arg(FileErrorText(error)));
    QString why;
    if (hasImages && !MoveWithinStore(oldImages, newImages, &why))
        return refused(QStringLiteral("its pictures folder could not go with it (%1); the note was left where it was").arg(why));
    // The note takes its new place in one rename: before it the move is undone, after it finished.
    if (!MoveWithinStore(temp.isEmpty() ? source : temp, dest, &why)) {
        QString back;
        if (hasImages && !MoveWithinStore(newImages, oldImages, &back)) {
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
        // records of moves cut short are gathered.
        QList<QByteArray> journals;
        RemoveLeftoverCopies(dir, kLeftoverAgeSeconds, &journals);
        for (const QByteArray& name : std::as_const(journals)) RecoverJournal(dir, name, changed);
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
