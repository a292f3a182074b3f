// Where each amount of a return is entered, so that a message about a figure
// of a ".tax" file names the screen and the entry a user knows rather than
// the element the file stores it under.
//
// An amount is found by its path in the document: the element names of the
// blocks and lists that hold it, then its own, "/"-separated
// ("Income/Employment/JobList/Job/JobGrossIncome"). The table of places is
// written from the screens' field tables, grids and calculators by
// tools/make_amount_places.cpp (AmountPlacesTable.cpp); a test of the
// screens checks that it says what the screens do.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class EAmountRefused;
class TTaxDocument;

struct TAmountPlace {
    const char* Path;
    const char* Screen;       // the screen, as the navigator names it
    const char* Calculator;   // the calculator of the screen the amount is entered in, or ""
    const char* Entry;        // the label or column heading, with the box of the paper return
    const char* Record;       // what one of the records or rows holding it is called ("employer", "row"), or ""
};

// Every place, sorted by path.
std::span<const TAmountPlace> AmountPlaces();
const TAmountPlace* FindAmountPlace(std::string_view Path);

// Where Field lies in Doc: its path, and which item (from 1) of the
// innermost list holding it; an empty path when Doc holds no such field.
struct TAmountPath {
    std::string Path;
    int Item = 0;
    // The amounts before it in the block holding it, in file order, nearest last.
    std::vector<std::string> Before;
};
TAmountPath AmountPathOf(TTaxDocument& Doc, const double* Field);

// The words naming where Field (of the element Name) is entered in Doc:
// '"Taxable income (Q1.8)" on the screen "Income and tax paid" (record 2)'.
// Falls back on the element name, and on the screen of the amounts before
// it in its block, for an amount no screen shows:
// 'CapAllTotal (kept with the screen "Capital allowances", which does not show it)'.
std::string AmountPlaceWords(TTaxDocument& Doc, const double* Field, const char* Name);

// The message refusing a ".tax" file for the amount E, read into Doc: the
// figure, where it is entered, and the range the program takes.
std::string AmountRefusal(TTaxDocument& Doc, const EAmountRefused& E);
