/*
 * Works out how much of a minister's lump sums is taxable. The redundancy payment passes down a
 * chain in which each method calls the one before, taking off disability payments, the full
 * foreign exemption, the exemption portion and the partial foreign exemption in that order. What
 * is left joins the terms-of-employment payments and the retirement scheme balance. No step is
 * stored, so asking for the last figure reruns the chain.
 */
#include "engine/employment/TMORLUMP.h"

#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

namespace {
const TMORLumpSums& LumpSums(const TTaxDocument& D) { return parts::Ministers(D).MORLumpSums; }
}  // namespace

double TMORLUMP::TermsOfEmployment() const { return LumpSums(Doc()).TermsOfEmployment; }
double TMORLUMP::NonApprovedRetirementScheme() const { return LumpSums(Doc()).NonApprovedRetirementScheme; }
double TMORLUMP::RetirementDeath() const { return LumpSums(Doc()).RetirementDeath; }
double TMORLUMP::OtherIncRedundancy() const { return LumpSums(Doc()).OtherIncRedundancy; }
double TMORLUMP::PaymentsOnDisability() const { return LumpSums(Doc()).PaymentsOnDisability; }
double TMORLUMP::FullForeignExemption() const { return LumpSums(Doc()).FullForeignExemption; }
double TMORLUMP::PartialForeignExemption() const { return LumpSums(Doc()).PartialForeignExemption; }
double TMORLUMP::ExemptionPortion() const { return LumpSums(Doc()).ExemptionPortion; }

double TMORLUMP::RedundancyPayments() const { return OtherIncRedundancy(); }

double TMORLUMP::RetirementSchemeTaxable() const {
    return rtl::ExactSum({NonApprovedRetirementScheme(), -RetirementDeath()});
}

double TMORLUMP::RedundancyLessDisability() const {
    return rtl::ExactSum({RedundancyPayments(), -PaymentsOnDisability()});
}

double TMORLUMP::RedundancyLessExemptions() const {
    return rtl::ExactSum({RedundancyLessDisability(), -FullForeignExemption()});
}

// The exemption portion comes off only a positive remainder. With 40,000 left and a portion of
// 30,000 the result is 10,000; with 20,000 left it is -10,000, which the next step lifts to 0.
double TMORLUMP::RedundancyOverExemption() const {
    const double left = RedundancyLessExemptions();
    return left > 0 ? rtl::ExactSum({left, -ExemptionPortion()}) : 0;
}

double TMORLUMP::RedundancyAfterExemption() const { return MaxOf(RedundancyOverExemption(), 0); }

// Starts from the floored figure, so an unused exemption portion is not carried into this step.
double TMORLUMP::RedundancyLessPartialExemption() const {
    return rtl::ExactSum({RedundancyAfterExemption(), -PartialForeignExemption()});
}

double TMORLUMP::RedundancyTaxable() const { return MaxOf(RedundancyLessPartialExemption(), 0); }

double TMORLUMP::TermsAndRedundancyTaxable() const { return rtl::ExactSum({TermsOfEmployment(), RedundancyTaxable()}); }

// A balance of 5,000 from terms and redundancy with -8,000 from the retirement scheme gives 0;
// with -2,000 it gives 3,000.
double TMORLUMP::TotalTaxable() const {
    // Floored as a job's taxable lump sums are: a larger retirement or death
    // lump sum must not eat into the minister's stipend and other income.
    return MaxOf(rtl::ExactSum({TermsAndRedundancyTaxable(), RetirementSchemeTaxable()}), 0);
}

double TMORLUMP::TaxableLumpSums() const { return TotalTaxable(); }

}  // namespace engine
