/*
 * Chooses the personal allowance by date of birth and cuts it for income over the limit.
 * PersonalAllowanceOf does the whole sum exactly, while the smaller methods give its separate
 * stages.
 */
#include "engine/allowances/TPersonal.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

rtl::TDateTime TPersonal::DateOfBirth() const {
    return FDateOfBirth.Get([this] { return DateOf(Doc().PersonalDetails.DateOfBirth); });
}

double TPersonal::AllowanceForAge() const {
    const rtl::TDateTime born = DateOfBirth();
    if (born > Engine.TVaria.F14) return Engine.TVaria.C13;
    if (born >= Engine.TVaria.F15) return Engine.TVaria.C14;
    return Engine.TVaria.C15;
}

double TPersonal::IncomeForAgeTest() const { return Engine.TTOTINC.IncomeForAgeAllowance(); }
double TPersonal::AgeIncomeLimit() const { return Engine.TVaria.C22; }
// Half of the income over the limit is worked exactly: the allowance it
// leaves may hold half pence.
using rtl::TExact;

double TPersonal::IncomeOverLimit() const {
    return PositivePart(TExact(IncomeForAgeTest()) - TExact(Engine.TVaria.C22)).ToDouble();
}
double TPersonal::HalfIncomeOverLimit() const { return rtl::Times(IncomeOverLimit(), 0.5); }
double TPersonal::ReducedAllowance() const {
    return rtl::ExactSum({AllowanceForAge(), -HalfIncomeOverLimit()});
}
double TPersonal::PersonalAllowance() const { return ExactPersonalAllowance().ToDouble(); }
TExact TPersonal::ExactPersonalAllowance() const {
    return PersonalAllowanceOf(TExact(AllowanceForAge()), TExact(IncomeForAgeTest()), TExact(Engine.TVaria.C13),
                               TExact(Engine.TVaria.C22));
}
// With 6,000 for the age, "C13" at 4,500 and income 4,000 over the limit, half is 2,000 but the
// floor stops the cut at 1,500. That is the figure returned, and TMarried::ReductionLeft carries
// on with the other 500.
double TPersonal::AgeAllowanceLost() const { return (TExact(AllowanceForAge()) - ExactPersonalAllowance()).ToDouble(); }

}  // namespace engine
