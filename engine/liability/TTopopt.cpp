#include "engine/liability/TTopopt.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

double TTopopt::IncomeExcludingLumpSums() const {
    return Engine.TSORTINC.TotalIncome() - (Engine.Tlumpsum.TotalTaxableRedundancyPayments() +
                                            Engine.TMORLUMP.RedundancyTaxable() +
                                            Engine.TOtherRentals.ChargeablePremiums());
}

double TTopopt::DeductionsExcludingGifts() const {
    return Engine.TTOTINC.TotalDeductionsAndAllowances() - Engine.TTOTINC.GiftsOfInvestmentsEntered();
}

double TTopopt::TotalGains() const {
    return FTotalGains.Get([this] {
        return Engine.TLifeIns.GainsNoTaxAndVoidISAs() + Engine.TLifeIns.GainsTaxTreatedAsPaid() +
               Engine.TFORLIFE.GainsCoveredTotal() + Engine.TFORLIFE.GainsNotCoveredTotal();
    });
}

double TTopopt::TotalSlices() const {
    return FTotalSlices.Get([this] {
        return Engine.TLifeIns.NoTaxGainSlices() + Engine.TLifeIns.TaxTreatedAsPaidGainSlices() +
               Engine.TLifeIns.VoidISAGainSlices() + Engine.TFORLIFE.AnnualEquivalentsTotal();
    });
}

double TTopopt::BasicRateLimit() const {
    return Engine.TTAXBANDS.StartingRateBand() + Engine.TTAXBANDS.BasicRateBand() +
           Engine.TTAXBANDS.DeficiencyRelief() + Engine.TPenCont.ReliefAtSourceContributions();
}

TTopSliceInput TTopopt::Input() const {
    TTopSliceInput in;
    in.IncomeExcludingLumpSums = IncomeExcludingLumpSums();
    in.DeductionsExcludingGifts = DeductionsExcludingGifts();
    in.TotalGains = TotalGains();
    in.TotalSlices = TotalSlices();
    in.BasicRateLimit = BasicRateLimit();
    in.BasicRate = Engine.TVaria.C9;
    in.HigherRate = Engine.TVaria.C11;
    return in;
}

double TTopopt::TaxableIncome() const { return Compute().TaxableIncome; }
double TTopopt::IncomeAboveBasicRate() const { return Compute().IncomeAboveBasicRate; }
double TTopopt::HigherRateTaxOnIncome() const { return Compute().HigherRateTaxOnIncome; }
double TTopopt::IncomeWithSlices() const { return Compute().IncomeWithSlices; }
double TTopopt::IncomeWithSlicesLessGains() const { return Compute().IncomeWithSlicesLessGains; }
double TTopopt::TaxableIncomeWithSlices() const { return Compute().TaxableIncomeWithSlices; }
double TTopopt::SlicesAboveBasicRate() const { return Compute().SlicesAboveBasicRate; }
double TTopopt::NumberOfSlices() const { return Compute().NumberOfSlices; }
double TTopopt::GainsAboveBasicRate() const { return Compute().GainsAboveBasicRate; }
double TTopopt::HigherRateTaxOnSlices() const { return Compute().HigherRateTaxOnSlices; }
double TTopopt::HigherRateDifference() const { return Compute().HigherRateDifference; }
double TTopopt::IncomeAboveBasicRateLessGains() const { return Compute().IncomeAboveBasicRateLessGains; }
double TTopopt::BasicRateCredit() const { return Compute().BasicRateCredit; }
double TTopopt::Relief() const { return Compute().Relief; }
double TTopopt::TopSlicingRelief() const { return Relief(); }

}  // namespace engine
