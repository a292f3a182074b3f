// National Savings income.
#pragma once

#include "engine/driver/TaxBase.h"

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
};

}  // namespace engine
