// The program's theme: the fonts it names, the colours of screens,
// calculators, dialogs and grids, and the platform's "Tag" of a control.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "controls/ThemeValues.h"

class QTableView;
class QWidget;

namespace theme {

// The fonts the program names. They are seldom installed on Linux, so each
// maps to a metric-compatible font of the system (see SubstituteFamily).
inline constexpr const char* Verdana = "Verdana";
inline constexpr const char* Arial = "Arial";
inline constexpr const char* CourierNew = "Courier New";

// The installed family drawn for a named font: "Verdana" -> "DejaVu Sans",
// "Arial" -> "Liberation Sans", "Courier New" -> "Liberation Mono"; any other
// name is returned as it is.
QString SubstituteFamily(const QString& Name);
// Registers the three substitutions with Qt's font matching, once. Call it
// after the application object exists; Font() calls it too.
void InstallFontSubstitutes();
// A font of the named family (the substitute as fallback) in points.
QFont Font(const QString& Name, int PointSize, bool Bold = false);
// DefaultFontName at the given size.
QFont DefaultFont(int PointSize = 9, bool Bold = false);

// Colours of the theme values (controls/ThemeValues.h) and of the fixed looks.
QColor DefaultFontColor();
QColor EntryTextColor();
QColor BackgroundColor();
QColor EntryFieldColor();
constexpr TColor DialogPanelColor = 0x999900;   // title panels of the small dialogs
constexpr TColor PagePanelColor = 0xADD6DC;     // the return pages' tool panel
constexpr TColor LockedCellColor = 15000763;    // grid heading cells ($E4E4BB)
constexpr TColor HintFillColor = 0x02F0FFFF;    // the hint window's fill

// Colours one widget: background (filled when Fill) and text.
void SetColors(QWidget* W, const QColor& Back, const QColor& Text, bool Fill = true);
// The shared grid look: locked heading cells in LockedCellColor with purple
// text, editing text in EntryTextColor, white beyond the cells, no row or
// column resizing.
void ApplyGridLook(QTableView* Grid);

}  // namespace theme

// The platform's Tag of a control, kept as the dynamic property "tag":
// 1-3 choose the standard button pictures, 99 keeps a label's colour.
int Tag(const QObject* O);
void SetTag(QObject* O, int Tag);
