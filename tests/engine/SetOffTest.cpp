// The set-off of deductions and allowances against the six kinds of income.
#include <gtest/gtest.h>

#include <random>

#include "engine/income/TSETOFFDEDS.h"

using namespace engine;

namespace {

struct SetOffCase {
    const char* Name;
    TSetOffInput In;
    // Expected taxable amounts, and the deductions left for the surplus
    // allowance and notional tax steps.
    double NonSavings, LumpSums, Savings, Dividends, NonRepayable, Gains, LeftAfterSavings;
};

TSetOffInput Kinds(double NS, double LS, double SV, double DV, double NR, double GP, double D) {
    TSetOffInput in;
    in.NonSavings = NS;
    in.LumpSumsAndGains = LS;
    in.Savings = SV;
    in.Dividends = DV;
    in.NonRepayableTax = NR;
    in.GainsTaxTreatedAsPaid = GP;
    in.Deductions = D;
    in.StartingRateBand = 1880;
    return in;
}

}  // namespace

TEST(SetOff, DeductionsGoAgainstTheKindsInTheFixedOrder) {
    const SetOffCase cases[] = {
        {"no deductions: every kind taxable as it is", Kinds(12000, 3000, 800, 900, 200, 1000, 0),
         12000, 3000, 800, 900, 200, 1000, 0},
        // 10,000 - 4,535 = 5,465; nothing is left over for the savings.
        {"personal allowance against non-savings", Kinds(10000, 0, 500, 0, 0, 0, 4535),
         5465, 0, 500, 0, 0, 0, 0},
        // NS below the band: the 3,000 of lump sums go first, then 500 of NS.
        {"non-savings below the band: lump sums first", Kinds(1000, 3000, 0, 0, 0, 0, 3500),
         500, 0, 0, 0, 0, 0, 0},
        // 4,120 above the band, then 2,000 of lump sums, then 880 of the band.
        {"above the band, then lump sums, then the band", Kinds(6000, 2000, 0, 0, 0, 0, 7000),
         1000, 0, 0, 0, 0, 0, 0},
        // NS exactly the band: the deductions take lump sums and keep the band.
        {"non-savings in the band kept before lump sums", Kinds(1880, 5000, 0, 0, 0, 0, 2000),
         1880, 3000, 0, 0, 0, 0, 0},
        // 6,000 - 3,000 of NS leaves 3,000: savings 2,000, then 1,000 of dividends.
        {"allowances exceed non-savings: savings then dividends", Kinds(3000, 0, 2000, 1500, 400, 1000, 6000),
         0, 0, 0, 500, 400, 1000, 1000},
        // 2,700 - 1,000 = 1,700: savings 500, dividends 500, non-repayable 400, gains 300.
        {"deductions reach the gains with tax treated as paid", Kinds(1000, 0, 500, 500, 400, 1000, 2700),
         0, 0, 0, 0, 0, 700, 1200},
        {"deductions larger than the total income", Kinds(2000, 500, 300, 200, 100, 100, 10000),
         0, 0, 0, 0, 0, 0, 7200},
    };
    for (const SetOffCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSetOff r = SetOffDeductions(c.In);
        EXPECT_DOUBLE_EQ(r.TaxableNonSavingsIncome, c.NonSavings);
        EXPECT_DOUBLE_EQ(r.TaxableLumpSumsAndGains, c.LumpSums);
        EXPECT_DOUBLE_EQ(r.TaxableSavingsIncome, c.Savings);
        EXPECT_DOUBLE_EQ(r.TaxableDividendIncome, c.Dividends);
        EXPECT_DOUBLE_EQ(r.TaxableNonRepayableTaxIncome, c.NonRepayable);
        EXPECT_DOUBLE_EQ(r.TaxableGainsTaxTreatedAsPaid, c.Gains);
        EXPECT_DOUBLE_EQ(r.DeductionsLeftAfterSavings, c.LeftAfterSavings);
    }
}

TEST(SetOff, WorkingFiguresOfTheBandStep) {
    // NS 6,000, LS 2,000, D 7,000 against a band of 1,880.
    const TSetOff r = SetOffDeductions(Kinds(6000, 2000, 0, 0, 0, 0, 7000));
    EXPECT_DOUBLE_EQ(r.NonSavingsAboveStartingBand, 4120);
    EXPECT_DOUBLE_EQ(r.StartingBandUnusedByNonSavings, 0);
    EXPECT_DOUBLE_EQ(r.DeductionsLeftAfterNonSavingsAboveBand, 2880);
    EXPECT_DOUBLE_EQ(r.NonSavingsAboveBandAfterDeductions, 0);
    EXPECT_DOUBLE_EQ(r.DeductionsLeftAfterLumpSums, 880);
    EXPECT_DOUBLE_EQ(r.BandPlusNonSavingsLeft, 1880);
    EXPECT_DOUBLE_EQ(r.BandShortfall, 880);
    EXPECT_DOUBLE_EQ(r.NonSavingsAndLumpSums, 8000);
    EXPECT_DOUBLE_EQ(r.DeductionsLeftAfterNonSavings, 0);
}

// Whatever the amounts, the set-off takes exactly the deductions from the
// income, never more than a kind holds, and leaves what the kinds after
// savings did not absorb.
TEST(SetOff, TakesExactlyTheDeductionsFromTheIncome) {
    std::mt19937 rng(20012002);
    std::uniform_int_distribution<int> pence(0, 4000000);
    auto amount = [&](int scale) { return (pence(rng) / scale) / 100.0; };
    for (int i = 0; i < 2000; ++i) {
        // Some kinds left at 0 now and then, and deductions of every size.
        auto kind = [&] { return rng() % 4 == 0 ? 0.0 : amount(1 + static_cast<int>(rng() % 20)); };
        const TSetOffInput in = Kinds(kind(), kind(), kind(), kind(), kind(), kind(), amount(1 + rng() % 8));
        const TSetOff r = SetOffDeductions(in);
        const double income = in.NonSavings + in.LumpSumsAndGains + in.Savings + in.Dividends + in.NonRepayableTax +
                              in.GainsTaxTreatedAsPaid;
        const double taxable = r.TaxableNonSavingsIncome + r.TaxableLumpSumsAndGains + r.TaxableSavingsIncome +
                               r.TaxableDividendIncome + r.TaxableNonRepayableTaxIncome + r.TaxableGainsTaxTreatedAsPaid;
        ASSERT_NEAR(taxable, std::max(income - in.Deductions, 0.0), 1e-6) << "case " << i;
        ASSERT_LE(r.TaxableNonSavingsIncome, in.NonSavings + 1e-9);
        ASSERT_LE(r.TaxableLumpSumsAndGains, in.LumpSumsAndGains + 1e-9);
        ASSERT_LE(r.TaxableSavingsIncome, in.Savings + 1e-9);
        ASSERT_LE(r.TaxableDividendIncome, in.Dividends + 1e-9);
        ASSERT_LE(r.TaxableNonRepayableTaxIncome, in.NonRepayableTax + 1e-9);
        ASSERT_LE(r.TaxableGainsTaxTreatedAsPaid, in.GainsTaxTreatedAsPaid + 1e-9);
        ASSERT_NEAR(r.DeductionsLeftAfterSavings,
                    std::max(in.Deductions - in.NonSavings - in.LumpSumsAndGains - in.Savings, 0.0), 1e-6);
        // The part of the starting band that non-savings income keeps: all
        // of it unless the deductions outrun the lump sums and what lies above.
        const double keptInBand = std::min(in.NonSavings, in.StartingRateBand);
        if (in.Deductions <= r.NonSavingsAboveStartingBand + in.LumpSumsAndGains) {
            ASSERT_NEAR(std::min(r.TaxableNonSavingsIncome, in.StartingRateBand), keptInBand, 1e-6);
        }
    }
}
