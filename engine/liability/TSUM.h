// The tax calculation summary (SA100 page 8): the income tax and Class 4
// due with the student loan repayment and capital gains tax, less the tax
// deducted, the payments on account made and the tax claimed back now;
// the balancing payment, the repayment or the balance due. Amounts in
// pounds; from TotalCharge on, each adds its figures in whole pence
// (rtl::AddPence), as the summary shows them above it.
//
// Cached until the next Reset: PaymentsCredited, BalancingPayment,
// Repayment, BalanceDue.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSUM : public TStep {
public:
    using TStep::TStep;

    double UnpaidTaxInPAYECode() const;        // TTaxOtherMatters.UnpaidTaxEarlierCode
    double TaxCodedInLaterYears() const;       // TTaxOtherMatters.TaxDue
    double TaxRefunded() const;                // TTaxAlreadyPaid.TaxRefunded
    double TaxDueForEarlierYears() const;
    double TaxOverpaidForEarlierYears() const; // TTaxOtherMatters.OverpaidEarlier
    double PaymentsOnAccountMade() const;      // the first and second payments
    bool StudentLoanLiable() const;
    bool WantsTaxCodedOut() const;             // TTaxOtherMatters.CollectPAYE = 1
    double IncomeTaxAndClass4() const;         // TTOTTAX.IncomeTaxAndClass4
    double StudentLoanRepaymentDue() const;    // 0 unless liable
    double TotalCharge() const;
    double TaxDeducted() const;                // TTaxPaid.TotalTaxDeducted
    double TaxDeductedOrCoded() const;
    double TaxDueBeforeCGT() const;            // may be negative
    double TotalTaxDue() const;                // with capital gains tax
    double RefundsAndEarlierYears() const;
    double TotalIncludingEarlierYears() const;
    double BalanceAfterPaymentsOnAccount() const;
    // The balance to be collected through the tax code: 0 when it reaches
    // "H3" or collection was not asked for; never below 0.
    double AmountCodedOut() const;
    // Earlier overpayments, payments on account, the tax claimed back now
    // (with the tax saved by carrying pension contributions back) and the
    // amount coded out.
    double PaymentsCredited() const;
    double BalancingPayment() const;           // negative when overpaid
    double Repayment() const;                  // the overpayment, else 0
    double BalanceDue() const;                 // the balancing payment, else 0

    void Reset() override;

private:
    mutable TMemo<double> FPaymentsCredited, FBalancingPayment, FRepayment, FBalanceDue;
};

}  // namespace engine
