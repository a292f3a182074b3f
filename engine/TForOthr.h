// Other foreign income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForOthr : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
