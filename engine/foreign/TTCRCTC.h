// Foreign tax credit relief: the children's tax credit worked out on the
// income in the higher band that the relief computation left in
// TTotTCR.WorkingHigherRateIncome (the position after its last source). The
// relief itself takes the children's tax credit of each position from the
// what-if engine's own chain, not from here. Nothing cached. Amounts in
// pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTCRCTC : public TStep {
public:
    using TStep::TStep;

    rtl::TDateTime ChildBirthDate() const;
    bool HasQualifyingChild() const;        // born after "E29"
    bool PartnerHasHigherIncome() const;    // HigherIncomeHadBy is not 0
    bool PartnerLiableAtHigherRate() const;
    bool PartnerClaimsAll() const;
    bool DividedEqually() const;
    bool HigherRateTax() const;
    bool SeparateClaimsForHalf() const;
    bool PartnerHigherClaimsAll() const;
    bool ClaimAll() const;
    double DefaultCredit() const;
    double CreditClaimed() const;
    double HigherRateReduction() const;     // Trunc(working higher-band income / 3) x 2
    double CreditWithout() const;           // 0 without a qualifying child; never below 0
    // What the reduction at "F18" gains (or loses, below 0) without the
    // source; 0 for a non-resident without allowances.
    double ReliefChange() const;
};

}  // namespace engine
