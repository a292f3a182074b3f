// Allowances and reliefs: a step with no figures of its own.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTrans : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
