// Half pennies, as the three places that must agree give them: the return
// pages, the tax summary and the filed body. A figure that is a half penny
// in decimal (a gross-up by 100/80 of even pence, a rate of pence) shows as
// the half rounded away from zero, whatever binary makes of it, and every
// income grossed up shows net + tax = gross.
#include <gtest/gtest.h>

#include "engine/driver/Brenmor.h"
#include "engine/summary/SummaryPages.h"
#include "filing/core/SA100Body.h"
#include "model/DocumentLoad.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "tests/filing/FilingTestEnv.h"

namespace {

// The pence of an amount as shown: "£1,234.56", "(12.00)", "1234.56", or a
// blank or empty box for none.
long long PenceShown(const std::string& Text) {
    long long pence = 0;
    bool any = false;
    for (char ch : Text)
        if (ch >= '0' && ch <= '9') {
            pence = pence * 10 + (ch - '0');
            any = true;
        }
    if (any) {
        EXPECT_EQ(Text.find('.'), Text.size() - (Text.back() == ')' ? 4 : 3)) << Text;
    }
    return Text.find('(') != std::string::npos || Text.find('-') != std::string::npos ? -pence : pence;
}

// Pence x Num / Den rounded half away from zero, worked in whole numbers.
long long Exact(long long Pence, long long Num, long long Den) { return (2 * Pence * Num + Den) / (2 * Den); }

class HalfPenniesTest : public ::testing::Test, protected filingtest::BuiltReturn {
protected:
    // A return (born 1970) with what Fill sets.
    void Build(const std::function<void(TTaxDocument&)>& Fill) {
        BuiltReturn::Build([&](TTaxDocument& d) {
            d.PersonalDetails.DateOfBirth = "10/10/1970";
            Fill(d);
        });
    }
    // The value of the element at Path below SA100, or "<absent>".
    std::string Filed(const std::string& Path) const {
        const TXMLObject* e = Element(Path);
        return e ? e->Value : "<absent>";
    }
    long long Summary(int Page, int Index) {
        E.Reset();
        return PenceShown(engine::SummaryValues(Page, E, *Doc)[static_cast<size_t>(Index)]);
    }
};

// Every income the engine grosses up, each entered alone in even pence that
// make a half penny of its gross where its rate can (and in pence that do
// not): the gross is the decimal one rounded half away from zero, and net +
// tax = gross on its page and in the body.
TEST_F(HalfPenniesTest, GrossedUpIncomesShowNetPlusTaxAsTheGross) {
    const std::string interest = "MainReturn/IncomeFromUKSavingsAndInvestments/Interest/";
    const std::string dividends = "MainReturn/IncomeFromUKSavingsAndInvestments/Dividends/";
    const std::string lloyds = "Lloyds/IncomeFromPersonalFunds/";
    const std::string trusts = "Trust/IncomeFromTrusts/", estates = "Trust/IncomeFromEstatesOfDeceased/";
    struct TGrossUp {
        const char* What;
        void (*Set)(TTaxDocument&, double Net);
        long long Num, Den;   // gross = net x Num / Den
        const char* Form;
        int Page, NetBox;     // net, tax and gross in three boxes from NetBox
        std::string Filed;    // the group holding the three
        const char* Net = "Net";
        const char* Tax = "Tax";
        const char* Gross = "Gross";
    };
    const TGrossUp cases[] = {
        {"bank interest", [](TTaxDocument& d, double n) { d.Income.Savings.Interest.InterestNetTotal = n; }, 100, 80,
         "SA100", 3, 3, interest + "BanksEtcReceivedNet"},
        // Entered after tax alone: the tax is what the gross leaves.
        {"unit trust interest",
         [](TTaxDocument& d, double n) { d.Income.Savings.UnitTrusts.InterestIncomeTotalValue = n; }, 100, 80,
         "SA100", 3, 6, interest + "InterestFromUKAuthorisedUnitTrustsEtc"},
        {"Lloyd's interest",
         [](TTaxDocument& d, double n) { d.Income.Lloyds.LloydsPersonalFunds.LloydsInterest.InterestPaidNetTotal = n; },
         100, 80, "SA103L", 1, 1, lloyds + "UKinterest/UKbanksEtcNet"},
        {"Lloyd's stock dividends",
         [](TTaxDocument& d, double n) {
             d.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts.TotalLloydsScripDividends = n;
         },
         10, 9, "SA103L", 2, 0, lloyds + "StockDividendsEtc/UKcompanies"},
        {"first option bonds", [](TTaxDocument& d, double n) { d.Income.Savings.NationalSavings.FirstNetAmount = n; },
         100, 80, "SA100", 3, 10, interest + "FirstOption"},
        {"fixed rate savings bonds",
         [](TTaxDocument& d, double n) { d.Income.Savings.NationalSavings.FixedRateSavingsBond = n; }, 100, 80, "SA100",
         3, 10, interest + "FirstOption"},
        {"company dividends", [](TTaxDocument& d, double n) { d.Income.Savings.Dividends.UKShareTotalValue = n; }, 10,
         9, "SA100", 3, 16, dividends + "DividendsandQualifyingDistributions"},
        {"unit trust dividends",
         [](TTaxDocument& d, double n) { d.Income.Savings.UnitTrusts.UKDividendTotalValue = n; }, 10, 9, "SA100", 3,
         19, dividends + "DividendDistributionsFromUKunitTrustEtc"},
        {"trust income at the trust rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.ATTrusts = n; }, 100,
         66, "SA107", 1, 0, trusts + "RateApplicableToTrusts", "Income", "Tax", "TaxableAmount"},
        {"trust income at the basic rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.BRTrusts = n; }, 100,
         78, "SA107", 1, 3, trusts + "BasicRate", "Income", "Tax", "TaxableAmount"},
        {"trust income at the lower rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.LRTrusts = n; }, 100,
         80, "SA107", 1, 6, trusts + "SavingsRate", "Income", "Tax", "TaxableAmount"},
        {"trust income at the dividend rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.DRTrusts = n; }, 10,
         9, "SA107", 1, 9, trusts + "DividendRate", "Income", "Tax", "TaxableAmount"},
        {"estate income at the basic rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.BREstates = n; }, 100,
         78, "SA107", 1, 12, estates + "BasicRate", "Income", "Tax", "TaxableAmount"},
        {"estate income at the lower rate", [](TTaxDocument& d, double n) { d.Income.OtherIncome.LREstates = n; }, 100,
         80, "SA107", 1, 15, estates + "SavingsRate", "Income", "Tax", "TaxableAmount"},
        {"estate income, non-repayable, at the lower rate",
         [](TTaxDocument& d, double n) { d.Income.OtherIncome.NRLREstates = n; }, 100, 80, "SA107", 1, 24, estates + "NonRepayableSavingsRate", "Income", "Tax", "TaxableAmount"},
    };
    // 10.02 and 1,234.62 grossed up by 100/80 end in half a penny; 10.04
    // does not; the others test the rest of the rates.
    const double nets[] = {10.02, 1234.62, 10.04, 0.02, 999.94, 12345.66};
    for (const TGrossUp& g : cases) {
        for (double net : nets) {
            SCOPED_TRACE(testing::Message() << g.What << " of " << net);
            Build([&](TTaxDocument& d) { g.Set(d, net); });
            const long long pence = std::llround(net * 100);
            const TPageValues v = Page(g.Form, g.Page);
            const long long shownNet = PenceShown(v.Text(g.NetBox)), shownTax = PenceShown(v.Text(g.NetBox + 1)),
                            shownGross = PenceShown(v.Text(g.NetBox + 2));
            EXPECT_EQ(shownNet, pence);
            EXPECT_EQ(shownGross, Exact(pence, g.Num, g.Den));
            EXPECT_EQ(shownNet + shownTax, shownGross);
            ASSERT_NE(Filed(g.Filed + "/" + g.Gross), "<absent>") << g.Filed;
            EXPECT_EQ(PenceShown(Filed(g.Filed + "/" + g.Net)), shownNet);
            EXPECT_EQ(PenceShown(Filed(g.Filed + "/" + g.Tax)), shownTax);
            EXPECT_EQ(PenceShown(Filed(g.Filed + "/" + g.Gross)), shownGross);
        }
    }
}

// Two incomes of one kind whose boxes each round down (or up) by nearly half
// a penny: the summary's line for the kind, the tax credited and the R40's
// box of the kind add the boxes as shown, not the figures behind them.
//   Bank and unit trust interest of 10.01 net each: 12.5125 gross and
//   2.5025 deducted, shown 12.51 and 2.50; unrounded 25.025 and 5.005.
//   Company and unit trust dividends of 10.03 each: 11.1444.. gross, shown
//   11.14; unrounded 22.2888...
//   Trust income of 1.00 at the trust rate (1.5151.., 0.5151..) and 1.02 at
//   the basic rate (1.3076.., 0.2876..): 1.52 + 1.31 and 0.52 + 0.29,
//   unrounded 2.8228.. and 0.8028...
TEST_F(HalfPenniesTest, IncomesOfAKindAddTheirBoxesAsShown) {
    struct TBox {
        const char* Form;
        int Page, Box;
    };
    struct TKind {
        const char* What;
        void (*Fill)(TTaxDocument&);
        std::vector<TBox> Gross, Tax;   // the boxes of the pages
        int GrossLine, TaxLine;         // summary page 2's and page 6's lines
        TBox R40Gross, R40Tax;
    };
    const TKind kinds[] = {
        {"bank and unit trust interest",
         [](TTaxDocument& d) {
             d.Income.Savings.Interest.InterestNetTotal = 10.01;
             d.Income.Savings.UnitTrusts.InterestIncomeTotalValue = 10.01;
         },
         {{"SA100", 3, 5}, {"SA100", 3, 8}}, {{"SA100", 3, 4}, {"SA100", 3, 7}}, 19, 15, {"R40", 2, 1}, {"R40", 2, 2}},
        {"company and unit trust dividends",
         [](TTaxDocument& d) {
             d.Income.Savings.Dividends.UKShareTotalValue = 10.03;
             d.Income.Savings.UnitTrusts.UKDividendTotalValue = 10.03;
         },
         {{"SA100", 3, 18}, {"SA100", 3, 21}}, {{"SA100", 3, 17}, {"SA100", 3, 20}}, 20, -1, {"", 0, 0},
         {"R40", 1, 8}},
        {"trust income at the trust and basic rates",
         [](TTaxDocument& d) {
             d.Income.OtherIncome.ATTrusts = 1.00;
             d.Income.OtherIncome.BRTrusts = 1.02;
         },
         {{"SA107", 1, 2}, {"SA107", 1, 5}}, {{"SA107", 1, 1}, {"SA107", 1, 4}}, 15, 14, {"R40", 2, 18},
         {"R40", 2, 19}},
    };
    for (const TKind& k : kinds) {
        SCOPED_TRACE(k.What);
        Build([&](TTaxDocument& d) {
            d.Income.Employment.JobList.AddNew();
            TJob& job = *d.Income.Employment.JobList[0];
            job.JobEmployer = "Acme Ltd";
            job.JobGrossIncome = 20000;
            k.Fill(d);
        });
        auto added = [&](const std::vector<TBox>& Boxes) {
            long long sum = 0;
            for (const TBox& b : Boxes) sum += PenceShown(Page(b.Form, b.Page).Text(b.Box));
            return sum;
        };
        const long long gross = added(k.Gross), tax = added(k.Tax);
        EXPECT_EQ(Summary(2, k.GrossLine), gross);
        EXPECT_EQ(std::llround(E.TSORTINC.TotalIncome() * 100), 2000000 + gross);   // the income taxed
        if (k.TaxLine >= 0) {
            EXPECT_EQ(Summary(6, k.TaxLine), tax);
        }
        if (*k.R40Gross.Form) {
            EXPECT_EQ(PenceShown(Page("R40", k.R40Gross.Page).Text(k.R40Gross.Box)), gross);
        }
        EXPECT_EQ(PenceShown(Page("R40", k.R40Tax.Page).Text(k.R40Tax.Box)), tax);
    }
}

// The summary charges the gross shown and credits the tax shown: bank
// interest of 10.02 net is 12.53 gross with 2.51 deducted, and with pay of
// 20,000 (no tax deducted) the tax due on the interest is exactly the tax
// deducted from it.
TEST_F(HalfPenniesTest, SummaryTaxesTheGrossShownAndCreditsTheTaxShown) {
    for (double net : {10.02, 1234.62}) {
        SCOPED_TRACE(net);
        Build([&](TTaxDocument& d) {
            d.Income.Employment.JobList.AddNew();
            TJob& job = *d.Income.Employment.JobList[0];
            job.JobEmployer = "Acme Ltd";
            job.JobGrossIncome = 20000;
            d.Income.Savings.Interest.InterestNetTotal = net;
        });
        const long long pence = std::llround(net * 100);
        const TPageValues p3 = Page("SA100", 3);
        const long long gross = PenceShown(p3.Text(5)), tax = PenceShown(p3.Text(4));
        EXPECT_EQ(gross, Exact(pence, 100, 80));
        EXPECT_EQ(Summary(2, 19), gross);    // the UK interest taxed
        EXPECT_EQ(Summary(1, 11), gross);    // at the lower rate, 20%
        EXPECT_EQ(Summary(1, 12), tax);      // the tax on it is the tax deducted from it
        EXPECT_EQ(Summary(6, 15), tax);      // and credited
        EXPECT_EQ(PenceShown(Filed("MainReturn/IncomeFromUKSavingsAndInvestments/Interest/BanksEtcReceivedNet/Tax")),
                  tax);
    }
}

// Each rate of the tax on an amount of pence whose product ends in half a
// penny: the tax the summary shows is the rate times the amount it shows,
// the half rounded up, and the tax worked from it follows.
TEST_F(HalfPenniesTest, TaxAtEachRateRoundsAHalfPennyUp) {
    auto pay = [](TTaxDocument& d, double Pay) {
        while (d.Income.Employment.JobList.Count() < 1) d.Income.Employment.JobList.AddNew();
        TJob& job = *d.Income.Employment.JobList[0];
        job.JobEmployer = "Acme Ltd";
        job.JobGrossIncome = Pay;
    };
    // Income above the allowance of 4,535, the starting band of 1,880 and
    // the basic band of 27,520.
    const double allowance = 4535, bands = 4535 + 29400;
    struct TRated {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        int Page, AmountIndex, TaxIndex;   // on the summary
        long long Num, Den;                // the rate
    };
    const TRated cases[] = {
        {"pay at 10%", [&](TTaxDocument& d) { pay(d, allowance + 12.35); }, 1, 3, 4, 10, 100},
        {"pay at 22%", [&](TTaxDocument& d) { pay(d, allowance + 1880 + 100.25); }, 1, 5, 6, 22, 100},
        {"interest at 10%",
         [&](TTaxDocument& d) {
             pay(d, allowance);
             d.Income.Savings.Interest.InterestNetTotal = 10.04;   // 12.55 gross
         },
         1, 9, 10, 10, 100},
        // The allowance leaves 0.05 of itself against 1,000.00 of dividends.
        {"dividends at 10%",
         [&](TTaxDocument& d) {
             pay(d, allowance - 0.05);
             d.Income.Savings.Dividends.UKShareTotalValue = 900;
         },
         1, 15, 16, 10, 100},
        {"dividends at 32.5%",
         [&](TTaxDocument& d) {
             pay(d, bands);
             d.Income.Savings.Dividends.UKShareTotalValue = 90.18;   // 100.20 gross
         },
         1, 17, 18, 325, 1000},
        {"gains with tax treated as paid at 22%",
         [&](TTaxDocument& d) {
             pay(d, allowance);
             TLifeInsuranceGain& g = *d.Income.Savings.LifeInsurance.LifeInsuranceGains[0];
             g.Gain = 100.25;
             g.Duration = 1;
         },
         5, 10, 11, 22, 100},
        {"capital gains at 10%",
         [&](TTaxDocument& d) {
             TCGTAsset& a = *d.CapitalGains.CGTAssetList[0];
             a.Description = "Shares";
             a.DisposalProceeds = 20000;
             a.GainLoss = 7500 + 12.35;
             a.DateOfAcquisition = "01/05/2000";
             a.DateOfDisposal = "01/03/2001";
         },
         7, 2, 3, 10, 100},
    };
    for (const TRated& r : cases) {
        SCOPED_TRACE(r.What);
        Build(r.Fill);
        const long long amount = Summary(r.Page, r.AmountIndex);
        ASSERT_NE(amount, 0);
        EXPECT_EQ((amount * r.Num) % r.Den * 2, r.Den) << "the case ends in half a penny";
        EXPECT_EQ(Summary(r.Page, r.TaxIndex), Exact(amount, r.Num, r.Den));
    }
}

// A half penny left of larger figures (what pay leaves of the starting
// band, an age allowance less half the income over its limit) carries their
// binary error, tens of units of its own last place: it still shows as the
// half rounded up, and the tax on it is the rate on the amount shown.
//   Pay of 6,314.35 leaves 100.65 of the starting band (1,880 less the
//   1,779.35 above the allowance): 10% of it is 10.065, on interest and on
//   capital gains alike.
//   Pay of 20,274.29 at 65 is 2,674.29 over the age limit: the addition for
//   age is 1,455 less half of that, 117.855.
TEST_F(HalfPenniesTest, HalvesLeftOfLargerFiguresRoundUp) {
    auto pay = [](TTaxDocument& d, double Pay) {
        d.Income.Employment.JobList.AddNew();
        TJob& job = *d.Income.Employment.JobList[0];
        job.JobEmployer = "Acme Ltd";
        job.JobGrossIncome = Pay;
    };
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;
        int Page, Index;
        long long Shown;   // pence
    };
    const TCase cases[] = {
        {"interest in what pay leaves of the starting band",
         [&](TTaxDocument& d) {
             pay(d, 6314.35);
             d.Income.Savings.Interest.InterestNetTotal = 800;
         },
         1, 9, 10065},
        {"10% of it", {}, 1, 10, 1007},
        {"capital gains in what pay leaves of the starting band",
         [&](TTaxDocument& d) {
             pay(d, 6314.35);
             TCGTAsset& a = *d.CapitalGains.CGTAssetList[0];
             a.Description = "Shares";
             a.DisposalProceeds = 20000;
             a.GainLoss = 8500;
             a.DateOfAcquisition = "01/05/2000";
             a.DateOfDisposal = "01/03/2001";
         },
         7, 2, 10065},
        {"10% of them", {}, 7, 3, 1007},
        {"the addition for age over the income limit",
         [&](TTaxDocument& d) {
             pay(d, 20274.29);
             d.PersonalDetails.DateOfBirth = "10/10/1934";
         },
         3, 9, 11786},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Fill) Build(c.Fill);
        EXPECT_EQ(Summary(c.Page, c.Index), c.Shown);
    }
}

}  // namespace

// The two faults of a margin taken for the half: a true value a hair below a
// half penny, and a true half left of figures beyond 131,072, on the summary
// and as filed.
//   Top slicing relief on policy gains of 7,629.81 over 8 years and
//   26,326.13 over 3 years, with pay of 33,876.96: 2,601.4999999991.. pence,
//   shown 26.01; the tax due, 12,305.24, is worked from it.
//   A business gain of 250,000.08 tapered at 87.5%, less a loss of the year
//   of 249,999.00: 0.945, shown and filed 0.95; with a business gain of
//   15,000 tapered at 50% (7,500) more, 0.95 of taxable gains at 10%, 0.095
//   of tax, 0.10.
TEST_F(HalfPenniesTest, HalvesAndHairsBelowThemAtAnySize) {
    Build([](TTaxDocument& d) {
        d.Income.Employment.JobList.AddNew();
        TJob& job = *d.Income.Employment.JobList[0];
        job.JobEmployer = "Acme Ltd";
        job.JobGrossIncome = 33876.96;
        TLifeInsuranceGains& gains = d.Income.Savings.LifeInsurance.LifeInsuranceGains;
        gains[0]->Gain = 7629.81;
        gains[0]->Duration = 8;
        TLifeInsuranceGain& second = *gains.AddNew();
        second.Gain = 26326.13;
        second.Duration = 3;
    });
    EXPECT_EQ(Summary(5, 14), 2601);
    EXPECT_EQ(Summary(7, 10), 1230524);
    EXPECT_EQ(PenceShown(Filed("MainReturn/IRToCalculateYourTax/TotalTaxDue")), 1230524);

    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "with a second gain" : "alone");
        Build([&](TTaxDocument& d) {
            TCGTAsset& shop = *d.CapitalGains.CGTAssetList[0];
            shop.Description = "Shop";
            shop.BusinessAsset = 1;
            shop.DisposalProceeds = 500000;
            shop.GainLoss = 250000.08;
            shop.DateOfAcquisition = "01/05/2000";
            shop.DateOfDisposal = "01/06/2001";
            TCGTAsset& painting = *d.CapitalGains.CGTAssetList.AddNew();
            painting.Description = "Painting";
            painting.DisposalProceeds = 100;
            painting.GainLoss = -249999.00;
            painting.DateOfAcquisition = "01/05/2000";
            painting.DateOfDisposal = "01/06/2001";
            if (second) {
                TCGTAsset& yard = *d.CapitalGains.CGTAssetList.AddNew();
                yard.Description = "Yard";
                yard.BusinessAsset = 1;
                yard.DisposalProceeds = 30000;
                yard.GainLoss = 15000;
                yard.DateOfAcquisition = "01/05/1990";
                yard.DateOfDisposal = "01/06/2001";
            }
        });
        EXPECT_EQ(PenceShown(Filed("CapitalGains/CapitalGainsLiability/NetChargeableGains")), second ? 750095 : 95);
        if (second) {
            EXPECT_EQ(Summary(7, 1), 95);
            EXPECT_EQ(Summary(7, 3), 10);
            EXPECT_EQ(Summary(7, 9), 10);
        }
    }
}

// A figure far past the largest any field or file holds (the reader refuses
// it) still stops nothing worked from it: the engine, the SA100 pages, the
// R40 and the filed body are all made.
TEST_F(HalfPenniesTest, AFigureFarPastTheLargestStopsNothing) {
    for (double huge : {1e17, 1e18, 1e300}) {
        Build([](TTaxDocument& d) { d.Income.Employment.JobList.AddNew()->JobEmployer = "Employer"; });
        Doc->Income.Employment.JobList[0]->JobGrossIncome = huge;
        Doc->Income.Savings.Interest.InterestNetTotal = huge;
        SCOPED_TRACE(huge);
        auto makeAll = [&] {
            for (int p = 1; p <= 10; ++p) Page("SA100", p);
            for (int p = 1; p <= 4; ++p) Page("R40", p);
            E.Reset();
            E.FindClass4Business();
            SA100 = std::make_unique<TXMLObject>("SA100");
            fbi::body::TCtx ctx{*Doc, E, Scratch};
            fbi::body::BuildSA100(*SA100, ctx);
        };
        EXPECT_NO_THROW(makeAll());
    }
}
