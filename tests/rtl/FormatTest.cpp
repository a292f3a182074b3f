#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rtl/Money.h"
#include "rtl/SysUtils.h"

using namespace rtl;

TEST(FormatFloat, PatternsTable) {
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    } cases[] = {
        {"#,##0.00;(#,##0.00); ", 1234.5, "1,234.50"},
        {"#,##0.00;(#,##0.00); ", -1234.5, "(1,234.50)"},
        {"#,##0.00;(#,##0.00); ", 0, " "},
        {"#,##0.00;(#,##0.00); ", 0.004, " "},            // rounds to zero: zero section
        {"#,##0.00;(#,##0.00); ", -0.004, " "},
        {"#,##0.00;(#,##0.00); ", 12345678.91, "12,345,678.91"},
        {"#,##0.00;(#,##0.00); ", 1234567890123.45, "1,234,567,890,123.45"},
        {"#,##0.00;(#,##0.00); ", 2.675, "2.68"},          // half away from zero on the decimal form
        {"#,##0.00;(#,##0.00); ", 1.005, "1.01"},
        {"#,##0.00;(#,##0.00); ", -0.125, "(0.13)"},
        {"#,##0.00;(#,##0.00); ", 999.995, "1,000.00"},
        {"0.00;-0.00;0.00", -12.5, "-12.50"},
        {"0.00;-0.00;0.00", 0, "0.00"},
        {"0.00;-0.00;0.00", 1234567.891, "1234567.89"},
        {"\xA3#,##0.00;\xA3(#,##0.00);;", 0, "\xA3" "0.00"},  // empty zero section takes the positive one
        {"\xA3#,##0.00;\xA3(#,##0.00);;", -5, "\xA3(5.00)"},
        {"\xA3#,##0.00;\xA3(#,##0.00); ", 0, " "},
        {"0.00", -3, "-3.00"},                               // no negative section: a minus sign
        {"0.00;-0.00;", 0, "0.00"},
        {"##########.##", 12.5, "12.5"},
        {"##########.##", 12, "12"},
        {"##########.##", 0.25, ".25"},
        {"#######.##", 1234567.891, "1234567.89"},
        {"\xA3" "0.00", 7, "\xA3" "7.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(FloatToFixed, KeepsEveryDigitAndRoundsHalfAway) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {1234.5, "1234.50"},  {-12, "-12.00"},         {0, "0.00"},
        {-0.001, "0.00"},     {12345678.91, "12345678.91"}, {1e9, "1000000000.00"},
        {0.125, "0.13"},      {12.345, "12.35"},       {-2.675, "-2.68"},
        {1e15 + 0.5, "1000000000000000.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToFixed(c.value), c.expected) << c.value;
}

TEST(FloatToFixed, AgreesWithTheDecimalRoundingEverywhere) {
    // The fast form of the file amounts against the rounding FormatFloat uses.
    auto reference = [](double v, int decimals) {
        TDecimalParts p = RoundDecimal(v, decimals);
        std::string s = !p.Zero && v < 0 ? "-" : "";
        s += p.IntDigits.empty() ? "0" : p.IntDigits;
        if (decimals > 0) s += "." + p.FracDigits;
        return s;
    };
    std::vector<double> values = {0, -0.0, 0.005, -0.005, 0.004999, 9.995, -9.995, 99.999, 0.5, 1.005, 2.675, 1e308,
                                  -1e308, 5e-324, 123456789012345678.0, 1e22, 0.1 + 0.2};
    unsigned x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        const double cents = static_cast<double>(x % 2000000001u) - 1e9;
        values.push_back(cents / 100);
        values.push_back(cents / 1000);
        values.push_back(cents * 1e6 / 7);
    }
    for (double v : values)
        for (int d : {0, 1, 2, 4})
            ASSERT_EQ(FloatToFixed(v, d), reference(v, d)) << v << " with " << d << " decimals";
}

TEST(RoundPence, IsTheFigureAsShownAndTotalsAddWhatIsShown) {
    struct Case {
        double value, pence;
    } cases[] = {
        {6075.075, 6075.08}, {1787.5375, 1787.54}, {2.675, 2.68},  {1.005, 1.01},   {-0.005, -0.01},
        {-1234.565, -1234.57}, {0.004999, 0},      {-0.004, 0},    {0.1 + 0.2, 0.3}, {1e15 + 0.5, 1e15 + 0.5},
        {99999999999.995, 100000000000}, {NAN, 0}, {HUGE_VAL, 0},  {-HUGE_VAL, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundPence(c.value), c.pence) << c.value;
    // Whatever the value, the pence show as the value does, and stay put:
    // amounts near and at half pennies, from a penny to beyond 1e9, and
    // figures worked out as the engine works them.
    unsigned x = 777;
    std::vector<double> values;
    for (int i = 0; i < 40000; ++i) {
        x = x * 1103515245u + 12345u;
        const double cents = static_cast<double>(x % 2000000001u) - 1e9;
        values.push_back(cents / (i % 2 ? 1000 : 8));
        values.push_back((cents + 0.5) / 100);
        values.push_back((cents + 0.5) / 100 * 1000);
        values.push_back(cents / 0.8 / 100);
        values.push_back(cents / 100 * 0.22);
    }
    for (double v : values) {
        ASSERT_EQ(FloatToFixed(RoundPence(v)), FloatToFixed(v)) << v;
        ASSERT_EQ(RoundPence(RoundPence(v)), RoundPence(v)) << v;
    }

    // A total adds the pence shown, not the figures behind them.
    EXPECT_EQ(AddPence({6075.075, 1787.5375}), 7862.62);   // the plain sum, 7862.6125, shows 7862.61
    EXPECT_EQ(AddPence({0.005, 0.005, 0.005}), 0.03);
    EXPECT_EQ(AddPence({10.005, -0.005}), 10);
    EXPECT_EQ(AddPence({-0.005, -0.005}), -0.02);
    EXPECT_EQ(AddPence({0.1, 0.2, -0.3}), 0);
    EXPECT_EQ(AddPence({}), 0);
}

// A figure rounds as the decimal it stands for, halves away from zero: the
// double nearest a half penny (as an exact figure gives it) is the half, and
// a value worked out in binary arithmetic that falls short of the half, or
// truly lies below it, is not. Money is worked exactly (MoneyTest) so that no
// figure is the second kind.
TEST(RoundPence, TheDecimalFormIsRoundedHalfAwayFromZero) {
    struct Case {
        double value;
        const char* shown;
    } cases[] = {
        {12.525, "12.53"},
        {-12.525, "(12.53)"},
        {rtl::GrossedUp(10.02, 0.8), "12.53"},   // 10.02 grossed up exactly
        {10.02 / 0.8, "12.52"},                  // in binary: 12.524999999999999
        {rtl::Times(999.95, 0.1), "100.00"},
        {1e8 + 1543.275, "100,001,543.28"},
        {12.5249, "12.52"},
        {12.5249999999, "12.52"},
        {0.00499999999, " "},
        // Halves left of larger figures, worked exactly and in binary: an
        // age allowance of 5,990 less half of 2,674.29, less 4,535 (117.855);
        // 10% of what is left of a band (7.515).
        {rtl::ExactSum({5990, -rtl::Times(2674.29, 0.5), -4535}), "117.86"},
        {5990 - 2674.29 * 0.5 - 4535, "117.85"},   // 117.85499999999956
        {rtl::Times(rtl::ExactSum({6000.04, -5924.89}), 0.1), "7.52"},
        {(6000.04 - 5924.89) * 0.1, "7.51"},   // 7.514999999999964
        // A true value a hair below a half (a ratio of sums) is below it.
        {26.01499999999999, "26.01"},
        {0.1 + 0.2, "0.30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat("#,##0.00;(#,##0.00); ", c.value), c.shown) << c.value;
        EXPECT_EQ(FormatFloat("#,##0.00;(#,##0.00); ", RoundPence(c.value)), c.shown) << c.value;
    }
    EXPECT_EQ(FloatToFixed(12.525), "12.53");
    EXPECT_EQ(FloatToFixed(rtl::GrossedUp(10.02, 0.8) * 10, 1), "125.3");
    EXPECT_EQ(Format("%.2f", 12.525), "12.53");
}

TEST(FloatToFixed, TwoPlacesInPlaceTakeWhatTheyCanAndGiveTheCentsDigits) {
    struct Case {
        double value;
        const char* expected;   // nullptr: refused, left to FloatToFixed
    } cases[] = {
        {0, "0.00"},          {-0.0, "0.00"},        {0.01, "0.01"},       {-0.01, "-0.01"},
        {0.29, "0.29"},       {1234.5, "1234.50"},   {-12, "-12.00"},      {12345678.91, "12345678.91"},
        {99999999999.99, "99999999999.99"},          {-99999999999.99, "-99999999999.99"},
        {1e11, nullptr},      {-1e11, nullptr},      {1e15 + 0.5, nullptr}, {0.125, nullptr},
        {2.675, nullptr},     {0.005, nullptr},      {-0.001, nullptr},    {1.0 / 3, nullptr},
        {HUGE_VAL, nullptr},  {-HUGE_VAL, nullptr},  {NAN, nullptr},       {5e-324, nullptr},
    };
    for (const Case& c : cases) {
        char buf[32];
        const char* end = FloatToFixed2Chars(c.value, buf);
        if (!c.expected) {
            EXPECT_EQ(end, nullptr) << c.value;
            continue;
        }
        ASSERT_NE(end, nullptr) << c.value;
        EXPECT_EQ(std::string(static_cast<const char*>(buf), end), c.expected) << c.value;
    }
    // Any whole number of pence below 1e13, as a file's amount reads in,
    // writes out as its own digits.
    unsigned long long x = 99;
    for (int i = 0; i < 200000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        const long long pence = static_cast<long long>((x >> 11) % 10000000000000ull) * (x & 1 ? -1 : 1);
        const unsigned long long a = static_cast<unsigned long long>(pence < 0 ? -pence : pence);
        char two[3] = {static_cast<char>('0' + a / 10 % 10), static_cast<char>('0' + a % 10), 0};
        const std::string expected = (pence < 0 ? "-" : "") + std::to_string(a / 100) + "." + two;
        char buf[32];
        const char* end = FloatToFixed2Chars(static_cast<double>(pence) / 100, buf);
        ASSERT_NE(end, nullptr) << expected;
        ASSERT_EQ(std::string(static_cast<const char*>(buf), end), expected);
    }
}

TEST(Format, PrintfColumns) {
    EXPECT_EQ(Format("%-8s|%10.2f|", "abc", 1234.5), "abc     |   1234.50|");
    EXPECT_EQ(Format("%8d", 42), "      42");
    EXPECT_EQ(Format("%-4s%s", "toolongvalue", "x"), "toolongvaluex");   // a wide value pushes the line right
    EXPECT_EQ(Format("%10.2f", -2.675), "     -2.68");
    EXPECT_EQ(Format("%.2f", 12345678.91), "12345678.91");
    EXPECT_EQ(Format("%n", 1234567.5), "1,234,567.50");
    EXPECT_EQ(Format("%m", -1234.5), "-\xA3" "1,234.50");
    EXPECT_EQ(Format("%d%%", 5), "5%");
    EXPECT_EQ(Format("%e", 150.0), "1.50000000000000E+002");
    EXPECT_THROW(Format("%d", "text"), EConvertError);
    EXPECT_THROW(Format("%d"), EConvertError);
}

TEST(StrToNumber, ConversionErrorsCarryThePlatformText) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToFloat("7.99"), 7.99);
    EXPECT_EQ(StrToFloat("1e3"), 1000);
    try {
        StrToFloat("8,0");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'8,0' is not a valid floating point value");
    }
    try {
        StrToInt("x1");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
    double d;
    EXPECT_FALSE(TryStrToFloat("inf", d));
    EXPECT_FALSE(TryStrToFloat("nan", d));
    int i;
    EXPECT_FALSE(TryStrToInt("2147483648", i));
}

TEST(Round, IsHalfToEvenOnTheBinaryValue) {
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Trunc(-2.7), -2);
}
