/*
 * Brings together the untaxed income of one partnership page, from its UK figures and from the
 * TPARTFOREIGN and TPARTPROP steps. Savings form one stream, totalled over all pages at the end.
 * Other income forms a second stream: each source takes its own loss relief first, then the sum is
 * reduced by overlap relief and by the property loss. That second result goes to TPARTPROFIT for
 * the page's total income.
 */
#include "engine/trading/TPARTUNTAXED.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

double TPARTUNTAXED::UKSavingsAllocatedIncome(const TIndPartner& Page) const {
    return Page.PIUTUKSavingsAllocatedIncome;
}

double TPARTUNTAXED::UKSavingsAdjustment(const TIndPartner& Page) const { return Page.PIUTUKSavingsAdjustment; }

double TPARTUNTAXED::OtherUKAllocatedIncome(const TIndPartner& Page) const {
    return Page.PIUTOtherUKAllocatedIncome;
}

double TPARTUNTAXED::OtherUKAdjustmentToIncome(const TIndPartner& Page) const {
    return Page.PIUTOtherUKAdjustmentToIncome;
}

double TPARTUNTAXED::OtherUKAllocatedLoss(const TIndPartner& Page) const { return Page.PIUTOtherUKAllocatedLoss; }

double TPARTUNTAXED::OtherUKAdjustmentToLoss(const TIndPartner& Page) const {
    return Page.PIUTOtherUKAdjustmentToLoss;
}

double TPARTUNTAXED::OtherUKLossBroughtForward(const TIndPartner& Page) const {
    return Page.PIUTOtherUKLossBroughtForward;
}

double TPARTUNTAXED::OtherUKLossToCarryForward(const TIndPartner& Page) const {
    return Page.PIUTOtherUKLossCarriedForward;
}

double TPARTUNTAXED::OverlapReliefUsed(const TIndPartner& Page) const {
    return Page.PIUTOtherOverlapReliefUsedThisYear;
}

double TPARTUNTAXED::LossSetAgainstOtherProperty(const TIndPartner& Page) const {
    return Page.LossSetAgainstOtherProperty;
}

double TPARTUNTAXED::UKSavingsAdjustedIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({UKSavingsAllocatedIncome(Page), UKSavingsAdjustment(Page)});
}

double TPARTUNTAXED::OtherUKAdjustedIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherUKAllocatedIncome(Page), OtherUKAdjustmentToIncome(Page)});
}

double TPARTUNTAXED::OtherUKAdjustedLoss(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherUKAllocatedLoss(Page), OtherUKAdjustmentToLoss(Page)});
}

double TPARTUNTAXED::OtherUKLossAvailable(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherUKLossBroughtForward(Page), -OtherUKLossToCarryForward(Page)});
}

double TPARTUNTAXED::OtherUKLossUsed(const TIndPartner& Page) const {
    // An income of 700 with 1000 available uses 700. An income of -50 would make the minimum -50,
    // and the floor turns it into 0.
    return MaxOf(MinOf(OtherUKAdjustedIncome(Page), OtherUKLossAvailable(Page)), 0);
}

double TPARTUNTAXED::OtherUKTaxableProfit(const TIndPartner& Page) const {
    const double income = OtherUKAdjustedIncome(Page);
    if (income <= 0) return 0;
    return rtl::ExactSum({income, -OtherUKLossUsed(Page)});
}

double TPARTUNTAXED::OtherUKLossCarriedForward(const TIndPartner& Page) const {
    // The entered figure replaces the whole calculation, this year's adjusted loss included.
    if (OtherUKLossToCarryForward(Page) > 0) return OtherUKLossToCarryForward(Page);
    return rtl::ExactSum({OtherUKLossBroughtForward(Page), OtherUKAdjustedLoss(Page), -OtherUKLossUsed(Page)});
}

// The foreign part arrives already net of foreign tax, and neither part is floored, so a negative
// one lowers the other.
double TPARTUNTAXED::UntaxedSavingsIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({UKSavingsAdjustedIncome(Page), Engine.TPARTFOREIGN.SavingsIncomeForBasisPeriod(Page)});
}

// The UK and property profits come in at 0 or more, but the foreign total can be negative through
// its offshore part and then reduces them.
double TPARTUNTAXED::UntaxedOtherIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherUKTaxableProfit(Page), Engine.TPARTFOREIGN.ForeignTaxableTotal(Page),
                          Engine.TPARTPROP.TaxableProfit(Page)});
}

double TPARTUNTAXED::UntaxedAfterOverlapRelief(const TIndPartner& Page) const {
    // The floor comes before the property loss is taken: income of 1000 with relief of 1200 gives
    // 0, and the extra 200 is not passed on to the next step.
    return MaxOf(rtl::ExactSum({UntaxedOtherIncome(Page), -OverlapReliefUsed(Page)}), 0);
}

// May fall below 0, as when 300 is left and the property loss is 500, giving -200;
// UntaxedIncomeFromThisBusiness turns that into 0.
double TPARTUNTAXED::UntaxedAfterPropertyLoss(const TIndPartner& Page) const {
    return rtl::ExactSum({UntaxedAfterOverlapRelief(Page), -LossSetAgainstOtherProperty(Page)});
}

double TPARTUNTAXED::UntaxedIncomeFromThisBusiness(const TIndPartner& Page) const {
    return MaxOf(UntaxedAfterPropertyLoss(Page), 0);
}

double TPARTUNTAXED::OverlapProfitCarriedForward(const TIndPartner& Page) const {
    // Takes off the relief as entered, even where UntaxedAfterOverlapRelief had too little income
    // to absorb it all.
    return rtl::ExactSum({Page.PIUTOtherOverlapProfitBroughtForward, -Page.PIUTOtherOverlapReliefUsedThisYear});
}

double TPARTUNTAXED::TotalUntaxedSavingsIncome() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += UntaxedSavingsIncome(*p);
    return total;
}

}  // namespace engine
