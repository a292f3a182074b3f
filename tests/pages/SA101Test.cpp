// The employment and ministers' pages: the employer selector and the
// return's current job, the sheets of printing, the box formats and the
// references of the two forms.
#include <gtest/gtest.h>

#include <functional>

#include "PageFixtures.h"
#include "pages/SA101.h"
#include "pages/formrec.h"

namespace {

using docbuilder::TDocBuilder;

// Keeps the builder, and with it the return, alive for as long as the fixture lives. The pages
// write the chosen job back into that return after they are constructed, so a test declares this
// fixture before its pages object.
struct TThreeJobs {
    TDocBuilder b;
    TThreeJobs() {
        b.Job("Acme Ltd", 30000, 6000);
        b.Job("Bravo plc", 12000, 2400);
        b.Job("Charlie & Co", 500, 0);
        // The entry screens were last on the third job.
        b.Doc().Income.Employment.JobList.CurrentIndex = 2;
        // Binding comes last, once the jobs and the current index are set. The tests of this form
        // all bind before they construct a pages object.
        pagetest::BindPages(b.Doc());
    }
    TJobList& Jobs() { return b.Doc().Income.Employment.JobList; }
};

TEST(SA101, TheSelectorListsTheEmployersAndChoosingOneShowsItAndMakesItCurrent) {
    TThreeJobs f;
    TSA101Pages pages(f.b.Doc(), pagetest::TestEngine());
    // The starting index 2 differs from the 0 that LoadItemList sets and from the 1 chosen later,
    // so each step shows up as a change. This check has to stay ahead of LoadItemList, which
    // resets the index.
    EXPECT_EQ(f.Jobs().CurrentIndex, 2) << "creating the pages (as printing does) leaves the list alone";
    EXPECT_EQ(pages.ItemNames(), (std::vector<std::string>{"Acme Ltd", "Bravo plc", "Charlie & Co"}));

    pages.LoadItemList();
    EXPECT_EQ(f.Jobs().CurrentIndex, 0) << "the page screen opens on the first job";
    EXPECT_EQ(pagetest::FillPage(pages, 1).Text(1), "Acme Ltd");

    pages.ChooseItem(1);
    EXPECT_EQ(f.Jobs().CurrentIndex, 1);
    EXPECT_EQ(pages.ShownItem(), 1);
    const TPageValues p1 = pagetest::FillPage(pages, 1);
    EXPECT_EQ(p1.Text(1), "Bravo plc");
    // The literal is split after the pound sign because a hex escape in C++ takes in every hex
    // digit that follows. Unsplit, the 1 and 2 of the amount would become part of the escape.
    EXPECT_EQ(p1.Text(8), "\xA3" "12,000.00");
    EXPECT_EQ(p1.Text(11), "\xA3" "2,400.00");
}

TEST(SA101, PrintingTheFormGoesThroughEveryJobTheCurrentFormOnlyTheJobShown) {
    TThreeJobs f;
    TSA101Pages pages(f.b.Doc(), pagetest::TestEngine());
    pages.ChooseItem(1);

    std::vector<std::string> seen;
    for (const TSheet& s : pages.AllSheets()) {
        // FillPage is given no sheet here and draws what is selected, so SelectSheet must come
        // first to put the sheet's job on the pages.
        pages.SelectSheet(s);
        // Page 1 is recognised by the employer in box 1. Box 16 of page 2 is empty for these jobs,
        // which gives the two spaces in the expected page 2 entries.
        seen.push_back(std::to_string(s.Page) + " " + pagetest::FillPage(pages, s.Page).Text(s.Page == 1 ? 1 : 16) + " " +
                       pages.SheetTitle(s, "Jones.tax"));
    }
    // Three jobs of two pages each make six sheets, ordered job by job and not page by page.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1 Acme Ltd SA101 - Jones.tax - Page 1",
                        "2  SA101 - Jones.tax - Page 2",
                        "1 Bravo plc SA101 - Jones.tax - Page 1",
                        "2  SA101 - Jones.tax - Page 2",
                        "1 Charlie & Co SA101 - Jones.tax - Page 1",
                        "2  SA101 - Jones.tax - Page 2",
                    }));
    // The 1 comes from ChooseItem before the loop, although the loop has since shown jobs 0, 1 and
    // 2.
    EXPECT_EQ(f.Jobs().CurrentIndex, 1) << "printing never moves the return's current job";

    // Printing has left the last job selected, so job 1 is shown again before the sheets of the
    // current form are asked for.
    pages.ShowItem(1);
    const std::vector<TSheet> current = pages.Sheets(1, 2);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].Item, 1);
    EXPECT_EQ(current[1].Item, 1);
}

TEST(SA101, BoxFormats) {
    struct TCase {
        const char* Name;
        // Applied to a job that already has pay of 100 and tax of 10, so the zero cases overwrite
        // a real amount instead of finding an unset one.
        std::function<void(TJob&)> Set;
        int Box;
        std::string Expected;
    };
    // Zero appears in two ways: boxes 8 and 11 are empty, box 9 holds one blank. An expected ""
    // and " " are therefore not interchangeable.
    const std::vector<TCase> cases = {
        {"director 1 ticks", [](TJob& j) { j.JobDirector = 1; }, 6, "\xFC"},
        {"director 2 leaves the box empty", [](TJob& j) { j.JobDirector = 2; }, 6, ""},
        {"close company 1 ticks", [](TJob& j) { j.JobCloseCompany = 1; }, 7, "\xFC"},
        {"zero gross pay is empty", [](TJob& j) { j.JobGrossIncome = 0; }, 8, ""},
        {"zero tips are one blank", [](TJob& j) { j.JobTips = 0; }, 9, " "},
        {"zero tax deducted is empty", [](TJob& j) { j.JobTaxDeducted = 0; }, 11, ""},
        {"a negative tax deducted in brackets", [](TJob& j) { j.JobTaxDeducted = -1234; }, 11, "\xA3(1,234.00)"},
        {"a car benefit", [](TJob& j) { j.FringeBenefits.JobCarBenefit = 3456.5; }, 19, "\xA3" "3,456.50"},
        {"a date field left blank is an empty box", [](TJob& j) { j.JobDateStarted = "  /  /    "; }, 2, ""},
        {"a date as stored", [](TJob& j) { j.JobDateFinished = "31/12/2001"; }, 3, "31/12/2001"},
        {"the address a line each", [](TJob& j) { j.JobAddress = {"1 Mill Lane", "Exeshire"}; }, 4,
         "1 Mill Lane\r\nExeshire\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDocBuilder b;
        c.Set(b.Job("Acme Ltd", 100, 10));
        pagetest::BindPages(b.Doc());
        TSA101Pages pages(b.Doc(), pagetest::TestEngine());
        EXPECT_EQ(pagetest::FillPage(pages, 1).Text(c.Box), c.Expected);
    }
    TDocBuilder b;
    // 2 is the other answer, not a second kind of yes, just as for the director flag: a test for
    // non-zero would tick the box wrongly.
    b.Job("Acme Ltd").Expenses.HomeToWorkIncluded = 2;
    pagetest::BindPages(b.Doc());
    TSA101Pages pages(b.Doc(), pagetest::TestEngine());
    const TPageValues p2 = pagetest::FillPage(pages, 2);
    EXPECT_EQ(p2.Text(12), "") << "home to work ticked only for 1";
    EXPECT_EQ(p2.Text(0), " ");
}

TEST(SA101, TheReferenceFallsBackTheMinistersPageShowsTheTaxReferenceAlone) {
    struct TCase {
        std::string UTR, TaxReference, NINumber, SA101, SA101M;
    };
    const TCase cases[] = {
        {"1234567890", "123/A456", "AB123456C", "1234567890", "123/A456"},
        {"", "123/A456", "AB123456C", "123/A456", "123/A456"},
        {"", "", "AB123456C", "AB123456C", ""},
        {"1234567890", "", "AB123456C", "1234567890", ""},
    };
    // The first three rows remove one reference at a time and show the order UTR, tax reference,
    // National Insurance number. The fourth has a UTR but no tax reference, and the ministers' box
    // stays empty instead of borrowing the UTR.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.UTR + "|" + c.TaxReference);
        TDocBuilder b;
        b.Job("Acme Ltd");
        b.Minister("St Mary's");
        b.With([&](TTaxDocument& d) {
            d.PersonalDetails.Title = "Mr";
            d.PersonalDetails.FirstNames = "John";
            d.PersonalDetails.SurName = "Smith";
            d.PersonalDetails.UTR = c.UTR;
            d.PersonalDetails.TaxReference = c.TaxReference;
            d.PersonalDetails.NINumber = c.NINumber;
        });
        pagetest::BindPages(b.Doc());
        TSA101Pages employment(b.Doc(), pagetest::TestEngine());
        const TPageValues p1 = pagetest::FillPage(employment, 1);
        EXPECT_EQ(p1.Text(24), c.SA101);
        EXPECT_EQ(p1.Text(23), "Mr John Smith");
        TSA101MPages minister(b.Doc(), pagetest::TestEngine());
        const TPageValues m1 = pagetest::FillPage(minister, 1);
        EXPECT_EQ(m1.Text(26), c.SA101M);
        EXPECT_EQ(m1.Text(1), "St Mary's");
    }
}

TEST(SA101M, AmountsAreOneBlankForZeroAndTheAdditionalInformationALineEach) {
    TDocBuilder b;
    b.Minister("St Mary's");
    b.With([](TTaxDocument& d) {
        TMORIncome& i = d.Income.Employment.MinistersOfReligion.MORIncome;
        i.Fees = 400;
        i.StudentLoanDeductions = 0;
        i.AdditionalInformation = {"First line.", "Second line."};
    });
    pagetest::BindPages(b.Doc());
    TSA101MPages pages(b.Doc(), pagetest::TestEngine());
    EXPECT_EQ(pagetest::FillPage(pages, 1).Text(4), "\xA3" "400.00");
    const TPageValues p2 = pagetest::FillPage(pages, 2);
    EXPECT_EQ(p2.Text(28), " ");
    // Each line ends in a carriage return and line feed, the last one included.
    EXPECT_EQ(p2.Text(29), "First line.\r\nSecond line.\r\n");
    // One minister's post gives pages 1 and 2 once each.
    EXPECT_EQ(pages.AllSheets().size(), 2u);
}

}  // namespace
