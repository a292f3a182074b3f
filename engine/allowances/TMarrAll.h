// Allowances: the shares of the married couple's allowance of husband and
// wife under the election made. The husband receives the full allowance
// when all of it goes to him, less the minimum amount for the months
// married when all of the minimum goes to the wife, or less half of it when
// the minimum is divided equally; the wife receives the minimum when her
// return elects all of it, or half of it when it is divided equally.
// Without an election both shares are 0. Nothing cached. Amounts in pounds;
// Round takes halves to the even pound.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMarrAll : public TStep {
public:
    using TStep::TStep;

    // TMarriedAll.AllToYou, AllToSpouse, DivideEqually = 1.
    bool ElectsAllToYou() const;
    bool ElectsAllToSpouse() const;
    bool ElectsDivideEqually() const;
    double FullAllowance() const;       // TMarried.MarriedCouplesAllowance
    double MinimumAllowance() const;    // TMarried.MinimumMarriedCouplesAllowance
    double YearFractionMarried() const;             // TMarried.MonthsMarried / 12
    double YearFractionMarriedForMinimum() const;
    double AllToYouShare() const;
    double AllToYouMinimumShare() const;
    // The husband's share when the minimum goes to the wife, all of it or
    // half: the full allowance less the wife's share of it, in whole pounds.
    double AllToSpouseRemainder() const;    // full - MinimumAllowance
    double DivideEquallyRemainder() const;  // full - half the minimum
    // The wife's half of the minimum: fraction for the minimum x "C18" / 2 in
    // whole pounds, a half rounded up.
    double DivideEquallyHalfMinimum() const;
    double HusbandShare() const;
    double WifeShare() const;
    // The husband's share when the full allowance is FullAllowance (foreign
    // tax credit relief works out positions without some of the income).
    double HusbandShareFor(double FullAllowance) const;

private:
    double HalfMinimum() const;
    double AllToYouShareFor(double Full) const;
    double AllToSpouseRemainderFor(double Full) const;
    double DivideEquallyRemainderFor(double Full) const;
};

}  // namespace engine
