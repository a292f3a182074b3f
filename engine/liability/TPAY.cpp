/*
 * Decides whether payments on account are needed and how much the first one is. The relevant
 * amount comes from TSUM and is tested against a threshold and against a share of the liability;
 * the first payment follows, and is added to the balance. The memos hold figures drawn from other
 * steps, so Reset must run after those change.
 */
#include "engine/liability/TPAY.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

void TPAY::Reset() {
    FRelevantAmount.Reset();
    FLiabilityBeforeCredits.Reset();
    FShareOfLiability.Reset();
    FFirstPaymentOnAccount.Reset();
    FBalancingAndFirstPayment.Reset();
}

bool TPAY::ClaimsReducedPayments() const { return Doc().OtherInformation.ClaimReducePOA == 1; }

double TPAY::ReducedPaymentOnAccount() const { return Doc().OtherInformation.ReducedPOA; }

// TSUM's total charge includes the student loan repayment, so it is taken out again here.
double TPAY::RelevantAmount() const {
    return FRelevantAmount.Get([&] {
        return rtl::AddPence(
            {Engine.TSUM.TaxDueBeforeCGT(), -Engine.TSUM.AmountCodedOut(), -Engine.TSUM.StudentLoanRepaymentDue()});
    });
}

bool TPAY::AboveThreshold() const { return RelevantAmount() >= Engine.TVaria.H4; }

double TPAY::LiabilityBeforeCredits() const {
    return FLiabilityBeforeCredits.Get([&] {
        return rtl::ExactSum({Engine.TTOTTAX.IncomeTaxAndClass4(), Engine.TTOTTAX.GainsNotionalTaxReduction(),
                              Engine.TTOTTAX.NonRepayableCreditsReduction(), Engine.TNOTTAX.DividendTaxCredits()});
    });
}

double TPAY::ShareOfLiability() const {
    return FShareOfLiability.Get([&] { return rtl::Times(LiabilityBeforeCredits(), Engine.TVaria.C8); });
}

bool TPAY::RelevantAmountNotBelowShare() const { return ShareOfLiability() <= RelevantAmount(); }

// Both tests include equality: an amount exactly at H4, or exactly equal to the share, still
// requires payments.
bool TPAY::PaymentsOnAccountRequired() const { return AboveThreshold() && RelevantAmountNotBelowShare(); }

double TPAY::FirstPaymentOnAccount() const {
    return FFirstPaymentOnAccount.Get([&] {
        // Checked first, so a claimed reduction has no effect when no payment is required.
        // Otherwise the claimed amount replaces the half without being compared with it: 1,000
        // gives 500, or 200 if 200 is claimed.
        if (!PaymentsOnAccountRequired()) return 0.0;
        // In whole pence, as it is shown, filed and added to the balance.
        return ClaimsReducedPayments() ? rtl::RoundPence(ReducedPaymentOnAccount())
                                       : rtl::ShareOf(RelevantAmount(), 1, 2);
    });
}

double TPAY::BalancingAndFirstPayment() const {
    // The total the summary shows under the balance and the first payment:
    // their pence as shown, added.
    return FBalancingAndFirstPayment.Get(
        [&] { return rtl::AddPence({Engine.TSUM.BalancingPayment(), FirstPaymentOnAccount()}); });
}

}  // namespace engine
