// Lloyd's underwriting: interest of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLIINTEREST : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalUKTax() const { return 0; }
};

}  // namespace engine
