// The partnership statement: its columns, each partner's share, whether
// the statement pages are needed, and the driver's partnership page
// predicates answering from these totals.
#include "StepTest.h"

#include <functional>

#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

using steptest::ExpectMoney;

namespace {

// Fixture for the statement's totals. Partnership() goes through Doc() at each call, so tests ask
// for it again after NewReturn and keep no reference across it.
class PartnershipStatement : public steptest::StepTest {
protected:
    TPartnership& Partnership() { return Doc().Partnership; }
    TPOtherIncome& OtherIncome() { return Partnership().PartnershipSavings.PartnershipSavingsOtherIncome; }
};

using TSet = std::function<void(docbuilder::TDocBuilder&, TPartnership&)>;

}  // namespace

TEST_F(PartnershipStatement, StatementNeeded) {
    // The setter gets the builder as well as the partnership because some inputs are rows that
    // must first be added, such as a property abroad or a disposal, while others are plain fields.
    struct Case {
        const char* Name;
        TSet Set;
        bool Needed;
    };
    // The sign matters differently by column. An offshore figure of -10 alone does not call for
    // the statement, while UK property expenses of 100 without rents, a result of -100, do. Where
    // a result can cancel out, the rents themselves are enough.
    const Case cases[] = {
        {"no figures at all", [](docbuilder::TDocBuilder&, TPartnership&) {}, false},
        // Interest taxed at source is shown on the return itself.
        {"only interest taxed at source",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipSavings.PartnershipInterest.InterestNetTotal = 800;
         },
         false},
        // UK tax is not one of the columns added up.
        {"only tax deducted from property income",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipProperty.OPTaxDeducted = 50; }, false},
        {"a negative offshore figure alone",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.DisposalOfOffshoreFunds = -10; }, false},
        // Rents of 1 with expenses of 1: a result of 0, but rents.
        {"UK property breaking even",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipProperty.OPIncome = 1;
             p.PartnershipProperty.OPRentRates = 1;
         },
         true},
        {"holiday lettings breaking even",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             // FHTotal is the total of the expenses, so the result is 1 - 1 = 0 and just the
             // income can make the statement needed.
             p.PartnershipProperty.FHIncome = 1;
             p.PartnershipProperty.FHTotal = 1;
         },
         true},
        // A loss counts because it is not 0.
        {"a UK property loss",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipProperty.OPOtherExpenses = 100; }, true},
        {"rents of an unremittable property abroad",
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             // The rents count here although the property is marked unremittable. The foreign
             // pages test further down expects the opposite for dividends with the same mark, so
             // the two rules must not be merged.
             TPForeignProperty& f = b.PartnershipForeignProperty("Villa");
             f.Unremittable = 1;
             f.TotalRentsEtAlia = 1;
         },
         true},
        {"a chargeable asset disposed of",
         [](docbuilder::TDocBuilder& b, TPartnership&) { b.PartnershipDisposal("Goodwill", 1); }, true},
        {"unit trust interest",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipSavings.PartnershipUnitTrusts.InterestIncomeTotalValue = 8;
         },
         true},
        {"a FIRST option bond",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipSavings.PartnershipInterest.NatSavFirstOption = 8; },
         true},
        {"other savings taxed",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipSavings.PartnershipInterest.OIGrossTotal = 1; },
         true},
        {"other income taxed",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipSavings.PartnershipSavingsOtherIncome.OIIGrossTotal = 1;
         },
         true},
        {"foreign tax on premiums",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.ChargeablePremiumsForeignTax = 1; }, true},
        {"loans written off",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipSavings.PartnershipDividends.LWOAmount = 9; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new return per case, so one figure at a time decides the answer and nothing is left
        // over from the case before.
        docbuilder::TDocBuilder& b = NewReturn();
        c.Set(b, Partnership());
        EXPECT_EQ(E.TPARTTOTALS.StatementNeeded(), c.Needed);
        // The driver's predicate must agree with the total it rests on, in both directions.
        EXPECT_EQ(E.NeedPartnershipStatementPages(), c.Needed);
    }
}

// A partner's share of each column: their own entry when above 0 (for UK
// property: when not 0), else their percentage of the partnership's total.
TEST_F(PartnershipStatement, PartnerShares) {
    using engine::TPARTTOTALS;
    using TGetter = double (TPARTTOTALS::*)(const TPartner&) const;
    using TTotal = double (TPARTTOTALS::*)() const;
    // Pointers to members let one loop check many columns: the getter for a partner, the field
    // that partner can fill in, and the total the percentage applies to. Entry is a data member
    // pointer, so the loop can write to that column of the partner it chooses.
    struct Column {
        const char* Name;
        TGetter Partner;
        double TPartner::*Entry;
        TTotal Total;
    };
    // UK property is left out because it accepts a negative entry, which the loop expects to be
    // ignored; it is checked after the loop. A new column with the usual rule needs a row here and
    // a figure in fill, since a total of 0 would make its quarter 0 as well.
    const Column columns[] = {
        {"untaxed UK savings", &TPARTTOTALS::PartnerUntaxedUKSavings, &TPartner::UntaxedUKSavings,
         &TPARTTOTALS::UntaxedUKSavings},
        {"untaxed foreign savings", &TPARTTOTALS::PartnerUntaxedForeignSavings, &TPartner::UntaxedForeignSavings,
         &TPARTTOTALS::UntaxedForeignSavings},
        {"foreign dividends", &TPARTTOTALS::PartnerForeignDividends, &TPartner::ForeignDividends,
         &TPARTTOTALS::ForeignDividends},
        {"other untaxed income", &TPARTTOTALS::PartnerOtherUntaxedIncome, &TPartner::OtherUntaxedIncome,
         &TPARTTOTALS::OtherUntaxedIncome},
        {"other untaxed loss", &TPARTTOTALS::PartnerLossFromOtherUntaxedUKIncome,
         &TPartner::LossFromOtherUntaxedUKIncome, &TPARTTOTALS::LossFromOtherUntaxedUKIncome},
        {"other untaxed foreign income", &TPARTTOTALS::PartnerOtherUntaxedForeignIncome,
         &TPartner::OtherUntaxedForeignIncome, &TPARTTOTALS::OtherUntaxedForeignIncome},
        {"offshore funds", &TPARTTOTALS::PartnerIncomeFromOffshoreFunds, &TPartner::IncomeFromOffshoreFunds,
         &TPARTTOTALS::IncomeFromOffshoreFunds},
        {"holiday lettings profit", &TPARTTOTALS::PartnerProfitOnFurnishedHolLets,
         &TPartner::ProfitOnFurnishedHolLetsInUK, &TPARTTOTALS::ProfitOnFurnishedHolLets},
        {"holiday lettings loss", &TPARTTOTALS::PartnerLossOnFurnishedHolLets, &TPartner::LossOnFurnishedHolLetsInUK,
         &TPARTTOTALS::LossOnFurnishedHolLets},
        {"foreign property loss", &TPARTTOTALS::PartnerLossOnForeignLetProperty, &TPartner::LossOnForeignLetProperty,
         &TPARTTOTALS::LossOnForeignLetProperty},
        {"taxed at the lower rate", &TPARTTOTALS::PartnerTaxedSavingsAtLowerRate, &TPartner::TaxedSavingsAtLowerRate,
         &TPARTTOTALS::TaxedSavingsAtLowerRate},
        {"taxed at the higher rate", &TPARTTOTALS::PartnerTaxedSavingsAtHigherRate,
         &TPartner::TaxedSavingsAtHigherRate, &TPARTTOTALS::TaxedSavingsAtHigherRate},
        {"other taxed income", &TPARTTOTALS::PartnerOtherTaxedIncome, &TPartner::OtherTaxedIncome,
         &TPARTTOTALS::OtherTaxedIncome},
        {"UK income tax", &TPARTTOTALS::PartnerUKIncomeTax, &TPartner::UKIncomeTax, &TPARTTOTALS::UKIncomeTax},
        {"UK tax credits", &TPARTTOTALS::PartnerUKTaxCredits, &TPartner::UKTaxCredits, &TPARTTOTALS::UKTaxCredits},
        {"UK notional tax", &TPARTTOTALS::PartnerUKNotionalIncomeTax, &TPartner::UKNotionalIncomeTax,
         &TPARTTOTALS::UKNotionalIncomeTax},
        {"foreign tax", &TPARTTOTALS::PartnerForeignTaxPaid, &TPartner::ForeignTaxPaid, &TPARTTOTALS::ForeignTaxPaid},
    };

    // Every column a different total, worked on the installed rates; the
    // holiday lettings make a profit in one return and a loss in the other.
    auto fill = [](TPartnership& p, bool holidayProfit) {
        p.PartnershipSavings.PartnershipInterest.BankAndBuildingSocietyGrossTotal = 1000;   // untaxed UK 1,000
        // Relies on a fresh return already having a first row in its foreign lists; nothing is
        // added here.
        p.Foreign.NoUKTaxInterestList[0]->AmountBeforeTax = 1100;                         // foreign savings
        p.Foreign.NoUKTaxInterestList[0]->ForeignTax = 11;
        p.Foreign.NoUKTaxDividendsList[0]->AmountBeforeTax = 1200;                        // foreign dividends
        p.PartnershipSavings.PartnershipSavingsOtherIncome.OIProfit = 1300;
        p.PartnershipSavings.PartnershipSavingsOtherIncome.OILoss = 1400;
        p.PartnershipSavings.PartnershipSavingsOtherIncome.OIIGrossTotal = 1500;          // other taxed
        p.PartnershipSavings.PartnershipSavingsOtherIncome.OIITaxTotal = 150;
        p.Foreign.ChargeablePremiumsAmountBeforeTax = 1600;                               // other foreign
        p.Foreign.DisposalOfOffshoreFunds = 1700;
        // No rents are entered, so the whole expense is the loss.
        p.Foreign.PartnershipForeignPropertyList[0]->OtherExpenses = 1800;                // foreign loss
        // Both holiday fields are written in either run, one of them with 0, so the result is
        // plainly +1900 or -1900.
        p.PartnershipProperty.FHIncome = holidayProfit ? 1900 : 0;
        p.PartnershipProperty.FHRepairs = holidayProfit ? 0 : 1900;
        p.PartnershipProperty.OPIncome = 2000;
        // The total is net of the credit: 1800 / 0.9 = 2000, of which 10% is 200.
        p.PartnershipSavings.PartnershipDividends.UKShareTotalValue = 1800;               // 2,000 gross, 200 credit
        p.PartnershipSavings.PartnershipDividends.LWOAmount = 2700;                       // notional 300
        // Interest after 20% tax: 3200 / 0.8 = 4000, so the tax is 800.
        p.PartnershipSavings.PartnershipInterest.InterestNetTotal = 3200;                 // 4,000 gross, 800 tax
    };
    // Both runs are needed: a profit leaves the holiday loss column at 0 and a loss leaves the
    // profit column at 0, so each column gets a real quarter, 1900 / 4 = 475, in just one of them.
    for (bool holidayProfit : {true, false}) {
        SCOPED_TRACE(holidayProfit ? "holiday profit" : "holiday loss");
        docbuilder::TDocBuilder& b = NewReturn();
        fill(Partnership(), holidayProfit);
        const TPARTTOTALS& s = E.TPARTTOTALS;
        // Checks the inputs before the shares are tried: 800 on the interest plus 150 on the other
        // income. The tolerance allows for rounding in the grossing up, and a failure ends the
        // test, since the quarters below would mean little.
        ASSERT_NEAR(s.UKIncomeTax(), 950, 1e-6);
        // A holiday profit joins the UK property result, 1900 + 2000 = 3900, but a holiday loss is
        // not taken off it: the other run gives 2000, with the loss in its own column.
        ASSERT_EQ(s.ProfitLossOnPropertyInUK(), holidayProfit ? 3900 : 2000);

        TPartner& quarter = b.Partner("A Quarter", 25);
        // Has no percentage and gets no entry, so 0 is expected in each column. The quarter
        // partner is still used after this one is added.
        TPartner& none = b.Partner("No Share", 0);
        EXPECT_EQ(s.PartnerShareFraction(quarter), 0.25);
        for (const Column& c : columns) {
            SCOPED_TRACE(c.Name);
            // The inner parentheses are required, because a call binds tighter than the member
            // pointer operator.
            const double total = (s.*c.Total)();
            ExpectMoney((s.*c.Partner)(quarter), total / 4, "no entry: a quarter");
            EXPECT_EQ((s.*c.Partner)(none), 0) << "no entry and no share";
            // The entries are tried in turn on the same partner: none, negative, then positive.
            // For the first column, 1000 / 4 = 250 holds for none and for -200, and 300 replaces
            // it.
            quarter.*c.Entry = -200;
            ExpectMoney((s.*c.Partner)(quarter), total / 4, "a negative entry is ignored");
            // Stays in place for the rest of the loop, which does no harm because each column
            // reads its own field.
            quarter.*c.Entry = 300;
            EXPECT_EQ((s.*c.Partner)(quarter), 300) << "own entry";
        }
        // The UK property column takes a negative entry.
        EXPECT_EQ(s.PartnerProfitLossOnPropertyInUK(quarter), s.ProfitLossOnPropertyInUK() / 4);
        // Set after the quarter has been checked, since from here on the entry replaces the
        // percentage: -200 in place of 3900 / 4 = 975 or 2000 / 4 = 500.
        quarter.ProfitLossOnPropertyInUK = -200;
        EXPECT_EQ(s.PartnerProfitLossOnPropertyInUK(quarter), -200);
        EXPECT_EQ(s.PartnerProfitLossOnPropertyInUK(none), 0);
    }
}

// The lines of each trade and each partner's lines are taken as entered.
TEST_F(PartnershipStatement, TradeAndPartnerLinesAsEntered) {
    TTrade& t = Builder().PartnershipTrade("Builders");
    // The only trading figure entered, so with no expenses it is the whole profit and the loss is
    // 0.
    t.Turnover = 12000;
    // Different small numbers on neighbouring lines, so a step that reads the wrong line fails.
    t.AdjustmentOnTransFromCashAcc = 11;
    t.DeductionsMadeByContractors = 12;
    t.AnyOtherTaxDeducted = 13;
    t.TradeCharges = 14;
    const engine::TPARTTOTALS& s = E.TPARTTOTALS;
    EXPECT_EQ(s.TradeProfit(t), 12000);
    EXPECT_EQ(s.TradeLoss(t), 0);
    EXPECT_EQ(s.TradeAdjustmentOnTransition(t), 11);
    EXPECT_EQ(s.TradeCISDeductions(t), 12);
    EXPECT_EQ(s.TradeOtherTaxDeducted(t), 13);
    EXPECT_EQ(s.TradeCharges(t), 14);

    // A partner with half the income keeps the lines entered on them.
    TPartner& p = Builder().Partner("Half", 50);
    p.ShareOfDisposalOfChargeableAssets = 20;
    // Relies on a new partner already having one statement line.
    TStatementItem& line = *p.PartnershipStatementItemList[0];
    line.ShareOfProfit = 21;
    line.AdjustmentOnTransFromCashAcc = 22;
    line.ShareOfLoss = 23;
    line.SC60Deductions = 24;
    line.OtherTaxDeducted = 25;
    line.TradeCharges = 26;
    // Gives the partnership proceeds of 1000, of which half would be 500. The partner's figure
    // must still be the 20 entered.
    Builder().PartnershipDisposal("Goodwill", 1000);
    EXPECT_EQ(s.PartnerChargeableAssetsShare(p), 20);
    EXPECT_EQ(s.ItemShareOfProfit(line), 21);
    EXPECT_EQ(s.ItemAdjustmentOnTransition(line), 22);
    EXPECT_EQ(s.ItemShareOfLoss(line), 23);
    EXPECT_EQ(s.ItemSC60Deductions(line), 24);
    EXPECT_EQ(s.ItemOtherTaxDeducted(line), 25);
    EXPECT_EQ(s.ItemTradeCharges(line), 26);
}

// The driver's partnership predicates answer from the statement's totals,
// and keep their answer until the next reset.
TEST_F(PartnershipStatement, PagePredicatesOnRealTotals) {
    using TPredicate = bool (engine::TBrenmor::*)();
    // The predicate is a pointer to a non-const member, as it may store its answer in the driver.
    // Each case pairs one predicate with one change to the return and the answer expected after a
    // reset.
    struct Case {
        const char* Name;
        TPredicate Predicate;
        TSet Set;
        bool Expected;
    };
    // The foreign pages depend on a sum and not on each figure alone, which is why -5 and 3
    // together give no. A loss on property abroad enters as a positive amount, so expenses of 50
    // give yes just as rents of 50 do. For disposals the proceeds decide: 0.01 is enough, while a
    // disposal for 0 is not.
    const Case cases[] = {
        {"foreign savings", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.NoUKTaxInterestList[0]->AmountBeforeTax = 1; },
         true},
        {"unremittable foreign dividends", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             // Neither the 100 nor its tax of 15 may count once the row is marked unremittable.
             p.Foreign.NoUKTaxDividendsList[0]->AmountBeforeTax = 100;
             p.Foreign.NoUKTaxDividendsList[0]->ForeignTax = 15;
             p.Foreign.NoUKTaxDividendsList[0]->Unremittable = 1;
         },
         false},
        {"a loss on property abroad", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder& b, TPartnership&) { b.PartnershipForeignProperty("Villa").Repairs = 50; }, true},
        {"a profit on property abroad", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             b.PartnershipForeignProperty("Villa").TotalRentsEtAlia = 50;
         },
         true},
        {"premiums abroad", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.ChargeablePremiumsAmountBeforeTax = 1; }, true},
        {"offshore funds", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.DisposalOfOffshoreFunds = 1; }, true},
        // -5 + 3: the six figures add up to less than 0.
        {"an offshore loss larger than the foreign savings", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.Foreign.DisposalOfOffshoreFunds = -5;
             p.Foreign.NoUKTaxInterestList[0]->AmountBeforeTax = 3;
         },
         false},
        // Foreign tax with UK tax deducted is not on these pages' totals.
        {"foreign income with UK tax", &engine::TBrenmor::NeedPartnershipForeignPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.Foreign.UKTaxInterestList[0]->AmountBeforeTax = 100; },
         false},
        {"disposal proceeds", &engine::TBrenmor::NeedPartnershipDisposalPages,
         [](docbuilder::TDocBuilder& b, TPartnership&) { b.PartnershipDisposal("Goodwill", 0.01); }, true},
        {"a disposal for nothing", &engine::TBrenmor::NeedPartnershipDisposalPages,
         [](docbuilder::TDocBuilder& b, TPartnership&) { b.PartnershipDisposal("Goodwill", 0); }, false},
        {"UK property rents", &engine::TBrenmor::NeedPartnershipStatementPages,
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipProperty.OPIncome = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        docbuilder::TDocBuilder& b = NewReturn();
        // Asked before any figure is set, for two reasons: it shows that a new return starts with
        // no, even after a case that ended with yes, and it makes the driver store that answer for
        // the next check.
        EXPECT_FALSE((E.*c.Predicate)()) << "fresh return";
        c.Set(b, Partnership());
        // The statement predicate is left out of this check, so the test says nothing about its
        // answer between a change and the reset.
        if (c.Predicate != &engine::TBrenmor::NeedPartnershipStatementPages) {
            EXPECT_FALSE((E.*c.Predicate)()) << "stale until the next reset";
        }
        // Has to come after the change and before the last question; without it the stored no
        // would be given again.
        E.Reset();
        EXPECT_EQ((E.*c.Predicate)(), c.Expected) << "after the reset";
    }
}

// A whole partnership return read from its file, every field a distinct
// value; the figures below are worked from the file by hand.
TEST_F(PartnershipStatement, PartnershipReturnFromItsFile) {
    // The result owns the document and E is given a bare pointer to it, so r must stay alive for
    // as long as the steps are asked.
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/partnership-v8.tax"));
    // Ends the test with the loader's message if the file cannot be read, before the document is
    // used.
    ASSERT_TRUE(r.Ok()) << r.Message;
    E.Bind(r.Document.get(), nullptr);
    E.Reset();
    // Cleared after the reset and before the first figure, so the list compared at the end holds
    // just what this test caused.
    engine::ClearPlaceholderUses();
    const engine::TPARTTOTALS& s = E.TPARTTOTALS;
    // Both end dates count, 396 days apart plus one. 397 / 365 x 15,000 is about 16,315.07; the 1
    // is added before the cut, which gives 16,316.
    const TTrade& trade = *r.Document->Partnership.TradeList[0];
    // 23/11/1966 to 24/12/1967: 397 days, Trunc(397 / 365 x 15,000 + 1).
    EXPECT_EQ(E.TPARTTURN.TurnoverThreshold(trade), 16316);
    EXPECT_EQ(E.TPARTTURN.TurnoverAndOtherIncome(trade), 1371.25 + 1373.25 + 1372.25);
    // The three gross interest totals entered: 1,667.25 + 1,668.25 + 1,669.25.
    EXPECT_EQ(s.UntaxedUKSavings(), 5004.75);
    // The amounts in the file end in .25, which a double holds exactly, so figures taken straight
    // from it can be compared without a tolerance.
    EXPECT_EQ(s.UntaxedForeignSavings(), 1555.25);
    EXPECT_EQ(s.ForeignDividends(), 1561.25);
    EXPECT_EQ(s.IncomeFromOffshoreFunds(), 1568.25);
    EXPECT_EQ(s.OtherUntaxedIncome(), 1682.25);
    EXPECT_EQ(s.LossFromOtherUntaxedUKIncome(), 1683.25);
    EXPECT_EQ(s.ChargeableAssetsProceeds(), 1504.25);
    // Holiday lettings: 1,509.25 less the total 1,510.25, plus 1,517.25
    // and 1,518.25, less 1,519.25.
    ExpectMoney(s.ProfitOnFurnishedHolLets(), 1515.25, "ProfitOnFurnishedHolLets");
    // The property abroad: rents 1,578.25 less six expenses (1,581.25 to
    // 1,586.25: 9,502.50), plus 1,587.25 and 1,588.25, less 1,589.25 and
    // 1,590.25.
    ExpectMoney(s.LossOnForeignLetProperty(), 7928.25, "LossOnForeignLetProperty");
    // From here on the checks rest on the figures above. The foreign pages are needed although the
    // property abroad made a loss, because that loss is held as a positive 7,928.25.
    EXPECT_TRUE(s.StatementNeeded());
    EXPECT_TRUE(E.NeedPartnershipForeignPages());
    EXPECT_TRUE(E.NeedPartnershipDisposalPages());
    EXPECT_TRUE(E.NeedPartnershipStatementPages());
    EXPECT_TRUE(E.TPARTINTEREST.SavingsPagesNeeded());
    // Whether a partner has an entry of their own or takes a percentage, neither route may end in
    // 0 for these two columns.
    for (const auto& p : r.Document->Partnership.PartnershipPartnerList) {
        EXPECT_NE(s.PartnerUKIncomeTax(*p), 0);
        EXPECT_NE(s.PartnerProfitLossOnPropertyInUK(*p), 0);
    }
    // Every figure above was computed: none came from a step not built yet.
    EXPECT_EQ(engine::PlaceholderUses(), std::vector<std::string>{});
}
