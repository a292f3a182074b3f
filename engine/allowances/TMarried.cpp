/*
 * Works out the married couple's allowance in two stages: a yearly amount from the elder spouse's
 * age and the income, then, for a marriage inside the year, twelfths of it for the tax months
 * married. The first stage draws on TTOTINC for the income and on TPersonal for the reduction
 * already absorbed there. The second rests on RelevantMarriageDate, which feeds both MarriedInYear
 * and MarriageMonth. The dates are memoised, so Reset has to run before a changed return is read.
 */
#include "engine/allowances/TMarried.h"

#include <algorithm>
#include <cmath>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

// April (4) gives 0 and December 8, while January to March wrap round to 9, 10 and 11. The 0 for
// no month is caught first, as it would otherwise come out as 8.
int TaxMonthsBefore(int M) {
    if (M == 0) return 0;
    return M > 3 ? M - 4 : M + 8;
}

double RoundUpToPound(const rtl::TExact& Amount) {
    // RoundWhole goes to the nearest pound, so one is added only where that fell short: 100.25
    // gives 100 and then 101, while 100.75 is already 101 and stays.
    const __int128 nearest = Amount.RoundWhole();
    const rtl::TExact whole = rtl::TExact::Whole(nearest);
    return static_cast<double>(Amount > whole ? nearest + 1 : nearest);
}

double RoundToPound(const rtl::TExact& Amount) { return static_cast<double>(Amount.RoundWhole()); }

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
        // A previous date that is missing is 0 and would pass as the earlier one, hence the test
        // above 0.
        return previous > 0 && previous < spouse ? previous : spouse;
    });
}

rtl::TDateTime TMarried::ElderDateOfBirth() const { return std::min(OwnDateOfBirth(), SpouseDateOfBirth()); }

double TMarried::FullAllowanceForAge() const {
    const TVaria& v = Engine.TVaria;
    const rtl::TDateTime elder = ElderDateOfBirth();
    // Day numbers grow with time, so a later birth is a younger person. The tests run from
    // youngest to oldest, and a birth exactly on "F14" already falls in the middle band.
    if (elder > v.F14) return v.C18;
    if (elder >= v.F15) return v.C19;
    return v.C20;
}

double TMarried::IncomeForAgeTest() const { return Engine.TTOTINC.IncomeForAgeAllowance(); }

double TMarried::AgeIncomeLimit() const { return Engine.TVaria.C22; }

// Half pence and twelfths of the allowance are worked exactly.
using rtl::TExact;

double TMarried::IncomeOverLimit() const {
    return PositivePart(TExact(IncomeForAgeTest()) - TExact(AgeIncomeLimit())).ToDouble();
}

double TMarried::HalfIncomeOverLimit() const { return rtl::Times(IncomeOverLimit(), 0.5); }

double TMarried::ReductionUsedOnPersonal() const { return Engine.TPersonal.AgeAllowanceLost(); }

double TMarried::ReductionLeft() const {
    // Half of 1,000 over the limit is 500; if the personal allowance absorbed 300 of it, 200 is
    // left to come off here.
    return rtl::ExactSum({HalfIncomeOverLimit(), -ReductionUsedOnPersonal()});
}

double TMarried::ReducedAllowance() const {
    // No floor is applied at this stage; ExactAnnualAllowanceFor applies "C18".
    return rtl::ExactSum({FullAllowanceForAge(), -ReductionLeft()});
}

double TMarried::AnnualAllowance() const { return AnnualAllowanceFor(IncomeForAgeTest(), ReductionUsedOnPersonal()); }

double TMarried::AnnualAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const {
    return ExactAnnualAllowanceFor(IncomeForAge, AgeAllowanceLost).ToDouble();
}

TExact TMarried::ExactAnnualAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const {
    const TExact income(IncomeForAge), limit(AgeIncomeLimit());
    const TExact overLimit = limit >= income ? TExact() : income - limit;
    // The personal allowance lost is taken off the half, not off the allowance. Both arguments
    // must belong to the same income: a loss larger than the half would lift the result above the
    // allowance for age, and only the lower bound is enforced below.
    const TExact reduced = TExact(FullAllowanceForAge()) - (overLimit * TExact(0.5) - TExact(AgeAllowanceLost));
    return Max(reduced, TExact(Engine.TVaria.C18));
}

double TMarried::MinimumAnnualAllowance() const { return Engine.TVaria.C18; }

rtl::TDateTime TMarried::RelevantMarriageDate() const {
    return FRelevantMarriageDate.Get([this] {
        const TMarriedAll& m = parts::Married(Doc());
        const rtl::TDateTime previousWife = DateOf(m.DateOfBirthOfPreviousWife);
        const rtl::TDateTime spouse = DateOf(Doc().PersonalDetails.SpouseDateOfBirth);
        // This makes the same choice of wife as SpouseDateOfBirth, so that the age and the
        // marriage date concern the same marriage. Equal birth dates keep the present marriage.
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
    // Without this exit the day number -5 would be decoded and yield a real month.
    if (d == 0) return 0;
    int year = 0, month = 0, day = 0;
    // A marriage on 5 June goes back to 31 May, giving month 5, one month before and 11 married;
    // one on 6 June goes back to 1 June, giving two before and 10 married.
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

// TaxMonthsBefore returns 0 to 11 for these months, so the result runs from 1 to 12 and the
// allowance is never multiplied by zero.
int TMarried::MonthsMarried() const { return 12 - MonthsBeforeMarriage(); }

int TMarried::MonthsMarriedForMinimum() const { return 12 - MonthsBeforeMarriageForMinimum(); }

double TMarried::MonthlyAllowance() const {
    return MarriedInYear() ? (TExact(AnnualAllowance()) / TExact(12)).ToDouble() : 0;
}

double TMarried::MonthlyMinimumAllowance() const {
    return MarriedInYear() ? (TExact(Engine.TVaria.C18) / TExact(12)).ToDouble() : 0;
}

TExact TMarried::ExactYearOfMarriageAllowance() const {
    if (!MarriedInYear()) return TExact();
    // The months are applied as one exact fraction rather than through MonthlyAllowance, whose
    // twelfth has already been converted to a double.
    return TExact(AnnualAllowance()) * TExact::Fraction(MonthsMarried(), 12);
}

TExact TMarried::ExactYearOfMarriageMinimum() const {
    if (!MarriedInYear()) return TExact();
    return TExact(Engine.TVaria.C18) * TExact::Fraction(MonthsMarriedForMinimum(), 12);
}

double TMarried::YearOfMarriageAllowance() const { return ExactYearOfMarriageAllowance().ToDouble(); }

double TMarried::YearOfMarriageMinimum() const { return ExactYearOfMarriageMinimum().ToDouble(); }

double TMarried::YearOfMarriageAllowanceRounded() const { return RoundUpToPound(ExactYearOfMarriageAllowance()); }

double TMarried::YearOfMarriageMinimumRounded() const { return RoundUpToPound(ExactYearOfMarriageMinimum()); }

double TMarried::MarriedCouplesAllowance() const {
    return MarriedCouplesAllowanceFor(IncomeForAgeTest(), ReductionUsedOnPersonal());
}

double TMarried::MarriedCouplesAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const {
    // The yearly figure stays exact until the rounding up, where a tiny excess would cost a whole
    // pound: 2,000 for 10 months is 1,666.67 and becomes 1,667. Outside the year of marriage it is
    // returned unrounded and may hold pence.
    const TExact annual = ExactAnnualAllowanceFor(IncomeForAge, AgeAllowanceLost);
    // Twelfths for the months married, as YearOfMarriageAllowanceRounded.
    return MarriedInYear() ? RoundUpToPound(annual * TExact::Fraction(MonthsMarried(), 12)) : annual.ToDouble();
}

double TMarried::MinimumMarriedCouplesAllowance() const {
    return MarriedInYear() ? YearOfMarriageMinimumRounded() : Engine.TVaria.C18;
}

}  // namespace engine
