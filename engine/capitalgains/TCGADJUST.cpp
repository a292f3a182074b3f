#include "engine/capitalgains/TCGADJUST.h"

#include "engine/driver/Brenmor.h"
#include "model/Utils.h"

namespace engine {

double TCGADJUST::GainsLessSlices() const { return Engine.TTopopt.TotalGains() - Engine.TTopopt.TotalSlices(); }

double TCGADJUST::IncomeWithSlices() const {
    return MaxOf(Engine.TSORTINC.TotalIncome() - GainsLessSlices(), 0);
}

double TCGADJUST::TaxableIncomeWithSlices() const {
    return MaxOf(IncomeWithSlices() - Engine.TTOTINC.TotalDeductionsAndAllowances(), 0);
}

double TCGADJUST::BasicRateLimit() const {
    return Engine.TTAXBANDS.StartingRateBand() + Engine.TTAXBANDS.ExtendedBasicRateBand();
}

double TCGADJUST::BandsLeft() const { return MaxOf(BasicRateLimit() - TaxableIncomeWithSlices(), 0); }

double TCGADJUST::TaxableIncome() const {
    return MaxOf(Engine.TSORTINC.TotalIncome() - Engine.TTOTINC.TotalDeductionsAndAllowances(), 0);
}

double TCGADJUST::StartingBandLeft() const {
    return MaxOf(Engine.TTAXBANDS.StartingRateBand() - TaxableIncome(), 0);
}

double TCGADJUST::BasicBandLeft() const { return BasicBandLeftAfter(StartingBandLeft()); }

double TCGADJUST::BasicBandLeftAfter(double StartingBandLeft) const { return MaxOf(BandsLeft() - StartingBandLeft, 0); }

}  // namespace engine
