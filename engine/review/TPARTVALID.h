// Partnership return: validation tests.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTVALID : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
