// The trading steps of the partnership return on the installed rates: a
// three-line accounts limit of 15,000 ("C37") for a year of 365 days
// ("E4") running 06/04/2001 to 05/04/2002 ("C4", "C5").
#include "StepTest.h"

#include <functional>

using steptest::ExpectMoney;

namespace {

// Checks the trading steps of a partnership trade against figures worked by hand. SetUp first
// confirms the rates behind those figures. Each test then fills a trade from Trade() and reads the
// step objects of the engine, from the sums of expenses and allowances up to the adjusted profit
// and its split into profit or loss. The tests read the steps straight after setting fields, with
// no reset between cases, so a changed field must show in the next call.
class PartnershipTrading : public steptest::StepTest {
protected:
    // The expected figures below are literals worked from these rates, so other rates would make
    // them meaningless. A failed ASSERT in SetUp keeps the test body from running, which leaves
    // one clear failure instead of many wrong amounts.
    void SetUp() override {
        ASSERT_DOUBLE_EQ(E.TVaria.C37, 15000);
        ASSERT_EQ(E.TVaria.E4, 365);
        ASSERT_EQ(E.TVaria.C4, engine::DateOf("06/04/2001"));
        ASSERT_EQ(E.TVaria.C5, engine::DateOf("05/04/2002"));
    }

    // The loops call this once per case and count on a trade with no amounts in it, so that
    // nothing from an earlier case reaches the next sums.
    TTrade& Trade() { return Builder().PartnershipTrade("Builders"); }
};

}  // namespace

TEST_F(PartnershipTrading, TurnoverLimitFollowsTheAccountingPeriod) {
    // Days counts both the first and the last day, so 06/04/2001 to 05/10/2001 is 183 and an end
    // one day before the start is 0. Threshold is the whole-pound limit after the cap.
    struct Case {
        const char* Name;
        const char* Start;
        const char* End;
        double Days, Threshold;
    };
    // The limit is Trunc(days / 365 x 15,000 + 1), at most 30,000. A blank or impossible date
    // gives way to the matching end of the tax year. Trunc cuts towards zero, so -163.38 becomes
    // -163, where rounding down would give -164.
    const Case cases[] = {
        // Trunc(15,000 + 1).
        {"the tax year", "06/04/2001", "05/04/2002", 365, 15001},
        {"a calendar year", "01/01/2001", "31/12/2001", 365, 15001},
        // Trunc(183 / 365 x 15,000 + 1) = Trunc(7,521.55).
        {"half a year", "06/04/2001", "05/10/2001", 183, 7521},
        // 366 days: Trunc(15,041.10 + 1).
        {"a year and a day", "06/04/2001", "06/04/2002", 366, 15042},
        // 1,096 days would give 45,042: capped at twice the limit.
        {"three years", "06/04/1999", "05/04/2002", 1096, 30000},
        {"blank dates", "", "", 365, 15001},
        {"blank date masks", "  /  /    ", "  /  /    ", 365, 15001},
        {"dates that do not exist", "31/02/2001", "30/02/2002", 365, 15001},
        // An end from the tax year: 01/01/2002 to 05/04/2002 is 95 days,
        // Trunc(3,904.11 + 1).
        {"a valid start and no end", "01/01/2002", "", 95, 3905},
        // No lower bound: the same day gives Trunc(0 + 1); five days before
        // the start, Trunc(-4 / 365 x 15,000 + 1) = Trunc(-163.38).
        {"ending the day before it starts", "06/04/2001", "05/04/2001", 0, 1},
        {"ending before it starts", "06/04/2001", "01/04/2001", -4, -163},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTrade& t = Trade();
        t.AccountingPeriodStart = c.Start;
        t.AccountingPeriodEnd = c.End;
        const engine::TPARTTURN& s = E.TPARTTURN;
        EXPECT_EQ(s.PeriodDays(t), c.Days);
        EXPECT_EQ(s.TurnoverThreshold(t), c.Threshold);
        // The cap can only lower the prorated figure: three years give 30,000 against 45,042. In
        // the last case this also needs a prorated figure of at least -163, so the uncut -163.38
        // would fail.
        EXPECT_LE(s.TurnoverThreshold(t), s.ProratedThreshold(t));
        // The fraction must be exactly 1 for 365 days, whether the dates were entered or filled in
        // from the tax year.
        if (c.Days == 365) {
            EXPECT_EQ(s.PeriodFraction(t), 1);
        }
    }
}

// Three-line accounts are filled only while the receipts (turnover, other
// income and goods taken) are below the limit; receipts equal to it need
// the full accounts and the three-line figures are 0.
TEST_F(PartnershipTrading, ThreeLineAccountsBelowTheLimit) {
    struct Case {
        const char* Name;
        double Turnover, OtherIncome, GoodsTaken;
        bool Below;
    };
    // No dates are set on these trades, so the period is the tax year and the limit 15,001.
    // Receipts of 15,000.99 are still below it, while 15,001 is not.
    const Case cases[] = {
        {"receipts of exactly the year's limit", 15000, 0, 0, true},
        {"receipts a penny under the prorated limit", 14000, 1000, 0.99, true},
        {"receipts equal to the prorated limit", 14000, 1000, 1, false},
        {"receipts above the limit", 20000, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTrade& t = Trade();
        t.Turnover = c.Turnover;
        t.OtherIncomeProfits = c.OtherIncome;
        t.GoodsTaken = c.GoodsTaken;
        // Balancing charges of 300 add to the three-line income, though they are not receipts and
        // do not count towards the limit.
        t.BalMotorCars = 300;
        // Capital allowances join the three-line expenses in the deductions: 1,200 + 4,000 =
        // 5,200.
        t.CapOtherPlant = 1200;
        t.OverallTotalExpenses = 4000;
        const engine::TPARTTURN& s = E.TPARTTURN;
        const double receipts = c.Turnover + c.OtherIncome + c.GoodsTaken;
        EXPECT_EQ(s.TurnoverAndOtherIncome(t), receipts);
        EXPECT_EQ(s.ShortAccountsIncome(t), c.Below ? receipts + 300 : 0);
        EXPECT_EQ(s.ShortAccountsDeductions(t), c.Below ? 5200 : 0);
        // For receipts of 15,000 this is 15,000 + 300 - 5,200 = 10,100. At or above the limit the
        // profit is 0, not a loss of the deductions.
        ExpectMoney(s.ShortAccountsProfit(t), c.Below ? receipts + 300 - 5200 : 0, "ShortAccountsProfit");
    }
}

// A trade worked by hand, then with each form of expenses added.
TEST_F(PartnershipTrading, AdjustedProfit) {
    auto fill = [](TTrade& t) {
        t.Turnover = 50000;
        t.CostOfSales = 10000;
        t.ConstructionIndustryCosts = 1000;
        t.OtherDirectCosts = 500;              // gross profit 38,500
        t.OtherIncomeProfits = 1500;           // 40,000
        t.EmployeeCosts = 8000;
        t.MotorExpenses = 2500;
        t.OtherExpenses = 1500;                // overheads 12,000: net profit 28,000
        t.GoodsTaken = 300;
        // The whole motor cost of 2,500 has already been taken off as an overhead, and the 500
        // disallowed is added back here. Additions are 300 + 700 + 1,000 = 2,000.
        t.DisMotorExpenses = 500;
        t.DisOtherExpenses = 200;
        t.BalOtherPlant = 1000;                // additions 2,000: 30,000 before deductions
        t.CapMotorCars = 1000;
        t.CapOtherPlant = 1500;
        t.DeductionsFromNetProfit = 500;       // deductions 3,000
    };
    TTrade& t = Trade();
    fill(t);
    const engine::TPARTTURN& s = E.TPARTTURN;
    EXPECT_EQ(s.GrossProfit(t), 38500);
    EXPECT_EQ(s.GrossProfitAndOtherIncome(t), 40000);
    EXPECT_EQ(s.NetProfit(t), 28000);
    EXPECT_EQ(s.AdditionsToNetProfit(t), 2000);
    EXPECT_EQ(s.ProfitBeforeDeductions(t), 30000);
    EXPECT_EQ(s.TotalDeductions(t), 3000);
    EXPECT_EQ(s.AdjustedProfit(t), 27000);
    EXPECT_EQ(E.TPARTTRADE.Profit(t), 27000);
    EXPECT_EQ(E.TPARTTRADE.Loss(t), 0);

    // Itemised expenses of 1,000 more and a three-line total of 400: both
    // are subtracted.
    t.Repairs = 1000;
    // The turnover of 50,000 is far above the limit, yet the three-line total still counts here:
    // 27,000 - 1,000 - 400 = 25,600.
    t.OverallTotalExpenses = 400;
    EXPECT_EQ(s.AdjustedProfit(t), 25600);
    // A negative three-line figure is not subtracted (nor added).
    t.OverallTotalExpenses = -400;
    // The repairs of 1,000 are still in place, so the result is 27,000 - 1,000.
    EXPECT_EQ(s.AdjustedProfit(t), 26000);

    // ProfitOrLoss keeps its sign, while Profit and Loss are both 0 or more and at most one of
    // them is above 0: -2,500 gives a profit of 0 and a loss of 2,500.
    struct Result {
        const char* Name;
        std::function<void(TTrade&)> Set;
        double ProfitOrLoss, Profit, Loss;
    };
    const Result results[] = {
        {"nothing entered", [](TTrade&) {}, 0, 0, 0},
        {"a loss", [](TTrade& x) {
             x.Turnover = 1000;
             x.PremisesCosts = 3500;
         }, -2500, 0, 2500},
        {"a profit", [](TTrade& x) { x.Turnover = 1000.5; }, 1000.5, 1000.5, 0},
    };
    for (const Result& r : results) {
        SCOPED_TRACE(r.Name);
        TTrade& x = Trade();
        r.Set(x);
        EXPECT_EQ(E.TPARTTRADE.ProfitOrLoss(x), r.ProfitOrLoss);
        EXPECT_EQ(E.TPARTTRADE.Profit(x), r.Profit);
        EXPECT_EQ(E.TPARTTRADE.Loss(x), r.Loss);
        EXPECT_EQ(E.TPARTTOTALS.TradeProfit(x), r.Profit);
        EXPECT_EQ(E.TPARTTOTALS.TradeLoss(x), r.Loss);
    }
}

// Each expense heading, allowance and charge lands in exactly its own sums.
TEST_F(PartnershipTrading, EachHeadingCountsInItsOwnSums) {
    enum Kind { Direct, Overhead, Disallowable, Capital, Balancing };
    struct Field {
        // A pointer to member lets one loop set each field in turn, which works only for fields of
        // type double.
        double TTrade::*Member;
        Kind Of;
    };
    // The table is kept by hand, so a heading added to TTrade is tested only once it has a row
    // here with its kind.
    const Field fields[] = {
        {&TTrade::CostOfSales, Direct},
        {&TTrade::ConstructionIndustryCosts, Direct},
        {&TTrade::OtherDirectCosts, Direct},
        {&TTrade::EmployeeCosts, Overhead},
        {&TTrade::PremisesCosts, Overhead},
        {&TTrade::Repairs, Overhead},
        {&TTrade::GeneralAdminExpenses, Overhead},
        {&TTrade::MotorExpenses, Overhead},
        {&TTrade::TravelAndSubsistence, Overhead},
        {&TTrade::Advertising, Overhead},
        {&TTrade::Legal, Overhead},
        {&TTrade::BadDebts, Overhead},
        {&TTrade::Interest, Overhead},
        {&TTrade::OtherFinanceCharges, Overhead},
        {&TTrade::DepreciationLossProfitOnSale, Overhead},
        {&TTrade::OtherExpenses, Overhead},
        {&TTrade::DisCostOfSales, Disallowable},
        {&TTrade::DisConstructionIndustryCosts, Disallowable},
        {&TTrade::DisOtherDirectCosts, Disallowable},
        {&TTrade::DisEmployeeCosts, Disallowable},
        {&TTrade::DisPremisesCosts, Disallowable},
        {&TTrade::DisRepairs, Disallowable},
        {&TTrade::DisGeneralAdminExpenses, Disallowable},
        {&TTrade::DisMotorExpenses, Disallowable},
        {&TTrade::DisTravelAndSubsistence, Disallowable},
        {&TTrade::DisAdvertising, Disallowable},
        {&TTrade::DisLegal, Disallowable},
        {&TTrade::DisBadDebts, Disallowable},
        {&TTrade::DisInterest, Disallowable},
        {&TTrade::DisOtherFinanceCharges, Disallowable},
        {&TTrade::DisDepreciationLossProfitOnSale, Disallowable},
        {&TTrade::DisOtherExpenses, Disallowable},
        {&TTrade::CapMotorCars, Capital},
        {&TTrade::CapOtherPlant, Capital},
        {&TTrade::CapAgricultural, Capital},
        {&TTrade::CapOther, Capital},
        {&TTrade::BalMotorCars, Balancing},
        {&TTrade::BalOtherPlant, Balancing},
        {&TTrade::BalAgricultural, Balancing},
        {&TTrade::BalOther, Balancing},
    };
    // The rows carry no names, so a failure is traced by position counted from 0: 16 is
    // DisCostOfSales.
    int index = 0;
    for (const Field& f : fields) {
        SCOPED_TRACE(index++);
        TTrade& t = Trade();
        // The field is the only amount in the trade. A sum that missed it would give 0, and one
        // that counted it twice would give 14.
        t.*f.Member = 7;
        EXPECT_EQ(E.TPARTEXP.DirectCosts(t), f.Of == Direct ? 7 : 0);
        EXPECT_EQ(E.TPARTEXP.OverheadExpenses(t), f.Of == Overhead ? 7 : 0);
        EXPECT_EQ(E.TPARTEXP.OverheadExpensesTotal(t), f.Of == Overhead ? 7 : 0);
        EXPECT_EQ(E.TPARTEXP.TotalExpenses(t), f.Of == Direct || f.Of == Overhead ? 7 : 0);
        EXPECT_EQ(E.TPARTEXP.DisallowableExpenses(t), f.Of == Disallowable ? 7 : 0);
        EXPECT_EQ(E.TPARTCAPT.CapitalAllowances(t), f.Of == Capital ? 7 : 0);
        EXPECT_EQ(E.TPARTCAPT.BalancingCharges(t), f.Of == Balancing ? 7 : 0);
        // A cost or an allowance lowers the profit, the rest raises it.
        const bool lowers = f.Of == Direct || f.Of == Overhead || f.Of == Capital;
        // A disallowable amount raises the profit by 7 even though its matching cost is 0: it is
        // not held down to the cost entered.
        EXPECT_EQ(E.TPARTTURN.AdjustedProfit(t), lowers ? -7 : 7);
    }
}
