/*
 * Builds an HTML table of the store's folders and their children, and writes it to disk as one
 * page. UpdateIndex drives the work: it checks its input, makes the page's folder if needed, then
 * hands the lines from IndexPageLines to the atomic save. IndexPageLines only composes text and
 * looks at no file, so a row can link to something that isn't on disk. NotesIndexFile just answers
 * a default place; UpdateIndex writes wherever its caller says.
 */
#include "notesband/store/NotesIndex.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jotband {

namespace {

// Joins by text alone: root "/n" and folder "a\b" give "/n/a/b". The result has no slash added at
// its end, so the caller appends one before using it as a link prefix.
QString StoreFolder(const QString& root, const QString& folder) {
    QString r = root;
    if (!r.endsWith(u'/')) r += u'/';
    QString f = folder;
    f.replace(u'\\', u'/');
    return r + f;
}

}  // namespace

QString NotesIndexFile() {
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset or empty one, otherwise the page's place
    // would depend on the current directory.
    const QString base = !data.isEmpty() && QDir::isAbsolutePath(QFile::decodeName(data))
                             ? QFile::decodeName(data)
                             : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/jotband/index.html");
}

QStringList IndexPageLines(const QString& storeRoot, const QString& artworkFolder, const QList<IndexFolder>& folders) {
    const QString art = PathWithSlash(artworkFolder);
    const QString folderPicture = FileAddress(art + QStringLiteral("folder.gif"));
    const QString notePicture = FileAddress(art + QStringLiteral("snote.gif"));
    QStringList lines{
        QStringLiteral("<html><head><title>Notes Index</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"),
        QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\"><p><b><font size=\"+1\">Notes Index</font></b></p>"),
        QStringLiteral("<table width=\"99%\" border=\"0\">"),
    };
    for (const IndexFolder& folder : folders) {
        const QString folderPath = StoreFolder(storeRoot, folder.Name);
        lines += QStringLiteral("<tr><td width=34><div align=\"left\"><img src=\"%1\" width=\"32\" height=\"32\"></div></td>")
                     .arg(folderPicture);
        // The folder's address is encoded once; each child adds its own name.
        const QString folderLink = FileAddress(folderPath + u'/');
        lines += QStringLiteral("<td width=\"99%\"><a href=\"") + folderLink + QStringLiteral("\"><b>") +
                 HtmlEscape(folder.Name) + QStringLiteral("</b></a></td></tr>");
        for (qsizetype c = 0; c < folder.Children.size(); ++c) {
            const QString& child = folder.Children[c];
            // Files is matched to Children by position and may be shorter: with two children and
            // one file name, the second child "b" falls back to "b.html".
            const QString file = c < folder.Files.size() ? folder.Files[c] : child + QStringLiteral(".html");
            lines += QStringLiteral("<tr><td width=34><div align=\"right\"><img src=\"%1\" width=\"16\" height=\"16\"></div></td>")
                         .arg(notePicture);
            // The file name is encoded as a single path component, so "a#b.html" becomes
            // "a%23b.html" and a "/" in it would be encoded too. The visible label is HTML-escaped
            // instead, as the two places need different escaping.
            lines += QStringLiteral("<td width=\"99%\"><a href=\"") + folderLink + QString::fromLatin1(file.toUtf8().toPercentEncoding()) +
                     QStringLiteral("\">") + HtmlEscape(child) + QStringLiteral("</a></td></tr>");
        }
    }
    lines += QStringLiteral("</table><p><font size=\"1\">Made with <a href=\"%1\">Jotwell</a></font></p><p><b><font size=\"+1\"></font></b></p>")
                 .arg(QLatin1StringView(kMakerPage));
    lines += QStringLiteral("</body></html>");
    return lines;
}

bool UpdateIndex(const QString& indexFile, const QString& artworkFolder, const QString& storeRoot,
                 const QList<IndexFolder>& folders) {
    try {
        if (folders.isEmpty() || indexFile.isEmpty()) return false;
        const QString folder = QFileInfo(indexFile).absolutePath();
        // Permissions are narrowed only on a folder made here; one that already exists keeps the
        // mode its owner gave it.
        if (!IsDirectory(folder)) {
            if (!QDir().mkpath(folder)) return false;
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return SaveFileAtomically(indexFile, CrLfLines(IndexPageLines(storeRoot, artworkFolder, folders)));
    } catch (...) {
        LogError(QStringLiteral("TfrmMain.UpdateIndex"));
        return false;
    }
}

}  // namespace jotband
