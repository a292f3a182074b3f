// Employment: lump sums and compensation payments of the jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class Tlumpsum : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
