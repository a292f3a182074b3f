/*
 * Builds the property result from the entered rents and the profit that THOLLETS works out.
 * Premiums join the income, expenses come off, then the tax additions and reductions are applied
 * to reach one signed result. THOLLETS.Profit is 0 in a loss year, so a holiday letting loss has
 * no effect here except through the amount entered as set off, which is one of the reductions.
 */
#include "engine/property/TOtherRentals.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TOtherRentals::RentsIncome() const { return parts::Property(Doc()).OPIncome; }
double TOtherRentals::ChargeablePremiums() const { return parts::Property(Doc()).OPChargeablePremiums; }
double TOtherRentals::ReversePremiums() const { return parts::Property(Doc()).OPReversePremiums; }
double TOtherRentals::PrivateUse() const { return parts::Property(Doc()).OPPrivateUse; }
double TOtherRentals::BalancingCharges() const { return parts::Property(Doc()).OPBalancingCharges; }
double TOtherRentals::RentARoomExemptAmount() const { return parts::Property(Doc()).OPRARExemptAmount; }
double TOtherRentals::CapitalAllowances() const { return parts::Property(Doc()).OPCapitalAllowances; }
double TOtherRentals::WearAndTear() const { return parts::Property(Doc()).OPWearAndTear; }
double TOtherRentals::HolidayLettingsLossesSetOff() const { return parts::Property(Doc()).FHLossOffsetOther; }

TMoney TOtherRentals::TotalExpenses(TInPence) const {
    const TProperty& p = parts::Property(Doc());
    // The single total wins outright when above 0, and the items are then ignored; at 0 or below,
    // the items are added.
    if (p.OPTotal > 0) return TMoney::Of(p.OPTotal);
    return rtl::SumOf(p.OPRentRates, p.OPRepairs, p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts,
                      p.OPOtherExpenses);
}

double TOtherRentals::HolidayLettingsProfit() const { return Engine.THOLLETS.Profit(); }
// Takes the TMoney overload of THOLLETS.Profit, not HolidayLettingsProfit(), which would send the
// amount through a double and back.
TMoney TOtherRentals::RentsAndHolidayLettingsProfit(TInPence) const {
    return Sum(TMoney::Of(RentsIncome()), Engine.THOLLETS.Profit(InPence));
}
TMoney TOtherRentals::TotalIncome(TInPence) const {
    return Sum(RentsAndHolidayLettingsProfit(InPence), TMoney::Of(ChargeablePremiums()), TMoney::Of(ReversePremiums()));
}
TMoney TOtherRentals::NetProfitLoss(TInPence) const { return Sum(TotalIncome(InPence), -TotalExpenses(InPence)); }
TMoney TOtherRentals::TotalTaxAdditions(TInPence) const { return rtl::SumOf(BalancingCharges(), PrivateUse()); }
TMoney TOtherRentals::TotalTaxReductions(TInPence) const {
    return rtl::SumOf(RentARoomExemptAmount(), CapitalAllowances(), WearAndTear(), HolidayLettingsLossesSetOff());
}
// Income of 1000, expenses of 300, additions of 50 and reductions of 900 give -150. The sign is
// kept, as callers split the result into profit and loss.
TMoney TOtherRentals::AdjustedProfitLoss(TInPence) const {
    return Sum(NetProfitLoss(InPence), TotalTaxAdditions(InPence), -TotalTaxReductions(InPence));
}

}  // namespace engine
