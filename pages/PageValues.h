// One page screen's own texts for the boxes of one layout page, and the
// formats the fill code writes figures with.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "pages/formrec.h"
#include "model/Utils.h"

class TPageValues {
public:
    TPageValues() = default;
    // As many boxes as the layout page has, each holding the file's value.
    explicit TPageValues(const TFormPage& Page);

    int Count() const { return static_cast<int>(FTexts.size()); }
    const std::string& Text(int Index) const { return FTexts[static_cast<size_t>(Index)]; }
    const std::vector<std::string>& Texts() const { return FTexts; }

    // Empties every box.
    void Clear();
    // Sets the text of box Index (0-based, in the layout's order); an empty
    // text clears it. An index the layout page does not have is not written
    // but remembered (MissingBoxes), so a page whose layout is too short for
    // its fill shows what it could and says so once, instead of failing.
    void SetBoxText(int Index, std::string Text);

    // Indices written with a non-empty text since construction (the
    // agreement of layout and fill code is tested on it).
    const std::set<int>& Written() const { return FWritten; }
    // Indices a fill asked for that the layout page lacks.
    const std::set<int>& MissingBoxes() const { return FMissing; }

private:
    std::vector<std::string> FTexts;
    std::set<int> FWritten;
    std::set<int> FMissing;
};

// The texts the fills write (Windows-1252, as the model holds text).
namespace pagefmt {

// Money, zero shown as one blank: "£#,##0.00;£(#,##0.00); ".
std::string MB(double Amount);
// Money, zero left empty: "£#,##0.00;£(#,##0.00);;".
std::string M0(double Amount);
// The tick: the one character of code 252 when Ticked, else empty.
std::string Tick(bool Ticked);
// Each line followed by CR LF.
std::string Lines(const TStringList& L);
// A count by "#######" (zero empty).
std::string Count(double N);
// A date as stored, but a date field left blank (only its separators) as
// an empty box.
std::string Date(const std::string& S);

// The one character a tick box holds.
inline constexpr char TickChar = '\xFC';

}  // namespace pagefmt
