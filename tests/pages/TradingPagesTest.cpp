// The self-employment, Lloyd's and partnership pages on the cases that
// matter: the full-accounts and below-limit rules, the Class 4 boxes on the
// chosen business only, the note on several businesses or partnerships,
// which partnerships each form lists, and the sheets printing makes.
#include <gtest/gtest.h>

#include <functional>

#include "PageFixtures.h"
#include "model/BM2001Cons.h"
#include "pages/ReturnPages.h"
#include "pages/SA103.h"
#include "pages/SA104.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;

// --------------------------------------------------------------- SA103

TBusiness& Trade(TDocBuilder& b, const std::string& Name, double Turnover, double Expenses) {
    // The reference returned is to the business inside the document, so a caller can go on
    // changing it until the pages are bound. The balance sheet figures give net assets of 1,000 -
    // 300 = 700, which the page 4 check relies on.
    TBusiness& x = b.Business(Name);
    x.BusinessIncome.Turnover = Turnover;
    x.BusinessIncome.OtherEx = Expenses;
    x.BusinessBalanceSheet.AssetBank = 1000;
    x.BusinessBalanceSheet.LiabilityLoans = 300;
    return x;
}

TEST(SA103, FullAccountsAndBelowLimitRulesDecideWhichBoxesShow) {
    struct TCase {
        const char* Name;
        int FullDetailsNotRequired;
        double Turnover, Expenses;
        // These two are the expected outcome, not input. Both are false when full details are not
        // required, since neither set of boxes is then filled.
        bool BelowLimit, Full;
    };
    // The last two cases have the same receipts of 8,000; the 500 of expenses alone moves the
    // business from the simple figures to full accounts.
    const TCase cases[] = {
        {"full details not required", 1, 8000, 0, false, false},
        {"no expenses, receipts below the limit", 0, 8000, 0, true, false},
        {"expenses under the limit: full accounts", 0, 8000, 500, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        Trade(b, "Joinery", c.Turnover, c.Expenses).BusinessDetails.FullDetailsNotRequired = c.FullDetailsNotRequired;
        // The document must be complete before it is bound, and bound before the pages are made.
        // Later tests read the Class 4 choice in BusinessNIC straight after this call.
        pagetest::BindPages(b.Doc());
        TSA103Pages pages(b.Doc(), pagetest::TestEngine());

        const TPageValues p1 = pagetest::FillWhole(pages, 1);
        if (c.BelowLimit) {
            EXPECT_EQ(p1.Text(24), pagefmt::MB(c.Turnover));
            // Nil expenses show as a single space, which differs from the empty text of a box that
            // does not apply.
            EXPECT_EQ(p1.Text(25), " ");
            EXPECT_EQ(p1.Text(26), pagefmt::M0(c.Turnover));
        } else {
            for (int box : {24, 25, 26}) EXPECT_EQ(p1.Text(box), "") << "page 1 box " << box;
        }

        const TPageValues p2 = pagetest::FillWhole(pages, 2);
        for (int box = 2; box <= 45; ++box) {
            // Boxes 9 and 38 read 0.00 when there are no full accounts, so a test for blank cannot
            // hold for them; the next loop checks them together with box 46.
            if (box == 9 || box == 10 || box == 38 || box == 39 || box == 40) continue;
            // Comparing two truth values checks both directions: a box left blank under full
            // accounts fails, and so does one filled without them.
            EXPECT_EQ(p2.Text(box) != "", c.Full) << "page 2 box " << box;
        }
        for (int box : {9, 38, 46}) {
            EXPECT_EQ(p2.Text(box) == "0.00", !c.Full) << "page 2 box " << box;
        }
        if (c.Full) {
            EXPECT_EQ(p2.Text(2), pagefmt::MB(c.Turnover));
        }

        const TPageValues p4 = pagetest::FillWhole(pages, 4);
        if (c.FullDetailsNotRequired == 1) {
            // Trade always enters a bank balance and a loan, so blank boxes here prove that the
            // flag holds them back, not that there was nothing to show.
            for (int box = 0; box <= 16; ++box) EXPECT_EQ(p4.Text(box), "") << "page 4 box " << box;
        } else {
            // The pound sign is one byte, and its literal is kept apart from the digits because a
            // hex escape would take the digits after it as part of itself.
            EXPECT_EQ(p4.Text(6), "\xA3" "1,000.00");
            EXPECT_EQ(p4.Text(10), "\xA3" "300.00");
            EXPECT_EQ(p4.Text(11), "\xA3" "700.00");
        }
    }
}

TEST(SA103, SeveralBusinessesLeadTheAdditionalInformationWithoutChangingTheReturn) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        TDocBuilder b;
        TBusiness& first = Trade(b, "Joinery", 8000, 0);
        first.BusinessBalanceSheet.AdditionalInformation = {"Balance sheet note"};
        first.BusinessDetails.AdditionalInformation = {"Details note"};
        if (count == 2) Trade(b, "Window cleaning", 5000, 0);
        pagetest::BindPages(b.Doc());
        TSA103Pages pages(b.Doc(), pagetest::TestEngine());
        const std::string lead = count == 2 ? "Multiple businesses\r\n" : "";
        // The balance sheet note comes before the details note with an empty line between them,
        // and the text ends with a line break. The lead line stands before both, and only when
        // there are two businesses.
        EXPECT_EQ(pagetest::FillWhole(pages, 4).Text(17), lead + "Balance sheet note\r\n\r\nDetails note\r\n");
        // The lead line belongs to the shown text alone. If filling wrote it into the document, it
        // would be added again each time the page was filled.
        EXPECT_EQ(first.BusinessBalanceSheet.AdditionalInformation, TStringList{"Balance sheet note"});
    }
}

TEST(SA103, Class4ShowsOnlyOnTheBusinessChosenByItsPlaceInTheList) {
    // Two businesses of one name: the second, with the larger profit, bears
    // Class 4; the first shows none although its name matches.
    {
        TDocBuilder b;
        Trade(b, "Joinery", 8000, 0);
        Trade(b, "Joinery", 9000, 0);
        pagetest::BindPages(b.Doc());
        // Places count from 0, so 1 is the second business, chosen because 9,000 is more than
        // 8,000. The checks below mean nothing unless this holds, hence the assert.
        ASSERT_EQ(BusinessNIC.Index, 1);
        TSA103Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pagetest::FillWhole(pages, 3).Text(21), "") << "the first business";
        pages.ChooseItem(1);
        EXPECT_NE(pagetest::FillWhole(pages, 3).Text(21), "") << "the second business";
    }
    // Class 4 borne by a partnership: no business shows it.
    {
        TDocBuilder b;
        Trade(b, "Joinery", 8000, 0);
        b.PartnershipPage("Smith and Jones").ShareOfProfit = 20000;
        pagetest::BindPages(b.Doc());
        ASSERT_TRUE(BusinessNIC.IsPartnership);
        // Here 0 is the partnership's place in its own list, but it is also the place of the only
        // business. A page that compared the index without looking at the kind of trade would
        // wrongly show Class 4.
        ASSERT_EQ(BusinessNIC.Index, 0);
        TSA103Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p3 = pagetest::FillWhole(pages, 3);
        EXPECT_EQ(p3.Text(21), "");
        EXPECT_EQ(p3.Text(22), "");
    }
}

TEST(SA103, SelectorMovesTheListPrintingDoesNot) {
    TDocBuilder b;
    Trade(b, "Joinery", 8000, 0);
    Trade(b, "Window cleaning", 5000, 0);
    TBusinessList& list = b.Doc().Income.SelfEmployment.BusinessList;
    // Starting on the second business makes a silent reset to the first one visible in the checks
    // below.
    list.CurrentIndex = 1;
    pagetest::BindPages(b.Doc());
    TSA103Pages pages(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(pages.ItemNames(), (std::vector<std::string>{"Joinery", "Window cleaning"}));
    EXPECT_EQ(list.CurrentIndex, 1) << "creating the pages leaves the list alone";

    // Printing all: pages 1 to 4 of each business in list order.
    std::vector<std::string> printed;
    for (const TSheet& s : pages.AllSheets()) {
        pages.SelectSheet(s);
        pagetest::FillWhole(pages, s.Page);
        // Each entry reads name, page and copy, so "Window cleaning 3/2" is page 3 of the second
        // business's set. The name comes from the pages object, which proves that SelectSheet
        // really changed the business.
        printed.push_back(pages.Business()->BusinessDetails.Name + " " + std::to_string(s.Page) + "/" +
                          std::to_string(s.Copy));
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"Joinery 1/1", "Joinery 2/1", "Joinery 3/1", "Joinery 4/1",
                                                 "Window cleaning 1/2", "Window cleaning 2/2",
                                                 "Window cleaning 3/2", "Window cleaning 4/2"}));
    EXPECT_EQ(list.CurrentIndex, 1) << "printing leaves the list's current item";

    pages.ChooseItem(0);
    EXPECT_EQ(list.CurrentIndex, 0) << "choosing in the selector moves the list";
    const std::vector<TSheet> range = pages.Sheets(2, 3);
    ASSERT_EQ(range.size(), 2u) << "a page range prints the business shown";
    EXPECT_EQ(range[0].Item, 0);
    // Sheets from a page range carry copy 0, while those from printing all count their copies from
    // 1.
    EXPECT_EQ(range[0].Copy, 0);
}

// -------------------------------------------------------------- SA103L

TEST(SA103L, Class4OnLloydsFillsPageFourBoxesElevenAndTwelve) {
    for (bool lloyds : {true, false}) {
        SCOPED_TRACE(lloyds ? "Lloyd's bears Class 4" : "a business bears Class 4");
        TDocBuilder b;
        b.Doc().Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 20000;
        // The Lloyd's profit of 20,000 is there in both runs; the business with 90,000 outbids it
        // and takes Class 4 away.
        if (!lloyds) Trade(b, "Joinery", 90000, 0);
        pagetest::BindPages(b.Doc());
        ASSERT_EQ(BusinessNIC.IsLloyds, lloyds);
        TSA103LPages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p4 = pagetest::FillWhole(pages, 4);
        EXPECT_EQ(p4.Text(11) != "", lloyds);
        EXPECT_EQ(p4.Text(12) != "", lloyds);
    }
}

// Dividends of 10.04 from companies and from unit trusts each carry a
// credit of 1.1155.. (shown 1.12, gross 11.16); the total of the credits
// shows 2.24, the lines it adds, not 2.23, and the gross total 22.32, not
// 22.31. Every other total of the two pages adds its lines the same way.
TEST(SA103L, TotalsAddTheirLinesAsShown) {
    TDocBuilder b;
    b.With([](TTaxDocument& d) {
        TLLoyds& l = d.Income.Lloyds;
        l.LloydsOtherReceipts.AggregateSyndicateProfits = 20000;
        l.LloydsPersonalFunds.LloydsInterest.InterestPaidNetTotal = 10.01;
        l.LloydsPersonalFunds.LloydsInterest.InterestNatSavingsFIRST = 10.03;
        l.LloydsPersonalFunds.LloydsSharesAndUnitTrusts.TotalLloydsDividends = 10.04;
        l.LloydsPersonalFunds.LloydsSharesAndUnitTrusts.TotalLloydsUTDivis = 10.04;
        l.LloydsPersonalFunds.LloydsSharesAndUnitTrusts.TotalLloydsScripNotionalTax = 1.11;
        l.LloydsPersonalFunds.LloydsSharesAndUnitTrusts.NonQualifyingDistributions = 10.05;
    });
    pagetest::BindPages(b.Doc());
    TSA103LPages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p1 = pagetest::FillWhole(pages, 1);
    const TPageValues p2 = pagetest::FillWhole(pages, 2);
    // Sums are made from the text of the boxes, so they test the figures a reader would add up and
    // not the unrounded amounts behind them.
    const auto pence = pagetest::BoxPence;
    EXPECT_EQ(p1.Text(25), "\xA3" "2.24");
    EXPECT_EQ(p1.Text(26), "\xA3" "22.32");
    EXPECT_EQ(pence(p1.Text(25)), pence(p1.Text(20)) + pence(p1.Text(23)));
    // The lines of one column lie three boxes apart, so this total takes boxes 2, 5, 8 and 11,
    // while the income total in box 14 takes 0, 3, 6, 9 and 12.
    EXPECT_EQ(pence(p1.Text(13)), pence(p1.Text(2)) + pence(p1.Text(5)) + pence(p1.Text(8)) + pence(p1.Text(11)));
    EXPECT_EQ(pence(p2.Text(5)), pence(p2.Text(1)) + pence(p2.Text(3)));
    // The income totals too, which the tax takes as shown.
    EXPECT_EQ(pence(p1.Text(14)),
              pence(p1.Text(0)) + pence(p1.Text(3)) + pence(p1.Text(6)) + pence(p1.Text(9)) + pence(p1.Text(12)));
    EXPECT_EQ(pence(p1.Text(18)), pence(p1.Text(14)) + pence(p1.Text(17)));
    EXPECT_EQ(pence(p1.Text(26)), pence(p1.Text(21)) + pence(p1.Text(24)));
    EXPECT_EQ(pence(p2.Text(6)), pence(p2.Text(2)) + pence(p2.Text(4)));
    // This total spans both pages, so page 1 and page 2 must be filled from the same document for
    // it to agree.
    EXPECT_EQ(pence(p2.Text(22)), pence(p1.Text(18)) + pence(p1.Text(26)) + pence(p2.Text(6)) + pence(p2.Text(21)));
}

// ------------------------------------------------------- SA104, SA104F

TIndPartner& Partnership(TDocBuilder& b, const std::string& Name, double Profit, bool Full) {
    TIndPartner& p = b.PartnershipPage(Name);
    p.ShareOfProfit = Profit;
    // A dividend share is income beyond the trade, and that is what moves the partnership from the
    // short form to the full one.
    if (Full) p.DividendShare = 100;
    p.AdditionalInfo = {"About " + Name};
    return p;
}

TEST(SA104, EachFormListsOnlyItsOwnKindOfPartnership) {
    TDocBuilder b;
    Partnership(b, "Smith and Jones", 30000, false);
    pagetest::BindPages(b.Doc());
    TSA104Pages short_(b.Doc(), pagetest::TestEngine());
    TSA104FPages full(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(short_.ItemNames(), std::vector<std::string>{"Smith and Jones"});
    EXPECT_TRUE(full.ItemNames().empty());
    // With nothing to list there is no current partnership, so callers must test for null; filling
    // the pages must still work and leave each box empty.
    EXPECT_EQ(full.Partnership(), nullptr);
    for (int page = 1; page <= 4; ++page) {
        const TPageValues v = pagetest::FillWhole(full, page);
        for (const std::string& t : v.Texts()) EXPECT_EQ(t, "") << "SA104F page " << page;
    }
    EXPECT_TRUE(full.AllSheets().empty()) << "printing all prints nothing";
    EXPECT_EQ(full.Sheets(1, 4).size(), 4u) << "a page range prints the empty pages";
}

TEST(SA104, TwoPartnershipsOfOneNameEachShowTheirOwnFigures) {
    TDocBuilder b;
    Partnership(b, "Smith and Jones", 30000, false);
    Partnership(b, "Smith and Jones", 12000, false);
    TIndPartnershipList& list = b.Doc().Income.PartnershipIncomeList;
    pagetest::BindPages(b.Doc());
    TSA104Pages pages(b.Doc(), pagetest::TestEngine());
    pages.ChooseItem(0);
    // Only the place in the list can tell these two apart. A lookup by name could return the same
    // partnership for both choices, and one of the two amounts would then be wrong.
    EXPECT_EQ(pagetest::FillWhole(pages, 1).Text(6), "\xA3" "30,000.00");
    pages.ChooseItem(1);
    EXPECT_EQ(list.CurrentIndex, 1);
    // This compares the pointers, so it shows that the current item is the second partnership
    // itself and not one that merely has the same name.
    EXPECT_EQ(list.Current(), list[1]);
    EXPECT_EQ(pagetest::FillWhole(pages, 1).Text(6), "\xA3" "12,000.00");
}

TEST(SA104, ThreePartnershipsTwoFullPrintPerPartnershipWithTheNote) {
    TDocBuilder b;
    Partnership(b, "Able", 10000, true);
    Partnership(b, "Baker", 20000, false);
    Partnership(b, "Carter", 15000, true);
    pagetest::BindPages(b.Doc());
    TSA104Pages short_(b.Doc(), pagetest::TestEngine());
    TSA104FPages full(b.Doc(), pagetest::TestEngine());

    const std::vector<TSheet> fullSheets = full.AllSheets();
    // Two full partnerships of four pages each make eight sheets: 0 to 3 for Able and 4 to 7 for
    // Carter.
    ASSERT_EQ(fullSheets.size(), 8u);
    EXPECT_EQ(fullSheets[0].Item, 0);
    // Item is the place in the document's whole list, so Carter is 2 although it is only the
    // second on this form. Copy counts just the form's own partnerships, which gives Carter copy
    // 2.
    EXPECT_EQ(fullSheets[4].Item, 2);
    EXPECT_EQ(fullSheets[7].Copy, 2);
    for (const TSheet& s : fullSheets) {
        // The sheet has to be selected first, since both the filled page and the name in the
        // expected text follow the partnership it selects.
        full.SelectSheet(s);
        if (s.Page == 4) {
            EXPECT_EQ(pagetest::FillWhole(full, 4).Text(0), "Multiple partnerships\r\nAbout " + full.Partnership()->Name + "\r\n");
        }
    }
    const std::vector<TSheet> shortSheets = short_.AllSheets();
    ASSERT_EQ(shortSheets.size(), 2u);
    EXPECT_EQ(shortSheets[0].Item, 1);
    // Baker is the only partnership on the short form but still gets the lead line, because the
    // note counts the partnerships of both forms.
    EXPECT_EQ(pagetest::FillWhole(short_, 2).Text(6), "Multiple partnerships\r\nAbout Baker\r\n");
    EXPECT_EQ(b.Doc().Income.PartnershipIncomeList[1]->AdditionalInfo, TStringList{"About Baker"});
}

TEST(SA104, Class4AndTheExemptionTick) {
    struct TCase {
        const char* Name;
        bool ShortBears;   // the short partnership has the larger profit
        int Deferment;
    };
    const TCase cases[] = {
        {"the short partnership bears Class 4, deferment", true, 1},
        {"the full partnership bears Class 4, no deferment", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        // Baker comes first in the list in both cases, so the switch of Class 4 between the forms
        // can only come from the profits, 20,000 against 5,000.
        Partnership(b, "Baker", c.ShortBears ? 20000 : 5000, false).DefermentApplies = c.Deferment;
        Partnership(b, "Able", c.ShortBears ? 5000 : 20000, true).DefermentApplies = c.Deferment;
        pagetest::BindPages(b.Doc());
        ASSERT_TRUE(BusinessNIC.IsPartnership);
        TSA104Pages short_(b.Doc(), pagetest::TestEngine());
        TSA104FPages full(b.Doc(), pagetest::TestEngine());
        const TPageValues s1 = pagetest::FillWhole(short_, 1);
        const TPageValues f1 = pagetest::FillWhole(full, 1);
        for (int box : {24, 25}) EXPECT_EQ(s1.Text(box) != "", c.ShortBears) << "SA104 box " << box;
        for (int box : {26, 27}) EXPECT_EQ(f1.Text(box) != "", !c.ShortBears) << "SA104F box " << box;
        // The tick follows the deferment flag of the partnership shown, so it is expected on both
        // forms, including the one that does not bear Class 4.
        const std::string tick = c.Deferment == 1 ? kTick : "";
        EXPECT_EQ(s1.Text(23), tick);
        EXPECT_EQ(f1.Text(25), tick);
    }
}

// Class 4 worked by hand (2001-02: 7% of the profits between 4,535 and
// 29,900), on the page of whichever trade bears it.
TEST(Class4, TheAmountsOnEachPageAgreeWithTheFiguresWorkedByHand) {
    struct TCase {
        const char* Name;
        // Each case enters a single trade, which therefore bears Class 4 without a rival, and the
        // form, page and boxes to read are given beside it.
        std::function<void(TDocBuilder&)> Fill;
        const char* Form;
        int Page, AdjustmentsBox, DueBox;
        const char* Adjustments;
        const char* Due;
    };
    const TCase cases[] = {
        // 20,000 - 4,000 = 16,000; less 1,000 brought forward and 500 of
        // other businesses' losses = 14,500; (14,500 - 4,535) x 7% = 697.55.
        {"a business", [](TDocBuilder& b) {
             TBusiness& x = Trade(b, "Joinery", 20000, 4000);
             x.BusinessNIC.AdjustmentsBroughtForward = 1000;
             // The adjustments box shows the two together: 1,000 + 500 = 1,500.
             x.BusinessNIC.CYLossesFromOtherBusinesses = 500;
         }, "SA103", 3, 21, 22, "\xA3" "1,500.00", "\xA3" "697.55"},
        // 20,000 less 2,000 brought forward: (18,000 - 4,535) x 7% = 942.55.
        {"Lloyd's", [](TDocBuilder& b) {
             b.Doc().Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 20000;
             b.Doc().Income.Lloyds.LloydsDeductions.LloydsLossesBroughtForward = 2000;
         }, "SA103L", 4, 11, 12, "\xA3" "2,000.00", "\xA3" "942.55"},
        // 20,000 less 500 brought forward: (19,500 - 4,535) x 7% = 1,047.55.
        {"a partnership, short pages", [](TDocBuilder& b) {
             Partnership(b, "Baker", 20000, false).AdjustmentsBroughtForward = 500;
         }, "SA104", 1, 24, 25, "\xA3" "500.00", "\xA3" "1,047.55"},
        // 40,000 less 1,000 of other adjustments is over the upper limit:
        // (29,900 - 4,535) x 7% = 1,775.55.
        {"a partnership, full pages", [](TDocBuilder& b) {
             // After the adjustment 39,000 is left, still above 29,900, so the 1,000 shows in its
             // box but does not lower the amount due.
             Partnership(b, "Able", 40000, true).CYOtherAdjustments = 1000;
         }, "SA104F", 1, 26, 27, "\xA3" "1,000.00", "\xA3" "1,775.55"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        c.Fill(b);
        pagetest::BindPages(b.Doc());
        auto pages = CreateReturnPages(c.Form, b.Doc(), pagetest::TestEngine());
        // The pages are dereferenced just below, so a form name that yields none must stop the
        // test here.
        ASSERT_NE(pages, nullptr);
        const TPageValues v = pagetest::FillWhole(*pages, c.Page);
        EXPECT_EQ(v.Text(c.AdjustmentsBox), c.Adjustments);
        EXPECT_EQ(v.Text(c.DueBox), c.Due);
    }
}

}  // namespace
