// Where every amount the screens and calculators take is entered, from their
// field tables, grids and calculators: what model/AmountPlacesTable.cpp
// holds for the messages of the model (tools/make_amount_places.cpp writes
// it from here, and a test checks the two agree).
#pragma once

#include <string>
#include <vector>

struct TScreenAmountPlace {
    std::string Path, Screen, Calculator, Entry, Record;   // Windows-1252, as TAmountPlace
};

// Sorted by path; an amount shown in several places is named by the first
// of: a screen's field, a screen's grid, a calculator.
std::vector<TScreenAmountPlace> ScreenAmountPlaces();
