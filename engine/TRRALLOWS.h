// Allowances and reliefs given at the restricted rate.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TRRALLOWS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double MaintenanceRelief() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double AllowancesTotal() const { return 0; }
};

}  // namespace engine
