// The rules of the pensions, property, other income and reliefs screens
// beyond their field tables: the boxes and cells that take a minus figure,
// the grids saved with their screens, the notes of two screens, and what
// the screens of incomes taken with their tax say of a tax beyond them.
#include <QTest>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/personal/ForeignScreens.h"
#include "screens/personal/LloydsScreens.h"
#include "screens/personal/OtherIncomeScreens.h"
#include "screens/personal/PensionScreens.h"
#include "screens/personal/PropertyScreens.h"
#include "screens/personal/SavingsScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

class TIncomeScreensTest : public ::testing::Test {
protected:
    TFakeHost Host;
    template <class T>
    std::unique_ptr<T> Open() {
        Host.Doc.Modified = false;
        return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
    }
};

// The editor a grid opens for a cell.
TNumericField* CellEditor(TItemGrid& Grid, int Col) {
    Grid.setCurrentCell(0, Col);
    const QModelIndex index = Grid.model()->index(0, Col);
    if (!Grid.indexWidget(index)) Grid.edit(index);
    return qobject_cast<TNumericField*>(Grid.indexWidget(index));
}

TEST_F(TIncomeScreensTest, MinusFiguresOnlyWhereTaxCanBeRefunded) {
    auto pensions = Open<TfPensions>();
    auto property = Open<TfOtherProperty>();
    struct TCase {
        const char* What;
        std::function<TNumericField*()> Field;
        const char* Typed;
        bool Accepted;
    };
    const TCase cases[] = {
        {"pension tax deducted", [&] { return CellEditor(*pensions->gridOtherPensions, 2); }, "-50.00", true},
        {"pension gross amount", [&] { return CellEditor(*pensions->gridOtherPensions, 1); }, "-50.00", false},
        {"pension overseas deduction", [&] { return CellEditor(*pensions->gridOtherPensions, 3); }, "-50.00", false},
        {"pension tax deducted, too low", [&] { return CellEditor(*pensions->gridOtherPensions, 2); }, "-10000000.00",
         false},
        {"other property tax deducted", [&] { return property->Fields.Get<TNumericField>("ovcnTaxDeducted"); },
         "-20.00", true},
        {"other property expenses", [&] { return property->Fields.Get<TNumericField>("ovcnExpRentRates"); }, "-20.00",
         false},
        {"other property tax deducted, too high",
         [&] { return property->Fields.Get<TNumericField>("ovcnTaxDeducted"); }, "10000000.00", false},
    };
    for (const TCase& c : cases) {
        TNumericField* field = c.Field();
        ASSERT_NE(field, nullptr) << c.What;
        EXPECT_EQ(field->Accepts(c.Typed), c.Accepted) << c.What << " " << c.Typed;
    }
}

TEST_F(TIncomeScreensTest, TheGridsAreSavedWithTheirScreens) {
    TOtherIncomeItemList& items = Host.Doc.Income.OtherIncome.OtherIncomeItemList;
    items.Items(0)->Name = "Royalties";
    items.Items(0)->GrossAmount = 1000;
    TCurrentPensionList& pensions = Host.Doc.Income.Pension.CurrentPensionList;
    pensions.Items(0)->NameOfPayer = "Scheme";
    pensions.Items(0)->Foreign = 1;
    {
        auto other = Open<TfOIOther>();
        EXPECT_EQ(other->gridOtherIncome->CellText(0, 0), "Royalties");
        EXPECT_FALSE(Host.Doc.Modified);
        other->gridOtherIncome->item(1, 0)->setText("Commission");
        EXPECT_TRUE(Host.Doc.Modified);
        other->gridOtherIncome->item(2, 3)->setText("35.00");   // no source: dropped
        EXPECT_EQ(items.Count(), 1);                             // the list waits for the save
        other->SaveControls();
        ASSERT_EQ(items.Count(), 2);
        EXPECT_EQ(items.Items(1)->Name, "Commission");
    }
    {
        auto screen = Open<TfPensions>();
        screen->SaveControls();
        EXPECT_FALSE(Host.Doc.Modified);
        ASSERT_EQ(pensions.Count(), 1);
        EXPECT_EQ(pensions.Items(0)->Foreign, 1);   // a visit keeps what no column shows
    }
}

TEST_F(TIncomeScreensTest, TheNotesOfTheHolidayLettingsAndTrustScreens) {
    TScriptedPrompts prompts;
    struct TCase {
        std::function<TKesButton*()> Button;
        TStringList* Note;
    };
    auto holiday = Open<TfFurnishedHoliday>();
    auto trusts = Open<TfOITrusts>();
    const TCase cases[] = {
        {[&] { return holiday->vrAddInfo; }, &Host.Doc.OtherInformation.OtherTaxMatters.AddInfo},
        {[&] { return trusts->vrAddInfo; }, &Host.Doc.Income.OtherIncome.EstAddInfo},
    };
    for (const TCase& c : cases) {
        *c.Note = {"old"};
        prompts.DialogScripts.push_back([](QDialog& D) {
            static_cast<TfDlgAddInfo&>(D).moAddInfo->setPlainText("a\nb\nc");
            return int(mrCancel);
        });
        c.Button()->click();
        EXPECT_EQ(*c.Note, TStringList{"old"});
        prompts.DialogScripts.push_back([](QDialog& D) {
            static_cast<TfDlgAddInfo&>(D).moAddInfo->setPlainText("a\nb\nc");
            static_cast<TfDlgAddInfo&>(D).vbOKClick();
            return int(mrOk);
        });
        c.Button()->click();
        EXPECT_EQ(*c.Note, (TStringList{"a", "b", "c"}));
    }
}

// A tax typed beyond the income entered with it (the tax alone, or a gross
// below it) is told as it is typed, under the grid or after the fields; an
// income worked out as net plus tax, a tax within its gross and a refund of
// tax are not.
TEST_F(TIncomeScreensTest, ATaxBeyondItsIncomeIsToldAsItIsTyped) {
    // Each case on a return of its own, on its screen.
    struct TOpened {
        TFakeHost Host;
        std::unique_ptr<TfTableScreen> Screen;
    };
    auto open = [](auto* Screen) {
        return [](TOpened& O) { O.Screen.reset(CreateScreen<std::remove_pointer_t<decltype(Screen)>>(O.Host, nullptr)); };
    };
    struct TGridCase {
        const char* What;
        std::function<void(TOpened&)> Open;
        TItemGrid* (*Grid)(TfTableScreen&);
        std::vector<std::pair<int, const char*>> Row;   // column, text
        bool Told;
    };
    const auto pensions = open(static_cast<TfPensions*>(nullptr));
    const auto other = open(static_cast<TfOIOther*>(nullptr));
    const auto life = open(static_cast<TfSILifeInsurance*>(nullptr));
    auto pensionGrid = [](TfTableScreen& S) { return static_cast<TfPensions&>(S).gridOtherPensions; };
    auto otherGrid = [](TfTableScreen& S) { return static_cast<TfOIOther&>(S).gridOtherIncome; };
    auto isaGrid = [](TfTableScreen& S) { return static_cast<TfSILifeInsurance&>(S).gridLifeInsuranceISA; };
    const auto foreign = open(static_cast<TfFIOther*>(nullptr));
    auto foreignGrid = [](TfTableScreen& S) { return S.findChild<TItemGrid*>("gridForeignPensions"); };
    const TGridCase grids[] = {
        {"a pension's tax alone", pensions, pensionGrid, {{0, "Scheme"}, {2, "22.01"}}, true},
        {"a pension's gross below its tax", pensions, pensionGrid, {{0, "Scheme"}, {1, "10.00"}, {2, "22.01"}}, true},
        {"a pension's tax within its gross", pensions, pensionGrid, {{0, "Scheme"}, {1, "100.03"}, {2, "22.01"}},
         false},
        {"a pension's refund of tax", pensions, pensionGrid, {{0, "Scheme"}, {2, "-50.00"}}, false},
        {"other income's gross below its tax", other, otherGrid, {{0, "Fees"}, {2, "22.01"}, {3, "10.00"}}, true},
        {"other income's net and tax", other, otherGrid, {{0, "Fees"}, {1, "78.02"}, {2, "22.01"}}, false},
        {"a void ISA's tax alone", life, isaGrid, {{0, "Policy"}, {2, "5.00"}}, true},
        // Taken as entered: a tax with no income at all is told.
        {"UK tax on a foreign pension of nothing", foreign, foreignGrid, {{0, "France"}, {3, "5.00"}}, true},
        {"UK tax on a foreign pension", foreign, foreignGrid, {{0, "France"}, {2, "100.00"}, {3, "5.00"}}, false},
    };
    for (const TGridCase& c : grids) {
        SCOPED_TRACE(c.What);
        TOpened o;
        c.Open(o);
        TItemGrid* grid = c.Grid(*o.Screen);
        QLabel* note = grid->NoteLabel(nullptr);
        EXPECT_TRUE(grid->TaxNote().isEmpty());
        for (const auto& [col, text] : c.Row) grid->item(0, col)->setText(text);
        EXPECT_EQ(!grid->TaxNote().isEmpty(), c.Told) << grid->TaxNote().toStdString();
        EXPECT_TRUE(note->text().contains(grid->TaxNote()));
        if (c.Told) {
            EXPECT_TRUE(grid->TaxNote().startsWith("Row 1: ")) << grid->TaxNote().toStdString();
            EXPECT_FALSE(note->isHidden());
        }
    }

    struct TFieldCase {
        const char* What;
        std::function<void(TOpened&)> Open;
        std::vector<std::pair<const char*, const char*>> Typed;   // control, text
        const char* Note;                                       // the note's name
        bool Told;
    };
    const auto benefits = open(static_cast<TfBenefits*>(nullptr));
    const auto savings = open(static_cast<TfSIInterestAndOther*>(nullptr));
    const auto lloyds = open(static_cast<TfLloydsInterest*>(nullptr));
    const auto property = open(static_cast<TfFIProperty*>(nullptr));
    const TFieldCase fields[] = {
        {"incapacity benefit's tax alone", benefits, {{"ovcnIncapacityTax", "22.01"}}, "lblTaxBeyond_ovcnIncapacityTax",
         true},
        {"incapacity benefit's tax within it", benefits,
         {{"ovcnIncapacityTax", "22.01"}, {"ovcnIncapacityGross", "100.03"}}, "lblTaxBeyond_ovcnIncapacityTax", false},
        {"other savings' gross below their tax", savings,
         {{"ovcnOtherTaxDeducted", "20.01"}, {"ovcnOtherGrossAmount", "20.00"}}, "lblTaxBeyond_ovcnOtherTaxDeducted",
         true},
        {"other savings' net and tax", savings, {{"ovcnOtherNetAmount", "80.02"}, {"ovcnOtherTaxDeducted", "20.01"}},
         "lblTaxBeyond_ovcnOtherTaxDeducted", false},
        {"Lloyd's other investment income's gross below its tax", lloyds,
         {{"ovcnLloydTaxDeducted", "20.01"}, {"ovcnLloydsAmountBeforeTax", "1.00"}}, "lblTaxBeyond_ovcnLloydTaxDeducted",
         true},
        {"UK tax on a property abroad without rents", property, {{"ovcnForPropUKTax", "5.00"}},
         "lblTaxBeyond_ovcnForPropUKTax", true},
        {"UK tax on a property abroad's rents", property,
         {{"ovcnForPropTotalRents", "100.00"}, {"ovcnForPropUKTax", "5.00"}}, "lblTaxBeyond_ovcnForPropUKTax", false},
    };
    for (const TFieldCase& c : fields) {
        SCOPED_TRACE(c.What);
        TOpened o;
        c.Open(o);
        auto* note = o.Screen->findChild<QLabel*>(c.Note);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isHidden());
        for (const auto& [control, text] : c.Typed) {
            auto* field = o.Screen->Fields.Get<TNumericField>(control);
            ASSERT_NE(field, nullptr) << control;
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        EXPECT_EQ(!note->isHidden(), c.Told) << note->text().toStdString();
        if (c.Told) {
            EXPECT_FALSE(note->text().isEmpty());
        }
    }
}

}  // namespace
