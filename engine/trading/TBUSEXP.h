// Self-employment: the expenses of one business, from its income and
// expenses section. Pounds, as entered.
#pragma once

#include "engine/driver/TaxBase.h"

class TBusiness;

namespace engine {

class TBUSEXP : public TStep {
public:
    using TStep::TStep;

    // Cost of sales, construction industry and other direct costs.
    double DirectCosts(const TBusiness& Business) const { return DirectCosts(Business, InPence).Pounds(); }
    TMoney DirectCosts(const TBusiness& Business, TInPence) const;
    // The thirteen other expense kinds, employee costs to other expenses.
    double TotalExpenses(const TBusiness& Business) const { return TotalExpenses(Business, InPence).Pounds(); }
    TMoney TotalExpenses(const TBusiness& Business, TInPence) const;
    // All sixteen kinds.
    double TotalOfAllExpenses(const TBusiness& Business) const;
    // The disallowable parts of all sixteen kinds.
    double DisallowableExpenses(const TBusiness& Business) const {
        return DisallowableExpenses(Business, InPence).Pounds();
    }
    TMoney DisallowableExpenses(const TBusiness& Business, TInPence) const;
    // The one expenses total of three-line accounts.
    double BelowLimitExpensesEntered(const TBusiness& Business) const;
    TMoney BelowLimitExpensesEntered(const TBusiness& Business, TInPence) const;
    // The three-line total when it is above 0; else the itemised expenses
    // less their disallowable parts.
    double AllowableExpenses(const TBusiness& Business) const { return AllowableExpenses(Business, InPence).Pounds(); }
    TMoney AllowableExpenses(const TBusiness& Business, TInPence) const;
};

}  // namespace engine
