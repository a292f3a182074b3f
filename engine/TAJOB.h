// Employment: the figures of one job and of all jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TAJOB : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double IncomeWithoutRedundancy() const { return 0; }
};

}  // namespace engine
