/*
 * Turns the claim answers and the higher-band income of the relief's last position into a
 * children's tax credit, then into a change in tax reduction. The claim answers choose a default
 * credit, which an entered figure replaces. Both Working figures are plain fields that TTotTCR
 * sets while computing its total, so that total must be worked out first: reading them here does
 * not start it.
 */
#include "engine/foreign/TTCRCTC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

rtl::TDateTime TTCRCTC::ChildBirthDate() const {
    return DateOf(parts::TaxCredits(Doc()).DateOfBirthOfChildClaimedFor);
}

bool TTCRCTC::HasQualifyingChild() const { return ChildBirthDate() > Engine.TVaria.E29; }

bool TTCRCTC::PartnerHasHigherIncome() const { return parts::TaxCredits(Doc()).HigherIncomeHadBy != 0; }

bool TTCRCTC::PartnerLiableAtHigherRate() const {
    return parts::TaxCredits(Doc()).PartnerIsLiableToHigherRateTax == 1;
}

bool TTCRCTC::PartnerClaimsAll() const { return parts::TaxCredits(Doc()).CreditAllToPartner == 1; }

bool TTCRCTC::DividedEqually() const { return parts::TaxCredits(Doc()).CreditDividedEqually == 1; }

// Higher rate liability on either side rules out both the equal split and the partner's full
// claim.
bool TTCRCTC::HigherRateTax() const {
    return Engine.TTotTCR.WorkingHigherRateIncome > 0 || PartnerLiableAtHigherRate();
}

bool TTCRCTC::SeparateClaimsForHalf() const { return !HigherRateTax() && DividedEqually(); }

bool TTCRCTC::PartnerHigherClaimsAll() const {
    return !HigherRateTax() && PartnerHasHigherIncome() && PartnerClaimsAll();
}

bool TTCRCTC::ClaimAll() const {
    return !PartnerHasHigherIncome() && !SeparateClaimsForHalf() && !PartnerHigherClaimsAll();
}

// With C29 at 500, an equal split alone gives 250 and ClaimAll 500; a partner with the higher
// income and neither arrangement in force gives 0.
double TTCRCTC::DefaultCredit() const {
    const double c29 = Engine.TVaria.C29;
    return (SeparateClaimsForHalf() ? c29 / 2 : 0) + (PartnerHigherClaimsAll() ? c29 : 0) + (ClaimAll() ? c29 : 0);
}

// An entered share wins over an entered amount; zero or less in either falls through to the next.
double TTCRCTC::CreditClaimed() const {
    const TTaxCreditsAll& t = parts::TaxCredits(Doc());
    if (t.YourShareOfClaim > 0) return t.YourShareOfClaim;
    if (t.AmountOfCreditYouAreClaiming > 0) return t.AmountOfCreditYouAreClaiming;
    return DefaultCredit();
}

double TTCRCTC::HigherRateReduction() const {
    return ChildrensTaxCreditReduction(Engine.TTotTCR.WorkingHigherRateIncome);
}

double TTCRCTC::CreditWithout() const {
    if (!HasQualifyingChild()) return 0;
    return std::max(rtl::ExactSum({CreditClaimed(), -HigherRateReduction()}), 0.0);
}

// Worked exactly, so rounding to a double happens once, at the end.
double TTCRCTC::ReliefChange() const {
    if (Engine.TRRALLOWS.NonResidentWithoutAllowances()) return 0;
    return ((rtl::TExact(CreditWithout()) - rtl::TExact(Engine.TTotTCR.WorkingChildrensTaxCredit)) *
            rtl::TExact(Engine.TVaria.F18))
        .ToDouble();
}

}  // namespace engine
