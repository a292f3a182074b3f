#include "engine/employment/Tlumpsum.h"

#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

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

double Tlumpsum::TaxableRetirementLumpSums(const TJob& Job) const {
    return rtl::ExactSum({NonApprovedSchemeLumpSums(Job), -RetirementDeathLumpSums(Job)});
}

double Tlumpsum::RedundancyLessDisability(const TJob& Job) const {
    return rtl::ExactSum({RedundancyPayments(Job), -DisabilityPayments(Job)});
}

double Tlumpsum::RedundancyAfterForeignExemption(const TJob& Job) const {
    return MaxOf(rtl::ExactSum({RedundancyLessDisability(Job), -FullForeignExemption(Job)}), 0);
}

double Tlumpsum::ExemptionUsed(const TJob& Job) const {
    return MinOf(RedundancyAfterForeignExemption(Job), ExemptionClaimed(Job));
}

double Tlumpsum::RedundancyAfterExemption(const TJob& Job) const {
    double after = RedundancyAfterForeignExemption(Job);
    return after > 0 ? after - ExemptionClaimed(Job) : 0;
}

double Tlumpsum::RedundancyOverExemption(const TJob& Job) const { return MaxOf(RedundancyAfterExemption(Job), 0); }

double Tlumpsum::RedundancyAfterPartialExemption(const TJob& Job) const {
    return rtl::ExactSum({RedundancyOverExemption(Job), -PartialForeignExemption(Job)});
}

double Tlumpsum::TaxableRedundancyPayments(const TJob& Job) const {
    return MaxOf(RedundancyAfterPartialExemption(Job), 0);
}

double Tlumpsum::TermsAndRedundancy(const TJob& Job) const {
    return rtl::ExactSum({TermsOfEmploymentLumpSums(Job), TaxableRedundancyPayments(Job)});
}

double Tlumpsum::AllTaxableLumpSums(const TJob& Job) const {
    return rtl::ExactSum({TermsAndRedundancy(Job), TaxableRetirementLumpSums(Job)});
}

double Tlumpsum::TaxableLumpSums(const TJob& Job) const { return MaxOf(AllTaxableLumpSums(Job), 0); }

double Tlumpsum::ForeignServiceAndDisabilityRelief(const TJob& Job) const {
    return rtl::ExactSum({DisabilityPayments(Job), FullForeignExemption(Job), PartialForeignExemption(Job)});
}

double Tlumpsum::TotalTaxableRedundancyPayments() const {
    return FTotalTaxableRedundancyPayments.Get([this] {
        TTotal total;
        for (const auto& job : parts::Jobs(Doc())) total += TaxableRedundancyPayments(*job);
        return total;
    });
}

}  // namespace engine
