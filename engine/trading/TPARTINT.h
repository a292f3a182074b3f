// Self-employment and partnership profits: a step with no figures of its own.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTINT : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
