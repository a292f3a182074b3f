/*
 * Spreads the taxable gains from TCGT over the bands TCGADJUST reports as left, taxes each slice
 * at its rate and nets the offshore liability against the foreign tax credit. The per-rate methods
 * read one memoised spread, so their slices rest on the same band figures. That spread and the
 * final tax are kept until Reset, so a changed return or rate shows in them only afterwards.
 */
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
    return FSpread.Get([this] {
    using rtl::TExact;
    TSpread s;
    s.Gains = TExact(TaxableGains());
    const TExact startingBandLeft(StartingBandLeft());
    s.AtStartingRate = Min(s.Gains, startingBandLeft);
    s.AboveStartingBand = s.Gains - s.AtStartingRate;
    s.AtLowerRate = Min(s.AboveStartingBand, Engine.TCGADJUST.ExactBasicBandLeftAfter(startingBandLeft));
    s.InLowerBands = s.AtStartingRate + s.AtLowerRate;
    // Taken as the remainder, so the three slices add up to Gains exactly: gains of 10,000 with
    // 1,000 and then 5,000 of band left split into 1,000, 5,000 and 4,000.
    s.AtHigherRate = s.Gains - s.InLowerBands;
    return s;
    });
}

double TCGTAX::GainsAtStartingRate() const { return rtl::PoundsOf(Spread().AtStartingRate); }

// The tax at each rate is the rate on the gains in its band as shown, in
// whole pence.
double TCGTAX::StartingRateCGT() const { return rtl::Times(GainsAtStartingRate(), Engine.TVaria.C7); }

double TCGTAX::GainsAboveStartingBand() const { return Spread().AboveStartingBand.ToDouble(); }

double TCGTAX::GainsAtLowerRate() const { return rtl::PoundsOf(Spread().AtLowerRate); }

double TCGTAX::LowerRateCGT() const { return rtl::Times(GainsAtLowerRate(), Engine.TVaria.C8); }

double TCGTAX::GainsInLowerBands() const { return Spread().InLowerBands.ToDouble(); }

double TCGTAX::GainsAtHigherRate() const { return rtl::PoundsOf(Spread().AtHigherRate); }

double TCGTAX::HigherRateCGT() const { return rtl::Times(GainsAtHigherRate(), Engine.TVaria.C11); }

double TCGTAX::TaxOnGains() const { return rtl::ExactSum({StartingRateCGT(), LowerRateCGT(), HigherRateCGT()}); }

double TCGTAX::OffshoreTrustLiability() const { return Doc().CapitalGains.AddLiabilityOffShore; }

double TCGTAX::ForeignTaxCreditRelief() const { return Engine.TTST.ForeignGainsTaxCreditRelief(); }

double TCGTAX::CapitalGainsTaxDue() const {
    // The summary's lines of the tax at each rate and of the offshore
    // liability less its credit, in whole pence as shown, added.
    return FCapitalGainsTaxDue.Get([this] {
        // The floor applies to the whole sum, so credit beyond the offshore liability first
        // reduces the tax on gains: tax 300, liability 100 and credit 250 leave 150, while credit
        // 500 leaves 0.
        return MaxOf(
            rtl::AddPence({StartingRateCGT(), LowerRateCGT(), HigherRateCGT(), OffshoreLiabilityLessCredit()}), 0);
    });
}

double TCGTAX::OffshoreLiabilityLessCredit() const {
    return rtl::AddPence({OffshoreTrustLiability(), -ForeignTaxCreditRelief()});
}

}  // namespace engine
