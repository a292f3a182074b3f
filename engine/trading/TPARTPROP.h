// Partnership pages: land and property.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROP : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: loss offset.
    double LossOffset(const TIndPartner& Page) const { return Placeholder("TPARTPROP.LossOffset"); }
};

}  // namespace engine
