// Self-employment: the taxable profit of each business.
#pragma once

#include "engine/driver/TaxBase.h"

class TBusiness;

namespace engine {

class TSELF : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: taxable profit.
    double TaxableProfit(const TBusiness& Business) const { return Placeholder("TSELF.TaxableProfit"); }
    // Not computed yet: total taxable profits.
    double TotalTaxableProfits() const { return Placeholder("TSELF.TotalTaxableProfits"); }
};

}  // namespace engine
