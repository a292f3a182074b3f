// Total income, deductions and the income for age allowance.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTOTINC : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double QualifyingLoanInterest() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double GiftsOfInvestments() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double QualifyingAnnuityPayments() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double DeathBenefitRelief() const { return 0; }
};

}  // namespace engine
