// Tax by bands: the taxable amount of each kind of income spread over the
// starting-rate band, the basic-rate band (extended by deficiency relief,
// pension contributions paid with relief at source and gift aid) and the
// higher band, kind after kind, and taxed at the kind's rates. The spread
// is worked out once and kept until the next reset of the engine or of its
// position: every figure of the bands reads it, many times over in a
// computation. Amounts in pounds; rates are fractions of the rate table.
//
// The order of the kinds: non-savings (with the income bearing non-repayable
// tax), savings, dividends, lump sums and gains, gains with tax treated as
// paid. Each takes what the kinds before it left of the starting band, then
// of the extended basic band; the rest falls in the higher band.
#pragma once

#include <type_traits>

#include "engine/driver/TaxBase.h"

namespace engine {

// The figures of the bands are of a figure type N: double, or rtl::TExact
// for the exact spread that the figures are read from.

// One kind's place in the bands.
template <class N = double>
struct TBandShareOf {
    N InStartingBand = 0;
    N AboveStartingBand = 0;
    N InBasicBand = 0;
    N InHigherBand = 0;
    N StartingBandLeft = 0;        // what the kind leaves of the starting band
    N BasicBandLeft = 0;           // what it leaves of the extended basic band
};
using TBandShare = TBandShareOf<>;

// Places Amount in what is left of the two bands.
template <class N>
inline TBandShareOf<N> SpreadOverBands(N Amount, N StartingBandLeft, N BasicBandLeft);

template <class N = double>
struct TBandInputOf {
    N StartingRateBand = 0;             // "F7"
    N ExtendedBasicRateBand = 0;
    // The taxable amounts.
    N NonSavings = 0;                   // with the income bearing non-repayable tax
    N Savings = 0;
    N Dividends = 0;
    N LumpSums = 0;
    N GainsTreatedAsPaid = 0;
    // The rates.
    N StartingRate = 0;                 // "C7", also the dividend ordinary rate
    N LowerRate = 0;                    // "C8"
    N BasicRate = 0;                    // "C9"
    N DividendUpperRate = 0;            // "C10"
    N HigherRate = 0;                   // "C11"
};
using TBandInput = TBandInputOf<>;

// The five kinds' places in the bands.
template <class N = double>
struct TBandSharesOf {
    TBandShareOf<N> NonSavings, Savings, Dividends, LumpSums, TaxedGains;
};

template <class N = double>
struct TBandSpreadOf : TBandSharesOf<N> {
    // The thirteen taxes and their total.
    N NonSavingsStartingRateTax = 0, NonSavingsBasicRateTax = 0, NonSavingsHigherRateTax = 0;
    N SavingsStartingRateTax = 0, SavingsLowerRateTax = 0, SavingsHigherRateTax = 0;
    N DividendOrdinaryRateTax = 0, DividendUpperRateTax = 0;
    N LumpSumsStartingRateTax = 0, LumpSumsBasicRateTax = 0, LumpSumsHigherRateTax = 0;
    N TaxedGainsBasicRateTax = 0, TaxedGainsHigherRateTax = 0;
    N TotalTaxByBands = 0;              // unrounded
};
using TBandSpread = TBandSpreadOf<>;

// The five kinds in their order, and their tax. Inline, as the set-off, the
// notional tax and top slicing: foreign tax credit relief works them out for
// every source, and reads few of the figures.
template <class N>
inline TBandSpreadOf<N> SpreadKindsOverBands(const TBandInputOf<N>& In);
// The kinds' places alone, and the total tax by bands of those places (what
// the relief reads of a position).
template <class N>
inline TBandSharesOf<N> SpreadKinds(const TBandInputOf<N>& In);
template <class N>
inline N TotalTaxByBandsOf(const TBandSharesOf<N>& Shares, const TBandInputOf<N>& In);

class TTAXBANDS : public TStep {
public:
    using TStep::TStep;

    // Bands.
    double StartingRateBand() const;        // "F7"
    double BasicRateBand() const;           // "F10" - "F7"
    double DeficiencyRelief() const;        // TLifeInsurance.DeficiencyRelief
    double PensionBandExtension() const;    // TPenCont.ReliefAtSourceContributions
    double GiftAidBandExtension() const;    // TOthouts.GiftAidGross
    double ExtendedBasicRateBand() const;   // the basic band and the three extensions

    // Rates.
    double StartingRate() const;            // "C7"
    double SavingsStartingRate() const;     // "C7"
    double DividendOrdinaryRate() const;    // "C7"
    double LumpSumsStartingRate() const;    // "C7"
    double LowerRate() const;               // "C8"
    double BasicRate() const;               // "C9"
    double LumpSumsBasicRate() const;       // "C9"
    double TaxedGainsBasicRate() const;     // "C9"
    double DividendUpperRate() const;       // "C10"
    double HigherRate() const;              // "C11"
    double SavingsHigherRate() const;       // "C11"
    double LumpSumsHigherRate() const;      // "C11"
    double TaxedGainsHigherRate() const;    // "C11"

    // The taxable amounts of the set-off (TSETOFFDEDS).
    double NonSavingsAndNonRepayable() const;   // taxable non-savings + taxable non-repayable
    double TaxableSavings() const;
    double TaxableDividends() const;
    double TaxableLumpSums() const;
    double TaxableGainsTreatedAsPaid() const;

    // Non-savings income, with the income bearing non-repayable tax.
    double NonSavingsInStartingBand() const;
    double NonSavingsAboveStartingBand() const;
    double NonSavingsInBasicBand() const;
    double NonSavingsInHigherBand() const;
    double StartingBandLeftAfterNonSavings() const;
    double BasicBandLeftAfterNonSavings() const;
    double NonSavingsStartingRateTax() const;   // at "C7"
    double NonSavingsBasicRateTax() const;      // at "C9"
    double NonSavingsHigherRateTax() const;     // at "C11"

    // Savings.
    double SavingsInStartingBand() const;
    double SavingsAboveStartingBand() const;
    double SavingsInBasicBand() const;
    double SavingsInHigherBand() const;
    double StartingBandLeftAfterSavings() const;
    double BasicBandLeftAfterSavings() const;
    double SavingsStartingRateTax() const;      // at "C7"
    double SavingsLowerRateTax() const;         // at "C8"
    double SavingsHigherRateTax() const;        // at "C11"

    // Dividends: at the ordinary rate in the starting and basic bands alike.
    double DividendsInStartingBand() const;
    double DividendsAboveStartingBand() const;
    double DividendsInBasicBand() const;
    double DividendsInHigherBand() const;
    double StartingBandLeftAfterDividends() const;
    double BasicBandLeftAfterDividends() const;
    double DividendsAtOrdinaryRate() const;
    double DividendOrdinaryRateTax() const;     // at "C7"
    double DividendUpperRateTax() const;        // at "C10"

    // Lump sums and gains.
    double LumpSumsInStartingBand() const;
    double LumpSumsAboveStartingBand() const;
    double LumpSumsInBasicBand() const;
    double LumpSumsInHigherBand() const;
    double StartingBandLeftAfterLumpSums() const;
    double BasicBandLeftAfterLumpSums() const;
    double LumpSumsStartingRateTax() const;     // at "C7"
    double LumpSumsBasicRateTax() const;        // at "C9"
    double LumpSumsHigherRateTax() const;       // at "C11"

    // Gains with tax treated as paid: at the basic rate in the starting band too.
    double TaxedGainsInStartingBand() const;
    double TaxedGainsAboveStartingBand() const;
    double TaxedGainsInBasicBand() const;
    double TaxedGainsInHigherBand() const;
    double TaxedGainsAtBasicRate() const;
    double TaxedGainsBasicRateTax() const;      // at "C9"
    double TaxedGainsHigherRateTax() const;     // at "C11"

    // The summary's lines of tax by bands that join kinds: non-savings and
    // lump sums at the starting rate; with the gains at the basic and the
    // higher rates.
    double StartingRateTax() const;
    double BasicRateTax() const;
    double HigherRateTax() const;
    // The thirteen taxes as the summary shows them, on eight lines (the
    // three above and the savings and dividend taxes): the lines in whole
    // pence, added, so that the tax is the total shown and filed.
    double TotalTaxByBands() const;
    // The thirteen taxes added as they are: foreign tax credit relief
    // compares the tax with and without a source on this one footing.
    double UnroundedTaxByBands() const;

    // The inputs as the bound return gives them now, and the spread worked
    // out from them, exact (each getter above is the double nearest its
    // figure), once until the next reset of the engine or of its position.
    TBandInputOf<rtl::TExact> Input() const;
    const TBandSpreadOf<rtl::TExact>& Exact() const;

    void Reset() override {
        FSpread.Reset();
        FTotalTaxByBands.Reset();
        FExtendedBasicRateBand.Reset();
    }

private:
    mutable TMemo<TBandSpreadOf<rtl::TExact>> FSpread;
    mutable TMemo<double> FTotalTaxByBands, FExtendedBasicRateBand;
};

// ------------------------------------------------------------------ inline

template <class N>
[[gnu::always_inline]] inline TBandShareOf<N> SpreadOverBands(N Amount, N StartingBandLeft, N BasicBandLeft) {
    TBandShareOf<N> s;
    // In each band the lesser of the amount and what is left of the band
    // (Min), then what is left beyond it of each, at least 0: one comparison
    // tells which is which.
    if (StartingBandLeft < Amount) {
        s.InStartingBand = StartingBandLeft;
        s.AboveStartingBand = Amount - StartingBandLeft;
    } else {
        s.InStartingBand = Amount;
        s.StartingBandLeft = StartingBandLeft - Amount;
    }
    if (BasicBandLeft < s.AboveStartingBand) {
        s.InBasicBand = BasicBandLeft;
        s.InHigherBand = s.AboveStartingBand - BasicBandLeft;
    } else {
        s.InBasicBand = s.AboveStartingBand;
        s.BasicBandLeft = BasicBandLeft - s.AboveStartingBand;
    }
    return s;
}

// The tax at Rate on Amount in whole pence.
template <class N>
[[gnu::always_inline]] inline N TaxInPence(const N& Amount, const N& Rate) {
    return Amount == N() ? N() : WholePence(Amount) * Rate;
}

template <class N>
[[gnu::always_inline]] inline TBandSharesOf<N> SpreadKinds(const TBandInputOf<N>& In) {
    TBandSharesOf<N> r;
    r.NonSavings = SpreadOverBands(In.NonSavings, In.StartingRateBand, In.ExtendedBasicRateBand);
    r.Savings = SpreadOverBands(In.Savings, r.NonSavings.StartingBandLeft, r.NonSavings.BasicBandLeft);
    r.Dividends = SpreadOverBands(In.Dividends, r.Savings.StartingBandLeft, r.Savings.BasicBandLeft);
    r.LumpSums = SpreadOverBands(In.LumpSums, r.Dividends.StartingBandLeft, r.Dividends.BasicBandLeft);
    r.TaxedGains = SpreadOverBands(In.GainsTreatedAsPaid, r.LumpSums.StartingBandLeft, r.LumpSums.BasicBandLeft);
    return r;
}

// The thirteen taxes added: each rate once, on the whole pence of every
// amount it taxes (the amount in its band as shown, as each tax by kind
// takes it), which is their sum exactly.
template <class N>
[[gnu::always_inline]] inline N TotalTaxByBandsOf(const TBandSharesOf<N>& r, const TBandInputOf<N>& In) {
    auto pence = [](const N& Amount) { return Amount == N() ? N() : WholePence(Amount); };
    auto taxOn = [](const N& Pence, const N& Rate) { return Pence == N() ? N() : Pence * Rate; };
    const N starting = pence(r.NonSavings.InStartingBand) + pence(r.Savings.InStartingBand) +
                       pence(r.Dividends.InStartingBand + r.Dividends.InBasicBand) + pence(r.LumpSums.InStartingBand);
    const N lower = pence(r.Savings.InBasicBand);
    const N basic = pence(r.NonSavings.InBasicBand) + pence(r.LumpSums.InBasicBand) +
                    pence(r.TaxedGains.InStartingBand + r.TaxedGains.InBasicBand);
    const N upper = pence(r.Dividends.InHigherBand);
    const N higher = pence(r.NonSavings.InHigherBand) + pence(r.Savings.InHigherBand) +
                     pence(r.LumpSums.InHigherBand) + pence(r.TaxedGains.InHigherBand);
    return taxOn(starting, In.StartingRate) + taxOn(lower, In.LowerRate) + taxOn(basic, In.BasicRate) +
           taxOn(upper, In.DividendUpperRate) + taxOn(higher, In.HigherRate);
}

template <class N>
[[gnu::always_inline]] inline TBandSpreadOf<N> SpreadKindsOverBands(const TBandInputOf<N>& In) {
    TBandSpreadOf<N> r;
    static_cast<TBandSharesOf<N>&>(r) = SpreadKinds(In);

    // Each tax is its rate on the amount in its band as shown, in whole
    // pence: an amount left of a band is a difference of larger figures, and
    // its binary error, far more than a few units of a small amount's last
    // place, would otherwise decide how a tax of half a penny rounds.
    auto taxOn = [](const N& Amount, const N& Rate) { return TaxInPence(Amount, Rate); };
    r.NonSavingsStartingRateTax = taxOn(r.NonSavings.InStartingBand, In.StartingRate);
    r.NonSavingsBasicRateTax = taxOn(r.NonSavings.InBasicBand, In.BasicRate);
    r.NonSavingsHigherRateTax = taxOn(r.NonSavings.InHigherBand, In.HigherRate);
    r.SavingsStartingRateTax = taxOn(r.Savings.InStartingBand, In.StartingRate);
    r.SavingsLowerRateTax = taxOn(r.Savings.InBasicBand, In.LowerRate);
    r.SavingsHigherRateTax = taxOn(r.Savings.InHigherBand, In.HigherRate);
    // Dividends bear the ordinary rate in the starting and basic bands alike.
    r.DividendOrdinaryRateTax = taxOn(r.Dividends.InStartingBand + r.Dividends.InBasicBand, In.StartingRate);
    r.DividendUpperRateTax = taxOn(r.Dividends.InHigherBand, In.DividendUpperRate);
    r.LumpSumsStartingRateTax = taxOn(r.LumpSums.InStartingBand, In.StartingRate);
    r.LumpSumsBasicRateTax = taxOn(r.LumpSums.InBasicBand, In.BasicRate);
    r.LumpSumsHigherRateTax = taxOn(r.LumpSums.InHigherBand, In.HigherRate);
    // Gains with tax treated as paid bear the basic rate in the starting band too.
    r.TaxedGainsBasicRateTax = taxOn(r.TaxedGains.InStartingBand + r.TaxedGains.InBasicBand, In.BasicRate);
    r.TaxedGainsHigherRateTax = taxOn(r.TaxedGains.InHigherBand, In.HigherRate);
    r.TotalTaxByBands = TotalTaxByBandsOf<N>(r, In);
    return r;
}

}  // namespace engine
