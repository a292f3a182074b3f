// Top slicing relief on UK life policy gains, through the liability. Under
// 65 (allowance 4,535); bands 1,880 at 10% and 27,520 at 22%, so the
// basic-rate limit is 29,400; above it 40%.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "IncomeChain.h"
#include "rtl/CommonExact.h"
#include "rtl/Money.h"

using chain::TChain;

TEST(TopSlicing, ReliefThroughTheLiability) {
    struct Case {
        const char* What;
        double Pay;
        double NoTaxGain;
        int NoTaxYears;
        double PaidGain;   // with tax treated as paid
        int PaidYears;
        double Gains, Slices, NumberOfSlices, Relief, TaxByBands, TaxAfterReductions;
    };
    const Case cases[] = {
        // 50,000 - 4,535 = 45,465: 1,880 at 10%, 27,520 at 22%, 16,065 at 40%.
        {"no gains", 50000, 0, 0, 0, 0, 0, 0, 0, 0, 12668.40, 12668.40},
        // 16,000 - 4,535 = 11,465 taxable, all below the limit.
        {"income wholly within the basic band", 10000, 6000, 3, 0, 0, 6000, 2000, 3, 0, 976.70 + 1320,
         976.70 + 1320},
        // 45,465 taxable: the gain has 3,935 in the basic band and 16,065
        // above (higher-rate tax 6,426). With one slice of 5,000 in its
        // place: 30,465 taxable, 1,065 above, x 4 slices = 4,260 (1,704 of
        // higher-rate tax). The relief is 6,426 - 1,704 = 4,722 less 22% of
        // the 11,805 above the limit that the slices do not account for:
        // 2,124.90, that is 18% of (16,065 - 4,260).
        {"a gain pushing into the higher band", 30000, 20000, 4, 0, 0, 20000, 5000, 4, 2124.90, 12668.40,
         12668.40 - 2124.90},
        // The same gain with basic-rate tax treated as paid: 4,400 of notional
        // tax comes off too, which leaves four times the 18% on the slice's
        // 1,065 above the limit: 766.80 on the gain.
        {"a gain with tax treated as paid", 30000, 0, 0, 20000, 4, 20000, 5000, 4, 2124.90, 12668.40,
         5376.70 + 766.80},
        // A gain over 0 years is one slice: nothing to top-slice.
        {"a gain over no years", 30000, 20000, 0, 0, 0, 20000, 20000, 1, 0, 12668.40, 12668.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        c.B.Job("Acme Ltd", k.Pay);
        if (k.NoTaxGain != 0) c.B.LifeGainNoTax(k.NoTaxGain, k.NoTaxYears);
        if (k.PaidGain != 0) c.B.LifeGain(k.PaidGain, k.PaidYears);
        c.Recompute();
        const engine::TTopopt& t = c.E.TTopopt;
        EXPECT_NEAR(t.TotalGains(), k.Gains, 1e-9);
        EXPECT_NEAR(t.TotalSlices(), k.Slices, 1e-9);
        EXPECT_NEAR(t.NumberOfSlices(), k.NumberOfSlices, 1e-9);
        EXPECT_NEAR(t.BasicRateLimit(), 29400, 1e-9);
        EXPECT_NEAR(t.Relief(), k.Relief, 1e-6);
        EXPECT_NEAR(t.TopSlicingRelief(), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TopSlicingRelief(), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxOnTaxableIncome(), k.TaxByBands, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), k.TaxAfterReductions, 1e-6);
    }
}

TEST(TopSlicing, TheWorkingFiguresOfAGainPushingIntoTheHigherBand) {
    // 30,000 of pay, 20,000 of gain over 4 years; the working of the case
    // above, with lump sums and premiums kept out of the income.
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 30000);
    c.B.LifeGainNoTax(20000, 4);
    c.Doc.Income.Property.OPChargeablePremiums = 3000;
    c.Doc.Outgoings.OtherOutgoings.GiftsOfQualifyingInvestmentsReliefClaimed = 3000;
    c.Recompute();
    const engine::TTopopt& t = c.E.TTopopt;
    // Premiums of 3,000 are income, but not of the top slicing; the gifts of
    // investments deducted from it do not count against it either.
    EXPECT_NEAR(c.E.TSORTINC.TotalIncome(), 53000, 1e-9);
    EXPECT_NEAR(t.IncomeExcludingLumpSums(), 50000, 1e-9);
    EXPECT_NEAR(t.DeductionsExcludingGifts(), 4535, 1e-9);
    EXPECT_NEAR(t.TaxableIncome(), 45465, 1e-9);
    EXPECT_NEAR(t.IncomeAboveBasicRate(), 16065, 1e-9);
    EXPECT_NEAR(t.HigherRateTaxOnIncome(), 6426, 1e-6);
    EXPECT_NEAR(t.IncomeWithSlices(), 55000, 1e-9);
    EXPECT_NEAR(t.IncomeWithSlicesLessGains(), 35000, 1e-9);
    EXPECT_NEAR(t.TaxableIncomeWithSlices(), 30465, 1e-9);
    EXPECT_NEAR(t.SlicesAboveBasicRate(), 1065, 1e-9);
    EXPECT_NEAR(t.GainsAboveBasicRate(), 4260, 1e-9);
    EXPECT_NEAR(t.HigherRateTaxOnSlices(), 1704, 1e-6);
    EXPECT_NEAR(t.HigherRateDifference(), 4722, 1e-6);
    EXPECT_NEAR(t.IncomeAboveBasicRateLessGains(), 11805, 1e-9);
    EXPECT_NEAR(t.BasicRateCredit(), 2597.10, 1e-6);
    EXPECT_NEAR(t.Relief(), 2124.90, 1e-6);

    // Deficiency relief (like pension contributions paid with relief at
    // source) widens the limit: at 31,400 the slice fits below it, and all
    // the 14,065 of the gain above the limit is relieved at 18%.
    c.Doc.Income.Savings.LifeInsurance.DeficiencyRelief = 2000;
    c.Recompute();
    EXPECT_NEAR(t.BasicRateLimit(), 31400, 1e-9);
    EXPECT_NEAR(t.SlicesAboveBasicRate(), 0, 1e-9);
    EXPECT_NEAR(t.Relief(), 0.18 * 14065, 1e-6);

    // The gains and slices are summed once per reset: an edited gain is read
    // again after the next one. Over 5 years the slice is 4,000.
    c.Doc.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax[0]->Duration = 5;
    c.Recompute();
    EXPECT_NEAR(t.TotalGains(), 20000, 1e-9);
    EXPECT_NEAR(t.TotalSlices(), 4000, 1e-9);
    EXPECT_NEAR(t.NumberOfSlices(), 5, 1e-9);
    c.Doc.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax[0]->Gain = 0;
    c.Recompute();
    EXPECT_NEAR(t.TotalGains(), 0, 1e-9);
    EXPECT_NEAR(c.E.TTOTTAX.TopSlicingRelief(), 0, 1e-9);
}

TEST(TopSlicing, NoReliefWithoutSlices) {
    // Only amounts below 0 read from a file can leave gains without slices
    // (a gain over 0 years is one slice): here 20,000 over 4 years and a
    // gain of -5,000 over 1 year, 15,000 of gains in 0 of slices. Nothing is
    // then top-sliced, so nothing is relieved, where the working would give
    // the higher-rate tax on the 11,065 above the limit less 22% of it.
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 30000);
    c.B.LifeGainNoTax(20000, 4);
    c.B.LifeGain(-5000, 1);
    c.Recompute();
    const engine::TTopopt& t = c.E.TTopopt;
    EXPECT_NEAR(t.TotalGains(), 15000, 1e-9);
    EXPECT_NEAR(t.TotalSlices(), 0, 1e-9);
    EXPECT_NEAR(t.NumberOfSlices(), 0, 1e-9);
    EXPECT_NEAR(t.HigherRateDifference(), 11065 * 0.40, 1e-6);
    EXPECT_NEAR(t.BasicRateCredit(), 11065 * 0.22, 1e-6);
    EXPECT_NEAR(t.Relief(), 0, 1e-9);
    EXPECT_NEAR(c.E.TTOTTAX.TopSlicingRelief(), 0, 1e-9);
}

// The relief is worked exactly: the number of slices divides by a sum of
// gains over different numbers of years, so its exact value can lie a hair
// off a half penny, which binary arithmetic cannot tell from the half. Each
// relief here is the formula worked in exact fractions by hand (pence,
// rounded half away from zero), on pay and gains up to 99,999,999.99.
TEST(TopSlicing, ReliefIsTheExactFractionInWholePence) {
    struct TPolicy {
        double Gain;
        int Years;
    };
    struct Case {
        const char* What;
        double Pay;
        std::vector<TPolicy> Policies;   // alternately without and with tax treated as paid
        long long Pence;
    };
    const Case cases[] = {
        // 2,601.499999999143.. pence: a hair below the half.
        {"two policies over 8 and 3 years", 33876.96, {{7629.81, 8}, {26326.13, 3}}, 2601},
        // 112,674.4999967.. pence.
        {"just below a half", 31996.97, {{20491.46, 3}, {13649.92, 11}}, 112674},
        // Exact halves: 370,849.5, 11,498,485.5, 7,230,451.5 and 13,132,219.5
        // pence.
        {"a half of two policies", 20118.68, {{9442.41, 11}, {24976.66, 5}}, 370850},
        {"a half of a large gain", 25184.25, {{23575928.38, 74}}, 11498486},
        {"a half of a larger gain", 28579.11, {{45398656.24, 76}}, 7230452},
        {"a gain of 92 million", 4752.29, {{92353289.70, 26}}, 13132220},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        c.B.Job("Acme Ltd", k.Pay);
        for (size_t i = 0; i < k.Policies.size(); ++i) {
            if (i % 2)
                c.B.LifeGain(k.Policies[i].Gain, k.Policies[i].Years);
            else
                c.B.LifeGainNoTax(k.Policies[i].Gain, k.Policies[i].Years);
        }
        c.Recompute();
        EXPECT_EQ(std::llround(c.E.TTOTTAX.TopSlicingRelief() * 100), k.Pence);
        EXPECT_EQ(rtl::RoundPence(c.E.TTOTTAX.TopSlicingRelief()), c.E.TTOTTAX.TopSlicingRelief());
    }
}

// The relief of positions that differ only in the income and the deductions
// (foreign tax credit relief's), worked from what they share, is TopSlice's
// own to the last fraction: for slices above, at and below one, gains that
// cover the slices or not, a higher rate below the basic one, a limit or a
// rate below 0 and deductions below 0 (worked by TopSlice itself), and
// positions either side of each threshold and at the largest amounts, in
// each exact figure type (over a common denominator as foreign tax credit
// relief holds them).
TEST(TopSlicing, TheReliefOfPositionsIsTopSlicesOwn) {
    using rtl::TExact;
    auto pounds = [](double p) { return TExact(p); };
    struct TShape {
        const char* What;
        double Gains, Limit, BasicRate, HigherRate;
        TExact Slices;
    };
    const TShape shapes[] = {
        {"one policy over 5 years", 10000, 29400, 0.22, 0.4, pounds(2000)},
        {"several policies", 2740, 31452.75, 0.22, 0.4, TExact::Fraction(251906621545, 63114211936)},
        {"slices of a ninth", 9000, 29400, 0.22, 0.4, TExact::Fraction(9000, 9)},
        {"slices equal to the gains", 5000, 29400, 0.22, 0.4, pounds(5000)},
        {"slices above the gains", 1000, 29400, 0.22, 0.4, pounds(4000)},
        {"negative gains", -3000, 29400, 0.22, 0.4, pounds(500)},
        {"higher rate below the basic", 10000, 29400, 0.4, 0.22, pounds(2500)},
        {"limit below 0", 10000, -100, 0.22, 0.4, pounds(2500)},
        {"higher rate below 0", 10000, 29400, 0.22, -0.4, pounds(2500)},
        {"no slices", 10000, 29400, 0.22, 0.4, TExact()},
    };
    int worked = 0, heldCommon = 0, positive = 0;
    for (const TShape& s : shapes) {
        SCOPED_TRACE(s.What);
        TTopSliceInput in;
        in.TotalGains = pounds(s.Gains);
        in.TotalSlices = s.Slices;
        in.NumberOfSlices = s.Slices.Sign() != 0 ? in.TotalGains / s.Slices : TExact();
        in.BasicRateLimit = pounds(s.Limit);
        in.BasicRate = pounds(s.BasicRate);
        in.HigherRate = pounds(s.HigherRate);
        engine::TTopSliceRelief shared(in);
        const long long over = rtl::TCommonExact::CommonOver(1, in.NumberOfSlices);
        const rtl::TCommonExact::TScope scope(over > 1 ? over * 100 : 1);
        const bool common = over != 0 && shared.HoldCommon();
        // Incomes about the limit, the limit with the slices, and the
        // threshold where the gains above the limit catch the income.
        for (double income : {0.0, 20000.0, 29400.0, 31452.75, 33000.0, 36000.0, 39400.0, 40000.01, 60000.0, 150000.0,
                              9999999999.99})
            for (double deductions : {0.0, 4535.0, 10000.005, -250.0}) {
                TTopSliceInput at = in;
                at.IncomeExcludingLumpSums = pounds(income);
                at.DeductionsExcludingGifts = pounds(deductions);
                const TExact want = engine::TopSlice(at).Relief;
                const TExact got = shared.Of(at.IncomeExcludingLumpSums, at.DeductionsExcludingGifts);
                EXPECT_EQ(got.Text(), want.Text()) << income << " less " << deductions;
                const unsigned long before = rtl::TFastExact::Overflows();
                const rtl::TFastExact fast = shared.Of(rtl::TFastExact(at.IncomeExcludingLumpSums),
                                                        rtl::TFastExact(at.DeductionsExcludingGifts));
                if (rtl::TFastExact::Overflows() == before) {
                    EXPECT_EQ(fast.Exact().Text(), want.Text()) << income << " less " << deductions;
                    ++worked;
                }
                if (common) {
                    const unsigned long misfits = rtl::TCommonExact::Misfits();
                    const rtl::TCommonExact held = shared.Of(rtl::TCommonExact(at.IncomeExcludingLumpSums),
                                                             rtl::TCommonExact(at.DeductionsExcludingGifts));
                    if (rtl::TCommonExact::Misfits() == misfits) {
                        EXPECT_EQ(held.Exact().Text(), want.Text()) << income << " less " << deductions << " (common)";
                        ++heldCommon;
                    }
                }
                positive += want.Sign() > 0;
            }
    }
    EXPECT_GT(worked, 350);
    EXPECT_GT(heldCommon, 250);
    EXPECT_GT(positive, 60);
}
