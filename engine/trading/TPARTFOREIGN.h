// Partnership pages: the taxpayer's share of foreign savings, offshore
// funds and other untaxed foreign income, with its losses. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTFOREIGN : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double SavingsAllocatedIncome(const TIndPartner& Page) const;
    double SavingsAdjustment(const TIndPartner& Page) const;
    double SavingsForeignTax(const TIndPartner& Page) const;
    double OffshoreAllocatedIncome(const TIndPartner& Page) const;
    double OffshoreAdjustment(const TIndPartner& Page) const;
    double OffshoreForeignTax(const TIndPartner& Page) const;
    double OtherAllocatedProfit(const TIndPartner& Page) const;
    double OtherAdjustmentToProfit(const TIndPartner& Page) const;
    double OtherAllocatedLoss(const TIndPartner& Page) const;
    double OtherAdjustmentToLoss(const TIndPartner& Page) const;
    double OtherForeignTax(const TIndPartner& Page) const;
    double OtherLossBroughtForward(const TIndPartner& Page) const;
    double OtherLossToCarryForward(const TIndPartner& Page) const;

    double SavingsAdjustedIncome(const TIndPartner& Page) const;
    double OffshoreAdjustedIncome(const TIndPartner& Page) const;
    double OtherAdjustedProfit(const TIndPartner& Page) const;
    double OtherAdjustedLoss(const TIndPartner& Page) const;
    // Foreign savings after foreign tax, not floored.
    double SavingsIncomeForBasisPeriod(const TIndPartner& Page) const;
    double OffshoreTaxableProfit(const TIndPartner& Page) const;
    double OtherProfitAfterTax(const TIndPartner& Page) const;   // at least 0
    // Brought forward less the loss kept to carry forward; may be below 0.
    double OtherLossAvailable(const TIndPartner& Page) const;
    // The loss available up to a positive profit, never below 0.
    double OtherLossUsed(const TIndPartner& Page) const;
    double OtherTaxableProfit(const TIndPartner& Page) const;
    // Offshore funds and other foreign income.
    double ForeignTaxableTotal(const TIndPartner& Page) const;
    double OtherLossCarriedForward(const TIndPartner& Page) const;
};

}  // namespace engine
