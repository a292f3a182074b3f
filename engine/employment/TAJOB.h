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
    double TotalPay(const TJob& Job) const;
    // Pay with the benefits in kind and expense payments received.
    double PayAndBenefits(const TJob& Job) const;
    double EmploymentReceipts(const TJob& Job) const;       // at least 0
    // Receipts with the taxable lump sums (both names give the same figure).
    double ReceiptsWithLumpSums(const TJob& Job) const;
    double TotalReceipts(const TJob& Job) const;
    // Expenses claimed and the work abroad deductions.
    double DeductionsAndForeignEarnings(const TJob& Job) const;
    // Receipts less deductions, not clamped (both names give the same figure).
    double ReceiptsLessDeductions(const TJob& Job) const;
    double NetEmploymentIncome(const TJob& Job) const;
    double TaxableEmploymentIncome(const TJob& Job) const;  // at least 0

    // Whole return, pounds. A loss on one job never reduces another.
    double TotalTaxableEmploymentIncome() const;
    // The employment income that income sorting taxes: the total without
    // the taxable redundancy payments, which it treats apart; at least 0.
    double IncomeWithoutRedundancy() const;
    double StudentLoanDeductions() const;
};

}  // namespace engine
