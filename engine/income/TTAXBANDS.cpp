/*
 * Works out the income tax by bands. The band widths and rates come from TVaria, the band
 * extensions from the return and other steps, and the taxable amounts from the set-off of
 * TSETOFFDEDS; BandInput gathers them and SpreadKindsOverBands turns them into one spread, which
 * Exact keeps in FSpread. Nearly all the figures about bands and taxes are read from that spread
 * and turned into double at the last moment, so whichever getter is called first pays for the
 * work. TotalTaxByBands is the exception in being added up in whole pence from the lines of tax.
 */
#include "engine/income/TTAXBANDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/FastForm.h"
#include "engine/driver/MemberLists.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

// ------------------------------------------------------------------ bands

double TTAXBANDS::StartingRateBand() const { return Engine.TVaria.F7; }
// F10 is measured from zero and so includes the starting band, which is taken off here: with F7 at
// 2,000 and F10 at 30,000 the basic band is 28,000 wide.
double TTAXBANDS::BasicRateBand() const { return rtl::ExactSum({Engine.TVaria.F10, -Engine.TVaria.F7}); }
double TTAXBANDS::DeficiencyRelief() const { return Doc().Income.Savings.LifeInsurance.DeficiencyRelief; }
double TTAXBANDS::PensionBandExtension() const { return Engine.TPenCont.ReliefAtSourceContributions(); }
double TTAXBANDS::GiftAidBandExtension() const { return Engine.TOthouts.GiftAidGross(); }
double TTAXBANDS::ExtendedBasicRateBand() const {
    // The band as the summary shows it: the basic band and the one line of
    // its three extensions, in whole pence; the bands are filled from it.
    return FExtendedBasicRateBand.Get([this] {
        // The three extensions are added exactly before they become one line in pence. Rounded
        // singly to the nearest penny, three parts of 10.004 would give 30.00, whereas their sum,
        // 30.012, gives 30.01. The exact getters of the two steps are used for this, not
        // PensionBandExtension and GiftAidBandExtension, so a change made only in those two does
        // not reach the band.
        return rtl::AddPence({BasicRateBand(), rtl::PoundsOf(rtl::TExact(DeficiencyRelief()) +
                                                            Engine.TPenCont.ExactReliefAtSourceContributions() +
                                                            Engine.TOthouts.ExactGiftAidGross())});
    });
}

// ------------------------------------------------------------------ rates

double TTAXBANDS::StartingRate() const { return Engine.TVaria.C7; }
// Several getters share one rate key: C7 serves four of them, C9 three and C11 four. BandInput
// reads the keys directly, so giving one of these getters a key of its own would change the rate
// reported but not the tax.
double TTAXBANDS::SavingsStartingRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::DividendOrdinaryRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::LumpSumsStartingRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::LowerRate() const { return Engine.TVaria.C8; }
double TTAXBANDS::BasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::LumpSumsBasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::TaxedGainsBasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::DividendUpperRate() const { return Engine.TVaria.C10; }
double TTAXBANDS::HigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::SavingsHigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::LumpSumsHigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::TaxedGainsHigherRate() const { return Engine.TVaria.C11; }

// ------------------------------------------------------- taxable amounts

double TTAXBANDS::NonSavingsAndNonRepayable() const {
    // Income with non-repayable tax has its deductions set off separately, after the dividends,
    // yet shares the bands with non-savings income. BandInput makes the same sum from the exact
    // figures; the two must go on adding the same pair.
    return rtl::ExactSum(
        {Engine.TSETOFFDEDS.TaxableNonSavingsIncome(), Engine.TSETOFFDEDS.TaxableNonRepayableTaxIncome()});
}
double TTAXBANDS::TaxableSavings() const { return Engine.TSETOFFDEDS.TaxableSavingsIncome(); }
double TTAXBANDS::TaxableDividends() const { return Engine.TSETOFFDEDS.TaxableDividendIncome(); }
double TTAXBANDS::TaxableLumpSums() const { return Engine.TSETOFFDEDS.TaxableLumpSumsAndGains(); }
double TTAXBANDS::TaxableGainsTreatedAsPaid() const { return Engine.TSETOFFDEDS.TaxableGainsTaxTreatedAsPaid(); }

namespace {

// The inputs of the spread as figures of type N (rtl::TExact, or its 64-bit
// form, which counts any figure that does not fit it).
template <class N>
TBandInputOf<N> BandInput(const TTAXBANDS& Bands, const TBrenmor& E) {
    // The band widths are taken through the getters, so the extended band arrives already in whole
    // pence, while the taxable amounts below come from the exact set-off and may hold fractions of
    // a penny.
    TBandInputOf<N> in;
    in.StartingRateBand = N(Bands.StartingRateBand());
    in.ExtendedBasicRateBand = N(Bands.ExtendedBasicRateBand());
    // One set-off serves the five kinds.
    const TSetOffOf<rtl::TExact>& s = E.TSETOFFDEDS.Exact();
    // Added as TExact and converted once, so only the sum has to fit the 64-bit form.
    in.NonSavings = N(s.TaxableNonSavingsIncome + s.TaxableNonRepayableTaxIncome);
    in.Savings = N(s.TaxableSavingsIncome);
    in.Dividends = N(s.TaxableDividendIncome);
    in.LumpSums = N(s.TaxableLumpSumsAndGains);
    in.GainsTreatedAsPaid = N(s.TaxableGainsTaxTreatedAsPaid);
    // Five rates serve all the kinds. There is no separate input for the ordinary rate of
    // dividends, which has the same key as the starting rate.
    in.StartingRate = N(E.TVaria.C7);
    in.LowerRate = N(E.TVaria.C8);
    in.BasicRate = N(E.TVaria.C9);
    in.DividendUpperRate = N(E.TVaria.C10);
    in.HigherRate = N(E.TVaria.C11);
    return in;
}

// A spread worked in the 64-bit form as exact values, figure by figure.
TBandShareOf<rtl::TExact> ExactShare(const TBandShareOf<rtl::TFastExact>& S) {
    // The assertion stops the build when a figure is added to the share and not converted here. It
    // does not check the order: the values below are matched to the members by position, and as
    // they are all of one type, two swapped lines would compile and put each figure under the
    // other's name.
    static_assert(MemberCount<TBandShareOf<rtl::TFastExact>>() == 6, "every figure of a share is converted");
    return {rtl::TExact(S.InStartingBand), rtl::TExact(S.AboveStartingBand), rtl::TExact(S.InBasicBand),
            rtl::TExact(S.InHigherBand),   rtl::TExact(S.StartingBandLeft),  rtl::TExact(S.BasicBandLeft)};
}
TBandSpreadOf<rtl::TExact> ExactSpread(const TBandSpreadOf<rtl::TFastExact>& S) {
    // The shares (one base of five) and the fourteen taxes.
    static_assert(MemberCount<TBandSharesOf<rtl::TFastExact>>() == 5, "every share of the spread is converted");
    // Fifteen is the base holding the shares plus fourteen taxes: three for non-savings, three for
    // savings, two for dividends, three for lump sums, two for taxed gains, and the total.
    static_assert(MemberCount<TBandSpreadOf<rtl::TFastExact>>() == 15, "every figure of the spread is converted");
    using rtl::TExact;
    // The inner braces fill the base with its five shares, and the taxes follow in the order of
    // their declaration. As in ExactShare, only the number is checked, so a reordering of the
    // struct has to be repeated here.
    return {{ExactShare(S.NonSavings), ExactShare(S.Savings), ExactShare(S.Dividends), ExactShare(S.LumpSums),
             ExactShare(S.TaxedGains)},
            TExact(S.NonSavingsStartingRateTax),
            TExact(S.NonSavingsBasicRateTax),
            TExact(S.NonSavingsHigherRateTax),
            TExact(S.SavingsStartingRateTax),
            TExact(S.SavingsLowerRateTax),
            TExact(S.SavingsHigherRateTax),
            TExact(S.DividendOrdinaryRateTax),
            TExact(S.DividendUpperRateTax),
            TExact(S.LumpSumsStartingRateTax),
            TExact(S.LumpSumsBasicRateTax),
            TExact(S.LumpSumsHigherRateTax),
            TExact(S.TaxedGainsBasicRateTax),
            TExact(S.TaxedGainsHigherRateTax),
            TExact(S.TotalTaxByBands)};
}

}  // namespace

// Gathered afresh on each call and not kept with the spread.
TBandInputOf<rtl::TExact> TTAXBANDS::Input() const { return BandInput<rtl::TExact>(*this, Engine); }

// The reference points into the memo, so callers should read from it at once and not hold it
// across a reset.
const TBandSpreadOf<rtl::TExact>& TTAXBANDS::Exact() const {
    return FSpread.Ref([this] {
        // The lambda is generic so that the same spread can be worked in the 64-bit form or in
        // TExact; the argument serves only to name the type. ExactSpread turns a 64-bit result
        // into the type that is kept, so the getters never see which form was used. BandInput and
        // SpreadKindsOverBands must therefore not behave differently for the two types.
        return InFastFormFirst(
            [this](auto type) { return SpreadKindsOverBands(BandInput<typename decltype(type)::type>(*this, Engine)); },
            ExactSpread);
    });
}

// ------------------------------------------------------------ non-savings

double TTAXBANDS::NonSavingsInStartingBand() const { return Exact().NonSavings.InStartingBand.ToDouble(); }
// This getter and those like it round one exact figure to the nearest double. To add several
// figures, take them from Exact() and convert the sum, as DividendsAtOrdinaryRate does, so that
// rounding happens once.
double TTAXBANDS::NonSavingsAboveStartingBand() const { return Exact().NonSavings.AboveStartingBand.ToDouble(); }
double TTAXBANDS::NonSavingsInBasicBand() const { return Exact().NonSavings.InBasicBand.ToDouble(); }
double TTAXBANDS::NonSavingsInHigherBand() const { return Exact().NonSavings.InHigherBand.ToDouble(); }
double TTAXBANDS::StartingBandLeftAfterNonSavings() const { return Exact().NonSavings.StartingBandLeft.ToDouble(); }
double TTAXBANDS::BasicBandLeftAfterNonSavings() const { return Exact().NonSavings.BasicBandLeft.ToDouble(); }
double TTAXBANDS::NonSavingsStartingRateTax() const { return Exact().NonSavingsStartingRateTax.ToDouble(); }
double TTAXBANDS::NonSavingsBasicRateTax() const { return Exact().NonSavingsBasicRateTax.ToDouble(); }
double TTAXBANDS::NonSavingsHigherRateTax() const { return Exact().NonSavingsHigherRateTax.ToDouble(); }

// ---------------------------------------------------------------- savings

double TTAXBANDS::SavingsInStartingBand() const { return Exact().Savings.InStartingBand.ToDouble(); }
double TTAXBANDS::SavingsAboveStartingBand() const { return Exact().Savings.AboveStartingBand.ToDouble(); }
double TTAXBANDS::SavingsInBasicBand() const { return Exact().Savings.InBasicBand.ToDouble(); }
double TTAXBANDS::SavingsInHigherBand() const { return Exact().Savings.InHigherBand.ToDouble(); }
double TTAXBANDS::StartingBandLeftAfterSavings() const { return Exact().Savings.StartingBandLeft.ToDouble(); }
double TTAXBANDS::BasicBandLeftAfterSavings() const { return Exact().Savings.BasicBandLeft.ToDouble(); }
double TTAXBANDS::SavingsStartingRateTax() const { return Exact().SavingsStartingRateTax.ToDouble(); }
// Savings have a lower-rate tax where other kinds have a basic-rate one. BasicRateTax therefore
// leaves savings out, and TotalTaxByBands adds this figure as a line of its own.
double TTAXBANDS::SavingsLowerRateTax() const { return Exact().SavingsLowerRateTax.ToDouble(); }
double TTAXBANDS::SavingsHigherRateTax() const { return Exact().SavingsHigherRateTax.ToDouble(); }

// -------------------------------------------------------------- dividends

double TTAXBANDS::DividendsInStartingBand() const { return Exact().Dividends.InStartingBand.ToDouble(); }
double TTAXBANDS::DividendsAboveStartingBand() const { return Exact().Dividends.AboveStartingBand.ToDouble(); }
double TTAXBANDS::DividendsInBasicBand() const { return Exact().Dividends.InBasicBand.ToDouble(); }
double TTAXBANDS::DividendsInHigherBand() const { return Exact().Dividends.InHigherBand.ToDouble(); }
double TTAXBANDS::StartingBandLeftAfterDividends() const { return Exact().Dividends.StartingBandLeft.ToDouble(); }
double TTAXBANDS::BasicBandLeftAfterDividends() const { return Exact().Dividends.BasicBandLeft.ToDouble(); }
double TTAXBANDS::DividendsAtOrdinaryRate() const {
    const TBandSpreadOf<rtl::TExact>& s = Exact();
    // Dividends within either band bear the one ordinary rate, so the two parts are joined: 1,500
    // in the starting band and 8,000 in the basic band give 9,500.
    return (s.Dividends.InStartingBand + s.Dividends.InBasicBand).ToDouble();
}
double TTAXBANDS::DividendOrdinaryRateTax() const { return Exact().DividendOrdinaryRateTax.ToDouble(); }
double TTAXBANDS::DividendUpperRateTax() const { return Exact().DividendUpperRateTax.ToDouble(); }

// ------------------------------------------------------ lump sums and gains

double TTAXBANDS::LumpSumsInStartingBand() const { return Exact().LumpSums.InStartingBand.ToDouble(); }
double TTAXBANDS::LumpSumsAboveStartingBand() const { return Exact().LumpSums.AboveStartingBand.ToDouble(); }
double TTAXBANDS::LumpSumsInBasicBand() const { return Exact().LumpSums.InBasicBand.ToDouble(); }
double TTAXBANDS::LumpSumsInHigherBand() const { return Exact().LumpSums.InHigherBand.ToDouble(); }
double TTAXBANDS::StartingBandLeftAfterLumpSums() const { return Exact().LumpSums.StartingBandLeft.ToDouble(); }
double TTAXBANDS::BasicBandLeftAfterLumpSums() const { return Exact().LumpSums.BasicBandLeft.ToDouble(); }
double TTAXBANDS::LumpSumsStartingRateTax() const { return Exact().LumpSumsStartingRateTax.ToDouble(); }
double TTAXBANDS::LumpSumsBasicRateTax() const { return Exact().LumpSumsBasicRateTax.ToDouble(); }
double TTAXBANDS::LumpSumsHigherRateTax() const { return Exact().LumpSumsHigherRateTax.ToDouble(); }

// --------------------------------------------- gains with tax treated as paid

double TTAXBANDS::TaxedGainsInStartingBand() const { return Exact().TaxedGains.InStartingBand.ToDouble(); }
double TTAXBANDS::TaxedGainsAboveStartingBand() const { return Exact().TaxedGains.AboveStartingBand.ToDouble(); }
double TTAXBANDS::TaxedGainsInBasicBand() const { return Exact().TaxedGains.InBasicBand.ToDouble(); }
double TTAXBANDS::TaxedGainsInHigherBand() const { return Exact().TaxedGains.InHigherBand.ToDouble(); }
double TTAXBANDS::TaxedGainsAtBasicRate() const {
    const TBandSpreadOf<rtl::TExact>& s = Exact();
    // These gains have no starting-rate tax in the spread, so the part that falls in the starting
    // band counts at the basic rate as well: 1,000 there and 4,000 in the basic band give 5,000.
    return (s.TaxedGains.InStartingBand + s.TaxedGains.InBasicBand).ToDouble();
}
double TTAXBANDS::TaxedGainsBasicRateTax() const { return Exact().TaxedGainsBasicRateTax.ToDouble(); }
double TTAXBANDS::TaxedGainsHigherRateTax() const { return Exact().TaxedGainsHigherRateTax.ToDouble(); }

// ------------------------------------------------------------------ total

double TTAXBANDS::StartingRateTax() const {
    const TBandSpreadOf<rtl::TExact>& s = Exact();
    // Only two kinds belong to this line. Savings and dividends have lines of their own in
    // TotalTaxByBands, and adding their tax here too would count it twice.
    return (s.NonSavingsStartingRateTax + s.LumpSumsStartingRateTax).ToDouble();
}
double TTAXBANDS::BasicRateTax() const {
    const TBandSpreadOf<rtl::TExact>& s = Exact();
    // Three kinds share the line, taxed gains included, and they are added exactly, so the line is
    // brought to pence once and not kind by kind.
    return (s.NonSavingsBasicRateTax + s.LumpSumsBasicRateTax + s.TaxedGainsBasicRateTax).ToDouble();
}
double TTAXBANDS::HigherRateTax() const {
    const TBandSpreadOf<rtl::TExact>& s = Exact();
    // Covers the same three kinds as BasicRateTax. The higher-rate tax on savings and the
    // upper-rate tax on dividends stay out, as they are lines of their own in the total.
    return (s.NonSavingsHigherRateTax + s.LumpSumsHigherRateTax + s.TaxedGainsHigherRateTax).ToDouble();
}

double TTAXBANDS::TotalTaxByBands() const {
    return FTotalTaxByBands.Get([this] {
        const TBandSpreadOf<rtl::TExact>& s = Exact();
        // The thirteen taxes of the spread enter as eight lines: eight of them inside the three
        // joint lines, then three for savings and two for dividends. Each must enter exactly once,
        // so a tax moved into one of the joint getters has to leave this list. Pence are settled
        // per line: non-savings and lump-sum taxes of 10.004 each make a line of 20.008, which is
        // 20.01 to the nearest penny, not 20.00.
        return rtl::AddPence({StartingRateTax(), BasicRateTax(), HigherRateTax(), s.SavingsStartingRateTax.ToDouble(),
                              s.SavingsLowerRateTax.ToDouble(), s.SavingsHigherRateTax.ToDouble(),
                              s.DividendOrdinaryRateTax.ToDouble(), s.DividendUpperRateTax.ToDouble()});
    });
}

// The spread's own total, with no step through whole pence, so it may differ slightly from
// TotalTaxByBands. Two lines of 100.004 and 50.004 count as 150.008 here, but as 150.00 when each
// is first rounded to the nearest penny. The two are not interchangeable where figures must agree
// with the lines shown.
double TTAXBANDS::UnroundedTaxByBands() const { return Exact().TotalTaxByBands.ToDouble(); }

}  // namespace engine
