// Top slicing relief on gains from life insurance policies.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTopopt : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total gains.
    double TotalGains() const { return Placeholder("TTopopt.TotalGains"); }
    // Not computed yet: top slicing relief.
    double TopSlicingRelief() const { return Placeholder("TTopopt.TopSlicingRelief"); }
};

}  // namespace engine
