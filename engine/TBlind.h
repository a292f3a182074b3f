// Allowances: the blind person's allowance.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TBlind : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
