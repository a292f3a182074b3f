/*
 * Copies a text while swapping placeholders for their values, and formats amounts for such texts.
 * The short FillTemplate and FillNamedTemplate both hand over to the long FillTemplate, which
 * tries the names first at each position, then a numbered placeholder, and otherwise copies one
 * character. Matching reads only the source text, so output already written has no effect on what
 * follows.
 */
#include "rtl/Template.h"

#include <algorithm>
#include <cstdio>

#include "rtl/SysUtils.h"

namespace rtl {

namespace {

char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

// Name must already be in lower case, since only Text's letters are folded.
bool MatchesAt(std::string_view Text, size_t At, std::string_view Name) {
    if (At + Name.size() > Text.size()) return false;
    for (size_t i = 0; i < Name.size(); ++i)
        if (Lower(Text[At + i]) != Name[i]) return false;
    return true;
}

}  // namespace

std::string PlaceholderName(int Index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "xvar%02d", Index);
    return buf;
}

std::string FillTemplate(std::string_view Text, const std::vector<std::string>& Values) {
    return FillTemplate(Text, Values, TPlaceholderDigits::Fixed);
}

std::string FillTemplate(std::string_view Text, const std::vector<std::string>& Values, TPlaceholderDigits Digits,
                         const std::vector<TNamedValue>& Names) {
    // Lower-cased copies in the order of Names, so one index serves both lists.
    std::vector<std::string> names;
    names.reserve(Names.size());
    for (const TNamedValue& n : Names) {
        std::string lower = n.Name;
        for (char& c : lower) c = Lower(c);
        names.push_back(std::move(lower));
    }
    std::string out;
    out.reserve(Text.size());
    size_t i = 0;
    while (i < Text.size()) {
        size_t best = names.size();
        for (size_t n = 0; n < names.size(); ++n) {
            // An empty name would match everywhere and move i by nothing, so the loop would never
            // end.
            if (names[n].empty() || !MatchesAt(Text, i, names[n])) continue;
            // Of two equal names the first is kept, as only a longer one replaces it.
            if (best == names.size() || names[n].size() > names[best].size()) best = n;
        }
        if (best < names.size()) {
            out += Names[best].Text;
            i += names[best].size();
            continue;
        }
        if (MatchesAt(Text, i, "xvar")) {
            size_t digits = 0;
            while (i + 4 + digits < Text.size() && Text[i + 4 + digits] >= '0' && Text[i + 4 + digits] <= '9')
                ++digits;
            long index = -1;
            size_t used = 0;
            if (Digits == TPlaceholderDigits::Fixed) {
                // The index: two digits, or three from 100 on.
                digits = std::min<size_t>(digits, 3);
                // "xvar105" gives 105, but "xvar012" reads as 12, below 100, so it falls to two
                // digits: index 1, with the "2" left as text.
                if (digits == 3 && std::stoi(std::string(Text.substr(i + 4, 3))) >= 100) {
                    index = std::stoi(std::string(Text.substr(i + 4, 3)));
                    used = 3;
                } else if (digits >= 2) {
                    index = std::stoi(std::string(Text.substr(i + 4, 2)));
                    used = 2;
                }
            } else if (digits > 0) {
                // Every digit; a number too long to be an index is no index.
                index = 0;
                for (size_t d = 0; d < digits && index >= 0; ++d) {
                    index = index * 10 + (Text[i + 4 + d] - '0');
                    // Stops the loop before a long run of digits can overflow index.
                    if (index > 1000000) index = -1;
                }
                used = digits;
            }
            if (index >= 0 && static_cast<size_t>(index) < Values.size()) {
                out += Values[static_cast<size_t>(index)];
                i += 4 + used;
                continue;
            }
        }
        out += Text[i++];
    }
    return out;
}

std::string TemplateAmount(double Value) {
    // An empty zero section would take the positive one and show 0.00, so zero is caught here;
    // -0.004 also gives an empty text.
    if (RoundDecimal(Value, 2).Zero) return {};
    return FormatFloat("\xA3#,##0.00;\xA3(#,##0.00);;", Value);
}

std::string FillNamedTemplate(std::string_view Text, const std::vector<TNamedValue>& Names) {
    // With no values every index fails the bounds test, so each numbered placeholder is copied
    // unchanged.
    return FillTemplate(Text, {}, TPlaceholderDigits::All, Names);
}

}  // namespace rtl
