// Other income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TAllOthInc : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double OtherIncomeGrossEntered() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double OtherIncomeAfterLosses() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double OtherIncomeTax() const { return 0; }
};

}  // namespace engine
