// Taxable social security benefits.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

namespace engine {

class TBENEFITS : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double WidowedMother() const;
    double InvalidCare() const;
    double Jobseekers() const;
    // Taxable incapacity benefit as the return declares it: the gross
    // entered, never less than the tax taken from it.
    TNetTaxGross Incapacity() const;
    double TaxableIncapacity() const;   // its gross
    double IncapacityTax() const;       // TBenefits.TaxDeducted
    double StatutorySickAndMaternityPay() const;
    // The industrial death benefit pension (held with the pensions).
    double IndustrialDeath() const;
    // The six benefits (both names give the same figure).
    double TotalBenefits() const;
    double TotalTaxableBenefits() const;
};

}  // namespace engine
