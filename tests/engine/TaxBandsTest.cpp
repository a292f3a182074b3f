// Tax by bands: each kind's taxable amount spread over the starting, the
// extended basic and the higher band, kind after kind, at 2001-02 rates.
#include <gtest/gtest.h>

#include <random>

#include "engine/income/TTAXBANDS.h"

using namespace engine;

namespace {

constexpr double kBasicBand = 29400 - 1880;   // "F10" - "F7"

TBandInput Taxable(double N, double S, double V, double L, double G, double extension = 0) {
    TBandInput in;
    in.StartingRateBand = 1880;
    in.ExtendedBasicRateBand = kBasicBand + extension;
    in.NonSavings = N;
    in.Savings = S;
    in.Dividends = V;
    in.LumpSums = L;
    in.GainsTreatedAsPaid = G;
    in.StartingRate = 0.10;
    in.LowerRate = 0.20;
    in.BasicRate = 0.22;
    in.DividendUpperRate = 0.325;
    in.HigherRate = 0.40;
    return in;
}

struct Shares {
    double Starting, Basic, Higher;
};

void ExpectShare(const TBandShare& s, Shares e, const char* kind) {
    SCOPED_TRACE(kind);
    EXPECT_NEAR(s.InStartingBand, e.Starting, 1e-9);
    EXPECT_NEAR(s.InBasicBand, e.Basic, 1e-9);
    EXPECT_NEAR(s.InHigherBand, e.Higher, 1e-9);
}

}  // namespace

TEST(TaxBands, NonSavingsIncomeInTheThreeBands) {
    struct Case {
        double N;
        Shares Bands;
        double Tax;
    };
    const Case cases[] = {
        {1000, {1000, 0, 0}, 100},
        {1880, {1880, 0, 0}, 188},
        {10000, {1880, 8120, 0}, 188 + 1786.40},
        {29400, {1880, 27520, 0}, 188 + 6054.40},
        // 35,000: 1,880 at 10%, 27,520 at 22%, 5,600 at 40%.
        {35000, {1880, 27520, 5600}, 188 + 6054.40 + 2240},
    };
    for (const Case& c : cases) {
        const TBandSpread r = SpreadKindsOverBands(Taxable(c.N, 0, 0, 0, 0));
        ExpectShare(r.NonSavings, c.Bands, "non-savings");
        EXPECT_NEAR(r.NonSavingsStartingRateTax, c.Bands.Starting * 0.10, 1e-9);
        EXPECT_NEAR(r.NonSavingsBasicRateTax, c.Bands.Basic * 0.22, 1e-9);
        EXPECT_NEAR(r.NonSavingsHigherRateTax, c.Bands.Higher * 0.40, 1e-9);
        EXPECT_NEAR(r.TotalTaxByBands, c.Tax, 1e-9) << c.N;
    }
}

TEST(TaxBands, EachKindTakesWhatTheKindsBeforeItLeft) {
    struct Case {
        const char* Name;
        TBandInput In;
        Shares NonSavings, Savings, Dividends, LumpSums, TaxedGains;
        double Tax;
    };
    const Case cases[] = {
        // Savings take the 880 of the band that non-savings left, at 10%,
        // and the rest at the lower rate: 100 + 88 + 224.
        {"savings in the starting band", Taxable(1000, 2000, 0, 0, 0),
         {1000, 0, 0}, {880, 1120, 0}, {}, {}, {}, 412},
        // Non-savings fill the starting band: savings start at 20%.
        {"savings after a full starting band", Taxable(5000, 1000, 0, 0, 0),
         {1880, 3120, 0}, {0, 1000, 0}, {}, {}, {}, 188 + 686.40 + 200},
        // 1,400 of the basic band left: 280 at 20%, 1,600 at 40%.
        {"savings into the higher band", Taxable(28000, 3000, 0, 0, 0),
         {1880, 26120, 0}, {0, 1400, 1600}, {}, {}, {}, 188 + 5746.40 + 280 + 640},
        // Dividends bear 10% in the starting and the basic band alike.
        {"dividends at the ordinary rate", Taxable(0, 0, 5000, 0, 0),
         {}, {}, {1880, 3120, 0}, {}, {}, 500},
        // With the bands full, dividends bear the upper rate: 2,000 x 32.5%.
        {"dividends at the upper rate", Taxable(29400, 0, 2000, 0, 0),
         {1880, 27520, 0}, {}, {0, 0, 2000}, {}, {}, 188 + 6054.40 + 650},
        {"dividends across the basic limit", Taxable(28000, 0, 3000, 0, 0),
         {1880, 26120, 0}, {}, {0, 1400, 1600}, {}, {}, 188 + 5746.40 + 140 + 520},
        // Lump sums come after dividends: 20,000 + 9,400 fill the bands, so
        // the whole 5,000 is taxed at 40%.
        {"lump sums after dividends", Taxable(20000, 0, 9400, 5000, 0),
         {1880, 18120, 0}, {}, {0, 9400, 0}, {0, 0, 5000}, {}, 188 + 3986.40 + 940 + 2000},
        {"lump sums in the starting band", Taxable(0, 0, 0, 3000, 0),
         {}, {}, {}, {1880, 1120, 0}, {}, 188 + 246.40},
        // Gains with tax treated as paid in the starting band bear 22%, not 10%.
        {"taxed gains in the starting band", Taxable(0, 0, 0, 0, 1000),
         {}, {}, {}, {}, {1000, 0, 0}, 220},
        {"taxed gains last, into the higher band", Taxable(29000, 0, 0, 0, 1000),
         {1880, 27120, 0}, {}, {}, {}, {0, 400, 600}, 188 + 5966.40 + 88 + 240},
        {"nothing taxable", Taxable(0, 0, 0, 0, 0), {}, {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBandSpread r = SpreadKindsOverBands(c.In);
        ExpectShare(r.NonSavings, c.NonSavings, "non-savings");
        ExpectShare(r.Savings, c.Savings, "savings");
        ExpectShare(r.Dividends, c.Dividends, "dividends");
        ExpectShare(r.LumpSums, c.LumpSums, "lump sums");
        ExpectShare(r.TaxedGains, c.TaxedGains, "taxed gains");
        EXPECT_NEAR(r.TotalTaxByBands, c.Tax, 1e-9);
    }
}

TEST(TaxBands, TheExtendedBasicBandLowersHigherRateTax) {
    // Gift aid of 780 net is 1,000 gross (/ 0.78): the basic band widens by
    // 1,000, so 1,000 of the income moves from 40% to 22%.
    const TBandSpread plain = SpreadKindsOverBands(Taxable(35000, 0, 0, 0, 0));
    const TBandSpread widened = SpreadKindsOverBands(Taxable(35000, 0, 0, 0, 0, 780 / 0.78));
    ExpectShare(widened.NonSavings, {1880, 28520, 4600}, "non-savings");
    EXPECT_NEAR(plain.TotalTaxByBands - widened.TotalTaxByBands, 1000 * (0.40 - 0.22), 1e-6);
    // The widened band also keeps dividends at the ordinary rate.
    const TBandSpread dividends = SpreadKindsOverBands(Taxable(29400, 0, 1500, 0, 0, 1000));
    ExpectShare(dividends.Dividends, {0, 1000, 500}, "dividends");
}

// Whatever the amounts: each kind lands whole in the bands, the bands are
// never overfilled, and nothing reaches the higher band while the bands
// have room.
TEST(TaxBands, AmountsInTheBandsAddUpToTheTaxableAmounts) {
    std::mt19937 rng(5042002);
    std::uniform_int_distribution<int> pence(0, 2500000);
    auto amount = [&] { return rng() % 3 == 0 ? 0.0 : pence(rng) / 100.0; };
    for (int i = 0; i < 2000; ++i) {
        const TBandInput in = Taxable(amount(), amount(), amount(), amount(), amount(), rng() % 2 ? amount() : 0);
        const TBandSpread r = SpreadKindsOverBands(in);
        const std::pair<const TBandShare*, double> kinds[] = {
            {&r.NonSavings, in.NonSavings}, {&r.Savings, in.Savings}, {&r.Dividends, in.Dividends},
            {&r.LumpSums, in.LumpSums}, {&r.TaxedGains, in.GainsTreatedAsPaid}};
        double starting = 0, basic = 0, higher = 0;
        for (const auto& [share, taxable] : kinds) {
            ASSERT_NEAR(share->InStartingBand + share->InBasicBand + share->InHigherBand, taxable, 1e-6) << i;
            ASSERT_GE(share->InStartingBand, 0);
            ASSERT_GE(share->InBasicBand, 0);
            ASSERT_GE(share->InHigherBand, 0);
            starting += share->InStartingBand;
            basic += share->InBasicBand;
            higher += share->InHigherBand;
        }
        ASSERT_LE(starting, in.StartingRateBand + 1e-6);
        ASSERT_LE(basic, in.ExtendedBasicRateBand + 1e-6);
        if (higher > 0) {
            ASSERT_NEAR(starting, in.StartingRateBand, 1e-6);
            ASSERT_NEAR(basic, in.ExtendedBasicRateBand, 1e-6);
        }
        const double taxes = r.NonSavingsStartingRateTax + r.NonSavingsBasicRateTax + r.NonSavingsHigherRateTax +
                             r.SavingsStartingRateTax + r.SavingsLowerRateTax + r.SavingsHigherRateTax +
                             r.DividendOrdinaryRateTax + r.DividendUpperRateTax + r.LumpSumsStartingRateTax +
                             r.LumpSumsBasicRateTax + r.LumpSumsHigherRateTax + r.TaxedGainsBasicRateTax +
                             r.TaxedGainsHigherRateTax;
        ASSERT_NEAR(r.TotalTaxByBands, taxes, 1e-6);
    }
}
