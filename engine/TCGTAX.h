// Capital gains tax.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCGTAX : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double CapitalGainsTaxDue() const { return 0; }
};

}  // namespace engine
