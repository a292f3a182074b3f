// UK land and property: furnished holiday lettings. Nothing cached.
// Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class THOLLETS : public TStep {
public:
    using TStep::TStep;

    double Income() const;                   // FHIncome
    // The expenses entered as one total (FHTotal) when above 0, else the
    // six itemised expenses.
    double TotalExpenses() const { return TotalExpenses(InPence).Pounds(); }
    TMoney TotalExpenses(TInPence) const;
    double PrivateUse() const;               // FHPrivateUse
    double BalancingCharges() const;         // FHBalancingCharges
    double CapitalAllowances() const;        // FHCapitalAllowances
    double NetProfit() const { return NetProfit(InPence).Pounds(); }                // Income - TotalExpenses, may be negative
    TMoney NetProfit(TInPence) const;
    double TotalAdditions() const { return TotalAdditions(InPence).Pounds(); }           // PrivateUse + BalancingCharges
    TMoney TotalAdditions(TInPence) const;
    double ProfitBeforeAllowances() const { return ProfitBeforeAllowances(InPence).Pounds(); }   // NetProfit + TotalAdditions
    TMoney ProfitBeforeAllowances(TInPence) const;
    double AdjustedProfitLoss() const { return AdjustedProfitLoss(InPence).Pounds(); }       // less the capital allowances
    TMoney AdjustedProfitLoss(TInPence) const;
    double Profit() const { return Profit(InPence).Pounds(); }                   // the adjusted result when at least 0, else 0
    TMoney Profit(TInPence) const;
    double Loss() const { return Loss(InPence).Pounds(); }                     // the adjusted loss as a positive amount, else 0
    TMoney Loss(TInPence) const;
};

}  // namespace engine
