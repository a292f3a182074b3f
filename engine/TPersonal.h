// Allowances: the personal allowance by age and income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPersonal : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
