// Allowances: the married couple's allowance.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMarried : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
