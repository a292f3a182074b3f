// Every grid calculator, opened from its button on its screen: loading
// leaves the return unmodified and a typed cell marks it; OK puts the totals
// into the screen's boxes and the typed items into the list, of the
// calculator's kind; Cancel leaves the boxes while the items written at the
// cells left stay in the return.
#include <QLabel>
#include <QTest>
#include <cmath>
#include <string>

#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "rtl/SysUtils.h"
#include "screens/Catalogue.h"
#include "screens/framework/GridCalculator.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// The names of the list's items of the calculator's kind.
std::vector<std::string> ItemsOfKind(TTaxDocument& Doc, const TfGridCalculator& Calc) {
    const TGridList& list = Calc.Info.Grid.List;
    TListBase* l = list.Reach(Doc);
    std::vector<std::string> names;
    for (int i = 0; i < l->Count(); ++i) {
        TBlock* item = list.At(*l, i);
        if (Calc.grid->Matches(*item))
            names.push_back(*std::get<std::string*>(Calc.Info.Grid.Columns[0].Field.Get(list.RootOf(item))));
    }
    return names;
}

class TGridCalculatorTest : public ::testing::TestWithParam<const TGridCalcInfo*> {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    std::unique_ptr<TfEntryForm> Screen;
    TKesButton* Button = nullptr;

    void SetUp() override {
        // The opener: the table screen that has the calculator's button.
        for (const TTableScreenInfo& s : TableScreens()) {
            // Buttons of the same name stand on the personal and the partnership screens.
            if (GetParam()->Screen && s.Id != GetParam()->Screen) continue;
            std::unique_ptr<TfEntryForm> screen(s.Make(Host, nullptr));
            if (auto* b = screen->findChild<TKesButton*>(GetParam()->Button)) {
                Screen = std::move(screen);
                Button = b;
                break;
            }
        }
        ASSERT_NE(Button, nullptr) << "no screen opens " << GetParam()->ClassName;
        Host.Doc.Modified = false;
    }
    TfTableScreen& Opener() { return static_cast<TfTableScreen&>(*Screen); }
    TNumericField* Box(size_t Total) { return Opener().Fields.Get<TNumericField>(GetParam()->Totals[Total].Opener); }
    int AmountColumn() const { return GetParam()->Totals[0].Column; }
    // A second total over the ticked items only.
    bool GiftAid() const { return GetParam()->Totals.size() > 1 && GetParam()->Totals[1].WhereTicked >= 0; }
};

TEST_P(TGridCalculatorTest, OKPutsTheTotalsIntoTheScreen) {
    Prompts.DialogScripts.push_back([this](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        EXPECT_FALSE(Host.Doc.Modified) << "loading marked the return modified";
        EXPECT_EQ(calc.TotalLabels[0]->text(), QString::fromUtf8("\xC2\xA3" "0.00"));
        Type(*calc.grid, 0, 0, "Item one");
        EXPECT_TRUE(Host.Doc.Modified);
        Type(*calc.grid, 0, AmountColumn(), "100.00");
        Type(*calc.grid, 2, 0, "Item two");
        Type(*calc.grid, 2, AmountColumn(), GiftAid() ? "40.00" : "250.50");
        if (GiftAid()) {
            // The tick reaches the totals at the next cell left.
            calc.grid->item(2, 1)->setCheckState(Qt::Checked);
            EXPECT_EQ(calc.TotalLabels[1]->text(), QString::fromUtf8("\xC2\xA3" "0.00"));
            Type(*calc.grid, 2, 0, "Item two");
            EXPECT_EQ(calc.TotalLabels[0]->text(), QString::fromUtf8("\xC2\xA3" "140.00"));
            EXPECT_EQ(calc.TotalLabels[1]->text(), QString::fromUtf8("\xC2\xA3" "40.00"));
        } else {
            EXPECT_EQ(calc.TotalLabels[0]->text(), QString::fromUtf8("\xC2\xA3" "350.50"));
        }
        calc.vbOK->click();
        EXPECT_EQ(ItemsOfKind(Host.Doc, calc), (std::vector<std::string>{"Item one", "Item two"}));
        return calc.result();
    });
    Button->click();
    ASSERT_EQ(Prompts.DialogScripts.size(), 0u);
    if (GiftAid()) {
        EXPECT_EQ(Box(0)->Value(), 140);
        EXPECT_EQ(Box(1)->Value(), 40);
    } else {
        EXPECT_EQ(Box(0)->Value(), 350.50);
    }
    EXPECT_EQ(Prompts.Unexpected, 0);
}

TEST_P(TGridCalculatorTest, CancelLeavesTheBoxesButKeepsTheItemsWritten) {
    for (size_t i = 0; i < GetParam()->Totals.size(); ++i) Box(i)->SetValue(12.34);
    Prompts.DialogScripts.push_back([this](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        Type(*calc.grid, 0, 0, "Kept item");
        Type(*calc.grid, 0, AmountColumn(), "75.00");
        calc.vbCancel->click();
        EXPECT_EQ(ItemsOfKind(Host.Doc, calc), std::vector<std::string>{"Kept item"});
        return calc.result();
    });
    Button->click();
    for (size_t i = 0; i < GetParam()->Totals.size(); ++i) EXPECT_EQ(Box(i)->Value(), 12.34);
    EXPECT_TRUE(Host.Doc.Modified);
}

TEST_P(TGridCalculatorTest, OKWithNothingTypedLeavesOneEmptyItemOfTheKind) {
    Box(0)->SetValue(99);
    Prompts.DialogScripts.push_back([this](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.vbOK->click();
        EXPECT_EQ(ItemsOfKind(Host.Doc, calc), std::vector<std::string>{""});
        return calc.result();
    });
    Button->click();
    EXPECT_EQ(Box(0)->Value(), 0);
    EXPECT_TRUE(Host.Doc.Modified);   // the box changed
}

// Items each within the largest amount may add up past it: OK says so and
// keeps the calculator open, so no box (and no saved return) holds a total
// the program would refuse to read back; lowered to exactly the largest
// amount (which adding the items as binary numbers passes), it goes in.
TEST_P(TGridCalculatorTest, ATotalPastTheLargestAmountStaysInTheCalculator) {
    // Each item as large as its cell takes, enough of them to pass the largest.
    const char* hi = GetParam()->Grid.Columns[static_cast<size_t>(AmountColumn())].Hi;
    const long long each = std::llround(std::stod(hi ? hi : "6000000000.00") * 100), largest = 999999999999;
    const int items = static_cast<int>(largest / each) + 1;
    auto pounds = [](long long Pence) { return QString::fromStdString(rtl::FloatToFixed(Pence / 100.0, 2)); };
    Prompts.MessageAnswers = {mrOk};
    Prompts.DialogScripts.push_back([&](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        for (int i = 0; i < items; ++i) {
            Type(*calc.grid, i, 0, "Item " + QString::number(i + 1));
            Type(*calc.grid, i, AmountColumn(), pounds(each));
        }
        calc.vbOK->click();
        EXPECT_EQ(calc.result(), 0) << "closed on a total past the largest amount";
        const TScriptedPrompts::TAsked told = Prompts.Asked.empty() ? TScriptedPrompts::TAsked{} : Prompts.Asked.back();
        EXPECT_EQ(told.Kind, "message");
        EXPECT_TRUE(told.Text.contains(QString::fromStdString(rtl::FormatFloat("#,##0.00", items * each / 100.0))))
            << told.Text.toStdString();
        Type(*calc.grid, items - 1, AmountColumn(), pounds(largest - (items - 1) * each));
        calc.vbOK->click();
        return calc.result();
    });
    Button->click();
    EXPECT_EQ(Box(0)->Value(), 9999999999.99);
    EXPECT_EQ(Prompts.Unexpected, 0);
}

// A box of the screen may take less than the program does: each total is
// held to its own box's range, as a figure typed into the box is. Past it
// by a penny, OK says so with the range and the box keeps its figure; at
// the edge, the total goes in.
TEST_P(TGridCalculatorTest, ATotalPastItsBoxsOwnRangeStaysInTheCalculator) {
    for (size_t i = 0; i < GetParam()->Totals.size(); ++i) {
        Box(i)->SetValue(12.34);
        Box(i)->SetRange({QString(), "0", "100.00"});
    }
    Prompts.MessageAnswers = {mrOk};
    Prompts.DialogScripts.push_back([&](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        Type(*calc.grid, 0, 0, "Item one");
        Type(*calc.grid, 0, AmountColumn(), "100.01");
        calc.vbOK->click();
        EXPECT_EQ(calc.result(), 0) << "closed on a total past its box's range";
        for (size_t i = 0; i < GetParam()->Totals.size(); ++i) EXPECT_EQ(Box(i)->Value(), 12.34);
        Type(*calc.grid, 0, AmountColumn(), "100.00");
        calc.vbOK->click();
        return calc.result();
    });
    Button->click();
    QStringList told;
    for (const auto& a : Prompts.Asked)
        if (a.Kind == "message") told << a.Text;
    ASSERT_EQ(told.size(), 1);
    const QString expected = QString::fromUtf8(GetParam()->Totals[0].Caption) +
                             QString::fromUtf8(": \xC2\xA3" "100.01 is outside the range its box takes (\xC2\xA3" "0.00 to "
                                               "\xC2\xA3" "100.00)");
    EXPECT_TRUE(told[0].startsWith(expected)) << told[0].toStdString();
    EXPECT_EQ(Box(0)->Value(), 100);
    EXPECT_EQ(Prompts.Unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(Calculators, TGridCalculatorTest, ::testing::ValuesIn(GridCalculators()),
                         [](const ::testing::TestParamInfo<const TGridCalcInfo*>& Info) {
                             return std::string(Info.param->ClassName);
                         });

TEST(GridCalculators, AreListedWithTheirHelpTopics) {
    std::vector<int> contexts;
    for (const TGridCalcInfo* c : GridCalculators()) contexts.push_back(c->HelpContext);
    EXPECT_EQ(contexts, (std::vector<int>{10012, 10013, 10014, 10035, 10015, 10016, 10036, 10017, 10018, 10037, 10023,
                                          10025, 10021, 10003, 10004, 10034, 10029, 10008, 10009, 10010,
                                          10039, 10070, 10071, 10072, 10073, 10074, 10075, 10076,
                                          10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057, 10058, 10059,
                                          10059}));
}

TEST(GridCalculators, TotalsShowPoundsWithNegativesInBrackets) {
    EXPECT_EQ(FormatTotal(0), QString::fromUtf8("\xC2\xA3" "0.00"));
    EXPECT_EQ(FormatTotal(1234567.5), QString::fromUtf8("\xC2\xA3" "1,234,567.50"));
    EXPECT_EQ(FormatTotal(-12.5), QString::fromUtf8("\xC2\xA3(12.50)"));
}

}  // namespace
