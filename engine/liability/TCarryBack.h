// Carry-back: the tax saved this year by the pension contributions brought
// back from the next year, found by computing the whole return twice, with
// the carry-back switch at 0 and at 1.
//
// The tax without the contributions is the asking engine's own when its
// switch is at 0 and it leaves no source out (as the program's engine
// does); the other computations run in a second engine over the same rate
// table and the same pair of documents. The engine that asks is neither
// re-bound nor reset, so a cached getter that reads these figures
// (TSUM.PaymentsCredited) never has the engine reset under it. The second
// engine uses the asking engine's working list of the capital gains
// (TCGT.ShareListOf) and copies its foreign sources (TTotTCR.ShareSourcesOf),
// which no switch moves; beside the asking engine's own tax, it also takes
// that engine's figures of the pages that the switch does not move
// (TBrenmor::TakePagesOf), so that both taxes stand on the same pages.
// Nothing cached. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCarryBack : public TStep {
public:
    using TStep::TStep;

    // TSUM.TotalTaxDue with the switch at 0.
    double TaxDueWithoutCarryBack() const;
    // TSUM.TotalTaxDue with the switch at 1.
    double TaxDueWithCarryBack() const;
    // Without less with; 0 when no contributions are brought back (the
    // switch then changes nothing).
    double TaxSavedByCarryBack() const;
    // The saving and TTaxOtherMatters.TaxClaimingNow.
    double TaxReclaimedNow() const;

private:
    bool AnyContributionsBroughtBack() const;
};

}  // namespace engine
