// Ministers of religion: income from the post, other income, deductions and
// tax paid.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMOR : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double SalaryOrStipend() const;
    double SalaryOrStipendTax() const;
    double Fees() const;
    double Offerings() const;
    double GiftsAndGrants() const;
    double GiftsAndGrantsTax() const;
    double PersonalAndVicarageExpenses() const;
    double ExcludedItems() const;
    double LivingAccommodationEtc() const;
    double RoundSumExpenses() const;
    double RoundSumExpensesTax() const;
    double MileageAllowance() const;
    double OtherIncomeFromPost() const;
    double OtherIncomeFromPostTax() const;
    double ChaplaincyIncome() const;
    double ChaplaincyIncomeTax() const;
    double AnyOtherIncome() const;
    double AnyOtherIncomeTax() const;
    double ClergyPension() const;
    double ClergyPensionTax() const;
    double ForeignEarnings() const;
    double ForeignTaxNotClaimed() const;
    // True when the minister is paid at a rate of 8,500 pounds or more a year
    // (the answer is 1): only then are benefits and expense payments taxed.
    bool PaidAtRateOfXPerYear() const;

    // The nine amounts of income from the post.
    double TotalIncomeFromPost() const;
    double IncomeFromPostLessExcluded() const;
    // TMORBEN.TotalBenefitsAndExpenses when paid at the rate, else 0.
    double TaxableBenefits() const;
    double TaxableIncomeBenefits() const;
    double TaxableIncomeLessExpenses() const;   // not clamped
    double TotalOtherIncome() const;
    double LumpSumsTotal() const;
    double ForeignEarningsDeductions() const;
    // Everything above with the lump sums, less the foreign deductions; not
    // clamped.
    double TotalTaxableIncome() const;
    // What income sorting taxes as the minister's employment income: the
    // total without the taxable redundancy payments; at least 0.
    double IncomeWithoutRedundancy() const;
    double TotalTaxPaidOnIncome() const;
    double TotalTaxOnOtherIncome() const;
    // With the tax deducted from the lump sums.
    double TotalUKTaxPaid() const;
};

}  // namespace engine
