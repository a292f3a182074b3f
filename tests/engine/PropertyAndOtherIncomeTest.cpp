// UK property, trusts and estates, life insurance gains and refunds, and
// other income, on the installed rates: F11 0.78 (basic-rate net), F12 0.66
// (trust-rate net), F8 0.80 (lower-rate net), H7 0.90 (dividend net), C9
// 0.22.
#include <functional>
#include <vector>

#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

class IncomeSteps : public steptest::StepTest {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(E.TVaria.F11, 0.78);
        ASSERT_DOUBLE_EQ(E.TVaria.F12, 0.66);
        ASSERT_DOUBLE_EQ(E.TVaria.F8, 0.80);
        ASSERT_DOUBLE_EQ(E.TVaria.H7, 0.90);
        ASSERT_DOUBLE_EQ(E.TVaria.C9, 0.22);
    }

    TProperty& Property() { return Doc().Income.Property; }
    TOtherIncome& OtherIncome() { return Doc().Income.OtherIncome; }
};

}  // namespace

TEST_F(IncomeSteps, ExpensesEnteredAsOneTotalReplaceTheItemisedExpenses) {
    // Itemised expenses 100 + 200 + 300 + 400 + 500 + 600 = 2,100 on both
    // kinds of letting; a total counts only when above 0.
    TProperty& p = Property();
    p.FHRentRates = p.OPRentRates = 100;
    p.FHRepairs = p.OPRepairs = 200;
    p.FHFinanceCharges = p.OPFinanceCharges = 300;
    p.FHLegalCosts = p.OPLegalCosts = 400;
    p.FHServicesCosts = p.OPServicesCosts = 500;
    p.FHOtherExpenses = p.OPOtherExpenses = 600;
    const struct {
        double Total, Expenses;
    } cases[] = {{0, 2100}, {3000, 3000}, {-50, 2100}, {0.01, 0.01}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Total);
        p.FHTotal = p.OPTotal = k.Total;
        EXPECT_DOUBLE_EQ(E.THOLLETS.TotalExpenses(), k.Expenses);
        EXPECT_DOUBLE_EQ(E.TOtherRentals.TotalExpenses(), k.Expenses);
    }
}

TEST_F(IncomeSteps, HolidayLettingsProfitJoinsTheOtherRentsButALossDoesNot) {
    struct Case {
        const char* What;
        double FHIncome, FHExpenses, FHLossSetOff;
        double FHAdjusted, FHProfit, FHLoss, RentsAndHolidayProfit, Adjusted;
    };
    // Other property throughout: rents 8,000, premiums 2,000 and 500,
    // expenses 1,500, balancing charges 100, private use 200, rent-a-room
    // 300, capital allowances 400, wear and tear 500: 10,500 - 1,500 + 300
    // - 1,200 = 8,100 before holiday lettings and their losses set off.
    // Holiday lettings: private use 250, balancing charges 50, capital
    // allowances 700: income - expenses + 300 - 700.
    const Case cases[] = {
        {"holiday profit", 10000, 3000, 0, 6600, 6600, 0, 14600, 14700},
        {"holiday loss leaves the rents alone", 1000, 3000, 0, -2400, 0, 2400, 8000, 8100},
        {"holiday loss set off as entered", 1000, 3000, 2400, -2400, 0, 2400, 8000, 5700},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TProperty& p = Property();
        p.FHIncome = k.FHIncome;
        p.FHTotal = k.FHExpenses;
        p.FHPrivateUse = 250;
        p.FHBalancingCharges = 50;
        p.FHCapitalAllowances = 700;
        p.FHLossOffsetOther = k.FHLossSetOff;
        p.OPIncome = 8000;
        p.OPChargeablePremiums = 2000;
        p.OPReversePremiums = 500;
        p.OPTotal = 1500;
        p.OPBalancingCharges = 100;
        p.OPPrivateUse = 200;
        p.OPRARExemptAmount = 300;
        p.OPCapitalAllowances = 400;
        p.OPWearAndTear = 500;

        const engine::THOLLETS& h = E.THOLLETS;
        EXPECT_DOUBLE_EQ(h.NetProfit(), k.FHIncome - k.FHExpenses);
        EXPECT_DOUBLE_EQ(h.TotalAdditions(), 300);
        EXPECT_DOUBLE_EQ(h.ProfitBeforeAllowances(), k.FHIncome - k.FHExpenses + 300);
        EXPECT_DOUBLE_EQ(h.AdjustedProfitLoss(), k.FHAdjusted);
        EXPECT_DOUBLE_EQ(h.Profit(), k.FHProfit);
        EXPECT_DOUBLE_EQ(h.Loss(), k.FHLoss);

        const engine::TOtherRentals& o = E.TOtherRentals;
        EXPECT_DOUBLE_EQ(o.HolidayLettingsProfit(), k.FHProfit);
        EXPECT_DOUBLE_EQ(o.RentsAndHolidayLettingsProfit(), k.RentsAndHolidayProfit);
        EXPECT_DOUBLE_EQ(o.TotalIncome(), k.RentsAndHolidayProfit + 2500);
        EXPECT_DOUBLE_EQ(o.NetProfitLoss(), k.RentsAndHolidayProfit + 1000);
        EXPECT_DOUBLE_EQ(o.TotalTaxAdditions(), 300);
        EXPECT_DOUBLE_EQ(o.TotalTaxReductions(), 1200 + k.FHLossSetOff);
        EXPECT_DOUBLE_EQ(o.AdjustedProfitLoss(), k.Adjusted);
        EXPECT_DOUBLE_EQ(E.TPROPRTY.AdjustedProfitLoss(), k.Adjusted);
        EXPECT_DOUBLE_EQ(E.TPROPRTY.ProfitForYear(), k.Adjusted);
        // The property pages are needed, with a holiday loss as with a profit.
        E.Reset();
        EXPECT_TRUE(E.NeedLandPropertyPages());
    }
}

TEST_F(IncomeSteps, PropertyLossesBroughtForwardUsedAndCarriedForward) {
    struct Case {
        const char* What;
        double Result, BroughtForward, OffsetTotalIncome;
        double Profit, Loss, ProfitForYear, CarryForward;
    };
    const Case cases[] = {
        {"profit, no losses", 10000, 0, 0, 10000, 0, 10000, 0},
        {"losses brought forward used in part", 10000, 4000, 0, 10000, 0, 6000, 0},
        {"losses brought forward exceed the profit", 3000, 5000, 0, 3000, 0, 0, 2000},
        {"losses brought forward equal the profit", 3000, 3000, 0, 3000, 0, 0, 0},
        // 1,500 brought forward + this year's loss of 2,000.
        {"a loss added to those brought forward", -2000, 1500, 0, 0, 2000, 0, 3500},
        // 1,500 + 2,000 - 2,000 set against total income.
        {"a loss set against total income", -2000, 1500, 2000, 0, 2000, 0, 1500},
        // 0 + 2,000 - 5,000 would carry -3,000 forward.
        {"more set against total income than there is", -2000, 0, 5000, 0, 2000, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TProperty& p = Property();
        p.OPIncome = k.Result > 0 ? k.Result : 0;
        p.OPTotal = k.Result > 0 ? 0 : -k.Result;
        p.OPLossBroughtForward = k.BroughtForward;
        p.OPLossOffsetTotalIncome = k.OffsetTotalIncome;
        const engine::TPROPRTY& t = E.TPROPRTY;
        EXPECT_DOUBLE_EQ(t.AdjustedProfit(), k.Profit);
        EXPECT_DOUBLE_EQ(t.AdjustedLoss(), k.Loss);
        EXPECT_DOUBLE_EQ(t.LossBroughtForward(), k.BroughtForward);
        EXPECT_DOUBLE_EQ(t.LossesBroughtForward(), k.BroughtForward);
        EXPECT_DOUBLE_EQ(t.LossOffsetAgainstTotalIncome(), k.OffsetTotalIncome);
        EXPECT_DOUBLE_EQ(t.ProfitForYear(), k.ProfitForYear);
        EXPECT_DOUBLE_EQ(t.LossToCarryForward(), k.CarryForward);
        // Income sorting takes the profit for the year; the loss set against
        // total income is a deduction.
        E.Reset();
        EXPECT_DOUBLE_EQ(E.TSORTINC.UKPropertyIncome(), k.ProfitForYear);
        EXPECT_DOUBLE_EQ(E.TOthouts.PropertyLossesAgainstIncome(), k.OffsetTotalIncome);
    }
}

TEST_F(IncomeSteps, TrustAndEstateIncomeGrossedUpAtEachRate) {
    struct Case {
        const char* What;
        double TOtherIncome::*Field;
        double Net;
        std::function<double(const engine::TBrenmor&)> Income, Taxable, Tax;
        double Gross, TaxDue;
    };
    using B = const engine::TBrenmor&;
    // 780 at the basic rate, 660 at the trust rate, 800 at the lower rate,
    // 900 at the dividend rate are each 1,000 gross.
    const Case cases[] = {
        {"trust, basic rate", &TOtherIncome::BRTrusts, 780, [](B e) { return e.TTRUSTS.BasicRateIncome(); },
         [](B e) { return e.TTRUSTS.BasicRateTaxableAmount(); }, [](B e) { return e.TTRUSTS.BasicRateTax(); }, 1000,
         220},
        {"trust, trust rate", &TOtherIncome::ATTrusts, 660, [](B e) { return e.TTRUSTS.TrustRateIncome(); },
         [](B e) { return e.TTRUSTS.TrustRateTaxableAmount(); }, [](B e) { return e.TTRUSTS.TrustRateTax(); }, 1000,
         340},
        {"trust, lower rate", &TOtherIncome::LRTrusts, 800, [](B e) { return e.TTRUSTS.SavingsRateIncome(); },
         [](B e) { return e.TTRUSTS.SavingsRateTaxableAmount(); }, [](B e) { return e.TTRUSTS.SavingsRateTax(); },
         1000, 200},
        {"trust, dividend rate", &TOtherIncome::DRTrusts, 900, [](B e) { return e.TTRUSTS.DividendRateIncome(); },
         [](B e) { return e.TTRUSTS.DividendRateTaxableAmount(); }, [](B e) { return e.TTRUSTS.DividendRateTax(); },
         1000, 100},
        {"estate, basic rate", &TOtherIncome::BREstates, 780, [](B e) { return e.TEstates.BasicRateIncome(); },
         [](B e) { return e.TEstates.BasicRateTaxableAmount(); }, [](B e) { return e.TEstates.BasicRateTax(); }, 1000,
         220},
        {"estate, lower rate", &TOtherIncome::LREstates, 800, [](B e) { return e.TEstates.SavingsRateIncome(); },
         [](B e) { return e.TEstates.SavingsRateTaxableAmount(); }, [](B e) { return e.TEstates.SavingsRateTax(); },
         1000, 200},
        {"estate, dividend rate", &TOtherIncome::DREstates, 900, [](B e) { return e.TEstates.DividendRateIncome(); },
         [](B e) { return e.TEstates.DividendRateTaxableAmount(); }, [](B e) { return e.TEstates.DividendRateTax(); },
         1000, 100},
        {"estate, basic rate, not repayable", &TOtherIncome::NRBREstates, 390,
         [](B e) { return e.TEstates.NonRepayableBasicRateIncome(); },
         [](B e) { return e.TEstates.NonRepayableBasicRateTaxableAmount(); },
         [](B e) { return e.TEstates.NonRepayableBasicRateTax(); }, 500, 110},
        {"estate, lower rate, not repayable", &TOtherIncome::NRLREstates, 400,
         [](B e) { return e.TEstates.NonRepayableSavingsRateIncome(); },
         [](B e) { return e.TEstates.NonRepayableSavingsRateTaxableAmount(); },
         [](B e) { return e.TEstates.NonRepayableSavingsRateTax(); }, 500, 100},
        {"estate, dividend rate, not repayable", &TOtherIncome::NRDREstates, 450,
         [](B e) { return e.TEstates.NonRepayableDividendRateIncome(); },
         [](B e) { return e.TEstates.NonRepayableDividendRateTaxableAmount(); },
         [](B e) { return e.TEstates.NonRepayableDividendRateTax(); }, 500, 50},
    };
    // Each kind alone reads only its own field.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        OtherIncome().*k.Field = k.Net;
        EXPECT_DOUBLE_EQ(k.Income(E), k.Net);
        ExpectMoney(k.Taxable(E), k.Gross, "taxable amount");
        ExpectMoney(k.Tax(E), k.TaxDue, "tax");
        ExpectMoney(E.TTRUSTS.TotalTaxableAmount() + E.TEstates.TotalTaxableAmount(), k.Gross, "totals");
    }
    // Every kind at once.
    NewReturn();
    for (const Case& k : cases) OtherIncome().*k.Field = k.Net;
    ExpectMoney(E.TTRUSTS.TotalTaxableAmount(), 4000, "trusts total");
    ExpectMoney(E.TTRUSTS.SavingsAndDividendRateTax(), 300, "trusts savings and dividend tax");
    ExpectMoney(E.TEstates.TotalTaxableAmount(), 4500, "estates total");
    ExpectMoney(E.TEstates.SavingsAndDividendTax(), 200 + 100 + 100 + 50, "estates savings and dividend tax");
    // Income sorting by kind: basic and trust rates are non-savings income,
    // the non-repayable basic rate has its own kind.
    ExpectMoney(E.TSORTINC.TrustsNonSavingsIncome(), 3000, "non-savings");
    ExpectMoney(E.TSORTINC.TrustsSavingsIncome(), 2500, "savings");
    ExpectMoney(E.TSORTINC.TrustsDividendIncome(), 2500, "dividends");
    ExpectMoney(E.TSORTINC.EstatesNonRepayableIncome(), 500, "non-repayable");
    ExpectMoney(E.TSORTINC.TrustsTotal(), 8500, "trusts page total");
    // Tax paid counts the repayable taxes other than the dividend credit of
    // trusts: 220 + 340 + 200 and 220 + 200 + 100.
    ExpectMoney(E.TTaxPaid.TrustsTax(), 760, "trusts tax paid");
    ExpectMoney(E.TTaxPaid.EstatesTax(), 520, "estates tax paid");
    EXPECT_TRUE(E.NeedTrustsPages());
}

TEST_F(IncomeSteps, LifeInsuranceGainsRefundsAndSlices) {
    // Gains without tax treated as paid: 6,000 over 3 years is a slice of
    // 2,000; over 0 years, and over -1, the whole gain is one slice.
    Builder().LifeGainNoTax(6000, 3);
    Builder().LifeGainNoTax(6000, 0);
    Builder().LifeGainNoTax(1000, -1);
    // Gains with tax treated as paid: 9,000 over 4 years is 2,250; 500 over 1.
    Builder().LifeGain(9000, 4);
    Builder().LifeGain(500, 1);
    // Void ISAs: 1,200 over 2 years with 240 tax; 300 over 0 with 60.
    TLifeInsuranceISA& isa = Builder().Item(Savings().LifeInsurance.LifeInsuranceISAs);
    isa.ISAGainAmount = 1200;
    isa.ISAGainTaxDeducted = 240;
    isa.ISAGainNumYears = 2;
    TLifeInsuranceISA& isa2 = Builder().Item(Savings().LifeInsurance.LifeInsuranceISAs);
    isa2.ISAGainAmount = 300;
    isa2.ISAGainTaxDeducted = 60;
    // Surplus AVC refund: 780 net with 220 notional tax.
    Pensions().RefundNet = 780;
    Pensions().RefundNotionalTax = 220;
    // The void ISA figures kept at section level are not read.
    Savings().LifeInsurance.ISAGainAmount = 99999;

    const engine::TLifeIns& l = E.TLifeIns;
    EXPECT_DOUBLE_EQ(l.VoidISAYears(isa), 2);
    EXPECT_DOUBLE_EQ(l.GainsNoTaxTreatedAsPaid(), 13000);
    EXPECT_DOUBLE_EQ(l.VoidISAGains(), 1500);
    EXPECT_DOUBLE_EQ(l.VoidISATaxDeducted(), 300);
    EXPECT_DOUBLE_EQ(l.GainsNoTaxAndVoidISAs(), 14500);
    EXPECT_DOUBLE_EQ(l.GainsTaxTreatedAsPaid(), 9500);
    ExpectMoney(l.NotionalTaxOnGains(), 2090, "notional tax at 22%");
    EXPECT_DOUBLE_EQ(l.SurplusAVCRefundNet(), 780);
    EXPECT_DOUBLE_EQ(l.SurplusAVCRefundNotionalTax(), 220);
    EXPECT_DOUBLE_EQ(l.SurplusAVCRefundTax(), 220);
    EXPECT_DOUBLE_EQ(l.SurplusAVCRefundGross(), 1000);
    EXPECT_DOUBLE_EQ(l.TotalGainsAndRefunds(), 14500 + 9500 + 1000);
    EXPECT_DOUBLE_EQ(l.NoTaxGainSlices(), 2000 + 6000 + 1000);
    EXPECT_DOUBLE_EQ(l.TaxTreatedAsPaidGainSlices(), 2250 + 500);
    EXPECT_DOUBLE_EQ(l.VoidISAGainSlices(), 600 + 300);
    EXPECT_TRUE(E.HasGainsOrRefunds());
    // Income sorting: gains without tax treated as paid (with the void
    // ISAs) are lump sums and gains, the refund bears non-repayable tax.
    EXPECT_DOUBLE_EQ(E.TSORTINC.LifeInsuranceGainsTotal(), 25000);
    EXPECT_DOUBLE_EQ(E.TSORTINC.LumpSumsAndGains(), 14500);
    EXPECT_DOUBLE_EQ(E.TSORTINC.NonRepayableTaxIncome(), 1000);
    EXPECT_DOUBLE_EQ(E.TSORTINC.GainsTaxTreatedAsPaid(), 9500);
    EXPECT_DOUBLE_EQ(E.TTaxPaid.OtherIncomeAndVoidISATax(), 300);

    // The sums and slices are cached until the next reset.
    Builder().LifeGainNoTax(500, 1);
    EXPECT_DOUBLE_EQ(l.GainsNoTaxTreatedAsPaid(), 13000);
    EXPECT_DOUBLE_EQ(l.GainsNoTaxAndVoidISAs(), 14500);
    EXPECT_DOUBLE_EQ(l.NoTaxGainSlices(), 2000 + 6000 + 1000 + 500);   // not cached on its own
    E.Reset();
    EXPECT_DOUBLE_EQ(l.GainsNoTaxTreatedAsPaid(), 13500);
    EXPECT_DOUBLE_EQ(l.GainsNoTaxAndVoidISAs(), 15000);
}

TEST_F(IncomeSteps, OtherIncomeGrossOrNetPlusTaxLessLosses) {
    struct Item {
        double Tax, Net, Gross;
    };
    struct Case {
        const char* What;
        std::vector<Item> Items;
        double LossUsed;
        double Gross, NetPlusTax, LossesUsed, AfterLosses;
    };
    const Case cases[] = {
        {"gross amounts entered", {{200, 800, 1000}, {0, 0, 500}}, 0, 1500, 1000, 0, 1500},
        {"no gross amounts: net plus tax", {{200, 800, 0}, {50, 150, 0}}, 0, 1200, 1200, 0, 1200},
        {"a loss used in part", {{200, 800, 0}, {50, 150, 0}}, 500, 1200, 1200, 500, 700},
        {"a loss larger than the income", {{200, 800, 0}, {50, 150, 0}}, 2000, 1200, 1200, 1200, 0},
        // Item by item: an item after tax beside one before tax is taxed too.
        {"one item gross, one net plus tax", {{0, 0, 500}, {200, 800, 0}}, 0, 1500, 1000, 0, 1500},
        // No income has more tax taken than it comes to.
        {"a gross below its tax", {{22.01, 0, 10}}, 0, 22.01, 22.01, 0, 22.01},
        {"a loss without income", {{0, 0, 0}}, 300, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        for (const Item& i : k.Items) Builder().OtherIncomeItem("Commission", i.Tax, i.Net, i.Gross);
        OtherIncome().LossUsedInTaxYear = k.LossUsed;
        const engine::TAllOthInc& o = E.TAllOthInc;
        EXPECT_DOUBLE_EQ(o.OtherIncomeNetPlusTax(), k.NetPlusTax);
        EXPECT_DOUBLE_EQ(o.OtherIncomeGrossComputed(), k.Gross);
        EXPECT_DOUBLE_EQ(o.OtherIncomeGross(), k.Gross);
        EXPECT_DOUBLE_EQ(o.LossUsedInTaxYear(), k.LossUsed);
        EXPECT_DOUBLE_EQ(o.LossesUsedThisYear(), k.LossesUsed);
        EXPECT_DOUBLE_EQ(o.OtherIncomeAfterLosses(), k.AfterLosses);
        EXPECT_DOUBLE_EQ(E.TSORTINC.OtherIncome(), k.AfterLosses);
        EXPECT_DOUBLE_EQ(E.TTaxPaid.OtherIncomeAndVoidISATax(), o.OtherIncomeTax());
    }
    EXPECT_DOUBLE_EQ(E.TAllOthInc.OtherIncomeGrossEntered(), 0);
    NewReturn();
    Builder().OtherIncomeItem("Commission", 200, 800, 1000);
    EXPECT_DOUBLE_EQ(E.TAllOthInc.OtherIncomeTax(), 200);
    EXPECT_DOUBLE_EQ(E.TAllOthInc.OtherIncomeNet(), 800);
    EXPECT_DOUBLE_EQ(E.TAllOthInc.OtherIncomeGrossEntered(), 1000);
    EXPECT_TRUE(E.HasOtherIncome());
}
