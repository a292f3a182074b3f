/*
 * Draws up a Lloyd's member's underwriting account and carries it down to the taxable profit or
 * the loss. Other receipts and the personal funds' income from TLIINTEREST, TLISHARES and
 * TLIFOREIGN, less the outgoings, give one net result; Result splits it into profit or loss,
 * applies the foreign tax and uses the losses brought forward. The getters for those lines read
 * the one kept record, so they agree with each other. Reset clears only that record: TLIINTEREST
 * and TLISHARES keep totals of their own, which must be reset too before a changed document shows
 * here.
 */
#include "engine/trading/TLLOYDS.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TLLoyds& Lloyds(const TTaxDocument& D) { return D.Income.Lloyds; }
}  // namespace

// SyndicateForeignTax counts as a receipt here and again in ForeignTaxPool, so a claim by
// deduction takes the same amount off again.
double TLLOYDS::TotalOtherReceipts() const {
    const TLLoydsOtherReceipts& r = Lloyds(Doc()).LloydsOtherReceipts;
    return rtl::ExactSum({r.RefundsOfMembersSpecialContributions, r.CompensationReceipts,
                          r.OtherLloydsNonSyndicateIncome, r.AggregateSyndicateProfits, r.SyndicateForeignTax,
                          r.NetWithdrawalReleaseFromSpecialReserveFund, r.StopLossRecoveries,
                          r.RepaymentsOfForeignTaxPreviouslyAllowed});
}

double TLLOYDS::TotalOutgoings() const {
    const TLLoydsOutgoings& o = Lloyds(Doc()).LloydsOutgoings;
    return rtl::ExactSum({o.StopLossPremiums, o.BankGuaranteesLetterOfCreditFees, o.AggregateSyndicateLosses,
                          o.LloydsMembersAssociationsExpenses, o.PersonalQuotaSharePremiums,
                          o.EstateProtectionPlanPayments, o.InterestOnLoansToFundUnderwriting,
                          o.NetTransferToSpecialReserveFund, o.MembersAgentProfitCommissionAndSalaries,
                          o.AccountancyFees, o.OtherLloydsExpenses});
}

double TLLOYDS::USFederalIncomeTax() const { return Lloyds(Doc()).LloydsDeductions.USFederalIncomeTax; }
double TLLOYDS::CanadaFederalIncomeTax() const { return Lloyds(Doc()).LloydsDeductions.CanadianFederalIncomeTax; }

double TLLOYDS::AdditionalForeignTax() const {
    return Lloyds(Doc()).LloydsDeductions.AdditionalPaymentsOfForeignTax;
}

double TLLOYDS::SyndicateForeignTax() const { return Lloyds(Doc()).LloydsOtherReceipts.SyndicateForeignTax; }

bool TLLOYDS::ClaimsForeignTaxAsDeduction() const {
    // Only an entry of 1 makes the claim; with any other value Result takes the pool as 0.
    return Lloyds(Doc()).LloydsDeductions.ClaimingReliefForForeignTaxByDeduction == 1;
}

double TLLOYDS::LossBroughtForward() const { return Lloyds(Doc()).LloydsDeductions.LossBroughtForward; }

double TLLOYDS::TotalIncomeFromPersonalFunds() const {
    // The total of the personal funds' totals, as the pages show them.
    return rtl::AddPence({Engine.TLIINTEREST.TotalUKInterest(), Engine.TLISHARES.TotalDividendsPlusCredit(),
                          Engine.TLISHARES.TotalDividendsPlusNotionalTax(), Engine.TLIFOREIGN.TotalNonUKIncomeGross()});
}

double TLLOYDS::TotalIncoming() const { return rtl::ExactSum({TotalOtherReceipts(), TotalIncomeFromPersonalFunds()}); }

double TLLOYDS::ForeignTaxPool() const {
    return rtl::ExactSum({Engine.TLIFOREIGN.TotalForeignTax(), USFederalIncomeTax(), CanadaFederalIncomeTax(),
                          SyndicateForeignTax(), AdditionalForeignTax()});
}

double TLLOYDS::NetResultBeforeForeignTax() const { return rtl::ExactSum({TotalIncoming(), -TotalOutgoings()}); }

// With a result of 1,000, a claimed pool of 300 and 500 of losses brought forward: NetProfit
// 1,000, ProfitDeduction 300, AfterForeignTax 700, LossesUsed 500. With a result of -400 and the
// same pool: NetLoss 400, LossDeduction 300 and no losses used.
TLLOYDS::TResult TLLOYDS::Result() const {
    return FResult.Get([this] {
    TResult r;
    const double result = NetResultBeforeForeignTax();
    r.NetProfit = MaxOf(result, 0);
    r.NetLoss = MaxOf(-result, 0);
    // The pool is deducted only when the member claims relief by deduction:
    // added to a loss, or taken off a profit, which it never turns into a loss.
    const double pool = ClaimsForeignTaxAsDeduction() ? ForeignTaxPool() : 0;
    // At most one of NetLoss and NetProfit is above 0, so the pool goes to one side only; when the
    // result is exactly 0 it goes to neither.
    if (r.NetLoss > 0) r.LossDeduction = pool;
    if (r.NetProfit > 0) r.ProfitDeduction = pool;
    // ProfitDeduction keeps the full pool even when that is larger than the profit: 200 against a
    // pool of 300 leaves 0 here, and the 100 over is not carried to the loss lines.
    r.AfterForeignTax = r.NetProfit > r.ProfitDeduction ? rtl::ExactSum({r.NetProfit, -r.ProfitDeduction}) : 0;
    // Must follow the line above, as losses are used only up to what the foreign tax leaves of the
    // profit.
    if (r.NetProfit > 0) r.LossesUsed = MinOf(r.AfterForeignTax, LossBroughtForward());
    return r;
    });
}

double TLLOYDS::NetProfit() const { return Result().NetProfit; }
double TLLOYDS::NetLossBeforeForeignTax() const { return Result().NetLoss; }
double TLLOYDS::LossForeignTaxDeduction() const { return Result().LossDeduction; }

double TLLOYDS::TotalLoss() const {
    const TResult r = Result();
    return rtl::ExactSum({r.NetLoss, r.LossDeduction});
}

double TLLOYDS::ProfitForeignTaxDeduction() const { return Result().ProfitDeduction; }
double TLLOYDS::ProfitAfterForeignTax() const { return Result().AfterForeignTax; }
double TLLOYDS::LossesBroughtForwardUsed() const { return Result().LossesUsed; }

double TLLOYDS::TaxableProfit() const {
    const TResult r = Result();
    return rtl::ExactSum({r.AfterForeignTax, -r.LossesUsed});
}

// With a taxable profit of 200, dividends of 150 give parts of 150 and 50, and dividends of 260
// give 200 and 0; OtherPartOfProfit takes the same minimum, so the two parts make up the whole
// profit.
double TLLOYDS::DividendPartOfProfit() const {
    return MinOf(TaxableProfit(), Engine.TLISHARES.TotalDividendIncome());
}

double TLLOYDS::OtherPartOfProfit() const {
    const double taxable = TaxableProfit();
    return taxable - MinOf(taxable, Engine.TLISHARES.TotalDividendIncome());
}

double TLLOYDS::SummaryTotal() const {
    const TResult r = Result();
    const double totalLoss = rtl::ExactSum({r.NetLoss, r.LossDeduction});
    const double taxable = rtl::ExactSum({r.AfterForeignTax, -r.LossesUsed});
    // These lines overlap, so the sum is a sign that there is something to show and not an amount
    // to be used. The profit example at Result gives 1,000 + 300 + 700 + 500 + 200 = 2,700, and
    // the loss example 400 + 300 + 700 = 1,400; subtracting any line could bring it to 0.
    return rtl::ExactSum({r.NetLoss, r.LossDeduction, totalLoss, r.NetProfit, r.ProfitDeduction, r.AfterForeignTax,
                          r.LossesUsed, taxable});
}

}  // namespace engine
