// Deductions from total income, gift aid, the blind person's allowance and
// the other reliefs, through the chain of a return.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

TEST(Deductions, DeductionsFromTotalIncomeAndTheAgeTest) {
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "10/10/1970";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 30000;
    c.Doc.Outgoings.LoanList.TotalInterest = 1200;
    TOutOther& o = c.Doc.Outgoings.OtherOutgoings;
    o.QualifyingAnnuityPayments = 780;                    // entered net: 1,000 gross
    o.GiftsOfQualifyingInvestmentsReliefClaimed = 500;
    o.Schemes = 300;                                      // half is deducted
    o.ExpensesCeased = 100;
    o.LossSecurity = 50;
    c.Doc.Income.OtherIncome.EstForeignTax = 400;         // no trust or estate income to set it against
    c.Recompute();

    const engine::TTOTINC& t = c.E.TTOTINC;
    EXPECT_DOUBLE_EQ(t.QualifyingLoanInterest(), 1200);
    EXPECT_NEAR(t.GrossAnnualPayments(), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(t.GiftsOfInvestments(), 500);
    EXPECT_DOUBLE_EQ(t.DeathBenefitSchemePayments(), 300);
    EXPECT_DOUBLE_EQ(t.DeathBenefitRelief(), 150);
    EXPECT_DOUBLE_EQ(c.E.TOthouts.PostCessationExpenses(), 150);
    EXPECT_DOUBLE_EQ(t.OtherDeductions(), 150);
    EXPECT_DOUBLE_EQ(t.EstateForeignTax(), 400);
    EXPECT_DOUBLE_EQ(t.EstateForeignTaxDeduction(), 0);
    EXPECT_NEAR(t.TotalDeductions(), 3000, 1e-9);
    EXPECT_NEAR(t.TotalDeductionsAndAllowances(), 3000 + 4535, 1e-9);
    EXPECT_NEAR(c.E.TSETOFFDEDS.TotalTaxableIncome(), 30000 - 7535, 1e-9);
    // The half of the death benefit payments comes back for the age test.
    EXPECT_DOUBLE_EQ(t.AgeIncomeAdditions(), 150);
    EXPECT_DOUBLE_EQ(t.GrossIncomeForAgeTest(), 30150);
    EXPECT_NEAR(t.DeductionsForAgeTest(), 3000, 1e-9);
    EXPECT_NEAR(t.IncomeForAgeAllowance(), 27150, 1e-9);
}

TEST(Deductions, AgeTestIncomeIsNeverNegative) {
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1930";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 1000;
    c.Doc.Outgoings.LoanList.TotalInterest = 5000;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.GrossIncomeForAgeTest(), 1000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.DeductionsForAgeTest(), 5000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 0);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), 5990);
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 0);
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.TotalTaxByBands(), 0);
}

TEST(Deductions, GiftAidWidensTheBasicBandAndLowersTheAgeTestIncome) {
    // 780 paid net is 1,000 gross.
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "10/10/1970";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 40000;
    c.Recompute();
    const double before = c.E.TTAXBANDS.TotalTaxByBands();
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.NonSavingsInHigherBand(), 40000 - 4535 - 29400);
    c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = 780;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TOthouts.GiftAidPayments(), 780);
    EXPECT_NEAR(c.E.TOthouts.GiftAidGross(), 1000, 1e-9);
    EXPECT_NEAR(c.E.TTAXBANDS.GiftAidBandExtension(), 1000, 1e-9);
    EXPECT_NEAR(c.E.TTAXBANDS.ExtendedBasicRateBand(), 28520, 1e-9);
    // Not a deduction: the taxable income stays, 1,000 moves from 40% to 22%.
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 35465);
    EXPECT_NEAR(c.E.TTAXBANDS.NonSavingsInHigherBand(), 5065, 1e-9);
    EXPECT_NEAR(before - c.E.TTAXBANDS.TotalTaxByBands(), 180, 1e-6);
    EXPECT_NEAR(c.E.TTOTINC.IncomeForAgeAllowance(), 39000, 1e-9);

    // 65 to 74 with 20,000: the gift aid takes the age-test income to
    // 19,000, so only 700 of the addition is lost instead of 1,200.
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1932";
    c.Doc.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 20000;
    c.Recompute();
    EXPECT_NEAR(c.E.TPersonal.PersonalAllowance(), 5290, 1e-9);
}

TEST(Deductions, BlindPersonsAllowanceNeedsTheAuthority) {
    struct Case {
        const char* Authority;
        const char* Registered;
        double Surplus;
        int NonRes;
        double Allowance, SurplusGiven;
    };
    const Case cases[] = {
        {"Anytown Council", "01/05/1998", 0, 0, 1450, 0},
        {"", "01/05/1998", 0, 0, 0, 0},             // a date of registration alone gives none
        {"Anytown Council", "", 300, 0, 1450, 300},
        {"", "", 300, 0, 0, 300},                   // the spouse's surplus stands on its own
        {"Anytown Council", "", 300, 1, 0, 0},      // non-resident claiming no UK allowances
    };
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "10/10/1970";
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "'" << k.Authority << "' " << k.Surplus << " " << k.NonRes);
        TBlindAll& b = c.Doc.Allowances.BlindAllowance;
        b.NameOfAuthority = k.Authority;
        b.DateOfRegistration = k.Registered;
        b.SurplusAmount = k.Surplus;
        c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = k.NonRes;
        c.Recompute();
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.BlindPersonsAllowance(), k.Allowance);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.BlindPersonsSurplus(), k.SurplusGiven);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.BlindAllowancesTotal(), k.Allowance + k.SurplusGiven);
        const double personal = k.NonRes ? 0 : 4535;
        EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalAllowances(), personal + k.Allowance + k.SurplusGiven);
    }
}

TEST(Deductions, OtherReliefs) {
    struct Case {
        double DeathBenefitPayments, Widows;
    };
    // Relief on compulsory payments for death benefits: 22% of them, on no
    // more than 100 (the relief taken off the tax, not the payments).
    const Case cases[] = {{0, 0}, {15, 3.30}, {22, 4.84}, {30, 6.60}, {150, 22}};
    TChain c;
    TOutOther& o = c.Doc.Outgoings.OtherOutgoings;
    o.EnterpriseAmount = 2000;
    o.TotalVentureCapitalTrust = 3000;
    for (const Case& k : cases) {
        o.CompulsoryPaymentsToEmployerForDeathBenefits = k.DeathBenefitPayments;
        c.Recompute();
        EXPECT_DOUBLE_EQ(c.E.TOthouts.WidowsAndOrphansRelief(), k.Widows) << k.DeathBenefitPayments;
    }
    EXPECT_DOUBLE_EQ(c.E.TOthouts.VCTAndEISSubscriptions(), 5000);
    // Reliefs given as tax reductions are no deductions from income.
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalDeductions(), 0);
}
