// The Preferences dialog, the mode dialog, the About box and the progress
// window, headless. With BM_RENDER_DIR set, the render test also writes
// each window as a PNG there for a look by eye.
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/NotesbandTestEnv.h"
#include "tests/WaitUntil.h"

#include "notesband/com/Registry.h"
#include "notesband/prefs/About.h"
#include "notesband/prefs/MailFallback.h"
#include "notesband/prefs/MiniOptsDlg2.h"
#include "notesband/prefs/OptionsDlg.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace jotband;

namespace {

// Fixture whose options_ is the one settings object behind a preferences dialog: TfrmOptions is
// built on it, so a test changes it before making the dialog and reads the dialog's effect from it
// afterwards. Checks on the registry key are separate, because a change in memory does not mean a
// save.
class PrefsTest : public NotesbandTest {
protected:
    // The base SetUp runs first because the paths below are built from dir_. Both folders end in a
    // slash since file names are appended directly. Templates is created empty, so a test that
    // adds no template gets an empty list.
    void SetUp() override {
        NotesbandTest::SetUp();
        options_.AppPath = dir_.filePath("app") + "/";
        options_.FolderToStore = dir_.filePath("store") + "/";
        QDir().mkpath(options_.AppPath + "Templates");
    }
    // The file stays empty, as these tests use only its name. A failed assertion leaves this
    // helper only, not the test that called it.
    void AddTemplate(const QString& name) {
        QFile f(options_.AppPath + "Templates/" + name + ".html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Acts on the next modal dialog once it is shown.
    static void OnNextModal(std::function<void(QWidget*)> act) {
        // The zero timer fires once an event loop runs, which here is the modal dialog's own loop.
        // So this must be called before the statement that opens the dialog, since that statement
        // blocks. The action is copied into the timer, but whatever it captured by reference must
        // live until the dialog closes.
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_TRUE(w);
            act(w);
        });
    }

    TOptions options_;
};

}  // namespace

TEST_F(PrefsTest, TheModeButtonMapsTheOptionsToAnItemAndBack) {
    // The first three fields are the options beforehand, shown is the row the dialog must open on,
    // chosen is the row picked, and the want fields are the options afterwards.
    struct Case {
        bool addToLast, newOnNewSite;
        int forceMode;
        int shown, chosen;
        bool wantAddToLast, wantNewOnNewSite;
        int wantForceMode;
    };
    // Without addToLast the row is 0, whatever the other two hold. With it, a false newOnNewSite
    // gives row 3, otherwise the row is 1 + forceMode: true, true, 1 opens on 2. Going back, rows
    // 1 and 2 set both flags and a mode of 0 or 1, while row 3 clears newOnNewSite and keeps the
    // mode.
    const Case cases[] = {
        {true, false, 1, 3, 2, true, true, 1},    // never a new note -> a new note for each page
        {true, true, 0, 1, 0, false, true, 0},    // item 0 leaves the other two
        {false, false, 1, 0, 0, false, false, 1},
        {false, true, 0, 0, 3, true, false, 0},   // never a new note keeps the page/server choice
        {true, true, 1, 2, 1, true, true, 0},
        {true, true, 0, 1, 2, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", chosen " << c.chosen);
        options_.NoteAddToLast = c.addToLast;
        options_.NewNoteOnNewSite = c.newOnNewSite;
        options_.ForceNewNoteMode = c.forceMode;
        TfrmOptions dlg(options_);
        // No case expects -1, so a callback that never ran fails the comparison below.
        int shown = -1;
        OnNextModal([&](QWidget* w) {
            auto* mode = dynamic_cast<TfrmMiniOptsDlg2*>(w);
            ASSERT_TRUE(mode);
            shown = mode->List()->currentRow();
            mode->List()->setCurrentRow(c.chosen);
            mode->findChild<QPushButton*>()->click();
        });
        // The click returns only after the mode dialog has closed, so shown and the options are
        // settled by the next line.
        dlg.btnConfirmSaveDlg->click();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(options_.NoteAddToLast, c.wantAddToLast);
        EXPECT_EQ(options_.NewNoteOnNewSite, c.wantNewOnNewSite);
        EXPECT_EQ(options_.ForceNewNoteMode, c.wantForceMode);
    }
    // The changes are in memory at once; only OK or a later save writes them.
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, TOptions::Key()));
}

TEST_F(PrefsTest, OkTakesTheControlsBackAndSaves) {
    AddTemplate("Simple");
    AddTemplate("Brief");
    options_.SimpleReportDefTemplate = "Gone";  // no such template: the first is chosen
    options_.MarkBgColor = 0x123456;             // not a standard colour: kept as a custom entry
    TfrmOptions dlg(options_);
    // Brief is expected although Simple was created first, so creation order does not decide which
    // template is first.
    EXPECT_EQ(dlg.lstTemplates->currentItem()->text(), "Brief");
    // isHidden is asked because this dialog is never shown: isVisible would be false for all its
    // controls and prove nothing.
    EXPECT_TRUE(dlg.chkConfirmDelNote->isHidden());
    // The box is the inverse of its option: checked here, ShowSnippetInBrowserWindow must load as
    // false below.
    dlg.chkSeparateWindow->setChecked(true);
    dlg.chkSaveImages->setChecked(false);
    dlg.cbxMarkColor->setCurrentIndex(dlg.cbxMarkColor->findText("Red"));
    dlg.edEmail->setText("me@example.invalid");
    // Stands in for the folder picker. The path it returns has no trailing slash, and the edit
    // must show one added. The check inside is an EXPECT because ASSERT returns without a value,
    // which a lambda returning a string cannot do.
    dlg.BrowseFolder = [&](QWidget*, const QString& start) {
        EXPECT_EQ(start, options_.FolderToStore);
        return dir_.filePath("chosen");
    };
    dlg.btnBrowse->click();
    EXPECT_EQ(dlg.edPath->text(), dir_.filePath("chosen") + "/");
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // A second object is loaded from the store, so these checks prove what was written and not
    // just what options_ holds.
    TOptions back;
    ASSERT_TRUE(back.Load());
    EXPECT_EQ(back.FolderToStore, dir_.filePath("chosen") + "/");
    EXPECT_FALSE(back.ShowSnippetInBrowserWindow);
    EXPECT_FALSE(back.SaveImages);
    // Red sits in the low byte, so 0x0000FF is red here, not blue.
    EXPECT_EQ(back.MarkColor, 0x0000FF);
    EXPECT_EQ(back.MarkBgColor, 0x123456);
    EXPECT_EQ(back.SimpleReportDefTemplate, "Brief");
    EXPECT_EQ(back.FromEmail, "me@example.invalid");
}

TEST_F(PrefsTest, CancelTakesNothingBack) {
    const TOptions before = options_;
    TfrmOptions dlg(options_);
    dlg.chkShowHints->setChecked(false);
    dlg.edName->setText("Someone");
    dlg.btnCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(options_.ShowHints, before.ShowHints);
    EXPECT_EQ(options_.FromName, before.FromName);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, TOptions::Key()));
}

// OK takes the controls back in a fixed order and stops when no template is selected. Values
// before that point stay changed in memory, later ones keep their old value, and nothing reaches
// the registry, yet the dialog still closes as accepted.
TEST_F(PrefsTest, OkWithAnEmptyTemplatesFolderStopsAtTheTemplateAndSavesNothing) {
    InstallLog();
    TfrmOptions dlg(options_);
    EXPECT_EQ(dlg.lstTemplates->count(), 0);
    dlg.chkSaveImages->setChecked(false);     // taken before the template
    dlg.edEmail->setText("me@example.invalid");  // after it
    dlg.btnOK->click();
    RemoveLog();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(options_.SaveImages);
    EXPECT_EQ(options_.FromEmail, "");
    EXPECT_EQ(options_.SimpleReportDefTemplate, "Simple");
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, TOptions::Key()));
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(",Info: TfrmOptions.Button1Click,")) << lines[0].toStdString();
}

TEST_F(PrefsTest, TheProgressWindowsCancelBeforeTheFirstStepStopsTheCaller) {
    for (const char* how : {"button", "escape", "close"}) {
        SCOPED_TRACE(how);
        auto splash = CreateSplashForm("Report", "Generating report... \nPlease, wait....");
        splash->SetMax(5);
        // The std::string makes this compare text; two char pointers would compare addresses.
        if (how == std::string("button")) splash->btnCancel->click();
        else if (how == std::string("escape")) QTest::keyClick(splash.get(), Qt::Key_Escape);
        else splash->close();
        int done = 0;
        // The loop is written as a caller would: ask before a unit of work, step after it. A
        // cancel made beforehand must therefore leave done at 0.
        for (int unit = 0; unit < 5; ++unit) {
            if (!splash->NextStepAllowed()) break;
            ++done;
            splash->StepIt();
        }
        EXPECT_EQ(done, 0);
        EXPECT_EQ(splash->pbProgress->value(), 0);
        EXPECT_TRUE(splash->isVisible());  // Cancel does not close the window
    }
}

TEST_F(PrefsTest, TheProgressWindowStepsToItsMaximum) {
    auto splash = CreateSplashForm("Saving", "Saving the note");
    EXPECT_EQ(splash->size(), QSize(360, 114));
    splash->SetMax(3);
    // Five steps against a maximum of 3: the bar stops at 3, and the extra steps are still
    // allowed.
    for (int unit = 0; unit < 5; ++unit) {
        ASSERT_TRUE(splash->NextStepAllowed());
        splash->StepIt();
    }
    EXPECT_EQ(splash->pbProgress->value(), 3);
}

// The window system keeps the progress window above its owner's window, the
// active window when the caller names none; the owner may close first.
TEST_F(PrefsTest, TheProgressWindowStaysAboveTheWindowThatStartedTheWork) {
    auto owner = std::make_unique<QWidget>();
    // A child widget is passed as the owner further down, to show that its top-level window is the
    // one used.
    auto* inner = new QWidget(owner.get());
    owner->show();
    owner->activateWindow();
    // The second progress window names no owner and relies on the active window, so activation
    // must be complete first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get(), testwait::kDeadlineMs));
    auto named = CreateSplashForm("Saving...", "Saving note\nPlease, wait...", inner);
    ASSERT_TRUE(named->windowHandle());
    EXPECT_EQ(named->windowHandle()->transientParent(), owner->windowHandle());
    EXPECT_TRUE(named->isVisible());
    auto active = CreateSplashForm("Generating report...", "Generating report... \nPlease, wait....");
    EXPECT_EQ(active->windowHandle()->transientParent(), owner->windowHandle());
    // Destroying the owner must not take the progress window with it: named is still used below,
    // only without a transient parent.
    owner.reset();
    EXPECT_EQ(named->windowHandle()->transientParent(), nullptr);
    named->StepIt();
    EXPECT_TRUE(named->NextStepAllowed());
}

TEST_F(PrefsTest, TheAboutBoxClosesWithOkOnAClickAndCancelOnEscape) {
    TfmAbout about;
    EXPECT_EQ(about.size(), QSize(325, 325));
    // The action is queued anew before each exec, as it serves one dialog only. The point lies
    // inside the 325 by 325 window checked above.
    OnNextModal([](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(160, 280)); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(about.exec(), QDialog::Rejected);
}

TEST_F(PrefsTest, EveryWindowRenders) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (!out.isEmpty()) QDir().mkpath(out);
    auto save = [&](QWidget* w, const QString& name) {
        // grab paints the widget into an image, so the null check works even when no folder is set
        // for the files.
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        if (!out.isEmpty()) image.save(out + "/" + name + ".png");
    };
    AddTemplate("Simple");
    AddTemplate("Detailed");
    AddTemplate("Plain list");
    options_.FromEmail = "jo@example.invalid";
    options_.FromName = "Jo Bloggs";
    TfrmOptions prefs(options_);
    prefs.show();
    for (int page = 0; page < prefs.pgcOptions->count(); ++page) {
        prefs.SetPage(page);
        // Pages count from 0 but file names from 1, so the first is preferences-1.png.
        save(&prefs, QString("preferences-%1").arg(page + 1));
    }
    TfrmMiniOptsDlg2 mode;
    mode.List()->setCurrentRow(2);
    mode.show();
    save(&mode, "mode-dialog");
    TfmAbout about;
    about.show();
    save(&about, "about");
    auto splash = CreateSplashForm("Report", "Generating report... \nPlease, wait....");
    splash->SetMax(4);
    // One step of four leaves the bar partly filled in the picture.
    splash->StepIt();
    save(splash.get(), "progress");
}

TEST_F(PrefsTest, WithoutAComposeToolTheMessageIsOfferedAsAFile) {
    MailMessage m;
    m.To = QStringList{"a@example.invalid"};
    m.Subject = "Trip: Rome/Naples?";
    m.Body = "notes";
    QStringList asked;
    QString suggested, errors;
    QString answer = dir_.filePath("kept.eml");
    bool yes = false;
    MessageFilePrompts prompts;
    // The prompts capture yes and answer by reference, so changing those variables between calls
    // changes the next reply.
    prompts.Ask = [&](QWidget*, const QString& text) { asked << text; return yes; };
    prompts.ChooseFile = [&](QWidget*, const QString& start) { suggested = start; return answer; };
    prompts.ShowError = [&](QWidget*, const QString& text) { errors += text; };

    EXPECT_EQ(OfferMessageFile(m, nullptr, prompts), QString());  // declined
    EXPECT_FALSE(QFile::exists(answer));
    yes = true;
    EXPECT_EQ(OfferMessageFile(m, nullptr, prompts), answer);
    // The suggested name comes from the subject without the characters unfit for a file name: the
    // colon and the question mark go, and the slash becomes a space. The Subject header checked
    // below keeps the original text.
    EXPECT_EQ(suggested, homeDir_ + "/Documents/Trip Rome Naples.eml");
    QFile f(answer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\r\nSubject: Trip: Rome/Naples?\r\n"));
    EXPECT_TRUE(errors.isEmpty());
    // The folder does not exist, so writing fails. The result is empty, just as when the user
    // declines; only the reported error tells the two apart.
    answer = dir_.filePath("no/such/folder/x.eml");
    EXPECT_EQ(OfferMessageFile(m, nullptr, prompts), QString());
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(asked.size(), 3);
}
