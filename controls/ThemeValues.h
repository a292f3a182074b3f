// The program-wide theme values and printing state that both programs' windows
// share. Plain values, no Qt, so the dialogs and tests can set them freely.
#pragma once

#include <cstdint>
#include <string>

// A colour as the platform stores it: $00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor clPurple = 0x800080;
constexpr TColor clWhite = 0xFFFFFF;

// The theme of the screens, calculators and HTML views.
extern std::string DefaultFontName;   // "Verdana"
extern TColor DefaultFontColor;       // clPurple
extern TColor EntryTextColor;         // 128, a dark red
extern TColor BackgroundColor;        // clWhite
extern TColor EntryFieldColor;        // clWhite

// Set by the print progress dialog's Cancel; print loops stop at the next sheet.
extern bool PrintAborted;
// Whether "Add item" asks for confirmation first (the user can turn it off).
extern bool ShowAddItemWarning;
