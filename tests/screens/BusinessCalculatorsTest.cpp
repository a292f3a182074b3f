// The calculators of the self-employment and Lloyd's screens, each opened
// from its button: the rows kept and their order, the totals shown and put
// into the boxes unrounded, a list longer than the rows shown, and Tab at
// the grid's last cell.
#include <QLabel>
#include <QTest>

#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "screens/Catalogue.h"
#include "screens/personal/BusinessScreens.h"
#include "screens/framework/GridCalculator.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// The list is filled on the first call and kept for the whole run, so every later call hands out
// the same pointers.
const std::vector<const TGridCalcInfo*>& Calculators() {
    static const std::vector<const TGridCalcInfo*> all = [] {
        std::vector<const TGridCalcInfo*> v;
        AddBusinessCalculators(v);
        return v;
    }();
    return all;
}

const QString kPound = QString::fromUtf8("\xC2\xA3");

// Each test here runs once for every calculator in the list, with GetParam() as its description.
// Host is declared before Screen, so the screen, which was made on Host, is destroyed first.
class TBusinessCalculatorTest : public ::testing::TestWithParam<const TGridCalcInfo*> {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    std::unique_ptr<TfEntryForm> Screen;
    TKesButton* Button = nullptr;

    void SetUp() override {
        // Screens are made one after another until one has a button with the object name the
        // calculator gives. A screen without it is destroyed at the end of its turn; the first
        // match is kept, and Button stays valid only as long as Screen does.
        for (const TTableScreenInfo& s : TableScreens()) {
            std::unique_ptr<TfEntryForm> screen(s.Make(Host, nullptr));
            if (auto* b = screen->findChild<TKesButton*>(Info().Button)) {
                Screen = std::move(screen);
                Button = b;
                break;
            }
        }
        // A fatal failure in SetUp keeps the test body from running, so no test clicks a null
        // Button.
        ASSERT_NE(Button, nullptr) << "no screen opens " << Info().ClassName;
        Host.Doc.Modified = false;
    }
    const TGridCalcInfo& Info() const { return *GetParam(); }
    int AmountColumn() const { return Info().Totals[0].Column; }
    TNumericField* Box(size_t Total) {
        return static_cast<TfTableScreen&>(*Screen).Fields.Get<TNumericField>(Info().Totals[Total].Opener);
    }
    TListBase& List() { return *Info().Grid.List.Reach(Host.Doc); }
    // Reads the first column of each stored row straight from the document, not from the grid.
    // That column must be a string field: std::get throws if the variant holds another type.
    std::vector<std::string> Names() {
        std::vector<std::string> v;
        for (int i = 0; i < List().Count(); ++i)
            v.push_back(*std::get<std::string*>(
                Info().Grid.Columns[0].Field.Get(Info().Grid.List.RootOf(Info().Grid.List.At(List(), i)))));
        return v;
    }
    // Runs the calculator with Script acting on it.
    void Run(std::function<void(TfGridCalculator&)> Script) {
        // The script is queued first because the click below opens the dialog and returns only
        // when it is finished. An empty queue afterwards shows that the dialog really was opened.
        // Script should end by pressing OK or Cancel, as the dialog's result is passed back from
        // here.
        Prompts.DialogScripts.push_back([Script](QDialog& D) {
            auto& calc = dynamic_cast<TfGridCalculator&>(D);
            Script(calc);
            return calc.result();
        });
        Button->click();
        ASSERT_TRUE(Prompts.DialogScripts.empty());
    }
};

TEST_P(TBusinessCalculatorTest, NamedRowsAreKeptInOrderAndShownTogetherNextTime) {
    Run([this](TfGridCalculator& calc) {
        EXPECT_EQ(calc.grid->CellText(0, 0), "");
        EXPECT_EQ(calc.TotalLabels[0]->text(), kPound + "0.00");
        Enter(*calc.grid, 0, 0, "First");
        Enter(*calc.grid, 0, AmountColumn(), "100.00");
        Enter(*calc.grid, 1, AmountColumn(), "50.00");   // no name: dropped
        Enter(*calc.grid, 2, 0, "Third");
        Enter(*calc.grid, 2, AmountColumn(), "0.25");
        // The unnamed row counts for nothing even while the dialog is open: 100.00 + 0.25 is
        // shown, not 150.25.
        EXPECT_EQ(calc.TotalLabels[0]->text(), kPound + "100.25");
        // Read before OK is pressed, so the named rows must already be in the document's list at
        // this point.
        EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Third"}));
        calc.vbOK->click();
    });
    EXPECT_DOUBLE_EQ(Box(0)->Value(), 100.25);
    Run([](TfGridCalculator& calc) {
        // The gap has closed up: "Third" was typed in grid row 2 but comes back in row 1, directly
        // after "First".
        EXPECT_EQ(calc.grid->CellText(0, 0), "First");
        EXPECT_EQ(calc.grid->CellText(1, 0), "Third");
        EXPECT_EQ(calc.grid->CellText(2, 0), "");
        calc.vbCancel->click();
    });
}

TEST_P(TBusinessCalculatorTest, OKHandsTheUnroundedSumsToTheBoxes) {
    Run([this](TfGridCalculator& calc) {
        Enter(*calc.grid, 0, 0, "One");
        Enter(*calc.grid, 1, 0, "Two");
        for (const TGridTotal& t : Info().Totals) {
            Enter(*calc.grid, 0, t.Column, "0.10");
            Enter(*calc.grid, 1, t.Column, "0.20");
        }
        calc.vbOK->click();
        // Added exactly, not as binary numbers (0.1 + 0.2 is 0.30000000000000004).
        for (double total : calc.Totals) EXPECT_EQ(total, 0.3);
    });
    for (size_t i = 0; i < Info().Totals.size(); ++i) EXPECT_EQ(Box(i)->text(), "0.30") << i;
}

TEST_P(TBusinessCalculatorTest, AListLongerThanTheRowsShownSurvivesOpeningAndOK) {
    // The list is emptied first, so that any row a new document starts with cannot disturb the
    // count of 160.
    const TGridList& l = Info().Grid.List;
    while (List().Count()) l.Extract(List(), 0);
    for (int i = 0; i < 160; ++i) {
        auto item = l.Make();
        // The raw pointer is used only to fill the fields; after that the item is moved into the
        // list, which takes over its ownership.
        void* root = l.RootOf(item.get());
        *std::get<std::string*>(Info().Grid.Columns[0].Field.Get(root)) = "Item " + std::to_string(i);
        *std::get<double*>(Info().Grid.Columns[static_cast<size_t>(AmountColumn())].Field.Get(root)) = 1;
        l.Append(List(), std::move(item));
    }
    Run([](TfGridCalculator& calc) {
        // The grid has to grow to hold the whole list, and may have spare rows beyond it. With 1
        // in each amount, the box must then show 160 after OK, which proves that no row was cut
        // off.
        EXPECT_GE(calc.grid->Rows(), 160);
        EXPECT_EQ(calc.grid->CellText(159, 0), "Item 159");
        calc.vbOK->click();
    });
    ASSERT_EQ(List().Count(), 160);
    EXPECT_EQ(Names().back(), "Item 159");
    EXPECT_EQ(Box(0)->Value(), 160);
}

TEST_P(TBusinessCalculatorTest, TabAtTheLastCellDoesNotWrap) {
    Run([this](TfGridCalculator& calc) {
        TItemGrid& g = *calc.grid;
        EXPECT_EQ(g.Rows(), Info().Grid.Rows);
        const int last = g.Rows() - 1, lastCol = g.ColumnCount() - 1;
        calc.show();
        g.setFocus();
        g.setCurrentCell(last, lastCol);
        QTest::keyClick(g.viewport(), Qt::Key_Tab);
        EXPECT_EQ(g.currentRow(), last);
        EXPECT_EQ(g.currentColumn(), lastCol);
        // A row above wraps to the first cell of the next.
        g.setCurrentCell(last - 1, lastCol);
        // The step is asked of NextCell directly, without a key press: from the last column of row
        // last - 1 it leads to column 0 of row last.
        EXPECT_EQ(g.NextCell(last - 1, lastCol, true), g.model()->index(last, 0));
        calc.vbCancel->click();
    });
}

INSTANTIATE_TEST_SUITE_P(Calculators, TBusinessCalculatorTest, ::testing::ValuesIn(Calculators()),
                         [](const ::testing::TestParamInfo<const TGridCalcInfo*>& Info) {
                             // The class name becomes part of the test's name, so it must be
                             // unique in the list and made of letters, digits and underscores, as
                             // GoogleTest demands.
                             return std::string(Info.param->ClassName);
                         });

}  // namespace
