#include "notesband/store/NoteStore.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/Options.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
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

// The notes of dir titled title: regular files (never links) named title
// as it is, then "." and "html" in any case ("x.html" and "x.HTML" are both
// "x" and share "x.files"; "X.html" is another note). Each case of the
// extension is looked up by its name, so the folder is never walked.
QStringList NotesTitled(const QString& dir, const QString& title) {
    QStringList names;
    const QString base = dir.isEmpty() ? dir : PathWithSlash(dir);  // none: the working folder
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
    const std::optional<QString> joined = StorePathAsNamed(root, relative);
    if (!joined || !Inside(ToPath(root), ToPath(*joined))) return std::nullopt;
    return joined;
}

std::optional<QString> StorePathAsNamed(const QString& root, const QString& relative) {
    if (root.isEmpty()) return std::nullopt;
    const auto parts = RelativeComponents(relative);
    if (!parts) return std::nullopt;
    return PathWithSlash(root) + parts->join(u'/');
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

bool InStoreAsRead(const QString& root, const QString& path, bool folder) {
    if (root.isEmpty() || path.isEmpty()) return false;
    if (folder) return OpenedFolder::AtPath(root, path).IsOpen();
    const qsizetype slash = path.lastIndexOf(u'/');
    const auto st = OpenedFolder::AtPath(root, path.left(slash + 1)).Look(path.mid(slash + 1));
    return st && S_ISREG(st->st_mode);
}

bool TitleTooLong(const QString& title) { return title.toUtf8().size() > kMaxTitleBytes; }

QString TitleTooLongText(const QString& title) {
    return QStringLiteral("The title is too long: %1 bytes, at most %2.").arg(title.toUtf8().size()).arg(kMaxTitleBytes);
}

QString FindUnusedNoteBase(const QString& base) {
    const qsizetype slash = base.lastIndexOf(u'/');
    const QString dir = base.left(slash + 1);
    // Its name, its pictures folder's too, fits the file system whatever the
    // title: "<title>-N.files" is the longest.
    return FirstFreeName(base, QStringLiteral("-"), [&](const QString& name) { return TitleIsFree(dir, name.mid(slash + 1)); },
                         kPicturesSuffixBytes);
}

QString RecordRefusal(const QString& why) {
    // A user's folder in the journal's place says itself what is wrong and what to do.
    for (const char* kind : {"folder", "file", "link"})
        if (why == ForeignJournalText(QLatin1StringView(kind))) return why;
    return QStringLiteral("the notes store cannot note the change in its journal first, as it does every change (%1)").arg(why);
}

QString FolderNameProblem(const QString& name) {
    if (name == QLatin1StringView(kJournalName))
        return QStringLiteral("the name \"%1\" is kept for the notes store's own records").arg(QLatin1StringView(kJournalName));
    if (IsPicturesFolderName(name))
        return QStringLiteral("a name ending in \".files\" is kept for the pictures of a note, and a folder of that name "
                              "would not show");
    if (const qsizetype bytes = QFile::encodeName(name).size(); bytes > kNameMostBytes)
        return QStringLiteral("the name is too long: %1 bytes, and a folder name may have at most %2, the file system's limit")
            .arg(bytes)
            .arg(kNameMostBytes);
    return {};
}

QString FolderNameMadeText(const QString& typed, const QString& made) {
    const QString wanted = typed.trimmed();
    if (made == wanted) return {};
    const QString cleaned = MakeValidFileName(wanted);
    QStringList why;
    if (cleaned != wanted) {
        // The characters a name cannot hold, each named once.
        QStringList dropped;
        for (const QChar c : wanted) {
            const QString probe = QStringLiteral("x%1x").arg(c), shown = QStringLiteral("\"%1\"").arg(c);
            if (c.unicode() > 0x20 && MakeValidFileName(probe) != probe && !dropped.contains(shown)) dropped << shown;
        }
        why << (dropped.isEmpty() ? QStringLiteral("a folder name holds no control characters, runs of blanks or leading dots")
                                  : QStringLiteral("a folder name cannot hold ") + dropped.join(QStringLiteral(" or ")));
    }
    if (made != cleaned) why << QStringLiteral("a folder \"%1\" is there already").arg(ShortForMessage(cleaned, 60));
    return QStringLiteral("The folder is named \"%1\", not \"%2\": %3.")
        .arg(ShortForMessage(made, 60), ShortForMessage(wanted, 60), why.join(QStringLiteral(", and ")));
}

QString GoneText(bool folder, const QString& name, const QString& outcome) {
    return QStringLiteral("The %1 \"%2\" is no longer there (it was moved or deleted meanwhile), so %3.")
        .arg(folder ? QStringLiteral("folder") : QStringLiteral("note"), ShortForMessage(name, 60), outcome);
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

// What stands at path as a delete is asked for, told from what recovery of
// a rename cut short may put there before the delete takes the store lock:
// its identity, and for a file its number of names (a note a cut move left
// under its old name and its new one has two, one after).
struct Chosen {
    quint64 device = 0, inode = 0, names = 0;
    bool operator==(const Chosen&) const = default;
};
std::optional<Chosen> ChosenAt(const QString& path) {
    const auto st = LookStat(path);
    if (!st) return std::nullopt;
    return Chosen{quint64(st->st_dev), quint64(st->st_ino), S_ISDIR(st->st_mode) ? 0 : quint64(st->st_nlink)};
}

// What the store keeps of the notes it wrote anew (an edit saved, a note
// given another title): which note each became, by identity, so that a
// window holding the note as it opened it can find it again. Lines of
// "<old> <new> <path>" in the journal, the newest last; past kRewrittenMost
// bytes only the newer half is kept, so it never grows without bound.
constexpr const char* kRewrittenName = kRewrittenNotesName;
constexpr qint64 kRewrittenMost = 64 * 1024;

// A file's version as a line of the record keeps it beside its entry
// (StampText), and the stamp of entry with the version read back: written
// before, as "<size>.<modified>.<changed>.<names>".
std::optional<FileStamp> VersionOf(const FileStamp& entry, const QByteArray& text) {
    if (text.startsWith('f')) {
        const std::optional<FileStamp> s = ParseStamp(text);
        return s && s->SameEntry(entry) ? s : std::nullopt;
    }
    return ParseStamp("f" + EntryText(entry) + '.' + text);
}

void AppendRewritten(const QString& root, const FileStamp& from, const FileStamp& written, const QString& to,
                     const QByteArray& more);

// The store's own journal at root, open: a folder of this user's holding
// the store's mark, never reached through a link. -1 otherwise.
int OpenOwnJournal(const QString& root) {
    const QByteArray path = QFile::encodeName(PathWithSlash(root)) + kJournalName;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !HoldsJournalMark(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<QByteArray> ReadRewritten(int journal) {
    const int fd = ::openat(journal, kRewrittenName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    QByteArray text(qsizetype(std::min<qint64>(st.st_size, 2 * kRewrittenMost)), Qt::Uninitialized);
    const ssize_t got = ::pread(fd, text.data(), size_t(text.size()), 0);
    if (got < 0) return std::nullopt;
    text.truncate(qsizetype(got));
    return text;
}

// Whether relative (from root, "/" between parts) names a note as the
// store's windows know one: a regular file called "*.html" in any case,
// reached through real folders only, none of them the journal, its name
// whole (no NUL, which the file system would take as its end). What the
// record of notes written anew leads to is taken only when it is one.
bool NoteAt(const QString& root, const QString& relative) {
    const QStringList parts = relative.split(u'/');
    if (relative.contains(QChar(0)) || parts.first() == QLatin1StringView(kJournalName) ||
        !parts.last().endsWith(QLatin1StringView(".html"), Qt::CaseInsensitive) || !StorePath(root, relative))
        return false;
    QString at = PathWithSlash(root);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += parts[i];
        const auto st = LookStat(at);
        if (!st || !S_ISDIR(st->st_mode)) return false;
        at += u'/';
    }
    return IsRegularEntry(at + parts.last());
}

}  // namespace

void RecordNoteRewritten(const QString& root, const FileStamp& from, const QString& to) {
    if (const auto now = StampOf(PathWithSlash(root) + to)) RecordNoteRewritten(root, from, *now, to);
}

void RecordNoteRewritten(const QString& root, const FileStamp& from, const FileStamp& written, const QString& to) {
    AppendRewritten(root, from, written, to, {});
}

void RecordNoteGivenItsBlock(const QString& root, const FileStamp& read, const FileStamp& written, const QString& to) {
    AppendRewritten(root, read, written, to, " block " + StampText(read) + ' ' + StampText(written));
}

std::optional<FileStamp> GivenItsBlockOnly(const QString& root, const FileStamp& opened, const QString& path) {
    const std::optional<FileStamp> now = StampOf(path);
    if (!now) return std::nullopt;
    const int journal = OpenOwnJournal(root);
    if (journal < 0) return std::nullopt;
    const OwnedFd closer(journal);
    const std::optional<QByteArray> text = ReadRewritten(journal);
    if (!text) return std::nullopt;
    const QByteArray from = EntryText(opened), to = EntryText(*now);
    const QList<QByteArray> lines = text->split('\n');
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QList<QByteArray> w = lines[i].split(' ');
        if (w.size() != 6 || w[3] != "block" || w[0] != from || w[1] != to) continue;
        // The block writer read what the window opened, and the note holds
        // what it wrote.
        const auto read = VersionOf(opened, w[4]), written = VersionOf(*now, w[5]);
        if (!read || !written || CompareContent(opened, *read) != ContentVerdict::Same) return std::nullopt;
        return ContentUnchanged(path, *written);
    }
    return std::nullopt;
}

namespace {

void AppendRewritten(const QString& root, const FileStamp& from, const FileStamp& written, const QString& to,
                     const QByteArray& more) {
    try {
        if (written.SameEntry(from)) return;
        const int journal = OpenOwnJournal(root);
        if (journal < 0) return;
        const OwnedFd closer(journal);
        const QByteArray line =
            EntryText(from) + ' ' + EntryText(written) + ' ' + QFile::encodeName(to).toPercentEncoding("/") + more + '\n';
        {
            // Never one that waits (a named pipe) or has other names.
            const int fd = OpenJournalFileAlone(journal, kRewrittenName, true, O_APPEND);
            if (fd < 0) return;
            const OwnedFd out(fd);
            struct stat st {};
            if (::fstat(fd, &st) != 0) return;
            if (st.st_size + line.size() <= kRewrittenMost) {
                AppendToJournalFile(fd, line);
                return;
            }
        }
        // Past its most, the older half goes: written beside it and renamed over it.
        QByteArray text = ReadRewritten(journal).value_or(QByteArray());
        if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
        text += line;
        text = text.mid(text.indexOf('\n', std::max<qsizetype>(0, text.size() - kRewrittenMost / 2)) + 1);
        constexpr char kNew[] = "rewritten.new";
        const int fd = NewJournalFile(journal, kNew);
        if (fd < 0) return;
        const OwnedFd out(fd);
        if (WriteAll(fd, text) && ::fsync(fd) == 0 && ::renameat(journal, kNew, journal, kRewrittenName) == 0) ::fsync(journal);
        else ::unlinkat(journal, kNew, 0);
    } catch (...) {
        LogError(QStringLiteral("RecordNoteRewritten"));
    }
}

}  // namespace

std::optional<QString> FindNoteInStore(const QString& root, const FileStamp& stamp) {
    FileStamp at = stamp;
    // A note written anew again and again is followed a few times at most.
    for (int hop = 0; hop < 8; ++hop) {
        if (const auto found = FindInStore(root, at)) {
            if (hop == 0 || NoteAt(root, *found)) return found;
            return std::nullopt;
        }
        const int journal = OpenOwnJournal(root);
        if (journal < 0) return std::nullopt;
        const OwnedFd closer(journal);
        const std::optional<QByteArray> text = ReadRewritten(journal);
        if (!text) return std::nullopt;
        const QByteArray id = EntryText(at);
        std::optional<FileStamp> next;
        QByteArray path;
        const QList<QByteArray> lines = text->split('\n');
        for (qsizetype i = lines.size() - 1; i >= 0 && !next; --i) {
            const QList<QByteArray> w = lines[i].split(' ');
            if ((w.size() != 3 && !(w.size() == 6 && w[3] == "block")) || w[0] != id) continue;
            next = ParseEntry(w[1]);
            path = QByteArray::fromPercentEncoding(w[2]);
        }
        if (!next) return std::nullopt;
        // Where it was written, when it is still there: no walk of the store.
        const QString written = QFile::decodeName(path);
        if (NoteAt(root, written))
            if (const auto there = StampOf(PathWithSlash(root) + written); there && there->SameEntry(*next)) return written;
        at = *next;
    }
    return std::nullopt;
}

QString PictureReference(const QString& title, const QString& name) {
    return AddressPart(title + QStringLiteral(".files")) + u'\\' + AddressPart(name);
}

QString NoteFileName(const QString& folderDir, const QString& title, bool* several) {
    if (several) *several = false;
    const QString exact = title + QStringLiteral(".html");
    if (Exists(PathWithSlash(folderDir) + exact)) return exact;
    const QStringList found = NotesTitled(folderDir, title);
    if (found.size() > 1) {  // which of them is meant cannot be told
        if (several) *several = true;
        return {};
    }
    return found.value(0);
}

bool TitleIsFree(const QString& folderDir, const QString& title, const QString& extension, const QString& self) {
    const QString dir = folderDir.isEmpty() ? folderDir : PathWithSlash(folderDir);  // none: the working folder
    if (Exists(dir + title + extension) || !SharerOf(dir, title, self).isEmpty()) return false;
    const bool ownPictures = !self.isEmpty() && TitleOfName(self) == title;
    return ownPictures || !Exists(dir + title + QStringLiteral(".files"));
}

namespace {

// Every regular file of the pictures folder from (a path in the store at
// root) given to the new folder to (in the staging folder) by its name
// there: a second name where the file system gives one, else a copy. Read
// through the folder opened, never through a link. Empty, or why not.
QString GivePicturesFolder(const QString& root, const QString& from, const QString& to) {
    const OpenedFolder source = OpenedFolder::AtPath(root, from);
    const OpenedFolder staging = OpenedFolder::MakeAtPath(root, to);
    if (!source.IsOpen() || !staging.IsOpen()) return FileErrorText(errno == 0 ? ENOENT : errno);
    // Listed as it is read: through the folders opened, never by its path.
    const std::function<int(const OpenedFolder&, const QByteArray&)> give = [&](const OpenedFolder& dir,
                                                                                 const QByteArray& prefix) {
        for (const OpenedFolder::Entry& e : dir.Entries()) {
            const QByteArray name = prefix + e.Name;
            if (S_ISREG(e.Type)) {
                if (const int error = source.GiveNative(name, staging, name, -1).Error; error != 0) return error;
            } else if (S_ISDIR(e.Type)) {
                const OpenedFolder sub = dir.SubNative(e.Name);
                if (!sub.IsOpen()) return errno == 0 ? EIO : errno;
                if (const int error = give(sub, name + '/'); error != 0) return error;
            }
        }
        return 0;
    };
    const int error = give(source, QByteArray());
    return error == 0 ? QString() : FileErrorText(error);
}

}  // namespace

NoteMoveResult MoveNoteFiles(const QString& root, const QString& sourceDir, const QString& fileName,
                             const QString& targetDir, const NoteMoveOptions& options) {
    NoteMoveResult r;
    const QString title = TitleOfName(fileName);
    const QString extension = options.Extension.isEmpty() ? fileName.mid(title.size()) : options.Extension;
    const QString wanted = options.Title.isEmpty() ? title : options.Title;
    r.NewName = title;
    r.NewFileName = fileName;
    const auto refused = [&](const QString& why) {
        r.Why = why;
        return r;
    };
    StoreOperation own;
    StoreOperation& op = options.Operation ? *options.Operation : own;
    QString why;
    if (!op.Begin(root, &why)) return refused(RecordRefusal(why) + QStringLiteral("; the note was left where it was"));
    // Everything from the look at the folders to the last rename holds the
    // store lock: no other save, move or rename comes in between.
    const StoreLock lock(root);
    if (!lock.Held()) return refused(RecordRefusal(lock.Why()) + QStringLiteral("; the note was left where it was"));
    const QString source = sourceDir + fileName;
    if (IsSymLink(source)) return refused(QStringLiteral("it is a symbolic link, which is never moved"));
    if (!IsRegularEntry(source)) return refused(QStringLiteral("its file is no longer there"));
    // The very note its writer read, with the content it read: rewritten
    // in place, whatever times were restored, it is another.
    const std::optional<FileStamp> before = options.Expected ? ContentUnchanged(source, *options.Expected) : StampOf(source);
    if (options.Expected && !before) {
        r.Changed = true;
        return refused(StepErrorText(ESTALE));
    }
    const auto sourceFolder = StampOf(PathRemoveSlashes(sourceDir)), targetFolder = StampOf(PathRemoveSlashes(targetDir));
    if (!IsDirectory(targetDir) || !targetFolder) return refused(FileErrorText(ENOENT));
    const bool sameFolder = sourceFolder && sourceFolder->Device == targetFolder->Device &&
                            sourceFolder->Inode == targetFolder->Inode;
    const QString oldImages = sourceDir + title + QStringLiteral(".files");
    const bool hasImages = IsRealFolder(oldImages);
    // Its pictures folder keeps its name where the note keeps its title in its folder.
    const auto picturesStay = [&](const QString& newTitle) { return sameFolder && newTitle == title; };
    if (hasImages && !picturesStay(wanted)) {
        // The pictures cannot go with one note and stay with the other.
        if (const QString sharer = SharerOf(sourceDir, title, fileName); !sharer.isEmpty())
            return refused(QStringLiteral("its pictures folder \"%1.files\" is the pictures folder of \"%2\" as well, which stays")
                               .arg(title, sharer));
    }
    // A title is free for the note when no other note has it (whatever the
    // case of its extension) and nothing stands at "<title>.files" but its
    // own pictures, whatever it holds: a folder of that name is never taken
    // for the note's pictures. The title wanted is kept where it is free
    // and fits with what the note has; a title the store makes for it
    // fits with a pictures folder of its name, which it may get later.
    const auto free = [&](const QString& title) {
        return TitleIsFree(targetDir, title, extension, sameFolder ? fileName : QString());
    };
    const qsizetype extensionBytes = QFile::encodeName(extension).size();
    const qsizetype itsOwn =
        std::max<qsizetype>(extensionBytes, hasImages || !options.Pictures.isEmpty() ? kPicturesSuffixBytes : 0);
    const QString newTitle = QFile::encodeName(wanted).size() + itsOwn <= kNameMostBytes && free(wanted)
                                 ? wanted
                                 : FirstFreeName(wanted, QStringLiteral("-"), free,
                                                 std::max<qsizetype>(extensionBytes, kPicturesSuffixBytes));
    const bool movesImages = hasImages && !picturesStay(newTitle);
    const QString dest = targetDir + newTitle + extension;
    // Where its pictures are once it has moved: new ones staged for it go
    // there too, whether or not it had a pictures folder before.
    const QString images = picturesStay(newTitle) ? oldImages : targetDir + newTitle + QStringLiteral(".files");

    // A note whose text changes (new text given, or references to pictures
    // that take a new name) is written anew in the operation's staging
    // folder first: the move takes it into place in one rename.
    QString temp;
    // The note as it was read, which the move removes once its new text is
    // in place: never one changed since.
    std::optional<FileStamp> read = options.Expected ? before : std::nullopt;
    if (options.Text || (movesImages && newTitle != title)) {
        qint64 tooLarge = 0;
        FileStamp stamp;
        std::optional<QByteArray> text = options.Text ? std::optional(options.Text(newTitle)) : ReadWholeNote(source, &tooLarge, &stamp);
        if (!options.Text && text) read = stamp;
        if (tooLarge > 0)
            return refused(QStringLiteral("its references to its pictures would have to be rewritten, and %1; the note was "
                                          "left where it was")
                               .arg(TooLargeText(tooLarge)));
        if (!text)
            return refused(QStringLiteral("its references to its pictures could not be rewritten; the note was left where "
                                          "it was"));
        // Every reference to its pictures, however it is written, leads to them under their new name.
        *text = WithPictureRefs(*text, PicturesFolder{title, oldImages},
                                [&](const PictureRef& ref) { return PictureReference(newTitle, ref.Name); });
        const auto st = LookStat(source);
        temp = op.StageNote(*text, st ? st->st_mode & 07777 : 0644, &why);
        if (temp.isEmpty())
            return refused(QStringLiteral("its new text could not be written (%1); the note was left where it was").arg(why));
        // A new text given (an edit's) lives nowhere else.
        if (options.Text) op.OnlyCopy(temp);
    }
    // Its old file goes once its new text is in place, but only where no
    // one holds it open to write it: a writer would write on into a file no
    // name leads to. One held stays where it is. Where that cannot be told
    // (a network file system, a note of another user's), a move keeps the
    // old file with its pictures and the moved note gets pictures of its
    // own: two versions, never none. (An edit saved under another title
    // replaces its note, as one saved onto it does.)
    bool keepOld = false;
    if (!temp.isEmpty()) {
        const Writers writers = WritersOfFile(source);
        if (writers == Writers::Some)
            return refused(StepErrorText(EBUSY) + QStringLiteral(", so it was left where it was as it is, with its pictures"));
        keepOld = writers == Writers::Unknown && !options.Text && !picturesStay(newTitle);
    }
    QString picturesFrom = oldImages;
    if (keepOld && movesImages) {
        why.clear();
        const QString staging = op.Staging(&why);
        picturesFrom = staging + QStringLiteral("pictures");
        if (!staging.isEmpty()) why = GivePicturesFolder(root, oldImages, picturesFrom);
        if (!why.isEmpty())
            return refused(QStringLiteral("its pictures could not be given to it (%1); the note was left where it was").arg(why));
    }
    // New pictures staged for it live nowhere else either.
    for (const auto& [staged, name] : options.Pictures) op.OnlyCopy(staged);
    if (options.Pictures.isEmpty() == false && !hasImages) op.OnlyCopy(options.PicturesFolder);
    // Its pictures first, then the note in one rename: a note never stands
    // anywhere without its pictures beside it once the move is over.
    if (movesImages) op.Rename(picturesFrom, images);
    const int firstPicture = op.StepCount();
    if (!options.Pictures.isEmpty()) {
        if (hasImages) {
            for (const auto& [staged, name] : options.Pictures) op.Rename(staged, images + u'/' + name);
        } else {
            op.Rename(options.PicturesFolder, images);
        }
    }
    const int noteStep = op.StepCount();
    op.Rename(temp.isEmpty() ? source : temp, dest);
    // The old file goes only as it was read, taken out of the store first
    // (TakeAndRemove): a writer that opens it by its name after the look
    // finds nothing, rather than writing into a file that goes.
    const int takeStep = op.StepCount();
    if (keepOld) op.Keeps(source);
    if (!temp.isEmpty() && !keepOld) {
        const std::optional<FileStamp> stamp = read ? read : ContentStampOf(source);
        if (!stamp || !op.TakeAndRemove(source, *stamp, !options.Text, &why))
            return refused(QStringLiteral("its old file could not be set aside (%1); the note was left where it was")
                               .arg(stamp ? why : FileErrorText(EIO)));
    }
    // Written anew, the note is another entry: the store keeps which, so a
    // window that opened it finds it again under its new name, also once
    // recovery finished a move cut short.
    if (const auto written = temp.isEmpty() || keepOld ? std::nullopt : StampOf(temp);
        written && before && dest.startsWith(PathWithSlash(root)))
        RecordNoteRewritten(root, read.value_or(*before), *written, dest.mid(PathWithSlash(root).size()));
    const StoreOperation::Result done = op.Commit();
    if (!done.Done) {
        QString what = StepErrorText(done.Error);
        if (done.FailedStep < firstPicture) what = QStringLiteral("its pictures folder could not go with it (%1)").arg(what);
        else if (done.FailedStep < noteStep) what = QStringLiteral("its new pictures could not be put with it (%1)").arg(what);
        else if (done.FailedStep >= takeStep && (done.Error == ESTALE || done.Error == EBUSY || done.Error == ENOLCK)) {
            // Written, or held by a writer (or none can tell), as it moved: it stays as it is now.
            r.Changed = done.Error == ESTALE;
            if (r.Changed) what = QStringLiteral("it was written while it was being moved");
            if (done.Undone) {
                if (!options.Operation) op.Finish();
                return refused(what + QStringLiteral(", so it was left where it was as it is now, with its pictures"));
            }
        } else if (done.FailedStep >= takeStep) {
            what = QStringLiteral("its old file could not be set aside (%1)").arg(what);
        }
        if (!done.Undone) {
            op.Keep();  // recovery undoes the rest
            return refused(what + QStringLiteral(", and what had moved could not be moved back yet: it will be when the "
                                                 "notes store is next opened"));
        }
        if (!options.Operation) op.Finish();
        return refused(what + QStringLiteral("; the note was left where it was"));
    }
    r.Moved = true;
    r.NewName = newTitle;
    r.NewFileName = newTitle + extension;
    if (keepOld) {
        r.KeptOld = fileName;
        r.Why = QStringLiteral("it is in the new folder as \"%1\", and its old file \"%2\" was kept as well, with its "
                               "pictures: whether another program has it open to write it cannot be told here, so it was "
                               "not removed. There are two versions of the note now; see which of them holds what you want")
                    .arg(newTitle, title);
    }
    if (!options.Operation) op.Finish();
    return r;
}

NoteDeleteResult DeleteNoteFiles(const QString& root, const QString& folderDir, const QString& fileName) {
    NoteDeleteResult r;
    const QString file = folderDir + fileName;
    const auto chosen = ChosenAt(file);
    StoreOperation op;
    QString why;
    if (!op.Begin(root, &why)) {
        r.Why = RecordRefusal(why);
        return r;
    }
    const StoreLock lock(root);
    if (!lock.Held()) {
        r.Why = RecordRefusal(lock.Why());
        return r;
    }
    if (!Exists(file)) {
        r.WasThere = false;
        return r;
    }
    if (chosen && ChosenAt(file) != chosen) {
        r.Why = StepErrorText(ESTALE);
        return r;
    }
    // A folder standing at the note's name is no note to delete.
    if (IsRealFolder(file)) {
        r.Why = FileErrorText(EISDIR);
        return r;
    }
    // The note first: while it stays, so do its pictures. A note file is
    // taken out of the store before its content is looked at, so nothing
    // written after the look goes with it, and one a writer holds open stays.
    int firstPicture = 1;
    if (IsRegularEntry(file)) {
        const std::optional<FileStamp> stamp = ContentStampOf(file);
        if (!stamp || !op.TakeAndRemove(file, *stamp, false, &why)) {
            r.Why = stamp ? why : FileErrorText(EIO);
            return r;
        }
        firstPicture = op.StepCount();
    } else {
        op.Remove(file, true);
    }
    const QString title = TitleOfName(fileName);
    const QString images = folderDir + title + QStringLiteral(".files");
    QStringList pictures;
    if (IsRealFolder(images) && SharerOf(folderDir, title, fileName).isEmpty()) {
        r.Pictures = images;
        // Its pictures are the files in it; a note or a folder found there
        // is not the note's to take with it.
        std::error_code ec;
        for (fs::directory_iterator it(ToPath(images), ec), end; !ec && it != end; it.increment(ec)) {
            const QByteArray name = QByteArray::fromStdString(it->path().filename().native());
            const QString shown = EscapedName(name);
            std::error_code lec;
            const bool link = it->is_symlink(lec);
            if (!ShowableName(name)) {
                r.Kept += shown + QStringLiteral(": ") + UnshowableReason(name) + QStringLiteral(", so it was kept");
            } else if (!link && it->is_directory(lec)) {
                r.Kept += shown + QStringLiteral(": a folder, which is never deleted with a note");
            } else if (!link && name.toLower().endsWith(".html")) {
                r.Kept += shown + QStringLiteral(": a note, which is never deleted with another note");
            } else {
                pictures += shown;
                op.Remove(images + u'/' + QFile::decodeName(name));
            }
        }
        r.Kept.sort();
        if (r.Kept.isEmpty()) op.Remove(images);
    }
    const StoreOperation::Result done = op.Commit();
    if (!done.Done) {
        r.Why = done.Error == ESTALE || done.Error == EBUSY ? StepErrorText(done.Error) : FileErrorText(done.Error);
        return r;
    }
    r.Deleted = true;
    for (const auto& [step, error] : done.Skipped) {
        const qsizetype picture = step - firstPicture;
        if (picture >= 0 && picture < pictures.size()) r.PicturesLeft += pictures[picture] + QStringLiteral(": ") + FileErrorText(error);
        else if (picture == pictures.size()) r.PicturesLeft += EscapedName(QFile::encodeName(title + QStringLiteral(".files"))) +
                                                                  QStringLiteral(": ") + FileErrorText(error);
    }
    return r;
}

bool MoveStoreFolder(const QString& root, const QString& source, const QString& wanted, QString* target, QString* why) {
    StoreOperation op;
    QString refusal;
    if (!op.Begin(root, &refusal)) {
        if (why) *why = RecordRefusal(refusal);
        return false;
    }
    const StoreLock lock(root);
    if (!lock.Held()) {
        if (why) *why = RecordRefusal(lock.Why());
        return false;
    }
    const QString to = FindUnusedDirName(PathRemoveSlashes(wanted), QStringLiteral("-"));
    if (target) *target = to;
    if (to == PathRemoveSlashes(source)) return true;
    op.Rename(source, to);
    const StoreOperation::Result done = op.Commit();
    if (!done.Done && why) *why = StepErrorText(done.Error);
    return done.Done;
}

bool MakeStoreFolder(const QString& root, const QString& dir, QString* why) {
    // No folder is made while the store refuses changes, as none is renamed.
    const StoreLock lock(root);
    if (!lock.Held()) {
        if (why) *why = RecordRefusal(lock.Why());
        return false;
    }
    // Made from the store's root, never through a link: nothing is made outside it.
    if (!OpenedFolder::MakeAtPath(root, dir).IsOpen()) {
        if (why) *why = FileErrorText(errno);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- deletes

bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask,
                    QStringList* problems, QString* refused) {
    try {
        const auto path = FolderPath(root, relativePath);
        if (!path) {
            if (problems) *problems += relativePath + QStringLiteral(": it does not lie inside the notes store");
            return false;
        }
        // The folder as it was chosen: what a rename cut short left there
        // (the placeholder of its new name) is no folder to delete once
        // recovery has put the renamed folder in its place.
        const auto chosen = ChosenAt(PathRemoveSlashes(*path));
        const qsizetype cut = std::max(relativePath.lastIndexOf(u'\\'), relativePath.lastIndexOf(u'/'));
        const QString name = relativePath.mid(cut + 1);
        if (confirm) {
            const QString text = QStringLiteral("Are you sure to delete folder\n\"%1\"\nand all it's content?").arg(name);
            if (!ask || !ask(text, QStringLiteral("Delete"))) return false;
        }
        // No save or move comes in between; one cut short is put right first.
        // Without the lock nothing is deleted, as no note is moved or deleted.
        const StoreLock lock(root);
        if (!lock.Held()) {
            const QString why = RecordRefusal(lock.Why());
            if (refused) *refused = why;
            if (problems) *problems += name + QStringLiteral(": ") + why + QStringLiteral(", so nothing of it was deleted");
            return false;
        }
        if (chosen && ChosenAt(PathRemoveSlashes(*path)) != chosen) {
            if (problems)
                *problems += name + QStringLiteral(": ") + StepErrorText(ESTALE) + QStringLiteral(", so nothing of it was deleted");
            return false;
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
        const QString folder = (AppPath.isEmpty() ? AppPath : PathWithSlash(AppPath)) + QStringLiteral("Templates");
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
    return PathWithSlash(base) + QStringLiteral("jotband-") + QString::number(::getuid());
}
}  // namespace

QString PrivateReportFolder() {
    const QString folder = ReportFolderName();
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Whatever stands there must be our own real directory, closed to others.
    const auto st = LookStat(native);
    if (!st || !S_ISDIR(st->st_mode) || st->st_uid != ::getuid()) return {};
    if ((st->st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return {};
    return folder + u'/';
}

bool IsStoredPage(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || IsDirectory(path)) return false;  // a folder's listing needs the browser's script
    const QString root = TOptions::StoreRootNow();
    if (!root.isEmpty() && Inside(ToPath(root), ToPath(path))) return true;
    // A path that names a file below the root is the store's, wherever a
    // link on its way leads: shown quiet, nothing is taken through the link.
    if (!root.isEmpty() && path.startsWith(PathWithSlash(root))) {
        const QStringList parts = path.mid(PathWithSlash(root).size()).split(u'/', Qt::SkipEmptyParts);
        if (!parts.isEmpty() && !parts.contains(QStringLiteral(".")) && !parts.contains(QStringLiteral(".."))) return true;
    }
    // The report folder by its name: asking for it would create it.
    return Inside(ToPath(ReportFolderName()), ToPath(path));
}

QString SaveTemporaryReport(const QString& folder, const QStringList& lines) {
    if (folder.isEmpty()) return {};
    const QByteArray bytes = CrLfLines(lines);
    const QString base = PathWithSlash(folder) + QStringLiteral("tmprep");
    QString name = base + QStringLiteral(".html");
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!IsDirectory(name) && SaveFileAtomically(name, bytes)) return name;
        name = FindUnusedFileName(base, QStringLiteral("html"), QString());
    }
    return {};
}

}  // namespace jotband
