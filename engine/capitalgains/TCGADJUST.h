// Capital gains: what taxable income leaves of the starting-rate band and
// of the basic-rate band for the gains, which are taxed as the top slice.
// The starting band left is measured against the ordinary taxable income;
// the basic band left against the taxable income in which life policy gains
// count only by their slices. Nothing cached. Pounds; the figures that hold
// slices are worked exactly.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGADJUST : public TStep {
public:
    using TStep::TStep;

    double GainsLessSlices() const;           // life policy gains less their slices
    double IncomeWithSlices() const;          // at least 0
    double TaxableIncomeWithSlices() const;   // at least 0
    double BasicRateLimit() const;            // the starting and the extended basic band
    double BandsLeft() const;                 // at least 0
    double TaxableIncome() const;             // at least 0
    double StartingBandLeft() const;          // at least 0
    double BasicBandLeft() const;             // at least 0
    // BasicBandLeft for the starting band left as given.
    double BasicBandLeftAfter(double StartingBandLeft) const;

    // The figures above that hold slices, exact (each getter is the double
    // nearest its figure).
    rtl::TExact ExactGainsLessSlices() const;
    rtl::TExact ExactIncomeWithSlices() const;
    rtl::TExact ExactTaxableIncomeWithSlices() const;
    rtl::TExact ExactBandsLeft() const;
    rtl::TExact ExactBasicBandLeftAfter(const rtl::TExact& StartingBandLeft) const;
};

}  // namespace engine
