/*
 * Works out a job's taxable income as a chain, each method calling the one before: pay, benefits,
 * lump sums, then deductions. The chain runs in TMoney through the InPence overloads, and the
 * header's plain overloads turn the result into pounds at the end. The whole-return methods add up
 * the jobs.
 */
#include "engine/employment/TAJOB.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

double TAJOB::GrossPay(const TJob& Job) const { return Job.JobGrossIncome; }

double TAJOB::OtherPayments(const TJob& Job) const { return Job.JobOtherPayments; }

double TAJOB::Tips(const TJob& Job) const { return Job.JobTips; }

TMoney TAJOB::TotalPay(const TJob& Job, TInPence) const {
    return rtl::SumOf(GrossPay(Job), OtherPayments(Job), Tips(Job));
}

TMoney TAJOB::PayAndBenefits(const TJob& Job, TInPence) const {
    return Sum(TotalPay(Job, InPence), Engine.Tperks.BenefitsAndExpensePayments(Job, InPence));
}

// Floored before the lump sums are added, so negative pay cannot eat into them: pay of -200 with
// lump sums of 1,000 gives 1,000, not 800.
TMoney TAJOB::EmploymentReceipts(const TJob& Job, TInPence) const { return MaxOf(PayAndBenefits(Job, InPence), 0); }

TMoney TAJOB::ReceiptsWithLumpSums(const TJob& Job, TInPence) const {
    return Sum(EmploymentReceipts(Job, InPence), Engine.Tlumpsum.TaxableLumpSums(Job, InPence));
}

TMoney TAJOB::DeductionsAndForeignEarnings(const TJob& Job, TInPence) const {
    return Sum(Engine.TExpenses.ExpensesClaimed(Job, InPence), Engine.Twrkabrd.TotalForeignDeductions(Job, InPence));
}

TMoney TAJOB::ReceiptsLessDeductions(const TJob& Job, TInPence) const {
    return Sum(ReceiptsWithLumpSums(Job, InPence), -DeductionsAndForeignEarnings(Job, InPence));
}

TMoney TAJOB::TaxableEmploymentIncome(const TJob& Job, TInPence) const {
    return MaxOf(ReceiptsLessDeductions(Job, InPence), 0);
}

TMoney TAJOB::TotalTaxableEmploymentIncome(TInPence) const {
    TTotal total;
    // Adds figures already floored per job: jobs at -1,000 and 8,000 total 8,000, not 7,000.
    for (const auto& job : parts::Jobs(Doc())) total += TaxableEmploymentIncome(*job, InPence);
    return total.Money();
}

TMoney TAJOB::IncomeWithoutRedundancy(TInPence) const {
    // Redundancy can exceed a total that deductions have reduced: 4,000 less 10,000 gives 0.
    return MaxOf(Sum(TotalTaxableEmploymentIncome(InPence), -Engine.Tlumpsum.TotalTaxableRedundancyPayments(InPence)),
                 0);
}

double TAJOB::StudentLoanDeductions() const {
    TTotal total;
    for (const auto& job : parts::Jobs(Doc())) total += job->StudentLoanDeductions;
    return total;
}

}  // namespace engine
