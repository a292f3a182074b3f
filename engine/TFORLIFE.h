// Gains on foreign life insurance policies.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TFORLIFE : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
