// The income steps of the partnership return on the installed rates: F8
// 0.80 (net interest), H7 0.90 (net dividend), C7 0.10 (dividend rate).
#include "StepTest.h"

#include <functional>

using steptest::ExpectMoney;

namespace {

// Checks the partnership income steps from entries to figures. A test writes amounts into the
// partnership part of the current return through the accessors, then reads steps of the engine E,
// which work from that return, and often the matching TPARTTOTALS column too. Table-driven tests
// call NewReturn() before each case, so entries of one case do not reach the next. The expected
// figures are worked out by hand at fixed rates, which SetUp checks first. The accessors are
// public because the lambdas in the tables reach them through a PartnershipIncome&, which
// protected access from a derived test class would not allow.
class PartnershipIncome : public steptest::StepTest {
protected:
    // A failed ASSERT here stops the test before its body runs, so a changed rate shows up as one
    // clear failure instead of many wrong amounts.
    void SetUp() override {
        // Net interest is divided by this rate: 800 / 0.80 = 1,000, which leaves 200 of tax.
        ASSERT_DOUBLE_EQ(E.TVaria.F8, 0.80);
        // Dividends are divided by this rate: 900 / 0.90 = 1,000, which leaves a credit of 100.
        ASSERT_DOUBLE_EQ(E.TVaria.H7, 0.90);
        // Gives the notional tax on non-qualifying distributions, taken on the amount itself:
        // 1,000 * 0.10 = 100.
        ASSERT_DOUBLE_EQ(E.TVaria.C7, 0.10);
    }

public:
    // The parts of the partnership return the cases fill.
    TPartnershipProperty& Property() { return Doc().Partnership.PartnershipProperty; }
    TPForeign& Foreign() { return Doc().Partnership.Foreign; }
    TPInterest& Interest() { return Doc().Partnership.PartnershipSavings.PartnershipInterest; }
    // Holds both the interest units and the dividend units, so its entries feed TPARTINTEREST as
    // well as TPARTDIVIDENDS.
    TPUnitTrusts& UnitTrusts() { return Doc().Partnership.PartnershipSavings.PartnershipUnitTrusts; }
    TPDividends& Dividends() { return Doc().Partnership.PartnershipSavings.PartnershipDividends; }
    TPOtherIncome& OtherIncome() { return Doc().Partnership.PartnershipSavings.PartnershipSavingsOtherIncome; }
};

}  // namespace

// With nothing entered each step read here gives exactly 0 and asks for no savings pages, so an
// untouched partnership adds nothing to the return.
TEST_F(PartnershipIncome, EmptyPartnership) {
    EXPECT_EQ(E.TPARTHOLLETS.ProfitOrLoss(), 0);
    EXPECT_EQ(E.TPARTOTHERRENTALS.ProfitOrLoss(), 0);
    EXPECT_EQ(E.TPARTFOREIGNPROPERTY.NetResult(), 0);
    EXPECT_EQ(E.TPARTFOREIGNNOUKTAX.TotalForeignTax(), 0);
    EXPECT_EQ(E.TPARTINTEREST.TotalSavingsIncome(), 0);
    EXPECT_FALSE(E.TPARTINTEREST.SavingsPagesNeeded());
    EXPECT_EQ(E.TPARTDIVIDENDS.TotalGross(), 0);
}

TEST_F(PartnershipIncome, HolidayLettingsAndOtherProperty) {
    // Set fills the property entries of a new return; the numbers after it are the expected step
    // results, holiday lettings first and other property second.
    struct Case {
        const char* Name;
        std::function<void(TPartnershipProperty&)> Set;
        // The result is signed, while profit and loss split it into two amounts of 0 or more: a
        // result of -2,000 gives profit 0 and loss 2,000.
        double HolidayExpenses, HolidayResult, HolidayProfit, HolidayLoss;
        // OtherTotalIncome already includes the holiday profit. OtherResult is signed, so a loss
        // stays negative here.
        double OtherExpenses, OtherTotalIncome, OtherResult;
    };
    const Case cases[] = {
        // Holidays: 10,000 - 3,000 + (200 + 300) - 1,500 = 6,000. Other:
        // 5,000 + 6,000 + 1,000 + 500 = 12,500 income; 12,500 - 2,000 +
        // (100 + 200) - (300 + 400) = 10,100.
        {"both kinds with itemised expenses",
         [](TPartnershipProperty& p) {
             p.FHIncome = 10000;
             p.FHRentRates = 1000;
             p.FHRepairs = 2000;
             // Private use and balancing charges are added back to the profit and do not reduce
             // the expenses, so Expenses() stays at 1,000 + 2,000 = 3,000.
             p.FHPrivateUse = 200;
             p.FHBalancingCharges = 300;
             p.FHCapitalAllowances = 1500;
             p.OPIncome = 5000;
             p.OPChargeablePremiums = 1000;
             p.OPReversePremiums = 500;
             // These two items make the 2,000 of expenses; wear and tear and capital allowances
             // are taken off separately and stay out of Expenses().
             p.OPLegalCosts = 1500;
             p.OPOtherExpenses = 500;
             p.OPBalancingCharges = 100;
             p.OPPrivateUse = 200;
             p.OPWearAndTear = 300;
             p.OPCapitalAllowances = 400;
         },
         3000, 6000, 6000, 0, 2000, 12500, 10100},
        // An entered total above 0 replaces the items.
        {"entered totals",
         [](TPartnershipProperty& p) {
             p.FHIncome = 5000;
             // The 4,000 stands alone: 5,000 - 4,000 = 1,000. The 3,000 of services costs below is
             // neither used instead nor added to it.
             p.FHTotal = 4000;
             p.FHServicesCosts = 3000;
             p.OPIncome = 2000;
             // Income is 2,000 plus the holiday profit of 1,000, so 3,000 - 500 = 2,500; the
             // finance charges of 1,500 are left out.
             p.OPTotal = 500;
             p.OPFinanceCharges = 1500;
         },
         4000, 1000, 1000, 0, 500, 3000, 2500},
        // A total of 0 or less is not an entry: the items count.
        {"a negative entered total",
         [](TPartnershipProperty& p) {
             p.FHIncome = 5000;
             // The -1 is ignored rather than deducted: 5,000 - 700 = 4,300.
             p.FHTotal = -1;
             p.FHFinanceCharges = 700;
             p.OPIncome = 100;
             // The same rule holds on this side: 100 + 4,300 = 4,400 of income, less the repairs
             // of 60, gives 4,340.
             p.OPTotal = -1;
             p.OPRepairs = 60;
         },
         700, 4300, 4300, 0, 60, 4400, 4340},
        // A holiday loss is not set against other property.
        {"a holiday loss",
         [](TPartnershipProperty& p) {
             // 1,000 - 3,000 = -2,000. The other income stays at 800 instead of falling to -1,200,
             // because only the holiday profit, here 0, is carried over.
             p.FHIncome = 1000;
             p.FHLegalCosts = 3000;
             p.OPIncome = 800;
         },
         3000, -2000, 0, 2000, 0, 800, 800},
        // The holiday profit alone makes the other property's result.
        {"only a holiday profit", [](TPartnershipProperty& p) { p.FHIncome = 900; }, 0, 900, 900, 0, 0, 900, 900},
        {"an other-property loss",
         [](TPartnershipProperty& p) {
             // 100 - 400 = -300: unlike the holiday result, this one has no separate profit and
             // loss steps in the table.
             p.OPIncome = 100;
             p.OPRentRates = 400;
         },
         0, 0, 0, 0, 400, 100, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before Set: a case fills only some of the fields, and the others have to be at
        // their fresh values.
        NewReturn();
        c.Set(Property());
        EXPECT_EQ(E.TPARTHOLLETS.Expenses(), c.HolidayExpenses);
        EXPECT_EQ(E.TPARTHOLLETS.ProfitOrLoss(), c.HolidayResult);
        EXPECT_EQ(E.TPARTHOLLETS.Profit(), c.HolidayProfit);
        EXPECT_EQ(E.TPARTHOLLETS.Loss(), c.HolidayLoss);
        EXPECT_EQ(E.TPARTOTHERRENTALS.Expenses(), c.OtherExpenses);
        EXPECT_EQ(E.TPARTOTHERRENTALS.TotalIncome(), c.OtherTotalIncome);
        // The order of the reads follows the data: the holiday profit checked above is part of
        // this result.
        EXPECT_EQ(E.TPARTOTHERRENTALS.ProfitOrLoss(), c.OtherResult);
        // The statement's columns.
        EXPECT_EQ(E.TPARTTOTALS.ProfitLossOnPropertyInUK(), c.OtherResult);
        // The holiday profit has its own column although the property column already contains it:
        // in the first case 6,000 stands here and is also inside the 10,100.
        EXPECT_EQ(E.TPARTTOTALS.ProfitOnFurnishedHolLets(), c.HolidayProfit);
        EXPECT_EQ(E.TPARTTOTALS.LossOnFurnishedHolLets(), c.HolidayLoss);
    }
}

// Three foreign properties, one with a profit, one with a loss and one unremittable, are summed by
// TPARTFOREIGNPROPERTY, whose net profit and tax then feed TPARTFOREIGNNOUKTAX. The test keeps
// references to the properties while it adds more and edits one near the end, so adding to the
// list must not move its items.
TEST_F(PartnershipIncome, ForeignPropertiesAndIncomeWithoutUKTax) {
    // Rents 2,000 less 1,200 of expenses, 400 added back, 200 allowed:
    // +1,000, less 300 of the year's losses.
    TPForeignProperty& gain = Builder().PartnershipForeignProperty("Villa");
    gain.TotalRentsEtAlia = 2000;
    // 700 + 500 = 1,200 of expenses, which leaves net rents of 800.
    gain.RentRates = 700;
    gain.Repairs = 500;
    // 150 + 250 = 400 of add-backs.
    gain.PrivateUse = 150;
    gain.BalancingCharges = 250;
    // 120 + 80 = 200 of allowances, so the profit is 800 + 400 - 200 = 1,000.
    gain.CapitalAllowances = 120;
    gain.WearAndTear = 80;
    gain.ForeignTax = 90;
    // Lowers only the profit after losses, to 700; Profit() and the net result still use the full
    // 1,000.
    gain.CurrentYearLosses = 300;
    // Rents 500 less 2,000: -1,500.
    TPForeignProperty& loss = Builder().PartnershipForeignProperty("Chalet");
    loss.TotalRentsEtAlia = 500;
    loss.OtherExpenses = 2000;
    // Foreign tax counts in the total even though this property makes a loss.
    loss.ForeignTax = 10;
    // Unremittable: contributes nothing, its foreign tax included, but its
    // rents still count.
    TPForeignProperty& held = Builder().PartnershipForeignProperty("Flat abroad");
    held.Unremittable = 1;
    held.TotalRentsEtAlia = 3000;
    held.ForeignTax = 450;

    const engine::TPARTFOREIGNPROPERTY& s = E.TPARTFOREIGNPROPERTY;
    EXPECT_EQ(s.Expenses(gain), 1200);
    EXPECT_EQ(s.NetRents(gain), 800);
    EXPECT_EQ(s.AddBacks(gain), 400);
    EXPECT_EQ(s.Allowances(gain), 200);
    EXPECT_EQ(s.RemittableProfit(gain), 1000);
    EXPECT_EQ(s.Profit(gain), 1000);
    EXPECT_EQ(s.Loss(gain), 0);
    EXPECT_EQ(s.ProfitAfterLosses(gain), 700);
    EXPECT_EQ(s.Profit(loss), 0);
    // The loss of a single property is negative, whereas NetLoss() below gives the net loss as a
    // positive amount.
    EXPECT_EQ(s.Loss(loss), -1500);
    EXPECT_EQ(s.ProfitAfterLosses(loss), 0);
    // The adjusted profit ignores the unremittable flag; RemittableProfit() is the step that turns
    // it into 0.
    EXPECT_EQ(s.AdjustedProfit(held), 3000);
    EXPECT_EQ(s.RemittableProfit(held), 0);
    EXPECT_EQ(s.ForeignTax(held), 450);   // shown beside the property
    // 1,000 - 1,500 + 0 = -500, taken before the year's losses of 300.
    EXPECT_EQ(s.NetResult(), -500);
    EXPECT_EQ(s.NetProfit(), 0);
    EXPECT_EQ(s.NetLoss(), 500);
    // Each property is floored at 0 before summing, so the 1,500 loss does not reduce the 700.
    EXPECT_EQ(s.TotalProfitAfterLosses(), 700);
    // 90 + 10; the 450 of the unremittable flat is left out here, though ForeignTax(held) still
    // returns it.
    EXPECT_EQ(s.TotalForeignTax(), 100);
    // 2,000 + 500 + 3,000, the unremittable rents included.
    EXPECT_EQ(s.TotalRents(), 5500);

    // Savings and dividends without UK tax: the unremittable items count 0.
    Foreign().NoUKTaxInterestList[0]->AmountBeforeTax = 1000;
    Foreign().NoUKTaxInterestList[0]->ForeignTax = 150;
    TPForeignIncomeNoTax& heldSavings = *Foreign().NoUKTaxInterestList.AddNew();
    heldSavings.Unremittable = 1;
    heldSavings.AmountBeforeTax = 500;
    heldSavings.ForeignTax = 75;
    Foreign().NoUKTaxDividendsList[0]->AmountBeforeTax = 800;
    Foreign().NoUKTaxDividendsList[0]->ForeignTax = 120;
    TPForeignIncomeNoTax& heldDividend = *Foreign().NoUKTaxDividendsList.AddNew();
    heldDividend.Unremittable = 1;
    heldDividend.AmountBeforeTax = 200;
    heldDividend.ForeignTax = 20;
    Foreign().ChargeablePremiumsAmountBeforeTax = 400;
    Foreign().ChargeablePremiumsForeignTax = 60;

    // The steps follow the entries as they stand at each call, so the reads through this reference
    // after the edit below give new results.
    const engine::TPARTFOREIGNNOUKTAX& n = E.TPARTFOREIGNNOUKTAX;
    EXPECT_EQ(n.SavingsAmount(heldSavings), 0);
    EXPECT_EQ(n.DividendForeignTax(heldDividend), 0);
    EXPECT_EQ(n.ForeignSavings(), 1000);
    EXPECT_EQ(n.ForeignSavingsTax(), 150);
    EXPECT_EQ(n.ForeignDividends(), 800);
    EXPECT_EQ(n.ForeignDividendsTax(), 120);
    EXPECT_EQ(n.PropertyProfit(), 0);   // a net loss abroad
    // 0 of property profit plus the 400 of chargeable premiums; the net loss of 500 is not set
    // against the premiums.
    EXPECT_EQ(n.OtherForeignIncome(), 400);
    // Savings, dividends, properties and premiums add up to 430. The 75, 20 and 450 on the
    // unremittable entries are absent.
    EXPECT_EQ(n.TotalForeignTax(), 150 + 120 + 100 + 60);

    // Without the loss-making property the net profit is the other income.
    loss.TotalRentsEtAlia = 2000;   // now +0
    // 1,000 + 0: the net profit before the year's losses is used, not the 700 left after them.
    EXPECT_EQ(n.PropertyProfit(), 1000);
    // 1,000 + 400 of premiums.
    EXPECT_EQ(n.OtherForeignIncome(), 1400);
    EXPECT_EQ(E.TPARTTOTALS.LossOnForeignLetProperty(), 0);
}

// Each amount with an entered total: the total when above 0, else its
// items (500 + 250 in two items, the list's fresh item left at 0).
TEST_F(PartnershipIncome, EnteredTotalsOfZeroOrLessGiveWayToTheItems) {
    // Each row names one amount through three functions: SetTotal overwrites its entered total,
    // AddItem appends one list item, and Get reads the step that chooses between them. Get is
    // handed the engine, so the lambdas need no capture.
    struct Case {
        const char* Name;
        std::function<void(PartnershipIncome&, double Total)> SetTotal;
        std::function<void(PartnershipIncome&, double Item)> AddItem;
        std::function<double(engine::TBrenmor&)> Get;
    };
    const Case cases[] = {
        {"net interest", [](PartnershipIncome& t, double v) { t.Interest().InterestNetTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().PartnershipInterestNetList.AddNew()->InterestAfterTax = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.NetInterest(); }},
        {"unit trust interest",
         [](PartnershipIncome& t, double v) { t.UnitTrusts().InterestIncomeTotalValue = v; },
         [](PartnershipIncome& t, double v) {
             t.UnitTrusts().PartnershipInterestDividendUnitsList.AddNew()->AmountAfterTax = v;
         },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.UnitTrustInterest(); }},
        {"unit trust interest tax",
         [](PartnershipIncome& t, double v) { t.UnitTrusts().InterestIncomeTotalTax = v; },
         [](PartnershipIncome& t, double v) {
             // Only the tax of the item is filled. The tax step therefore chooses between total
             // and items by the tax entries alone, with no interest entered beside them.
             t.UnitTrusts().PartnershipInterestDividendUnitsList.AddNew()->TaxDeducted = v;
         },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.UnitTrustInterestTax(); }},
        {"other savings net", [](PartnershipIncome& t, double v) { t.Interest().OIAmountAfterTaxTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().OtherSavingsList.AddNew()->Net = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.OtherSavingsNet(); }},
        {"other savings tax", [](PartnershipIncome& t, double v) { t.Interest().OITaxDeductedTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().OtherSavingsList.AddNew()->Tax = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.OtherSavingsTax(); }},
        {"other savings gross", [](PartnershipIncome& t, double v) { t.Interest().OIGrossTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().OtherSavingsList.AddNew()->Gross = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.OtherSavingsGross(); }},
        {"bank interest", [](PartnershipIncome& t, double v) { t.Interest().BankAndBuildingSocietyGrossTotal = v; },
         [](PartnershipIncome& t, double v) {
             t.Interest().BankAndBuildingSocietyGrossList.AddNew()->GrossAmountPaid = v;
         },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.BankInterestGross(); }},
        {"National Savings interest",
         [](PartnershipIncome& t, double v) { t.Interest().NationalSavingsGrossTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().NationalSavingsGrossList.AddNew()->GrossAmountPaid = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.NationalSavingsGross(); }},
        {"other gross interest", [](PartnershipIncome& t, double v) { t.Interest().OtherSavingsGrossTotal = v; },
         [](PartnershipIncome& t, double v) { t.Interest().OtherSavingsGrossList.AddNew()->GrossAmountPaid = v; },
         [](engine::TBrenmor& e) { return e.TPARTINTEREST.OtherInterestGross(); }},
        {"company dividends", [](PartnershipIncome& t, double v) { t.Dividends().UKShareTotalValue = v; },
         [](PartnershipIncome& t, double v) { t.Dividends().UKShareDividends.AddNew()->Value = v; },
         [](engine::TBrenmor& e) { return e.TPARTDIVIDENDS.UKShareDividends(); }},
        {"unit trust dividends", [](PartnershipIncome& t, double v) { t.UnitTrusts().UKDividendTotalValue = v; },
         [](PartnershipIncome& t, double v) { t.UnitTrusts().PartnershipDividendUnitsList.AddNew()->Dividend = v; },
         [](engine::TBrenmor& e) { return e.TPARTDIVIDENDS.UnitTrustDividends(); }},
        {"stock dividends", [](PartnershipIncome& t, double v) { t.Dividends().UKStockTotalValue = v; },
         [](PartnershipIncome& t, double v) { t.Dividends().UKStockDividends.AddNew()->Value = v; },
         [](engine::TBrenmor& e) { return e.TPARTDIVIDENDS.StockDividends(); }},
        {"stock dividends' notional tax", [](PartnershipIncome& t, double v) { t.Dividends().UKStockTotalTax = v; },
         [](PartnershipIncome& t, double v) { t.Dividends().UKStockDividends.AddNew()->Tax = v; },
         [](engine::TBrenmor& e) { return e.TPARTDIVIDENDS.StockDividendsNotionalTax(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReturn();
        EXPECT_EQ(c.Get(E), 0) << "nothing entered";
        // The items stay in place for the rest of the case, so only the entered total decides
        // which figure comes back.
        c.AddItem(*this, 500);
        c.AddItem(*this, 250);
        // 0 is the boundary and -10 lies below it; both must fall back to 500 + 250 = 750.
        for (double total : {0.0, -10.0}) {
            c.SetTotal(*this, total);
            EXPECT_EQ(c.Get(E), 750) << "entered total " << total;
        }
        // The total replaces the items and is not added to them: 1, not 751.
        c.SetTotal(*this, 1);
        EXPECT_EQ(c.Get(E), 1) << "entered total 1";
    }
}

TEST_F(PartnershipIncome, InterestGrossedUp) {
    // The first row of numbers is what goes into the return, the second what the steps must give.
    // The bond and the other savings have no gross column of their own and show only in TaxedGross
    // and TaxDeducted.
    struct Case {
        const char* Name;
        double Net, UTNet, UTTax, First, OtherNet, OtherTax, OtherGross;
        double NetGross, UTGross, TaxedGross, TaxDeducted;
    };
    // In the last row the parts add up: 1,000 + 950 + 100 + 900 = 2,950 gross and 200 + 150 + 20 +
    // 100 = 470 of tax. In the other-savings row 700 + 100 is not 900, which shows that the
    // entered gross is used and not net plus tax.
    const Case cases[] = {
        // 800 / 0.8 = 1,000 with 200 of tax.
        {"interest taxed at source", 800, 0, 0, 0, 0, 0, 0, 1000, 0, 1000, 200},
        // Unit trust tax entered: net plus that tax, even when it is not a
        // fifth of the gross.
        {"unit trust interest with its tax", 0, 800, 150, 0, 0, 0, 0, 0, 950, 950, 150},
        // Without tax: 800 / 0.8, the 200 taken from it deducted.
        {"unit trust interest without tax", 0, 800, 0, 0, 0, 0, 0, 0, 1000, 1000, 200},
        // The FIRST option bond: 80 / 0.8, tax 20.
        {"FIRST option bond", 0, 0, 0, 80, 0, 0, 0, 0, 0, 100, 20},
        // Other savings: net, tax and gross as entered, never grossed up.
        {"other savings", 0, 0, 0, 0, 700, 100, 900, 0, 0, 900, 100},
        {"every kind", 800, 800, 150, 80, 700, 100, 900, 1000, 950, 2950, 470},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReturn();
        // A 0 from the table means nothing entered: the step falls back to the list items, which
        // hold no amounts in a new return.
        Interest().InterestNetTotal = c.Net;
        UnitTrusts().InterestIncomeTotalValue = c.UTNet;
        UnitTrusts().InterestIncomeTotalTax = c.UTTax;
        Interest().NatSavFirstOption = c.First;
        Interest().OIAmountAfterTaxTotal = c.OtherNet;
        Interest().OITaxDeductedTotal = c.OtherTax;
        Interest().OIGrossTotal = c.OtherGross;
        const engine::TPARTINTEREST& s = E.TPARTINTEREST;
        ExpectMoney(s.NetInterestGross(), c.NetGross, "NetInterestGross");
        ExpectMoney(s.UnitTrustInterestGross(), c.UTGross, "UnitTrustInterestGross");
        ExpectMoney(s.TaxedInterestGross(), c.TaxedGross, "TaxedInterestGross");
        ExpectMoney(s.TaxDeducted(), c.TaxDeducted, "TaxDeducted");
        // This column takes the whole taxed gross, the bond and the other savings included.
        ExpectMoney(E.TPARTTOTALS.TaxedSavingsAtHigherRate(), c.TaxedGross, "TaxedSavingsAtHigherRate");
    }
    // Untaxed interest is added as entered.
    Interest().BankAndBuildingSocietyGrossTotal = 100;
    // No NewReturn() precedes these entries, so the taxed amounts of the last case are still
    // there; the 123 below shows that they stay out of the untaxed sum.
    Interest().NationalSavingsGrossTotal = 20;
    Interest().OtherSavingsGrossTotal = 3;
    EXPECT_EQ(E.TPARTINTEREST.UntaxedUKSavings(), 123);
    EXPECT_EQ(E.TPARTTOTALS.UntaxedUKSavings(), 123);
}

TEST_F(PartnershipIncome, DividendsGrossedUpAndTheirNotionalTax) {
    // The first row of numbers is entered, the second expected. Credits come only from company and
    // unit trust dividends, while NotionalTax covers scrip dividends, distributions and loans.
    struct Case {
        const char* Name;
        double Share, UnitTrust, Stock, StockTax, NonQualifying, LoansWrittenOff;
        double Credits, StockGross, NotionalTax, TotalGross;
    };
    // In the last row the notional tax is 100 + 100 + 100 = 300, and the gross is 1,500 + 1,000 +
    // 1,000 + 1,000 = 4,500. The credits of 150 are not part of the 300.
    const Case cases[] = {
        // 900 / 0.9 = 1,000 with a credit of 100; 450 / 0.9 = 500, 50.
        {"company and unit trust dividends", 900, 450, 0, 0, 0, 0, 150, 0, 0, 1500},
        // A scrip dividend of 900 with 100 of notional tax entered: 1,000.
        {"scrip dividend with its tax", 0, 0, 900, 100, 0, 0, 0, 1000, 100, 1000},
        // Without tax: 900 / 0.9, the notional tax the 100 it leaves.
        {"scrip dividend without tax", 0, 0, 900, 0, 0, 0, 0, 1000, 100, 1000},
        // Distributions of 1,000: notional tax at 10% (100), not grossed up.
        {"non-qualifying distributions", 0, 0, 0, 0, 1000, 0, 0, 0, 100, 1000},
        // Loans of 900 written off: a ninth (100) of notional tax, gross
        // 1,000.
        {"loans written off", 0, 0, 0, 0, 0, 900, 0, 0, 100, 1000},
        {"every kind", 900, 450, 900, 100, 1000, 900, 150, 1000, 300, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReturn();
        Dividends().UKShareTotalValue = c.Share;
        UnitTrusts().UKDividendTotalValue = c.UnitTrust;
        Dividends().UKStockTotalValue = c.Stock;
        Dividends().UKStockTotalTax = c.StockTax;
        Dividends().NQDistAmount = c.NonQualifying;
        Dividends().LWOAmount = c.LoansWrittenOff;
        // The notional tax entered for these two is never read.
        Dividends().NQDistNotionalTax = 9999;
        // Reading either 9,999 would push the notional tax far from the expected figure, even in
        // the cases where both amounts are 0.
        Dividends().LWONotionalTax = 9999;
        const engine::TPARTDIVIDENDS& s = E.TPARTDIVIDENDS;
        ExpectMoney(s.TaxCredits(), c.Credits, "TaxCredits");
        ExpectMoney(s.StockDividendsGross(), c.StockGross, "StockDividendsGross");
        ExpectMoney(s.NotionalTax(), c.NotionalTax, "NotionalTax");
        ExpectMoney(s.TotalGross(), c.TotalGross, "TotalGross");
        // Worked out from the inputs instead of a table column. A ninth of the net loan is a tenth
        // of its gross: 900 / 9 = 100 and 1,000 / 10 = 100.
        ExpectMoney(s.NonQualifyingAndLoansNotionalTax(), c.NonQualifying / 10 + c.LoansWrittenOff / 9,
                    "NonQualifyingAndLoansNotionalTax");
        // Distributions enter at their own amount and only the loans are grossed up: 1,000 + 900 *
        // 10 / 9 = 2,000.
        ExpectMoney(s.NonQualifyingAndLoansGross(), c.NonQualifying + c.LoansWrittenOff * 10 / 9,
                    "NonQualifyingAndLoansGross");
        // The statement's columns.
        ExpectMoney(E.TPARTTOTALS.UKTaxCredits(), c.Credits, "UKTaxCredits");
        ExpectMoney(E.TPARTTOTALS.UKNotionalIncomeTax(), c.NotionalTax, "UKNotionalIncomeTax");
        // The column carries the full dividend gross, distributions and loans written off
        // included.
        ExpectMoney(E.TPARTTOTALS.TaxedSavingsAtLowerRate(), c.TotalGross, "TaxedSavingsAtLowerRate");
    }
}

// Whether the savings pages are needed: savings income other than the
// interest taxed at source that the return itself shows. The other-income
// loss counts as something entered.
TEST_F(PartnershipIncome, SavingsPagesNeeded) {
    // Set receives the whole fixture because the cases fill different parts of the return. Total
    // and Needed are separate, since a total above 0 does not by itself call for the pages.
    struct Case {
        const char* Name;
        std::function<void(PartnershipIncome&)> Set;
        double Total;
        bool Needed;
    };
    const Case cases[] = {
        {"nothing", [](PartnershipIncome&) {}, 0, false},
        {"only interest taxed at source", [](PartnershipIncome& t) { t.Interest().InterestNetTotal = 800; }, 1000,
         false},
        {"taxed interest and a dividend",
         [](PartnershipIncome& t) {
             // 800 / 0.8 + 90 / 0.9 = 1,000 + 100 = 1,100. The dividend is what turns the flag on,
             // as the same interest alone leaves it off.
             t.Interest().InterestNetTotal = 800;
             t.Dividends().UKShareTotalValue = 90;
         },
         1100, true},
        {"untaxed interest", [](PartnershipIncome& t) { t.Interest().OtherSavingsGrossTotal = 5; }, 5, true},
        {"other income taxed", [](PartnershipIncome& t) { t.OtherIncome().OIIGrossTotal = 40; }, 40, true},
        {"an other-income loss",
         [](PartnershipIncome& t) {
             // The loss is added to the profit, 100 + 30 = 130, and not taken from it, so a loss
             // cannot cancel a profit and hide that the pages are needed.
             t.OtherIncome().OIProfit = 100;
             t.OtherIncome().OILoss = 30;
         },
         130, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewReturn();
        c.Set(*this);
        ExpectMoney(E.TPARTINTEREST.TotalSavingsIncome(), c.Total, "TotalSavingsIncome");
        // False both for an empty return and for a total of 1,000 made up of net interest alone.
        EXPECT_EQ(E.TPARTINTEREST.SavingsPagesNeeded(), c.Needed);
    }
}
