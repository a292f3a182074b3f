// The savings and foreign screens: the savings calculators drop unnamed
// rows and wrap only up to their last row; every in-screen grid keeps the
// fields no column shows, marks the return modified at the first keystroke
// and writes a long list back whole; new country rows claim relief; the
// capital gains grid is keyed by the foreign gain; foreign life insurance
// years stop at 127; the foreign property screen names, adds, chooses and
// deletes properties.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "controls/CpText.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "model/DocumentLoad.h"
#include "rtl/TextFile.h"
#include "screens/Catalogue.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/personal/ForeignScreens.h"
#include "screens/personal/SavingsScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// Looks the Id up in the screen catalogue and hands the caller sole ownership of the screen made
// for it. An Id with no entry gives null. The screen works on Host's document for as long as it
// lives, so tests declare the host before the screen.
std::unique_ptr<TfEntryForm> OpenScreen(TFakeHost& Host, int Id) {
    for (const TTableScreenInfo& s : TableScreens())
        if (s.Id == Id) return std::unique_ptr<TfEntryForm>(s.Make(Host, nullptr));
    return nullptr;
}

// ---- the calculators

class TSavingsCalculatorTest : public ::testing::TestWithParam<TGridCalcInfo> {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
};

// The scripted lambda plays the user inside the modal calculator: it checks the moves at the last
// rows, types one unnamed and one named row, then presses OK. What follows the click checks what
// reached the document and the screen.
TEST_P(TSavingsCalculatorTest, UnnamedRowsAreDroppedAndMovesWrapUpToTheLastRow) {
    const TGridCalcInfo& info = GetParam();
    std::unique_ptr<TfEntryForm> screen;
    TKesButton* button = nullptr;
    // The calculator's entry does not say which screen holds its button, so both are tried. The
    // loop stops with that screen still open; a screen without the button is destroyed when the
    // next one replaces it.
    for (int id : {6100, 6300}) {
        screen = OpenScreen(Host, id);
        if ((button = screen->findChild<TKesButton*>(info.Button))) break;
    }
    ASSERT_NE(button, nullptr);
    const int amount = info.Totals[0].Column;
    // Nothing in here runs until the button is clicked below. It captures by reference, so the
    // locals it uses must still be alive at that click.
    Prompts.DialogScripts.push_back([&](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        TItemGrid& grid = *calc.grid;
        const int rows = info.Grid.Rows, last = grid.ColumnCount() - 1;
        EXPECT_EQ(grid.rowCount(), rows);
        // With 10 rows and last column 3, moving on from (8, 3) wraps to (9, 0), but from (9, 3)
        // it stays on (9, 3).
        EXPECT_EQ(grid.NextCell(rows - 2, last, true), grid.model()->index(rows - 1, 0));
        EXPECT_EQ(grid.NextCell(rows - 1, last, true), grid.model()->index(rows - 1, last));
        // Row 0 gets an amount but no name, row 1 gets both, so 50 has to vanish and 20 has to
        // survive.
        Type(grid, 0, amount, "50.00");
        Type(grid, 1, 0, "Named");
        Type(grid, 1, amount, "20.00");
        calc.vbOK->click();
        return calc.result();
    });
    button->click();
    // An unused script would mean the calculator never opened and the expectations inside the
    // lambda never ran.
    ASSERT_TRUE(Prompts.DialogScripts.empty());
    TListBase* list = info.Grid.List.Reach(Host.Doc);
    ASSERT_EQ(list->Count(), 1);
    // Column getters take the untyped root pointer of an item, so the block from the list goes
    // through RootOf first. The named row was typed in row 1 but is item 0 now, because the row
    // above it was dropped.
    void* item = info.Grid.List.RootOf(info.Grid.List.At(*list, 0));
    EXPECT_EQ(*std::get<std::string*>(info.Grid.Columns[0].Field.Get(item)), "Named");
    // The total lands in the box that opens the calculator: 20, not the 70 that both rows would
    // add up to.
    auto* box = static_cast<TfTableScreen&>(*screen).Fields.Get<TNumericField>(info.Totals[0].Opener);
    EXPECT_EQ(box->Value(), 20);
}

// Test names come from ClassName, so each calculator needs a distinct one made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Savings, TSavingsCalculatorTest, ::testing::ValuesIn(SavingsCalculators()),
                         [](const ::testing::TestParamInfo<TGridCalcInfo>& Info) {
                             return std::string(Info.param.ClassName);
                         });

TEST(SavingsCalculators, KeepNetInterestFieldsNoColumnShows) {
    TFakeHost host;
    TScriptedPrompts prompts;
    // A new document's list already has a current item, which is filled here before the screen
    // opens.
    TInterestNet& item = *host.Doc.Income.Savings.Interest.InterestNetList.Current();
    item.ID = 4;
    item.Name = "Exeshire Building Society";
    item.InterestAfterTax = 80;
    item.TaxDeducted = 20;
    item.GrossAmountBeforeTax = 100;
    auto screen = OpenScreen(host, 6300);
    prompts.DialogScripts.push_back([](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        Type(*calc.grid, 0, 2, "88.00");
        calc.vbOK->click();
        return calc.result();
    });
    screen->findChild<TKesButton*>("vrMCIntNet")->click();
    // Fetched from the list again, so the checks hold whether the calculator edits the item in
    // place or replaces it. The gross stays 100 although 88 + 20 is 108: hidden fields are carried
    // over, not worked out anew.
    TInterestNet& saved = *host.Doc.Income.Savings.Interest.InterestNetList.Items(0);
    EXPECT_EQ(saved.InterestAfterTax, 88);
    EXPECT_EQ(saved.TaxDeducted, 20);
    EXPECT_EQ(saved.GrossAmountBeforeTax, 100);
    EXPECT_EQ(saved.ID, 4);
}

// ---- the grids on the screens

struct TGridCase {
    int Screen;
    const char* Grid;
    // The column whose value makes a row count as an item: the first one, except for capital
    // gains, where it is the foreign gain in column 2.
    int KeyColumn;
    // Fills the fields no column shows of the list's first item.
    void (*Hide)(TTaxDocument&);
    // Checks them after the screen saved.
    void (*Check)(TTaxDocument&);
};

// GoogleTest finds this by argument type and prints the grid's name for a failing case instead of
// raw bytes.
void PrintTo(const TGridCase& C, std::ostream* Os) { *Os << C.Grid; }

// These shortcuts expand to a parameter named D, so each lambda in the table must call its
// document that. They are undefined again right after it.
#define FOREIGN(list) D.Income.Foreign.list
#define OTHER(list) D.Income.Foreign.ForeignOtherIncome.list
#define LIFE(list) D.Income.Savings.LifeInsurance.list

// Each Hide sets a value that cannot be seen or typed in the grid, and its Check expects the same
// value after a save. A new grid needs a pair that uses one of its own unshown fields.
const TGridCase kGridCases[] = {
    {6200, "gridLifeInsurance", 0, [](TTaxDocument& D) { LIFE(LifeInsuranceGains).Current()->NotionalTax = 20; },
     [](TTaxDocument& D) { EXPECT_EQ(LIFE(LifeInsuranceGains).Items(0)->NotionalTax, 20); }},
    {6200, "gridLifeInsuranceNoTax", 0, [](TTaxDocument& D) { LIFE(LifeInsuranceGainsNoTax).Current()->ID = 7; },
     [](TTaxDocument& D) { EXPECT_EQ(LIFE(LifeInsuranceGainsNoTax).Items(0)->ID, 7); }},
    {6200, "gridLifeInsuranceISA", 0, [](TTaxDocument& D) { LIFE(LifeInsuranceISAs).Current()->ID = 7; },
     [](TTaxDocument& D) { EXPECT_EQ(LIFE(LifeInsuranceISAs).Items(0)->ID, 7); }},
    {6500, "gridForeignSavings", 0, [](TTaxDocument& D) { FOREIGN(ForeignSavingsList).Current()->UKTax = 15; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignSavingsList).Items(0)->UKTax, 15); }},
    {6500, "gridForeignDividends", 0, [](TTaxDocument& D) { FOREIGN(ForeignDividendList).Current()->UKTax = 15; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignDividendList).Items(0)->UKTax, 15); }},
    {6500, "gridForeignRemittanceDividends", 0,
     [](TTaxDocument& D) { FOREIGN(ForeignRemittanceDividendList).Current()->UKTax = 15; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignRemittanceDividendList).Items(0)->UKTax, 15); }},
    {6700, "gridForeignTrustIncome", 0,
     [](TTaxDocument& D) {
         FOREIGN(ForeignTrustIncomeList).Current()->UKTax = 15;
         FOREIGN(ForeignTrustIncomeList).Current()->Unremittable = 1;
     },
     [](TTaxDocument& D) {
         EXPECT_EQ(FOREIGN(ForeignTrustIncomeList).Items(0)->UKTax, 15);
         EXPECT_EQ(FOREIGN(ForeignTrustIncomeList).Items(0)->Unremittable, 1);
     }},
    {6700, "gridForeignTrustOtherIncome", 0,
     [](TTaxDocument& D) { FOREIGN(ForeignTrustOtherIncomeList).Current()->Unremittable = 1; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignTrustOtherIncomeList).Items(0)->Unremittable, 1); }},
    {6800, "gridForeignPensions", 0, [](TTaxDocument& D) { OTHER(ForeignOtherIncomePensionList).Current()->ID = 7; },
     [](TTaxDocument& D) { EXPECT_EQ(OTHER(ForeignOtherIncomePensionList).Items(0)->ID, 7); }},
    {6800, "gridForeignBenefits", 0,
     [](TTaxDocument& D) { OTHER(ForeignOtherIncomeSocialSecurityBenefitList).Current()->UKTax = 15; },
     [](TTaxDocument& D) { EXPECT_EQ(OTHER(ForeignOtherIncomeSocialSecurityBenefitList).Items(0)->UKTax, 15); }},
    {6800, "gridFOLifeInsurance", 0, [](TTaxDocument& D) { OTHER(ForeignOtherIncomeLifeInsList).Current()->ID = 7; },
     [](TTaxDocument& D) { EXPECT_EQ(OTHER(ForeignOtherIncomeLifeInsList).Items(0)->ID, 7); }},
    {6900, "gridForeignTaxCredits", 0, [](TTaxDocument& D) { FOREIGN(ForeignTaxCreditList).Current()->Unremittable = 1; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignTaxCreditList).Items(0)->Unremittable, 1); }},
    {6900, "gridForeignTaxCreditsCG", 2, [](TTaxDocument& D) { FOREIGN(ForeignTaxCreditCGList).Current()->ID = 7; },
     [](TTaxDocument& D) { EXPECT_EQ(FOREIGN(ForeignTaxCreditCGList).Items(0)->ID, 7); }},
};

#undef FOREIGN
#undef OTHER
#undef LIFE

// Drives any grid through its own configuration, so one test body serves lists of different item
// types. Open must run first, since List and Key read the Grid pointer it sets.
class TScreenGridTest : public ::testing::TestWithParam<TGridCase> {
protected:
    TFakeHost Host;
    std::unique_ptr<TfEntryForm> Screen;
    TItemGrid* Grid = nullptr;

    void Open() {
        Screen = OpenScreen(Host, GetParam().Screen);
        ASSERT_NE(Screen, nullptr);
        Grid = Screen->findChild<TItemGrid*>(GetParam().Grid);
        ASSERT_NE(Grid, nullptr);
    }
    const TGridList& List() const { return Grid->Config.List; }
    const TItemColumn& Key() const { return Grid->Config.Columns[static_cast<size_t>(GetParam().KeyColumn)]; }
    // Gives an item its key: "Item n", or n + 1 pounds of foreign gain.
    void SetKey(TBlock* Item, int N) const {
        // The field is a variant of pointers. Text and double keys are handled; a key column of
        // another type would make std::get throw.
        const TValueRef field = Key().Field.Get(List().RootOf(Item));
        if (auto* s = std::get_if<std::string*>(&field))
            **s = "Item " + std::to_string(N);
        else
            *std::get<double*>(field) = N + 1;
    }
    // Takes the document as a parameter so that it can read one loaded back from text as well as
    // the host's. Amounts are cut to whole pounds, so 900.00 reads as "900".
    std::string KeyOf(TTaxDocument& Doc, int I) const {
        TListBase* list = List().Reach(Doc);
        const TValueRef field = Key().Field.Get(List().RootOf(List().At(*list, I)));
        if (auto* s = std::get_if<std::string*>(&field)) return **s;
        return std::to_string(static_cast<int>(*std::get<double*>(field)));
    }
};

TEST_P(TScreenGridTest, EditingKeepsTheFieldsNoColumnShows) {
    Open();
    SetKey(List().At(*List().Reach(Host.Doc), 0), 1);
    GetParam().Hide(Host.Doc);
    // The screen was made before the item was filled, so it has to load again to show the key and
    // pick up the hidden value.
    Screen->LoadControls();
    // Cleared just before typing, so that only the keystroke can set it.
    Host.Doc.Modified = false;
    const bool text = Key().Kind == TColumnKind::Text;
    Type(*Grid, 0, GetParam().KeyColumn, text ? "Edited" : "900.00");
    EXPECT_TRUE(Host.Doc.Modified) << "a keystroke in a cell marks the return modified";
    Screen->SaveControls();
    ASSERT_EQ(List().Reach(Host.Doc)->Count(), 1);
    EXPECT_EQ(KeyOf(Host.Doc, 0), text ? "Edited" : "900");
    GetParam().Check(Host.Doc);
}

TEST_P(TScreenGridTest, ALongListSurvivesSaveWriteAndRead) {
    Open();
    TListBase* list = List().Reach(Host.Doc);
    SetKey(List().At(*list, 0), 0);
    // The list already holds item 0, so 59 more bring it to 60.
    for (int i = 1; i < 60; ++i) {
        std::unique_ptr<TBlock> item = List().Make();
        SetKey(item.get(), i);
        List().Append(*list, std::move(item));
    }
    Screen->LoadControls();
    // Filling the controls from the document must not count as an edit.
    EXPECT_FALSE(Host.Doc.Modified);
    EXPECT_EQ(Grid->rowCount(), 60);
    Screen->SaveControls();
    rtl::TTextWriter writer;
    Host.Doc.WriteText(writer);
    // Reads into a separate document, so the keys compared below come from the written text and
    // not from the list in memory. Comparing by index also checks the order.
    TLoadResult read = LoadTaxDocumentText(writer.Text());
    ASSERT_TRUE(read.Ok()) << read.Message;
    ASSERT_EQ(List().Reach(*read.Document)->Count(), 60);
    for (int i = 0; i < 60; ++i) {
        std::string expected = Key().Kind == TColumnKind::Text ? "Item " + std::to_string(i) : std::to_string(i + 1);
        EXPECT_EQ(KeyOf(*read.Document, i), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, TScreenGridTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<TGridCase>& Info) { return std::string(Info.param.Grid); });

TEST(ForeignGrids, ANewCountryRowClaimsRelief) {
    TFakeHost host;
    auto screen = OpenScreen(host, 6500);
    auto* grid = screen->findChild<TItemGrid*>("gridForeignSavings");
    // Row 0 shows the empty item a new list holds, row 1 no item at all.
    EXPECT_FALSE(grid->CellChecked(0, 5)) << "an empty row claims nothing";
    EXPECT_FALSE(grid->CellChecked(1, 5));
    Type(*grid, 1, 0, "Norway");
    EXPECT_TRUE(grid->CellChecked(1, 5)) << "the row's first entry ticks the claim";
    EXPECT_FALSE(grid->CellChecked(0, 5));
    // A tick cleared before anything else is typed stays clear.
    grid->setFocus();
    grid->setCurrentCell(2, 5);
    // The first Space ticks the empty row and the second clears it. The row has been touched by
    // then, so typing a country no longer ticks it.
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(grid->CellChecked(2, 5));
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_FALSE(grid->CellChecked(2, 5));
    Type(*grid, 2, 0, "Spain");
    EXPECT_FALSE(grid->CellChecked(2, 5));
    screen->SaveControls();
    TForeignSavingsList& list = host.Doc.Income.Foreign.ForeignSavingsList;
    // The empty row 0 is dropped, so rows 1 and 2 become items 0 and 1.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->Country, "Norway");
    EXPECT_EQ(list.Items(0)->ClaimingRelief, 1);
    EXPECT_EQ(list.Items(1)->Country, "Spain");
    EXPECT_EQ(list.Items(1)->ClaimingRelief, 0);

    // Loaded again: the items show their own ticks, the empty rows none.
    screen->LoadControls();
    EXPECT_TRUE(grid->CellChecked(0, 5));
    EXPECT_FALSE(grid->CellChecked(1, 5));
    EXPECT_FALSE(grid->CellChecked(2, 5));
    // Row 2 had its tick cleared before, but loading forgets that: it is a fresh row and its first
    // entry claims relief again.
    Type(*grid, 2, 0, "Italy");
    EXPECT_TRUE(grid->CellChecked(2, 5));
}

TEST(ForeignGrids, ACapitalGainIsKeptByItsForeignAmount) {
    TFakeHost host;
    auto screen = OpenScreen(host, 6900);
    auto* grid = screen->findChild<TItemGrid*>("gridForeignTaxCreditsCG");
    EXPECT_FALSE(grid->CellChecked(0, 5));
    Type(*grid, 0, 0, "1000.00");   // a UK gain only
    Type(*grid, 1, 2, "400.00");    // a foreign gain only
    screen->SaveControls();
    TForeignTaxCreditCGList& list = host.Doc.Income.Foreign.ForeignTaxCreditCGList;
    // Row 0 has no foreign gain and goes, even with 1000 in its UK column; row 1 becomes the only
    // item.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->AmountOfGainUK, 0);
    EXPECT_EQ(list.Items(0)->AmountOfGainForeign, 400);
    EXPECT_EQ(list.Items(0)->ClaimingRelief, 1);
}

// Years past 127 are refused whole, never cut to fewer years.
TEST(ForeignGrids, YearsOfAForeignPolicyStopAt127) {
    TFakeHost host;
    TScriptedPrompts prompts;
    prompts.MessageAnswers = {mrOk};
    auto screen = OpenScreen(host, 6800);
    auto* grid = screen->findChild<TItemGrid*>("gridFOLifeInsurance");
    Type(*grid, 0, 0, "Policy A");
    Type(*grid, 0, 3, "12");
    // Refused with a message, and the cell goes back to the 12 entered before it.
    Type(*grid, 0, 3, "200");
    // Lets pending events run before the messages are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0].Text, "Enter a whole number from 0 to 127.");
    Type(*grid, 1, 0, "Policy B");
    // The highest value allowed goes in without a second message.
    Type(*grid, 1, 3, "127");
    screen->SaveControls();
    TForeignOtherIncomeLifeInsList& list = host.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->NumberOfYears, 12) << "the years it held";
    EXPECT_EQ(list.Items(1)->NumberOfYears, 127);
    EXPECT_EQ(prompts.Unexpected, 0);
}

TEST(ForeignGrids, TheOmittedIncomeCaptionTogglesTheTick) {
    TFakeHost host;
    auto screen = OpenScreen(host, 6700);
    auto& table = static_cast<TfTableScreen&>(*screen);
    screen->show();
    QTest::mouseClick(table.Fields.Label("vcbOmittedIncome"), Qt::LeftButton);
    EXPECT_TRUE(table.Fields.Get<QCheckBox>("vcbOmittedIncome")->isChecked());
    // The click alone marks the return modified; the value reaches the document with SaveControls.
    EXPECT_TRUE(host.Doc.Modified);
    screen->SaveControls();
    EXPECT_EQ(host.Doc.Income.Foreign.ForeignOtherIncome.OmittedIncome, 1);
}

// ---- foreign property

class TForeignPropertyTest : public ::testing::Test {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    // Bound to the list inside Host, so Host must stay declared above it. Screen comes last and is
    // therefore destroyed while the document still exists.
    TForeignPropertyList& Properties = Host.Doc.Income.Foreign.ForeignPropertyList;
    std::unique_ptr<TfEntryForm> Screen;
    QComboBox* Selector() { return Screen->findChild<QComboBox*>("cbForProperty"); }
    // The flag is global, so it is reset on both sides of each test to keep one test's choice from
    // reaching another.
    void SetUp() override { ShowAddItemWarning = true; }
    void TearDown() override { ShowAddItemWarning = true; }
};

TEST_F(TForeignPropertyTest, ANameTypedThenAddIsStoredBeforeTheNewProperty) {
    Screen = OpenScreen(Host, 6600);
    Screen->show();
    QTest::keyClicks(Selector()->lineEdit(), "Villa Soleil");
    // Confirms the dialog that adding a property brings up while the warning flag is on.
    Prompts.DialogScripts.push_back([](QDialog&) { return int(mrOk); });
    Screen->findChild<TKesButton*>("vrAddProperty")->click();
    ASSERT_EQ(Properties.Count(), 2);
    // The typed name was still only in the selector when Add was clicked; it must go to item 0
    // before item 1 becomes current.
    EXPECT_EQ(Properties.Items(0)->PropertyName, "Villa Soleil");
    EXPECT_EQ(Properties.CurrentIndex, 1);
    EXPECT_EQ(Selector()->count(), 2);
    EXPECT_EQ(Selector()->itemText(0), "Villa Soleil");
}

TEST_F(TForeignPropertyTest, ChoosingAnotherPropertyStoresTheFirstAndMarksModified) {
    Properties.Current()->PropertyName = "First";
    Properties.Current()->Country = "France";
    Properties.AddNew()->PropertyName = "Second";
    // Puts the first property back as the current one, so the screen opens on it.
    Properties.CurrentIndex = 0;
    Screen = OpenScreen(Host, 6600);
    EXPECT_FALSE(Host.Doc.Modified);
    auto& table = static_cast<TfTableScreen&>(*Screen);
    table.Fields.Get<TNumericField>("ovcnForPropTotalRents")->SetValue(500);
    Selector()->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit Selector()->activated(1);
    EXPECT_EQ(Properties.CurrentIndex, 1);
    EXPECT_EQ(Properties.Items(0)->TotalRentsEtAlia, 500);
    // The second property has no country; "France" here would mean the boxes still showed the
    // first one.
    EXPECT_EQ(table.Fields.Get<QLineEdit>("edForPropCountry")->text(), "");
    EXPECT_TRUE(Host.Doc.Modified);
}

TEST_F(TForeignPropertyTest, DeletingTheOnlyPropertyLeavesAnEmptyOne) {
    Properties.Current()->PropertyName = "Only";
    Properties.Current()->Country = "Spain";
    Host.Doc.Income.Foreign.AddInfoForeignProperty = {"kept"};
    Screen = OpenScreen(Host, 6600);
    Prompts.MessageAnswers = {mrYes};
    Screen->findChild<TKesButton*>("vrDeleteProperty")->click();
    // The list never ends up without an item: deleting the last property leaves a blank one in its
    // place.
    ASSERT_EQ(Properties.Count(), 1);
    EXPECT_EQ(Properties.Items(0)->PropertyName, "");
    EXPECT_EQ(Properties.Items(0)->Country, "");
    EXPECT_TRUE(Host.Doc.Modified);
    // The additional information belongs to the foreign pages as a whole, not to one property, so
    // the deletion leaves it alone.
    EXPECT_EQ(Host.Doc.Income.Foreign.AddInfoForeignProperty, TStringList{"kept"});
}

}  // namespace
