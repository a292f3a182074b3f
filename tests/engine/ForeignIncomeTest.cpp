// Foreign income: the items of the foreign pages, the property account, the
// life policy gains, the dividends taxed on the remittance basis, and what
// income sorting, tax paid and top slicing take from them. Installed rates:
// C9 0.22; under 65 the personal allowance is 4,535; bands 1,880 at 10% and
// 27,520 at 22% (basic-rate limit 29,400), then 40%.
#include "IncomeChain.h"
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

class ForeignSteps : public steptest::StepTest {
protected:
    TForeign& Foreign() { return Doc().Income.Foreign; }

    // Fills one country item.
    template <class Item>
    static Item& Fill(Item& i, int Unremittable, double BeforeTax, double ForeignTax, double Chargeable,
                      const char* Country = "France") {
        i.Country = Country;
        i.Unremittable = Unremittable;
        i.AmountBeforeTax = BeforeTax;
        i.ForeignTax = ForeignTax;
        i.ChargeableAmount = Chargeable;
        return i;
    }
};

}  // namespace

TEST_F(ForeignSteps, AmountChargeableOfEachKindOfItem) {
    // Kinds: S savings, D dividends, T trust income, P pensions, B benefits,
    // O other trust income. Only trust income and other trust income have no
    // unremittable test.
    struct Case {
        const char* What;
        char Kind;
        int Unremittable;
        double BeforeTax, ForeignTax, Chargeable;
        double AmountChargeable, Ratio;
    };
    const Case cases[] = {
        {"savings, nothing entered as chargeable", 'S', 0, 1000, 150, 0, 1000, 0.15},
        {"savings, chargeable amount entered", 'S', 0, 1000, 150, 800, 800, 0.15},
        {"unremittable savings", 'S', 1, 1000, 150, 800, 0, 0.15},
        {"unremittable dividend with a chargeable amount", 'D', 1, 2000, 300, 1500, 0, 0.15},
        {"dividend", 'D', 0, 2000, 300, 0, 2000, 0.15},
        {"trust income marked unremittable still counts", 'T', 1, 400, 100, 0, 400, 0.25},
        {"pension with no amount before tax: no ratio", 'P', 0, 0, 50, 600, 600, 0},
        {"unremittable pension", 'P', 1, 5000, 500, 0, 0, 0.10},
        {"benefit", 'B', 0, 700, 70, 0, 700, 0.10},
        {"other trust income marked unremittable still counts", 'O', 1, 900, 90, 0, 900, 0.10},
        {"a chargeable amount below 0 is not taken", 'S', 0, 1000, 0, -5, 1000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        TForeign& f = Foreign();
        double chargeable = 0, ratio = 0;
        switch (k.Kind) {
            case 'S': {
                auto& i = Fill(Builder().Item(f.ForeignSavingsList), k.Unremittable, k.BeforeTax, k.ForeignTax,
                               k.Chargeable);
                chargeable = E.TForSandI.SavingAmountChargeable(i);
                ratio = E.TForSandI.SavingForeignTaxRatio(i);
                EXPECT_EQ(E.TForSandI.SavingUnremittable(i), k.Unremittable == 1);
                EXPECT_DOUBLE_EQ(E.TForSandI.TotalChargeableOnInterestEtc(), k.AmountChargeable);
                EXPECT_DOUBLE_EQ(E.TSORTINC.SavingsIncome(), k.AmountChargeable);
                break;
            }
            case 'D': {
                auto& i = Fill(Builder().Item(f.ForeignDividendList), k.Unremittable, k.BeforeTax, k.ForeignTax,
                               k.Chargeable);
                chargeable = E.TForSandI.DividendAmountChargeable(i);
                ratio = E.TForSandI.DividendForeignTaxRatio(i);
                EXPECT_DOUBLE_EQ(E.TForSandI.TotalChargeableOnDividends(), k.AmountChargeable);
                EXPECT_DOUBLE_EQ(E.TSORTINC.DividendIncome(), k.AmountChargeable);
                break;
            }
            case 'T': {
                auto& i = Fill(Builder().Item(f.ForeignTrustIncomeList), k.Unremittable, k.BeforeTax, k.ForeignTax,
                               k.Chargeable);
                chargeable = E.TForSandI.TrustIncomeAmountChargeable(i);
                ratio = E.TForSandI.TrustIncomeForeignTaxRatio(i);
                EXPECT_DOUBLE_EQ(E.TForSandI.ChargeableOnDividendsOverseas(), k.AmountChargeable);
                EXPECT_DOUBLE_EQ(E.TSORTINC.DividendIncome(), k.AmountChargeable);
                break;
            }
            case 'P': {
                auto& i = Fill(Builder().Item(f.ForeignOtherIncome.ForeignOtherIncomePensionList), k.Unremittable,
                               k.BeforeTax, k.ForeignTax, k.Chargeable);
                chargeable = E.TForOthr.PensionAmountChargeable(i);
                ratio = E.TForOthr.PensionForeignTaxRatio(i);
                EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), k.AmountChargeable);
                break;
            }
            case 'B': {
                auto& i = Fill(Builder().Item(f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList),
                               k.Unremittable, k.BeforeTax, k.ForeignTax, k.Chargeable);
                chargeable = E.TForOthr.BenefitAmountChargeable(i);
                ratio = E.TForOthr.BenefitForeignTaxRatio(i);
                EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), k.AmountChargeable);
                break;
            }
            case 'O': {
                auto& i = Fill(Builder().Item(f.ForeignTrustOtherIncomeList), k.Unremittable, k.BeforeTax,
                               k.ForeignTax, k.Chargeable);
                chargeable = E.TForOthr.TrustOtherIncomeAmountChargeable(i);
                ratio = E.TForOthr.TrustOtherIncomeForeignTaxRatio(i);
                EXPECT_DOUBLE_EQ(E.TForOthr.PensionsBenefitsTrustsChargeable(), k.AmountChargeable);
                break;
            }
        }
        EXPECT_DOUBLE_EQ(chargeable, k.AmountChargeable);
        EXPECT_DOUBLE_EQ(ratio, k.Ratio);
        E.Reset();
        EXPECT_DOUBLE_EQ(E.TSORTINC.ForeignTotal(), k.AmountChargeable);
    }
}

TEST_F(ForeignSteps, OtherIncomeOfThePagesAndTheUKTaxOnIt) {
    // Pensions 5,000 (UK tax 300) and 2,000 (UK tax 100), a benefit of 700,
    // other trust income of 900, a letting with a profit of 3,000 (UK tax
    // 200), a premium of 1,500 (UK tax 50) and a dividend on the remittance
    // basis of 1,200 entered as 1,000 chargeable: 14,100 of other income.
    TForeign& f = Foreign();
    Fill(Builder().Item(f.ForeignOtherIncome.ForeignOtherIncomePensionList), 0, 5000, 0, 0).UKTax = 300;
    Fill(Builder().Item(f.ForeignOtherIncome.ForeignOtherIncomePensionList), 0, 2000, 0, 0).UKTax = 100;
    Fill(Builder().Item(f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList), 0, 700, 0, 0);
    Fill(Builder().Item(f.ForeignTrustOtherIncomeList), 0, 900, 0, 0);
    TForeignProperty& letting = Builder().Item(f.ForeignPropertyList);
    letting.PropertyName = "Villa";
    letting.TotalRentsEtAlia = 3000;
    letting.UKTax = 200;
    TForeignProperty& premium = Builder().Item(f.ForeignPropertyList);
    premium.PropertyName = "Flat";
    premium.ChargeablePremium = 1;
    premium.TotalRentsEtAlia = 1500;
    premium.UKTax = 50;
    TForeignRemittanceDividend& rem = Builder().Item(f.ForeignRemittanceDividendList);
    rem.Country = "Spain";
    rem.AmountBeforeTax = 1200;
    rem.ChargeableAmount = 1000;

    EXPECT_DOUBLE_EQ(E.TForOthr.PensionsAmountBeforeTax(), 7000);
    EXPECT_DOUBLE_EQ(E.TForOthr.PensionsBenefitsTrustsChargeable(), 8600);
    EXPECT_DOUBLE_EQ(E.TForRem.TotalChargeable(), 1000);
    EXPECT_DOUBLE_EQ(E.TForOthr.TotalChargeableOnPensionsEtc(), 14100);
    EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), 14100);
    EXPECT_DOUBLE_EQ(E.TForOthr.PensionsUKTax(), 400);
    EXPECT_DOUBLE_EQ(E.TForOthr.TotalPensionsUKTax(), 400);
    EXPECT_DOUBLE_EQ(E.TForOthr.TotalUKtaxOnPensionsEtc(), 650);
    EXPECT_DOUBLE_EQ(E.TTaxPaid.ForeignTax(), 650);
    // The offshore funds join the foreign non-savings income of sorting.
    f.ForeignOtherIncome.OffshoreFunds = 500;
    E.Reset();
    EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), 14600);
}

TEST_F(ForeignSteps, DividendsOnTheRemittanceBasis) {
    struct Case {
        double BeforeTax, ForeignTax, Chargeable;
        double AmountChargeable, Rate;
    };
    const Case cases[] = {
        {1200, 180, 0, 1200, 0.15},   // nothing entered: the amount before tax
        {1200, 180, 900, 900, 0.15},
        {0, 50, 300, 300, 0},         // no amount before tax: no rate
    };
    for (const Case& k : cases) {
        NewReturn();
        TForeignRemittanceDividend& i = Builder().Item(Foreign().ForeignRemittanceDividendList);
        i.AmountBeforeTax = k.BeforeTax;
        i.ForeignTax = k.ForeignTax;
        i.ChargeableAmount = k.Chargeable;
        EXPECT_DOUBLE_EQ(E.TForRem.AmountChargeable(i), k.AmountChargeable);
        EXPECT_DOUBLE_EQ(E.TForRem.ForeignTaxRate(i), k.Rate);
        EXPECT_DOUBLE_EQ(E.TForRem.ChargeableAmountEntered(i), k.Chargeable);
        EXPECT_TRUE(E.TForRem.ClaimsTaxCreditRelief(i));   // a new item claims
        i.ClaimingRelief = 0;
        EXPECT_FALSE(E.TForRem.ClaimsTaxCreditRelief(i));
    }
}

TEST_F(ForeignSteps, LettingAccounts) {
    struct Case {
        const char* What;
        double Rents, Expenses, PrivateUse, BalancingCharges, CapitalAllowances, WearAndTear;
        double BroughtForward, CurrentYear, ChargeableEntered;
        int Unremittable;
        double TaxableProfitOrLoss, AdjustedProfit, AdjustedLoss, TotalTaxableProfits, ProfitAfterLosses;
        double AmountChargeable, LettingTaxable, LossToCarryForward;
    };
    const Case cases[] = {
        // 10,000 - 4,000 + 300 + 200 - 1,000 - 500 = 5,000; less 1,500
        // brought forward = 3,500; less 500 of this year's losses = 3,000.
        {"a profit after losses", 10000, 4000, 300, 200, 1000, 500, 1500, 500, 0, 0, 5000, 5000, 0, 3500, 3000,
         3000, 5000, 0},
        {"a chargeable amount entered wins", 10000, 4000, 300, 200, 1000, 500, 1500, 500, 2500, 0, 5000, 5000, 0,
         3500, 3000, 2500, 5000, 0},
        // 2,000 - 3,000 - 400 = -1,400: no profit; 1,500 + 1,400 carried
        // forward.
        {"deductions above the income", 2000, 3000, 0, 0, 400, 0, 1500, 0, 0, 0, -1400, 0, 1400, 0, 0, 0, -1400,
         2900},
        // A profit of 1,000 against 1,500 brought forward: 500 still to carry.
        {"losses brought forward above the profit", 3000, 2000, 0, 0, 0, 0, 1500, 0, 0, 0, 1000, 1000, 0, 0, 0, 0,
         1000, 500},
        // An unremittable letting counts nothing, entered amount or not.
        {"unremittable", 10000, 4000, 0, 0, 0, 0, 0, 0, 2500, 1, 6000, 6000, 0, 6000, 6000, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        TForeignProperty& p = Builder().Item(Foreign().ForeignPropertyList);
        p.PropertyName = "Villa";
        p.TotalRentsEtAlia = k.Rents;
        p.RentRates = k.Expenses / 2;
        p.OtherExpenses = k.Expenses / 2;
        p.PrivateUse = k.PrivateUse;
        p.BalancingCharges = k.BalancingCharges;
        p.CapitalAllowances = k.CapitalAllowances;
        p.WearAndTear = k.WearAndTear;
        p.LossesBroughtForward = k.BroughtForward;
        p.CurrentYearLosses = k.CurrentYear;
        p.ChargeableAmount = k.ChargeableEntered;
        p.Unremittable = k.Unremittable;
        const engine::TForProp& fp = E.TForProp;
        EXPECT_DOUBLE_EQ(fp.TotalExpenditure(p), k.Expenses);
        EXPECT_DOUBLE_EQ(fp.TaxableProfitOrLoss(p), k.TaxableProfitOrLoss);
        EXPECT_DOUBLE_EQ(fp.AdjustedProfit(p), k.AdjustedProfit);
        EXPECT_DOUBLE_EQ(fp.AdjustedLoss(p), k.AdjustedLoss);
        EXPECT_DOUBLE_EQ(fp.TotalTaxableProfits(p), k.TotalTaxableProfits);
        EXPECT_DOUBLE_EQ(fp.ProfitAfterLosses(p), k.ProfitAfterLosses);
        EXPECT_DOUBLE_EQ(fp.AmountChargeable(p), k.AmountChargeable);
        EXPECT_DOUBLE_EQ(fp.LettingTaxableProfitOrLoss(p), k.LettingTaxable);
        EXPECT_DOUBLE_EQ(fp.LossToCarryForward(p), k.LossToCarryForward);
        EXPECT_DOUBLE_EQ(fp.ForeignRentalAmountChargeable(), k.AmountChargeable);
        EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), k.AmountChargeable);
        EXPECT_TRUE(fp.AnyLetting());
        EXPECT_FALSE(fp.AnyChargeablePremium());
    }
}

TEST_F(ForeignSteps, LettingTotalsSetTheLossesBroughtForwardAgainstAllLettings) {
    // Lettings of 5,000 and -1,400 (the second has 1,000 brought forward),
    // and an unremittable one of 4,000 that counts 0: 3,600 of profit less
    // 1,000 = 2,600. With 5,000 brought forward the 1,400 is carried on.
    TForeign& f = Foreign();
    const struct {
        double Rents, Expenses, BroughtForward, ForeignTax;
        int Unremittable;
    } lettings[] = {{8000, 3000, 0, 600, 0}, {1000, 2400, 1000, 0, 0}, {4000, 0, 0, 0, 1}};
    for (const auto& l : lettings) {
        TForeignProperty& p = Builder().Item(f.ForeignPropertyList);
        p.PropertyName = "P";
        p.TotalRentsEtAlia = l.Rents;
        p.OtherExpenses = l.Expenses;
        p.LossesBroughtForward = l.BroughtForward;
        p.ForeignTax = l.ForeignTax;
        p.Unremittable = l.Unremittable;
    }
    const engine::TForProp& fp = E.TForProp;
    EXPECT_DOUBLE_EQ(fp.TotalTaxableProfit(), 3600);
    EXPECT_DOUBLE_EQ(fp.ForeignRentalIncomeLossBF(), 1000);
    EXPECT_DOUBLE_EQ(fp.ForeignRentalTotalTaxableProfit(), 2600);
    EXPECT_DOUBLE_EQ(fp.ForeignRentalLossToCarryForward(), 0);
    EXPECT_DOUBLE_EQ(fp.ForeignRentalTotalForeignTax(), 600);
    // 600 of foreign tax on a profit of 5,000; none on a loss.
    EXPECT_DOUBLE_EQ(fp.LettingForeignTaxRatio(*f.ForeignPropertyList[0]), 0.12);
    EXPECT_DOUBLE_EQ(fp.LettingForeignTaxRatio(*f.ForeignPropertyList[1]), 0);
    // Only the first letting's profit is chargeable (the second's loss and
    // the unremittable one count nothing).
    EXPECT_DOUBLE_EQ(fp.ForeignRentalAmountChargeable(), 5000);
    f.ForeignPropertyList[1]->LossesBroughtForward = 5000;
    EXPECT_DOUBLE_EQ(fp.ForeignRentalTotalTaxableProfit(), 0);
    EXPECT_DOUBLE_EQ(fp.ForeignRentalLossToCarryForward(), 1400);
    // A profit of exactly 0 has no ratio.
    f.ForeignPropertyList[0]->OtherExpenses = 8000;
    EXPECT_DOUBLE_EQ(fp.LettingForeignTaxRatio(*f.ForeignPropertyList[0]), 0);
}

TEST_F(ForeignSteps, Premiums) {
    struct Case {
        const char* What;
        int Unremittable;
        double BeforeTax, Chargeable, AmountChargeable;
    };
    const Case cases[] = {
        {"nothing entered as chargeable", 0, 2000, 0, 2000},
        {"a chargeable amount entered", 0, 2000, 1200, 1200},
        {"nothing at all", 0, 0, 0, 0},
        {"unremittable", 1, 2000, 1200, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        TForeignProperty& p = Builder().Item(Foreign().ForeignPropertyList);
        p.PropertyName = "Chalet";
        p.ChargeablePremium = 1;
        p.Unremittable = k.Unremittable;
        p.TotalRentsEtAlia = k.BeforeTax;
        p.ChargeableAmount = k.Chargeable;
        p.ForeignTax = 100;
        p.UKTax = 40;
        const engine::TForProp& fp = E.TForProp;
        EXPECT_DOUBLE_EQ(fp.PremiumAmountChargeable(p), k.AmountChargeable);
        EXPECT_DOUBLE_EQ(fp.TotalPremiumsChargeable(), k.AmountChargeable);
        EXPECT_DOUBLE_EQ(fp.TotalPremiumsBeforeTax(), k.BeforeTax);
        EXPECT_DOUBLE_EQ(fp.TotalPremiumsForeignTax(), 100);
        EXPECT_DOUBLE_EQ(fp.TotalPremiumsUKTax(), 40);
        EXPECT_EQ(fp.AnyPremiumUnremittable(), k.Unremittable == 1);
        EXPECT_TRUE(fp.AnyPremiumClaimsTaxCreditRelief());
        EXPECT_TRUE(fp.AnyChargeablePremium());
        EXPECT_FALSE(fp.AnyLetting());
        EXPECT_FALSE(fp.AnyLettingClaimsTaxCreditRelief());
        // The letting side of a premium reads nothing.
        EXPECT_DOUBLE_EQ(fp.TotalRentsEtc(p), 0);
        EXPECT_DOUBLE_EQ(fp.LettingForeignTax(p), 0);
        EXPECT_DOUBLE_EQ(fp.LettingUKTax(p), 0);
        EXPECT_DOUBLE_EQ(fp.AmountChargeable(p), 0);
        EXPECT_DOUBLE_EQ(E.TSORTINC.NonSavingsIncome(), k.AmountChargeable);
    }
    // An empty property list answers no to every question.
    NewReturn();
    Foreign().ForeignPropertyList.Clear();
    const engine::TForProp& fp = E.TForProp;
    EXPECT_FALSE(fp.AnyLetting() || fp.AnyChargeablePremium() || fp.AnyPremiumUnremittable() ||
                 fp.AnyPremiumClaimsTaxCreditRelief() || fp.AnyLettingClaimsTaxCreditRelief());
}

TEST_F(ForeignSteps, LifePolicyGains) {
    // Notional tax covers notional tax / 22% of the gain, never more than
    // the gain; a number of years of 0 or less counts as one.
    struct Case {
        const char* What;
        double Gain, NotionalTax;
        int Years;
        double Covered, NotCovered, AnnualEquivalent;
    };
    const Case cases[] = {
        {"not covered", 10000, 0, 4, 0, 10000, 2500},
        {"partly covered", 10000, 1100, 5, 5000, 5000, 2000},
        {"wholly covered", 10000, 2200, 2, 10000, 0, 5000},
        {"notional tax above the basic-rate tax on the gain", 10000, 5000, 2, 10000, 0, 5000},
        {"no years", 10000, 0, 0, 0, 10000, 10000},
        {"years below 0", 6000, 0, -3, 0, 6000, 6000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        NewReturn();
        TForeignOtherIncomeLifeIns& g = Builder().Item(Foreign().ForeignOtherIncome.ForeignOtherIncomeLifeInsList);
        g.AmountOfGain = k.Gain;
        g.NotionalTax = k.NotionalTax;
        g.NumberOfYears = k.Years;
        const engine::TFORLIFE& l = E.TFORLIFE;
        ExpectMoney(l.GainCoveredByNotionalTax(g), k.Covered, "covered");
        ExpectMoney(l.GainNotCovered(g), k.NotCovered, "not covered");
        ExpectMoney(l.AnnualEquivalent(g), k.AnnualEquivalent, "annual equivalent");
        ExpectMoney(l.GainsTotal(), k.Gain, "gains");
        ExpectMoney(l.AnnualEquivalentsTotal(), k.AnnualEquivalent, "annual equivalents");
        // Income sorting: the covered part as gains treated as taxed, the
        // rest as lump sums and gains; the whole gain and no more.
        ExpectMoney(E.TSORTINC.GainsTaxTreatedAsPaid(), k.Covered, "sorted as taxed");
        ExpectMoney(E.TSORTINC.LumpSumsAndGains(), k.NotCovered, "sorted as untaxed");
        ExpectMoney(E.TSORTINC.TotalIncome(), k.Gain, "total income");
    }
}

// A foreign gain is top-sliced as the same UK gain is (the working of the
// UK cases is in the top slicing tests): 30,000 of pay and a gain of 20,000.
TEST(ForeignLifeGains, TopSlicedAsUKGains) {
    struct Case {
        const char* What;
        double NotionalTax;
        int Years;
        double Slices, Relief, TaxAfterReductions;
    };
    const Case cases[] = {
        // Over 4 years: relief 2,124.90 on 12,668.40.
        {"over four years", 0, 4, 5000, 2124.90, 12668.40 - 2124.90},
        // Basic-rate tax treated as paid: 4,400 of notional tax off as well.
        {"with tax treated as paid", 4400, 4, 5000, 2124.90, 5376.70 + 766.80},
        // Over 0 years the gain is one slice and nothing is relieved; before,
        // no slice at all gave relief on the pay above the limit as well.
        {"over no years", 0, 0, 20000, 0, 12668.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        chain::TChain c;
        c.B.Person("10/10/1970");
        c.B.Job("Acme Ltd", 30000);
        TForeignOtherIncomeLifeIns& g = c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList);
        g.AmountOfGain = 20000;
        g.NotionalTax = k.NotionalTax;
        g.NumberOfYears = k.Years;
        c.Recompute();
        EXPECT_NEAR(c.E.TTopopt.TotalGains(), 20000, 1e-9);
        EXPECT_NEAR(c.E.TTopopt.TotalSlices(), k.Slices, 1e-9);
        EXPECT_NEAR(c.E.TTOTTAX.TopSlicingRelief(), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), k.TaxAfterReductions, 1e-6);
    }
}
