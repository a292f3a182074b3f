/*
 * Works top slicing relief in two ways that must agree: TopSlice gives every intermediate figure,
 * while TTopSliceRelief gives the relief alone for many positions sharing the same gains, limit
 * and rates. TTopopt gathers the inputs from the other steps, runs TopSlice once and serves its
 * getters from that cached working. A change to the rule in TopSlice has to be carried into the
 * shortened form in TTopSliceRelief::Of.
 */
#include "engine/liability/TTopopt.h"

#include <algorithm>
#include <type_traits>

#include "engine/driver/Brenmor.h"

namespace engine {

using rtl::TExact;

// For example, income 50,000 including gains of 10,000, slices 2,000, deductions 5,000, limit
// 36,000 and rates of 20% and 40%. Income above the limit is 9,000, taxed 3,600; slices above it
// are 1,000, times 5 is 5,000, taxed 2,000. The difference of 1,600 less the credit of 800 on the
// other 4,000 leaves relief of 800.
TTopSlicing TopSlice(const TTopSliceInput& In) {
    TTopSlicing r;
    // The higher-rate tax with the whole gains in the income...
    r.TaxableIncome = PositivePart(In.IncomeExcludingLumpSums - In.DeductionsExcludingGifts);
    r.IncomeAboveBasicRate = PositivePart(r.TaxableIncome - In.BasicRateLimit);
    r.HigherRateTaxOnIncome = r.IncomeAboveBasicRate * In.HigherRate;
    // ...and with one slice of each gain in place of the gain, the part of
    // the slices above the limit multiplied back by the number of slices.
    r.IncomeWithSlices = In.IncomeExcludingLumpSums + In.TotalSlices;
    r.IncomeWithSlicesLessGains = PositivePart(r.IncomeWithSlices - In.TotalGains);
    r.TaxableIncomeWithSlices = PositivePart(r.IncomeWithSlicesLessGains - In.DeductionsExcludingGifts);
    r.SlicesAboveBasicRate = PositivePart(r.TaxableIncomeWithSlices - In.BasicRateLimit);
    const bool sliced = In.TotalSlices.Sign() > 0;
    // Often not a whole number: gains of 6,000 and 8,000 with slices of 2,000 and 1,000 give
    // 14,000 / 3,000. It therefore stays an exact fraction.
    r.NumberOfSlices = In.NumberOfSlices;
    r.GainsAboveBasicRate = r.SlicesAboveBasicRate * r.NumberOfSlices;
    r.HigherRateTaxOnSlices = r.GainsAboveBasicRate * In.HigherRate;
    r.HigherRateDifference = PositivePart(r.HigherRateTaxOnIncome - r.HigherRateTaxOnSlices);
    // The income above the limit that the top-sliced gains do not account
    // for keeps its basic-rate part.
    r.IncomeAboveBasicRateLessGains = PositivePart(r.IncomeAboveBasicRate - r.GainsAboveBasicRate);
    r.BasicRateCredit = r.IncomeAboveBasicRateLessGains * In.BasicRate;
    r.Relief = sliced ? PositivePart(r.HigherRateDifference - r.BasicRateCredit) : TExact();
    return r;
}

TTopSliceRelief::TTopSliceRelief(const TTopSliceInput& In) : FIn(In) {
    FSliced = In.TotalSlices.Sign() > 0;
    FShared = In.BasicRateLimit.Sign() >= 0 && In.HigherRate.Sign() >= 0;
    // The shared figures stay unset on this path, and Of returns or falls back to TopSlice before
    // it would read them.
    if (!FSliced || !FShared) return;
    TShared<TExact>& s = FExact;
    s.Limit = In.BasicRateLimit;
    s.Rate = In.HigherRate - In.BasicRate;
    s.MinusExcess = In.TotalGains - In.TotalSlices;
    s.Slices = In.NumberOfSlices;
    // X above the threshold when both are above the limit: X - (X + slices
    // - gains) x slices, which is X (1 - slices) - (slices - gains) x slices.
    const TExact a = TExact(1) - s.Slices;
    s.Offset = (TExact() - s.MinusExcess) * s.Slices;
    // Dividing by a negative 1 - slices turns the comparison round, so the sign is kept for Of to
    // know which side of the threshold has relief. With exactly one slice there is no threshold
    // and the sign of the offset decides.
    FSlicesAboveOne = -a.Sign();
    if (a.Sign() != 0) s.Threshold = s.Offset / a;
    // The counter is read before the six conversions and again after them; if it has not moved,
    // all of them fitted. One overflow rules out the whole set.
    const unsigned long before = rtl::TFastExact::Overflows();
    FFast = {rtl::TFastExact(s.Limit), rtl::TFastExact(s.Rate), rtl::TFastExact(s.MinusExcess),
             rtl::TFastExact(s.Slices), rtl::TFastExact(s.Threshold), rtl::TFastExact(s.Offset)};
    FFastHeld = rtl::TFastExact::Overflows() == before;
}

// These specialisations pick the set of shared figures that matches the number type. They stand
// before Of because a specialisation must be declared before a use that would instantiate it.
template <>
const TTopSliceRelief::TShared<TExact>& TTopSliceRelief::Shared<TExact>() const {
    return FExact;
}
template <>
const TTopSliceRelief::TShared<rtl::TFastExact>& TTopSliceRelief::Shared<rtl::TFastExact>() const {
    return FFast;
}
template <>
const TTopSliceRelief::TShared<rtl::TCommonExact>& TTopSliceRelief::Shared<rtl::TCommonExact>() const {
    return FCommon;
}

bool TTopSliceRelief::HoldCommon() {
    // Cleared first, so that a call that fails does not leave figures from an earlier denominator
    // marked as held.
    FCommonHeld = false;
    if (!FSliced || !FShared) return false;
    const unsigned long misfits = rtl::TCommonExact::Misfits(), overflows = rtl::TFastExact::Overflows();
    const TShared<TExact>& s = FExact;
    // The threshold is left empty here so that its misfit cannot reject the other five figures; it
    // is tried on its own below.
    FCommon = {rtl::TCommonExact(s.Limit),  rtl::TCommonExact(s.Rate), rtl::TCommonExact(s.MinusExcess),
               rtl::TCommonExact(s.Slices), {},                         rtl::TCommonExact(s.Offset)};
    FCommonHeld = rtl::TCommonExact::Misfits() == misfits && rtl::TFastExact::Overflows() == overflows;
    // The threshold, a ratio, is only compared with: where it is not held
    // over the common denominator, exactly.
    const unsigned long before = rtl::TCommonExact::Misfits();
    FCommon.Threshold = rtl::TCommonExact(s.Threshold);
    FCommonThreshold = rtl::TCommonExact::Misfits() == before;
    return FCommonHeld;
}

template <class N>
N TTopSliceRelief::Of(const N& Income, const N& Deductions) const {
    if (!FSliced) return N();
    // A negative limit, higher rate or deduction breaks the step that folds the nested positive
    // parts into one, so the full working is used.
    if (!FShared || Deductions.Sign() < 0) {
        TTopSliceInput in = FIn;
        if constexpr (std::is_same_v<N, rtl::TCommonExact>) {
            in.IncomeExcludingLumpSums = Income.Exact();
            in.DeductionsExcludingGifts = Deductions.Exact();
        } else {
            in.IncomeExcludingLumpSums = TExact(Income);
            in.DeductionsExcludingGifts = TExact(Deductions);
        }
        return N(TopSlice(in).Relief);
    }
    // Shared figures past the 64-bit form (many policies' slices): the same
    // rule on the exact ones, which are worked out once.
    if constexpr (std::is_same_v<N, rtl::TFastExact>)
        if (!FFastHeld) return N(Of(Income.Exact(), Deductions.Exact()));
    // The fallback runs from the common form to the 64-bit one and from there to the exact one,
    // which has no further test, so the recursion ends.
    if constexpr (std::is_same_v<N, rtl::TCommonExact>)
        if (!FCommonHeld) return N(Of(Income.Fast(), Deductions.Fast()));
    const TShared<N>& s = Shared<N>();
    // With the higher rate no greater than the basic rate, the credit absorbs the whole difference
    // and no relief is left.
    if (s.Rate.Sign() <= 0) return N();
    const N x = Income - Deductions - s.Limit;
    // In the example at TopSlice, x is 9,000 and gains less slices are 8,000, so both tests hold.
    const bool incomeAbove = x.Sign() > 0, slicesAbove = x > s.MinusExcess;
    // The income above the limit less the gains above it.
    N excess;
    if (incomeAbove && !slicesAbove) {
        // No slice reaches above the limit, so the whole of x counts: x of 7,000 against 8,000
        // gives 1,400 at a rate difference of 20%.
        excess = x;
    } else if (!incomeAbove && slicesAbove) {
        // No income is above the limit, so the excess is minus the gains above it. With a positive
        // number of slices that is below 0 and the last line returns no relief.
        excess = N() - (x - s.MinusExcess) * s.Slices;
    } else if (incomeAbove && slicesAbove) {
        int toThreshold;   // the sign of x less the threshold
        if constexpr (std::is_same_v<N, rtl::TCommonExact>)
            toThreshold = FCommonThreshold ? Compare(x, s.Threshold) : Compare(x.Exact(), FExact.Threshold);
        else
            toThreshold = Compare(x, s.Threshold);
        // With 5 slices and gains less slices of 8,000, the offset is -40,000 and the threshold
        // -40,000 / -4 = 10,000. An x of 9,000 is below it and has relief; at 10,000 the gains
        // above the limit equal x and the relief is gone.
        const bool positive = FSlicesAboveOne > 0   ? toThreshold < 0
                              : FSlicesAboveOne < 0 ? toThreshold > 0
                                                    : s.Offset.Sign() < 0;
        if (!positive) return N();
        // For x of 9,000 this is 9,000 - 1,000 x 5 = 4,000, and 20% of it is the 800 that TopSlice
        // gives.
        excess = x - (x - s.MinusExcess) * s.Slices;
    }
    return excess.Sign() > 0 ? excess * s.Rate : N();
}

// The body of Of is in this source file, so other files can link only to the types instantiated
// here; a new number type needs its own line.
template TExact TTopSliceRelief::Of(const TExact&, const TExact&) const;
template rtl::TFastExact TTopSliceRelief::Of(const rtl::TFastExact&, const rtl::TFastExact&) const;
template rtl::TCommonExact TTopSliceRelief::Of(const rtl::TCommonExact&, const rtl::TCommonExact&) const;

double TTopopt::IncomeExcludingLumpSums() const {
    return rtl::AddPence({Engine.TSORTINC.TotalIncome(), -Engine.Tlumpsum.TotalTaxableRedundancyPayments(),
                          -Engine.TMORLUMP.RedundancyTaxable(), -Engine.TOtherRentals.ChargeablePremiums()});
}

double TTopopt::DeductionsExcludingGifts() const {
    // Allowances may hold half pence.
    return rtl::ExactSum({Engine.TTOTINC.TotalDeductionsAndAllowances(), -Engine.TTOTINC.GiftsOfInvestmentsEntered()});
}

double TTopopt::TotalGains() const {
    // Kept through ResetPosition and cleared only by Reset, so what it adds must not depend on the
    // position.
    return FTotalGains.Get([this] {
        return rtl::ExactSum({Engine.TLifeIns.GainsNoTaxAndVoidISAs(), Engine.TLifeIns.GainsTaxTreatedAsPaid(),
                              Engine.TFORLIFE.GainsCoveredTotal(), Engine.TFORLIFE.GainsNotCoveredTotal()});
    });
}

TExact TTopopt::ExactSlices() const {
    return FSlices.Get([this] { return Engine.TLifeIns.ExactSlices() + Engine.TFORLIFE.ExactAnnualEquivalents(); });
}

double TTopopt::TotalSlices() const { return ExactSlices().ToDouble(); }

// Rounded to whole pence, whereas TotalSlices is the nearest double to the exact sum; the relief
// is worked from neither but from ExactSlices.
double TTopopt::SlicesInPence() const { return rtl::PoundsOf(ExactSlices()); }

TExact TTopopt::ExactBasicRateLimit() const {
    return TExact(Engine.TTAXBANDS.StartingRateBand()) + TExact(Engine.TTAXBANDS.BasicRateBand()) +
           TExact(Engine.TTAXBANDS.DeficiencyRelief()) + Engine.TPenCont.ExactReliefAtSourceContributions();
}

double TTopopt::BasicRateLimit() const { return ExactBasicRateLimit().ToDouble(); }

TTopSliceInput TTopopt::Input() const {
    // ResetPosition clears this memo together with the working. Clearing only this one would leave
    // the getters serving the working of the old inputs.
    return FInput.Get([this] {
    TTopSliceInput in;
    in.IncomeExcludingLumpSums = TExact(IncomeExcludingLumpSums());
    in.DeductionsExcludingGifts = TExact(DeductionsExcludingGifts());
    in.TotalGains = TExact(TotalGains());
    in.TotalSlices = ExactSlices();
    // Worked once: a position without foreign sources keeps the gains.
    in.NumberOfSlices = in.TotalSlices.Sign() > 0 ? in.TotalGains / in.TotalSlices : TExact();
    in.BasicRateLimit = ExactBasicRateLimit();
    in.BasicRate = TExact(Engine.TVaria.C9);
    in.HigherRate = TExact(Engine.TVaria.C11);
    return in;
    });
}

// The getters share one cached working, so reading them all runs TopSlice once. Each is converted
// on its own, so the doubles may not add up to the last digit.
double TTopopt::TaxableIncome() const { return Compute().TaxableIncome.ToDouble(); }
double TTopopt::IncomeAboveBasicRate() const { return Compute().IncomeAboveBasicRate.ToDouble(); }
double TTopopt::HigherRateTaxOnIncome() const { return Compute().HigherRateTaxOnIncome.ToDouble(); }
double TTopopt::IncomeWithSlices() const { return Compute().IncomeWithSlices.ToDouble(); }
double TTopopt::IncomeWithSlicesLessGains() const { return Compute().IncomeWithSlicesLessGains.ToDouble(); }
double TTopopt::TaxableIncomeWithSlices() const { return Compute().TaxableIncomeWithSlices.ToDouble(); }
double TTopopt::SlicesAboveBasicRate() const { return Compute().SlicesAboveBasicRate.ToDouble(); }
double TTopopt::NumberOfSlices() const { return Compute().NumberOfSlices.ToDouble(); }
double TTopopt::GainsAboveBasicRate() const { return Compute().GainsAboveBasicRate.ToDouble(); }
double TTopopt::HigherRateTaxOnSlices() const { return Compute().HigherRateTaxOnSlices.ToDouble(); }
double TTopopt::HigherRateDifference() const { return Compute().HigherRateDifference.ToDouble(); }
double TTopopt::IncomeAboveBasicRateLessGains() const { return Compute().IncomeAboveBasicRateLessGains.ToDouble(); }
double TTopopt::BasicRateCredit() const { return Compute().BasicRateCredit.ToDouble(); }
// The only figure of the working rounded to pence, and only at the end, so no rounding builds up
// along the way.
double TTopopt::Relief() const { return rtl::PoundsOf(Compute().Relief); }
double TTopopt::TopSlicingRelief() const { return Relief(); }

}  // namespace engine
