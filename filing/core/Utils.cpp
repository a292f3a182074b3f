/*
 * Formats amounts, dates and flags as text, and strips, wraps, splits and joins strings. The
 * functions keep no state of their own and return new strings or lists, so they can be called in
 * any order.
 */
#include "filing/core/Utils.h"

#include "rtl/SysUtils.h"

namespace fbi {

std::string FormatMoneyXML(double Amount) { return rtl::FormatFloat("0.00;-0.00;0.00", Amount); }

std::string FormatDateXML(const std::string& Date) {
    // The checks come first, so StrToDate sees only text that IsValidDate accepts.
    if (Date == BlankDate() || !IsValidDate(Date)) return {};
    return rtl::FormatDateTime("yyyy-mm-dd", rtl::StrToDate(Date));
}

std::string FlagToYesNo(int Flag) { return Flag == 1 ? "yes" : "no"; }

std::string BoolToYesNo(bool Value) { return Value ? "yes" : "no"; }

bool IsNumericText(const std::string& Text) {
    for (char c : Text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 8)) return false;
    return true;
}

std::string StripCharacters(const std::string& Text, const std::string& Chars) {
    std::string s = Text;
    for (char c : Chars) RemoveChar(s, std::string(1, c));
    return s;
}

std::string StripReference(const std::string& Text) { return StripCharacters(Text, "/- "); }

std::string WrapText(const std::string& Text, int Width) {
    // Ruling out zero here also keeps the division and the loop step below valid.
    if (Width <= 0 || static_cast<size_t>(Width) >= Text.size()) return Text;
    const size_t w = static_cast<size_t>(Width);
    std::string out;
    out.reserve(Text.size() + 2 * (Text.size() / w + 1));
    for (size_t at = 0; at < Text.size(); at += w) {
        out.append(Text, at, w);
        // With Width 5, 12 characters give pieces of 5, 5 and 2 with two line ends; 10 characters
        // end in CR LF.
        if (at + w <= Text.size()) out += "\r\n";
    }
    return out;
}

TStringList TextToLines(const std::string& Text) {
    TStringList lines;
    size_t p = 0;
    const size_t n = Text.size();
    while (p < n) {
        const size_t start = p;
        while (p < n && Text[p] != '\r' && Text[p] != '\n') ++p;
        lines.emplace_back(Text, start, p - start);
        // Taking CR and then LF makes the pair one line end; LF followed by CR counts as two.
        if (p < n && Text[p] == '\r') ++p;
        if (p < n && Text[p] == '\n') ++p;
    }
    return lines;
}

// Line ends are normalised on a round trip: "a", LF, "b" comes back with CR LF after both lines.
std::string LinesToText(const TStringList& Lines) {
    std::string s;
    for (const std::string& l : Lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

}  // namespace fbi
