#include "model/Utils.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "rtl/SysUtils.h"

using namespace rtl;

namespace {
const char kMemoTerminator = static_cast<char>(255);
}

void RemoveChar(std::string& S, const std::string& Ch) {
    if (Ch.size() != 1) return;
    std::string r;
    r.reserve(S.size());
    for (char c : S)
        if (c != Ch[0]) r += c;
    S = std::move(r);
}

std::string StripChars(std::string_view S, std::string_view Chars) {
    std::string r;
    r.reserve(S.size());
    for (char c : S)
        if (Chars.find(c) == std::string_view::npos) r += c;
    return r;
}

std::string BlankDate() {
    char s = FormatSettings().DateSeparator;
    return std::string("  ") + s + "  " + s + "    ";
}

std::string BlankDateShort() {
    char s = FormatSettings().DateSeparator;
    return std::string("  ") + s + "  " + s + "  ";
}

bool IsValidDate(const std::string& S) {
    if (S.empty() || S == BlankDate() || S == BlankDateShort()) return false;
    TDateTime d;
    if (!TryStrToDate(S, d)) return false;
    char sep = FormatSettings().DateSeparator;
    return S != std::string("30") + sep + "12" + sep + "1899";
}

void WriteFlatText(TTextWriter& F, std::string_view s) {
    if (std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        F.Write(s);
        return;
    }
    std::string t(s);
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    F.Write(t);
}

void WriteTextLines(TTextWriter& F, const TStringList& List) {
    if (List.empty()) {
        F.WriteLine(std::string(1, kMemoTerminator));
        return;
    }
    for (size_t i = 0; i < List.size(); ++i) {
        const std::string& line = List[i];
        WriteFlatText(F, line);
        if (i + 1 == List.size())
            F.WriteLine(std::string_view(&kMemoTerminator, 1));
        else if (!line.empty() && line.back() == kMemoTerminator)
            F.WriteLine(" ");
        else
            F.WriteLine({});
    }
}

void ReadTextLines(TTextReader& F, TStringList& List, double Version) {
    const char t = Version >= 4 ? kMemoTerminator : '?';
    List.clear();
    for (;;) {
        if (F.Eof()) {
            // No terminator before the end: keep what was read. A memo at
            // the very end still holds one line, as an empty memo does.
            if (List.empty()) List.emplace_back();
            return;
        }
        std::string& line = List.emplace_back();
        F.ReadLineInto(line);
        if (!line.empty() && line.back() == t) break;
    }
    List.back().pop_back();
}

std::string NormaliseDate(const std::string& S, int Pivot) {
    if (S.size() < 6) return BlankDate();
    if (S.size() >= 10) return S;
    int yy = StrToInt(S.substr(6, 2));
    int year = yy < Pivot ? yy + 2000 : yy + 1900;
    char sep = FormatSettings().DateSeparator;
    return S.substr(0, 2) + sep + S.substr(3, 2) + sep + std::to_string(year);
}

std::string FilterMemoText(const std::string& S) { return S; }

std::string WithMore(const std::string& Name, const std::string& More) {
    auto shows = [](const std::string& T) { return T.find_first_not_of(" \t\r\n") != std::string::npos; };
    if (!shows(More)) return Name;
    if (!shows(Name)) return More;
    return Name + " - " + More;
}

std::string ReplaceAll(const std::string& Find, const std::string& S, const std::string& With) {
    if (Find.empty()) return S;
    const std::string uFind = UpperCase(Find);
    const size_t n = Find.size();
    if (UpperCase(With).find(uFind) != std::string::npos) {
        // With holds Find: one pass, continuing after each inserted text.
        std::string r, u = UpperCase(S);
        size_t from = 0;
        for (;;) {
            size_t p = u.find(uFind, from);
            if (p == std::string::npos) break;
            r += S.substr(from, p - from);
            r += With;
            from = p + n;
        }
        return r + S.substr(from);
    }
    // Rescan until no Find is left. A new occurrence can only overlap the
    // inserted text, so the scan may resume just before it; the cap is a
    // guard against pathological inputs that keep re-forming Find.
    std::string r = S;
    std::string u = UpperCase(r);
    size_t from = 0;
    size_t steps = 0;
    const size_t cap = 4 * (S.size() + 16) * (With.size() + 1);
    for (;;) {
        size_t p = u.find(uFind, from);
        if (p == std::string::npos) return r;
        r.replace(p, n, With);
        u.replace(p, n, UpperCase(With));
        from = p >= n - 1 ? p - (n - 1) : 0;
        if (++steps > cap) return r;
    }
}

namespace {
// Which characters go out as "xx" and their code.
struct TCodedChars {
    bool Coded[256] = {};
    TCodedChars() {
        for (unsigned char c : std::string_view(";!\"#$%()*+,/:<=>?@[\\]^_`{|}~")) Coded[c] = true;
        for (int code = 161; code <= 255; ++code) Coded[code] = true;
    }
};
const TCodedChars kCoded;

// Case-blind match of the marker text at S[i].
bool IsAmpersandMarker(std::string_view S, size_t i) {
    static constexpr std::string_view kMarker = "xxxampersand";
    if (S.size() - i < kMarker.size()) return false;
    for (size_t k = 0; k < kMarker.size(); ++k) {
        char c = S[i + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != kMarker[k]) return false;
    }
    return true;
}
}  // namespace

// One pass with the result of the receiving system's rules: "&" (and the
// text "xxxampersand" in any letter case, the marker those rules use for
// it) becomes "&amp;", "'" becomes "&apos;", and each punctuation character
// of the list and each character from 161 up becomes "xx" and its code.
std::string EncodeSpecialChars(const std::string& S) {
    std::string out;
    out.reserve(S.size() + S.size() / 4);
    for (size_t i = 0; i < S.size(); ++i) {
        const char c = S[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '\'') {
            out += "&apos;";
        } else if (kCoded.Coded[u]) {
            char code[8] = {'x', 'x'};
            const auto r = std::to_chars(code + 2, code + sizeof code, static_cast<int>(u));
            out.append(code, r.ptr);
        } else if ((c == 'x' || c == 'X') && IsAmpersandMarker(S, i)) {
            out += "&amp;";
            i += 11;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsValidReference(const std::string& S) {
    if (S.empty() || S.size() > 17) return false;
    for (char c : S) {
        bool ok = c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return false;
    }
    return true;
}

bool IsAllDigits(const std::string& S) {
    for (char c : S)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string FormatMoneyHTML(double X) {
    if (X == 0) return "&#160;";
    return "&#163;" + FormatFloat("0.00;-0.00; ", X);
}

std::string FlagToText(int Flag) { return Flag == 1 ? "true" : "false"; }

const char* const MaritalStatusNames[5] = {"Single", "Married", "Separated", "Divorced", "Widowed"};

std::string MaritalStatusName(int Code) {
    return Code >= 0 && Code <= 4 ? MaritalStatusNames[Code] : std::string();
}
