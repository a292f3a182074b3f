// Capital gains: losses.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCGTLOSSES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
