// Ministers of religion: lump sums and compensation payments.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMORLUMP : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double TermsOfEmployment() const;
    double NonApprovedRetirementScheme() const;
    double RetirementDeath() const;
    double OtherIncRedundancy() const;
    double PaymentsOnDisability() const;
    double FullForeignExemption() const;
    double PartialForeignExemption() const;
    double ExemptionPortion() const;

    // The chain of the redundancy exemption.
    double RedundancyPayments() const;
    // Non-approved scheme less retirement and death lump sums; may be negative.
    double RetirementSchemeTaxable() const;
    double RedundancyLessDisability() const;
    double RedundancyLessExemptions() const;        // not clamped
    double RedundancyOverExemption() const;
    double RedundancyAfterExemption() const;        // at least 0
    double RedundancyLessPartialExemption() const;
    double RedundancyTaxable() const;               // at least 0
    double TermsAndRedundancyTaxable() const;
    // All the taxable lump sums, at least 0 as a job's are: retirement and
    // death lump sums beyond the non-approved scheme lump sums reduce the
    // other lump sums but never the minister's other income. Both names
    // give the same figure.
    double TotalTaxable() const;
    double TaxableLumpSums() const;
};

}  // namespace engine
