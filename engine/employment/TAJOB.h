// Employment: pay and taxable income of a job, and the totals over all jobs.
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class TAJOB : public TStep {
public:
    using TStep::TStep;

    // Per job, pounds.
    double GrossPay(const TJob& Job) const;
    double OtherPayments(const TJob& Job) const;
    double Tips(const TJob& Job) const;
    double TotalPay(const TJob& Job) const { return TotalPay(Job, InPence).Pounds(); }
    TMoney TotalPay(const TJob& Job, TInPence) const;
    // Pay with the benefits in kind and expense payments received.
    double PayAndBenefits(const TJob& Job) const { return PayAndBenefits(Job, InPence).Pounds(); }
    TMoney PayAndBenefits(const TJob& Job, TInPence) const;
    // At least 0.
    double EmploymentReceipts(const TJob& Job) const { return EmploymentReceipts(Job, InPence).Pounds(); }
    TMoney EmploymentReceipts(const TJob& Job, TInPence) const;
    // Receipts with the taxable lump sums (both names give the same figure).
    double ReceiptsWithLumpSums(const TJob& Job) const { return ReceiptsWithLumpSums(Job, InPence).Pounds(); }
    TMoney ReceiptsWithLumpSums(const TJob& Job, TInPence) const;
    double TotalReceipts(const TJob& Job) const { return ReceiptsWithLumpSums(Job); }
    // Expenses claimed and the work abroad deductions.
    double DeductionsAndForeignEarnings(const TJob& Job) const {
        return DeductionsAndForeignEarnings(Job, InPence).Pounds();
    }
    TMoney DeductionsAndForeignEarnings(const TJob& Job, TInPence) const;
    // Receipts less deductions, not clamped (both names give the same figure).
    double ReceiptsLessDeductions(const TJob& Job) const { return ReceiptsLessDeductions(Job, InPence).Pounds(); }
    TMoney ReceiptsLessDeductions(const TJob& Job, TInPence) const;
    double NetEmploymentIncome(const TJob& Job) const { return ReceiptsLessDeductions(Job); }
    // At least 0.
    double TaxableEmploymentIncome(const TJob& Job) const { return TaxableEmploymentIncome(Job, InPence).Pounds(); }
    TMoney TaxableEmploymentIncome(const TJob& Job, TInPence) const;

    // Whole return, pounds. A loss on one job never reduces another.
    double TotalTaxableEmploymentIncome() const { return TotalTaxableEmploymentIncome(InPence).Pounds(); }
    TMoney TotalTaxableEmploymentIncome(TInPence) const;
    // The employment income that income sorting taxes: the total without
    // the taxable redundancy payments, which it treats apart; at least 0.
    double IncomeWithoutRedundancy() const { return IncomeWithoutRedundancy(InPence).Pounds(); }
    TMoney IncomeWithoutRedundancy(TInPence) const;
    double StudentLoanDeductions() const;
};

}  // namespace engine
