// The filing program's main window: its commands and their states, the
// instruction page's links, opening through the open dialog, help, and the
// pictures of the window and its dialogs.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "filing/core/Constants.h"
#include "filing/windows/HelpViewer.h"
#include "filing/windows/Instructions.h"
#include "filing/windows/MainWindow.h"
#include "filing/windows/dlgLogin.h"
#include "filing/windows/dlgTimeOut.h"
#include "filing/windows/dlg_DeleteRequest.h"
#include "filing/windows/dlg_about.h"
#include "filing/windows/f_Manual.h"
#include "controls/PrintJob.h"
#include "controls/PrintSetup.h"
#include "tests/QtTestEnv.h"
#include "tests/WaitUntil.h"
#include "tests/filing/FilingTestEnv.h"

using namespace fbi;

namespace {

// Drives TMainForm with no user present. The fixture gives every test a new engine, temporary
// folder, set of scripted prompts and window. A test queues the answers in Prompted, calls the
// slot behind a command, then reads the widgets, the Session and the record of what was asked.
// Answers must be queued before the call, because the command asks for them while it runs. A test
// that needs another configuration calls MakeWindow again, which replaces the window and its
// session but keeps the engine, the folder and the prompts.
class MainWindowTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    TScriptedPrompts Prompted;
    // Declared last so that it is destroyed first: the window is given a raw pointer to Engine,
    // which must outlive it.
    std::unique_ptr<TMainForm> Main;

    // Calling this again builds the new window before the old one is destroyed, and any pointer or
    // reference into the old window is then dead. WithEngine false passes a null engine, which is
    // how the tests stand in for an installation with no rate table.
    void MakeWindow(bool WithEngine = true, bool TestMode = false) {
        TFbiConfig c;
        c.LiveServer = "https://live.example/submission/ggsubmission.asp";
        c.TestServer = "https://test.example/submission/ggsubmission.asp";
        c.UseTestServer = TestMode;
        c.HelpFileName = "FBIHelp";
        Main = std::make_unique<TMainForm>(c, WithEngine ? &Engine : nullptr, BM_DATA_DIR "/");
    }
    void SetUp() override { MakeWindow(); }

    // Flattens each recorded prompt to "kind:text" so that order and content compare as plain
    // strings. A message is known by its text and any other prompt by its caption, as in
    // "open:Open tax document" or "dialog:Preview Form".
    QStringList Asked() const {
        QStringList k;
        for (const auto& a : Prompted.Asked) k << a.Kind + ":" + (a.Kind == "message" ? a.Text : a.Caption);
        return k;
    }
    // The order is part of the result: submit, print submission, save response, print response.
    // The expected lists in the tests are written in this order, so a command added or moved here
    // changes them all.
    std::vector<bool> DocumentCommands() const {
        return {Main->Submittaxdocument1->isEnabled(), Main->PrintAgentClientsubmission1->isEnabled(),
                Main->SaveIRresponsetofile1->isEnabled(), Main->FilePrintItem->isEnabled()};
    }
    // Queues the path as the open dialog's answer, then runs the menu command itself. If the file
    // will also raise a message, its answer has to be queued before this call, as the message
    // appears inside it.
    void Open(const std::string& Path) {
        Prompted.FileAnswers.push_back(QString::fromStdString(Path));
        Main->Opentaxdocument1Click();
    }
};

using Commands = std::vector<bool>;

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndTheManualItemIsHidden) {
    EXPECT_EQ(Main->windowTitle(), "Brenmor 2002 DOZ Program");
    EXPECT_EQ(Main->size(), QSize(800, 600));
    const std::pair<QAction*, const char*> items[] = {
        {Main->Opentaxdocument1, "&Open tax document"},
        {Main->Submittaxdocument1, "&Submit tax document"},
        {Main->PrintAgentClientsubmission1, "Print submission data"},
        {Main->SaveIRresponsetofile1, "Sa&ve session response..."},
        {Main->FilePrintItem, "&Print session response..."},
        {Main->FilePrintSetupItem, "P&rint Setup..."},
        {Main->FileExitItem, "E&xit"},
        {Main->ListResponsesItem, "&List Responses"},
        {Main->ViewResponseItem, "&View Response"},
        {Main->RemoveResponseItem, "&Remove Response"},
        {Main->HelpAboutItem, "&About..."},
        {Main->Contents1, "Contents"},
    };
    for (const auto& [action, caption] : items) {
        EXPECT_EQ(action->text(), caption);
        // An action's visibility is its own flag, so this can be checked although the window is
        // never shown.
        EXPECT_TRUE(action->isVisible()) << caption;
    }
    EXPECT_EQ(Main->FilePrintItem->statusTip(), "Print Inland Revenue response");
    EXPECT_FALSE(Main->Manuallysendmessages1->isVisible());
    // With parentheses this is four copies of false, one for each command in DocumentCommands.
    EXPECT_EQ(DocumentCommands(), Commands(4, false));
    // The manual-send window is offered with the test server.
    MakeWindow(true, true);
    // These two read the new window; the one checked above has been destroyed.
    EXPECT_EQ(Main->Manuallysendmessages1->text(), "Manually send messages");
    EXPECT_TRUE(Main->Manuallysendmessages1->isVisible());
}

TEST_F(MainWindowTest, OpeningEnablesTheDocumentCommandsAndAFailedOpenDisablesThem) {
    Prompted.FileAnswers.push_back(QString());   // cancelled: nothing happens
    Main->Opentaxdocument1Click();
    EXPECT_EQ(DocumentCommands(), Commands(4, false));

    const std::string good = Folder.Write("Smith.tax", filingtest::ReturnText([](TTaxDocument& d) { d.CorrelationID = "K9"; }));
    // Put in so that the empty view checked below proves that opening cleared it.
    Main->HTMLViewer1->setHtml("<p>an earlier report</p>");
    Open(good);
    // Opening is enough to enable the two response commands as well, before anything has been
    // sent.
    EXPECT_EQ(DocumentCommands(), Commands(4, true));
    EXPECT_EQ(Main->edTaxpayer->text(), "Mrs Ann Mary Smith");
    EXPECT_EQ(Main->edCurrentFile->text(), QString::fromStdString(good));
    EXPECT_EQ(Main->edCorrelationID->text(), "K9");
    EXPECT_FALSE(Main->edDateLastModified->text().isEmpty());
    EXPECT_TRUE(Main->HTMLViewer1->toPlainText().isEmpty());
    // The cancelled dialog is recorded too, so the successful open is the second entry, and no
    // message came with either.
    EXPECT_TRUE(Prompted.Asked.size() == 2 && Prompted.Asked[1].Caption == "Open tax document");

    // A refused file: its message, and nothing open any more.
    Prompted.MessageAnswers = {mrOk};
    // The second argument is the version written into the file, here one too old to be read.
    Open(Folder.Write("old.tax", filingtest::ReturnText({}, "6.0")));
    EXPECT_EQ(DocumentCommands(), Commands(4, false));
    // The K9 of the earlier return must be gone: a refusal closes what was open and does not fall
    // back to it.
    EXPECT_EQ(Main->edCorrelationID->text(), "");
    EXPECT_TRUE(Asked().last().startsWith("message:Cannot read - this file was created"));

    // A damaged one likewise.
    std::string damaged = filingtest::ReturnText();
    // Keeps the first third, so the file begins like a real return and then breaks off.
    damaged.resize(damaged.size() / 3);
    // Opened again because the refused file has already disabled the commands; without this the
    // check below would pass even if the damaged file changed nothing.
    Open(good);
    Prompted.MessageAnswers = {mrOk};
    Open(Folder.Write("damaged.tax", damaged));
    EXPECT_EQ(DocumentCommands(), Commands(4, false));
    EXPECT_TRUE(Asked().last().contains("damaged.tax could not be opened")) << Asked().last().toStdString();

    // An older version: the warning after the return is open.
    Prompted.MessageAnswers = {mrOk};
    Open(Folder.Write("v7.tax", filingtest::Version7Text("7.9")));
    // A version warning, unlike a refusal, leaves the return open and its commands usable.
    EXPECT_EQ(DocumentCommands(), Commands(4, true));
    EXPECT_TRUE(Asked().last().startsWith("message:WARNING: You have opened a tax file"));
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(MainWindowTest, WithoutARateTableAReturnCannotBeSubmittedOrPrinted) {
    MakeWindow(false);
    Open(Folder.Write("Smith.tax", filingtest::ReturnText()));
    EXPECT_TRUE(Main->Session.DocumentOpen);
    // Submitting and printing the submission need the tax computed, so they stay off; saving and
    // printing the response do not. The extra parentheses keep the macro from splitting the braced
    // list at its commas.
    EXPECT_EQ(DocumentCommands(), (Commands{false, false, true, true}));

    // A ready-made message needs no computing.
    MakeWindow(false, true);
    // The window above is in test mode because XML messages open only there, and the text carries
    // an SA100 with a FullName because a message lacking either is refused.
    Open(Folder.Write("m.xml", "<?xml version=\"1.0\"?>\r\n<m><SA100><MainReturn><FullName>Jo</FullName></MainReturn></SA100></m>"));
    EXPECT_TRUE(Main->Session.XMLMode);
    EXPECT_EQ(DocumentCommands(), Commands(4, true));
}

TEST_F(MainWindowTest, InstructionLinksRunEveryCommandTheyNameInTheTablesOrder) {
    const QString page = InstructionPageHtml();
    for (const char* keyword : {"opentaxdocument", "printagentclientsubmission", "submitreturn", "saveresponse",
                                "printresponse", "removeresponse"})
        EXPECT_TRUE(page.contains(QString("href=\"%1\"").arg(keyword))) << keyword;

    // One link naming two commands: printing first (the preview), then opening.
    Open(Folder.Write("Smith.tax", filingtest::ReturnText()));
    // Opening the return was itself recorded, and the checks below count from the first prompt the
    // link causes.
    Prompted.Asked.clear();
    Prompted.DialogScripts.push_back([](QDialog&) { return int(mrOk); });
    // A null name plays a cancelled open dialog, so the second command ends without replacing the
    // return.
    Prompted.FileAnswers = {QString()};
    bool handled = false;
    // The link names opening before printing, the reverse of the order expected, so a handler that
    // simply read the link from left to right would fail here.
    Main->htmlvInstructionsHotSpotClick(QUrl("opentaxdocument_printagentclientsubmission"), handled);
    EXPECT_TRUE(handled);
    // Stops the test if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(Asked().size(), 2) << Asked().join("|").toStdString();
    EXPECT_EQ(Asked()[0], "dialog:Preview Form");
    EXPECT_EQ(Asked()[1], "open:Open tax document");

    // A link without a keyword does nothing, and the page never follows it.
    handled = false;
    Main->htmlvInstructionsHotSpotClick(QUrl("https://elsewhere.example/"), handled);
    // Marked as handled even with no command to run, which keeps the text browser from navigating
    // to the address.
    EXPECT_TRUE(handled);
    EXPECT_EQ(Prompted.Asked.size(), 2u);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(MainWindowTest, SplittersReturnToTheirPlacesAfterAResize) {
    Main->show();
    // Splitter sizes mean nothing until the window has been laid out, so the test waits for it to
    // be on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    EXPECT_EQ(Main->HorizontalSplitter->sizes().value(0), TMainForm::UpperPartHeight);
    EXPECT_EQ(Main->VerticalSplitter->sizes().value(0), TMainForm::DetailsPanelWidth);
    // Moves the upper splitter away from its place, so that the resize has something to put back.
    Main->HorizontalSplitter->setSizes({100, 400});
    Main->resize(900, 700);
    // The window takes its new size when the window system says so.
    EXPECT_TRUE(testwait::Until([&] {
        return Main->size() == QSize(900, 700) &&
               Main->HorizontalSplitter->sizes().value(0) == TMainForm::UpperPartHeight &&
               Main->VerticalSplitter->sizes().value(0) == TMainForm::DetailsPanelWidth;
    }));
    // Checked once more after the wait, because a timeout alone would report only false and these
    // show the actual sizes.
    EXPECT_EQ(Main->HorizontalSplitter->sizes().value(0), TMainForm::UpperPartHeight);
    EXPECT_EQ(Main->VerticalSplitter->sizes().value(0), TMainForm::DetailsPanelWidth);
}

TEST_F(MainWindowTest, HelpShowsTheContentsAndEveryTopicLinkResolves) {
    Main->Contents1Click();
    THelpViewer* help = Main->HelpViewer();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Topic(), 1);
    EXPECT_TRUE(help->Viewer->toPlainText().contains("The seven steps"));
    // The contents names a topic for each step, and each topic's links resolve.
    const QDir dir(BM_DATA_DIR "/FBIHelp");
    // Asserting the seven files first also makes sure that the loop over the folder below has
    // something to check.
    for (int step = 1; step <= 7; ++step) {
        const QString topic = QString("step%1.html").arg(step);
        ASSERT_TRUE(dir.exists(topic)) << topic.toStdString();
    }
    for (const QString& name : dir.entryList({"*.html"})) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // Finds each href by plain text search. For href="step1.html" at 0 the name starts at 6
        // and the closing quote is at 16, so 16 - 0 - 6 = 10 characters are taken.
        for (qsizetype at = html.indexOf("href=\""); at >= 0; at = html.indexOf("href=\"", at + 1)) {
            const QString target = html.mid(at + 6, html.indexOf('"', at + 6) - at - 6);
            // The whole target must name an entry in the help folder, so a web address or a link
            // with a # part would fail here.
            EXPECT_TRUE(dir.exists(target)) << name.toStdString() << " -> " << target.toStdString();
        }
    }
    Main->FormHelp();
    EXPECT_EQ(help->Topic(), 1);
}

TEST_F(MainWindowTest, AboutNamesTheServerInUse) {
    Prompted.DialogScripts.push_back([](QDialog&) { return static_cast<int>(mrOk); });
    Main->HelpAbout();
    EXPECT_EQ(Main->DlgABout->windowTitle(), "About Brenmor 2001 DOZ Program");
    EXPECT_EQ(Main->DlgABout->Label6->text(), "Using live server https://live.example/submission/ggsubmission.asp");
    EXPECT_EQ(Main->DlgABout->lblTitle->Text(), "Brenmor 2002 Filing By Internet Program");
    EXPECT_EQ(Main->DlgABout->lblTitle->Shadow(), "Brenmor 2001 Filing By Internet Program");
    // Once a reply has named another endpoint, that one is named.
    Main->Session.ServerURL = "https://reply.example/poll";
    Prompted.DialogScripts.push_back([](QDialog&) { return static_cast<int>(mrOk); });
    Main->HelpAbout();
    // The word "live" comes from the window's configuration and the address from the session, so
    // only the address changes after a reply.
    EXPECT_EQ(Main->DlgABout->Label6->text(), "Using live server https://reply.example/poll");

    // The new window has a new session, so the reply address set above no longer applies.
    MakeWindow(true, true);
    Prompted.DialogScripts.push_back([](QDialog&) { return static_cast<int>(mrOk); });
    Main->HelpAbout();
    EXPECT_EQ(Main->DlgABout->Label6->text(), "Using test server https://test.example/submission/ggsubmission.asp");
}

TEST_F(MainWindowTest, TheLoginKeepsNoPasswordInTheDialogAndCancelKeepsTheLast) {
    TfrmLogin& login = *Main->frmLogin;
    EXPECT_EQ(login.windowTitle(), "Enter identification details");
    EXPECT_TRUE(login.cbTestOnly->isChecked());
    EXPECT_EQ(login.edPIN->echoMode(), QLineEdit::Password);
    // Copies the check box into the session as "1" or "0"; ticking the box does not by itself
    // update TestMessage.
    Main->ReadTestFlag();
    EXPECT_EQ(Main->Session.TestMessage, "1");

    login.edLogin->setText("AGENT01");
    // Holds characters that XML would escape; the dialog must hand them back exactly as typed.
    login.edPIN->setText("s&cr<t");
    // The handler is called directly and the dialog is never run, so its outcome is read from
    // result().
    login.vbOKClick();
    EXPECT_EQ(login.result(), mrOk);
    EXPECT_EQ(login.UserID, "AGENT01");
    EXPECT_EQ(login.Password, "s&cr<t");
    EXPECT_TRUE(login.edPIN->text().isEmpty());

    // Cancel after an OK: the last confirmed pair stays, the typed password goes.
    login.edLogin->setText("OTHER");
    login.edPIN->setText("typed");
    login.KesButton1Click();
    EXPECT_EQ(login.result(), mrCancel);
    EXPECT_EQ(login.UserID, "AGENT01");
    EXPECT_EQ(login.Password, "s&cr<t");
    EXPECT_TRUE(login.edPIN->text().isEmpty());
    // Cancel leaves the typed user name in its box, so the box and UserID may differ; the
    // confirmed name is the one in UserID.
    EXPECT_EQ(login.edLogin->text(), "OTHER");

    login.cbTestOnly->setChecked(false);
    Main->ReadTestFlag();
    EXPECT_EQ(Main->Session.TestMessage, "0");
}

TEST_F(MainWindowTest, SmallDialogsCloseWithTheirResults) {
    TdlgDeleteRequest& d = *Main->dlgDeleteRequest;
    EXPECT_EQ(d.windowTitle(), "Enter correlation ID");
    d.vbOKClick();
    EXPECT_EQ(d.result(), mrOk);
    d.vbCancelClick();
    EXPECT_EQ(d.result(), mrCancel);

    Tdlg_TimeOut& t = *Main->dlg_TimeOut;
    EXPECT_EQ(t.windowTitle(), "Exceeded expected number of retries");
    EXPECT_EQ(t.Label1->text(), "Note: if the IR inform us of problems then we will post a message on ");
    const QString advice = t.RichEdit1->toPlainText();
    EXPECT_TRUE(advice.contains("has not answered yet"));
    EXPECT_TRUE(advice.contains("View Response"));
    EXPECT_TRUE(advice.contains("0808 157 0192"));

    EXPECT_EQ(Main->fManual->windowTitle(), "fManual");
    // The check sits inside the script because the dialog is up only while btnManualClick runs.
    Prompted.DialogScripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "fManual");
        return static_cast<int>(mrOk);
    });
    Main->btnManualClick();
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// Pictures of the window with a return open and of each dialog, written
// when BM_FILING_SHOTS names a folder (looked at by eye).
TEST_F(MainWindowTest, Pictures) {
    const QString shots = qEnvironmentVariable("BM_FILING_SHOTS");
    if (shots.isEmpty()) GTEST_SKIP() << "BM_FILING_SHOTS not set";
    Open(Folder.Write("Smith 2002.tax", filingtest::ReturnText([](TTaxDocument& d) { d.CorrelationID = "7E3A51F0C2D94B6A8E1F"; })));
    Main->AddProgress("Sending SUBMISSION_REQUEST");
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    Main->grab().save(shots + "/fbi-main.png");
    // The loop below shows this dialog directly, not through HelpAbout, so the server address is
    // passed in here.
    Main->DlgABout->FormShow(Main->Session.ServerURL, false);
    QDialog* dialogs[] = {Main->frmLogin, Main->DlgABout, Main->dlgDeleteRequest, Main->dlg_TimeOut, Main->fManual};
    for (QDialog* d : dialogs) {
        // Uses show and not exec, which would block; each picture is named after the dialog's
        // objectName.
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d, testwait::kDeadlineMs));
        d->grab().save(shots + "/fbi-" + d->objectName() + ".png");
        d->hide();
    }
    Main->Contents1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main->HelpViewer(), testwait::kDeadlineMs));
    Main->HelpViewer()->grab().save(shots + "/fbi-help.png");
    // The two messages of the SA100 body's builders, as the real prompts
    // show them.
    int shot = 0;
    for (const auto& [text, type] : {std::pair{QString("To file correctly you will have to enter a description for the "
                                                       "business Joinery & Sons"),
                                               TMsgDlgType::Custom},
                                     std::pair{QString("Error: missing private asset part of Van"),
                                               TMsgDlgType::Information}}) {
        const QString file = shots + "/fbi-body-message-" + QString::number(++shot) + ".png";
        // MessageBox blocks in an event loop of its own, so the timer has to be set before the
        // call. It fires inside that loop, saves the picture and closes the box, which lets the
        // call return.
        QTimer::singleShot(50, [file] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->grab().save(file);
                w->close();
            }
        });
        // Uses the real prompts and not the scripted ones, since the picture needs an actual
        // window.
        TQtPrompts().MessageBox(nullptr, text, kApplicationTitle, type, mbOK);
    }
}

TEST_F(MainWindowTest, PrintSetupReachesTheSessionResponse) {
    // An empty printer list makes the result independent of the printers installed on the machine.
    SetPrinterLister([] { return QStringList(); });
    ForgetPrintSetup();
    // Plays the setup dialog: changes the printer it is given and returns true for OK. The page
    // size and orientation set here are what the later print job must start with.
    Prompted.PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions&) {
        P.setPageSize(QPageSize(QPageSize::A5));
        P.setPageOrientation(QPageLayout::Landscape);
        P.setOutputFileName(QString::fromStdString(Folder.Path("setup.pdf")));
        return true;
    });
    Main->FilePrintSetup();
    Main->HTMLViewer1->setHtml("<p>Session response</p>");
    const QString pdf = QString::fromStdString(Folder.Path("response.pdf"));
    Prompted.PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions&) {
        // Checked on entry, before this script changes anything, so the values can only have come
        // from the setup above.
        EXPECT_EQ(P.pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(P.pageLayout().orientation(), QPageLayout::Landscape);
        P.setOutputFileName(pdf);
        return true;
    });
    Main->FilePrint();
    // Cleared before the ASSERT below, which may leave the test early, so that neither the setup
    // nor the printer list reaches later tests.
    ForgetPrintSetup();
    SetPrinterLister({});
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns every byte into one character, so the PDF's binary parts cannot upset the
    // search.
    const QString text = QString::fromLatin1(file.readAll());
    // A5 landscape in points: 595 x 420.
    EXPECT_TRUE(text.contains(QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+595(\.\d+)?\s+(419|420)(\.\d+)?\s*\])")))
        << text.left(2000).toStdString();
    EXPECT_EQ(Prompted.Unexpected, 0);
}

}  // namespace
