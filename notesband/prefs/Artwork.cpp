/*
 * Renders installed SVG files into pixmaps, and converts colours between QColor and packed
 * integers.
 */
#include "notesband/prefs/Artwork.h"

#include "notesband/store/Options.h"

#include <QPainter>
#include <QSvgRenderer>

namespace jotband {

QPixmap ArtworkPixmap(const QString& fileName, QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap has undefined pixels, so it is cleared before it is drawn on or returned
    // undrawn.
    pixmap.fill(Qt::transparent);
    QSvgRenderer svg(TOptions::InstalledDataFolder() + fileName);
    if (svg.isValid()) {
        QPainter p(&pixmap);
        svg.render(&p);
    }
    return pixmap;
}

QColor ColorFromOption(int value) {
    const auto v = static_cast<unsigned>(value);
    // 0x000080 becomes red 128, green 0, blue 0; bits above the low 24 are dropped.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int OptionFromColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace jotband
