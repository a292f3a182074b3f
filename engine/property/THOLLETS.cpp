/*
 * Works the holiday lettings result as a chain: income less expenses, plus additions, less capital
 * allowances, ending in one signed amount that is split into a profit and a loss. The links pass
 * TMoney to one another, and the double overloads convert just the finished figure.
 */
#include "engine/property/THOLLETS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double THOLLETS::Income() const { return parts::Property(Doc()).FHIncome; }

TMoney THOLLETS::TotalExpenses(TInPence) const {
    const TProperty& p = parts::Property(Doc());
    // A total above 0 replaces the items and is not added to them: 500 here with items of 700
    // gives 500. A total of 0 or less falls through to the items.
    if (p.FHTotal > 0) return TMoney::Of(p.FHTotal);
    return rtl::SumOf(p.FHRentRates, p.FHRepairs, p.FHFinanceCharges, p.FHLegalCosts, p.FHServicesCosts,
                      p.FHOtherExpenses);
}

double THOLLETS::PrivateUse() const { return parts::Property(Doc()).FHPrivateUse; }
double THOLLETS::BalancingCharges() const { return parts::Property(Doc()).FHBalancingCharges; }
double THOLLETS::CapitalAllowances() const { return parts::Property(Doc()).FHCapitalAllowances; }

TMoney THOLLETS::NetProfit(TInPence) const { return Sum(TMoney::Of(Income()), -TotalExpenses(InPence)); }
TMoney THOLLETS::TotalAdditions(TInPence) const { return rtl::SumOf(PrivateUse(), BalancingCharges()); }
TMoney THOLLETS::ProfitBeforeAllowances(TInPence) const {
    return Sum(NetProfit(InPence), TotalAdditions(InPence));
}
TMoney THOLLETS::AdjustedProfitLoss(TInPence) const {
    return Sum(ProfitBeforeAllowances(InPence), -TMoney::Of(CapitalAllowances()));
}

TMoney THOLLETS::Profit(TInPence) const {
    const TMoney result = AdjustedProfitLoss(InPence);
    return result >= 0 ? result : TMoney();
}

// An adjusted result of -120 gives a loss of 120 and a profit of 0, so at most one of Profit and
// Loss is above 0.
TMoney THOLLETS::Loss(TInPence) const {
    const TMoney result = AdjustedProfitLoss(InPence);
    return result < 0 ? -result : TMoney();
}

}  // namespace engine
