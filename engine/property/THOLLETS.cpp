#include "engine/property/THOLLETS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double THOLLETS::Income() const { return parts::Property(Doc()).FHIncome; }

double THOLLETS::TotalExpenses() const {
    const TProperty& p = parts::Property(Doc());
    if (p.FHTotal > 0) return p.FHTotal;
    return rtl::ExactSum(
        {p.FHRentRates, p.FHRepairs, p.FHFinanceCharges, p.FHLegalCosts, p.FHServicesCosts, p.FHOtherExpenses});
}

double THOLLETS::PrivateUse() const { return parts::Property(Doc()).FHPrivateUse; }
double THOLLETS::BalancingCharges() const { return parts::Property(Doc()).FHBalancingCharges; }
double THOLLETS::CapitalAllowances() const { return parts::Property(Doc()).FHCapitalAllowances; }

double THOLLETS::NetProfit() const { return rtl::ExactSum({Income(), -TotalExpenses()}); }
double THOLLETS::TotalAdditions() const { return rtl::ExactSum({PrivateUse(), BalancingCharges()}); }
double THOLLETS::ProfitBeforeAllowances() const { return rtl::ExactSum({NetProfit(), TotalAdditions()}); }
double THOLLETS::AdjustedProfitLoss() const { return rtl::ExactSum({ProfitBeforeAllowances(), -CapitalAllowances()}); }

double THOLLETS::Profit() const {
    const double result = AdjustedProfitLoss();
    return result >= 0 ? result : 0.0;
}

double THOLLETS::Loss() const {
    const double result = AdjustedProfitLoss();
    return result < 0 ? -result : 0.0;
}

}  // namespace engine
