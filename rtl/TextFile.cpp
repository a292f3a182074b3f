#include "rtl/TextFile.h"

#include <charconv>
#include <cmath>

#include "rtl/SysUtils.h"

namespace rtl {

namespace {
const char* const kInvalidNumeric = "Invalid numeric input";
bool IsEol(char c) { return c == '\r' || c == '\n'; }
}  // namespace

TTextReader::TTextReader(std::string text) : FText(std::move(text)) {}

void TTextReader::SkipLine() {
    while (FPos < FText.size() && !IsEol(FText[FPos])) ++FPos;
    if (FPos < FText.size()) {
        if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') ++FPos;
        ++FPos;
        ++FLine;
    }
}

std::string TTextReader::ReadLine() {
    size_t start = FPos;
    while (FPos < FText.size() && !IsEol(FText[FPos])) ++FPos;
    std::string line = FText.substr(start, FPos - start);
    SkipLine();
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

std::string TTextReader::NextToken() {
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
    size_t start = FPos;
    while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) > 32) ++FPos;
    return FText.substr(start, FPos - start);
}

int TTextReader::ReadInteger() {
    std::string tok = NextToken();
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
    std::string tok = NextToken();
    double v = 0;
    if (!tok.empty()) {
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
