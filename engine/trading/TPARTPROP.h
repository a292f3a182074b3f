// Partnership pages: the taxpayer's share of the partnership's UK land and
// property, with the loss brought forward, used and carried forward. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROP : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double AllocatedProfit(const TIndPartner& Page) const;
    double AllocatedLoss(const TIndPartner& Page) const;
    double AdjustmentToProfitLoss(const TIndPartner& Page) const;
    double LossBroughtForward(const TIndPartner& Page) const;
    double LossToCarryForward(const TIndPartner& Page) const;
    double LossOffset(const TIndPartner& Page) const;   // set against other income

    // The profit when above 0, else minus the loss when that is above 0, else 0.
    double AllocatedProfitOrLoss(const TIndPartner& Page) const;
    double AdjustedProfitOrLoss(const TIndPartner& Page) const;
    // Brought forward less the loss kept to carry forward and the loss set
    // against other income; may be below 0.
    double LossAvailable(const TIndPartner& Page) const;
    // The loss available up to a positive adjusted profit, never below 0:
    // a loss to carry forward or set off larger than the loss brought
    // forward must not raise the profit.
    double LossUsed(const TIndPartner& Page) const;
    double TaxableProfit(const TIndPartner& Page) const;
    // The loss entered to carry forward when above 0, else brought forward
    // less set off and used, plus the allocated loss.
    double LossCarriedForward(const TIndPartner& Page) const;
};

}  // namespace engine
