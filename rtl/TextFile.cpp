#include "rtl/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "rtl/SysUtils.h"

namespace rtl {

namespace {
const char* const kInvalidNumeric = "Invalid numeric input";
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
}  // namespace

TTextReader::TTextReader(std::string text) : FText(std::move(text)) {}

size_t TTextReader::NextOf(char c, size_t from, TFound& found) const {
    // No c lies in [From, At): a search from inside that range is answered
    // without scanning again, so the scans of a forward reading stay linear.
    if (from >= found.From && from <= found.At) return found.At;
    const size_t from0 = std::min(from, FText.size());
    const void* q = std::memchr(FText.data() + from0, c, FText.size() - from0);
    found.From = from;
    found.At = q ? static_cast<size_t>(static_cast<const char*>(q) - FText.data()) : FText.size();
    return found.At;
}

size_t TTextReader::LineEnd(size_t from) const {
    // Library scans instead of a loop of compares per byte.
    return std::min(NextOf('\n', from, FLf), NextOf('\r', from, FCr));
}

size_t TTextReader::TokenEnd(size_t from) const {
    const char* const b = FText.data();
    const char* const e = b + FText.size();
    const char* p = b + from;
    while (p < e && static_cast<unsigned char>(*p) > 32) ++p;
    return static_cast<size_t>(p - b);
}

void TTextReader::PassLineEnd() {
    if (FPos < FText.size()) {
        if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') ++FPos;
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
    std::string_view tok = NextToken();
    int v = 0;
    if (!tok.empty()) {
        const char* b = tok.data();
        const char* e = b + tok.size();
        bool neg = false;
        if (*b == '+' || *b == '-') {
            neg = *b == '-';
            ++b;
        }
        long long x = 0;
        auto [p, ec] = std::from_chars(b, e, x, 10);
        if (b == e || ec != std::errc() || p != e) throw EInOutError(kInvalidNumeric);
        if (neg) x = -x;
        if (x < INT32_MIN || x > INT32_MAX) throw EInOutError(kInvalidNumeric);
        v = static_cast<int>(x);
    }
    SkipLine();
    return v;
}

double TTextReader::ReadReal(bool skipRestOfLine) {
    // Quick road for an amount standing alone on its line, as this program
    // writes them: the digits are read as they are found, in one pass, with
    // the rules of ExactDecimal.
    {
        static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* const b = FText.data();
        const char* const e = b + FText.size();
        const char* p = b + FPos;
        const bool neg = p < e && *p == '-';
        if (p < e && (*p == '-' || *p == '+')) ++p;
        auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
        const char* const d = p;
        // At most 15 digits are taken: reading stops at 16 (17 with the
        // point), so that one more is seen and the amount refused.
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
            if (skipRestOfLine) PassLineEnd();
            return neg ? -x : x;
        }
    }
    std::string_view tok = NextToken();
    double v = 0;
    if (!tok.empty() && !ExactDecimal(tok, v)) {
        const char* b = tok.data();
        const char* e = b + tok.size();
        bool neg = false;
        if (*b == '+' || *b == '-') {
            neg = *b == '-';
            ++b;
        }
        if (b == e || !(std::isdigit(static_cast<unsigned char>(*b)) || *b == '.'))
            throw EInOutError(kInvalidNumeric);
        auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
        if (ec != std::errc() || p != e || !std::isfinite(v)) throw EInOutError(kInvalidNumeric);
        if (neg) v = -v;
    }
    if (skipRestOfLine) SkipLine();
    return v;
}

void TTextWriter::WriteLine(std::string_view s) {
    FText.append(s);
    FText.append("\r\n");
}

void TTextWriter::Write(std::string_view s) { FText.append(s); }

}  // namespace rtl
