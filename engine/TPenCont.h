// Pension contributions.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPenCont : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double ContributionsDeductedFromIncome() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ReliefAtSourceContributions() const { return 0; }
};

}  // namespace engine
