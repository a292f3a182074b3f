// Self-employment: turnover, accounting period and the three-line
// accounts limit.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTURNOVER : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
