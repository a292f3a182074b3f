// Partnership pages: taxed income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTTAXED : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxedIncomeAt20() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalTaxedIncomeAt10() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double TotalTaxDeducted() const { return 0; }
};

}  // namespace engine
