// Income sorting: income by kind.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSORTINC : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double ForeignTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TrustsTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double UKInterestTotal() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double UKDividendsTotal() const { return 0; }
};

}  // namespace engine
