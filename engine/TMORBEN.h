// Ministers of religion: benefits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMORBEN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
