// The number formatting worked out plainly on strings, kept as the reference
// the faster code is compared with.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/SysUtils.h"

namespace ref {
using namespace rtl;

// Rounds half away from zero on the shortest decimal text that reads back as the same double, so
// 2.675 at two decimals gives 2.68. The sign is dropped and left to the caller, and infinities and
// NaN count as zero.
inline TDecimalParts RoundDecimal(double v, int decimals) {
    TDecimalParts r;
    if (decimals < 0) decimals = 0;
    double a = std::fabs(v);
    if (!std::isfinite(a)) a = 0;
    // The longest fixed text is that of the tiny values, about 326 characters, and the largest
    // double has 309 digits, so the result fits.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    std::string ip, fp;
    auto dot = text.find('.');
    if (dot == std::string::npos) {
        ip = text;
    } else {
        ip = text.substr(0, dot);
        fp = text.substr(dot + 1);
    }
    // This must be read before the resize below cuts the digit off. The first dropped digit alone
    // decides: 0.0049999999 at two decimals has a 4 there and stays 0.00.
    bool roundUp = static_cast<int>(fp.size()) > decimals && fp[decimals] >= '5';
    fp.resize(decimals, '0');
    if (roundUp) {
        // Both parts are joined so that a carry can cross the point. For 999.995 at two decimals
        // "99999" turns to "00000", a 1 goes in front, and "100000" splits into "1000" and "00".
        std::string all = ip + fp;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0)
            all[i] = static_cast<char>(all[i] + 1);
        else
            all.insert(all.begin(), '1');
        // The split is counted from the end, because the carry may have made the integer part one
        // digit longer.
        ip = all.substr(0, all.size() - decimals);
        fp = all.substr(all.size() - decimals);
    }
    // A value below 1 ends with no integer digits at all, so the caller decides whether a 0 is
    // shown before the point.
    size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? std::string() : ip.substr(nz);
    r.IntDigits = ip;
    r.FracDigits = fp;
    // Zero refers to the rounded value: 0.004 is zero at two decimals but not at three.
    r.Zero = ip.empty() && fp.find_first_not_of('0') == std::string::npos;
    return r;
}


namespace {
struct TSection {
    std::string Prefix, Suffix;
    bool HasDigits = false;
    bool Thousands = false;
    int MinInt = 0;
    // Decimals up to the last '0' placeholder are always shown, and those after it up to MaxFrac
    // only if not trailing zeros. "0.0#" gives 1 and 2.
    int MinFrac = 0;
    int MaxFrac = 0;
};

// A semicolon inside quotes does not split. The quotes stay in the text, as Analyse still needs
// them, and there is at least one section even for an empty pattern.
std::vector<std::string> SplitSections(std::string_view pattern) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.back() += c;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Text before the first placeholder becomes the prefix and text after the digits the suffix. Once
// text has followed the digits, later placeholder characters are plain text too: "0 of 0" has one
// digit place and the suffix " of 0".
TSection Analyse(const std::string& sec) {
    TSection s;
    bool afterPoint = false;
    bool afterDigits = false;   // past the last placeholder seen so far
    std::string literal;
    auto flushLiteral = [&] {
        if (!s.HasDigits)
            s.Prefix += literal;
        else
            s.Suffix += literal;
        literal.clear();
    };
    for (size_t i = 0; i < sec.size(); ++i) {
        char c = sec[i];
        if (c == '"' || c == '\'') {
            size_t j = sec.find(c, i + 1);
            // A quote that is never closed takes the rest of the section as text.
            if (j == std::string::npos) j = sec.size();
            literal += sec.substr(i + 1, j - i - 1);
            i = j;
            continue;
        }
        bool placeholder = c == '0' || c == '#' || c == ',' || c == '.';
        if (placeholder && !(afterDigits && !literal.empty())) {
            // This comes before HasDigits is set, since flushLiteral uses that flag to choose
            // between prefix and suffix.
            if (!literal.empty()) flushLiteral();
            s.HasDigits = true;
            if (c == '.') {
                afterPoint = true;
            } else if (c == ',') {
                // Where the comma stands does not matter. Any comma before the point turns on
                // grouping by threes.
                if (!afterPoint) s.Thousands = true;
            } else if (afterPoint) {
                ++s.MaxFrac;
                // A '0' also makes the '#' places before it compulsory, so "0.#0" always shows two
                // decimals.
                if (c == '0') s.MinFrac = s.MaxFrac;
            } else if (c == '0') {
                ++s.MinInt;
            } else if (s.MinInt > 0) {
                ++s.MinInt;   // "0#" still shows both digits
            }
            afterDigits = true;
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return s;
}

// A pattern taken apart once: its three sections, the second and third
// only when present and not empty.
struct TPattern {
    TSection Positive, Negative, Zero;
    bool HasNegative = false, HasZero = false;
};

TPattern ParsePattern(std::string_view pattern) {
    std::vector<std::string> secs = SplitSections(pattern);
    TPattern p;
    p.Positive = Analyse(secs[0]);
    p.HasNegative = secs.size() >= 2 && !secs[1].empty();
    if (p.HasNegative) p.Negative = Analyse(secs[1]);
    // A single space is not empty: it becomes a section with a prefix and no digits, which prints
    // a zero value as one space.
    p.HasZero = secs.size() >= 3 && !secs[2].empty();
    if (p.HasZero) p.Zero = Analyse(secs[2]);
    return p;
}

void AppendGrouped(std::string& out, const std::string& digits, char sep) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        // Counting the digits still to come puts the separators right from the end: in "1234567"
        // they follow the 1, with 6 left, and the 4, with 3 left.
        const size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += sep;
    }
}

// The section with the value's digits rounded to its decimals (p).
void AppendSection(std::string& out, const TSection& s, const TDecimalParts& p) {
    out += s.Prefix;
    if (s.HasDigits) {
        const TFormatSettings& fs = FormatSettings();
        const std::string& ip = p.IntDigits;
        // The zeros are added before grouping so that they are grouped as well: 12.5 under
        // "000,000.000" gives "000,012.500".
        const size_t pad = static_cast<int>(ip.size()) < s.MinInt ? s.MinInt - ip.size() : 0;
        if (s.Thousands && pad > 0) {
            std::string padded(pad, '0');
            padded += ip;
            AppendGrouped(out, padded, fs.ThousandSeparator);
        } else if (s.Thousands) {
            AppendGrouped(out, ip, fs.ThousandSeparator);
        } else {
            out.append(pad, '0');
            out += ip;
        }
        size_t frac = p.FracDigits.size();
        while (static_cast<int>(frac) > s.MinFrac && p.FracDigits[frac - 1] == '0') --frac;
        // When every decimal was dropped, the separator goes too, so 2 under "0.####" prints as
        // "2".
        if (frac > 0) {
            out += fs.DecimalSeparator;
            out.append(p.FracDigits, 0, frac);
        }
    }
    out += s.Suffix;
}

}  // namespace

// The first section's decimals decide whether a value counts as zero, whichever section then
// prints it.
inline std::string FormatFloat(std::string_view pattern, double value) {
    if (!std::isfinite(value)) value = 0;
    const TPattern pat = ParsePattern(pattern);
    const TDecimalParts rounded = RoundDecimal(value, pat.Positive.MaxFrac);
    std::string out;
    // This comes before the sign is looked at, so -0.004 under "0.00" prints "0.00" without a
    // minus.
    if (rounded.Zero) {
        if (pat.HasZero) AppendSection(out, pat.Zero, RoundDecimal(0, pat.Zero.MaxFrac));
        else AppendSection(out, pat.Positive, RoundDecimal(0, pat.Positive.MaxFrac));
        return out;
    }
    if (value < 0) {
        if (pat.HasNegative) {
            // The second section rounds afresh to its own decimals. With "0.00;(0.0)", -0.04 is
            // not zero by the first section and prints as "(0.0)".
            AppendSection(out, pat.Negative, RoundDecimal(-value, pat.Negative.MaxFrac));
            return out;
        }
        // The minus goes before the prefix, so -1.5 under "'x'0.00" gives "-x1.50".
        out += '-';
    }
    // RoundDecimal works on the magnitude: the parts serve either sign.
    AppendSection(out, pat.Positive, rounded);
    return out;
}
namespace {

// Every failure carries the same message with the whole format in it. As it never returns, callers
// may use a checked pointer straight after it.
[[noreturn]] void BadFormat(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

// Integers are accepted where a float is wanted, but text is an error.
double ArgAsFloat(const TVarRec& a, std::string_view fmt) {
    if (auto d = std::get_if<double>(&a)) return *d;
    if (auto i = std::get_if<long long>(&a)) return static_cast<double>(*i);
    BadFormat(fmt);
}

std::string ExpForm(double v, int digits, int expDigits) {
    // d.ddd...E+xxx with `digits` significant digits, the platform's layout.
    if (digits < 1) digits = 1;
    if (!std::isfinite(v)) v = 0;
    std::string sign = v < 0 ? "-" : "";
    double a = std::fabs(v);
    int exp = 0;
    std::string mant;
    if (a == 0) {
        mant = std::string(digits, '0');
    } else {
        char buf[64];
        // The library rounds the digits here, from the exact binary value. With 5 digits 1234.5
        // becomes "1.2345e+03", which the steps below turn into "1.2345E+003" for three exponent
        // digits.
        auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
        std::string t(buf, res.ptr);
        auto e = t.find('e');
        exp = std::stoi(t.substr(e + 1));
        for (char c : t.substr(0, e))
            if (c != '.') mant += c;
    }
    std::string out = sign + mant.substr(0, 1);
    if (digits > 1) out += FormatSettings().DecimalSeparator + mant.substr(1);
    std::string es = std::to_string(std::abs(exp));
    if (static_cast<int>(es.size()) < expDigits) es.insert(0, expDigits - es.size(), '0');
    return out + "E" + (exp < 0 ? "-" : "+") + es;
}

}  // namespace

// Copies plain text and replaces each conversion, read as an optional minus, width, point with
// precision, and letter. Arguments are used strictly in order, and any left over at the end are
// ignored.
inline std::string FormatV(std::string_view fmt, const std::vector<TVarRec>& args) {
    std::string out;
    size_t argi = 0;
    const TFormatSettings& fs = FormatSettings();
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= fmt.size()) BadFormat(fmt);
        if (fmt[i] == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        if (fmt[i] == '-') {
            left = true;
            ++i;
        }
        int width = -1, prec = -1;
        // Leaves the number as it was when there is neither a star nor a digit, so a missing width
        // stays -1. A star takes the next argument, which must be an integer: "%*d" with 5 and 42
        // gives "   42".
        auto readNum = [&](int& n) {
            if (i < fmt.size() && fmt[i] == '*') {
                if (argi >= args.size()) BadFormat(fmt);
                auto p = std::get_if<long long>(&args[argi++]);
                if (!p) BadFormat(fmt);
                n = static_cast<int>(*p);
                ++i;
                return;
            }
            if (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
                n = 0;
                while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i])))
                    n = n * 10 + (fmt[i++] - '0');
            }
        };
        readNum(width);
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // A point with no digits after it therefore means precision 0, not the default.
            prec = 0;
            readNum(prec);
        }
        if (i >= fmt.size() || argi >= args.size()) BadFormat(fmt);
        char conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
        const TVarRec& a = args[argi++];
        std::string s;
        switch (conv) {
        case 'd': {
            auto p = std::get_if<long long>(&a);
            if (!p) BadFormat(fmt);
            long long v = *p;
            std::string digits = std::to_string(v < 0 ? -v : v);
            // Precision is the least number of digits and does not count the sign, so "%8.4d"
            // turns -42 into "   -0042".
            if (prec > 0 && static_cast<int>(digits.size()) < prec) digits.insert(0, prec - digits.size(), '0');
            s = (v < 0 ? "-" : "") + digits;
            break;
        }
        case 's': {
            auto p = std::get_if<std::string>(&a);
            if (!p) BadFormat(fmt);
            s = *p;
            // For text, precision is the greatest length, counted in bytes.
            if (prec >= 0 && static_cast<int>(s.size()) > prec) s.resize(prec);
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            double v = ArgAsFloat(a, fmt);
            int d = prec >= 0 ? prec : 2;
            TDecimalParts p = RoundDecimal(v, d);
            // RoundDecimal gives no integer digits below 1, and these conversions always show one,
            // as in "0.50".
            std::string ip = p.IntDigits.empty() ? "0" : p.IntDigits;
            if (conv != 'f') {
                std::string grouped;
                AppendGrouped(grouped, ip, fs.ThousandSeparator);
                ip = std::move(grouped);
            }
            std::string num = ip;
            if (d > 0) num += fs.DecimalSeparator + p.FracDigits;
            // The rounded value decides, so -0.004 at two decimals has no minus.
            bool neg = !p.Zero && v < 0;
            if (conv == 'm')
                s = std::string(neg ? "-" : "") + "\xA3" + num;
            else
                s = (neg ? "-" : "") + num;
            break;
        }
        case 'e': {
            double v = ArgAsFloat(a, fmt);
            s = ExpForm(v, prec >= 0 ? prec : 15, 3);
            break;
        }
        default:
            BadFormat(fmt);
        }
        // Width only fills up and never cuts. A zero or negative width from a star adds nothing.
        if (width > 0 && static_cast<int>(s.size()) < width) {
            if (left)
                s.append(width - s.size(), ' ');
            else
                s.insert(0, width - s.size(), ' ');
        }
        out += s;
    }
    return out;
}

}  // namespace ref
