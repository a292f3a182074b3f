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
    double TotalExpenses() const;
    double PrivateUse() const;               // FHPrivateUse
    double BalancingCharges() const;         // FHBalancingCharges
    double CapitalAllowances() const;        // FHCapitalAllowances
    double NetProfit() const;                // Income - TotalExpenses, may be negative
    double TotalAdditions() const;           // PrivateUse + BalancingCharges
    double ProfitBeforeAllowances() const;   // NetProfit + TotalAdditions
    double AdjustedProfitLoss() const;       // less the capital allowances
    double Profit() const;                   // the adjusted result when at least 0, else 0
    double Loss() const;                     // the adjusted loss as a positive amount, else 0
};

}  // namespace engine
