#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/ModelBase.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

using namespace rtl;

TEST(NormaliseDate, PivotsAndLengths) {
    struct Case {
        const char* text;
        int pivot;
        const char* expected;
    } cases[] = {
        {"12/05/98", 1, "12/05/1998"},   {"12/05/00", 1, "12/05/2000"},   {"12/05/19", 20, "12/05/2019"},
        {"12/05/20", 20, "12/05/1920"},  {"", 1, "  /  /    "},           {"1/2/3", 1, "  /  /    "},
        {"12/05/1998", 1, "12/05/1998"}, {"01-02-99", 1, "01/02/1999"},   {"  /  /    ", 20, "  /  /    "},
        {"01/02/5", 1, "01/02/1905"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseDate(c.text, c.pivot), c.expected) << c.text;
    EXPECT_THROW(NormaliseDate("12/05/", 1), EConvertError);   // six characters: no year
    EXPECT_THROW(NormaliseDate("12/05/ab", 1), EConvertError);
}

TEST(IsValidDate, Cases) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"28/02/2001", true}, {"31/02/2001", false}, {"  /  /    ", false}, {"  /  /  ", false},
        {"", false},          {"30/12/1899", false}, {"29/02/2000", true},  {"not a date", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidDate(c.text), c.valid) << c.text;
}

TEST(ReplaceAll, CasesIncludingReplacementsThatHoldTheSearchText) {
    EXPECT_EQ(ReplaceAll("ab", "xABy", "-"), "x-y");
    EXPECT_EQ(ReplaceAll("ab", "aabb", ""), "");   // each removal forms a new "ab"
    EXPECT_EQ(ReplaceAll("", "abc", "x"), "abc");
    EXPECT_EQ(ReplaceAll("ab", "aabb", "ba"), "bbaa");
    // The replacement holds the search text: one pass, and it ends.
    EXPECT_EQ(ReplaceAll("name", "Dear NAME, name", "name name"), "Dear name name, name name");
    EXPECT_EQ(ReplaceAll("x", "axb", "xx"), "axxb");
}

TEST(EncodeSpecialChars, Cases) {
    EXPECT_EQ(EncodeSpecialChars("Smith & Co; 50%"), "Smith &amp; Coxx59 50xx37");
    EXPECT_EQ(EncodeSpecialChars("a\\b"), "axx92b");
    EXPECT_EQ(EncodeSpecialChars("it's"), "it&apos;s");
    EXPECT_EQ(EncodeSpecialChars("\xA3" "5 (net)"), "xx1635 xx40netxx41");
    EXPECT_EQ(EncodeSpecialChars("plain-text 1.5"), "plain-text 1.5");
    // Texts the earlier step-by-step rules treated specially: their marker
    // text for "&" in any letter case, entities already in the text, the
    // edges of the coded ranges, and every coded punctuation character.
    EXPECT_EQ(EncodeSpecialChars("a XxXAmPeRsAnD b"), "a &amp; b");
    EXPECT_EQ(EncodeSpecialChars("xx&"), "xx&amp;");
    EXPECT_EQ(EncodeSpecialChars("x;ampersand"), "xxx59ampersand");
    EXPECT_EQ(EncodeSpecialChars("&apos;"), "&amp;aposxx59");
    EXPECT_EQ(EncodeSpecialChars("\x80\xA0\xA1\xFF\t"), "\x80\xA0xx161xx255\t");
    EXPECT_EQ(EncodeSpecialChars(";!\"#$%()*+,/:<=>?@[\\]^_`{|}~"),
              "xx59xx33xx34xx35xx36xx37xx40xx41xx42xx43xx44xx47xx58xx60xx61xx62xx63xx64xx91xx92xx93xx94xx95xx96"
              "xx123xx124xx125xx126");
    EXPECT_EQ(EncodeSpecialChars(""), "");
}

TEST(SmallHelpers, Cases) {
    EXPECT_TRUE(IsValidReference("ABCDEFGH123456789"));
    EXPECT_FALSE(IsValidReference("ABCDEFGH1234567890"));
    EXPECT_FALSE(IsValidReference("123-456"));
    EXPECT_FALSE(IsValidReference(""));
    EXPECT_TRUE(IsValidReference("123/AB456"));
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_FALSE(IsAllDigits("123a"));
    EXPECT_EQ(FormatMoneyHTML(0), "&#160;");
    EXPECT_EQ(FormatMoneyHTML(-1.5), "&#163;-1.50");
    EXPECT_EQ(FormatMoneyHTML(1234.5), "&#163;1234.50");
    EXPECT_EQ(FlagToText(1), "true");
    EXPECT_EQ(FlagToText(2), "false");
    EXPECT_EQ(MinOf(3, 1), 1);
    EXPECT_EQ(MaxOf(2, 2), 2);
    EXPECT_EQ(StripChars("[Other Income Item]", "[] "), "OtherIncomeItem");
    std::string s = "a-b-c";
    RemoveChar(s, "-");
    EXPECT_EQ(s, "abc");
    RemoveChar(s, "ab");   // not one character: nothing removed
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(MaritalStatusName(4), "Widowed");
    EXPECT_EQ(MaritalStatusName(5), "");
    EXPECT_EQ(MaritalStatusName(-1), "");
}

namespace {
std::string WriteMemo(const TStringList& l) {
    TTextWriter w;
    WriteTextLines(w, l);
    return w.Text();
}
TStringList ReadMemo(const std::string& text, double version, std::string* rest = nullptr) {
    TTextReader r(text);
    TStringList l;
    ReadTextLines(r, l, version);
    if (rest) *rest = r.ReadLine();
    return l;
}
}  // namespace

TEST(MemoLayout, WriteAndRead) {
    const std::string T(1, static_cast<char>(255));
    EXPECT_EQ(WriteMemo({}), T + "\r\n");
    EXPECT_EQ(ReadMemo(T + "\r\n", 8), TStringList{""});
    TStringList two{"a", "b"};
    EXPECT_EQ(WriteMemo(two), "a\r\nb" + T + "\r\n");
    EXPECT_EQ(ReadMemo(WriteMemo(two), 8), two);
    // Before version 4 the terminator was "?", which the last line loses.
    std::string rest;
    EXPECT_EQ(ReadMemo("one\r\nwhy?\r\nafter\r\n", 3, &rest), (TStringList{"one", "why"}));
    EXPECT_EQ(rest, "after");
}

TEST(MemoLayout, DamagedOrTrickyMemosStayInStep) {
    const std::string T(1, static_cast<char>(255));
    // A line ending in character 255 that is not the last cannot end the memo early.
    TStringList tricky{"ends in " + T, "last"};
    std::string rest;
    TStringList back = ReadMemo(WriteMemo(tricky) + "next\r\n", 8, &rest);
    EXPECT_EQ(back, (TStringList{"ends in " + T + " ", "last"}));
    EXPECT_EQ(rest, "next");
    // A last line ending in 255 reads back exactly.
    TStringList lastTricky{"a", "b" + T};
    EXPECT_EQ(ReadMemo(WriteMemo(lastTricky), 8), lastTricky);
    // Line breaks inside a line become blanks.
    EXPECT_EQ(WriteMemo({"a\r\nb"}), "a  b" + T + "\r\n");
    // No terminator before the end: the lines read are kept.
    EXPECT_EQ(ReadMemo("x\r\ny\r\n", 8), (TStringList{"x", "y"}));
    EXPECT_EQ(ReadMemo("", 8), TStringList{""});
}

// The XML amounts take a short road for nought: every value, nought or
// next to it, still reads as the patterns themselves give it.
TEST(XmlAmount, AgreesWithThePatternsAtAndAroundNought) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, -0.0, nan, inf, -inf, 0.004, -0.004, 0.005, -0.005, 1e-300, 12345.675, -3.0}) {
        EXPECT_EQ(XmlAmount(v), rtl::FormatFloat("#,##0.00;(#,##0.00); ", v)) << v;
        EXPECT_EQ(XmlAmount(v, TNumFormat::Money), rtl::FormatFloat("#,##0.00;(#,##0.00); ", v)) << v;
        EXPECT_EQ(XmlAmount(v, TNumFormat::Lloyds), rtl::FormatFloat("0.00;-0.00;0.00", v)) << v;
    }
    EXPECT_EQ(XmlAmount(0), " ");
}
