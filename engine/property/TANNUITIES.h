// Annuities and annual payments.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TANNUITIES : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: annual payments relief.
    double AnnualPaymentsRelief() const { return Placeholder("TANNUITIES.AnnualPaymentsRelief"); }
};

}  // namespace engine
