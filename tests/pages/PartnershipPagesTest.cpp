// The partnership return's pages and the forms beside the personal return
// on the cases that matter: which trade and partners each page shows, the
// full statement emptying the short one, the sheets printing makes, paged
// lists, missing statement lines and empty lists, and the conditions of
// the repayment claim.
#include <gtest/gtest.h>

#include "PageFixtures.h"
#include "pages/R40.h"
#include "pages/SA800.h"
#include "pages/SA800PS.h"
#include "pages/SA801.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;
using pagetest::BoxPence;

// Every box of the page empty (a blank zero counts as empty).
bool Empty(const TPageValues& V) {
    // A single text other than nothing or one space settles the answer, so a page showing "0" or
    // an amount of 0.00 does not count as empty.
    for (const std::string& t : V.Texts())
        if (!t.empty() && t != " ") return false;
    return true;
}

// The expenses go into one itemised line. Any amount there gives the trade full accounts even at a
// low turnover, while 0 leaves the turnover limit to decide.
TTrade& FirmTrade(TDocBuilder& b, const std::string& Name, double Turnover, double Expenses) {
    TTrade& t = b.PartnershipTrade(Name);
    t.Turnover = Turnover;
    t.OtherExpenses = Expenses;
    return t;
}

// Adds a partner with lines for the first Trades trades, each naming its trade by index as text.
// Profits are 1,000, 2,000 and so on, with deductions of 10, 20 and so on, so an expected amount
// tells the trade. Fewer lines than the firm has trades is allowed and used below. The share is 50
// however many partners a test adds.
TPartner& Partner(TDocBuilder& b, const std::string& Name, int Trades) {
    TPartner& p = b.Partner(Name, 50);
    for (int t = 0; t < Trades; ++t) {
        TStatementItem& s = b.Item(p.PartnershipStatementItemList);
        s.TradeDescription = std::to_string(t);
        s.ShareOfProfit = 1000 * (t + 1);
        s.SC60Deductions = 10 * (t + 1);
    }
    return p;
}

// Income other than trading profits: the full statement applies.
void OtherIncome(TDocBuilder& b) { b.Doc().Partnership.PartnershipProperty.OPIncome = 5000; }

// Keeps the page and the trade or property index of each sheet and drops the copy number. Sheets
// that differ only in the partners they show therefore come out as equal pairs, such as {7, 0}
// twice.
std::vector<std::pair<int, int>> Plan(const std::vector<TSheet>& Sheets) {
    std::vector<std::pair<int, int>> out;
    for (const TSheet& s : Sheets) out.push_back({s.Page, s.Item});
    return out;
}

// ---------------------------------------------------------------- SA800

TEST(SA800, OneTradeAndOnePartnerShowOnThePageAndNeedNoFurtherSheet) {
    TDocBuilder b;
    b.Doc().Partnership.PartnershipName = "Miller";
    FirmTrade(b, "Joinery", 40000, 1000);
    Partner(b, "John Miller", 1);
    // Bound once the document is filled and before the pages are made. The engine outlives a
    // single test, so without this call it could still be working on an earlier test's document.
    pagetest::BindPages(b.Doc());
    TSA800Pages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p6 = pagetest::FillWhole(pages, 6);
    EXPECT_EQ(p6.Text(2), "Joinery");
    EXPECT_EQ(p6.Text(15), "John Miller");
    EXPECT_EQ(p6.Text(22), "\xA3" "1,000.00");
    // The first partner is on page 6, so page 7 has nobody to show, and asking for its sheets
    // gives none rather than one blank sheet.
    EXPECT_TRUE(Empty(pagetest::FillWhole(pages, 7)));
    EXPECT_TRUE(pages.Sheets(7, 7).empty());
    const TPageValues p8 = pagetest::FillWhole(pages, 8);
    // The count of further sheets stops at 0. The rule given in a later test, (partners div 2) x
    // trades - 1, would make it 0 x 1 - 1 = -1 here.
    EXPECT_EQ(p8.Text(20), "0");
    EXPECT_EQ(p8.Text(21), "1");
    // No further trade: the trading pages are empty.
    TSA800TPPages further(b.Doc(), pagetest::TestEngine());
    // The list of trades to choose from leaves out the first one, which SA800 shows, so a firm
    // with one trade offers no choice.
    EXPECT_TRUE(further.ItemNames().empty());
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(Empty(pagetest::FillWhole(further, n))) << n;
}

TEST(SA800TP, PrintingTheFormGivesEachFurtherTradeItsOwnNumberedSet) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    FirmTrade(b, "Fitting", 30000, 1000);
    FirmTrade(b, "Repairs", 20000, 1000);
    Partner(b, "A", 3);
    pagetest::BindPages(b.Doc());
    TSA800TPPages pages(b.Doc(), pagetest::TestEngine());
    const std::vector<TSheet> all = pages.AllSheets();
    // Three trades less the first, at four pages each, make 8. This is an ASSERT because all[4] is
    // read further down.
    ASSERT_EQ(all.size(), 8u);
    for (size_t k = 0; k < all.size(); ++k) {
        // Sheets run through a whole set before the next begins. For k = 5 the set is 1 and the
        // page 2, with copy 2 and item 2.
        const int set = static_cast<int>(k / 4);
        EXPECT_EQ(all[k].Page, static_cast<int>(k % 4) + 1);
        EXPECT_EQ(all[k].Copy, set + 1);
        // Item is the position among all the trades, not among the further ones, so the first set
        // has 1 and item 0 does not occur.
        EXPECT_EQ(all[k].Item, set + 1);
    }
    EXPECT_EQ(pages.SheetTitle(all[4], "Miller.tax"), "SA800TP - Miller.tax - Page 1 - Copy 2");
    // These are page 1 of each set. Selecting the sheet is what moves the page to its trade: item
    // 1 is Fitting and item 2 is Repairs.
    for (const TSheet& s : {all[0], all[4]}) {
        pages.SelectSheet(s);
        EXPECT_EQ(pagetest::FillWhole(pages, 1).Text(1), s.Item == 1 ? "Fitting" : "Repairs");
    }
    // The current form: the four pages of the trade on show, no copy number.
    pages.ChooseItem(1);
    // The choice of 1 just made counts within the further trades, so it means the third trade,
    // item 2. On SA800 the same number would mean the second trade.
    const std::vector<TSheet> shown = pages.Sheets(1, 4);
    ASSERT_EQ(shown.size(), 4u);
    for (const TSheet& s : shown) {
        EXPECT_EQ(s.Item, 2);
        // Copy 0 stands for a sheet without a number, as one set alone needs none.
        EXPECT_EQ(s.Copy, 0);
    }
}

TEST(SA800, TheFullStatementEmptiesTheShortOneButItsSheetsStillPrint) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    FirmTrade(b, "Fitting", 30000, 1000);
    for (const char* n : {"A", "B", "C", "D"}) Partner(b, n, 2);
    // The property income is what switches statements. The same firm without it has a filled page
    // 7 in the next test.
    OtherIncome(b);
    pagetest::BindPages(b.Doc());
    TSA800Pages pages(b.Doc(), pagetest::TestEngine());
    EXPECT_TRUE(Empty(pagetest::FillWhole(pages, 6)));
    EXPECT_TRUE(Empty(pagetest::FillWhole(pages, 7)));
    // Pages 6: one a trade; page 7: two pairs (B C, D) for each trade.
    const std::vector<TSheet> sheets = pages.Sheets(6, 7);
    // The plan depends on trades and partners and not on which statement applies. Partner A is on
    // page 6, leaving three for page 7, which take two sheets for each of the two trades.
    EXPECT_EQ(Plan(sheets), (std::vector<std::pair<int, int>>{{6, 0}, {6, 1}, {7, 0}, {7, 0}, {7, 1}, {7, 1}}));
    const TPageValues p8 = pagetest::FillWhole(pages, 8);
    // Box 16 is ticked while box 14 and the count in box 20 stay blank, where the short statement
    // would show a number.
    EXPECT_EQ(p8.Text(16), kTick);
    EXPECT_EQ(p8.Text(14), "");
    EXPECT_EQ(p8.Text(20), "");
}

TEST(SA800, FurtherPartnersPrintInPairsPerTrade) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    FirmTrade(b, "Fitting", 30000, 1000);
    for (const char* n : {"A", "B", "C", "D"}) Partner(b, n, 2);
    pagetest::BindPages(b.Doc());
    TSA800Pages pages(b.Doc(), pagetest::TestEngine());
    const std::vector<TSheet> sheets = pages.Sheets(7, 7);
    // B, C and D need two sheets, for each of two trades: 2 x 2 = 4. The order is trade first,
    // then pair, and sheets[3] is read below.
    ASSERT_EQ(sheets.size(), 4u);
    // The fourth sheet: the second trade, partner D alone.
    pages.SelectSheet(sheets[3]);
    const TPageValues v = pagetest::FillWhole(pages, 7);
    EXPECT_EQ(v.Text(0), "D");
    // The amount is D's line for the second trade, 1000 x (1 + 1). A 1,000.00 here would mean that
    // the line of the first trade was read.
    EXPECT_EQ(v.Text(7), "\xA3" "2,000.00");
    EXPECT_EQ(v.Text(15), "");
    // Not the first trade: no interest or tax boxes.
    EXPECT_EQ(v.Text(10), "");
    // Copies are counted through all the sheets of the page and do not start again at the second
    // trade.
    EXPECT_EQ(sheets[3].Copy, 4);
    // Box 20 counts (partners div 2) x trades - 1.
    EXPECT_EQ(pagetest::FillWhole(pages, 8).Text(20), "3");
}

TEST(SA800, ASecondTradeChosenShowsOnlyWhereThePagesFollowTheChoice) {
    TDocBuilder b;
    // The two adjustments, 11 and 22, serve as marks: whichever appears on page 5 tells which
    // trade the page was filled from.
    FirmTrade(b, "Joinery", 40000, 1000).AdjustmentOnTransFromCashAcc = 11;
    FirmTrade(b, "Fitting", 30000, 1000).AdjustmentOnTransFromCashAcc = 22;
    Partner(b, "A", 2);
    pagetest::BindPages(b.Doc());
    TSA800Pages pages(b.Doc(), pagetest::TestEngine());
    pages.ChooseItem(1);
    // The choice is kept in the document's trade list and not just in the page object, so other
    // readers of that list see it too.
    EXPECT_EQ(b.Doc().Partnership.TradeList.CurrentIndex, 1);
    // Page 2 stays with the first trade while pages 5 and 6 follow the choice.
    EXPECT_EQ(pagetest::FillWhole(pages, 2).Text(20), "Joinery");
    EXPECT_EQ(pagetest::FillWhole(pages, 5).Text(0), "\xA3" "22.00");
    const TPageValues p6 = pagetest::FillWhole(pages, 6);
    EXPECT_EQ(p6.Text(2), "Fitting");
    EXPECT_EQ(p6.Text(22), "\xA3" "2,000.00");
    // These boxes belong to the first trade's page alone. Repeating them for the second trade
    // would show the same amounts twice.
    for (int box : {10, 13, 25, 28}) EXPECT_EQ(p6.Text(box), "") << box;
    // Printed, page 5 shows the first trade whichever is chosen.
    const std::vector<TSheet> sheets = pages.Sheets(5, 5);
    ASSERT_EQ(sheets.size(), 1u);
    pages.SelectSheet(sheets[0]);
    // Selecting the printed sheet overrides the choice of the second trade made above, so the mark
    // is 11 and no longer 22.
    EXPECT_EQ(pagetest::FillWhole(pages, 5).Text(0), "\xA3" "11.00");
}

TEST(SA800, AccountsFollowTheFullAccountsTestAndTheDetailsFlag) {
    struct TCase {
        const char* Name;
        double Turnover, Expenses;
        int NoDetails;
        // Each flag says whether a box should be filled: Allowances is page 3 box 6, ThreeLine
        // page 3 box 10, Turnover4 page 4 boxes 2 and 46, and Balance page 5 box 11.
        bool Allowances, ThreeLine, Turnover4, Balance;
    };
    // The three-line and the full accounts never appear together. A turnover of 9,000 is below the
    // limit and 90,000 above it, but 500 of itemised expenses brings the full accounts at 9,000 as
    // well.
    const TCase cases[] = {
        {"itemised expenses: full accounts", 9000, 500, 0, true, false, true, true},
        {"below the limit without expenses: three lines", 9000, 0, 0, true, true, false, true},
        {"over the limit without expenses: full accounts", 90000, 0, 0, true, false, true, true},
        {"full details not required: no accounts", 90000, 500, 1, false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        TTrade& t = FirmTrade(b, "Joinery", c.Turnover, c.Expenses);
        t.FullDetailsNotRequired = c.NoDetails;
        // These three amounts are the same in each case, so a box that changes does so because of
        // turnover, expenses or the details flag.
        t.CapOther = 100;
        t.CashInHand = 50;
        t.TradeCharges = 7;
        Partner(b, "A", 1);
        pagetest::BindPages(b.Doc());
        TSA800Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p3 = pagetest::FillWhole(pages, 3), p4 = pagetest::FillWhole(pages, 4), p5 = pagetest::FillWhole(pages, 5);
        // Compares two truth values: the box must hold 100.00 when the flag is true and must not
        // when it is false.
        EXPECT_EQ(p3.Text(6) == "\xA3" "100.00", c.Allowances);
        EXPECT_EQ(!p3.Text(10).empty(), c.ThreeLine);
        EXPECT_EQ(!p4.Text(2).empty(), c.Turnover4);
        EXPECT_EQ(!p4.Text(46).empty(), c.Turnover4);
        EXPECT_EQ(p5.Text(11) == "\xA3" "50.00", c.Balance);
        // Trade charges have no flag in the table, since they show in all four cases, even where
        // full details are not required.
        EXPECT_EQ(p5.Text(23), "\xA3" "7.00");
    }
}

TEST(SA800, ZeroNetProfitShowsAsAnAmountAndAZeroExpenseAsBlank) {
    TDocBuilder b;
    // Turnover equal to expenses gives a profit of exactly 0. The expense also brings the full
    // accounts, without which page 4 would have no profit box filled.
    FirmTrade(b, "Joinery", 1000, 1000);
    Partner(b, "A", 1);
    pagetest::BindPages(b.Doc());
    TSA800Pages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p4 = pagetest::FillWhole(pages, 4);
    EXPECT_EQ(p4.Text(38), "\xA3" "0.00");
    // A single space is how a zero line prints, which differs from the empty text of a box that
    // was not filled.
    EXPECT_EQ(p4.Text(12), " ");
    EXPECT_EQ(pagetest::FillWhole(pages, 5).Text(1), "\xA3" "0.00");
}

TEST(SA800, MissingLinesAndEmptyListsLeaveBoxesEmptyWithoutFailing) {
    {
        // A partner without a line for the second trade.
        TDocBuilder b;
        FirmTrade(b, "Joinery", 40000, 1000);
        FirmTrade(b, "Fitting", 30000, 1000);
        Partner(b, "A", 2);
        // One line for a firm with two trades: B has nothing under index 1, the trade chosen
        // below.
        Partner(b, "B", 1);
        pagetest::BindPages(b.Doc());
        TSA800Pages pages(b.Doc(), pagetest::TestEngine());
        pages.ChooseItem(1);
        const TPageValues p7 = pagetest::FillWhole(pages, 7);
        // The name does not depend on the line, so B is still listed, while the amounts read from
        // the missing line stay empty and do not turn into zeros.
        EXPECT_EQ(p7.Text(0), "B");
        EXPECT_EQ(p7.Text(7), "");
        EXPECT_EQ(p7.Text(11), "");
    }
    {
        // No trade at all, and a partner list emptied in memory.
        TDocBuilder b;
        // Both lists are cleared outright, so that no trade or partner is left for an index of 0
        // to find.
        b.Doc().Partnership.TradeList.Clear();
        b.Doc().Partnership.PartnershipPartnerList.Clear();
        pagetest::BindPages(b.Doc());
        for (const char* form : {"SA800", "SA800TP", "SA800PS"}) {
            auto pages = CreateReturnPages(form, b.Doc(), pagetest::TestEngine());
            // First the sheets that printing would make, each selected before it is filled, as
            // printing does.
            for (const TSheet& s : pages->AllSheets()) {
                pages->SelectSheet(s);
                EXPECT_NO_THROW(pagetest::FillWhole(*pages, s.Page)) << form << " page " << s.Page;
            }
            // Then each page by its number, which also reaches pages for which AllSheets gave no
            // sheet.
            for (int n = 1; n <= pages->PageCount; ++n) EXPECT_NO_THROW(pagetest::FillWhole(*pages, n)) << form << " page " << n;
        }
    }
}

// -------------------------------------------------------------- SA800PS

TEST(SA800PS, ThreePartnersAndTwoTradesPrintTotalsOnTheFirstTradeOnly) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    FirmTrade(b, "Fitting", 30000, 1000);
    for (const char* n : {"A", "B", "C"}) Partner(b, n, 2);
    OtherIncome(b);
    pagetest::BindPages(b.Doc());
    TSA800PSPages pages(b.Doc(), pagetest::TestEngine());
    const std::vector<TSheet> sheets = pages.AllSheets();
    // Page 1 comes once for each trade. Page 2 pairs all the partners, A included, as A B and then
    // C, so three partners take two sheets for each trade. SA800's page 7 differs in starting from
    // the second partner.
    EXPECT_EQ(Plan(sheets), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}, {2, 0}, {2, 1}, {2, 1}}));
    std::vector<std::string> property, names, second, share;
    for (const TSheet& s : sheets) {
        pages.SelectSheet(s);
        const TPageValues v = pagetest::FillWhole(pages, s.Page);
        if (s.Page == 1) property.push_back(v.Text(20));
        if (s.Page == 2) {
            names.push_back(v.Text(0));
            // Box 32 is the name in the second place on the sheet, empty where C stands alone.
            second.push_back(v.Text(32));
            share.push_back(v.Text(17));
        }
    }
    // Property income belongs to the firm and not to a trade. It appears on the first trade's
    // sheet, and a repeat on the second would count the 5,000 twice.
    EXPECT_EQ(property, (std::vector<std::string>{"\xA3" "5,000.00", ""}));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "A", "C"}));
    EXPECT_EQ(second, (std::vector<std::string>{"B", "", "B", ""}));
    // The same rule for a partner's share: share[0] is the first trade's sheet with A and B, and
    // share[2] is the second trade's sheet with the same two.
    EXPECT_NE(share[0], "");
    EXPECT_EQ(share[2], "");
    // Without other income both pages are empty.
    b.Doc().Partnership.PartnershipProperty.OPIncome = 0;
    // The income has changed since the engine was bound, so it is bound again, which resets it,
    // before new pages are made.
    pagetest::BindPages(b.Doc());
    TSA800PSPages none(b.Doc(), pagetest::TestEngine());
    EXPECT_TRUE(Empty(pagetest::FillWhole(none, 1)));
    EXPECT_TRUE(Empty(pagetest::FillWhole(none, 2)));
}

// ----------------------------------------------------- SA801 to SA804

TEST(PartnershipSupplementaryPages, HolidayLettingsRowsNeedHolidayFigures) {
    TDocBuilder b;
    OtherIncome(b);
    pagetest::BindPages(b.Doc());
    TSA801Pages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p1 = pagetest::FillWhole(pages, 1);
    EXPECT_EQ(p1.Text(4), kTick);
    // These boxes must hold nothing at all. A row worked out as zero would show a space and fail
    // here.
    for (int box = 5; box <= 20; ++box) EXPECT_EQ(p1.Text(box), "") << box;
    // By contrast this box is worked out and comes to zero, so it holds the space of a blank zero.
    EXPECT_EQ(pagetest::FillWhole(pages, 2).Text(0), " ");
}

TEST(PartnershipSupplementaryPages, ForeignListsPageInSheetsWithTotalsOnTheFirst) {
    TDocBuilder b;
    TPForeign& f = b.Doc().Partnership.Foreign;
    for (int i = 0; i < 5; ++i) {
        TPForeignIncomeNoTax& s = b.Item(f.NoUKTaxInterestList);
        s.Country = "Country " + std::to_string(i + 1);
        s.AmountBeforeTax = 100;
    }
    b.PartnershipForeignProperty("Villa").Country = "Spain";
    pagetest::BindPages(b.Doc());
    {
        TSA802Pages pages(b.Doc(), pagetest::TestEngine());
        const std::vector<TSheet> sheets = pages.Sheets(1, 1);
        // Five lines do not fit on one sheet of the page. The check stops the test here because
        // sheets[1] is used next.
        ASSERT_EQ(sheets.size(), 2u);
        pages.SelectSheet(sheets[1]);
        const TPageValues v = pagetest::FillWhole(pages, 1);
        EXPECT_EQ(v.Text(4), "Country 5");
        EXPECT_EQ(v.Text(8), "");
        // The total is left off the further sheet, so that it cannot be taken for the sum of that
        // sheet's lines.
        EXPECT_EQ(v.Text(20), "");
        pages.SelectSheet(sheets[0]);
        // The first sheet's total covers the whole list, 5 x 100, including the fifth line printed
        // on the other sheet.
        EXPECT_EQ(pagetest::FillWhole(pages, 1).Text(20), "\xA3" "500.00");
        // One property: its country on page 2, the totals in boxes 0 to 2.
        EXPECT_EQ(pagetest::FillWhole(pages, 2).Text(0), "Spain");
        // With one property the list on page 4 is not used, as page 2 shows the property itself.
        EXPECT_EQ(pagetest::FillWhole(pages, 4).Text(3), "");
    }
    b.PartnershipForeignProperty("Gite").Country = "France";
    // The property was added after the engine was bound, so the engine is bound again and a new
    // page object is made.
    pagetest::BindPages(b.Doc());
    TSA802Pages pages(b.Doc(), pagetest::TestEngine());
    // Two countries cannot share the box, so it refers to the list. The countries then appear on
    // page 4, four boxes apart.
    EXPECT_EQ(pagetest::FillWhole(pages, 2).Text(0), "See page PF3");
    const TPageValues p4 = pagetest::FillWhole(pages, 4);
    EXPECT_EQ(p4.Text(3), "Spain");
    EXPECT_EQ(p4.Text(7), "France");
    EXPECT_EQ(p4.Text(0), "");
    EXPECT_EQ(Plan(pages.Sheets(3, 3)), (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}}));
    // With no property page 3 is empty, and printed once.
    TDocBuilder e;
    e.Doc().Partnership.Foreign.PartnershipForeignPropertyList.Clear();
    pagetest::BindPages(e.Doc());
    TSA802Pages empty(e.Doc(), pagetest::TestEngine());
    EXPECT_TRUE(Empty(pagetest::FillWhole(empty, 3)));
    // An empty list still gives one sheet of the page, unlike SA800's page 7, which gives none
    // when there is no further partner.
    EXPECT_EQ(empty.Sheets(3, 3).size(), 1u);
}

TEST(PartnershipSupplementaryPages, AssetsPageInSevensAndTickAllButQuotedShares) {
    TDocBuilder b;
    // The comparison is worked out before the assignment, so Asset 1 alone is marked as quoted
    // shares and the other seven are not.
    for (int i = 0; i < 8; ++i) b.PartnershipDisposal("Asset " + std::to_string(i + 1), 100).QuotedShares = i == 0;
    pagetest::BindPages(b.Doc());
    TSA803Pages pages(b.Doc(), pagetest::TestEngine());
    const std::vector<TSheet> sheets = pages.Sheets(1, 2);
    // Eight assets at seven to a sheet make two sheets of page 1, and page 2 adds one. Both sheets
    // of page 1 come first, so sheets[1] is the second of them.
    ASSERT_EQ(sheets.size(), 3u);
    pages.SelectSheet(sheets[0]);
    const TPageValues first = pagetest::FillWhole(pages, 1);
    // Each asset takes four boxes, so box 3 is the mark of Asset 1, a quoted share, and box 7 that
    // of Asset 2.
    EXPECT_EQ(first.Text(3), "");
    EXPECT_EQ(first.Text(7), kTick);
    // The total is for all eight assets, 8 x 100, although this sheet lists seven. The second
    // sheet leaves the box empty.
    EXPECT_EQ(first.Text(30), "\xA3" "800.00");
    pages.SelectSheet(sheets[1]);
    const TPageValues second = pagetest::FillWhole(pages, 1);
    EXPECT_EQ(second.Text(2), "Asset 8");
    EXPECT_EQ(second.Text(6), "");
    EXPECT_EQ(second.Text(30), "");
}

TEST(PartnershipSupplementaryPages, SavingsPagesAreEmptyForTaxedInterestOnly) {
    TDocBuilder b;
    b.Doc().Partnership.PartnershipSavings.PartnershipInterest.InterestNetTotal = 800;
    pagetest::BindPages(b.Doc());
    TSA804Pages pages(b.Doc(), pagetest::TestEngine());
    // Taxed interest alone does not call for the savings pages, so even the 800 entered is not
    // shown on them.
    EXPECT_TRUE(Empty(pagetest::FillWhole(pages, 1)));
    EXPECT_TRUE(Empty(pagetest::FillWhole(pages, 2)));
    // The return's own page carries the interest instead.
    TSA800Pages sa800(b.Doc(), pagetest::TestEngine());
    const TPageValues p8 = pagetest::FillWhole(sa800, 8);
    EXPECT_EQ(p8.Text(1), kTick);
    EXPECT_EQ(p8.Text(2), "\xA3" "800.00");
}

// Interest of 10.02 net and National Savings FIRST option interest of 10.02
// are each about 12.525 gross with 2.505 deducted (shown 12.52 and 2.50);
// dividends of 10.04 from companies and from unit trusts each carry a credit
// of 1.1155.. (shown 1.12): every line ends below a penny, and each total is
// the pence of its lines as shown, on the savings pages and in the
// statement's columns. Added unrounded, the totals would show 5.01, 25.05
// and 2.23.
TEST(PartnershipSupplementaryPages, SavingsTotalsAddTheirLinesAsShown) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    Partner(b, "A", 1);
    TPSavings& s = b.Doc().Partnership.PartnershipSavings;
    s.PartnershipInterest.InterestNetTotal = 10.02;
    s.PartnershipInterest.NatSavFirstOption = 10.02;
    // A third, untaxed kind of interest, so that the total in box 7 is checked with a line of its
    // own in it.
    s.PartnershipInterest.BankAndBuildingSocietyGrossTotal = 0.25;
    s.PartnershipDividends.UKShareTotalValue = 10.04;
    s.PartnershipUnitTrusts.UKDividendTotalValue = 10.04;
    s.PartnershipDividends.NQDistAmount = 10.05;
    pagetest::BindPages(b.Doc());
    TSA804Pages savings(b.Doc(), pagetest::TestEngine());
    const TPageValues p1 = pagetest::FillWhole(savings, 1);
    const TPageValues p2 = pagetest::FillWhole(savings, 2);
    // Adds the boxes as whole pence read back from their text, so the comparison is free of
    // floating-point error. A blank box counts as 0.
    auto sum = [&](const TPageValues& V, std::initializer_list<int> Boxes) {
        long long total = 0;
        for (int box : Boxes) total += BoxPence(V.Text(box));
        return total;
    };
    EXPECT_EQ(BoxPence(p1.Text(7)), sum(p1, {4, 5, 6}));
    // The deductions as shown are 2.50 and 2.50, which make 5.00.
    EXPECT_EQ(BoxPence(p1.Text(20)), sum(p1, {9, 12, 15, 18}));
    // The gross amounts as shown are 12.52 and 12.52, which make 25.04.
    EXPECT_EQ(BoxPence(p1.Text(21)), sum(p1, {10, 13, 16, 19}));
    // The two credits as shown are 1.12 and 1.12, which make 2.24.
    EXPECT_EQ(BoxPence(p2.Text(6)), sum(p2, {1, 4}));
    EXPECT_EQ(BoxPence(p2.Text(13)), sum(p2, {8, 11}));
    EXPECT_EQ(BoxPence(p2.Text(14)), sum(p2, {2, 5, 9, 12}));
    // The statement's columns are those totals.
    TSA800PSPages statement(b.Doc(), pagetest::TestEngine());
    // The firm's income is printed on the first trade's sheet, so that sheet is selected before
    // the totals are read.
    statement.SelectSheet(statement.AllSheets().front());
    const TPageValues st = pagetest::FillWhole(statement, 1);
    // Whole texts are compared here, so the statement has to match the savings pages in form as
    // well as in pence.
    EXPECT_EQ(st.Text(10), p1.Text(7));
    EXPECT_EQ(st.Text(25), p2.Text(14));
    EXPECT_EQ(st.Text(27), p1.Text(21));
    EXPECT_EQ(st.Text(33), p2.Text(6));
    EXPECT_EQ(st.Text(34), p2.Text(13));
}

// The other income received with UK tax deducted is one net, tax and gross,
// worked out once, whichever two or three of them are entered: the savings
// pages, the statement and each partner's share show the same, net + tax
// makes the gross, and income with its tax makes the full statement apply.
TEST(PartnershipSupplementaryPages, OtherTaxedIncomeIsOneNetTaxAndGrossEverywhere) {
    struct TCase {
        const char* Way;
        double Net, Tax, Gross;
        // The entries above are in pounds, and the expected figures here are in pence, as BoxPence
        // returns them.
        long long DeclaredNet, DeclaredTax, DeclaredGross;
    };
    // A gross smaller than its tax is raised to the tax, leaving a net of 0. A gross above net +
    // tax is kept and the net takes the difference: 500.01 less 100 is 400.01. With the gross
    // alone, the net equals it and the tax is 0.
    const TCase cases[] = {
        {"net and tax, gross empty", 400, 100, 0, 40000, 10000, 50000},
        {"gross below its tax", 0, 100, 50, 0, 10000, 10000},
        {"gross a penny above net + tax", 400, 100, 500.01, 40001, 10000, 50001},
        {"all three", 400, 100, 500, 40000, 10000, 50000},
        {"gross only", 0, 0, 500, 50000, 0, 50000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Way);
        TDocBuilder b;
        FirmTrade(b, "Joinery", 40000, 1000);
        Partner(b, "A", 1);
        Partner(b, "B", 1);
        TPOtherIncome& o = b.Doc().Partnership.PartnershipSavings.PartnershipSavingsOtherIncome;
        o.OIINetTotal = c.Net;
        o.OIITaxTotal = c.Tax;
        o.OIIGrossTotal = c.Gross;
        pagetest::BindPages(b.Doc());
        TSA804Pages savings(b.Doc(), pagetest::TestEngine());
        const TPageValues p2 = pagetest::FillWhole(savings, 2);
        EXPECT_EQ(BoxPence(p2.Text(19)), c.DeclaredNet);
        EXPECT_EQ(BoxPence(p2.Text(20)), c.DeclaredTax);
        EXPECT_EQ(BoxPence(p2.Text(21)), c.DeclaredGross);
        TSA800PSPages statement(b.Doc(), pagetest::TestEngine());
        const TPageValues st = pagetest::FillWhole(statement, 1);
        EXPECT_EQ(BoxPence(st.Text(29)), c.DeclaredGross);
        EXPECT_EQ(BoxPence(st.Text(32)), c.DeclaredTax);
        // Each of the two partners has half, a half penny rounded up.
        const TPageValues partners = pagetest::FillWhole(statement, 2);
        // The second partner's amounts sit 31 boxes after the first partner's, so both are checked
        // with the same two lines.
        for (int at : {0, 31}) {
            // Whole-number division after adding 1 rounds a half penny up: 50,001 gives 25,001,
            // while 50,000 still gives 25,000.
            EXPECT_EQ(BoxPence(partners.Text(23 + at)), (c.DeclaredGross + 1) / 2);
            EXPECT_EQ(BoxPence(partners.Text(26 + at)), (c.DeclaredTax + 1) / 2);
        }
        // The short statement gives way, so no tax is shown without its income.
        TSA800Pages sa800(b.Doc(), pagetest::TestEngine());
        // Even the case with no tax entered brings in the full statement, so the short one is
        // empty for each row of the table.
        EXPECT_TRUE(Empty(pagetest::FillWhole(sa800, 6)));
    }
}

// Every line of the savings pages that takes an amount after tax, a tax and
// an amount before tax adds up, however its figures were entered.
TEST(PartnershipSupplementaryPages, EveryNetAndTaxOfTheSavingsPagesMakesItsGross) {
    TDocBuilder b;
    FirmTrade(b, "Joinery", 40000, 1000);
    Partner(b, "A", 1);
    TPSavings& s = b.Doc().Partnership.PartnershipSavings;
    s.PartnershipInterest.InterestNetTotal = 10.02;
    // No gross is entered for this line, so it has to come from 10p and 20p. Added as doubles, 0.1
    // and 0.2 do not make exactly 0.3, but the boxes have to agree to the penny.
    s.PartnershipUnitTrusts.InterestIncomeTotalValue = 0.1;
    s.PartnershipUnitTrusts.InterestIncomeTotalTax = 0.2;
    s.PartnershipInterest.NatSavFirstOption = 10.02;
    s.PartnershipInterest.OIAmountAfterTaxTotal = 78.02;
    s.PartnershipInterest.OITaxDeductedTotal = 22.01;
    // A penny less than its parts, as 78.02 and 22.01 make 100.03. The three boxes shown must add
    // up all the same.
    s.PartnershipInterest.OIGrossTotal = 100.02;
    s.PartnershipDividends.UKShareTotalValue = 10.04;
    s.PartnershipUnitTrusts.UKDividendTotalValue = 10.04;
    s.PartnershipDividends.UKStockTotalValue = 90;
    s.PartnershipDividends.UKStockTotalTax = 10;
    // The tax is larger than the gross entered below and there is no net, the case where the gross
    // has to rise to at least the tax.
    s.PartnershipSavingsOtherIncome.OIITaxTotal = 22.01;
    s.PartnershipSavingsOtherIncome.OIIGrossTotal = 10;
    pagetest::BindPages(b.Doc());
    TSA804Pages savings(b.Doc(), pagetest::TestEngine());
    const TPageValues p1 = pagetest::FillWhole(savings, 1);
    const TPageValues p2 = pagetest::FillWhole(savings, 2);
    // Each number is the first of three boxes side by side: after tax, tax and before tax.
    for (int first : {8, 11, 14, 17}) {
        SCOPED_TRACE("page 1 box " + std::to_string(first));
        // Without this check an unfilled row would pass the next one, since 0 + 0 = 0.
        EXPECT_NE(BoxPence(p1.Text(first + 2)), 0);
        EXPECT_EQ(BoxPence(p1.Text(first)) + BoxPence(p1.Text(first + 1)), BoxPence(p1.Text(first + 2)));
    }
    // The rows of page 2 are not evenly spaced, so their first boxes are listed. Box 19 starts the
    // other taxed income.
    for (int first : {0, 3, 7, 19}) {
        SCOPED_TRACE("page 2 box " + std::to_string(first));
        EXPECT_NE(BoxPence(p2.Text(first + 2)), 0);
        EXPECT_EQ(BoxPence(p2.Text(first)) + BoxPence(p2.Text(first + 1)), BoxPence(p2.Text(first + 2)));
    }
}

// ------------------------------------------------------ R40 and SA303

TEST(R40, AllowanceBoxesFollowSexAndTheSpouseDateLimit) {
    struct TCase {
        const char* Name;
        bool Male;
        const char* SpouseBorn;
        bool Box9;
    };
    // The second row differs from the first in the spouse's birth date alone, and the third in the
    // claimant's sex alone, so each shows the effect of one condition on box 9.
    const TCase cases[] = {
        {"a man with an elderly spouse", true, "01/01/1930", true},
        {"a man whose spouse was born after the limit", true, "01/01/1960", false},
        {"a married woman", false, "01/01/1930", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        // The claimant is born in 1932 in all three cases, so his or her own age does not explain
        // a difference in the boxes.
        b.Person("01/01/1932", c.Male);
        b.Doc().PersonalDetails.SpouseDateOfBirth = c.SpouseBorn;
        pagetest::BindPages(b.Doc());
        TR40Pages pages(b.Doc(), pagetest::TestEngine());
        const TPageValues p3 = pagetest::FillWhole(pages, 3);
        EXPECT_EQ(!p3.Text(9).empty(), c.Box9);
        // For a woman boxes 6 and 8 must be blank as well. The table makes no claim about them for
        // a man.
        if (!c.Male) {
            EXPECT_EQ(p3.Text(6), "");
            EXPECT_EQ(p3.Text(8), "");
        }
    }
}

// No box of the claim is worked out of a tax by a rate, so rates of 0 change
// nothing; National Savings interest shows as taxed, less its exempt 70.
TEST(R40, NoRateGivesNoGrossedUpPart) {
    TDocBuilder b;
    b.Doc().Income.Savings.NationalSavings.OrdinaryAccount = 100;
    pagetest::BindPages(b.Doc());
    engine::TBrenmor& E = pagetest::TestEngine();
    TR40Pages pages(b.Doc(), E);
    // The engine is shared with the other tests, so its two rates are kept here and put back after
    // the page is filled. Left at 0 they would change the results of tests run later.
    const double c8 = E.TVaria.C8, c9 = E.TVaria.C9;
    E.TVaria.C8 = 0;
    E.TVaria.C9 = 0;
    // The page has to be filled while the rates are 0. The values are held in p2, so they can be
    // checked after the rates are back.
    const TPageValues p2 = pagetest::FillWhole(pages, 2);
    E.TVaria.C8 = c8;
    E.TVaria.C9 = c9;
    EXPECT_EQ(p2.Text(1), " ");
    EXPECT_EQ(p2.Text(4), "National Savings");
    // 100 less the exempt 70 leaves 30, with nothing added for tax.
    EXPECT_EQ(p2.Text(7), "\xA3" "30.00");
}

// Box 5 adds amounts paid that relief is claimed on: the payments for
// widow's and orphan's benefits relieved (at most 100), beside gift aid as
// paid, never the relief on them.
TEST(R40, ReliefsBoxAddsThePaymentsRelieved) {
    struct TCase {
        double DeathBenefits, GiftAid;
        const char* Box5;
    };
    // The limit of 100 applies to the benefit payments and not to the sum: 300 counts as 100, and
    // 78 of gift aid on top gives 178. In the first row 10 is under the limit and counts in full.
    const TCase cases[] = {
        {10, 0, "\xA3" "10.00"},
        {300, 0, "\xA3" "100.00"},
        {300, 78, "\xA3" "178.00"},
        {0, 78, "\xA3" "78.00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.DeathBenefits);
        TDocBuilder b;
        b.Person("10/10/1970");
        b.Doc().Outgoings.OtherOutgoings.CompulsoryPaymentsToEmployerForDeathBenefits = c.DeathBenefits;
        b.Doc().Outgoings.OtherOutgoings.TotalGiftAid = c.GiftAid;
        pagetest::BindPages(b.Doc());
        TR40Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pagetest::FillWhole(pages, 3).Text(5), c.Box5);
    }
}

TEST(R40, ARepaymentToTheAgentNamesTheAgent) {
    TDocBuilder b;
    TTaxDocument& d = b.Doc();
    d.PersonalDetails.AgentsName = "Brampton Accountants";
    d.PersonalDetails.AgentsReference = "BA/42";
    // A name different from the agent's, so box 7 shows which of the two was used. The agent's
    // must win when the nominee is the agent.
    d.OtherInformation.TaxRefund.NomineeName = "Someone else";
    d.OtherInformation.TaxRefund.SentToNominee = 1;
    d.OtherInformation.TaxRefund.NomineeIsAgent = 1;
    pagetest::BindPages(d);
    TR40Pages pages(d, pagetest::TestEngine());
    const TPageValues p4 = pagetest::FillWhole(pages, 4);
    // Of boxes 4 to 6 just the middle one is ticked for a repayment to the agent.
    EXPECT_EQ(p4.Text(4), "");
    EXPECT_EQ(p4.Text(5), kTick);
    EXPECT_EQ(p4.Text(6), "");
    EXPECT_EQ(p4.Text(7), "Brampton Accountants");
    EXPECT_EQ(p4.Text(10), "BA/42");
}

TEST(OtherForms, ReducedPaymentsNeedTheClaimAndTheCapitalGainsNoticeIsBlank) {
    TDocBuilder b;
    b.Doc().OtherInformation.ReducedPOA = 1500;
    // An amount is entered, but 2 is not a claim, so box 9 has to stay empty. The amount alone
    // must not print.
    b.Doc().OtherInformation.ClaimReducePOA = 2;
    pagetest::BindPages(b.Doc());
    TSA303Pages sa303(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(pagetest::FillWhole(sa303, 1).Text(9), "");
    b.Doc().OtherInformation.ClaimReducePOA = 1;
    // The answer was changed after the pages were made and without binding again, so the page has
    // to read the document each time it is filled.
    EXPECT_EQ(pagetest::FillWhole(sa303, 1).Text(9), "\xA3" "1,500.00");
    TR40CGPages cg(b.Doc(), pagetest::TestEngine());
    // The notice still prints its two sheets, though no box is written on them.
    EXPECT_EQ(cg.AllSheets().size(), 2u);
    EXPECT_EQ(pagetest::FillWhole(cg, 1).Count(), 0);
}

}  // namespace
