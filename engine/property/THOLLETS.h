// UK land and property: furnished holiday lettings.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class THOLLETS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: loss.
    double Loss() const { return Placeholder("THOLLETS.Loss"); }
};

}  // namespace engine
