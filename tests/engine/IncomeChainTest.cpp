// Returns through the whole chain: income sorting, deductions and
// allowances, set-off and tax by bands, at 2001-02 rates.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// Income from offshore funds is non-savings income that income sorting
// reads from the document itself.
void SetNonSavingsIncome(TChain& c, double income) {
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = income;
    c.Recompute();
}

// The sorting and band invariants every return must keep.
void ExpectConsistent(TChain& c) {
    const engine::TSORTINC& s = c.E.TSORTINC;
    EXPECT_NEAR(s.NonSavingsIncome() + s.LumpSumsAndGains() + s.SavingsIncome() + s.DividendIncome() +
                    s.NonRepayableTaxIncome() + s.GainsTaxTreatedAsPaid(),
                s.TotalIncome(), 1e-6);
    const engine::TSETOFFDEDS& o = c.E.TSETOFFDEDS;
    EXPECT_NEAR(o.TaxableNonSavingsIncome() + o.TaxableLumpSumsAndGains() + o.TaxableSavingsIncome() +
                    o.TaxableDividendIncome() + o.TaxableNonRepayableTaxIncome() + o.TaxableGainsTaxTreatedAsPaid(),
                o.TotalTaxableIncome(), 1e-6);
    const engine::TTAXBANDS& b = c.E.TTAXBANDS;
    EXPECT_NEAR(b.NonSavingsInStartingBand() + b.NonSavingsInBasicBand() + b.NonSavingsInHigherBand(),
                b.NonSavingsAndNonRepayable(), 1e-6);
    EXPECT_NEAR(b.SavingsInStartingBand() + b.SavingsInBasicBand() + b.SavingsInHigherBand(), b.TaxableSavings(),
                1e-6);
    EXPECT_NEAR(b.DividendsAtOrdinaryRate() + b.DividendsInHigherBand(), b.TaxableDividends(), 1e-6);
    EXPECT_NEAR(b.LumpSumsInStartingBand() + b.LumpSumsInBasicBand() + b.LumpSumsInHigherBand(), b.TaxableLumpSums(),
                1e-6);
    EXPECT_NEAR(b.TaxedGainsAtBasicRate() + b.TaxedGainsInHigherBand(), b.TaxableGainsTreatedAsPaid(), 1e-6);
}

}  // namespace

TEST(IncomeChain, NonSavingsIncomeInTheStartingBasicAndHigherBands) {
    // Under 65 (allowance 4,535) unless said otherwise.
    struct Case {
        const char* Born;
        double Income;
        double Taxable, Starting, Basic, Higher, Tax;
    };
    const Case cases[] = {
        {"10/10/1970", 3000, 0, 0, 0, 0, 0},
        {"10/10/1970", 4535, 0, 0, 0, 0, 0},
        {"10/10/1970", 6000, 1465, 1465, 0, 0, 146.50},
        // 10,000 - 4,535 = 5,465: 1,880 at 10%, 3,585 at 22%.
        {"10/10/1970", 10000, 5465, 1880, 3585, 0, 188 + 788.70},
        // 33,935 - 4,535 = 29,400: the bands exactly full.
        {"10/10/1970", 33935, 29400, 1880, 27520, 0, 188 + 6054.40},
        // 35,000 - 4,535 = 30,465: 1,065 at 40%.
        {"10/10/1970", 35000, 30465, 1880, 27520, 1065, 188 + 6054.40 + 426},
        // 65 to 74 with 20,000: allowance 5,990 - 1,200 = 4,790; 15,210 taxable.
        {"01/06/1932", 20000, 15210, 1880, 13330, 0, 188 + 2932.60},
    };
    TChain c;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Born << " " << k.Income);
        c.Doc.PersonalDetails.DateOfBirth = k.Born;
        SetNonSavingsIncome(c, k.Income);
        EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignNonSavingsIncome(), k.Income);
        EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), k.Income);
        EXPECT_DOUBLE_EQ(c.E.TSORTINC.NonSavingsIncome(), k.Income);
        EXPECT_DOUBLE_EQ(c.E.TSORTINC.TotalIncome(), k.Income);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TotalTaxableIncome(), k.Taxable, 1e-9);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableNonSavingsIncome(), k.Taxable, 1e-9);
        EXPECT_NEAR(c.E.TTAXBANDS.NonSavingsInStartingBand(), k.Starting, 1e-9);
        EXPECT_NEAR(c.E.TTAXBANDS.NonSavingsInBasicBand(), k.Basic, 1e-9);
        EXPECT_NEAR(c.E.TTAXBANDS.NonSavingsInHigherBand(), k.Higher, 1e-9);
        EXPECT_NEAR(c.E.TTAXBANDS.TotalTaxByBands(), k.Tax, 1e-6);
        ExpectConsistent(c);
    }
}

TEST(IncomeChain, LossesSetAgainstIncomeAreDeductedOverEveryItem) {
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "10/10/1970";
    TIncome& in = c.Doc.Income;
    in.Foreign.ForeignOtherIncome.OffshoreFunds = 30000;
    in.SelfEmployment.BusinessList[0]->BusinessLosses.LossOffsetAgainstOtherIncome = 1000;
    in.SelfEmployment.BusinessList.AddNew()->BusinessLosses.LossOffsetAgainstOtherIncome = 500;
    in.Lloyds.LloydsDeductions.LossOffsetAgainstOtherIncomeForCurrentYear = 250;
    in.PartnershipIncomeList[0]->LossOffset = 300;
    TIndPartner* second = in.PartnershipIncomeList.AddNew();
    second->LossSetAgainstOtherIncome = 200;
    in.Property.FHLossOffsetTotalIncome = 150;
    c.Recompute();

    EXPECT_DOUBLE_EQ(c.E.TOthouts.TradingLossesAgainstIncome(), 1750);
    EXPECT_DOUBLE_EQ(c.E.TOthouts.PartnershipLossesAgainstIncome(), 500);
    EXPECT_DOUBLE_EQ(c.E.TOthouts.PropertyLossesAgainstIncome(), 150);
    EXPECT_DOUBLE_EQ(c.E.TOthouts.LossesAgainstIncome(), 2400);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.OtherDeductions(), 2400);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalDeductions(), 2400);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalDeductionsAndAllowances(), 2400 + 4535);
    // 30,000 - 6,935 = 23,065 taxable: 1,880 at 10%, 21,185 at 22%.
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 23065);
    EXPECT_NEAR(c.E.TTAXBANDS.TotalTaxByBands(), 188 + 4660.70, 1e-6);
    // The losses also lower the income of the age test.
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 27600);
    ExpectConsistent(c);
}

TEST(IncomeChain, LossesReduceTheAgeTestIncomeAndRestoreTheAgeAddition) {
    // 65 to 74 with 20,000: 1,200 of the addition lost; a 2,400 loss
    // brings the age-test income to the limit and gives it back.
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1932";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 20000;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), 4790);
    c.Doc.Income.SelfEmployment.BusinessList[0]->BusinessLosses.LossOffsetAgainstOtherIncome = 2400;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 17600);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), 5990);
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 20000 - 2400 - 5990);
}

TEST(IncomeChain, DeficiencyReliefExtendsTheBasicBand) {
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "10/10/1970";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 35000;
    c.Recompute();
    const double before = c.E.TTAXBANDS.TotalTaxByBands();
    c.Doc.Income.Savings.LifeInsurance.DeficiencyRelief = 1000;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.DeficiencyRelief(), 1000);
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.BasicRateBand(), 27520);
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.ExtendedBasicRateBand(), 28520);
    // 1,000 of the 1,065 above the basic limit moves from 40% to 22%.
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.NonSavingsInHigherBand(), 65);
    EXPECT_NEAR(before - c.E.TTAXBANDS.TotalTaxByBands(), 180, 1e-6);
    // It is no deduction: the taxable income stays as it was.
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 30465);
    ExpectConsistent(c);
}

TEST(IncomeChain, SortedFiguresAreCachedUntilTheNextReset) {
    TChain c;
    SetNonSavingsIncome(c, 12000);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), 12000);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.NonSavingsIncome(), 12000);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.TotalIncome(), 12000);
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 500;
    // The page figure reads the document; the cached ones do not.
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignNonSavingsIncome(), 500);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), 12000);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.NonSavingsIncome(), 12000);
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.NonSavingsIncome(), 12000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalIncome(), 12000);
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), 500);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.TotalIncome(), 500);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalIncome(), 500);
}
