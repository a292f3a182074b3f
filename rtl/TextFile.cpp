#include "rtl/TextFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rtl/SysUtils.h"

namespace rtl {

namespace {
bool IsEol(char c) { return c == '\r' || c == '\n'; }

// The amounts of a file are short decimals ("1234.50"). One whose digits
// make an integer below 2^53 is that integer divided by a power of ten, both
// exact, so the one correctly rounded division gives what from_chars gives.
bool ExactDecimal(std::string_view t, double& out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = t.data();
    const char* const e = p + t.size();
    const bool neg = p < e && *p == '-';
    if (p < e && (*p == '-' || *p == '+')) ++p;
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
    // At most 15 digits: 16 are read so that a 16th is seen and refused.
    const char* const d = p;
    unsigned long long m = 0;
    while (p < e && p - d < 16 && digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
    const long whole = p - d;
    long fraction = 0;
    if (p < e && *p == '.') {
        const char* const f = ++p;
        while (p < e && p - d < 17 && digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
        fraction = p - f;
    }
    if (p != e || whole + fraction == 0 || whole + fraction > 15) return false;
    const double x = static_cast<double>(m) / kPow10[fraction];
    out = neg ? -x : x;
    return true;
}

// A line end is passed as a pair of bytes where the bytes are in
// little-endian order; elsewhere byte by byte.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

bool IsDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} < 10; }

// A token's leading sign, stepped over: whether it was a minus.
bool TakeSign(const char*& b) {
    if (*b != '+' && *b != '-') return false;
    return *b++ == '-';
}
}  // namespace

TTextReader::TTextReader(std::string text) : FText(std::move(text)) {}

size_t TTextReader::LineEnd(size_t from) const {
    const char* const b = FText.data();
    const char* const e = b + FText.size();
    const char* p = b + from;
#if defined(__SSE2__)
    // Sixteen characters at a time while as many are left.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)));
        if (m != 0) return static_cast<size_t>(p - b) + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    }
#endif
    while (p < e && !IsEol(*p)) ++p;
    return static_cast<size_t>(p - b);
}

size_t TTextReader::TokenEnd(size_t from) const {
    const char* const b = FText.data();
    const char* const e = b + FText.size();
    const char* p = b + from;
    while (p < e && static_cast<unsigned char>(*p) > 32) ++p;
    return static_cast<size_t>(p - b);
}

void TTextReader::PassLineEnd() {
    const size_t n = FText.size();
    if (kLittleEndian && FPos + 1 < n) {
        // CR LF taken as one pair of bytes: this runs once for every line.
        uint16_t two;
        std::memcpy(&two, FText.data() + FPos, 2);
        FPos += two == 0x0A0D ? 2 : 1;
        ++FLine;
    } else if (FPos < n) {
        if (FText[FPos] == '\r' && FPos + 1 < n && FText[FPos + 1] == '\n') ++FPos;
        ++FPos;
        ++FLine;
    }
}

void TTextReader::SkipLine() {
    FPos = LineEnd(FPos);
    PassLineEnd();
}

std::string TTextReader::ReadLine() {
    if (FPos >= FText.size()) FReadPastEnd = true;
    const size_t start = FPos;
    FPos = LineEnd(FPos);
    std::string line(FText.data() + start, FPos - start);
    PassLineEnd();
    return line;
}

void TTextReader::ReadLineInto(std::string& s, size_t maxLen) {
    if (FPos >= FText.size()) FReadPastEnd = true;
    const size_t start = FPos;
    FPos = LineEnd(FPos);
    s.assign(FText.data() + start, std::min(FPos - start, maxLen));
    PassLineEnd();
}

std::string_view TTextReader::ReadLineView(size_t maxLen) {
    if (FPos >= FText.size()) FReadPastEnd = true;
    const size_t start = FPos;
    FPos = LineEnd(FPos);
    const std::string_view line(FText.data() + start, std::min(FPos - start, maxLen));
    PassLineEnd();
    return line;
}

std::string TTextReader::PeekLine() const {
    size_t end = FPos;
    while (end < FText.size() && !IsEol(FText[end])) ++end;
    return FText.substr(FPos, end - FPos);
}

std::string TTextReader::ReadShortLine() {
    std::string s = ReadLine();
    if (s.size() > 255) s.resize(255);
    return s;
}

std::string_view TTextReader::NextToken() {
    while (FPos < FText.size()) {
        char c = FText[FPos];
        if (c == ' ' || c == '\t') {
            ++FPos;
        } else if (IsEol(c)) {
            SkipLine();
        } else {
            break;
        }
    }
    if (FPos >= FText.size()) FReadPastEnd = true;
    const size_t start = FPos;
    FPos = TokenEnd(FPos);
    return std::string_view(FText).substr(start, FPos - start);
}

int TTextReader::ReadInteger() {
    // Quick road for an integer standing alone on its line, as this program
    // writes them: up to nine digits cannot overflow. The text ends in a 0
    // byte (a std::string's), which stops the scan at the end of the text.
    const char* const b = FText.data();
    const char* const d = b + FPos + (b[FPos] == '-' || b[FPos] == '+');
    unsigned m = 0;   // wraps on a run of 10 digits or more, which is refused
    const char* p = d;
    for (; IsDigit(*p); ++p) m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p > d && p - d <= 9 && (IsEol(*p) || p == b + FText.size())) {
        const int v = b[FPos] == '-' ? -static_cast<int>(m) : static_cast<int>(m);
        FPos = static_cast<size_t>(p - b);
        PassLineEnd();
        return v;
    }
    // Any other token, apart from the quick road, which it would only slow.
    return [this]() __attribute__((noinline)) {
        std::string_view tok = NextToken();
        int v = 0;
        if (!tok.empty()) {
            const char* b = tok.data();
            const char* e = b + tok.size();
            const bool neg = TakeSign(b);
            long long x = 0;
            auto [p, ec] = std::from_chars(b, e, x, 10);
            if (b == e || ec != std::errc() || p != e) throw EInOutError(kInvalidNumericInput);
            if (neg) x = -x;
            if (x < INT32_MIN || x > INT32_MAX) throw EInOutError(kInvalidNumericInput);
            v = static_cast<int>(x);
        }
        SkipLine();
        return v;
    }();
}

double TTextReader::ReadReal(bool skipRestOfLine) {
    double v;
    if (!TryReadReal(v, skipRestOfLine)) throw EInOutError(kInvalidNumericInput);
    return v;
}

bool TTextReader::TryReadReal(double& v, bool skipRestOfLine) {
    // Quick road for an amount standing alone on its line as this program
    // writes them: up to 13 digits, a point and two more. The rules of
    // ExactDecimal give it the integer of its digits over 100. The text
    // ends in a 0 byte (a std::string's), which stops the scan at its end.
    const char* const b = FText.data();
    const char* const d = b + FPos + (b[FPos] == '-' || b[FPos] == '+');
    unsigned long long m = 0;   // wraps on a run of 20 digits or more, which is refused
    const char* q = d;
    for (; IsDigit(*q); ++q) m = m * 10 + static_cast<unsigned>(*q - '0');
    if (q > d && q - d <= 13 && q[0] == '.' && IsDigit(q[1]) && IsDigit(q[2]) &&
        (IsEol(q[3]) || q + 3 == b + FText.size())) {
        m = m * 100 + static_cast<unsigned>(q[1] - '0') * 10 + static_cast<unsigned>(q[2] - '0');
        const double x = static_cast<double>(m) / 100;
        v = b[FPos] == '-' ? -x : x;
        FPos = static_cast<size_t>(q + 3 - b);
        if (skipRestOfLine) PassLineEnd();
        return true;
    }
    // Any other number, apart from the quick road, which it would only slow.
    return [this](double& out, bool skip) __attribute__((noinline)) {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* const b = FText.data();
        const char* const e = b + FText.size();
        const char* p = b + FPos;
        const bool neg = p < e && *p == '-';
        if (p < e && (*p == '-' || *p == '+')) ++p;
        const char* const d = p;
        // A plain decimal alone on its line, by the same rules: at most 15
        // digits are taken, so reading stops at 16 (17 with the point), and
        // one more is seen and the amount refused.
        auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
        const char* const wholeEnd = e - d > 16 ? d + 16 : e;
        const char* const allEnd = e - d > 17 ? d + 17 : e;
        unsigned long long m = 0;
        while (p < wholeEnd && digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
        const long whole = p - d;
        long fraction = 0;
        if (p < e && *p == '.') {
            const char* const f = ++p;
            while (p < allEnd && digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
            fraction = p - f;
        }
        if ((p == e || IsEol(*p)) && whole + fraction > 0 && whole + fraction <= 15) {
            const double x = static_cast<double>(m) / kPow10[fraction];
            FPos = static_cast<size_t>(p - b);
            if (skip) PassLineEnd();
            out = neg ? -x : x;
            return true;
        }
        return ReadRealToken(out, skip);
    }(v, skipRestOfLine);
}

bool TTextReader::ReadRealToken(double& v, bool skipRestOfLine) {
    std::string_view tok = NextToken();
    v = 0;
    if (!tok.empty() && !ExactDecimal(tok, v)) {
        const char* b = tok.data();
        const char* e = b + tok.size();
        const bool neg = TakeSign(b);
        if (b == e || !(std::isdigit(static_cast<unsigned char>(*b)) || *b == '.')) return false;
        auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
        if (ec != std::errc() || p != e || !std::isfinite(v)) return false;
        if (neg) v = -v;
    }
    if (skipRestOfLine) SkipLine();
    return true;
}

void TTextWriter::Write(std::string_view s) { FText.append(s); }

void TTextWriter::WriteLine(std::string_view s) {
    FText.append(s);
    FText.append("\r\n");
}


}  // namespace rtl
