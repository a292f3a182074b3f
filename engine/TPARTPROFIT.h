// Partnership pages: the taxable profit of each partnership.
#pragma once

#include "engine/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROFIT : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxableProfits(const TIndPartner& Page) const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalIncomeAllPartnerships() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double TotalShareOfNotionalIncomeTax() const { return 0; }
};

}  // namespace engine
