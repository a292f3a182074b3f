#include "engine/allowances/TMarried.h"

#include <algorithm>
#include <cmath>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

int TaxMonthsBefore(int M) {
    if (M == 0) return 0;
    return M > 3 ? M - 4 : M + 8;
}

double RoundUpToPound(double Amount) {
    // A whole amount worked out as twelfths (5365 / 12 x 12) may come out a
    // hair above the pound; that is no fraction.
    const double whole = std::round(Amount);
    if (std::fabs(Amount - whole) < 1e-6) return whole;
    return std::ceil(Amount);
}

double RoundToPound(double Amount) { return rtl::StrToFloat(rtl::FloatToFixed(Amount, 0)); }

void TMarried::Reset() {
    FOwnDateOfBirth.Reset();
    FSpouseDateOfBirth.Reset();
    FRelevantMarriageDate.Reset();
}

rtl::TDateTime TMarried::OwnDateOfBirth() const {
    return FOwnDateOfBirth.Get([this] { return DateOf(Doc().PersonalDetails.DateOfBirth); });
}

rtl::TDateTime TMarried::SpouseDateOfBirth() const {
    return FSpouseDateOfBirth.Get([this] {
        const rtl::TDateTime spouse = DateOf(Doc().PersonalDetails.SpouseDateOfBirth);
        const rtl::TDateTime previous = DateOf(parts::Married(Doc()).DateOfBirthOfPreviousWife);
        return previous > 0 && previous < spouse ? previous : spouse;
    });
}

rtl::TDateTime TMarried::ElderDateOfBirth() const { return std::min(OwnDateOfBirth(), SpouseDateOfBirth()); }

double TMarried::FullAllowanceForAge() const {
    const TVaria& v = Engine.TVaria;
    const rtl::TDateTime elder = ElderDateOfBirth();
    if (elder > v.F14) return v.C18;
    if (elder >= v.F15) return v.C19;
    return v.C20;
}

double TMarried::IncomeForAgeTest() const { return Engine.TTOTINC.IncomeForAgeAllowance(); }

double TMarried::AgeIncomeLimit() const { return Engine.TVaria.C22; }

double TMarried::IncomeOverLimit() const {
    const double income = IncomeForAgeTest();
    return AgeIncomeLimit() >= income ? 0 : income - AgeIncomeLimit();
}

double TMarried::HalfIncomeOverLimit() const { return IncomeOverLimit() * 0.5; }

double TMarried::ReductionUsedOnPersonal() const { return Engine.TPersonal.AgeAllowanceLost(); }

double TMarried::ReductionLeft() const { return HalfIncomeOverLimit() - ReductionUsedOnPersonal(); }

double TMarried::ReducedAllowance() const { return FullAllowanceForAge() - ReductionLeft(); }

double TMarried::AnnualAllowance() const { return AnnualAllowanceFor(IncomeForAgeTest(), ReductionUsedOnPersonal()); }

double TMarried::AnnualAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const {
    const double overLimit = AgeIncomeLimit() >= IncomeForAge ? 0 : IncomeForAge - AgeIncomeLimit();
    const double reduced = FullAllowanceForAge() - (overLimit * 0.5 - AgeAllowanceLost);
    return reduced >= Engine.TVaria.C18 ? reduced : Engine.TVaria.C18;
}

double TMarried::MinimumAnnualAllowance() const { return Engine.TVaria.C18; }

rtl::TDateTime TMarried::RelevantMarriageDate() const {
    return FRelevantMarriageDate.Get([this] {
        const TMarriedAll& m = parts::Married(Doc());
        const rtl::TDateTime previousWife = DateOf(m.DateOfBirthOfPreviousWife);
        const rtl::TDateTime spouse = DateOf(Doc().PersonalDetails.SpouseDateOfBirth);
        if (previousWife > 0 && spouse > 0 && previousWife < spouse)
            return DateOf(m.DateOfMarriageToPreviousSpouse);
        return DateOf(m.DateOfMarriage);
    });
}

bool TMarried::MarriedInYear() const {
    const rtl::TDateTime d = RelevantMarriageDate();
    return Engine.TVaria.C3 < d && d < Engine.TVaria.C6;
}

int TMarried::MarriageMonth() const {
    const rtl::TDateTime d = RelevantMarriageDate();
    if (d == 0) return 0;
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(d - 5, year, month, day);
    return month;
}

int TMarried::MarriageMonthForMinimum() const { return MarriageMonth(); }

// A marriage before the year leaves the whole year married: counting its
// calendar month here would give a couple married in, say, June 1990 only
// ten months of the minimum amount in the sharing of the allowance.
int TMarried::MonthsBeforeMarriage() const { return MarriedInYear() ? TaxMonthsBefore(MarriageMonth()) : 0; }

int TMarried::MonthsBeforeMarriageForMinimum() const {
    return MarriedInYear() ? TaxMonthsBefore(MarriageMonthForMinimum()) : 0;
}

int TMarried::MonthsMarried() const { return 12 - MonthsBeforeMarriage(); }

int TMarried::MonthsMarriedForMinimum() const { return 12 - MonthsBeforeMarriageForMinimum(); }

double TMarried::MonthlyAllowance() const { return MarriedInYear() ? AnnualAllowance() / 12 : 0; }

double TMarried::MonthlyMinimumAllowance() const { return MarriedInYear() ? Engine.TVaria.C18 / 12 : 0; }

double TMarried::YearOfMarriageAllowance() const { return MonthlyAllowance() * MonthsMarried(); }

double TMarried::YearOfMarriageMinimum() const { return MonthlyMinimumAllowance() * MonthsMarriedForMinimum(); }

double TMarried::YearOfMarriageAllowanceRounded() const { return RoundUpToPound(YearOfMarriageAllowance()); }

double TMarried::YearOfMarriageMinimumRounded() const { return RoundUpToPound(YearOfMarriageMinimum()); }

double TMarried::MarriedCouplesAllowance() const {
    return MarriedCouplesAllowanceFor(IncomeForAgeTest(), ReductionUsedOnPersonal());
}

double TMarried::MarriedCouplesAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const {
    const double annual = AnnualAllowanceFor(IncomeForAge, AgeAllowanceLost);
    // Twelfths for the months married, as YearOfMarriageAllowanceRounded.
    return MarriedInYear() ? RoundUpToPound(annual / 12 * MonthsMarried()) : annual;
}

double TMarried::MinimumMarriedCouplesAllowance() const {
    return MarriedInYear() ? YearOfMarriageMinimumRounded() : Engine.TVaria.C18;
}

}  // namespace engine
