#include "engine/capitalgains/TCGTAX.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

double TCGTAX::TaxableGains() const { return Engine.TCGT.GainsAfterExemptAmount(); }

double TCGTAX::StartingBandLeft() const { return Engine.TCGADJUST.StartingBandLeft(); }

double TCGTAX::BasicBandLeft() const { return Engine.TCGADJUST.BasicBandLeft(); }

double TCGTAX::GainsAtStartingRate() const { return MinOf(TaxableGains(), StartingBandLeft()); }

double TCGTAX::StartingRateCGT() const { return GainsAtStartingRate() * Engine.TVaria.C7; }

double TCGTAX::GainsAboveStartingBand() const { return TaxableGains() - GainsAtStartingRate(); }

double TCGTAX::GainsAtLowerRate() const { return MinOf(GainsAboveStartingBand(), BasicBandLeft()); }

double TCGTAX::LowerRateCGT() const { return GainsAtLowerRate() * Engine.TVaria.C8; }

double TCGTAX::GainsInLowerBands() const { return GainsAtStartingRate() + GainsAtLowerRate(); }

double TCGTAX::GainsAtHigherRate() const { return TaxableGains() - GainsInLowerBands(); }

double TCGTAX::HigherRateCGT() const { return GainsAtHigherRate() * Engine.TVaria.C11; }

double TCGTAX::TaxOnGains() const {
    // The three taxes above, with the gains and the bands left read once:
    // each band left works out the taxable income again.
    const double gains = TaxableGains();
    const double startingBandLeft = StartingBandLeft();
    const double atStartingRate = MinOf(gains, startingBandLeft);
    const double atLowerRate =
        MinOf(gains - atStartingRate, Engine.TCGADJUST.BasicBandLeftAfter(startingBandLeft));
    const double atHigherRate = gains - (atStartingRate + atLowerRate);
    const TVaria& v = Engine.TVaria;
    return atStartingRate * v.C7 + atLowerRate * v.C8 + atHigherRate * v.C11;
}

double TCGTAX::OffshoreTrustLiability() const { return Doc().CapitalGains.AddLiabilityOffShore; }

double TCGTAX::ForeignTaxCreditRelief() const { return Engine.TTST.ForeignGainsTaxCreditRelief(); }

double TCGTAX::CapitalGainsTaxDue() const {
    return FCapitalGainsTaxDue.Get(
        [this] { return MaxOf(TaxOnGains() + OffshoreTrustLiability() - ForeignTaxCreditRelief(), 0); });
}

double TCGTAX::OffshoreLiabilityLessCredit() const { return OffshoreTrustLiability() - ForeignTaxCreditRelief(); }

}  // namespace engine
