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

TMoney TTURNOVER::GrossProfitLoss(const TBusiness& Business, TInPence) const {
    return Sum(TMoney::Of(SalesBusinessIncome(Business)), -Engine.TBUSEXP.DirectCosts(Business, InPence));
}

TMoney TTURNOVER::GrossProfitPlusOtherIncome(const TBusiness& Business, TInPence) const {
    return Sum(GrossProfitLoss(Business, InPence), TMoney::Of(OtherIncomeProfits(Business)));
}

TMoney TTURNOVER::NetProfitOrLoss(const TBusiness& Business, TInPence) const {
    return Sum(GrossProfitPlusOtherIncome(Business, InPence), -Engine.TBUSEXP.TotalExpenses(Business, InPence));
}

TMoney TTURNOVER::TotalAdditionsToNetProfit(const TBusiness& Business, TInPence) const {
    return Sum(TMoney::Of(PersonalUse(Business)), Engine.TBUSEXP.DisallowableExpenses(Business, InPence),
               Engine.TCAPITAL.TotalBalancingCharges(Business, InPence));
}

TMoney TTURNOVER::NetProfitPlusAdditions(const TBusiness& Business, TInPence) const {
    return Sum(NetProfitOrLoss(Business, InPence), TotalAdditionsToNetProfit(Business, InPence));
}

TMoney TTURNOVER::DeductionsFromNetProfit(const TBusiness& Business, TInPence) const {
    return Sum(TMoney::Of(Deductions(Business)), Engine.TCAPITAL.TotalAllowances(Business, InPence));
}

TMoney TTURNOVER::AdjustedNetProfitLoss(const TBusiness& Business, TInPence) const {
    const TMoney profit = Sum(NetProfitPlusAdditions(Business, InPence), -DeductionsFromNetProfit(Business, InPence));
    const TMoney threeLine = Engine.TBUSEXP.BelowLimitExpensesEntered(Business, InPence);
    if (threeLine > 0) return Sum(profit, -threeLine);
    return profit;
}

TMoney TTURNOVER::ReceiptsForLimitTest(const TBusiness& Business, TInPence) const {
    return rtl::SumOf(Turnover(Business), OtherIncomeProfits(Business), PersonalUse(Business));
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

TMoney TTURNOVER::BelowLimitTurnover(const TBusiness& Business, TInPence) const {
    if (!BelowLimit(Business)) return 0;
    return Sum(ReceiptsForLimitTest(Business, InPence), Engine.TCAPITAL.TotalBalancingCharges(Business, InPence));
}

TMoney TTURNOVER::BelowLimitExpenses(const TBusiness& Business, TInPence) const {
    if (!BelowLimit(Business)) return 0;
    return Sum(Engine.TBUSEXP.AllowableExpenses(Business, InPence), Engine.TCAPITAL.TotalAllowances(Business, InPence));
}

double TTURNOVER::BelowLimitNetProfitOrLoss(const TBusiness& Business) const {
    if (!BelowLimit(Business)) return 0;
    return Sum(BelowLimitTurnover(Business, InPence), -BelowLimitExpenses(Business, InPence)).Pounds();
}

}  // namespace engine
