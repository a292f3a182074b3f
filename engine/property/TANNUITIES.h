// Annual payments made net of basic-rate tax: the tax kept on them is
// relieved only as far as the income left after the deductions covers the
// gross payments. Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TANNUITIES : public TStep {
public:
    using TStep::TStep;

    double TotalIncome() const;              // TSORTINC.TotalIncome
    double GrossAnnualPayments() const;      // TTOTINC.GrossAnnualPayments
    double TotalDeductions() const;          // TTOTINC.TotalDeductions
    double IncomeAfterDeductions() const;    // at least 0
    // The gross payments, at most the income after deductions.
    double RelievablePayments() const;
    double AnnualPaymentsRelief() const;     // the relievable payments x "C9"
};

}  // namespace engine
