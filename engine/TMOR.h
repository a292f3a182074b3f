// Ministers of religion: income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMOR : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double IncomeWithoutRedundancy() const { return 0; }
};

}  // namespace engine
