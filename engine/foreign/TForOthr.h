// Other foreign income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TForOthr : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total chargeable on pensions etc.
    double TotalChargeableOnPensionsEtc() const { return Placeholder("TForOthr.TotalChargeableOnPensionsEtc"); }

    // Not computed yet: total uktax on pensions etc.
    double TotalUKtaxOnPensionsEtc() const { return Placeholder("TForOthr.TotalUKtaxOnPensionsEtc"); }
};

}  // namespace engine
