// Other foreign income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForOthr : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalChargeableOnPensionsEtc() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double TotalUKtaxOnPensionsEtc() const { return 0; }
};

}  // namespace engine
