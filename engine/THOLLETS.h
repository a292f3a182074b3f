// UK land and property: furnished holiday lettings.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class THOLLETS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double Loss() const { return 0; }
};

}  // namespace engine
