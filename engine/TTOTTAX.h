// Tax liability: income tax due after reductions and credits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTOTTAX : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
