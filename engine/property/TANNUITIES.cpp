/*
 * Limits annual payments to the income left after deductions, then applies "C9" to the result.
 */
#include "engine/property/TANNUITIES.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

double TANNUITIES::TotalIncome() const { return Engine.TSORTINC.TotalIncome(); }
double TANNUITIES::GrossAnnualPayments() const { return Engine.TTOTINC.GrossAnnualPayments(); }
double TANNUITIES::TotalDeductions() const { return Engine.TTOTINC.TotalDeductions(); }
double TANNUITIES::IncomeAfterDeductions() const {
    return std::max(rtl::ExactSum({TotalIncome(), -TotalDeductions()}), 0.0);
}
// Income of 10,000 less deductions of 9,400 leaves 600, so payments of 1,000 count as 600.
// Deductions above the income give 0, not a negative relief.
double TANNUITIES::RelievablePayments() const { return std::min(IncomeAfterDeductions(), GrossAnnualPayments()); }
double TANNUITIES::AnnualPaymentsRelief() const { return rtl::Times(RelievablePayments(), Engine.TVaria.C9); }

}  // namespace engine
