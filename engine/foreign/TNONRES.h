// Non-residence: the limit on the liability of a non-resident.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TNONRES : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: non residence limit.
    double NonResidenceLimit() const { return Placeholder("TNONRES.NonResidenceLimit"); }
};

}  // namespace engine
