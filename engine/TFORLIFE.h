// Gains on foreign life insurance policies.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TFORLIFE : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double GainsNotCoveredTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double GainsCoveredTotal() const { return 0; }
};

}  // namespace engine
