// Partnership return: the warning tests of its review. Each test ORs its
// answer into AnyWarning and returns it; the message list clears the flag
// before it runs them, and so does the engine's Reset (unlike the personal
// return's warnings).
#pragma once

#include <string>

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTWARN : public TStep {
public:
    using TStep::TStep;

    // Set by every test that fires; cleared by Reset.
    bool AnyWarning = false;

    void Reset() override { AnyWarning = false; }

    // The trade tests stop at the first trade that meets their condition.
    // "WARN_PART_OVER15K": a trade's receipts are above its three-line limit
    // and a three-line expenses figure is entered.
    bool TurnoverOverLimit();
    // "WARN_PART_BELOW15K": a trade's receipts are below its limit and
    // itemised expenses are entered.
    bool TurnoverBelowLimit();
    // "WARN_PART_EXPENSES": a trade has both a three-line expenses figure
    // and itemised expenses (both are subtracted from its profit).
    bool TotalAndItemisedExpenses();
    // "WARN_PART_RENTEXPENSES": other property or holiday lettings have both
    // an expenses total and itemised expenses.
    bool TotalAndItemisedRentExpenses();
    // "WARN_PART_WEAR_AND_TEAR": other property claims both capital
    // allowances and the wear and tear allowance.
    bool WearAndTearWithCapitalAllowances();
    // "WARN_PART_SHARES": never fires.
    bool SharesWarning();
    // "WARN_PART_CT": a company is a partner.
    bool IncludesCompany();
    // "WARN_PART_15MILLION": a company is a partner, or the trades' turnover
    // adds up to more than 15,000,000.
    bool OverFifteenMillion();

    // "WARN_PART_TAX_BEYOND_INCOME" and "WARN_PART_TAX_WITHOUT_INCOME": the
    // same tests as the personal return's over the partnership return's
    // entries (PartnershipTaxedEntries); the lists name each such entry.
    bool TaxBeyondIncome();
    bool TaxWithoutIncome();
    std::string TaxBeyondIncomeList();
    std::string TaxWithoutIncomeList();
    // "WARN_PART_TAX_NOT_ADDING_UP": the same over the partnership return.
    bool TaxNotAddingUp();
    std::string TaxNotAddingUpList();

    // The turnover limit of "WARN_PART_15MILLION": a fixed sum, not a rate
    // of the year.
    static constexpr double FifteenMillion = 15000000;

private:
    bool Fire(bool Result) {
        AnyWarning = AnyWarning || Result;
        return Result;
    }
};

}  // namespace engine
