// Validation tests of the return.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TVALID : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
