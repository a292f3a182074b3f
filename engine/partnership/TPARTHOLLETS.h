// Partnership return: furnished holiday lettings in the United Kingdom.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTHOLLETS : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered (the first two give the same figure).
    double Income() const;
    double TotalIncome() const;
    double PrivateUse() const;
    double BalancingCharges() const;
    double CapitalAllowances() const;
    // The entered total when above 0, else the six expense headings.
    double Expenses() const;
    // Income less expenses.
    double NetIncome() const;
    // Private use and balancing charges.
    double AddBacks() const;
    double AdjustedIncome() const;
    // Adjusted income less capital allowances; negative for a loss.
    double ProfitOrLoss() const;
    // The profit, 0 for a loss.
    double Profit() const;
    // The loss as a positive amount, 0 for a profit.
    double Loss() const;
};

}  // namespace engine
