// The pictures a page shows, found as a browser finds them and by nothing
// of the add-in's own: each IMG's src and alt as libxml2's HTML parser
// reads them (character references decoded), the src resolved against the
// page's folder as Chromium resolves it (a "\" is a "/", "#" starts the
// fragment, percent-encoding undone), and the file it leads to.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include "notesband/store/InfoBlock.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <functional>
#include <vector>

struct PictureShown {
    QString alt, src;
    QString file;  // the local file it leads to; empty when none
};

inline std::vector<PictureShown> PicturesOnPage(const QByteArray& html, const QString& pageFolder) {
    std::vector<PictureShown> shown;
    htmlDocPtr doc = htmlReadMemory(html.constData(), int(html.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) return shown;
    auto prop = [](xmlNode* n, const char* name) {
        xmlChar* value = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
        const QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
        xmlFree(value);
        return text;
    };
    const QUrl base = QUrl::fromLocalFile(pageFolder.endsWith(u'/') ? pageFolder : pageFolder + u'/');
    std::function<void(xmlNode*)> walk = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("img")) == 0) {
                PictureShown p{prop(n, "alt"), prop(n, "src"), {}};
                const QUrl url = base.resolved(QUrl(p.src.trimmed().replace(u'\\', u'/'), QUrl::TolerantMode));
                if (url.isLocalFile()) p.file = url.toLocalFile();
                shown.push_back(p);
            }
            walk(n->children);
        }
    };
    walk(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    return shown;
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return !path.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is wrong with the pictures a page shows: each picture whose alt
// text is not what its file holds (a picture missing, or another note's),
// one line each; empty when every picture shows its own file.
inline QStringList PicturesNotTheirOwn(const QByteArray& html, const QString& pageFolder) {
    QStringList wrong;
    for (const PictureShown& p : PicturesOnPage(html, pageFolder))
        if (FileBytes(p.file) != p.alt.toUtf8())
            wrong << QStringLiteral("%1 -> %2 holds \"%3\"").arg(p.src, p.file, QString::fromUtf8(FileBytes(p.file)));
    return wrong;
}

// A note titled title in folder (ending in "/") whose one picture, a.png
// (a PNG of colour with the title on it), it refers to as reference; the
// picture's alt text is its path from the store, "<store folder>/<title>.files/a.png".
inline bool WriteTitledNote(const QString& folder, const QString& storeFolder, const QString& title, const QByteArray& reference,
                            const QColor& colour) {
    QDir().mkpath(folder + title + QStringLiteral(".files"));
    QFile note(folder + title + QStringLiteral(".html"));
    if (!note.open(QIODevice::WriteOnly)) return false;
    note.write("<html><body><p>" + title.toHtmlEscaped().toUtf8() + " <img alt=\"" +
               (storeFolder + u'/' + title + QStringLiteral(".files/a.png")).toHtmlEscaped().toUtf8() + "\" src=\"" + reference +
               "\"></p></body></html>");
    note.close();
    QImage picture(160, 40, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter paint(&picture);
    paint.setPen(Qt::white);
    paint.drawText(picture.rect(), Qt::AlignCenter, title);
    paint.end();
    return jotband::SaveNodeToXML(note.fileName(), title, QStringLiteral("Fish shop"), QStringLiteral("https://fish.example.com/"),
                                  QDateTime::currentDateTime(), {}) &&
           picture.save(folder + title + QStringLiteral(".files/a.png"));
}

// A report page drawn as the notes' own viewer draws it, saved as name in
// the folder BM_RENDER_DIR names (for a look by eye); nothing without it.
// False when it could not be saved.
inline bool RenderPage(const QString& html, const QSize& size, const QString& name) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (out.isEmpty()) return true;
    QTextBrowser view;
    view.setHtml(html);
    view.resize(size);
    view.show();
    QCoreApplication::processEvents();
    QDir().mkpath(out);
    return view.grab().save(out + u'/' + name);
}
