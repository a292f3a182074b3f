// Capital gains tax.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGTAX : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: capital gains tax due.
    double CapitalGainsTaxDue() const { return Placeholder("TCGTAX.CapitalGainsTaxDue"); }
};

}  // namespace engine
