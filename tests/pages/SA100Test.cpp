// The SA100 fills on the cases that matter: the pension lines and their
// overflow, the additional information across pages 9 to 12, the question
// pairs, the page counts of page 10, the marital status and the presets of
// the print selection.
#include <gtest/gtest.h>

#include "PageFixtures.h"
#include "pages/PrintPresets.h"
#include "pages/SA100.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;

const TFormIRForm& Layout() { return pagetest::Layout("SA100"); }

// Fills one page of a return.
TPageValues Fill(TTaxDocument& D, int Page) {
    // The pages are bound before FillPage runs, an order every test here keeps. A new TSA100Pages
    // is built on each call, so a test can change the document between two calls and the second
    // shows the change.
    pagetest::BindPages(D);
    TSA100Pages pages(D, pagetest::TestEngine());
    // The result of FindPage is dereferenced directly, so Page must be a page that the SA100
    // layout has.
    TPageValues v(*FindPage(Layout().Pages, Page));
    pages.FillPage(Page, v);
    return v;
}

// Expects a fresh document: the first pension overwrites entry 0, which the list already holds,
// and only the later ones are appended. Amounts scale with the position, so a row shows which
// pension it came from: the third has gross 3,000, tax 300 and deduction 30.
void AddPensions(TTaxDocument& D, int Count) {
    TCurrentPensionList& list = D.Income.Pension.CurrentPensionList;
    for (int i = 0; i < Count; ++i) {
        TCurrentPension& p = i == 0 ? *list[0] : *list.AddNew();
        p.NameOfPayer = "Payer " + std::to_string(i + 1);
        p.GrossAmount = 1000 * (i + 1);
        p.TaxDeducted = 100 * (i + 1);
        p.ExemptAmount = 10 * (i + 1);
    }
}

TEST(SA100, ThreePensionsStayOnPageFourFiveOverflowIntoTheAdditionalInformation) {
    // The columns are 10, 11, 11 and 11 characters wide, right-aligned, and the rows below are
    // padded to match.
    const std::string columns = "       Net        Tax      Gross  Deduction";
    {
        TDocBuilder b;
        AddPensions(b.Doc(), 3);
        const TPageValues p4 = Fill(b.Doc(), 4);
        // Net is gross less tax, 1,000 - 100 = 900; the deduction is not taken off. The pound sign
        // stands in its own literal because a \x escape would swallow the digits after it. Line
        // breaks only join the rows, so the last row has none.
        EXPECT_EQ(p4.Text(37), columns + "\r\n   \xA3" "900.00    \xA3" "100.00  \xA3" "1,000.00     \xA3" "10.00\r\n" +
                                   " \xA3" "1,800.00    \xA3" "200.00  \xA3" "2,000.00     \xA3" "20.00\r\n" +
                                   " \xA3" "2,700.00    \xA3" "300.00  \xA3" "3,000.00     \xA3" "30.00");
        const TPageValues p10 = Fill(b.Doc(), 10);
        // With no lines of information, the separator item gives three line breaks (two of its own
        // and the one ending it) and the empty overflow item gives the fourth.
        EXPECT_EQ(Fill(b.Doc(), 9).Text(16), "\r\n\r\n\r\n\r\n") << "only the separator and an empty overflow";
        EXPECT_EQ(p10.Text(0), "");
    }
    {
        TDocBuilder b;
        AddPensions(b.Doc(), 5);
        TSA100Pages pages(b.Doc(), pagetest::TestEngine());
        pagetest::BindPages(b.Doc());
        // The overflow repeats the column header under its own title and starts at the fourth
        // pension, 4,000 - 400 = 3,600.
        EXPECT_EQ(pages.OtherPensionsOverflow(),
                  "Pensions other than State pensions and retirement annuities\r\n" + columns + "\r\n" +
                      " \xA3" "3,600.00    \xA3" "400.00  \xA3" "4,000.00     \xA3" "40.00\r\n" +
                      " \xA3" "4,500.00    \xA3" "500.00  \xA3" "5,000.00     \xA3" "50.00");
        const TPageValues p9 = Fill(b.Doc(), 9);
        EXPECT_EQ(p9.Text(16), "\r\n\r\n\r\n" + pages.OtherPensionsOverflow() + "\r\n") << "after two line breaks";
        const std::string box37 = Fill(b.Doc(), 4).Text(37);
        // A header and three rows are joined by three breaks; listing all five pensions would give
        // five.
        EXPECT_EQ(std::count(box37.begin(), box37.end(), '\n'), 3) << "the first three pensions only";
    }
    {
        TDocBuilder b;
        AddPensions(b.Doc(), 1);
        EXPECT_EQ(Fill(b.Doc(), 4).Text(37), "") << "one pension shows only in the totals";
    }
    // A blank pension, first or between others, is no pension: it takes no
    // row, and pushes no pension over.
    for (int blank : {0, 2}) {
        SCOPED_TRACE("a blank pension at " + std::to_string(blank));
        TDocBuilder b;
        AddPensions(b.Doc(), 3);
        TCurrentPensionList& list = b.Doc().Income.Pension.CurrentPensionList;
        // The list now has four entries but three real pensions. If entries were counted instead
        // of filled pensions, the last real one would move to the overflow.
        list.Insert(blank, std::make_unique<TCurrentPension>());
        const std::string box37 = Fill(b.Doc(), 4).Text(37);
        EXPECT_EQ(std::count(box37.begin(), box37.end(), '\n'), 3);
        // The pound sign in the search text keeps amounts such as 10.00 from matching; only a row
        // of zeros would.
        EXPECT_EQ(box37.find("\xA3" "0.00"), std::string::npos) << box37;
        TSA100Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pages.OtherPensionsOverflow(), "");
    }
    {
        TDocBuilder b;
        AddPensions(b.Doc(), 1);
        b.Doc().Income.Pension.CurrentPensionList.AddNew();
        EXPECT_EQ(Fill(b.Doc(), 4).Text(37), "") << "one pension and a blank one";
    }
}

TEST(SA100, AdditionalInformationRunsOverPagesNineToTwelve) {
    TDocBuilder b;
    TStringList& info = b.Doc().OtherInformation.OtherTaxMatters.AddInfo;
    for (int i = 1; i <= 20; ++i) info.push_back("line " + std::to_string(i));
    std::string first17;
    for (int i = 1; i <= 17; ++i) first17 += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(Fill(b.Doc(), 9).Text(16), first17);
    EXPECT_EQ(Fill(b.Doc(), 10).Text(0), "line 18\r\nline 19\r\nline 20\r\n\r\n\r\n\r\n\r\n")
        << "lines 18 to 20, the separator item and the empty overflow item";
    EXPECT_EQ(Fill(b.Doc(), 11).Text(0), "");

    // info is a reference into the document, so these lines extend the same return and the next
    // fills see all 120.
    for (int i = 21; i <= 120; ++i) info.push_back("line " + std::to_string(i));
    const std::string p11 = Fill(b.Doc(), 11).Text(0);
    // Including the line break in the comparison makes sure the number ends there.
    EXPECT_EQ(p11.substr(0, 9), "line 43\r\n");
    EXPECT_EQ(std::count(p11.begin(), p11.end(), '\n'), 71);
    EXPECT_EQ(Fill(b.Doc(), 12).Text(0).substr(0, 10), "line 114\r\n");
}

TEST(SA100, APairNeverHasBothBoxesTicked) {
    // Every question pair of the form: page, No box, Yes box.
    const int pairs[][3] = {{2, 0, 1},   {2, 3, 4},   {2, 9, 10},  {2, 12, 13}, {2, 15, 16}, {2, 17, 18},
                            {2, 19, 20}, {2, 22, 23}, {2, 25, 26}, {2, 27, 28}, {2, 29, 30}, {2, 32, 33},
                            {3, 0, 1},   {4, 0, 1},   {4, 15, 16}, {4, 29, 30}, {5, 0, 1},   {5, 13, 14},
                            {6, 0, 1},   {7, 16, 17}, {8, 0, 1},   {8, 11, 12}, {9, 0, 1},   {9, 3, 4},
                            {2, 6, 7},   {7, 2, 3}};
    // Collects each ticked box as "page/box" over all fixtures, so that the check after the loop
    // can tell whether the pairs were really exercised.
    std::set<std::string> answered;
    for (const pagetest::TFixture& f : pagetest::SA100Fixtures()) {
        SCOPED_TRACE(f.Name);
        TDocBuilder b;
        f.Fill(b);
        for (const auto& pair : pairs) {
            const TPageValues v = Fill(b.Doc(), pair[0]);
            const bool no = !v.Text(pair[1]).empty(), yes = !v.Text(pair[2]).empty();
            EXPECT_FALSE(no && yes) << "page " << pair[0] << " boxes " << pair[1] << "/" << pair[2];
            if (no) answered.insert(std::to_string(pair[0]) + "/" + std::to_string(pair[1]));
            if (yes) answered.insert(std::to_string(pair[0]) + "/" + std::to_string(pair[2]));
        }
    }
    // Without this the test would pass on forms left blank. The 26 pairs have 52 boxes; one answer
    // per pair would give at most 26, so 40 needs at least 14 pairs ticked both ways.
    EXPECT_GE(answered.size(), 40u) << "the fixtures answer both ways";
}

TEST(SA100, PageTenCountsAndPageNineStatus) {
    TDocBuilder b;
    b.Job("Acme Ltd", 1000);
    b.Job("Bravo plc", 1000);
    b.Business("Joinery");
    b.Business("Carpentry");
    b.PartnershipPage("Smith and Jones");
    b.Doc().PersonalDetails.EndOfYearStatus = 1;
    const TPageValues p10 = Fill(b.Doc(), 10);
    EXPECT_EQ(p10.Text(1), "\xFC") << "the main return is always enclosed";
    EXPECT_EQ(p10.Text(3), "2");
    EXPECT_EQ(p10.Text(11), "2");
    EXPECT_EQ(p10.Text(5), "1");
    EXPECT_EQ(p10.Text(17), "") << "no personal representative";
    EXPECT_EQ(Fill(b.Doc(), 9).Text(8), "Married");
    // A status without a text leaves the box empty.
    b.Doc().PersonalDetails.EndOfYearStatus = 7;
    EXPECT_EQ(Fill(b.Doc(), 9).Text(8), "");
}

TEST(SA100, IdentityAndReferences) {
    TDocBuilder b;
    TPersonalDetails& p = b.Doc().PersonalDetails;
    p.Title = "Mrs";
    p.FirstNames = "Ann";
    p.SurName = "Smith";
    p.Address = {"1 High Street", "Exeshire"};
    p.PostCode = "EX1 1AA";
    p.DateOfIssue = "  /  /    ";
    const TPageValues p1 = Fill(b.Doc(), 1);
    // An empty line separates the address from the postcode.
    EXPECT_EQ(p1.Text(3), "Mrs Ann Smith\r\n1 High Street\r\nExeshire\r\n\r\nEX1 1AA");
    EXPECT_EQ(p1.Text(4), "") << "a blank date shows as an empty box";

    TSA100Pages pages(b.Doc(), pagetest::TestEngine());
    // The references are filled in from the weakest to the strongest, each overriding the one
    // before: UTR, then TaxReference, then NINumber. Setting the UTR first would hide the other
    // two. The same pages object sees each change.
    p.NINumber = "AB123456C";
    EXPECT_EQ(pages.TaxpayerReference(), "AB123456C");
    p.TaxReference = "123/A456";
    EXPECT_EQ(pages.TaxpayerReference(), "123/A456");
    p.UTR = "1234567890";
    EXPECT_EQ(pages.TaxpayerReference(), "1234567890");
    // The second number of the sheet is the copy; at 0 the title leaves the copy out.
    EXPECT_EQ(pages.SheetTitle({4, 0, -1}, "Smith 2002.tax"), "SA100 - Smith 2002.tax - Page 4");
    EXPECT_EQ(pages.SheetTitle({1, 2, 0}, "a.tax"), "SA100 - a.tax - Page 1 - Copy 2");
    EXPECT_EQ(pages.AllSheets().size(), 12u);
}

TEST(PrintPresets, FromTheReturn) {
    // Returns the names of all ticked forms, so each comparison below also fails on a form ticked
    // in excess. The parameter Fill hides the page helper of that name.
    auto presets = [](const std::function<void(TDocBuilder&)>& Fill) {
        TDocBuilder b;
        Fill(b);
        pagetest::BindPages(b.Doc());
        const auto flags = PrintPresets(b.Doc(), pagetest::TestEngine());
        std::set<std::string> ticked;
        // The flags and PrintFormNames share one index, so their orders must agree.
        for (int i = 0; i < PrintPresetCount; ++i)
            if (flags[static_cast<size_t>(i)]) ticked.insert(PrintFormNames[static_cast<size_t>(i)]);
        return ticked;
    };
    EXPECT_EQ(presets([](TDocBuilder&) {}), (std::set<std::string>{"SA100"}));
    EXPECT_EQ(presets([](TDocBuilder& b) { b.Doc().Partnership.PartnershipName = "Smith and Jones"; }),
              (std::set<std::string>{"SA800"}))
        << "a partnership return without individual figures";
    // Partnership trades alone tick neither SA800 nor SA100.
    EXPECT_EQ(presets([](TDocBuilder& b) {
                  b.PartnershipTrade("Joinery");
                  b.PartnershipTrade("Plumbing");
              }),
              (std::set<std::string>{"SA800TP"}));
    // Unlike the partnership's own data above, a partnership page belongs to an individual's
    // return, so SA100 stays ticked beside the supplementary forms.
    EXPECT_EQ(presets([](TDocBuilder& b) {
                  b.Job("Acme Ltd");
                  b.Minister("St Mary's");
                  b.PartnershipPage("Smith and Jones");
              }),
              (std::set<std::string>{"SA100", "SA101", "SA101M", "SA104"}));
}

}  // namespace
