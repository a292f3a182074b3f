// The multi-record pattern and the confirm-add dialog: adding asks (or
// warns about a blank key), deleting never leaves a list empty, typing a key
// renames the record on leaving the selector, and loading leaves the
// document's flag alone.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "controls/ThemeValues.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/RecordSelector.h"
#include "controls/CpText.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/WaitUntil.h"

namespace {

// An employer screen reduced to the pattern: the selector and one field.
class TJobScreen : public TfEntryForm {
public:
    QComboBox* cbEmployer;
    QLineEdit* edPAYERef;
    TRecordSelector* Records;

    // The widgets are made before the selector, which is handed cbEmployer.
    TJobScreen(IDocumentHost& Host, QWidget* Panel) : TfEntryForm(Host, Panel) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(cbEmployer = new QComboBox(this));
        layout->addWidget(edPAYERef = new QLineEdit(this));
        // A captureless lambda as a function pointer, which both lambdas below can copy. They look
        // the list up on each call and hold no reference to it.
        TJobList* (*jobs)(TTaxDocument*) = [](TTaxDocument* D) { return &D->Income.Employment.JobList; };
        // A local copy lets the lambdas capture the document pointer by value instead of capturing
        // this.
        TTaxDocument* doc = Document;
        Records = new TRecordSelector(
            *this, cbEmployer,
            RecordListOf([doc, jobs] { return jobs(doc); }, &TJob::JobEmployer, 255,
                         [doc, jobs] { return &jobs(doc)->Current()->JobAddInfo; }),
            "employer", "name", "This will delete all information for this job - are you sure you want to delete it?");
    }
    // Shows whichever record is current, so a test that changes the list or CurrentIndex directly
    // sets them first and then calls this. It runs under TLoading, and loading must leave the
    // document's Modified flag as it was.
    void LoadControls() override {
        TLoading loading(*this);
        Records->FillSelector();
        edPAYERef->setText(ToQ(Document->Income.Employment.JobList.Current()->JobPAYERef));
    }
    // Writes to the record that is current at the time of the call, so it has to run before the
    // current index moves; afterwards the reference would land in another job.
    void SaveControls() override { Document->Income.Employment.JobList.Current()->JobPAYERef = FromQ(edPAYERef->text()); }
    // Gives the tests a way to finish a rename without moving the focus.
    void CommitRecordName() override { Records->SelectorExit(); }
};

// Runs TJobScreen against a fake host and scripted answers. The member order matters: Jobs refers
// into Host.Doc, so Host comes first, and Screen, which keeps a pointer to that document, is
// declared after Host and so destroyed before it.
class TRecordSelectorTest : public ::testing::Test {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompted;
    TJobList& Jobs = Host.Doc.Income.Employment.JobList;
    std::unique_ptr<TJobScreen> Screen;

    void SetUp() override {
        // This flag is global and one test turns it off. It is set here and again in TearDown, or
        // later tests would add records without the dialog they expect.
        ShowAddItemWarning = true;
        // Filled before the screen is created, because the first test expects these values without
        // calling LoadControls itself.
        Jobs.Current()->JobEmployer = "Acme Ltd";
        Jobs.Current()->JobPAYERef = "123/A";
        Screen.reset(CreateScreen<TJobScreen>(Host, nullptr));
    }
    void TearDown() override { ShowAddItemWarning = true; }

    QStringList Entries() const {
        QStringList e;
        for (int i = 0; i < Screen->cbEmployer->count(); ++i) e << Screen->cbEmployer->itemText(i);
        return e;
    }
    // Answers the confirm-add dialog with OK or Cancel, recording what it showed.
    QString shownText, shownTitle;
    bool noButtonVisible = true;
    int yesLeft = 0;
    // Queues one answer, so it is called before the Add that opens the dialog. The labels and
    // positions are read inside the script, while the dialog exists, and kept in members for the
    // checks that follow.
    void AnswerConfirm(int Result) {
        Prompted.DialogScripts.push_back([this, Result](QDialog& D) {
            auto& dlg = static_cast<TdlgConfirmAddItem&>(D);
            shownText = dlg.lblConfirmationMessage->text();
            shownTitle = dlg.windowTitle();
            // For a child widget isHidden() tells whether it was itself hidden, even if the dialog
            // is not on screen; isVisible() would then be false for both buttons.
            noButtonVisible = !dlg.vrNo->isHidden();
            yesLeft = dlg.vrYes->x();
            return Result;
        });
    }
};

TEST_F(TRecordSelectorTest, LoadingShowsTheKeysAndLeavesTheFlag) {
    EXPECT_EQ(Entries(), QStringList{"Acme Ltd"});
    EXPECT_EQ(Screen->cbEmployer->currentText(), "Acme Ltd");
    EXPECT_EQ(Screen->edPAYERef->text(), "123/A");
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_F(TRecordSelectorTest, AddAsksFirstAndAddsAnEmptyRecord) {
    AnswerConfirm(mrCancel);
    Screen->Records->Add();
    EXPECT_EQ(Jobs.Count(), 1);
    EXPECT_EQ(shownTitle, "Add employer");
    EXPECT_EQ(shownText,
              "Are you sure you want to add another employer? If you do, then press the OK button and enter the new "
              "name in the box provided; otherwise press the Cancel button and just continue entering data for the "
              "current employer or continue completing the tax document.");
    EXPECT_TRUE(noButtonVisible);
    // The OK button stands at 70 when both buttons show, and at 130 in the blank name warning,
    // where the other one is hidden.
    EXPECT_EQ(yesLeft, 70);

    AnswerConfirm(mrOk);
    Screen->Records->Add();
    ASSERT_EQ(Jobs.Count(), 2);
    EXPECT_EQ(Jobs.CurrentIndex, 1);
    // A blank key still gets its own row, so row 1 of the combo box stands for record 1.
    EXPECT_EQ(Entries(), (QStringList{"Acme Ltd", ""}));
    EXPECT_EQ(Screen->cbEmployer->currentText(), "");
    EXPECT_EQ(Screen->edPAYERef->text(), "");
    EXPECT_FALSE(Host.Doc.Modified) << "adding alone does not mark the return";
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(TRecordSelectorTest, BlankKeyIsWarnedAboutAndNothingIsAdded) {
    Jobs.Current()->JobEmployer.clear();
    Screen->LoadControls();
    // Either answer leaves one record: while the current name is blank, OK only closes the
    // warning.
    for (int answer : {mrOk, mrCancel}) {
        AnswerConfirm(answer);
        Screen->Records->Add();
        EXPECT_EQ(Jobs.Count(), 1);
    }
    EXPECT_FALSE(noButtonVisible);
    EXPECT_EQ(yesLeft, 130);
    EXPECT_EQ(shownText,
              "The current employer has a blank name - please enter a name. If you have another employer to be "
              "entered, click the OK button, enter the rest of the details for this employer and then click on the "
              "Add button to create another employer.\r\n\r\nTo view entries already made, use the drop down box "
              "and select from the list. Note that blank lines in the drop down list represent an entry with a "
              "blank name and these should be either completed or deleted.");
}

TEST_F(TRecordSelectorTest, TickingDontShowMakesLaterAddsSilent) {
    Prompted.DialogScripts.push_back([](QDialog& D) {
        auto& dlg = static_cast<TdlgConfirmAddItem&>(D);
        // click() emits clicked() as a user's press does, which setChecked() would not. The tick
        // counts even though the dialog is then cancelled.
        dlg.cbWarning->click();
        return static_cast<int>(mrCancel);
    });
    Screen->Records->Add();
    EXPECT_FALSE(ShowAddItemWarning);
    EXPECT_EQ(Jobs.Count(), 1);
    // With the warning off, the count goes from 1 to 2 to 3, and Asked stays at the one dialog
    // from the first call.
    Screen->Records->Add();
    Screen->Records->Add();   // the new record's key is blank: still added
    EXPECT_EQ(Jobs.Count(), 3);
    EXPECT_EQ(Prompted.Asked.size(), 1u);
}

TEST_F(TRecordSelectorTest, DeleteNeverLeavesTheListEmpty) {
    // "No" keeps the record.
    Prompted.MessageAnswers = {mrNo};
    Screen->Records->Delete();
    EXPECT_EQ(Jobs.Count(), 1);
    EXPECT_FALSE(Host.Doc.Modified);
    EXPECT_EQ(Prompted.Asked.back().Text,
              "This will delete all information for this job - are you sure you want to delete it?");

    // The only record: one empty record is left, selected.
    Prompted.MessageAnswers = {mrYes};
    // The count stays at 1, but the record is now a blank one, and unlike adding, this marks the
    // return as modified.
    Screen->Records->Delete();
    ASSERT_EQ(Jobs.Count(), 1);
    EXPECT_EQ(Jobs.CurrentIndex, 0);
    EXPECT_EQ(Jobs.Current()->JobEmployer, "");
    EXPECT_EQ(Entries(), QStringList{""});
    EXPECT_TRUE(Host.Doc.Modified);

    // The third of three: the first is shown.
    Jobs.Current()->JobEmployer = "One";
    // "One" went into the blank record left by the deletion above, so two calls of AddNew() make
    // three records.
    Jobs.AddNew()->JobEmployer = "Two";
    Jobs.AddNew()->JobEmployer = "Three";
    // Index 2 no longer exists once two records are left. The selection goes to 0, not to the
    // neighbour at 1.
    Jobs.CurrentIndex = 2;
    Screen->LoadControls();
    Prompted.MessageAnswers = {mrYes};
    Screen->Records->Delete();
    EXPECT_EQ(Entries(), (QStringList{"One", "Two"}));
    EXPECT_EQ(Jobs.CurrentIndex, 0);
    EXPECT_EQ(Screen->cbEmployer->currentText(), "One");
}

TEST_F(TRecordSelectorTest, DeleteKeepsEveryKindOfListNonEmpty) {
    TShareSchemes& schemes = Host.Doc.Income.Employment.Shareschemes;
    TTaxDocument* doc = &Host.Doc;
    // No length limit and no additional information accessor are passed here, unlike the employer
    // list, which passes 255 and JobAddInfo.
    TRecordList events = RecordListOf([doc] { return &doc->Income.Employment.Shareschemes.ApprovedTaxableEventList; },
                                      &TShareSchemeEvent::EventName);
    TRecordSelector selector(*Screen, new QComboBox(Screen.get()), events, "taxable event", "reference",
                             "This will delete all information for this event - are you sure you want to delete it?");
    schemes.ApprovedTaxableEventList.Current()->EventName = "Grant 1";
    // The first round deletes "Grant 1", the second the blank record that took its place. Each
    // must leave one blank record that is current.
    for (int i = 0; i < 2; ++i) {
        Prompted.MessageAnswers = {mrYes};
        selector.Delete();
        ASSERT_EQ(schemes.ApprovedTaxableEventList.Count(), 1);
        ASSERT_NE(schemes.ApprovedTaxableEventList.Current(), nullptr);
        EXPECT_EQ(schemes.ApprovedTaxableEventList.Current()->EventName, "");
    }
    // Event references are kept whole; employer names are cut to 255 characters.
    const std::string longName(300, 'x');
    selector.List.SetCurrentKey(longName);
    EXPECT_EQ(schemes.ApprovedTaxableEventList.Current()->EventName.size(), 300u);
    // This name takes the whole way through the combo box and SelectorExit(), where 300 characters
    // become 255.
    Screen->cbEmployer->setEditText(ToQ(longName));
    Screen->CommitRecordName();
    EXPECT_EQ(Jobs.Current()->JobEmployer.size(), 255u);
}

TEST_F(TRecordSelectorTest, TypingRenamesOnLeavingAndChoosingSwitchesRecords) {
    Jobs.AddNew()->JobEmployer = "Bravo plc";
    Jobs[1]->JobPAYERef = "999/B";
    Screen->LoadControls();

    // Typing marks the return but renames nothing until the selector is left.
    Screen->edPAYERef->setText("123/AB");
    Screen->cbEmployer->lineEdit()->setText("Acme Holdings");
    // setText() does not emit textEdited(), which Qt keeps for edits by the user, so the signal is
    // sent by hand to stand for typing.
    emit Screen->cbEmployer->lineEdit()->textEdited("Acme Holdings");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(Jobs[0]->JobEmployer, "Acme Ltd");
    EXPECT_EQ(Jobs[0]->JobPAYERef, "123/AB") << "the fields went into the record";
    Screen->CommitRecordName();
    EXPECT_EQ(Jobs[0]->JobEmployer, "Acme Holdings");
    EXPECT_EQ(Entries(), (QStringList{"Acme Holdings", "Bravo plc"}));

    // Choosing the second entry shows the second job.
    emit Screen->cbEmployer->activated(1);
    // The row sent with activated() becomes CurrentIndex, and "999/B", set only on the second job,
    // shows that the fields were loaded again.
    EXPECT_EQ(Jobs.CurrentIndex, 1);
    EXPECT_EQ(Screen->edPAYERef->text(), "999/B");
    EXPECT_EQ(Screen->cbEmployer->currentText(), "Bravo plc");
}

TEST_F(TRecordSelectorTest, LeavingTheSelectorForAnotherFieldRenames) {
    Screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Screen.get(), testwait::kDeadlineMs));
    // Qt gives keyboard focus only within the active window, so the focus changes below depend on
    // this.
    QApplication::setActiveWindow(Screen.get());
    Screen->cbEmployer->setFocus();
    Screen->cbEmployer->lineEdit()->selectAll();
    // The keys go to whichever widget holds the focus, as a user's would, and the rename must wait
    // until that focus moves on.
    QTest::keyClicks(QApplication::focusWidget(), "Zeta Ltd");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(Jobs.Current()->JobEmployer, "Acme Ltd");
    Screen->edPAYERef->setFocus();
    // Lets events queued by the focus change run before the record is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Jobs.Current()->JobEmployer, "Zeta Ltd");
    EXPECT_EQ(Entries(), QStringList{"Zeta Ltd"});
}

TEST_F(TRecordSelectorTest, AdditionalInformationOfTheRecord) {
    Prompted.DialogScripts.push_back([](QDialog& D) {
        D.findChild<QPlainTextEdit*>("moAddInfo")->setPlainText("Left in March");
        return static_cast<int>(mrOk);
    });
    Screen->Records->AddInfo();
    // The text reaches the current job through the accessor that TJobScreen passes last to
    // RecordListOf.
    EXPECT_EQ(Jobs.Current()->JobAddInfo, TStringList{"Left in March"});
}

}  // namespace
