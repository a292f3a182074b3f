// Allowances given as deductions from income: the personal allowance with
// its age addition, the blind person's allowance and the surplus of it
// transferred. A non-resident who claims none of the UK allowances receives
// none of them. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

// The allowances given as deductions, added in their order (foreign tax
// credit relief adds them for positions without some of the income too,
// on figures of either type: TTAXBANDS.h).
template <class N>
inline N TotalAllowancesOf(N Basic, N AgeAddition, N Blind, N BlindSurplus) {
    return Basic + AgeAddition + Blind + BlindSurplus;
}

class TALLOWS : public TStep {
public:
    using TStep::TStep;

    // TNonResidence: ClaimingNonRes = 1, ClaimingUKAllowances = 0 and
    // ClaimingUKAllowancesOther = 0.
    bool NonResidentWithoutAllowances() const;
    // Each of these is 0 for a non-resident without allowances.
    double BasicPersonalAllowance() const;   // "C13"
    double AgeAddition() const;              // TPersonal.PersonalAllowance - "C13"
    double BlindPersonsAllowance() const;    // TBlind.BlindPersonsAllowance
    double BlindPersonsSurplus() const;      // TBlind.SurplusTransferred
    double TotalAllowances() const;
    double BlindAllowancesTotal() const;     // cached until the next Reset

    void Reset() override { FBlindAllowancesTotal.Reset(); }

private:
    mutable TMemo<double> FBlindAllowancesTotal;
};

}  // namespace engine
