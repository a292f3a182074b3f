// Allowances: the married couple's allowance for the age of the elder
// spouse, reduced by what is left of half the income above the age income
// limit after the personal allowance's reduction, never below the minimum
// amount "C18"; in the year of marriage, twelfths of it for the tax months
// married, rounded up to a whole pound. Amounts in pounds, dates as day
// numbers (0 for a text that is not a valid date, which counts as the oldest
// age). Only the dates are cached, read once until the next Reset: the
// allowance tests ask for them many times in every computation.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMarried : public TStep {
public:
    using TStep::TStep;

    rtl::TDateTime OwnDateOfBirth() const;
    // The spouse's date of birth, or the previous wife's when that is a date
    // and earlier.
    rtl::TDateTime SpouseDateOfBirth() const;
    rtl::TDateTime ElderDateOfBirth() const;
    // "C18" born after "F14"; "C19" born on or after "F15"; else "C20".
    double FullAllowanceForAge() const;
    double IncomeForAgeTest() const;          // TTOTINC.IncomeForAgeAllowance
    double AgeIncomeLimit() const;            // "C22"
    double IncomeOverLimit() const;           // never below 0
    double HalfIncomeOverLimit() const;
    double ReductionUsedOnPersonal() const;   // TPersonal.AgeAllowanceLost
    double ReductionLeft() const;
    double ReducedAllowance() const;
    double AnnualAllowance() const;           // at least "C18"
    double MinimumAnnualAllowance() const;    // "C18"

    // The date of this marriage, or of the marriage to the previous wife
    // when her birth date is the earlier one.
    rtl::TDateTime RelevantMarriageDate() const;
    // "C3" < RelevantMarriageDate < "C6".
    bool MarriedInYear() const;
    // The month of the day five days before the marriage (tax months run
    // from the 6th), 0 when there is no marriage date.
    int MarriageMonth() const;
    int MarriageMonthForMinimum() const;
    // Whole tax months of the year before the marriage: 0 for a marriage
    // before the year (or none); April's tax month is the first.
    int MonthsBeforeMarriage() const;
    int MonthsBeforeMarriageForMinimum() const;
    int MonthsMarried() const;                // 12 less the months before
    int MonthsMarriedForMinimum() const;
    double MonthlyAllowance() const;          // 0 unless married in the year
    double MonthlyMinimumAllowance() const;   // 0 unless married in the year
    double YearOfMarriageAllowance() const;
    double YearOfMarriageMinimum() const;
    // Rounded up to the next whole pound when there are pence.
    double YearOfMarriageAllowanceRounded() const;
    double YearOfMarriageMinimumRounded() const;
    double MarriedCouplesAllowance() const;
    double MinimumMarriedCouplesAllowance() const;
    // AnnualAllowance and MarriedCouplesAllowance when the income for the
    // age test is IncomeForAge and the personal allowance lost AgeAllowanceLost
    // (foreign tax credit relief works out positions without some of the
    // income).
    double AnnualAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const;
    double MarriedCouplesAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const;
    rtl::TExact ExactAnnualAllowanceFor(double IncomeForAge, double AgeAllowanceLost) const;
    // The allowance and the minimum for the months married, exact (0 when
    // not married in the year).
    rtl::TExact ExactYearOfMarriageAllowance() const;
    rtl::TExact ExactYearOfMarriageMinimum() const;

    void Reset() override;
    // The dates are the return's, which no foreign source left out moves: a
    // position reset (TBrenmor::ResetPosition) keeps them.
    void ResetPosition() override {}

private:
    mutable TMemo<rtl::TDateTime> FOwnDateOfBirth, FSpouseDateOfBirth, FRelevantMarriageDate;
};

// Months of the tax year before the tax month of month M (1 to 12; 0 for
// none): April is the first tax month.
int TaxMonthsBefore(int M);
// An amount rounded up to the next whole pound when it has a fraction.
double RoundUpToPound(const rtl::TExact& Amount);
// An amount in whole pounds, a half rounded away from zero as money is.
double RoundToPound(const rtl::TExact& Amount);

}  // namespace engine
