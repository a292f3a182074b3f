// Allowances: the personal allowance for the taxpayer's age, reduced by half
// the income above the age income limit, but not below the basic amount.
// What it cannot absorb of that reduction passes to the married couple's
// allowance (TMarried). Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

// The allowance for the age less half the income for the age test above
// the limit "C22", at least "C13" (foreign tax credit relief works it out
// for positions without some of the income too, on figures of either type:
// TTAXBANDS.h).
template <class N>
inline N PersonalAllowanceOf(N AllowanceForAge, N IncomeForAge, N C13, N C22) {
    return Max(AllowanceForAge - Max(IncomeForAge - C22, N(0.0)) * N(0.5), C13);
}

class TPersonal : public TStep {
public:
    using TStep::TStep;

    // TPersonalDetails.DateOfBirth as a day number; 0 when it is not a valid
    // date, which counts as the oldest age band. Read once until the next
    // Reset.
    rtl::TDateTime DateOfBirth() const;
    // "C13" born after "F14"; "C14" born on or after "F15"; else "C15".
    double AllowanceForAge() const;
    double IncomeForAgeTest() const;        // TTOTINC.IncomeForAgeAllowance
    double AgeIncomeLimit() const;          // "C22"
    double IncomeOverLimit() const;         // never below 0
    double HalfIncomeOverLimit() const;
    double ReducedAllowance() const;        // may fall below "C13"
    double PersonalAllowance() const;       // at least "C13"
    rtl::TExact ExactPersonalAllowance() const;
    double AgeAllowanceLost() const;

    void Reset() override { FDateOfBirth.Reset(); }
    // The dates are the return's, which no foreign source left out moves: a
    // position reset (TBrenmor::ResetPosition) keeps them.
    void ResetPosition() override {}

private:
    mutable TMemo<rtl::TDateTime> FDateOfBirth;
};

}  // namespace engine
