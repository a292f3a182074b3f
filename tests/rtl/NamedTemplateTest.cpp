/*
 * Checks that FillNamedTemplate swaps the names in a text for their values in one pass, matching
 * in any letter case, and leaves unknown or cut-off names as they stand.
 */
#include <gtest/gtest.h>

#include "rtl/Template.h"

using namespace rtl;

TEST(FillNamedTemplate, OnePassCaseInsensitiveLongestName) {
    // xvName is a prefix of xvNameLong and comes before it, so taking the first match would turn
    // "xvNameLong" into "Ann xvDateLong".
    const std::vector<TNamedValue> values = {
        {"xvName", "Ann xvDate"}, {"xvDate", "14/03/2003"}, {"xvNameLong", "L"}, {"xvMessages", "<p>a</p>\r\n<p>b</p>"}};
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Return of xvName on xvDate", "Return of Ann xvDate on 14/03/2003"},   // inserted text not searched again
        {"XVNAME/xvdate", "Ann xvDate/14/03/2003"},
        {"xvNameLong", "L"},
        {"<hr>xvMessages<hr>", "<hr><p>a</p>\r\n<p>b</p><hr>"},
        {"xvNam xvDat xv", "xvNam xvDat xv"},
        {"xvDatexvDate", "14/03/200314/03/2003"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FillNamedTemplate(c.text, values), c.expected) << c.text;
    // A value holding its own name ends (no rescan).
    EXPECT_EQ(FillNamedTemplate("xvName", std::vector<TNamedValue>{{"xvName", "xvNamexvName"}}), "xvNamexvName");
}
