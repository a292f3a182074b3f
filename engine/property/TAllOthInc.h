// Other taxable income, less the losses used against it this year. Nothing
// cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TAllOthInc : public TStep {
public:
    using TStep::TStep;

    // Sums over the other income items.
    double OtherIncomeTax() const;              // TaxDeducted
    double OtherIncomeNet() const;              // NetAmount
    double OtherIncomeGrossEntered() const;     // GrossAmount
    double OtherIncomeNetPlusTax() const;
    // The gross amounts when they add up to more than 0, else net plus tax
    // (both names give the same figure).
    double OtherIncomeGrossComputed() const;
    double OtherIncomeGross() const;
    double LossUsedInTaxYear() const;           // TOtherIncome.LossUsedInTaxYear
    // The loss used, at most the gross income.
    double LossesUsedThisYear() const;
    double OtherIncomeAfterLosses() const;      // at least 0
};

}  // namespace engine
