// The page screens with an item selector (SA101, SA102) and the ministers'
// screen: the selector and the return's current item, the redraw on a
// choice, and what printing the form or a selection makes and leaves.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "FakeHost.h"
#include "PageScreenFixture.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/SheetSink.h"
#include "screens/pages/f_SA101.h"
#include "screens/pages/f_SA102.h"
#include "tests/QtTestEnv.h"

namespace {

// Runs the page screens against one fake host's return, from filling the data to reading back the
// printed titles. The data has to be in Host.Doc before a screen is created, because the
// selector's entries are expected as soon as the screen exists, with the list moved to its first
// item. From then on a choice in cbItemList changes both the list's CurrentIndex and the drawn
// page values. ChooseForms settles what the next PrintScreen prints, and the titles gather in
// Titles, which has to be cleared between two prints.
class ItemPageScreensTest : public TPageScreenFixture {
protected:
    TFakeHost Host;

    void SetUp() override {
        TPageScreenFixture::SetUp();
        engine::Engine().Bind(&Host.Doc, nullptr);
    }
    // A new return already holds one job, so the first name goes into jobs[0] and two calls of
    // AddNew make three.
    void ThreeJobs() {
        TJobList& jobs = Host.Doc.Income.Employment.JobList;
        jobs[0]->JobEmployer = "Acme Ltd";
        jobs[0]->JobGrossIncome = 30000;
        jobs.AddNew()->JobEmployer = "Bravo plc";
        jobs[1]->JobGrossIncome = 12000;
        jobs.AddNew()->JobEmployer = "Charlie & Co";
        // Leaves the list on the last job, so a CurrentIndex of 0 afterwards can only come from
        // opening the screen.
        jobs.CurrentIndex = 2;
    }
};

TEST_F(ItemPageScreensTest, ChoosingAnEmployerRedrawsThePageAndMakesTheJobCurrent) {
    ThreeJobs();
    std::unique_ptr<TfSA101> screen(CreateScreen<TfSA101>(Host, nullptr));
    EXPECT_EQ(screen->lblItemList->text(), "Employer");
    ASSERT_EQ(screen->cbItemList->count(), 3);
    EXPECT_EQ(screen->cbItemList->itemText(2), "Charlie & Co");
    EXPECT_EQ(screen->cbItemList->currentIndex(), 0);
    EXPECT_EQ(Host.Doc.Income.Employment.JobList.CurrentIndex, 0) << "the screen opens on the first job";
    EXPECT_EQ(screen->PageValues(1)->Text(1), "Acme Ltd");

    screen->cbItemList->setCurrentIndex(1);
    EXPECT_EQ(Host.Doc.Income.Employment.JobList.CurrentIndex, 1);
    EXPECT_EQ(screen->PageValues(1)->Text(1), "Bravo plc");
    // The pound sign is the single byte A3. The literal is split after it because a hex escape
    // takes in every hex digit that follows, here the 1 and the 2.
    EXPECT_EQ(screen->PageValues(1)->Text(8), "\xA3" "12,000.00");

    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS")) {
        screen->resize(1100, 800);
        screen->grab().save(qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa101-screen.png");
    }
}

TEST_F(ItemPageScreensTest, PrintingGoesThroughEveryJobOnlyForASelectionAndKeepsTheJobShown) {
    ThreeJobs();
    std::unique_ptr<TfSA101> screen(CreateScreen<TfSA101>(Host, nullptr));
    screen->cbItemList->setCurrentIndex(1);

    ChooseForms({pfSA101});
    screen->PrintScreen();
    // Three jobs of two pages each give six titles, job by job, so the last one is page 2 of the
    // third job.
    ASSERT_EQ(Titles.size(), 6u);
    EXPECT_EQ(Titles[0], "SA101 - Smith 2002.tax - Page 1");
    EXPECT_EQ(Titles[5], "SA101 - Smith 2002.tax - Page 2");

    Titles.clear();
    ChooseForms({});
    screen->PrintScreen();
    EXPECT_EQ(Titles, (std::vector<QString>{"SA101 - Smith 2002.tax - Page 1", "SA101 - Smith 2002.tax - Page 2"}))
        << "the current form is the job on show";
    EXPECT_EQ(Host.Doc.Income.Employment.JobList.CurrentIndex, 1);
    EXPECT_EQ(screen->ItemPages()->ShownItem(), 1);
    // Going to page 2 and back draws page 1 again, so the name below comes from a fresh drawing
    // and not from values left over from before the printing.
    screen->SpinEdit1->setValue(2);
    screen->SpinEdit1->setValue(1);
    EXPECT_EQ(screen->PageValues(1)->Text(1), "Bravo plc");
}

TEST_F(ItemPageScreensTest, TheEventSelectorRedrawsOnlyPagesTwoAndThreeAndPrintingKeepsTheEvent) {
    TShareSchemes& s = Host.Doc.Income.Employment.Shareschemes;
    for (const char* company : {"Alpha plc", "Beta plc"}) {
        // The list starts with one event without a company. Alpha plc fills that one, and Beta
        // plc, finding it taken, gets a new event; a plain AddNew for both would leave three
        // entries in the selector.
        TUnapprTaxableEvent& e = s.UnapprovedTaxableEventList.Count() == 1 && s.UnapprovedTaxableEventList[0]->Company.empty()
                                     ? *s.UnapprovedTaxableEventList[0]
                                     : *s.UnapprovedTaxableEventList.AddNew();
        e.EventName = std::string("Option ") + company;
        e.Company = company;
        e.ExTaxableAmount = 100;
    }
    std::unique_ptr<TfSA102> screen(CreateScreen<TfSA102>(Host, nullptr));
    EXPECT_EQ(screen->lblItemList->text(), "Taxable event");
    ASSERT_EQ(screen->cbItemList->count(), 2);
    // The selector lists events by EventName, while page 2 shows the Company, so the two texts
    // differ for the same event.
    EXPECT_EQ(screen->cbItemList->itemText(1), "Option Beta plc");

    screen->SpinEdit1->setValue(2);
    EXPECT_EQ(screen->PageValues(2)->Text(0), "Alpha plc");
    screen->cbItemList->setCurrentIndex(1);
    EXPECT_EQ(screen->PageValues(2)->Text(0), "Beta plc") << "page 2 is drawn again";
    EXPECT_EQ(s.UnapprovedTaxableEventList.CurrentIndex, 1);

    ChooseForms({});
    screen->PrintScreen();
    // With two events in the list, page 2 comes out twice even for the current form, and all five
    // titles carry the copy number, unlike those of SA101.
    EXPECT_EQ(Titles, (std::vector<QString>{
                          "SA102 - Smith 2002.tax - Page 1 - Copy 1",
                          "SA102 - Smith 2002.tax - Page 2 - Copy 1",
                          "SA102 - Smith 2002.tax - Page 2 - Copy 1",
                          "SA102 - Smith 2002.tax - Page 3 - Copy 1",
                          "SA102 - Smith 2002.tax - Page 4 - Copy 1",
                      }));
    EXPECT_EQ(screen->ItemPages()->ShownItem(), 1) << "printing puts the event shown back";

    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS")) {
        screen->resize(1100, 800);
        screen->grab().save(qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa102-screen.png");
    }
}

TEST_F(ItemPageScreensTest, TheMinistersScreenShowsItsTwoPages) {
    // The ministers' income is a single record and not a list, so there is no item to add first.
    Host.Doc.Income.Employment.MinistersOfReligion.MORIncome.NameOfChurch = "St Mary's";
    std::unique_ptr<TfSA101M> screen(CreateScreen<TfSA101M>(Host, nullptr));
    EXPECT_EQ(screen->FormName, "SA101M");
    EXPECT_EQ(screen->PageCount, 2);
    EXPECT_EQ(screen->PageValues(1)->Text(1), "St Mary's");
}

}  // namespace
