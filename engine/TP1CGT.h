// Capital gains: a step with no figures of its own.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TP1CGT : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
