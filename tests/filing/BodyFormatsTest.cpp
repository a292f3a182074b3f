// The SA100 body's formats and text rules: money, dates, yes/no, the
// IRmark text test, reference stripping, the 103-character cut and the
// free-text rule.
#include <gtest/gtest.h>

#include "filing/core/GovTalk.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/XMLObject.h"

using namespace fbi;
using fbi::body::AddFreeText;

namespace {

TEST(BodyFormats, MoneyHasTwoDecimalsNoGroupingAndZeroForNothing) {
    const struct {
        double Amount;
        const char* Text;
    } cases[] = {
        {2345.678, "2345.68"}, {0, "0.00"},       {-12, "-12.00"},         {-0.001, "0.00"},  {0.005, "0.01"},
        {2.675, "2.68"},       {1.005, "1.01"},    {-2.675, "-2.68"},       {12345678.9, "12345678.90"},
        {1e9 + 0.125, "1000000000.13"},
    };
    for (const auto& k : cases) EXPECT_EQ(FormatMoneyXML(k.Amount), k.Text) << k.Amount;
}

TEST(BodyFormats, DatesAreYearFirstOrEmpty) {
    const struct {
        const char* Date;
        const char* Text;
    } cases[] = {
        {"05/04/2002", "2002-04-05"}, {"1/2/1950", "1950-02-01"}, {"  /  /    ", ""}, {"  /  /  ", ""},
        {"", ""},                     {"31/02/2001", ""},          {"30/12/1899", ""}, {"5th April", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(FormatDateXML(k.Date), k.Text) << k.Date;
}

TEST(BodyFormats, YesNoAndTheIRmarkTextTest) {
    EXPECT_EQ(FlagToYesNo(1), "yes");
    for (int f : {0, 2, -1}) EXPECT_EQ(FlagToYesNo(f), "no") << f;
    EXPECT_EQ(BoolToYesNo(true), "yes");
    EXPECT_EQ(BoolToYesNo(false), "no");
    for (const char* t : {"", "374375048600", "-1.5", "\b12"}) EXPECT_TRUE(IsNumericText(t)) << t;
    for (const char* t : {"? No UTR", "12a", " 12", "1,2"}) EXPECT_FALSE(IsNumericText(t)) << t;
}

TEST(BodyFormats, ReferencesLoseSlashesDashesAndBlanks) {
    for (const char* utr : {"12345 67890", "12345/67890", "12345-67890", "1234567890", "12-34/56 78 90"})
        EXPECT_EQ(StripReference(utr), "1234567890") << utr;
    EXPECT_EQ(StripCharacters("a.b\\c", "\\."), "abc");
}

TEST(BodyFormats, WrapTextCutsEveryWidthCharactersCountingLineEnds) {
    EXPECT_EQ(WrapText("short", 103), "short");
    EXPECT_EQ(WrapText(std::string(103, 'a'), 103), std::string(103, 'a'));
    EXPECT_EQ(WrapText("abcdefg", 3), "abc\r\ndef\r\ng");
    EXPECT_EQ(WrapText("abcdef", 3), "abc\r\ndef\r\n");   // a full last piece is followed by one too
    EXPECT_EQ(WrapText("ab\r\ncd", 3), "ab\r\r\n\ncd\r\n");   // the cut pays no attention to line ends
    // Loading the cut text as lines: a cut between CR and LF adds empty lines.
    EXPECT_EQ(TextToLines("ab\r\r\n\ncd"), (TStringList{"ab", "", "", "cd"}));
    EXPECT_EQ(TextToLines("a\r\nb\nc\rd\r\n"), (TStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(LinesToText({"a", ""}), "a\r\n\r\n");
}

std::vector<std::string> LineValues(const TXMLObject& Element) {
    std::vector<std::string> v;
    for (const auto& c : Element.Children) {
        EXPECT_EQ(c->Name, "Line");
        v.push_back(c->Value);
    }
    return v;
}

TEST(BodyFormats, FreeTextIsEncodedOnceHereAndCutEvery103Characters) {
    TStringList scratch;
    // A line of 250 characters: 103, 103 and the rest (the CR LF after the
    // memo's line counts in the cut, so the rest is 44 characters).
    TXMLObject memo("AdditionalInformation");
    AddFreeText(memo, {std::string(250, 'x')}, scratch, nullptr);
    EXPECT_EQ(LineValues(memo), (std::vector<std::string>{std::string(103, 'x'), std::string(103, 'x'), std::string(44, 'x')}));

    // The second line starts counting from the start of the whole text.
    TXMLObject two("AdditionalInformation");
    AddFreeText(two, {std::string(102, 'a'), std::string(10, 'b')}, scratch, nullptr);
    EXPECT_EQ(LineValues(two), (std::vector<std::string>{std::string(102, 'a'), "", "", std::string(10, 'b')}))
        << "the cut falls between the first line's CR and LF";

    TXMLObject empty("AdditionalInformation");
    AddFreeText(empty, {}, scratch, nullptr);
    EXPECT_TRUE(LineValues(empty).empty());

    // Encoded here, and again by the message's writer below SA100.
    TXMLObject root("?xml", "", "version=\"1.0\"?");
    TXMLObject* sa100 = root.AddChild("SA100");
    sa100->Encode = true;
    TXMLObject* info = sa100->AddChild("AdditionalInformation");
    AddFreeText(*info, {"A&B", "it's"}, scratch, nullptr);
    EXPECT_EQ(LineValues(*info), (std::vector<std::string>{"A&amp;B", "it&apos;s"}));
    const std::string text = MessageText(root);
    EXPECT_NE(text.find("<Line>A&amp;ampxx59B</Line>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Line>it&amp;aposxx59s</Line>"), std::string::npos) << text;
}

}  // namespace
