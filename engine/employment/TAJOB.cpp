#include "engine/employment/TAJOB.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

double TAJOB::GrossPay(const TJob& Job) const { return Job.JobGrossIncome; }

double TAJOB::OtherPayments(const TJob& Job) const { return Job.JobOtherPayments; }

double TAJOB::Tips(const TJob& Job) const { return Job.JobTips; }

double TAJOB::TotalPay(const TJob& Job) const { return rtl::ExactSum({GrossPay(Job), OtherPayments(Job), Tips(Job)}); }

double TAJOB::PayAndBenefits(const TJob& Job) const {
    return rtl::ExactSum({TotalPay(Job), Engine.Tperks.BenefitsAndExpensePayments(Job)});
}

double TAJOB::EmploymentReceipts(const TJob& Job) const { return MaxOf(PayAndBenefits(Job), 0); }

double TAJOB::ReceiptsWithLumpSums(const TJob& Job) const {
    return rtl::ExactSum({EmploymentReceipts(Job), Engine.Tlumpsum.TaxableLumpSums(Job)});
}

double TAJOB::TotalReceipts(const TJob& Job) const { return ReceiptsWithLumpSums(Job); }

double TAJOB::DeductionsAndForeignEarnings(const TJob& Job) const {
    return rtl::ExactSum({Engine.TExpenses.ExpensesClaimed(Job), Engine.Twrkabrd.TotalForeignDeductions(Job)});
}

double TAJOB::ReceiptsLessDeductions(const TJob& Job) const {
    return rtl::ExactSum({TotalReceipts(Job), -DeductionsAndForeignEarnings(Job)});
}

double TAJOB::NetEmploymentIncome(const TJob& Job) const { return ReceiptsLessDeductions(Job); }

double TAJOB::TaxableEmploymentIncome(const TJob& Job) const { return MaxOf(NetEmploymentIncome(Job), 0); }

double TAJOB::TotalTaxableEmploymentIncome() const {
    TTotal total;
    for (const auto& job : parts::Jobs(Doc())) total += TaxableEmploymentIncome(*job);
    return total;
}

double TAJOB::IncomeWithoutRedundancy() const {
    return MaxOf(rtl::ExactSum({TotalTaxableEmploymentIncome(), -Engine.Tlumpsum.TotalTaxableRedundancyPayments()}), 0);
}

double TAJOB::StudentLoanDeductions() const {
    TTotal total;
    for (const auto& job : parts::Jobs(Doc())) total += job->StudentLoanDeductions;
    return total;
}

}  // namespace engine
