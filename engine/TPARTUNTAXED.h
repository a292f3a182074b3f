// Partnership pages: untaxed income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTUNTAXED : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalUntaxedSavingsIncome() const { return 0; }
};

}  // namespace engine
