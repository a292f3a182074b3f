// Draws the pictures of the installed HTML pages:
//     make_html_pictures <folder>
// banner.bmp (the start page's title), sectionbar.jpg (the section pages'
// title bar), goback.jpg (the "back" button of the start page's own pages)
// and start_*.bmp (the start page's action pictures, from the tool glyphs).
// The start page's pictures are uncompressed bitmaps: the program shows that
// page as it starts, and a bitmap is read without decoding.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

#include "shell/ToolGlyphs.h"

namespace {

// Paints pictures in memory and writes them to the folder named on the command line. Bar, GoBack
// and Action each return a finished QImage, main pairs the images with file names, and Save writes
// them and reports failures, which main turns into the exit code. The two colours are shared by
// the drawing functions, so the bars, the button and the discs keep one palette.
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kTeal(0x00, 0x99, 0x99);

// A ".jpg" name is written as JPEG at quality 92; for other names Qt takes the format from the
// suffix.
bool Save(const QImage& Image, const QDir& Folder, const char* Name) {
    const QString file = Folder.filePath(Name);
    const bool ok = file.endsWith(".jpg") ? Image.save(file, "JPG", 92) : Image.save(file);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", Name);
    return ok;
}

QImage Bar(int Width, int Height, const QString& Title, const QString& Subtitle) {
    QImage img(Width, Height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, Width, 0);
    g.setColorAt(0, kPurple);
    g.setColorAt(1, kTeal);
    p.fillRect(img.rect(), g);
    // A band of faint diagonal lines, a paper-form hint.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Each line rises from the bottom edge to the top, Height pixels to the right. Starting at
    // -Height covers the top left corner, which would stay bare if x began at 0.
    for (int x = -Height; x < Width; x += 14) p.drawLine(x, Height, x + Height, 0);
    if (!Title.isEmpty()) {
        QFont f("DejaVu Sans");
        f.setBold(true);
        // With a subtitle, a 96 pixel bar gets a 32 pixel title in its upper 57 rows and a 16
        // pixel subtitle below; without one the title is centred over the full height.
        f.setPixelSize(Height / (Subtitle.isEmpty() ? 2 : 3));
        p.setFont(f);
        p.setPen(QColor(0, 0, 0, 90));
        const QRect titleRect(20, 0, Width - 40, Subtitle.isEmpty() ? Height : Height * 3 / 5);
        // The translucent shadow goes first, so that the white title lies over it.
        p.drawText(titleRect.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, Title);
        p.setPen(Qt::white);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, Title);
    }
    if (!Subtitle.isEmpty()) {
        QFont f("DejaVu Sans");
        f.setPixelSize(Height / 6);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(22, Height * 3 / 5, Width - 40, Height * 2 / 5 - 8), Qt::AlignLeft | Qt::AlignTop,
                   Subtitle);
    }
    return img;
}

QImage GoBack() {
    QImage img(96, 28, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kPurple, 1.5));
    p.setBrush(QColor(0xF4, 0xE8, 0xF4));
    // Inset by one pixel, so that the outer half of the 1.5 pixel outline still fits in the image.
    p.drawRoundedRect(QRectF(1, 1, 94, 26), 6, 6);
    p.setBrush(kPurple);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(20, 6), QPointF(20, 22)}));
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(kPurple);
    p.drawText(QRect(24, 0, 68, 28), Qt::AlignCenter, "Back");
    return img;
}

QImage Action(const QString& Glyph) {
    QImage img(56, 56, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTeal, 2));
    p.setBrush(QColor(0xE6, 0xF4, 0xF4));
    p.drawEllipse(QRectF(2, 2, 52, 52));
    p.drawPixmap(QRect(12, 12, 32, 32), ToolGlyph(Glyph).pixmap(24, 24).scaled(32, 32, Qt::KeepAspectRatio,
                                                                                 Qt::SmoothTransformation));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts and pixmaps need the application object. It also removes the options Qt knows from
    // argc, so the count is checked after it.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) return 1;
    bool ok = Save(Bar(620, 96, "Brenmor 2002", "Self Assessment tax returns for 2001-02"), folder, "banner.bmp");
    // Save stands before "&& ok", so the remaining pictures are still written after one has
    // failed.
    ok = Save(Bar(620, 36, QString(), QString()), folder, "sectionbar.jpg") && ok;
    ok = Save(GoBack(), folder, "goback.jpg") && ok;
    // Pairs of file name and glyph name; the two can differ, as "start_submit.bmp" uses "print".
    const char* actions[][2] = {{"start_new.bmp", "new"},       {"start_open.bmp", "open"},
                                {"start_help.bmp", "help"},     {"start_submit.bmp", "print"},
                                {"start_web.bmp", "guide"}};
    for (auto& a : actions) ok = Save(Action(a[1]), folder, a[0]) && ok;
    return ok ? 0 : 1;
}
