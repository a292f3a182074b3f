// Partnership return: the partnership statement totals.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTTOTALS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double UntaxedForeignSavings() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ForeignDividends() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double OtherUntaxedForeignIncome() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double IncomeFromOffshoreFunds() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double LossOnForeignLetProperty() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ForeignTaxPaid() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ChargeableAssetsProceeds() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    bool StatementNeeded() const { return false; }
};

}  // namespace engine
