// The screen base: loading never marks the document modified, a user's
// change (typed, by keyboard or by mouse) does, a change from code does
// not; theme and ranges; links to other screens; the additional-information
// dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/SectionList.h"
#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/WaitUntil.h"

namespace {

// A screen built from the base as the entry screens are: it binds the
// document's correlation identifier and additional data items, and an
// amount and a flag of its own.
class TTestScreen : public TfEntryForm {
public:
    // Amount and Flag stand in the screen itself and play the part of stored data: LoadControls
    // reads them and SaveControls writes them back.
    double Amount = 0;
    bool Flag = false;
    // Counts the calls of SaveControls, so that a test can tell one save from none or two.
    int Saves = 0;

    // The controls are children of the screen, which deletes them; these pointers own nothing.
    QLineEdit* edName;
    TNumericField* ovcnAmount;
    TNumericField* ovcnCount;
    TDateField* edDate;
    QCheckBox* cbFlag;
    QRadioButton* rbYes;
    QRadioButton* rbNo;
    QComboBox* cbChoice;
    QComboBox* cbZoom;
    QComboBox* cbShown;
    QPlainTextEdit* moNotes;
    QLabel* lblPlain;
    QLabel* lblKeep;
    TKesButton* vrAdd;
    TKesButton* vrDelete;
    TKesButton* vrAddInfo;

    // Builds the controls but puts no document data into them. The tests find the screen both
    // loaded and coloured as soon as CreateScreen returns, so tags, names and chooser marks have
    // to be set here, before that happens.
    TTestScreen(IDocumentHost& Host, QWidget* Panel) : TfEntryForm(Host, Panel) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(lblPlain = new QLabel("Name", this));
        layout->addWidget(lblKeep = new QLabel("Kept colour", this));
        // The tag exempts this label from the theme: the green set below must survive, while the
        // untagged label above is recoloured.
        SetTag(lblKeep, 99);
        QPalette p = lblKeep->palette();
        p.setColor(QPalette::WindowText, Qt::green);
        lblKeep->setPalette(p);
        layout->addWidget(edName = new QLineEdit(this));
        layout->addWidget(ovcnAmount = new TNumericField(this, TNumericType::Real));
        layout->addWidget(ovcnCount = new TNumericField(this, TNumericType::Integer));
        layout->addWidget(edDate = new TDateField(this));
        layout->addWidget(cbFlag = new QCheckBox("Flag", this));
        layout->addWidget(rbYes = new QRadioButton("Yes", this));
        layout->addWidget(rbNo = new QRadioButton("No", this));
        layout->addWidget(cbChoice = new QComboBox(this));
        cbChoice->addItems({"None", "Single", "Married"});
        layout->addWidget(cbZoom = new QComboBox(this));
        // This list is known as a zoom by its object name alone, whereas cbShown is exempted by
        // MarkAsChooser. The two ways are tested side by side.
        cbZoom->setObjectName("cbZoom");
        cbZoom->addItems({"50%", "100%"});
        layout->addWidget(cbShown = new QComboBox(this));
        cbShown->addItems({"First job", "Second job"});
        MarkAsChooser(cbShown);
        layout->addWidget(moNotes = new QPlainTextEdit(this));
        // The loop takes the addresses of the members, so it can fill in each pointer as it makes
        // the button. The tag decides the button's look: 1, 2 and 3 end up with the different
        // sizes that the theme test expects.
        for (auto [button, tag] : {std::pair{&vrAdd, 1}, {&vrDelete, 2}, {&vrAddInfo, 3}}) {
            *button = new TKesButton(this);
            SetTag(*button, tag);
            layout->addWidget(*button);
        }
    }

    void LoadControls() override {
        // The guard must live until the end of the method. Handlers may still fire while it does,
        // but the modified flag has to end as it was before the load.
        TLoading loading(*this);
        edName->setText(ToQ(Document->CorrelationID));
        ovcnAmount->SetValue(Amount);
        cbFlag->setChecked(Flag);
        // This answer and the list's index 1 are fixed, not read from anywhere. The keyboard test
        // relies on them as its starting point.
        rbYes->setChecked(true);
        cbChoice->setCurrentIndex(1);
        // A plain memo fires its change handler when filled from code.
        moNotes->setPlainText(ToQ(LinesToText(Document->AdditionalDataItems)));
    }

    // Stores the name, the amount and the flag only. The note, the date, the whole number and the
    // lists are never written back, so tests cannot look for them in the document.
    void SaveControls() override {
        ++Saves;
        Document->CorrelationID = FromQ(edName->text());
        Amount = ovcnAmount->Value();
        Flag = cbFlag->isChecked();
    }
};

class EntryFormTest : public ::testing::Test {
protected:
    // The document is filled before any screen exists, because creating the screen already loads
    // from it.
    void SetUp() override {
        host.Doc.CorrelationID = "ABC123";
        host.Doc.AdditionalDataItems = {"A note"};
    }
    // The panel is the parent and owns the screen, so the fixture keeps a plain pointer. As host
    // is declared before panel, it outlives the screen that refers to it.
    TTestScreen* Create() {
        screen = CreateScreen<TTestScreen>(host, &panel);
        return screen;
    }
    TFakeHost host;
    QWidget panel;
    TTestScreen* screen = nullptr;
};

}  // namespace

TEST_F(EntryFormTest, LoadingLeavesTheModifiedFlagAsItWas) {
    Create();
    EXPECT_EQ(screen->edName->text(), "ABC123");
    EXPECT_EQ(screen->moNotes->toPlainText(), "A note");
    EXPECT_FALSE(host.Doc.Modified);
    ASSERT_FALSE(host.ModifiedCalls.empty());   // the memo's filling did fire
    // The memo's handler did reach the host, so the last call must be the one that puts the flag
    // back to false.
    EXPECT_FALSE(host.ModifiedCalls.back());

    host.Doc.CorrelationID = "XYZ";
    // The opposite case: the document is already modified, so loading must bring back true. A load
    // that simply cleared the flag at its end would pass the first half and fail here.
    host.SetModified(true);
    screen->LoadControls();   // e.g. on activating the window
    EXPECT_TRUE(host.Doc.Modified);
    EXPECT_EQ(screen->edName->text(), "XYZ");
}

TEST_F(EntryFormTest, ATypedChangeMarksTheDocumentAndAChangeFromCodeDoesNot) {
    Create();
    screen->edName->setText("Changed by code");
    screen->ovcnAmount->SetValue(12.5);
    screen->ovcnCount->setProperty("value", 3);
    screen->edDate->SetDateText("06/04/2001");
    screen->cbFlag->setChecked(true);
    // One check covers all five changes above, as the flag would stay set after any one of them.
    EXPECT_FALSE(host.Doc.Modified);

    struct Case { QWidget* field; const char* keys; };
    const Case typed[] = {{screen->edName, "x"}, {screen->ovcnAmount, "7"}, {screen->edDate, "1"}};
    for (const Case& c : typed) {
        // Cleared for each field, or the first field's change would hide a second one that marks
        // nothing.
        host.SetModified(false);
        // Home puts the caret at the front, so the typed key has a known place whatever the text
        // set before has left behind.
        QTest::keyClick(c.field, Qt::Key_Home);
        QTest::keyClicks(c.field, c.keys);
        EXPECT_TRUE(host.Doc.Modified) << c.field->metaObject()->className();
    }
}

TEST_F(EntryFormTest, KeyboardAndMouseChangesMarkTheDocument) {
    Create();
    panel.show();
    // The keys below depend on focus, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, testwait::kDeadlineMs));
    EXPECT_FALSE(host.Doc.Modified) << "loading set the radio buttons and the list";

    // Each user action on its control, by keyboard.
    struct Case {
        const char* what;
        QWidget* field;
        Qt::Key key;
        // Tells whether the key really changed the control. Without it, a wrong key and a missing
        // mark could not be told apart.
        std::function<bool()> changed;
    };
    TTestScreen& s = *screen;
    // The cases start from what loading left: the box unticked, Yes chosen and the list at index
    // 1, so Down must lead to No and to index 2.
    const Case keyed[] = {
        {"space on a check box", s.cbFlag, Qt::Key_Space, [&s] { return s.cbFlag->isChecked(); }},
        {"arrow between radio buttons", s.rbYes, Qt::Key_Down, [&s] { return s.rbNo->isChecked(); }},
        {"arrow in a list", s.cbChoice, Qt::Key_Down, [&s] { return s.cbChoice->currentIndex() == 2; }},
    };
    for (const Case& c : keyed) {
        host.SetModified(false);
        c.field->setFocus();
        QTest::keyClick(c.field, c.key);
        EXPECT_TRUE(c.changed()) << c.what;
        EXPECT_TRUE(host.Doc.Modified) << c.what;
    }

    // A page's zoom, or a list that chooses which item is shown, changes nothing in the return.
    for (QComboBox* chooser : {s.cbZoom, s.cbShown}) {
        host.SetModified(false);
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Down);
        // The list moved from 0 to 1, which proves that the key was received and that the unset
        // flag is not due to a lost key press.
        EXPECT_EQ(chooser->currentIndex(), 1);
        EXPECT_FALSE(host.Doc.Modified);
    }

    // Changes from code mark nothing.
    s.cbFlag->setChecked(false);
    s.rbYes->setChecked(true);
    s.cbChoice->setCurrentIndex(0);
    // Each of the three calls changes something, since the keys above had ticked the box, chosen
    // No and moved the list to 2. The flag was last cleared in the loop over the choosers.
    EXPECT_FALSE(host.Doc.Modified);

    // The mouse marks as before, a click into an edit box too.
    QTest::mouseClick(s.cbFlag, Qt::LeftButton);
    EXPECT_TRUE(host.Doc.Modified);
    const int edits = host.EditRefreshes;
    host.SetModified(false);
    QTest::mouseClick(s.edName, Qt::LeftButton);   // no typing
    EXPECT_TRUE(host.Doc.Modified);
    // Only a rise is asked for, as the number of refreshes for one click is not fixed here.
    EXPECT_GT(host.EditRefreshes, edits);

    host.SetModified(false);
    QTest::mouseClick(s.lblPlain, Qt::LeftButton);   // a label is not the background
    EXPECT_FALSE(host.Doc.Modified);
}

TEST_F(EntryFormTest, LeavingSavesTheControls) {
    Create();
    // Loading leaves the caret behind the text, so the 9 is added at the end and gives ABC1239.
    QTest::keyClicks(screen->edName, "9");
    screen->ovcnAmount->SetValue(99.99);
    // True means that the screen may be left. The amount was set from code, which marks nothing,
    // and yet it must be saved with the rest.
    EXPECT_TRUE(screen->FormCloseQuery());
    EXPECT_EQ(screen->Saves, 1);
    EXPECT_EQ(host.Doc.CorrelationID, "ABC1239");
    EXPECT_DOUBLE_EQ(screen->Amount, 99.99);
}

TEST_F(EntryFormTest, ThemeRangesAndButtonPictures) {
    Create();
    EXPECT_EQ(screen->parentWidget(), &panel);
    EXPECT_EQ(screen->palette().color(QPalette::Window), theme::EntryFieldColor());
    EXPECT_EQ(screen->lblPlain->palette().color(QPalette::WindowText), QColor("#800080"));
    EXPECT_EQ(screen->lblKeep->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(screen->edName->palette().color(QPalette::Text), QColor("#800000"));
    EXPECT_EQ(screen->ovcnAmount->PictureMask(), "##########.##");
    // The lower limit lies a hair below nought, so 0 is inside the range while -1 is refused. At
    // the top, ten digits and the pence pass, and the eleventh digit is too much.
    EXPECT_EQ(screen->ovcnAmount->RangeLo(), "-0.0000001");
    EXPECT_EQ(screen->ovcnAmount->RangeHi(), "9999999999.99");
    EXPECT_FALSE(screen->ovcnAmount->Accepts("-1"));
    EXPECT_TRUE(screen->ovcnAmount->Accepts("9999999999.99"));
    EXPECT_FALSE(screen->ovcnAmount->Accepts("10000000000"));
    // The whole-number field stops at the largest signed 16-bit value.
    EXPECT_TRUE(screen->ovcnCount->Accepts("32767"));
    EXPECT_FALSE(screen->ovcnCount->Accepts("32768"));
    EXPECT_EQ(screen->edDate->Epoch(), 1910);
    EXPECT_EQ(screen->vrAdd->size(), QSize(79, 29));
    EXPECT_EQ(screen->vrDelete->size(), QSize(79, 30));
    EXPECT_EQ(screen->vrAddInfo->size(), QSize(189, 29));
    EXPECT_EQ(screen->vrAdd->FrameCount(), 3);
    // The button is a local object with the screen as parent. It is destroyed first and takes
    // itself off the screen's list of children, so it is not deleted twice.
    TKesButton calc(screen);
    screen->StyleCalculatorButton(&calc);
    EXPECT_EQ(calc.size(), QSize(33, 34));
}

TEST(SectionList, NamesInNavigatorOrder) {
    // Fatal on purpose, as the lines below index the list directly.
    ASSERT_EQ(lbSectionList.size(), 151u);
    EXPECT_STREQ(lbSectionList[0], "IDD_PERSONAL_TAX_DOCUMENT");
    // A screen's number is its place in the list, counted from 1, times 100: index 91 gives 92 *
    // 100 = 9200.
    EXPECT_EQ(SectionIndexOf("IDD_CGT_LOSSES"), 91);        // screen 9200
    EXPECT_EQ(SectionIndexOf("IDD_PARTRET_SECTION"), 118);  // screen 11900
    EXPECT_EQ(SectionIndexOf("IDD_SA804"), 150);            // screen 15100
    // Going from index to name and back also rules out a repeated name, since one name can give
    // back only one of its two places.
    for (int i = 0; i < SectionCount; ++i) EXPECT_EQ(SectionIndexOf(lbSectionList[i]), i) << lbSectionList[i];
}

TEST(SectionList, LinksToScreens) {
    struct Case { const char* link; int index; };
    // The folder, the case of the letters, the ending and anything after "#" make no difference;
    // what is left must equal a whole name in the list. Anything else gives -1, as IDD_SA10 does
    // although IDD_SA101 exists.
    const Case cases[] = {
        {"file:///home/agent/bm2002/HTML/idd_cgt_losses.htm", 91},
        {"IDD_SA101M.HTML#income", 103},
        {"IDD_SA101.htm", 102},
        {"idd_sa101", 102},
        {"Idd_Personal_Tax_Document.html", 0},
        {"../HTML/IDD_SA804.HTM", 150},
        {"http://www.example.com/index.html", -1},   // no "IDD_"
        {"IDD_NO_SUCH_SCREEN.htm", -1},
        {"IDD_SA10.htm", -1},                         // whole names only
        {"IDD_", -1},
        {"", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenIndexOfLink(c.link), c.index) << c.link;
}

TEST_F(EntryFormTest, ALinkIsPostedToTheWindowNotCalled) {
    Create();
    // The answer only says whether the link names a screen; the move itself comes later.
    EXPECT_TRUE(screen->GoToScreenLink("idd_cgt_losses.htm"));
    EXPECT_FALSE(screen->GoToScreenLink("https://www.example.com/"));
    EXPECT_TRUE(host.GoneTo.empty());   // runs after the current event
    QCoreApplication::processEvents();
    // Exactly one entry: the accepted link was carried out once the events ran, and the refused
    // one had posted nothing.
    EXPECT_EQ(host.GoneTo, std::vector<int>{91});
}

TEST(DlgAddInfo, TabMovesToTheButtonsAndAPastedTabIsABlank) {
    TFakeHost host;
    TScriptedPrompts fake;
    TStringList note;
    // The script must be queued before EditAdditionalInformation is called, because that call
    // opens the dialog and waits for its result.
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& dlg = static_cast<TfDlgAddInfo&>(d);
        dlg.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg, testwait::kDeadlineMs));
        // Qt reports a focus widget only for the active window, so the dialog is activated before
        // the focus is followed.
        QApplication::setActiveWindow(&dlg);
        dlg.moAddInfo->setFocus();
        QTest::keyClicks(dlg.moAddInfo, "Bonus paid");
        QTest::keyClick(dlg.moAddInfo, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dlg.vrOKButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dlg.vrCancelButton);
        // Two steps back, from Cancel to OK and from OK to the note, so the order holds in both
        // directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dlg.moAddInfo);
        // Each of the two tabs must turn into one blank: "Bonus paid" and this text together give
        // "Bonus paid in March".
        QApplication::clipboard()->setText("\tin\tMarch");
        dlg.moAddInfo->moveCursor(QTextCursor::End);
        dlg.moAddInfo->paste();
        // A picture is saved only when the variable names a folder; the checks do not depend on
        // it.
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty())
            dlg.grab().save(dir + "/add-info-dialog.png");
        // Tab then Space on OK, all from the keyboard.
        QTest::keyClick(dlg.moAddInfo, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return dlg.result();
    });
    EXPECT_TRUE(EditAdditionalInformation(host, note));
    EXPECT_EQ(note, TStringList{"Bonus paid in March"});
    // No dialog or question may have come up beyond the one that was scripted.
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(DlgAddInfo, EnterPressesTheButtonWithTheFocusAndTypesANewLineInTheNote) {
    TFakeHost host;
    TScriptedPrompts fake;
    struct TCase {
        const char* What;
        Qt::Key Key;
        int Tabs;      // from the note: 1 to OK, 2 to Cancel
        bool Ok;
    };
    const TCase cases[] = {
        {"Return on OK", Qt::Key_Return, 1, true},
        {"Enter on OK", Qt::Key_Enter, 1, true},
        {"Return on Cancel", Qt::Key_Return, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TStringList note{"First"};
        // One script is queued for each case. Capturing c by reference is sound, because the
        // dialog opens and ends within the same turn of the loop.
        fake.DialogScripts.push_back([&c](QDialog& d) {
            auto& dlg = static_cast<TfDlgAddInfo&>(d);
            dlg.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg, testwait::kDeadlineMs));
            QApplication::setActiveWindow(&dlg);
            dlg.moAddInfo->setFocus();
            dlg.moAddInfo->moveCursor(QTextCursor::End);
            QTest::keyClick(dlg.moAddInfo, Qt::Key_Return);
            QTest::keyClicks(dlg.moAddInfo, "Second");
            // A result of 0 means that neither button has ended the dialog yet.
            EXPECT_EQ(dlg.result(), 0) << "Enter in the note closes nothing";
            for (int i = 0; i < c.Tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Qt::Key_Enter is the key on the number pad, so it is sent with the keypad modifier
            // as a real keyboard would; Return goes without.
            QTest::keyClick(QApplication::focusWidget(), c.Key, c.Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            const int result = dlg.result();
            EXPECT_EQ(result, c.Ok ? mrOk : mrCancel) << "the button was pressed";
            dlg.hide();
            return result;
        });
        EXPECT_EQ(EditAdditionalInformation(host, note), c.Ok);
        // After Cancel the note is still the single line, although "Second" was typed in the
        // dialog.
        EXPECT_EQ(note, (c.Ok ? TStringList{"First", "Second"} : TStringList{"First"}));
    }
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(DlgConfirmAddItem, TheWholeNoticeShowsAboveTheButtons) {
    TdlgConfirmAddItem dlg;
    dlg.ItemName = "employer";
    dlg.KeyName = "name";
    // The same dialog is laid out twice, so the second FormShow has to fit its own text and not
    // rely on the positions left by the first.
    for (bool warning : {true, false}) {
        SCOPED_TRACE(warning);
        dlg.BlankKeyWarning = warning;
        dlg.FormShow();
        QLabel& text = *dlg.lblConfirmationMessage;
        // heightForWidth is the height the wrapped text needs at the label's present width. The
        // checks after it go down the dialog: the message ends above the check box, the label
        // above the buttons, and the button inside the dialog.
        EXPECT_GE(text.height(), text.heightForWidth(text.width())) << "no line of the text is cut";
        EXPECT_LE(text.geometry().bottom(), dlg.cbWarning->geometry().top());
        EXPECT_LE(dlg.Label1->geometry().bottom(), dlg.vrYes->geometry().top());
        EXPECT_LE(dlg.vrYes->geometry().bottom(), dlg.height());
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty())
            dlg.grab().save(dir + (warning ? "/add-employer-blank-name.png" : "/add-employer-confirm.png"));
    }
    EXPECT_TRUE(dlg.WarningText.endsWith("should be either completed or deleted."));
}

TEST(DlgAddInfo, OkStoresTheFilteredTextAndCancelKeepsTheNote) {
    TFakeHost host;
    TScriptedPrompts fake;
    TStringList note{"First", "Second"};
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& dlg = static_cast<TfDlgAddInfo&>(d);
        // The lines of the note arrive joined by line breaks, and must be split at the same places
        // when OK stores them.
        EXPECT_EQ(dlg.moAddInfo->toPlainText(), "First\nSecond");
        dlg.moAddInfo->moveCursor(QTextCursor::End);
        QTest::keyClick(dlg.moAddInfo, Qt::Key_Return);
        QTest::keyClicks(dlg.moAddInfo, "Third");
        QTest::mouseClick(dlg.vrOKButton, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_TRUE(EditAdditionalInformation(host, note));
    EXPECT_EQ(note, (TStringList{"First", "Second", "Third"}));
    EXPECT_TRUE(host.Doc.Modified);

    // Cancel: the note stays, yet filling the memo with text marked the document.
    host.SetModified(false);
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& dlg = static_cast<TfDlgAddInfo&>(d);
        QTest::keyClicks(dlg.moAddInfo, "lost");
        QTest::mouseClick(dlg.vrCancelButton, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_FALSE(EditAdditionalInformation(host, note));
    // The note keeps the three lines stored by the OK above; "lost" is not among them.
    EXPECT_EQ(note.size(), 3u);
    EXPECT_TRUE(host.Doc.Modified);

    // An empty note cancelled leaves the document as it was.
    host.SetModified(false);
    TStringList empty;
    // This script types nothing and presses nothing; it just hands back Cancel. Any mark on the
    // document would therefore come from opening the dialog with an empty note.
    fake.DialogScripts.push_back([](QDialog&) { return int(mrCancel); });
    EXPECT_FALSE(EditAdditionalInformation(host, empty));
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(host.Doc.Modified);
    EXPECT_EQ(fake.Unexpected, 0);
}
