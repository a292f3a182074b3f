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
#include "rtl/CommonExact.h"
#include "rtl/Money.h"

namespace engine {

// What top slicing starts from, exact: the slices are fractions of gains
// (a gain over its number of years), and so is the number of slices.
struct TTopSliceInput {
    rtl::TExact IncomeExcludingLumpSums;
    rtl::TExact DeductionsExcludingGifts;
    rtl::TExact TotalGains;
    rtl::TExact TotalSlices;
    rtl::TExact NumberOfSlices;   // TotalGains / TotalSlices (0 without slices)
    rtl::TExact BasicRateLimit;
    rtl::TExact BasicRate;    // "C9"
    rtl::TExact HigherRate;   // "C11"
};

// Every working figure, named as the getters, exact.
struct TTopSlicing {
    rtl::TExact TaxableIncome;
    rtl::TExact IncomeAboveBasicRate;
    rtl::TExact HigherRateTaxOnIncome;
    rtl::TExact IncomeWithSlices;
    rtl::TExact IncomeWithSlicesLessGains;
    rtl::TExact TaxableIncomeWithSlices;
    rtl::TExact SlicesAboveBasicRate;
    rtl::TExact NumberOfSlices;
    rtl::TExact GainsAboveBasicRate;
    rtl::TExact HigherRateTaxOnSlices;
    rtl::TExact HigherRateDifference;
    rtl::TExact IncomeAboveBasicRateLessGains;
    rtl::TExact BasicRateCredit;
    rtl::TExact Relief;
};

// The working from In, every step exact: the relief is then rounded once to
// whole pence (TTopopt::Relief). Foreign tax credit relief works it out for
// positions without some of the income too.
TTopSlicing TopSlice(const TTopSliceInput& In);

// TopSlice(In).Relief for positions that differ from In only in the income
// and the deductions (foreign tax credit relief works one out for every
// source it takes out), in exact figures of either type (rtl::TExact,
// rtl::TFastExact), with what the positions share worked once.
//
// With the limit, the higher rate and the deductions at least 0, the
// nested positive parts of TopSlice come down to X = income - deductions -
// limit: the income above the limit is max(0, X), the slices above it
// max(0, X + slices - gains), the gains above it those times the number of
// slices, and the relief, when the income above the limit exceeds the gains
// above it, that difference at the higher rate less the basic rate (else
// 0). Whether it exceeds them is one comparison of X with a threshold worked
// once. Any other input is worked by TopSlice itself.
class TTopSliceRelief {
public:
    explicit TTopSliceRelief(const TTopSliceInput& In);

    // The relief with IncomeExcludingLumpSums Income and
    // DeductionsExcludingGifts Deductions.
    template <class N>
    N Of(const N& Income, const N& Deductions) const;

    // Holds the shared figures over the common denominator in force too
    // (rtl::TCommonExact::TScope), when they fit it: Of that form then works
    // there, with no 64-bit form to pass through. False when they do not.
    bool HoldCommon();
    bool HoldsCommon() const { return FCommonHeld; }

private:
    template <class N>
    struct TShared {
        N Limit, Rate;        // the basic rate limit; the higher rate less the basic rate
        N MinusExcess;        // gains less slices: X above it has slices above the limit
        N Slices;             // the number of slices
        N Threshold;          // X beyond it (below when Slices > 1) has relief
        N Offset;             // the gains above the limit less the income above it, at X = 0
    };
    TTopSliceInput FIn;
    bool FSliced = false;
    bool FShared = false;      // the limit and the higher rate at least 0
    int FSlicesAboveOne = 0;   // the sign of Slices - 1
    TShared<rtl::TExact> FExact;
    TShared<rtl::TFastExact> FFast;
    bool FFastHeld = false;    // FFast holds the shared figures
    TShared<rtl::TCommonExact> FCommon;
    bool FCommonHeld = false;  // FCommon holds them over the common denominator
    bool FCommonThreshold = false;   // ... its threshold too

    template <class N>
    const TShared<N>& Shared() const;
};

class TTopopt : public TStep {
public:
    using TStep::TStep;

    // Total income without redundancy lump sums and chargeable premiums.
    double IncomeExcludingLumpSums() const;
    // The deductions and allowances without the gifts of investments.
    double DeductionsExcludingGifts() const;
    double TotalGains() const;                  // UK and foreign life policy gains
    // Their annual slices, exact; as the double nearest; added in whole pence
    // as the return files them.
    rtl::TExact ExactSlices() const;
    double TotalSlices() const;
    double SlicesInPence() const;
    // The starting and basic bands with deficiency relief and pension
    // contributions paid with relief at source (gift aid does not extend it).
    double BasicRateLimit() const;
    rtl::TExact ExactBasicRateLimit() const;

    // The working (see TopSlice), each the double nearest its exact value.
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
    // The higher-rate difference less the basic-rate credit, at least 0, in
    // whole pence; no relief at all without slices, since nothing would then
    // be top-sliced and the difference would be tax on income that is not a
    // gain.
    double Relief() const;
    double TopSlicingRelief() const;            // Relief

    // The inputs as the bound return gives them now.
    TTopSliceInput Input() const;

    void Reset() override {
        FTotalGains.Reset();
        FSlices.Reset();
        ResetPosition();
    }
    // Neither the sources a what-if engine leaves out nor the carry-back
    // switch moves the gains; the income and the deductions they move.
    void ResetPosition() override {
        FInput.Reset();
        FWorking.Reset();
    }

private:
    mutable TMemo<double> FTotalGains;
    mutable TMemo<rtl::TExact> FSlices;
    mutable TMemo<TTopSliceInput> FInput;
    mutable TMemo<TTopSlicing> FWorking;
    const TTopSlicing& Compute() const {
        return FWorking.Ref([this] { return TopSlice(Input()); });
    }
};

}  // namespace engine
