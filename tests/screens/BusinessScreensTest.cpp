// The rules of the self-employment, partnership and Lloyd's screens beyond
// their field tables: the selectors that switch the business or
// partnership, the VAT answers, the boxes that take a minus figure, the
// balance sheet totals, the capital allowance totals and the loss label.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "controls/EntryFields.h"
#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "screens/Catalogue.h"
#include "screens/personal/LloydsScreens.h"
#include "screens/personal/PartnershipScreens.h"
#include "screens/personal/SelfEmploymentScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// An unknown id throws instead of giving back a null, so a mistyped number fails the test with the
// number in its message.
const TTableScreenInfo& ScreenOf(int Id) {
    for (const TTableScreenInfo& s : TableScreens())
        if (s.Id == Id) return s;
    throw std::logic_error("no screen " + std::to_string(Id));
}

class TBusinessScreensTest : public ::testing::Test {
protected:
    TFakeHost Host;

    // Both lists already hold one record in a new document, so Items(0) is named and only the
    // second record is added. CurrentIndex is then set by hand, so that tests start on the first
    // record whatever AddNew does to it.
    void SetUp() override {
        TBusinessList& b = Host.Doc.Income.SelfEmployment.BusinessList;
        b.Items(0)->BusinessDetails.Name = "Alpha Plumbing";
        b.AddNew()->BusinessDetails.Name = "Beta Building";
        b.CurrentIndex = 0;
        TIndPartnershipList& p = Host.Doc.Income.PartnershipIncomeList;
        p.Items(0)->Name = "Smith & Jones";
        p.AddNew()->Name = "Brown Partners";
        p.CurrentIndex = 0;
        Host.Doc.Modified = false;
    }
    // The flag is cleared before the screen is made, so a later check of Modified also covers what
    // building and loading the screen did.
    std::unique_ptr<TfEntryForm> Open(int Id) {
        Host.Doc.Modified = false;
        return std::unique_ptr<TfEntryForm>(ScreenOf(Id).Make(Host, nullptr));
    }
    TBusiness& Business(int I) { return *Host.Doc.Income.SelfEmployment.BusinessList.Items(I); }
};

// Choosing the second business or partnership: the first keeps what its
// screen showed, the second is current on every screen of its list, and
// only the turnover screen counts the choice as a change.
TEST_F(TBusinessScreensTest, TheSelectorsSwitchTheRecordOfEveryScreen) {
    struct TCase {
        int Id;
        int Other;   // a screen of the same list, opened afterwards
        bool Marks;
    };
    // Ids below 5000 belong to the business list and the rest to the partnership list. Within each
    // list a case opens the screen of the case before it afterwards, and the first case opens the
    // last, so every screen is tried in both parts.
    const TCase cases[] = {{3300, 4000, true},  {3400, 3300, false}, {3600, 3400, false}, {3700, 3600, false},
                           {3800, 3700, false}, {3900, 3800, false}, {4000, 3900, false}, {5200, 5800, false},
                           {5300, 5200, false}, {5400, 5300, false}, {5600, 5400, false}, {5700, 5600, false},
                           {5800, 5700, false}};
    for (const TCase& c : cases) {
        // The case before left one of the lists on its second record, so both go back to the
        // first.
        Host.Doc.Income.SelfEmployment.BusinessList.CurrentIndex = 0;
        Host.Doc.Income.PartnershipIncomeList.CurrentIndex = 0;
        auto screen = Open(c.Id);
        auto& s = static_cast<TfRecordScreen&>(*screen);
        const TFieldTable& table = *ScreenOf(c.Id).Table;
        // The first numeric row of the screen's own table serves as the sample amount, so the
        // cases need no control names.
        const TFieldRow* amount = nullptr;
        for (const TFieldRow& r : table.Rows)
            if (r.Kind == TControlKind::Numeric && !amount) amount = &r;
        ASSERT_NE(amount, nullptr) << c.Id;
        // Taken before the switch, because Reach leads to the current record: afterwards it would
        // give the second one, and the check that the first kept its amount would look in the
        // wrong place.
        void* first = table.Reach(Host.Doc);
        s.Fields.Get<TNumericField>(amount->Control)->SetValue(123.45);
        ASSERT_EQ(s.Selector->count(), 2) << c.Id;
        s.Selector->setCurrentIndex(1);
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the test sends
        // it itself.
        emit s.Selector->activated(1);
        // The test never calls SaveControls here; the switch itself has to store the 123.45 in the
        // record being left.
        EXPECT_EQ(*std::get<double*>(amount->Field.Get(first)), 123.45) << c.Id;
        EXPECT_EQ(Host.Doc.Modified, c.Marks) << c.Id;
        // The second record is still empty, so a 0 shows that the box was loaded again and did not
        // carry the 123.45 across.
        EXPECT_EQ(s.Fields.Get<TNumericField>(amount->Control)->Value(), 0) << c.Id;
        // A new screen on the same document must open on the second record, since the choice is
        // held in the document's list and not in the screen.
        auto other = Open(c.Other);
        EXPECT_EQ(static_cast<TfRecordScreen&>(*other).Selector->currentIndex(), 1) << c.Id;
        EXPECT_EQ(static_cast<TfRecordScreen&>(*other).Selector->currentText(),
                  c.Id < 5000 ? "Beta Building" : "Brown Partners")
            << c.Id;
    }
}

TEST_F(TBusinessScreensTest, TheVATAnswersNeedTheRegistration) {
    struct TCase {
        int Include, Exclude;
        bool Registered;
    };
    // The tick has no value of its own in these cases: it follows from the two answers. Either
    // answer at 1 gives a ticked box and enabled buttons; 0 and 0 give an unticked box and
    // disabled buttons.
    for (const TCase& c : {TCase{1, 0, true}, TCase{0, 1, true}, TCase{0, 0, false}}) {
        Business(0).BusinessIncome.FiguresIncludeVAT = c.Include;
        Business(0).BusinessIncome.FiguresExcludeVAT = c.Exclude;
        auto screen = Open(3300);
        auto& s = static_cast<TfSETurnover&>(*screen);
        EXPECT_EQ(s.vcbVATRegistered->isChecked(), c.Registered);
        EXPECT_EQ(s.Fields.Get<QRadioButton>("vrbIncludeVAT")->isEnabled(), c.Registered);
        EXPECT_EQ(s.Fields.Get<QRadioButton>("vrbExcludeVAT")->isEnabled(), c.Registered);
        EXPECT_EQ(s.Fields.Get<QRadioButton>("vrbIncludeVAT")->isChecked(), c.Include == 1);
        EXPECT_FALSE(Host.Doc.Modified);
        // The third case has no tick to remove, so it ends here.
        if (!c.Registered) continue;
        // Unticking the registration clears both answers, saved as 0.
        QTest::mouseClick(s.vcbVATRegistered, Qt::LeftButton, {}, QPoint(4, s.vcbVATRegistered->height() / 2));
        EXPECT_FALSE(s.vcbVATRegistered->isChecked());
        EXPECT_FALSE(s.Fields.Get<QRadioButton>("vrbIncludeVAT")->isEnabled());
        EXPECT_TRUE(Host.Doc.Modified);
        s.SaveControls();
        EXPECT_EQ(Business(0).BusinessIncome.FiguresIncludeVAT, 0);
        EXPECT_EQ(Business(0).BusinessIncome.FiguresExcludeVAT, 0);
    }
}

TEST_F(TBusinessScreensTest, MinusFiguresOnlyInTheAdjustmentsAndCapitalAccount) {
    // For each screen, the numeric boxes that may take a minus figure. "*" stands for all of them,
    // and an empty set means that each must refuse one.
    const std::map<int, std::set<std::string>> negative = {
        {3300, {}},
        {3400, {"*"}},
        {3600, {}},
        {3700, {"ovcnAdjustmentProfitLoss", "ovcnAdjustmentFarmers", "ovcnAdjustmentLiterary"}},
        {3800, {}},
        {3900, {}},
        {4000, {"ovcnBalanceAtStart", "ovcnNetProfitLoss"}},
        {4300, {}},
        {4400, {}},
        {4800, {}},
        {5000, {}},
        {5200, {"ovcnAdjustmentDiffers", "ovcnFarmersAveraging"}},
        {5300, {}},
        {5400, {}},
        {5600, {"ovcnLandAndPropertyAdjustment"}},
        {5700, {"ovcnPIFIAdjustment", "ovcnPIFIOFAdjustment", "ovcnPIOUFIAdjustmentToProfit",
                "ovcnPIOUFIAdjustmentToLoss"}},
        {5800, {"ovcnPIUTUKSavingsAdjustment", "ovcnPIUTOtherUKAdjustmentToIncome", "ovcnPIUTOtherUKAdjustmentToLoss"}},
    };
    for (const auto& [id, fields] : negative) {
        auto screen = Open(id);
        auto& s = static_cast<TfTableScreen&>(*screen);
        // The loop goes by the screen's table and not by the names above, so a numeric box added
        // to one of these screens is tested too, and is expected to refuse a minus until it is
        // listed.
        for (const TFieldRow& r : s.Fields.Table.Rows) {
            if (r.Kind != TControlKind::Numeric) continue;
            auto* field = s.Fields.Get<TNumericField>(r.Control);
            const bool minus = fields.count("*") || fields.count(r.Control);
            EXPECT_EQ(field->Accepts("-1500.00"), minus) << id << " " << r.Control;
            EXPECT_TRUE(field->Accepts("1500.00")) << id << " " << r.Control;
        }
    }
    // The deepest minus figure of the adjustments, and of the expenses.
    auto adjust = Open(3700);
    auto* field = static_cast<TfTableScreen&>(*adjust).Fields.Get<TNumericField>("ovcnAdjustmentFarmers");
    // The limit is seven digits and the pence: one penny deeper than -9,999,999.99 is refused. The
    // expenses below go one digit further.
    EXPECT_TRUE(field->Accepts("-9999999.99"));
    EXPECT_FALSE(field->Accepts("-10000000.00"));
    auto expenses = Open(3400);
    EXPECT_TRUE(static_cast<TfTableScreen&>(*expenses).Fields.Get<TNumericField>("ovcnMotorDis")->Accepts("-99999999.99"));
}

TEST_F(TBusinessScreensTest, BalanceSheetTotalsFollowTheAmountsAndTheBusiness) {
    TBusinessBalance& second = Business(1).BusinessBalanceSheet;
    // Worked through: assets 6,000 + 4,000 = 10,000, less loans of 4,000 leaves 6,000 net. The
    // capital account is 2,000 + 5,000 + 1,000 - 3,000 = 5,000.
    second.AssetPlant = 6000;
    second.AssetCash = 4000;
    second.LiabilityLoans = 4000;
    second.CapBalanceStart = 2000;
    second.CapNetProfit = 5000;
    second.CapIntroduced = 1000;
    second.CapDrawings = 3000;
    auto screen = Open(4000);
    auto& s = static_cast<TfSEBalanceSheet&>(*screen);
    // The screen opens on the first business, which has no amounts, so the figures of the second
    // must not show yet.
    EXPECT_EQ(s.lblNetBusinessAssets->text(), QString::fromUtf8("\xC2\xA3" "0.00"));
    s.Selector->setCurrentIndex(1);
    emit s.Selector->activated(1);
    EXPECT_EQ(s.lblTotalAssets->text(), QString::fromUtf8("\xC2\xA3" "10,000.00"));
    EXPECT_EQ(s.lblTotalLiabilities->text(), QString::fromUtf8("\xC2\xA3" "4,000.00"));
    EXPECT_EQ(s.lblNetBusinessAssets->text(), QString::fromUtf8("\xC2\xA3" "6,000.00"));
    EXPECT_EQ(s.lblBalanceAtEndOfPeriod->text(), QString::fromUtf8("\xC2\xA3" "5,000.00"));
    EXPECT_FALSE(Host.Doc.Modified);
    // Leaving an amount shows the new totals; a loss shows with a minus sign.
    auto* drawings = s.Fields.Get<TNumericField>("ovcnDrawings");
    drawings->SetValue(9000.5);
    // SetValue comes from code, so the signal that goes with leaving the box is sent by hand. The
    // end balance becomes 2,000 + 5,000 + 1,000 - 9,000.50 = -1,000.50, with the minus in front of
    // the pound sign.
    emit drawings->editingFinished();
    EXPECT_EQ(s.lblBalanceAtEndOfPeriod->text(), QString::fromUtf8("-\xC2\xA3" "1,000.50"));
    // The amount has reached the document without a call to SaveControls from the test.
    EXPECT_EQ(second.CapDrawings, 9000.5);
}

TEST_F(TBusinessScreensTest, SavingCapitalAllowancesStoresTheirTotals) {
    auto screen = Open(3600);
    auto& s = static_cast<TfTableScreen&>(*screen);
    const char* allowances[] = {"ovcnCapAllMotorCars", "ovcnCapAllOtherPlant", "ovcnCapAllAgriculture", "ovcnCapAllOther"};
    const char* charges[] = {"ovcnBalChaMotorCars", "ovcnBalChaOtherPlant", "ovcnBalChaAgriculture", "ovcnBalChaOther"};
    for (int i = 0; i < 4; ++i) {
        // The allowances are 100, 200, 300 and 400, together 1,000; the charges are 0.25, 0.50,
        // 0.75 and 1.00, together 2.50. These quarters are exact in binary, so the sums can be
        // compared with EXPECT_EQ.
        s.Fields.Get<TNumericField>(allowances[i])->SetValue(100 * (i + 1));
        s.Fields.Get<TNumericField>(charges[i])->SetValue(0.25 * (i + 1));
    }
    s.SaveControls();
    EXPECT_EQ(Business(0).BusinessAllowance.CapAllTotal, 1000);
    EXPECT_EQ(Business(0).BusinessAllowance.BalChaTotal, 2.5);
    // Only the current business gets the totals.
    EXPECT_EQ(Business(1).BusinessAllowance.CapAllTotal, 0);
}

class TLossLabelTest : public TBusinessScreensTest {
protected:
    // The base comes first, as it makes the two businesses. The settings file is in place before
    // the engine is created, and the engine is then bound to this test's document.
    void SetUp() override {
        TBusinessScreensTest::SetUp();
        AppIniFile = std::make_unique<rtl::TIniFile>(BM_BIN_DIR "/BM2002.INI", false);
        engine::CreateEngine();
        engine::Engine().Bind(&Host.Doc, nullptr);
    }
    // Undone in reverse order, the engine before its settings. TearDown runs before the fixture's
    // members are destroyed, so Host.Doc is still there when the engine goes.
    void TearDown() override {
        engine::FreeEngine();
        AppIniFile.reset();
    }
    // The text the label should have. Reset makes the engine work from the document's present
    // figures; no loss gives an empty text, and a loss of 1500 gives 1,500.00 behind a pound sign.
    QString Expected(int I) {
        engine::Engine().Reset();
        const double loss = engine::Engine().TSELF.AllowableLoss(Business(I));
        return loss == 0 ? QString() : QString::fromStdString(rtl::FormatFloat("#,##0.00", loss)).prepend(QString::fromUtf8("\xC2\xA3"));
    }
};

TEST_F(TLossLabelTest, ShowsEachBusinessLossOnceTheScreensAreComplete) {
    for (int i = 0; i < 2; ++i) Business(i).BusinessLosses.CompletedAllPreviousSelfEmploymentScreens = 1;
    Business(0).BusinessIncome.Turnover = 1000;
    Business(0).BusinessIncome.Expenses = 2250;
    Business(1).BusinessIncome.Turnover = 5000;
    Business(1).BusinessIncome.Expenses = 1000;
    // These two checks make sure that the cases differ: the first business spends 1,250 more than
    // it takes, the second has 4,000 over. Without them, a label that stayed empty could match an
    // empty expectation.
    ASSERT_FALSE(Expected(0).isEmpty());
    ASSERT_TRUE(Expected(1).isEmpty());

    auto screen = Open(3800);
    auto& s = static_cast<TfSELosses&>(*screen);
    EXPECT_EQ(s.lblLossFromThisBusiness->text(), Expected(0));
    EXPECT_FALSE(Host.Doc.Modified);
    s.Selector->setCurrentIndex(1);
    emit s.Selector->activated(1);
    EXPECT_EQ(s.lblLossFromThisBusiness->text(), "");

    // A figure changed elsewhere since the engine last computed is shown
    // as it is now, not as the engine remembered it.
    Business(1).BusinessIncome.Expenses = 6500;
    auto* box = s.Fields.Get<QCheckBox>("cbCompletedAllPreviousSelfEmploymentScreens");
    box->click();   // off
    // The second business now has a loss, yet with the box off the label must stay empty.
    EXPECT_EQ(s.lblLossFromThisBusiness->text(), "");
    box->click();   // on
    // The label was filled by the click, before Expected resets the engine, so the fresh figure
    // cannot be owed to that reset.
    EXPECT_EQ(s.lblLossFromThisBusiness->text(), Expected(1));
    // The sum is also checked as a plain number, 6,500 - 5,000, so that the label and Expected
    // cannot agree on a wrong one.
    EXPECT_EQ(s.lblLossFromThisBusiness->text(), QString::fromUtf8("\xC2\xA3" "1,500.00"));
}

}  // namespace
