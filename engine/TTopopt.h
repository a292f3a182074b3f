// Top slicing relief on gains from life insurance policies.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTopopt : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalGains() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TopSlicingRelief() const { return 0; }
};

}  // namespace engine
