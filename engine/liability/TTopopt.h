// Top slicing relief on gains from life insurance policies, UK and foreign.
// A gain built up over several years is taxed in the year it is realised,
// but its higher-rate tax is limited to what it would be if only one annual
// slice of each gain were added to the income: the relief is the higher-rate
// tax with the whole gains less the higher-rate tax with the gains
// top-sliced, less the basic-rate credit on the income above the limit that
// is not gains. The gains and their slices are summed once until the next
// Reset (the lists are the return's; no position or switch moves them).
// Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

// What top slicing starts from.
template <class N = double>
struct TTopSliceInputOf {
    N IncomeExcludingLumpSums = 0;
    N DeductionsExcludingGifts = 0;
    N TotalGains = 0;
    N TotalSlices = 0;
    N BasicRateLimit = 0;
    N BasicRate = 0;         // "C9"
    N HigherRate = 0;        // "C11"
};
using TTopSliceInput = TTopSliceInputOf<>;

// Every working figure, named as the getters.
template <class N = double>
struct TTopSlicingOf {
    N TaxableIncome = 0;
    N IncomeAboveBasicRate = 0;
    N HigherRateTaxOnIncome = 0;
    N IncomeWithSlices = 0;
    N IncomeWithSlicesLessGains = 0;
    N TaxableIncomeWithSlices = 0;
    N SlicesAboveBasicRate = 0;
    N NumberOfSlices = 0;
    N GainsAboveBasicRate = 0;
    N HigherRateTaxOnSlices = 0;
    N HigherRateDifference = 0;
    N IncomeAboveBasicRateLessGains = 0;
    N BasicRateCredit = 0;
    N Relief = 0;
};
using TTopSlicing = TTopSlicingOf<>;

// Inline: foreign tax credit relief works it out for every source, on
// figures of either type (TTAXBANDS.h).
template <class N>
inline TTopSlicingOf<N> TopSlice(const TTopSliceInputOf<N>& In);

class TTopopt : public TStep {
public:
    using TStep::TStep;

    // Total income without redundancy lump sums and chargeable premiums.
    double IncomeExcludingLumpSums() const;
    // The deductions and allowances without the gifts of investments.
    double DeductionsExcludingGifts() const;
    double TotalGains() const;                  // UK and foreign life policy gains
    double TotalSlices() const;                 // their annual slices
    // The starting and basic bands with deficiency relief and pension
    // contributions paid with relief at source (gift aid does not extend it).
    double BasicRateLimit() const;

    // The working (see TopSlice).
    double TaxableIncome() const;               // at least 0
    double IncomeAboveBasicRate() const;        // at least 0
    double HigherRateTaxOnIncome() const;       // at "C11"
    double IncomeWithSlices() const;
    double IncomeWithSlicesLessGains() const;   // at least 0
    double TaxableIncomeWithSlices() const;     // at least 0
    double SlicesAboveBasicRate() const;        // at least 0
    double NumberOfSlices() const;              // TotalGains / TotalSlices; 0 without slices
    double GainsAboveBasicRate() const;
    double HigherRateTaxOnSlices() const;       // at "C11"
    double HigherRateDifference() const;        // at least 0
    double IncomeAboveBasicRateLessGains() const;
    double BasicRateCredit() const;             // at "C9"
    // The higher-rate difference less the basic-rate credit, at least 0; no
    // relief at all without slices, since nothing would then be top-sliced
    // and the difference would be tax on income that is not a gain.
    double Relief() const;
    double TopSlicingRelief() const;            // Relief

    // The inputs as the bound return gives them now.
    TTopSliceInput Input() const;

    void Reset() override {
        FTotalGains.Reset();
        FTotalSlices.Reset();
    }
    // Neither the sources a what-if engine leaves out nor the carry-back
    // switch moves the gains.
    void ResetPosition() override {}

private:
    mutable TMemo<double> FTotalGains, FTotalSlices;
    TTopSlicing Compute() const { return TopSlice(Input()); }
};

// ------------------------------------------------------------------ inline

template <class N>
inline TTopSlicingOf<N> TopSlice(const TTopSliceInputOf<N>& In) {
    TTopSlicingOf<N> r;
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
    r.NumberOfSlices = Select(In.TotalSlices > 0, In.TotalGains / In.TotalSlices, N(0.0));
    r.GainsAboveBasicRate = r.SlicesAboveBasicRate * r.NumberOfSlices;
    r.HigherRateTaxOnSlices = r.GainsAboveBasicRate * In.HigherRate;
    r.HigherRateDifference = PositivePart(r.HigherRateTaxOnIncome - r.HigherRateTaxOnSlices);
    // The income above the limit that the top-sliced gains do not account
    // for keeps its basic-rate part.
    r.IncomeAboveBasicRateLessGains = PositivePart(r.IncomeAboveBasicRate - r.GainsAboveBasicRate);
    r.BasicRateCredit = r.IncomeAboveBasicRateLessGains * In.BasicRate;
    r.Relief = Select(In.TotalSlices > 0, PositivePart(r.HigherRateDifference - r.BasicRateCredit), N(0.0));
    return r;
}

}  // namespace engine
