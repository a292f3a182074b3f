// Class 4 National Insurance contributions.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TNICS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: class4 NIC due.
    double Class4NICDue() const { return Placeholder("TNICS.Class4NICDue"); }
    // Not computed yet: the adjustments to the chosen business's profit for Class 4.
    double AdjustmentsToProfitForNIC() const { return Placeholder("TNICS.AdjustmentsToProfitForNIC"); }
    // Not computed yet: the taxpayer is exempt by age.
    bool AgeExceptionApplies() const { return Placeholder("TNICS.AgeExceptionApplies") != 0; }
    // Not computed yet: the Lloyd's result is exempt from Class 4.
    bool LloydsNICExceptionApplies() const { return Placeholder("TNICS.LloydsNICExceptionApplies") != 0; }
};

}  // namespace engine
