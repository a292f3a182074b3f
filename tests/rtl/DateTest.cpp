/*
 * Checks serial dates against year, month and day, then text parsing and printing under the
 * current format settings. Parsing short dates depends on today, so the clock is fixed for that
 * test. The settings are shared by parser and printer, so the test saves them before changing the
 * separator and puts them back before its last checks.
 */
#include <gtest/gtest.h>

#include "rtl/SysUtils.h"

using namespace rtl;

namespace {
// The destructor resets the clock even when a failed ASSERT leaves the test early, so no later
// test sees the fixed day.
struct FixedToday {
    explicit FixedToday(int y, int m, int d) { SetClock([=] { return EncodeDate(y, m, d); }); }
    ~FixedToday() { SetClock(nullptr); }
};
}  // namespace

TEST(Dates, SerialStartsAt30December1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    // Day 1 is 31 December 1899, hence 2 here.
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2001, 4, 6), 36987);
    int y, m, d;
    DecodeDate(36987, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20010406);
    EXPECT_EQ(DayOfWeek(EncodeDate(2002, 4, 5)), 6);   // a Friday
    EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
}

TEST(Dates, StrToDateUsesTheSettingsInForce) {
    FixedToday today(2002, 1, 31);
    TFormatSettings saved = FormatSettings();
    struct Case {
        const char* text;
        bool ok;
        int y, m, d;
    } cases[] = {
        {"28/02/2001", true, 2001, 2, 28}, {"31/02/2001", false, 0, 0, 0}, {"1/2/2001", true, 2001, 2, 1},
        {"  /  /    ", false, 0, 0, 0},    {"", false, 0, 0, 0},           {"01/02/99", true, 1999, 2, 1},
        {"01/02/11", true, 2011, 2, 1},    {"01/02/12", true, 1912, 2, 1},  // window of 90 years before 2002
        {"05/04", true, 2002, 4, 5},       {"05/04/2001x", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TDateTime dt;
        ASSERT_EQ(TryStrToDate(c.text, dt), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(dt, EncodeDate(c.y, c.m, c.d)) << c.text;
        }
    }
    FormatSettings().DateSeparator = '.';
    EXPECT_EQ(DateToStr(EncodeDate(2002, 4, 5)), "05.04.2002");
    EXPECT_EQ(StrToDate("06.04.2001"), EncodeDate(2001, 4, 6));
    TDateTime unused;
    // With the separator now a point, text with slashes must be refused.
    EXPECT_FALSE(TryStrToDate("06/04/2001", unused));
    FormatSettings() = saved;
    EXPECT_EQ(FormatDateTime("dd mmm yyyy", EncodeDate(2002, 1, 31)), "31 Jan 2002");
    EXPECT_EQ(Date(), EncodeDate(2002, 1, 31));
}
