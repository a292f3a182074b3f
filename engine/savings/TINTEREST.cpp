#include "engine/savings/TINTEREST.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TINTEREST::InterestGrossTotal() const { return parts::Savings(Doc()).Interest.InterestGrossTotal; }
double TINTEREST::InterestNetTotal() const { return parts::Savings(Doc()).Interest.InterestNetTotal; }
// The three totals of the other savings are kept after the items.
double TINTEREST::OtherSavingsGross() const { return parts::Savings(Doc()).OtherSavingsList.OtherGrossAmount; }
double TINTEREST::OtherSavingsNet() const { return parts::Savings(Doc()).OtherSavingsList.OtherNetAmount; }
double TINTEREST::OtherSavingsTax() const { return parts::Savings(Doc()).OtherSavingsList.OtherTaxDeducted; }
double TINTEREST::UnitTrustInterestNet() const { return parts::Savings(Doc()).UnitTrusts.InterestIncomeTotalValue; }
double TINTEREST::UnitTrustInterestTax() const { return parts::Savings(Doc()).UnitTrusts.InterestIncomeTotalTax; }

double TINTEREST::NetInterestGrossedUp() const { return InterestNetTotal() / Engine.TVaria.F8; }
double TINTEREST::BanksEtcReceivedNetGross() const { return NetInterestGrossedUp(); }
double TINTEREST::NetInterestTax() const { return NetInterestGrossedUp() * Engine.TVaria.C8; }
double TINTEREST::UnitTrustInterestGrossedUp() const { return UnitTrustInterestNet() / Engine.TVaria.F8; }
double TINTEREST::UnitTrustInterestGrossFromTax() const { return UnitTrustInterestTax() / Engine.TVaria.C8; }

double TINTEREST::UnitTrustInterestGross() const {
    double net = UnitTrustInterestNet();
    double tax = UnitTrustInterestTax();
    if (net > 0 && tax > 0) return net + tax;
    double grossedUp = UnitTrustInterestGrossedUp();
    if (grossedUp > 0) return grossedUp;
    return UnitTrustInterestGrossFromTax();
}

double TINTEREST::UnitTrustsEtcGross() const { return UnitTrustInterestGross(); }

double TINTEREST::OtherSavingsNetPlusTax() const { return OtherSavingsNet() + OtherSavingsTax(); }

double TINTEREST::OtherSavingsGrossAmount() const {
    double gross = OtherSavingsGross();
    return gross > 0 ? gross : OtherSavingsNetPlusTax();
}

double TINTEREST::OtherIncomeGross() const { return OtherSavingsGrossAmount(); }

double TINTEREST::BanksEtcReceivedGross() const { return rtl::Trunc(InterestGrossTotal()); }

double TINTEREST::TotalInterestGross() const {
    return BanksEtcReceivedGross() + BanksEtcReceivedNetGross() + OtherIncomeGross() + UnitTrustsEtcGross();
}

double TINTEREST::TotalTaxDeducted() const {
    return NetInterestTax() + OtherSavingsTax() + UnitTrustInterestTax();
}

}  // namespace engine
