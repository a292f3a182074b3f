// Trading income in the whole return: the choice of the business that bears
// Class 4 among real profits, and a business, a partnership page and
// Lloyd's through income sorting, tax paid and notional tax, at 2001-02
// rates.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// A business whose taxable profit is its turnover.
TBusiness& Business(TChain& c, const char* Name, double Profit) {
    TBusiness& b = c.B.Business(Name);
    b.BusinessIncome.Turnover = Profit;
    return b;
}

// A partnership page whose trading profit is its share of profit; a
// dividend share makes it a full page.
TIndPartner& Page(TChain& c, const char* Name, double Profit, bool Full = false) {
    TIndPartner& p = c.B.PartnershipPage(Name);
    p.ShareOfProfit = Profit;
    if (Full) p.DividendShare = 90;
    return p;
}

// Lloyd's with a profit of its syndicates, before the foreign tax.
void Lloyds(TChain& c, double Profit, double ForeignTaxByDeduction = 0) {
    TLLoyds& l = c.Doc.Income.Lloyds;
    l.LloydsOtherReceipts.AggregateSyndicateProfits = Profit;
    l.LloydsDeductions.USFederalIncomeTax = ForeignTaxByDeduction;
    l.LloydsDeductions.ClaimingReliefForForeignTaxByDeduction = ForeignTaxByDeduction > 0 ? 1 : 0;
}

}  // namespace

TEST(TradingChain, Class4GoesToTheLargestProfitOfABusinessAPageOrLloyds) {
    {
        SCOPED_TRACE("a full partnership page beats the business and Lloyd's");
        TChain c;
        Business(c, "Joinery", 12000);
        Page(c, "Smith & Co", 9000);
        Page(c, "Jones Partners", 14500, true).AmountsNeeded = 500;   // 15000 with the amounts
        Lloyds(c, 14900);
        c.Recompute();
        const TBusinessNIC& r = c.E.FindClass4Business();
        EXPECT_EQ(r.Name, "Jones Partners");
        EXPECT_EQ(r.Profit, 15000);
        EXPECT_EQ(r.Index, 1);
        EXPECT_TRUE(r.IsPartnership);
        EXPECT_FALSE(r.IsLloyds);
        EXPECT_TRUE(r.FullPartnershipPages);
    }
    {
        // Lloyd's competes with its net profit, before the foreign tax it
        // deducts (its taxable profit is 14000).
        SCOPED_TRACE("Lloyd's beats a short partnership page");
        TChain c;
        Business(c, "Joinery", 12000);
        Page(c, "Smith & Co", 15000);
        Lloyds(c, 15000.01, 1000.01);
        c.Recompute();
        const TBusinessNIC& r = c.E.FindClass4Business();
        EXPECT_EQ(r.Name, "Lloyds");
        EXPECT_EQ(r.Profit, 15000.01);
        EXPECT_EQ(r.Index, 0);
        EXPECT_FALSE(r.IsPartnership);
        EXPECT_TRUE(r.IsLloyds);
        EXPECT_FALSE(r.FullPartnershipPages);
        EXPECT_NEAR(c.E.TLLOYDS.TaxableProfit(), 14000, 1e-9);
    }
    {
        // The business's other income counts; the page ties it.
        SCOPED_TRACE("a tie keeps the earlier candidate");
        TChain c;
        Business(c, "Joinery", 9000).BusinessTaxableProfit.AnyOtherIncome = 1000;
        Page(c, "Smith & Co", 10000, true);
        Lloyds(c, 10000);
        c.Recompute();
        const TBusinessNIC& r = c.E.FindClass4Business();
        EXPECT_EQ(r.Name, "Joinery");
        EXPECT_EQ(r.Profit, 10000);
        EXPECT_EQ(r.Index, 0);
        EXPECT_FALSE(r.IsPartnership);
        EXPECT_FALSE(r.IsLloyds);
    }
    {
        SCOPED_TRACE("two businesses of one name");
        TChain c;
        Business(c, "Joinery", 5000);
        Business(c, "Joinery", 8000);
        c.Recompute();
        const TBusinessNIC& r = c.E.FindClass4Business();
        EXPECT_EQ(r.Name, "Joinery");
        EXPECT_EQ(r.Index, 1);
        EXPECT_EQ(r.Profit, 8000);
    }
    {
        SCOPED_TRACE("nothing but losses");
        TChain c;
        Business(c, "Joinery", 0).BusinessIncome.GenAdminEx = 3000;
        Page(c, "Smith & Co", 0, true).AllowableLoss = 2000;
        c.Doc.Income.Lloyds.LloydsOutgoings.AccountancyFees = 700;
        c.Recompute();
        EXPECT_EQ(c.E.TSELF.TotalAllowableLosses(), 3000);
        EXPECT_EQ(c.E.TPARTPROFIT.TotalAllowableLoss(), 2000);
        EXPECT_EQ(c.E.TLLOYDS.TotalLoss(), 700);
        const TBusinessNIC& r = c.E.FindClass4Business();
        EXPECT_EQ(r.Name, "");
        EXPECT_EQ(r.Index, -1);
        EXPECT_EQ(r.Profit, 0);
        EXPECT_FALSE(r.IsPartnership);
        EXPECT_FALSE(r.IsLloyds);
        EXPECT_FALSE(r.FullPartnershipPages);
    }
}

// Born 1960 (allowance 4,535).
//   business      30000 - 10000 cost of sales                       20000
//   page          trading 6000, untaxed UK 600, other taxed 500 - 100: 7000 trading income;
//                 savings 1000 taxed (200 deducted) + 500 untaxed; dividends 900;
//                 notional tax 30
//   Lloyd's       syndicates 4000 + dividends 900 net (1000) + interest 800 net (1000, 200 tax):
//                 taxable 6000, of which 1000 dividend part
TEST(TradingChain, BusinessPartnershipAndLloydsThroughSortingTaxPaidAndNotionalTax) {
    TChain c;
    c.B.Person("10/10/1960");
    TBusiness& b = Business(c, "Joinery", 30000);
    b.BusinessIncome.CostOfSalesEx = 10000;
    b.BusinessTaxableProfit.DeductionsMadeByContractors = 1800;
    TIndPartner& p = Page(c, "Smith & Co", 6000);
    p.PIUTOtherUKAllocatedIncome = 600;
    p.OTIShare = 500;
    p.OTITaxNoTCR = 100;
    p.SIShare = 1000;
    p.TAPShareOtherTaxDeducted = 200;
    p.PIUTUKSavingsAllocatedIncome = 500;
    p.DividendShare = 900;
    p.TAPShareNotionalIncomeTax = 30;
    Lloyds(c, 4000);
    TLloydsPersonalFunds& funds = c.Doc.Income.Lloyds.LloydsPersonalFunds;
    funds.LloydsSharesAndUnitTrusts.TotalLloydsDividends = 900;
    funds.LloydsInterest.InterestPaidNetTotal = 800;
    c.Recompute();

    const engine::TSORTINC& s = c.E.TSORTINC;
    EXPECT_DOUBLE_EQ(s.SelfEmploymentTotal(), 20000);
    EXPECT_NEAR(s.LloydsNonSavingsIncome(), 5000, 1e-9);
    EXPECT_NEAR(s.LloydsNonRepayablePart(), 1000, 1e-9);
    EXPECT_NEAR(s.LloydsIncome(), 6000, 1e-9);
    EXPECT_DOUBLE_EQ(s.PartnershipTradingIncome(), 7000);
    EXPECT_DOUBLE_EQ(s.PartnershipSavingsIncome(), 1500);
    EXPECT_DOUBLE_EQ(s.PartnershipDividendIncome(), 900);
    EXPECT_DOUBLE_EQ(s.PartnershipIncome(), 9400);
    EXPECT_NEAR(s.NonSavingsIncome(), 32000, 1e-9);
    EXPECT_DOUBLE_EQ(s.SavingsIncome(), 1500);
    EXPECT_DOUBLE_EQ(s.DividendIncome(), 900);
    EXPECT_NEAR(s.NonRepayableTaxIncome(), 1000, 1e-9);
    EXPECT_NEAR(s.TotalIncome(), 35400, 1e-9);
    // The allowance comes off the non-savings income.
    EXPECT_NEAR(c.E.TSETOFFDEDS.TaxableNonSavingsIncome(), 27465, 1e-9);
    EXPECT_NEAR(c.E.TSETOFFDEDS.TotalTaxableIncome(), 30865, 1e-9);

    const engine::TTaxPaid& t = c.E.TTaxPaid;
    EXPECT_DOUBLE_EQ(t.SelfEmploymentTax(), 1800);
    EXPECT_NEAR(t.LloydsTax(), 200, 1e-9);
    EXPECT_DOUBLE_EQ(t.PartnershipTax(), 200);

    // Notional tax: the partnership's 30 is 10% of 300 of dividends, all
    // taxable; the Lloyd's dividend part of 1000 carries its credit of 100.
    const engine::TNOTTAX& n = c.E.TNOTTAX;
    EXPECT_NEAR(n.PartnershipNotionalIncome(), 300, 1e-9);
    EXPECT_NEAR(n.NotionalTaxOnDividends(), 30, 1e-9);
    EXPECT_NEAR(n.TaxableLloydsDividendPart(), 1000, 1e-9);
    EXPECT_NEAR(n.LloydsNotionalCredit(), 0, 1e-9);
    EXPECT_NEAR(n.NonRepayableCredits(), 30, 1e-9);
    EXPECT_NEAR(n.LloydsDividendCredit(), 100, 1e-9);
    EXPECT_NEAR(n.DividendsWithTaxCredit(), 900, 1e-9);
    EXPECT_NEAR(n.DividendTaxCredits(), 90 + 100, 1e-9);

    // The business bears Class 4.
    const TBusinessNIC& r = c.E.FindClass4Business();
    EXPECT_EQ(r.Name, "Joinery");
    EXPECT_EQ(r.Profit, 20000);
}
