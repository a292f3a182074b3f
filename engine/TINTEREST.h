// Interest from banks, building societies and others.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TINTEREST : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalInterestGross() const { return 0; }
};

}  // namespace engine
