// UK land and property.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPROPRTY : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double AdjustedLoss() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ProfitForYear() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double LossOffsetAgainstTotalIncome() const { return 0; }
};

}  // namespace engine
