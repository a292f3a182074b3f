// Income from the estates of deceased persons.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TEstates : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double BasicRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double SavingsRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double NonRepayableSavingsRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double DividendRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double NonRepayableDividendRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double NonRepayableBasicRateTaxableAmount() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double BasicRateTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double SavingsRateTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double DividendRateTax() const { return 0; }
};

}  // namespace engine
