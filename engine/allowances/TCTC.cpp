#include "engine/allowances/TCTC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double ChildrensTaxCreditReduction(double Income) { return rtl::Trunc(Income / 3) * 2; }

rtl::TDateTime TCTC::ChildBirthDate() const {
    return FChildBirthDate.Get([this] { return DateOf(parts::TaxCredits(Doc()).DateOfBirthOfChildClaimedFor); });
}

bool TCTC::HasQualifyingChild() const { return ChildBirthDate() > Engine.TVaria.E29; }

double TCTC::AgreedShare() const { return parts::TaxCredits(Doc()).AmountOfCreditYouAreClaiming; }

double TCTC::ClaimingShare() const { return parts::TaxCredits(Doc()).YourShareOfClaim; }

bool TCTC::PartnerHasHigherIncome() const { return parts::TaxCredits(Doc()).HigherIncomeHadBy == 1; }

bool TCTC::PartnerLiableAtHigherRate() const { return parts::TaxCredits(Doc()).PartnerIsLiableToHigherRateTax == 1; }

bool TCTC::PartnerClaimsAll() const { return parts::TaxCredits(Doc()).CreditAllToPartner == 1; }

bool TCTC::DividedEqually() const { return parts::TaxCredits(Doc()).CreditDividedEqually == 1; }

double TCTC::HigherRateIncome() const {
    const engine::TTAXBANDS& b = Engine.TTAXBANDS;
    return b.NonSavingsInHigherBand() + b.SavingsInHigherBand() + b.DividendsInHigherBand() +
           b.LumpSumsInHigherBand() + b.TaxedGainsInHigherBand();
}

double TCTC::HigherRateReduction() const { return ChildrensTaxCreditReduction(HigherRateIncome()); }

bool TCTC::HigherRateTax() const {
    return HasQualifyingChild() && (HigherRateIncome() > 0 || PartnerLiableAtHigherRate());
}

bool TCTC::SeparateClaimsForHalf() const { return HasQualifyingChild() && !HigherRateTax() && DividedEqually(); }

bool TCTC::PartnerHigherClaimsAll() const { return !HigherRateTax() && PartnerHasHigherIncome() && PartnerClaimsAll(); }

bool TCTC::ClaimAll() const {
    return HasQualifyingChild() && !PartnerHasHigherIncome() && !SeparateClaimsForHalf() && !PartnerHigherClaimsAll();
}

double TCTC::HalfCredit() const { return SeparateClaimsForHalf() ? Engine.TVaria.C29 / 2 : 0; }

double TCTC::PartnerClaimCredit() const { return PartnerHigherClaimsAll() ? Engine.TVaria.C29 : 0; }

double TCTC::FullCredit() const { return ClaimAll() ? Engine.TVaria.C29 : 0; }

double TCTC::DefaultCredit() const { return HalfCredit() + PartnerClaimCredit() + FullCredit(); }

double TCTC::CreditClaimed() const {
    if (ClaimingShare() > 0) return ClaimingShare();
    if (AgreedShare() > 0) return AgreedShare();
    return DefaultCredit();
}

double TCTC::CreditPayable() const {
    if (!HasQualifyingChild()) return 0;
    return std::max(CreditClaimed() - HigherRateReduction(), 0.0);
}

}  // namespace engine
