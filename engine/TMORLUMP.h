// Ministers of religion: lump sums.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMORLUMP : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double RedundancyTaxable() const { return 0; }
};

}  // namespace engine
