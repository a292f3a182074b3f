// The platform's colour values ($00BBGGRR, system colours $FF0000nn) as QColor.
#pragma once

#include <QColor>

#include "controls/ThemeValues.h"

// Low three bytes blue, green, red. A top byte of 0, 1 or 2 (plain,
// palette-index and palette-relative values) keeps the RGB part; $FF marks a
// system colour, taken from the application palette; anything else is black.
QColor ColorFromTColor(std::int64_t Color);

// The system colours the program names.
constexpr std::int64_t clBtnFace = 0xFF00000F;
constexpr std::int64_t clBtnShadow = 0xFF000010;
constexpr std::int64_t clBtnHighlight = 0xFF000014;
constexpr std::int64_t clWindow = 0xFF000005;
constexpr std::int64_t clWindowText = 0xFF000008;
constexpr std::int64_t clHighlight = 0xFF00000D;
constexpr std::int64_t clHighlightText = 0xFF00000E;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
