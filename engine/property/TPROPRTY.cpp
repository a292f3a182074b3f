/*
 * Splits the signed result of TOtherRentals into a profit and a loss, at least one of which is 0,
 * and sets the losses brought forward against the profit. What the profit does not absorb feeds
 * the loss carried forward.
 */
#include "engine/property/TPROPRTY.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPROPRTY::AdjustedProfitLoss() const { return Engine.TOtherRentals.AdjustedProfitLoss(); }

TMoney TPROPRTY::AdjustedProfit(TInPence) const {
    const TMoney result = Engine.TOtherRentals.AdjustedProfitLoss(InPence);
    return result >= 0 ? result : TMoney();
}

TMoney TPROPRTY::AdjustedLoss(TInPence) const {
    const TMoney result = Engine.TOtherRentals.AdjustedProfitLoss(InPence);
    return result < 0 ? -result : TMoney();
}

double TPROPRTY::LossBroughtForward() const { return parts::Property(Doc()).OPLossBroughtForward; }
double TPROPRTY::LossesBroughtForward() const { return LossBroughtForward(); }
double TPROPRTY::LossOffsetAgainstTotalIncome() const { return parts::Property(Doc()).OPLossOffsetTotalIncome; }

TMoney TPROPRTY::ProfitForYear(TInPence) const {
    return rtl::PositivePart(Sum(AdjustedProfit(InPence), -TMoney::Of(LossesBroughtForward())));
}

double TPROPRTY::LossToCarryForward() const {
    const TMoney broughtForward = TMoney::Of(LossesBroughtForward());
    const TMoney profit = AdjustedProfit(InPence);
    // Equal amounts pass this test and leave 0 in the sum below.
    if (broughtForward < profit) return 0;
    // With 1000 brought forward, a profit of 400 and 100 set against total income, 500 is carried.
    // With a loss of 250 instead of the profit, it is 1000 - 100 + 250 = 1150.
    return rtl::PositivePart(Sum(broughtForward, -profit, -TMoney::Of(LossOffsetAgainstTotalIncome()), AdjustedLoss(InPence)))
        .Pounds();
}

}  // namespace engine
