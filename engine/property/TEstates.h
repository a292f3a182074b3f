// Income from the estates of deceased persons.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TEstates : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: basic rate taxable amount.
    double BasicRateTaxableAmount() const { return Placeholder("TEstates.BasicRateTaxableAmount"); }
    // Not computed yet: savings rate taxable amount.
    double SavingsRateTaxableAmount() const { return Placeholder("TEstates.SavingsRateTaxableAmount"); }
    // Not computed yet: non repayable savings rate taxable amount.
    double NonRepayableSavingsRateTaxableAmount() const { return Placeholder("TEstates.NonRepayableSavingsRateTaxableAmount"); }
    // Not computed yet: dividend rate taxable amount.
    double DividendRateTaxableAmount() const { return Placeholder("TEstates.DividendRateTaxableAmount"); }
    // Not computed yet: non repayable dividend rate taxable amount.
    double NonRepayableDividendRateTaxableAmount() const { return Placeholder("TEstates.NonRepayableDividendRateTaxableAmount"); }
    // Not computed yet: non repayable basic rate taxable amount.
    double NonRepayableBasicRateTaxableAmount() const { return Placeholder("TEstates.NonRepayableBasicRateTaxableAmount"); }

    // Not computed yet: basic rate tax.
    double BasicRateTax() const { return Placeholder("TEstates.BasicRateTax"); }
    // Not computed yet: savings rate tax.
    double SavingsRateTax() const { return Placeholder("TEstates.SavingsRateTax"); }
    // Not computed yet: dividend rate tax.
    double DividendRateTax() const { return Placeholder("TEstates.DividendRateTax"); }
};

}  // namespace engine
