/*
 * Takes each partnership page from the entered share of profit or loss to its taxable profit and
 * total income, then adds up the pages. The share is adjusted, reduced by overlap relief and
 * foreign tax, changed by averaging and change of basis, and lastly relieved by losses brought
 * forward. A loss leaves this chain as the allowable loss before averaging. Other kinds of income
 * join at the end from TPARTUNTAXED and TPARTTAXED, reached through Engine.
 */
#include "engine/trading/TPARTPROFIT.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

namespace {
// Whole pence of a figure held as such (rtl::HeldPence) lie below this.
constexpr rtl::TPence kHeldPenceLimit = 1000000000000000;
}  // namespace

double TPARTPROFIT::ShareOfProfit(const TIndPartner& Page) const { return Page.ShareOfProfit; }
double TPARTPROFIT::ShareOfLoss(const TIndPartner& Page) const { return -Page.AllowableLoss; }

double TPARTPROFIT::YourShareOfTheProfitOrLoss(const TIndPartner& Page) const {
    const double profit = ShareOfProfit(Page);
    // A profit share other than 0 hides any loss on the same page; with a profit of 0 and an
    // allowable loss of 400 the result is -400.
    return profit != 0 ? profit : ShareOfLoss(Page);
}

double TPARTPROFIT::AdjustmentToArriveAtProfitOrLoss(const TIndPartner& Page) const { return Page.Adjustment; }

double TPARTPROFIT::ProfitAfterBasisAdjustment(const TIndPartner& Page) const {
    return rtl::ExactSum({YourShareOfTheProfitOrLoss(Page), AdjustmentToArriveAtProfitOrLoss(Page)});
}

double TPARTPROFIT::OverlapBroughtForward(const TIndPartner& Page) const { return Page.OverlapReliefBF; }
double TPARTPROFIT::OverlapUsed(const TIndPartner& Page) const { return Page.OverlapReliefUsed; }
double TPARTPROFIT::ForeignTaxDeduction(const TIndPartner& Page) const { return Page.ForeignTaxDeduction; }

double TPARTPROFIT::ProfitAfterOverlapAndForeignTax(const TIndPartner& Page) const {
    // Read for every figure below it: in whole pence at once when the four
    // figures hold them, as the two sums give it (the first a figure of whole
    // pence below 10^15 pence, as every amount of a page).
    const double share = YourShareOfTheProfitOrLoss(Page);
    // The two sums are kept apart to follow the slower path: adjusted is the share with its
    // adjustment, pence the two deductions. The limit is tested on adjusted alone, before the
    // deductions are added.
    rtl::TPence adjusted = 0, pence = 0;
    if (rtl::AddHeldPence(adjusted, share) && rtl::AddHeldPence(adjusted, AdjustmentToArriveAtProfitOrLoss(Page)) &&
        adjusted < kHeldPenceLimit && adjusted > -kHeldPenceLimit && rtl::AddHeldPence(pence, -OverlapUsed(Page)) &&
        rtl::AddHeldPence(pence, -ForeignTaxDeduction(Page)))
        return rtl::PoundsOf(adjusted + pence);
    // Reached when a figure does not add as held pence or the adjusted share is at or beyond the
    // limit. The partly filled sums above are dropped and all four figures are read again.
    return rtl::ExactSum({ProfitAfterBasisAdjustment(Page), -OverlapUsed(Page), -ForeignTaxDeduction(Page)});
}

double TPARTPROFIT::AveragingAdjustment(const TIndPartner& Page) const {
    return rtl::ExactSum({Page.FarmersAveraging, Page.LiteraryAndArtisticAveraging});
}

double TPARTPROFIT::ChangeOfBasisAdjustment(const TIndPartner& Page) const {
    return Page.AdjustmentOnTransitionFromCashAccounting;
}

double TPARTPROFIT::AveragingAndChangeOfBasis(const TIndPartner& Page) const {
    return rtl::ExactSum({AveragingAdjustment(Page), ChangeOfBasisAdjustment(Page)});
}

double TPARTPROFIT::ProfitAfterAllAdjustments(const TIndPartner& Page) const {
    return rtl::ExactSum({ProfitAfterOverlapAndForeignTax(Page), AveragingAndChangeOfBasis(Page)});
}

double TPARTPROFIT::NetProfit(const TIndPartner& Page) const {
    const double adjustments = AveragingAndChangeOfBasis(Page);
    // As for a business: the loss stands whole as the allowable loss.
    if (ProfitAfterOverlapAndForeignTax(Page) < 0 && adjustments > 0) return adjustments;
    // Negative adjustments can wipe out a profit but go no lower: 800 with adjustments of -1000
    // gives 0, and the 200 does not reach AllowableLoss.
    return MaxOf(ProfitAfterAllAdjustments(Page), 0);
}

double TPARTPROFIT::AllowableLoss(const TIndPartner& Page) const {
    return MaxOf(-ProfitAfterOverlapAndForeignTax(Page), 0);
}

double TPARTPROFIT::LossesBroughtForwardUsedThisYear(const TIndPartner& Page) const {
    // Capped by the net profit: 2000 brought forward against 1500 uses 1500, and TaxableProfit
    // becomes 0.
    return MinOf(Page.LossesBF, NetProfit(Page));
}

double TPARTPROFIT::TaxableProfit(const TIndPartner& Page) const {
    const double net = NetProfit(Page);
    if (net == 0) return 0;
    return rtl::ExactSum({net, -LossesBroughtForwardUsedThisYear(Page)});
}

double TPARTPROFIT::AddAmountsNotIncludedInAccounts(const TIndPartner& Page) const { return Page.AmountsNeeded; }

// These amounts come in after loss relief, so losses brought forward are not set against them.
double TPARTPROFIT::TotalTaxableProfits(const TIndPartner& Page) const {
    return rtl::ExactSum({TaxableProfit(Page), AddAmountsNotIncludedInAccounts(Page)});
}

// Untaxed savings and the shares behind TaxedIncomeAt10 and TaxedIncomeAt20 are not part of this
// total; their own steps add them up over the pages.
double TPARTPROFIT::TotalIncomeFromPartnership(const TIndPartner& Page) const {
    return rtl::ExactSum({TotalTaxableProfits(Page), Engine.TPARTUNTAXED.UntaxedIncomeFromThisBusiness(Page),
                          Engine.TPARTTAXED.OtherTaxedIncomeNet(Page)});
}

double TPARTPROFIT::OverlapCarriedForward(const TIndPartner& Page) const {
    return rtl::ExactSum({OverlapBroughtForward(Page), -OverlapUsed(Page)});
}

double TPARTPROFIT::AveragingAndForeignTaxDeduction(const TIndPartner& Page) const {
    return rtl::ExactSum({AveragingAdjustment(Page), ForeignTaxDeduction(Page)});
}

// Each page is floored before it is added, so a profit in one partnership does not shrink the loss
// of another: pages at -300 and 500 total 300.
double TPARTPROFIT::TotalAllowableLoss() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += AllowableLoss(*p);
    return total;
}

double TPARTPROFIT::TotalIncomeAllPartnerships() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += TotalIncomeFromPartnership(*p);
    return total;
}

double TPARTPROFIT::TotalShareOfNotionalIncomeTax() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += p->TAPShareNotionalIncomeTax;
    return total;
}

}  // namespace engine
