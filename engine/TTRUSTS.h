// Income from trusts and settlements.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTRUSTS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double BasicRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TrustRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double SavingsRateTaxableAmount() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double DividendRateTaxableAmount() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double BasicRateTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TrustRateTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double SavingsRateTax() const { return 0; }
};

}  // namespace engine
