// Interest from banks, building societies, unit trusts and other savings.
// The figures are kept beside the amounts and rates they were worked from
// (TKeptFigures).
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"
#include "engine/savings/KeptFigures.h"

namespace engine {

class TINTEREST : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double InterestGrossTotal() const;    // received gross
    double InterestNetTotal() const;      // received after tax
    double OtherSavingsGross() const;
    double OtherSavingsNetEntered() const;
    double OtherSavingsTax() const;
    double UnitTrustInterestNetEntered() const;
    double UnitTrustInterestTaxEntered() const;
    // The unit trust interest after tax and its tax as shown and credited:
    // as entered, or, when only the other was entered, the gross worked from
    // it less that other.
    double UnitTrustInterestNet() const;
    double UnitTrustInterestTax() const;

    // Interest received after tax, grossed up by F8 (both names give the
    // same figure), and its tax at C8.
    double NetInterestGrossedUp() const;
    double BanksEtcReceivedNetGross() const;
    double NetInterestTax() const;
    double UnitTrustInterestGrossedUp() const;      // net entered / F8
    double UnitTrustInterestGrossFromTax() const;   // tax entered / C8
    // Net plus tax when both are entered, else the net grossed up, else the
    // gross worked back from the tax (both names give the same figure).
    double UnitTrustInterestGross() const;
    double UnitTrustsEtcGross() const;
    double OtherSavingsNetPlusTax() const;
    // The other savings as the return declares them: the gross total when
    // one is entered, else net plus tax, never less than the tax; the net
    // what that gross leaves after the tax.
    TNetTaxGross OtherSavings() const;
    double OtherSavingsNet() const;
    // The declared gross (both names give the same figure).
    double OtherSavingsGrossAmount() const;
    double OtherIncomeGross() const;
    // Interest received gross in whole pounds, the pence dropped.
    double BanksEtcReceivedGross() const;
    double TotalInterestGross() const;
    double TotalTaxDeducted() const;

private:
    struct TFigures {
        double UnitTrustNet = 0, UnitTrustTax = 0, NetGrossedUp = 0, NetTax = 0, UnitTrustGrossedUp = 0;
        double UnitTrustGrossFromTax = 0, UnitTrustGross = 0, OtherNetPlusTax = 0, BanksGross = 0;
        double TotalGross = 0, TotalTax = 0;
        TNetTaxGross Other;
    };
    const TFigures& Figures() const;
    mutable TKeptFigures<9, TFigures> FFigures;
};

}  // namespace engine
