// Foreign property income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TForProp : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total premiums before tax.
    double TotalPremiumsBeforeTax() const { return Placeholder("TForProp.TotalPremiumsBeforeTax"); }
    // Not computed yet: foreign rental income loss bf.
    double ForeignRentalIncomeLossBF() const { return Placeholder("TForProp.ForeignRentalIncomeLossBF"); }
    // Not computed yet: foreign rental loss to carry forward.
    double ForeignRentalLossToCarryForward() const { return Placeholder("TForProp.ForeignRentalLossToCarryForward"); }
};

}  // namespace engine
