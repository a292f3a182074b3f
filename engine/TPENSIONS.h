// State and other pensions.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPENSIONS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double OtherPensionsGrossTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double StatePensionsTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalTaxablePensions() const { return 0; }
};

}  // namespace engine
