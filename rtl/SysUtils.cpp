#include "rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>

namespace rtl {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

namespace {
TClock& ClockRef() {
    static TClock clock;
    return clock;
}

double SystemNow() {
    using namespace std::chrono;
    std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    TDateTime d = 0;
    TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, d);
    return d + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

void SetClock(TClock clock) { ClockRef() = std::move(clock); }

TDateTime Now() { return ClockRef() ? ClockRef()() : SystemNow(); }
TDateTime Date() { return std::floor(Now()); }

// ------------------------------------------------------------------- strings

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    // Letter by letter, without copies: the INI lookups at start-up call it tens of thousands of times.
    if (a.size() != b.size()) return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string IntToStr(long long v) { return std::to_string(v); }

// ------------------------------------------------------------------- numbers

bool TryStrToInt(const std::string& s, int& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    bool neg = false;
    if (*b == '+' || *b == '-') {
        neg = *b == '-';
        ++b;
    }
    if (b == e) return false;
    long long v = 0;
    if (*b == '$') {   // the platform also takes hexadecimal after "$"
        ++b;
        if (b == e) return false;
        auto [p, ec] = std::from_chars(b, e, v, 16);
        if (ec != std::errc() || p != e) return false;
    } else {
        auto [p, ec] = std::from_chars(b, e, v, 10);
        if (ec != std::errc() || p != e) return false;
    }
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

bool TryStrToFloat(const std::string& s, double& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    const char sep = FormatSettings().DecimalSeparator;
    if (sep != '.') {
        for (char& c : t) {
            if (c == '.') return false;
            if (c == sep) c = '.';
        }
    }
    const char* b = t.data();
    const char* e = b + t.size();
    bool neg = false;
    if (*b == '+' || *b == '-') {
        neg = *b == '-';
        ++b;
    }
    // Only digits, one point and an exponent: no "inf", "nan" or hex forms.
    if (b == e || !(std::isdigit(static_cast<unsigned char>(*b)) || *b == '.')) return false;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
    out = neg ? -v : v;
    return true;
}

double StrToFloat(const std::string& s) {
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

namespace {

// The decimal digits of |v| rounded to `decimals` places, left in the
// buffer of the shortest round-trip text they come from: the formatters
// read them in place and build no strings on the way.
struct TRounded {
    char Buf[402];          // [0]: room for a carry out of the top digit
    const char* Int = nullptr;
    size_t IntLen = 0;      // no leading zeros, 0 when the integer part is 0
    const char* Frac = nullptr;
    size_t FracLen = 0;     // the fraction digits the text has, at most `decimals`
    size_t FracZeros = 0;   // zeros after them, up to `decimals` places
    bool Zero = true;
};

void RoundInto(double v, int decimals, TRounded& r) {
    const size_t d = decimals < 0 ? 0 : static_cast<size_t>(decimals);
    double a = std::fabs(v);
    if (!std::isfinite(a)) a = 0;
    char* const text = r.Buf + 1;
    char* const end = std::to_chars(text, r.Buf + sizeof r.Buf, a, std::chars_format::fixed).ptr;
    char* const dot = static_cast<char*>(std::memchr(text, '.', static_cast<size_t>(end - text)));
    char* const ipEnd = dot ? dot : end;
    char* const fp = dot ? dot + 1 : end;
    size_t fpLen = static_cast<size_t>(end - fp);
    char* ipBegin = text;
    if (fpLen > d) {
        const bool up = fp[d] >= '5';
        fpLen = d;
        if (up) {
            // Halves away from zero: the carry runs through the kept fraction
            // digits, over the point, then through the integer digits.
            bool carry = true;
            for (char* p = fp + d; carry && p > fp;) {
                --p;
                if (*p == '9') *p = '0';
                else { ++*p; carry = false; }
            }
            for (char* p = ipEnd; carry && p > text;) {
                --p;
                if (*p == '9') *p = '0';
                else { ++*p; carry = false; }
            }
            if (carry) *--ipBegin = '1';
        }
    }
    // The text has one leading zero at most, "0" before the point.
    if (ipBegin < ipEnd && *ipBegin == '0') ++ipBegin;
    r.Int = ipBegin;
    r.IntLen = static_cast<size_t>(ipEnd - ipBegin);
    r.Frac = fp;
    r.FracLen = fpLen;
    r.FracZeros = d - fpLen;
    r.Zero = r.IntLen == 0;
    for (size_t i = 0; r.Zero && i < fpLen; ++i) r.Zero = fp[i] == '0';
}

}  // namespace

TDecimalParts RoundDecimal(double v, int decimals) {
    TRounded x;
    RoundInto(v, decimals, x);
    TDecimalParts r;
    r.IntDigits.assign(x.Int, x.IntLen);
    r.FracDigits.reserve(x.FracLen + x.FracZeros);
    r.FracDigits.assign(x.Frac, x.FracLen);
    r.FracDigits.append(x.FracZeros, '0');
    r.Zero = x.Zero;
    return r;
}

char* FloatToFixed2Chars(double v, char* out) {
    // The file's amounts: FloatToFixedChars with the scale a constant and
    // the two places taken from a table of pairs.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const double a = std::fabs(v);
    if (!(a < 1e11)) return nullptr;
    const long long scaled = static_cast<long long>(a * 100 + 0.5);
    if (static_cast<double>(scaled) / 100 != a) return nullptr;
    const unsigned long long n = static_cast<unsigned long long>(scaled);
    char* p = out;
    if (n != 0 && v < 0) *p++ = '-';
    p = std::to_chars(p, out + 24, n / 100).ptr;
    const unsigned part = static_cast<unsigned>(n % 100);
    p[0] = '.';
    p[1] = kPairs[2 * part];
    p[2] = kPairs[2 * part + 1];
    return p + 3;
}

char* FloatToFixedChars(double v, int decimals, char* out) {
    // Every amount of a saved file comes through here, and most hold no more
    // places than are written: when the text with `decimals` places reads
    // back as the value, it is the value's shortest form (below 1e11 no two
    // such texts read as one value), so no rounding is due and the digits
    // are those of the scaled integer.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    const double a = std::fabs(v);
    if (decimals < 0 || decimals > 4 || !(a < 1e11)) return nullptr;
    if (decimals == 2) return FloatToFixed2Chars(v, out);
    const double scale = kScale[decimals];
    // Rounding by adding a half can be a unit off near a half; the check
    // below then refuses the value.
    const long long n = static_cast<long long>(a * scale + 0.5);
    if (static_cast<double>(n) / scale != a) return nullptr;
    char* p = out;
    if (n != 0 && v < 0) *p++ = '-';
    const long long whole = n / static_cast<long long>(scale);
    long long part = n % static_cast<long long>(scale);
    p = std::to_chars(p, out + 24, whole).ptr;
    if (decimals > 0) {
        *p++ = '.';
        for (int i = decimals - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
        p += decimals;
    }
    return p;
}

std::string FloatToFixed(double v, int decimals) {
    // Anything FloatToFixedChars refuses takes the general road.
    char out[32];
    if (const char* end = FloatToFixedChars(v, decimals, out)) return std::string(static_cast<const char*>(out), end);
    TRounded p;
    RoundInto(v, decimals, p);
    std::string s;
    s.reserve(p.IntLen + p.FracLen + p.FracZeros + 3);
    if (!p.Zero && v < 0) s += '-';
    if (p.IntLen == 0) s += '0';
    else s.append(p.Int, p.IntLen);
    if (decimals > 0) {
        s += '.';
        s.append(p.Frac, p.FracLen);
        s.append(p.FracZeros, '0');
    }
    return s;
}

namespace {

struct TSection {
    std::string Prefix, Suffix;
    bool HasDigits = false;
    bool Thousands = false;
    int MinInt = 0;
    int MinFrac = 0;
    int MaxFrac = 0;
};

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
            if (j == std::string::npos) j = sec.size();
            literal += sec.substr(i + 1, j - i - 1);
            i = j;
            continue;
        }
        bool placeholder = c == '0' || c == '#' || c == ',' || c == '.';
        if (placeholder && !(afterDigits && !literal.empty())) {
            if (!literal.empty()) flushLiteral();
            s.HasDigits = true;
            if (c == '.') {
                afterPoint = true;
            } else if (c == ',') {
                if (!afterPoint) s.Thousands = true;
            } else if (afterPoint) {
                ++s.MaxFrac;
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
    p.HasZero = secs.size() >= 3 && !secs[2].empty();
    if (p.HasZero) p.Zero = Analyse(secs[2]);
    return p;
}

// The programs format thousands of amounts through a handful of constant
// patterns: each is analysed on its first use in a thread and then looked up.
const TPattern& CachedPattern(std::string_view pattern) {
    struct TEntry {
        std::string Text;
        TPattern Parsed;
    };
    constexpr size_t kSlots = 16;
    thread_local std::vector<TEntry> cache;
    thread_local size_t next = 0;
    for (const TEntry& e : cache)
        if (e.Text == pattern) return e.Parsed;
    if (cache.size() < kSlots) {
        cache.push_back({std::string(pattern), ParsePattern(pattern)});
        return cache.back().Parsed;
    }
    TEntry& slot = cache[next];
    next = (next + 1) % kSlots;
    slot.Text.assign(pattern);
    slot.Parsed = ParsePattern(pattern);
    return slot.Parsed;
}

// The digits with a separator before every group of three from the right,
// appended group by group. `zeros` leading zeros come before the digits.
void AppendGrouped(std::string& out, size_t zeros, const char* digits, size_t n, char sep) {
    if (zeros > 0) {
        std::string padded(zeros, '0');   // only a pattern with more "0"s than the value has digits
        padded.append(digits, n);
        AppendGrouped(out, 0, padded.data(), padded.size(), sep);
        return;
    }
    if (n == 0) return;
    const size_t at = out.size();
    out.resize(at + n + (n - 1) / 3);
    char* p = out.data() + at;
    size_t first = n % 3 == 0 ? 3 : n % 3;
    std::memcpy(p, digits, first);
    p += first;
    for (size_t i = first; i < n; i += 3) {
        *p++ = sep;
        std::memcpy(p, digits + i, 3);
        p += 3;
    }
}

// The section with the value's digits rounded to its decimals (p).
void AppendSection(std::string& out, const TSection& s, const TRounded& p) {
    out += s.Prefix;
    if (s.HasDigits) {
        const TFormatSettings& fs = FormatSettings();
        const size_t minInt = static_cast<size_t>(s.MinInt);
        const size_t pad = p.IntLen < minInt ? minInt - p.IntLen : 0;
        if (s.Thousands) {
            AppendGrouped(out, pad, p.Int, p.IntLen, fs.ThousandSeparator);
        } else {
            out.append(pad, '0');
            out.append(p.Int, p.IntLen);
        }
        // Trailing zeros go down to the section's least places; the padding
        // past the text's own digits is all zeros.
        const size_t minFrac = static_cast<size_t>(s.MinFrac);
        size_t frac = p.FracLen + p.FracZeros;
        if (frac > minFrac) {
            frac = std::max(minFrac, p.FracLen);
            while (frac > minFrac && p.Frac[frac - 1] == '0') --frac;
        }
        if (frac > 0) {
            out += fs.DecimalSeparator;
            const size_t own = std::min(frac, p.FracLen);
            out.append(p.Frac, own);
            out.append(frac - own, '0');
        }
    }
    out += s.Suffix;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
    if (!std::isfinite(value)) value = 0;
    const TPattern& pat = CachedPattern(pattern);
    TRounded rounded;
    RoundInto(value, pat.Positive.MaxFrac, rounded);
    std::string out;
    if (rounded.Zero) {
        const TSection& zero = pat.HasZero ? pat.Zero : pat.Positive;
        RoundInto(0, zero.MaxFrac, rounded);
        AppendSection(out, zero, rounded);
        return out;
    }
    if (value < 0) {
        if (pat.HasNegative) {
            // RoundInto works on the magnitude: the same places give the same digits.
            if (pat.Negative.MaxFrac != pat.Positive.MaxFrac) RoundInto(-value, pat.Negative.MaxFrac, rounded);
            AppendSection(out, pat.Negative, rounded);
            return out;
        }
        out += '-';
    }
    AppendSection(out, pat.Positive, rounded);
    return out;
}

double Round(double v) { return std::nearbyint(v); }
double Trunc(double v) { return std::trunc(v); }

// --------------------------------------------------------------- Format(...)

namespace {

[[noreturn]] void BadFormat(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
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

namespace {

// One conversion of a format and the literal text before it.
struct TFmtSpec {
    uint32_t LitBegin = 0, LitLen = 0;
    char Conv = 0;   // 'd' 's' 'f' 'n' 'm' 'e', '%' for "%%", 0 for the text after the last conversion
    bool Left = false;
    int Width = -1, Prec = -1;   // -1: not given, -2: taken from an argument ("*")
};

// A format taken apart once: the programs write thousands of table rows
// through a few dozen constant formats, and reading a format again is a
// compare a character.
struct TParsedFormat {
    std::string Text;
    std::vector<TFmtSpec> Specs;
    bool Bad = false;
};

void ParseFormat(TParsedFormat& p) {
    const std::string_view fmt = p.Text;
    p.Specs.clear();
    p.Bad = false;
    size_t lit = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        const char* pc = static_cast<const char*>(std::memchr(fmt.data() + i, '%', fmt.size() - i));
        if (!pc) break;
        i = static_cast<size_t>(pc - fmt.data());
        TFmtSpec spec;
        spec.LitBegin = static_cast<uint32_t>(lit);
        spec.LitLen = static_cast<uint32_t>(i - lit);
        if (++i >= fmt.size()) {
            p.Bad = true;
            return;
        }
        if (fmt[i] == '%') {
            spec.Conv = '%';
            p.Specs.push_back(spec);
            lit = i + 1;
            continue;
        }
        if (fmt[i] == '-') {
            spec.Left = true;
            ++i;
        }
        auto readNum = [&](int& n) {
            if (i < fmt.size() && fmt[i] == '*') {
                n = -2;
                ++i;
                return;
            }
            if (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
                n = 0;
                while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i])))
                    n = n * 10 + (fmt[i++] - '0');
            }
        };
        readNum(spec.Width);
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            spec.Prec = 0;
            readNum(spec.Prec);
        }
        if (i >= fmt.size()) {
            p.Bad = true;
            return;
        }
        spec.Conv = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
        p.Specs.push_back(spec);
        lit = i + 1;
    }
    TFmtSpec tail;
    tail.LitBegin = static_cast<uint32_t>(lit);
    tail.LitLen = static_cast<uint32_t>(fmt.size() - lit);
    p.Specs.push_back(tail);
}

const TParsedFormat& CachedFormat(std::string_view fmt) {
    // Slots by the text's hash (the library's, which compares nothing here);
    // a slot another format took is parsed again.
    constexpr size_t kSlots = 64;
    thread_local TParsedFormat cache[kSlots];
    TParsedFormat& slot = cache[std::hash<std::string_view>{}(fmt) % kSlots];
    if (slot.Text.size() != fmt.size() || std::memcmp(slot.Text.data(), fmt.data(), fmt.size()) != 0 ||
        (slot.Specs.empty() && !slot.Bad)) {
        slot.Text.assign(fmt);
        ParseFormat(slot);
    }
    return slot;
}

}  // namespace

void AppendFormatArgs(std::string& out, std::string_view fmt, const TFmtArg* args, size_t count) {
    // The text Format reads a "%" conversion's parts from; an unknown
    // conversion, a missing argument or one of the wrong kind is an error.
    const TParsedFormat& parsed = CachedFormat(fmt);
    if (parsed.Bad) BadFormat(fmt);
    const TFormatSettings& fs = FormatSettings();
    {
        // Room for the whole line at once, near enough: the text, the strings
        // and a few characters a number.
        size_t room = fmt.size();
        for (size_t k = 0; k < count; ++k) room += args[k].Kind == TFmtArg::Str ? args[k].S.size() : 8;
        if (out.size() + room > 15) out.reserve(out.size() + room);
    }
    const char* const text = parsed.Text.data();
    size_t argi = 0;
    for (const TFmtSpec& spec : parsed.Specs) {
        out.append(text + spec.LitBegin, spec.LitLen);
        if (spec.Conv == 0) break;
        if (spec.Conv == '%') {
            out += '%';
            continue;
        }
        int width = spec.Width, prec = spec.Prec;
        auto fromArg = [&](int& n) {
            if (n != -2) return;
            if (argi >= count || args[argi].Kind != TFmtArg::Int) BadFormat(fmt);
            n = static_cast<int>(args[argi++].I);
        };
        fromArg(width);
        fromArg(prec);
        if (argi >= count) BadFormat(fmt);
        const TFmtArg& a = args[argi++];
        // The conversion's length is known before its text: the padding goes
        // in first, and nothing is moved.
        auto pad = [&](size_t len, bool before) {
            if (before == !spec.Left && width > 0 && len < static_cast<size_t>(width))
                out.append(static_cast<size_t>(width) - len, ' ');
        };
        switch (spec.Conv) {
        case 'd': {
            if (a.Kind != TFmtArg::Int) BadFormat(fmt);
            const unsigned long long m = a.I < 0 ? 0ull - static_cast<unsigned long long>(a.I) : static_cast<unsigned long long>(a.I);
            char buf[24];
            const size_t n = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, m).ptr - buf);
            const size_t zeros = prec > 0 && n < static_cast<size_t>(prec) ? static_cast<size_t>(prec) - n : 0;
            const size_t len = (a.I < 0 ? 1 : 0) + zeros + n;
            pad(len, true);
            if (a.I < 0) out += '-';
            out.append(zeros, '0');
            out.append(buf, n);
            pad(len, false);
            break;
        }
        case 's': {
            if (a.Kind != TFmtArg::Str) BadFormat(fmt);
            const std::string_view v = prec >= 0 ? a.S.substr(0, static_cast<size_t>(prec)) : a.S;
            pad(v.size(), true);
            out.append(v);
            pad(v.size(), false);
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            if (a.Kind == TFmtArg::Str) BadFormat(fmt);
            const double v = a.Kind == TFmtArg::Float ? a.D : static_cast<double>(a.I);
            const int d = prec >= 0 ? prec : 2;
            TRounded p;
            RoundInto(v, d, p);
            const bool neg = !p.Zero && v < 0;
            const bool grouped = spec.Conv != 'f' && p.IntLen > 0;
            const size_t len = (neg ? 1 : 0) + (spec.Conv == 'm' ? 1 : 0) + (p.IntLen == 0 ? 1 : p.IntLen) +
                               (grouped ? (p.IntLen - 1) / 3 : 0) + (d > 0 ? 1 + static_cast<size_t>(d) : 0);
            pad(len, true);
            if (neg) out += '-';
            if (spec.Conv == 'm') out += '\xA3';
            if (p.IntLen == 0) out += '0';
            else if (grouped) AppendGrouped(out, 0, p.Int, p.IntLen, fs.ThousandSeparator);
            else out.append(p.Int, p.IntLen);
            if (d > 0) {
                out += fs.DecimalSeparator;
                out.append(p.Frac, p.FracLen);
                out.append(p.FracZeros, '0');
            }
            pad(len, false);
            break;
        }
        case 'e': {
            if (a.Kind == TFmtArg::Str) BadFormat(fmt);
            const std::string e = ExpForm(a.Kind == TFmtArg::Float ? a.D : static_cast<double>(a.I), prec >= 0 ? prec : 15, 3);
            pad(e.size(), true);
            out += e;
            pad(e.size(), false);
            break;
        }
        default:
            BadFormat(fmt);
        }
    }
}

std::string FormatV(std::string_view fmt, const std::vector<TVarRec>& args) {
    // The arguments as views; a handful fit on the stack.
    TFmtArg small[16];
    std::vector<TFmtArg> many;
    TFmtArg* views = small;
    if (args.size() > std::size(small)) {
        many.resize(args.size());
        views = many.data();
    }
    for (size_t k = 0; k < args.size(); ++k) {
        if (auto i = std::get_if<long long>(&args[k])) {
            views[k].Kind = TFmtArg::Int;
            views[k].I = *i;
        } else if (auto d = std::get_if<double>(&args[k])) {
            views[k].Kind = TFmtArg::Float;
            views[k].D = *d;
        } else {
            views[k].Kind = TFmtArg::Str;
            views[k].S = std::get<std::string>(args[k]);
        }
    }
    std::string out;
    AppendFormatArgs(out, fmt, views, args.size());
    return out;
}

// --------------------------------------------------------------------- dates

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

namespace {
// Days from 1970-01-01 in the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
const long long kDelta = 25569;   // 30/12/1899 to 01/01/1970
}  // namespace

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    out = static_cast<double>(DaysFromCivil(y, m, d) + kDelta);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day) {
    long long z = static_cast<long long>(std::floor(dt)) - kDelta + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

int DayOfWeek(TDateTime d) {
    long long n = static_cast<long long>(std::floor(d));
    long long r = (n - 1) % 7;   // 30/12/1899 was a Saturday
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

bool TryStrToDate(const std::string& s, TDateTime& out) {
    const TFormatSettings& fs = FormatSettings();
    // Order of day, month and year from the short date format.
    std::string order;
    for (char c : UpperCase(fs.ShortDateFormat)) {
        char k = c == 'D' ? 'D' : c == 'M' ? 'M' : c == 'Y' ? 'Y' : 0;
        if (k && order.find(k) == std::string::npos) order += k;
    }
    if (order.size() != 3) order = "DMY";
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < s.size() && s[pos] == ' ') ++pos;
    };
    int nums[3] = {0, 0, 0};
    int lens[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        skipBlanks();
        int n = 0, len = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && len < 9) {
            n = n * 10 + (s[pos++] - '0');
            ++len;
        }
        if (len == 0) return false;
        nums[count] = n;
        lens[count] = len;
        ++count;
        skipBlanks();
        if (pos < s.size() && s[pos] == fs.DateSeparator && count < 3) {
            ++pos;
            continue;
        }
        break;
    }
    skipBlanks();
    if (pos != s.size() || count < 2) return false;
    int y = 0, m = 0, d = 0, yl = 4;
    // The clock is read only for a date given without its year or with two
    // digits of it: the engine checks full dates many times per computation.
    const auto currentYear = [] {
        int year, month, day;
        DecodeDate(Date(), year, month, day);
        return year;
    };
    if (count == 2) {
        // Two numbers: day and month in the format's order, this year.
        bool dayFirst = order.find('D') < order.find('M');
        d = dayFirst ? nums[0] : nums[1];
        m = dayFirst ? nums[1] : nums[0];
        y = currentYear();
    } else {
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'D') d = nums[i];
            if (order[i] == 'M') m = nums[i];
            if (order[i] == 'Y') {
                y = nums[i];
                yl = lens[i];
            }
        }
        if (yl <= 2) {
            int base = currentYear() - fs.TwoDigitYearCenturyWindow;
            y += base / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
        }
    }
    return TryEncodeDate(y, m, d, out);
}

TDateTime StrToDate(const std::string& s) {
    TDateTime d;
    if (!TryStrToDate(s, d)) throw EConvertError("'" + s + "' is not a valid date");
    return d;
}

std::string FormatDateTime(std::string_view pattern, TDateTime dt) {
    static const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
    static const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    int y, m, d;
    DecodeDate(dt, y, m, d);
    std::string out;
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#ifndef __clang__   // a warning clang does not have
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
#pragma GCC diagnostic pop
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        size_t n = 1;
        while (i + n < pattern.size() && std::toupper(static_cast<unsigned char>(pattern[i + n])) == u) ++n;
        if (c == '"' || c == '\'') {
            size_t j = pattern.find(c, i + 1);
            if (j == std::string_view::npos) j = pattern.size();
            out += pattern.substr(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (u == 'D') {
            if (n == 1) out += std::to_string(d);
            else if (n == 2) out += two(d);
            else if (n == 3) out += std::string(kDays[DayOfWeek(dt) - 1]).substr(0, 3);
            else out += kDays[DayOfWeek(dt) - 1];
        } else if (u == 'M') {
            if (n == 1) out += std::to_string(m);
            else if (n == 2) out += two(m);
            else if (n == 3) out += std::string(kMonths[m - 1]).substr(0, 3);
            else out += kMonths[m - 1];
        } else if (u == 'Y') {
            if (n <= 2) out += two(y % 100);
            else out += std::to_string(y);
        } else if (c == '/') {
            out.append(n, FormatSettings().DateSeparator);
        } else {
            out.append(n, c);
        }
        i += n;
    }
    return out;
}

std::string DateToStr(TDateTime d) { return FormatDateTime(FormatSettings().ShortDateFormat, d); }

std::string HtmlEscape(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace rtl
