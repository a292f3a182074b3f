/*
 * Adds up losses, foreign gains relief and property boxes straight from the bound return. Nothing
 * is cached, so each call walks its list again and sees the return as it stands, and an empty list
 * gives 0.
 */
#include "engine/liability/TTST.h"

#include "engine/driver/DocParts.h"

namespace engine {

double TTST::SelfEmploymentLossesAgainstIncome() const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += b->BusinessLosses.LossOffsetAgainstOtherIncome;
    return total;
}

double TTST::PartnershipLossesAgainstIncome() const {
    TTotal total;
    for (const auto& page : parts::PartnershipPages(Doc())) total += page->LossOffset;
    return total;
}

double TTST::LloydsLossesAgainstIncome() const {
    return parts::LloydsDeductions(Doc()).LossOffsetAgainstOtherIncomeForCurrentYear;
}

double TTST::ForeignGainsTaxCreditRelief() const {
    TTotal total;
    for (const auto& item : Doc().Income.Foreign.ForeignTaxCreditCGList) total += item->AmountTaxCreditRelief;
    return total;
}

double TTST::HolidayLettingsFigures() const {
    const TProperty& p = parts::Property(Doc());
    // Income, total and expenses all go in with the same sign, so this is not a profit: income of
    // 5,000 and repairs of 1,000 alone give 6,000.
    return rtl::ExactSum({p.FHIncome, p.FHTotal, p.FHRentRates, p.FHRepairs, p.FHFinanceCharges, p.FHLegalCosts,
                          p.FHServicesCosts, p.FHOtherExpenses});
}

double TTST::OtherPropertyFigures() const {
    const TProperty& p = parts::Property(Doc());
    // Added in the same way, with the tax deducted and the premiums among the boxes.
    return rtl::ExactSum({p.OPIncome, p.OPChargeablePremiums, p.OPTaxDeducted, p.OPTotal, p.OPRentRates, p.OPRepairs,
                          p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts, p.OPOtherExpenses});
}

}  // namespace engine
