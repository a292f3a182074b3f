// The partnership page steps of the individual return: the share of the
// trading profit, the three loss schemes (UK property, other foreign
// income, other UK income), the untaxed and taxed income of a page, and the
// totals over all pages. C7 0.10.
#include "StepTest.h"

namespace {

// Fixture for the steps that work on one partnership page. A test fills the fields of a
// TIndPartner in the return, then asks the steps held in E about that page; the totals take no
// page and go over the pages of the return themselves. The tables put the expected results beside
// the inputs as worked numbers, so a changed rule shows up as a changed number.
class PartnershipPageSteps : public steptest::StepTest {
protected:
    // A fatal failure here keeps the test body from running, so a different rate is reported at
    // its cause. The rate matters where a tax credit has to be worked out: 900 x 0.10 = 90 in the
    // last test.
    void SetUp() override { ASSERT_DOUBLE_EQ(E.TVaria.C7, 0.10); }
    // Hands back the page itself, so what a test writes through it lands in the return. The last
    // test goes on using its first page after adding a second, so a page has to keep its address
    // when another is added.
    TIndPartner& Page(const char* Name = "Smith & Co") { return Builder().PartnershipPage(Name); }
};

}  // namespace

TEST_F(PartnershipPageSteps, TradingShareThroughToTheIncomeOfThePage) {
    // The figures default to 0, so a case names just those that matter, and an expected result
    // left out is still checked, against 0. Designated initialisers must follow the order of
    // declaration, so moving a field here means moving it in the cases too.
    struct Case {
        const char* Name;
        double Profit = 0, Loss = 0, Adjustment = 0, OverlapBF = 0, OverlapUsed = 0, ForeignTax = 0, Farmers = 0,
               Literary = 0, ChangeOfBasis = 0, LossesBF = 0, NotInAccounts = 0;
        double UntaxedOtherUK = 0, OtherTaxedShare = 0, OtherTaxedTax = 0;
        // expected
        double Share = 0, AfterOverlap = 0, Net = 0, AllowableLoss = 0, LossUsed = 0, Taxable = 0, Total = 0,
               Income = 0;
    };
    // The net profit is not the plain sum of the adjustments. In the loss with averaging, -2500 -
    // 500 = -3000 becomes the allowable loss, and the averaging of 600 + 400 then counts from 0,
    // giving 1000. With the change of basis, 1000 - 1500 = -500 likewise leaves a loss of 500
    // beside a net profit of 700. Negative averaging does reduce a profit: 10000 - 2500 = 7500.
    const Case cases[] = {
        // 20000 + 1000 - 500 - 300 = 20200; with 400 not in the accounts
        // 20600; with 600 untaxed and 800 - 160 taxed income 21840.
        {.Name = "profit with every addition", .Profit = 20000, .Adjustment = 1000, .OverlapBF = 900,
         .OverlapUsed = 500, .ForeignTax = 300, .NotInAccounts = 400, .UntaxedOtherUK = 600,
         .OtherTaxedShare = 800, .OtherTaxedTax = 160,
         .Share = 20000, .AfterOverlap = 20200, .Net = 20200, .Taxable = 20200, .Total = 20600, .Income = 21840},
        // A share of profit of 0 takes minus the allowable loss entered.
        {.Name = "share of a loss", .Loss = 2000, .NotInAccounts = 300,
         .Share = -2000, .AfterOverlap = -2000, .AllowableLoss = 2000, .Total = 300, .Income = 300},
        // The loss of 3000 stands whole; the net profit is the 1000 of
        // averaging.
        {.Name = "loss with averaging", .Loss = 2500, .OverlapUsed = 500, .Farmers = 600, .Literary = 400,
         .Share = -2500, .AfterOverlap = -3000, .Net = 1000, .AllowableLoss = 3000, .Taxable = 1000, .Total = 1000,
         .Income = 1000},
        {.Name = "loss with a change of basis", .Profit = 1000, .ForeignTax = 1500, .ChangeOfBasis = 700,
         .Share = 1000, .AfterOverlap = -500, .Net = 700, .AllowableLoss = 500, .Taxable = 700, .Total = 700,
         .Income = 700},
        {.Name = "profit with negative averaging", .Profit = 10000, .Farmers = -2500,
         .Share = 10000, .AfterOverlap = 10000, .Net = 7500, .Taxable = 7500, .Total = 7500, .Income = 7500},
        {.Name = "losses brought forward", .Profit = 10000, .LossesBF = 4000,
         .Share = 10000, .AfterOverlap = 10000, .Net = 10000, .LossUsed = 4000, .Taxable = 6000, .Total = 6000,
         .Income = 6000},
        {.Name = "losses brought forward beyond the profit", .Profit = 3000, .LossesBF = 4000,
         .Share = 3000, .AfterOverlap = 3000, .Net = 3000, .LossUsed = 3000, .Taxable = 0, .Total = 0, .Income = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs its own return, because the totals at the end of the loop cover all
        // pages and would otherwise include those of earlier cases.
        NewReturn();
        TIndPartner& p = Page();
        p.ShareOfProfit = c.Profit;
        // Entered as a positive amount; the step turns the sign, so 2000 here comes out as a share
        // of -2000.
        p.AllowableLoss = c.Loss;
        p.Adjustment = c.Adjustment;
        p.OverlapReliefBF = c.OverlapBF;
        p.OverlapReliefUsed = c.OverlapUsed;
        p.ForeignTaxDeduction = c.ForeignTax;
        p.FarmersAveraging = c.Farmers;
        p.LiteraryAndArtisticAveraging = c.Literary;
        p.AdjustmentOnTransitionFromCashAccounting = c.ChangeOfBasis;
        p.LossesBF = c.LossesBF;
        // Joins after the taxable profit has been settled, so a loss does not absorb it: a share
        // of -2000 with 300 here still gives a total of 300.
        p.AmountsNeeded = c.NotInAccounts;
        // This and the taxed income net of its tax enter only the last figure of the chain: 20600
        // + 600 + (800 - 160) = 21840.
        p.PIUTOtherUKAllocatedIncome = c.UntaxedOtherUK;
        p.OTIShare = c.OtherTaxedShare;
        p.OTITaxNoTCR = c.OtherTaxedTax;

        const engine::TPARTPROFIT& s = E.TPARTPROFIT;
        // Exact comparison works because the amounts are whole numbers, which a double holds
        // without rounding.
        EXPECT_EQ(s.YourShareOfTheProfitOrLoss(p), c.Share);
        EXPECT_EQ(s.ProfitAfterBasisAdjustment(p), c.Share + c.Adjustment);
        EXPECT_EQ(s.ProfitAfterOverlapAndForeignTax(p), c.AfterOverlap);
        // This figure has no floor, unlike the net profit: in the loss with averaging it is -3000
        // + 1000 = -2000, while the net profit is 1000.
        EXPECT_EQ(s.ProfitAfterAllAdjustments(p), c.AfterOverlap + c.Farmers + c.Literary + c.ChangeOfBasis);
        EXPECT_EQ(s.NetProfit(p), c.Net);
        EXPECT_EQ(s.AllowableLoss(p), c.AllowableLoss);
        // Limited by the net profit: of 4000 brought forward against a profit of 3000, 3000 is
        // used and the taxable profit stops at 0.
        EXPECT_EQ(s.LossesBroughtForwardUsedThisYear(p), c.LossUsed);
        EXPECT_EQ(s.TaxableProfit(p), c.Taxable);
        EXPECT_EQ(s.TotalTaxableProfits(p), c.Total);
        EXPECT_EQ(s.TotalIncomeFromPartnership(p), c.Income);
        EXPECT_EQ(s.OverlapCarriedForward(p), c.OverlapBF - c.OverlapUsed);
        // The foreign tax is added here, although it is deducted on the way to the profit, and the
        // change of basis stays out. The first case gives 0 + 0 + 300.
        EXPECT_EQ(s.AveragingAndForeignTaxDeduction(p), c.Farmers + c.Literary + c.ForeignTax);
        // One filled page in the return, so both totals must equal the figures of that page.
        EXPECT_EQ(s.TotalIncomeAllPartnerships(), c.Income);
        EXPECT_EQ(s.TotalAllowableLoss(), c.AllowableLoss);
    }
}

// Loss used is never below 0: a loss the taxpayer keeps to carry forward
// (or sets against other income) beyond the loss brought forward, or a
// negative income, must neither raise the taxable profit nor add to the
// loss carried forward.
TEST_F(PartnershipPageSteps, LossesOfUKProperty) {
    // ToCarry and Offset are two claims on the loss brought forward: one keeps it for later, the
    // other sets it against other income. Both lower what is available against the property
    // profit.
    struct Case {
        const char* Name;
        double Profit = 0, Loss = 0, Adjustment = 0, BroughtForward = 0, ToCarry = 0, Offset = 0;
        double Adjusted = 0, Available = 0, Used = 0, Taxable = 0, CarriedForward = 0;
    };
    // Kept: 500 - 300 = 200 is available and used, so 800 is taxed and 300 goes forward. Set off:
    // 500 - 200 = 300 is used, 700 is taxed and 500 - 200 - 300 = 0 is left. In a loss year
    // nothing is used, and the new loss joins the old one: 100 + 400 = 500.
    const Case cases[] = {
        {.Name = "profit after an adjustment", .Profit = 1000, .Adjustment = -200, .BroughtForward = 500,
         .Adjusted = 800, .Available = 500, .Used = 500, .Taxable = 300, .CarriedForward = 0},
        {.Name = "loss", .Loss = 400, .BroughtForward = 100,
         .Adjusted = -400, .Available = 100, .Used = 0, .Taxable = 0, .CarriedForward = 500},
        // The adjustment does not enter the loss carried forward.
        {.Name = "loss with an adjustment", .Loss = 400, .Adjustment = -100, .BroughtForward = 100,
         .Adjusted = -500, .Available = 100, .Used = 0, .Taxable = 0, .CarriedForward = 500},
        {.Name = "loss kept to carry forward", .Profit = 1000, .BroughtForward = 500, .ToCarry = 300,
         .Adjusted = 1000, .Available = 200, .Used = 200, .Taxable = 800, .CarriedForward = 300},
        {.Name = "loss set against other income", .Profit = 1000, .BroughtForward = 500, .Offset = 200,
         .Adjusted = 1000, .Available = 300, .Used = 300, .Taxable = 700, .CarriedForward = 0},
        // 500 - 800 = -300 available: nothing used, the profit stays 1000.
        {.Name = "more kept to carry forward than brought forward", .Profit = 1000, .BroughtForward = 500,
         .ToCarry = 800, .Adjusted = 1000, .Available = -300, .Used = 0, .Taxable = 1000, .CarriedForward = 800},
        // 0 - 600 available; carried forward 0 - 600 - 0 + 0.
        {.Name = "more set off than brought forward", .Profit = 1000, .Offset = 600,
         .Adjusted = 1000, .Available = -600, .Used = 0, .Taxable = 1000, .CarriedForward = -600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIndPartner& p = NewReturn().PartnershipPage("Smith & Co");
        p.AllocatedProfit = c.Profit;
        p.AllocatedLoss = c.Loss;
        p.LandAndPropertyAdjustment = c.Adjustment;
        p.LossBroughtForward = c.BroughtForward;
        p.LossToCarryForward = c.ToCarry;
        // Not to be confused with LossSetAgainstOtherProperty, which the untaxed income test
        // fills. This field lowers the property loss available; that one comes off the page's
        // untaxed income.
        p.UKLandAndPropertyLossToSetAgainstOtherIncome = c.Offset;
        const engine::TPARTPROP& s = E.TPARTPROP;
        EXPECT_EQ(s.AllocatedProfitOrLoss(p), c.Profit > 0 ? c.Profit : -c.Loss);
        EXPECT_EQ(s.AdjustedProfitOrLoss(p), c.Adjusted);
        // Must come out negative where the claims exceed the loss brought forward; the floor at 0
        // belongs to the loss used.
        EXPECT_EQ(s.LossAvailable(p), c.Available);
        EXPECT_EQ(s.LossUsed(p), c.Used);
        EXPECT_EQ(s.TaxableProfit(p), c.Taxable);
        // Where an amount to keep is entered, the expected figure equals that amount: 300 and 800
        // in these cases.
        EXPECT_EQ(s.LossCarriedForward(p), c.CarriedForward);
        EXPECT_EQ(s.LossOffset(p), c.Offset);
        // The page's untaxed income takes the property profit.
        EXPECT_EQ(E.TPARTUNTAXED.UntaxedIncomeFromThisBusiness(p), c.Taxable);
    }
}

TEST_F(PartnershipPageSteps, LossesOfOtherForeignIncome) {
    struct Case {
        const char* Name;
        double Profit = 0, ProfitAdjustment = 0, Tax = 0, Loss = 0, LossAdjustment = 0, BroughtForward = 0,
               ToCarry = 0;
        double AfterTax = 0, Used = 0, Taxable = 0, CarriedForward = 0;
    };
    // The tax comes off before any loss: 1000 + 100 - 200 = 900, less 400 leaves 500. Tax of 300
    // on a profit of 100 gives 0, and the excess of 200 does not become a loss, so just the old
    // 100 goes forward. Unlike UK property, the adjustment to the loss is carried forward with it:
    // 300 + 50 + 100 = 450.
    const Case cases[] = {
        {.Name = "profit after tax and losses", .Profit = 1000, .ProfitAdjustment = 100, .Tax = 200,
         .BroughtForward = 400, .AfterTax = 900, .Used = 400, .Taxable = 500, .CarriedForward = 0},
        {.Name = "loss", .Loss = 300, .LossAdjustment = 50, .BroughtForward = 100,
         .AfterTax = 0, .Used = 0, .Taxable = 0, .CarriedForward = 450},
        {.Name = "tax beyond the profit", .Profit = 100, .Tax = 300, .BroughtForward = 100,
         .AfterTax = 0, .Used = 0, .Taxable = 0, .CarriedForward = 100},
        {.Name = "loss kept to carry forward", .Profit = 1000, .BroughtForward = 500, .ToCarry = 200,
         .AfterTax = 1000, .Used = 300, .Taxable = 700, .CarriedForward = 200},
        // 100 - 500 = -400 available: nothing used, the profit stays 1000.
        {.Name = "more kept to carry forward than brought forward", .Profit = 1000, .BroughtForward = 100,
         .ToCarry = 500, .AfterTax = 1000, .Used = 0, .Taxable = 1000, .CarriedForward = 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIndPartner& p = NewReturn().PartnershipPage("Smith & Co");
        p.PIOUFIAllocatedProfit = c.Profit;
        p.PIOUFIAdjustmentToProfit = c.ProfitAdjustment;
        p.PIOUFINoTCR = c.Tax;
        p.PIOUFIAllocatedLoss = c.Loss;
        p.PIOUFIAdjustmentToLoss = c.LossAdjustment;
        p.PIOUFILossBroughtForward = c.BroughtForward;
        p.PIOUFILossCarriedForward = c.ToCarry;
        // Offshore funds after their tax, not floored, join the other
        // foreign income.
        p.PIFIOFAllocatedIncome = 250;
        // 250 - 50 - 20 = 180 in each case, whatever happens to the other foreign income.
        p.PIFIOFAdjustment = -50;
        p.PIFIOFNoTCR = 20;
        const engine::TPARTFOREIGN& s = E.TPARTFOREIGN;
        EXPECT_EQ(s.OtherProfitAfterTax(p), c.AfterTax);
        EXPECT_EQ(s.OtherLossAvailable(p), c.BroughtForward - c.ToCarry);
        EXPECT_EQ(s.OtherLossUsed(p), c.Used);
        EXPECT_EQ(s.OtherTaxableProfit(p), c.Taxable);
        EXPECT_EQ(s.OtherLossCarriedForward(p), c.CarriedForward);
        EXPECT_EQ(s.OffshoreTaxableProfit(p), 180);
        // A loss on the other foreign income adds 0 and does not eat into the offshore funds: the
        // loss case still totals 180.
        EXPECT_EQ(s.ForeignTaxableTotal(p), 180 + c.Taxable);
    }
}

TEST_F(PartnershipPageSteps, LossesOfOtherUKIncome) {
    struct Case {
        const char* Name;
        double Income = 0, IncomeAdjustment = 0, Loss = 0, LossAdjustment = 0, BroughtForward = 0, ToCarry = 0;
        double Used = 0, Taxable = 0, CarriedForward = 0;
    };
    // The loss used is limited by the income: 1000 brought forward against 400 uses 400 and leaves
    // 600. A negative income is not treated as a further loss: with 200 + 100 of loss and 700
    // brought forward, 1000 goes forward and the -300 of income changes nothing.
    const Case cases[] = {
        {.Name = "income and losses brought forward", .Income = 2000, .BroughtForward = 500,
         .Used = 500, .Taxable = 1500, .CarriedForward = 0},
        {.Name = "losses beyond the income", .Income = 400, .BroughtForward = 1000,
         .Used = 400, .Taxable = 0, .CarriedForward = 600},
        // An adjusted income of -300 with an adjusted loss of 300 and none
        // brought forward uses no loss, so 300 is carried forward, not 600.
        {.Name = "negative adjusted income", .IncomeAdjustment = -300, .Loss = 300,
         .Used = 0, .Taxable = 0, .CarriedForward = 300},
        {.Name = "negative income and losses brought forward", .IncomeAdjustment = -300, .Loss = 200,
         .LossAdjustment = 100, .BroughtForward = 700, .Used = 0, .Taxable = 0, .CarriedForward = 1000},
        // 200 - 800 = -600 available: nothing used, the income stays 1000.
        {.Name = "more kept to carry forward than brought forward", .Income = 1000, .BroughtForward = 200,
         .ToCarry = 800, .Used = 0, .Taxable = 1000, .CarriedForward = 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIndPartner& p = NewReturn().PartnershipPage("Smith & Co");
        p.PIUTOtherUKAllocatedIncome = c.Income;
        p.PIUTOtherUKAdjustmentToIncome = c.IncomeAdjustment;
        p.PIUTOtherUKAllocatedLoss = c.Loss;
        p.PIUTOtherUKAdjustmentToLoss = c.LossAdjustment;
        p.PIUTOtherUKLossBroughtForward = c.BroughtForward;
        p.PIUTOtherUKLossCarriedForward = c.ToCarry;
        const engine::TPARTUNTAXED& s = E.TPARTUNTAXED;
        // Not floored, so -300 reaches the later steps as it is; they turn it into no loss used
        // and no taxable profit.
        EXPECT_EQ(s.OtherUKAdjustedIncome(p), c.Income + c.IncomeAdjustment);
        EXPECT_EQ(s.OtherUKAdjustedLoss(p), c.Loss + c.LossAdjustment);
        EXPECT_EQ(s.OtherUKLossUsed(p), c.Used);
        EXPECT_EQ(s.OtherUKTaxableProfit(p), c.Taxable);
        EXPECT_EQ(s.OtherUKLossCarriedForward(p), c.CarriedForward);
        EXPECT_EQ(s.UntaxedIncomeFromThisBusiness(p), c.Taxable);
    }
}

// Other UK income, offshore funds, other foreign income and UK property,
// less the overlap relief (floored at 0), less the loss set against other
// property, floored again. Savings are not floored.
TEST_F(PartnershipPageSteps, UntaxedIncomeOfAPage) {
    struct Case {
        const char* Name;
        double OtherUK = 0, Offshore = 0, OffshoreTax = 0, OtherForeign = 0, Property = 0, Overlap = 0,
               PropertyLoss = 0;
        double Other = 0, AfterOverlap = 0, AfterPropertyLoss = 0, FromThisBusiness = 0;
    };
    // The two floors act separately. Overlap relief of 2000 against 1800 stops at 0, then the
    // property loss takes it to -100, and the last step brings that back to 0. With a single floor
    // at the end the middle figure would be -300. In the first case no floor acts: 2000 - 300 -
    // 200 = 1500.
    const Case cases[] = {
        {.Name = "every source", .OtherUK = 1000, .Offshore = 500, .OtherForeign = 200, .Property = 300,
         .Overlap = 300, .PropertyLoss = 200,
         .Other = 2000, .AfterOverlap = 1700, .AfterPropertyLoss = 1500, .FromThisBusiness = 1500},
        {.Name = "overlap beyond the income", .OtherUK = 1000, .Offshore = 500, .Property = 300, .Overlap = 2000,
         .PropertyLoss = 100,
         .Other = 1800, .AfterOverlap = 0, .AfterPropertyLoss = -100, .FromThisBusiness = 0},
        {.Name = "property loss beyond the income", .OtherUK = 400, .PropertyLoss = 700,
         .Other = 400, .AfterOverlap = 400, .AfterPropertyLoss = -300, .FromThisBusiness = 0},
        // Offshore funds of 100 with 300 tax reduce the other income.
        {.Name = "offshore tax beyond the income", .OtherUK = 1000, .Offshore = 100, .OffshoreTax = 300,
         .Other = 800, .AfterOverlap = 800, .AfterPropertyLoss = 800, .FromThisBusiness = 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIndPartner& p = NewReturn().PartnershipPage("Smith & Co");
        p.PIUTOtherUKAllocatedIncome = c.OtherUK;
        p.PIFIOFAllocatedIncome = c.Offshore;
        p.PIFIOFNoTCR = c.OffshoreTax;
        p.PIOUFIAllocatedProfit = c.OtherForeign;
        p.AllocatedProfit = c.Property;
        // The carried forward figure is this amount less all the relief entered, even where the
        // income could not absorb it: 2500 - 2000 = 500 against an income of 1800.
        p.PIUTOtherOverlapProfitBroughtForward = 2500;
        p.PIUTOtherOverlapReliefUsedThisYear = c.Overlap;
        p.LossSetAgainstOtherProperty = c.PropertyLoss;
        // Savings: 100 - 150 UK, 200 - 30 foreign.
        p.PIUTUKSavingsAllocatedIncome = 100;
        // Makes the UK part negative, 100 - 150 = -50, so that the sum with the foreign 170 shows
        // the missing floor: 120, where a floor would give 170.
        p.PIUTUKSavingsAdjustment = -150;
        p.PIFIAllocatedIncome = 200;
        p.PIFINoTCR = 30;
        const engine::TPARTUNTAXED& s = E.TPARTUNTAXED;
        EXPECT_EQ(s.UntaxedOtherIncome(p), c.Other);
        EXPECT_EQ(s.UntaxedAfterOverlapRelief(p), c.AfterOverlap);
        EXPECT_EQ(s.UntaxedAfterPropertyLoss(p), c.AfterPropertyLoss);
        // The savings of 120 stay out of this figure; the first case still expects 1500.
        EXPECT_EQ(s.UntaxedIncomeFromThisBusiness(p), c.FromThisBusiness);
        EXPECT_EQ(s.OverlapProfitCarriedForward(p), 2500 - c.Overlap);
        EXPECT_EQ(s.UKSavingsAdjustedIncome(p), -50);
        EXPECT_EQ(E.TPARTFOREIGN.SavingsIncomeForBasisPeriod(p), 170);
        EXPECT_EQ(s.UntaxedSavingsIncome(p), 120);
    }
}

TEST_F(PartnershipPageSteps, TaxedIncomeAndTheTotalsOverEveryPage) {
    TIndPartner& first = Page("Smith & Co");
    first.DividendShare = 900;
    first.DividendForeignTaxNoTCR = 50;
    first.SIShare = 1000;
    first.SIForeignTaxNoTCR = 100;
    first.OTIShare = 600;
    first.OTITaxNoTCR = 132;
    first.ShareOfSC60 = 10;
    first.OtherTaxDeducted = 20;
    first.TAPShareOtherTaxDeducted = 40;
    first.TAPShareNotionalIncomeTax = 7;
    TIndPartner& second = Page("Jones Partners");
    second.DividendShare = 450;
    // Differs on purpose from 450 x 0.10 = 45, so the test can tell an entered credit from a
    // worked one.
    second.TAPShareTaxCredits = 45.5;
    second.SIShare = 200;
    second.ShareOfSC60 = 100;
    second.TAPShareNotionalIncomeTax = 3;
    second.PIUTUKSavingsAllocatedIncome = 80;
    second.ShareOfProfit = 5000;
    second.AllowableLoss = 999;   // ignored beside a share of profit

    const engine::TPARTTAXED& t = E.TPARTTAXED;
    // The foreign tax comes off the share, 900 - 50, but the credit further down is worked on the
    // full 900.
    EXPECT_EQ(t.TaxedIncomeAt10(first), 850);
    EXPECT_EQ(t.TaxedIncomeAt20(first), 900);
    EXPECT_EQ(t.OtherTaxedIncomeNet(first), 468);
    // No credit entered: 900 x C7.
    EXPECT_DOUBLE_EQ(t.TaxCredits(first), 90);
    EXPECT_EQ(t.TaxCredits(second), 45.5);
    // 10 + 20 + 40. The notional tax of 7 is not tax deducted and has its own total.
    EXPECT_EQ(t.TaxDeducted(first), 70);
    EXPECT_DOUBLE_EQ(t.TaxCreditsAndDeductions(first), 160);

    EXPECT_EQ(t.TotalTaxedIncomeAt10(), 850 + 450);
    EXPECT_EQ(t.TotalTaxedIncomeAt20(), 900 + 200);
    EXPECT_EQ(t.TotalTaxDeducted(), 70 + 100);
    EXPECT_EQ(E.TPARTUNTAXED.TotalUntaxedSavingsIncome(), 80);
    EXPECT_EQ(E.TPARTPROFIT.TotalShareOfNotionalIncomeTax(), 10);
    // Dividends, taxed savings and untaxed savings are not part of this total: the first page
    // brings just its net other taxed income of 600 - 132, the second its share of profit.
    EXPECT_EQ(E.TPARTPROFIT.TotalIncomeAllPartnerships(), 468 + 5000);
    EXPECT_EQ(E.TPARTPROFIT.TotalAllowableLoss(), 0);

    // A return with only its fresh page gives 0 everywhere.
    NewReturn();
    // The steps belong to E, so t now answers for the new return. The two pages above belong to
    // the earlier return and are not read after this point.
    EXPECT_EQ(t.TotalTaxedIncomeAt10(), 0);
    EXPECT_EQ(t.TotalTaxedIncomeAt20(), 0);
    EXPECT_EQ(t.TotalTaxDeducted(), 0);
    EXPECT_EQ(E.TPARTUNTAXED.TotalUntaxedSavingsIncome(), 0);
    EXPECT_EQ(E.TPARTPROFIT.TotalIncomeAllPartnerships(), 0);
    EXPECT_EQ(E.TPARTPROFIT.TotalShareOfNotionalIncomeTax(), 0);
    EXPECT_EQ(E.TPARTPROFIT.TotalAllowableLoss(), 0);
}
