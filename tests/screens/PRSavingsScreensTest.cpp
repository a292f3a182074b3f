// The partnership savings calculators, each opened from its button on its
// screen: opening and cancelling leaves the list exactly as it was (an
// unnamed row and an over-long name included); OK keeps a list longer than
// the calculator's rows whole, drops unnamed rows, cuts names to 255
// characters and puts every total into its box; typed rows become items of
// the individual's class, which a partnership file reads back beside the
// partnership's own items, each with its header.
#include <QTest>

#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "model/DocumentLoad.h"
#include "rtl/TextFile.h"
#include "screens/Catalogue.h"
#include "screens/partnership/PRSavingsScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// The header a typed row's item writes, by calculator.
const std::map<std::string, std::string> kNewItemHeader = {
    {"TfPRMCUKDividends", "[Dividend]"},
    {"TfPRMCUKDiviUnits", "[Dividend Distribution From UK Authorised Unit Trust]"},
    {"TfPRMCScripDividends", "[Dividend]"},
    {"TfPRMCInterestUnits", "[Interest Income Unit Trust]"},
    {"TfPRMCBuildingSocietyGrossInterest", "[Interest Paid Gross]"},
    {"TfPRMCNationalSavings", "[Interest Paid Gross]"},
    {"TfPRMCInterestPaidNet", "[Interest Paid Net]"},
    {"TfPRMCOtherSavingsGross", "[Interest Paid Gross]"},
    {"TfPRMCOtherInterestNet", "[Other Saving]"},
    {"TfPRMCOtherInvestmentIncomePaidNet", "[Partnership Other Income Item]"},
};

class TPRSavingsCalculatorTest : public ::testing::TestWithParam<TGridCalcInfo> {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    std::unique_ptr<TfEntryForm> Screen;
    TKesButton* Button = nullptr;

    void SetUp() override {
        for (const TTableScreenInfo& s : TableScreens())
            if (s.Id == GetParam().Screen) Screen.reset(s.Make(Host, nullptr));
        ASSERT_NE(Screen, nullptr);
        Button = Screen->findChild<TKesButton*>(GetParam().Button);
        ASSERT_NE(Button, nullptr);
    }

    const TGridList& List() const { return GetParam().Grid.List; }
    TListBase& ListIn(TTaxDocument& Doc) const { return *List().Reach(Doc); }
    TBlock& Item(TTaxDocument& Doc, int I) const { return *List().At(ListIn(Doc), I); }
    std::string& Name(TTaxDocument& Doc, int I) const {
        return *std::get<std::string*>(GetParam().Grid.Columns[0].Field.Get(List().RootOf(&Item(Doc, I))));
    }
    double& Amount(TTaxDocument& Doc, int I, size_t Total) const {
        const TItemColumn& c = GetParam().Grid.Columns[GetParam().Totals[Total].Column];
        return *std::get<double*>(c.Field.Get(List().RootOf(&Item(Doc, I))));
    }
    double Box(size_t Total) const {
        return static_cast<TfTableScreen&>(*Screen).Fields.Get<TNumericField>(GetParam().Totals[Total].Opener)->Value();
    }
    // Runs the calculator with Script, which ends it.
    void Run(std::function<void(TfGridCalculator&)> Script) {
        Prompts.DialogScripts.push_back([Script](QDialog& D) {
            auto& calc = dynamic_cast<TfGridCalculator&>(D);
            calc.show();
            Script(calc);
            return calc.result();
        });
        Button->click();
        ASSERT_TRUE(Prompts.DialogScripts.empty());
    }
};

TEST_P(TPRSavingsCalculatorTest, ALongListSurvivesCancelAndOKKeepsItWholeWithoutItsUnnamedRow) {
    const TGridCalcInfo& info = GetParam();
    TTaxDocument& doc = Host.Doc;
    // More items than the calculator has rows: one named with 300
    // characters, one unnamed with amounts.
    const int count = info.Grid.Rows + 2;
    while (ListIn(doc).Count() < count) List().Append(ListIn(doc), List().Make());
    std::vector<double> sums(info.Totals.size(), 0.0);
    for (int i = 0; i < count; ++i) {
        Name(doc, i) = i == 0 ? std::string(300, 'x') : i == 1 ? "" : "Item " + std::to_string(i);
        for (size_t t = 0; t < info.Totals.size(); ++t) {
            Amount(doc, i, t) = (i + 1) * (t + 1) + 0.25;
            if (i != 1) sums[t] += Amount(doc, i, t);
        }
    }
    Host.Doc.Modified = false;

    Run([&](TfGridCalculator& calc) {
        EXPECT_EQ(calc.grid->rowCount(), count);
        calc.vbCancel->click();
    });
    ASSERT_EQ(ListIn(doc).Count(), count) << "opening and cancelling changed the list";
    EXPECT_EQ(Name(doc, 0).size(), 300u);
    EXPECT_EQ(Name(doc, 1), "");
    EXPECT_EQ(Amount(doc, 1, 0), 2.25);
    EXPECT_FALSE(Host.Doc.Modified);
    for (size_t t = 0; t < info.Totals.size(); ++t) EXPECT_EQ(Box(t), 0) << t;

    Run([](TfGridCalculator& calc) { calc.vbOK->click(); });
    ASSERT_EQ(ListIn(doc).Count(), count - 1);
    EXPECT_EQ(Name(doc, 0), std::string(255, 'x'));
    EXPECT_EQ(Name(doc, 1), "Item 2");
    EXPECT_EQ(Name(doc, count - 2), "Item " + std::to_string(count - 1));
    for (size_t t = 0; t < info.Totals.size(); ++t) EXPECT_DOUBLE_EQ(Box(t), sums[t]) << info.Totals[t].Opener;
    EXPECT_EQ(Prompts.Unexpected, 0);
}

TEST_P(TPRSavingsCalculatorTest, TypedRowsFillEveryBoxAndReadBackFromAPartnershipFile) {
    const TGridCalcInfo& info = GetParam();
    // The first row fills the list's own fresh item; the second makes a new one.
    const std::string ownHeader = Item(Host.Doc, 0).Header;
    Run([&](TfGridCalculator& calc) {
        Type(*calc.grid, 0, 0, "First source");
        Type(*calc.grid, 2, 0, "Second source");
        for (size_t t = 0; t < info.Totals.size(); ++t) {
            const int col = info.Totals[t].Column;
            Type(*calc.grid, 0, col, QString::number(100 * (t + 1)));
            Type(*calc.grid, 2, col, QString::number(t + 1) + ".55");
            // An amount in a row without a name counts nowhere.
            Type(*calc.grid, 4, col, "999");
        }
        calc.vbOK->click();
    });
    for (size_t t = 0; t < info.Totals.size(); ++t)
        EXPECT_DOUBLE_EQ(Box(t), 100 * (t + 1) + (t + 1) + 0.55) << info.Totals[t].Opener;
    ASSERT_EQ(ListIn(Host.Doc).Count(), 2);

    Host.Doc.PersonalDetails.Header = "[Personal Details+]";
    rtl::TTextWriter writer;
    Host.Doc.WriteText(writer);
    TLoadResult read = LoadTaxDocumentText(writer.Text());
    ASSERT_TRUE(read.Ok()) << read.Message;
    ASSERT_EQ(ListIn(*read.Document).Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Item(*read.Document, i).Header, i == 0 ? ownHeader : kNewItemHeader.at(info.ClassName));
        EXPECT_EQ(Name(*read.Document, i), i == 0 ? "First source" : "Second source");
        EXPECT_EQ(Amount(*read.Document, i, 0), i == 0 ? 100 : 1.55);
    }
}

INSTANTIATE_TEST_SUITE_P(Calculators, TPRSavingsCalculatorTest, ::testing::ValuesIn(PRSavingsCalculators()),
                         [](const ::testing::TestParamInfo<TGridCalcInfo>& Info) {
                             return std::string(Info.param.ClassName);
                         });

}  // namespace
