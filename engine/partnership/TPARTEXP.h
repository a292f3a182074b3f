// Partnership return: the expense totals of a trade.
#pragma once

#include "engine/driver/TaxBase.h"

class TTrade;

namespace engine {

class TPARTEXP : public TStep {
public:
    using TStep::TStep;

    // Pounds. The single expenses figure of three-line accounts, as entered.
    double OverallTotalExpenses(const TTrade& Trade) const;
    // Cost of sales, construction industry costs and other direct costs.
    double DirectCosts(const TTrade& Trade) const;
    // The thirteen allowable headings from employee costs to other expenses
    // (both names give the same figure).
    double OverheadExpenses(const TTrade& Trade) const;
    double OverheadExpensesTotal(const TTrade& Trade) const;
    // The disallowable parts of all sixteen headings.
    double DisallowableExpenses(const TTrade& Trade) const;
    // All sixteen allowable headings (direct costs and overheads): above 0,
    // the trade needs the full accounts page.
    double TotalExpenses(const TTrade& Trade) const;
};

}  // namespace engine
