// Partnership return: warning tests.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTWARN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
