// State and other pensions.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPENSIONS : public TStep {
public:
    using TStep::TStep;

    // Pounds.
    double StatePension() const;
    // The widow's pension with the bereavement allowance.
    double WidowsPension() const;
    double StatePensionsTotal() const;
    // Sums over the other pensions (the two gross names give the same figure).
    double OtherPensionsGross() const;
    double OtherPensionsGrossTotal() const;
    double OtherPensionsTax() const;
    double AmountOfDeduction() const;   // the exempt amounts
    double OtherPensionsNet() const;
    // Not clamped: exempt amounts beyond the other pensions reduce the state
    // pensions too.
    double TotalTaxablePensions() const;
};

}  // namespace engine
