// Tax paid and carry-back: holds the carry-back switch.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTST : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
