// The form layouts of the facsimile return pages, read from "irforms.frm":
// forms, their pages (page number, orientation, picture file) and each
// page's text boxes (rectangle in the picture's own units, font, and the
// value the file holds).
//
// The layout holds geometry: a page screen fills its own copy of a page's
// box texts (TPageValues), never the layout, so two windows showing the
// same page of two returns cannot show each other's figures.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rtl { class TTextReader; }

// A list owning its items in file order, with the current item the other
// lists of the program have (the first item after a read).
template <class T>
class TLayoutList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    T& operator[](int i) { return *FItems[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
    int CurrentIndex = -1;
    T* Current() { return CurrentIndex >= 0 && CurrentIndex < Count() ? FItems[CurrentIndex].get() : nullptr; }
    void Clear() {
        FItems.clear();
        CurrentIndex = -1;
    }
    T& Add() {
        FItems.push_back(std::make_unique<T>());
        return *FItems.back();
    }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Clears the list and reads a count, then that many items (none for a
    // count of 0 or less); the first item becomes current. A count that runs
    // past the end of the file is an EInOutError, not a run of empty items.
    void ReadText(rtl::TTextReader& F);

private:
    std::vector<std::unique_ptr<T>> FItems;
};

// One text box of a page.
struct TFormRecord {
    int Id = 0;                   // the box index, as the generator writes it; not interpreted
    std::string Kind = "S";       // "m..." a multi-line box, anything else a single line
    std::string FontName = "Arial";
    int FontSize = 9;             // points: the text's size on paper
    int FontColor = 0;            // Windows colour value $00BBGGRR
    int FontStyle = 0;            // 0 regular, 1 bold, 2 italic, 3 bold italic; others: as the box before
    std::string Reserved;         // the box's kind word ("money", "tick" ...); not interpreted
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    std::string Value;            // the file's value (six lines, each ended by CR LF, for a multi-line box)
    int RightAlign = 0;           // non-zero: right-aligned single line

    bool MultiLine() const { return !Kind.empty() && Kind[0] == 'm'; }
    void ReadText(rtl::TTextReader& F);
};
using TFormRecordList = TLayoutList<TFormRecord>;

struct TFormPage {
    int Number = 0;               // 1 to 12
    int Landscape = 0;            // non-zero: printed in landscape
    std::string MetafileName;     // the picture's file name inside "IRFORMS"
    TFormRecordList Boxes;

    void ReadText(rtl::TTextReader& F);
};
using TFormPageList = TLayoutList<TFormPage>;

struct TFormIRForm {
    std::string Name;             // "SA100"
    std::string Reserved1, Reserved2;
    TFormPageList Pages;

    void ReadText(rtl::TTextReader& F);
};

class TFormIRFormList : public TLayoutList<TFormIRForm> {
public:
    // The first form of that name, case ignored; nullptr when none.
    const TFormIRForm* FindForm(const std::string& Name) const;
};

// The first page of that number; nullptr when none.
const TFormPage* FindPage(const TFormPageList& Pages, int Number);

// Reads the layout file FileName into List: rtl::EFileError when it cannot
// be opened, rtl::EInOutError ("Invalid numeric input", naming the line in
// Line) when a number is not a number.
void LoadFormLayouts(const std::string& FileName, TFormIRFormList& List, int* Line = nullptr);

// The layouts of the running program, read once at start-up by the main
// window; nullptr before that (the page screens then show nothing).
const TFormIRFormList* FormLayouts();
void SetFormLayouts(const TFormIRFormList* List);
