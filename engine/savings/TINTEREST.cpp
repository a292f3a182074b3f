#include "engine/savings/TINTEREST.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/savings/DeclaredPence.h"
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

const TINTEREST::TFigures& TINTEREST::Figures() const {
    const TSavings& s = parts::Savings(Doc());
    const double gross = s.Interest.InterestGrossTotal, net = s.Interest.InterestNetTotal;
    const double otherGross = s.OtherSavingsList.OtherGrossAmount, otherNet = s.OtherSavingsList.OtherNetAmount,
                 otherTax = s.OtherSavingsList.OtherTaxDeducted;
    const double utNet = s.UnitTrusts.InterestIncomeTotalValue, utTax = s.UnitTrusts.InterestIncomeTotalTax;
    const double f8 = Engine.TVaria.F8, c8 = Engine.TVaria.C8;
    return FFigures.Get({gross, net, otherGross, otherNet, otherTax, utNet, utTax, f8, c8}, [&] {
        TFigures f;
        f.NetGrossedUp = rtl::GrossedUp(net, f8);
        f.NetTax = rtl::Times(f.NetGrossedUp, c8);
        f.UnitTrustGrossedUp = rtl::GrossedUp(utNet, f8);
        f.UnitTrustGrossFromTax = rtl::GrossedUp(utTax, c8);
        // Net plus tax when both are entered, else the net grossed up, else
        // the gross worked back from the tax.
        f.UnitTrustGross = utNet > 0 && utTax > 0     ? rtl::ExactSum({utNet, utTax})
                           : f.UnitTrustGrossedUp > 0 ? f.UnitTrustGrossedUp
                                                      : f.UnitTrustGrossFromTax;
        // The interest is paid after tax at C8: when only one of the two is
        // entered, the other is what the gross worked from it leaves, so the
        // net and the tax shown add to the gross and the tax taken is
        // credited.
        f.UnitTrustNet = utNet > 0 ? utNet : std::max(rtl::ExactSum({f.UnitTrustGross, -utTax}), 0.0);
        f.UnitTrustTax = utTax > 0 ? utTax : std::max(rtl::ExactSum({f.UnitTrustGross, -utNet}), 0.0);
        f.OtherNetPlusTax = rtl::ExactSum({otherNet, otherTax});
        f.Other = DeclaredInPence(otherNet, otherTax, otherGross);
        // Interest received gross in whole pounds, the pence dropped.
        f.BanksGross = rtl::Trunc(gross);
        // The totals of boxes the return shows each on its own: their pence,
        // added, so that the income taxed and the tax credited are the boxes'
        // own.
        f.TotalGross = rtl::AddPence({f.BanksGross, f.NetGrossedUp, f.Other.Gross, f.UnitTrustGross});
        f.TotalTax = rtl::AddPence({f.NetTax, otherTax, f.UnitTrustTax});
        return f;
    });
}

double TINTEREST::UnitTrustInterestNet() const { return Figures().UnitTrustNet; }
double TINTEREST::UnitTrustInterestTax() const { return Figures().UnitTrustTax; }
double TINTEREST::NetInterestGrossedUp() const { return Figures().NetGrossedUp; }
double TINTEREST::BanksEtcReceivedNetGross() const { return NetInterestGrossedUp(); }
double TINTEREST::NetInterestTax() const { return Figures().NetTax; }
double TINTEREST::UnitTrustInterestGrossedUp() const { return Figures().UnitTrustGrossedUp; }
double TINTEREST::UnitTrustInterestGrossFromTax() const { return Figures().UnitTrustGrossFromTax; }
double TINTEREST::UnitTrustInterestGross() const { return Figures().UnitTrustGross; }
double TINTEREST::UnitTrustsEtcGross() const { return UnitTrustInterestGross(); }
double TINTEREST::OtherSavingsNetPlusTax() const { return Figures().OtherNetPlusTax; }
TNetTaxGross TINTEREST::OtherSavings() const { return Figures().Other; }
double TINTEREST::OtherSavingsNet() const { return OtherSavings().Net; }
double TINTEREST::OtherSavingsGrossAmount() const { return OtherSavings().Gross; }
double TINTEREST::OtherIncomeGross() const { return OtherSavingsGrossAmount(); }
double TINTEREST::BanksEtcReceivedGross() const { return Figures().BanksGross; }
double TINTEREST::TotalInterestGross() const { return Figures().TotalGross; }
double TINTEREST::TotalTaxDeducted() const { return Figures().TotalTax; }

}  // namespace engine
