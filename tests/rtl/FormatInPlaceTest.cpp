// The formatters that work in place against the plain string-building
// reference, value for value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FormatReference.h"
#include "rtl/SysUtils.h"

namespace {

// Values where rounding, carries, signs and the text's length are hard.
std::vector<double> HardValues() {
    // Rounding goes by the shortest decimal text of a double, so 1.005 gives 1.01 at two decimals
    // although its binary value lies just below the half. 999.995 carries through every digit to
    // 1000.00, and -0.004 rounds to zero and must lose its sign.
    std::vector<double> v = {
        0.0, -0.0, 0.125, -0.125, 1.005, -1.005, 2.675, -2.675, 0.005, -0.005, 0.004, -0.004, 0.0049999999,
        0.5, 0.05, 0.95, 9.995, 99.995, 999.995, 999999.995, -999999.995, 9999999.995, 0.995, -0.995,
        1e15, -1e15, 1e15 + 0.5, 1e16, 1e17, 1e21, 1e22, 1e100, 1e300, 1.7976931348623157e308, -1.7976931348623157e308,
        1e-5, 5e-7, 4.9406564584124654e-324, 2.2250738585072014e-308, 123456789.125, 99999999999.995,
        1234567890123.45, 12345678.91, 0.01, -0.01, 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1e11, 1e11 - 0.005,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 100, 1000, 999, 999.999, 9.5, 0.45, 1.45, 2.5, 1234.5,
    };
    return v;
}

// Pseudo-random values of every kind the formatters meet: whole pence,
// tenths of pence, halves, any bits at all and values near the powers of ten.
struct TValues {
    // The start value is fixed, so a failing value comes back on the next run. It must not be
    // zero, because the shifts and XORs in Next would then give zero for ever.
    uint64_t x = 0x9E3779B97F4A7C15ull;
    uint64_t Next() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    }
    double operator()() {
        // The lowest bit picks the sign and the bits above it the kind. The size comes from a
        // further call to Next, so it is not tied to either choice.
        const uint64_t r = Next();
        const double sign = r & 1 ? -1 : 1;
        switch ((r >> 1) % 6) {
        case 0: return sign * static_cast<double>(Next() % 100000000000000ull) / 100;
        case 1: return sign * static_cast<double>(Next() % 10000000000000ull) / 1000;
        // A whole number of pence plus a half, such as 0.005 or 12.345, which puts the dropped
        // digit at the rounding limit for two decimals.
        case 2: return sign * (static_cast<double>(Next() % 100000000ull) + 0.5) / 100;
        case 3: {
            double d;
            uint64_t bits = Next();
            // Any bit pattern can come out here, so infinities, NaNs and subnormal values occur,
            // and the sign chosen above is not used.
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        // Powers from 1e-20 to 1e19, raised by less than a thousandth part, so the values sit at
        // or just above the point where the digit count changes.
        case 4: return sign * std::pow(10.0, static_cast<double>(Next() % 40) - 20) * (1 + static_cast<double>(Next() % 1000) / 1e6);
        default: return sign * static_cast<double>(Next() % 1000000) / 7;
        }
    }
};

constexpr int kRandom = 300000;

}  // namespace

TEST(FormatInPlace, RoundDecimalMatchesTheReference) {
    auto check = [](double v, int decimals) {
        const rtl::TDecimalParts a = rtl::RoundDecimal(v, decimals);
        const rtl::TDecimalParts b = ref::RoundDecimal(v, decimals);
        // The parts hold no sign, so only the digits and the zero flag are compared. The digit
        // strings must match exactly, including an empty integer part for values below 1.
        return a.IntDigits == b.IntDigits && a.FracDigits == b.FracDigits && a.Zero == b.Zero;
    };
    // The reference treats -1 decimals as 0, and 30 decimals ask for more digits than many of
    // these values have, which must be filled up with zeros.
    for (double v : HardValues())
        for (int d : {-1, 0, 1, 2, 3, 4, 6, 15, 30})
            EXPECT_TRUE(check(v, d)) << v << " " << d;
    TValues values;
    for (int i = 0; i < kRandom; ++i) {
        const double v = values();
        const int d = static_cast<int>(values.Next() % 6);
        ASSERT_TRUE(check(v, d)) << v << " " << d;
    }
}

TEST(FormatInPlace, FormatFloatMatchesTheReference) {
    // The patterns cover a zero section of one space, an empty zero section that falls back to the
    // first, sections with different numbers of decimals, quoted text, and more integer places
    // than most values fill.
    const char* patterns[] = {
        "#,##0.00;(#,##0.00); ", "0.00;-0.00;0.00", "\xA3#,##0.00;\xA3(#,##0.00);;", "0.00", "##########.##",
        "#,##0", "000,000.000", "0.####", "#.#", "'x'0.00' y';\"n\"0.0", "0000000000000000000000000.00", "#,##0.0000",
    };
    TValues values;
    std::vector<double> all = HardValues();
    // Each value goes through every pattern, so a quarter of the random count, 75,000 values,
    // already gives some 900,000 comparisons.
    for (int i = 0; i < kRandom / 4; ++i) all.push_back(values());
    for (const char* p : patterns)
        for (double v : all) ASSERT_EQ(rtl::FormatFloat(p, v), ref::FormatFloat(p, v)) << p << " " << v;
}

TEST(FormatInPlace, FormatMatchesTheReference) {
    struct Case {
        const char* fmt;
        int kind;   // 0: one double, 1: one integer, 2: text and two doubles, 3: width and integer
    } cases[] = {
        {"%10.2f", 0}, {"%-12.2f|", 0}, {"%.0f", 0}, {"%f", 0}, {"%.5f", 0}, {"%n", 0}, {"%15.3n", 0}, {"%m", 0},
        {"%-14m|", 0}, {"%.0m", 0}, {"%e", 0}, {"%12.4e", 0}, {"%d", 1}, {"%8d", 1}, {"%-8d|", 1}, {"%.5d", 1},
        {"%8.4d%%", 1}, {"%-15s %10.2f %12.2f", 2}, {"%.3s: %n / %m", 2}, {"[%*d]", 3}, {"[%-*d]", 3},
        {"%f", 1}, {"%n", 1},
    };
    TValues values;
    std::vector<double> doubles = HardValues();
    for (int i = 0; i < kRandom / 10; ++i) doubles.push_back(values());
    const std::string texts[] = {"", "abc", "a longer name of payer", "\xA3\x80 odd bytes"};
    for (const Case& c : cases) {
        for (size_t i = 0; i < doubles.size(); ++i) {
            const double v = doubles[i];
            // Whole numbers from -1000000 to 1000000, so both signs and differing digit counts
            // meet the width and precision rules.
            const long long n = static_cast<long long>(values.Next() % 2000001) - 1000000;
            const std::string& t = texts[i % std::size(texts)];
            std::vector<rtl::TVarRec> args;
            switch (c.kind) {
            case 0: args = {v}; break;
            case 1: args = {n}; break;
            case 2: args = {t, v, -v}; break;
            // The star takes its width from the argument before the number. Widths run from 0 to
            // 19, so some are shorter than the number and must not cut it.
            default: args = {static_cast<long long>(i % 20), n}; break;
            }
            const std::string expected = ref::FormatV(c.fmt, args);
            ASSERT_EQ(rtl::FormatV(c.fmt, args), expected) << c.fmt << " " << v << " " << n;
            // The typed form builds the same text from views of its arguments.
            std::string typed;
            switch (c.kind) {
            case 0: typed = rtl::Format(c.fmt, v); break;
            case 1: typed = rtl::Format(c.fmt, n); break;
            case 2: typed = rtl::Format(c.fmt, t, v, -v); break;
            // The width goes in as a plain int here, while the list above holds a long long, and
            // both must give the same text.
            default: typed = rtl::Format(c.fmt, static_cast<int>(i % 20), n); break;
            }
            ASSERT_EQ(typed, expected) << c.fmt;
        }
    }
    // Appending keeps what the string held.
    std::string line = "row: ";
    // Text 2.675 rounds up to 2.68, and the width of 8 puts four spaces before it, while "ab" is
    // filled to six on the right.
    rtl::AppendFormat(line, "%-6s|%8.2f", "ab", 2.675);
    EXPECT_EQ(line, "row: ab    |    2.68");
}

TEST(FormatInPlace, ManyFormatsInTurnKeepTheirOwnParts) {
    // More formats than the formatter keeps taken apart, used in turn: any
    // two that share a place must each still read as themselves.
    std::vector<std::string> formats;
    // The number k stands in the text and also drives sign, width, precision and conversion. Two
    // formats mixed up would therefore differ visibly: k = 1 gives "r1 %-1.1f|%1s|".
    for (int k = 0; k < 300; ++k)
        formats.push_back("r" + std::to_string(k) + " %" + (k % 2 ? "-" : "") + std::to_string(k % 17) + "." +
                          std::to_string(k % 4) + (k % 3 == 0 ? "n" : k % 3 == 1 ? "f" : "m") + "|%" + std::to_string(k % 9) + "s|");
    formats.push_back("");
    formats.push_back("no conversion");
    // This one throws in every round, which checks that a failed format fails the same way when it
    // is met again.
    formats.push_back("%q bad");
    // Later rounds return to each format after all the others have been used, and adding the round
    // changes the value, so an old result cannot pass as a new one.
    for (int round = 0; round < 3; ++round)
        for (size_t k = 0; k < formats.size(); ++k) {
            const double v = (static_cast<double>(k) - 150) * 1234.567 + round;
            const std::vector<rtl::TVarRec> args = {v, std::string("abc")};
            std::string want, got;
            try {
                want = ref::FormatV(formats[k], args);
            } catch (const rtl::EConvertError& e) {
                // The error text takes the place of the result, so one side throwing while the
                // other returns text shows up as a difference.
                want = std::string("error: ") + e.what();
            }
            try {
                got = rtl::FormatV(formats[k], args);
            } catch (const rtl::EConvertError& e) {
                got = std::string("error: ") + e.what();
            }
            ASSERT_EQ(got, want) << formats[k];
        }
}

TEST(FormatInPlace, BadFormatsFailAsTheReferenceDoes) {
    struct Case {
        const char* fmt;
        std::vector<rtl::TVarRec> args;
    } cases[] = {
        {"%d", {1.5}}, {"%s", {1LL}}, {"%f", {std::string("x")}}, {"%e", {std::string("x")}}, {"%d", {}},
        {"%", {1LL}}, {"abc%", {}}, {"%5", {1LL}}, {"%q", {1LL}}, {"%*d", {std::string("x"), 1LL}}, {"%*d", {2LL}},
        {"%d %d", {1LL}},
    };
    // The cases are arguments of the wrong type, too few arguments, formats that stop before the
    // conversion letter, and an unknown letter. In "%*d" with one argument the width uses it up
    // and none is left for the number.
    for (const Case& c : cases) {
        std::string want, got;
        try {
            ref::FormatV(c.fmt, c.args);
        } catch (const rtl::EConvertError& e) {
            want = e.what();
        }
        try {
            rtl::FormatV(c.fmt, c.args);
        } catch (const rtl::EConvertError& e) {
            got = e.what();
        }
        // Without this check two formatters that both accepted the format would pass, as both
        // strings would stay empty.
        EXPECT_FALSE(want.empty()) << c.fmt;
        EXPECT_EQ(got, want) << c.fmt;
    }
}

TEST(FormatInPlace, SeparatorsComeFromTheSettings) {
    rtl::TFormatSettings& fs = rtl::FormatSettings();
    const rtl::TFormatSettings saved = fs;
    // Only the output changes: patterns still use a comma for grouping and a point for decimals.
    // With these settings 1234.5 under "#,##0.00" gives "1.234,50".
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    TValues values;
    for (int i = 0; i < 20000; ++i) {
        const double v = values();
        ASSERT_EQ(rtl::FormatFloat("#,##0.00;(#,##0.00); ", v), ref::FormatFloat("#,##0.00;(#,##0.00); ", v)) << v;
        ASSERT_EQ(rtl::Format("%12.2n|%m", v, v), ref::FormatV("%12.2n|%m", {v, v})) << v;
    }
    fs = saved;
}
