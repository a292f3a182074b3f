// The liability: tax by bands less the reductions, the gift aid floor, the
// notional and non-repayable credits, and the dividend tax credits, which
// count only on the dividends left taxable. Under 65 throughout (allowance
// 4,535); 2001-02 bands: 1,880 at 10%, 27,520 at 22%, above at 40%.
#include <gtest/gtest.h>

#include "IncomeChain.h"
#include "engine/driver/FastForm.h"
#include "engine/income/TSETOFFDEDS.h"
#include "engine/income/TTAXBANDS.h"
#include "engine/liability/TNOTTAX.h"
#include "rtl/Money.h"

using chain::TChain;

namespace {

// A return with a job's pay and nothing else; the tax by bands on pay P:
// 10,000 -> 976.70; 20,000 -> 3,176.70; 40,000 -> 8,668.40.
void Employee(TChain& c, double pay) {
    c.B.Person("10/10/1970");
    if (pay > 0) c.B.Job("Acme Ltd", pay);
    c.Recompute();
}

}  // namespace

TEST(Liability, TaxByBandsLessTheReductions) {
    struct Case {
        const char* What;
        double Pay, VCT, Maintenance, DeathBenefit;
        double Reductions, TaxAfterReductions;
    };
    const Case cases[] = {
        {"no reductions", 40000, 0, 0, 0, 0, 8668.40},
        // 10,000 x 20% + 2,070 (of 3,000) x 10% + 30 x 22% (at most "C23" 100 of payments).
        {"subscriptions, maintenance, death benefit", 40000, 10000, 3000, 30, 2213.60, 6454.80},
        {"reductions beyond the tax", 10000, 10000, 0, 0, 2000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Employee(c, k.Pay);
        TOutOther& o = c.Doc.Outgoings.OtherOutgoings;
        o.TotalVentureCapitalTrust = k.VCT;
        o.QualifyingMaintenancePayments = k.Maintenance;
        o.CompulsoryPaymentsToEmployerForDeathBenefits = k.DeathBenefit;
        c.Recompute();
        const engine::TTOTTAX& t = c.E.TTOTTAX;
        EXPECT_NEAR(t.TaxOnTaxableIncome(), k.Pay == 40000 ? 8668.40 : 976.70, 1e-6);
        EXPECT_NEAR(t.TotalReductions(), k.Reductions, 1e-6);
        EXPECT_NEAR(t.TaxAfterReductions(), k.TaxAfterReductions, 1e-6);
        EXPECT_NEAR(t.IncomeTaxDue(), k.TaxAfterReductions, 1e-6);
        EXPECT_NEAR(t.IncomeTaxAndClass4(), k.TaxAfterReductions, 1e-6);
        EXPECT_NEAR(c.E.TSUM.TotalCharge(), k.TaxAfterReductions, 1e-6);
    }
}

TEST(Liability, GiftAidBasicRateTaxIsTheFloor) {
    // 6,000 pay: 1,465 taxable, tax 146.50. Gift aid of 7,800 paid is 10,000
    // gross, whose 2,200 basic-rate tax the taxpayer must have paid.
    TChain c;
    Employee(c, 6000);
    c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = 7800;
    c.Recompute();
    const engine::TTOTTAX& t = c.E.TTOTTAX;
    EXPECT_NEAR(t.TaxAfterReductions(), 146.50, 1e-6);
    EXPECT_NEAR(t.GiftAidGross(), 10000, 1e-6);
    EXPECT_NEAR(t.GiftAidTaxLessCGT(), 2200, 1e-6);
    EXPECT_NEAR(t.TaxAtLeastGiftAidTax(), 2200, 1e-6);
    EXPECT_NEAR(t.TaxRecoveredOnPayments(), 2053.50, 1e-6);
    EXPECT_NEAR(t.IncomeTaxDue(), 2200, 1e-6);

    // A higher-rate taxpayer's gift aid of 780 (1,000 gross) widens the basic
    // band instead: 1,000 moves from 40% to 22%, and the floor (220) is far
    // below the tax.
    TChain h;
    Employee(h, 40000);
    h.Doc.Outgoings.OtherOutgoings.TotalGiftAid = 780;
    h.Recompute();
    EXPECT_NEAR(h.E.TTOTTAX.TaxAfterReductions(), 8488.40, 1e-6);
    EXPECT_NEAR(h.E.TTOTTAX.TaxAtLeastGiftAidTax(), 8488.40, 1e-6);
    EXPECT_NEAR(h.E.TTOTTAX.TaxRecoveredOnPayments(), 0, 1e-9);
}

TEST(Liability, DividendCreditsCountOnlyOnTaxableDividends) {
    // Dividends received net of a 10% credit: 900 is 1,000 gross.
    struct Case {
        const char* What;
        double Pay, Dividends;
        double TaxByBands, Uncovered, Credits, Due;
    };
    const Case cases[] = {
        // 5,000 gross against the 4,535 allowance: 465 taxable at 10%, and
        // only its 46.50 of the 500 credit is absorbed.
        {"allowance covers most", 0, 4500, 46.50, 4535, 46.50, 0},
        // 10,000 gross, 5,465 taxable: 546.50 of tax, met by the credit.
        {"within the bands", 0, 9000, 546.50, 4535, 546.50, 0},
        // Above the bands at 32.5%: 3,250 on 10,000, less the whole credit.
        {"above the bands", 40000, 9000, 8668.40 + 3250, 0, 1000, 8668.40 + 2250},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Employee(c, k.Pay);
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = k.Dividends;
        c.Recompute();
        const engine::TNOTTAX& n = c.E.TNOTTAX;
        EXPECT_NEAR(c.E.TTOTTAX.TaxOnTaxableIncome(), k.TaxByBands, 1e-6);
        EXPECT_NEAR(n.DividendsWithTaxCredit(), k.Dividends / 0.9, 1e-6);
        EXPECT_NEAR(n.FullDividendCredits(), k.Dividends / 9, 1e-6);
        EXPECT_NEAR(n.UncoveredDividends(), k.Uncovered, 1e-6);
        EXPECT_NEAR(n.DividendsWithLostCredit(), k.Uncovered, 1e-6);
        EXPECT_NEAR(n.DividendTaxCredits(), k.Credits, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), k.Due, 1e-6);
        // The payments-on-account test adds the credits back.
        EXPECT_NEAR(c.E.TPAY.LiabilityBeforeCredits(), k.Due + k.Credits, 1e-6);
    }
}

// The credits are worked exactly, whatever the size of the figures: the
// ninths of a trust's and an estate's dividends add up to whole pence of
// gross, beside a partnership's dividends ending in 5 pence; or loan interest
// leaves 0.05 of the deductions to take from 10,000 of dividends besides. So
// 10% of the dividends that stay taxable ends in half a penny.
TEST(Liability, DividendCreditsEndingInHalfAPennyAreHalves) {
    struct Case {
        double Pay, LoanInterest, Partnership, Trusts, Estates;
        double Credits;   // 10% of the taxable dividends, (Trusts + Estates) / 0.9 of them
        double Shown;
    };
    const Case cases[] = {
        {40000, 0, 80.15, 66.40, 89.66, 25.355, 25.36},
        {40000, 0, 767.05, 8024.34, 9570.84, 2031.725, 2031.73},
        {99999999.99, 0, 920.45, 662372.93, 992700.88, 183989.135, 183989.14},
        {99999999.99, 0, 321.55, 37813989.28, 18389425.55, 6244856.025, 6244856.03},
        {10000, 5465.05, 0, 100, 80, 1019.995, 1020.00},
        {39000000, 38995465.05, 0, 100, 80, 1019.995, 1020.00},
        {99999999.99, 99995465.04, 0, 1234.56, 7.26, 1137.975, 1137.98},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pay " << k.Pay << ", trusts " << k.Trusts << ", estates " << k.Estates);
        TChain c;
        Employee(c, k.Pay);
        c.Doc.Outgoings.LoanList.TotalInterest = k.LoanInterest;
        if (k.LoanInterest > 0) c.Doc.Income.Savings.Dividends.UKShareTotalValue = 9000;   // 10,000 gross
        if (k.Partnership > 0) c.B.PartnershipPage("Smith & Co").DividendShare = k.Partnership;
        c.Doc.Income.OtherIncome.DRTrusts = k.Trusts;
        c.Doc.Income.OtherIncome.NRDREstates = k.Estates;
        c.Recompute();
        EXPECT_EQ(c.E.TNOTTAX.DividendTaxCredits(), k.Credits);
        EXPECT_EQ(rtl::RoundPence(c.E.TNOTTAX.DividendTaxCredits()), k.Shown);
        EXPECT_EQ(c.E.TTOTTAX.DividendCreditsSetAgainstTax(), k.Shown);
    }
}

TEST(Liability, NotionalTaxOnScripDividendsIsAReduction) {
    // Scrip dividends of 900 with notional tax of 100: 1,000 of dividend
    // income, taxed above the bands at 32.5% for a higher-rate taxpayer, with
    // the 100 notional tax as a non-repayable reduction.
    TChain c;
    Employee(c, 40000);
    c.Doc.Income.Savings.Dividends.UKStockTotalValue = 900;
    c.Doc.Income.Savings.Dividends.UKStockTotalTax = 100;
    c.Recompute();
    EXPECT_NEAR(c.E.TNOTTAX.NotionalTaxOnDividends(), 100, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.NonRepayableCreditsReduction(), 100, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), 8668.40 + 325 - 100, 1e-6);
    EXPECT_NEAR(c.E.TNOTTAX.DividendTaxCredits(), 0, 1e-9);
    EXPECT_NEAR(c.E.TPAY.LiabilityBeforeCredits(), 8668.40 + 325, 1e-6);

    // Without other income the allowance covers 4,535 of 5,000: the notional
    // tax counts on the 465 left, as the tax does.
    TChain s;
    Employee(s, 0);
    s.Doc.Income.Savings.Dividends.UKStockTotalValue = 4500;
    s.Doc.Income.Savings.Dividends.UKStockTotalTax = 500;
    s.Recompute();
    EXPECT_NEAR(s.E.TNOTTAX.DeductionsLeftAfterForeignDividends(), 4535, 1e-6);
    EXPECT_NEAR(s.E.TNOTTAX.NotionalTaxOnDividends(), 46.50, 1e-6);
    EXPECT_NEAR(s.E.TTOTTAX.TaxAfterReductions(), 0, 1e-6);
}

TEST(Liability, CachedFiguresHoldUntilTheNextReset) {
    TChain c;
    Employee(c, 40000);
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 8668.40, 1e-6);
    c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 10000;
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 8668.40, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.VCTAndEISReduction(), 0, 1e-9);   // from the cached subscriptions
    c.Recompute();
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 6668.40, 1e-6);
}

// Work in the 64-bit form first: its result made exact when every figure
// fits, else the work again in TExact (here a product past 64 bits).
TEST(Liability, WorkInTheFastFormFirst) {
    using rtl::TExact;
    using rtl::TFastExact;
    for (const double pounds : {1234.56, 1e12}) {
        SCOPED_TRACE(pounds);
        int converted = 0;
        const TExact r = engine::InFastFormFirst(
            [&](auto type) {
                using N = typename decltype(type)::type;
                return N(pounds) * N(pounds) * N(0.22);
            },
            [&](const TFastExact& f) {
                ++converted;
                return TExact(f);
            });
        EXPECT_EQ(converted, pounds < 1e6 ? 1 : 0);
        EXPECT_TRUE(r == TExact(pounds) * TExact(pounds) * TExact(0.22));

        // A work that sets its results where it keeps them sets them all
        // again when a figure did not fit: none keeps the 64-bit pass's 0.
        double results[2] = {-1, -1};
        int passes = 0;
        engine::InFastFormFirst([&](auto type) {
            using N = typename decltype(type)::type;
            ++passes;
            results[0] = (N(pounds) * N(pounds)).ToDouble();
            results[1] = (N(pounds) * N(0.5)).ToDouble();
        });
        EXPECT_EQ(passes, pounds < 1e6 ? 1 : 2);
        EXPECT_EQ(results[0], (TExact(pounds) * TExact(pounds)).ToDouble());
        EXPECT_EQ(results[1], pounds / 2);
    }
}

// The bands, the set-off and the non-repayable credits, worked in the 64-bit
// form, are the workings of their inputs in TExact figure for figure.
TEST(Liability, WorkingsInTheFastFormAreTheExactOnes) {
    using namespace engine;
    using rtl::TExact;
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 45678.91, 1234.57);
    c.Doc.Income.Savings.Dividends.UKShareTotalValue = 12345.67;   // a credit of a ninth
    c.Doc.Income.Savings.Dividends.NQDistAmount = 765.43;
    c.Doc.Income.Savings.Dividends.UKStockTotalValue = 321.09;
    c.Recompute();
    const TBandSpreadOf<TExact>& bands = c.E.TTAXBANDS.Exact();

    const TBandSpreadOf<TExact> exactBands = SpreadKindsOverBands(c.E.TTAXBANDS.Input());
    using B = TBandSpreadOf<TExact>;
    using K = TBandShareOf<TExact>;
    for (auto share : {&B::NonSavings, &B::Savings, &B::Dividends, &B::LumpSums, &B::TaxedGains}) {
        for (auto f : {&K::InStartingBand, &K::AboveStartingBand, &K::InBasicBand, &K::InHigherBand,
                       &K::StartingBandLeft, &K::BasicBandLeft})
            EXPECT_TRUE(bands.*share.*f == exactBands.*share.*f);
    }
    for (auto f : {&B::NonSavingsStartingRateTax, &B::NonSavingsBasicRateTax, &B::NonSavingsHigherRateTax,
                   &B::SavingsStartingRateTax, &B::SavingsLowerRateTax, &B::SavingsHigherRateTax,
                   &B::DividendOrdinaryRateTax, &B::DividendUpperRateTax, &B::LumpSumsStartingRateTax,
                   &B::LumpSumsBasicRateTax, &B::LumpSumsHigherRateTax, &B::TaxedGainsBasicRateTax,
                   &B::TaxedGainsHigherRateTax, &B::TotalTaxByBands})
        EXPECT_TRUE(bands.*f == exactBands.*f);

    const TSetOffInput in = c.E.TSETOFFDEDS.Input();
    TSetOffInputOf<TExact> x;
    x.NonSavings = TExact(in.NonSavings);
    x.LumpSumsAndGains = TExact(in.LumpSumsAndGains);
    x.Savings = TExact(in.Savings);
    x.Dividends = TExact(in.Dividends);
    x.NonRepayableTax = TExact(in.NonRepayableTax);
    x.GainsTaxTreatedAsPaid = TExact(in.GainsTaxTreatedAsPaid);
    x.Deductions = TExact(in.Deductions);
    x.StartingRateBand = TExact(in.StartingRateBand);
    const TSetOffOf<TExact>& setOff = c.E.TSETOFFDEDS.Exact();
    const TSetOffOf<TExact> exactSetOff = SetOffDeductions(x);
    using S = TSetOffOf<TExact>;
    for (auto f : {&S::NonSavingsAboveStartingBand, &S::StartingBandUnusedByNonSavings,
                   &S::DeductionsLeftAfterNonSavingsAboveBand, &S::NonSavingsAboveBandAfterDeductions,
                   &S::TaxableLumpSumsAndGains, &S::DeductionsLeftAfterLumpSums, &S::BandPlusNonSavingsLeft,
                   &S::BandShortfall, &S::TaxableNonSavingsIncome, &S::NonSavingsAndLumpSums,
                   &S::DeductionsLeftAfterNonSavings, &S::TaxableSavingsIncome, &S::DeductionsLeftAfterSavings,
                   &S::TaxableDividendIncome, &S::DeductionsLeftAfterDividends, &S::TaxableNonRepayableTaxIncome,
                   &S::DeductionsLeftAfterNonRepayable, &S::TaxableGainsTaxTreatedAsPaid})
        EXPECT_TRUE(setOff.*f == exactSetOff.*f);

    const TNonRepayableOf<TExact>& credits = c.E.TNOTTAX.Exact();
    const TNonRepayableOf<TExact> exactCredits = NonRepayableCredits(c.E.TNOTTAX.Input());
    using R = TNonRepayableOf<TExact>;
    for (auto f : {&R::DeductionsLeftAfterForeignDividends, &R::TaxableNotionalTaxDividends,
                   &R::NotionalTaxOnDividends, &R::TaxableBasicRateNonRepayable, &R::BasicRateNonRepayableCredit,
                   &R::TaxableLloydsDividendPart, &R::LloydsNotionalCredit, &R::TaxableEstateSavingsNonRepayable,
                   &R::EstateSavingsNonRepayableCredit, &R::NonRepayableCredits})
        EXPECT_TRUE(credits.*f == exactCredits.*f);
    EXPECT_GT(exactBands.NonSavingsHigherRateTax, TExact());
    EXPECT_GT(exactBands.DividendUpperRateTax, TExact());
    EXPECT_GT(exactCredits.NotionalTaxOnDividends, TExact());
}
