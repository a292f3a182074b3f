// National Savings income. The figures are kept beside the amounts and
// rates they were worked from (TKeptFigures).
#pragma once

#include "engine/driver/TaxBase.h"
#include "engine/savings/KeptFigures.h"

namespace engine {

class TNATSAV : public TStep {
public:
    using TStep::TStep;

    // The part of ordinary account interest that is not taxed.
    static constexpr double OrdinaryAccountExemption = 70;

    // Pounds, as entered.
    double OrdinaryAccount() const;
    double CapitalBonds() const;
    double IncomeBonds() const;
    double InvestmentAccount() const;
    double DepositBond() const;
    double PensionersBond() const;
    double FixedRateSavingsBond() const;  // received net
    double FirstNetAmount() const;        // FIRST option bond, received net

    // Ordinary account interest above the exemption; at least 0.
    double OrdinaryAccountTaxable() const;
    // The interest paid gross.
    double TaxableAmount() const;
    // The bonds received net, grossed up by F8.
    double FixedRateSavingsBondGross() const;
    double FirstBondGross() const;
    double FirstOptionNet() const;
    double FirstOptionGross() const;
    double FirstOptionTax() const;   // the gross at C8
    double TotalNationalSavingsGross() const;

private:
    struct TFigures {
        double OrdinaryAccountTaxable = 0, TaxableAmount = 0, FixedRateSavingsBondGross = 0, FirstBondGross = 0;
        double FirstOptionNet = 0, FirstOptionGross = 0, FirstOptionTax = 0, TotalGross = 0;
    };
    const TFigures& Figures() const;
    mutable TKeptFigures<10, TFigures> FFigures;
};

}  // namespace engine
