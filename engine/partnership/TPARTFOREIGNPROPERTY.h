// Partnership return: land and property abroad, per property and over the
// partnership's list of foreign properties.
#pragma once

#include "engine/driver/TaxBase.h"

class TPForeignProperty;

namespace engine {

class TPARTFOREIGNPROPERTY : public TStep {
public:
    using TStep::TStep;

    // One property. Pounds, as entered (Rents and Income give the same
    // figure).
    double Rents(const TPForeignProperty& Property) const;
    double Income(const TPForeignProperty& Property) const;
    double PrivateUse(const TPForeignProperty& Property) const;
    double BalancingCharges(const TPForeignProperty& Property) const;
    double CapitalAllowances(const TPForeignProperty& Property) const;
    double WearAndTear(const TPForeignProperty& Property) const;
    double ForeignTax(const TPForeignProperty& Property) const;
    double CurrentYearLosses(const TPForeignProperty& Property) const;
    bool IsUnremittable(const TPForeignProperty& Property) const;
    // The six expense headings (there is no entered total).
    double Expenses(const TPForeignProperty& Property) const;
    double NetRents(const TPForeignProperty& Property) const;
    // Private use and balancing charges.
    double AddBacks(const TPForeignProperty& Property) const;
    // Capital allowances and wear and tear.
    double Allowances(const TPForeignProperty& Property) const;
    double AdjustedProfit(const TPForeignProperty& Property) const;
    // The adjusted profit, 0 for an unremittable property.
    double RemittableProfit(const TPForeignProperty& Property) const;
    // The remittable profit at least 0.
    double Profit(const TPForeignProperty& Property) const;
    // The remittable profit at most 0: a negative amount or 0.
    double Loss(const TPForeignProperty& Property) const;
    // The remittable profit less the current year's losses, at least 0.
    double ProfitAfterLosses(const TPForeignProperty& Property) const;

    // Over the partnership's properties, in list order.
    double TotalProfitAfterLosses() const;
    // The sum of the remittable profits.
    double NetResult() const;
    double NetProfit() const;   // the net result at least 0
    double NetLoss() const;     // -net result for a net loss (positive), else 0
    // The foreign tax of the remittable properties: an unremittable one
    // adds nothing, its tax included, as its income is not taxed here.
    double TotalForeignTax() const;
    // The rents of every property, unremittable ones included.
    double TotalRents() const;
};

}  // namespace engine
