// The Lloyd's steps: the personal funds' interest, dividends and foreign
// income, the underwriting account with foreign tax by deduction and losses
// brought forward, and the split of the taxable profit. Rates: F8 0.80,
// H7 0.90, C7 0.10.
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

class LloydsSteps : public steptest::StepTest {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(E.TVaria.F8, 0.80);
        ASSERT_DOUBLE_EQ(E.TVaria.H7, 0.90);
        ASSERT_DOUBLE_EQ(E.TVaria.C7, 0.10);
    }
    TLLoyds& Lloyds() { return Doc().Income.Lloyds; }
    TLloydsSharesAndUnitTrusts& Shares() { return Lloyds().LloydsPersonalFunds.LloydsSharesAndUnitTrusts; }
    TLloydsInterest& Interest() { return Lloyds().LloydsPersonalFunds.LloydsInterest; }
    TLloydsForeign& Foreign() { return Lloyds().LloydsPersonalFunds.LloydsForeign; }
};

}  // namespace

TEST_F(LloydsSteps, InterestOfThePersonalFunds) {
    TLloydsInterest& i = Interest();
    i.InterestPaidNetTotal = 800;      // 1000 gross, 200 tax
    i.InterestNatSavingsFIRST = 400;   // 500 gross, 100 tax
    i.AmountAfterTax = 200;
    i.TaxDeducted = 50;
    i.AmountBeforeTax = 250;
    i.BankInterestPaidGross = 300;
    i.NationalSavingsPaidGross = 150;
    i.AccruedIncomeSchemePositive = 60;
    i.AccruedIncomeSchemeNegative = 10;
    i.OtherSavingsIncomePaidGross = 70;
    Shares().TotalLloydsUTInterestDividendsNet = 80;
    Shares().TotalLloydsUTInterestDividendsTax = 20;

    const engine::TLIINTEREST& s = E.TLIINTEREST;
    ExpectMoney(s.BanksEtcGross(), 1000, "BanksEtcGross");
    ExpectMoney(s.BanksEtcTax(), 200, "BanksEtcTax");
    ExpectMoney(s.NationalSavingsNetGrossedUp(), 500, "NationalSavingsNetGrossedUp");
    ExpectMoney(s.NationalSavingsTax(), 100, "NationalSavingsTax");
    // National Savings: the net and its tax add up to the gross; what was
    // received gross joins the other interest received gross.
    ExpectMoney(s.NationalSavingsGross(), 500, "NationalSavingsGross");
    EXPECT_EQ(s.UnitTrustsGross(), 100);
    EXPECT_EQ(s.BanksEtcReceivedGross(), 300);
    EXPECT_EQ(s.NationalSavingsReceivedGross(), 150);
    EXPECT_EQ(s.OtherSavingsPaidGross(), 70);
    EXPECT_EQ(s.InterestReceivedGross(), 520);
    EXPECT_EQ(s.AccruedIncomeAggregate(), 50);
    // 200 + 100 + 20 + 50.
    ExpectMoney(s.TotalUKTax(), 370, "TotalUKTax");
    // 1000 + 500 + 100 + 250 + 300 + 150 + 70, then 50 of accrued income.
    ExpectMoney(s.TotalInterestBeforeAccruedIncome(), 2370, "TotalInterestBeforeAccruedIncome");
    ExpectMoney(s.TotalUKInterest(), 2420, "TotalUKInterest");
}

TEST_F(LloydsSteps, ForeignIncomeOfThePersonalFunds) {
    TLloydsForeign& f = Foreign();
    f.NonUKInterestAmountReceived = 100, f.NonUKInterestForeignTaxDeducted = 10, f.NonUKInterestUKTaxDeducted = 5;
    f.OverseasDividendsAmountReceived = 200, f.OverseasDividendsForeignTaxDeducted = 20;
    f.OverseasDividendsUKTaxDeducted = 8;
    f.OtherForeignIncomeAmountReceived = 300, f.OtherForeignIncomeForeignTaxDeducted = 30;
    f.OtherForeignIncomeUKTaxDeducted = 12;
    const engine::TLIFOREIGN& s = E.TLIFOREIGN;
    EXPECT_EQ(s.NonUKInterestGross(), 115);
    EXPECT_EQ(s.OverseasDividendsGross(), 228);
    EXPECT_EQ(s.OtherForeignIncomeGross(), 342);
    EXPECT_EQ(s.TotalNonUKIncomeGross(), 685);
    EXPECT_EQ(s.TotalForeignTax(), 60);
    // The UK tax on overseas dividends is apart from the total.
    EXPECT_EQ(s.TotalUKTax(), 17);
    EXPECT_EQ(s.OverseasDividendsUKTax(), 8);
    // Tax paid takes all three.
    EXPECT_EQ(E.TTaxPaid.LloydsTax(), 25);
}

// Dividends are grossed up by H7; stock dividends by their notional tax
// when one is entered, else by H7 with the notional tax what that leaves;
// non-qualifying distributions not at all, though their notional tax is C7 x
// the amount.
TEST_F(LloydsSteps, DividendsStockDividendsAndNonQualifyingDistributions) {
    struct Case {
        const char* Name;
        double Company, UnitTrust, Stock, StockTax, NonQualifying;
        double PlusCredit, Credit, StockGross, NotionalTax, PlusNotionalTax;
    };
    const Case cases[] = {
        {"company and unit trust dividends", 900, 450, 0, 0, 0, 1500, 150, 0, 0, 0},
        {"stock dividends with notional tax", 0, 0, 900, 120, 0, 0, 0, 1020, 120, 1020},
        {"stock dividends without notional tax", 0, 0, 900, 0, 0, 0, 0, 1000, 100, 1000},
        {"non-qualifying distributions", 0, 0, 0, 0, 500, 0, 0, 0, 50, 500},
        {"everything", 90, 0, 180, 0, 500, 100, 10, 200, 70, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLloydsSharesAndUnitTrusts& d = Shares();
        d.TotalLloydsDividends = c.Company;
        d.TotalLloydsUTDivis = c.UnitTrust;
        d.TotalLloydsScripDividends = c.Stock;
        d.TotalLloydsScripNotionalTax = c.StockTax;
        d.NonQualifyingDistributions = c.NonQualifying;
        E.Reset();   // the changed return computed afresh, as every reader does
        const engine::TLISHARES& s = E.TLISHARES;
        ExpectMoney(s.TotalDividendsPlusCredit(), c.PlusCredit, "TotalDividendsPlusCredit");
        ExpectMoney(s.TotalTaxCredit(), c.Credit, "TotalTaxCredit");
        ExpectMoney(s.StockDividendsGross(), c.StockGross, "StockDividendsGross");
        EXPECT_EQ(s.NonQualifyingGross(), c.NonQualifying);
        ExpectMoney(s.NonQualifyingNotionalTax(), c.NonQualifying * 0.1, "NonQualifyingNotionalTax");
        ExpectMoney(s.TotalNotionalTax(), c.NotionalTax, "TotalNotionalTax");
        ExpectMoney(s.TotalDividendsPlusNotionalTax(), c.PlusNotionalTax, "TotalDividendsPlusNotionalTax");
        ExpectMoney(s.TotalDividendIncome(), c.PlusCredit + c.PlusNotionalTax, "TotalDividendIncome");
        // With no other receipts or outgoings the whole account is the
        // dividend part of the profit.
        ExpectMoney(E.TLLOYDS.TaxableProfit(), c.PlusCredit + c.PlusNotionalTax, "TaxableProfit");
        ExpectMoney(E.TLLOYDS.DividendPartOfProfit(), c.PlusCredit + c.PlusNotionalTax, "DividendPartOfProfit");
        ExpectMoney(E.TLLOYDS.OtherPartOfProfit(), 0, "OtherPartOfProfit");
    }
}

TEST_F(LloydsSteps, UnderwritingAccountForeignTaxAndLosses) {
    struct Case {
        const char* Name;
        double Receipts, Outgoings;   // the result before foreign tax
        double USTax, SyndicateTax;   // the syndicate's foreign tax is also a receipt
        bool ByDeduction;
        double LossBF;
        // expected
        double NetProfit, NetLoss, LossDeduction, TotalLoss, ProfitDeduction, AfterForeignTax, LossUsed, Taxable,
            Summary;
    };
    const Case cases[] = {
        // Without a claim the pool of 500 changes nothing.
        {"profit, no claim", 10000, 0, 300, 200, false, 0, 10200, 0, 0, 0, 0, 10200, 0, 10200, 30600},
        // 10000 + 200 - 500.
        {"profit, foreign tax by deduction", 10000, 0, 300, 200, true, 0, 10200, 0, 0, 0, 500, 9700, 0, 9700, 30100},
        // A pool beyond the profit leaves 0 and uses no loss.
        {"pool beyond the profit", 1000, 1000, 600, 200, true, 1000, 200, 0, 0, 0, 800, 0, 0, 0, 1000},
        {"loss, no claim", 1000, 3000, 500, 0, false, 0, 0, 2000, 0, 2000, 0, 0, 0, 0, 4000},
        // The pool is added to the loss: 2000 + 500.
        {"loss, foreign tax by deduction", 1000, 3000, 500, 0, true, 0, 0, 2000, 500, 2500, 0, 0, 0, 0, 5000},
        {"losses brought forward", 8000, 0, 0, 0, false, 3000, 8000, 0, 0, 0, 0, 8000, 3000, 5000, 24000},
        {"losses brought forward beyond the profit", 8000, 0, 0, 0, true, 12000, 8000, 0, 0, 0, 0, 8000, 8000, 0,
         24000},
        {"losses brought forward after foreign tax", 8000, 0, 1000, 0, true, 12000, 8000, 0, 0, 0, 1000, 7000, 7000,
         0, 23000},
        {"losses brought forward without a profit", 1000, 1500, 0, 0, false, 900, 0, 500, 0, 500, 0, 0, 0, 0, 1000},
        {"nothing", 0, 0, 0, 0, true, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLLoyds& l = Lloyds();
        l.LloydsOtherReceipts.AggregateSyndicateProfits = c.Receipts;
        l.LloydsOtherReceipts.SyndicateForeignTax = c.SyndicateTax;
        l.LloydsOutgoings.AggregateSyndicateLosses = c.Outgoings;
        l.LloydsDeductions.USFederalIncomeTax = c.USTax;
        l.LloydsDeductions.ClaimingReliefForForeignTaxByDeduction = c.ByDeduction ? 1 : 0;
        l.LloydsDeductions.LossBroughtForward = c.LossBF;
        E.Reset();
        const engine::TLLOYDS& s = E.TLLOYDS;
        EXPECT_EQ(s.ForeignTaxPool(), c.USTax + c.SyndicateTax);
        EXPECT_EQ(s.NetProfit(), c.NetProfit);
        EXPECT_EQ(s.NetLossBeforeForeignTax(), c.NetLoss);
        EXPECT_EQ(s.LossForeignTaxDeduction(), c.LossDeduction);
        EXPECT_EQ(s.TotalLoss(), c.TotalLoss);
        EXPECT_EQ(s.ProfitForeignTaxDeduction(), c.ProfitDeduction);
        EXPECT_EQ(s.ProfitAfterForeignTax(), c.AfterForeignTax);
        EXPECT_EQ(s.LossesBroughtForwardUsed(), c.LossUsed);
        EXPECT_EQ(s.TaxableProfit(), c.Taxable);
        EXPECT_EQ(s.OtherPartOfProfit(), c.Taxable);
        EXPECT_EQ(s.SummaryTotal(), c.Summary);
    }
}

// The dividend income of the personal funds is taken first, up to the
// taxable profit.
TEST_F(LloydsSteps, TaxableProfitSplitsIntoDividendAndOtherParts) {
    struct Case {
        const char* Name;
        double Receipts, Outgoings, LossBF;
        double Taxable, DividendPart, OtherPart;
    };
    // Personal funds: 900 of dividends (1000 with their credit) and 800 of
    // net interest (1000 gross).
    const Case cases[] = {
        {"profit above the dividends", 5000, 0, 0, 7000, 1000, 6000},
        {"profit below the dividends", 0, 1500, 0, 500, 500, 0},
        {"losses brought forward", 5000, 0, 6500, 500, 500, 0},
        {"a loss", 0, 3000, 0, 0, 0, 0},
    };
    Shares().TotalLloydsDividends = 900;
    Interest().InterestPaidNetTotal = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Lloyds().LloydsOtherReceipts.CompensationReceipts = c.Receipts;
        Lloyds().LloydsOutgoings.AccountancyFees = c.Outgoings;
        Lloyds().LloydsDeductions.LossBroughtForward = c.LossBF;
        E.Reset();
        ExpectMoney(E.TLLOYDS.TotalIncomeFromPersonalFunds(), 2000, "TotalIncomeFromPersonalFunds");
        ExpectMoney(E.TLLOYDS.TaxableProfit(), c.Taxable, "TaxableProfit");
        ExpectMoney(E.TLLOYDS.DividendPartOfProfit(), c.DividendPart, "DividendPartOfProfit");
        ExpectMoney(E.TLLOYDS.OtherPartOfProfit(), c.OtherPart, "OtherPartOfProfit");
        // Income sorting: the dividend part as income with non-repayable
        // tax, the rest as non-savings income.
        ExpectMoney(E.TSORTINC.LloydsNonRepayablePart(), c.DividendPart, "LloydsNonRepayablePart");
        ExpectMoney(E.TSORTINC.LloydsNonSavingsIncome(), c.OtherPart, "LloydsNonSavingsIncome");
    }
}

TEST_F(LloydsSteps, EveryReceiptAndOutgoingCountsOnce) {
    TLLoydsOtherReceipts& r = Lloyds().LloydsOtherReceipts;
    double* receipts[] = {&r.RefundsOfMembersSpecialContributions, &r.CompensationReceipts,
                          &r.OtherLloydsNonSyndicateIncome, &r.AggregateSyndicateProfits, &r.SyndicateForeignTax,
                          &r.NetWithdrawalReleaseFromSpecialReserveFund, &r.StopLossRecoveries,
                          &r.RepaymentsOfForeignTaxPreviouslyAllowed};
    TLLoydsOutgoings& o = Lloyds().LloydsOutgoings;
    double* outgoings[] = {&o.StopLossPremiums, &o.BankGuaranteesLetterOfCreditFees, &o.AggregateSyndicateLosses,
                           &o.LloydsMembersAssociationsExpenses, &o.PersonalQuotaSharePremiums,
                           &o.EstateProtectionPlanPayments, &o.InterestOnLoansToFundUnderwriting,
                           &o.NetTransferToSpecialReserveFund, &o.MembersAgentProfitCommissionAndSalaries,
                           &o.AccountancyFees, &o.OtherLloydsExpenses};
    for (int k = 0; k < 8; ++k) *receipts[k] = 1 << (k + 12);
    for (int k = 0; k < 11; ++k) *outgoings[k] = 1 << k;
    TLLoydsDeductions& d = Lloyds().LloydsDeductions;
    d.USFederalIncomeTax = 1, d.CanadianFederalIncomeTax = 2, d.AdditionalPaymentsOfForeignTax = 4;
    Foreign().NonUKInterestForeignTaxDeducted = 8;
    EXPECT_EQ(E.TLLOYDS.TotalOtherReceipts(), 4096.0 * 255);
    EXPECT_EQ(E.TLLOYDS.TotalOutgoings(), 2047);
    // The foreign tax of the personal funds is also income of the funds.
    EXPECT_EQ(E.TLLOYDS.NetResultBeforeForeignTax(), 4096.0 * 255 + 8 - 2047);
    EXPECT_EQ(E.TLLOYDS.ForeignTaxPool(), 8 + 1 + 2 + (1 << 16) + 4);
    EXPECT_FALSE(E.TLLOYDS.ClaimsForeignTaxAsDeduction());
    // Only 1 claims: the answer is not a plain flag.
    d.ClaimingReliefForForeignTaxByDeduction = 2;
    EXPECT_FALSE(E.TLLOYDS.ClaimsForeignTaxAsDeduction());
    d.ClaimingReliefForForeignTaxByDeduction = 1;
    EXPECT_TRUE(E.TLLOYDS.ClaimsForeignTaxAsDeduction());
}

TEST_F(LloydsSteps, AnEmptySectionGivesNothing) {
    const engine::TLLOYDS& s = E.TLLOYDS;
    EXPECT_EQ(s.TotalIncomeFromPersonalFunds(), 0);
    EXPECT_EQ(s.NetProfit(), 0);
    EXPECT_EQ(s.TotalLoss(), 0);
    EXPECT_EQ(s.TaxableProfit(), 0);
    EXPECT_EQ(s.SummaryTotal(), 0);
    EXPECT_EQ(E.TLISHARES.TotalDividendIncome(), 0);
    EXPECT_EQ(E.TLIINTEREST.TotalUKInterest(), 0);
    EXPECT_EQ(E.TLIFOREIGN.TotalNonUKIncomeGross(), 0);
    EXPECT_EQ(E.TTaxPaid.LloydsTax(), 0);
}
