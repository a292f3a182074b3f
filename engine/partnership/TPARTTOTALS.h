// Partnership return: the partnership statement totals.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTTOTALS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: untaxed foreign savings.
    double UntaxedForeignSavings() const { return Placeholder("TPARTTOTALS.UntaxedForeignSavings"); }
    // Not computed yet: foreign dividends.
    double ForeignDividends() const { return Placeholder("TPARTTOTALS.ForeignDividends"); }
    // Not computed yet: other untaxed foreign income.
    double OtherUntaxedForeignIncome() const { return Placeholder("TPARTTOTALS.OtherUntaxedForeignIncome"); }
    // Not computed yet: income from offshore funds.
    double IncomeFromOffshoreFunds() const { return Placeholder("TPARTTOTALS.IncomeFromOffshoreFunds"); }
    // Not computed yet: loss on foreign let property.
    double LossOnForeignLetProperty() const { return Placeholder("TPARTTOTALS.LossOnForeignLetProperty"); }
    // Not computed yet: foreign tax paid.
    double ForeignTaxPaid() const { return Placeholder("TPARTTOTALS.ForeignTaxPaid"); }
    // Not computed yet: chargeable assets proceeds.
    double ChargeableAssetsProceeds() const { return Placeholder("TPARTTOTALS.ChargeableAssetsProceeds"); }
    // Not computed yet: whether the partnership statement pages are needed.
    bool StatementNeeded() const { return Placeholder("TPARTTOTALS.StatementNeeded") != 0; }
};

}  // namespace engine
