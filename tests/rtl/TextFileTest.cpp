/*
 * Pins down how TTextReader takes numbers and lines from a text held in memory, and how
 * TTextWriter builds one. The reader moves a single position forward, so the order of calls in
 * each test matters: a number read normally drops the rest of its line, and the next call starts
 * on the following one. Reaching the end and reading beyond it are told apart. The writer's tests
 * cover CRLF line ends and room claimed in the buffer, filled in place and cut to the length used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

using namespace rtl;

TEST(TextReader, IntegerLines) {
    struct Case {
        const char* text;
        int expected;
        const char* nextLine;   // what the following ReadLine gives
    } cases[] = {
        {"42\r\nnext\r\n", 42, "next"},
        {"  -7  \r\nnext\r\n", -7, "next"},
        {"12 trailing words\nnext\n", 12, "next"},   // the rest of the line is skipped
        {"\r\n\r\n5\r\nnext\r\n", 5, "next"},        // blank lines before the number are skipped
        {"\t3\rnext\r", 3, "next"},                  // a lone CR ends a line
        {"", 0, ""},                                 // past the end: 0
    };
    for (const Case& c : cases) {
        TTextReader r(c.text);
        EXPECT_EQ(r.ReadInteger(), c.expected) << c.text;
        EXPECT_EQ(r.ReadLine(), c.nextLine) << c.text;
    }
}

TEST(TextReader, NonNumbersRaiseInvalidNumericInput) {
    // The whole token must be a number that fits an int: "12abc" fails although it starts with
    // digits, while "12 trailing words" above is fine because a space ends the token.
    for (const char* text : {"12abc\r\n", "abc\r\n", "1.5\r\n", "99999999999\r\n", "-\r\n"}) {
        TTextReader r(text);
        try {
            r.ReadInteger();
            // Reached only when ReadInteger returned without throwing.
            ADD_FAILURE() << text;
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), "Invalid numeric input");
        }
    }
    for (const char* text : {"1,234.50\r\n", "x\r\n", "inf\r\n", "1.5e\r\n"}) {
        TTextReader r(text);
        EXPECT_THROW(r.ReadReal(), EInOutError) << text;
    }
}

TEST(TextReader, RealLines) {
    TTextReader r("1234.50\r\n-12\r\n1.5e3 rest\r\n12345678.91\r\n");
    EXPECT_EQ(r.ReadReal(), 1234.5);
    EXPECT_EQ(r.ReadReal(), -12);
    EXPECT_EQ(r.ReadReal(), 1500);
    EXPECT_EQ(r.ReadReal(), 12345678.91);
    EXPECT_EQ(r.ReadReal(), 0);   // past the end
    EXPECT_TRUE(r.Eof());

    TTextReader three("1.50 2.25 -3.00\r\nnext\r\n");   // several amounts on one line
    // Passing false leaves the position on the same line for the next amount. The last call passes
    // true, which drops the line end; otherwise ReadLine would give the empty rest of this line,
    // not "next".
    EXPECT_EQ(three.ReadReal(false), 1.5);
    EXPECT_EQ(three.ReadReal(false), 2.25);
    EXPECT_EQ(three.ReadReal(true), -3);
    EXPECT_EQ(three.ReadLine(), "next");
}

TEST(TextReader, ShortDecimalsReadExactlyAsTheGeneralConversion) {
    // The quick reading of plain decimals must give the very double the
    // general conversion gives.
    unsigned x = 2024;
    for (int i = 0; i < 50000; ++i) {
        // The seed is fixed and unsigned arithmetic wraps, so each run tries the same numbers.
        x = x * 1664525u + 1013904223u;
        std::string text = (x & 1 ? "-" : "") + std::to_string(x % 1000000007u);
        const int places = static_cast<int>((x >> 8) % 9);
        // Puts the point that many digits from the right, but always after the first character:
        // "1234" with 2 places gives "12.34", and "-5" with 3 gives "-.5".
        if (places > 0 && text.size() > 1) text.insert(text.size() - std::min<size_t>(places, text.size() - 1), ".");
        double general = 0;
        const bool neg = text[0] == '-';
        std::from_chars(text.data() + neg, text.data() + text.size(), general);
        if (neg) general = -general;
        TTextReader r(text + "\r\n");
        ASSERT_EQ(r.ReadReal(), general) << text;
    }
    // Edge forms: no digits on one side of the point, leading zeros, and more digits than a double
    // holds. 9007199254740993 is 2^53 + 1, which has no exact double.
    for (const char* text : {".5", "5.", "+7.25", "-0.00", "000123.4500", "123456789012345", "9007199254740993",
                             "1234567890123456.5", "0.1234567890123456789"}) {
        double general = 0;
        // std::from_chars does not accept a leading plus, so the sign is skipped here and a minus
        // applied afterwards.
        const bool sign = text[0] == '-' || text[0] == '+';
        std::from_chars(text + sign, text + std::strlen(text), general);
        if (text[0] == '-') general = -general;
        TTextReader r(text);
        const double got = r.ReadReal();
        EXPECT_EQ(got, general) << text;
        // 0.0 and -0.0 compare equal, so only the sign bit shows that "-0.00" kept its minus.
        EXPECT_EQ(std::signbit(got), std::signbit(general)) << text;
    }
}

TEST(TextReader, LinesAndShortLines) {
    std::string longLine(300, 'x');
    TTextReader r("a\r\nb\n\r\n" + longLine + "\r\nlast");
    EXPECT_EQ(r.ReadLine(), "a");
    EXPECT_EQ(r.ReadLine(), "b");
    EXPECT_EQ(r.ReadLine(), "");
    // The 45 characters beyond 255 are dropped, not left for the next read, as the peek at "last"
    // shows.
    EXPECT_EQ(r.ReadShortLine(), std::string(255, 'x'));
    EXPECT_EQ(r.PeekLine(), "last");
    EXPECT_EQ(r.ReadLine(), "last");
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.ReadLine(), "");
}

// Every kind of line end in one text, a NUL inside a line, and a reading
// taken back to an earlier place, which reads the same lines again.
TEST(TextReader, MixedLineEndsAndReadingAgainFromAMark) {
    static const char raw[] = "one\rtwo\nthr\0ee\r\n\n\rlast";
    // The explicit length keeps the NUL inside the text and leaves out the literal's closing one;
    // building from the pointer alone would stop after "thr".
    const std::string text(raw, sizeof raw - 1);
    const std::vector<std::string> lines = {"one", "two", std::string("thr\0ee", 6), "", "", "last"};
    TTextReader r(text);
    const TTextReader::TMark start = r.Mark();
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& line : lines) EXPECT_EQ(r.ReadLine(), line);
        EXPECT_TRUE(r.Eof());
        r.Restore(start);
    }
    // The second pass ended with a Restore, so this starts at "one" again. The limit of 2 shortens
    // what is returned, yet the whole line is passed.
    EXPECT_EQ(r.ReadLineView(2), "on");
    EXPECT_EQ(r.ReadLineView(), "two");
    EXPECT_EQ(r.LineNumber(), 3);
}

TEST(TextWriter, EndsLinesWithCrLf) {
    TTextWriter w;
    w.WriteLine("a");
    w.Write("b");
    w.WriteLine("");
    EXPECT_EQ(w.Text(), "a\r\nb\r\n");
}

TEST(TextWriter, LinesWrittenInPlaceGiveBackTheRoomNotUsed) {
    TTextWriter w;
    w.WriteLine("a");
    char* p = w.Claim(34);
    p[0] = '4';
    p[1] = '2';
    // Only 2 of the 34 claimed characters were filled; the line end goes right after them and the
    // rest is given back.
    w.EndLineAt(p + 2);
    w.CutAt(w.Claim(100));   // a room longer than the short ones, all given back
    w.CutAt(w.Claim(5));
    p = w.Claim(200);
    std::memset(p, 'x', 198);
    w.EndLineAt(p + 198);
    w.WriteLine("b");
    EXPECT_EQ(w.Text(), "a\r\n42\r\n" + std::string(198, 'x') + "\r\nb\r\n");
}

TEST(TextReader, TellsWhenAReadRanPastTheEnd) {
    TTextReader r("1\r\nlast");
    r.ReadInteger();
    // "last" has no line end, so this read stops exactly at the end: Eof is true, but nothing has
    // been read past it yet.
    r.ReadLine();
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(r.ReadPastEnd());
    EXPECT_EQ(r.ReadReal(), 0);
    EXPECT_TRUE(r.ReadPastEnd());
    TTextReader blank("\r\n\r\n");
    EXPECT_EQ(blank.ReadInteger(), 0);   // blank lines up to the end: past it
    EXPECT_TRUE(blank.ReadPastEnd());
}
