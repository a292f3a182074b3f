// Class 4 National Insurance contributions.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNICS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double Class4NICDue() const { return 0; }
};

}  // namespace engine
