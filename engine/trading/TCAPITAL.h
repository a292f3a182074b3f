// Self-employment: capital allowances and balancing charges.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCAPITAL : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
