/*
 * These tests pin the file text, export and XML of the self-employment section, which is a list of
 * businesses, each made of seven blocks and a list of subcontractors. Typed tests send every class
 * through a round trip, and golden tests compare a hand-filled section with files under model/.
 * The rest fix rules that are easy to break: the export and HasBusinesses go by the name, while
 * the file and the XML hold all businesses; Clear spares the contractors; dates change as they are
 * read.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/SelfEmployment.h"

using namespace harness;

namespace {

// Counts line feeds, so text after the last line end is not counted.
int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Two businesses: the first has figures but no name, the second is filled
// in full, with two contractors.
void FillGoldenSection(TSelfEmployment& s) {
    // With a turnover but no name, this business is left out of the export yet still stands in the
    // XML, so the two goldens hold different numbers of businesses.
    s.BusinessList[0]->BusinessIncome.Turnover = 5000;
    TBusiness& b = *s.BusinessList.AddNew();
    TBusinessDetails& d = b.BusinessDetails;
    d.Name = "Smith & Daughters Joinery";
    d.Address = {"12 High Street", "Little Snoring", "Norfolk"};
    d.Postcode = "NR21 0AA";
    d.Description = "Joinery and shopfitting";
    d.StartAccounts = "01/05/2000";
    d.EndAccounts = "30/04/2001";
    d.IncomeTaxPeriodStart = "01/05/2000";
    d.IncomeTaxPeriodEnd = "30/04/2001";
    d.Ceased = "31/03/2002";
    d.AccountsDontCoverPeriod = 1;
    d.DetailsChanged = 1;
    d.AppliedAntiAvoid = 1;
    d.AccountingDateChanged = 1;
    d.SecondDateChange = 1;
    d.AnyFiguresProvisional = 1;
    d.SpecialRulesApply = 1;
    // The literal is split after \xA3, the Latin-1 pound sign, because a hex escape takes in all
    // hex digits that follow and would swallow the 3 of 3,000.
    d.AdditionalInformation = {"Figures agreed with the accountant", "Stock valued at \xA3" "3,000"};

    TBusinessIncome& i = b.BusinessIncome;
    i.Turnover = 84250.5;
    i.TaxAlreadyPaid = 1200;
    i.FiguresExcludeVAT = 1;
    i.CostOfSalesEx = 30000;
    i.ConstructionEx = 1234567.89;
    i.ConstructionDis = 250;
    i.MotorEx = 2400;
    i.MotorDis = 600;
    i.DepreciationEx = -350.25;
    // At two decimals this amount takes 15 characters, more than its column holds, so the golden
    // shows the line being pushed to the right.
    i.OtherEx = 123456789012.5;
    i.OtherIncomeProfits = 75;
    // Gross profit agrees with the figures above, 84250.50 - 30000 = 54250.50. The net profit is
    // just a set value and does not follow from them.
    i.GrossProfit = 54250.5;
    i.NetProfit = 20000;

    TBusinessAllowance& a = b.BusinessAllowance;
    a.CapAllMotorCars = 250;
    a.CapAllOtherPlant = 1500.75;
    a.BalChaOtherPlant = 120;
    a.CapAllOther = 99.99;
    a.BalChaOther = 12345.6;
    // 250 + 1500.75 + 99.99 = 1850.74, the three allowances above without the balancing amounts.
    a.CapAllTotal = 1850.74;
    a.AdjustmentForProfitLoss = -1200;
    a.AdjustmentLiterary = 300;
    a.AdjustmentForTransitionFromCashAccounting = 450;
    a.OverlapProfitBF = 2000;
    a.OverlapReliefUsed = 500;
    a.TransStart = "06/04/2000";
    a.Disclose = 10;

    b.BusinessLosses.LossToCarryForward = 100;
    b.BusinessLosses.CompletedAllPreviousSelfEmploymentScreens = 1;
    b.BusinessNIC.DefermentApplies = 1;
    b.BusinessNIC.NICDue = 1234.56;
    b.BusinessNIC.AdjustmentsBroughtForward = 80;
    // 540 is the sum of the two contractors' deductions below, 300 + 240.
    b.BusinessTaxableProfit.DeductionsMadeByContractors = 540;
    b.BusinessBalanceSheet.AssetBank = 10000.5;
    b.BusinessBalanceSheet.AdditionalInformation = {"Balance sheet note"};

    b.SubContractorList[0]->ID = 1;
    b.SubContractorList[0]->Contractor = "Brick & Sons";
    b.SubContractorList[0]->Deduction = 300;
    TSubContractor* c = b.SubContractorList.AddNew();
    c->ID = 2;
    c->Contractor = "Roof Co";
    c->Deduction = 240;
}

}  // namespace

template <class T>
class SelfEmploymentBlocks : public ::testing::Test {};
using SelfEmploymentTypes = ::testing::Types<TBusinessDetails, TBusinessIncome, TBusinessAllowance, TBusinessLosses,
                                             TBusinessNI, TBusinessTaxableProfit, TBusinessBalance, TBusiness,
                                             TSelfEmployment>;
// The types run from the seven parts up to TBusiness and the section. When a part fails, the two
// that contain it are likely to fail with it, so look at the part first.
TYPED_TEST_SUITE(SelfEmploymentBlocks, SelfEmploymentTypes);

TYPED_TEST(SelfEmploymentBlocks, RoundTripOfEveryField) { ExpectRoundTrip<TypeParam>(); }

TEST(SelfEmployment, VersionGates) {
    {
        // The braces end the trace with the block; without them a failure at version 6 would be
        // reported under version 7 too.
        SCOPED_TRACE("version 7");
        // TBusiness is checked beside the two gated blocks because it holds them both, and a wrong
        // line count in one would put the blocks after it out of step.
        ExpectVersionGates<TBusinessAllowance>(7, TReadContext(7.0));
        ExpectVersionGates<TBusinessLosses>(7, TReadContext(7.0));
        ExpectVersionGates<TBusiness>(7, TReadContext(7.0));
    }
    {   // Older layouts: the class reads them, though the document refuses them.
        SCOPED_TRACE("version 6");
        ExpectVersionGates<TBusinessNI>(6, TReadContext(6.0));
        // The subcontractor list is not read and keeps its one empty deduction.
        ExpectVersionGates<TBusiness>(6, TReadContext(6.0));
    }
    SCOPED_TRACE("version 5");
    ExpectVersionGates<TBusinessAllowance>(5, TReadContext(5.0));
}

TEST(SelfEmployment, GoldenExportAndXml) {
    TSelfEmployment s;
    FillGoldenSection(s);
    ExpectGolden(ExportBlock(s), "model/selfemployment.export.txt");
    ExpectGolden(XmlOf(s), "model/selfemployment.xml");
}

TEST(SelfEmployment, NewSectionHoldsOneEmptyBusiness) {
    TSelfEmployment s;
    EXPECT_FALSE(s.HasBusinesses());
    // The unnamed business adds nothing, so the section's heading, its underline and an empty line
    // are all that is left.
    EXPECT_EQ(ExportBlock(s), "SELF-EMPLOYMENT DETAILS\r\n-----------------------\r\n\r\n");
    std::string text = WriteBlock(s);
    // Header, count, then one business: its header and ID, the seven blocks
    // (20 + 41 + 30 + 8 + 7 + 5 + 15 lines) and a list of one deduction (5).
    EXPECT_EQ(CountLines(text), 2 + 2 + 126 + 5);
    // 56 is the length of the expected text with its line ends: 18 + 3 + 12 + 3 + 20.
    EXPECT_EQ(text.substr(0, 56), "[SelfEmployment]\r\n1\r\n[Business]\r\n0\r\n[Business Details]\r\n");
    const TBusiness& b = *s.BusinessList[0];
    EXPECT_EQ(b.BusinessDetails.Header, "[Business Details]");
    EXPECT_EQ(b.BusinessIncome.Header, "[Business Income]");
    EXPECT_EQ(b.BusinessAllowance.Header, "[Business Allowance]");
    EXPECT_EQ(b.BusinessLosses.Header, "[Business Losses]");
    EXPECT_EQ(b.BusinessNIC.Header, "[Business NIC]");
    EXPECT_EQ(b.BusinessTaxableProfit.Header, "[Business Taxable Profit]");
    EXPECT_EQ(b.BusinessBalanceSheet.Header, "[Business Balance Sheet]");
    // A date line that is read empty does become the blank mask, as the date cases further down
    // show, so a new object and one read back differ here.
    EXPECT_EQ(b.BusinessDetails.StartAccounts, "");   // not the blank date mask
    EXPECT_EQ(b.SubContractorList.Count(), 1);
}

TEST(SelfEmployment, HasBusinessesAndExportLookOnlyAtNames) {
    struct Case {
        const char* What;
        std::vector<std::string> Names;
        bool Has;
        // The number of BUSINESS DETAILS headings expected in the export.
        int Exported;
    } cases[] = {
        {"one unnamed", {""}, false, 0},
        {"unnamed then named", {"", "Second"}, true, 1},
        {"named then unnamed", {"First", ""}, true, 1},
        {"two named", {"First", "Second"}, true, 2},
        {"three unnamed", {"", "", ""}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSelfEmployment s;
        // A new section starts with one business. Without Clear the counts checked below would be
        // one too high.
        s.BusinessList.Clear();
        for (const auto& name : c.Names) {
            TBusiness* b = s.BusinessList.AddNew();
            b->BusinessDetails.Name = name;
            b->BusinessIncome.Turnover = 999;   // figures alone do not make a business
        }
        // Puts an unnamed business in the current place in the case "unnamed then named", so
        // HasBusinesses must look beyond the current one to answer true.
        s.BusinessList.CurrentIndex = 0;
        EXPECT_EQ(s.HasBusinesses(), c.Has);
        std::string exported = ExportBlock(s);
        int details = 0;
        for (size_t p = exported.find("BUSINESS DETAILS"); p != std::string::npos;
             p = exported.find("BUSINESS DETAILS", p + 1))
            ++details;
        EXPECT_EQ(details, c.Exported);
        // Every business is in the file and the XML, named or not.
        std::string xml = XmlOf(s);
        EXPECT_NE(xml.find("<NumberOfBusinesses>" + std::to_string(c.Names.size()) + "</NumberOfBusinesses>"),
                  std::string::npos);
        TSelfEmployment back;
        TTextReader r(WriteBlock(s));
        // The names include empty ones, and the count must still match: reading does not drop
        // unnamed businesses.
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.BusinessList.Count(), static_cast<int>(c.Names.size()));
    }
}

TEST(SelfEmployment, BusinessClearKeepsContractors) {
    TBusiness b;
    int seed = 1;
    FillBlock(b, seed);
    // The later check that Clear keeps the contractors means something only if there are more than
    // the one a new business has.
    ASSERT_EQ(b.SubContractorList.Count(), 2);
    b.Clear();
    TBusiness fresh;
    EXPECT_EQ(b.ID, 0);
    // The parts are compared one at a time because a dump of the whole business would differ by
    // the contractors that Clear leaves behind.
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessDetails)), DumpText(DumpBlock(fresh.BusinessDetails)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessIncome)), DumpText(DumpBlock(fresh.BusinessIncome)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessAllowance)), DumpText(DumpBlock(fresh.BusinessAllowance)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessLosses)), DumpText(DumpBlock(fresh.BusinessLosses)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessNIC)), DumpText(DumpBlock(fresh.BusinessNIC)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessTaxableProfit)), DumpText(DumpBlock(fresh.BusinessTaxableProfit)));
    EXPECT_EQ(DumpText(DumpBlock(b.BusinessBalanceSheet)), DumpText(DumpBlock(fresh.BusinessBalanceSheet)));
    EXPECT_EQ(b.SubContractorList.Count(), 2);
    // Written whole, headers too, it is a new business but for its contractors.
    b.SubContractorList.Reset();
    // With the contractor list put back to its starting state, nothing may differ any more, down
    // to the ID and the order of the blocks.
    EXPECT_EQ(WriteBlock(b), WriteBlock(fresh));
}

TEST(SelfEmployment, IncomeExportCategoryTableAndVat) {
    // The table appears from a turnover of 15000.00 upwards: 14999.99 has none, and -20000.00 has
    // none either, so the sign counts. The VAT line says "include" just when FiguresIncludeVAT is
    // 1; a 2 reads "exclude", and FiguresExcludeVAT has no say, as the last case with both at 1
    // shows.
    struct Case {
        double Turnover;
        int Include, Exclude;
        bool Table;
        const char* Vat;
    } cases[] = {
        {14999.99, 0, 0, false, "Figures exclude VAT"},   // not registered still reads "exclude"
        {15000.00, 1, 0, true, "Figures include VAT"},
        {15000.00, 2, 1, true, "Figures exclude VAT"},
        {-20000.00, 1, 1, false, "Figures include VAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Turnover);
        TBusinessIncome i;
        i.Turnover = c.Turnover;
        i.FiguresIncludeVAT = c.Include;
        i.FiguresExcludeVAT = c.Exclude;
        auto lines = SplitLines(ExportBlock(i));
        EXPECT_EQ(lines[5], c.Vat);
        EXPECT_EQ(lines[9], "(where turnover < \xA3" "15000) : 0.00");
        // 10 fixed lines, the table (blank, 3 headings, 16 rows), the closing blank.
        ASSERT_EQ(lines.size(), c.Table ? 31u : 11u);
        if (c.Table) {
            EXPECT_EQ(lines[11], std::string(43, ' ') + "Disallowable  Total");
            EXPECT_EQ(lines[14], "Cost of sales                            :         0.00          0.00");
            EXPECT_EQ(lines[29], "Other expenses                           :         0.00          0.00");
        }
        EXPECT_EQ(lines.back(), "");
    }
}

TEST(SelfEmployment, ExportColumnsAndDates) {
    TBusinessIncome i;
    i.Turnover = 15000;
    // The Dis amount goes in the left column, under Disallowable, and the Ex amount in the right
    // one, under Total.
    i.CostOfSalesDis = 1234567.89;
    i.CostOfSalesEx = 123456789012.5;
    auto lines = SplitLines(ExportBlock(i));
    // Two blanks before a 10-character amount; a longer one pushes the line right.
    EXPECT_EQ(lines[14], "Cost of sales                            :   1234567.89  123456789012.50");

    TBusinessAllowance a;
    a.CapAllMotorCars = 250;
    lines = SplitLines(ExportBlock(a));
    EXPECT_EQ(lines[8], "Motor cars                                    :       250.00         0.00");

    // Dates pass through NormaliseDate with pivot 1 as they are read.
    struct Case {
        const char* Line;
        const char* Read;
    } dates[] = {
        {"06/04/99", "06/04/1999"},
        {"06/04/00", "06/04/2000"},
        {"06/04/01", "06/04/1901"},
        {"06/04/2001", "06/04/2001"},
        {"", "  /  /    "},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.Line);
        TBusinessDetails d;
        // The date is set raw and written as it stands; the change comes with the reading. With
        // pivot 1 a two-digit year below 1 belongs to 2000 and the others to 1900, so 00 gives
        // 2000, but 01 gives 1901. Four-digit years are left alone.
        d.Commenced = c.Line;
        TBusinessDetails back;
        TTextReader r(WriteBlock(d));
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.Commenced, c.Read);
        // The same cases go through a second class, so both blocks must use the same pivot.
        TBusinessAllowance al;
        al.TransEnd = c.Line;
        TBusinessAllowance alBack;
        TTextReader r2(WriteBlock(al));
        alBack.ReadText(r2, 8.0);
        EXPECT_EQ(alBack.TransEnd, c.Read);
    }

    // No additional information: no heading, but both empty lines stay.
    TBusinessDetails d;
    lines = SplitLines(ExportBlock(d));
    ASSERT_EQ(lines.size(), 15u);
    // The label keeps its colon and blank when there is no date after it.
    EXPECT_EQ(lines[12], "Business ceased            : ");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "");
}
