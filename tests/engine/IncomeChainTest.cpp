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

    // The foreign savings and dividends, which the kinds and the page total
    // both read, follow the return after a reset too.
    TForeignSaving& saving = c.B.Item(c.Doc.Income.Foreign.ForeignSavingsList);
    saving.Country = "France";
    saving.AmountBeforeTax = 300;
    TForeignDividend& dividend = c.B.Item(c.Doc.Income.Foreign.ForeignDividendList);
    dividend.Country = "Spain";
    dividend.AmountBeforeTax = 200;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.SavingsIncome(), 300);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.DividendIncome(), 200);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), 1000);
    saving.AmountBeforeTax = 400;
    dividend.AmountBeforeTax = 250;
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.SavingsIncome(), 300);
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ForeignTotal(), 1150);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.SavingsIncome(), 400);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.DividendIncome(), 250);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.TotalIncome(), 1150);
}

namespace {

// One return of the table below: what it holds, in pounds as entered.
struct Return {
    double Pay = 0;               // a job's taxable pay
    double Redundancy = 0;        // the job's redundancy payment, with 30,000 exempt
    double StatePension = 0;
    double Interest = 0;          // UK interest received gross
    double Dividends = 0;         // UK company dividends received (net: 9/10 of the gross)
    double PersonalPension = 0;   // paid net of basic-rate relief (78/100 of the gross)
};

void Fill(TChain& c, const Return& r) {
    c.B.Person("10/10/1970");   // under 65: allowance 4,535
    TJob& job = c.B.Job("Acme Ltd", r.Pay);
    job.LumpSum.OtherIncRedundancy = r.Redundancy;
    job.LumpSum.ExemptionPortion = r.Redundancy > 0 ? 30000 : 0;
    c.Doc.Income.Pension.StatePension = r.StatePension;
    c.Doc.Income.Savings.Interest.InterestGrossTotal = r.Interest;
    c.Doc.Income.Savings.Dividends.UKShareTotalValue = r.Dividends;
    c.Doc.Outgoings.PensionContributions.ECPaymentsMade = r.PersonalPension;
    c.Recompute();
}

}  // namespace

TEST(IncomeChain, EachKindInItsBandsAtItsRates) {
    struct Case {
        const char* Name;
        Return In;
        // Taxable amounts after the set-off.
        double NonSavings, LumpSums, Savings, Dividends;
        double Tax;
    };
    const Case cases[] = {
        // 15,465 of pay: 1,880 at 10%, 13,585 at 22%; all 3,000 of
        // interest in the basic band at the lower rate, 20%.
        {"savings at the lower rate", {20000, 0, 0, 3000}, 15465, 0, 3000, 0, 188 + 2988.70 + 600},
        // Pension 5,000: the allowance takes the 3,120 above the band and
        // 1,415 within it, so 1,415 of the band is left for the interest:
        // 46.50 + 141.50 + 2,585 x 20%.
        {"savings in the starting band", {0, 0, 5000, 4000}, 465, 0, 4000, 0, 46.50 + 141.50 + 517},
        // 26,585 of pay leaves 935 of the basic band: 935 of dividends at
        // 10%, 4,065 at 32.5% (1,321.125, shown and added as 1,321.13).
        {"dividends at the ordinary and upper rates", {33000, 0, 0, 0, 4500}, 28465, 0, 0, 5000,
         188 + 5848.70 + 93.50 + 1321.13},
        // 40,000 - 30,000 exempt: 10,000 of lump sum after the 5,000 of
        // dividends: 3,935 at 22%, 6,065 at 40%.
        {"lump sums after dividends", {25000, 40000, 0, 0, 4500}, 20465, 10000, 0, 5000,
         188 + 4088.70 + 500 + 865.70 + 2426},
        // 780 paid is 1,000 gross: the basic band is 28,520.
        {"pension contributions widen the basic band", {40000, 0, 0, 0, 0, 780}, 35465, 0, 0, 0,
         188 + 28520 * 0.22 + 5065 * 0.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        TChain c;
        Fill(c, k.In);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableNonSavingsIncome(), k.NonSavings, 1e-6);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableLumpSumsAndGains(), k.LumpSums, 1e-6);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableSavingsIncome(), k.Savings, 1e-6);
        EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableDividendIncome(), k.Dividends, 1e-6);
        EXPECT_NEAR(c.E.TTAXBANDS.TotalTaxByBands(), k.Tax, 1e-6);
        ExpectConsistent(c);
    }
}

TEST(IncomeChain, AllowancesLargerThanOneKindPassToTheNext) {
    // Pension 3,000, interest 1,000, dividends 1,000 gross: the 4,535 takes
    // all the pension, all the interest and 535 of the dividends.
    TChain c;
    Fill(c, {0, 0, 3000, 1000, 900});
    const engine::TSETOFFDEDS& s = c.E.TSETOFFDEDS;
    EXPECT_DOUBLE_EQ(s.TaxableNonSavingsIncome(), 0);
    EXPECT_DOUBLE_EQ(s.DeductionsLeftAfterNonSavings(), 1535);
    EXPECT_DOUBLE_EQ(s.TaxableSavingsIncome(), 0);
    EXPECT_NEAR(s.DeductionsLeftAfterSavings(), 535, 1e-9);
    EXPECT_NEAR(s.TaxableDividendIncome(), 465, 1e-9);
    EXPECT_NEAR(s.DeductionsLeftAfterDividends(), 0, 1e-9);
    // The dividends left sit in the starting band, at the ordinary rate.
    EXPECT_NEAR(c.E.TTAXBANDS.DividendsInStartingBand(), 465, 1e-9);
    EXPECT_NEAR(c.E.TTAXBANDS.TotalTaxByBands(), 46.50, 1e-6);
    ExpectConsistent(c);

    // 3,000 of pension against 5,000 of interest: 1,535 of it goes, and the
    // rest starts at 10% because no non-savings income used the band.
    TChain d;
    Fill(d, {0, 0, 3000, 5000});
    EXPECT_DOUBLE_EQ(d.E.TSETOFFDEDS.TaxableSavingsIncome(), 3465);
    EXPECT_DOUBLE_EQ(d.E.TTAXBANDS.SavingsInStartingBand(), 1880);
    EXPECT_DOUBLE_EQ(d.E.TTAXBANDS.SavingsInBasicBand(), 1585);
    EXPECT_NEAR(d.E.TTAXBANDS.TotalTaxByBands(), 188 + 317, 1e-6);
}

TEST(IncomeChain, PageTotalsAndKindsAddUpToTheTotalIncome) {
    TChain c;
    Fill(c, {21000.40, 38000, 4100, 1234.99, 2700, 390});
    c.Doc.Income.Savings.NationalSavings.OrdinaryAccount = 170;   // 100 taxable
    c.Doc.Income.Benefits.JobSeekers = 800;
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 650;
    c.Doc.Outgoings.PensionContributions.RAPaymentsMade = 1500;
    c.Recompute();
    const engine::TSORTINC& s = c.E.TSORTINC;
    EXPECT_NEAR(s.EmploymentIncome(), 21000.40, 1e-9);
    EXPECT_NEAR(s.EmploymentLumpSums(), 8000, 1e-9);
    EXPECT_NEAR(s.UKInterestTotal(), 1234 + 100, 1e-9);   // gross interest in whole pounds
    EXPECT_NEAR(s.UKDividendsTotal(), 3000, 1e-6);
    EXPECT_NEAR(s.PensionsAndBenefitsTotal(), 4900, 1e-9);
    EXPECT_NEAR(s.TotalIncome(), 21000.40 + 8000 + 1334 + 3000 + 4900 + 650, 1e-6);
    EXPECT_NEAR(s.NonSavingsIncome(), 21000.40 + 4900 + 650, 1e-6);
    // Relief at source widens the band; retirement annuities are deducted.
    EXPECT_NEAR(c.E.TTAXBANDS.PensionBandExtension(), 500, 1e-9);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.PensionContributionsRelief(), 1500);
    EXPECT_NEAR(c.E.TTOTINC.DeductionsForAgeTest(), 2000, 1e-9);
    ExpectConsistent(c);
}

TEST(IncomeChain, RedemptionReliefOnDividendsInTheHigherBand) {
    // 35,465 of pay fills the bands, so the 10,000 of dividends all bear
    // the upper rate; the relief is at most 22.5% of them.
    struct Case {
        double Pay, Distributions, Relief;
    };
    const Case cases[] = {{40000, 500, 500}, {40000, 3000, 2250}, {12000, 500, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Pay << " " << k.Distributions);
        TChain c;
        c.Doc.Outgoings.OtherOutgoings.QualifyingDistributionsOnRedemption = k.Distributions;
        Fill(c, {k.Pay, 0, 0, 0, 9000});
        EXPECT_NEAR(c.E.TOthouts.RedemptionRelief(), k.Relief, 1e-6);
    }
}
