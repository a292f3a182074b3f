// Allowances: the personal and blind person's allowances claimed.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TALLOWS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double BlindAllowancesTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double BlindPersonsAllowance() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double BlindPersonsSurplus() const { return 0; }
};

}  // namespace engine
