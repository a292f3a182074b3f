// Allowances: the sharing of the married couple's allowance.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMarrAll : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
