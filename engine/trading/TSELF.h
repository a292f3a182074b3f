// Self-employment: the taxable profit of each business after the basis
// period adjustment, overlap relief, averaging, the change of basis and
// losses brought forward, and the totals over all businesses. Each net
// profit is kept until the next reset. Pounds.
#pragma once


#include "engine/driver/TaxBase.h"

class TBusiness;

namespace engine {

class TSELF : public TStep {
public:
    using TStep::TStep;

    // Per business.
    double ProfitFromAccounts(const TBusiness& Business) const;   // TTURNOVER.AdjustedNetProfitLoss
    double ProfitAdjustment(const TBusiness& Business) const;     // to the basis period
    double BasisPeriodProfit(const TBusiness& Business) const { return BasisPeriodProfit(Business, InPence).Pounds(); }
    TMoney BasisPeriodProfit(const TBusiness& Business, TInPence) const;
    double OverlapProfitBroughtForward(const TBusiness& Business) const;
    double OverlapReliefUsed(const TBusiness& Business) const;
    double ProfitAfterOverlapRelief(const TBusiness& Business) const {
        return ProfitAfterOverlapRelief(Business, InPence).Pounds();
    }
    TMoney ProfitAfterOverlapRelief(const TBusiness& Business, TInPence) const;
    // Farmers and literary.
    double AveragingAdjustment(const TBusiness& Business) const {
        return AveragingAdjustment(Business, InPence).Pounds();
    }
    TMoney AveragingAdjustment(const TBusiness& Business, TInPence) const;
    double ChangeOfBasisAdjustment(const TBusiness& Business) const;  // from cash accounting
    double ProfitAfterAdjustments(const TBusiness& Business) const;
    // The profit after all adjustments, at least 0; but a loss after
    // overlap relief is not set against positive averaging and change of
    // basis adjustments: the net profit is then those adjustments, and the
    // loss stands whole as the allowable loss.
    double NetProfit(const TBusiness& Business) const { return NetProfit(Business, InPence).Pounds(); }
    TMoney NetProfit(const TBusiness& Business, TInPence) const;
    // How far the profit after overlap relief is below 0, else 0.
    double AllowableLoss(const TBusiness& Business) const { return AllowableLoss(Business, InPence).Pounds(); }
    TMoney AllowableLoss(const TBusiness& Business, TInPence) const;
    // Losses brought forward, used up to the net profit.
    double LossesBroughtForwardUsed(const TBusiness& Business) const;
    double ProfitAfterLossesBroughtForward(const TBusiness& Business) const {
        return ProfitAfterLossesBroughtForward(Business, InPence).Pounds();
    }
    TMoney ProfitAfterLossesBroughtForward(const TBusiness& Business, TInPence) const;
    double AnyOtherBusinessIncome(const TBusiness& Business) const;
    double TaxableProfit(const TBusiness& Business) const { return TaxableProfit(Business, InPence).Pounds(); }
    TMoney TaxableProfit(const TBusiness& Business, TInPence) const;
    double OverlapProfitCarriedForward(const TBusiness& Business) const;

    // Over all businesses (0 for none).
    double TotalAllowableLosses() const { return TotalAllowableLosses(InPence).Pounds(); }
    TMoney TotalAllowableLosses(TInPence) const;
    double TotalTaxableProfits() const { return TotalTaxableProfits(InPence).Pounds(); }
    TMoney TotalTaxableProfits(TInPence) const;

    void Reset() override { FNetProfits.Reset(); }

private:
    // Each business's net profit, worked out once until the next reset: the
    // totals, Class 4, the choice of the Class 4 business and the pages each
    // ask for it, and it reads the whole account.
    mutable TItemMemo<TMoney> FNetProfits;
    TMoney WorkNetProfit(const TBusiness& Business) const;
};

}  // namespace engine
