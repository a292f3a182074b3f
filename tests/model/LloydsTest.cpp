/*
 * Pins how the Lloyds blocks read and write: file lines, text export and XML. A typed suite first
 * round-trips each listed class alone; later tests compare a new block's lines, golden files,
 * amount formats, and list and element names with fixed text. The tests share no state: each
 * builds its own blocks and runs them through the harness. Where one XML element matters, the
 * block is rendered under a temporary root and the element is looked up there by name.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/Lloyds.h"
#include "model/Outgoings.h"
#include "model/Savings.h"

using namespace harness;

namespace {

// Empty on purpose: the fixture only carries the class under test as TypeParam. A class is covered
// by adding it to the type list below, with no new test body.
template <class T>
class LloydsRoundTrip : public ::testing::Test {};

using LloydsClasses =
    ::testing::Types<TLloydsDividend, TLloydsUTDividend, TLloydsScripDividend, TLloydsUTInterest,
                     TLloydsSharesAndUnitTrusts, TLloydsInterestNet, TLloydsInterestGross, TLloydsOtherInvestment,
                     TLloydsInterest, TLloydsForeignItem, TLloydsForeign, TLloydsPersonalFunds, TLLoydsOtherReceipts,
                     TLLoydsOutgoings, TLLoydsDeductions, TLLoyds>;
TYPED_TEST_SUITE(LloydsRoundTrip, LloydsClasses);

// The block's rendering, under a root of its own.
std::unique_ptr<TXMLObject> Rendered(TBlock& b) {
    // WriteXML adds to the parent it is given, so a bare root is needed to receive the block. The
    // caller owns the tree, and node pointers taken from it are good only while the returned
    // pointer lives.
    auto root = std::make_unique<TXMLObject>("Root");
    b.WriteXML(root.get());
    return root;
}

// The value of the first element of that name in the block's rendering.
std::string ChildValue(TBlock& b, const std::string& name) {
    // The tree is held in a local so that the node found in it is still alive when its value is
    // copied. An absent element gives "<missing>", which keeps it apart from one that is present
    // but empty and avoids reading through null.
    auto root = Rendered(b);
    TXMLObject* n = root->FindNode(name);
    return n ? n->Value : "<missing>";
}

}  // namespace

TYPED_TEST(LloydsRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(Lloyds, NewBlocksHaveTheirStartLines) {
    TLloydsInterest interest;
    // Each list writes its count, here 1, then its item with a header line of its own; the block's
    // own amounts follow the three lists.
    EXPECT_EQ(WriteBlock(interest),
              "[Lloyds Interest]\r\n"
              "1\r\n[Lloyds Interest Net]\r\n0\r\n\r\n\r\n0.00\r\n"
              "1\r\n[Lloyds Interest Gross]\r\n0\r\n\r\n\r\n0.00\r\n"
              "1\r\n[Lloyds Other Investment]\r\n0\r\n\r\n0.00\r\n0.00\r\n0.00\r\n"
              "0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n");
    TLloydsSharesAndUnitTrusts shares;
    // The order is reversed here: the block's own amounts come straight after the header and the
    // four lists close the block. The literal would catch a list moved ahead of the amounts, which
    // a round trip through the same declarations would not.
    EXPECT_EQ(WriteBlock(shares),
              "[Lloyds Shares And Unit Trusts]\r\n"
              "0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n"
              "1\r\n[LloydsDividend]\r\n0\r\n\r\n0.00\r\n"
              "1\r\n[LloydsUTDividend]\r\n0\r\n\r\n0.00\r\n"
              "1\r\n[LloydsScripDividend]\r\n0\r\n\r\n0.00\r\n0.00\r\n"
              "1\r\n[LloydsUTInterest]\r\n0\r\n\r\n0.00\r\n0.00\r\n");
    // A new tree holds one empty item in every list, and its block reads back whole.
    TLLoyds lloyds;
    // This target also starts with one empty item in every list, so reading has to replace that
    // item. If it appended instead, the count checked at the end would be 2, not 1.
    TLLoyds back;
    TTextReader r(WriteBlock(lloyds));
    back.ReadText(r, 8.0);
    // Reaching the end shows that reading took every line that writing produced; a line left over
    // would put whatever follows the block out of step.
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(WriteBlock(back), WriteBlock(lloyds));
    EXPECT_EQ(back.LloydsPersonalFunds.LloydsForeign.OverseasDividendsList.Count(), 1);
}

TEST(Lloyds, GoldenExportAndXmlOfTheWholeTree) {
    TLLoyds lloyds;
    int seed = 1;
    FillBlock(lloyds, seed);
    // Set after the general fill, so that the golden files show chosen cases: an ordinary amount,
    // a negative, a zero, an amount too large for 32 bits, and a 1 in the claim field.
    lloyds.LloydsOutgoings.StopLossPremiums = 9876.5;
    lloyds.LloydsOutgoings.AccountancyFees = -12.5;
    lloyds.LloydsOutgoings.OtherLloydsExpenses = 0;
    lloyds.LloydsOtherReceipts.StopLossRecoveries = 12345678901.23;
    lloyds.LloydsDeductions.ClaimingReliefForForeignTaxByDeduction = 1;
    ExpectGolden(ExportBlock(lloyds), "model/lloyds.export.txt");
    ExpectGolden(XmlOf(lloyds), "model/lloyds.xml");
}

TEST(Lloyds, GoldenSharesAndUnitTrusts) {
    TLloydsSharesAndUnitTrusts s;
    s.NonQualifyingDistributions = 250;
    s.TotalLloydsDividends = 1000;
    // Index 0 is valid without adding anything, because a new list already holds one empty item.
    // AddNew below therefore makes the second dividend, and its ID is set by hand to 2.
    s.LloydsDividends[0]->Name = "Alpha Holdings plc";
    s.LloydsDividends[0]->Value = -12.5;
    TLloydsDividend* second = s.LloydsDividends.AddNew();
    second->ID = 2;
    // The name is exactly 40 characters long, so the golden export shows how a long name sits in
    // its row beside the short one above.
    second->Name = "A company with a name of forty chars....";
    second->Value = 10;
    s.LloydsUTDividends[0]->Name = "Growth Unit Trust";
    s.LloydsUTDividends[0]->Value = 75.25;
    s.LloydsScripDividends[0]->Name = "Scrip Co";
    s.LloydsScripDividends[0]->Value = 1234.5;
    s.LloydsScripDividends[0]->Tax = 308.63;
    s.LloydsUTInterestDividends[0]->Name = "Income Trust";
    s.LloydsUTInterestDividends[0]->Value = 80;
    s.LloydsUTInterestDividends[0]->Tax = 20;
    ExpectGolden(ExportBlock(s), "model/lloyds-shares.export.txt");
    ExpectGolden(XmlOf(s), "model/lloyds-shares.xml");
}

TEST(Lloyds, GoldenInterestAndForeign) {
    TLloydsInterest i;
    i.LloydsInterestNetList[0]->Name = "High Street Bank";
    i.LloydsInterestNetList[0]->Account = "12345678";
    i.LloydsInterestNetList[0]->AmountReceived = 1234.56;
    i.LloydsInterestGrossList[0]->Name = "Offshore Savings";
    i.LloydsInterestGrossList[0]->Account = "GB-99";
    i.LloydsInterestGrossList[0]->AmountReceived = 99.5;
    i.LloydsOtherInvestmentList[0]->Source = "A source whose name runs to forty chars.";
    i.LloydsOtherInvestmentList[0]->AmountBeforeTax = 100;
    i.LloydsOtherInvestmentList[0]->TaxDeducted = 20;
    i.LloydsOtherInvestmentList[0]->AmountAfterTax = 80;
    i.InterestPaidNetTotal = 1234.56;
    i.AccruedIncomeSchemeNegative = -5;
    TLloydsForeign f;
    f.NonUKInterestList[0]->Name = "Banque du Nord";
    f.NonUKInterestList[0]->AmountReceived = 500;
    f.NonUKInterestList[0]->ForeignTaxDeducetd = 75;
    f.NonUKInterestList[0]->UKTaxDeducetd = 25;
    f.OverseasDividendsList[0]->ID = 3;
    f.OverseasDividendsList[0]->Name = "Nordic Shares AB";
    f.OverseasDividendsList[0]->AmountReceived = 1000000;
    f.NonUKInterestAmountReceived = -3;
    // Both blocks go into one golden file, interest first, so swapping the operands or changing
    // either block's output alters the same file.
    ExpectGolden(ExportBlock(i) + ExportBlock(f), "model/lloyds-interest-foreign.export.txt");
    ExpectGolden(XmlOf(i) + XmlOf(f), "model/lloyds-interest-foreign.xml");
}

TEST(Lloyds, AmountFormatsOfEachClass) {
    // The flat sections, TLloydsInterest, TLloydsForeign and its items use
    // "0.00;-0.00;0.00" in the file and the XML; the interest and other
    // investment items use it in the XML only; the dividend family uses the
    // standard forms.
    struct Case {
        double value;
        const char* file;
        const char* lloydsXml;
        // The standard form groups thousands, puts negatives in brackets and shows zero as a
        // single blank.
        const char* standardXml;
    } cases[] = {
        {9876.5, "9876.50", "9876.50", "9,876.50"},
        {-12.5, "-12.50", "-12.50", "(12.50)"},
        {0, "0.00", "0.00", " "},
        {-0.001, "0.00", "0.00", " "},
        {1234567890.12, "1234567890.12", "1234567890.12", "1,234,567,890.12"},
        {12345678.91, "12345678.91", "12345678.91", "12,345,678.91"},
    };
    // The case -0.001 rounds to zero at two places and must lose its sign as well: "0.00", never
    // "-0.00", and a blank in the standard form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TLLoydsOutgoings o;
        o.StopLossPremiums = c.value;
        EXPECT_EQ(SplitLines(WriteBlock(o))[1], c.file);
        EXPECT_EQ(ChildValue(o, "StopLossPremiums"), c.lloydsXml);
        EXPECT_EQ(SplitLines(ExportBlock(o))[3], std::string("Stop loss premiums                           :") + c.file);

        TLloydsForeign f;
        f.NonUKInterestAmountReceived = c.value;
        // The other foreign lists hold an empty item with an element of this same name. The lookup
        // returns the first match, so the check relies on this list being rendered ahead of them.
        f.NonUKInterestList[0]->UKTaxDeducetd = c.value;
        EXPECT_EQ(ChildValue(f, "NonUKInterestAmountReceived"), c.lloydsXml);
        EXPECT_EQ(ChildValue(f, "UKTaxDeducetd"), c.lloydsXml);

        TLloydsInterestNet net;
        net.AmountReceived = c.value;
        // Index 4 passes the header, the ID and the two empty texts, Name and Account, to reach
        // the amount.
        EXPECT_EQ(SplitLines(WriteBlock(net))[4], c.file);
        EXPECT_EQ(ChildValue(net, "AmountReceived"), c.lloydsXml);

        TLloydsScripDividend scrip;
        scrip.Tax = c.value;
        EXPECT_EQ(ChildValue(scrip, "Tax"), c.standardXml);
    }
}

TEST(Lloyds, ListsTakeTheirNamesFromTheirOwners) {
    TLloydsForeign f;
    f.OverseasDividendsList.AddNew();
    auto root = Rendered(f);
    TXMLObject* list = root->FindNode("OverseasDividendsList");
    ASSERT_NE(list, nullptr);
    // The count element comes first, then the item every new list starts with, then the one added
    // above: three children, though the count reads 2.
    ASSERT_EQ(list->Children.Count(), 3);
    EXPECT_EQ(list->Children[0]->Name, "NumberOfForeignItems");
    EXPECT_EQ(list->Children[0]->Value, "2");
    EXPECT_EQ(list->Children[1]->Name, "OverseasDividendItem");
    EXPECT_EQ(list->Children[2]->Name, "OverseasDividendItem");
    // No item in any of the three foreign lists may fall back to the name its header would give.
    EXPECT_EQ(root->FindNode("LloydsForeignItem"), nullptr);
    // Rendered on its own, an item keeps the header rule.
    TLloydsForeignItem item;
    EXPECT_EQ(Rendered(item)->Children[0]->Name, "LloydsForeignItem");

    TLloydsSharesAndUnitTrusts s;
    // Assigning here destroys the earlier tree, so the list pointer taken from it must not be used
    // below this line.
    root = Rendered(s);
    TXMLObject* divs = root->FindNode("LloydsUTInterestDividends");
    ASSERT_NE(divs, nullptr);
    EXPECT_EQ(divs->Children[0]->Name, "NumberOfLloydsUTInterestDividends");
    // Only the list takes its name from the owner here; its items keep the name of their own
    // header, [LloydsUTInterest].
    EXPECT_EQ(divs->Children[1]->Name, "LloydsUTInterest");
}

// The lists whose owners name them: each count element is "NumberOf" and
// the list's name (the foreign lists share one).
TEST(Lloyds, OwnedListsCountUnderTheirOwnNames) {
    TLloydsSharesAndUnitTrusts shares;
    TDividends dividends;
    TOutPension pensions;
    TLloydsForeign foreign;
    // The table stores pointers to members of the blocks above, so those blocks must outlive it.
    const std::vector<std::pair<const TListBase*, std::string>> lists = {
        {&shares.LloydsDividends, "LloydsDividends"},
        {&shares.LloydsUTDividends, "LloydsUTDividends"},
        {&shares.LloydsScripDividends, "LloydsScripDividends"},
        {&shares.LloydsUTInterestDividends, "LloydsUTInterestDividends"},
        {&dividends.UKShareDividends, "UKShareDividends"},
        {&dividends.UKStockDividends, "UKStockDividends"},
        {&dividends.ForeignDividends, "ForeignDividends"},
        {&pensions.SEPersonalPensions, "SEPersonalPensions"},
        {&pensions.ECPersonalPensions, "ECPersonalPensions"},
    };
    for (const auto& [list, name] : lists) {
        EXPECT_EQ(list->ListElement(), name);
        EXPECT_EQ(list->CountElement(), "NumberOf" + name);
    }
    // Kept in the derived list type and checked apart, since the count element here does not
    // follow from the list's name.
    const std::vector<std::pair<const TLloydsForeignItemList*, std::string>> foreignLists = {
        {&foreign.NonUKInterestList, "NonUKInterest"},
        {&foreign.OverseasDividendsList, "OverseasDividends"},
        {&foreign.OtherForeignIncomeList, "OtherForeignIncome"},
    };
    for (const auto& [list, name] : foreignLists) {
        EXPECT_EQ(list->ListElement(), name + "List");
        EXPECT_EQ(list->CountElement(), "NumberOfForeignItems");
    }
    // Item names are spelled out because no suffix rule yields them all: OverseasDividends becomes
    // the singular OverseasDividendItem, while NonUKInterest is kept whole.
    EXPECT_EQ(foreign.NonUKInterestList.ItemName(), "NonUKInterestItem");
    EXPECT_EQ(foreign.OverseasDividendsList.ItemName(), "OverseasDividendItem");
    EXPECT_EQ(foreign.OtherForeignIncomeList.ItemName(), "OtherForeignIncomeItem");
}

TEST(Lloyds, DeductionsMemoInExportAndXml) {
    TLLoydsDeductions d;
    std::vector<std::string> lines = SplitLines(ExportBlock(d));
    // No memo: two empty lines after the last amount, no heading.
    ASSERT_EQ(lines.size(), 17u);
    // The prefix is 29 characters, the length of the label, so the padding and amount after it are
    // not compared.
    EXPECT_EQ(lines[14].substr(0, 29), "Lloyds losses brought forward");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "");
    // The XML keeps an empty element for an empty memo, while the text export drops the heading
    // altogether.
    EXPECT_NE(XmlOf(d).find("<AdditionalInformation></AdditionalInformation>"), std::string::npos);

    d.AdditionalInformation = {"first", "second"};
    lines = SplitLines(ExportBlock(d));
    // The last six lines are a blank, the heading, a rule of 22 dashes matching the heading's 22
    // characters, the two memo lines and a closing blank.
    std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Additional information", std::string(22, '-'), "first", "second", ""}));
}
