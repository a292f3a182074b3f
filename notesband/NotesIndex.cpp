/*
 * Turns a list of folders and their children into one HTML page of links and stores it as
 * index.html. UpdateIndex checks its inputs, has IndexPageLines build the whole page in memory,
 * and only then passes it through CrLfLines to SaveFileAtomically, so a failed save leaves the
 * earlier page in place. A name is treated twice on its way into a row: percent-encoded for the
 * address and HTML-escaped for the visible text.
 */
#include "notesband/NotesIndex.h"

#include "notesband/DebugM.h"
#include "notesband/NoteStore.h"
#include "notesband/NoteText.h"

namespace jotband {

namespace {

// A store path as a file: address, so that "#", "?" and "%" in a name
// still lead to the file: every byte but the unreserved ones and "/" is
// percent-encoded.
QString PercentEncoded(const QString& path) { return QString::fromLatin1(path.toUtf8().toPercentEncoding("/")); }

// Joins the text only: "/notes" and "Travel\Italy" give "/notes/Travel/Italy". The result has no
// slash at its end, so the caller adds one before using it as a folder address.
QString StoreFolder(const QString& root, const QString& folder) {
    QString r = root;
    if (!r.endsWith(u'/')) r += u'/';
    QString f = folder;
    f.replace(u'\\', u'/');
    return r + f;
}

}  // namespace

QStringList IndexPageLines(const QString& storeRoot, const QList<IndexFolder>& folders) {
    QStringList lines{
        QStringLiteral("<html><head><title>Notes Index</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>"),
        QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\"><p><b><font size=\"+1\">Notes Index</font></b></p>"),
        QStringLiteral("<table width=\"99%\" border=\"0\">"),
    };
    for (const IndexFolder& folder : folders) {
        const QString folderPath = StoreFolder(storeRoot, folder.Name);
        lines += QStringLiteral("<tr><td width=34><div align=\"left\"><img src=\"folder.gif\" width=\"32\" height=\"32\"></div></td>");
        // The folder's address is encoded once; each child adds its own name.
        const QString folderLink = QStringLiteral("file://") + PercentEncoded(folderPath + u'/');
        lines += QStringLiteral("<td width=\"99%\"><a href=\"") + folderLink + QStringLiteral("\"><b>") +
                 HtmlEscape(folder.Name) + QStringLiteral("</b></a></td></tr>");
        // The suffix is added before encoding and the plain name is shown, so a child "a#b" links
        // to "a%23b.html" but reads "a#b".
        for (const QString& child : folder.Children) {
            lines += QStringLiteral("<tr><td width=34><div align=\"right\"><img src=\"snote.gif\" width=\"16\" height=\"16\"></div></td>");
            lines += QStringLiteral("<td width=\"99%\"><a href=\"") + folderLink + PercentEncoded(child + QStringLiteral(".html")) +
                     QStringLiteral("\">") + HtmlEscape(child) + QStringLiteral("</a></td></tr>");
        }
    }
    // Only this fixed footer goes through arg(). The rows are joined with "+", so a "%1" in a
    // note's name or a "%20" in an address is never taken for a placeholder.
    lines += QStringLiteral("</table><p><font size=\"1\">Made with <a href=\"%1\">Jotwell</a></font></p><p><b><font size=\"+1\"></font></b></p>")
                 .arg(QLatin1StringView(kMakerPage));
    lines += QStringLiteral("</body></html>");
    return lines;
}

bool UpdateIndex(const QString& appPath, const QString& storeRoot, const QList<IndexFolder>& folders) {
    try {
        // An empty list is refused before anything is written, so an existing index is not
        // replaced by an empty table.
        if (folders.isEmpty() || !IsDirectory(appPath)) return false;
        const QStringList lines = IndexPageLines(storeRoot, folders);
        return SaveFileAtomically((appPath.endsWith(u'/') ? appPath : appPath + u'/') + QStringLiteral("index.html"),
                                  CrLfLines(lines));
    } catch (...) {
        LogError(QStringLiteral("TfrmMain.UpdateIndex"));
        return false;
    }
}

}  // namespace jotband
