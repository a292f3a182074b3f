/*
 * Paints the button strips and bar tiles in code and hands them out through one shared store.
 * Filling the store only records a drawing function for each picture; the painting runs when a
 * TLazyPixmap is first read. Strip lays three cells side by side and calls a cell painter once per
 * state. The store is built on the first call of frmImageStore and deleted by a routine that Qt
 * runs as the application object goes.
 */
#include "controls/ImageStore.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "controls/Colors.h"
#include "controls/Theme.h"

namespace {

TfrmImageStore* gStore = nullptr;

// Cell 0 normal, 1 pressed (darker, shifted a pixel), 2 disabled (grey).
void DrawCell(QPainter& p, const QRect& r, const QString& Caption, int State) {
    const QColor face = State == 2 ? QColor(0xC0, 0xC0, 0xC0) : ColorFromTColor(theme::DialogPanelColor);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, State == 1 ? face.darker(130) : face.lighter(140));
    g.setColorAt(1, State == 1 ? face.darker(110) : face.darker(115));
    QPainterPath path;
    // Inset by 1.5 so that the 1-pixel outline falls on whole pixels: at x = 1.5 it covers pixel 1
    // exactly and leaves pixel 0 white.
    path.addRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, g);
    p.setPen(QPen(State == 2 ? QColor(0x90, 0x90, 0x90) : face.darker(160), 1));
    p.drawPath(path);
    p.setFont(theme::DefaultFont(8, true));
    p.setPen(State == 2 ? QColor(0x70, 0x70, 0x70) : QColor(Qt::white));
    p.drawText(r.translated(State == 1 ? 1 : 0, State == 1 ? 1 : 0), Qt::AlignCenter, Caption);
}

void DrawCalculator(QPainter& p, const QRect& r, int State) {
    const QColor body = State == 2 ? QColor(0xB0, 0xB0, 0xB0) : ColorFromTColor(theme::DialogPanelColor);
    const QRect c = r.adjusted(6, 4, -6, -4).translated(State == 1 ? 1 : 0, State == 1 ? 1 : 0);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(body);
    p.setPen(body.darker(160));
    p.drawRoundedRect(c, 3, 3);
    p.setBrush(QColor(0xE8, 0xF4, 0xE8));
    p.drawRect(QRect(c.left() + 3, c.top() + 3, c.width() - 6, 6));
    p.setBrush(Qt::white);
    // Keys are 4 pixels wide on a 6-pixel pitch: in a 33-pixel cell the body is 21 wide and the
    // columns start at 3, 9 and 15.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRect(c.left() + 3 + col * 6, c.top() + 12 + row * 6, 4, 4));
}

// The painter is not clipped to a cell, so Draw must stay inside the rectangle it gets. With Width
// 90 the cells start at 0, 90 and 180, the offsets at which TKesButton looks for frames 0, 1 and
// 2.
QPixmap Strip(int Width, int Height, const std::function<void(QPainter&, const QRect&, int)>& Draw) {
    QPixmap pm(Width * 3, Height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    for (int state = 0; state < 3; ++state) Draw(p, QRect(state * Width, 0, Width, Height), state);
    return pm;
}

// The shading runs only from top to bottom, so tiles set side by side show no seam.
QPixmap Bar(bool Inverse) {
    QPixmap pm(64, 33);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 33);
    const QColor base = ColorFromTColor(theme::DialogPanelColor);
    g.setColorAt(0, Inverse ? base.darker(130) : base.lighter(150));
    g.setColorAt(1, Inverse ? base.lighter(150) : base.darker(130));
    p.fillRect(pm.rect(), g);
    return pm;
}

}  // namespace

QPixmap MakeButtonStrip(const QString& Caption, int Width, int Height) {
    // Capturing by reference is sound because Strip has finished calling the lambda when it
    // returns.
    return Strip(Width, Height, [&](QPainter& p, const QRect& r, int s) { DrawCell(p, r, Caption, s); });
}

const TfrmImageStore& frmImageStore() {
    if (!gStore) {
        gStore = new TfrmImageStore;
        auto strip = [](const char* Caption, int Width, int Height) {
            // The copy takes the Caption pointer, not its characters, and is used long after this
            // call, so pass string literals only.
            return TLazyPixmap([=] { return MakeButtonStrip(QString::fromUtf8(Caption), Width, Height); });
        };
        gStore->imgOKButton = strip("OK", 90, 28);
        gStore->imgCancelButton = strip("Cancel", 90, 28);
        gStore->imgMCPrintButton = strip("Print", 90, 28);
        gStore->imgAddButton = strip("Add", 79, 29);
        gStore->imgDeleteButton = strip("Delete", 79, 30);
        gStore->imgAddInfo = strip("Additional information", 189, 29);
        gStore->imgAltMCCalc = TLazyPixmap([] { return Strip(33, 34, DrawCalculator); });
        gStore->imgReturnFormNavPrev = strip("\u25C0", 28, 24);
        gStore->imgReturnFormNavNext = strip("\u25B6", 28, 24);
        gStore->imgMiniCalcTitle = TLazyPixmap([] { return Bar(false); });
        gStore->imgInverseTitleBar = TLazyPixmap([] { return Bar(true); });
        // Pixmaps must go before the application object does.
        qAddPostRoutine([] {
            delete gStore;
            gStore = nullptr;
        });
    }
    return *gStore;
}
