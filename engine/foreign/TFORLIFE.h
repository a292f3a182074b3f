// Gains on foreign life insurance policies.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TFORLIFE : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: gains total.
    double GainsTotal() const { return Placeholder("TFORLIFE.GainsTotal"); }
    // Not computed yet: gains not covered total.
    double GainsNotCoveredTotal() const { return Placeholder("TFORLIFE.GainsNotCoveredTotal"); }
    // Not computed yet: gains covered total.
    double GainsCoveredTotal() const { return Placeholder("TFORLIFE.GainsCoveredTotal"); }
    // Not computed yet: annual equivalents total.
    double AnnualEquivalentsTotal() const { return Placeholder("TFORLIFE.AnnualEquivalentsTotal"); }
};

}  // namespace engine
