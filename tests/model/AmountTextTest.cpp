// The XML amounts laid out from the file's digits against the pattern
// formatter, and the export writer's lines built in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "model/ExportWriter.h"
#include "model/ModelBase.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

namespace {

// Three sections, for positive, negative and zero: -1234567.5 comes out as "(1,234,567.50)" and
// zero as a single blank, where the Lloyds pattern has a minus sign, no thousands separator and
// "0.00".
const char* const kStandard = "#,##0.00;(#,##0.00); ";
const char* const kLloyds = "0.00;-0.00;0.00";

// Text is compared, not numbers, so NaN can be checked for equality too. A failed ASSERT leaves
// only this function; the caller's loop goes on to the next value.
void ExpectSameAsThePattern(double v) {
    ASSERT_EQ(XmlAmount(v), rtl::FormatFloat(kStandard, v)) << v;
    ASSERT_EQ(XmlAmount(v, TNumFormat::Lloyds), rtl::FormatFloat(kLloyds, v)) << v;
}

void ExpectEveryKindOfValue() {
    // Halves of a penny, some exact in binary (0.125) and some not (2.675), amounts such as
    // 999999.995 where rounding may carry into a new digit group, both zeros, the smallest double
    // and the values that are not finite.
    const double hard[] = {
        0.0, -0.0, 0.01, -0.01, 0.05, 0.125, -0.125, 1.005, 2.675, -2.675, 0.004, -0.004, -0.005, 0.005,
        999.99, 1000, -1000, 999999.995, -999999.995, 12345678.91, -12345678.91, 99999999999.99, 1e11,
        -1e11, 1e15, 1e15 + 0.5, 1e300, -1e300, 5e-324, 100, 99.999, 1234567, -123456789.5,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double v : hard) ExpectSameAsThePattern(v);
    // A fixed seed gives the same sequence in each run, so a failure repeats. It must not be 0, as
    // shifts and xors of 0 stay 0.
    uint64_t x = 0x2545F4914F6CDD1Dull;
    auto next = [&] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int i = 0; i < 300000; ++i) {
        // Bit 0 gives the sign and the next two bits the kind: an r ending in binary 101 is
        // negative and takes case 2.
        const uint64_t r = next();
        const double sign = r & 1 ? -1 : 1;
        double v;
        switch ((r >> 1) % 4) {
        case 0: v = sign * static_cast<double>(next() % 100000000000000ull) / 100; break;   // whole pence, past 1e11 too
        case 1: v = sign * static_cast<double>(next() % 1000000) / 100; break;
        case 2: v = sign * static_cast<double>(next() % 100000000000ull) / 1000; break;      // a place more than pence
        default: {
            const uint64_t bits = next();
            std::memcpy(&v, &bits, sizeof v);
        }
        }
        ExpectSameAsThePattern(v);
    }
}

}  // namespace

TEST(XmlAmount, MatchesThePatternForEveryValue) { ExpectEveryKindOfValue(); }

TEST(XmlAmount, MatchesThePatternUnderOtherSeparators) {
    rtl::TFormatSettings& fs = rtl::FormatSettings();
    // The settings are shared, so they are copied first and put back below. Nothing in between may
    // leave this test early: the ASSERTs sit in a helper and return only from there.
    const rtl::TFormatSettings saved = fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    ExpectEveryKindOfValue();
    EXPECT_EQ(XmlAmount(-1234567.5), "(1.234.567,50)");
    fs = saved;
    EXPECT_EQ(XmlAmount(-1234567.5), "(1,234,567.50)");
    EXPECT_EQ(XmlAmount(0.07), "0.07");
    EXPECT_EQ(XmlAmount(-0.07, TNumFormat::Lloyds), "-0.07");
}

TEST(ExportWriter, UnderlinesAndTableRowsWrittenInPlace) {
    rtl::TTextWriter f;
    {
        TExportWriter w(f);
        w.Underline(0, '-');
        w.Underline(3, '=');
        w.Underline(70, '-');
        // The name has 24 characters, is not cut at 15 and moves the amounts 9 places right.
        // -2.675 must print as -2.68, although its double lies just short of the tie and C's
        // printf would give -2.67.
        w.Fmt("%-15s %10.2f %12.2f", "A payer with a long name", 1234.5, -2.675);
        w.Fmt("%-15s %10.2f", "B", 0.004);
    }
    {
        TExportWriter w(f);   // a second writer: the row of the first leaves nothing behind
        w.Fmt("%d|%s", 7, "x");
        w.LloydsAmount("L: ", -12.5);
    }
    EXPECT_EQ(f.Text(), "\r\n===\r\n" + std::string(70, '-') +
                            "\r\n"
                            "A payer with a long name    1234.50        -2.68\r\n"
                            "B                     0.00\r\n"
                            "7|x\r\n"
                            "L: -12.50\r\n");
}

TEST(ExportWriter, IndentsAndRulesAreTheirWidth) {
    rtl::TTextWriter f;
    TExportWriter w(f);
    w.Lines("Address : ", TStringList{"1 High St", "Town"}, 10);
    w.Lines("Note : ", TStringList{"a", "b"}, 70);   // wider than the constant blanks
    w.Fmt("%s|%s|", TExportWriter::Dashes(0), TExportWriter::Dashes(64));
    EXPECT_EQ(f.Text(), "Address : 1 High St\r\n" + std::string(10, ' ') + "Town\r\nNote : a\r\n" + std::string(70, ' ') +
                            "b\r\n|" + std::string(64, '-') + "|\r\n");
    // A run of 64 is still served above; one more throws rather than returning a shorter rule.
    EXPECT_THROW(TExportWriter::Dashes(65), std::length_error);
}
