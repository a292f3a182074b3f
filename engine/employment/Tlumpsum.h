// Employment: lump sums and compensation payments of a job, with the
// redundancy exemption.
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class Tlumpsum : public TStep {
public:
    using TStep::TStep;

    // Clears the answered flag of TotalTaxableRedundancyPayments.
    void Reset() override;

    // Per job, pounds: the amounts entered.
    double TermsOfEmploymentLumpSums(const TJob& Job) const;
    double NonApprovedSchemeLumpSums(const TJob& Job) const;
    double RetirementDeathLumpSums(const TJob& Job) const;
    double RedundancyPaymentsEntered(const TJob& Job) const;
    double RedundancyPayments(const TJob& Job) const;
    double DisabilityPayments(const TJob& Job) const;
    double FullForeignExemption(const TJob& Job) const;
    double PartialForeignExemption(const TJob& Job) const;
    // The portion of the redundancy exemption claimed for this job.
    double ExemptionClaimed(const TJob& Job) const;

    // Per job, pounds: the chain of the redundancy exemption.

    // Non-approved scheme less retirement and death lump sums; may be
    // negative, and then reduces the job's other lump sums.
    double TaxableRetirementLumpSums(const TJob& Job) const {
        return TaxableRetirementLumpSums(Job, InPence).Pounds();
    }
    TMoney TaxableRetirementLumpSums(const TJob& Job, TInPence) const;
    // Not clamped.
    double RedundancyLessDisability(const TJob& Job) const { return RedundancyLessDisability(Job, InPence).Pounds(); }
    TMoney RedundancyLessDisability(const TJob& Job, TInPence) const;
    // At least 0.
    double RedundancyAfterForeignExemption(const TJob& Job) const {
        return RedundancyAfterForeignExemption(Job, InPence).Pounds();
    }
    TMoney RedundancyAfterForeignExemption(const TJob& Job, TInPence) const;
    double ExemptionUsed(const TJob& Job) const;
    double RedundancyAfterExemption(const TJob& Job) const { return RedundancyAfterExemption(Job, InPence).Pounds(); }
    TMoney RedundancyAfterExemption(const TJob& Job, TInPence) const;
    // At least 0.
    double RedundancyOverExemption(const TJob& Job) const { return RedundancyOverExemption(Job, InPence).Pounds(); }
    TMoney RedundancyOverExemption(const TJob& Job, TInPence) const;
    // Not clamped.
    double RedundancyAfterPartialExemption(const TJob& Job) const {
        return RedundancyAfterPartialExemption(Job, InPence).Pounds();
    }
    TMoney RedundancyAfterPartialExemption(const TJob& Job, TInPence) const;
    // At least 0.
    double TaxableRedundancyPayments(const TJob& Job) const {
        return TaxableRedundancyPayments(Job, InPence).Pounds();
    }
    TMoney TaxableRedundancyPayments(const TJob& Job, TInPence) const;
    double TermsAndRedundancy(const TJob& Job) const { return TermsAndRedundancy(Job, InPence).Pounds(); }
    TMoney TermsAndRedundancy(const TJob& Job, TInPence) const;
    // Not clamped.
    double AllTaxableLumpSums(const TJob& Job) const { return AllTaxableLumpSums(Job, InPence).Pounds(); }
    TMoney AllTaxableLumpSums(const TJob& Job, TInPence) const;
    // At least 0.
    double TaxableLumpSums(const TJob& Job) const { return TaxableLumpSums(Job, InPence).Pounds(); }
    TMoney TaxableLumpSums(const TJob& Job, TInPence) const;
    double ForeignServiceAndDisabilityRelief(const TJob& Job) const;

    // The taxable redundancy payments of all jobs; cached until Reset.
    double TotalTaxableRedundancyPayments() const { return TotalTaxableRedundancyPayments(InPence).Pounds(); }
    TMoney TotalTaxableRedundancyPayments(TInPence) const;

private:
    mutable TMemo<TMoney> FTotalTaxableRedundancyPayments;
};

}  // namespace engine
