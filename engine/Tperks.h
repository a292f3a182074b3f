// Employment: benefits in kind of the jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class Tperks : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
