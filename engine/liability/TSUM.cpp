/*
 * Builds the tax summary from the total charge down to the balance due or repayment. Tax deducted
 * comes off, then capital gains tax and earlier years are added, and the payments credited give
 * the balancing payment. The amount coded out is settled on the way and counts among those
 * credits. Four late figures are cached while the totals above them are worked out anew, so Reset
 * must follow a change or the two disagree.
 */
#include "engine/liability/TSUM.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

void TSUM::Reset() {
    FPaymentsCredited.Reset();
    FBalancingPayment.Reset();
    FRepayment.Reset();
    FBalanceDue.Reset();
}

double TSUM::UnpaidTaxInPAYECode() const { return parts::OtherTaxMatters(Doc()).UnpaidTaxEarlierCode; }

double TSUM::TaxCodedInLaterYears() const { return parts::OtherTaxMatters(Doc()).TaxDue; }

double TSUM::TaxRefunded() const { return parts::TaxAlreadyPaid(Doc()).TaxRefunded; }

double TSUM::TaxDueForEarlierYears() const {
    return parts::OtherTaxMatters(Doc()).UnpaidEarlier + parts::LloydsDeductions(Doc()).RefundsOfForeignTaxForTCRReceived;
}

double TSUM::TaxOverpaidForEarlierYears() const { return parts::OtherTaxMatters(Doc()).OverpaidEarlier; }

double TSUM::PaymentsOnAccountMade() const {
    const TTaxAlreadyPaid& paid = parts::TaxAlreadyPaid(Doc());
    return rtl::ExactSum({paid.FirstPOA, paid.SecondPOA});
}

bool TSUM::StudentLoanLiable() const { return Doc().OtherInformation.NeedToMakeStudentLoanRepayments == 1; }

bool TSUM::WantsTaxCodedOut() const { return parts::OtherTaxMatters(Doc()).CollectPAYE == 1; }

double TSUM::IncomeTaxAndClass4() const { return Engine.TTOTTAX.IncomeTaxAndClass4(); }

// Without the flag the loan is 0 even if its working sheet would give a balance.
double TSUM::StudentLoanRepaymentDue() const {
    return StudentLoanLiable() ? Engine.TSTUDENTS.RepaymentBalance() : 0;
}

// From the total charge on, every figure is a total of figures the tax
// summary shows above it (and the return prints and files): it adds them in
// whole pence, as they are shown, so that no total is a penny off its lines.

double TSUM::TotalCharge() const {
    return rtl::AddPence({UnpaidTaxInPAYECode(), IncomeTaxAndClass4(), StudentLoanRepaymentDue()});
}

double TSUM::TaxDeducted() const { return Engine.TTaxPaid.TotalTaxDeducted(); }

double TSUM::TaxDeductedOrCoded() const { return rtl::AddPence({TaxDeducted(), TaxCodedInLaterYears()}); }

double TSUM::TaxDueBeforeCGT() const { return rtl::AddPence({TotalCharge(), -TaxDeductedOrCoded()}); }

double TSUM::TotalTaxDue() const { return rtl::AddPence({TaxDueBeforeCGT(), Engine.TCGTAX.CapitalGainsTaxDue()}); }

double TSUM::RefundsAndEarlierYears() const { return rtl::AddPence({TaxRefunded(), TaxDueForEarlierYears()}); }

double TSUM::TotalIncludingEarlierYears() const { return rtl::AddPence({TotalTaxDue(), RefundsAndEarlierYears()}); }

double TSUM::BalanceAfterPaymentsOnAccount() const {
    return rtl::AddPence({TotalIncludingEarlierYears(), -PaymentsOnAccountMade()});
}

// Tests the balance before credits, not BalancingPayment, which subtracts this very amount through
// PaymentsCredited and would call back here without end.
double TSUM::AmountCodedOut() const {
    const double balance = BalanceAfterPaymentsOnAccount();
    // The limit itself is excluded: were H3 2,000, a balance of 1,999.99 would be coded out whole
    // and one of 2,000 not at all.
    if (balance >= Engine.TVaria.H3 || !WantsTaxCodedOut()) return 0;
    return balance < 0 ? 0 : balance;
}

// With a total of 3,000, 2,500 already paid on account and the other 500 coded out, 3,000 is
// credited and the balancing payment is 0.
double TSUM::PaymentsCredited() const {
    return FPaymentsCredited.Get([&] {
        return rtl::AddPence({TaxOverpaidForEarlierYears(), PaymentsOnAccountMade(),
                              Engine.TCarryBack.TaxReclaimedNow(), AmountCodedOut()});
    });
}

double TSUM::BalancingPayment() const {
    return FBalancingPayment.Get([&] { return rtl::AddPence({TotalIncludingEarlierYears(), -PaymentsCredited()}); });
}

// Shares the sign of BalancingPayment with BalanceDue: -200 gives a repayment of 200 and nothing
// due, 200 the reverse, and 0 leaves both at 0.
double TSUM::Repayment() const {
    return FRepayment.Get([&] {
        const double balance = BalancingPayment();
        return balance < 0 ? -balance : 0.0;
    });
}

double TSUM::BalanceDue() const {
    return FBalanceDue.Get([&] {
        const double balance = BalancingPayment();
        return balance >= 0 ? balance : 0.0;
    });
}

}  // namespace engine
