/*
 * Stores one text per layout box and formats the figures written into them. The number of boxes is
 * fixed at construction; later writes replace texts but never add a box.
 */
#include "pages/PageValues.h"

#include "rtl/SysUtils.h"

TPageValues::TPageValues(const TFormPage& Page) {
    FTexts.reserve(static_cast<size_t>(Page.Boxes.Count()));
    for (const auto& box : Page.Boxes) FTexts.push_back(box->Value);
}

void TPageValues::Clear() {
    // Only the texts go: the box count and both index sets stay, so they gather over repeated
    // fills.
    for (std::string& t : FTexts) t.clear();
}

void TPageValues::SetBoxText(int Index, std::string Text) {
    if (Index < 0 || Index >= Count()) {
        FMissing.insert(Index);
        return;
    }
    // The index stays in FWritten even if a later call empties the box again.
    if (!Text.empty()) FWritten.insert(Index);
    FTexts[static_cast<size_t>(Index)] = std::move(Text);
}

namespace pagefmt {

std::string MB(double Amount) { return rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00); ", Amount); }
std::string M0(double Amount) {
    // The pattern's empty zero section would take the positive one; this
    // format leaves a zero empty.
    if (rtl::RoundDecimal(Amount, 2).Zero) return {};
    return rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00);;", Amount);
}
std::string Tick(bool Ticked) { return Ticked ? std::string(1, TickChar) : std::string(); }

std::string Lines(const TStringList& L) {
    std::string out;
    for (const std::string& s : L) {
        out += s;
        out += "\r\n";
    }
    return out;
}

std::string Count(double N) { return rtl::FormatFloat("#######", N); }

std::string Date(const std::string& S) {
    // A text of blanks and slashes, such as "  /  /    ", gives an empty box; an empty text does
    // too.
    return S.find_first_not_of(" /") == std::string::npos ? std::string() : S;
}

}  // namespace pagefmt
