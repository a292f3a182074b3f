// Capital gains: the working list (the split of a business asset in part
// private use, the order by chargeable percentage), the four loss
// allocations, taper by dates, and the tax on the gains in the bands that
// income leaves. Rates: C57 7,500; E59 06/04/1998; E60 17/03/1998; business
// taper B59 87.5, B60 75, B61 50 .. B68 25; other C59 100, C60 100, C61 95,
// C62 90 .. C68 60; C7 10%, C8 20%, C11 40%; F7 1,880, F10 29,400.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "IncomeChain.h"
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

using docbuilder::TDocBuilder;

// A disposal with a gain (or a loss) and its dates; a business asset when
// Business is set.
TCGTAsset& AddDisposal(TDocBuilder& B, const char* Name, double GainLoss, const char* Acquired,
                       const char* Disposed, bool Business = false) {
    TCGTAsset& a = B.Disposal(Name, GainLoss > 0 ? GainLoss * 2 : 100, GainLoss);
    a.DateOfAcquisition = Acquired;
    a.DateOfDisposal = Disposed;
    a.BusinessAsset = Business ? 1 : 0;
    return a;
}

// A gain held less than a year from after E60: 100% chargeable whatever the kind.
TCGTAsset& AddUntapered(TDocBuilder& B, const char* Name, double Gain) {
    return AddDisposal(B, Name, Gain, "01/05/2000", "01/03/2001");
}

class CapitalGains : public steptest::StepTest {
protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(E.TVaria.C57, 7500);
        ASSERT_DOUBLE_EQ(E.TVaria.B59, 87.5);
        ASSERT_DOUBLE_EQ(E.TVaria.C62, 90);
    }
};

}  // namespace

TEST_F(CapitalGains, TaperPercentageFromTheDates) {
    struct TCase {
        const char* Name;
        const char* Acquired;
        const char* Disposed;
        bool Business;
        double Percentage;
    };
    const TCase cases[] = {
        // Counted from E59: 3 whole years to 01/06/2001.
        {"acquired on E60: no bonus year", "17/03/1998", "01/06/2001", false, 95},
        {"acquired the day before E60: the bonus year", "16/03/1998", "01/06/2001", false, 90},
        {"acquired long before: from E59, with the bonus", "01/01/1985", "01/06/2001", false, 90},
        {"a business asset earns no bonus", "01/01/1985", "01/06/2001", true, 50},
        {"an acquisition date that is not a date counts as early", "31/02/1990", "01/06/2001", false, 90},
        // The leap day lies outside the period: a whole year of 365 days.
        {"a year after the leap day", "10/05/2000", "10/05/2001", true, 87.5},
        // 01/03/1999 to 29/02/2000 is 365 days with the leap day, which does not count.
        {"a year that holds the leap day, one day short", "01/03/1999", "29/02/2000", true, 100},
        {"a year that holds the leap day", "01/03/1999", "01/03/2000", true, 87.5},
        {"less than a year", "01/05/2000", "01/03/2001", true, 100},
        // Typing errors beyond ten whole years take the tenth percentage.
        {"beyond ten years, business", "01/01/1985", "01/06/2011", true, 25},
        {"beyond ten years, other", "01/01/1985", "01/06/2011", false, 60},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCGTAsset a;
        a.DateOfAcquisition = c.Acquired;
        a.DateOfDisposal = c.Disposed;
        a.BusinessAsset = c.Business ? 1 : 0;
        EXPECT_EQ(E.TCGT.TaperPercentage(a), c.Percentage);
    }
}

TEST_F(CapitalGains, BusinessAssetInPrivateUseIsSplit) {
    TCGTAsset& van = AddDisposal(Builder(), "Van", 10000, "01/01/1990", "01/06/2001", true);
    van.PrivateUsePC = 30;
    E.Reset();
    const TCGTAssetList& list = E.TCGT.Assets();
    ASSERT_EQ(list.Count(), 2);
    // The private share is a non-business copy (90% with the bonus year) and
    // comes before the business share (50%).
    EXPECT_EQ(list[0]->GainLoss, 3000);
    EXPECT_EQ(list[0]->BusinessAsset, 0);
    EXPECT_EQ(list[0]->TaperPercent, 90);
    EXPECT_EQ(list[0]->SplitForPrivateUse, 1);
    EXPECT_EQ(list[1]->GainLoss, 7000);
    EXPECT_EQ(list[1]->BusinessAsset, 1);
    EXPECT_EQ(list[1]->TaperPercent, 50);
    EXPECT_EQ(list[1]->SplitForPrivateUse, 1);
    ExpectMoney(E.TCGT.TotalGains(), 10000, "TotalGains");
    ExpectMoney(E.TCGT.TotalTaperedGains(), 2700 + 3500, "TotalTaperedGains");
    // The document's own disposal is untouched.
    EXPECT_EQ(van.GainLoss, 10000);
    EXPECT_EQ(van.TaperPercent, 0);

    for (double pc : {0.0, 100.0}) {
        SCOPED_TRACE(pc);
        van.PrivateUsePC = pc;
        E.Reset();
        ASSERT_EQ(E.TCGT.Assets().Count(), 1);
        EXPECT_EQ(E.TCGT.Assets()[0]->SplitForPrivateUse, 0);
        EXPECT_EQ(E.TCGT.Assets()[0]->GainLoss, 10000);
    }
}

TEST_F(CapitalGains, LossesGoFirstToTheLeastTaperedGain) {
    AddDisposal(Builder(), "Shop", 5000, "01/05/2000", "01/06/2001", true);   // 87.5%
    AddUntapered(Builder(), "Shares", 5000);                                  // 100%
    AddDisposal(Builder(), "Painting", -3000, "01/05/2000", "01/06/2001");
    AddUntapered(Builder(), "More shares", 1000);                             // 100%, after Shares
    E.Reset();
    const TCGTAssetList& list = E.TCGT.Assets();
    ASSERT_EQ(list.Count(), 3);   // the loss is not copied
    EXPECT_EQ(list[0]->Description, "Shares");
    EXPECT_EQ(list[1]->Description, "More shares");
    EXPECT_EQ(list[2]->Description, "Shop");
    EXPECT_EQ(list[0]->AllocYearLosses, 3000);
    EXPECT_EQ(list[1]->AllocYearLosses, 0);
    EXPECT_EQ(E.TCGT.TotalLosses(), 3000);
    // 2,000 + 1,000 + 5,000 x 87.5%.
    ExpectMoney(E.TCGT.TotalTaperedGains(), 7375, "TotalTaperedGains");
}

TEST_F(CapitalGains, TheFourLossAllocations) {
    struct TCase {
        const char* Name;
        std::function<void(TDocBuilder&, TCapitalGains&)> Fill;
        double Year, Income, LastYear, EarlierYears, TaxableGains;
    };
    // One untapered gain of 9,000 in each case.
    const TCase cases[] = {
        {"no losses", [](TDocBuilder&, TCapitalGains&) {}, 0, 0, 0, 0, 9000},
        // Brought forward only down to the exempt amount: 1,500 of 5,000.
        {"last year's losses", [](TDocBuilder&, TCapitalGains& g) { g.CapitalLosses.UnusedLossesLastYear = 5000; },
         0, 0, 1500, 0, 7500},
        // 1,000 of attributed gains leave 6,500 of the exempt amount.
        {"last year's losses with attributed gains",
         [](TDocBuilder&, TCapitalGains& g) {
             g.CapitalLosses.UnusedLossesLastYear = 5000;
             g.AttributedGainsUK = 1000;
         },
         0, 0, 2500, 0, 6500},
        {"last year's, then earlier years' losses",
         [](TDocBuilder&, TCapitalGains& g) {
             g.CapitalLosses.UnusedLossesLastYear = 1000;
             g.CapitalLosses.UnusedLossesOfEarlierYears = 5000;
         },
         0, 0, 1000, 500, 7500},
        {"clogged losses brought forward and used count with last year's",
         [](TDocBuilder& b, TCapitalGains& g) { b.Item(g.CapitalLosses.CGTCloggedLossesList).UsedThisYear = 500; },
         0, 0, 500, 0, 8500},
        // The year's and the income losses are used in full; nothing is
        // left above the exempt amount for last year's.
        {"the year's losses and losses against income first",
         [](TDocBuilder& b, TCapitalGains& g) {
             AddDisposal(b, "Loss", -3000, "01/05/2000", "01/06/2001");
             g.CapitalLosses.IncomeLosses = 2000;
             g.CapitalLosses.UnusedLossesLastYear = 5000;
         },
         3000, 2000, 0, 0, 4000},
        // Of a clogged loss of 2,000 only the 500 used counts this year.
        {"an unused clogged loss",
         [](TDocBuilder& b, TCapitalGains&) {
             TCGTAsset& c = AddDisposal(b, "To my brother", -2000, "01/05/2000", "01/06/2001");
             c.CloggedLoss = 1;
             c.AmountOfCloggedLossUsed = 500;
         },
         500, 0, 0, 0, 8500},
        // More entered as set against income than the year's losses: the
        // negative remainder allocates nothing instead of raising the gain.
        {"losses against income above the year's losses",
         [](TDocBuilder& b, TCapitalGains& g) {
             AddDisposal(b, "Loss", -1000, "01/05/2000", "01/06/2001");
             g.CapitalLosses.UsedAgainstIncome = 4000;
         },
         0, 0, 0, 0, 9000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder& b = NewReturn();
        AddUntapered(b, "Shares", 9000);
        c.Fill(b, b.Doc().CapitalGains);
        E.Reset();
        const engine::TCGT& g = E.TCGT;
        EXPECT_EQ(g.YearLossesAllocated(), c.Year);
        EXPECT_EQ(g.IncomeLossesAllocated(), c.Income);
        EXPECT_EQ(g.LossesLastYearAllocated(), c.LastYear);
        EXPECT_EQ(g.LossesEarlierYearsAllocated(), c.EarlierYears);
        // The tapered gains, without the attributed ones.
        EXPECT_EQ(g.TotalTaperedGains(), c.TaxableGains);
        EXPECT_EQ(g.GainsAfterExemptAmount(), std::max(g.TotalTaxableGains() - 7500, 0.0));
    }
}

TEST_F(CapitalGains, TaxInTheBandsIncomeLeaves) {
    struct TCase {
        const char* Name;
        double Pay, LifeGain;
        double AtStarting, AtLower, AtHigher, Tax;
    };
    // Gains of 20,000: 12,500 taxable. Allowance 4,535.
    const TCase cases[] = {
        // The whole starting band, then the basic band.
        {"no income", 0, 0, 1880, 10620, 0, 188 + 2124},
        // Taxable income 15,465 leaves 13,935 of the basic band.
        {"income above the starting band", 20000, 0, 0, 12500, 0, 2500},
        {"income above the basic band", 40000, 0, 0, 0, 12500, 5000},
        // A life policy gain of 8,000 over 4 years counts by its slice of
        // 2,000: taxable income with slices 17,465 leaves 11,935.
        {"a life policy gain counts by its slice", 20000, 8000, 0, 11935, 565, 2387 + 226},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder& b = NewReturn();
        b.Person("10/10/1970");
        if (c.Pay > 0) b.Job("Acme", c.Pay);
        if (c.LifeGain > 0) b.LifeGainNoTax(c.LifeGain, 4);
        AddUntapered(b, "Shares", 20000);
        E.Reset();
        const engine::TCGTAX& t = E.TCGTAX;
        ExpectMoney(t.TaxableGains(), 12500, "TaxableGains");
        ExpectMoney(t.GainsAtStartingRate(), c.AtStarting, "GainsAtStartingRate");
        ExpectMoney(t.GainsAtLowerRate(), c.AtLower, "GainsAtLowerRate");
        ExpectMoney(t.GainsAtHigherRate(), c.AtHigher, "GainsAtHigherRate");
        ExpectMoney(t.CapitalGainsTaxDue(), c.Tax, "CapitalGainsTaxDue");
        // Worked out in one pass, the tax is the three band taxes' sum to the bit.
        EXPECT_EQ(t.TaxOnGains(), t.StartingRateCGT() + t.LowerRateCGT() + t.HigherRateCGT());
        // Capital gains tax joins the amount due.
        ExpectMoney(E.TSUM.TotalTaxDue() - E.TSUM.TaxDueBeforeCGT(), c.Tax, "TotalTaxDue");
    }
}

TEST_F(CapitalGains, OffshoreLiabilityAndCreditRelief) {
    struct TCase {
        const char* Name;
        double Gain, Offshore, Relief, Due, LessCredit;
    };
    const TCase cases[] = {
        // 1,000 taxable at 10%: 100 of tax, 50 of relief.
        {"relief below the tax", 8500, 0, 50, 50, -50},
        // Relief cannot take the tax below 0.
        {"relief above the tax", 8500, 0, 300, 0, -300},
        {"no gains, an offshore trust liability", 0, 400, 100, 300, 300},
        {"no gains, relief above the liability", 0, 400, 500, 0, -100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder& b = NewReturn();
        if (c.Gain > 0) AddUntapered(b, "Shares", c.Gain);
        b.Doc().CapitalGains.AddLiabilityOffShore = c.Offshore;
        b.Item(b.Doc().Income.Foreign.ForeignTaxCreditCGList).AmountTaxCreditRelief = c.Relief;
        E.Reset();
        ExpectMoney(E.TCGTAX.CapitalGainsTaxDue(), c.Due, "CapitalGainsTaxDue");
        ExpectMoney(E.TCGTAX.OffshoreLiabilityLessCredit(), c.LessCredit, "OffshoreLiabilityLessCredit");
    }
}

TEST_F(CapitalGains, WorkingListIsRebuiltAfterAReset) {
    TCGTAsset& a = AddUntapered(Builder(), "Shares", 9000);
    E.Reset();
    EXPECT_EQ(E.TCGT.TotalGains(), 9000);
    a.GainLoss = 12000;
    EXPECT_EQ(E.TCGT.TotalGains(), 9000);
    E.Reset();
    EXPECT_EQ(E.TCGT.TotalGains(), 12000);
}

// The full copies are made from the disposals on the first walk of the
// list. A disposal taken out of the return after the figures were worked
// out, with no reset between, must not be read: the list is then worked out
// again from the return as it is.
TEST_F(CapitalGains, TheListIsNeverMadeFromADisposalThatHasGone) {
    AddUntapered(Builder(), "Shares", 4000);
    AddUntapered(Builder(), "Bonds", 3000);
    E.Reset();
    EXPECT_EQ(E.TCGT.TotalGains(), 7000);
    TCGTAssetList& disposals = Doc().CapitalGains.CGTAssetList;
    disposals.Delete(disposals.Count() - 1);
    const TCGTAssetList& list = E.TCGT.Assets();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Description, "Shares");
    EXPECT_EQ(E.TCGT.TotalGains(), 4000);

    // Once made, the copies stay until the next reset, whatever the return does.
    disposals.Delete(disposals.Count() - 1);
    EXPECT_EQ(E.TCGT.Assets().Count(), 1);
    EXPECT_EQ(E.TCGT.TotalGains(), 4000);
    E.Reset();
    EXPECT_EQ(E.TCGT.Assets().Count(), 0);
    EXPECT_EQ(E.TCGT.TotalGains(), 0);
}

// A thousand disposals of every kind (gains, losses, a clogged loss, mixed
// use business assets, dates across the taper table) with losses of every
// source partly used: the figures over the working list, and a weighted sum
// of the copies that also catches a change of order, stay as they were
// worked out when each allocation re-summed the whole list.
TEST_F(CapitalGains, LargeReturnKeepsItsFigures) {
    static const char* const acquired[] = {"01/01/1985", "16/03/1998", "17/03/1998", "01/05/1999",
                                           "10/05/2000", "01/03/1999", "01/05/2000", "05/04/1997"};
    for (int i = 0; i < 1000; ++i) {
        const double gainLoss = ((i * 7919) % 20000) - 4000 + (i % 4) * 0.25;
        TCGTAsset& a = AddDisposal(Builder(), "Asset", gainLoss, acquired[i % 8], "01/06/2001", i % 3 == 0);
        if (i % 3 == 0) a.PrivateUsePC = (i % 5) * 20 + (i % 2) * 7.5;
        if (i == 17 || i == 503) {
            a.GainLoss = -2500 - i;
            a.CloggedLoss = 1;
            a.AmountOfCloggedLossUsed = 400;
        }
    }
    TCGTLoss& l = Doc().CapitalGains.CapitalLosses;
    l.IncomeLosses = 150000;
    l.UsedAgainstIncome = 1000;
    l.UsedAgainstIncomeLastYear = 250;
    l.UnusedLossesLastYear = 2500000;
    l.UnusedLossesOfEarlierYears = 5000000;
    Builder().Item(l.CGTCloggedLossesList).UsedThisYear = 300;
    E.Reset();

    const TCGTAssetList& list = E.TCGT.Assets();
    double weighted = 0;
    for (int k = 0; k < list.Count(); ++k)
        weighted += (k % 97 + 1) * (list[k]->TaperedGain + 3 * list[k]->AllocYearLosses +
                                    5 * list[k]->AllocIncomeLosses + 7 * list[k]->AllocLossesLastYear +
                                    11 * list[k]->AllocLossesEarlierYears);
    const struct {
        const char* Name;
        double Value, Expected;
    } figures[] = {
        {"copies", static_cast<double>(list.Count()), 1035},
        {"TotalGains", E.TCGT.TotalGains(), 6390241.75},
        {"TotalIncomeLossesUsed", E.TCGT.TotalIncomeLossesUsed(), 0},
        {"YearLossesAllocated", E.TCGT.YearLossesAllocated(), 398797.75},
        {"IncomeLossesAllocated", E.TCGT.IncomeLossesAllocated(), 150000},
        {"LossesLastYearAllocated", E.TCGT.LossesLastYearAllocated(), 2500300},
        {"LossesEarlierYearsAllocated", E.TCGT.LossesEarlierYearsAllocated(), 3333644},
        {"TotalGainsAfterLosses", E.TCGT.TotalGainsAfterLosses(), 7500},
        {"TotalTaperedGains", E.TCGT.TotalTaperedGains(), 3750},
        {"CapitalGainsTaxDue", E.TCGTAX.CapitalGainsTaxDue(), 0},
        // In hundreds: the sum runs to billions, where the last binary digits
        // of a running total move it by more than the money tolerance.
        {"weighted copies", weighted / 100, 27237732.087874759},
    };
    for (const auto& f : figures) ExpectMoney(f.Value, f.Expected, f.Name);
}

// The working list reuses the last computation's copies, and the option
// sums are cached: after a change and a reset every figure follows the
// return, never the last computation.
TEST_F(CapitalGains, AChangeIsFollowedAfterAReset) {
    TCGTAsset& van = AddDisposal(Builder(), "Van", 10000, "01/01/1990", "01/06/2001", true);
    van.PrivateUsePC = 30;
    AddUntapered(Builder(), "Shares", 4000);
    TApprTaxableEvent& option = *Doc().Income.Employment.Shareschemes.ApprovedTaxableEventList.AddNew();
    option.DateExercised = "01/06/2001";
    option.TaxableAmount = 500;
    E.Reset();
    ASSERT_EQ(E.TCGT.Assets().Count(), 3);
    ExpectMoney(E.TCGT.TotalTaperedGains(), 2700 + 3500 + 4000, "TotalTaperedGains");
    EXPECT_EQ(E.TSHARESCHEMES.OptionsTaxable(), 500);

    // The van no longer in private use, the shares a loss, the option cancelled.
    van.PrivateUsePC = 0;
    van.Description = "Lorry";
    Doc().CapitalGains.CGTAssetList[Doc().CapitalGains.CGTAssetList.Count() - 1]->GainLoss = -1000;
    option.TaxableAmountCancel = 70;
    E.Reset();
    const TCGTAssetList& list = E.TCGT.Assets();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0]->Description, "Lorry");
    EXPECT_EQ(list[0]->SplitForPrivateUse, 0);
    EXPECT_EQ(list[0]->GainLoss, 10000);
    EXPECT_EQ(list[0]->AllocYearLosses, 1000);
    ExpectMoney(E.TCGT.TotalTaperedGains(), 9000 * 0.5, "TotalTaperedGains");
    EXPECT_EQ(E.TSHARESCHEMES.OptionsTaxable(), 70);

    // Back as it was: the figures of the first computation again.
    van.PrivateUsePC = 30;
    Doc().CapitalGains.CGTAssetList[Doc().CapitalGains.CGTAssetList.Count() - 1]->GainLoss = 4000;
    option.TaxableAmountCancel = 0;
    E.Reset();
    ASSERT_EQ(E.TCGT.Assets().Count(), 3);
    ExpectMoney(E.TCGT.TotalTaperedGains(), 2700 + 3500 + 4000, "TotalTaperedGains");
    EXPECT_EQ(E.TSHARESCHEMES.OptionsTaxable(), 500);
}

// A gain less the losses set against it is a difference of figures as large
// as the program takes, and its taper can end in half a penny: each tapered
// gain is its pence worked exactly, whatever binary arithmetic makes of the
// difference. The reference is worked in whole pence.
TEST(CapitalGainsTaper, HalvesLeftOfLargeFiguresAreExact) {
    struct TTaper {
        const char* Acquired;
        bool Business;
        long long Num, Den;   // the chargeable percentage
    };
    const TTaper tapers[] = {
        {"01/05/2000", true, 875, 1000},
        {"01/05/1999", true, 75, 100},
        {"01/01/1990", false, 90, 100},
        {"01/05/1998", false, 95, 100},
    };
    unsigned long long x = 20020405;
    auto next = [&](long long Below) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<long long>((x >> 11) % static_cast<unsigned long long>(Below));
    };
    // The case of the 250,000.08 business gain less a loss of 249,999.00,
    // then pairs up to 99,999,999.99 a few pence to a few thousand apart.
    std::vector<std::pair<long long, long long>> pairs = {{25000008, 24999900}};
    for (int i = 0; i < 300; ++i) {
        const long long gain = next(9999999999) + 1;
        pairs.push_back({gain, std::max(gain - next(i % 2 ? 1000 : 1000000), 0LL)});
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [gain, loss] = pairs[i];
        const TTaper& t = tapers[i % 4];
        SCOPED_TRACE(testing::Message() << gain << "p less " << loss << "p at " << t.Num << "/" << t.Den);
        chain::TChain c;
        AddDisposal(c.B, "Shop", gain / 100.0, t.Acquired, "01/06/2001", t.Business);
        AddDisposal(c.B, "Painting", -loss / 100.0, "01/05/2000", "01/06/2001");
        c.Recompute();
        const long long left = gain - loss;
        const long long tapered = (2 * left * t.Num + t.Den) / (2 * t.Den);
        ASSERT_EQ(c.E.TCGT.Assets().Count(), 1);
        EXPECT_EQ(std::llround(c.E.TCGT.Assets()[0]->TaperedGain * 100), tapered);
        EXPECT_EQ(std::llround(c.E.TCGT.TotalTaperedGains() * 100), tapered);
    }
}
