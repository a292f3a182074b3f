// Top slicing relief on gains from life insurance policies.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTopopt : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
