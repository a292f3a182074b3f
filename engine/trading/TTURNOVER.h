// Self-employment: the profit and loss account of one business, its
// adjustments, and the small-turnover test with a limit scaled to the
// length of the accounting period. Pounds; dates as day numbers.
#pragma once

#include "engine/driver/TaxBase.h"
#include "rtl/SysUtils.h"

class TBusiness;

namespace engine {

class TTURNOVER : public TStep {
public:
    using TStep::TStep;

    // As entered (Turnover and SalesBusinessIncome give the same figure).
    double Turnover(const TBusiness& Business) const;
    double SalesBusinessIncome(const TBusiness& Business) const;
    double OtherIncomeProfits(const TBusiness& Business) const;
    double PersonalUse(const TBusiness& Business) const;   // goods taken for own use
    double Deductions(const TBusiness& Business) const;    // deductions from net profit entered

    // The account.
    double GrossProfitLoss(const TBusiness& Business) const { return GrossProfitLoss(Business, InPence).Pounds(); }
    TMoney GrossProfitLoss(const TBusiness& Business, TInPence) const;
    double GrossProfitPlusOtherIncome(const TBusiness& Business) const {
        return GrossProfitPlusOtherIncome(Business, InPence).Pounds();
    }
    TMoney GrossProfitPlusOtherIncome(const TBusiness& Business, TInPence) const;
    double NetProfitOrLoss(const TBusiness& Business) const { return NetProfitOrLoss(Business, InPence).Pounds(); }
    TMoney NetProfitOrLoss(const TBusiness& Business, TInPence) const;
    double TotalAdditionsToNetProfit(const TBusiness& Business) const {
        return TotalAdditionsToNetProfit(Business, InPence).Pounds();
    }
    TMoney TotalAdditionsToNetProfit(const TBusiness& Business, TInPence) const;
    double NetProfitPlusAdditions(const TBusiness& Business) const {
        return NetProfitPlusAdditions(Business, InPence).Pounds();
    }
    TMoney NetProfitPlusAdditions(const TBusiness& Business, TInPence) const;
    // With the capital allowances.
    double DeductionsFromNetProfit(const TBusiness& Business) const {
        return DeductionsFromNetProfit(Business, InPence).Pounds();
    }
    TMoney DeductionsFromNetProfit(const TBusiness& Business, TInPence) const;
    // Net profit with additions less deductions, and less the three-line
    // expenses total when one is entered: a business with both itemised
    // expenses and a three-line total has both taken off (the business
    // expenses warning reports it).
    double AdjustedNetProfitLoss(const TBusiness& Business) const {
        return AdjustedNetProfitLoss(Business, InPence).Pounds();
    }
    TMoney AdjustedNetProfitLoss(const TBusiness& Business, TInPence) const;

    // The small-turnover test.
    // Turnover, other income and goods taken for own use.
    double ReceiptsForLimitTest(const TBusiness& Business) const {
        return ReceiptsForLimitTest(Business, InPence).Pounds();
    }
    TMoney ReceiptsForLimitTest(const TBusiness& Business, TInPence) const;
    // The accounts dates when they are valid dates; else the first ("C4")
    // or last ("C5") day of the tax year. Never raises.
    rtl::TDateTime AccountsStartDate(const TBusiness& Business) const;
    rtl::TDateTime AccountsEndDate(const TBusiness& Business) const;
    // Both days counted; negative when the end is before the start.
    double AccountingPeriodDays(const TBusiness& Business) const;
    // The days over "E4"; exactly 1 for a period of "E4" days.
    double PeriodYearFraction(const TBusiness& Business) const;
    // Trunc(fraction x "C37" + 1): receipts of exactly "C37" in a whole
    // year are below the limit.
    double ScaledTurnoverLimit(const TBusiness& Business) const;
    // The scaled limit, never above 2 x "C37".
    double TurnoverLimit(const TBusiness& Business) const;
    // Below the limit only, else 0: receipts with balancing charges,
    // allowable expenses with capital allowances, and their difference.
    double BelowLimitTurnover(const TBusiness& Business) const {
        return BelowLimitTurnover(Business, InPence).Pounds();
    }
    TMoney BelowLimitTurnover(const TBusiness& Business, TInPence) const;
    double BelowLimitExpenses(const TBusiness& Business) const {
        return BelowLimitExpenses(Business, InPence).Pounds();
    }
    TMoney BelowLimitExpenses(const TBusiness& Business, TInPence) const;
    double BelowLimitNetProfitOrLoss(const TBusiness& Business) const;

private:
    // True when the limit is strictly greater than the receipts.
    bool BelowLimit(const TBusiness& Business) const;
};

}  // namespace engine
