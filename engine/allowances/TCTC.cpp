/*
 * Works out the children's tax credit by packing the return's answers into one claim and passing
 * it, with the higher-band income or the test built on it, to the header's free functions.
 * CreditPayable ends the path: the credit claimed less the reduction, held at 0 or above. The band
 * income comes from TTAXBANDS, and the child's birth date is the one value kept between calls.
 */
#include "engine/allowances/TCTC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

// Truncation comes before doubling, so a part of three pounds costs nothing: 100 gives 33 x 2 =
// 66, and 2.99 gives 0.
double ChildrensTaxCreditReduction(double Income) { return rtl::Trunc(Income / 3) * 2; }

rtl::TDateTime TCTC::ChildBirthDate() const {
    return FChildBirthDate.Get([this] { return DateOf(parts::TaxCredits(Doc()).DateOfBirthOfChildClaimedFor); });
}

// The comparison is strict, so a child born on E29 itself does not qualify.
bool TCTC::HasQualifyingChild() const { return ChildBirthDate() > Engine.TVaria.E29; }

double TCTC::AgreedShare() const { return parts::TaxCredits(Doc()).AmountOfCreditYouAreClaiming; }

double TCTC::ClaimingShare() const { return parts::TaxCredits(Doc()).YourShareOfClaim; }

bool TCTC::PartnerHasHigherIncome() const { return parts::TaxCredits(Doc()).HigherIncomeHadBy == 1; }

bool TCTC::PartnerLiableAtHigherRate() const { return parts::TaxCredits(Doc()).PartnerIsLiableToHigherRateTax == 1; }

bool TCTC::PartnerClaimsAll() const { return parts::TaxCredits(Doc()).CreditAllToPartner == 1; }

bool TCTC::DividedEqually() const { return parts::TaxCredits(Doc()).CreditDividedEqually == 1; }

double TCTC::HigherRateIncome() const {
    const TBandSpreadOf<rtl::TExact>& s = Engine.TTAXBANDS.Exact();
    return (s.NonSavings.InHigherBand + s.Savings.InHigherBand + s.Dividends.InHigherBand + s.LumpSums.InHigherBand +
            s.TaxedGains.InHigherBand)
        .ToDouble();
}

double TCTC::HigherRateReduction() const { return ChildrensTaxCreditReduction(HigherRateIncome()); }

bool TCTC::HigherRateTax() const {
    // The order matters: without a qualifying child the band income is never asked for.
    return HasQualifyingChild() && (HigherRateIncome() > 0 || PartnerLiableAtHigherRate());
}

bool TCTC::SeparateClaimsForHalf() const { return SeparateClaimsForHalfOf(Claim(), HigherRateTax()); }

bool TCTC::PartnerHigherClaimsAll() const { return PartnerHigherClaimsAllOf(Claim(), HigherRateTax()); }

bool TCTC::ClaimAll() const { return ClaimAllOf(Claim(), HigherRateTax()); }

double TCTC::HalfCredit() const { return SeparateClaimsForHalf() ? Engine.TVaria.C29 / 2 : 0; }

double TCTC::PartnerClaimCredit() const { return PartnerHigherClaimsAll() ? Engine.TVaria.C29 : 0; }

double TCTC::FullCredit() const { return ClaimAll() ? Engine.TVaria.C29 : 0; }

double TCTC::DefaultCredit() const { return DefaultCreditOf(Claim(), HigherRateTax()); }

double TCTC::CreditClaimed() const { return CreditClaimedOf(Claim(), HigherRateTax()); }

double TCTC::CreditPayable() const {
    // The income in the higher band is worked out only for a qualifying child.
    if (!HasQualifyingChild()) return 0;
    // With 520 claimed and 300 in the higher band, the reduction is 200 and 320 is due; from 780
    // upwards nothing is left.
    return CreditPayableOf(Claim(), HigherRateIncome());
}

TChildrensTaxCreditClaim TCTC::Claim() const {
    TChildrensTaxCreditClaim c;
    c.QualifyingChild = HasQualifyingChild();
    c.PartnerHasHigherIncome = PartnerHasHigherIncome();
    c.PartnerLiableAtHigherRate = PartnerLiableAtHigherRate();
    c.PartnerClaimsAll = PartnerClaimsAll();
    c.DividedEqually = DividedEqually();
    c.ClaimingShare = ClaimingShare();
    c.AgreedShare = AgreedShare();
    // C29 travels with the answers so that the free functions need no engine.
    c.C29 = Engine.TVaria.C29;
    return c;
}

}  // namespace engine
