// Share schemes: taxable amounts and the credit for tax paid on options.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSHARESCHEMES : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxableAmount() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double TaxPaidOnOptionsCredit() const { return 0; }
};

}  // namespace engine
