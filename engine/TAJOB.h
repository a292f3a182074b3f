// Employment: the figures of one job and of all jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TAJOB : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
