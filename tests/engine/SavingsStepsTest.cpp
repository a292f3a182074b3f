// The savings, dividends, pensions, benefits and pension contributions
// steps, on the installed rates: F8 0.80 (net interest), C8 0.20 (lower
// rate), H7 0.90 (net dividend), C7 0.10 (dividend credit), F11 0.78 (net
// pension payment).
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

class SavingsSteps : public steptest::StepTest {
protected:
    void SetUp() override {
        // The tables below are worked at these rates.
        ASSERT_DOUBLE_EQ(E.TVaria.F8, 0.80);
        ASSERT_DOUBLE_EQ(E.TVaria.C8, 0.20);
        ASSERT_DOUBLE_EQ(E.TVaria.H7, 0.90);
        ASSERT_DOUBLE_EQ(E.TVaria.C7, 0.10);
        ASSERT_DOUBLE_EQ(E.TVaria.F11, 0.78);
    }
};

}  // namespace

TEST_F(SavingsSteps, InterestGrossAndNet) {
    struct Case {
        const char* Name;
        double Gross, Net, UTNet, UTTax, OSNet, OSTax, OSGross;
        double BanksGross, NetGross, NetTax, UTGross, OtherGross, TotalGross, TotalTax;
    };
    const Case cases[] = {
        // 100.99 counts as 100; 800 net is 1000 gross with 200 tax; unit
        // trust 80 + 20; other savings take their gross total.
        {"every kind", 100.99, 800, 80, 20, 400, 100, 500, 100, 1000, 200, 100, 500, 1700, 320},
        {"pence of gross interest are dropped", 0.99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // Unit trust net only: 160 / 0.8, the 40 taken from it credited;
        // other savings without a gross total: net plus tax.
        {"unit trust net only, other savings net and tax", 0, 0, 160, 0, 400, 100, 0, 0, 0, 0, 200, 500, 700, 140},
        // Unit trust tax only: 40 / 0.2, 160 of it after tax.
        {"unit trust tax only", 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 200, 0, 200, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Savings().Interest.InterestGrossTotal = c.Gross;
        Savings().Interest.InterestNetTotal = c.Net;
        Savings().UnitTrusts.InterestIncomeTotalValue = c.UTNet;
        Savings().UnitTrusts.InterestIncomeTotalTax = c.UTTax;
        Savings().OtherSavingsList.OtherNetAmount = c.OSNet;
        Savings().OtherSavingsList.OtherTaxDeducted = c.OSTax;
        Savings().OtherSavingsList.OtherGrossAmount = c.OSGross;
        const engine::TINTEREST& s = E.TINTEREST;
        EXPECT_EQ(s.InterestGrossTotal(), c.Gross);
        EXPECT_EQ(s.BanksEtcReceivedGross(), c.BanksGross);
        ExpectMoney(s.NetInterestGrossedUp(), c.NetGross, "NetInterestGrossedUp");
        ExpectMoney(s.BanksEtcReceivedNetGross(), c.NetGross, "BanksEtcReceivedNetGross");
        ExpectMoney(s.NetInterestTax(), c.NetTax, "NetInterestTax");
        ExpectMoney(s.UnitTrustInterestGross(), c.UTGross, "UnitTrustInterestGross");
        ExpectMoney(s.UnitTrustsEtcGross(), c.UTGross, "UnitTrustsEtcGross");
        // Whichever was entered, the net and the tax shown add to the gross.
        ExpectMoney(s.UnitTrustInterestNet() + s.UnitTrustInterestTax(), c.UTGross, "unit trust net and tax");
        EXPECT_EQ(s.OtherSavingsNetPlusTax(), c.OSNet + c.OSTax);
        EXPECT_EQ(s.OtherSavingsGrossAmount(), c.OtherGross);
        EXPECT_EQ(s.OtherIncomeGross(), c.OtherGross);
        ExpectMoney(s.TotalInterestGross(), c.TotalGross, "TotalInterestGross");
        ExpectMoney(s.TotalTaxDeducted(), c.TotalTax, "TotalTaxDeducted");
    }
    // The unit trust figures worked both ways.
    Savings().UnitTrusts.InterestIncomeTotalValue = 80;
    Savings().UnitTrusts.InterestIncomeTotalTax = 30;
    ExpectMoney(E.TINTEREST.UnitTrustInterestGrossedUp(), 100, "grossed up");
    ExpectMoney(E.TINTEREST.UnitTrustInterestGrossFromTax(), 150, "from tax");
    ExpectMoney(E.TINTEREST.UnitTrustInterestGross(), 110, "net plus tax");
}

TEST_F(SavingsSteps, NationalSavings) {
    struct Case {
        const char* Name;
        double Ordinary, Capital, Income, Investment, Deposit, Pensioners, FixedRate, First;
        double OrdinaryTaxable, TaxableAmount, FirstOptionGross, FirstOptionTax, Total;
    };
    const Case cases[] = {
        {"ordinary account within the exemption", 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"ordinary account at the exemption", 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"ordinary account above the exemption", 100, 0, 0, 0, 0, 0, 0, 0, 30, 30, 0, 0, 30},
        // 100 + 10 + 20 + 40 + 80 + 160 paid gross; 80 and 160 net are 100
        // and 200 gross with 60 tax.
        {"every kind", 170, 10, 20, 40, 80, 160, 80, 160, 100, 410, 300, 60, 710},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSavingsBonds& b = Savings().NationalSavings;
        b.OrdinaryAccount = c.Ordinary;
        b.CapitalBonds = c.Capital;
        b.IncomeBonds = c.Income;
        b.InvestmentAccount = c.Investment;
        b.DepositBond = c.Deposit;
        b.PensionersBond = c.Pensioners;
        b.FixedRateSavingsBond = c.FixedRate;
        b.FirstNetAmount = c.First;
        // The FIRST option bond's own tax and gross are not read.
        b.FirstTaxDeducted = 9999;
        b.FirstGrossAmount = 9999;
        const engine::TNATSAV& s = E.TNATSAV;
        EXPECT_EQ(s.OrdinaryAccount(), c.Ordinary);
        EXPECT_EQ(s.OrdinaryAccountTaxable(), c.OrdinaryTaxable);
        EXPECT_EQ(s.TaxableAmount(), c.TaxableAmount);
        ExpectMoney(s.FixedRateSavingsBondGross(), c.FixedRate / 0.8, "FixedRateSavingsBondGross");
        ExpectMoney(s.FirstBondGross(), c.First / 0.8, "FirstBondGross");
        EXPECT_EQ(s.FirstOptionNet(), c.FixedRate + c.First);
        ExpectMoney(s.FirstOptionGross(), c.FirstOptionGross, "FirstOptionGross");
        ExpectMoney(s.FirstOptionTax(), c.FirstOptionTax, "FirstOptionTax");
        ExpectMoney(s.TotalNationalSavingsGross(), c.Total, "TotalNationalSavingsGross");
    }
}

TEST_F(SavingsSteps, DividendsAndTheirTaxCredits) {
    TDividends& d = Savings().Dividends;
    d.UKShareTotalValue = 900;
    d.UKStockTotalValue = 300;
    d.UKStockTotalTax = 33.33;
    d.NQDistAmount = 200;
    d.LWOAmount = 900;
    Savings().UnitTrusts.UKDividendTotalValue = 450;
    // The credits and notional tax the document holds are not read, except
    // that of stock dividends.
    d.UKShareTotalTax = 9999;
    d.NQDistNotionalTax = 9999;
    d.LWONotionalTax = 9999;
    Savings().UnitTrusts.UKDividendTotalTax = 9999;

    const engine::TDIVIDENDS& s = E.TDIVIDENDS;
    EXPECT_EQ(s.CompanyDividends(), 900);
    EXPECT_EQ(s.UnitTrustDividends(), 450);
    EXPECT_EQ(s.NonQualifyingGross(), 200);   // not grossed up
    ExpectMoney(s.CompanyDividendsTaxCredit(), 100, "900 / 0.9 x 0.1");
    ExpectMoney(s.UnitTrustDividendsTaxCredit(), 50, "450 / 0.9 x 0.1");
    ExpectMoney(s.NonQualifyingNotionalTax(), 20, "200 x 0.1");
    ExpectMoney(s.LoansWrittenOffNotionalTax(), 100, "900 x 1/9");
    ExpectMoney(s.LoansWrittenOffGross(), 1000, "LoansWrittenOffGross");
    ExpectMoney(s.CompanyDividendsGross(), 1000, "CompanyDividendsGross");
    ExpectMoney(s.UnitTrustDividendsGross(), 500, "UnitTrustDividendsGross");
    ExpectMoney(s.ScripDividendsGross(), 333.33, "ScripDividendsGross");
    ExpectMoney(s.DividendsWithTaxCredit(), 1500, "DividendsWithTaxCredit");
    ExpectMoney(s.NonQualifyingAndWrittenOffGross(), 1200, "NonQualifyingAndWrittenOffGross");
    ExpectMoney(s.NonQualifyingAndWrittenOffTax(), 120, "NonQualifyingAndWrittenOffTax");
    ExpectMoney(s.ScripAndNonQualifyingGross(), 1533.33, "ScripAndNonQualifyingGross");
    ExpectMoney(s.CompanyAndNonQualifyingGross(), 2200, "CompanyAndNonQualifyingGross");
    // 1500 + 333.33 + 1200
    ExpectMoney(s.TotalGross(), 3033.33, "TotalGross");
    ExpectMoney(s.TotalDividends(), 3033.33, "TotalDividends");
    ExpectMoney(s.TaxCredits(), 150, "TaxCredits");
    ExpectMoney(s.TotalTaxCredits(), 150, "TotalTaxCredits");
}

TEST_F(SavingsSteps, PensionsAndBenefits) {
    struct PensionIn {
        double Gross, Tax, Exempt;
    };
    struct Case {
        const char* Name;
        double State, Widows, Bereavement;
        std::vector<PensionIn> Items;
        double StateTotal, OtherGross, OtherTax, Deduction, TotalTaxable;
    };
    const Case cases[] = {
        // 3900 + 1000 + 500 of state pensions; 7000 of other pensions with
        // 500 exempt.
        {"state and other pensions", 3900, 1000, 500, {{5000, 1000, 0}, {2000, 400, 500}}, 5400, 7000, 1400, 500,
         11900},
        // The exempt amounts beyond the other pensions eat into the state pension.
        {"exempt amounts beyond the pensions", 4000, 0, 0, {{1000, 0, 3000}}, 4000, 1000, 0, 3000, 2000},
        {"no pensions", 0, 0, 0, {}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Pensions().StatePension = c.State;
        Pensions().WidowsPension = c.Widows;
        Benefits().BereavementAllowance = c.Bereavement;
        Pensions().CurrentPensionList.Clear();
        for (const PensionIn& in : c.Items) {
            TCurrentPension* p = Pensions().CurrentPensionList.AddNew();
            p->GrossAmount = in.Gross;
            p->TaxDeducted = in.Tax;
            p->ExemptAmount = in.Exempt;
            p->NetAmount = 9999;   // not read
        }
        E.Reset();   // the other pensions' sum is kept until then
        const engine::TPENSIONS& s = E.TPENSIONS;
        EXPECT_EQ(s.StatePension(), c.State);
        EXPECT_EQ(s.WidowsPension(), c.Widows + c.Bereavement);
        EXPECT_EQ(s.StatePensionsTotal(), c.StateTotal);
        EXPECT_EQ(s.OtherPensionsGross(), c.OtherGross);
        EXPECT_EQ(s.OtherPensionsGrossTotal(), c.OtherGross);
        EXPECT_EQ(s.OtherPensionsTax(), c.OtherTax);
        EXPECT_EQ(s.AmountOfDeduction(), c.Deduction);
        EXPECT_EQ(s.OtherPensionsNet(), c.OtherGross - c.OtherTax);
        EXPECT_EQ(s.TotalTaxablePensions(), c.TotalTaxable);
    }

    // Each benefit a distinct power of two.
    TBenefits& b = Benefits();
    b.WidowedMotherAllowance = 1;
    b.InvalidCareAllowance = 2;
    b.JobSeekers = 4;
    b.IncGross = 8;
    b.SSP_SMP = 16;
    Pensions().IDBPension = 32;
    // Not taxable benefits here; the tax taken from the incapacity benefit
    // (less than the benefit) is not a benefit either.
    b.Unemployment = b.TaxableIncomeSupport = 1024;
    b.TaxDeducted = 3;
    b.BereavementAllowance = 2048;   // a pension, not a benefit
    const engine::TBENEFITS& s = E.TBENEFITS;
    EXPECT_EQ(s.WidowedMother(), 1);
    EXPECT_EQ(s.InvalidCare(), 2);
    EXPECT_EQ(s.Jobseekers(), 4);
    EXPECT_EQ(s.TaxableIncapacity(), 8);
    EXPECT_EQ(s.StatutorySickAndMaternityPay(), 16);
    EXPECT_EQ(s.IndustrialDeath(), 32);
    EXPECT_EQ(s.TotalBenefits(), 63);
    EXPECT_EQ(s.TotalTaxableBenefits(), 63);
}

// Personal pension payments 780 net (1000 gross), 156 carried back (200),
// 390 brought back (500); retirement annuities 1000 paid, 100 used, 200
// carried back, 300 brought back; free-standing AVCs 78 (100); 50 not
// deducted.
TEST_F(SavingsSteps, PensionContributionsWithAndWithoutCarryBack) {
    TOutPension& p = OutPension();
    p.ECPaymentsMade = 780;
    p.ECPaymentsCarriedBack = 156;
    p.ECPaymentsBroughtBack = 390;
    p.RAPaymentsMade = 1000;
    p.RAPaymentsUsed = 100;
    p.RAPaymentsCarriedBack = 200;
    p.RAPaymentsBroughtBack = 300;
    p.FSAVCGross = 78;
    p.AmountNotDeducted = 50;

    struct Case {
        const char* Name;
        double Switch;
        double PPMade, PPRelief, AtSource, RAMade, RARelief, Deducted, Total;
    };
    const Case cases[] = {
        // 1000 - 200 = 800 at source, + 100 AVC; 1000 - 200 - 100 = 700 + 50.
        {"switch off", 0, 1000, 800, 900, 1000, 700, 750, 1650},
        {"a switch below 0 is off", -1, 1000, 800, 900, 1000, 700, 750, 1650},
        // The payments brought back count as made: + 500 and + 300.
        {"switch on", 1, 1500, 1300, 1400, 1300, 1000, 1050, 2450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        E.TTST.CarryBackSwitch = c.Switch;
        const engine::TPenCont& s = E.TPenCont;
        ExpectMoney(s.PersonalPensionPaymentsMade(), c.PPMade, "PersonalPensionPaymentsMade");
        ExpectMoney(s.PersonalPensionPaymentsCarriedBack(), 200, "PersonalPensionPaymentsCarriedBack");
        ExpectMoney(s.PersonalPensionPaymentsBroughtBack(), 500, "PersonalPensionPaymentsBroughtBack");
        ExpectMoney(s.PersonalPensionReliefClaimed(), c.PPRelief, "PersonalPensionReliefClaimed");
        ExpectMoney(s.PersonalPensionReliefAtSource(), c.PPRelief, "PersonalPensionReliefAtSource");
        EXPECT_EQ(s.RetirementAnnuityPaymentsMade(), c.RAMade);
        EXPECT_EQ(s.RetirementAnnuityPaymentsUsed(), 100);
        EXPECT_EQ(s.RetirementAnnuityPaymentsCarriedBack(), 200);
        EXPECT_EQ(s.RetirementAnnuityPaymentsBroughtBack(), 300);
        ExpectMoney(s.GrossPaymentsMade(), 100, "GrossPaymentsMade");
        EXPECT_EQ(s.ContributionsNotDeducted(), 50);
        EXPECT_EQ(s.RetirementAnnuityReliefClaimed(), c.RARelief);
        ExpectMoney(s.ReliefAtSourceContributions(), c.AtSource, "ReliefAtSourceContributions");
        EXPECT_EQ(s.ContributionsDeductedFromIncome(), c.Deducted);
        ExpectMoney(s.TotalPensionRelief(), c.Total, "TotalPensionRelief");
    }

    // The switch survives a reset of the engine.
    E.TTST.CarryBackSwitch = 1;
    E.Reset();
    ExpectMoney(E.TPenCont.PersonalPensionPaymentsMade(), 1500, "after reset");
}
