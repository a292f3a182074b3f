// Foreign savings and investment income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForSandI : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
