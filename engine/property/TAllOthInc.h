// Other taxable income, less the losses used against it this year. Cached
// until the next Reset: the items' declared sum, read for several figures.
// Amounts in pounds.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

class TOtherIncomeItem;

namespace engine {

class TAllOthInc : public TStep {
public:
    using TStep::TStep;

    // Sums over the other income items, as entered.
    double OtherIncomeTax() const;              // TaxDeducted
    double OtherIncomeNetEntered() const;       // NetAmount
    double OtherIncomeGrossEntered() const;     // GrossAmount
    double OtherIncomeNetPlusTax() const;

    // An item as the return declares it: its gross when one is entered, else
    // its net plus its tax, never less than its tax; the net what that gross
    // leaves after the tax. Worked item by item, so an item entered after tax
    // is taxed beside another entered before tax.
    TNetTaxGross Declared(const TOtherIncomeItem& Item) const;
    // The items' sum: what is taxed, credited, shown and filed.
    TNetTaxGross OtherIncome() const;
    double OtherIncomeNet() const;
    // The declared gross (both names give the same figure).
    double OtherIncomeGrossComputed() const;
    double OtherIncomeGross() const;
    double LossUsedInTaxYear() const;           // TOtherIncome.LossUsedInTaxYear
    // The loss used, at most the gross income.
    double LossesUsedThisYear() const;
    double OtherIncomeAfterLosses() const;      // at least 0

    void Reset() override { FOtherIncome.Reset(); }

private:
    mutable TMemo<TNetTaxGross> FOtherIncome;
};

}  // namespace engine
