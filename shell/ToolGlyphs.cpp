/*
 * Draws the tool button pictures with QPainter calls, so no image files are needed. ToolGlyph
 * prepares a transparent pixmap of 24 by 24 and passes a painter and the kind to Draw, which picks
 * one branch by the kind's text. The coordinates are pixmap units, and later shapes cover earlier
 * ones, so the order of the calls is part of each picture.
 */
#include "shell/ToolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(0x40, 0x00, 0x40);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kTeal(0x00, 0x99, 0x99);

// The top right corner is cut off by 5 units: for {5, 2, 14, 19} the cut runs from (14, 2) to (19,
// 7). The brush and pen set here stay on the painter, so a branch that draws other shapes
// afterwards must set its own.
void Page(QPainter& p, const QRectF& r, const QColor& Fill = Qt::white) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Fill);
    p.setPen(QPen(kInk, 1.2));
    p.drawPath(path);
}

// Kind must match exactly, case included. Any other text draws nothing, and the button then gets a
// fully transparent icon.
void Draw(QPainter& p, const QString& Kind) {
    p.setRenderHint(QPainter::Antialiasing);
    if (Kind == "new") {
        Page(p, {5, 2, 14, 19});
        p.setPen(QPen(kTeal, 2));
        p.drawLine(QPointF(17, 15), QPointF(17, 23));
        p.drawLine(QPointF(13, 19), QPointF(21, 19));
    } else if (Kind == "open") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xF0, 0xD0, 0x70));
        p.drawRect(QRectF(2, 7, 18, 13));
        p.setBrush(QColor(0xF8, 0xE0, 0x90));
        // The slanted front covers most of the back, which shows from y 7 to 11 and in a small
        // wedge at the left.
        p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
    } else if (Kind == "save") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPurple);
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(QRectF(7, 14, 10, 7));
    } else if (Kind == "print") {
        Page(p, {7, 2, 10, 8});
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xB0, 0xB0, 0xB0));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        Page(p, {6, 14, 12, 8});
    } else if (Kind == "cut") {
        p.setPen(QPen(kInk, 1.6));
        p.drawLine(QPointF(7, 3), QPointF(15, 15));
        p.drawLine(QPointF(17, 3), QPointF(9, 15));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
        p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
    } else if (Kind == "copy") {
        Page(p, {3, 2, 12, 15});
        // Drawn second, this sheet hides the first from x 9 to 15 and y 7 to 17 and so lies on
        // top.
        Page(p, {9, 7, 12, 15});
    } else if (Kind == "paste") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xC0, 0x90, 0x50));
        p.drawRoundedRect(QRectF(3, 4, 15, 18), 2, 2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(7, 2, 7, 4));
        Page(p, {10, 9, 11, 13});
    } else if (Kind == "navigator") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPurple);
        p.drawRect(QRectF(3, 3, 6, 5));
        p.setBrush(kTeal);
        p.drawRect(QRectF(12, 10, 6, 5));
        p.drawRect(QRectF(12, 17, 6, 5));
        p.drawLine(QPointF(6, 8), QPointF(6, 19));
        p.drawLine(QPointF(6, 12.5), QPointF(12, 12.5));
        p.drawLine(QPointF(6, 19.5), QPointF(12, 19.5));
    } else if (Kind == "help") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kTeal);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        // The question mark drawn as lines, not text: no font is loaded for one glyph.
        QPainterPath mark;
        mark.moveTo(8.5, 9.5);
        mark.cubicTo(8.5, 5.5, 15.5, 5.5, 15.5, 9.5);
        mark.cubicTo(15.5, 12, 12, 12, 12, 15);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(mark);
        // With the white pen of 2.4 still set, the dot's radius would grow from 1.5 to 2.7.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 18.2), 1.5, 1.5);
    } else if (Kind == "guide") {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPurple);
        p.drawRect(QRectF(4, 2, 16, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 5, 10, 4));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(QPointF(7, 2), QPointF(7, 22));
    }
}

}  // namespace

QIcon ToolGlyph(const QString& Kind) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap goes into the icon, so it is not
        // copied while being painted on.
        QPainter p(&pm);
        Draw(p, Kind);
    }
    return QIcon(pm);
}
