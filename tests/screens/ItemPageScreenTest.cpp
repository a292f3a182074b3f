// The page screens whose form repeats per item: the selector lists the
// form's items and moves the return's list, printing the current form
// prints the item shown, printing a selection prints every item as a copy,
// and neither moves what is shown or the list's current item.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>

#include "FakeHost.h"
#include "PageScreenFixture.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/ItemPages.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "screens/pages/SheetSink.h"
#include "screens/pages/f_SA103.h"
#include "screens/pages/f_SA104.h"
#include "tests/QtTestEnv.h"

namespace {

class ItemPageScreenTest : public TPageScreenFixture {};

void AddBusiness(TTaxDocument& D, const std::string& Name, double Turnover) {
    TBusinessList& list = D.Income.SelfEmployment.BusinessList;
    TBusiness& b = list.Count() == 1 && list[0]->BusinessDetails.Name.empty() ? *list[0] : *list.AddNew();
    b.BusinessDetails.Name = Name;
    b.BusinessIncome.Turnover = Turnover;
}

TEST_F(ItemPageScreenTest, TheSelectorShowsAndMovesToTheChosenBusiness) {
    TFakeHost host;
    AddBusiness(host.Doc, "Joinery", 8000);
    AddBusiness(host.Doc, "Window cleaning", 5000);
    TBusinessList& list = host.Doc.Income.SelfEmployment.BusinessList;
    list.CurrentIndex = 1;
    auto screen = Open<TfSA103>(host);
    ASSERT_NE(screen->cbItemList, nullptr);
    ASSERT_EQ(screen->cbItemList->count(), 2);
    EXPECT_EQ(screen->cbItemList->itemText(1), "Window cleaning");
    EXPECT_EQ(screen->cbItemList->currentIndex(), 0);
    EXPECT_EQ(list.CurrentIndex, 0) << "opening the form moves the list to its first business";
    screen->LoadControls();
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Joinery");

    screen->cbItemList->setCurrentIndex(1);
    EXPECT_EQ(list.CurrentIndex, 1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Window cleaning");

    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS")) {
        screen->resize(1100, 700);
        screen->grab().save(qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa103-screen.png");
    }

    // The current form prints the business shown; a selection prints each
    // business as a copy. Neither moves the business shown or the list.
    ChooseForms({});
    screen->PrintScreen();
    EXPECT_EQ(Titles, (std::vector<QString>{"SA103 - Smith 2002.tax - Page 1", "SA103 - Smith 2002.tax - Page 2",
                                            "SA103 - Smith 2002.tax - Page 3", "SA103 - Smith 2002.tax - Page 4"}));
    Titles.clear();
    ChooseForms({pfSA103});
    screen->PrintScreen();
    ASSERT_EQ(Titles.size(), 8u);
    EXPECT_EQ(Titles[0], "SA103 - Smith 2002.tax - Page 1 - Copy 1");
    EXPECT_EQ(Titles[7], "SA103 - Smith 2002.tax - Page 4 - Copy 2");
    EXPECT_EQ(list.CurrentIndex, 1);
    EXPECT_EQ(screen->cbItemList->currentIndex(), 1);
    EXPECT_EQ(screen->ItemPages()->ShownItem(), 1);
    screen->ShowPage(1, screen->KESTaxFormWindow1);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "Window cleaning");
}

TEST_F(ItemPageScreenTest, APartnershipFormWithNoneOfItsKindIsEmptyAndPrintsNothingFromTheSelection) {
    TFakeHost host;
    host.Doc.Income.PartnershipIncomeList[0]->Name = "Smith and Jones";
    host.Doc.Income.PartnershipIncomeList[0]->ShareOfProfit = 1000;
    auto full = Open<TfSA104F>(host);
    EXPECT_EQ(full->cbItemList->count(), 0);
    auto short_ = Open<TfSA104>(host);
    EXPECT_EQ(short_->cbItemList->count(), 1);
    ChooseForms({pfSA104F});
    full->PrintScreen();
    EXPECT_TRUE(Titles.empty());
}

}  // namespace
