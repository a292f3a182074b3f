// Capital gains: the working list of gains, losses and taper relief.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCGT : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalGains() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalLosses() const { return 0; }
};

}  // namespace engine
