// Class 4 National Insurance: the profits of the businesses, partnership
// pages and Lloyd's after the adjustments entered, the band above the lower
// limit, the age exception, and the contributions joining the liability.
// Rates: C32 4,535 (lower limit), C33 25,365 (width of the band), C34 7%,
// C35 07/04/1936 (men), C36 07/04/1941 (women).
#include <functional>

#include "IncomeChain.h"
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

using docbuilder::TDocBuilder;

// A business whose taxable profit is its turnover.
TBusiness& AddBusiness(TDocBuilder& B, const char* Name, double Profit) {
    // Returns the business by reference so that a row can go on to set its BusinessNIC fields in
    // the same expression. It is a free function because the table's lambdas capture nothing and
    // are handed only a builder.
    TBusiness& b = B.Business(Name);
    b.BusinessIncome.Turnover = Profit;
    return b;
}

class Class4 : public steptest::StepTest {
protected:
    void SetUp() override {
        // The expected amounts below are literals worked out from these three rates. A fatal
        // failure in SetUp keeps the test body from running, so a changed rate shows up here once
        // and not as a string of wrong contributions.
        ASSERT_DOUBLE_EQ(E.TVaria.C32, 4535);
        ASSERT_DOUBLE_EQ(E.TVaria.C33, 25365);
        ASSERT_DOUBLE_EQ(E.TVaria.C34, 0.07);
    }
    TBusiness& Business(const char* Name, double Profit) { return AddBusiness(Builder(), Name, Profit); }
};

}  // namespace

// Each row builds a return of its own and follows it from the chargeable profits to the
// contributions at the rate, the amount due and the adjustments left to carry forward.
TEST_F(Class4, ProfitsAfterTheAdjustmentsAndTheBand) {
    struct TCase {
        const char* Name;
        std::function<void(TDocBuilder&)> Fill;
        double Chargeable, AtRate, CarriedForward;
    };
    const TCase cases[] = {
        {"profits at the lower limit", [](TDocBuilder& t) { AddBusiness(t, "A", 4535); }, 4535, 0, 0},
        // (10,000 - 4,535) x 7%.
        {"profits inside the band", [](TDocBuilder& t) { AddBusiness(t, "A", 10000); }, 10000, 382.55, 0},
        // Only the band's 25,365 bears 7%.
        {"profits above the band", [](TDocBuilder& t) { AddBusiness(t, "A", 4535 + 25365 + 1000); }, 30900, 1775.55, 0},
        // The deferred business adds no profit, but its 1,000 of adjustments
        // still come off the other's 10,000.
        {"a deferred business",
         [](TDocBuilder& t) {
             // The contributions fall on 10,000 - 1,000 = 9,000, and (9,000 - 4,535) x 7% =
             // 312.55.
             TBusiness& a = AddBusiness(t, "A", 20000);
             a.BusinessNIC.DefermentApplies = 1;
             a.BusinessNIC.CYOtherAdjustments = 1000;
             AddBusiness(t, "B", 10000);
         },
         9000, 312.55, 0},
        // A's 10,000 brought forward wipes its 8,000 only; B's 12,000 stands.
        {"brought forward above one business's profit",
         [](TDocBuilder& t) {
             // Amounts brought forward are held to the business that entered them: A comes to 0,
             // not to -2,000, so (12,000 - 4,535) x 7% = 522.55.
             AddBusiness(t, "A", 8000).BusinessNIC.AdjustmentsBroughtForward = 10000;
             AddBusiness(t, "B", 12000);
         },
         12000, 522.55, 0},
        {"current-year adjustments above the profits",
         [](TDocBuilder& t) { AddBusiness(t, "A", 6000).BusinessNIC.CYLossesFromOtherBusinesses = 7500; }, 0, 0, 1500},
        // Business 10,000; the page's 6,000 less its 1,000 change of basis;
        // Lloyd's 4,000 less 1,500 brought forward: 17,500.
        {"a business, a partnership page and Lloyd's",
         [](TDocBuilder& t) {
             AddBusiness(t, "A", 10000);
             TIndPartner& p = t.PartnershipPage("Smith & Co");
             p.ShareOfProfit = 5000;
             // The adjustment raises the page's taxable profit and is taken out again for Class 4,
             // so only the share of 5,000 counts. With 10,000 and Lloyd's 2,500 that makes 17,500,
             // and (17,500 - 4,535) x 7% = 907.55.
             p.AdjustmentOnTransitionFromCashAccounting = 1000;
             TLLoyds& l = t.Doc().Income.Lloyds;
             l.LloydsOtherReceipts.AggregateSyndicateProfits = 4000;
             l.LloydsDeductions.LloydsLossesBroughtForward = 1500;
         },
         17500, 907.55, 0},
        {"Lloyd's under the exception, a deferred page",
         [](TDocBuilder& t) {
             t.PartnershipPage("Smith & Co").ShareOfProfit = 9000;
             // Item 0 is the page named just above, because the first PartnershipPage call on a
             // builder fills the list's existing item.
             t.Doc().Income.PartnershipIncomeList[0]->DefermentApplies = 1;
             TLLoyds& l = t.Doc().Income.Lloyds;
             l.LloydsOtherReceipts.AggregateSyndicateProfits = 9000;
             l.LloydsDeductions.Class4NICExceptionOfDefermentApplies = 1;
         },
         0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReturn();
        c.Fill(Builder());
        // Reset comes after Fill because list totals are kept from their first reading until the
        // next Reset.
        E.Reset();
        const engine::TNICS& n = E.TNICS;
        ExpectMoney(n.ProfitsChargeableToClass4(), c.Chargeable, "ProfitsChargeableToClass4");
        ExpectMoney(n.Class4NICAtRate(), c.AtRate, "Class4NICAtRate");
        // No row enters a date of birth, and without one there is no age exception, so the amount
        // due equals the amount at the rate.
        ExpectMoney(n.Class4NICDue(), c.AtRate, "Class4NICDue");
        // Only the current-year excess is reported here: 7,500 against 6,000 leaves 1,500, while
        // the unused 2,000 brought forward by business A above leaves 0.
        ExpectMoney(n.AdjustmentsCarriedForward(), c.CarriedForward, "AdjustmentsCarriedForward");
    }
}

// The current-year amounts are 50 + 20 + 5 = 75, and the amounts brought forward, 300 + 200 + 1,
// bring the sum to 576. Lloyd's has no profit here, so its 1 brought forward counts in the 576 but
// lowers no chargeable profit.
TEST_F(Class4, AdjustmentsToProfitAddEverySource) {
    Business("A", 8000).BusinessNIC.AdjustmentsBroughtForward = 300;
    TIndPartner& p = Builder().PartnershipPage("Smith & Co");
    p.ShareOfProfit = 5000;
    p.AdjustmentsBroughtForward = 200;
    p.CYLossesFromOtherBusinesses = 50;
    p.CYOtherAdjustments = 20;
    Doc().Income.Lloyds.LloydsDeductions.CurrentYearLossesFromOtherBusinesses = 5;
    Doc().Income.Lloyds.LloydsDeductions.LloydsLossesBroughtForward = 1;
    E.Reset();
    EXPECT_EQ(E.TNICS.TotalCurrentYearAdjustments(), 75);
    EXPECT_EQ(E.TNICS.AdjustmentsToProfitForNIC(), 576);
    // 7,700 + 4,800 - 75.
    EXPECT_EQ(E.TNICS.ProfitsChargeableToClass4(), 12425);
}

// The limits are strict: a birth on the date itself gives no exception. The amount at the rate
// stays at 382.55 in every row, and only the amount due drops to 0.
TEST_F(Class4, AgeExceptionOnlyClearsTheAmountDue) {
    struct TCase {
        const char* Name;
        const char* Born;
        int Male, Female;
        bool Excepted;
    };
    const TCase cases[] = {
        {"a man born the day before C35", "06/04/1936", 1, 0, true},
        {"a man born on C35", "07/04/1936", 1, 0, false},
        {"a woman born the day before C36", "06/04/1941", 0, 1, true},
        {"a woman born on C36", "07/04/1941", 0, 1, false},
        {"neither sex", "01/01/1920", 0, 0, false},
        // The filing program computes without the review: no throw, no exception.
        {"an invalid date", "31/02/1930", 1, 0, false},
        {"no date", "", 0, 1, false},
    };
    // One business serves all the rows, since only the personal details change between them.
    Business("A", 10000);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPersonalDetails& p = Doc().PersonalDetails;
        p.DateOfBirth = c.Born;
        p.Male = c.Male;
        p.Female = c.Female;
        E.Reset();
        EXPECT_EQ(E.TNICS.AgeExceptionApplies(), c.Excepted);
        ExpectMoney(E.TNICS.Class4NICAtRate(), 382.55, "Class4NICAtRate");
        ExpectMoney(E.TNICS.Class4NICDue(), c.Excepted ? 0 : 382.55, "Class4NICDue");
    }
}

TEST_F(Class4, ListTotalsStayUntilTheNextReset) {
    TBusiness& a = Business("A", 10000);
    // This first reading is what stores the total, so the edit that follows would prove nothing
    // without it.
    EXPECT_EQ(E.TNICS.TotalBusinessChargeableProfits(), 10000);
    a.BusinessIncome.Turnover = 12000;
    EXPECT_EQ(E.TNICS.TotalBusinessChargeableProfits(), 10000);
    E.Reset();
    EXPECT_EQ(E.TNICS.TotalBusinessChargeableProfits(), 12000);
}

// Runs the whole chain, so the contributions are checked where they meet income tax: 188.00 +
// 788.70 = 976.70, and 976.70 + 382.55 = 1,359.25.
TEST(Class4Chain, ContributionsJoinTheLiability) {
    chain::TChain c;
    c.B.Person("10/10/1970");
    c.B.Business("Joinery").BusinessIncome.Turnover = 10000;
    c.Recompute();
    // Income tax on 10,000 - 4,535: 1,880 at 10% and 3,585 at 22%; Class 4
    // 382.55 on top.
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), 976.70, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxAndClass4(), 1359.25, 1e-6);
    // The return enters no tax already deducted, so the total due is the same figure.
    EXPECT_NEAR(c.E.TSUM.TotalTaxDue(), 1359.25, 1e-6);
}
