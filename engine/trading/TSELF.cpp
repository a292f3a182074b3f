#include "engine/trading/TSELF.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

namespace {

// The losses brought forward set against a net profit: up to that profit.
double LossesUsedAgainst(const TBusiness& Business, double NetProfit) {
    return MinOf(Business.BusinessLosses.LossBroughtForward, NetProfit);
}

}  // namespace

double TSELF::ProfitFromAccounts(const TBusiness& Business) const {
    return Engine.TTURNOVER.AdjustedNetProfitLoss(Business);
}

double TSELF::ProfitAdjustment(const TBusiness& Business) const {
    return Business.BusinessAllowance.AdjustmentForProfitLoss;
}

double TSELF::BasisPeriodProfit(const TBusiness& Business) const {
    return rtl::ExactSum({ProfitFromAccounts(Business), ProfitAdjustment(Business)});
}

double TSELF::OverlapProfitBroughtForward(const TBusiness& Business) const {
    return Business.BusinessAllowance.OverlapProfitBF;
}

double TSELF::OverlapReliefUsed(const TBusiness& Business) const {
    return Business.BusinessAllowance.OverlapReliefUsed;
}

double TSELF::ProfitAfterOverlapRelief(const TBusiness& Business) const {
    return rtl::ExactSum({BasisPeriodProfit(Business), -OverlapReliefUsed(Business)});
}

double TSELF::AveragingAdjustment(const TBusiness& Business) const {
    return rtl::ExactSum({Business.BusinessAllowance.AdjustmentFarmers, Business.BusinessAllowance.AdjustmentLiterary});
}

double TSELF::ChangeOfBasisAdjustment(const TBusiness& Business) const {
    return Business.BusinessAllowance.AdjustmentForTransitionFromCashAccounting;
}

double TSELF::ProfitAfterAdjustments(const TBusiness& Business) const {
    return rtl::ExactSum(
        {ProfitAfterOverlapRelief(Business), AveragingAdjustment(Business), ChangeOfBasisAdjustment(Business)});
}

double TSELF::NetProfit(const TBusiness& Business) const {
    if (const auto kept = FNetProfits.find(&Business); kept != FNetProfits.end()) return kept->second;
    const double net = WorkNetProfit(Business);
    FNetProfits.emplace(&Business, net);
    return net;
}

double TSELF::WorkNetProfit(const TBusiness& Business) const {
    const double afterOverlap = ProfitAfterOverlapRelief(Business);
    const double averaging = AveragingAdjustment(Business), changeOfBasis = ChangeOfBasisAdjustment(Business);
    const double adjustments = rtl::ExactSum({averaging, changeOfBasis});
    // The loss is relieved on its own (it stands as the allowable loss), so
    // it is not set against the adjustments as well.
    if (afterOverlap < 0 && adjustments > 0) return adjustments;
    // ProfitAfterAdjustments, added in its order.
    return MaxOf(rtl::ExactSum({afterOverlap, averaging, changeOfBasis}), 0);
}

double TSELF::AllowableLoss(const TBusiness& Business) const {
    return MaxOf(-ProfitAfterOverlapRelief(Business), 0);
}

double TSELF::LossesBroughtForwardUsed(const TBusiness& Business) const {
    return LossesUsedAgainst(Business, NetProfit(Business));
}

double TSELF::ProfitAfterLossesBroughtForward(const TBusiness& Business) const {
    const double net = NetProfit(Business);
    if (net == 0) return 0;
    return net - LossesUsedAgainst(Business, net);
}

double TSELF::AnyOtherBusinessIncome(const TBusiness& Business) const {
    return Business.BusinessTaxableProfit.AnyOtherIncome;
}

double TSELF::TaxableProfit(const TBusiness& Business) const {
    return rtl::ExactSum({ProfitAfterLossesBroughtForward(Business), AnyOtherBusinessIncome(Business)});
}

double TSELF::OverlapProfitCarriedForward(const TBusiness& Business) const {
    return rtl::ExactSum({OverlapProfitBroughtForward(Business), -OverlapReliefUsed(Business)});
}

double TSELF::TotalAllowableLosses() const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += AllowableLoss(*b);
    return total;
}

double TSELF::TotalTaxableProfits() const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += TaxableProfit(*b);
    return total;
}

}  // namespace engine
