// The trade and statement screens of the partnership return beyond their
// field tables: the trade chosen on one screen is the trade of all and of
// the statement; adding and deleting trades and partners keeps one
// statement item per trade; the VAT answers, the minus figures, the balance
// sheet totals, the subcontractor calculator; the statement's own trade
// selector and partner switches.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <map>
#include <set>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/ThemeValues.h"
#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "screens/Catalogue.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/partnership/PRStatementScreens.h"
#include "screens/partnership/PRTradeScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// The bytes C2 A3 are the UTF-8 form of the pound sign, so decoding them gives one character
// however the compiler reads the source. Expected label texts are built by putting this in front
// of the amount.
const QString kPound = QString::fromUtf8("\xC2\xA3");

// Looks the screen up by number in the catalogue. An unknown number throws, so a mistyped id stops
// the test with that number in the message instead of handing back a null.
const TTableScreenInfo& ScreenOf(int Id) {
    for (const TTableScreenInfo& s : TableScreens())
        if (s.Id == Id) return s;
    throw std::logic_error("no screen " + std::to_string(Id));
}

// Copies the list in display order, so one comparison checks the count, the order and the wording
// together. Text typed into an editable box is not part of it.
QStringList Entries(const QComboBox& Box) {
    QStringList e;
    for (int i = 0; i < Box.count(); ++i) e << Box.itemText(i);
    return e;
}

// Two trades (business names differ from descriptions) and two partners,
// each with a share of each trade.
class TPRTradeStatementTest : public ::testing::Test {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    // A reference into Host's document, so Host has to stay declared above it: members are
    // initialised in the order of declaration.
    TPartnership& P = Host.Doc.Partnership;

    void SetUp() override {
        // This switch is a global that some tests turn off. It is set both here and in TearDown,
        // so one test's choice does not reach the next.
        ShowAddItemWarning = true;
        Host.Doc.PersonalDetails.Header = "[Personal Details+]";
        P.TradeList[0]->BusinessName = "Miller Joinery";
        P.TradeList[0]->TradeDescription = "Joinery";
        TTrade& second = *P.TradeList.AddNew();
        second.BusinessName = "Webb Kitchens";
        second.TradeDescription = "Kitchen fitting";
        P.PartnershipPartnerList[0]->PartnerName = "John Miller";
        P.PartnershipPartnerList.AddNew()->PartnerName = "Sarah Webb";
        for (int p = 0; p < 2; ++p) {
            TStatementItemList& items = Partner(p).PartnershipStatementItemList;
            // Tops the list up to two shares only when it is short. The new item's
            // TradeDescription is "1", the index of the second trade written as text, not a
            // description.
            if (items.Count() < 2) items.AddNew()->TradeDescription = "1";
            // The four shares are all different, so a figure read from the wrong partner or trade
            // shows up: 100 and 200 for the first partner, 300 and 400 for the second.
            items[0]->ShareOfProfit = 100 + 200 * p;
            items[1]->ShareOfProfit = 200 + 200 * p;
            items.CurrentIndex = 0;
        }
        // Must come last: filling the document above is preparation and should not count as a
        // change.
        Host.Doc.Modified = false;
    }
    void TearDown() override { ShowAddItemWarning = true; }

    TPartner& Partner(int I) { return *P.PartnershipPartnerList[I]; }
    TTrade& Trade(int I) { return *P.TradeList[I]; }
    // Gives the partner's statement items as their keys, in list order. An item's TradeDescription
    // holds its trade's index as text, so two trades in step read "0", "1".
    std::vector<std::string> Keys(int Partner_) {
        std::vector<std::string> v;
        for (const auto& s : Partner(Partner_).PartnershipStatementItemList) v.push_back(s->TradeDescription);
        return v;
    }

    // Makes the screen and hands it to the caller to own. T must be the class made for that Id or
    // a base of it, since the cast otherwise gives null. Modified is cleared first, so what a test
    // learns from it has to be read before the next Open.
    template <class T = TfRecordScreen>
    std::unique_ptr<T> Open(int Id) {
        Host.Doc.Modified = false;
        TfEntryForm* screen = ScreenOf(Id).Make(Host, nullptr);
        EXPECT_FALSE(Host.Doc.Modified) << "loading screen " << Id << " marked the return modified";
        return std::unique_ptr<T>(dynamic_cast<T*>(screen));
    }
    // In Qt, setCurrentIndex does not send activated, which stands for a choice by the user, so it
    // is sent by hand. It goes out even when the index is unchanged, which lets a test choose the
    // item already shown.
    static void Choose(QComboBox* Box, int Index) {
        Box->setCurrentIndex(Index);
        emit Box->activated(Index);
    }
    static TNumericField* Amount(TfTableScreen& S, const char* Control) { return S.Fields.Get<TNumericField>(Control); }
};

// ---- trades

TEST_F(TPRTradeStatementTest, TheTradeChosenOnAFigureScreenIsTheTradeOfEveryScreen) {
    struct TCase {
        int Id;
        const char* FirstAmount;
        bool ByName;   // the selector lists business names, not descriptions
        bool Marks;    // the choice itself marks the return modified
    };
    // Screen 12700 alone lists business names here, and 12600 alone marks the return when a trade
    // is chosen. The amount named in each row is used to follow a figure from the screen into the
    // trade.
    const TCase cases[] = {{12600, "ovcnTurnover", false, true},
                           {12700, "ovcnCostOfSalesEx", true, false},
                           {12800, "ovcnCapAllMotorCars", false, false},
                           {12900, "ovcnPlant", false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        // The round before left the second trade current, so the start has to be put back.
        P.TradeList.CurrentIndex = 0;
        auto s = Open(c.Id);
        EXPECT_EQ(Entries(*s->Selector), c.ByName ? (QStringList{"Miller Joinery", "Webb Kitchens"})
                                                  : (QStringList{"Joinery", "Kitchen fitting"}));
        EXPECT_FALSE(s->Selector->isEditable());
        // The figure is put in the field and not saved, so the choice of the other trade is what
        // must write it to the trade being left.
        Amount(*s, c.FirstAmount)->SetValue(123.45);
        Choose(s->Selector, 1);
        // The field table gives a pointer to the figure inside the trade passed in, so the model
        // is checked without naming a member for each screen. std::get throws if the field is not
        // a double.
        const TFieldRow* row = s->Fields.Table.Find(c.FirstAmount);
        EXPECT_EQ(*std::get<double*>(row->Field.Get(&Trade(0))), 123.45) << "the first trade keeps what was shown";
        EXPECT_EQ(P.TradeList.CurrentIndex, 1);
        // Nothing was entered for the second trade, so 0 shows that the screen loaded its figures
        // and did not keep 123.45.
        EXPECT_EQ(Amount(*s, c.FirstAmount)->Value(), 0);
        EXPECT_EQ(Host.Doc.Modified, c.Marks);
        // Choosing the trade shown: only the turnover screen counts it.
        Host.Doc.Modified = false;
        Choose(s->Selector, 1);
        EXPECT_EQ(Host.Doc.Modified, c.Marks);
        // Opened while the first screen still exists, and after the last check of Modified,
        // because Open clears that flag. This selector lists business names.
        auto details = Open(12400);
        EXPECT_EQ(details->Selector->currentText(), "Webb Kitchens");
    }
}

TEST_F(TPRTradeStatementTest, AddingATradeGivesEveryPartnerAShareOfItWithoutMarkingTheReturn) {
    // With the warning off, Add goes ahead without a dialog, so no script is queued for one.
    ShowAddItemWarning = false;
    auto s = Open(12400);
    EXPECT_TRUE(s->Selector->isEditable());
    s->Records->Add();
    ASSERT_EQ(P.TradeList.Count(), 3);
    EXPECT_EQ(P.TradeList.CurrentIndex, 2);
    // The new trade has no business name yet, hence the empty third entry.
    EXPECT_EQ(Entries(*s->Selector), (QStringList{"Miller Joinery", "Webb Kitchens", ""}));
    for (int p = 0; p < 2; ++p) {
        // Both partners must gain a share, not just the current one, keyed by the new trade's
        // index 2 and made current in step with the trade list.
        EXPECT_EQ(Keys(p), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(Partner(p).PartnershipStatementItemList.CurrentIndex, 2);
    }
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_F(TPRTradeStatementTest, ATradeWithoutADescriptionIsWarnedAboutWhateverItsName) {
    // The business name "Webb Kitchens" stays, so the warning can come only from the blank
    // description.
    Trade(1).TradeDescription.clear();
    P.TradeList.CurrentIndex = 1;
    auto s = Open(12400);
    bool warned = false;
    QString title;
    // The script stands in for the user and runs inside Add below, so it can write to the locals
    // by reference. They are checked after Add returns.
    Prompts.DialogScripts.push_back([&](QDialog& D) {
        auto& dlg = static_cast<TdlgConfirmAddItem&>(D);
        warned = dlg.BlankKeyWarning;
        title = dlg.windowTitle();
        if (qEnvironmentVariableIsSet("BM_PNG_DIR")) dlg.grab().save(qEnvironmentVariable("BM_PNG_DIR") + "/confirm-add.png");
        // Even with the dialog answered OK the blank trade stops the addition: both the trades and
        // the shares stay at two.
        return static_cast<int>(mrOk);
    });
    s->Records->Add();
    EXPECT_TRUE(warned);
    EXPECT_EQ(title, "Add business");
    EXPECT_EQ(P.TradeList.Count(), 2);
    EXPECT_EQ(Keys(0).size(), 2u);
}

TEST_F(TPRTradeStatementTest, DeletingATradeTakesEveryPartnersShareOfIt) {
    P.TradeList.CurrentIndex = 0;
    auto s = Open(12400);
    // A refusal comes first: answering No has to leave both trades in place. The question is read
    // from the record of what was asked.
    Prompts.MessageAnswers = {mrNo};
    s->Records->Delete();
    EXPECT_EQ(P.TradeList.Count(), 2);
    EXPECT_EQ(Prompts.Asked.back().Text,
              "This will delete all information for this trade/profession - are you sure you want to delete it?");
    Prompts.MessageAnswers = {mrYes};
    s->Records->Delete();
    ASSERT_EQ(P.TradeList.Count(), 1);
    EXPECT_EQ(Entries(*s->Selector), QStringList{"Webb Kitchens"});
    EXPECT_EQ(Partner(1).PartnershipStatementItemList.Count(), 1);
    // The first trade went, so what moves up to place 0 is this partner's share of the second
    // trade, 200 + 200 * 1 = 400.
    EXPECT_EQ(Partner(1).PartnershipStatementItemList[0]->ShareOfProfit, 400);
    // The remaining share had key "1" and is renumbered to "0", because keys follow the trades'
    // places in the list.
    EXPECT_EQ(Keys(1), std::vector<std::string>{"0"});
    EXPECT_TRUE(Host.Doc.Modified);
    // The only trade: one empty trade, each partner one empty share.
    Prompts.MessageAnswers = {mrYes};
    // The list does not go down to nothing: deleting the last trade leaves a blank one, with a
    // share of 0 under key "0".
    s->Records->Delete();
    ASSERT_EQ(P.TradeList.Count(), 1);
    EXPECT_EQ(Trade(0).BusinessName, "");
    EXPECT_EQ(Partner(0).PartnershipStatementItemList[0]->ShareOfProfit, 0);
    EXPECT_EQ(Keys(0), std::vector<std::string>{"0"});
}

TEST_F(TPRTradeStatementTest, TheVATAnswersNeedTheRegistration) {
    struct TCase {
        int Include, Exclude;
        bool Registered;
    };
    // Registration is not stored in these cases but follows from the two answers: either one set
    // to 1 ticks the box, and neither leaves it clear with the question disabled.
    for (const TCase& c : {TCase{0, 1, true}, TCase{1, 0, true}, TCase{0, 0, false}}) {
        // Gives each case its own number in a failure message: 1 for exclude, 2 for include, 0 for
        // neither.
        SCOPED_TRACE(c.Include * 2 + c.Exclude);
        Trade(0).FiguresIncludeVAT = c.Include;
        Trade(0).FiguresExcludeVAT = c.Exclude;
        P.TradeList.CurrentIndex = 0;
        auto s = Open<TfPRTurnover>(12600);
        EXPECT_EQ(s->vcbVATRegistered->isChecked(), c.Registered);
        EXPECT_EQ(s->Fields.Get<QRadioButton>("vrbExcludeVAT")->isChecked(), c.Exclude == 1);
        EXPECT_EQ(s->Fields.Get<QRadioButton>("vrbIncludeVAT")->isChecked(), c.Include == 1);
        EXPECT_EQ(s->Fields.Get<QRadioButton>("vrbIncludeVAT")->isEnabled(), c.Registered);
        EXPECT_EQ(s->lblVATQuestion->isEnabled(), c.Registered);
        // The rest unticks the box, which needs a case where it starts ticked.
        if (!c.Registered) continue;
        // Aims near the left edge at mid height, where the check mark sits. The middle of a wide
        // check box can lie beyond its text, where a click does nothing.
        QTest::mouseClick(s->vcbVATRegistered, Qt::LeftButton, {}, QPoint(4, s->vcbVATRegistered->height() / 2));
        EXPECT_FALSE(s->Fields.Get<QRadioButton>("vrbExcludeVAT")->isChecked());
        EXPECT_FALSE(s->Fields.Get<QRadioButton>("vrbExcludeVAT")->isEnabled());
        EXPECT_TRUE(Host.Doc.Modified);
        // The close query runs before the trade is read, and the trade must then hold 0 for both
        // answers. Clearing the registration therefore withdraws the answer given before.
        ASSERT_TRUE(s->FormCloseQuery());
        EXPECT_EQ(Trade(0).FiguresIncludeVAT, 0);
        EXPECT_EQ(Trade(0).FiguresExcludeVAT, 0);
    }
}

TEST_F(TPRTradeStatementTest, MinusFiguresOnlyWhereTheReturnAllowsThem) {
    // Names the amounts that take a minus on each screen: "*" stands for all of its numeric
    // fields, and an empty set for none. An amount missing from the set is checked to refuse
    // -100.00, so a new field that allows a minus has to be added here.
    const std::map<int, std::set<std::string>> negative = {
        {12400, {}}, {12600, {}}, {12700, {"*"}}, {12800, {}},
        {12900, {"ovcnBalanceAtStart", "ovcnNetProfitLoss"}},
        {14200, {}}, {14300, {"ovcnProfitLossOnPropertyInUK"}},
    };
    for (const auto& [id, fields] : negative) {
        auto s = Open(id);
        for (const TFieldRow& r : s->Fields.Table.Rows) {
            if (r.Kind != TControlKind::Numeric) continue;
            const bool minus = fields.count("*") || fields.count(r.Control);
            EXPECT_EQ(Amount(*s, r.Control)->Accepts("-100.00"), minus) << id << " " << r.Control;
        }
    }
    auto expenses = Open(12700);
    // The limits differ by screen: eight digits before the point for the expenses, seven for the
    // property figure. Each is tried at its largest minus and one penny beyond.
    EXPECT_TRUE(Amount(*expenses, "ovcnMotorDis")->Accepts("-99999999.99"));
    EXPECT_FALSE(Amount(*expenses, "ovcnMotorDis")->Accepts("-100000000.00"));
    auto other = Open(14300);
    EXPECT_TRUE(Amount(*other, "ovcnProfitLossOnPropertyInUK")->Accepts("-9999999.99"));
    EXPECT_FALSE(Amount(*other, "ovcnProfitLossOnPropertyInUK")->Accepts("-10000000.00"));
}

TEST_F(TPRTradeStatementTest, BalanceSheetTotalsAreTheScreensOwnSums) {
    Trade(1).BalanceAtStartOfPeriod = -500;
    Trade(1).NetProfitLoss = 1000;
    Trade(1).Drawings = 200;
    P.TradeList.CurrentIndex = 1;
    auto s = Open<TfPRBalanceSheet>(12900);
    // The balance at the end is start plus profit less drawings: -500 + 1000 - 200 = 300. No
    // assets are entered yet, so their total is 0.00.
    EXPECT_EQ(s->lblBalanceAtEndOfPeriod->text(), kPound + "300.00");
    EXPECT_EQ(s->lblTotalAssets->text(), kPound + "0.00");
    for (auto [control, value] : {std::pair{"ovcnPlant", 100.0}, std::pair{"ovcnTradeCreditors", 30.0}}) {
        Amount(*s, control)->SetValue(value);
        // Stands for leaving the field after typing. Once it is sent, the totals and the trade
        // itself are expected to hold the figure, as the check of PlantMachineryEtc shows.
        emit Amount(*s, control)->editingFinished();
    }
    EXPECT_EQ(s->lblTotalAssets->text(), kPound + "100.00");
    EXPECT_EQ(s->lblTotalLiabilities->text(), kPound + "30.00");
    // Assets less liabilities: 100 - 30 = 70.
    EXPECT_EQ(s->lblNetBusinessAssets->text(), kPound + "70.00");
    EXPECT_EQ(Trade(1).PlantMachineryEtc, 100);
    // Large sums keep their pence; a minus balance shows its sign.
    Amount(*s, "ovcnCashInHand")->SetValue(12345678.91);
    Amount(*s, "ovcnDrawings")->SetValue(1500.25);
    // One signal from the drawings must bring both totals up to date, though the cash sends none:
    // assets are 100 + 12,345,678.91 = 12,345,778.91, and the balance is -500 + 1000 - 1500.25 =
    // -1000.25. The minus goes before the pound sign.
    emit Amount(*s, "ovcnDrawings")->editingFinished();
    EXPECT_EQ(s->lblTotalAssets->text(), kPound + "12,345,778.91");
    EXPECT_EQ(s->lblBalanceAtEndOfPeriod->text(), "-" + kPound + "1,000.25");
}

TEST_F(TPRTradeStatementTest, SubcontractorCalculatorTotalsTheCurrentTradesContractors) {
    P.TradeList.CurrentIndex = 1;
    auto s = Open<TfPRCapitalAllowances>(12800);
    // Queued before the click, because the calculator is answered while the click is being
    // handled.
    Prompts.DialogScripts.push_back([](QDialog& D) {
        auto& calc = dynamic_cast<TfGridCalculator&>(D);
        calc.show();
        Type(*calc.grid, 0, 0, "Brampton Builders Ltd");
        Type(*calc.grid, 0, 1, "100");
        Type(*calc.grid, 1, 0, "Exe Valley Homes");
        Type(*calc.grid, 1, 1, "50.50");
        // The total follows the typing: 100 + 50.50 is shown before OK is pressed.
        EXPECT_EQ(calc.TotalLabels[0]->text(), kPound + "150.50");
        EXPECT_EQ(calc.TotalLabels[0]->objectName(), "lblTotalValue");
        calc.vbOK->click();
        // OK has set the dialog's result by now, so the screen receives the same answer a user
        // would give it.
        return calc.result();
    });
    s->MCPRSubcontractors->click();
    // A script is used up when its dialog opens, so an empty queue proves that the button opened
    // the calculator.
    ASSERT_TRUE(Prompts.DialogScripts.empty());
    EXPECT_EQ(Amount(*s, "ovcnContractors")->Value(), 150.5);
    EXPECT_TRUE(Host.Doc.Modified);
    // The rows go to the second trade's own list, which is current, and the list holds exactly the
    // two rows typed.
    const TSubContractorList& subs = Trade(1).SubContractorList;
    ASSERT_EQ(subs.Count(), 2);
    EXPECT_EQ(subs[1]->Contractor, "Exe Valley Homes");
    EXPECT_EQ(subs[1]->Deduction, 50.5);
    EXPECT_EQ(Trade(0).SubContractorList[0]->Contractor, "") << "the other trade's list is left alone";
    // The total was put in the screen's field. Saving the controls is the step after which the
    // trade itself is checked for it.
    s->SaveControls();
    EXPECT_EQ(Trade(1).DeductionsMadeByContractors, 150.5);
}

// ---- statement

TEST_F(TPRTradeStatementTest, AddingAPartnerGivesItAnEmptyShareOfEveryTrade) {
    TTrade& third = *P.TradeList.AddNew();
    third.TradeDescription = "Timber sales";
    // Adds the third share by hand under key "2", so both partners match the three trades before
    // the statement opens, and what is tested is the new partner alone.
    for (int p = 0; p < 2; ++p) Partner(p).PartnershipStatementItemList.AddNew()->TradeDescription = "2";
    ShowAddItemWarning = false;
    auto s = Open<TfPRStatement>(14200);
    s->Records->Add();
    ASSERT_EQ(P.PartnershipPartnerList.Count(), 3);
    EXPECT_EQ(P.PartnershipPartnerList.CurrentIndex, 2);
    EXPECT_EQ(Keys(2), (std::vector<std::string>{"0", "1", "2"}));
    for (const auto& item : Partner(2).PartnershipStatementItemList) EXPECT_EQ(item->ShareOfProfit, 0);
    // The trade selector here lists descriptions and is unchanged by the new partner, who appears
    // as the blank third entry in the partner selector.
    EXPECT_EQ(Entries(*s->cbDescription), (QStringList{"Joinery", "Kitchen fitting", "Timber sales"}));
    EXPECT_EQ(Entries(*s->Selector), (QStringList{"John Miller", "Sarah Webb", ""}));
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_F(TPRTradeStatementTest, TheTradeAndPartnerChosenOnTheStatementGoTogether) {
    auto s = Open<TfPRStatement>(14200);
    EXPECT_EQ(s->cbDescription->currentText(), "Joinery");
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 100);
    // The second trade: the current trade of every screen, and its share shown.
    Amount(*s, "ovcnProfit")->SetValue(111);
    // Three things have to happen in order: the 111 typed goes to the share being left, the
    // document's current trade moves to 1, and the second share, 200, is loaded. Loading before
    // saving would lose the 111.
    Choose(s->cbDescription, 1);
    EXPECT_EQ(Partner(0).PartnershipStatementItemList[0]->ShareOfProfit, 111);
    EXPECT_EQ(P.TradeList.CurrentIndex, 1);
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 200);
    EXPECT_TRUE(Host.Doc.Modified);
    // The other partner: that partner's share of the second trade.
    Host.Doc.Modified = false;
    Choose(s->Selector, 1);
    EXPECT_TRUE(Host.Doc.Modified) << "a partner switch here is a change";
    EXPECT_EQ(s->cbDescription->currentText(), "Kitchen fitting");
    // The second partner's own index was still 0 from SetUp, which would give 300. The 400 shows
    // that the share is picked by the trade on show, and the partner's index is moved to match.
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 400);
    EXPECT_EQ(Partner(1).PartnershipStatementItemList.CurrentIndex, 1);
    // The other income screen shows the same partner; its switch is no change.
    auto other = Open(14300);
    EXPECT_EQ(other->Selector->currentText(), "Sarah Webb");
    EXPECT_FALSE(other->Selector->isEditable());
    // Set in the partner after the screen has opened on the other one, so the 12 seen later must
    // have been loaded by the switch.
    Partner(0).TaxedSavingsAtLowerRate = 12;
    // Put out of step with the current trade, 1, on purpose. Were this screen to line up the
    // statement items as the statement does, the index would go back to 1.
    Partner(0).PartnershipStatementItemList.CurrentIndex = 0;
    Choose(other->Selector, 0);
    EXPECT_EQ(P.PartnershipPartnerList.CurrentIndex, 0);
    EXPECT_EQ(Amount(*other, "ovcnTaxedSavingsAtLowerRate")->Value(), 12);
    EXPECT_FALSE(Host.Doc.Modified);
    EXPECT_EQ(Partner(0).PartnershipStatementItemList.CurrentIndex, 0) << "statement items are not touched";
}

TEST_F(TPRTradeStatementTest, ATradeChosenOnTheTurnoverScreenShowsItsOwnShare) {
    auto turnover = Open(12600);
    Choose(turnover->Selector, 1);
    // The turnover screen is gone before the statement opens, so the choice can reach it only
    // through the document's current trade.
    turnover.reset();
    auto s = Open<TfPRStatement>(14200);
    EXPECT_EQ(s->cbDescription->currentText(), "Kitchen fitting");
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 200);
    // Saved against the trade shown.
    Amount(*s, "ovcnLoss")->SetValue(5);
    s->SaveControls();
    // Both shares are checked: the loss must land on the second trade's item and leave the first
    // at 0.
    EXPECT_EQ(Partner(0).PartnershipStatementItemList[1]->ShareOfLoss, 5);
    EXPECT_EQ(Partner(0).PartnershipStatementItemList[0]->ShareOfLoss, 0);
}

TEST_F(TPRTradeStatementTest, SavingAShareKeepsTheFiguresNoScreenShows) {
    TStatementItem& item = *Partner(0).PartnershipStatementItemList[0];
    // These four figures have no control on the statement, yet must survive a save. A save that
    // built a new item from the controls would lose them, and would also leave this reference
    // behind.
    item.ProfitForeignTax = 1;
    item.LossForeignTax = 1;
    item.UKTaxedInterest = 250.5;
    item.IncomeTaxDeducted = 50.1;
    auto s = Open<TfPRStatement>(14200);
    Amount(*s, "ovcnSC60Deductions")->SetValue(75);
    s->SaveControls();
    EXPECT_EQ(item.SC60Deductions, 75);
    EXPECT_EQ(item.ProfitForeignTax, 1);
    EXPECT_EQ(item.LossForeignTax, 1);
    EXPECT_EQ(item.UKTaxedInterest, 250.5);
    EXPECT_EQ(item.IncomeTaxDeducted, 50.1);
}

TEST_F(TPRTradeStatementTest, APartnerShortOfSharesIsMendedWhenTheScreenOpens) {
    // As a file written otherwise may hold it: one share, keyed by a description.
    TStatementItemList& items = Partner(1).PartnershipStatementItemList;
    items.Delete(1);
    // The key no longer matches a trade's index, and its text names the second trade although the
    // share sits in the first place. The mending has to go by place, not by this text.
    items[0]->TradeDescription = "Kitchen fitting";
    P.TradeList.CurrentIndex = 1;
    P.PartnershipPartnerList.CurrentIndex = 1;
    auto s = Open<TfPRStatement>(14200);
    // The first share is rekeyed to "0" and keeps its 300, and an empty one is added under "1".
    // The second trade is current, so the amount shown below is the added share's 0.
    EXPECT_EQ(Keys(1), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(items[0]->ShareOfProfit, 300) << "the share stays at its place";
    EXPECT_EQ(s->cbDescription->currentText(), "Kitchen fitting");
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 0);
}

TEST_F(TPRTradeStatementTest, DeletingTheLastPartnerLeavesAnEmptyPartnerWithAShareOfEveryTrade) {
    auto s = Open<TfPRStatement>(14200);
    // The first deletion leaves Sarah Webb. The second removes the only partner left, and a blank
    // one takes her place. The answer is set again for each question.
    for (int i = 0; i < 2; ++i) {
        Prompts.MessageAnswers = {mrYes};
        s->Records->Delete();
    }
    EXPECT_EQ(Prompts.Asked.back().Text,
              "This will delete all information for this partner - are you sure you want to delete it?");
    ASSERT_EQ(P.PartnershipPartnerList.Count(), 1);
    EXPECT_EQ(Partner(0).PartnerName, "");
    // The blank partner needs a share of both trades, or choosing the second trade below would
    // have no item to show.
    EXPECT_EQ(Keys(0), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Entries(*s->cbDescription), (QStringList{"Joinery", "Kitchen fitting"}));
    Choose(s->cbDescription, 1);
    EXPECT_EQ(Amount(*s, "ovcnProfit")->Value(), 0);
    EXPECT_TRUE(Host.Doc.Modified);
}

// ---- the partners' other income

// A share left at 0 is the partner's percentage of the partnership's figure:
// beside it the screen shows the figure the statement gives the partner,
// the engine's own, as the figures are typed; a share entered is the
// statement's figure itself and has no note.
TEST_F(TPRTradeStatementTest, TheOtherIncomeScreenShowsTheSharesTheStatementGives) {
    // At 20% these give the first partner 500 of 2,500, 175 of 875 and 200 of 1,000. No foreign
    // tax is entered, so that line expects 0 and no note.
    TPOtherIncome& o = P.PartnershipSavings.PartnershipSavingsOtherIncome;
    o.OIIGrossTotal = 2500;
    o.OIITaxTotal = 875;
    o.OIINetTotal = 1625;
    o.OIProfit = 1000;
    Partner(0).PartnersPCShareOfIncome = 20;
    Partner(1).PartnersPCShareOfIncome = 80;
    // The same 2,000 that 80% of 2,500 would give, so the amount cannot tell an entered share from
    // a worked one. The missing note does.
    Partner(1).OtherTaxedIncome = 2000;
    P.PartnershipPartnerList.CurrentIndex = 0;
    auto s = Open<TfPRStateOther>(14300);
    // What the statement gives the partner shown once the screen is saved.
    engine::TBrenmor e{engine::TVaria{}};
    // Saves the screen first, since the engine reads the document and not the controls, then binds
    // and resets the engine before asking for the share. The member pointer lets one helper serve
    // all the totals.
    auto statement = [&](double (engine::TPARTTOTALS::*Share)(const TPartner&) const) {
        s->SaveControls();
        e.Bind(&Host.Doc, nullptr);
        e.Reset();
        return (e.TPARTTOTALS.*Share)(*P.PartnershipPartnerList.Current());
    };
    // A missing label and a hidden one both count as no note. It asks isHidden, because isVisible
    // is false for children of a window that has not been shown, as here.
    auto note = [&](const char* Control) {
        const QLabel* l = s->StatementNote(Control);
        return l && !l->isHidden() ? l->text().toStdString() : std::string();
    };
    using T = engine::TPARTTOTALS;
    struct TCase {
        const char* Control;
        double (T::*Share)(const TPartner&) const;
        double OnStatement;
        const char* Note;   // "" for none
    };
    const TCase cases[] = {
        {"ovcnOtherTaxedIncome", &T::PartnerOtherTaxedIncome, 500,
         "On the statement: 500.00, 20% of the partnership's 2,500.00"},
        {"ovcnUKIncomeTax", &T::PartnerUKIncomeTax, 175, "On the statement: 175.00, 20% of the partnership's 875.00"},
        {"ovcnOtherUntaxedIncome", &T::PartnerOtherUntaxedIncome, 200,
         "On the statement: 200.00, 20% of the partnership's 1,000.00"},
        {"ovcnForeignTaxPaid", &T::PartnerForeignTaxPaid, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Control);
        EXPECT_EQ(Amount(*s, c.Control)->Value(), 0);
        EXPECT_EQ(note(c.Control), c.Note);
        EXPECT_EQ(statement(c.Share), c.OnStatement);
    }
    if (const char* dir = std::getenv("BM_PNG_DIR")) {
        s->resize(900, 1000);
        s->grab().save(QString(dir) + "/partners-other-income.png");
    }
    // A share typed is the statement's; a percentage typed moves the others.
    Amount(*s, "ovcnOtherTaxedIncome")->selectAll();
    // Real key presses, so the note has to react while typing, with nothing saved yet. The old
    // figure is selected first so that the digits replace it.
    QTest::keyClicks(Amount(*s, "ovcnOtherTaxedIncome"), "600");
    EXPECT_EQ(note("ovcnOtherTaxedIncome"), "");
    Amount(*s, "ovcnPartnersPCShareOfIncome")->selectAll();
    QTest::keyClicks(Amount(*s, "ovcnPartnersPCShareOfIncome"), "50");
    // The new percentage moves the tax, which is still 0 on the screen: 50% of 875 is 437.50. The
    // 600 typed stands, where half of 2,500 would be 1,250.
    EXPECT_EQ(note("ovcnUKIncomeTax"), "On the statement: 437.50, 50% of the partnership's 875.00");
    EXPECT_EQ(statement(&T::PartnerOtherTaxedIncome), 600);
    EXPECT_EQ(statement(&T::PartnerUKIncomeTax), 437.5);
    // The other partner: its own share stands, the tax is its percentage.
    Choose(s->Selector, 1);
    EXPECT_EQ(note("ovcnOtherTaxedIncome"), "");
    // The second partner's own percentage applies again: 80% of 875 is 700. The 50 typed belonged
    // to the first partner.
    EXPECT_EQ(note("ovcnUKIncomeTax"), "On the statement: 700.00, 80% of the partnership's 875.00");
    EXPECT_EQ(statement(&T::PartnerUKIncomeTax), 700);
}

}  // namespace
