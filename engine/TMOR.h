// Ministers of religion: income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMOR : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
