// Partnership pages: the taxpayer's share of untaxed UK savings and other
// untaxed UK income, with losses and overlap relief, and the untaxed income
// of each page for the total income. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTUNTAXED : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double UKSavingsAllocatedIncome(const TIndPartner& Page) const;
    double UKSavingsAdjustment(const TIndPartner& Page) const;
    double OtherUKAllocatedIncome(const TIndPartner& Page) const;
    double OtherUKAdjustmentToIncome(const TIndPartner& Page) const;
    double OtherUKAllocatedLoss(const TIndPartner& Page) const;
    double OtherUKAdjustmentToLoss(const TIndPartner& Page) const;
    double OtherUKLossBroughtForward(const TIndPartner& Page) const;
    double OtherUKLossToCarryForward(const TIndPartner& Page) const;
    double OverlapReliefUsed(const TIndPartner& Page) const;
    double LossSetAgainstOtherProperty(const TIndPartner& Page) const;

    double UKSavingsAdjustedIncome(const TIndPartner& Page) const;   // not floored
    double OtherUKAdjustedIncome(const TIndPartner& Page) const;
    double OtherUKAdjustedLoss(const TIndPartner& Page) const;
    // Brought forward less the loss kept to carry forward; may be below 0.
    double OtherUKLossAvailable(const TIndPartner& Page) const;
    // The loss available up to the adjusted income, never below 0: a
    // negative income uses no loss (and must not add to the loss carried
    // forward), nor does a loss kept to carry forward larger than the loss
    // brought forward raise the profit.
    double OtherUKLossUsed(const TIndPartner& Page) const;
    double OtherUKTaxableProfit(const TIndPartner& Page) const;
    double OtherUKLossCarriedForward(const TIndPartner& Page) const;
    // UK and foreign savings of the page.
    double UntaxedSavingsIncome(const TIndPartner& Page) const;
    // Other UK income, offshore funds, other foreign income and UK property.
    double UntaxedOtherIncome(const TIndPartner& Page) const;
    double UntaxedAfterOverlapRelief(const TIndPartner& Page) const;   // at least 0
    double UntaxedAfterPropertyLoss(const TIndPartner& Page) const;
    double UntaxedIncomeFromThisBusiness(const TIndPartner& Page) const;   // at least 0
    double OverlapProfitCarriedForward(const TIndPartner& Page) const;

    // Over all partnership pages (0 for none).
    double TotalUntaxedSavingsIncome() const;
};

}  // namespace engine
