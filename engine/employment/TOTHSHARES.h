// Share schemes: other share income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TOTHSHARES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
