// The rules of the pensions, property, other income and reliefs screens
// beyond their field tables: the boxes and cells that take a minus figure,
// the grids saved with their screens, and the notes of two screens.
#include <QTest>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/personal/OtherIncomeScreens.h"
#include "screens/personal/PensionScreens.h"
#include "screens/personal/PropertyScreens.h"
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

}  // namespace
