// Every screen built from a field table, walked through its own table: a
// distinct value in each bound field survives loading into the screen,
// saving into a fresh return, writing the ".tax" file and reading it back;
// loading leaves an unmodified return unmodified; typing, clicking and the
// keyboard mark it modified; the factory gives each id its class. A new
// table screen is covered by adding it to TableScreens().
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "model/DocumentLoad.h"
#include "model/PartnershipStatements.h"
#include "model/TaxDoc.h"
#include "rtl/TextFile.h"
#include "screens/Catalogue.h"
#include "screens/framework/TableScreen.h"
#include "shell/ScreenFactory.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/WaitUntil.h"

// Names the screen in failure messages.
inline void PrintTo(const TTableScreenInfo& Info, std::ostream* Os) { *Os << Info.ClassName << " (" << Info.Id << ")"; }

namespace {

// The screens of the partnership return, whose block only a partnership
// ".tax" file carries.
bool PartnershipScreen(int Id) { return Id >= 11900 && Id <= 14400; }

// Record screens show the current item: make it the second of two jobs, so
// that a screen writing into the first one is caught.
void PrepareLists(TTaxDocument& Doc, int Id) {
    if (PartnershipScreen(Id)) {
        Doc.PersonalDetails.Header = "[Personal Details+]";
        Doc.PartnershipDocument = true;
        TPCGTAssetList& assets = Doc.Partnership.PartnershipCGTAssetList;
        if (assets.Count() < 2) assets.AddNew();
        assets.CurrentIndex = 1;
        TPForeignPropertyList& properties = Doc.Partnership.Foreign.PartnershipForeignPropertyList;
        if (properties.Count() < 2) properties.AddNew();
        properties.CurrentIndex = 1;
        // The second of two trades and of two partners, each partner's item
        // of the second trade.
        TPartnership& p = Doc.Partnership;
        if (p.TradeList.Count() < 2) AppendTrade(p);
        if (p.PartnershipPartnerList.Count() < 2) AppendPartner(p);
        p.TradeList.CurrentIndex = 1;
        p.PartnershipPartnerList.CurrentIndex = 1;
        for (const auto& partner : p.PartnershipPartnerList) partner->PartnershipStatementItemList.CurrentIndex = 1;
    }
    TJobList& jobs = Doc.Income.Employment.JobList;
    if (jobs.Count() < 2) {
        jobs.Current()->JobEmployer = "First Employer Ltd";
        jobs.AddNew()->JobEmployer = "Second Employer Ltd";
    }
    jobs.CurrentIndex = 1;
    TBusinessList& businesses = Doc.Income.SelfEmployment.BusinessList;
    if (businesses.Count() < 2) businesses.AddNew();
    businesses.CurrentIndex = 1;
    TIndPartnershipList& partnerships = Doc.Income.PartnershipIncomeList;
    if (partnerships.Count() < 2) partnerships.AddNew();
    partnerships.CurrentIndex = 1;
}

bool NegativeRange(const TFieldRow& Row) { return Row.Lo && Row.Lo[0] == '-' && std::string(Row.Lo) != "-0.0000001"; }

// A value for row I of the table that differs from a fresh return's value
// and from every other row's.
void FillRow(TValueRef Field, TValueRef Fresh, const TFieldRow& Row, int I) {
    switch (Row.Kind) {
    case TControlKind::Numeric:
        if (auto* d = std::get_if<double*>(&Field)) **d = NegativeRange(Row) ? -(I + 1) * 1.25 : 1000 + I * 11 + 0.25;
        if (auto* n = std::get_if<int*>(&Field)) **n = 10 + I;
        break;
    case TControlKind::Date: {
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/2001", I % 28 + 1, I % 12 + 1);
        *std::get<std::string*>(Field) = text;
        break;
    }
    case TControlKind::Edit:
        *std::get<std::string*>(Field) = (Row.Upper ? "TEXT " : "Text \xA3 ") + std::to_string(I);
        break;
    case TControlKind::Memo:
        *std::get<TStringList*>(Field) = {"Line " + std::to_string(I), "second line"};
        break;
    case TControlKind::Check:
    case TControlKind::Radio:
        *std::get<int*>(Field) = *std::get<int*>(Fresh) == 1 ? 0 : 1;
        break;
    case TControlKind::RadioSet:
        for (const TOption& o : Row.Options)
            if (o.Value != *std::get<int*>(Fresh)) {
                *std::get<int*>(Field) = o.Value;
                break;
            }
        break;
    case TControlKind::List:
        *std::get<int*>(Field) = (*std::get<int*>(Fresh) + 1) % static_cast<int>(Row.Items.size());
        break;
    }
}

std::string Show(TValueRef V) {
    return std::visit(
        [](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int>)
                return std::to_string(*p);
            else if constexpr (std::is_same_v<T, std::string>)
                return *p;
            else {
                std::string s;
                for (const std::string& line : *p) s += line + "|";
                return s;
            }
        },
        V);
}

// Radio buttons of one group are one choice: of those a fresh return leaves
// unchosen, only the last is chosen, so a screen loads what was filled.
void OneChoicePerGroup(const TFieldTable& Table, TTaxDocument& Doc, TTaxDocument& Fresh) {
    for (size_t i = 0; i < Table.Rows.size(); ++i) {
        const TFieldRow& row = Table.Rows[i];
        if (row.Kind != TControlKind::Radio) continue;
        bool later = false;
        for (size_t j = i + 1; j < Table.Rows.size(); ++j)
            later = later || (Table.Rows[j].Kind == TControlKind::Radio && std::string(Table.Rows[j].Group) == row.Group &&
                              *std::get<int*>(*Table.FieldIn(Fresh, Table.Rows[j])) == 0);
        int& flag = *std::get<int*>(*Table.FieldIn(Doc, row));
        if (later || *std::get<int*>(*Table.FieldIn(Fresh, row)) == 1) flag = 0;
    }
}

// Choices under which a screen's enabling rules keep every field as filled.
void KeepEveryField(const TTableScreenInfo& Info, TTaxDocument& Doc) {
    if (std::string(Info.ClassName) == "TfAllowancesChildrensTaxCredit") {
        TTaxCreditsAll& c = Doc.Allowances.AllowancesTaxCredits;
        c.SingleOrLoneClaimantThroughoutTaxYear = c.LivingWithPartnerThroughoutTaxYear = 0;
        c.LivingWithPartnerForPartOfTaxYear = c.ChildLivedWithYouThroughOutTaxYear = 0;
    }
}

class TTableScreenTest : public ::testing::TestWithParam<TTableScreenInfo> {
protected:
    TFakeHost Host;

    void SetUp() override {
        PrepareLists(Host.Doc, GetParam().Id);
        TTaxDocument fresh;
        PrepareLists(fresh, GetParam().Id);
        const TFieldTable& table = *GetParam().Table;
        int i = 0;
        for (const TFieldRow& row : table.Rows) {
            FillRow(*table.FieldIn(Host.Doc, row), *table.FieldIn(fresh, row), row, i);
            ++i;
        }
        OneChoicePerGroup(table, Host.Doc, fresh);
        KeepEveryField(GetParam(), Host.Doc);
        Host.Doc.Modified = false;
    }

    std::unique_ptr<TfEntryForm> Open() { return std::unique_ptr<TfEntryForm>(GetParam().Make(Host, nullptr)); }
};

TEST_P(TTableScreenTest, EveryBoundFieldSurvivesLoadSaveWriteAndRead) {
    auto screen = Open();
    auto* tableScreen = dynamic_cast<TfTableScreen*>(screen.get());
    ASSERT_NE(tableScreen, nullptr);
    EXPECT_FALSE(Host.Doc.Modified) << "loading marked the return modified";

    TTaxDocument saved;
    PrepareLists(saved, GetParam().Id);
    tableScreen->Fields.Save(saved);
    rtl::TTextWriter writer;
    saved.WriteText(writer);
    TLoadResult read = LoadTaxDocumentText(writer.Text());
    ASSERT_TRUE(read.Ok()) << read.Message;
    if (PartnershipScreen(GetParam().Id)) {
        EXPECT_TRUE(read.Document->PartnershipDocument);
    }
    PrepareLists(*read.Document, GetParam().Id);

    const TFieldTable& table = *GetParam().Table;
    for (const TFieldRow& row : table.Rows)
        EXPECT_EQ(Show(*table.FieldIn(*read.Document, row)), Show(*table.FieldIn(Host.Doc, row))) << row.Control;
}

TEST_P(TTableScreenTest, SavingWhatWasLoadedChangesNothing) {
    auto screen = Open();
    const TFieldTable& table = *GetParam().Table;
    std::vector<std::string> before;
    for (const TFieldRow& row : table.Rows) before.push_back(Show(*table.FieldIn(Host.Doc, row)));
    screen->SaveControls();
    size_t i = 0;
    for (const TFieldRow& row : table.Rows) EXPECT_EQ(Show(*table.FieldIn(Host.Doc, row)), before[i++]) << row.Control;
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_P(TTableScreenTest, TypingClickingAndTheKeyboardMarkTheReturnModified) {
    auto screen = Open();
    auto* tableScreen = dynamic_cast<TfTableScreen*>(screen.get());
    const TFieldTable& table = *GetParam().Table;
    bool typed = false, clicked = false, keyed = false;
    for (const TFieldRow& row : table.Rows) {
        QWidget* control = tableScreen->Fields.Control(row.Control);
        if (!control->isEnabled()) continue;
        if (!typed && (row.Kind == TControlKind::Edit || row.Kind == TControlKind::Numeric)) {
            Host.Doc.Modified = false;
            auto* edit = static_cast<QLineEdit*>(control);
            // Over the whole text: a digit before a minus figure is refused.
            edit->selectAll();
            QTest::keyClicks(edit, "7");
            EXPECT_TRUE(Host.Doc.Modified) << row.Control;
            typed = true;
        }
        if (!clicked && row.Kind == TControlKind::Check) {
            Host.Doc.Modified = false;
            QTest::mouseClick(control, Qt::LeftButton);
            EXPECT_TRUE(Host.Doc.Modified) << row.Control;
            clicked = true;
        } else if (!keyed && row.Kind == TControlKind::Check) {
            Host.Doc.Modified = false;
            QTest::keyClick(control, Qt::Key_Space);
            EXPECT_TRUE(Host.Doc.Modified) << row.Control << " by keyboard";
            keyed = true;
        }
    }
    // A screen of grids alone has no field to type in here.
    if (!table.Rows.empty()) {
        EXPECT_TRUE(typed || clicked);
    }
}

TEST_P(TTableScreenTest, TheFactoryGivesTheIdItsClass) {
    std::unique_ptr<TfEntryForm> screen(CreateScreenForId(GetParam().Id, Host, nullptr));
    EXPECT_STREQ(screen->metaObject()->className(), GetParam().ClassName);
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_P(TTableScreenTest, EveryRowHasAControlLabelAndHint) {
    auto screen = Open();
    auto* tableScreen = dynamic_cast<TfTableScreen*>(screen.get());
    for (const TFieldRow& row : GetParam().Table->Rows) {
        QWidget* control = tableScreen->Fields.Control(row.Control);
        ASSERT_NE(control, nullptr) << row.Control;
        EXPECT_EQ(control->objectName(), row.Control);
        // A box the return gives no hint has none here either.
        if (*row.Hint) {
            EXPECT_FALSE(control->toolTip().isEmpty()) << row.Control;
        }
        if (row.LongHint) {
            EXPECT_EQ(control->statusTip(), QString::fromUtf8(row.LongHint)) << row.Control;
        } else if (*row.Question) {
            EXPECT_TRUE(control->statusTip().startsWith(QString(row.Question) + "  ")) << row.Control;
        }
        EXPECT_NE(tableScreen->Fields.Label(row.Control), nullptr) << row.Control;
    }
}

// Every amount field takes the whole of its range as typed, up to
// 9,999,999,999.99 unless its screen gives it less, and refuses a figure
// past it whole as it is left: the figure it held stays, the message says
// what it takes, and the focus comes back to mend it.
TEST_P(TTableScreenTest, EveryAmountFieldTakesItsRangeAndRefusesAFigurePastItWhole) {
    TScriptedPrompts prompts;
    auto screen = Open();
    auto* tableScreen = dynamic_cast<TfTableScreen*>(screen.get());
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get(), testwait::kDeadlineMs));
    QApplication::setActiveWindow(screen.get());
    for (const TFieldRow& row : GetParam().Table->Rows) {
        if (row.Kind != TControlKind::Numeric || row.Field.Type != 0) continue;
        auto* field = tableScreen->Fields.Get<TNumericField>(row.Control);
        if (!field->isEnabled() || !field->isVisibleTo(screen.get()) || field->isReadOnly()) continue;
        SCOPED_TRACE(row.Control);
        EXPECT_EQ(field->RangeHi(), row.Hi ? row.Hi : "9999999999.99");
        auto typeAndLeave = [&](const QString& Typed) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, Typed);
            EXPECT_EQ(field->text(), Typed) << "taken as typed";
            prompts.Asked.clear();
            prompts.MessageAnswers = {mrOk};
            QTest::keyClick(field, Qt::Key_Tab);
            QApplication::processEvents();
        };
        typeAndLeave(field->RangeHi());
        EXPECT_TRUE(prompts.Asked.empty());
        EXPECT_EQ(field->Value(), field->RangeHi().toDouble());
        const QString held = field->text();
        const double hi = field->RangeHi().toDouble(), lo = field->RangeLo().toDouble();
        const QString past = hi == 9999999.99     ? QString("12345678.91")
                             : hi == 9999999999.99 ? QString("10000000000")
                                                   : QString::fromStdString(rtl::FloatToFixed(hi + 0.01, 2));
        const QString below = lo < -0.001 ? QString::fromStdString(rtl::FloatToFixed(lo - 0.01, 2)) : QString("-5");
        for (const QString& typed : {past, below}) {
            SCOPED_TRACE(typed.toStdString());
            typeAndLeave(typed);
            ASSERT_EQ(prompts.Asked.size(), 1u);
            EXPECT_EQ(prompts.Asked[0].Text, field->RangeMessage());
            EXPECT_EQ(field->text(), held) << "the figure it held, whole";
            EXPECT_EQ(QApplication::focusWidget(), field) << "back to be mended";
        }
    }
    EXPECT_EQ(prompts.Unexpected, 0);
    // Hidden first, as the document window drops a screen: the focus
    // leaves it while it is whole.
    screen->hide();
}

INSTANTIATE_TEST_SUITE_P(Screens, TTableScreenTest, ::testing::ValuesIn(TableScreens()),
                         [](const ::testing::TestParamInfo<TTableScreenInfo>& Info) {
                             return std::string(Info.param.ClassName) + "_" + std::to_string(Info.param.Id);
                         });

}  // namespace
