// Employment: the expenses claimed against the jobs (not the model's
// expenses block of a job, ::TExpenses).
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TExpenses : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
