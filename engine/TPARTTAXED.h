// Partnership pages: taxed income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTTAXED : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
