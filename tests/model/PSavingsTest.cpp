/*
 * Checks the partnership savings block: its round trip, export, XML, item headers and dates. The
 * central rule is that an item's header is data held by the item and not derived from its class,
 * because partnership lists may hold the individual's items. FillPSavings builds such a mixed
 * block, which the golden test renders and the header test writes, reads back and writes again.
 * The remaining tests start from new blocks and set just the fields they examine.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ModelHarness.h"
#include "model/PSavings.h"

using namespace harness;

namespace {

// A partnership's savings as the screens and calculators leave them; the
// calculators build some lists with the individual's item classes.
void FillPSavings(TPSavings& s) {
    // The references d, u, i and o name parts of s itself, so every assignment below changes the
    // caller's block.
    TPDividends& d = s.PartnershipDividends;
    d.NQDistAmount = 100;
    d.NQDistNotionalTax = 11.11;
    d.LWOAmount = 2000;
    d.LWONotionalTax = 222.22;
    // Clearing first removes the partnership item the new block starts with, so Acme becomes item
    // 0. The National Savings list further down is not cleared, and its added item lands at index
    // 1 behind the blank one. The header test depends on both positions.
    d.UKShareDividends.Clear();
    auto acme = std::make_unique<TDividend>();   // as the calculator adds it
    acme->Name = "Acme plc";
    acme->Value = 90;
    acme->Tax = 10;
    // The list takes ownership, and acme is null after the move, so its fields have to be set
    // before this line.
    d.UKShareDividends.Add(std::move(acme));
    // The list was rebuilt by hand, so its current index is set to the one item it now holds.
    d.UKShareDividends.CurrentIndex = 0;
    d.UKStockDividends[0]->Name = "Gamma plc";
    d.UKStockDividends[0]->Value = 45;
    d.UKStockDividends[0]->Tax = 5;
    d.UKShareTotalValue = 90;
    d.UKStockTotalValue = 45;
    d.UKShareTotalTax = 10;
    d.UKStockTotalTax = 5;

    TPUnitTrusts& u = s.PartnershipUnitTrusts;
    u.PartnershipDividendUnitsList[0]->Name = "Growth Fund";
    u.PartnershipDividendUnitsList[0]->Dividend = 120.5;
    u.PartnershipDividendUnitsList[0]->TaxCredit = 13.39;
    u.PartnershipInterestDividendUnitsList[0]->Name = "Cash Fund";
    u.PartnershipInterestDividendUnitsList[0]->AmountAfterTax = 80;
    u.PartnershipInterestDividendUnitsList[0]->TaxDeducted = 20;
    u.UKDividendTotalValue = 120.5;
    u.UKDividendTotalTax = 13.39;
    u.InterestIncomeTotalValue = 80;
    u.InterestIncomeTotalTax = 20;

    TPInterest& i = s.PartnershipInterest;
    i.PartnershipInterestNetList[0]->Name = "High Street Bank";
    i.PartnershipInterestNetList[0]->Account = "87654321";
    i.PartnershipInterestNetList[0]->InterestAfterTax = 800;
    i.PartnershipInterestNetList[0]->TaxDeducted = 200;
    i.InterestNetTotal = 800;
    i.NatSavFirstOption = 64.5;
    i.OtherSavingsList[0]->Name = "Loan note";
    i.OtherSavingsList[0]->Net = 40;
    i.OtherSavingsList[0]->Tax = 10;
    i.OtherSavingsList[0]->Gross = 50;
    i.OtherSavingsList.OtherNetAmount = 40;
    i.OtherSavingsList.OtherTaxDeducted = 10;
    i.OtherSavingsList.OtherGrossAmount = 50;
    // These three totals differ from the list's own 40, 10 and 50 just above. Keep them apart:
    // with equal figures the golden files could not reveal that one set was written in place of
    // the other.
    i.OIAmountAfterTaxTotal = 41;
    i.OITaxDeductedTotal = 11;
    i.OIGrossTotal = 52;
    i.ReturnPeriodBegins = "06/04/2001";
    i.ReturnPeriodEnds = "05/04/2002";
    i.BankAndBuildingSocietyGrossList[0]->Name = "Northern Bank";
    i.BankAndBuildingSocietyGrossList[0]->Account = "12345678";
    i.BankAndBuildingSocietyGrossList[0]->GrossAmountPaid = 150.25;
    auto ns = std::make_unique<TInterestGross>();   // as the calculator adds it
    ns->Name = "NS Investment Account";
    ns->Account = "IA-1";
    ns->GrossAmountPaid = 75;
    i.NationalSavingsGrossList.Add(std::move(ns));
    i.OtherSavingsGrossList[0]->Name = "Private loan";
    // A negative amount, so that the goldens also cover how a value below zero is shown.
    i.OtherSavingsGrossList[0]->GrossAmountPaid = -3.5;
    i.BankAndBuildingSocietyGrossTotal = 150.25;
    i.NationalSavingsGrossTotal = 75;
    i.OtherSavingsGrossTotal = -3.5;

    TPOtherIncome& o = s.PartnershipSavingsOtherIncome;
    o.PartnershipOtherIncomeList[0]->Name = "Royalties";
    o.PartnershipOtherIncomeList[0]->NetAmount = 78;
    o.PartnershipOtherIncomeList[0]->TaxDeducted = 22;
    o.PartnershipOtherIncomeList[0]->GrossAmount = 100;
    o.OIINetTotal = 78;
    o.OIITaxTotal = 22;
    o.OIIGrossTotal = 100;
    o.OIReturnPeriodBegins = "01/05/2001";
    o.OIReturnPeriodEnds = "30/04/2002";
    o.OIProfit = 1234.5;
    o.OILoss = 12345678.91;
}

}  // namespace

template <class T>
class PSavingsRoundTrip : public ::testing::Test {};
using PSavingsClasses =
    ::testing::Types<TPDividend, TPDividends, TPUKDividendUnit, TPInterestDividendUnit, TPUnitTrusts, TPInterestGross,
                     TPInterest, TPOtherIncomeItem, TPOtherIncome, TPSavings>;
// The list runs from single items up to the whole savings block, so a failure in an item class
// shows under its own type as well as in the blocks that contain it.
TYPED_TEST_SUITE(PSavingsRoundTrip, PSavingsClasses);

TYPED_TEST(PSavingsRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(PSavings, GoldenExportAndXml) {
    TPSavings s;
    FillPSavings(s);
    ExpectGolden(ExportBlock(s), "model/psavings.export.txt");
    ExpectGolden(XmlOf(s), "model/psavings.xml");
}

// The constructor must set the header, since an item made with make_unique goes through no list
// that could supply it.
TEST(PSavings, NewItemsCarryTheirOwnHeaderFromConstruction) {
    struct Case {
        std::unique_ptr<TBlock> item;
        const char* header;
    };
    Case cases[] = {
        {std::make_unique<TPDividend>(), "[Partnership Dividend]"},
        {std::make_unique<TPUKDividendUnit>(), "[Partnership Dividend/Distribution from UK authorised unit trust]"},
        {std::make_unique<TPInterestDividendUnit>(), "[Partnership Interest Income Unit Trust]"},
        {std::make_unique<TPInterestGross>(), "[Partnership Interest Paid Gross]"},
        {std::make_unique<TPOtherIncomeItem>(), "[Partnership Other Income Item]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->Header, c.header);
        // Every other field starts at zero or empty.
        auto dump = DumpBlock(*c.item);
        // Starts at 1 because entry 0 of the dump is the header, compared just above. Zero is
        // accepted as 0 or 0.0000, the two forms a dumped number may take here.
        for (size_t k = 1; k < dump.size(); ++k)
            EXPECT_TRUE(dump[k].Value.empty() || dump[k].Value == "0" || dump[k].Value == "0.0000")
                << c.header << " " << dump[k].Path << "=" << dump[k].Value;
    }

    // A new partnership interest: three gross lists of one partnership item
    // each, and the net list with the individual's item.
    TPInterest i;
    std::string text = WriteBlock(i);
    size_t gross = 0;
    // Each search resumes one character after the last match, so it moves on and ends at npos. The
    // line end in the pattern makes it match a complete header line and not a longer header with
    // the same start.
    for (size_t p = text.find("[Partnership Interest Paid Gross]\r\n"); p != std::string::npos;
         p = text.find("[Partnership Interest Paid Gross]\r\n", p + 1))
        ++gross;
    EXPECT_EQ(gross, 3u);
    // The block opens with its own header, a line holding 1 and then the header of the net item,
    // which is the individual's and lacks the word Partnership.
    const std::string start = "[Partnership Interest]\r\n1\r\n[Interest Paid Net]\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
}

// The calculators fill the partnership lists with the individual's items;
// the header they hold survives a save and a read, and names the element,
// although the list reads every block into its partnership subclass.
TEST(PSavings, IndividualItemsInPartnershipListsKeepTheirHeaders) {
    // The items checked below are plain pointers into the lists of back, so back has to live until
    // the last check.
    TPSavings s;
    FillPSavings(s);
    TPSavings back;
    TTextReader r(WriteBlock(s));
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());

    struct Case {
        TBlock* item;
        bool partnershipClass;
        const char* header;
        const char* element;
    };
    TPDividends& d = back.PartnershipDividends;
    TPInterest& i = back.PartnershipInterest;
    TPUnitTrusts& u = back.PartnershipUnitTrusts;
    // The flag records the run-time class found by dynamic_cast, and the header and element are
    // what the item must still show. Acme and the National Savings account were added as
    // individual items, while Gamma was filled in the item the list already had, so its header is
    // the partnership one.
    Case cases[] = {
        {d.UKShareDividends[0], dynamic_cast<TPDividend*>(d.UKShareDividends[0]) != nullptr, "[Dividend]",
         "<Dividend>"},
        {d.UKStockDividends[0], dynamic_cast<TPDividend*>(d.UKStockDividends[0]) != nullptr,
         "[Partnership Dividend]", "<PartnershipDividend>"},
        {i.NationalSavingsGrossList[1], dynamic_cast<TPInterestGross*>(i.NationalSavingsGrossList[1]) != nullptr,
         "[Interest Paid Gross]", "<InterestPaidGross>"},
        {i.NationalSavingsGrossList[0], true, "[Partnership Interest Paid Gross]", "<PartnershipInterestPaidGross>"},
        {u.PartnershipDividendUnitsList[0], true,
         "[Partnership Dividend/Distribution from UK authorised unit trust]",
         "<DividendDistributionFromUKAuthorisedUnitTrust>"},
        {u.PartnershipInterestDividendUnitsList[0], true, "[Partnership Interest Income Unit Trust]",
         "<PartnershipInterestIncomeUnitTrust>"},
        {i.PartnershipInterestNetList[0], false, "[Interest Paid Net]", "<InterestPaidNet>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->Header, c.header);
        std::string xml = XmlOf(*c.item);
        // At depth 1 below the harness's root.
        EXPECT_EQ(xml.substr(0, strlen(c.element) + 1), std::string("\t") + c.element) << c.header;
    }
    EXPECT_TRUE(cases[0].partnershipClass);   // read as a TPDividend, header as held
    EXPECT_TRUE(cases[2].partnershipClass);
    // Writing the block again must give identical text, which would fail if the reader swapped a
    // held header for that of its partnership subclass.
    EXPECT_EQ(WriteBlock(back), WriteBlock(s));
}

// Each line goes through two classes, TPInterest and TPOtherIncome, because both read a return
// period. Empty text and 6/4/1 become the blank date, dashes turn into slashes, and a two-digit
// year is widened. Text that goes on after a full date is kept as it stands.
TEST(PSavings, ReturnPeriodDatesAreNormalised) {
    struct Case {
        const char* line;
        const char* read;
    } cases[] = {
        {"", "  /  /    "},
        {"6/4/1", "  /  /    "},
        {"06/04/01", "06/04/1901"},   // pivot 1: only 00 falls in 2000
        {"06/04/00", "06/04/2000"},
        {"06-04-99", "06/04/1999"},
        {"06/04/2001", "06/04/2001"},
        {"06/04/2001 (approx)", "06/04/2001 (approx)"},
    };
    for (const Case& c : cases) {
        TPInterest i;
        i.ReturnPeriodBegins = c.line;
        TPOtherIncome o;
        o.OIReturnPeriodEnds = c.line;
        TPInterest ib;
        TTextReader ri(WriteBlock(i));
        ib.ReadText(ri, 8.0);
        TPOtherIncome ob;
        TTextReader ro(WriteBlock(o));
        ob.ReadText(ro, 8.0);
        EXPECT_EQ(ib.ReturnPeriodBegins, c.read) << c.line;
        EXPECT_EQ(ob.OIReturnPeriodEnds, c.read) << c.line;
        // An odd date must still use up its one line, or the fields after it would be read from
        // the wrong lines.
        EXPECT_TRUE(ri.Eof());
        EXPECT_TRUE(ro.Eof());
    }
}

// The profit and loss have elements of their own after the return period;
// the three totals appear once.
TEST(PSavings, OtherIncomeXmlRendersProfitAndLoss) {
    TPOtherIncome o;
    o.OIINetTotal = 1;
    o.OIITaxTotal = 2;
    o.OIIGrossTotal = 3;
    o.OIProfit = 1500;
    o.OILoss = -20;
    TXMLObject root("Root");
    o.WriteXML(&root);
    std::vector<std::string> names, values;
    // WriteXML hangs the block's element under the root, so the fields are the children of the
    // root's first child. Names and values are collected in step, which lets position 6 stand for
    // OIProfit and 7 for OILoss.
    for (const auto& c : root.Children[0]->Children) {
        names.push_back(c->Name);
        values.push_back(c->Value);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PartnershipOtherIncomeList", "OIINetTotal", "OIITaxTotal",
                                               "OIIGrossTotal", "OIReturnPeriodBegins", "OIReturnPeriodEnds",
                                               "OIProfit", "OILoss"}));
    // Amounts are rendered with a thousands comma and two decimals, and a negative one in brackets
    // without a minus sign: -20 gives (20.00).
    EXPECT_EQ(values[6], "1,500.00");
    EXPECT_EQ(values[7], "(20.00)");
}
