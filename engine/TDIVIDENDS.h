// UK dividends and their tax credits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TDIVIDENDS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalDividends() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double CompanyAndNonQualifyingGross() const { return 0; }
};

}  // namespace engine
