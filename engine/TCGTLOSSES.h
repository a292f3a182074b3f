// Capital gains: losses.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCGTLOSSES : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double LossesUsedAgainstIncome() const { return 0; }
};

}  // namespace engine
