// Capital gains: the working list of gains, losses and taper relief.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGT : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total gains.
    double TotalGains() const { return Placeholder("TCGT.TotalGains"); }
    // Not computed yet: total losses.
    double TotalLosses() const { return Placeholder("TCGT.TotalLosses"); }
};

}  // namespace engine
