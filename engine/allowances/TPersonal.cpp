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
double TPersonal::IncomeOverLimit() const { return std::max(IncomeForAgeTest() - Engine.TVaria.C22, 0.0); }
double TPersonal::HalfIncomeOverLimit() const { return IncomeOverLimit() * 0.5; }
double TPersonal::ReducedAllowance() const { return AllowanceForAge() - HalfIncomeOverLimit(); }
double TPersonal::PersonalAllowance() const {
    return PersonalAllowanceOf(AllowanceForAge(), IncomeForAgeTest(), Engine.TVaria.C13, Engine.TVaria.C22);
}
double TPersonal::AgeAllowanceLost() const { return AllowanceForAge() - PersonalAllowance(); }

}  // namespace engine
