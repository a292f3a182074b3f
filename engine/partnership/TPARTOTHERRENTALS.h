// Partnership return: other land and property in the United Kingdom, the
// furnished holiday profit included.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTOTHERRENTALS : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double Income() const;
    double ChargeablePremiums() const;
    double ReversePremiums() const;
    double BalancingCharges() const;
    double PrivateUse() const;
    double WearAndTear() const;
    double CapitalAllowances() const;
    // The entered total when above 0, else the six expense headings.
    double Expenses() const;
    // The furnished holiday lettings' profit (0 for a loss).
    double FurnishedHolidayProfit() const;
    double IncomeWithHolidayProfit() const;
    // With the chargeable and reverse premiums.
    double TotalIncome() const;
    double NetIncome() const;
    // Balancing charges and private use.
    double AddBacks() const;
    // Wear and tear and capital allowances.
    double Allowances() const;
    // Net income plus add-backs less allowances; negative for a loss (not
    // split into profit and loss).
    double ProfitOrLoss() const;
};

}  // namespace engine
