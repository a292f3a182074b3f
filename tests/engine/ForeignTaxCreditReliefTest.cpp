// Foreign tax credit relief: each claiming source, highest rate of foreign
// tax first, gets the lesser of its foreign tax and the UK tax it bears (the
// tax of the position with it less the tax without it), then leaves the
// position. Installed rates: under 65 the personal allowance is 4,535, at
// 65 to 74 5,990 tapered by half the income above 17,600; bands 1,880 at
// 10% and 27,520 at 22% (20% on savings, 10% on dividends), then 40% (32.5%
// on dividends); the children's tax credit is 5,200 at 10%, less 2 for each
// whole 3 of income in the higher band.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "IncomeChain.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

using chain::TChain;

namespace {

// The sources a test puts on a return.
struct TSource {
    char Kind;   // S savings, D dividend, P pension
    double Amount, ForeignTax;
    int Claims = 1;
    const char* Country = "France";
    double RelevantDeductions = 0;
    int Unremittable = 0;
};

void AddSource(TChain& c, const TSource& s) {
    TForeign& f = c.Doc.Income.Foreign;
    TForeignCountryItem* i = nullptr;
    switch (s.Kind) {
        case 'S': i = &c.B.Item(f.ForeignSavingsList); break;
        case 'D': i = &c.B.Item(f.ForeignDividendList); break;
        case 'P': i = &c.B.Item(f.ForeignOtherIncome.ForeignOtherIncomePensionList); break;
        default: FAIL() << "kind " << s.Kind;
    }
    i->Country = s.Country;
    i->AmountBeforeTax = s.Amount;
    i->ForeignTax = s.ForeignTax;
    i->ClaimingRelief = s.Claims;
    i->RelevantDeductions = s.RelevantDeductions;
    i->Unremittable = s.Unremittable;
}

// A return under 65 with a job and the sources.
void Fill(TChain& c, double Pay, const std::vector<TSource>& Sources) {
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", Pay);
    for (const TSource& s : Sources) AddSource(c, s);
    c.Recompute();
}

std::vector<double> Reliefs(const engine::TTotTCR& t) {
    std::vector<double> r;
    for (const auto& i : t.Items) r.push_back(t.ItemRelief(*i));
    return r;
}

std::vector<std::string> Countries(const engine::TTotTCR& t) {
    std::vector<std::string> r;
    for (const auto& i : t.Items) r.push_back(i->Country);
    return r;
}

}  // namespace

TEST(ForeignTaxCreditRelief, NoNamedSourceGivesNothing) {
    TChain c;
    Fill(c, 30000, {});
    EXPECT_DOUBLE_EQ(c.E.TTotTCR.TotalTaxCreditRelief(), 0);
    EXPECT_EQ(c.E.TTotTCR.Items.Count(), 0);
    // A claiming source with foreign tax but no country is no source.
    AddSource(c, {'P', 10000, 1500, 1, ""});
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTotTCR.TotalTaxCreditRelief(), 0);
    EXPECT_EQ(c.E.TTotTCR.Items.Count(), 0);
    EXPECT_FALSE(c.E.ClaimsTaxCreditRelief());
    // A property abroad is a source by its country, as every other source
    // is: its name alone makes none, its country without a name does.
    c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList[0]->Clear();
    TForeignProperty& p = c.B.Item(c.Doc.Income.Foreign.ForeignPropertyList);
    p.PropertyName = "Villa";
    p.TotalRentsEtAlia = 10000;
    p.ForeignTax = 1500;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTotTCR.TotalTaxCreditRelief(), 0);
    EXPECT_EQ(c.E.TTotTCR.Items.Count(), 0);
    p.PropertyName.clear();
    p.Country = "Spain";
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTotTCR.TotalTaxCreditRelief(), 1500);
    EXPECT_EQ(Countries(c.E.TTotTCR), (std::vector<std::string>{"Spain", "Spain"}));
    p.Clear();
    c.Recompute();
    // The relief entered on foreign gains is read as entered.
    c.B.Item(c.Doc.Income.Foreign.ForeignTaxCreditCGList).AmountTaxCreditRelief = 250;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTotTCR.ReliefOnGains(), 250);
    EXPECT_TRUE(c.E.ClaimsTaxCreditRelief());
}

TEST(ForeignTaxCreditRelief, CappedByTheForeignTaxAndByTheUKTaxTheSourceBears) {
    // 30,000 of pay alone: 25,465 taxable, 188 + 23,585 x 22% = 5,376.70.
    struct Case {
        const char* What;
        TSource Source;
        double TaxWith, Relief;
    };
    const Case cases[] = {
        // A pension of 10,000: 35,465 taxable, 188 + 6,054.40 + 6,065 x 40%
        // = 8,668.40; it bears 3,291.70.
        {"pension, capped by its foreign tax", {'P', 10000, 1500}, 8668.40, 1500},
        {"pension, capped by the UK tax", {'P', 10000, 5000}, 8668.40, 3291.70},
        // Savings of 10,000: 3,935 at 20% and 6,065 at 40% on top: 3,213.
        {"savings", {'S', 10000, 4000}, 8589.70, 3213},
        // Dividends of 10,000: 3,935 at 10% and 6,065 at 32.5%: 2,364.625.
        {"dividends", {'D', 10000, 3000}, 7741.325, 2364.625},
        {"no claim", {'P', 10000, 1500, 0}, 8668.40, 0},
        {"no foreign tax", {'P', 10000, 0}, 8668.40, 0},
        // An unremittable pension is no income: it bears no UK tax.
        {"unremittable", {'P', 10000, 1500, 1, "France", 0, 1}, 5376.70, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Fill(c, 30000, {k.Source});
        const engine::TTotTCR& t = c.E.TTotTCR;
        EXPECT_NEAR(t.PositionTax(), k.TaxWith, 1e-6);
        EXPECT_NEAR(t.TotalTaxCreditRelief(), k.Relief, 1e-6);
        ASSERT_EQ(t.Items.Count(), 1);
        const TForeignItem& i = *t.Items[0];
        EXPECT_NEAR(t.ItemRelief(i), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TBANDS.ReliefForItem(i), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TBANDS.ForeignTaxClaimed(i), k.Source.Claims ? k.Source.ForeignTax : 0, 1e-9);
        EXPECT_NEAR(t.ItemTaxWith(i).ToDouble(), k.TaxWith, 1e-6);
        // A source that is worked out leaves 5,376.70; one that is not
        // leaves the position as it was.
        const bool workedOut = k.Source.Claims && k.Source.ForeignTax > 0;
        EXPECT_NEAR(c.E.TBANDS.TaxWithout(i), workedOut ? 5376.70 : k.TaxWith, 1e-6);
        EXPECT_NEAR(c.E.TBANDS.TaxOnItem(i), workedOut ? k.TaxWith - 5376.70 : 0, 1e-6);
        // The liability takes the relief off.
        EXPECT_NEAR(c.E.TTOTTAX.ForeignAndShareSchemeRelief(), k.Relief, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), k.TaxWith - k.Relief, 1e-6);
        EXPECT_EQ(c.E.ClaimsTaxCreditRelief(), k.Relief > 0);
    }
}

TEST(ForeignTaxCreditRelief, SourcesInRatioOrderTiesInTableOrder) {
    // 25,000 of pay, a pension and savings of 5,000 each: 25,465 taxable
    // non-savings (5,376.70), savings with 3,935 at 20% and 1,065 at 40%:
    // 6,589.70. Without the pension: 4,276.70 + 1,000 = 5,276.70, so the
    // pension bears 1,313 and then the savings 1,000. Without the savings
    // first: 5,376.70, so the savings bear 1,213 and then the pension 1,100.
    struct Case {
        const char* What;
        double PensionTax, SavingsTax;
        std::vector<std::string> Order;
        std::vector<double> Reliefs;
    };
    const Case cases[] = {
        // Pension 60%, savings 24%: the pension first.
        {"the higher ratio first", 3000, 1200, {"Spain", "Italy"}, {1313, 1000}},
        // Savings 60%, pension 24%: the savings first.
        {"the other way round", 1200, 3000, {"Italy", "Spain"}, {1213, 1100}},
        // Both 24%: savings come before pensions in the table.
        {"a tie", 1200, 1200, {"Italy", "Spain"}, {1200, 1100}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Fill(c, 25000, {{'P', 5000, k.PensionTax, 1, "Spain"}, {'S', 5000, k.SavingsTax, 1, "Italy"}});
        const engine::TTotTCR& t = c.E.TTotTCR;
        EXPECT_NEAR(t.PositionTax(), 6589.70, 1e-6);
        EXPECT_NEAR(t.TotalTaxCreditRelief(), k.Reliefs[0] + k.Reliefs[1], 1e-6);
        EXPECT_EQ(Countries(t), k.Order);
        const std::vector<double> got = Reliefs(t);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_NEAR(got[0], k.Reliefs[0], 1e-6);
        EXPECT_NEAR(got[1], k.Reliefs[1], 1e-6);
    }
    // Within a list, ties keep the list's order.
    TChain c;
    Fill(c, 25000, {{'S', 1000, 100, 1, "B"}, {'S', 2000, 200, 1, "A"}, {'S', 1000, 300, 1, "C"}});
    c.E.TTotTCR.TotalTaxCreditRelief();
    EXPECT_EQ(Countries(c.E.TTotTCR), (std::vector<std::string>{"C", "B", "A"}));
}

// The sources are collected once per reset: a position reset (the
// carry-back's second computation) works the total out again on the same
// sources, and after a change and a reset the list and the reliefs follow
// the return, as a fresh engine works them out.
TEST(ForeignTaxCreditRelief, TheSourcesFollowAChangeAfterAReset) {
    TChain c;
    Fill(c, 25000, {{'P', 5000, 3000, 1, "Spain"}, {'S', 5000, 1200, 1, "Italy"}});
    engine::TTotTCR& t = c.E.TTotTCR;
    const double total = t.TotalTaxCreditRelief();
    const std::vector<double> reliefs = Reliefs(t);
    c.E.ResetPosition();
    EXPECT_EQ(t.TotalTaxCreditRelief(), total);
    EXPECT_EQ(Reliefs(t), reliefs);
    EXPECT_EQ(Countries(t), (std::vector<std::string>{"Spain", "Italy"}));

    // Italy now taxed at 60%, a dividend from Peru added.
    c.Doc.Income.Foreign.ForeignSavingsList[0]->ForeignTax = 3000;
    AddSource(c, {'D', 2000, 300, 1, "Peru"});
    c.Recompute();
    engine::TBrenmor fresh(c.E.TVaria);
    fresh.Bind(&c.Doc, nullptr);
    fresh.Reset();
    EXPECT_EQ(t.TotalTaxCreditRelief(), fresh.TTotTCR.TotalTaxCreditRelief());
    EXPECT_NE(t.TotalTaxCreditRelief(), total);
    EXPECT_EQ(Countries(t), (std::vector<std::string>{"Italy", "Spain", "Peru"}));
    EXPECT_EQ(Reliefs(t), Reliefs(fresh.TTotTCR));
}

// A second engine on the same return (the carry-back's) copies the sources
// the first collected and records its own figures on its copies; a reset
// ends the sharing, and the sources follow the return again.
TEST(ForeignTaxCreditRelief, ASecondEngineCopiesTheSourcesOfTheFirst) {
    TChain c;
    c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 5000;
    Fill(c, 25000, {{'P', 5000, 3000, 1, "Spain"}, {'S', 5000, 1200, 1, "Italy"}, {'D', 2000, 300, 1, "Peru"}});
    const auto engineWithSwitch = [&](double Switch) {
        auto e = std::make_unique<engine::TBrenmor>(c.E.TVaria);
        e->Bind(&c.Doc, nullptr);
        e->TTST.CarryBackSwitch = Switch;
        e->Reset();
        return e;
    };
    const auto alone = engineWithSwitch(1);
    const engine::TTotTCR& first = c.E.TTotTCR;
    const double firstTotal = first.TotalTaxCreditRelief();
    const std::vector<double> firstReliefs = Reliefs(first);

    const auto second = engineWithSwitch(1);
    second->TTotTCR.ShareSourcesOf(&first);
    second->TTotTCR.CollectForeignItems();   // copies, without the first's figures
    ASSERT_EQ(second->TTotTCR.Items.Count(), 3);
    for (const auto& i : second->TTotTCR.Items) {
        const engine::TTotTCR& s = second->TTotTCR;
        EXPECT_EQ(s.ItemTaxWith(*i).ToDouble() + s.ItemTaxWithout(*i).ToDouble() + s.ItemRelief(*i), 0) << i->Country;
    }
    EXPECT_EQ(second->TTotTCR.TotalTaxCreditRelief(), alone->TTotTCR.TotalTaxCreditRelief());
    EXPECT_EQ(Countries(second->TTotTCR), (std::vector<std::string>{"Spain", "Italy", "Peru"}));
    EXPECT_EQ(Reliefs(second->TTotTCR), Reliefs(alone->TTotTCR));
    EXPECT_NE(Reliefs(second->TTotTCR), firstReliefs);   // the switch moves the position
    EXPECT_EQ(first.TotalTaxCreditRelief(), firstTotal);
    EXPECT_EQ(Reliefs(first), firstReliefs);

    // The carry-back's saving is the difference of two whole computations.
    EXPECT_EQ(c.E.TCarryBack.TaxSavedByCarryBack(),
              engineWithSwitch(0)->TSUM.TotalTaxDue() - engineWithSwitch(1)->TSUM.TotalTaxDue());

    // Italy now first; the first engine not reset, the second reset.
    c.Doc.Income.Foreign.ForeignSavingsList[0]->ForeignTax = 4000;
    second->Reset();
    EXPECT_EQ(second->TTotTCR.TotalTaxCreditRelief(), engineWithSwitch(1)->TTotTCR.TotalTaxCreditRelief());
    EXPECT_EQ(Countries(second->TTotTCR), (std::vector<std::string>{"Italy", "Spain", "Peru"}));
}

TEST(ForeignTaxCreditRelief, ASourceThatDoesNotClaimStaysInTheIncome) {
    // The pension (60%) comes first but does not claim: it stays, and the
    // savings are worked out against the whole return, bearing 1,213.
    TChain c;
    Fill(c, 25000, {{'P', 5000, 3000, 0, "Spain"}, {'S', 5000, 1200, 1, "Italy"}});
    const engine::TTotTCR& t = c.E.TTotTCR;
    EXPECT_NEAR(t.TotalTaxCreditRelief(), 1200, 1e-6);
    EXPECT_EQ(Countries(t), (std::vector<std::string>{"Spain", "Italy"}));
    EXPECT_EQ(Reliefs(t), (std::vector<double>{0, 1200}));
    EXPECT_NEAR(c.E.TBANDS.TaxOnItem(*t.Items[1]), 1213, 1e-6);
    // So does one between two claiming sources. Pension 60%, dividends 30%
    // (no claim), savings 20%, 5,000 each on 25,000 of pay: 5,376.70 on the
    // non-savings, savings 3,935 at 20% and 1,065 at 40% (1,213), dividends
    // all at 32.5% (1,625): 8,214.70. Without the pension: 4,276.70 +
    // 1,000 + 3,935 at 10% and 1,065 at 32.5% (739.625) = 6,016.325, so the
    // pension bears 2,198.375. The dividends stay; without the savings too:
    // 4,276.70 + 500 = 4,776.70, so the savings bear 1,239.625 (their own
    // 1,000 and the dividends they push up) and get their foreign tax.
    TChain d;
    Fill(d, 25000, {{'P', 5000, 3000, 1, "Spain"}, {'D', 5000, 1500, 0, "Peru"}, {'S', 5000, 1000, 1, "Italy"}});
    const engine::TTotTCR& u = d.E.TTotTCR;
    EXPECT_NEAR(u.PositionTax(), 8214.70, 1e-6);
    EXPECT_NEAR(u.TotalTaxCreditRelief(), 3198.375, 1e-6);
    EXPECT_EQ(Countries(u), (std::vector<std::string>{"Spain", "Peru", "Italy"}));
    EXPECT_NEAR(u.ItemRelief(*u.Items[0]), 2198.375, 1e-6);
    EXPECT_DOUBLE_EQ(u.ItemRelief(*u.Items[1]), 0);
    EXPECT_NEAR(u.ItemTaxWith(*u.Items[2]).ToDouble(), 6016.325, 1e-6);
    EXPECT_NEAR(d.E.TBANDS.TaxOnItem(*u.Items[2]), 1239.625, 1e-6);
    EXPECT_NEAR(u.ItemRelief(*u.Items[2]), 1000, 1e-6);
}

TEST(ForeignTaxCreditRelief, ARemovalMovesTheAgeAllowanceTaperAndTheChildrensTaxCredit) {
    {
        // Aged 70: state pension 18,000 and a foreign pension of 2,000. With
        // it, 2,400 above the income limit takes 1,200 off the allowance of
        // 5,990: 15,210 taxable, 3,120.60. Without it, 400 above: 12,210
        // taxable, 2,460.60. The pension bears 660, not 22% of 2,000.
        TChain c;
        c.B.Person("01/06/1931");
        c.Doc.Income.Pension.StatePension = 18000;
        AddSource(c, {'P', 2000, 1000});
        c.Recompute();
        EXPECT_NEAR(c.E.TPersonal.PersonalAllowance(), 4790, 1e-9);
        EXPECT_NEAR(c.E.TTotTCR.PositionTax(), 3120.60, 1e-6);
        EXPECT_NEAR(c.E.TTotTCR.TotalTaxCreditRelief(), 660, 1e-6);
    }
    {
        // 35,000 of pay, a foreign pension of 3,000 and a child. With it,
        // 33,465 taxable: 7,868.40 less 10% of a credit of 5,200 - 2 x 1,355
        // = 2,490: 7,619.40. Without it, 30,465 taxable: 6,668.40 less 10%
        // of 5,200 - 2 x 355 = 4,490: 6,219.40. The pension bears 1,400.
        TChain c;
        Fill(c, 35000, {{'P', 3000, 1500}});
        c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
        c.Recompute();
        const engine::TTotTCR& t = c.E.TTotTCR;
        EXPECT_NEAR(c.E.TRRALLOWS.ChildrensTaxCredit(), 2490, 1e-9);
        EXPECT_NEAR(t.PositionTax(), 7619.40, 1e-6);
        EXPECT_NEAR(t.TotalTaxCreditRelief(), 1400, 1e-6);
        // The working figures hold the position after the last source.
        EXPECT_NEAR(t.WorkingChildrensTaxCredit, 4490, 1e-9);
        EXPECT_NEAR(t.WorkingHigherRateIncome, 1065, 1e-9);
    }
}

TEST(ForeignTaxCreditRelief, RelevantDeductionsLeaveWithTheSource) {
    // 30,000 of pay and 2,000 of loan interest, a pension of 10,000 with
    // 5,000 of foreign tax: 33,465 taxable, 7,868.40.
    struct Case {
        double RelevantDeductions, TaxWithout;
    };
    const Case cases[] = {
        {0, 4936.70},      // 23,465 taxable without the pension
        {1000, 5156.70},   // 24,465: a thousand of the deductions go with it
        {5000, 5376.70},   // the deductions never go below 0: 25,465
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.RelevantDeductions);
        TChain c;
        c.Doc.Outgoings.LoanList.TotalInterest = 2000;
        Fill(c, 30000, {{'P', 10000, 5000, 1, "France", k.RelevantDeductions}});
        const engine::TTotTCR& t = c.E.TTotTCR;
        EXPECT_NEAR(t.PositionTax(), 7868.40, 1e-6);
        EXPECT_NEAR(t.TotalTaxCreditRelief(), 7868.40 - k.TaxWithout, 1e-6);
        EXPECT_NEAR(t.ItemTaxWithout(*t.Items[0]).ToDouble(), k.TaxWithout, 1e-6);
    }
}

TEST(ForeignTaxCreditRelief, TheWhatIfEngineLeavesSourcesOutOfIncomeSorting) {
    // 30,000 of pay, 1,000 of foreign savings, 2,000 of foreign dividends, a
    // foreign pension of 3,000 with 500 of relevant deductions; 800 of loan
    // interest.
    TChain c;
    c.Doc.Outgoings.LoanList.TotalInterest = 800;
    Fill(c, 30000, {{'S', 1000, 100}, {'D', 2000, 200}, {'P', 3000, 300, 1, "France", 500}});
    c.E.TTotTCR.TotalTaxCreditRelief();
    ASSERT_EQ(c.E.TTotTCR.Items.Count(), 3);
    engine::TBrenmor w(c.E.TVaria);
    w.Bind(&c.Doc, nullptr);
    for (const auto& i : c.E.TTotTCR.Items) w.TTotTCR.LeaveOut(*i);
    w.Reset();
    EXPECT_TRUE(w.TTotTCR.LeavesOutSources());
    EXPECT_DOUBLE_EQ(w.TSORTINC.NonSavingsIncome(), 30000);
    EXPECT_DOUBLE_EQ(w.TSORTINC.SavingsIncome(), 0);
    EXPECT_DOUBLE_EQ(w.TSORTINC.DividendIncome(), 0);
    EXPECT_DOUBLE_EQ(w.TSORTINC.TotalIncome(), 30000);
    EXPECT_DOUBLE_EQ(w.TTOTINC.TotalDeductions(), 300);
    // Notional tax sets deductions against the foreign dividends left in.
    EXPECT_DOUBLE_EQ(c.E.TNOTTAX.ForeignAndEstateDividends(), 2000);
    EXPECT_DOUBLE_EQ(w.TNOTTAX.ForeignAndEstateDividends(), 0);
    // The pages still show the sources.
    EXPECT_DOUBLE_EQ(w.TSORTINC.ForeignTotal(), 6000);
    // It never works out credit relief itself.
    EXPECT_DOUBLE_EQ(w.TTotTCR.TotalTaxCreditRelief(), 0);
    EXPECT_EQ(w.TTotTCR.Items.Count(), 0);
    // A kind never goes below 0.
    TForeignItem big;
    big.Kind = 1;
    big.Income = 5000;
    big.ForeignTax = 1;
    big.ClaimsRelief = true;
    engine::TBrenmor v(c.E.TVaria);
    v.Bind(&c.Doc, nullptr);
    v.TTotTCR.LeaveOut(big);
    v.Reset();
    EXPECT_DOUBLE_EQ(v.TSORTINC.SavingsIncome(), 0);
    EXPECT_DOUBLE_EQ(v.TSORTINC.TotalIncome(), 35000);
}

TEST(ForeignTaxCreditRelief, TheCarryBackSwitchGoesWithTheWhatIf) {
    // With the switch on, 5,000 of retirement annuity payments brought back
    // are deducted: 40,000 less 9,535 = 30,465 taxable (6,668.40); without
    // the pension 20,465 (4,276.70). Worked without the payments, the
    // pension would bear only 3,291.70 - 2,000 = 1,291.70.
    TChain c;
    c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 5000;
    c.E.TTST.CarryBackSwitch = 1;
    Fill(c, 30000, {{'P', 10000, 5000}});
    EXPECT_NEAR(c.E.TTotTCR.PositionTax(), 6668.40, 1e-6);
    EXPECT_NEAR(c.E.TTotTCR.TotalTaxCreditRelief(), 2391.70, 1e-6);
    EXPECT_DOUBLE_EQ(c.E.TTST.CarryBackSwitch, 1);
}

TEST(ForeignTaxCreditRelief, TheLiveEngineIsUnchangedAfterwards) {
    TChain c;
    c.B.Person("01/06/1931");
    c.B.Job("Acme Ltd", 20000);
    c.Doc.Income.Pension.StatePension = 5000;
    c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
    c.Doc.Outgoings.LoanList.TotalInterest = 700;
    AddSource(c, {'P', 6000, 1500, 1, "Spain", 400});
    AddSource(c, {'S', 4000, 800, 1, "Italy"});
    AddSource(c, {'D', 3000, 450, 1, "Peru"});
    c.Recompute();
    engine::TBrenmor& E = c.E;
    auto figures = [&] {
        return std::vector<double>{E.TSORTINC.NonSavingsIncome(),   E.TSORTINC.SavingsIncome(),
                                   E.TSORTINC.DividendIncome(),      E.TSORTINC.TotalIncome(),
                                   E.TTOTINC.TotalDeductions(),      E.TTOTINC.IncomeForAgeAllowance(),
                                   E.TPersonal.PersonalAllowance(),  E.TRRALLOWS.ChildrensTaxCredit(),
                                   E.TTAXBANDS.TotalTaxByBands(),    E.TTOTTAX.TaxOnTaxableIncome(),
                                   E.TTOTTAX.RestrictedRateReduction(), E.TTotTCR.PositionTax()};
    };
    const std::vector<double> before = figures();
    const double relief = E.TTotTCR.TotalTaxCreditRelief();
    EXPECT_GT(relief, 0);
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(E.Document, &c.Doc);
    EXPECT_EQ(E.TTST.CarryBackSwitch, 0);
    EXPECT_FALSE(E.TTotTCR.LeavesOutSources());
    // Computed afresh after a reset, everything comes out the same.
    c.Recompute();
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(E.TTotTCR.TotalTaxCreditRelief(), relief);
}

namespace {

// What each source bears, worked the slow way: a what-if engine reset whole
// after each source leaves, as a fresh computation of the position would.
// Every figure the relief recorded must be exactly that. Answers the number
// of sources taken.
int ExpectEveryPositionAsAfterAWholeReset(engine::TBrenmor& E, TTaxDocument& Doc) {
    const engine::TTotTCR& t = E.TTotTCR;
    const double total = t.TotalTaxCreditRelief();
    engine::TBrenmor w(E.TVaria);
    w.Bind(&Doc, nullptr);
    w.TTST.CarryBackSwitch = E.TTST.CarryBackSwitch;
    const engine::TBrenmor* position = &E;
    double current = t.PositionTax(), sum = 0;
    int taken = 0;
    for (const auto& i : t.Items) {
        if (E.TTAXINC.ItemClaimsWithForeignTax(*i)) {
            w.TTotTCR.LeaveOut(*i);
            w.Reset();
            position = &w;
            ++taken;
        }
        EXPECT_EQ(t.ItemTaxWith(*i).ToDouble(), current) << i->Country;
        const double without = t.ItemTaxWithout(*i).ToDouble();
        EXPECT_EQ(without, w.TTotTCR.LeavesOutSources() ? w.TTotTCR.PositionTax() : current) << i->Country;
        current = without;
        sum += t.ItemRelief(*i);
    }
    // The total is the reliefs added exactly; each relief here is the double
    // nearest its own (a fraction when a gross-up by 100/78 is in play).
    EXPECT_NEAR(total, sum, 1e-9);
    EXPECT_EQ(t.WorkingChildrensTaxCredit, position->TRRALLOWS.ChildrensTaxCredit());
    EXPECT_EQ(t.WorkingHigherRateIncome, position->TCTC.HigherRateIncome());
    return taken;
}

}  // namespace

// On returns of every shape: each relief is at least 0 and at most its
// foreign tax, and together they are at most the tax after the reductions
// that come before them. Between sources the what-if engine resets only what
// they move, and every figure is still what a whole recomputation gives.
TEST(ForeignTaxCreditRelief, NeverMoreThanTheForeignTaxOrTheTax) {
    std::mt19937 random(20020131);
    auto pick = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const char* born[] = {"10/10/1970", "01/06/1931", "01/06/1920"};
    const char kinds[] = {'S', 'D', 'P'};
    for (int n = 0; n < 150; ++n) {
        SCOPED_TRACE(n);
        TChain c;
        c.B.Person(born[n % 3]);
        // Some aged 70 with an income about the limit of the age allowance.
        c.B.Job("Acme Ltd", std::round(pick(0, n % 6 == 1 ? 6000 : 60000)));
        if (n % 6 == 1) c.Doc.Income.Pension.StatePension = std::round(pick(8000, 16000));
        if (n % 4 == 0) c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
        if (n % 5 == 0) c.Doc.Outgoings.LoanList.TotalInterest = std::round(pick(0, 3000));
        if (n % 7 == 0) c.B.LifeGainNoTax(std::round(pick(0, 20000)), n % 4);
        if (n % 6 == 0) {
            c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 3000;
            c.E.TTST.CarryBackSwitch = 1;
        }
        const int sources = 1 + n % 4;
        for (int s = 0; s < sources; ++s) {
            const double amount = std::round(pick(0, 20000));
            AddSource(c, {kinds[(n + s) % 3], amount, std::round(pick(0, 0.5) * amount), (n + s) % 5 != 0,
                          "X", std::round(pick(0, 1000) * (s % 2))});
        }
        c.Recompute();
        const engine::TTotTCR& t = c.E.TTotTCR;
        const double total = t.TotalTaxCreditRelief();
        double sum = 0;
        rtl::TExact exactSum;
        for (const auto& i : t.Items) {
            const double relief = t.ItemRelief(*i);
            EXPECT_GE(relief, 0);
            EXPECT_LE(relief, i->ForeignTax + 1e-9);
            EXPECT_LE(relief, t.ItemTaxWith(*i).ToDouble() + 1e-9);
            sum += relief;
            exactSum += t.ItemExactRelief(*i);
        }
        EXPECT_NEAR(total, sum, 1e-9);
        // Each item's relief is the one the total adds, to the last fraction.
        EXPECT_TRUE(exactSum == t.ExactTotalTaxCreditRelief()) << exactSum.Text();
        EXPECT_LE(total, t.PositionTax() + 1e-9);
        ExpectEveryPositionAsAfterAWholeReset(c.E, c.Doc);
    }
}

// The full fixture return with hundreds of sources of six kinds, some not
// claiming, some without foreign tax, some with relevant deductions: every
// figure as a whole recomputation after each source gives.
TEST(ForeignTaxCreditRelief, ManySourcesEachAsAWholeRecomputationGives) {
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax"));
    ASSERT_TRUE(r.Ok()) << r.Message;
    TForeign& f = r.Document->Income.Foreign;
    for (int i = 0; i < 60; ++i) {
        const double amount = 100 + (i * 37) % 900;
        auto fill = [&](TForeignCountryItem& item) {
            item.Country = "C" + std::to_string(i % 7);
            item.AmountBeforeTax = amount;
            item.ForeignTax = amount * (i % 23) / 100;
            item.ClaimingRelief = i % 9 != 0;
            item.RelevantDeductions = i % 5 == 0 ? 20 : 0;
        };
        fill(*f.ForeignSavingsList.AddNew());
        fill(*f.ForeignDividendList.AddNew());
        fill(*f.ForeignTrustIncomeList.AddNew());
        fill(*f.ForeignOtherIncome.ForeignOtherIncomePensionList.AddNew());
        fill(*f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList.AddNew());
        fill(*f.ForeignTrustOtherIncomeList.AddNew());
    }
    engine::TBrenmor E(chain::InstalledRates());
    E.Bind(r.Document.get(), nullptr);
    E.Reset();
    ASSERT_GT(E.TTotTCR.TotalTaxCreditRelief(), 0);
    ASSERT_GT(E.TTotTCR.Items.Count(), 360);
    EXPECT_GT(ExpectEveryPositionAsAfterAWholeReset(E, *r.Document), 300);
}

// Positions are worked in 64-bit numbers; one whose figures outgrow them
// (top slicing relief over policies of many different numbers of years,
// a loss over twenty of them leaving fewer gains than slices) is worked
// again exactly, and every position is still what a whole recomputation
// gives.
TEST(ForeignTaxCreditRelief, APositionPastSixtyFourBitsIsWorkedExactly) {
    int exactly = 0;
    for (double pay : {8000.0, 33000.0, 60000.0}) {
        SCOPED_TRACE(pay);
        TChain c;
        c.B.Person("10/10/1970");
        c.B.Job("Acme Ltd", pay);
        for (int years : {7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61}) c.B.LifeGainNoTax(500, years);
        c.B.LifeGainNoTax(25000, 1);
        c.B.LifeGainNoTax(-20000, 20);
        for (int s = 0; s < 4; ++s)
            AddSource(c, {s % 2 ? 'S' : 'D', 2000.0 + 500 * s, 300.0 + 100 * s, 1, s % 2 ? "Italy" : "Peru"});
        const unsigned long before = rtl::TFastExact::Overflows();
        c.Recompute();
        EXPECT_EQ(ExpectEveryPositionAsAfterAWholeReset(c.E, c.Doc), 4);
        exactly += rtl::TFastExact::Overflows() != before;
        // Each position's tax as the steps of a what-if engine give it, in
        // exact figures: the bands less the reductions before the relief.
        engine::TBrenmor w(c.E.TVaria);
        w.Bind(&c.Doc, nullptr);
        for (const auto& i : c.E.TTotTCR.Items) {
            w.TTotTCR.LeaveOut(*i);
            w.Reset();
            using rtl::TExact;
            const engine::TVaria& v = w.TVaria;
            const TExact reductions =
                TExact(w.TTOTTAX.VCTAndEISReduction()) +
                TExact(w.TRRALLOWS.TotalAtRestrictedRate()) * TExact(v.F18) + w.TNOTTAX.Exact().NonRepayableCredits +
                engine::TopSlice(w.TTopopt.Input()).Relief +
                w.TSETOFFDEDS.Exact().TaxableGainsTaxTreatedAsPaid * TExact(v.C9);
            const TExact tax = engine::PositivePart(w.TTAXBANDS.Exact().TotalTaxByBands - reductions);
            const TExact recorded = c.E.TTotTCR.ItemTaxWithout(*i);
            EXPECT_TRUE(recorded == tax) << i->Country << ": " << recorded.Text() << " against " << tax.Text();
        }
    }
    EXPECT_GT(exactly, 0);
}

// The what-if engine is kept from one computation to the next. After a
// reset of the engine that asks, it works the pages out again: with the pay
// changed, every source bears what a fresh engine finds. After only a
// position reset with the switch moved (the carry-back's second
// computation), it keeps the sums of the pages, and every figure is still
// what a fresh engine with that switch finds.
TEST(ForeignTaxCreditRelief, TheKeptWhatIfEngineFollowsTheResets) {
    TChain c;
    // Enough brought back that the switch takes some of the pension out of
    // the higher band.
    c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 15000;
    Fill(c, 30000, {{'P', 10000, 5000, 1, "Spain"}, {'S', 8000, 4000, 1, "Italy"}});
    const auto fresh = [&](double Switch) {
        auto e = std::make_unique<engine::TBrenmor>(c.E.TVaria);
        e->Bind(&c.Doc, nullptr);
        e->TTST.CarryBackSwitch = Switch;
        e->Reset();
        e->TTotTCR.TotalTaxCreditRelief();
        return e;
    };
    const engine::TTotTCR& t = c.E.TTotTCR;
    const double before = t.TotalTaxCreditRelief();
    EXPECT_EQ(Reliefs(t), Reliefs(fresh(0)->TTotTCR));

    c.Doc.Income.Employment.JobList[0]->JobGrossIncome = 45000;
    c.Recompute();
    EXPECT_NE(t.TotalTaxCreditRelief(), before);
    const auto paid = fresh(0);
    EXPECT_EQ(t.TotalTaxCreditRelief(), paid->TTotTCR.TotalTaxCreditRelief());
    EXPECT_EQ(Reliefs(t), Reliefs(paid->TTotTCR));
    ExpectEveryPositionAsAfterAWholeReset(c.E, c.Doc);

    c.E.TTST.CarryBackSwitch = 1;
    c.E.ResetPosition();
    c.E.TTOTINC.Reset();
    const auto switched = fresh(1);
    EXPECT_EQ(t.TotalTaxCreditRelief(), switched->TTotTCR.TotalTaxCreditRelief());
    EXPECT_EQ(Reliefs(t), Reliefs(switched->TTotTCR));
    EXPECT_NE(Reliefs(t), Reliefs(paid->TTotTCR));
    ExpectEveryPositionAsAfterAWholeReset(c.E, c.Doc);
}

// The relief works each position out from what no source moves, read once,
// with the chain's rules; on returns with every such figure in play (the
// age tapers of both allowances with an election of the married couple's
// allowance, the blind person's allowance, non-residence, every claim of
// the children's tax credit, notional tax, income with non-repayable tax,
// gains with tax treated as paid, top slicing, gift aid and pension
// contributions widening the band, VCT, deficiency relief, the carry-back
// switch), every position is still what a whole recomputation gives.
TEST(ForeignTaxCreditRelief, EveryPositionAsAWholeRecomputationOnReturnsOfEveryShape) {
    std::mt19937 random(20011231);
    auto pick = [&](double from, double to) { return std::round(std::uniform_real_distribution<double>(from, to)(random)); };
    const char kinds[] = {'S', 'D', 'P'};
    int moved = 0;
    for (int n = 0; n < 240; ++n) {
        SCOPED_TRACE(n);
        TChain c;
        TTaxDocument& d = c.Doc;
        const bool elder = n % 3 != 0;
        c.B.Person(elder ? "01/06/1930" : "10/10/1970", n % 5 != 4);
        // Incomes below the allowances (always with notional tax, so that
        // deductions are left over for the dividends bearing it), about the
        // age allowance's limit, and about the bands.
        const bool notional = n % 6 == 3;
        const double payTo[] = {4000, 14000, 45000};
        TJob& job = c.B.Job("Acme Ltd", pick(0, notional ? 3000 : payTo[(n / 7) % 3]));
        if (elder) d.Income.Pension.StatePension = pick(3000, 9000);
        if (n % 2 == 1) {
            d.PersonalDetails.SpouseDateOfBirth = "01/01/1932";
            d.PersonalDetails.StartOfYearStatus = d.PersonalDetails.EndOfYearStatus = n % 8 == 7 ? 0 : 1;
            TMarriedAll& m = d.Allowances.MarriedCouplesAllowance;
            if (n % 8 == 7) m.DateOfMarriage = "20/09/2001";
            m.AllToYou = n % 4 == 1;
            m.DivideEqually = n % 4 == 3;
            m.AmountOfSurplus = n % 6 == 1 ? 300 : 0;
        }
        if (n % 7 == 2) {
            d.Allowances.BlindAllowance.NameOfAuthority = "County Council";
            d.Allowances.BlindAllowance.SurplusAmount = 200;
        }
        if (n % 11 == 5) d.PersonalDetails.NonResidence.ClaimingNonRes = 1;
        if (n % 4 == 0) {
            TTaxCreditsAll& t = d.Allowances.AllowancesTaxCredits;
            t.DateOfBirthOfChildClaimedFor = "01/01/1995";
            t.HigherIncomeHadBy = n % 3 == 0;
            t.PartnerIsLiableToHigherRateTax = n % 5 == 0;
            t.CreditAllToPartner = n % 7 == 0;
            t.CreditDividedEqually = n % 9 == 0;
            if (n % 10 == 0) t.YourShareOfClaim = 2600;
            t.AmountOfSurplusYouCanHave = n % 12 == 0 ? 150 : 0;
        }
        if (notional) {
            d.Income.Savings.Dividends.UKShareTotalValue = pick(5000, 30000);
            d.Income.Savings.Dividends.UKStockTotalValue = pick(0, 3000);
            d.Income.Savings.Dividends.NQDistAmount = pick(0, 1000);
            d.Income.OtherIncome.NRBREstates = pick(0, 2000);
            d.Income.OtherIncome.NRLREstates = pick(0, 1000);
            d.Income.OtherIncome.DREstates = pick(0, 1000);
            d.Income.Pension.RefundNet = pick(0, 800);
            d.Income.Pension.RefundNotionalTax = 200;
        }
        if (n % 5 == 1 || n % 5 == 2) {
            job.LumpSum.OtherIncRedundancy = n % 10 == 1 ? pick(30000, 50000) : 0;
            c.B.LifeGainNoTax(pick(0, 30000), n % 4);
            c.B.LifeGain(pick(0, 10000), 1 + n % 3);
        }
        if (n % 5 == 2 || n % 5 == 3) {
            d.Outgoings.OtherOutgoings.TotalGiftAid = pick(0, 2000);
            d.Outgoings.PensionContributions.ECPaymentsMade = pick(0, 3000);
            d.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = pick(0, 5000);
            d.Income.Savings.LifeInsurance.DeficiencyRelief = pick(0, 1000);
            d.Outgoings.LoanList.TotalInterest = pick(0, 2000);
            d.Outgoings.OtherOutgoings.GiftsOfQualifyingInvestmentsReliefClaimed = pick(0, 1500);
        }
        if (n % 9 == 4) {
            d.Outgoings.PensionContributions.RAPaymentsBroughtBack = 2000;
            d.Outgoings.PensionContributions.ECPaymentsBroughtBack = 1500;
            c.E.TTST.CarryBackSwitch = 1;
        }
        const int sources = 2 + n % 5;
        for (int s = 0; s < sources; ++s) {
            const double amount = pick(0, notional ? 1500 : 12000);
            AddSource(c, {kinds[(n + s) % 3], amount, std::round(pick(0, 50) * amount / 100), (n + s) % 6 != 0, "X",
                          (n + s) % 3 == 0 ? pick(0, 800) : 0});
        }
        c.Recompute();
        moved += ExpectEveryPositionAsAfterAWholeReset(c.E, c.Doc) > 0;
    }
    EXPECT_GT(moved, 200);
}

// A second engine on copies of the first's sources takes the first's figures
// when everything it would work them out from is the same, and works them
// out itself when any one input differs: the whole return's tax, or only
// what the positions without sources are worked out from (the children's
// tax credit claimed, with the tax of the whole return unchanged), or the
// carry-back switch. Either way its figures are a fresh engine's.
TEST(ForeignTaxCreditRelief, ASecondEngineTakesTheFirstsFiguresExactlyWhenNothingDiffers) {
    struct TCase {
        const char* Name;
        void (*Edit)(TTaxDocument&);
        double Switch;
        bool SameStart;   // the whole return's tax is unchanged
        bool Takes;
    };
    const TCase cases[] = {
        {"nothing", [](TTaxDocument&) {}, 0, true, true},
        {"the pay", [](TTaxDocument& d) { d.Income.Employment.JobList[0]->JobGrossIncome = 45000; }, 0, false, false},
        {"the credit's share",
         [](TTaxDocument& d) { d.Allowances.AllowancesTaxCredits.YourShareOfClaim = 2600; }, 0, true, false},
        {"the carry-back switch", [](TTaxDocument&) {}, 1, false, false},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        TChain c;
        c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 3000;
        c.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
        Fill(c, 38000, {{'P', 5000, 2500, 1, "Spain"}, {'S', 1000, 100, 1, "Italy"}});
        const engine::TTotTCR& first = c.E.TTotTCR;
        first.TotalTaxCreditRelief();
        const double startTax = first.PositionTax();
        k.Edit(c.Doc);   // the first engine is not reset
        const auto engineWithSwitch = [&] {
            auto e = std::make_unique<engine::TBrenmor>(c.E.TVaria);
            e->Bind(&c.Doc, nullptr);
            e->TTST.CarryBackSwitch = k.Switch;
            e->Reset();
            return e;
        };
        const auto fresh = engineWithSwitch();
        const auto second = engineWithSwitch();
        second->TTotTCR.ShareSourcesOf(&first);
        EXPECT_EQ(fresh->TTotTCR.PositionTax() == startTax, k.SameStart);
        EXPECT_EQ(second->TTotTCR.TotalTaxCreditRelief(), fresh->TTotTCR.TotalTaxCreditRelief());
        EXPECT_EQ(Reliefs(second->TTotTCR), Reliefs(fresh->TTotTCR));
        EXPECT_EQ(second->TTotTCR.WorkingChildrensTaxCredit, fresh->TTotTCR.WorkingChildrensTaxCredit);
        EXPECT_EQ(second->TTotTCR.FiguresTaken(), k.Takes ? 1u : 0u);
        EXPECT_EQ(fresh->TTotTCR.FiguresTaken(), 0u);
        if (!k.Takes) {
            EXPECT_NE(Reliefs(second->TTotTCR), Reliefs(first));
        }
    }
}

// A carry-back engine on copies of the asking engine's sources takes the
// asking engine's figures only when it starts from the same position: with
// the return changed since the asking engine's reset (which that engine
// does not see until its next reset), it works the relief out from the
// return as it is, as a fresh engine does.
TEST(ForeignTaxCreditRelief, ASecondEngineTakesTheFirstsFiguresOnlyFromTheSamePosition) {
    TChain c;
    c.Doc.Outgoings.PensionContributions.RAPaymentsBroughtBack = 5000;
    Fill(c, 25000, {{'P', 5000, 3000, 1, "Spain"}, {'S', 5000, 1200, 1, "Italy"}, {'D', 2000, 300, 1, "Peru"}});
    const auto fresh = [&] {
        auto e = std::make_unique<engine::TBrenmor>(c.E.TVaria);
        e->Bind(&c.Doc, nullptr);
        e->Reset();
        return e;
    };
    const engine::TTotTCR& first = c.E.TTotTCR;
    const double total = first.TotalTaxCreditRelief();
    const std::vector<double> reliefs = Reliefs(first);
    const auto second = fresh();
    second->TTotTCR.ShareSourcesOf(&first);
    EXPECT_EQ(second->TTotTCR.TotalTaxCreditRelief(), total);
    EXPECT_EQ(Reliefs(second->TTotTCR), reliefs);
    EXPECT_EQ(second->TTotTCR.WorkingHigherRateIncome, first.WorkingHigherRateIncome);

    // A change that the whole return's tax does not show still moves the
    // positions without sources: at 38,000 of pay the children's tax credit
    // is lost to the higher band with every source in, whatever is claimed,
    // but not without the pension.
    {
        TChain k;
        Fill(k, 38000, {{'P', 5000, 2500, 1, "Spain"}, {'S', 1000, 100, 1, "Italy"}});
        k.Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "01/01/1995";
        k.Recompute();
        const double before = k.E.TTotTCR.TotalTaxCreditRelief();
        const double startTax = k.E.TTotTCR.PositionTax();
        k.Doc.Allowances.AllowancesTaxCredits.YourShareOfClaim = 2600;
        engine::TBrenmor changed(k.E.TVaria);
        changed.Bind(&k.Doc, nullptr);
        changed.Reset();
        ASSERT_EQ(changed.TTotTCR.PositionTax(), startTax);
        ASSERT_NE(changed.TTotTCR.TotalTaxCreditRelief(), before);
        engine::TBrenmor sharing(k.E.TVaria);
        sharing.Bind(&k.Doc, nullptr);
        sharing.Reset();
        sharing.TTotTCR.ShareSourcesOf(&k.E.TTotTCR);
        EXPECT_EQ(sharing.TTotTCR.TotalTaxCreditRelief(), changed.TTotTCR.TotalTaxCreditRelief());
        EXPECT_EQ(Reliefs(sharing.TTotTCR), Reliefs(changed.TTotTCR));
    }

    // The pay changed, the first engine not reset: its figures stay as
    // they were, the second's follow the return.
    c.Doc.Income.Employment.JobList[0]->JobGrossIncome = 45000;
    const auto now = fresh();
    const double totalNow = now->TTotTCR.TotalTaxCreditRelief();
    ASSERT_NE(totalNow, total);
    second->Reset();
    second->TTotTCR.ShareSourcesOf(&first);
    EXPECT_EQ(second->TTotTCR.TotalTaxCreditRelief(), totalNow);
    EXPECT_EQ(Reliefs(second->TTotTCR), Reliefs(now->TTotTCR));
    EXPECT_EQ(first.TotalTaxCreditRelief(), total);
    // So do the carry-back's taxes, worked out in second engines.
    EXPECT_EQ(c.E.TCarryBack.TaxDueWithoutCarryBack(), now->TCarryBack.TaxDueWithoutCarryBack());
    EXPECT_EQ(c.E.TCarryBack.TaxDueWithCarryBack(), now->TCarryBack.TaxDueWithCarryBack());
}
