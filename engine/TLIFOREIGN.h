// Lloyd's underwriting: foreign income of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLIFOREIGN : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double OverseasDividendsUKTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalUKTax() const { return 0; }
};

}  // namespace engine
