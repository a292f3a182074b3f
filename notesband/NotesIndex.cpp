#include "notesband/NotesIndex.h"

#include "notesband/DebugM.h"
#include "notesband/NoteStore.h"
#include "notesband/NoteText.h"

#include <QUrl>

namespace jotband {

namespace {

// A store path as a file: address, so that "#", "?" and "%" in a name
// still lead to the file.
QString FileLink(const QString& path) { return HtmlEscape(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)); }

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
        lines += QStringLiteral("<td width=\"99%\"><a href=\"%1\"><b>%2</b></a></td></tr>")
                     .arg(FileLink(folderPath + u'/'), HtmlEscape(folder.Name));
        for (const QString& child : folder.Children) {
            lines += QStringLiteral("<tr><td width=34><div align=\"right\"><img src=\"snote.gif\" width=\"16\" height=\"16\"></div></td>");
            lines += QStringLiteral("<td width=\"99%\"><a href=\"%1\">%2</a></td></tr>")
                         .arg(FileLink(folderPath + u'/' + child + QStringLiteral(".html")), HtmlEscape(child));
        }
    }
    lines += QStringLiteral("</table><p><font size=\"1\">Made with <a href=\"%1\">Jotwell</a></font></p><p><b><font size=\"+1\"></font></b></p>")
                 .arg(QLatin1StringView(kMakerPage));
    lines += QStringLiteral("</body></html>");
    return lines;
}

bool UpdateIndex(const QString& appPath, const QString& storeRoot, const QList<IndexFolder>& folders) {
    try {
        if (folders.isEmpty() || !IsDirectory(appPath)) return false;
        QByteArray data;
        for (const QString& line : IndexPageLines(storeRoot, folders)) data += line.toUtf8() + "\r\n";
        return SaveFileAtomically((appPath.endsWith(u'/') ? appPath : appPath + u'/') + QStringLiteral("index.html"), data);
    } catch (...) {
        LogError(QStringLiteral("TfrmMain.UpdateIndex"));
        return false;
    }
}

}  // namespace jotband
