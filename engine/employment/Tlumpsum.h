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
    double TaxableRetirementLumpSums(const TJob& Job) const;
    double RedundancyLessDisability(const TJob& Job) const;        // not clamped
    double RedundancyAfterForeignExemption(const TJob& Job) const; // at least 0
    double ExemptionUsed(const TJob& Job) const;
    double RedundancyAfterExemption(const TJob& Job) const;
    double RedundancyOverExemption(const TJob& Job) const;         // at least 0
    double RedundancyAfterPartialExemption(const TJob& Job) const; // not clamped
    double TaxableRedundancyPayments(const TJob& Job) const;       // at least 0
    double TermsAndRedundancy(const TJob& Job) const;
    double AllTaxableLumpSums(const TJob& Job) const;              // not clamped
    double TaxableLumpSums(const TJob& Job) const;                 // at least 0
    double ForeignServiceAndDisabilityRelief(const TJob& Job) const;

    // The taxable redundancy payments of all jobs; cached until Reset.
    double TotalTaxableRedundancyPayments() const;

private:
    mutable TMemo<double> FTotalTaxableRedundancyPayments;
};

}  // namespace engine
