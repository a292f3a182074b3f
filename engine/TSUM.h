// The tax calculation summary: amount due or overpaid.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSUM : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TaxRefunded() const { return 0; }
};

}  // namespace engine
