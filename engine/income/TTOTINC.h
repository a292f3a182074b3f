// Total income, the deductions from it and the allowances given as
// deductions, and the income on which the age-related allowances are
// tested. Amounts in pounds.
//
// The age test adds back the half of the death benefit payments that was
// deducted and the non-residence amounts, and takes off, beside the
// deductions, the gross pension contributions paid with relief at source
// and the gross gift aid: those widen the basic-rate band instead of being
// deducted from total income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTOTINC : public TStep {
public:
    using TStep::TStep;

    // As entered (not cached).
    double EstateForeignTax() const;             // TOtherIncome.EstForeignTax
    double LoanInterestEntered() const;          // TOutLoanList.TotalInterest
    double QualifyingAnnuityPayments() const;    // TOutOther.QualifyingAnnuityPayments, net
    double GiftsOfInvestmentsEntered() const;    // TOutOther.GiftsOfQualifyingInvestmentsReliefClaimed
    double DeathBenefitSchemePayments() const;   // TOutOther.Schemes

    // Cached until the next Reset.
    double TotalIncome() const;                  // TSORTINC.TotalIncome
    double PensionContributionsRelief() const;   // TPenCont.ContributionsDeductedFromIncome
    double QualifyingLoanInterest() const;
    double GrossAnnualPayments() const;          // the net payments / "F11"
    double GiftsOfInvestments() const;
    double OtherDeductions() const;              // losses and post-cessation expenses (TOthouts)
    double DeathBenefitRelief() const;           // half the payments
    double EstateForeignTaxDeduction() const;    // no more than the trust and estate income
    double TotalDeductions() const;
    double TotalAllowances() const;              // TALLOWS.TotalAllowances
    double TotalDeductionsAndAllowances() const;
    double AgeIncomeAdditions() const;
    double GrossIncomeForAgeTest() const;
    double DeductionsForAgeTest() const;
    double IncomeForAgeAllowance() const;        // never below 0
    // The deductions before the sources a what-if engine leaves out take
    // theirs (cached).
    double DeductionsBeforeSources() const;

    void Reset() override;
    // Keeps the deductions as entered (DeductionsBeforeSources).
    void ResetPosition() override;

private:
    mutable TMemo<double> FTotalIncome, FPensionContributionsRelief, FQualifyingLoanInterest, FGrossAnnualPayments,
        FGiftsOfInvestments, FOtherDeductions, FDeathBenefitRelief, FEstateForeignTaxDeduction, FTotalDeductions,
        FTotalAllowances, FTotalDeductionsAndAllowances, FAgeIncomeAdditions, FGrossIncomeForAgeTest,
        FDeductionsForAgeTest, FIncomeForAgeAllowance, FDeductionsBeforeSources;
};

}  // namespace engine
