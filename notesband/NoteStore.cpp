/*
 * Turns store-relative names into paths below a root, then lists, counts, deletes and writes what
 * lies there. A relative name passes a check of its text first and a check of the resolved path
 * second, and only then does the caller get a path string. Listing goes through one mask-driven
 * walk, which the folder list also uses and filters further. Saving replaces a file in one step,
 * and temporary reports build on that with a per-user folder that must be obtained before the
 * report is written. Failures come back as nullopt, false, -1 or an empty string rather than as
 * exceptions.
 */
#include "notesband/NoteStore.h"

#include "notesband/DebugM.h"
#include "notesband/NoteText.h"
#include "notesband/Registry.h"
#include "notesband/RepMakerOptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace jotband {

namespace {

// Both directions use Qt's file name encoding, so Qt calls and std::filesystem calls in this file
// name the same bytes on disk.
fs::path ToPath(const QString& s) { return fs::path(QFile::encodeName(s).toStdString()); }
QString FromPath(const fs::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.native())); }

QString WithSlash(const QString& s) { return s.endsWith(u'/') ? s : s + u'/'; }

// The components of a store-relative path, or nullopt when one is refused.
std::optional<QStringList> RelativeComponents(const QString& relative) {
    // The result is joined onto a root, so it must not start at a root itself. An empty name is
    // refused too, since it would stand for the root.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.startsWith(u'\\')) return std::nullopt;
    if (relative.size() >= 2 && relative[1] == u':') return std::nullopt;  // a drive
    QString r = relative;
    // Backslash and slash both separate components: "Work\Old" and "Work/Old" give {"Work",
    // "Old"}. A doubled or trailing separator leaves an empty part, which the loop below refuses.
    r.replace(u'\\', u'/');
    const QStringList parts = r.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == u"." || part == u"..") return std::nullopt;
    return parts;
}

// A path is inside root when its weakly canonical form extends root's.
bool Inside(const fs::path& root, const fs::path& candidate) {
    std::error_code ec;
    // The weakly canonical form resolves links in the part that exists and accepts a tail that
    // does not, so a note can be tested before it is created, and a link leading out of the root
    // counts as outside. An error in either resolution also counts as outside.
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path c = fs::weakly_canonical(candidate, ec);
    if (ec) return false;
    auto ci = c.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri) {
        if (ri->empty()) continue;  // the trailing separator of a root not made yet
        // Whole components are compared, not characters, so "/a/store2" is not taken to be inside
        // "/a/store".
        if (ci == c.end() || *ri != *ci) return false;
        ++ci;
    }
    // The root itself is not inside: something non-empty must follow it. A trailing slash only
    // yields an empty component, which does not count.
    for (; ci != c.end(); ++ci)
        if (!ci->empty()) return true;  // at least one component below the root
    return false;
}

// A file mask compared without regard to case. The usual masks ("*" and
// "*.html") are compared directly: walks test every entry of a store.
class Mask {
public:
    // Picks one of three ways to match: everything, a plain suffix ("*.html" keeps ".html"), or a
    // regular expression for the rest. "*.*" also accepts names without a dot.
    explicit Mask(const QString& mask) {
        if (mask == u"*" || mask == u"*.*") {
            all_ = true;
        } else if (mask.startsWith(QLatin1StringView("*.")) && !HasWildcard(mask.mid(1))) {
            suffix_ = mask.mid(1);
        } else {
            // The unanchored conversion leaves the ends open, so both anchors are added here;
            // without them "a?.txt" would also match in the middle of a longer name.
            pattern_ = QRegularExpression(
                QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion)
                    .prepend(u'^')
                    .append(u'$'),
                QRegularExpression::CaseInsensitiveOption);
        }
    }
    bool Matches(const QString& name) const {
        if (all_) return true;
        // An empty suffix means that the constructor chose the regular expression.
        if (!suffix_.isEmpty()) return name.endsWith(suffix_, Qt::CaseInsensitive);
        return pattern_.match(name).hasMatch();
    }

private:
    static bool HasWildcard(const QString& s) { return s.contains(u'*') || s.contains(u'?') || s.contains(u'['); }
    bool all_ = false;
    QString suffix_;
    QRegularExpression pattern_;
};

// is_directory follows links, so links are excluded separately. Walks therefore don't descend
// through a link and cannot run in a circle; a link to a folder is listed among the files instead.
bool IsRealDirectory(const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_directory(ec) && !e.is_symlink(ec);
}

}  // namespace

// ---------------------------------------------------------------- store paths

std::optional<QString> StorePath(const QString& root, const QString& relative) {
    // WithSlash would turn an empty root into "/", and names would then be looked up from the top
    // of the file system.
    if (root.isEmpty()) return std::nullopt;
    const auto parts = RelativeComponents(relative);
    if (!parts) return std::nullopt;
    const QString joined = WithSlash(root) + parts->join(u'/');
    if (!Inside(ToPath(root), ToPath(joined))) return std::nullopt;
    // The joined form is returned, not the resolved one, so links within the store stay visible in
    // the path: root "/s" with "a\b" gives "/s/a/b".
    return joined;
}

// Folder "Work" and title "Plan" give "Work/Plan.html" below the root. An empty folder is refused,
// because the relative path then begins with a backslash. Separators in the title are not escaped;
// they split it into further components.
std::optional<QString> NotePath(const QString& root, const QString& folder, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    return StorePath(root, folder + u'\\' + title + QStringLiteral(".html"));
}

std::optional<QString> ImagesFolderPath(const QString& root, const QString& folder, const QString& title) {
    if (title.isEmpty()) return std::nullopt;
    auto p = StorePath(root, folder + u'\\' + title + QStringLiteral(".files"));
    // The ending slash lets a file name be appended directly; FolderPath keeps the same form.
    if (p) *p += u'/';
    return p;
}

std::optional<QString> FolderPath(const QString& root, const QString& folder) {
    auto p = StorePath(root, folder);
    if (p) *p += u'/';
    return p;
}

// ---------------------------------------------------------------- file facts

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
    // access asks whether this process's user may write, so the flag depends on who runs the
    // program and not on the mode bits alone.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0) info.Attributes |= faReadOnly;
    return info;
}

// ---------------------------------------------------------------- free names

QString FindUnusedDirName(const QString& base, const QString& separator) {
    if (!IsDirectory(base)) return base;
    // The name is only found free, not reserved. With separator "-" the candidates are base,
    // base-1, base-2 and so on.
    for (int n = 1;; ++n) {
        const QString name = base + separator + QString::number(n);
        if (!IsDirectory(name)) return name;
    }
}

QString FindUnusedFileName(const QString& base, const QString& extension, const QString& separator) {
    auto exists = [](const QString& p) {
        std::error_code ec;
        // The status of the link itself is read, so a link whose target is gone still occupies its
        // name.
        return fs::exists(fs::symlink_status(ToPath(p), ec));
    };
    QString name = base + u'.' + extension;
    for (int n = 1; exists(name); ++n) name = base + separator + QString::number(n) + u'.' + extension;
    return name;
}

// ---------------------------------------------------------------- walks

bool MyAdvBuildFileList(const QString& pathAndMask, int attributes, QStringList& list, bool recurse,
                        bool withFolders, bool clearFirst) {
    try {
        const qsizetype slash = pathAndMask.lastIndexOf(u'/');
        const QString base = pathAndMask.left(slash + 1);
        const QString mask = pathAndMask.mid(slash + 1);
        // The replacement set lacks faDirectory, so asking for any file does not bring matching
        // folders in. Of the attributes, only faDirectory affects the walk.
        if (attributes == faAnyFile) attributes = faReadOnly | faHidden | faSysFile | faArchive;
        const bool wantDirs = (attributes & faDirectory) != 0;
        const Mask pattern(mask);

        QStringList folders{base};
        if (recurse) {
            // The list grows while it is walked, which visits the tree level by level. An index is
            // used because appending may move the elements and would invalidate iterators.
            for (qsizetype i = 0; i < folders.size(); ++i) {
                std::error_code ec;
                QStringList dirs;
                // A folder that cannot be read ends its own loop and contributes no further
                // entries; the walk goes on and still returns true.
                for (fs::directory_iterator it(ToPath(folders[i]), ec), end; !ec && it != end; it.increment(ec))
                    if (IsRealDirectory(*it)) dirs += FromPath(it->path().filename());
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
                const QString name = FromPath(it->path().filename());
                if (!pattern.Matches(name)) continue;
                (IsRealDirectory(*it) ? dirs : names) += name;
            }
            names.sort();
            for (const QString& name : names) files += folders[i] + name;
            // A recursive walk has already collected its subfolders, whatever the mask, so adding
            // the matching ones here would list them twice.
            if (wantDirs && !recurse) {
                dirs.sort();
                for (const QString& name : dirs) folders += folders[i] + name + u'/';
            }
        }
        // The caller's list is touched only after the walk, so an exception during it leaves the
        // earlier contents in place.
        if (clearFirst) list.clear();
        list += files;
        // The first folder is the base and is left out. Folders follow all files and end in a
        // slash, which is how GetCurFOlders tells them apart.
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
        QStringList found;
        MyAdvBuildFileList(WithSlash(folder) + u'*', faDirectory, found, false, true, true);
        for (const QString& full : found) {
            if (!full.endsWith(u'/')) continue;  // a file
            QString name = full;
            const QString prefix = WithSlash(folder);
            const qsizetype at = name.indexOf(prefix, 0, Qt::CaseInsensitive);
            if (at >= 0) name.remove(at, prefix.size());
            name = name.left(name.size() - 1);
            // A backslash is a separator in store-relative paths, so a folder with one in its name
            // could not be addressed through StorePath.
            if (name.isEmpty() || name.contains(u'\\') || name.contains(u'/')) continue;
            // These folders have the names ImagesFolderPath builds for a note's images, so
            // "Plan.files" is hidden. The suffix has six characters; the length test keeps a
            // folder called just ".files".
            if (name.size() >= 7 && name.endsWith(QLatin1StringView(".files"), Qt::CaseInsensitive)) continue;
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
            if (pattern.Matches(FromPath(it->path().filename()))) ++count;
        // No match gives -1, the same as an unreadable folder. Matching subfolders are counted
        // along with files.
        return count == 0 ? -1 : count;
    } catch (...) {
        LogError(QStringLiteral("GetFileCountInDir"));
        return -1;
    }
}

// ---------------------------------------------------------------- deletes

bool DeleteDir(const QString& folder) {
    try {
        const QString trimmed = folder.trimmed();
        if (trimmed.isEmpty()) return false;
        const fs::path p = ToPath(PathRemoveSlashes(trimmed));
        // An empty path and the file system's root are refused before anything is removed.
        if (p.empty() || p == p.root_path()) return false;
        std::error_code ec;
        const auto status = fs::symlink_status(p, ec);
        // A folder that is already gone counts as deleted.
        if (!fs::exists(status)) return true;
        // remove_all removes a symlink as a link and never walks into it.
        fs::remove_all(p, ec);
        if (ec) LogError(QStringLiteral("ReportUtils.DeleteDir.1: ") + QString::fromStdString(ec.message()));
        // The answer comes from what is on disk afterwards, so a removal that stopped halfway
        // gives false.
        return !fs::exists(fs::symlink_status(p, ec));
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.DeleteDir"));
        return false;
    }
}

bool DoDeleteFolder(bool confirm, const QString& root, const QString& relativePath, const ConfirmDelete& ask) {
    try {
        // The path is checked before the question is asked, so a refused path never reaches the
        // user. The store's root cannot be deleted this way, as FolderPath accepts only what lies
        // below it.
        const auto path = FolderPath(root, relativePath);
        if (!path) return false;
        if (confirm) {
            // The last separator of either kind counts: "Work\Old" is cut at 4 and shows "Old".
            // Without a separator both searches give -1, and the whole path is the name.
            const qsizetype cut = std::max(relativePath.lastIndexOf(u'\\'), relativePath.lastIndexOf(u'/'));
            const QString name = relativePath.mid(cut + 1);
            const QString text = QStringLiteral("Are you sure to delete folder\n\"%1\"\nand all it's content?").arg(name);
            // When confirmation is wanted but no callback was given, nothing is deleted.
            if (!ask || !ask(text, QStringLiteral("Delete"))) return false;
        }
        return DeleteDir(*path);
    } catch (...) {
        LogError(QStringLiteral("DoDeleteFolder"));
        return false;
    }
}

// ---------------------------------------------------------------- saving

bool SaveFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in
    // write's count: a buffered flush at commit can drop it unnoticed and
    // rename a cut file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    // The data went to a temporary file until now; commit renames it over path, so the old
    // contents survive any earlier failure.
    return file.commit();
}

QByteArray CrLfLines(const QStringList& lines) {
    qsizetype size = 0;
    // One UTF-16 unit needs at most three UTF-8 bytes, and CR LF adds two: a line of 10 units
    // reserves 32 bytes, so the appends below need no reallocation.
    for (const QString& line : lines) size += line.size() * 3 + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

// ---------------------------------------------------------------- temporary reports

namespace {
QString ReportFolderName() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !IsDirectory(base)) base = QDir::tempPath();
    // The user id keeps users apart when the base is a shared temporary folder, for example
    // "/tmp/jotband-1000". Only the name is built; nothing is created.
    return WithSlash(base) + QStringLiteral("jotband-") + QString::number(::getuid());
}
}  // namespace

QString PrivateReportFolder() {
    const QString folder = ReportFolderName();
    const QByteArray native = QFile::encodeName(folder);
    // An existing entry is not an error yet; it still has to pass the checks below. An empty
    // result means there is no usable folder, and SaveTemporaryReport stops on it.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Whatever stands there must be our own real directory, closed to others.
    struct stat st {};
    // lstat looks at the entry itself, so a link to a directory fails the directory test.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return {};
    return folder + u'/';
}

bool IsStoredPage(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || IsDirectory(path)) return false;  // a folder's listing needs the browser's script
    TOptions defaults;
    // The setting is read on each call, so a changed store folder takes effect at once. The
    // default applies only when no value is stored; a stored empty value skips the store test.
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
        // An existing "tmprep.html" is overwritten, so reports normally reuse one file. Only when
        // that name is a folder or cannot be written does the search move on to "tmprep1.html" and
        // further.
        if (!IsDirectory(name) && SaveFileAtomically(name, bytes)) return name;
        // A name that failed to be written may still be free and come back again, as in a folder
        // without write access; the limit of 100 attempts ends the loop then.
        name = FindUnusedFileName(base, QStringLiteral("html"), QString());
    }
    return {};
}

}  // namespace jotband
