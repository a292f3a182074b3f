// Foreign tax credit relief.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTotTCR : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxCreditRelief() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ReliefOnGains() const { return 0; }
};

}  // namespace engine
