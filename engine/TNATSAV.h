// National Savings income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNATSAV : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalNationalSavingsGross() const { return 0; }
};

}  // namespace engine
