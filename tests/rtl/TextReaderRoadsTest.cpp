// The reader's quick roads (a number alone on its line, line ends found
// sixteen characters at a time) against a plain reading by the rules of
// TextFile.h, over texts made to hit their edges: every value, error,
// position, line number and past-the-end flag must agree.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

using namespace rtl;

namespace {

// The rules, read character by character with the general conversions.
class TPlainReader {
public:
    explicit TPlainReader(std::string text) : FText(std::move(text)) {}

    std::string ReadLine() {
        if (FPos >= FText.size()) FPastEnd = true;
        const size_t start = FPos;
        while (FPos < FText.size() && !Eol(FText[FPos])) ++FPos;
        std::string line = FText.substr(start, FPos - start);
        PassLineEnd();
        return line;
    }
    void SkipLine() {
        while (FPos < FText.size() && !Eol(FText[FPos])) ++FPos;
        PassLineEnd();
    }
    // nullopt where the reader raises "Invalid numeric input".
    std::optional<int> ReadInteger() {
        const std::string tok = NextToken();
        int v = 0;
        if (!tok.empty()) {
            size_t i = tok[0] == '+' || tok[0] == '-' ? 1 : 0;
            long long x = 0;
            auto [p, ec] = std::from_chars(tok.data() + i, tok.data() + tok.size(), x);
            if (i == tok.size() || ec != std::errc() || p != tok.data() + tok.size()) return std::nullopt;
            if (tok[0] == '-') x = -x;
            if (x < INT32_MIN || x > INT32_MAX) return std::nullopt;
            v = static_cast<int>(x);
        }
        SkipLine();
        return v;
    }
    std::optional<double> ReadReal(bool skipRestOfLine) {
        const std::string tok = NextToken();
        double v = 0;
        if (!tok.empty()) {
            size_t i = tok[0] == '+' || tok[0] == '-' ? 1 : 0;
            if (i == tok.size() || !(std::isdigit(static_cast<unsigned char>(tok[i])) || tok[i] == '.'))
                return std::nullopt;
            auto [p, ec] = std::from_chars(tok.data() + i, tok.data() + tok.size(), v, std::chars_format::general);
            if (ec != std::errc() || p != tok.data() + tok.size() || !std::isfinite(v)) return std::nullopt;
            if (tok[0] == '-') v = -v;
        }
        if (skipRestOfLine) SkipLine();
        return v;
    }
    size_t Position() const { return FPos; }
    int LineNumber() const { return FLine; }
    bool ReadPastEnd() const { return FPastEnd; }

private:
    static bool Eol(char c) { return c == '\r' || c == '\n'; }
    void PassLineEnd() {
        if (FPos >= FText.size()) return;
        if (FText[FPos] == '\r' && FPos + 1 < FText.size() && FText[FPos + 1] == '\n') ++FPos;
        ++FPos;
        ++FLine;
    }
    std::string NextToken() {
        while (FPos < FText.size()) {
            const char c = FText[FPos];
            if (c == ' ' || c == '\t') ++FPos;
            else if (Eol(c)) SkipLine();
            else break;
        }
        if (FPos >= FText.size()) FPastEnd = true;
        const size_t start = FPos;
        while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) > 32) ++FPos;
        return FText.substr(start, FPos - start);
    }
    std::string FText;
    size_t FPos = 0;
    int FLine = 1;
    bool FPastEnd = false;
};

// Lines meant to sit on the edges of the quick roads.
std::string EdgeLine(unsigned& x) {
    auto next = [&] { return x = x * 1664525u + 1013904223u, x >> 8; };
    static const char* const fixed[] = {
        "0.00", "-0.00", "+7.25", "0", "-0", "+0", "1234.50", "-1234.56", "12345678.91", ".5", "5.", ".", "-", "+",
        "-.", "1.5e3", "1e308", "1e309", "inf", "nan", "0x10", "1,234.50", "12abc", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "999999999", "1000000000", "0000000005", "00000000005", "123456789012345",
        "1234567890123456", "12345678901234.5", "1234567890123.45", "0.123456789012345", "0.1234567890123456",
        "9007199254740993", "  42", "\t3", "42 trailing", "4.2\t", "", "\xFF", "text", "ÿ",
        // Next to the digits: the characters either side of '0' to '9', and
        // bytes that carry when 6 is added to them; digit runs of 7 and 8.
        "12/5", "12:5", "1.5/", "9:", "/7", "3\xFA", "7\xFF" "9", "\xFA" "12", "12.\xFE" "5", "1234567.1234567",
        "1234567.12345678", "12345678.1", "1234567", "12345678", "-1234567.5", "0000000.0000001", "7.\xF9" "9",
        // Either side of the longest amount read as a whole number of pence.
        "9999999999999.99", "-9999999999999.99", "99999999999999.99", "0000000000000.00", "+12.34", "12.34 ",
        "12.3", "12.345", "12.", "-.25", "0123456789"};
    switch (next() % 4) {
    case 0: return fixed[next() % (sizeof fixed / sizeof *fixed)];
    case 1: {
        // A decimal: up to 17 digits before the point, up to 17 after.
        std::string s = next() % 4 == 0 ? "-" : "";
        const unsigned whole = next() % 18, places = next() % 18;
        for (unsigned i = 0; i < whole; ++i) s += static_cast<char>('0' + next() % 10);
        if (places > 0 || next() % 2) s += '.';
        for (unsigned i = 0; i < places; ++i) s += static_cast<char>('0' + next() % 10);
        return s;
    }
    case 2: {
        // An integer of up to 12 digits.
        std::string s = next() % 4 == 0 ? "-" : "";
        const unsigned digits = 1 + next() % 12;
        for (unsigned i = 0; i < digits; ++i) s += static_cast<char>('0' + next() % 10);
        return s;
    }
    default: {
        // Text of any length, with what ends tokens and lines inside.
        static const char chars[] = "ab 0.9-\t+x";
        std::string s;
        const unsigned n = next() % 40;
        for (unsigned i = 0; i < n; ++i) s += chars[next() % (sizeof chars - 1)];
        return s;
    }
    }
}

}  // namespace

TEST(TextReaderRoads, ReadAsThePlainRulesOnEveryKindOfLine) {
    unsigned x = 7;
    auto next = [&] { return x = x * 22695477u + 1u, x >> 8; };
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", " \r\n"};
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        const int lines = 1 + static_cast<int>(next() % 12);
        for (int i = 0; i < lines; ++i) {
            text += EdgeLine(x);
            // The last line sometimes ends the text without a line end.
            if (i + 1 < lines || next() % 3) text += ends[next() % 5];
        }
        TTextReader r(text);
        TPlainReader plain(text);
        for (int step = 0; step < lines + 3; ++step) {
            const unsigned op = next() % 6;
            SCOPED_TRACE(::testing::Message() << "text \"" << text << "\" step " << step << " op " << op);
            if (op == 0) {
                std::string s = "left over";
                r.ReadLineInto(s);
                ASSERT_EQ(s, plain.ReadLine());
            } else if (op == 1) {
                r.SkipLine();
                plain.SkipLine();
            } else if (op == 2) {
                const std::optional<int> want = plain.ReadInteger();
                try {
                    const int got = r.ReadInteger();
                    ASSERT_TRUE(want.has_value()) << "read " << got;
                    ASSERT_EQ(got, *want);
                } catch (const EInOutError& e) {
                    ASSERT_FALSE(want.has_value()) << "raised";
                    ASSERT_STREQ(e.what(), kInvalidNumericInput);
                }
            } else {
                const bool skip = op != 3;
                const std::optional<double> want = plain.ReadReal(skip);
                double got = 0;
                bool read = false;
                if (op == 5) {
                    read = r.TryReadReal(got, skip);
                } else {
                    try {
                        got = r.ReadReal(skip);
                        read = true;
                    } catch (const EInOutError& e) {
                        ASSERT_STREQ(e.what(), kInvalidNumericInput);
                    }
                }
                ASSERT_EQ(read, want.has_value());
                if (read) {
                    // Bit for bit, the sign of a zero included.
                    ASSERT_EQ(std::memcmp(&got, &*want, sizeof got), 0) << got << " against " << *want;
                }
            }
            ASSERT_EQ(r.Position(), plain.Position());
            ASSERT_EQ(r.LineNumber(), plain.LineNumber());
            ASSERT_EQ(r.ReadPastEnd(), plain.ReadPastEnd());
        }
    }
}

TEST(TextReaderRoads, FindsLineEndsInLongLinesAndAtTheirEdges) {
    // Line ends at every place of the sixteen-character steps, and lines
    // that run to the end of the text.
    for (size_t len = 0; len < 40; ++len) {
        for (const char* end : {"\r\n", "\n", "\r", ""}) {
            const std::string line(len, 'q');
            const std::string text = "x\r\n" + line + end + "next";
            TTextReader r(text);
            std::string s;
            r.SkipLine();
            r.ReadLineInto(s);
            if (*end) {
                EXPECT_EQ(s, line) << len << " " << std::strlen(end);
                r.ReadLineInto(s);
                EXPECT_EQ(s, "next");
            } else {
                EXPECT_EQ(s, line + "next");
            }
            EXPECT_TRUE(r.Eof());
            EXPECT_FALSE(r.ReadPastEnd());
        }
    }
}
