/*
 * Works out how much of three allowances goes unused, by comparing each with what it could be set
 * against. The blind person's allowance is measured against the deductions left over, the two
 * reliefs against the tax still standing after other reductions. The combined tests at the end
 * join both sides. Three results are memoised, so Reset must run before figures are read again
 * after a change in the return.
 */
#include "engine/allowances/TSurpOpt.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "rtl/SysUtils.h"

namespace engine {

void TSurpOpt::Reset() {
    // Every memo of the class is cleared here; one left out would keep answering from the earlier
    // figures.
    FAllowancesLeft.Reset();
    FHasSurplusMCARelief.Reset();
    FHasSurplusChildrensTaxCredit.Reset();
}

double TSurpOpt::AllowancesLeft() const {
    return FAllowancesLeft.Get([this] { return Engine.TSETOFFDEDS.DeductionsLeftAfterSavings(); });
}

double TSurpOpt::BlindAllowance() const { return std::max(Engine.TBlind.BlindPersonsAllowance(), 0.0); }

// With 1,000 of allowances left and a blind person's allowance of 1,400, the surplus is 1,000.
double TSurpOpt::SurplusBlindAllowance() const { return std::min(AllowancesLeft(), BlindAllowance()); }

bool TSurpOpt::HigherRateOrGiftAidShortfall() const {
    return Engine.TTAXBANDS.DividendsInHigherBand() > 0 || Engine.TTAXBANDS.TaxedGainsInHigherBand() > 0 ||
           Engine.TTOTTAX.TaxAfterReductions() < Engine.TTOTTAX.GiftAidTaxLessCGT();
}

int TSurpOpt::SurplusBlindState() const {
    // Tested first, so the band and gift aid figures are asked for only when there is a surplus.
    if (SurplusBlindAllowance() <= 0) return 0;
    return HigherRateOrGiftAidShortfall() ? 1 : 2;
}

double TSurpOpt::TaxAvailableForReliefs() const {
    // TotalReductions includes the restricted-rate one, so that is added back: tax 3,000,
    // reductions 800 of which 300 restricted, gives 2,500.
    const engine::TTOTTAX& t = Engine.TTOTTAX;
    // The tax after the reductions but the restricted-rate one, as shown.
    return rtl::AddPence({t.TaxOnTaxableIncome(), -t.TotalReductions(), t.RestrictedRateReduction()});
}

double TSurpOpt::MCARelief() const { return rtl::Times(Engine.TRRALLOWS.MarriedCouplesAllowance(), Engine.TVaria.F18); }

double TSurpOpt::SurplusMCARelief() const {
    // A relief of 500 against tax of 300 leaves 200.
    return std::max(rtl::ExactSum({MCARelief(), -TaxAvailableForReliefs()}), 0.0);
}

bool TSurpOpt::HasSurplusMCARelief() const {
    return FHasSurplusMCARelief.Get([this] { return SurplusMCARelief() > 0; });
}

double TSurpOpt::ChildrensTaxCreditRelief() const {
    return rtl::Times(Engine.TRRALLOWS.ChildrensTaxCredit(), Engine.TVaria.F18);
}

double TSurpOpt::SurplusChildrensTaxCredit() const {
    return std::max(rtl::ExactSum({ChildrensTaxCreditRelief(), -TaxAvailableForReliefs()}), 0.0);
}

bool TSurpOpt::HasSurplusChildrensTaxCredit() const {
    return FHasSurplusChildrensTaxCredit.Get([this] { return SurplusChildrensTaxCredit() > 0; });
}

bool TSurpOpt::SurplusBlindAndMCA() const {
    const int state = SurplusBlindState();
    return (state == 1 || state == 2) && HasSurplusMCARelief();
}

bool TSurpOpt::SurplusBlindAndChildrensTaxCredit() const {
    const int state = SurplusBlindState();
    return (state == 1 || state == 2) && HasSurplusChildrensTaxCredit();
}

}  // namespace engine
