// Annual payments, and a whole return with property, trust and estate
// income, a life policy gain, other income, annual payments and share
// options through to the amount due. Under 65 (allowance 4,535); bands
// 1,880 at 10% and 27,520 at 22% (20% on savings), above at 40%.
#include <gtest/gtest.h>

#include <string>

#include "IncomeChain.h"

using chain::TChain;

TEST(AnnualPayments, RelievedOnlyUpToTheIncomeLeftAfterDeductions) {
    struct Case {
        const char* What;
        double Pension, PaidNet, PropertyLossAgainstIncome;
        double IncomeAfterDeductions, Relievable, Relief;
    };
    // 780 paid net is 1,000 gross, itself one of the deductions.
    const Case cases[] = {
        {"income covers the payments", 20000, 780, 0, 19000, 1000, 220},
        {"payments above the income left", 1500, 780, 0, 500, 500, 110},
        {"payments beyond all income", 800, 780, 0, 0, 0, 0},
        // 3,000 - 1,000 - 1,500.
        {"other deductions come off first", 3000, 780, 1500, 500, 500, 110},
        {"no payments", 20000, 0, 0, 20000, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        c.Doc.Income.Pension.StatePension = k.Pension;
        c.Doc.Outgoings.OtherOutgoings.QualifyingAnnuityPayments = k.PaidNet;
        c.Doc.Income.Property.OPLossOffsetTotalIncome = k.PropertyLossAgainstIncome;
        c.Recompute();
        const engine::TANNUITIES& a = c.E.TANNUITIES;
        EXPECT_NEAR(a.TotalIncome(), k.Pension, 1e-9);
        EXPECT_NEAR(a.GrossAnnualPayments(), k.PaidNet / 0.78, 1e-6);
        EXPECT_NEAR(a.TotalDeductions(), k.PaidNet / 0.78 + k.PropertyLossAgainstIncome, 1e-6);
        EXPECT_NEAR(a.IncomeAfterDeductions(), k.IncomeAfterDeductions, 1e-6);
        EXPECT_NEAR(a.RelievablePayments(), k.Relievable, 1e-6);
        EXPECT_NEAR(a.AnnualPaymentsRelief(), k.Relief, 1e-6);
        // The basic-rate tax kept on the payments is added to the tax.
        EXPECT_NEAR(c.E.TTOTTAX.TaxWithAnnualPayments(), c.E.TTOTTAX.TaxAtLeastGiftAidTax() + k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxRecoveredOnPayments(), k.Relief, 1e-6);
    }
}

TEST(WholeReturn, OtherIncomesComputeToTheAmountDue) {
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 20000, 3000);
    TIncome& in = c.Doc.Income;
    // Property: 6,000 of rents less 1,000 of expenses, 1,000 of losses
    // brought forward: 4,000.
    in.Property.OPIncome = 6000;
    in.Property.OPTotal = 1000;
    in.Property.OPLossBroughtForward = 1000;
    // Trust income 780 at the basic rate, estate income 800 at the lower
    // rate: 1,000 gross each, with 220 and 200 of tax.
    in.OtherIncome.BRTrusts = 780;
    in.OtherIncome.LREstates = 800;
    // A gain of 8,000 over 4 years without tax treated as paid.
    c.B.LifeGainNoTax(8000, 4);
    // Other income of 800 net with 200 tax, 1,000 before tax.
    c.B.OtherIncomeItem("Commission", 200, 800, 1000);
    // Annual payments of 780 net: 1,000 gross.
    c.Doc.Outgoings.OtherOutgoings.QualifyingAnnuityPayments = 780;
    // Unapproved options exercised: 5,000 taxable, 1,500 of tax already paid.
    TUnapprTaxableEvent& option = c.B.Item(in.Employment.Shareschemes.UnapprovedTaxableEventList);
    option.EventName = "Options";
    option.ExTaxableAmount = 5000;
    option.IncomeTaxAlreadyPaid = 1500;
    engine::ClearPlaceholderUses();
    c.Recompute();

    const engine::TSORTINC& s = c.E.TSORTINC;
    // Non-savings 20,000 + 5,000 + 4,000 + 1,000 + 1,000; gains 8,000;
    // savings 1,000.
    EXPECT_NEAR(s.NonSavingsIncome(), 31000, 1e-6);
    EXPECT_NEAR(s.LumpSumsAndGains(), 8000, 1e-6);
    EXPECT_NEAR(s.SavingsIncome(), 1000, 1e-6);
    EXPECT_NEAR(s.TotalIncome(), 40000, 1e-6);
    EXPECT_NEAR(s.NonSavingsIncome() + s.LumpSumsAndGains() + s.SavingsIncome() + s.DividendIncome() +
                    s.NonRepayableTaxIncome() + s.GainsTaxTreatedAsPaid(),
                s.TotalIncome(), 1e-6);
    // 40,000 - 1,000 - 4,535 = 34,465 taxable: non-savings 1,880 at 10% and
    // 23,585 at 22%, savings 1,000 at 20%, the gain 2,935 at 22% and 5,065
    // at 40%.
    const engine::TTOTTAX& t = c.E.TTOTTAX;
    EXPECT_NEAR(t.TaxOnTaxableIncome(), 188 + 5188.70 + 200 + 645.70 + 2026, 1e-6);
    // The slice of 2,000 lies below the limit: all 5,065 of the gain above
    // it is relieved at 18%.
    EXPECT_NEAR(t.TopSlicingRelief(), 911.70, 1e-6);
    // The 5,000 of share income lies in the basic band: 1,100 of credit.
    EXPECT_NEAR(t.ForeignAndShareSchemeRelief(), 1100, 1e-6);
    EXPECT_NEAR(t.TaxAfterReductions(), 8248.40 - 911.70 - 1100, 1e-6);
    // The 220 kept on the annual payments is added.
    EXPECT_NEAR(t.IncomeTaxDue(), 6236.70 + 220, 1e-6);
    // Tax deducted: 3,000 + 220 + 200 + 200.
    EXPECT_NEAR(c.E.TTaxPaid.TotalTaxDeducted(), 3620, 1e-6);
    EXPECT_NEAR(c.E.TSUM.TotalTaxDue(), 6456.70 - 3620, 1e-6);
    EXPECT_NEAR(c.E.TSUM.BalanceDue(), 2836.70, 1e-6);
    EXPECT_NEAR(c.E.TPAY.FirstPaymentOnAccount(), 2836.70 / 2, 1e-6);
    EXPECT_TRUE(c.E.NeedLandPropertyPages());
    EXPECT_TRUE(c.E.NeedTrustsPages());
    EXPECT_TRUE(c.E.HasGainsOrRefunds());
    EXPECT_TRUE(c.E.HasOtherIncome());
    EXPECT_TRUE(c.E.NeedShareSchemePages());

    // None of these figures went through the placeholder helper.
    for (const std::string& figure : engine::PlaceholderUses()) {
        for (const char* step : {"THOLLETS.", "TOtherRentals.", "TPROPRTY.", "TTRUSTS.", "TEstates.", "TLifeIns.",
                                 "TAllOthInc.", "TANNUITIES.", "TSurpOpt.", "TTopopt.", "TSHARESCHEMES.",
                                 "TOTHSHARES."})
            EXPECT_NE(figure.rfind(step, 0), 0u) << figure;
    }
}
