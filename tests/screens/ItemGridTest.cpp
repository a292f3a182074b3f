// The item grid over two configurations, the pensions screen's grid (a list
// it owns whole, with fields no column shows) and a trust calculator's grid
// (the items of one kind of a list shared by four calculators): loading,
// writing back, the rows kept and dropped, the order of kinds, long lists,
// the fields no column shows, the cursor's moves and the printed report.
#include <QTest>

#include "controls/FakePrompts.h"
#include "screens/framework/GridCalculator.h"
#include "screens/personal/OtherIncomeScreens.h"
#include "screens/personal/PensionScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// Each entry joins name and rate, as in "Basic B/1", so a single vector comparison checks the
// names, the kinds and the order of the whole list. An empty item of rate 1 shows up as "/1".
std::vector<std::string> Names(const TTrustList& L) {
    std::vector<std::string> v;
    for (int i = 0; i < L.Count(); ++i) v.push_back(L.Items(i)->Name + "/" + std::to_string(L.Items(i)->BasicRate));
    return v;
}

std::vector<std::string> Payers(const TCurrentPensionList& L) {
    std::vector<std::string> v;
    for (int i = 0; i < L.Count(); ++i) v.push_back(L.Items(i)->NameOfPayer);
    return v;
}

// Each test gets its own fixture and so its own Host. The cases looped over inside one test share
// it, which is why that loop resets the lists itself.
class TItemGridTest : public ::testing::Test {
public:
    // Must stay declared ahead of Pensions and Trusts: members are initialised in order of
    // declaration, and both references are bound to lists inside this host's document.
    TFakeHost Host;
    TCurrentPensionList& Pensions = Host.Doc.Income.Pension.CurrentPensionList;
    TTrustList& Trusts = Host.Doc.Income.OtherIncome.TrustList;
    // The basic-rate trusts calculator's grid: the trusts whose BasicRate is 1.
    const TItemGridConfig& TrustGrid = TrustCalculators().front().Grid;

    // Gives a grid shown on screen and filled from the document as it stands at the call, so the
    // lists must be prepared first. The grid has no Qt parent, which leaves the returned pointer
    // as its only owner.
    std::unique_ptr<TItemGrid> Grid(const TItemGridConfig& Config) {
        auto g = std::make_unique<TItemGrid>(nullptr, Config);
        g->resize(600, 400);
        g->show();
        g->LoadRows(Host.Doc);
        return g;
    }
    void AddTrust(const char* Name, int Rate, double Income = 10) {
        // The first call fills the single unnamed item of a fresh list instead of leaving it in
        // front of the added ones; later calls append. Items(0) is read before the count, so the
        // list must hold at least one item.
        TTrust* t = Trusts.Items(0)->Name.empty() && Trusts.Count() == 1 ? Trusts.Items(0) : Trusts.AddNew();
        t->Name = Name;
        t->BasicRate = Rate;
        t->IncomeReceived = Income;
    }
};

// Every case runs the same way: reset both lists, Prepare the document, open the grid, Edit with a
// save on each cell exit, save once more, then Check the document. An ASSERT inside a lambda
// leaves only that lambda, so the remaining cases still run.
TEST_F(TItemGridTest, WritingBackTheRows) {
    struct TCase {
        const char* What;
        std::function<void(TItemGridTest&)> Prepare;
        const TItemGridConfig* Config;
        std::function<void(TItemGrid&)> Edit;
        std::function<void(TItemGridTest&, TItemGrid&)> Check;
    };
    const TCase cases[] = {
        {"rows 1 and 3 give two items, shown in rows 1 and 2 when opened again", [](TItemGridTest&) {},
         &TfPensions::GridConfig,
         [](TItemGrid& g) {
             Enter(g, 0, 0, "First payer");
             Enter(g, 0, 1, "100.00");
             // Rows count from 0 here but from 1 in the case's title. Index 1 is left blank, so
             // "Third payer" is saved as the second item and comes back at index 1.
             Enter(g, 2, 0, "Third payer");
             Enter(g, 2, 2, "-5.00");
         },
         [](TItemGridTest& t, TItemGrid&) {
             EXPECT_EQ(Payers(t.Pensions), (std::vector<std::string>{"First payer", "Third payer"}));
             EXPECT_EQ(t.Pensions.Items(1)->TaxDeducted, -5);
             auto again = t.Grid(TfPensions::GridConfig);
             EXPECT_EQ(again->CellText(1, 0), "Third payer");
             EXPECT_EQ(again->CellText(1, 2), "-5.00");
             EXPECT_EQ(again->CellText(2, 0), "");
         }},
        {"a row without a name is dropped with its amounts", [](TItemGridTest&) {}, &TfPensions::GridConfig,
         [](TItemGrid& g) {
             Enter(g, 0, 0, "Named");
             // Only the amount is typed in this row; without a name, 250.00 must not produce an
             // item.
             Enter(g, 1, 1, "250.00");
         },
         [](TItemGridTest& t, TItemGrid&) { EXPECT_EQ(Payers(t.Pensions), std::vector<std::string>{"Named"}); }},
        {"an emptied list keeps one empty item",
         [](TItemGridTest& t) {
             t.Pensions.Items(0)->NameOfPayer = "Only";
             t.Pensions.AddNew()->NameOfPayer = "Second";
         },
         &TfPensions::GridConfig,
         [](TItemGrid& g) {
             Enter(g, 0, 0, "");
             Enter(g, 1, 0, "");
         },
         [](TItemGridTest& t, TItemGrid&) {
             ASSERT_EQ(t.Pensions.Count(), 1);
             EXPECT_EQ(t.Pensions.Items(0)->NameOfPayer, "");
             EXPECT_EQ(t.Pensions.Items(0)->GrossAmount, 0);
         }},
        {"a kind's items follow the other kinds, in row order",
         [](TItemGridTest& t) {
             t.AddTrust("Basic A", 1);
             t.AddTrust("Trusts X", 2);
             t.AddTrust("Basic B", 1);
             t.AddTrust("Lower Y", 0);
         },
         &TrustCalculators().front().Grid,
         [](TItemGrid& g) {
             EXPECT_EQ(g.CellText(0, 0), "Basic A");
             EXPECT_EQ(g.CellText(1, 0), "Basic B");
             Enter(g, 0, 0, "Basic A2");
             // Row 2 lies below the two trusts loaded. Its new item must take the grid's rate of 1
             // by itself, since the test types nothing but the name.
             Enter(g, 2, 0, "Basic C");
         },
         [](TItemGridTest& t, TItemGrid&) {
             EXPECT_EQ(Names(t.Trusts), (std::vector<std::string>{"Trusts X/2", "Lower Y/0", "Basic A2/1", "Basic B/1",
                                                                   "Basic C/1"}));
         }},
        {"a kind left with no item gets one empty item of the kind",
         [](TItemGridTest& t) {
             t.AddTrust("Basic A", 1);
             t.AddTrust("Trusts X", 2);
         },
         &TrustCalculators().front().Grid, [](TItemGrid& g) { Enter(g, 0, 0, ""); },
         [](TItemGridTest& t, TItemGrid&) {
             EXPECT_EQ(Names(t.Trusts), (std::vector<std::string>{"Trusts X/2", "/1"}));
         }},
        {"a 60-item list is shown whole and written back whole",
         [](TItemGridTest& t) {
             // i % 2 gives 30 trusts of rate 0 and 30 of rate 1. Income equals the index, so the
             // incomes can be summed later to find a lost one.
             for (int i = 0; i < 60; ++i) t.AddTrust(("Trust " + std::to_string(i)).c_str(), i % 2, i);
         },
         &TrustCalculators().front().Grid,
         [](TItemGrid& g) {
             EXPECT_EQ(g.Rows(), 49);   // 30 of the kind fit the 49 rows
         },
         [](TItemGridTest& t, TItemGrid&) {
             EXPECT_EQ(t.Trusts.Count(), 60);
             // With all 60 trusts of one kind, the list outgrows the usual 49 rows and the second
             // grid has to lengthen itself.
             for (int i = 0; i < 60; ++i) t.Trusts.Items(i)->BasicRate = 1;
             auto all = t.Grid(t.TrustGrid);
             EXPECT_EQ(all->Rows(), 60);
             EXPECT_EQ(all->rowCount(), 60);
             EXPECT_EQ(all->CellText(59, 0), QString::fromStdString(t.Trusts.Items(59)->Name));
             all->SaveRows(t.Host.Doc);
             ASSERT_EQ(t.Trusts.Count(), 60);
             double sum = 0;
             for (int i = 0; i < 60; ++i) sum += t.Trusts.Items(i)->IncomeReceived;
             // 0 + 1 + ... + 59 is 1770. The equal count alone would miss items that were kept but
             // blanked, for instance those past row 49.
             EXPECT_EQ(sum, 59 * 60 / 2);
         }},
        {"fields no column shows and the item's ID survive, also through a row cleared and named again",
         [](TItemGridTest& t) {
             TCurrentPension& p = *t.Pensions.Items(0);
             p.ID = 7;
             p.NameOfPayer = "Scheme";
             p.AddressOfPayer = "1 High Street";
             p.Foreign = 1;
             p.NetAmount = 880;
             p.GrossAmount = 1100;
         },
         &TfPensions::GridConfig,
         [](TItemGrid& g) {
             Enter(g, 0, 1, "1200.00");
             // A save while the name is blank drops the item from the list, yet naming the row
             // again must bring back its ID, address and the 1200.00 typed before.
             Enter(g, 0, 0, "");
             Enter(g, 0, 0, "Scheme renamed");
         },
         [](TItemGridTest& t, TItemGrid&) {
             ASSERT_EQ(t.Pensions.Count(), 1);
             const TCurrentPension& p = *t.Pensions.Items(0);
             EXPECT_EQ(p.ID, 7);
             EXPECT_EQ(p.NameOfPayer, "Scheme renamed");
             EXPECT_EQ(p.AddressOfPayer, "1 High Street");
             EXPECT_EQ(p.Foreign, 1);
             EXPECT_EQ(p.NetAmount, 880);
             EXPECT_EQ(p.GrossAmount, 1200);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Host.Doc.Income.Pension.CurrentPensionList.Reset();
        Host.Doc.Income.OtherIncome.TrustList.Reset();
        c.Prepare(*this);
        auto grid = Grid(*c.Config);
        // Each cell left writes the rows back, as a calculator's cells do.
        QObject::connect(grid.get(), &TEntryGrid::CellExit, grid.get(), [this, g = grid.get()] { g->SaveRows(Host.Doc); });
        c.Edit(*grid);
        // Covers an edit whose cell was never left, and the case that types nothing at all.
        grid->SaveRows(Host.Doc);
        // Another grid opened by the check must not meet this one's writing.
        QObject::disconnect(grid.get(), &TEntryGrid::CellExit, nullptr, nullptr);
        c.Check(*this, *grid);
    }
}

TEST_F(TItemGridTest, TheCursorWrapsBetweenRowsUpToTheLastRowShown) {
    auto grid = Grid(TfPensions::GridConfig);
    // The table below relies on 49 being the last row, so a different row count stops the test
    // here.
    ASSERT_EQ(grid->rowCount(), 49);
    struct TCase {
        int Row, Col;   // grid rows from 1, as the user counts them
        Qt::Key Key;
        bool InEditor;  // Tab and Enter come from the cell's editor
        int ToRow, ToCol;
    };
    // Columns run from 0 to 3. Right from 48,3 wraps to 49,0 and Left from 2,0 wraps back to 1,3,
    // while the first and last cells hold the cursor. Return moves along the row as Tab does, from
    // 5,1 to 5,2.
    const TCase cases[] = {
        {48, 3, Qt::Key_Right, false, 49, 0}, {49, 3, Qt::Key_Right, false, 49, 3},
        {1, 0, Qt::Key_Left, false, 1, 0},    {2, 0, Qt::Key_Left, false, 1, 3},
        {5, 1, Qt::Key_Right, false, 5, 2},   {5, 3, Qt::Key_Tab, true, 6, 0},
        {5, 1, Qt::Key_Return, true, 5, 2},   {49, 3, Qt::Key_Tab, true, 49, 3},
    };
    for (const TCase& c : cases) {
        grid->setCurrentCell(c.Row - 1, c.Col);
        if (c.InEditor) {
            const QModelIndex index = grid->currentIndex();
            // An editor may already be open on the cell; a new one is started only when there is
            // none.
            if (!grid->indexWidget(index)) grid->edit(index);
            ASSERT_NE(grid->indexWidget(index), nullptr);
            QTest::keyClick(grid->indexWidget(index), c.Key);
        } else {
            // Closes an editor left over from an earlier case, so that the key acts on the grid
            // itself.
            grid->EndEditing();
            QTest::keyClick(grid.get(), c.Key);
        }
        EXPECT_EQ(grid->currentRow() + 1, c.ToRow) << c.Row << "," << c.Col << " key " << c.Key;
        EXPECT_EQ(grid->currentColumn(), c.ToCol) << c.Row << "," << c.Col << " key " << c.Key;
    }
}

TEST_F(TItemGridTest, TypedCellsReachTheRowsAndARefusedMinusStaysOut) {
    TScriptedPrompts prompts;
    // One answer for the one message expected, the refusal of the negative gross amount.
    prompts.MessageAnswers = {mrOk};
    auto grid = Grid(TfPensions::GridConfig);
    grid->ApplyRanges();
    Type(*grid, 0, 0, "Works scheme");
    Type(*grid, 0, 1, "-50.00");   // refused whole: a gross amount is never negative
    QCoreApplication::processEvents();
    Type(*grid, 0, 2, "-50.00");   // accepted: a refund of tax
    grid->SaveRows(Host.Doc);
    ASSERT_EQ(Pensions.Count(), 1);
    EXPECT_EQ(Pensions.Items(0)->NameOfPayer, "Works scheme");
    EXPECT_EQ(Pensions.Items(0)->GrossAmount, 0) << "never the figure without its minus";
    EXPECT_EQ(Pensions.Items(0)->TaxDeducted, -50);
    // The count also shows that the negative tax figure was accepted without a message.
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_TRUE(prompts.Asked[0].Text.startsWith("Enter an amount from 0.00")) << prompts.Asked[0].Text.toStdString();
}

TEST_F(TItemGridTest, TheReportLeavesOutRowsWithoutAName) {
    TScriptedPrompts prompts;
    Trusts.Items(0)->Name = "One";
    Trusts.Items(0)->BasicRate = 1;
    // The blank name sits between named trusts and carries an income of 5, so an amount alone must
    // not earn a row in the report.
    for (const char* name : {"", "Two", "Three"}) {
        TTrust* t = Trusts.AddNew();
        t->Name = name;
        t->BasicRate = 1;
        t->IncomeReceived = 5;
    }
    TfGridCalculator calc(Host, nullptr, TrustCalculators().front());
    calc.FormCreate();
    // Queued before printing, because the dialog opened by vbPrintClick takes its answer from
    // here.
    prompts.DialogScripts.push_back([](QDialog&) { return int(mrOk); });
    calc.vbPrintClick();
    int rows = 0;
    // Adds 1 for each line that is exactly "<TR>"; a row tag sharing its line with other text
    // would not be counted.
    for (const std::string& line : calc.ReportLines) rows += line == "<TR>";
    EXPECT_EQ(rows, 1 + 3);   // the heading row and the three named rows
    EXPECT_EQ(prompts.Unexpected, 0);
}

}  // namespace
