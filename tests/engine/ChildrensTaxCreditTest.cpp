// The children's tax credit: the claim boxes, the credit claimed, its
// reduction for higher-rate income and the credit due, on returns with a
// job; and the same rules for the position without a foreign source.
// 2001-02: credit "C29" 5,200; a qualifying child is born after "E29"
// (05/04/1985); the reduction works at "F18" 10%.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// One claim as typed into the return. The defaults are the plain case: a child well after E29,
// basic-rate pay, no box answered (0) and no amount entered, which gives the full 5,200. A test
// changes just the fields that matter to it.
struct TClaim {
    const char* Child = "01/01/1995";
    double Pay = 20000;
    int HigherIncomeHadBy = 0, PartnerLiable = 0, AllToPartner = 0, DividedEqually = 0;
    double Share = 0, Agreed = 0;
};

// Builds a return with one person, one job and the claim boxes, then recomputes. The birth date
// keeps the allowance at 4,535, on which the worked figures rest. Recompute has to come last,
// since figures are cached until the next reset.
void Fill(TChain& c, const TClaim& k) {
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", k.Pay);
    TTaxCreditsAll& t = c.Doc.Allowances.AllowancesTaxCredits;
    t.DateOfBirthOfChildClaimedFor = k.Child;
    t.HigherIncomeHadBy = k.HigherIncomeHadBy;
    t.PartnerIsLiableToHigherRateTax = k.PartnerLiable;
    t.CreditAllToPartner = k.AllToPartner;
    t.CreditDividedEqually = k.DividedEqually;
    t.YourShareOfClaim = k.Share;
    t.AmountOfCreditYouAreClaiming = k.Agreed;
    c.Recompute();
}

}  // namespace

TEST(ChildrensTaxCredit, ClaimBoxesCreditClaimedAndCreditDue) {
    struct Case {
        const char* What;
        TClaim Claim;
        bool HigherRateTax, ClaimAll, Half, PartnerHigherClaimsAll;
        double Claimed, Payable;
    };
    // Applies a setter to a default TClaim and returns the result by value, so that a row of the
    // table names just the fields in which it differs.
    auto claim = [](auto set) { TClaim k; set(k); return k; };
    const Case cases[] = {
        {"basic-rate taxpayer, no answers", claim([](TClaim&) {}), false, true, false, false, 5200, 5200},
        // 40,000 - 4,535 = 35,465 taxable; 6,065 above the bands: Trunc(2,021.67) x 2 = 4,042 off.
        {"higher-rate income", claim([](TClaim& k) { k.Pay = 40000; }), true, true, false, false, 5200, 1158},
        // 11,065 above the bands: 3,688 x 2 = 7,376, more than the credit.
        {"reduced to nothing", claim([](TClaim& k) { k.Pay = 45000; }), true, true, false, false, 5200, 0},
        {"partner liable at the higher rate", claim([](TClaim& k) { k.PartnerLiable = 1; }), true, true, false, false,
         5200, 5200},
        {"divided equally", claim([](TClaim& k) { k.DividedEqually = 1; }), false, false, true, false, 2600, 2600},
        {"divided equally, but higher rate",
         claim([](TClaim& k) { k.DividedEqually = 1; k.Pay = 40000; }), true, true, false, false, 5200, 1158},
        {"partner's higher income, partner claims all",
         claim([](TClaim& k) { k.HigherIncomeHadBy = 1; k.AllToPartner = 1; }), false, false, false, true, 5200, 5200},
        {"partner's higher income, no claim", claim([](TClaim& k) { k.HigherIncomeHadBy = 1; }), false, false, false,
         false, 0, 0},
        {"share and agreed amount: the share wins", claim([](TClaim& k) { k.Share = 1000; k.Agreed = 3000; }), false,
         true, false, false, 1000, 1000},
        {"agreed amount alone", claim([](TClaim& k) { k.Agreed = 3000; }), false, true, false, false, 3000, 3000},
        {"child born on E29", claim([](TClaim& k) { k.Child = "05/04/1985"; }), false, false, false, false, 0, 0},
        {"child born the day after", claim([](TClaim& k) { k.Child = "06/04/1985"; }), false, true, false, false, 5200,
         5200},
        {"no date of birth", claim([](TClaim& k) { k.Child = ""; }), false, false, false, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // A new chain for each case, so that no job, claim box or cached figure of one case
        // reaches the next.
        TChain c;
        Fill(c, k.Claim);
        const engine::TCTC& t = c.E.TCTC;
        // True for the taxpayer's own income or for a liable partner, but a partner's liability
        // alone reduces nothing: that case still pays 5,200.
        EXPECT_EQ(t.HigherRateTax(), k.HigherRateTax);
        // At most one of these three holds in a case; where none does, the credit claimed is 0.
        // Higher-rate tax overrides an equal division, so that case claims all 5,200, not 2,600.
        EXPECT_EQ(t.ClaimAll(), k.ClaimAll);
        EXPECT_EQ(t.SeparateClaimsForHalf(), k.Half);
        EXPECT_EQ(t.PartnerHigherClaimsAll(), k.PartnerHigherClaimsAll);
        EXPECT_DOUBLE_EQ(t.CreditClaimed(), k.Claimed);
        EXPECT_DOUBLE_EQ(t.CreditPayable(), k.Payable);
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.ChildrensTaxCredit(), k.Payable);
        // The credit comes off the tax at 10%, not in full: 1,158 payable takes off 115.80. No
        // other restricted-rate relief is entered, so the whole reduction is the credit's.
        EXPECT_NEAR(c.E.TTOTTAX.RestrictedRateReduction(), k.Payable * 0.10, 1e-9);
    }
}

TEST(ChildrensTaxCredit, TwoPoundsForEveryWholeThreePounds) {
    // Pairs of income above the bands and the reduction. A part of three pounds counts for
    // nothing: 5.99 holds one whole three, so 2 comes off.
    const double cases[][2] = {{0, 0}, {2, 0}, {2.99, 0}, {3, 2}, {5.99, 2}, {3000, 2000}, {6065, 4042}};
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(engine::ChildrensTaxCreditReduction(k[0]), k[1]) << k[0];
}

TEST(ChildrensTaxCredit, ReducesTheLiability) {
    // 20,000 pay: 15,465 taxable, 188 + 13,585 x 22% = 3,176.70; the credit
    // takes 520 off.
    TChain c;
    Fill(c, TClaim{});
    EXPECT_NEAR(c.E.TTOTTAX.TaxOnTaxableIncome(), 3176.70, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), 2656.70, 1e-6);
    // With 3,000 deducted under PAYE, the credit turns a balance into a
    // repayment of 343.30.
    c.Doc.Income.Employment.JobList[0]->JobTaxDeducted = 3000;
    c.Recompute();
    EXPECT_NEAR(c.E.TSUM.Repayment(), 343.30, 1e-6);
    // The difference shows up in one figure or the other: with a repayment, the balance is 0, not
    // negative.
    EXPECT_NEAR(c.E.TSUM.BalanceDue(), 0, 1e-9);
    // A non-resident without the UK allowances gets no credit.
    c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.ChildrensTaxCredit(), 0);
    // The non-residence rule acts in TRRALLOWS, after TCTC, whose own figure stays at 5,200.
    EXPECT_DOUBLE_EQ(c.E.TCTC.CreditPayable(), 5200);
}

TEST(ChildrensTaxCredit, WithoutASourceFollowsTheWorkingHigherRateIncome) {
    TChain c;
    Fill(c, TClaim{});
    engine::TTotTCR& working = c.E.TTotTCR;
    // The credit that the position without the source is compared with. These working figures are
    // set after Fill and read with no Recompute between, so each later change shows at once.
    working.WorkingChildrensTaxCredit = 5200;
    working.WorkingHigherRateIncome = 3000;
    const engine::TTCRCTC& t = c.E.TTCRCTC;
    // The working income decides this: the job's 20,000 alone is within the basic rate.
    EXPECT_TRUE(t.HigherRateTax());
    EXPECT_DOUBLE_EQ(t.CreditWithout(), 3200);
    // 3,000 above the bands takes 2,000 off the credit; 3,200 less 5,200, at 10%, is -200.
    EXPECT_NEAR(t.ReliefChange(), -200, 1e-9);   // may be negative
    working.WorkingHigherRateIncome = 0;
    EXPECT_DOUBLE_EQ(t.CreditWithout(), 5200);
    EXPECT_DOUBLE_EQ(t.ReliefChange(), 0);
    c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "";
    EXPECT_DOUBLE_EQ(t.CreditWithout(), 0);
    // The working credit is still 5,200, so losing the whole claim changes the relief by -520.
    EXPECT_NEAR(t.ReliefChange(), -520, 1e-9);
    c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
    // Without the UK allowances there is no credit to lose, so the change is 0 and no longer -520.
    EXPECT_DOUBLE_EQ(t.ReliefChange(), 0);
}
