/*
 * Reads the benefits from two parts of the document and adds them up, keeping no figure of its
 * own, so a changed amount shows at the next call.
 */
#include "engine/savings/TBENEFITS.h"

#include "engine/driver/DocParts.h"
#include "engine/savings/DeclaredPence.h"

namespace engine {

double TBENEFITS::WidowedMother() const { return parts::Benefits(Doc()).WidowedMotherAllowance; }
double TBENEFITS::InvalidCare() const { return parts::Benefits(Doc()).InvalidCareAllowance; }
double TBENEFITS::Jobseekers() const { return parts::Benefits(Doc()).JobSeekers; }
TNetTaxGross TBENEFITS::Incapacity() const {
    // Only the tax and the gross are handed over; IncapacityTax below gives the tax as entered
    // instead.
    return DeclaredInPence(parts::Benefits(Doc()).TaxDeducted, parts::Benefits(Doc()).IncGross);
}
double TBENEFITS::TaxableIncapacity() const { return Incapacity().Gross; }
double TBENEFITS::IncapacityTax() const { return parts::Benefits(Doc()).TaxDeducted; }
double TBENEFITS::StatutorySickAndMaternityPay() const { return parts::Benefits(Doc()).SSP_SMP; }
double TBENEFITS::IndustrialDeath() const { return parts::Pensions(Doc()).IDBPension; }

double TBENEFITS::TotalBenefits() const {
    // Incapacity benefit enters at its declared gross, the other five as they stand in the
    // document.
    return rtl::ExactSum({WidowedMother(), InvalidCare(), Jobseekers(), TaxableIncapacity(),
                          StatutorySickAndMaternityPay(), IndustrialDeath()});
}

double TBENEFITS::TotalTaxableBenefits() const { return TotalBenefits(); }

}  // namespace engine
