// Partnership return: turnover, profits, additions and deductions of a
// trade, its adjusted profit, and the turnover limit below which the trade
// may give three-line accounts.
#pragma once

#include "engine/driver/TaxBase.h"

class TTrade;

namespace engine {

class TPARTTURN : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered (the first two give the same figure).
    double TurnoverEntered(const TTrade& Trade) const;
    double Turnover(const TTrade& Trade) const;
    double OtherIncomeProfits(const TTrade& Trade) const;
    double GoodsTaken(const TTrade& Trade) const;
    double DeductionsFromNetProfit(const TTrade& Trade) const;

    // Turnover less direct costs.
    double GrossProfit(const TTrade& Trade) const;
    double GrossProfitAndOtherIncome(const TTrade& Trade) const;
    // Less the overheads.
    double NetProfit(const TTrade& Trade) const;
    // Goods taken, disallowable expenses and balancing charges.
    double AdditionsToNetProfit(const TTrade& Trade) const;
    double ProfitBeforeDeductions(const TTrade& Trade) const;
    // Capital allowances and deductions from net profit.
    double TotalDeductions(const TTrade& Trade) const;
    // Profit before deductions less deductions, less the three-line expenses
    // figure as well when that is above 0 (so both forms of expenses are
    // subtracted when both are entered). Negative for a loss.
    double AdjustedProfit(const TTrade& Trade) const;

    // The receipts compared with the limit: turnover, other income and goods
    // taken.
    double TurnoverAndOtherIncome(const TTrade& Trade) const;
    // The accounting dates as day numbers when they are valid dates, else
    // the first ("C4") and last ("C5") day of the tax year.
    rtl::TDateTime PeriodStart(const TTrade& Trade) const;
    rtl::TDateTime PeriodEnd(const TTrade& Trade) const;
    // Both days counted; negative when the end is before the start.
    double PeriodDays(const TTrade& Trade) const;
    // The days over a year of "E4" days; exactly 1 for a whole year.
    double PeriodFraction(const TTrade& Trade) const;
    // Trunc(fraction x "C37" + 1): a whole year gives 15,001 for a limit
    // of 15,000, so receipts of exactly 15,000 are below it. An end before
    // the start gives 1 or less.
    double ProratedThreshold(const TTrade& Trade) const;
    // The prorated limit, at most 2 x "C37". Receipts below it allow
    // three-line accounts.
    double TurnoverThreshold(const TTrade& Trade) const;

    // The three-line accounts, when the receipts are below the limit; 0
    // otherwise. Income: receipts and balancing charges; deductions:
    // capital allowances and the three-line expenses figure.
    double ShortAccountsIncome(const TTrade& Trade) const;
    double ShortAccountsDeductions(const TTrade& Trade) const;
    double ShortAccountsProfit(const TTrade& Trade) const;

private:
    bool BelowThreshold(const TTrade& Trade) const;
};

}  // namespace engine
