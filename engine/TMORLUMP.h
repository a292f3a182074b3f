// Ministers of religion: lump sums.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMORLUMP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
