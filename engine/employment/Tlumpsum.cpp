/*
 * Works out the taxable lump sums of a job from the amounts entered for it. The redundancy chain
 * takes off disability payments, full foreign exemption, the exemption claimed and partial foreign
 * exemption, in that order, with a floor of 0 at set points. Its result joins the terms of
 * employment and retirement lump sums in TaxableLumpSums. The steps pass TMoney to each other
 * through the InPence overloads. Only the total over all jobs is kept between calls.
 */
#include "engine/employment/Tlumpsum.h"

#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

// Needed once the jobs' figures change, or the total would still be the one worked out from the
// old figures.
void Tlumpsum::Reset() { FTotalTaxableRedundancyPayments.Reset(); }

double Tlumpsum::TermsOfEmploymentLumpSums(const TJob& Job) const { return parts::LumpSums(Job).TermsOfEmployment; }

double Tlumpsum::NonApprovedSchemeLumpSums(const TJob& Job) const {
    return parts::LumpSums(Job).NonApprovedRetirementScheme;
}

double Tlumpsum::RetirementDeathLumpSums(const TJob& Job) const { return parts::LumpSums(Job).RetirementDeath; }

double Tlumpsum::RedundancyPaymentsEntered(const TJob& Job) const { return parts::LumpSums(Job).OtherIncRedundancy; }

double Tlumpsum::RedundancyPayments(const TJob& Job) const { return RedundancyPaymentsEntered(Job); }

double Tlumpsum::DisabilityPayments(const TJob& Job) const { return parts::LumpSums(Job).PaymentsOnDisability; }

double Tlumpsum::FullForeignExemption(const TJob& Job) const { return parts::LumpSums(Job).FullForeignExemption; }

double Tlumpsum::PartialForeignExemption(const TJob& Job) const {
    return parts::LumpSums(Job).PartialForeignExemption;
}

double Tlumpsum::ExemptionClaimed(const TJob& Job) const { return parts::LumpSums(Job).ExemptionPortion; }

TMoney Tlumpsum::TaxableRetirementLumpSums(const TJob& Job, TInPence) const {
    return rtl::SumOf(NonApprovedSchemeLumpSums(Job), -RetirementDeathLumpSums(Job));
}

TMoney Tlumpsum::RedundancyLessDisability(const TJob& Job, TInPence) const {
    return rtl::SumOf(RedundancyPayments(Job), -DisabilityPayments(Job));
}

// The floor keeps an excess of relief from going further down the chain: 50,000 less 5,000
// disability less 10,000 foreign leaves 35,000, while 4,000 less 10,000 gives 0.
TMoney Tlumpsum::RedundancyAfterForeignExemption(const TJob& Job, TInPence) const {
    return MaxOf(Sum(RedundancyLessDisability(Job, InPence), -TMoney::Of(FullForeignExemption(Job))), 0);
}

// Caps the claim at what is left to exempt: 30,000 claimed against 20,000 uses 20,000.
double Tlumpsum::ExemptionUsed(const TJob& Job) const {
    return MinOf(RedundancyAfterForeignExemption(Job, InPence), TMoney::Of(ExemptionClaimed(Job))).Pounds();
}

TMoney Tlumpsum::RedundancyAfterExemption(const TJob& Job, TInPence) const {
    const TMoney after = RedundancyAfterForeignExemption(Job, InPence);
    // Goes negative when the claim exceeds a positive amount (20,000 less 30,000 gives -10,000),
    // but stays 0 when nothing was left to exempt. RedundancyOverExemption applies the floor.
    return after > 0 ? Sum(after, -TMoney::Of(ExemptionClaimed(Job))) : 0;
}

TMoney Tlumpsum::RedundancyOverExemption(const TJob& Job, TInPence) const {
    return MaxOf(RedundancyAfterExemption(Job, InPence), 0);
}

// Starts from the floored figure, so an unused part of the claim never adds to the partial
// exemption: 5,000 less 2,000 gives 3,000.
TMoney Tlumpsum::RedundancyAfterPartialExemption(const TJob& Job, TInPence) const {
    return Sum(RedundancyOverExemption(Job, InPence), -TMoney::Of(PartialForeignExemption(Job)));
}

TMoney Tlumpsum::TaxableRedundancyPayments(const TJob& Job, TInPence) const {
    return MaxOf(RedundancyAfterPartialExemption(Job, InPence), 0);
}

TMoney Tlumpsum::TermsAndRedundancy(const TJob& Job, TInPence) const {
    return Sum(TMoney::Of(TermsOfEmploymentLumpSums(Job)), TaxableRedundancyPayments(Job, InPence));
}

TMoney Tlumpsum::AllTaxableLumpSums(const TJob& Job, TInPence) const {
    // The retirement part can be negative: 4,000 with -1,500 gives 2,500. With -5,000 it gives
    // -1,000, which TaxableLumpSums turns into 0.
    return Sum(TermsAndRedundancy(Job, InPence), TaxableRetirementLumpSums(Job, InPence));
}

TMoney Tlumpsum::TaxableLumpSums(const TJob& Job, TInPence) const { return MaxOf(AllTaxableLumpSums(Job, InPence), 0); }

double Tlumpsum::ForeignServiceAndDisabilityRelief(const TJob& Job) const {
    return rtl::ExactSum({DisabilityPayments(Job), FullForeignExemption(Job), PartialForeignExemption(Job)});
}

TMoney Tlumpsum::TotalTaxableRedundancyPayments(TInPence) const {
    return FTotalTaxableRedundancyPayments.Get([this] {
        TTotal total;
        // Each job's figure is already at least 0, so an excess of exemption in one job cannot
        // reduce another job's taxable payments.
        for (const auto& job : parts::Jobs(Doc())) total += TaxableRedundancyPayments(*job, InPence);
        return total.Money();
    });
}

}  // namespace engine
