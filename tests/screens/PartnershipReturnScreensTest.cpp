// The partnership return's details, chargeable assets, property and foreign
// screens: the front-page ticks, the asset selector (rename on leaving it,
// add and delete, the blank-description warning), the foreign income grids
// written back only when the screen saves, the shared return period, the
// 255-character keys and the ranges of the amounts.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/ThemeValues.h"
#include "screens/Catalogue.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"

namespace {

// Builds the screen the catalogue lists under Id and hands its ownership to the caller. An Id the
// catalogue does not list gives nullptr, and most callers use the result unchecked, so a test must
// pass a listed one.
std::unique_ptr<TfEntryForm> Open(TFakeHost& Host, int Id) {
    for (const TTableScreenInfo& s : TableScreens())
        if (s.Id == Id) return std::unique_ptr<TfEntryForm>(s.Make(Host, nullptr));
    return nullptr;
}

// Member order matters. P refers into Host's document, so Host has to come before it, and Screen
// stands last so that it is destroyed first, while the host it was made with still exists.
class TPartnershipScreensTest : public ::testing::Test {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompts;
    TPartnership& P = Host.Doc.Partnership;
    std::unique_ptr<TfEntryForm> Screen;

    void SetUp() override {
        // The flag is global, so it is set before each test and put back afterwards; a test that
        // turned it off would otherwise change the ones that run later.
        ShowAddItemWarning = true;
        Host.Doc.PartnershipDocument = true;
    }
    void TearDown() override { ShowAddItemWarning = true; }

    // The cast is unchecked: it holds only for screens built on TfTableScreen, and only after
    // Screen has been opened.
    TfTableScreen& Table() { return static_cast<TfTableScreen&>(*Screen); }
    QComboBox* Selector(const char* Name) { return Screen->findChild<QComboBox*>(Name); }
    static QStringList Entries(QComboBox* C) {
        QStringList e;
        for (int i = 0; i < C->count(); ++i) e << C->itemText(i);
        return e;
    }
    // Answers the confirm-add dialog, keeping the text it showed.
    QString Shown;
    // Queues the answer to one dialog, so call it before the click that raises the dialog, once
    // for each dialog expected. The script runs later, hence Result is captured by value. Shown
    // holds the text of the latest dialog only.
    void AnswerConfirm(int Result) {
        Prompts.DialogScripts.push_back([this, Result](QDialog& D) {
            Shown = static_cast<TdlgConfirmAddItem&>(D).lblConfirmationMessage->text();
            return Result;
        });
    }
};

// ---- details

TEST_F(TPartnershipScreensTest, FrontPageTicksShowOnlyOneAndSaveOneOrZero) {
    // Flags and boxes are matched by position: the flag at index i belongs to the box name at
    // index i, so both lists must be changed together.
    int TPartnership::*const flags[] = {&TPartnership::IncludesACompany, &TPartnership::IncludesNonResident,
                                        &TPartnership::IncludesControlledAbroad,
                                        &TPartnership::CompletedOnBehalfOfEEIG, &TPartnership::FiguresProvisional,
                                        &TPartnership::DetailsWrong};
    const char* boxes[] = {"cbIncludedCompany", "cbIncludedNonResident", "cbIncludesControlledAbroad",
                           "cbOnBehalfOfEEIG", "vcbFiguresProvisional", "cbDetailsWrong"};
    struct Case { int stored; bool ticked; int saved; };
    // Only a stored 1 ticks the box. A stored 2 or -1 shows unticked and is then saved as 0, so
    // visiting the screen and saving turns such a value into a plain "no".
    const Case cases[] = {{1, true, 1}, {0, false, 0}, {2, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        for (auto flag : flags) P.*flag = c.stored;
        Screen = Open(Host, 12100);
        for (size_t i = 0; i < std::size(flags); ++i) {
            EXPECT_EQ(Table().Fields.Get<QCheckBox>(boxes[i])->isChecked(), c.ticked) << boxes[i] << " " << c.stored;
        }
        Screen->SaveControls();
        for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(P.*flags[i], c.saved) << boxes[i] << " " << c.stored;
        // Even when the save turned 2 or -1 into 0, the return does not count as changed, because
        // the user touched nothing.
        EXPECT_FALSE(Host.Doc.Modified);
    }

    // Ticking and unticking by mouse.
    P.IncludesACompany = 0;
    Screen = Open(Host, 12100);
    QCheckBox* company = Table().Fields.Get<QCheckBox>("cbIncludedCompany");
    QTest::mouseClick(company, Qt::LeftButton);
    // This proves the click did it, since the loop above left Modified false.
    EXPECT_TRUE(Host.Doc.Modified);
    Screen->SaveControls();
    EXPECT_EQ(P.IncludesACompany, 1);
    QTest::mouseClick(company, Qt::LeftButton);
    Screen->SaveControls();
    EXPECT_EQ(P.IncludesACompany, 0);
}

TEST_F(TPartnershipScreensTest, PostcodesAreUpperCaseAndAnEmptyDateIsTheBlankMask) {
    P.DateOfIssue = "06/04/2002";
    Screen = Open(Host, 12100);
    auto* postcode = Table().Fields.Get<QLineEdit>("edTaxOfficePostcode");
    postcode->setFocus();
    QTest::keyClicks(postcode, "ex1 1aa");
    // A date was stored before the screen opened, so finding the blank mask afterwards shows that
    // clearing the field overwrites the old date, and that it is held as the mask.
    Table().Fields.Get<TDateField>("ovcpfDateOfIssue")->setText("");
    Screen->SaveControls();
    EXPECT_EQ(P.TaxOfficePostcode, "EX1 1AA");
    EXPECT_EQ(P.DateOfIssue, BlankDate());
}

// ---- chargeable assets

class TAssetScreenTest : public TPartnershipScreensTest {
protected:
    TPCGTAssetList& Assets = P.PartnershipCGTAssetList;
    QComboBox* cbAsset() { return Selector("cbAsset"); }
    // A failed ASSERT in a helper leaves only the helper; the calling test would run on with the
    // selector missing.
    void OpenAssets() {
        Screen = Open(Host, 12200);
        ASSERT_NE(cbAsset(), nullptr);
    }
    // Call this before OpenAssets, so that the selector is filled with both entries. It relies on
    // the list already holding one asset to describe, and it sets the index back to 0 so that the
    // screen opens on "Shop lease".
    void TwoAssets() {
        Assets.Current()->Description = "Shop lease";
        Assets.Current()->DisposalProceeds = 1000;
        Assets.AddNew()->Description = "Van";
        Assets.CurrentIndex = 0;
    }
};

TEST_F(TAssetScreenTest, TypingADescriptionAndTabbingAwayRenamesTheAssetInPlace) {
    TwoAssets();
    OpenAssets();
    EXPECT_EQ(Entries(cbAsset()), (QStringList{"Shop lease", "Van"}));
    EXPECT_FALSE(Host.Doc.Modified);
    Screen->show();
    // Qt gives the keyboard focus only to a widget in the active window, so the screen is shown
    // and activated before setFocus.
    QApplication::setActiveWindow(Screen.get());
    cbAsset()->setFocus(Qt::TabFocusReason);
    // With the old text selected, the typing replaces it instead of adding to it.
    cbAsset()->lineEdit()->selectAll();
    QTest::keyClicks(cbAsset()->lineEdit(), "Lease of 3 High St");
    EXPECT_TRUE(Host.Doc.Modified) << "typing in the selector is a change";
    EXPECT_EQ(Assets.Items(0)->Description, "Shop lease") << "not stored before the selector is left";
    // Leaving the selector by Tab.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // sendEvent delivers at once, so the rename has happened by the next line; the event can
    // therefore live on the stack.
    QApplication::sendEvent(cbAsset(), &out);
    EXPECT_EQ(Assets.Items(0)->Description, "Lease of 3 High St");
    // The proceeds of 1000 are still there, so the asset was renamed in place and not replaced by
    // a new one.
    EXPECT_EQ(Assets.Items(0)->DisposalProceeds, 1000);
    EXPECT_EQ(Entries(cbAsset()), (QStringList{"Lease of 3 High St", "Van"}));
    EXPECT_EQ(cbAsset()->currentIndex(), 0);
    EXPECT_EQ(Assets.CurrentIndex, 0);
}

TEST_F(TAssetScreenTest, ATypedDescriptionIsStoredByTheCommitBeforeASave) {
    OpenAssets();
    QTest::keyClicks(cbAsset()->lineEdit(), "Goodwill");
    // No focus-out is sent here: the commit alone has to store the name, as when a save starts
    // while the selector still has the focus.
    Screen->CommitRecordName();
    EXPECT_EQ(Assets.Current()->Description, "Goodwill");
}

TEST_F(TAssetScreenTest, ChoosingAnAssetStoresTheShownOneAndPickingTheSameOneDoesNotReload) {
    TwoAssets();
    OpenAssets();
    auto* proceeds = Table().Fields.Get<TNumericField>("ovcnDisposalProceeds");
    proceeds->SetValue(1500);
    // The typed 1500 has to reach the asset and stay in the field; loading the old 1000 back over
    // it would lose the entry.
    emit cbAsset()->activated(0);   // the current one
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(Assets.CurrentIndex, 0);
    EXPECT_EQ(Assets.Items(0)->DisposalProceeds, 1500);
    EXPECT_EQ(proceeds->Value(), 1500);

    Table().Fields.Get<QCheckBox>("cbQuotedShares")->click();
    Table().Fields.Get<TMemoField>("moFurtherInformation")->setPlainText("Bought 1995\nSold May 2001");
    cbAsset()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit cbAsset()->activated(1);
    EXPECT_EQ(Assets.CurrentIndex, 1);
    EXPECT_EQ(Assets.Items(0)->QuotedShares, 1);
    // Each line of the memo becomes one entry of the list.
    EXPECT_EQ(Assets.Items(0)->FurtherInformation, (TStringList{"Bought 1995", "Sold May 2001"}));
    // "Van" has no proceeds and no tick, so 0 and an unticked box show that the fields were loaded
    // from the second asset.
    EXPECT_EQ(proceeds->Value(), 0);
    EXPECT_FALSE(Table().Fields.Get<QCheckBox>("cbQuotedShares")->isChecked());
}

TEST_F(TAssetScreenTest, AddWarnsAboutABlankDescriptionAndAsksOtherwise) {
    OpenAssets();
    // A blank description: only the warning, nothing added whatever the answer.
    for (int answer : {mrOk, mrCancel}) {
        AnswerConfirm(answer);
        Screen->findChild<TKesButton*>("vrAddAsset")->click();
        EXPECT_EQ(Assets.Count(), 1);
    }
    EXPECT_TRUE(Shown.startsWith("The current asset has a blank description - please enter a description."))
        << Shown.toStdString();

    // A description: the question; Cancel adds nothing, OK adds an empty asset without marking the return.
    Assets.Current()->Description = "Shop lease";
    // The description was put straight into the asset, so the controls are loaded again to bring
    // it to the screen.
    Screen->LoadControls();
    AnswerConfirm(mrCancel);
    Screen->findChild<TKesButton*>("vrAddAsset")->click();
    EXPECT_EQ(Assets.Count(), 1);
    EXPECT_TRUE(Shown.contains("add another asset"));
    AnswerConfirm(mrOk);
    Screen->findChild<TKesButton*>("vrAddAsset")->click();
    ASSERT_EQ(Assets.Count(), 2);
    EXPECT_EQ(Assets.CurrentIndex, 1);
    EXPECT_EQ(Entries(cbAsset()), (QStringList{"Shop lease", ""}));
    EXPECT_FALSE(Host.Doc.Modified);
    EXPECT_EQ(Prompts.Unexpected, 0);
}

TEST_F(TAssetScreenTest, DeletingTheOnlyAssetLeavesOneEmptyAssetAndNoChangesNothing) {
    Assets.Current()->Description = "Shop lease";
    Assets.Current()->DisposalProceeds = 1000;
    // This text belongs to the partnership and not to one asset, so deleting the asset must leave
    // it alone.
    P.CGTAddInfo = {"kept"};
    OpenAssets();
    Prompts.MessageAnswers = {mrNo};
    Screen->findChild<TKesButton*>("vrDeleteAsset")->click();
    EXPECT_EQ(Prompts.Asked.back().Text,
              "This will delete all information for this asset - are you sure you want to delete it?");
    ASSERT_EQ(Assets.Count(), 1);
    EXPECT_EQ(Assets.Current()->Description, "Shop lease");
    EXPECT_EQ(Assets.Current()->DisposalProceeds, 1000);
    EXPECT_FALSE(Host.Doc.Modified);

    Prompts.MessageAnswers = {mrYes};
    Screen->findChild<TKesButton*>("vrDeleteAsset")->click();
    // The list still has one item after its only asset is deleted, so Current() has an asset to
    // return, now with a blank description and zero proceeds.
    ASSERT_EQ(Assets.Count(), 1);
    EXPECT_EQ(Assets.CurrentIndex, 0);
    EXPECT_EQ(Assets.Current()->Description, "");
    EXPECT_EQ(Assets.Current()->DisposalProceeds, 0);
    EXPECT_EQ(Entries(cbAsset()), QStringList{""});
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(P.CGTAddInfo, TStringList{"kept"});
}

// ---- property and foreign

TEST_F(TPartnershipScreensTest, ForeignIncomeGridsReachTheListsOnlyWhenTheScreenSaves) {
    P.Foreign.NoUKTaxInterestList.Current()->Country = "Spain";
    P.Foreign.NoUKTaxInterestList.Current()->AmountBeforeTax = 50;
    Screen = Open(Host, 13400);
    auto* interest = Screen->findChild<TItemGrid*>("gridForeignIncomeNoTaxInterest");
    auto* dividends = Screen->findChild<TItemGrid*>("gridForeignIncomeNoTaxDividends");
    ASSERT_NE(interest, nullptr);
    ASSERT_NE(dividends, nullptr);
    // The columns, as the saved items below show: 0 the country, 1 the unremittable tick, 2 the
    // amount before tax, 3 the foreign tax.
    Type(*interest, 0, 0, "France");
    interest->item(0, 1)->setCheckState(Qt::Checked);
    Type(*interest, 0, 2, "100.00");
    Type(*interest, 0, 3, "10.00");
    Type(*interest, 1, 2, "70.00");   // no country: not stored
    Type(*dividends, 0, 2, "30.00");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(P.Foreign.NoUKTaxInterestList.Items(0)->Country, "Spain") << "nothing reaches the list before the save";

    Screen->SaveControls();
    TPForeignIncomeNoTaxList& saved = P.Foreign.NoUKTaxInterestList;
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.Items(0)->Country, "France");
    EXPECT_EQ(saved.Items(0)->Unremittable, 1);
    EXPECT_EQ(saved.Items(0)->AmountBeforeTax, 100);
    EXPECT_EQ(saved.Items(0)->ForeignTax, 10);
    // The dividends row had 30.00 but no country, so it is dropped, and the list is left holding
    // one blank item with an amount of 0, not 30.
    ASSERT_EQ(P.Foreign.NoUKTaxDividendsList.Count(), 1);
    EXPECT_EQ(P.Foreign.NoUKTaxDividendsList.Items(0)->Country, "");
    EXPECT_EQ(P.Foreign.NoUKTaxDividendsList.Items(0)->AmountBeforeTax, 0);
}

TEST_F(TPartnershipScreensTest, TheReturnPeriodIsSharedAndPooledExpensesSurviveAVisit) {
    // Set only in the document and never entered on the screen; the save must not reset it while
    // writing the other property figures.
    P.PartnershipProperty.OPPooledExpenses = 450;
    Screen = Open(Host, 13200);
    Table().Fields.Get<TDateField>("ovcpfReturnPeriodBegins")->setText("06/04/2001");
    Table().Fields.Get<TNumericField>("ovcnTaxDeducted")->SetValue(25);
    Screen->SaveControls();
    EXPECT_EQ(P.PartnershipProperty.OPPooledExpenses, 450);
    EXPECT_EQ(P.PartnershipProperty.OPTaxDeducted, 25);
    // Another screen, opened after the save, shows the date entered on 13200, so both read the
    // same stored period.
    Screen = Open(Host, 13100);
    EXPECT_EQ(Table().Fields.Get<TDateField>("ovcpfReturnPeriodBegins")->text(), "06/04/2001");
}

TEST_F(TPartnershipScreensTest, ForeignPropertyNameCountryAndPostCodeKeepTheirFirst255Characters) {
    TPForeignPropertyList& properties = P.Foreign.PartnershipForeignPropertyList;
    Screen = Open(Host, 13500);
    // A blank name: the warning names the property and its name.
    AnswerConfirm(mrOk);
    Screen->findChild<TKesButton*>("vrAddProperty")->click();
    EXPECT_EQ(properties.Count(), 1);
    EXPECT_TRUE(Shown.startsWith("The current property has a blank name")) << Shown.toStdString();

    const QString longText(300, 'k');
    Selector("cbForProperty")->lineEdit()->setText(longText);
    Table().Fields.Get<QLineEdit>("edForPropCountry")->setText(longText);
    Table().Fields.Get<QLineEdit>("edPostcode")->setText(longText);
    // SaveControls is not called: after this commit the country and postcode are in the property
    // as well as its name, each cut from 300 characters to 255.
    Screen->CommitRecordName();
    EXPECT_EQ(properties.Current()->PropertyName, std::string(255, 'k'));
    EXPECT_EQ(properties.Current()->Country, std::string(255, 'k'));
    EXPECT_EQ(properties.Current()->PostCode, std::string(255, 'k'));
}

// The amounts of these screens take no minus figures and ten whole digits;
// the number of partners is a 16-bit count.
TEST_F(TPartnershipScreensTest, AmountsRefuseMinusFiguresAndTheNumberOfPartnersStopsAt32767) {
    for (int id : {12200, 13100, 13200, 13400, 13500}) {
        Screen = Open(Host, id);
        int amounts = 0;
        // Walking the screen's own field table means that a numeric row added to one of these
        // screens is checked without changing the test.
        for (const TFieldRow& r : Table().Fields.Table.Rows) {
            if (r.Kind != TControlKind::Numeric) continue;
            auto* field = Table().Fields.Get<TNumericField>(r.Control);
            EXPECT_FALSE(field->Accepts("-1.00")) << id << " " << r.Control;
            EXPECT_TRUE(field->Accepts("9999999999.99")) << id << " " << r.Control;
            EXPECT_FALSE(field->Accepts("10000000000.00")) << id << " " << r.Control;
            ++amounts;
        }
        // Without this, a screen whose table had no numeric rows would pass with nothing checked.
        EXPECT_GT(amounts, 0) << id;
    }
    Screen = Open(Host, 13400);
    auto* interest = Screen->findChild<TItemGrid*>("gridForeignIncomeNoTaxInterest");
    Type(*interest, 0, 0, "Spain");
    Type(*interest, 0, 2, "50.00");
    {
        // A separate script for this one entry, so that Asked counts only the message the refused
        // amount raises.
        TScriptedPrompts prompts;
        prompts.MessageAnswers = {mrOk};
        Type(*interest, 0, 2, "-75.00");
        // Lets queued events run before the messages are counted, in case the refusal is shown
        // from the event loop.
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked.size(), 1u);
        EXPECT_TRUE(prompts.Asked[0].Text.startsWith("Enter an amount from 0.00")) << prompts.Asked[0].Text.toStdString();
    }
    Screen->SaveControls();
    // The 50.00 typed first is kept: -75.00 becomes neither 75 nor 0.
    EXPECT_EQ(P.Foreign.NoUKTaxInterestList.Items(0)->AmountBeforeTax, 50)
        << "a minus figure is refused whole in the grid: the amount held stays";

    Screen = Open(Host, 12100);
    auto* partners = Table().Fields.Get<TNumericField>("ovcnNumberOfPartners");
    // 32767 is the largest signed 16-bit value, so the next number up is refused, and so is -1.
    EXPECT_TRUE(partners->Accepts("32767"));
    EXPECT_FALSE(partners->Accepts("32768"));
    EXPECT_FALSE(partners->Accepts("-1"));
}

}  // namespace
