// UK land and property: the result of the year after losses brought
// forward, and the loss carried forward. Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPROPRTY : public TStep {
public:
    using TStep::TStep;

    double AdjustedProfitLoss() const;             // TOtherRentals.AdjustedProfitLoss
    double AdjustedProfit() const { return AdjustedProfit(InPence).Pounds(); }                 // the result when at least 0, else 0
    TMoney AdjustedProfit(TInPence) const;
    double AdjustedLoss() const { return AdjustedLoss(InPence).Pounds(); }                   // the loss as a positive amount, else 0
    TMoney AdjustedLoss(TInPence) const;
    // OPLossBroughtForward (both names give the same figure).
    double LossBroughtForward() const;
    double LossesBroughtForward() const;
    double LossOffsetAgainstTotalIncome() const;   // OPLossOffsetTotalIncome
    // The profit less the losses brought forward; at least 0.
    double ProfitForYear() const { return ProfitForYear(InPence).Pounds(); }
    TMoney ProfitForYear(TInPence) const;
    // When the losses brought forward cover the profit: what they leave,
    // less the loss set against total income, plus this year's loss; else 0.
    // Never below 0: a loss set against total income larger than the losses
    // left cannot leave a negative loss to carry.
    double LossToCarryForward() const;
};

}  // namespace engine
