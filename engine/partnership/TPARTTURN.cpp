/*
 * Works out a trade's adjusted profit and, separately, its three-line accounts. The first path
 * runs from turnover through gross and net profit to additions and deductions, taking expenses
 * from TPARTEXP and allowances from TPARTCAPT. The second measures the accounting period, scales
 * the turnover limit to it and gives figures only when the receipts fall below that limit.
 */
#include "engine/partnership/TPARTTURN.h"

#include <algorithm>
#include <cmath>

#include "engine/driver/Brenmor.h"
#include "model/PartnershipTrades.h"

namespace engine {

double TPARTTURN::TurnoverEntered(const TTrade& t) const { return t.Turnover; }
double TPARTTURN::Turnover(const TTrade& t) const { return TurnoverEntered(t); }
double TPARTTURN::OtherIncomeProfits(const TTrade& t) const { return t.OtherIncomeProfits; }
double TPARTTURN::GoodsTaken(const TTrade& t) const { return t.GoodsTaken; }
double TPARTTURN::DeductionsFromNetProfit(const TTrade& t) const { return t.DeductionsFromNetProfit; }

double TPARTTURN::GrossProfit(const TTrade& t) const {
    return rtl::ExactSum({Turnover(t), -Engine.TPARTEXP.DirectCosts(t)});
}

double TPARTTURN::GrossProfitAndOtherIncome(const TTrade& t) const {
    return rtl::ExactSum({GrossProfit(t), OtherIncomeProfits(t)});
}

double TPARTTURN::NetProfit(const TTrade& t) const {
    return rtl::ExactSum({GrossProfitAndOtherIncome(t), -Engine.TPARTEXP.OverheadExpenses(t)});
}

double TPARTTURN::AdditionsToNetProfit(const TTrade& t) const {
    return rtl::ExactSum(
        {GoodsTaken(t), Engine.TPARTEXP.DisallowableExpenses(t), Engine.TPARTCAPT.BalancingCharges(t)});
}

double TPARTTURN::ProfitBeforeDeductions(const TTrade& t) const {
    return rtl::ExactSum({NetProfit(t), AdditionsToNetProfit(t)});
}

double TPARTTURN::TotalDeductions(const TTrade& t) const {
    return rtl::ExactSum({Engine.TPARTCAPT.CapitalAllowances(t), DeductionsFromNetProfit(t)});
}

double TPARTTURN::AdjustedProfit(const TTrade& t) const {
    double profit = rtl::ExactSum({ProfitBeforeDeductions(t), -TotalDeductions(t)});
    const double threeLine = Engine.TPARTEXP.OverallTotalExpenses(t);
    if (threeLine > 0) profit -= threeLine;
    return profit;
}

double TPARTTURN::TurnoverAndOtherIncome(const TTrade& t) const {
    return rtl::ExactSum({Turnover(t), OtherIncomeProfits(t), GoodsTaken(t)});
}

rtl::TDateTime TPARTTURN::PeriodStart(const TTrade& t) const {
    const rtl::TDateTime d = DateOf(t.AccountingPeriodStart);
    // A day number of 0 means there is no usable date. Start and end fall back separately, so an
    // entered start can be paired with the last day of the tax year.
    return d != 0 ? d : Engine.TVaria.C4;
}

rtl::TDateTime TPARTTURN::PeriodEnd(const TTrade& t) const {
    const rtl::TDateTime d = DateOf(t.AccountingPeriodEnd);
    return d != 0 ? d : Engine.TVaria.C5;
}

// The 1 counts the first day too: the 1st to the 10th of a month is 10 days, not 9.
double TPARTTURN::PeriodDays(const TTrade& t) const { return PeriodEnd(t) - PeriodStart(t) + 1; }

double TPARTTURN::PeriodFraction(const TTrade& t) const {
    const double days = PeriodDays(t);
    // A whole year is exactly 1, free of any rounding of the division.
    if (days == Engine.TVaria.E4) return 1;
    return days / Engine.TVaria.E4;
}

double TPARTTURN::ProratedThreshold(const TTrade& t) const {
    // Worked exactly, as the individual's (TTURNOVER).
    const double days = PeriodDays(t);
    if (days == Engine.TVaria.E4) return std::trunc(Engine.TVaria.C37 + 1);
    const rtl::TExact scaled =
        rtl::TExact(days) / rtl::TExact(Engine.TVaria.E4) * rtl::TExact(Engine.TVaria.C37) + rtl::TExact(1);
    // Adding 1 before truncating lets receipts equal to the limit pass the strict comparison in
    // BelowThreshold. Half a year with a limit of 15,000 gives 7,501, so receipts of 7,500
    // qualify.
    return static_cast<double>(scaled.TruncWhole());
}

double TPARTTURN::TurnoverThreshold(const TTrade& t) const {
    // The cap has no added 1. With a limit of 15,000, three years prorate to 45,001 and are cut to
    // 30,000, and receipts of exactly 30,000 do not qualify.
    return std::min(ProratedThreshold(t), 2 * Engine.TVaria.C37);
}

bool TPARTTURN::BelowThreshold(const TTrade& t) const { return TurnoverThreshold(t) > TurnoverAndOtherIncome(t); }

double TPARTTURN::ShortAccountsIncome(const TTrade& t) const {
    // Balancing charges join the income but not the test: receipts of 14,000 qualify under 15,001
    // and, with charges of 2,000, give 16,000.
    return BelowThreshold(t) ? TurnoverAndOtherIncome(t) + Engine.TPARTCAPT.BalancingCharges(t) : 0;
}

double TPARTTURN::ShortAccountsDeductions(const TTrade& t) const {
    return BelowThreshold(t) ? Engine.TPARTCAPT.CapitalAllowances(t) + t.OverallTotalExpenses : 0;
}

double TPARTTURN::ShortAccountsProfit(const TTrade& t) const {
    return BelowThreshold(t) ? ShortAccountsIncome(t) - ShortAccountsDeductions(t) : 0;
}

}  // namespace engine
