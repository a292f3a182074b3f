#include "engine/savings/TINTEREST.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

double TINTEREST::InterestGrossTotal() const { return parts::Savings(Doc()).Interest.InterestGrossTotal; }
double TINTEREST::InterestNetTotal() const { return parts::Savings(Doc()).Interest.InterestNetTotal; }
// The three totals of the other savings are kept after the items.
double TINTEREST::OtherSavingsGross() const { return parts::Savings(Doc()).OtherSavingsList.OtherGrossAmount; }
double TINTEREST::OtherSavingsNetEntered() const { return parts::Savings(Doc()).OtherSavingsList.OtherNetAmount; }
double TINTEREST::OtherSavingsTax() const { return parts::Savings(Doc()).OtherSavingsList.OtherTaxDeducted; }
double TINTEREST::UnitTrustInterestNetEntered() const { return parts::Savings(Doc()).UnitTrusts.InterestIncomeTotalValue; }
double TINTEREST::UnitTrustInterestTaxEntered() const { return parts::Savings(Doc()).UnitTrusts.InterestIncomeTotalTax; }

// The interest is paid after tax at C8: when only one of the two is entered,
// the other is what the gross worked from it leaves, so the net and the tax
// shown add to the gross and the tax taken is credited.
double TINTEREST::UnitTrustInterestNet() const {
    const double net = UnitTrustInterestNetEntered();
    return net > 0 ? net : std::max(rtl::ExactSum({UnitTrustInterestGross(), -UnitTrustInterestTaxEntered()}), 0.0);
}
double TINTEREST::UnitTrustInterestTax() const {
    const double tax = UnitTrustInterestTaxEntered();
    return tax > 0 ? tax : std::max(rtl::ExactSum({UnitTrustInterestGross(), -UnitTrustInterestNetEntered()}), 0.0);
}

double TINTEREST::NetInterestGrossedUp() const { return rtl::GrossedUp(InterestNetTotal(), Engine.TVaria.F8); }
double TINTEREST::BanksEtcReceivedNetGross() const { return NetInterestGrossedUp(); }
double TINTEREST::NetInterestTax() const { return rtl::Times(NetInterestGrossedUp(), Engine.TVaria.C8); }
double TINTEREST::UnitTrustInterestGrossedUp() const {
    return rtl::GrossedUp(UnitTrustInterestNetEntered(), Engine.TVaria.F8);
}
double TINTEREST::UnitTrustInterestGrossFromTax() const {
    return rtl::GrossedUp(UnitTrustInterestTaxEntered(), Engine.TVaria.C8);
}

double TINTEREST::UnitTrustInterestGross() const {
    double net = UnitTrustInterestNetEntered();
    double tax = UnitTrustInterestTaxEntered();
    if (net > 0 && tax > 0) return rtl::ExactSum({net, tax});
    double grossedUp = UnitTrustInterestGrossedUp();
    if (grossedUp > 0) return grossedUp;
    return UnitTrustInterestGrossFromTax();
}

double TINTEREST::UnitTrustsEtcGross() const { return UnitTrustInterestGross(); }

double TINTEREST::OtherSavingsNetPlusTax() const { return rtl::ExactSum({OtherSavingsNetEntered(), OtherSavingsTax()}); }

TNetTaxGross TINTEREST::OtherSavings() const {
    return DeclaredIncome(OtherSavingsNetEntered(), OtherSavingsTax(), OtherSavingsGross());
}

double TINTEREST::OtherSavingsNet() const { return OtherSavings().Net; }

double TINTEREST::OtherSavingsGrossAmount() const { return OtherSavings().Gross; }

double TINTEREST::OtherIncomeGross() const { return OtherSavingsGrossAmount(); }

double TINTEREST::BanksEtcReceivedGross() const { return rtl::Trunc(InterestGrossTotal()); }

// The totals of boxes the return shows each on its own: their pence, added,
// so that the income taxed and the tax credited are the boxes' own.
double TINTEREST::TotalInterestGross() const {
    return rtl::AddPence(
        {BanksEtcReceivedGross(), BanksEtcReceivedNetGross(), OtherIncomeGross(), UnitTrustsEtcGross()});
}

double TINTEREST::TotalTaxDeducted() const {
    return rtl::AddPence({NetInterestTax(), OtherSavingsTax(), UnitTrustInterestTax()});
}

}  // namespace engine
