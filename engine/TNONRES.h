// Non-residence: the limit on the liability of a non-resident.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNONRES : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double NonResidenceLimit() const { return 0; }
};

}  // namespace engine
