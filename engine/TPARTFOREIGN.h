// Partnership pages: foreign income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTFOREIGN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
