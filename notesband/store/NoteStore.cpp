#include "notesband/store/NoteStore.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <cerrno>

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
