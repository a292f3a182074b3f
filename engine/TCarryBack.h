// Carry-back to the year before.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCarryBack : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
