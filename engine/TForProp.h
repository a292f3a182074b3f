// Foreign property income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForProp : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalPremiumsBeforeTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ForeignRentalIncomeLossBF() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ForeignRentalLossToCarryForward() const { return 0; }
};

}  // namespace engine
