/*
 * Totals the share events held in two lists, the all-employee plan events and the shares-acquired
 * events. The per-event methods read one amount or answer, and the list methods walk a list and
 * add up what those return. A shares-acquired event counts as taxable only when at least one of
 * its three answers is yes, while the amounts entered elsewhere are summed without that test.
 * TSHARESCHEMES picks up the two grand totals.
 */
#include "engine/employment/TOTHSHARES.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TOTHSHARES::AllEmployeeTaxableAmount(const TApprovedAllEmployeeEvent& Event) const {
    return Event.TaxableAmount;
}
double TOTHSHARES::AllEmployeeAmountElsewhere(const TApprovedAllEmployeeEvent& Event) const {
    return Event.AmountEnteredElsewhere;
}
double TOTHSHARES::AcquiredTaxableAmount(const TAcqTaxableEvent& Event) const { return Event.TaxableAmount; }
double TOTHSHARES::AcquiredAmountElsewhere(const TAcqTaxableEvent& Event) const { return Event.Elsewhere; }

// Only a stored 1 is yes; any other value, 0 included, leaves the event out under that answer.
bool TOTHSHARES::IsPaymentFromJob(const TAcqTaxableEvent& Event) const { return Event.AsPaymentFromJob == 1; }
bool TOTHSHARES::IsBenefitFromJob(const TAcqTaxableEvent& Event) const { return Event.AsBenefitFromJob == 1; }
bool TOTHSHARES::IsPostAcquisition(const TAcqTaxableEvent& Event) const { return Event.AsPostAcquisition == 1; }

double TOTHSHARES::PaymentFromJobAmount(const TAcqTaxableEvent& Event) const {
    return IsPaymentFromJob(Event) ? AcquiredTaxableAmount(Event) : 0.0;
}
double TOTHSHARES::BenefitFromJobAmount(const TAcqTaxableEvent& Event) const {
    return IsBenefitFromJob(Event) ? AcquiredTaxableAmount(Event) : 0.0;
}
double TOTHSHARES::PostAcquisitionAmount(const TAcqTaxableEvent& Event) const {
    return IsPostAcquisition(Event) ? AcquiredTaxableAmount(Event) : 0.0;
}

double TOTHSHARES::AllEmployeeTaxable() const {
    TTotal sum;
    for (const auto& e : parts::ShareSchemes(Doc()).ApprovedAllEmployeeEventList) sum += AllEmployeeTaxableAmount(*e);
    return sum;
}

double TOTHSHARES::PaymentFromJobTaxable() const {
    TTotal sum;
    for (const auto& e : parts::ShareSchemes(Doc()).AcquiredTaxableEventList) sum += PaymentFromJobAmount(*e);
    return sum;
}

double TOTHSHARES::BenefitFromJobTaxable() const {
    TTotal sum;
    for (const auto& e : parts::ShareSchemes(Doc()).AcquiredTaxableEventList) sum += BenefitFromJobAmount(*e);
    return sum;
}

double TOTHSHARES::PostAcquisitionTaxable() const {
    TTotal sum;
    for (const auto& e : parts::ShareSchemes(Doc()).AcquiredTaxableEventList) sum += PostAcquisitionAmount(*e);
    return sum;
}

// One test over the three answers counts an event once. An event of 500 answered yes both as
// payment and as benefit adds 500 here, though it adds 500 to each of those two separate sums;
// adding the separate sums instead would give 1,000.
double TOTHSHARES::AcquiredTaxable() const {
    TTotal sum;
    for (const auto& e : parts::ShareSchemes(Doc()).AcquiredTaxableEventList)
        if (IsPaymentFromJob(*e) || IsBenefitFromJob(*e) || IsPostAcquisition(*e)) sum += AcquiredTaxableAmount(*e);
    return sum;
}

double TOTHSHARES::TotalTaxable() const { return rtl::ExactSum({AllEmployeeTaxable(), AcquiredTaxable()}); }

// Takes in events with no yes answer too, so this total can exceed TotalTaxable.
double TOTHSHARES::TotalEnteredElsewhere() const {
    const TShareSchemes& s = parts::ShareSchemes(Doc());
    TTotal sum;
    for (const auto& e : s.ApprovedAllEmployeeEventList) sum += AllEmployeeAmountElsewhere(*e);
    for (const auto& e : s.AcquiredTaxableEventList) sum += AcquiredAmountElsewhere(*e);
    return sum;
}

}  // namespace engine
