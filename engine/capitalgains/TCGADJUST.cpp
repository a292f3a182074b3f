/*
 * Finds the room left in the tax bands by two separate routes. One takes out of income the part of
 * life policy gains beyond their slices, then the deductions, and compares the rest with both
 * bands together; the other compares ordinary taxable income with the starting band alone. The
 * basic band left is the first result less the second.
 */
#include "engine/capitalgains/TCGADJUST.h"

#include "engine/driver/Brenmor.h"
#include "model/Utils.h"

namespace engine {

using rtl::TExact;

// Worked exactly: the slices are fractions of gains.

TExact TCGADJUST::ExactGainsLessSlices() const {
    // The exact chain calls its exact members, not the double getters, so nothing is rounded
    // between steps.
    return TExact(Engine.TTopopt.TotalGains()) - Engine.TTopopt.ExactSlices();
}

TExact TCGADJUST::ExactIncomeWithSlices() const {
    return PositivePart(TExact(Engine.TSORTINC.TotalIncome()) - ExactGainsLessSlices());
}

TExact TCGADJUST::ExactTaxableIncomeWithSlices() const {
    // Deductions above the income stop at 0, so they cannot widen the bands.
    return PositivePart(ExactIncomeWithSlices() - TExact(Engine.TTOTINC.TotalDeductionsAndAllowances()));
}

TExact TCGADJUST::ExactBandsLeft() const {
    return PositivePart(TExact(BasicRateLimit()) - ExactTaxableIncomeWithSlices());
}

TExact TCGADJUST::ExactBasicBandLeftAfter(const TExact& StartingBandLeft) const {
    // With 3,000 left of both bands and 500 of it starting band, 2,500 remains.
    return PositivePart(ExactBandsLeft() - StartingBandLeft);
}

double TCGADJUST::GainsLessSlices() const { return ExactGainsLessSlices().ToDouble(); }

double TCGADJUST::IncomeWithSlices() const { return ExactIncomeWithSlices().ToDouble(); }

double TCGADJUST::TaxableIncomeWithSlices() const { return ExactTaxableIncomeWithSlices().ToDouble(); }

double TCGADJUST::BasicRateLimit() const {
    return rtl::AddPence({Engine.TTAXBANDS.StartingRateBand(), Engine.TTAXBANDS.ExtendedBasicRateBand()});
}

double TCGADJUST::BandsLeft() const { return ExactBandsLeft().ToDouble(); }

double TCGADJUST::TaxableIncome() const {
    return MaxOf(rtl::ExactSum({Engine.TSORTINC.TotalIncome(), -Engine.TTOTINC.TotalDeductionsAndAllowances()}), 0);
}

double TCGADJUST::StartingBandLeft() const {
    return MaxOf(rtl::ExactSum({Engine.TTAXBANDS.StartingRateBand(), -TaxableIncome()}), 0);
}

double TCGADJUST::BasicBandLeft() const { return BasicBandLeftAfter(StartingBandLeft()); }

double TCGADJUST::BasicBandLeftAfter(double StartingBandLeft) const {
    return ExactBasicBandLeftAfter(TExact(StartingBandLeft)).ToDouble();
}

}  // namespace engine
