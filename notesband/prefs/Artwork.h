// The add-in's own pictures, drawn from the SVG files installed in its data
// folder ("splashicon.svg", "about.svg").
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace jotband {

// The picture file drawn at size; a transparent picture of that size when
// the file is missing or unreadable.
QPixmap ArtworkPixmap(const QString& fileName, QSize size);

// A colour value as the options keep it ($00BBGGRR) and back.
QColor ColorFromOption(int value);
int OptionFromColor(const QColor& color);

}  // namespace jotband
