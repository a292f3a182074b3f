/*
 * Carries each business from its adjusted accounts profit to a taxable profit and an allowable
 * loss, then totals both over all businesses. The order is basis adjustment, overlap relief,
 * averaging and change of basis, losses brought forward, and finally other business income. Most
 * of the chain works in TMoney, chosen by the TInPence argument, and entered pounds are converted
 * as they join it. NetProfit goes through the FNetProfits store, since several later figures
 * depend on it.
 */
#include "engine/trading/TSELF.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

namespace {

// The losses brought forward set against a net profit: up to that profit.
TMoney LossesUsedAgainst(const TBusiness& Business, TMoney NetProfit) {
    // With 2000 brought forward and a net profit of 1500, 1500 is used; with a net profit of 4000,
    // the full 2000.
    return MinOf(TMoney::Of(Business.BusinessLosses.LossBroughtForward), NetProfit);
}

}  // namespace

double TSELF::ProfitFromAccounts(const TBusiness& Business) const {
    return Engine.TTURNOVER.AdjustedNetProfitLoss(Business);
}

double TSELF::ProfitAdjustment(const TBusiness& Business) const {
    return Business.BusinessAllowance.AdjustmentForProfitLoss;
}

TMoney TSELF::BasisPeriodProfit(const TBusiness& Business, TInPence) const {
    return Sum(Engine.TTURNOVER.AdjustedNetProfitLoss(Business, InPence), TMoney::Of(ProfitAdjustment(Business)));
}

double TSELF::OverlapProfitBroughtForward(const TBusiness& Business) const {
    return Business.BusinessAllowance.OverlapProfitBF;
}

double TSELF::OverlapReliefUsed(const TBusiness& Business) const {
    return Business.BusinessAllowance.OverlapReliefUsed;
}

TMoney TSELF::ProfitAfterOverlapRelief(const TBusiness& Business, TInPence) const {
    return Sum(BasisPeriodProfit(Business, InPence), -TMoney::Of(OverlapReliefUsed(Business)));
}

TMoney TSELF::AveragingAdjustment(const TBusiness& Business, TInPence) const {
    return rtl::SumOf(Business.BusinessAllowance.AdjustmentFarmers, Business.BusinessAllowance.AdjustmentLiterary);
}

double TSELF::ChangeOfBasisAdjustment(const TBusiness& Business) const {
    return Business.BusinessAllowance.AdjustmentForTransitionFromCashAccounting;
}

// The unfloored sum in pounds, which may be negative. WorkNetProfit adds the same three parts
// itself, so a new adjustment has to go into both.
double TSELF::ProfitAfterAdjustments(const TBusiness& Business) const {
    return Sum(ProfitAfterOverlapRelief(Business, InPence), AveragingAdjustment(Business, InPence),
               TMoney::Of(ChangeOfBasisAdjustment(Business)))
        .Pounds();
}

TMoney TSELF::NetProfit(const TBusiness& Business, TInPence) const {
    // Keyed by the address of the business, not its contents: a copy is a different key.
    // WorkNetProfit must not call NetProfit for the same business, as it supplies the value being
    // asked for.
    return FNetProfits.Get(&Business, [&] { return WorkNetProfit(Business); });
}

TMoney TSELF::WorkNetProfit(const TBusiness& Business) const {
    const TMoney afterOverlap = ProfitAfterOverlapRelief(Business, InPence);
    const TMoney averaging = AveragingAdjustment(Business, InPence);
    const TMoney changeOfBasis = TMoney::Of(ChangeOfBasisAdjustment(Business));
    // Averaging and change of basis are judged by their sum: 500 and -600 make -100, so a loss
    // then falls through to the floor and gives 0.
    const TMoney adjustments = Sum(averaging, changeOfBasis);
    // The loss is relieved on its own (it stands as the allowable loss), so
    // it is not set against the adjustments as well.
    if (afterOverlap < 0 && adjustments > 0) return adjustments;
    // ProfitAfterAdjustments, added in its order.
    return MaxOf(Sum(afterOverlap, averaging, changeOfBasis), 0);
}

// Taken before averaging and change of basis, the same point at which WorkNetProfit tests for a
// loss; the two must stay in step or a loss could be relieved twice or dropped.
TMoney TSELF::AllowableLoss(const TBusiness& Business, TInPence) const {
    return MaxOf(-ProfitAfterOverlapRelief(Business, InPence), 0);
}

double TSELF::LossesBroughtForwardUsed(const TBusiness& Business) const {
    return LossesUsedAgainst(Business, NetProfit(Business, InPence)).Pounds();
}

TMoney TSELF::ProfitAfterLossesBroughtForward(const TBusiness& Business, TInPence) const {
    const TMoney net = NetProfit(Business, InPence);
    if (net == 0) return 0;
    // The net profit already in hand is passed on, so the cap and the figure it is taken from are
    // the same amount.
    return Sum(net, -LossesUsedAgainst(Business, net));
}

double TSELF::AnyOtherBusinessIncome(const TBusiness& Business) const {
    return Business.BusinessTaxableProfit.AnyOtherIncome;
}

// Other business income is added after loss relief, so losses brought forward do not reduce it: a
// net profit of 1500 fully relieved plus 200 of other income gives 200.
TMoney TSELF::TaxableProfit(const TBusiness& Business, TInPence) const {
    return Sum(ProfitAfterLossesBroughtForward(Business, InPence), TMoney::Of(AnyOtherBusinessIncome(Business)));
}

double TSELF::OverlapProfitCarriedForward(const TBusiness& Business) const {
    return rtl::ExactSum({OverlapProfitBroughtForward(Business), -OverlapReliefUsed(Business)});
}

// Each business is floored at 0 before adding, so a profit in one does not offset a loss in
// another.
TMoney TSELF::TotalAllowableLosses(TInPence) const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += AllowableLoss(*b, InPence);
    return total.Money();
}

TMoney TSELF::TotalTaxableProfits(TInPence) const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += TaxableProfit(*b, InPence);
    return total.Money();
}

}  // namespace engine
