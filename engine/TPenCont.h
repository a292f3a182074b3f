// Pension contributions.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPenCont : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
