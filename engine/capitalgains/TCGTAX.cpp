#include "engine/capitalgains/TCGTAX.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace engine {

double TCGTAX::TaxableGains() const { return Engine.TCGT.GainsAfterExemptAmount(); }

double TCGTAX::StartingBandLeft() const { return Engine.TCGADJUST.StartingBandLeft(); }

double TCGTAX::BasicBandLeft() const { return Engine.TCGADJUST.BasicBandLeft(); }

TCGTAX::TSpread TCGTAX::Spread() const {
    TSpread s;
    s.Gains = TaxableGains();
    const double startingBandLeft = StartingBandLeft();
    s.AtStartingRate = MinOf(s.Gains, startingBandLeft);
    s.AboveStartingBand = s.Gains - s.AtStartingRate;
    s.AtLowerRate = MinOf(s.AboveStartingBand, Engine.TCGADJUST.BasicBandLeftAfter(startingBandLeft));
    s.InLowerBands = s.AtStartingRate + s.AtLowerRate;
    s.AtHigherRate = s.Gains - s.InLowerBands;
    return s;
}

double TCGTAX::GainsAtStartingRate() const { return Spread().AtStartingRate; }

// The tax at each rate is the rate on the gains in its band as shown, in
// whole pence: a band's gains are a difference of larger figures, whose
// binary error must not decide how a tax of half a penny rounds.
double TCGTAX::StartingRateCGT() const { return WholePence(GainsAtStartingRate()) * Engine.TVaria.C7; }

double TCGTAX::GainsAboveStartingBand() const { return Spread().AboveStartingBand; }

double TCGTAX::GainsAtLowerRate() const { return Spread().AtLowerRate; }

double TCGTAX::LowerRateCGT() const { return WholePence(GainsAtLowerRate()) * Engine.TVaria.C8; }

double TCGTAX::GainsInLowerBands() const { return Spread().InLowerBands; }

double TCGTAX::GainsAtHigherRate() const { return Spread().AtHigherRate; }

double TCGTAX::HigherRateCGT() const { return WholePence(GainsAtHigherRate()) * Engine.TVaria.C11; }

double TCGTAX::TaxOnGains() const {
    return StartingRateCGT() + LowerRateCGT() + HigherRateCGT();
}

double TCGTAX::OffshoreTrustLiability() const { return Doc().CapitalGains.AddLiabilityOffShore; }

double TCGTAX::ForeignTaxCreditRelief() const { return Engine.TTST.ForeignGainsTaxCreditRelief(); }

double TCGTAX::CapitalGainsTaxDue() const {
    // The summary's lines of the tax at each rate and of the offshore
    // liability less its credit, in whole pence as shown, added.
    return FCapitalGainsTaxDue.Get([this] {
        return MaxOf(
            rtl::AddPence({StartingRateCGT(), LowerRateCGT(), HigherRateCGT(), OffshoreLiabilityLessCredit()}), 0);
    });
}

double TCGTAX::OffshoreLiabilityLessCredit() const { return OffshoreTrustLiability() - ForeignTaxCreditRelief(); }

}  // namespace engine
