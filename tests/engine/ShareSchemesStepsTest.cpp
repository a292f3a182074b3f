// Share schemes: the sums of the six event lists, the amounts already
// included elsewhere, and the credit for tax already paid on unapproved
// options, taken from the top band of the non-savings income down. Under 65
// (allowance 4,535); bands 1,880 at 10%, 27,520 at 22%, above at 40%.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// Returns a reference into the chain's own document, so what a test writes through it is what the
// next Recompute works on. It is valid only as long as the chain it came from.
TShareSchemes& Schemes(TChain& c) { return c.Doc.Income.Employment.Shareschemes; }

}  // namespace

// One return fills all six lists, with amounts on a different scale in each list, so that an event
// summed under the wrong heading shows up in a wrong total.
TEST(ShareSchemes, ListSumsAndTotals) {
    TChain c;
    TShareSchemes& s = Schemes(c);
    // Each option list: an exercise, then a cancellation with its exercise
    // figures left behind, which count for nothing.
    for (double n : {1.0, 2.0}) {
        // The event number is also the multiplier: the second event carries twice the first one's
        // figures. If a cancelled exercise were still counted, the approved list would give 100 +
        // 200 = 300 instead of 100.
        const bool cancelled = n == 2;
        TApprTaxableEvent& a = c.B.Item(s.ApprovedTaxableEventList);
        a.TaxableAmount = 100 * n;
        // Apart from scale, this is the only difference between the two events: a cancellation
        // amount above zero makes the event count as a cancellation, and its TaxableAmount of 200
        // then drops out.
        a.TaxableAmountCancel = cancelled ? 20 : 0;
        // The amount entered elsewhere is summed for both events, cancelled or not: 1 + 2 = 3.
        a.ExElsewhere = 1 * n;
        TDiscTaxableEvent& d = c.B.Item(s.DiscretionaryTaxableEventList);
        d.TaxableAmount = 200 * n;
        d.TaxableAmountCancel = cancelled ? 40 : 0;
        d.ExElsewhere = 2 * n;
        TEnterpriseManagementIncentiveEvent& m = c.B.Item(s.EnterpriseManagementIncentiveEventList);
        m.TaxableAmount = 400 * n;
        m.TaxableAmountCancel = cancelled ? 80 : 0;
        m.AmountEnteredElsewhere = 4 * n;
        // The two share lists have no cancellation, so both events count in full: 500 + 1,000 =
        // 1,500 here and 600 + 1,200 = 1,800 below.
        TApprovedAllEmployeeEvent& p = c.B.Item(s.ApprovedAllEmployeeEventList);
        p.TaxableAmount = 500 * n;
        p.AmountEnteredElsewhere = 5 * n;
        TAcqTaxableEvent& q = c.B.Item(s.AcquiredTaxableEventList);
        q.TaxableAmount = 600 * n;
        q.Elsewhere = 6 * n;
        // Without an answer the event would add nothing to the taxable sums, while its amount
        // entered elsewhere would still be deducted.
        q.AsPaymentFromJob = 1;
    }
    // Unapproved: a grant; an exercise over a grant; a cancellation over an exercise.
    TUnapprTaxableEvent& grant = c.B.Item(s.UnapprovedTaxableEventList);
    grant.OptTaxableAmount = 300;
    grant.ExElsewhere = 3;
    grant.IncomeTaxAlreadyPaid = 50;
    TUnapprTaxableEvent& exercise = c.B.Item(s.UnapprovedTaxableEventList);
    // Left behind by the grant and ignored once there is an exercise amount: the grants sum to
    // 300, not 900.
    exercise.OptTaxableAmount = 600;
    exercise.ExTaxableAmount = 6000;
    exercise.ExElsewhere = 6;
    exercise.IncomeTaxAlreadyPaid = 100;
    TUnapprTaxableEvent& cancel = c.B.Item(s.UnapprovedTaxableEventList);
    // Ignored in the same way because of the cancellation amount below, so the exercises stay at
    // 6,000. The tax already paid has no such order of precedence: 50 and 100 both count.
    cancel.ExTaxableAmount = 9000;
    cancel.TaxableAmountCancel = 90;
    c.Recompute();
    const engine::TSHARESCHEMES& t = c.E.TSHARESCHEMES;
    EXPECT_DOUBLE_EQ(t.SavingsRelatedTaxableAmount(*s.ApprovedTaxableEventList[0]), 100);
    // The getter for a single event already gives zero for a cancelled exercise, in agreement with
    // the list sum checked below.
    EXPECT_DOUBLE_EQ(t.SavingsRelatedTaxableAmount(*s.ApprovedTaxableEventList[1]), 0);
    EXPECT_DOUBLE_EQ(t.SavingsRelatedTaxableAmountCancel(*s.ApprovedTaxableEventList[1]), 20);
    EXPECT_DOUBLE_EQ(t.SavingsRelatedExerciseTaxable(), 100);
    EXPECT_DOUBLE_EQ(t.SavingsRelatedCancellationTaxable(), 20);
    EXPECT_DOUBLE_EQ(t.SavingsRelatedEnteredElsewhere(), 3);
    EXPECT_DOUBLE_EQ(t.DiscretionaryExerciseTaxable(), 200);
    EXPECT_DOUBLE_EQ(t.DiscretionaryCancellationTaxable(), 40);
    EXPECT_DOUBLE_EQ(t.DiscretionaryEnteredElsewhere(), 6);
    EXPECT_DOUBLE_EQ(t.UnapprovedGrantTaxable(), 300);
    EXPECT_DOUBLE_EQ(t.UnapprovedExerciseTaxable(), 6000);
    EXPECT_DOUBLE_EQ(t.UnapprovedCancellationTaxable(), 90);
    EXPECT_DOUBLE_EQ(t.UnapprovedEnteredElsewhere(), 9);
    EXPECT_DOUBLE_EQ(t.IncomeTaxPaid(), 150);
    EXPECT_DOUBLE_EQ(t.EMIExerciseTaxable(), 400);
    EXPECT_DOUBLE_EQ(t.EMICancellationTaxable(), 80);
    EXPECT_DOUBLE_EQ(t.EMIEnteredElsewhere(), 12);
    EXPECT_DOUBLE_EQ(c.E.TOTHSHARES.AllEmployeeTaxable(), 1500);
    EXPECT_DOUBLE_EQ(c.E.TOTHSHARES.PaymentFromJobTaxable(), 1800);
    // 120 + 240 + 6,390 + 480 of options, 1,500 + 1,800 of shares.
    EXPECT_DOUBLE_EQ(t.OptionsTaxable(), 7230);
    EXPECT_DOUBLE_EQ(t.SharesAcquiredTaxable(), 3300);
    EXPECT_DOUBLE_EQ(t.TaxableAmount(), 10530);
    // 3 + 6 + 9 + 12 from the option lists; with the 33 of the share lists this makes the 63 taken
    // off 10,530.
    EXPECT_DOUBLE_EQ(t.OptionsEnteredElsewhere(), 30);
    EXPECT_DOUBLE_EQ(t.SharesAcquiredEnteredElsewhere(), 15 + 18);
    EXPECT_DOUBLE_EQ(t.AlreadyIncluded(), 63);
    EXPECT_DOUBLE_EQ(t.TotalTaxableAmount(), 10467);
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.ShareSchemesIncome(), 10467);
}

// The sum under each answer counts the event again, but the total counts it once: with three
// answers the three sums add to 3,000 while TotalTaxable stays at 1,000.
TEST(ShareSchemes, SharesAcquiredCountOnceWhateverTheirAnswers) {
    struct Case {
        const char* What;
        int Payment, Benefit, PostAcquisition;
        double PaymentTaxable, BenefitTaxable, PostTaxable, TotalTaxable, TotalTaxableAmount;
    };
    // One event: 1,000 taxable, 200 entered elsewhere, which is deducted
    // whatever the answers.
    const Case cases[] = {
        {"no answer", 0, 0, 0, 0, 0, 0, 0, -200},
        {"a payment from the job", 1, 0, 0, 1000, 0, 0, 1000, 800},
        {"a benefit after acquisition", 0, 0, 1, 0, 0, 1000, 1000, 800},
        // The page shows it under both answers; it is taxed once.
        {"two answers", 1, 1, 0, 1000, 1000, 0, 1000, 800},
        {"three answers", 1, 1, 1, 1000, 1000, 1000, 1000, 800},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // A new chain for each case, so that the list holds exactly one event.
        TChain c;
        TAcqTaxableEvent& e = c.B.Item(Schemes(c).AcquiredTaxableEventList);
        e.TaxableAmount = 1000;
        e.Elsewhere = 200;
        e.AsPaymentFromJob = k.Payment;
        e.AsBenefitFromJob = k.Benefit;
        e.AsPostAcquisition = k.PostAcquisition;
        c.Recompute();
        const engine::TOTHSHARES& o = c.E.TOTHSHARES;
        EXPECT_EQ(o.IsPaymentFromJob(e), k.Payment == 1);
        EXPECT_EQ(o.IsBenefitFromJob(e), k.Benefit == 1);
        EXPECT_EQ(o.IsPostAcquisition(e), k.PostAcquisition == 1);
        EXPECT_DOUBLE_EQ(o.PaymentFromJobTaxable(), k.PaymentTaxable);
        EXPECT_DOUBLE_EQ(o.BenefitFromJobTaxable(), k.BenefitTaxable);
        EXPECT_DOUBLE_EQ(o.PostAcquisitionTaxable(), k.PostTaxable);
        EXPECT_DOUBLE_EQ(o.TotalTaxable(), k.TotalTaxable);
        EXPECT_DOUBLE_EQ(o.TotalEnteredElsewhere(), 200);
        // With no answer this is 0 - 200 and keeps its sign. The floor at zero comes later, where
        // the amount joins the sorted income, so a surplus entered elsewhere cannot reduce other
        // income.
        EXPECT_DOUBLE_EQ(c.E.TSHARESCHEMES.TotalTaxableAmount(), k.TotalTaxableAmount);
        EXPECT_DOUBLE_EQ(c.E.TSORTINC.ShareSchemesIncome(), k.TotalTaxableAmount > 0 ? k.TotalTaxableAmount : 0);
    }
}

TEST(ShareSchemes, CreditForTaxPaidOnOptionsFromTheTopBandDown) {
    struct Case {
        const char* What;
        double Pay, ShareIncome, Elsewhere, TaxPaid;
        // S is the expected taxable share income, and H, B and Starting are its parts in the
        // higher, basic and starting bands, so S = H + B + Starting in each row. Credit is the
        // lower of the tax on those parts and TaxPaid.
        double S, H, B, Starting, Credit, TaxAfterReductions;
    };
    // The last column is written as the tax by bands less the credit. 12,668.40 is 188 + 6,054.40
    // + 40% of 16,065, and 8,668.40 has 40% of 6,065 instead.
    const Case cases[] = {
        // 50,000 - 4,535 = 45,465 taxable, 16,065 above the bands: the whole
        // 10,000 is there, 4,000 of tax.
        {"all in the higher band", 40000, 10000, 0, 5000, 10000, 10000, 0, 0, 4000, 12668.40 - 4000},
        // 35,465 taxable, 6,065 above: 2,426 + 3,935 at 22% (865.70).
        {"across the higher and basic bands", 30000, 10000, 0, 5000, 10000, 6065, 3935, 0, 3291.70,
         8668.40 - 3291.70},
        {"capped by the tax paid", 30000, 10000, 0, 1000, 10000, 6065, 3935, 0, 1000, 8668.40 - 1000},
        // 5,465 taxable: 3,585 at 22% (788.70) and 1,880 at 10% (188): the
        // credit is the whole tax, never more.
        {"down to the starting band", 0, 10000, 0, 2000, 5465, 0, 3585, 1880, 976.70, 0},
        // Amounts entered elsewhere exceed the taxable amount: no share
        // income, so no credit, and the tax on the pay is untouched.
        {"more entered elsewhere than taxable", 40000, 5000, 8000, 1000, 0, 0, 0, 0, 0, 8668.40},
        {"no tax paid", 40000, 10000, 0, 0, 10000, 10000, 0, 0, 0, 12668.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        // With no pay there is no job at all, so the share income alone bears the allowance:
        // 10,000 - 4,535 = 5,465.
        if (k.Pay > 0) c.B.Job("Acme Ltd", k.Pay);
        TUnapprTaxableEvent& e = c.B.Item(Schemes(c).UnapprovedTaxableEventList);
        e.ExTaxableAmount = k.ShareIncome;
        e.ExElsewhere = k.Elsewhere;
        e.IncomeTaxAlreadyPaid = k.TaxPaid;
        c.Recompute();
        const engine::TSHARESCHEMES& t = c.E.TSHARESCHEMES;
        // Stays negative when more was entered elsewhere, 5,000 - 8,000 = -3,000, although the
        // taxable share income checked next is then zero.
        EXPECT_DOUBLE_EQ(t.TotalTaxableAmount(), k.ShareIncome - k.Elsewhere);
        EXPECT_NEAR(t.ShareIncomeTaxable(), k.S, 1e-9);
        EXPECT_NEAR(t.ShareIncomeInHigherBand(), k.H, 1e-9);
        EXPECT_NEAR(t.ShareIncomeBelowHigherBand(), k.S - k.H, 1e-9);
        EXPECT_NEAR(t.ShareIncomeInBasicBand(), k.B, 1e-9);
        EXPECT_NEAR(t.ShareIncomeInStartingBand(), k.Starting, 1e-9);
        // The tax before the cap: in the capped row it is still 3,291.70, while the credit stops
        // at the 1,000 paid.
        EXPECT_NEAR(t.TaxOnShareIncome(), k.H * 0.40 + k.B * 0.22 + k.Starting * 0.10, 1e-6);
        EXPECT_NEAR(t.TaxPaidOnOptionsCredit(), k.Credit, 1e-6);
        // The relief covers foreign tax too, but these returns have no foreign income, so it must
        // equal the credit.
        EXPECT_NEAR(c.E.TTOTTAX.ForeignAndShareSchemeRelief(), k.Credit, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), k.TaxAfterReductions, 1e-6);
    }
}
