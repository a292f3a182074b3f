/*
 * Checks the property block: how many lines its text has in older and current layouts, which flag
 * values print a line in the export, and its complete export and XML against golden files. The
 * layout test writes a filled block as a given version and reads it with that same version, then
 * looks at the fields that version lacks and at the line that follows the block.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModelHarness.h"
#include "model/Property.h"

using namespace harness;

namespace {

// Takes lines already split, so one export can be searched several times, and matches a line as a
// whole.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(Property, RoundTripAndVersionGates) {
    ExpectRoundTrip<TProperty>();
    ExpectVersionGates<TProperty>(7, TReadContext(7.0));
    // Each older layout lacks the lines added since: 40 lines below 6, one
    // more for each of 6, 7 and 8.
    struct Case {
        double Version;
        // The fractional versions show that the gates compare with a limit and do not round: 7.99
        // still has the 42 lines of version 7, and 8.5 the 43 of version 8.
        size_t Lines;
    } cases[] = {{5.0, 40}, {6.0, 41}, {7.0, 42}, {7.99, 42}, {8.0, 43}, {8.5, 43}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TProperty filled;
        int seed = 1;
        FillBlock(filled, seed);
        TTextWriter w;
        filled.WriteTextAsVersion(w, c.Version);
        EXPECT_EQ(SplitLines(w.Text()).size(), c.Lines);
        TProperty back;
        // The extra line shows where the reader stopped. If it had read a field this version does
        // not hold, it would have swallowed "next block".
        TTextReader r(w.Text() + "next block\r\n");
        back.ReadText(r, c.Version);
        EXPECT_EQ(r.ReadLine(), "next block");
        EXPECT_EQ(back.OPTotal, filled.OPTotal);
        // A field the version lacks must come back as 0, while OPTotal above is present in all the
        // versions tested.
        EXPECT_EQ(back.OPReversePremiums, c.Version >= 6 ? filled.OPReversePremiums : 0);
        EXPECT_EQ(back.PropertyIncomeStopped, c.Version >= 7 ? filled.PropertyIncomeStopped : 0);
        EXPECT_EQ(back.CapitalAllowancesCoverFlatsOverShops,
                  c.Version >= 8 ? filled.CapitalAllowancesCoverFlatsOverShops : 0);
        // Writing uses the current layout whatever version was read, so a block read from 40 lines
        // comes out with 43.
        EXPECT_EQ(SplitLines(WriteBlock(back)).size(), 43u);
    }
}

TEST(Property, OnlyAFlagOfOnePrintsItsLine) {
    const std::string stopped =
        "All property income stopped in 2001-02 and I don't expect to receive any in 2002-03";
    const std::string jointly = "Some properties let jointly";
    const std::string rentARoom = "Total income within Rent-a-room scheme";
    const std::string flats = "Capital allowances cover flats over shops";
    for (int flag : {0, 1, 2, -1}) {
        SCOPED_TRACE(flag);
        TProperty p;
        p.PropertyIncomeStopped = flag;
        p.PropertiesLetJointly = flag;
        p.QualifyRAR = flag;
        p.CapitalAllowancesCoverFlatsOverShops = flag;
        auto lines = SplitLines(ExportBlock(p));
        EXPECT_EQ(HasLine(lines, stopped), flag == 1);
        EXPECT_EQ(HasLine(lines, jointly), flag == 1);
        EXPECT_EQ(HasLine(lines, rentARoom), flag == 1);
        EXPECT_EQ(HasLine(lines, flats), flag == 1);
        // Four flags with one line each: 65 + 4 = 69. The values 2 and -1 give the same 65 lines
        // as 0, so a flag must not be tested for merely being non-zero.
        EXPECT_EQ(lines.size(), flag == 1 ? 69u : 65u);
    }
}

TEST(Property, GoldenExportAndXml) {
    TProperty p;
    // The four flags that print a line when they are 1 are all set to 1 in this block, so the
    // golden export holds the four optional lines.
    p.PropertiesLetJointly = 1;
    p.MainHome = 1;
    p.ClaimingRAR = 2;
    p.QualifyRAR = 1;
    p.FurnishedHoliday = 1;
    p.FHIncome = 14250.5;
    p.FHRentRates = 1200;
    p.FHRepairs = 850.25;
    p.FHFinanceCharges = 3100;
    p.FHLegalCosts = 400;
    p.FHServicesCosts = 620.1;
    p.FHOtherExpenses = 75;
    p.FHPrivateUse = 300;
    p.FHBalancingCharges = 50;
    p.FHCapitalAllowances = 1000;
    p.FHLossOffsetTotalIncome = 0;
    p.FHLossCarriedBack = 250;
    p.FHLossOffsetOther = 125.5;
    // The sum of the six costs from FHRentRates to FHOtherExpenses: 1200 + 850.25 + 3100 + 400 +
    // 620.1 + 75 = 6245.35. Keep it in step when one of them changes.
    p.FHTotal = 6245.35;
    p.OtherProperty = 1;
    p.OPIncome = 1234567.89;
    p.OPTaxDeducted = 220;
    p.OPChargeablePremiums = 5000;
    p.OPRentRates = 960;
    p.OPRepairs = 1430.6;
    p.OPFinanceCharges = 8800;
    p.OPLegalCosts = 350;
    p.OPServicesCosts = 0;
    p.OPOtherExpenses = 199.99;
    p.OPPrivateUse = 150;
    p.OPBalancingCharges = 0;
    p.OPRARExemptAmount = 4250;
    p.OPCapitalAllowances = 2200;
    p.OPWearAndTear = 1150;
    p.OPLossBroughtForward = 3000;
    p.OPLossOffsetTotalIncome = 500;
    p.OPLossCarryForward = 2500;
    p.OPPooledExpenses = 640;
    p.OPTotal = 0;
    // A negative amount, so the golden files also settle how a minus sign is shown.
    p.OPReversePremiums = -1200;
    p.PropertyIncomeStopped = 1;
    p.CapitalAllowancesCoverFlatsOverShops = 1;
    ExpectGolden(ExportBlock(p), "model/property.export.txt");
    ExpectGolden(XmlOf(p), "model/property.xml");
}
