// Partnership pages: taxed income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTTAXED : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total taxed income at20.
    double TotalTaxedIncomeAt20() const { return Placeholder("TPARTTAXED.TotalTaxedIncomeAt20"); }
    // Not computed yet: total taxed income at10.
    double TotalTaxedIncomeAt10() const { return Placeholder("TPARTTAXED.TotalTaxedIncomeAt10"); }

    // Not computed yet: total tax deducted.
    double TotalTaxDeducted() const { return Placeholder("TPARTTAXED.TotalTaxDeducted"); }
};

}  // namespace engine
