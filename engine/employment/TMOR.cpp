/*
 * Works out a minister's taxable income and the tax already taken from it, from the income block
 * of the ministers' pages. One-line readers fetch the entries, and the totals below are built from
 * them in steps, drawing on the benefits, expenses and lump sum steps through Engine. Nothing is
 * stored, so each call works from the document as it stands. The figures are plain pounds
 * throughout, and a negative result is carried along until IncomeWithoutRedundancy floors it.
 */
#include "engine/employment/TMOR.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

namespace {
const TMORIncome& Income(const TTaxDocument& D) { return parts::Ministers(D).MORIncome; }
}  // namespace

double TMOR::SalaryOrStipend() const { return Income(Doc()).SalaryStipendAmount; }
double TMOR::SalaryOrStipendTax() const { return Income(Doc()).SalaryStipendTaxPaid; }
double TMOR::Fees() const { return Income(Doc()).Fees; }
double TMOR::Offerings() const { return Income(Doc()).Offerings; }
double TMOR::GiftsAndGrants() const { return Income(Doc()).GiftsAndGrantsAmount; }
double TMOR::GiftsAndGrantsTax() const { return Income(Doc()).GiftsAndGrantsTaxPaid; }
double TMOR::PersonalAndVicarageExpenses() const { return Income(Doc()).ExpensesPaidForYou; }
double TMOR::ExcludedItems() const { return Income(Doc()).ExcludedItems; }
double TMOR::LivingAccommodationEtc() const { return Income(Doc()).AccommVouchersCards; }
double TMOR::RoundSumExpenses() const { return Income(Doc()).RoundSumExpensesAmount; }
double TMOR::RoundSumExpensesTax() const { return Income(Doc()).RoundSumExpensesTaxPaid; }
double TMOR::MileageAllowance() const { return Income(Doc()).MileageAllowance; }
double TMOR::OtherIncomeFromPost() const { return Income(Doc()).OtherIncomeThisPostAmount; }
double TMOR::OtherIncomeFromPostTax() const { return Income(Doc()).OtherIncomeThisPostTaxPaid; }
double TMOR::ChaplaincyIncome() const { return Income(Doc()).ChaplaincyIncomeAmount; }
double TMOR::ChaplaincyIncomeTax() const { return Income(Doc()).ChaplaincyIncomeTaxPaid; }
double TMOR::AnyOtherIncome() const { return Income(Doc()).OtherIncomeAmount; }
double TMOR::AnyOtherIncomeTax() const { return Income(Doc()).OtherIncomeTaxPaid; }
double TMOR::ClergyPension() const { return Income(Doc()).ClergyPensionAmount; }
double TMOR::ClergyPensionTax() const { return Income(Doc()).ClergyPensionTaxPaid; }
double TMOR::ForeignEarnings() const { return Income(Doc()).ForeignEarningsTaxableAmount; }
double TMOR::ForeignTaxNotClaimed() const { return Income(Doc()).ForeignEarningsNotClaimingTCR; }
// Just the value 1 counts as yes; any other leaves the benefits out of TaxableBenefits.
bool TMOR::PaidAtRateOfXPerYear() const { return Income(Doc()).PaidAtRateOfXPerYear == 1; }

double TMOR::TotalIncomeFromPost() const {
    // Excluded items are not taken off here but in the next step. Chaplaincy income, other income
    // and the pension are left to TotalOtherIncome; adding them here too would tax them twice.
    return rtl::ExactSum({SalaryOrStipend(), Fees(), Offerings(), GiftsAndGrants(), PersonalAndVicarageExpenses(),
                          LivingAccommodationEtc(), RoundSumExpenses(), MileageAllowance(), OtherIncomeFromPost()});
}

double TMOR::IncomeFromPostLessExcluded() const { return rtl::ExactSum({TotalIncomeFromPost(), -ExcludedItems()}); }

double TMOR::TaxableBenefits() const {
    // Benefits count only when the rate-per-year question is answered yes; otherwise they add 0,
    // whatever has been entered for them.
    return PaidAtRateOfXPerYear() ? Engine.TMORBEN.TotalBenefitsAndExpenses() : 0;
}

double TMOR::TaxableIncomeBenefits() const { return rtl::ExactSum({IncomeFromPostLessExcluded(), TaxableBenefits()}); }

double TMOR::TaxableIncomeLessExpenses() const {
    return rtl::ExactSum({TaxableIncomeBenefits(), -Engine.TMOREXP.TotalExpensesPaidOut()});
}

double TMOR::TotalOtherIncome() const { return rtl::ExactSum({ChaplaincyIncome(), AnyOtherIncome(), ClergyPension()}); }

double TMOR::LumpSumsTotal() const { return Engine.TMORLUMP.TaxableLumpSums(); }

double TMOR::ForeignEarningsDeductions() const { return rtl::ExactSum({ForeignEarnings(), ForeignTaxNotClaimed()}); }

double TMOR::TotalTaxableIncome() const {
    // For example, post income of 12,000 less 500 excluded, plus 1,000 of benefits, less 2,000 of
    // expenses gives 10,500; other income of 800 and foreign deductions of 300 bring it to 11,000.
    // The result may be below 0.
    return rtl::ExactSum(
        {TaxableIncomeLessExpenses(), TotalOtherIncome(), LumpSumsTotal(), -ForeignEarningsDeductions()});
}

double TMOR::IncomeWithoutRedundancy() const {
    // The floor applies after the redundancy is taken off, so a loss, or redundancy above the
    // total, gives 0.
    return MaxOf(rtl::ExactSum({TotalTaxableIncome(), -Engine.TMORLUMP.RedundancyTaxable()}), 0);
}

double TMOR::TotalTaxPaidOnIncome() const {
    // Covers the four kinds of post income that have a tax entry of their own; the other five in
    // TotalIncomeFromPost have none.
    return rtl::ExactSum({SalaryOrStipendTax(), GiftsAndGrantsTax(), RoundSumExpensesTax(), OtherIncomeFromPostTax()});
}

double TMOR::TotalTaxOnOtherIncome() const {
    return rtl::ExactSum({ChaplaincyIncomeTax(), AnyOtherIncomeTax(), ClergyPensionTax()});
}

double TMOR::TotalUKTaxPaid() const {
    // The seven tax entries each come in once through the two subtotals, and the tax on lump sums
    // is read straight from its own block. ForeignTaxNotClaimed stays out, as it is taken off the
    // income instead.
    return rtl::ExactSum(
        {TotalTaxPaidOnIncome(), TotalTaxOnOtherIncome(), parts::Ministers(Doc()).MORLumpSums.TaxDeducted});
}

}  // namespace engine
