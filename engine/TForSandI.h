// Foreign savings and investment income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForSandI : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalChargeableOnInterestEtc() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalChargeableOnDividends() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ChargeableOnDividendsOverseas() const { return 0; }
};

}  // namespace engine
