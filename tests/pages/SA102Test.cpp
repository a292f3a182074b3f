// The share schemes pages: the lines of page 1 and what they leave to the
// additional information, the details of each kind and state of event on
// pages 2 and 3, the additional information over pages 3 and 4, and the
// sheets of printing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "PageFixtures.h"
#include "pages/SA102.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;

// Returns a reference into the builder's own return, so edits made through it take effect directly
// and it is valid only while the builder lives.
TShareSchemes& Schemes(TDocBuilder& b) { return b.Doc().Income.Employment.Shareschemes; }

// Works for any event type with EventName and Company, and hands the same event back so that a
// caller can go on setting fields. A company is asked for because the pages pass over an event
// that has none.
template <class Event>
Event& Named(TDocBuilder& b, Event& e, const std::string& Name, const std::string& Company) {
    e.EventName = Name;
    e.Company = Company;
    return e;
}

// Appends a savings-related event and returns it for further changes, so a test can write
// Savings(...).SharesUnlisted = 1 in one statement.
TApprTaxableEvent& Savings(TDocBuilder& b, const std::string& Company, double Taxable) {
    TApprTaxableEvent& e = Named(b, b.Item(Schemes(b).ApprovedTaxableEventList), "SAYE " + Company, Company);
    e.TaxableAmount = Taxable;
    return e;
}

// The amount goes to the exercise side, ExTaxableAmount. Passing 0 leaves that side without a
// charge, which is how the grant case below starts before it sets OptTaxableAmount.
TUnapprTaxableEvent& Unapproved(TDocBuilder& b, const std::string& Company, double Exercise) {
    TUnapprTaxableEvent& e = Named(b, b.Item(Schemes(b).UnapprovedTaxableEventList), "Option " + Company, Company);
    e.ExTaxableAmount = Exercise;
    return e;
}

// Starts as shares received as payment from the job, with 100 taxable. The case of a charge on
// shares owned sets AsPostAcquisition on top and leaves AsPaymentFromJob at 1.
TAcqTaxableEvent& Acquired(TDocBuilder& b, const std::string& Company) {
    TAcqTaxableEvent& e = Named(b, b.Item(Schemes(b).AcquiredTaxableEventList), "Shares " + Company, Company);
    e.AsPaymentFromJob = 1;
    e.TaxableAmount = 100;
    return e;
}

// Binds the return and then builds the pages, so a test calls it after its events are in. The
// caller owns the pages, and the builder is declared first so that it outlives them.
std::unique_ptr<TSA102Pages> Pages(TDocBuilder& b) {
    pagetest::BindPages(b.Doc());
    return std::make_unique<TSA102Pages>(b.Doc(), pagetest::TestEngine());
}

TEST(SA102, AFurtherSavingsRelatedExerciseIsNamedAfterTheLastAdditionalLine) {
    TDocBuilder b;
    Savings(b, "Alpha plc", 1000);
    Savings(b, "Beta plc", 500);
    Schemes(b).AdditionalInformation = {"Held in trust."};
    auto pages = Pages(b);
    const TPageValues p1 = pagetest::FillPage(*pages, 1);
    EXPECT_EQ(p1.Text(2), "Alpha plc");
    EXPECT_EQ(p1.Text(4), "\xA3" "1,500.00") << "the line's total is the engine's, over both events";
    EXPECT_EQ(p1.Text(5), "") << "no cancellation";
    EXPECT_EQ(p1.Text(7), " ");
    // The separator " - " is added once, and further savings-related companies are joined to it
    // with a comma in the same entry. The return's own line stays in front.
    EXPECT_EQ(pages->Summary().AdditionalInformation, (TStringList{"Held in trust.", " - , Beta plc"}));
}

TEST(SA102, AFurtherUnapprovedOptionIsListedOnlyForItsTaxCreditRelief) {
    TDocBuilder b;
    Unapproved(b, "Alpha plc", 1000);
    // Alpha holds the line on page 1, and Beta and Gamma are both further events. Only the relief
    // of 150 tells them apart, and only Beta is listed.
    Unapproved(b, "Beta plc", 800).TaxCreditRelief = 150;
    Unapproved(b, "Gamma plc", 600);
    auto pages = Pages(b);
    EXPECT_EQ(pagetest::FillPage(*pages, 1).Text(23), "Alpha plc");
    // Unlike the savings-related names, a relief gets an entry of its own after the separator
    // entry.
    EXPECT_EQ(pages->Summary().AdditionalInformation,
              (TStringList{" - ", "Beta plc - Tax credit relief = \xA3" "150.00"}));
}

TEST(SA102, TheTickFollowsTheFirstCompanyOfItsLineAndTheCompanyIsShownWhole) {
    struct TCase {
        int FirstUnlisted, SecondUnlisted;
        const char* Tick;
    };
    // The two rows mirror each other: unlisted shares in the first company tick box 3, and the
    // same flag on the second company alone does not.
    for (const TCase& c : {TCase{1, 0, "\xFC"}, TCase{0, 1, ""}}) {
        TDocBuilder b;
        Savings(b, "A company whose name runs past thirty-two characters", 10).SharesUnlisted = c.FirstUnlisted;
        Savings(b, "Beta plc", 10).SharesUnlisted = c.SecondUnlisted;
        auto pages = Pages(b);
        const TPageValues p1 = pagetest::FillPage(*pages, 1);
        EXPECT_EQ(p1.Text(2), "A company whose name runs past thirty-two characters");
        EXPECT_EQ(p1.Text(3), c.Tick);
    }
}

TEST(SA102, TotalsOfAnEmptyReturn) {
    TDocBuilder b;
    auto pages = Pages(b);
    const TPageValues p1 = pagetest::FillPage(*pages, 1);
    EXPECT_EQ(p1.Text(41), " ");
    EXPECT_EQ(p1.Text(42), " ");
    EXPECT_EQ(p1.Text(43), "") << "the total taxable amount shows nothing for zero";
    // The loop visits the 13 lines that start at boxes 2, 5 and so on to 38, and checks the amount
    // two boxes further on, boxes 4 to 40.
    for (int box = 2; box <= 40; box += 3) EXPECT_EQ(p1.Text(box + 2), " ") << box;
    EXPECT_TRUE(pages->ItemNames().empty());
    // -1 stands for no item shown, since 0 would be the first event.
    EXPECT_EQ(pages->ShownItem(), -1);
    EXPECT_EQ(pagetest::FillPage(*pages, 2).Written().size(), 0u);
    const TPageValues p3 = pagetest::FillPage(*pages, 3);
    EXPECT_EQ(p3.Text(16), " - \r\n") << "only the separator line";
}

TEST(SA102, TheAdditionalInformationRunsFromPage3OnToPage4AndDrawingPage1AgainRepeatsNothing) {
    TDocBuilder b;
    // Numbered lines make both the order and the exact place of the page break visible.
    for (int i = 1; i <= 19; ++i) Schemes(b).AdditionalInformation.push_back("Line " + std::to_string(i));
    Savings(b, "Alpha plc", 10);
    Savings(b, "Beta plc", 10);
    auto pages = Pages(b);
    std::string first14, rest;
    for (int i = 1; i <= 14; ++i) first14 += "Line " + std::to_string(i) + "\r\n";
    for (int i = 15; i <= 19; ++i) rest += "Line " + std::to_string(i) + "\r\n";
    // The 19 typed lines and the joined entry for Beta make 20 entries: 14 go on page 3 and the
    // other 6 on page 4.
    rest += " - , Beta plc\r\n";
    // The second pass draws page 1 again. If that added the further company once more, page 4
    // would end in a second " - , Beta plc".
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        pagetest::FillPage(*pages, 1);
        EXPECT_EQ(pagetest::FillPage(*pages, 3).Text(16), first14);
        EXPECT_EQ(pagetest::FillPage(*pages, 4).Text(0), rest);
    }
}

// The boxes pages 2 and 3 fill for one event of each kind and state.
TEST(SA102, EachKindAndStateFillsItsOwnBoxes) {
    struct TCase {
        const char* Name;
        std::function<void(TDocBuilder&)> Add;
        // The complete sets of box numbers written on each page. They are compared whole, so a box
        // filled by mistake fails the case just as a missing one does.
        std::set<int> Page2, Page3;
    };
    // Money boxes show a zero as one blank, so they count as written.
    const std::set<int> info = {15, 16};   // tax paid and additional information
    const std::vector<TCase> cases = {
        {"savings-related exercise",
         [](TDocBuilder& b) {
             TApprTaxableEvent& e = Savings(b, "Alpha plc", 10);
             e.ClassOfShare = "Ordinary";
             e.DateGranted = "01/01/1999";
             e.DateExercised = "01/01/2002";
             e.NumberBought = 100;
             e.PricePerShare = 1;
             e.AmountPaidForOption = 2;
             e.MarketValue = 3;
         },
         {0, 1, 3, 5, 7, 9, 11, 14}, info},
        {"discretionary cancellation",
         [](TDocBuilder& b) {
             TDiscTaxableEvent& e = Named(b, b.Item(Schemes(b).DiscretionaryTaxableEventList), "Exec", "Beta plc");
             e.DateGranted = "01/01/1999";
             e.TaxableAmount = 10;
             e.AmtRecvCancel = 50;
             e.AmountPaidForOption = 2;
             e.NumberBought = 100;
         },
         {0, 4, 12, 15}, info},
        {"unapproved grant",
         [](TDocBuilder& b) {
             TUnapprTaxableEvent& e = Unapproved(b, "Gamma plc", 0);
             // With the exercise amount at 0, this taxable amount on the grant side is what the
             // event has to show, so the boxes of a grant are filled.
             e.OptTaxableAmount = 10;
             e.DateGranted = "01/05/2001";
             e.OptNumberGranted = 10;
             e.OptExercisePrice = 1;
             e.AmountPaidForOption = 1;
             e.OptMarketValue = 2;
             e.IncomeTaxAlreadyPaid = 4;
         },
         {0, 2, 6, 8, 10, 13}, info},
        {"unapproved exercise",
         [](TDocBuilder& b) {
             TUnapprTaxableEvent& e = Unapproved(b, "Gamma plc", 10);
             // A figure of the grant on an event taxed on exercise: the grant's boxes 2, 6, 8, 10
             // and 13 must stay unwritten.
             e.OptNumberGranted = 99;
             e.ExDateExercised = "01/09/2001";
             e.ExNumberBought = 5;
         },
         {0, 5, 7, 9, 11, 14}, info},
        {"enterprise management incentive exercise",
         [](TDocBuilder& b) {
             auto& e = Named(b, b.Item(Schemes(b).EnterpriseManagementIncentiveEventList), "EMI", "Delta Ltd");
             e.TaxableAmount = 10;
             e.DateOptionGranted = "01/01/2000";
             e.NumberOfShares = 3;
             e.MarketValueAtDateExercised = 2;
         },
         {16, 18, 21, 22, 23, 25, 26, 27}, info},
        {"enterprise management incentive cancellation",
         [](TDocBuilder& b) {
             auto& e = Named(b, b.Item(Schemes(b).EnterpriseManagementIncentiveEventList), "EMI", "Delta Ltd");
             // The taxable amount is in the cancellation field and TaxableAmount is left unset,
             // which is what separates this case from the exercise above.
             e.TaxableAmountCancel = 10;
             e.DateOptionGranted = "01/01/2000";
             e.AmountReceivedForCancellationRelease = 7;
         },
         {16, 19, 24, 28}, info},
        {"all-employee plan",
         [](TDocBuilder& b) {
             auto& e = Named(b, b.Item(Schemes(b).ApprovedAllEmployeeEventList), "SIP", "Echo plc");
             e.DateCeasedToBeSubject = "01/01/2002";
             e.MarketValueAtDate = 2;
             e.NumberOfShares = 40;
         },
         {}, {0, 2, 3, 4, 15, 16}},
        {"shares acquired",
         [](TDocBuilder& b) {
             TAcqTaxableEvent& e = Acquired(b, "Foxtrot plc");
             e.DateAcquired = "01/12/2001";
             e.NumberOfShares = 10;
             e.AmountPerShare = 1;
             e.MarketValue = 2;
             // Details are shown only for a charge on shares already owned, so this text must
             // leave boxes 13 and 14 unwritten.
             e.Details = {"Not shown"};
         },
         {}, {5, 7, 9, 11, 12, 15, 16}},
        {"a charge on shares owned",
         [](TDocBuilder& b) {
             TAcqTaxableEvent& e = Acquired(b, "Foxtrot plc");
             // With both flags set, the event is shown as a charge on shares owned: boxes 8, 10,
             // 13 and 14 take the place of 7, 9, 11 and 12.
             e.AsPostAcquisition = 1;
             e.DateAcquired = "01/12/2001";
             e.NumberOfShares = 10;
             e.AmountPerShare = 1;
             e.MarketValue = 2;
             e.Details = {"Restriction lifted"};
         },
         {}, {5, 8, 10, 13, 14, 15, 16}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        c.Add(b);
        auto pages = Pages(b);
        // Stops the case if its event was not taken up, since the box sets would then say nothing
        // about that kind.
        ASSERT_EQ(pages->Events().Count(), 1);
        EXPECT_EQ(pagetest::FillPage(*pages, 2).Written(), c.Page2);
        EXPECT_EQ(pagetest::FillPage(*pages, 3).Written(), c.Page3);
    }
}

TEST(SA102, PrintingMakesAPage2PerOptionAndAPage3PerShareEventTheInformationOnTheFirstOnly) {
    TDocBuilder b;
    Unapproved(b, "Alpha plc", 10).IncomeTaxAlreadyPaid = 75;
    Unapproved(b, "Beta plc", 10);
    Unapproved(b, "Gamma plc", 10);
    Acquired(b, "Delta plc");
    Acquired(b, "Echo plc");
    auto pages = Pages(b);
    // Moves the return's list of unapproved options to Beta. The checks at the end rely on this
    // being the last move.
    pages->ChooseItem(1);

    const std::vector<TSheet> sheets = pages->AllSheets();
    std::vector<std::string> seen;
    for (const TSheet& s : sheets) {
        pages->SelectSheet(s);
        const TPageValues v = pagetest::FillPage(*pages, s.Page);
        std::string line = pages->SheetTitle(s, "Jones.tax");
        // The titles all carry Copy 1, so the company is added to tell the sheets of one page
        // apart.
        if (s.Page == 2) line += " | " + v.Text(0);
        if (s.Page == 3) line += " | " + v.Text(5) + " | " + v.Text(15) + " | " + v.Text(16);
        seen.push_back(line);
    }
    // Seven sheets: page 1, three options on page 2, two share events on page 3, and page 4. On
    // the second page 3, boxes 15 and 16 are empty, without even the blank of a zero amount, so
    // the tax of 75 and the notes are not printed twice.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "SA102 - Jones.tax - Page 1 - Copy 1",
                        "SA102 - Jones.tax - Page 2 - Copy 1 | Alpha plc",
                        "SA102 - Jones.tax - Page 2 - Copy 1 | Beta plc",
                        "SA102 - Jones.tax - Page 2 - Copy 1 | Gamma plc",
                        "SA102 - Jones.tax - Page 3 - Copy 1 | Delta plc | \xA3" "75.00 |  - , Echo plc\r\n",
                        "SA102 - Jones.tax - Page 3 - Copy 1 | Echo plc |  | ",
                        "SA102 - Jones.tax - Page 4 - Copy 1",
                    }));
    EXPECT_EQ(Schemes(b).UnapprovedTaxableEventList.CurrentIndex, 1) << "choosing moved the return's list";
    EXPECT_EQ(Schemes(b).AcquiredTaxableEventList.CurrentIndex, 0) << "printing did not";
}

TEST(SA102, AllEmployeeEventsHaveNoPage2AndAReturnWithoutOptionsPrintsPage2Once) {
    TDocBuilder b;
    Named(b, b.Item(Schemes(b).ApprovedAllEmployeeEventList), "SIP 1", "Echo plc");
    Named(b, b.Item(Schemes(b).ApprovedAllEmployeeEventList), "SIP 2", "Foxtrot plc");
    // An event without a company is no event of the pages.
    Named(b, b.Item(Schemes(b).ApprovedAllEmployeeEventList), "SIP 3", "");
    auto pages = Pages(b);
    EXPECT_EQ(pages->ItemNames(), (std::vector<std::string>{"SIP 1", "SIP 2"}));
    std::vector<std::pair<int, int>> plan;
    for (const TSheet& s : pages->Sheets(2, 3)) plan.emplace_back(s.Page, s.Item);
    // Pairs of page and item. Page 2 comes once, with item 0, although neither event has anything
    // to put on it, while page 3 comes once for each of the two events.
    EXPECT_EQ(plan, (std::vector<std::pair<int, int>>{{2, 0}, {3, 0}, {3, 1}}));

    pages->ChooseItem(1);
    EXPECT_EQ(Schemes(b).ApprovedAllEmployeeEventList.CurrentIndex, 1);
}

}  // namespace
