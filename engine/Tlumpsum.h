// Employment: lump sums and compensation payments of the jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class Tlumpsum : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxableRedundancyPayments() const { return 0; }
};

}  // namespace engine
