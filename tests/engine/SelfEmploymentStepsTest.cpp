// The self-employment steps: the expenses and capital allowances of a
// business, its account, the small-turnover test, and its taxable profit
// after overlap relief, averaging, the change of basis and losses brought
// forward. Rates: C4 06/04/2001, C5 05/04/2002, E4 365, C37 15000.
#include "StepTest.h"

#include "rtl/SysUtils.h"

namespace {

class SelfEmploymentSteps : public steptest::StepTest {
protected:
    void SetUp() override {
        ASSERT_EQ(E.TVaria.C4, rtl::EncodeDate(2001, 4, 6));
        ASSERT_EQ(E.TVaria.C5, rtl::EncodeDate(2002, 4, 5));
        ASSERT_EQ(E.TVaria.E4, 365);
        ASSERT_EQ(E.TVaria.C37, 15000);
    }
};

}  // namespace

// Each amount a distinct power of two, so a sum shows exactly which fields
// it took.
TEST_F(SelfEmploymentSteps, ExpensesAllowancesAndChargesTakeTheirFields) {
    TBusiness& b = Builder().Business("Joinery");
    TBusinessIncome& i = b.BusinessIncome;
    double* amounts[] = {&i.CostOfSalesEx, &i.ConstructionEx, &i.OtherDirectCostsEx, &i.EmployeeCostsEx,
                         &i.PremisesCostsEx, &i.RepairsEx, &i.GenAdminEx, &i.MotorEx, &i.TravelEx, &i.AdvertsEx,
                         &i.LegalEx, &i.BadDebtsEx, &i.InterestEx, &i.OtherFinanceEx, &i.DepreciationEx, &i.OtherEx};
    double* disallowed[] = {&i.CostOfSalesDis, &i.ConstructionDis, &i.OtherDirectCostsDis, &i.EmployeeCostsDis,
                            &i.PremisesCostsDis, &i.RepairsDis, &i.GenAdminDis, &i.MotorDis, &i.TravelDis,
                            &i.AdvertsDis, &i.LegalDis, &i.BadDebtsDis, &i.InterestDis, &i.OtherFinanceDis,
                            &i.DepreciationDis, &i.OtherDis};
    for (int k = 0; k < 16; ++k) {
        *amounts[k] = 1 << k;
        *disallowed[k] = (1 << k) * 65536.0;
    }
    TBusinessAllowance& a = b.BusinessAllowance;
    a.CapAllMotorCars = 1, a.CapAllOtherPlant = 2, a.CapAllAgriculture = 4, a.CapAllOther = 8;
    a.BalChaMotorCars = 16, a.BalChaOtherPlant = 32, a.BalChaAgriculture = 64, a.BalChaOther = 128;
    // Totals kept for the file only play no part.
    a.CapAllTotal = a.BalChaTotal = a.TotalDisallowableExpenses = a.TotalAdditions = 1e9;

    EXPECT_EQ(E.TBUSEXP.DirectCosts(b), 7);
    EXPECT_EQ(E.TBUSEXP.TotalExpenses(b), 65535 - 7);
    EXPECT_EQ(E.TBUSEXP.TotalOfAllExpenses(b), 65535);
    EXPECT_EQ(E.TBUSEXP.DisallowableExpenses(b), 65535 * 65536.0);
    EXPECT_EQ(E.TCAPITAL.TotalAllowances(b), 15);
    EXPECT_EQ(E.TCAPITAL.TotalBalancingCharges(b), 240);

    // Without a three-line total the allowable expenses are the itemised
    // ones less their disallowable parts; with one, that total alone.
    EXPECT_EQ(E.TBUSEXP.BelowLimitExpensesEntered(b), 0);
    EXPECT_EQ(E.TBUSEXP.AllowableExpenses(b), 65535 - 65535 * 65536.0);
    i.Expenses = 4000;
    EXPECT_EQ(E.TBUSEXP.BelowLimitExpensesEntered(b), 4000);
    EXPECT_EQ(E.TBUSEXP.AllowableExpenses(b), 4000);
}

TEST_F(SelfEmploymentSteps, BusinessThroughToItsTaxableProfit) {
    struct Case {
        const char* Name;
        double Turnover = 0, CostOfSales = 0, Overheads = 0, Disallowed = 0, ThreeLine = 0, Goods = 0,
               OtherIncomeProfits = 0, Charges = 0, Allowances = 0, Deductions = 0;
        double BasisAdjustment = 0, OverlapBF = 0, OverlapUsed = 0, Farmers = 0, Literary = 0, ChangeOfBasis = 0,
               LossBF = 0, OtherIncome = 0;
        // expected
        double Accounts = 0, AfterOverlap = 0, Net = 0, Loss = 0, LossUsed = 0, Taxable = 0;
    };
    const Case cases[] = {
        // Gross 60000 - 20000 = 40000; net 40000 + 700 - 10000 = 30700;
        // additions 500 + 1000 + 300; deductions 400 + 2000: 30100; with
        // the basis adjustment 30700.
        {.Name = "detailed accounts", .Turnover = 60000, .CostOfSales = 20000, .Overheads = 10000,
         .Disallowed = 1000, .Goods = 500, .OtherIncomeProfits = 700, .Charges = 300, .Allowances = 2000,
         .Deductions = 400, .BasisAdjustment = 600,
         .Accounts = 30100, .AfterOverlap = 30700, .Net = 30700, .Taxable = 30700},
        {.Name = "three-line expenses", .Turnover = 12000, .ThreeLine = 4000, .Allowances = 1000,
         .Accounts = 7000, .AfterOverlap = 7000, .Net = 7000, .Taxable = 7000},
        // Both sets of expenses are taken off: 12000 - 1000 - 400.
        {.Name = "itemised and three-line expenses", .Turnover = 12000, .Overheads = 1000, .ThreeLine = 400,
         .Accounts = 10600, .AfterOverlap = 10600, .Net = 10600, .Taxable = 10600},
        {.Name = "overlap relief", .Turnover = 10000, .OverlapBF = 5000, .OverlapUsed = 3000,
         .Accounts = 10000, .AfterOverlap = 7000, .Net = 7000, .Taxable = 7000},
        // 10000 - 2000 + 1000 + 1500.
        {.Name = "averaging and change of basis on a profit", .Turnover = 10000, .Farmers = -2000,
         .Literary = 1000, .ChangeOfBasis = 1500,
         .Accounts = 10000, .AfterOverlap = 10000, .Net = 10500, .Taxable = 10500},
        // A loss of 3000 after overlap relief is not set against the
        // averaging of 1000: the net profit is 1000, the loss stays 3000.
        {.Name = "loss after overlap relief and averaging", .Overheads = 2000, .OverlapUsed = 1000,
         .Farmers = 1000,
         .Accounts = -2000, .AfterOverlap = -3000, .Net = 1000, .Loss = 3000, .Taxable = 1000},
        {.Name = "loss, averaging and change of basis", .Overheads = 3000, .Literary = 400, .ChangeOfBasis = 600,
         .Accounts = -3000, .AfterOverlap = -3000, .Net = 1000, .Loss = 3000, .Taxable = 1000},
        // The adjustments together are below 0: the net profit is the
        // floored total, -3000 + 1000 - 1500.
        {.Name = "loss and adjustments below 0", .Overheads = 3000, .Farmers = 1000, .ChangeOfBasis = -1500,
         .Accounts = -3000, .AfterOverlap = -3000, .Net = 0, .Loss = 3000},
        {.Name = "loss with other business income", .Overheads = 3000, .Farmers = -500, .OtherIncome = 250,
         .Accounts = -3000, .AfterOverlap = -3000, .Net = 0, .Loss = 3000, .Taxable = 250},
        {.Name = "losses brought forward below the profit", .Turnover = 8000, .LossBF = 5000,
         .Accounts = 8000, .AfterOverlap = 8000, .Net = 8000, .LossUsed = 5000, .Taxable = 3000},
        {.Name = "losses brought forward above the profit", .Turnover = 8000, .LossBF = 12000,
         .Accounts = 8000, .AfterOverlap = 8000, .Net = 8000, .LossUsed = 8000, .Taxable = 0},
        {.Name = "losses brought forward and no profit", .Overheads = 1000, .LossBF = 5000, .OtherIncome = 700,
         .Accounts = -1000, .AfterOverlap = -1000, .Net = 0, .Loss = 1000, .LossUsed = 0, .Taxable = 700},
        // Pence taken from pence are exact, as 0.30 - 0.10 in binary is not.
        {.Name = "three-line expenses in pence", .Turnover = 0.30, .ThreeLine = 0.10,
         .Accounts = 0.20, .AfterOverlap = 0.20, .Net = 0.20, .Taxable = 0.20},
        {.Name = "losses brought forward in pence", .Turnover = 0.30, .LossBF = 0.10,
         .Accounts = 0.30, .AfterOverlap = 0.30, .Net = 0.30, .LossUsed = 0.10, .Taxable = 0.20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBusiness& b = NewReturn().Business("Joinery");
        TBusinessIncome& i = b.BusinessIncome;
        i.Turnover = c.Turnover;
        i.CostOfSalesEx = c.CostOfSales;
        i.GenAdminEx = c.Overheads;
        i.GenAdminDis = c.Disallowed;
        i.Expenses = c.ThreeLine;
        i.OtherIncomeProfits = c.OtherIncomeProfits;
        TBusinessAllowance& a = b.BusinessAllowance;
        a.GoodsEtc = c.Goods;
        a.BalChaOtherPlant = c.Charges;
        a.CapAllOtherPlant = c.Allowances;
        a.DeductionsFromNetProfit = c.Deductions;
        a.AdjustmentForProfitLoss = c.BasisAdjustment;
        a.OverlapProfitBF = c.OverlapBF;
        a.OverlapReliefUsed = c.OverlapUsed;
        a.AdjustmentFarmers = c.Farmers;
        a.AdjustmentLiterary = c.Literary;
        a.AdjustmentForTransitionFromCashAccounting = c.ChangeOfBasis;
        b.BusinessLosses.LossBroughtForward = c.LossBF;
        b.BusinessTaxableProfit.AnyOtherIncome = c.OtherIncome;

        const engine::TSELF& s = E.TSELF;
        EXPECT_EQ(E.TTURNOVER.AdjustedNetProfitLoss(b), c.Accounts);
        EXPECT_EQ(s.ProfitFromAccounts(b), c.Accounts);
        EXPECT_EQ(s.BasisPeriodProfit(b), c.Accounts + c.BasisAdjustment);
        EXPECT_EQ(s.ProfitAfterOverlapRelief(b), c.AfterOverlap);
        EXPECT_EQ(s.ProfitAfterAdjustments(b), c.AfterOverlap + c.Farmers + c.Literary + c.ChangeOfBasis);
        EXPECT_EQ(s.NetProfit(b), c.Net);
        EXPECT_EQ(s.AllowableLoss(b), c.Loss);
        EXPECT_EQ(s.LossesBroughtForwardUsed(b), c.LossUsed);
        EXPECT_EQ(s.ProfitAfterLossesBroughtForward(b), c.Taxable - c.OtherIncome);
        EXPECT_EQ(s.TaxableProfit(b), c.Taxable);
        EXPECT_EQ(s.OverlapProfitCarriedForward(b), c.OverlapBF - c.OverlapUsed);
        EXPECT_EQ(s.TotalTaxableProfits(), c.Taxable);
        EXPECT_EQ(s.TotalAllowableLosses(), c.Loss);
    }
}

TEST_F(SelfEmploymentSteps, TotalsAddEveryBusinessAndAFreshListGivesNothing) {
    EXPECT_EQ(E.TSELF.TotalTaxableProfits(), 0);
    EXPECT_EQ(E.TSELF.TotalAllowableLosses(), 0);
    EXPECT_EQ(E.TTURNOVER.BelowLimitNetProfitOrLoss(*Doc().Income.SelfEmployment.BusinessList[0]), 0);

    Builder().Business("Joinery").BusinessIncome.Turnover = 9000;
    Builder().Business("Haulage").BusinessIncome.GenAdminEx = 2500;   // a loss of 2500
    TBusiness& third = Builder().Business("Lettering");
    third.BusinessIncome.Turnover = 4000;
    third.BusinessTaxableProfit.AnyOtherIncome = 300;
    E.Reset();   // the changed return computed afresh, as every reader does
    // The loss of one business does not reduce the profit of another.
    EXPECT_EQ(E.TSELF.TotalTaxableProfits(), 9000 + 4300);
    EXPECT_EQ(E.TSELF.TotalAllowableLosses(), 2500);
}

// The limit is C37 scaled by the period's share of a year, plus 1, cut to
// whole pounds, and never above 2 x C37; receipts strictly below it are
// below the limit.
TEST_F(SelfEmploymentSteps, TurnoverLimitScalesWithTheAccountingPeriod) {
    struct Case {
        const char* Name;
        const char *Start, *End;
        double Receipts;
        rtl::TDateTime ExpectedStart, ExpectedEnd;
        double Days, Limit;
        bool Below;
    };
    const rtl::TDateTime c4 = rtl::EncodeDate(2001, 4, 6), c5 = rtl::EncodeDate(2002, 4, 5);
    const Case cases[] = {
        // Trunc(15000 + 1): receipts of exactly 15000 in a whole year are
        // below the limit, 15001 are not.
        {"whole year at 15000", "06/04/2001", "05/04/2002", 15000, c4, c5, 365, 15001, true},
        {"whole year at the limit", "06/04/2001", "05/04/2002", 15001, c4, c5, 365, 15001, false},
        {"calendar year", "01/01/2001", "31/12/2001", 15000, rtl::EncodeDate(2001, 1, 1),
         rtl::EncodeDate(2001, 12, 31), 365, 15001, true},
        // 183 / 365 x 15000 + 1 = 7521.55.
        {"half a year below", "06/04/2001", "05/10/2001", 7520, c4, rtl::EncodeDate(2001, 10, 5), 183, 7521, true},
        {"half a year at the limit", "06/04/2001", "05/10/2001", 7521, c4, rtl::EncodeDate(2001, 10, 5), 183, 7521,
         false},
        // 548 / 365 x 15000 + 1 = 22521.55.
        {"eighteen months", "06/04/2001", "05/10/2002", 22520, c4, rtl::EncodeDate(2002, 10, 5), 548, 22521, true},
        // 1096 days (29/02/2000 among them) would give 45042: capped at 30000.
        {"three years", "06/04/1999", "05/04/2002", 29999, rtl::EncodeDate(1999, 4, 6), c5, 1096, 30000, true},
        {"three years at the cap", "06/04/1999", "05/04/2002", 30000, rtl::EncodeDate(1999, 4, 6), c5, 1096, 30000,
         false},
        // Dates that are not valid dates stand for the tax year's own.
        {"blank dates", "", "", 15000, c4, c5, 365, 15001, true},
        {"blank date masks", "  /  /    ", "  /  /    ", 15000, c4, c5, 365, 15001, true},
        {"zero dates", "30/12/1899", "30/12/1899", 15000, c4, c5, 365, 15001, true},
        {"a day that does not exist", "31/02/2001", "05/04/2002", 15000, c4, c5, 365, 15001, true},
        {"an end that is not a date", "06/10/2001", "31/13/2002", 100, rtl::EncodeDate(2001, 10, 6), c5, 182, 7480,
         true},
        {"text", "April", "end of year", 15000, c4, c5, 365, 15001, true},
        // An end before the start: no lower bound, so nothing is below the
        // limit: Trunc(-363 / 365 x 15000 + 1).
        {"end before start", "05/04/2002", "06/04/2001", 0, c5, c4, -363, -14916, false},
    };
    TBusiness& b = Builder().Business("Joinery");
    b.BusinessAllowance.BalChaOtherPlant = 50;
    b.BusinessAllowance.CapAllOtherPlant = 700;
    b.BusinessIncome.Expenses = 1200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        b.BusinessDetails.StartAccounts = c.Start;
        b.BusinessDetails.EndAccounts = c.End;
        // The receipts in three parts, all of which count.
        b.BusinessIncome.Turnover = c.Receipts - 30;
        b.BusinessIncome.OtherIncomeProfits = 20;
        b.BusinessAllowance.GoodsEtc = 10;
        const engine::TTURNOVER& t = E.TTURNOVER;
        EXPECT_EQ(t.ReceiptsForLimitTest(b), c.Receipts);
        EXPECT_EQ(t.AccountsStartDate(b), c.ExpectedStart);
        EXPECT_EQ(t.AccountsEndDate(b), c.ExpectedEnd);
        EXPECT_EQ(t.AccountingPeriodDays(b), c.Days);
        EXPECT_EQ(t.TurnoverLimit(b), c.Limit);
        // Below the limit: receipts with the balancing charges, the
        // three-line expenses with the capital allowances; else all 0.
        EXPECT_EQ(t.BelowLimitTurnover(b), c.Below ? c.Receipts + 50 : 0);
        EXPECT_EQ(t.BelowLimitExpenses(b), c.Below ? 1900 : 0);
        EXPECT_EQ(t.BelowLimitNetProfitOrLoss(b), c.Below ? c.Receipts + 50 - 1900 : 0);
    }
    // A whole year is exactly 1, with no division.
    b.BusinessDetails.StartAccounts = "06/04/2001";
    b.BusinessDetails.EndAccounts = "05/04/2002";
    EXPECT_EQ(E.TTURNOVER.PeriodYearFraction(b), 1);
    EXPECT_EQ(E.TTURNOVER.ScaledTurnoverLimit(b), 15001);
}
