// Set-off of deductions and allowances against income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSETOFFDEDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
