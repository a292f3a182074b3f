/*
 * Works out the taxable share of UK property profit on one partnership page and the property loss
 * that goes forward. The allocated profit or loss is adjusted first, and a positive result is then
 * relieved by the loss available. TaxableProfit is read by TPARTUNTAXED as part of the page's
 * other untaxed income.
 */
#include "engine/trading/TPARTPROP.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

double TPARTPROP::AllocatedProfit(const TIndPartner& Page) const { return Page.AllocatedProfit; }
double TPARTPROP::AllocatedLoss(const TIndPartner& Page) const { return Page.AllocatedLoss; }
double TPARTPROP::AdjustmentToProfitLoss(const TIndPartner& Page) const { return Page.LandAndPropertyAdjustment; }
double TPARTPROP::LossBroughtForward(const TIndPartner& Page) const { return Page.LossBroughtForward; }
double TPARTPROP::LossToCarryForward(const TIndPartner& Page) const { return Page.LossToCarryForward; }

double TPARTPROP::LossOffset(const TIndPartner& Page) const {
    return Page.UKLandAndPropertyLossToSetAgainstOtherIncome;
}

double TPARTPROP::AllocatedProfitOrLoss(const TIndPartner& Page) const {
    if (AllocatedProfit(Page) > 0) return AllocatedProfit(Page);
    if (AllocatedLoss(Page) > 0) return -AllocatedLoss(Page);
    return 0;
}

double TPARTPROP::AdjustedProfitOrLoss(const TIndPartner& Page) const {
    // The adjustment can change the sign: an allocated loss of 400 with an adjustment of 500 gives
    // 100, which can then take loss relief.
    return rtl::ExactSum({AllocatedProfitOrLoss(Page), AdjustmentToProfitLoss(Page)});
}

double TPARTPROP::LossAvailable(const TIndPartner& Page) const {
    return rtl::ExactSum({LossBroughtForward(Page), -LossToCarryForward(Page), -LossOffset(Page)});
}

double TPARTPROP::LossUsed(const TIndPartner& Page) const {
    const double adjusted = AdjustedProfitOrLoss(Page);
    if (adjusted <= 0) return 0;
    // With 900 brought forward, 200 kept and 100 set off, 600 is available; an adjusted profit of
    // 450 uses 450 and TaxableProfit becomes 0.
    return MaxOf(MinOf(LossAvailable(Page), adjusted), 0);
}

double TPARTPROP::TaxableProfit(const TIndPartner& Page) const {
    const double adjusted = AdjustedProfitOrLoss(Page);
    if (adjusted <= 0) return 0;
    return rtl::ExactSum({adjusted, -LossUsed(Page)});
}

double TPARTPROP::LossCarriedForward(const TIndPartner& Page) const {
    // With nothing kept, 900 brought forward, 100 set off and 450 used leave 350, plus any loss
    // allocated this year.
    if (LossToCarryForward(Page) > 0) return LossToCarryForward(Page);
    // The adjustment to the profit or loss does not enter the loss carried.
    return rtl::ExactSum({LossBroughtForward(Page), -LossOffset(Page), -LossUsed(Page), AllocatedLoss(Page)});
}

}  // namespace engine
