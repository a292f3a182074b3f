#include "notesband/browser/NotePictures.h"

#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/Options.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace jotband {

namespace {

const QLatin1StringView kNoteExtension(".html");
const QLatin1StringView kPicturesExtension(".files");

// The store's root as the options name it, and its real path when that
// differs: a page opened through either is the store's.
QStringList Roots(const QString& root) {
    if (root.isEmpty()) return {};
    QStringList roots{PathWithSlash(root)};
    const QString real = QFileInfo(root).canonicalFilePath();
    if (!real.isEmpty() && PathWithSlash(real) != roots.first()) roots << PathWithSlash(real);
    return roots;
}

// The names of path below root; nothing when it lies elsewhere, is root
// itself, or has a part "." or "..", which the file system would read
// otherwise than the names say.
std::optional<QStringList> PartsBelow(const QString& root, const QString& path) {
    if (!path.startsWith(root)) return std::nullopt;
    const QStringList parts = path.mid(root.size()).split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    for (const QString& part : parts)
        if (part == u"." || part == u"..") return std::nullopt;
    return parts;
}

// Whether the names below root lead to a regular file through real folders.
bool RealFileAt(const QString& root, QStringList parts) {
    const QString name = parts.takeLast();
    const OpenedFolder folder = OpenedFolder::InStore(root, parts.join(u'/'));
    if (!folder.IsOpen()) return false;
    struct stat st {};
    return ::fstatat(folder.Descriptor(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode);
}

}  // namespace

bool IsInStore(const QString& root, const QString& file) {
    for (const QString& r : Roots(root))
        if (PartsBelow(r, file)) return true;
    return false;
}

bool IsNotePicture(const QString& root, const QString& note, const QString& file) {
    for (const QString& r : Roots(root)) {
        std::optional<QStringList> folder = PartsBelow(r, note);
        const std::optional<QStringList> parts = PartsBelow(r, file);
        if (!folder || !parts) continue;
        const QString name = folder->takeLast();
        if (name.size() <= kNoteExtension.size() || !name.endsWith(kNoteExtension, Qt::CaseInsensitive)) return false;
        // The note's folder, its pictures folder, and a file in it.
        const qsizetype n = folder->size();
        if (parts->size() < n + 2 || parts->mid(0, n) != *folder ||
            parts->at(n) != name.chopped(kNoteExtension.size()) + kPicturesExtension)
            return false;
        return RealFileAt(r, *parts);
    }
    return false;
}

std::optional<QByteArray> ReadPage(const QString& path, qint64* tooLarge) {
    // Any path that names the store's root is read from it ("." or ".." in
    // it included, which the store's road refuses).
    for (const QString& r : Roots(TOptions::StoreRootNow()))
        if (path.startsWith(r)) return ReadWholeNoteInStore(r, path, tooLarge);
    return ReadWholeNote(path, tooLarge);
}

bool QuietPageShowsFile(const QUrl& page, const QUrl& file) {
    if (!page.isLocalFile() || !file.isLocalFile()) return false;
    const QString root = TOptions::StoreRootNow();
    const QString path = file.toLocalFile();
    // The page itself: a page of the store is shown only as it is reached
    // from the store's root, through real folders to a regular file (a
    // report, in the program's own folder, as it is).
    if (path == page.toLocalFile()) {
        for (const QString& r : Roots(root)) {
            if (!path.startsWith(r)) continue;
            const std::optional<QStringList> parts = PartsBelow(r, path);
            return parts && RealFileAt(r, *parts);
        }
        return true;
    }
    if (IsInStore(root, page.toLocalFile())) return IsNotePicture(root, page.toLocalFile(), path);
    // A report: its notes' pictures, each note's from its pictures folder.
    for (const QString& r : Roots(root)) {
        const std::optional<QStringList> parts = PartsBelow(r, path);
        if (!parts) continue;
        // The first folder the store takes for pictures, whatever its case,
        // names the note: a file below it is that note's own or no note's.
        for (qsizetype i = 0; i + 1 < parts->size(); ++i) {
            const QString& part = parts->at(i);
            if (!IsPicturesFolderName(part)) continue;
            QStringList folder = parts->mid(0, i);
            folder << part.chopped(kPicturesExtension.size()) + kNoteExtension;
            const QString note = r + folder.join(u'/');
            return IsNotePicture(r, note, path);
        }
        return false;
    }
    return false;
}

}  // namespace jotband
