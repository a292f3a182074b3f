// Income from trusts and settlements, received net: each kind is grossed up
// by the net-to-gross divisor of its rate, and its tax is the difference.
// Amounts in pounds; the figures are kept beside the amounts and rates they
// were worked from (TKeptFigures).
#pragma once

#include "engine/driver/TaxBase.h"
#include "engine/savings/KeptFigures.h"

namespace engine {

class TTRUSTS : public TStep {
public:
    using TStep::TStep;

    // Taxed at the basic rate: BRTrusts, grossed up by "F11".
    double BasicRateIncome() const;
    double BasicRateTaxableAmount() const;
    double BasicRateTax() const;
    // Taxed at the rate applicable to trusts: ATTrusts, by "F12".
    double TrustRateIncome() const;
    double TrustRateTaxableAmount() const;
    double TrustRateTax() const;
    // Taxed at the lower rate: LRTrusts, by "F8".
    double SavingsRateIncome() const;
    double SavingsRateTaxableAmount() const;
    double SavingsRateTax() const;
    // Taxed at the dividend rate: DRTrusts, by "H7".
    double DividendRateIncome() const;
    double DividendRateTaxableAmount() const;
    rtl::TExact ExactDividendRateTaxableAmount() const;   // the same exactly
    double DividendRateTax() const;

    double TotalTaxableAmount() const;           // the four taxable amounts
    double SavingsAndDividendRateTax() const;

private:
    // Each kind grossed up and its tax, and the totals.
    struct TFigures {
        double Taxable[4] = {}, Tax[4] = {};
        rtl::TExact ExactDividend;
        double TotalTaxable = 0, SavingsAndDividendTax = 0;
    };
    const TFigures& Figures() const;
    mutable TKeptFigures<8, TFigures> FFigures;
};

}  // namespace engine
