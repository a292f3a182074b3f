#include "engine/liability/TTopopt.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

namespace {
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

TTopSlicing TopSlice(const TTopSliceInput& In) {
    TTopSlicing r;
    // The higher-rate tax with the whole gains in the income...
    r.TaxableIncome = Pos(In.IncomeExcludingLumpSums - In.DeductionsExcludingGifts);
    r.IncomeAboveBasicRate = Pos(r.TaxableIncome - In.BasicRateLimit);
    r.HigherRateTaxOnIncome = r.IncomeAboveBasicRate * In.HigherRate;
    // ...and with one slice of each gain in place of the gain, the part of
    // the slices above the limit multiplied back by the number of slices.
    r.IncomeWithSlices = In.IncomeExcludingLumpSums + In.TotalSlices;
    r.IncomeWithSlicesLessGains = Pos(r.IncomeWithSlices - In.TotalGains);
    r.TaxableIncomeWithSlices = Pos(r.IncomeWithSlicesLessGains - In.DeductionsExcludingGifts);
    r.SlicesAboveBasicRate = Pos(r.TaxableIncomeWithSlices - In.BasicRateLimit);
    r.NumberOfSlices = In.TotalSlices > 0 ? In.TotalGains / In.TotalSlices : 0.0;
    r.GainsAboveBasicRate = r.SlicesAboveBasicRate * r.NumberOfSlices;
    r.HigherRateTaxOnSlices = r.GainsAboveBasicRate * In.HigherRate;
    r.HigherRateDifference = Pos(r.HigherRateTaxOnIncome - r.HigherRateTaxOnSlices);
    // The income above the limit that the top-sliced gains do not account
    // for keeps its basic-rate part.
    r.IncomeAboveBasicRateLessGains = Pos(r.IncomeAboveBasicRate - r.GainsAboveBasicRate);
    r.BasicRateCredit = r.IncomeAboveBasicRateLessGains * In.BasicRate;
    r.Relief = In.TotalSlices > 0 ? Pos(r.HigherRateDifference - r.BasicRateCredit) : 0.0;
    return r;
}

double TTopopt::IncomeExcludingLumpSums() const {
    return Engine.TSORTINC.TotalIncome() - (Engine.Tlumpsum.TotalTaxableRedundancyPayments() +
                                            Engine.TMORLUMP.RedundancyTaxable() +
                                            Engine.TOtherRentals.ChargeablePremiums());
}

double TTopopt::DeductionsExcludingGifts() const {
    return Engine.TTOTINC.TotalDeductionsAndAllowances() - Engine.TTOTINC.GiftsOfInvestmentsEntered();
}

double TTopopt::TotalGains() const {
    return Engine.TLifeIns.GainsNoTaxAndVoidISAs() + Engine.TLifeIns.GainsTaxTreatedAsPaid() +
           Engine.TFORLIFE.GainsCoveredTotal() + Engine.TFORLIFE.GainsNotCoveredTotal();
}

double TTopopt::TotalSlices() const {
    return Engine.TLifeIns.NoTaxGainSlices() + Engine.TLifeIns.TaxTreatedAsPaidGainSlices() +
           Engine.TLifeIns.VoidISAGainSlices() + Engine.TFORLIFE.AnnualEquivalentsTotal();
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
