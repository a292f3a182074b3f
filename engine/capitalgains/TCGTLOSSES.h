// Capital gains: losses.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGTLOSSES : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: losses used against income.
    double LossesUsedAgainstIncome() const { return Placeholder("TCGTLOSSES.LossesUsedAgainstIncome"); }
};

}  // namespace engine
