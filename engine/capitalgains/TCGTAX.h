// Capital gains tax: the taxable gains first fill what income left of the
// starting-rate band, at "C7", then of the basic-rate band, at "C8"; the
// rest bears "C11". The tax on gains of offshore trusts is added and the
// foreign tax credit relief on gains taken off. Nothing cached. Pounds. The
// bands left may hold fractions of a penny (life policy gains count there by
// their slices): the spread is worked exactly, and each amount the summary
// shows, and taxes, is in whole pence.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGTAX : public TStep {
public:
    using TStep::TStep;

    double TaxableGains() const;   // TCGT.GainsAfterExemptAmount
    double StartingBandLeft() const;
    double BasicBandLeft() const;
    double GainsAtStartingRate() const;   // the three amounts at a rate in whole pence
    double StartingRateCGT() const;
    double GainsAboveStartingBand() const;
    double GainsAtLowerRate() const;
    double LowerRateCGT() const;
    double GainsInLowerBands() const;
    double GainsAtHigherRate() const;
    double HigherRateCGT() const;
    double TaxOnGains() const;
    double OffshoreTrustLiability() const;
    double ForeignTaxCreditRelief() const;   // as entered
    // The tax on gains and the offshore trust liability less the relief,
    // never below 0: relief on gains cannot exceed the UK tax on them, and a
    // negative figure would cut the income tax due.
    // Cached until the next reset (of the engine or of its position): the
    // liability, the bands and the gift aid floor all read it.
    double CapitalGainsTaxDue() const;
    double OffshoreLiabilityLessCredit() const;   // not clamped

    void Reset() override {
        FCapitalGainsTaxDue.Reset();
        FSpread.Reset();
    }

private:
    // The gains spread over the bands, each band left read once: a band
    // left works out the taxable income and the allowances again.
    struct TSpread {
        rtl::TExact Gains, AtStartingRate, AboveStartingBand, AtLowerRate, InLowerBands, AtHigherRate;
    };
    TSpread Spread() const;

    mutable TMemo<double> FCapitalGainsTaxDue;
    mutable TMemo<TSpread> FSpread;   // until the next reset of the engine or of its position
};

}  // namespace engine
