// The land and property, foreign, trusts, capital gains and non-residence
// pages: which figure each box shows, the copies long lists print on, and
// the rules that choose between boxes.
#include <gtest/gtest.h>

#include <functional>

#include "PageFixtures.h"
#include "pages/SA105.h"
#include "pages/SA106.h"
#include "pages/SA107.h"
#include "pages/SA108.h"
#include "pages/SA109.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;

// Asks for a range of one page, so the result holds that page's copies, or its items where it
// prints once per item. Tests pass pointers to the elements on to FillPage, so the vector has to
// live until the call is over.
std::vector<TSheet> SheetsOf(TReturnPages& P, int Page) {
    std::vector<TSheet> out;
    for (const TSheet& s : P.Sheets(Page, Page)) out.push_back(s);
    return out;
}

// ----------------------------------------------------------------- SA105

TEST(LandAndPropertyPages, ASingleExpenseTotalStandsForTheSixLines) {
    struct TCase {
        double Total;
        std::vector<std::string> Boxes5To10;
    } cases[] = {
        {0, {"\xA3" "1.00", "\xA3" "2.00", "\xA3" "3.00", "\xA3" "4.00", "\xA3" "5.00", "\xA3" "6.00"}},
        {700, {"", "", "", "", "", "\xA3" "700.00"}},
    };
    for (const TCase& c : cases) {
        TDocBuilder b;
        b.With([&](TTaxDocument& d) {
            TProperty& r = d.Income.Property;
            r.FHIncome = 1000;
            r.FHRentRates = 1;
            r.FHRepairs = 2;
            r.FHFinanceCharges = 3;
            r.FHLegalCosts = 4;
            r.FHServicesCosts = 5;
            r.FHOtherExpenses = 6;
            // The six lines are still filled in when a total is given, so the case shows that the
            // total replaces them and is not added to them.
            r.FHTotal = c.Total;
            r.OPIncome = 500;
            r.OPRentRates = 7;
            r.OPOtherExpenses = 8;
            r.OPTotal = c.Total;
        });
        pagetest::BindPages(b.Doc());
        TSA105Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p1 = pagetest::FillPage(pages, 1);
        const TPageValues p2 = pagetest::FillPage(pages, 2);
        // With a total of 700, boxes 5 to 9 are empty and box 10 alone carries it.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p1.Text(5 + i), c.Boxes5To10[i]) << "total " << c.Total << " box " << 5 + i;
        // Page 2 is checked at its first and last expense box, 6 and 11. The total again goes into
        // the last one.
        EXPECT_EQ(p2.Text(6), c.Total > 0 ? "" : "\xA3" "7.00");
        EXPECT_EQ(p2.Text(11), c.Total > 0 ? "\xA3" "700.00" : "\xA3" "8.00");
    }
}

TEST(LandAndPropertyPages, QuestionTicksFollowTheHolidaySumAndTheRentARoomFlag) {
    struct TCase {
        int QualifyRAR;
        double Income, Repairs;
        // Boxes 0 and 1 are a pair that follows QualifyRAR, boxes 2 and 3 a pair that follows the
        // holiday sum. "1001" reads as no rent-a-room claim but holiday figures present. The case
        // of 0.01 shows that a single penny counts.
        const char* Ticked;   // of boxes 0 to 3
    } cases[] = {
        {0, 0, 0, "1010"},
        {1, 0, 0, "0110"},
        {0, 50, 0, "1001"},
        // A negative amount can bring the sum to 0: nothing to declare.
        {0, 50, -50, "1010"},
        {1, 0, 0.01, "0101"},
    };
    for (const TCase& c : cases) {
        TDocBuilder b;
        b.With([&](TTaxDocument& d) {
            d.Income.Property.QualifyRAR = c.QualifyRAR;
            d.Income.Property.FHIncome = c.Income;
            d.Income.Property.FHRepairs = c.Repairs;
        });
        pagetest::BindPages(b.Doc());
        TSA105Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues v = pagetest::FillPage(pages, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v.Text(i), c.Ticked[i] == '1' ? kTick : "") << c.QualifyRAR << " " << c.Income << " box " << i;
    }
}

// 100 less 600 is a loss of 500. Box 12 shows the result with its sign, in brackets, and box 18
// shows the loss as a positive figure. With no profit, box 17 on page 1 is empty while box 0 on
// page 2 holds one blank.
TEST(LandAndPropertyPages, LossShowsPositiveAndAZeroProfitDiffersBetweenThePages) {
    TDocBuilder b;
    b.With([](TTaxDocument& d) {
        d.Income.Property.FHIncome = 100;
        d.Income.Property.FHRepairs = 600;
    });
    pagetest::BindPages(b.Doc());
    TSA105Pages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p1 = pagetest::FillPage(pages, 1);
    EXPECT_EQ(p1.Text(18), "\xA3" "500.00");
    EXPECT_EQ(p1.Text(12), "\xA3(500.00)");
    EXPECT_EQ(p1.Text(17), "");
    EXPECT_EQ(pagetest::FillPage(pages, 2).Text(0), " ");
}

// ----------------------------------------------------------------- SA106

template <class List>
void AddCountries(TDocBuilder& b, List& L, int Count) {
    // Numbered names let a check tell which item landed in which row.
    for (int i = 0; i < Count; ++i) {
        auto& x = b.Item(L);
        x.Country = "C" + std::to_string(i + 1);
        x.AmountBeforeTax = 100;
    }
}

TEST(ForeignPages, LongListsRunOntoFurtherCopiesWithTotalsOnTheFirst) {
    TDocBuilder b;
    TForeign& f = b.Doc().Income.Foreign;
    AddCountries(b, f.ForeignSavingsList, 15);
    AddCountries(b, f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList, 4);
    for (int i = 0; i < 8; ++i) {
        TForeignTaxCredit& x = b.Item(f.ForeignTaxCreditList);
        x.Country = "T" + std::to_string(i + 1);
        x.ForeignTax = 10;
    }
    pagetest::BindPages(b.Doc());
    TSA106Pages pages(b.Doc(), pagetest::TestEngine());

    // Page 1: items 1 to 11 with the total, then 12 to 15 without it.
    const auto p1 = SheetsOf(pages, 1);
    // 15 savings items over 11 rows need two copies. The size is asserted because the second
    // element is used straight afterwards.
    ASSERT_EQ(p1.size(), 2u);
    EXPECT_EQ(pages.SheetTitle(p1[1], "a.tax"), "SA106 - a.tax - Page 1 - Copy 2");
    TPageValues first = pagetest::FillPage(pages, 1, &p1[0]);
    EXPECT_EQ(first.Text(0), "C1");
    // A row is six boxes wide, so the eleventh item starts at box 60. On the second copy, C15 is
    // in the fourth row at box 18, and box 24 would start a fifth.
    EXPECT_EQ(first.Text(60), "C11");
    EXPECT_NE(first.Text(66), "");
    TPageValues second = pagetest::FillPage(pages, 1, &p1[1]);
    EXPECT_EQ(second.Text(0), "C12");
    EXPECT_EQ(second.Text(18), "C15");
    EXPECT_EQ(second.Text(24), "");
    EXPECT_EQ(second.Text(66), "");

    // Page 2: three benefits, then the fourth in the first row.
    const auto p2 = SheetsOf(pages, 2);
    ASSERT_EQ(p2.size(), 2u);
    // The benefit rows start at box 51, so the third is at 63. On the second copy, C4 returns to
    // box 51 and the row at 57 is empty.
    EXPECT_EQ(pagetest::FillPage(pages, 2, &p2[0]).Text(63), "C3");
    const TPageValues b2 = pagetest::FillPage(pages, 2, &p2[1]);
    EXPECT_EQ(b2.Text(51), "C4");
    EXPECT_EQ(b2.Text(57), "");

    // Page 3: seven rows and one, the totals on both copies.
    const auto p3 = SheetsOf(pages, 3);
    ASSERT_EQ(p3.size(), 2u);
    for (const TSheet& s : p3) {
        const TPageValues v = pagetest::FillPage(pages, 3, &s);
        EXPECT_NE(v.Text(35), "");
        EXPECT_NE(v.Text(72), "");
    }
    EXPECT_EQ(pagetest::FillPage(pages, 3, &p3[1]).Text(1), "T8");

    // After printing the screen shows the first rows again.
    pages.EndSheets();
    EXPECT_EQ(pagetest::FillPage(pages, 1).Text(0), "C1");
}

TEST(ForeignPages, TwoPropertiesGoToPageFiveAndPrintPageFourEach) {
    TDocBuilder b;
    TForeign& f = b.Doc().Income.Foreign;
    for (const char* name : {"Villa", "Flat"}) {
        TForeignProperty& p = b.Item(f.ForeignPropertyList);
        p.PropertyName = name;
        // The loop variable is a plain character pointer. Wrapping the literal in std::string
        // makes this compare the text and not the addresses.
        p.Country = name == std::string("Villa") ? "Spain" : "France";
        p.TotalRentsEtAlia = 1000;
    }
    // Set after the loop and on the second property only, so that Flat is a premium and Villa a
    // letting.
    f.ForeignPropertyList[1]->ChargeablePremium = 1;
    pagetest::BindPages(b.Doc());
    TSA106Pages pages(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(pages.ItemNames(), (std::vector<std::string>{"Villa", "Flat"}));

    const TPageValues p2 = pagetest::FillPage(pages, 2);
    // Page 2 has room for one property, so with two it only points to the places where they are
    // listed.
    EXPECT_EQ(p2.Text(69), "See page F5");
    EXPECT_EQ(p2.Text(76), "See additional info");

    const auto p4 = SheetsOf(pages, 4);
    ASSERT_EQ(p4.size(), 2u);
    // With several properties the page 4 sheets count from Copy 2: item 0 is Copy 2 and item 1 is
    // Copy 3.
    EXPECT_EQ(pages.SheetTitle(p4[0], "a.tax"), "SA106 - a.tax - Page 4 - Copy 2");
    EXPECT_EQ(pages.SheetTitle(p4[1], "a.tax"), "SA106 - a.tax - Page 4 - Copy 3");
    EXPECT_EQ(pagetest::FillPage(pages, 4, &p4[1]).Text(2), " ");   // the premium is no letting
    EXPECT_EQ(pagetest::FillPage(pages, 4, &p4[0]).Text(2), "\xA3" "1,000.00");

    // The temporary vector lives until the end of this full expression, so the pointer into it is
    // good for the FillPage call and must not be kept.
    const TPageValues p5 = pagetest::FillPage(pages, 5, &SheetsOf(pages, 5)[0]);
    EXPECT_EQ(p5.Text(0), "");
    // Property rows are four boxes apart, Spain at 5 and France at 9. France then appears again in
    // box 35 as a chargeable premium.
    EXPECT_EQ(p5.Text(5), "Spain");
    EXPECT_EQ(p5.Text(9), "France");
    EXPECT_EQ(p5.Text(35), "Chargeable premiums:\r\nFrance\r\n");
}

TEST(ForeignPages, OneLifeGainShowsItsYearsSeveralAreSummedAndListed) {
    for (int count : {0, 1, 2}) {
        TDocBuilder b;
        TForeignOtherIncome& o = b.Doc().Income.Foreign.ForeignOtherIncome;
        for (int i = 0; i < count; ++i) {
            TForeignOtherIncomeLifeIns& g = b.Item(o.ForeignOtherIncomeLifeInsList);
            // Years of 4 and 5 differ so that the two lines in the additional information can be
            // told apart, while equal amounts keep the sums plain.
            g.NumberOfYears = 4 + i;
            g.NotionalTax = 100;
            g.AmountOfGain = 1000;
        }
        pagetest::BindPages(b.Doc());
        TSA106Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p2 = pagetest::FillPage(pages, 2);
        const TPageValues p5 = pagetest::FillPage(pages, 5);
        if (count == 0) {
            EXPECT_EQ(p2.Text(128), "");   // no policy: no years of 0
            EXPECT_EQ(p2.Text(130), "");
        } else if (count == 1) {
            // A single policy is shown completely on page 2, so nothing about it is repeated on
            // page 5.
            EXPECT_EQ(p2.Text(128), "4");
            EXPECT_EQ(p2.Text(130), "\xA3" "1,000.00");
            EXPECT_EQ(p5.Text(35), "");
        } else {
            // Years cannot be added up like amounts, so the box stays empty and each policy's
            // years, tax and gain are listed in that order on page 5.
            EXPECT_EQ(p2.Text(128), "");
            EXPECT_EQ(p2.Text(129), "\xA3" "200.00");
            EXPECT_EQ(p2.Text(130), "\xA3" "2,000.00");
            EXPECT_EQ(p5.Text(35),
                      "Gains on foreign life insurance policies:\r\n4 \xA3" "100.00 \xA3" "1,000.00\r\n5 \xA3"
                      "100.00 \xA3" "1,000.00\r\n");
        }
    }
}

TEST(ForeignPages, AnUnremittablePropertyTicksPageFourWhateverItsOtherFlag) {
    // Both values are tried because the two ticks are independent: box 4 follows Unremittable and
    // box 3 follows the flag for several properties.
    for (int multiple : {0, 1}) {
        TDocBuilder b;
        TForeignProperty& p = b.Item(b.Doc().Income.Foreign.ForeignPropertyList);
        p.Unremittable = 1;
        p.IncludesIncomeFromMultipleProperties = multiple;
        p.TotalRentsEtAlia = 100;
        pagetest::BindPages(b.Doc());
        TSA106Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues v = pagetest::FillPage(pages, 4);
        EXPECT_EQ(v.Text(4), kTick);
        EXPECT_EQ(v.Text(3), multiple ? kTick : "");
    }
}

// ----------------------------------------------------------------- SA107

TEST(TrustsPages, AmountsCarryNoPoundSignAndBracketNegatives) {
    struct TCase {
        double Tax;
        // Zero is one blank here as well. Amounts keep two decimals and the thousands comma, so
        // 1234.5 becomes 1,234.50.
        const char* Shown;
    } cases[] = {{0, " "}, {-12.5, "(12.50)"}, {1234.5, "1,234.50"}};
    for (const TCase& c : cases) {
        TDocBuilder b;
        b.With([&](TTaxDocument& d) { d.Income.OtherIncome.EstForeignTax = c.Tax; });
        pagetest::BindPages(b.Doc());
        TSA107Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pagetest::FillPage(pages, 1).Text(30), c.Shown);
        EXPECT_EQ(pagetest::FillPage(pages, 2).Text(0), "");
    }
}

// ----------------------------------------------------------------- SA108

// A quoted share bought in 2000: no taper, inside the short computation.
TCGTAsset& Quoted(TDocBuilder& b, const std::string& Name, double Gain) {
    TCGTAsset& a = b.Disposal(Name, 30000, Gain);
    a.DateOfAcquisition = "01/05/2000";
    a.DateOfDisposal = "01/06/2001";
    return a;
}

// A subclass made to reach FW3, so that a test can bring about a state the loaded return does not
// produce by itself.
struct TTestSA108 : TSA108Pages {
    using TSA108Pages::TSA108Pages;
    // Call this after construction and before any page is filled: from then on the pair rows find
    // no private part and the pages report it.
    void DropPrivateParts() { FW3->Clear(); }
};

TEST(CapitalGainsPages, TheShortComputationNeedsPlainRecentQuotedShares) {
    struct TCase {
        const char* Name;
        std::function<void(TCGTAsset&, TCapitalGains&)> Change;
        bool Short;
    } cases[] = {
        {"quoted shares only", [](TCGTAsset&, TCapitalGains&) {}, true},
        {"unquoted shares", [](TCGTAsset& a, TCapitalGains&) { a.TypeOfAsset = 1; }, false},
        {"a relief", [](TCGTAsset& a, TCapitalGains&) { a.ReliefsBeingClaimed = 1; }, false},
        {"a business asset", [](TCGTAsset& a, TCapitalGains&) { a.BusinessAsset = 1; }, false},
        {"bought before 1982", [](TCGTAsset& a, TCapitalGains&) { a.DateOfAcquisition = "01/01/1980"; }, false},
        {"tapered", [](TCGTAsset& a, TCapitalGains&) { a.DateOfAcquisition = "01/05/1997"; }, false},
        {"attributed gains", [](TCGTAsset&, TCapitalGains& g) { g.AttributedGainsUK = 10; }, false},
    };
    for (const TCase& c : cases) {
        TDocBuilder b;
        Quoted(b, "Acme", 4000);
        // Only the second disposal is altered and Acme stays plain, which shows that one
        // unsuitable asset moves the whole return to the full computation.
        c.Change(Quoted(b, "Bravo", 3000), b.Doc().CapitalGains);
        pagetest::BindPages(b.Doc());
        TSA108Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pages.ShortComputation(), c.Short) << c.Name;
        const TPageValues p1 = pagetest::FillPage(pages, 1);
        const TPageValues p2 = pagetest::FillPage(pages, 2);
        // The gains are listed in one place only: on page 1 for the short computation, or from box
        // 0 of page 2 for the full one.
        EXPECT_EQ(p1.Text(2), c.Short ? "Acme" : "") << c.Name;
        EXPECT_EQ(p2.Text(0).empty(), c.Short) << c.Name;
    }
}

TEST(CapitalGainsPages, ShortComputationBoxesFollowTheNetGainAndTheExemptAmount) {
    // The exempt amount is 7,500.
    struct TCase {
        const char* Name;
        double Gain, Loss, UsedAgainstIncome, IncomeLosses, LastYear;
        // For the last row, 20,000 less income losses of 1,000 leaves 19,000, which is over 7,500,
        // so last year's 2,000 is used and 17,000 remains. In the row below 0, the offer of a
        // million is cut to 16,000, that is 20,000 less the 4,000 of loss not used against income.
        // Set against the net 15,000, it gives the bracketed 1,000.
        std::vector<std::string> Boxes53To56;
    } cases[] = {
        {"net loss", 1000, -3000, 0, 0, 0, {"", "", "", ""}},
        {"within the exempt amount", 5000, 0, 0, 0, 0, {"", "", "", "\xA3" "5,000.00"}},
        {"income losses below 0", 20000, -5000, 1000, 1e6, 0,
         {"\xA3" "16,000.00", "\xA3(1,000.00)", "", " "}},
        {"income losses leave it within", 20000, 0, 0, 15000, 0,
         {"\xA3" "15,000.00", "\xA3" "5,000.00", "", "\xA3" "5,000.00"}},
        {"income losses leave it over", 20000, 0, 0, 1000, 2000,
         {"\xA3" "1,000.00", "\xA3" "19,000.00", "\xA3" "2,000.00", "\xA3" "17,000.00"}},
    };
    for (const TCase& c : cases) {
        TDocBuilder b;
        Quoted(b, "Gain", c.Gain);
        if (c.Loss < 0) Quoted(b, "Loss", c.Loss);
        b.With([&](TTaxDocument& d) {
            TCGTLoss& l = d.CapitalGains.CapitalLosses;
            l.UsedAgainstIncome = c.UsedAgainstIncome;
            l.IncomeLosses = c.IncomeLosses;
            l.UnusedLossesLastYear = c.LastYear;
        });
        pagetest::BindPages(b.Doc());
        TSA108Pages pages(b.Doc(), pagetest::TestEngine());
        // Boxes 53 to 56 are read as those of the short computation, so the case stops if the
        // return took the full one.
        ASSERT_TRUE(pages.ShortComputation()) << c.Name;
        const TPageValues v = pagetest::FillPage(pages, 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v.Text(53 + i), c.Boxes53To56[i]) << c.Name << " box " << 53 + i;
    }
}

// A disposal's description is followed by " - " and its additional
// information only when there is any: none leaves no dash, on the pages of
// each kind of asset.
TEST(CapitalGainsPages, TheDescriptionTakesADashOnlyBeforeMoreInformation) {
    for (int type : {1, 2, 3}) {
        for (bool more : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(type) + (more ? " with" : " without") + " information");
            TDocBuilder b;
            TCGTAsset& a = b.Disposal("Shares in Trading Co", 20000, 1000);
            a.TypeOfAsset = type;
            a.DateOfAcquisition = "01/01/1990";
            a.DateOfDisposal = "01/06/2001";
            if (more) a.AddInfo = {"Sold in two lots"};
            pagetest::BindPages(b.Doc());
            TSA108Pages pages(b.Doc(), pagetest::TestEngine());
            // Types 1, 2 and 3 have their detail pages at 4, 5 and 6.
            const TPageValues v = pagetest::FillPage(pages, 3 + type);
            // The description is in box 2 on page 5 and in box 1 on the other two. The line end
            // also comes only with the added information.
            EXPECT_EQ(v.Text(type == 2 ? 2 : 1),
                      more ? "Shares in Trading Co - Sold in two lots\r\n" : "Shares in Trading Co");
        }
    }
}

TEST(CapitalGainsPages, ElevenWholeGainsPrintPagesTwoAndThreeTwice) {
    TDocBuilder b;
    for (int i = 0; i < 11; ++i) {
        TCGTAsset& a = b.Disposal("Land " + std::to_string(i + 1), 20000, 1000);
        a.TypeOfAsset = 2;
        a.DateOfAcquisition = "01/01/1970";
        a.DateOfDisposal = "01/06/2001";
    }
    pagetest::BindPages(b.Doc());
    TSA108Pages pages(b.Doc(), pagetest::TestEngine());
    // Page 1 does not grow with the number of gains here, because land takes the full computation
    // and is listed on pages 2 and 3.
    EXPECT_EQ(pages.Copies(1), 1);
    for (int page : {2, 3}) {
        const auto sheets = SheetsOf(pages, page);
        ASSERT_EQ(sheets.size(), 2u) << page;
        EXPECT_EQ(sheets[1].Copy, 2);
    }
    const auto p3 = SheetsOf(pages, 3);
    // Box 96 is filled on the first copy only, so a figure for the whole list is not printed
    // twice.
    EXPECT_NE(pagetest::FillPage(pages, 3, &p3[0]).Text(96), "");
    const TPageValues second = pagetest::FillPage(pages, 3, &p3[1]);
    EXPECT_EQ(second.Text(96), "");
    // A copy takes eight gains in rows of eight boxes. The eleventh is the third on copy 2, at box
    // 16, and box 24 would be a fourth row.
    EXPECT_NE(second.Text(16), "");   // the eleventh gain, in the third row
    EXPECT_EQ(second.Text(24), "");
    const TPageValues p2 = pagetest::FillPage(pages, 2, &SheetsOf(pages, 2)[1]);
    EXPECT_EQ(p2.Text(16), "Land 11");
    // Acquired before 31 March 1982: shown as that date, and ticked.
    EXPECT_EQ(p2.Text(20), "31/03/1982");
    EXPECT_EQ(p2.Text(19), kTick);
    EXPECT_EQ(p2.Text(17), "L");
}

TEST(CapitalGainsPages, PartBusinessAssetsShowAsPairRowsAndAMissingPrivatePartIsToldOnce) {
    TDocBuilder b;
    for (const char* name : {"Shop", "Workshop"}) {
        TCGTAsset& a = b.Disposal(name, 50000, 20000);
        a.TypeOfAsset = 2;
        a.BusinessAsset = 1;
        // A quarter of each gain of 20,000 is private: 5,000, with 15,000 left as the business
        // part.
        a.PrivateUsePC = 25;
        a.DateOfAcquisition = "01/01/1990";
        a.DateOfDisposal = "01/06/2001";
    }
    pagetest::BindPages(b.Doc());
    {
        TSA108Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p2 = pagetest::FillPage(pages, 2);
        EXPECT_EQ(p2.Text(0), "");   // no whole gains
        // The asset pairs follow the eight whole rows, hence box 64. Page 2 gives each asset one
        // row, while page 3 gives it two, so Workshop is at 72 here but at 80 and 88 there.
        EXPECT_EQ(p2.Text(64), "Shop");
        EXPECT_EQ(p2.Text(72), "Workshop");
        const TPageValues p3 = pagetest::FillPage(pages, 3);
        EXPECT_EQ(p3.Text(64), "\xA3" "15,000.00");
        // "Bus" marks the business row of the pair. The private row below it, at 73, carries no
        // mark.
        EXPECT_EQ(p3.Text(65), "Bus");
        EXPECT_EQ(p3.Text(72), "\xA3" "5,000.00");
        EXPECT_EQ(p3.Text(73), "");
        EXPECT_EQ(p3.Text(80), "\xA3" "15,000.00");
        EXPECT_EQ(p3.Text(88), "\xA3" "5,000.00");
        EXPECT_TRUE(pages.TakeMessages().empty());
    }
    // A fresh pages object over the same return. The first went out of scope with its block, so
    // its state has no part in this half.
    TTestSA108 pages(b.Doc(), pagetest::TestEngine());
    pages.DropPrivateParts();
    pagetest::FillPage(pages, 2);
    const TPageValues p3 = pagetest::FillPage(pages, 3);
    EXPECT_EQ(p3.Text(64), "\xA3" "15,000.00");
    EXPECT_EQ(p3.Text(72), "");
    // Two pages have been drawn, yet each asset is reported once. Taking the messages also empties
    // the list, as the next check shows.
    EXPECT_EQ(pages.TakeMessages(), (std::vector<std::string>{"Error: missing private asset part of Shop",
                                                              "Error: missing private asset part of Workshop"}));
    EXPECT_TRUE(pages.TakeMessages().empty());
}

TEST(CapitalGainsPages, DetailPagesTakeTwoAssetsACopyAndCloggedLossesAddShadowPages) {
    TDocBuilder b;
    for (int i = 0; i < 3; ++i) {
        TCGTAsset& a = b.Disposal("Unquoted " + std::to_string(i + 1), 1000, 500);
        a.TypeOfAsset = 1;
        a.AddInfo = {"Private company"};
    }
    for (int i = 0; i < 2; ++i) {
        TCGTAsset& a = b.Disposal("Clogged " + std::to_string(i + 1), 1000, -800);
        a.TypeOfAsset = 3;
        a.CloggedLoss = 1;
        // Of the 800 lost, 300 is used and 500 is left. The shadow page shows the 800 in box 13
        // and the 500 in box 19.
        a.AmountOfCloggedLossUsed = 300;
    }
    pagetest::BindPages(b.Doc());
    TSA108Pages pages(b.Doc(), pagetest::TestEngine());
    const auto p4 = SheetsOf(pages, 4);
    // A copy of page 4 describes two assets, so the third one begins a second copy, whose other
    // half, from box 5, stays empty.
    ASSERT_EQ(p4.size(), 2u);
    const TPageValues second = pagetest::FillPage(pages, 4, &p4[1]);
    EXPECT_EQ(second.Text(1), "Unquoted 3 - Private company\r\n");
    EXPECT_EQ(second.Text(5), "");

    const auto p8 = SheetsOf(pages, 8);
    // The summary comes first, followed by one shadow page for each of the two clogged losses.
    // Their titles carry no copy number, so only box 27 tells them apart.
    ASSERT_EQ(p8.size(), 3u);
    for (const TSheet& s : p8) EXPECT_EQ(pages.SheetTitle(s, "a.tax"), "SA108 - a.tax - Page 8");
    const TPageValues shadow = pagetest::FillPage(pages, 8, &p8[2]);
    EXPECT_EQ(shadow.Text(27), "SHADOW PAGE");
    EXPECT_EQ(shadow.Text(13), "\xA3" "800.00");
    EXPECT_EQ(shadow.Text(19), "\xA3" "500.00");
    EXPECT_EQ(shadow.Text(0), "");
    const TPageValues summary = pagetest::FillPage(pages, 8, &p8[0]);
    EXPECT_EQ(summary.Text(27), "");
    EXPECT_EQ(summary.Text(5), kTick);
    EXPECT_EQ(summary.Text(7), "3");
    // Printing pages 1 to 7 makes no shadow page.
    for (const TSheet& s : pages.Sheets(1, 7)) EXPECT_LT(s.Page, 8);
}

// ----------------------------------------------------------------- SA109

TEST(NonResidencePages, PairsTriplesAndClaimsNotMadeLeaveTheirBoxesEmpty) {
    struct TCase {
        int Claim, Flag, Choice;
        // With a claim made, boxes 8 and 9, 11 and 12, and 16 and 17 are pairs that follow Flag.
        // Boxes 18 to 20 and 21 to 23 are triples that follow Choice: 1 ticks the first, 0 the
        // second and any other value the third, so 7 gives the same row as 2.
        const char* Page1;   // boxes 0 to 23: 1 ticked, 0 empty, - other text
    } cases[] = {
        {0, 1, 1, "101000100000000000000000"},
        {1, 1, 1, "0101111110-10---01100100"},
        {1, 0, 0, "0101110101-01---10010010"},
        {1, 0, 2, "0101110101-01---10001001"},
        {1, 0, 7, "0101110101-01---10001001"},
    };
    for (const TCase& c : cases) {
        TDocBuilder b;
        b.With([&](TTaxDocument& d) {
            TNonResidence& n = d.PersonalDetails.NonResidence;
            n.ClaimingNonRes = n.ClaimingNotOrd = n.ClaimingNonDom = n.ClaimingSplitYear = c.Claim;
            n.ClaimingResidentOutsideUK = c.Claim;
            // These answers are filled in even when Claim is 0. The first case has every answer at
            // yes, yet only boxes 0, 2 and 6 are ticked.
            n.ClaimingUKAllowances = n.ResidentLastYear = n.NotOrdLastYear = c.Flag;
            n.IntendToStay = n.IntendToLiveOutside = c.Choice;
            n.GivenFullFacts = n.RegardedAsResident = c.Flag;
            n.BeenRelevantChange = c.Choice;
            n.CountryNationality = n.CountryResidence = n.ResidentCountry = "Canada";
        });
        pagetest::BindPages(b.Doc());
        TSA109Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p1 = pagetest::FillPage(pages, 1);
        const std::string expected = c.Page1;
        for (int i = 0; i < 24; ++i) {
            const char e = expected[static_cast<size_t>(i)];
            if (e == '-')
                EXPECT_NE(p1.Text(i), "") << c.Claim << c.Flag << c.Choice << " box " << i;
            else
                EXPECT_EQ(p1.Text(i), e == '1' ? kTick : "") << c.Claim << c.Flag << c.Choice << " box " << i;
        }
        const TPageValues p2 = pagetest::FillPage(pages, 2);
        EXPECT_EQ(p2.Text(7), c.Claim ? "Canada" : "");
        EXPECT_EQ(p2.Text(2), c.Claim && c.Flag ? kTick : "");
        EXPECT_EQ(p2.Text(9), c.Claim && !c.Flag ? kTick : "");
        // Box 6 is the third answer on page 2 and takes in every value except 0 and 1, provided
        // the claim is made.
        EXPECT_EQ(p2.Text(6), c.Claim && c.Choice != 0 && c.Choice != 1 ? kTick : "");
    }
}

TEST(NonResidencePages, ReferenceFallsBackAndReliefShowsInBrackets) {
    TDocBuilder b;
    b.With([](TTaxDocument& d) {
        // The only reference given, so it is the last resort of the fallback that reaches box 25.
        d.PersonalDetails.NINumber = "AB123456C";
        d.PersonalDetails.NonResidence.ReliefUnderDTA = -40;
        d.PersonalDetails.NonResidence.AddInfo = {"One", "Two"};
    });
    pagetest::BindPages(b.Doc());
    TSA109Pages pages(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(pagetest::FillPage(pages, 1).Text(25), "AB123456C");
    const TPageValues p2 = pagetest::FillPage(pages, 2);
    // The sign becomes brackets inside the pound sign, and a negative relief is shown instead of
    // being treated as no claim.
    EXPECT_EQ(p2.Text(10), "\xA3(40.00)");
    EXPECT_EQ(p2.Text(11), "One\r\nTwo\r\n");
}

}  // namespace
