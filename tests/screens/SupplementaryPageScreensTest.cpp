// The foreign and capital gains page screens: the overseas property
// selector, the copies long lists print on, and what the fills find for the
// user, told once after the fill or the print run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "FakeHost.h"
#include "PageScreenFixture.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/SA105.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "screens/pages/SheetSink.h"
#include "screens/pages/f_SA106.h"
#include "screens/pages/f_SA108.h"
#include "tests/QtTestEnv.h"

namespace {

// Land and property pages whose every fill finds the same problem.
struct TTroubledPages : TSA105Pages {
    using TSA105Pages::TSA105Pages;
    // The base fill runs first, then the same text is added whichever page was asked for, so a run
    // over two pages collects it twice. The tests count how often the user sees it.
    void FillPage(int Number, TPageValues& V) override {
        TSA105Pages::FillPage(Number, V);
        AddMessage("Something is missing");
    }
};

// The base FormCreate runs before the pages are replaced, so the form is already set up when
// SetPages takes ownership of the troubled ones. They are built on the form's own Document and the
// running engine, which must therefore exist before the form opens.
class TfTroubled : public TfTaxReturnForm {
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override {
        TfTaxReturnForm::FormCreate();
        SetPages(std::make_unique<TTroubledPages>(*Document, engine::Engine()));
    }
};

class SupplementaryPageScreensTest : public TPageScreenFixture {
protected:
    // Only prompts of kind "message" whose whole text matches are counted; each comparison adds 0
    // or 1.
    int Messages(const QString& Text) const {
        int n = 0;
        for (const auto& a : Prompts->Asked) n += a.Kind == "message" && a.Text == Text;
        return n;
    }
};

TEST_F(SupplementaryPageScreensTest, ThePropertySelectorMovesTheReturnAndPrintingKeepsWhatIsShown) {
    TFakeHost host;
    TForeignPropertyList& props = host.Doc.Income.Foreign.ForeignPropertyList;
    // The list already holds one property, so a single AddNew below makes the two entries the
    // selector must offer.
    props[0]->PropertyName = "Villa";
    props[0]->Country = "Spain";
    props[0]->Address = {"Calle 1"};
    TForeignProperty& flat = *props.AddNew();
    flat.PropertyName = "Flat";
    flat.Address = {"Rue 2"};
    // Set to the second property on purpose: the check for 0 after opening then shows that the
    // screen itself went back to the first.
    props.CurrentIndex = 1;
    TForeignSavingsList& savings = host.Doc.Income.Foreign.ForeignSavingsList;
    // Enough rows to overflow page 1 onto a second copy. The next loop runs to Count(), so rows
    // present before these twelve get a country too.
    for (int i = 0; i < 12; ++i) savings.AddNew();
    for (int i = 0; i < savings.Count(); ++i) savings[i]->Country = "X";
    auto screen = Open<TfSA106>(host);
    ASSERT_EQ(screen->cbItemList->count(), 2);
    EXPECT_EQ(props.CurrentIndex, 0);
    // Page 4 shows the address of the current property, each line ended by a carriage return and
    // line feed. Changing the selector must move CurrentIndex and refill the page already on show.
    screen->SpinEdit1->setValue(4);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Calle 1\r\n");
    screen->cbItemList->setCurrentIndex(1);
    EXPECT_EQ(props.CurrentIndex, 1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Rue 2\r\n");

    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS")) {
        screen->resize(1100, 700);
        screen->grab().save(qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa106-screen.png");
    }

    PrintCurrentForm();
    screen->PrintScreen();
    const QString file = "SA106 - Smith 2002.tax - Page ";
    // Page 1 has two copies for the long savings list and page 4 has two for the two properties,
    // the latter numbered 2 and 3. The order of the titles is checked as well as their number.
    EXPECT_EQ(Titles, (std::vector<QString>{file + "1 - Copy 1", file + "1 - Copy 2", file + "2 - Copy 1",
                                            file + "3 - Copy 1", file + "4 - Copy 2", file + "4 - Copy 3",
                                            file + "5 - Copy 1"}));
    // Printing goes through both properties, so the index must be back at the one the user had
    // selected.
    EXPECT_EQ(props.CurrentIndex, 1);
    screen->ShowPage(1, screen->KESTaxFormWindow1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "X") << "the first copy again";
    screen->ShowPage(4, screen->KESTaxFormWindow1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Rue 2\r\n");
}

TEST_F(SupplementaryPageScreensTest, WhatTheFillsFindIsToldOnceAfterTheFillAndOnceAfterPrinting) {
    TFakeHost host;
    auto screen = Open<TfTroubled>(host);
    // Opening may fill the screen more than once, so the count so far is the base and the later
    // checks look only at what is added to it.
    const int opened = Messages("Something is missing");
    EXPECT_GE(opened, 1);
    screen->LoadControls();
    EXPECT_EQ(Messages("Something is missing"), opened + 1) << "one for each fill of the screen";
    PrintCurrentForm();
    screen->PrintScreen();
    EXPECT_EQ(Titles.size(), 2u);
    // If opening gave 1 message, the reload makes it 2 and printing 3: the two printed pages each
    // add the text, but it is told once.
    EXPECT_EQ(Messages("Something is missing"), opened + 2) << "one for the print run of two pages";
}

TEST_F(SupplementaryPageScreensTest, CapitalGainsPagesPrintShadowPagesAfterTheSummary) {
    TFakeHost host;
    TCGTAssetList& assets = host.Doc.CapitalGains.CGTAssetList;
    assets[0]->Description = "Loss";
    assets[0]->TypeOfAsset = 3;
    assets[0]->GainLoss = -500;
    assets[0]->CloggedLoss = 1;
    auto screen = Open<TfSA108>(host);
    screen->LoadControls();
    PrintCurrentForm();
    screen->PrintScreen();
    const QString file = "SA108 - Smith 2002.tax - Page ";
    // An assertion rather than an expectation, because the indexes below reach Titles[8].
    ASSERT_EQ(Titles.size(), 9u);
    EXPECT_EQ(Titles[0], file + "1 - Copy 1");
    EXPECT_EQ(Titles[6], file + "7");
    EXPECT_EQ(Titles[7], file + "8");
    // Page 8 prints twice under one title, the summary and then the shadow page. On screen, page 8
    // must remain the summary, whose value 27 is empty.
    EXPECT_EQ(Titles[8], file + "8");
    screen->SpinEdit1->setValue(8);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(27), "") << "the screen shows the summary";
}

}  // namespace
