// A note of the store that refers to local files it must not show beside
// its own pictures, for the views that show a note (the host's browser, the
// note dialog's editor): its own picture (green, an <img>), its look (blue,
// a STYLE element's background; yellow, the background of a sheet it links
// from its pictures folder), and red pictures reached through a link in its
// pictures folder, through a folder link there, by a "file:" address, by
// "../" out of the store, and from another note's pictures folder. A second
// note's pictures folder is a link to the outside folder.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <unistd.h>

namespace outside_note {

inline const QColor kGreen(0x20, 0xA0, 0x40), kBlue(0x30, 0x40, 0xD0), kYellow(0xE0, 0xC0, 0x20), kRed(0xD0, 0x20, 0x20);

// The ids of the note's <img> elements that must show nothing.
inline const QStringList kRefused{"linked", "folder", "file", "up", "other"};

inline bool Picture(const QString& path, const QColor& colour) {
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

inline bool Write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Writes root + "Web/Note.html" and root + "Web/Linked.html" with what they
// refer to, outside being a folder beside the store; false when it could not.
inline bool MakeNotes(const QString& root, const QString& outside) {
    const QString web = root + "Web/";
    bool ok = Picture(web + "Note.files/green.png", kGreen) && Picture(web + "Note.files/blue box.png", kBlue) &&
              Picture(web + "Note.files/yellow.png", kYellow) && Picture(outside + "red.png", kRed) &&
              Picture(web + "Other.files/red.png", kRed) && Write(web + "Other.html", "<p>other</p>") &&
              Write(web + "Note.files/look.css", "#l { width: 24px; height: 24px; background: url(yellow.png) }");
    ok = ok && ::symlink(QFile::encodeName(outside + "red.png").constData(), QFile::encodeName(web + "Note.files/red.png").constData()) == 0;
    ok = ok && ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(web + "Note.files/out").constData()) == 0;
    ok = ok && ::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(web + "Linked.files").constData()) == 0;
    const QByteArray up = QDir(web).relativeFilePath(outside + "red.png").toUtf8();
    ok = ok && Write(web + "Note.html",
                     "<html><head><title>Note</title>\n<style>#s { width: 24px; height: 24px; background: url('Note.files/blue%20box.png') }"
                     "</style>\n<link rel=\"stylesheet\" href=\"Note.files/look.css\">\n</head>\n<body>\n<p>Own <img id=\"own\" "
                     "src=\"Note.files/green.png\"></p><div id=\"s\"></div><div id=\"l\"></div><p>Not shown: <img id=\"linked\" "
                     "src=\"Note.files/red.png\"> <img id=\"folder\" src=\"Note.files/out/red.png\"> <img id=\"file\" src=\"" +
                         QUrl::fromLocalFile(outside + "red.png").toEncoded() + "\"> <img id=\"up\" src=\"" + up +
                         "\"> <img id=\"other\" src=\"Other.files/red.png\"></p>\n</body>\n</html>");
    return ok && Write(web + "Linked.html", "<html><body><p>Linked <img id=\"linked\" src=\"Linked.files/red.png\"></p></body></html>");
}

}  // namespace outside_note
