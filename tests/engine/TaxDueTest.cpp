// Tax paid, the amount due or overpaid, payments on account and the
// carry-back of pension contributions, on returns with employment,
// savings, pensions and benefits. Under 65 (allowance 4,535); 2001-02:
// coding-out limit "H3" 2,000, payments-on-account threshold "H4" 500,
// share of the liability "C8" 20%.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// A job's pay and the tax deducted from it. Tax by bands on the pay:
// 10,000 -> 976.70; 15,415 -> 2,168; 40,000 -> 8,668.40.
void Employee(TChain& c, double pay, double taxDeducted) {
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", pay, taxDeducted);
    c.Recompute();
}

}  // namespace

TEST(TaxDue, EmploymentSavingsPensionsAndBenefitsToTheBalancingPayment) {
    TChain c;
    Employee(c, 20000, 3000);
    TIncome& in = c.Doc.Income;
    in.Savings.Interest.InterestNetTotal = 800;      // 1,000 gross, 200 deducted
    in.Savings.Dividends.UKShareTotalValue = 900;    // 1,000 gross, 100 credit
    TCurrentPension& pension = *in.Pension.CurrentPensionList[0];
    pension.NameOfPayer = "Works scheme";
    pension.GrossAmount = 6000;
    pension.TaxDeducted = 1000;
    in.Benefits.JobSeekers = 1000;
    c.Recompute();
    // Income 29,000; non-savings 27,000 - 4,535 = 22,465: 188 + 20,585 x 22%
    // = 4,716.70; savings 200; dividends 100: 5,016.70 by bands, less the
    // 100 dividend credit.
    EXPECT_NEAR(c.E.TTOTTAX.TaxOnTaxableIncome(), 5016.70, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 4916.70, 1e-6);
    const engine::TTaxPaid& paid = c.E.TTaxPaid;
    EXPECT_NEAR(paid.EmploymentTax(), 3000, 1e-9);
    EXPECT_NEAR(paid.SavingsTax(), 200, 1e-6);
    EXPECT_NEAR(paid.PensionsAndBenefitsTax(), 1000, 1e-9);
    EXPECT_NEAR(paid.TotalTaxDeducted(), 4200, 1e-6);
    const engine::TSUM& s = c.E.TSUM;
    EXPECT_NEAR(s.TotalCharge(), 4916.70, 1e-6);
    EXPECT_NEAR(s.TaxDueBeforeCGT(), 716.70, 1e-6);
    EXPECT_NEAR(s.TotalTaxDue(), 716.70, 1e-6);
    EXPECT_NEAR(s.BalancingPayment(), 716.70, 1e-6);
    EXPECT_NEAR(s.BalanceDue(), 716.70, 1e-6);
    EXPECT_DOUBLE_EQ(s.Repayment(), 0);
    // 716.70 is above 500 but below 20% of 5,016.70 (1,003.34): most of
    // the tax was deducted at source, so no payments on account.
    EXPECT_TRUE(c.E.TPAY.AboveThreshold());
    EXPECT_NEAR(c.E.TPAY.ShareOfLiability(), 1003.34, 1e-6);
    EXPECT_FALSE(c.E.TPAY.PaymentsOnAccountRequired());
    EXPECT_DOUBLE_EQ(c.E.TPAY.FirstPaymentOnAccount(), 0);
    EXPECT_NEAR(c.E.TPAY.BalancingAndFirstPayment(), 716.70, 1e-6);
}

TEST(TaxDue, AmountDueAgainstOverpaid) {
    struct Case {
        double Pay, Deducted;
        double Balancing, Repayment, Due;
    };
    const Case cases[] = {
        {10000, 500, 476.70, 0, 476.70},
        {10000, 1096.70, -120, 120, 0},
        {10000, 976.70, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Deducted);
        TChain c;
        Employee(c, k.Pay, k.Deducted);
        EXPECT_NEAR(c.E.TSUM.BalancingPayment(), k.Balancing, 1e-6);
        EXPECT_NEAR(c.E.TSUM.Repayment(), k.Repayment, 1e-6);
        EXPECT_NEAR(c.E.TSUM.BalanceDue(), k.Due, 1e-6);
        EXPECT_GE(c.E.TSUM.Repayment(), 0);
        EXPECT_GE(c.E.TSUM.BalanceDue(), 0);
    }
}

TEST(TaxDue, PaymentsOnAccountBelowAndAboveTheThresholds) {
    struct Case {
        const char* What;
        double Pay, Deducted;
        int ClaimReduced;
        double Relevant, First;
    };
    const Case cases[] = {
        // 8,668.40 - 6,000: above 500 and above 20% of the liability (1,733.68).
        {"required", 40000, 6000, 0, 2668.40, 1334.20},
        {"reduced by claim", 40000, 6000, 1, 2668.40, 800},
        // 1,668.40 is above 500 but below 1,733.68.
        {"below the share of the liability", 40000, 7000, 0, 1668.40, 0},
        // 2,168 - 1,668 = 500 exactly, above 20% of 2,168 (433.60).
        {"exactly the threshold", 15415, 1668, 0, 500, 250},
        {"just below the threshold", 15415, 1668.01, 0, 499.99, 0},
        {"overpaid", 15415, 3000, 0, -832, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Employee(c, k.Pay, k.Deducted);
        c.Doc.OtherInformation.ClaimReducePOA = k.ClaimReduced;
        c.Doc.OtherInformation.ReducedPOA = 800;
        c.Recompute();
        EXPECT_NEAR(c.E.TPAY.RelevantAmount(), k.Relevant, 1e-6);
        EXPECT_NEAR(c.E.TPAY.FirstPaymentOnAccount(), k.First, 1e-6);
        EXPECT_EQ(c.E.TPAY.PaymentsOnAccountRequired(), k.First > 0);
        EXPECT_NEAR(c.E.TPAY.BalancingAndFirstPayment(), c.E.TSUM.BalancingPayment() + k.First, 1e-6);
    }
}

TEST(TaxDue, SmallBalancesAreCodedOutWhenAsked) {
    // Tax 2,168: a balance of 2,000 ("H3") is not coded out; 1,999.99 is,
    // when collection through the code was asked for, and then leaves
    // nothing to pay and nothing for payments on account.
    struct Case {
        double Deducted;
        int CollectPAYE;
        double CodedOut, Balancing;
    };
    const Case cases[] = {
        {168, 1, 0, 2000},
        {168.01, 1, 1999.99, 0},
        {168.01, 0, 0, 1999.99},
        {3000, 1, 0, -832},   // an overpayment is never coded out
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Deducted << " " << k.CollectPAYE);
        TChain c;
        Employee(c, 15415, k.Deducted);
        c.Doc.OtherInformation.OtherTaxMatters.CollectPAYE = k.CollectPAYE;
        c.Recompute();
        EXPECT_NEAR(c.E.TSUM.AmountCodedOut(), k.CodedOut, 1e-6);
        EXPECT_NEAR(c.E.TSUM.BalancingPayment(), k.Balancing, 1e-6);
        if (k.CodedOut > 0) {
            EXPECT_DOUBLE_EQ(c.E.TPAY.FirstPaymentOnAccount(), 0);
        }
    }
}

TEST(TaxDue, EarlierYearsPaymentsMadeAndTaxClaimedNow) {
    TChain c;
    Employee(c, 40000, 6000);
    TTaxOtherMatters& m = c.Doc.OtherInformation.OtherTaxMatters;
    m.UnpaidTaxEarlierCode = 100;
    m.TaxDue = 50;
    m.UnpaidEarlier = 20;
    m.OverpaidEarlier = 40;
    m.TaxClaimingNow = 60;
    c.Doc.Income.Lloyds.LloydsDeductions.RefundsOfForeignTaxForTCRReceived = 5;
    TTaxAlreadyPaid& paid = c.Doc.OtherInformation.TaxAlreadyPaid;
    paid.TaxRefunded = 30;
    paid.FirstPOA = 500;
    paid.SecondPOA = 400;
    c.Recompute();
    const engine::TSUM& s = c.E.TSUM;
    EXPECT_NEAR(s.TotalCharge(), 8768.40, 1e-6);
    EXPECT_NEAR(s.TaxDeductedOrCoded(), 6050, 1e-6);
    EXPECT_NEAR(s.TaxDueBeforeCGT(), 2718.40, 1e-6);
    EXPECT_NEAR(s.RefundsAndEarlierYears(), 55, 1e-6);
    EXPECT_NEAR(s.TotalIncludingEarlierYears(), 2773.40, 1e-6);
    EXPECT_NEAR(s.BalanceAfterPaymentsOnAccount(), 1873.40, 1e-6);
    EXPECT_NEAR(c.E.TCarryBack.TaxReclaimedNow(), 60, 1e-9);
    EXPECT_NEAR(s.PaymentsCredited(), 40 + 900 + 60, 1e-6);
    EXPECT_NEAR(s.BalancingPayment(), 1773.40, 1e-6);
    EXPECT_NEAR(c.E.TPAY.FirstPaymentOnAccount(), 1359.20, 1e-6);
    EXPECT_NEAR(c.E.TPAY.BalancingAndFirstPayment(), 3132.60, 1e-6);
}

TEST(TaxDue, ContributionsBroughtBackAreCreditedWithoutResettingTheEngine) {
    struct Case {
        const char* What;
        double RetirementAnnuity, PersonalPension;
        double Saved;
    };
    const Case cases[] = {
        {"none brought back", 0, 0, 0},
        // 1,000 deducted from income, all of it in the higher band.
        {"retirement annuity", 1000, 0, 400},
        // 780 net is 1,000 gross, which widens the basic band: 1,000 moves
        // from 40% to 22%.
        {"personal pension", 0, 780, 180},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Employee(c, 40000, 6000);
        c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = k.RetirementAnnuity;
        c.Doc.Outgoings.PensionContributions.ECPaymentsBroughtBack = k.PersonalPension;
        c.Doc.OtherInformation.OtherTaxMatters.TaxClaimingNow = 25;
        c.Recompute();
        // A figure cached before the carry-back stays cached: the engine
        // that asks is not reset under it.
        EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 8668.40, 1e-6);
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 1;   // not seen until a reset
        // The tax without the contributions is this engine's own; the tax
        // with them is worked out afresh, and sees the relief of 0.20 on it.
        const double seen = k.Saved > 0 ? 0.20 : 0;
        EXPECT_NEAR(c.E.TSUM.BalancingPayment(), 2668.40 - k.Saved - seen - 25, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 8668.40, 1e-6);
        EXPECT_DOUBLE_EQ(c.E.TTST.CarryBackSwitch, 0);
        EXPECT_NEAR(c.E.TSUM.TotalTaxDue(), 2668.40, 1e-6);
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 0;
        EXPECT_NEAR(c.E.TCarryBack.TaxDueWithoutCarryBack(), 2668.40, 1e-6);
        EXPECT_NEAR(c.E.TCarryBack.TaxDueWithCarryBack(), 2668.40 - k.Saved, 1e-6);
        EXPECT_NEAR(c.E.TCarryBack.TaxSavedByCarryBack(), k.Saved, 1e-6);
        EXPECT_NEAR(c.E.TCarryBack.TaxReclaimedNow(), k.Saved + 25, 1e-6);
        // The live engine's contributions are as entered.
        EXPECT_NEAR(c.E.TPenCont.RetirementAnnuityPaymentsMade(), 0, 1e-9);
    }
}

// The carry-back's second engine takes the asking engine's figures of the
// pages (the kinds of income, the tax deducted), and only while both are
// bound to the same return; its next reset ends the sharing.
TEST(TaxDue, ASecondEngineTakesThePagesOnlyOfTheSameReturn) {
    TChain own, other;
    Employee(own, 40000, 6000);
    Employee(other, 15415, 0);
    EXPECT_EQ(own.E.TSORTINC.NonSavingsIncome(), 40000);
    EXPECT_EQ(own.E.TTaxPaid.TotalTaxDeducted(), 6000);
    EXPECT_EQ(other.E.TSORTINC.NonSavingsIncome(), 15415);
    EXPECT_EQ(other.E.TTaxPaid.TotalTaxDeducted(), 0);
    engine::TBrenmor second(own.E.TVaria);
    second.Bind(&own.Doc, nullptr);
    second.Reset();
    second.TakePagesOf(&other.E);
    EXPECT_EQ(second.TSORTINC.NonSavingsIncome(), 40000);
    EXPECT_EQ(second.TTaxPaid.TotalTaxDeducted(), 6000);
    // The job changed, the asking engine not reset: the second engine reads
    // the pages as that engine added them, until its own next reset.
    own.Doc.Income.Employment.JobList[0]->JobGrossIncome = 45000;
    own.Doc.Income.Employment.JobList[0]->JobTaxDeducted = 7000;
    second.Reset();
    second.TakePagesOf(&own.E);
    EXPECT_EQ(second.TSORTINC.NonSavingsIncome(), 40000);
    EXPECT_EQ(second.TTaxPaid.TotalTaxDeducted(), 6000);
    second.Reset();
    EXPECT_EQ(second.TSORTINC.NonSavingsIncome(), 45000);
    EXPECT_EQ(second.TTaxPaid.TotalTaxDeducted(), 7000);
}

TEST(TaxPaid, EveryGroupOverEveryItem) {
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 20000, 3000).LumpSum.TaxDeducted = 500;
    c.B.Job("Bolt Ltd", 5000, 1000);
    TBusiness& b = c.B.Business("Joinery");
    b.BusinessTaxableProfit.DeductionsMadeByContractors = 200;
    b.BusinessTaxableProfit.AnyOtherTaxDeducted = 50;
    c.B.Business("Plumbing").BusinessTaxableProfit.DeductionsMadeByContractors = 10;
    c.Doc.Income.Property.OPTaxDeducted = 70;
    c.Doc.Income.Benefits.TaxDeducted = 30;
    c.Doc.PersonalDetails.NonResidence.ReliefUnderDTA = 10;
    c.Doc.PersonalDetails.NonResidence.AmountOfRelief = 5;
    c.Doc.Income.Savings.Interest.InterestNetTotal = 800;
    c.Recompute();
    const engine::TTaxPaid& p = c.E.TTaxPaid;
    EXPECT_NEAR(p.EmploymentTax(), 4500, 1e-9);
    EXPECT_NEAR(p.EmploymentAndMinistersTax(), 4500, 1e-9);
    EXPECT_NEAR(p.SelfEmploymentTax(), 260, 1e-9);
    EXPECT_NEAR(p.PropertyTax(), 70, 1e-9);
    EXPECT_NEAR(p.PensionsAndBenefitsTax(), 30, 1e-9);
    EXPECT_NEAR(p.NonResidenceRelief(), 15, 1e-9);
    EXPECT_NEAR(p.InterestTax(), 200, 1e-6);
    EXPECT_NEAR(p.TotalTaxDeducted(), 4500 + 260 + 70 + 30 + 15 + 200, 1e-6);
    EXPECT_NEAR(c.E.TSUM.TaxDeducted(), p.TotalTaxDeducted(), 1e-9);

    TChain empty;
    EXPECT_DOUBLE_EQ(empty.E.TTaxPaid.TotalTaxDeducted(), 0);
    EXPECT_DOUBLE_EQ(empty.E.TSUM.BalancingPayment(), 0);
}

TEST(TaxPaid, LossAndPropertyTotalsForTheOtherSteps) {
    TChain c;
    c.B.Business("Joinery").BusinessLosses.LossOffsetAgainstOtherIncome = 300;
    c.B.Business("Plumbing").BusinessLosses.LossOffsetAgainstOtherIncome = 200;
    c.B.PartnershipPage("Smith & Co").LossOffset = 150;
    c.Doc.Income.Lloyds.LloydsDeductions.LossOffsetAgainstOtherIncomeForCurrentYear = 75;
    c.Doc.Income.Foreign.ForeignTaxCreditCGList[0]->AmountTaxCreditRelief = 40;
    c.Doc.Income.Foreign.ForeignTaxCreditCGList.AddNew()->AmountTaxCreditRelief = 2;
    TProperty& p = c.Doc.Income.Property;
    p.FHIncome = 1000;
    p.FHRepairs = 100;
    p.OPIncome = 500;
    p.OPOtherExpenses = 50;
    c.Recompute();
    const engine::TTST& t = c.E.TTST;
    EXPECT_DOUBLE_EQ(t.SelfEmploymentLossesAgainstIncome(), 500);
    EXPECT_DOUBLE_EQ(t.PartnershipLossesAgainstIncome(), 150);
    EXPECT_DOUBLE_EQ(t.LloydsLossesAgainstIncome(), 75);
    EXPECT_DOUBLE_EQ(t.ForeignGainsTaxCreditRelief(), 42);
    EXPECT_DOUBLE_EQ(t.HolidayLettingsFigures(), 1100);
    EXPECT_DOUBLE_EQ(t.OtherPropertyFigures(), 550);
}
