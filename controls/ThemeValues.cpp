/*
 * Gives the shared theme and printing globals their start values, before any window changes them.
 */
#include "controls/ThemeValues.h"

std::string DefaultFontName = "Verdana";
TColor DefaultFontColor = clPurple;
TColor EntryTextColor = 128;
TColor BackgroundColor = clWhite;
TColor EntryFieldColor = clWhite;
bool PrintAborted = false;
bool ShowAddItemWarning = true;
