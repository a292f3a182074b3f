// Self-employment: the taxable profit of each business.
#pragma once

#include "engine/TaxBase.h"

class TBusiness;

namespace engine {

class TSELF : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TaxableProfit(const TBusiness& Business) const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalTaxableProfits() const { return 0; }
};

}  // namespace engine
