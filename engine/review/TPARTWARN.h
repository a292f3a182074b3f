// Partnership return: warning tests.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTWARN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
