// Student loan repayment.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSTUDENTS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double RepaymentBalance() const { return 0; }
};

}  // namespace engine
