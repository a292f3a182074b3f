// The note dialog's commands that reach outside it, on the in-process editor:
// Copy URL, the folders dialog and the preferences while their automation
// objects cannot be made, the help page, and the web page and e-mail links.
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/NotesbandTestEnv.h"

#include "notesband/capture/AddNoteDlg.h"
#include "notesband/capture/TypeAheadComboBox.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using namespace jotband;

namespace {

class EditorCommandsTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        InstallLog();
        SetDesktopOpener([this](const QString& program, const QStringList& arguments) {
            opened_ << program + " " + arguments.join("|");
            return true;
        });
    }
    void TearDown() override {
        SetDesktopOpener({});
        RemoveLog();
        NotesbandTest::TearDown();
    }
    QStringList opened_;
};

TEST_F(EditorCommandsTest, CopyURLAsksOnlyFromTheButton) {
    TfrmAddNote d;
    QStringList asked;
    bool answer = false;
    d.AskYesNo = [&](const QString& text, const QString& caption) {
        asked << caption + ": " + text;
        return answer;
    };
    d.cbxBaseURL->setEditText("https://tea.example.com/");
    QApplication::clipboard()->setText("before");
    d.actCopyBaseURL->trigger();
    EXPECT_EQ(asked, QStringList{"Confirm: Copy URL to clipboard?"});
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    answer = true;
    d.btnURL->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "https://tea.example.com/");
    d.cbxBaseURL->setEditText("https://other.example.com/");
    d.CopyURLToClipboard(false);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(QApplication::clipboard()->text(), "https://other.example.com/");
}

TEST_F(EditorCommandsTest, AFoldersDialogThatCannotBeMadeLeavesTheFolderAndIsLogged) {
    TfrmAddNote d;
    d.FFolder = "Tea";
    d.cbxFolders->setText("Tea");
    d.actAddFolder->trigger();
    d.actAddFolderAfterCur->trigger();
    d.btnFolders->click();
    EXPECT_EQ(d.FFolder, "Tea");
    EXPECT_FALSE(d.FFolderAdded);
    EXPECT_EQ(d.cbxFolders->text(), "Tea");
    EXPECT_EQ(LogText().count("TfrmAddNote.ShowFoldersDlg"), 3) << LogText().toStdString();
    d.actShowPrefs->trigger();
    EXPECT_TRUE(LogText().contains("TfrmAddNote.actShowPrefsExecute")) << LogText().toStdString();
}

TEST_F(EditorCommandsTest, HelpWebPageAndEMailOpenThroughTheDesktopWithOneArgument) {
    TfrmAddNote d;
    d.actWebPage->trigger();
    d.actEmail->trigger();
    d.actHelpIndex->trigger();
    ASSERT_EQ(opened_.size(), 3);
    EXPECT_EQ(opened_[0], "xdg-open https://jotwell.example.invalid/");
    EXPECT_EQ(opened_[1], "xdg-open mailto:support@jotwell.example.invalid?subject=Jotwell%20feedback");
    EXPECT_TRUE(opened_[2].startsWith("xdg-open /")) << opened_[2].toStdString();
    EXPECT_TRUE(opened_[2].endsWith("/Help/jwell.html")) << opened_[2].toStdString();

    // Without the installed help, the dialog says so and opens nothing.
    TOptions options;
    options.AppPath = dir_.filePath("no-data") + "/";
    TOptions* const before = Options;
    Options = &options;
    QStringList shown;
    d.ShowError = [&](const QString& text, const QString& caption) { shown << caption + ": " + text; };
    d.actHelpIndex->trigger();
    Options = before;
    EXPECT_EQ(opened_.size(), 3);
    EXPECT_EQ(shown, QStringList{"Help: " + NotInstalledText(options.AppPath + "Help/jwell.html", "the help cannot be shown")});
}

}  // namespace
