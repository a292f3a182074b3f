// Income from the estates of deceased persons, received net: each kind is
// grossed up by the net-to-gross divisor of its rate, and its tax is the
// difference. The non-repayable kinds bear tax that cannot be repaid.
// Amounts in pounds; the figures are kept beside the amounts and rates they
// were worked from (TKeptFigures).
#pragma once

#include "engine/driver/TaxBase.h"
#include "engine/savings/KeptFigures.h"

namespace engine {

class TEstates : public TStep {
public:
    using TStep::TStep;

    // BREstates, grossed up by "F11".
    double BasicRateIncome() const;
    double BasicRateTaxableAmount() const;
    double BasicRateTax() const;
    // LREstates, by "F8".
    double SavingsRateIncome() const;
    double SavingsRateTaxableAmount() const;
    double SavingsRateTax() const;
    // DREstates, by "H7".
    double DividendRateIncome() const;
    double DividendRateTaxableAmount() const;
    rtl::TExact ExactDividendRateTaxableAmount() const;   // the same exactly
    double DividendRateTax() const;
    // NRBREstates, by "F11".
    double NonRepayableBasicRateIncome() const;
    double NonRepayableBasicRateTaxableAmount() const;
    double NonRepayableBasicRateTax() const;
    // NRLREstates, by "F8".
    double NonRepayableSavingsRateIncome() const;
    double NonRepayableSavingsRateTaxableAmount() const;
    double NonRepayableSavingsRateTax() const;
    // NRDREstates, by "H7".
    double NonRepayableDividendRateIncome() const;
    double NonRepayableDividendRateTaxableAmount() const;
    rtl::TExact ExactNonRepayableDividendRateTaxableAmount() const;   // the same exactly
    double NonRepayableDividendRateTax() const;

    double TotalTaxableAmount() const;       // the six taxable amounts
    // The savings-rate and dividend-rate taxes, repayable or not.
    double SavingsAndDividendTax() const;

private:
    // Each kind grossed up and its tax, and the totals.
    struct TFigures {
        double Taxable[6] = {}, Tax[6] = {};
        rtl::TExact ExactDividend, ExactNonRepayableDividend;
        double TotalTaxable = 0, SavingsAndDividendTax = 0;
    };
    const TFigures& Figures() const;
    mutable TKeptFigures<9, TFigures> FFigures;
};

}  // namespace engine
