// Payments on account for the next year: required when the relevant amount
// (tax due before capital gains tax, less what is coded out and the student
// loan repayment) reaches "H4" and is at least the share "C8" of the
// liability before tax credits and tax deducted; the first payment is half
// the relevant amount, or the reduced amount the taxpayer claims, in whole
// pence. Amounts in pounds.
//
// Cached until the next Reset: RelevantAmount, LiabilityBeforeCredits,
// ShareOfLiability, FirstPaymentOnAccount, BalancingAndFirstPayment.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPAY : public TStep {
public:
    using TStep::TStep;

    bool ClaimsReducedPayments() const;       // TOtherInformation.ClaimReducePOA = 1
    double ReducedPaymentOnAccount() const;   // TOtherInformation.ReducedPOA
    double RelevantAmount() const;
    bool AboveThreshold() const;              // RelevantAmount >= "H4"
    // The income tax and Class 4 with the notional tax, non-repayable and
    // dividend credits added back.
    double LiabilityBeforeCredits() const;
    double ShareOfLiability() const;          // x "C8"
    bool RelevantAmountNotBelowShare() const;
    bool PaymentsOnAccountRequired() const;
    double FirstPaymentOnAccount() const;     // 0 when none is required
    // The balancing payment with the first payment on account, each in
    // whole pence as shown.
    double BalancingAndFirstPayment() const;

    void Reset() override;

private:
    mutable TMemo<double> FRelevantAmount, FLiabilityBeforeCredits, FShareOfLiability, FFirstPaymentOnAccount,
        FBalancingAndFirstPayment;
};

}  // namespace engine
