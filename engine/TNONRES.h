// Non-residence: the limit on the liability of a non-resident.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNONRES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
