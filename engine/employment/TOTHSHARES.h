// Share schemes: shares acquired and approved all-employee share plans.
// Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TApprovedAllEmployeeEvent;
class TAcqTaxableEvent;

namespace engine {

class TOTHSHARES : public TStep {
public:
    using TStep::TStep;

    // Per event, as entered.
    double AllEmployeeTaxableAmount(const TApprovedAllEmployeeEvent& Event) const;     // TaxableAmount
    double AllEmployeeAmountElsewhere(const TApprovedAllEmployeeEvent& Event) const;   // AmountEnteredElsewhere
    double AcquiredTaxableAmount(const TAcqTaxableEvent& Event) const;                 // TaxableAmount
    double AcquiredAmountElsewhere(const TAcqTaxableEvent& Event) const;               // Elsewhere
    // The three answers of a shares-acquired event (1 is yes).
    bool IsPaymentFromJob(const TAcqTaxableEvent& Event) const;
    bool IsBenefitFromJob(const TAcqTaxableEvent& Event) const;
    bool IsPostAcquisition(const TAcqTaxableEvent& Event) const;
    // The taxable amount under each answer when it is yes, else 0.
    double PaymentFromJobAmount(const TAcqTaxableEvent& Event) const;
    double BenefitFromJobAmount(const TAcqTaxableEvent& Event) const;
    double PostAcquisitionAmount(const TAcqTaxableEvent& Event) const;

    // Sums over the lists, as the page shows them: an event answered yes
    // twice appears under both answers.
    double AllEmployeeTaxable() const;
    double PaymentFromJobTaxable() const;
    double BenefitFromJobTaxable() const;
    double PostAcquisitionTaxable() const;
    // The taxable amounts of the shares acquired, each event counted once
    // when any of its answers is yes.
    double AcquiredTaxable() const;
    // The all-employee plans and the shares acquired. An event answered yes
    // more than once is taxed once.
    double TotalTaxable() const;
    // The amounts entered elsewhere, of every event whatever its answers.
    double TotalEnteredElsewhere() const;
};

}  // namespace engine
