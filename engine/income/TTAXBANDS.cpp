#include "engine/income/TTAXBANDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

// ------------------------------------------------------------------ bands

double TTAXBANDS::StartingRateBand() const { return Engine.TVaria.F7; }
double TTAXBANDS::BasicRateBand() const { return Engine.TVaria.F10 - Engine.TVaria.F7; }
double TTAXBANDS::DeficiencyRelief() const { return Doc().Income.Savings.LifeInsurance.DeficiencyRelief; }
double TTAXBANDS::PensionBandExtension() const { return Engine.TPenCont.ReliefAtSourceContributions(); }
double TTAXBANDS::GiftAidBandExtension() const { return Engine.TOthouts.GiftAidGross(); }
double TTAXBANDS::ExtendedBasicRateBand() const {
    // The band as the summary shows it: the basic band and the one line of
    // its three extensions, in whole pence; the bands are filled from it.
    return rtl::AddPence({BasicRateBand(), DeficiencyRelief() + PensionBandExtension() + GiftAidBandExtension()});
}

// ------------------------------------------------------------------ rates

double TTAXBANDS::StartingRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::SavingsStartingRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::DividendOrdinaryRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::LumpSumsStartingRate() const { return Engine.TVaria.C7; }
double TTAXBANDS::LowerRate() const { return Engine.TVaria.C8; }
double TTAXBANDS::BasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::LumpSumsBasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::TaxedGainsBasicRate() const { return Engine.TVaria.C9; }
double TTAXBANDS::DividendUpperRate() const { return Engine.TVaria.C10; }
double TTAXBANDS::HigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::SavingsHigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::LumpSumsHigherRate() const { return Engine.TVaria.C11; }
double TTAXBANDS::TaxedGainsHigherRate() const { return Engine.TVaria.C11; }

// ------------------------------------------------------- taxable amounts

double TTAXBANDS::NonSavingsAndNonRepayable() const {
    return Engine.TSETOFFDEDS.TaxableNonSavingsIncome() + Engine.TSETOFFDEDS.TaxableNonRepayableTaxIncome();
}
double TTAXBANDS::TaxableSavings() const { return Engine.TSETOFFDEDS.TaxableSavingsIncome(); }
double TTAXBANDS::TaxableDividends() const { return Engine.TSETOFFDEDS.TaxableDividendIncome(); }
double TTAXBANDS::TaxableLumpSums() const { return Engine.TSETOFFDEDS.TaxableLumpSumsAndGains(); }
double TTAXBANDS::TaxableGainsTreatedAsPaid() const { return Engine.TSETOFFDEDS.TaxableGainsTaxTreatedAsPaid(); }

TBandInput TTAXBANDS::Input() const {
    TBandInput in;
    in.StartingRateBand = StartingRateBand();
    in.ExtendedBasicRateBand = ExtendedBasicRateBand();
    // One set-off serves the five kinds.
    const TSetOff s = SetOffDeductions(Engine.TSETOFFDEDS.Input());
    in.NonSavings = s.TaxableNonSavingsIncome + s.TaxableNonRepayableTaxIncome;
    in.Savings = s.TaxableSavingsIncome;
    in.Dividends = s.TaxableDividendIncome;
    in.LumpSums = s.TaxableLumpSumsAndGains;
    in.GainsTreatedAsPaid = s.TaxableGainsTaxTreatedAsPaid;
    in.StartingRate = Engine.TVaria.C7;
    in.LowerRate = Engine.TVaria.C8;
    in.BasicRate = Engine.TVaria.C9;
    in.DividendUpperRate = Engine.TVaria.C10;
    in.HigherRate = Engine.TVaria.C11;
    return in;
}

// ------------------------------------------------------------ non-savings

double TTAXBANDS::NonSavingsInStartingBand() const { return Compute().NonSavings.InStartingBand; }
double TTAXBANDS::NonSavingsAboveStartingBand() const { return Compute().NonSavings.AboveStartingBand; }
double TTAXBANDS::NonSavingsInBasicBand() const { return Compute().NonSavings.InBasicBand; }
double TTAXBANDS::NonSavingsInHigherBand() const { return Compute().NonSavings.InHigherBand; }
double TTAXBANDS::StartingBandLeftAfterNonSavings() const { return Compute().NonSavings.StartingBandLeft; }
double TTAXBANDS::BasicBandLeftAfterNonSavings() const { return Compute().NonSavings.BasicBandLeft; }
double TTAXBANDS::NonSavingsStartingRateTax() const { return Compute().NonSavingsStartingRateTax; }
double TTAXBANDS::NonSavingsBasicRateTax() const { return Compute().NonSavingsBasicRateTax; }
double TTAXBANDS::NonSavingsHigherRateTax() const { return Compute().NonSavingsHigherRateTax; }

// ---------------------------------------------------------------- savings

double TTAXBANDS::SavingsInStartingBand() const { return Compute().Savings.InStartingBand; }
double TTAXBANDS::SavingsAboveStartingBand() const { return Compute().Savings.AboveStartingBand; }
double TTAXBANDS::SavingsInBasicBand() const { return Compute().Savings.InBasicBand; }
double TTAXBANDS::SavingsInHigherBand() const { return Compute().Savings.InHigherBand; }
double TTAXBANDS::StartingBandLeftAfterSavings() const { return Compute().Savings.StartingBandLeft; }
double TTAXBANDS::BasicBandLeftAfterSavings() const { return Compute().Savings.BasicBandLeft; }
double TTAXBANDS::SavingsStartingRateTax() const { return Compute().SavingsStartingRateTax; }
double TTAXBANDS::SavingsLowerRateTax() const { return Compute().SavingsLowerRateTax; }
double TTAXBANDS::SavingsHigherRateTax() const { return Compute().SavingsHigherRateTax; }

// -------------------------------------------------------------- dividends

double TTAXBANDS::DividendsInStartingBand() const { return Compute().Dividends.InStartingBand; }
double TTAXBANDS::DividendsAboveStartingBand() const { return Compute().Dividends.AboveStartingBand; }
double TTAXBANDS::DividendsInBasicBand() const { return Compute().Dividends.InBasicBand; }
double TTAXBANDS::DividendsInHigherBand() const { return Compute().Dividends.InHigherBand; }
double TTAXBANDS::StartingBandLeftAfterDividends() const { return Compute().Dividends.StartingBandLeft; }
double TTAXBANDS::BasicBandLeftAfterDividends() const { return Compute().Dividends.BasicBandLeft; }
double TTAXBANDS::DividendsAtOrdinaryRate() const { return DividendsInStartingBand() + DividendsInBasicBand(); }
double TTAXBANDS::DividendOrdinaryRateTax() const { return Compute().DividendOrdinaryRateTax; }
double TTAXBANDS::DividendUpperRateTax() const { return Compute().DividendUpperRateTax; }

// ------------------------------------------------------ lump sums and gains

double TTAXBANDS::LumpSumsInStartingBand() const { return Compute().LumpSums.InStartingBand; }
double TTAXBANDS::LumpSumsAboveStartingBand() const { return Compute().LumpSums.AboveStartingBand; }
double TTAXBANDS::LumpSumsInBasicBand() const { return Compute().LumpSums.InBasicBand; }
double TTAXBANDS::LumpSumsInHigherBand() const { return Compute().LumpSums.InHigherBand; }
double TTAXBANDS::StartingBandLeftAfterLumpSums() const { return Compute().LumpSums.StartingBandLeft; }
double TTAXBANDS::BasicBandLeftAfterLumpSums() const { return Compute().LumpSums.BasicBandLeft; }
double TTAXBANDS::LumpSumsStartingRateTax() const { return Compute().LumpSumsStartingRateTax; }
double TTAXBANDS::LumpSumsBasicRateTax() const { return Compute().LumpSumsBasicRateTax; }
double TTAXBANDS::LumpSumsHigherRateTax() const { return Compute().LumpSumsHigherRateTax; }

// --------------------------------------------- gains with tax treated as paid

double TTAXBANDS::TaxedGainsInStartingBand() const { return Compute().TaxedGains.InStartingBand; }
double TTAXBANDS::TaxedGainsAboveStartingBand() const { return Compute().TaxedGains.AboveStartingBand; }
double TTAXBANDS::TaxedGainsInBasicBand() const { return Compute().TaxedGains.InBasicBand; }
double TTAXBANDS::TaxedGainsInHigherBand() const { return Compute().TaxedGains.InHigherBand; }
double TTAXBANDS::TaxedGainsAtBasicRate() const { return TaxedGainsInStartingBand() + TaxedGainsInBasicBand(); }
double TTAXBANDS::TaxedGainsBasicRateTax() const { return Compute().TaxedGainsBasicRateTax; }
double TTAXBANDS::TaxedGainsHigherRateTax() const { return Compute().TaxedGainsHigherRateTax; }

// ------------------------------------------------------------------ total

double TTAXBANDS::StartingRateTax() const {
    const TBandSpread& s = Compute();
    return s.NonSavingsStartingRateTax + s.LumpSumsStartingRateTax;
}
double TTAXBANDS::BasicRateTax() const {
    const TBandSpread& s = Compute();
    return s.NonSavingsBasicRateTax + s.LumpSumsBasicRateTax + s.TaxedGainsBasicRateTax;
}
double TTAXBANDS::HigherRateTax() const {
    const TBandSpread& s = Compute();
    return s.NonSavingsHigherRateTax + s.LumpSumsHigherRateTax + s.TaxedGainsHigherRateTax;
}

double TTAXBANDS::TotalTaxByBands() const {
    return FTotalTaxByBands.Get([this] {
        const TBandSpread& s = Compute();
        return rtl::AddPence({StartingRateTax(), BasicRateTax(), HigherRateTax(), s.SavingsStartingRateTax,
                              s.SavingsLowerRateTax, s.SavingsHigherRateTax, s.DividendOrdinaryRateTax,
                              s.DividendUpperRateTax});
    });
}

double TTAXBANDS::UnroundedTaxByBands() const { return Compute().TotalTaxByBands; }

}  // namespace engine
