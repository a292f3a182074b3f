/*
 * Turns a stored colour number into a QColor: the top byte decides between a literal RGB value and
 * a lookup in the application palette, read afresh on each call so that a palette change shows at
 * the next conversion.
 */
#include "controls/Colors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorFromTColor(std::int64_t Color) {
    // Narrowing to 32 bits drops the sign extension: -16777201 becomes 0xFF00000F, the same as
    // clBtnFace, and reaches case 15.
    const auto v = static_cast<std::uint32_t>(Color);
    const unsigned top = v >> 24;
    if (top <= 2) return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    if (top != 0xFF) return QColor(Qt::black);
    const QPalette pal = QGuiApplication::palette();
    switch (v & 0xFF) {
    case 5: return pal.color(QPalette::Base);              // window background
    case 8: return pal.color(QPalette::Text);              // window text
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);           // button face
    case 16: return pal.color(QPalette::Dark);             // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);            // button highlight
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
    }
}
