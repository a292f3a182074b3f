// Surplus allowances: the blind person's allowance left over after all
// income, and the married couple's allowance relief and children's tax
// credit beyond the tax they could reduce. 2001-02: personal allowance
// 4,535 (5,990 from 65 to 74), blind person's allowance "C27" 1,450,
// married couple's allowance 65 to 74 5,365, children's tax credit 5,200,
// both relieved at "F18" 10%.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

void Blind(TChain& c) { c.Doc.Allowances.BlindAllowance.NameOfAuthority = "Shire Council"; }

// A married man of 65 to 74 with his state pension, claiming the whole
// married couple's allowance (see the married couple's allowance tests).
void MarriedPensioner(TChain& c, double pension) {
    c.B.Person("01/06/1932");
    TPersonalDetails& p = c.Doc.PersonalDetails;
    p.SpouseDateOfBirth = "01/01/1936";
    p.StartOfYearStatus = 1;
    p.EndOfYearStatus = 1;
    TMarriedAll& m = c.Doc.Allowances.MarriedCouplesAllowance;
    m.None = 0;
    m.AllToYou = 1;
    c.Doc.Income.Pension.StatePension = pension;
}

}  // namespace

TEST(SurplusAllowances, SurplusBlindAllowanceAndItsState) {
    struct Case {
        const char* What;
        bool IsBlind;
        double Pension, GiftAidPaid, NetDividends;
        double AllowancesLeft, Surplus;
        int State;
    };
    const Case cases[] = {
        // 4,535 - 3,000 left, but no blind person's allowance: state 0
        // whatever the other figures (here a gift aid shortfall).
        {"not blind", false, 3000, 780, 0, 1535, 0, 0},
        // 5,985 - 3,000 = 2,985 left covers the whole 1,450.
        {"blind, basic-rate position", true, 3000, 0, 0, 2985, 1450, 2},
        {"blind, part of the allowance used", true, 5000, 0, 0, 985, 985, 2},
        {"blind, allowances used up", true, 20000, 0, 0, 0, 0, 0},
        // Gift aid of 780 is 1,000 gross, whose 220 basic-rate tax is more
        // than the tax of 0.
        {"blind, gift aid above the tax", true, 3000, 780, 0, 2985, 1450, 1},
        // 90,000 net is 100,000 of dividends; the allowances are set against
        // them after savings, so all 5,985 are left, and 100,000 - 5,985
        // exceeds the bands.
        {"blind, dividends in the higher band", true, 0, 0, 90000, 5985, 1450, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        if (k.IsBlind) Blind(c);
        c.Doc.Income.Pension.StatePension = k.Pension;
        c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = k.GiftAidPaid;
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = k.NetDividends;
        c.Recompute();
        const engine::TSurpOpt& s = c.E.TSurpOpt;
        EXPECT_NEAR(s.AllowancesLeft(), k.AllowancesLeft, 1e-6);
        EXPECT_DOUBLE_EQ(s.BlindAllowance(), k.IsBlind ? 1450 : 0);
        EXPECT_NEAR(s.SurplusBlindAllowance(), k.Surplus, 1e-6);
        EXPECT_EQ(s.SurplusBlindState(), k.State);
        EXPECT_EQ(s.HigherRateOrGiftAidShortfall(), k.GiftAidPaid > 0 || k.NetDividends > 0);
    }
}

TEST(SurplusAllowances, MarriedCouplesAllowanceReliefBeyondTheTax) {
    struct Case {
        const char* What;
        bool IsBlind;
        double Pension, VCT;
        double TaxAvailable, Surplus;
        bool BlindAndMCA;
    };
    // The relief is 5,365 x 10% = 536.50.
    const Case cases[] = {
        // 8,000 - 5,990 = 2,010 taxable: 188 + 130 x 22% = 216.60.
        {"pension covers part of the relief", false, 8000, 0, 216.60, 319.90, false},
        // 15,000 - 5,990 = 9,010: 188 + 7,130 x 22% = 1,756.60.
        {"pension covers the relief", false, 15000, 0, 1756.60, 0, false},
        // 10,000 - 5,990 = 4,010: 656.60, less 400 relief on 2,000 of
        // venture capital subscriptions, which comes first.
        {"other reductions come first", false, 10000, 2000, 256.60, 279.90, false},
        // Blind: 7,440 of allowances against 6,000 leave no tax and a
        // surplus blind person's allowance of 1,440 as well.
        {"blind, both surplus", true, 6000, 0, 0, 536.50, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        MarriedPensioner(c, k.Pension);
        if (k.IsBlind) Blind(c);
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = k.VCT;
        c.Recompute();
        const engine::TSurpOpt& s = c.E.TSurpOpt;
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), 5365);
        EXPECT_NEAR(s.MCARelief(), 536.50, 1e-9);
        EXPECT_NEAR(s.TaxAvailableForReliefs(), k.TaxAvailable, 1e-6);
        EXPECT_NEAR(s.SurplusMCARelief(), k.Surplus, 1e-6);
        EXPECT_EQ(s.HasSurplusMCARelief(), k.Surplus > 0);
        EXPECT_EQ(s.SurplusBlindAndMCA(), k.BlindAndMCA);
        EXPECT_FALSE(s.HasSurplusChildrensTaxCredit());
    }
}

TEST(SurplusAllowances, ChildrensTaxCreditBeyondTheTax) {
    struct Case {
        const char* What;
        bool IsBlind;
        double Pay;
        double Surplus;
        int BlindState;
    };
    // The relief is 5,200 x 10% = 520.
    const Case cases[] = {
        // 6,000 - 4,535 = 1,465 taxable: 146.50 of tax.
        {"pay covers part of the credit", false, 6000, 373.50, 0},
        // 10,000: 5,465 taxable, 976.70 of tax.
        {"pay covers the credit", false, 10000, 0, 0},
        // 5,985 of allowances against 5,000 of pay: no tax, 985 of the
        // blind person's allowance left.
        {"blind, both surplus", true, 5000, 520, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        c.B.Job("Acme Ltd", k.Pay);
        if (k.IsBlind) Blind(c);
        c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
        c.Recompute();
        const engine::TSurpOpt& s = c.E.TSurpOpt;
        EXPECT_NEAR(s.ChildrensTaxCreditRelief(), 520, 1e-9);
        EXPECT_NEAR(s.SurplusChildrensTaxCredit(), k.Surplus, 1e-6);
        EXPECT_EQ(s.HasSurplusChildrensTaxCredit(), k.Surplus > 0);
        EXPECT_EQ(s.SurplusBlindState(), k.BlindState);
        EXPECT_EQ(s.SurplusBlindAndChildrensTaxCredit(), k.IsBlind);
        EXPECT_FALSE(s.HasSurplusMCARelief());
    }
}

TEST(SurplusAllowances, CachedFiguresHoldUntilTheNextReset) {
    TChain c;
    MarriedPensioner(c, 6000);
    Blind(c);
    c.Recompute();
    const engine::TSurpOpt& s = c.E.TSurpOpt;
    EXPECT_NEAR(s.AllowancesLeft(), 1440, 1e-6);
    EXPECT_TRUE(s.HasSurplusMCARelief());
    // Without the election there is no married couple's allowance: the
    // surplus is computed afresh, the cached answers hold.
    c.Doc.Allowances.MarriedCouplesAllowance.AllToYou = 0;
    c.Doc.Allowances.MarriedCouplesAllowance.None = 1;
    c.Doc.Income.Pension.StatePension = 7000;
    EXPECT_NEAR(s.SurplusMCARelief(), 0, 1e-9);
    EXPECT_TRUE(s.HasSurplusMCARelief());
    EXPECT_NEAR(s.AllowancesLeft(), 1440, 1e-6);
    c.Recompute();
    EXPECT_FALSE(s.HasSurplusMCARelief());
    EXPECT_NEAR(s.AllowancesLeft(), 440, 1e-6);
}
