// Children's tax credit: which claim boxes of page 7 are ticked, the credit
// claimed, its reduction for income taxed at the higher rate (two pounds for
// every whole three pounds) and the credit due. Nothing cached: every
// getter reads the tax credits section (TTaxCreditsAll) when called.
// Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

// The answers of the claim, as the return gives them.
struct TChildrensTaxCreditClaim {
    bool QualifyingChild = false;
    bool PartnerHasHigherIncome = false;
    bool PartnerLiableAtHigherRate = false;
    bool PartnerClaimsAll = false;
    bool DividedEqually = false;
    double ClaimingShare = 0;   // YourShareOfClaim
    double AgreedShare = 0;     // AmountOfCreditYouAreClaiming
    double C29 = 0;             // the credit
};

// The claim's tests and amounts when HigherRateTax is as given, and the
// credit due with HigherRateIncome in the higher band (foreign tax credit
// relief works it out for positions without some of the income too).
inline bool SeparateClaimsForHalfOf(const TChildrensTaxCreditClaim& C, bool HigherRateTax) {
    return C.QualifyingChild && !HigherRateTax && C.DividedEqually;
}
inline bool PartnerHigherClaimsAllOf(const TChildrensTaxCreditClaim& C, bool HigherRateTax) {
    return !HigherRateTax && C.PartnerHasHigherIncome && C.PartnerClaimsAll;
}
inline bool ClaimAllOf(const TChildrensTaxCreditClaim& C, bool HigherRateTax) {
    return C.QualifyingChild && !C.PartnerHasHigherIncome && !SeparateClaimsForHalfOf(C, HigherRateTax) &&
           !PartnerHigherClaimsAllOf(C, HigherRateTax);
}
inline double DefaultCreditOf(const TChildrensTaxCreditClaim& C, bool HigherRateTax) {
    return (SeparateClaimsForHalfOf(C, HigherRateTax) ? C.C29 / 2 : 0) +
           (PartnerHigherClaimsAllOf(C, HigherRateTax) ? C.C29 : 0) + (ClaimAllOf(C, HigherRateTax) ? C.C29 : 0);
}
inline double CreditClaimedOf(const TChildrensTaxCreditClaim& C, bool HigherRateTax) {
    if (C.ClaimingShare > 0) return C.ClaimingShare;
    if (C.AgreedShare > 0) return C.AgreedShare;
    return DefaultCreditOf(C, HigherRateTax);
}
// Two pounds of reduction for every whole three pounds of Income.
double ChildrensTaxCreditReduction(double Income);
inline double CreditPayableOf(const TChildrensTaxCreditClaim& C, double HigherRateIncome) {
    if (!C.QualifyingChild) return 0;
    const bool higherRateTax = HigherRateIncome > 0 || C.PartnerLiableAtHigherRate;
    return std::max(CreditClaimedOf(C, higherRateTax) - ChildrensTaxCreditReduction(HigherRateIncome), 0.0);
}

class TCTC : public TStep {
public:
    using TStep::TStep;

    // DateOfBirthOfChildClaimedFor as a day number; 0 when not a valid date.
    // Read once until the next Reset.
    rtl::TDateTime ChildBirthDate() const;
    bool HasQualifyingChild() const;       // born after "E29"
    double AgreedShare() const;            // AmountOfCreditYouAreClaiming
    double ClaimingShare() const;          // YourShareOfClaim
    bool PartnerHasHigherIncome() const;   // HigherIncomeHadBy = 1
    bool PartnerLiableAtHigherRate() const;
    bool PartnerClaimsAll() const;
    bool DividedEqually() const;
    // The five amounts of income in the higher band (TTAXBANDS).
    double HigherRateIncome() const;
    double HigherRateReduction() const;    // Trunc(HigherRateIncome / 3) x 2
    bool HigherRateTax() const;
    bool SeparateClaimsForHalf() const;
    bool PartnerHigherClaimsAll() const;
    bool ClaimAll() const;
    double HalfCredit() const;             // "C29" / 2 when SeparateClaimsForHalf
    double PartnerClaimCredit() const;     // "C29" when PartnerHigherClaimsAll
    double FullCredit() const;             // "C29" when ClaimAll
    double DefaultCredit() const;
    // The share claimed if entered, else the amount agreed if entered, else
    // the default by the claim answers.
    double CreditClaimed() const;
    // 0 without a qualifying child; never below 0.
    double CreditPayable() const;
    // The answers the getters work from.
    TChildrensTaxCreditClaim Claim() const;

    void Reset() override { FChildBirthDate.Reset(); }
    // The dates are the return's, which no foreign source left out moves: a
    // position reset (TBrenmor::ResetPosition) keeps them.
    void ResetPosition() override {}

private:
    mutable TMemo<rtl::TDateTime> FChildBirthDate;
};

}  // namespace engine
