#include "engine/trading/TTURNOVER.h"

#include <cmath>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

namespace {
// A date text of the business details as a day number, or the fallback when
// it is not a valid date: blank, the blank mask, the zero date and a text
// such as "31/02/2001" that names no day. Converting only what IsValidDate
// accepts keeps the getters from raising on a mistyped date.
rtl::TDateTime AccountsDate(const std::string& Text, rtl::TDateTime Fallback) {
    return IsValidDate(Text) ? DateOf(Text) : Fallback;
}
}  // namespace

double TTURNOVER::Turnover(const TBusiness& Business) const { return Business.BusinessIncome.Turnover; }
double TTURNOVER::SalesBusinessIncome(const TBusiness& Business) const { return Turnover(Business); }

double TTURNOVER::OtherIncomeProfits(const TBusiness& Business) const {
    return Business.BusinessIncome.OtherIncomeProfits;
}

double TTURNOVER::PersonalUse(const TBusiness& Business) const { return Business.BusinessAllowance.GoodsEtc; }

double TTURNOVER::Deductions(const TBusiness& Business) const {
    return Business.BusinessAllowance.DeductionsFromNetProfit;
}

double TTURNOVER::GrossProfitLoss(const TBusiness& Business) const {
    return rtl::ExactSum({SalesBusinessIncome(Business), -Engine.TBUSEXP.DirectCosts(Business)});
}

double TTURNOVER::GrossProfitPlusOtherIncome(const TBusiness& Business) const {
    return rtl::ExactSum({GrossProfitLoss(Business), OtherIncomeProfits(Business)});
}

double TTURNOVER::NetProfitOrLoss(const TBusiness& Business) const {
    return rtl::ExactSum({GrossProfitPlusOtherIncome(Business), -Engine.TBUSEXP.TotalExpenses(Business)});
}

double TTURNOVER::TotalAdditionsToNetProfit(const TBusiness& Business) const {
    return rtl::ExactSum({PersonalUse(Business), Engine.TBUSEXP.DisallowableExpenses(Business),
                          Engine.TCAPITAL.TotalBalancingCharges(Business)});
}

double TTURNOVER::NetProfitPlusAdditions(const TBusiness& Business) const {
    return rtl::ExactSum({NetProfitOrLoss(Business), TotalAdditionsToNetProfit(Business)});
}

double TTURNOVER::DeductionsFromNetProfit(const TBusiness& Business) const {
    return rtl::ExactSum({Deductions(Business), Engine.TCAPITAL.TotalAllowances(Business)});
}

double TTURNOVER::AdjustedNetProfitLoss(const TBusiness& Business) const {
    double profit = rtl::ExactSum({NetProfitPlusAdditions(Business), -DeductionsFromNetProfit(Business)});
    const double threeLine = Engine.TBUSEXP.BelowLimitExpensesEntered(Business);
    if (threeLine > 0) profit -= threeLine;
    return profit;
}

double TTURNOVER::ReceiptsForLimitTest(const TBusiness& Business) const {
    return rtl::ExactSum({Turnover(Business), OtherIncomeProfits(Business), PersonalUse(Business)});
}

rtl::TDateTime TTURNOVER::AccountsStartDate(const TBusiness& Business) const {
    return AccountsDate(Business.BusinessDetails.StartAccounts, Engine.TVaria.C4);
}

rtl::TDateTime TTURNOVER::AccountsEndDate(const TBusiness& Business) const {
    return AccountsDate(Business.BusinessDetails.EndAccounts, Engine.TVaria.C5);
}

double TTURNOVER::AccountingPeriodDays(const TBusiness& Business) const {
    return AccountsEndDate(Business) - AccountsStartDate(Business) + 1;
}

double TTURNOVER::PeriodYearFraction(const TBusiness& Business) const {
    const double days = AccountingPeriodDays(Business);
    // A whole year is exactly 1, with no division to leave a crumb.
    if (days == Engine.TVaria.E4) return 1;
    return days / Engine.TVaria.E4;
}

double TTURNOVER::ScaledTurnoverLimit(const TBusiness& Business) const {
    // The limit for the days of the period, its fraction dropped, worked
    // exactly: a period of a fifth of a year has a fifth of the limit.
    const double days = AccountingPeriodDays(Business);
    if (days == Engine.TVaria.E4) return std::trunc(Engine.TVaria.C37 + 1);
    const rtl::TExact scaled =
        rtl::TExact(days) / rtl::TExact(Engine.TVaria.E4) * rtl::TExact(Engine.TVaria.C37) + rtl::TExact(1);
    return static_cast<double>(scaled.TruncWhole());
}

double TTURNOVER::TurnoverLimit(const TBusiness& Business) const {
    return MinOf(ScaledTurnoverLimit(Business), 2 * Engine.TVaria.C37);
}

bool TTURNOVER::BelowLimit(const TBusiness& Business) const {
    return TurnoverLimit(Business) > ReceiptsForLimitTest(Business);
}

double TTURNOVER::BelowLimitTurnover(const TBusiness& Business) const {
    if (!BelowLimit(Business)) return 0;
    return rtl::ExactSum({ReceiptsForLimitTest(Business), Engine.TCAPITAL.TotalBalancingCharges(Business)});
}

double TTURNOVER::BelowLimitExpenses(const TBusiness& Business) const {
    if (!BelowLimit(Business)) return 0;
    return rtl::ExactSum({Engine.TBUSEXP.AllowableExpenses(Business), Engine.TCAPITAL.TotalAllowances(Business)});
}

double TTURNOVER::BelowLimitNetProfitOrLoss(const TBusiness& Business) const {
    if (!BelowLimit(Business)) return 0;
    return rtl::ExactSum({BelowLimitTurnover(Business), -BelowLimitExpenses(Business)});
}

}  // namespace engine
