// Taxable social security benefits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TBENEFITS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxableBenefits() const { return 0; }
};

}  // namespace engine
