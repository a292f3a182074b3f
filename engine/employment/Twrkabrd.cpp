/*
 * Reads a job's work abroad amounts and adds three of them into one deduction. The total goes
 * through the plain methods, which pass on the entered figures unchanged.
 */
#include "engine/employment/Twrkabrd.h"

#include "engine/driver/DocParts.h"

namespace engine {

double Twrkabrd::ForeignEarningsDeduction(const TJob& Job) const {
    return parts::WorkAbroad(Job).ForeignEarningsDeduction;
}

double Twrkabrd::ForeignEarningsNotTaxableEntered(const TJob& Job) const {
    return parts::WorkAbroad(Job).ForeignEarningsNotTaxable;
}

double Twrkabrd::ForeignEarningsNotTaxable(const TJob& Job) const { return ForeignEarningsNotTaxableEntered(Job); }

double Twrkabrd::ForeignTaxNotClaimedEntered(const TJob& Job) const {
    return parts::WorkAbroad(Job).ForeignTaxCreditNotClaimed;
}

double Twrkabrd::ForeignTaxNotClaimed(const TJob& Job) const { return ForeignTaxNotClaimedEntered(Job); }

// No limit is applied here, neither a floor nor the job's pay: 1,000, 500 and 200 give 1,700.
TMoney Twrkabrd::TotalForeignDeductions(const TJob& Job, TInPence) const {
    return rtl::SumOf(ForeignEarningsDeduction(Job), ForeignEarningsNotTaxable(Job), ForeignTaxNotClaimed(Job));
}

}  // namespace engine
