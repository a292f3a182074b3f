#include "engine/property/TPROPRTY.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPROPRTY::AdjustedProfitLoss() const { return Engine.TOtherRentals.AdjustedProfitLoss(); }

double TPROPRTY::AdjustedProfit() const {
    const double result = AdjustedProfitLoss();
    return result >= 0 ? result : 0.0;
}

double TPROPRTY::AdjustedLoss() const {
    const double result = AdjustedProfitLoss();
    return result < 0 ? -result : 0.0;
}

double TPROPRTY::LossBroughtForward() const { return parts::Property(Doc()).OPLossBroughtForward; }
double TPROPRTY::LossesBroughtForward() const { return LossBroughtForward(); }
double TPROPRTY::LossOffsetAgainstTotalIncome() const { return parts::Property(Doc()).OPLossOffsetTotalIncome; }

double TPROPRTY::ProfitForYear() const {
    return std::max(rtl::ExactSum({AdjustedProfit(), -LossesBroughtForward()}), 0.0);
}

double TPROPRTY::LossToCarryForward() const {
    const double broughtForward = LossesBroughtForward();
    const double profit = AdjustedProfit();
    if (broughtForward < profit) return 0;
    return std::max(rtl::ExactSum({broughtForward, -profit, -LossOffsetAgainstTotalIncome(), AdjustedLoss()}), 0.0);
}

}  // namespace engine
