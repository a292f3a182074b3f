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

double TOtherRentals::TotalExpenses() const {
    const TProperty& p = parts::Property(Doc());
    if (p.OPTotal > 0) return p.OPTotal;
    return rtl::ExactSum(
        {p.OPRentRates, p.OPRepairs, p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts, p.OPOtherExpenses});
}

double TOtherRentals::HolidayLettingsProfit() const { return Engine.THOLLETS.Profit(); }
double TOtherRentals::RentsAndHolidayLettingsProfit() const {
    return rtl::ExactSum({RentsIncome(), HolidayLettingsProfit()});
}
double TOtherRentals::TotalIncome() const {
    return rtl::ExactSum({RentsAndHolidayLettingsProfit(), ChargeablePremiums(), ReversePremiums()});
}
double TOtherRentals::NetProfitLoss() const { return rtl::ExactSum({TotalIncome(), -TotalExpenses()}); }
double TOtherRentals::TotalTaxAdditions() const { return rtl::ExactSum({BalancingCharges(), PrivateUse()}); }
double TOtherRentals::TotalTaxReductions() const {
    return rtl::ExactSum({RentARoomExemptAmount(), CapitalAllowances(), WearAndTear(), HolidayLettingsLossesSetOff()});
}
double TOtherRentals::AdjustedProfitLoss() const {
    return rtl::ExactSum({NetProfitLoss(), TotalTaxAdditions(), -TotalTaxReductions()});
}

}  // namespace engine
