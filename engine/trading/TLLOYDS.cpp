#include "engine/trading/TLLOYDS.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

namespace {
const TLLoyds& Lloyds(const TTaxDocument& D) { return D.Income.Lloyds; }
}  // namespace

double TLLOYDS::TotalOtherReceipts() const {
    const TLLoydsOtherReceipts& r = Lloyds(Doc()).LloydsOtherReceipts;
    return r.RefundsOfMembersSpecialContributions + r.CompensationReceipts + r.OtherLloydsNonSyndicateIncome +
           r.AggregateSyndicateProfits + r.SyndicateForeignTax + r.NetWithdrawalReleaseFromSpecialReserveFund +
           r.StopLossRecoveries + r.RepaymentsOfForeignTaxPreviouslyAllowed;
}

double TLLOYDS::TotalOutgoings() const {
    const TLLoydsOutgoings& o = Lloyds(Doc()).LloydsOutgoings;
    return o.StopLossPremiums + o.BankGuaranteesLetterOfCreditFees + o.AggregateSyndicateLosses +
           o.LloydsMembersAssociationsExpenses + o.PersonalQuotaSharePremiums + o.EstateProtectionPlanPayments +
           o.InterestOnLoansToFundUnderwriting + o.NetTransferToSpecialReserveFund +
           o.MembersAgentProfitCommissionAndSalaries + o.AccountancyFees + o.OtherLloydsExpenses;
}

double TLLOYDS::USFederalIncomeTax() const { return Lloyds(Doc()).LloydsDeductions.USFederalIncomeTax; }
double TLLOYDS::CanadaFederalIncomeTax() const { return Lloyds(Doc()).LloydsDeductions.CanadianFederalIncomeTax; }

double TLLOYDS::AdditionalForeignTax() const {
    return Lloyds(Doc()).LloydsDeductions.AdditionalPaymentsOfForeignTax;
}

double TLLOYDS::SyndicateForeignTax() const { return Lloyds(Doc()).LloydsOtherReceipts.SyndicateForeignTax; }

bool TLLOYDS::ClaimsForeignTaxAsDeduction() const {
    return Lloyds(Doc()).LloydsDeductions.ClaimingReliefForForeignTaxByDeduction == 1;
}

double TLLOYDS::LossBroughtForward() const { return Lloyds(Doc()).LloydsDeductions.LossBroughtForward; }

double TLLOYDS::TotalIncomeFromPersonalFunds() const {
    return Engine.TLIINTEREST.TotalUKInterest() + Engine.TLISHARES.TotalDividendsPlusCredit() +
           Engine.TLISHARES.TotalDividendsPlusNotionalTax() + Engine.TLIFOREIGN.TotalNonUKIncomeGross();
}

double TLLOYDS::TotalIncoming() const { return TotalOtherReceipts() + TotalIncomeFromPersonalFunds(); }

double TLLOYDS::ForeignTaxPool() const {
    return Engine.TLIFOREIGN.TotalForeignTax() + USFederalIncomeTax() + CanadaFederalIncomeTax() +
           SyndicateForeignTax() + AdditionalForeignTax();
}

double TLLOYDS::NetResultBeforeForeignTax() const { return TotalIncoming() - TotalOutgoings(); }
double TLLOYDS::NetProfit() const { return MaxOf(NetResultBeforeForeignTax(), 0); }
double TLLOYDS::NetLossBeforeForeignTax() const { return MaxOf(-NetResultBeforeForeignTax(), 0); }

double TLLOYDS::LossForeignTaxDeduction() const {
    if (NetLossBeforeForeignTax() > 0 && ClaimsForeignTaxAsDeduction()) return ForeignTaxPool();
    return 0;
}

double TLLOYDS::TotalLoss() const { return NetLossBeforeForeignTax() + LossForeignTaxDeduction(); }

double TLLOYDS::ProfitForeignTaxDeduction() const {
    if (NetProfit() > 0 && ClaimsForeignTaxAsDeduction()) return ForeignTaxPool();
    return 0;
}

double TLLOYDS::ProfitAfterForeignTax() const {
    const double profit = NetProfit();
    const double deduction = ProfitForeignTaxDeduction();
    return profit > deduction ? profit - deduction : 0;
}

double TLLOYDS::LossesBroughtForwardUsed() const {
    if (NetProfit() <= 0) return 0;
    return MinOf(ProfitAfterForeignTax(), LossBroughtForward());
}

double TLLOYDS::TaxableProfit() const { return ProfitAfterForeignTax() - LossesBroughtForwardUsed(); }

double TLLOYDS::DividendPartOfProfit() const {
    return MinOf(TaxableProfit(), Engine.TLISHARES.TotalDividendIncome());
}

double TLLOYDS::OtherPartOfProfit() const { return TaxableProfit() - DividendPartOfProfit(); }

double TLLOYDS::SummaryTotal() const {
    return NetLossBeforeForeignTax() + LossForeignTaxDeduction() + TotalLoss() + NetProfit() +
           ProfitForeignTaxDeduction() + ProfitAfterForeignTax() + LossesBroughtForwardUsed() + TaxableProfit();
}

}  // namespace engine
