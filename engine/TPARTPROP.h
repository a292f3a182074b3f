// Partnership pages: land and property.
#pragma once

#include "engine/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROP : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double LossOffset(const TIndPartner& Page) const { return 0; }
};

}  // namespace engine
