// Employment: foreign earnings and work abroad of a job.
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class Twrkabrd : public TStep {
public:
    using TStep::TStep;

    // Per job, pounds, the job's work abroad amounts as entered.
    double ForeignEarningsDeduction(const TJob& Job) const;
    double ForeignEarningsNotTaxableEntered(const TJob& Job) const;
    double ForeignEarningsNotTaxable(const TJob& Job) const;
    double ForeignTaxNotClaimedEntered(const TJob& Job) const;
    double ForeignTaxNotClaimed(const TJob& Job) const;
    // The three amounts together: what work abroad takes off the job's pay.
    double TotalForeignDeductions(const TJob& Job) const { return TotalForeignDeductions(Job, InPence).Pounds(); }
    TMoney TotalForeignDeductions(const TJob& Job, TInPence) const;
};

}  // namespace engine
