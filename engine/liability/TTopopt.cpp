#include "engine/liability/TTopopt.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

using rtl::TExact;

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

double TTopopt::IncomeExcludingLumpSums() const {
    return rtl::AddPence({Engine.TSORTINC.TotalIncome(), -Engine.Tlumpsum.TotalTaxableRedundancyPayments(),
                          -Engine.TMORLUMP.RedundancyTaxable(), -Engine.TOtherRentals.ChargeablePremiums()});
}

double TTopopt::DeductionsExcludingGifts() const {
    // Allowances may hold half pence.
    return rtl::ExactSum({Engine.TTOTINC.TotalDeductionsAndAllowances(), -Engine.TTOTINC.GiftsOfInvestmentsEntered()});
}

double TTopopt::TotalGains() const {
    return FTotalGains.Get([this] {
        return rtl::ExactSum({Engine.TLifeIns.GainsNoTaxAndVoidISAs(), Engine.TLifeIns.GainsTaxTreatedAsPaid(),
                              Engine.TFORLIFE.GainsCoveredTotal(), Engine.TFORLIFE.GainsNotCoveredTotal()});
    });
}

TExact TTopopt::ExactSlices() const {
    return FSlices.Get([this] { return Engine.TLifeIns.ExactSlices() + Engine.TFORLIFE.ExactAnnualEquivalents(); });
}

double TTopopt::TotalSlices() const { return ExactSlices().ToDouble(); }

double TTopopt::SlicesInPence() const { return rtl::PoundsOf(ExactSlices()); }

TExact TTopopt::ExactBasicRateLimit() const {
    return TExact(Engine.TTAXBANDS.StartingRateBand()) + TExact(Engine.TTAXBANDS.BasicRateBand()) +
           TExact(Engine.TTAXBANDS.DeficiencyRelief()) + Engine.TPenCont.ExactReliefAtSourceContributions();
}

double TTopopt::BasicRateLimit() const { return ExactBasicRateLimit().ToDouble(); }

TTopSliceInput TTopopt::Input() const {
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
}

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
double TTopopt::Relief() const { return rtl::PoundsOf(Compute().Relief); }
double TTopopt::TopSlicingRelief() const { return Relief(); }

}  // namespace engine
