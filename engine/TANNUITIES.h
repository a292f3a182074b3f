// Annuities and annual payments.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TANNUITIES : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double AnnualPaymentsRelief() const { return 0; }
};

}  // namespace engine
