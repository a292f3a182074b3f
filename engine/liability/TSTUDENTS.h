// Student loan repayment.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSTUDENTS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: repayment balance.
    double RepaymentBalance() const { return Placeholder("TSTUDENTS.RepaymentBalance"); }
};

}  // namespace engine
