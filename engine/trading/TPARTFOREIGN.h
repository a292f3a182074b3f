// Partnership pages: foreign income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTFOREIGN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
