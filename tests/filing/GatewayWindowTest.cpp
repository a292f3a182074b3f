// The gateway commands of the main window against the local emulator: the
// confirmation and login before a submission, the report in the lower pane,
// its links, saving it and printing it; and the pictures of the report
// after a successful and a failed transaction.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "controls/PrintJob.h"
#include "filing/core/SessionReport.h"
#include "filing/windows/Gateway.h"
#include "filing/windows/MainWindow.h"
#include "filing/windows/dlgLogin.h"
#include "filing/windows/dlgTimeOut.h"
#include "filing/windows/dlg_DeleteRequest.h"
#include "filing/windows/dlg_about.h"
#include "filing/windows/f_Manual.h"
#include "rtl/FileUtils.h"
#include "tests/WaitUntil.h"
#include "tests/filing/FilingTestEnv.h"
#include "tools/gatewayemu/GatewayEmulator.h"

using namespace fbi;
using gatewayemu::TGatewayEmulator;

namespace {

// A shown window's picture, into the folder BM_FILING_SHOTS names, if any.
void SaveVisible(QWidget& W, const char* Name) {
    const QString shots = qEnvironmentVariable("BM_FILING_SHOTS");
    if (!shots.isEmpty()) W.grab().save(shots + "/" + Name);
}

class GatewayWindowTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    TScriptedPrompts Prompted;
    TGatewayEmulator Emu;
    std::unique_ptr<TMainForm> Main;
    std::string TaxPath;

    void SetUp() override {
        const auto authority = gatewayemu::MakeAuthority("Window tests authority");
        ASSERT_TRUE(Emu.Start(gatewayemu::MakeServerCertificate(authority, {"127.0.0.1"})));
        TFbiConfig c;
        c.LiveServer = c.TestServer = Emu.Url().toStdString();
        c.ExtraCAFile = Folder.Write("ca.pem", authority.CertificatePem.toStdString());
        Main = std::make_unique<TMainForm>(c, &Engine, BM_DATA_DIR "/");
        Main->Dialogue->TimerUnitMs = 5;
        TaxPath = Folder.Write("Smith 2002.tax", filingtest::ReturnText());
        Main->OpenPath(QString::fromStdString(TaxPath));
        ASSERT_TRUE(Main->Session.DocumentOpen);
    }
    void Login(const QString& User, const QString& Password) {
        Prompted.DialogScripts.push_back([=](QDialog& d) {
            auto& login = dynamic_cast<TfrmLogin&>(d);
            login.edLogin->setText(User);
            login.edPIN->setText(Password);
            login.vbOKClick();
            return login.result();
        });
    }
    void Settle() {
        TGatewayDialogue* d = Main->Dialogue;
        ASSERT_TRUE(testwait::Until([d] {
            return !d->Busy() && !d->PollTimer.isActive() && !d->SubmissionResponseTimer.isActive() &&
                   !d->DeleteTimer.isActive();
        }));
    }
    void PictureOf(QWidget& W, const char* Name) {
        const QString shots = qEnvironmentVariable("BM_FILING_SHOTS");
        if (shots.isEmpty()) return;
        W.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W, testwait::kDeadlineMs));
        W.grab().save(shots + "/" + Name);
        W.hide();
    }
    void Picture(const char* Name, int Height = 760) {
        const QString shots = qEnvironmentVariable("BM_FILING_SHOTS");
        if (shots.isEmpty()) return;
        Main->resize(900, Height);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
        Main->grab().save(shots + "/" + Name);
    }
};

TEST_F(GatewayWindowTest, SubmitAfterConfirmationAndLoginThenSaveAndPrintTheReport) {
    // "No" to the question sends nothing, and no login is asked.
    Prompted.MessageAnswers = {mrNo};
    Main->Submittaxdocument1Click();
    EXPECT_TRUE(Emu.Requests.empty());
    ASSERT_EQ(Prompted.Asked.size(), 1u);
    EXPECT_EQ(Prompted.Asked[0].Text, "Are you sure you want to submit this document to the Inland Revenue?");

    Prompted.MessageAnswers = {mrYes};
    Login("AGENT01", "pw&1");
    Main->Submittaxdocument1Click();
    Settle();
    ASSERT_EQ(Emu.Requests.size(), 6u);
    EXPECT_EQ(Emu.Requests[0].Password, "pw&1");
    EXPECT_EQ(Emu.Requests[0].SenderID, "AGENT01");
    EXPECT_EQ(Prompted.Unexpected, 0);
    const QString shown = Main->HTMLViewer1->toPlainText();
    EXPECT_TRUE(shown.contains("Brenmor 2002 - Inland Revenue Internet Filing Response"));
    EXPECT_TRUE(shown.contains("A successful receipt was received and the transaction has been completed."));
    EXPECT_TRUE(Main->moResponse->toPlainText().startsWith("<HTML>"));
    EXPECT_TRUE(Main->moConnectionProgress->toPlainText().contains("Received DELETE_RESPONSE"));
    EXPECT_EQ(Main->edCorrelationID->text(), "");
    Picture("fbi-report-success.png");

    // Saved for its owner only, with ".html" added; the password is nowhere in it.
    Prompted.FileAnswers = {QString::fromStdString(Folder.Path("session"))};
    Main->SaveIRresponsetofile1Click();
    const std::string saved = Folder.Path("session.html");
    ASSERT_TRUE(rtl::FileExists(saved));
    struct stat st{};
    ::stat(saved.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string text = rtl::ReadFileBytes(saved);
    EXPECT_EQ(text, Main->Dialogue->ReportPage());
    EXPECT_EQ(text.find("pw&1"), std::string::npos);
    // Saved over a symbolic link, once the user agrees: the link stays, and
    // the file it names gets the report.
    const std::string kept = Folder.Write("kept.html", "older report");
    const std::string link = Folder.Path("link.html");
    ASSERT_EQ(::symlink("kept.html", link.c_str()), 0);
    Prompted.FileAnswers = {QString::fromStdString(link)};
    Prompted.MessageAnswers = {mrYes};
    Main->SaveIRresponsetofile1Click();
    struct stat ls{};
    ASSERT_EQ(::lstat(link.c_str(), &ls), 0);
    EXPECT_TRUE(S_ISLNK(ls.st_mode)) << "the link stays a link";
    EXPECT_EQ(rtl::ReadFileBytes(kept), Main->Dialogue->ReportPage());

    SetPrinterLister([] { return QStringList(); });
    const QString pdf = QString::fromStdString(Folder.Path("report.pdf"));
    Prompted.PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions& O) {
        EXPECT_TRUE(O.PageRange);
        EXPECT_EQ(O.MaxPage, 9999);
        P.setOutputFileName(pdf);
        return true;
    });
    Main->FilePrint();
    SetPrinterLister({});
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(GatewayWindowTest, AnErrorReportAndItsLinks) {
    using E = gatewayemu::TGatewayError;
    const QList<E> validation = {{"The amount in box 3.1 must not be <0>", "/SA100/Income", "IR", "5010", "err"},
                                 {"Plain with MARKUP inside", "", "IR", "5031", "err"},
                                 {"Box 9.35 is missing", "", "IR", "5022", "err"}};
    Emu.Script = {{}, {}};
    Emu.Script[0].Body = TGatewayEmulator::ListResponse({{"EMU000007", "SUBMISSION_RESPONSE", "2002-01-30T10:00:00"}});
    Emu.Script[1].Body = TGatewayEmulator::ErrorReply({{"Unknown correlation ID", "Header", "Gateway", "2000", "fatal"}},
                                                      &validation);
    // An error text holding markup of its own, as a gateway may write it.
    Emu.Script[1].Body.replace("MARKUP", "<i>markup</i>");
    Login("AGENT01", "pw");
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    EXPECT_TRUE(Main->HTMLViewer1->toPlainText().contains("EMU000007"));

    // Another link is never followed; the View link polls without a login.
    bool handled = false;
    Main->HTMLViewer1HotSpotClick(QUrl("https://elsewhere.example/"), handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Emu.Requests.size(), 1u);
    Prompted.MessageAnswers = {};
    Main->HTMLViewer1HotSpotClick(QUrl("poll|EMU000007"), handled);
    Settle();
    ASSERT_EQ(Emu.Requests.size(), 2u);
    EXPECT_EQ(Emu.Requests[1].Kind, "poll");
    EXPECT_EQ(Emu.Requests[1].CorrelationID, "EMU000007");
    const QString shown = Main->HTMLViewer1->toPlainText();
    EXPECT_TRUE(shown.contains("FILING BY INTERNET ERROR MESSAGES"));
    EXPECT_TRUE(shown.contains("must not be <0>"));
    EXPECT_TRUE(shown.contains("Plain with <i>markup</i> inside"));
    EXPECT_EQ(Main->edCorrelationID->text(), "EMU000007");
    Picture("fbi-report-error.png", 1250);
}

// A list of tens of thousands of responses (a reply of some 4 MiB) is read,
// and its report built and shown, in a moment: the report shows its first
// rows and counts the rest.
TEST_F(GatewayWindowTest, AHugeListIsShownAtOnceWithItsFirstRows) {
    QList<QStringList> records;
    for (int i = 0; i < 37449; ++i)
        records << QStringList{QString("EMU%1").arg(i, 6, 10, QChar('0')), "SUBMISSION_RESPONSE", "2002-01-30T10:00:00"};
    Emu.Script = {{}};
    Emu.Script[0].Body = TGatewayEmulator::ListResponse(records);
    ASSERT_GT(Emu.Script[0].Body.size(), 3 << 20);
    Login("AGENT01", "pw");
    // Processor time of the whole program (every thread), so that a busy
    // machine's waits do not count: a step that grew worse than linearly
    // with the list would still cost seconds here.
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    qint64 started = -1;
    QObject::connect(Main->Dialogue, &TGatewayDialogue::Progress, [&](const QString& Line) {
        if (Line.endsWith("bytes received.")) started = cpuMs();
    });
    qint64 took = -1;
    QObject::connect(Main->Dialogue, &TGatewayDialogue::RequestDone, [&] {
        if (started >= 0) took = cpuMs() - started;
    });
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    ASSERT_GE(took, 0);
    EXPECT_LT(took, 3000) << "the reply took " << took << " ms of processor time to read and show";
    const QString shown = Main->HTMLViewer1->toPlainText();
    EXPECT_TRUE(shown.contains("EMU000499"));
    EXPECT_FALSE(shown.contains("EMU000500"));
    EXPECT_TRUE(shown.contains("37,449 submissions are listed; the first 500 are shown and the other 36,949 are "
                               "counted only."));
    Picture("fbi-report-long-list.png");
}

// The worst reply to parse (megabytes of unclosed tags, each of its own
// name, a node for every one) is read off the window's thread: the window
// goes on handling its events all the while, and the reply is then acted on.
TEST_F(GatewayWindowTest, TheWindowGoesOnWhileAHugeReplyIsRead) {
    QByteArray hostile;
    for (int i = 0; hostile.size() < (4 << 20); ++i) hostile += "<R" + QByteArray::number(i) + ">";
    Emu.Script = {{}};
    Emu.Script[0].Body = hostile;
    Login("AGENT01", "pw");
    // The window thread's own processor time between two ticks: work done
    // on the window's thread shows in it, a busy machine's waits do not.
    const auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    qint64 lastTick = threadMs();
    qint64 longestGap = 0;
    bool reading = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = threadMs();
        if (reading) longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(5);
    QObject::connect(Main->Dialogue, &TGatewayDialogue::Progress, [&](const QString& Line) {
        if (Line.endsWith("bytes received.")) {
            reading = true;
            lastTick = threadMs();
        }
    });
    QObject::connect(Main->Dialogue, &TGatewayDialogue::RequestDone, [&] {
        longestGap = std::max(longestGap, threadMs() - lastTick);
        reading = false;
    });
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    EXPECT_LT(longestGap, 500) << "the window thread worked for " << longestGap << " ms between two ticks while the reply was read";
    ASSERT_FALSE(Prompted.Asked.empty());
    EXPECT_EQ(Prompted.Asked.back().Text.left(40), QString("No Qualifier tag was found in the Inland"));
}

// The login is finished from the keyboard: Tab reaches OK and then Cancel,
// and Enter presses the one that has the focus (OK from the boxes).
// Another return opened as the submission's acknowledgement ends, before
// the dialogue has handled it: the identifier goes into the file of the
// return it was sent for, and the return opened keeps its own.
TEST_F(GatewayWindowTest, AnAcknowledgementThatEndsAsAnotherReturnIsOpenedGoesToItsOwnReturn) {
    const std::string other = Folder.Write("Jones 2002.tax", filingtest::ReturnText([](TTaxDocument& d) {
        d.CorrelationID = "OWN";
        d.PersonalDetails.SurName = "Jones";
    }));
    Emu.Script = {{}};
    Emu.Script[0].Body = TGatewayEmulator::Acknowledgement("submit", "NEW1", Emu.Url("/poll"), "3600");
    bool opened = false;
    QObject::connect(Main->Dialogue->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished, [&] {
        if (opened) return;
        opened = true;
        Main->OpenPath(QString::fromStdString(other));
    });
    Prompted.MessageAnswers = {mrYes};
    Login("AGENT01", "pw");
    Main->Submittaxdocument1Click();
    Settle();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Main->Session.FileName, other);
    EXPECT_EQ(Main->Session.TaxDocument->CorrelationID, "OWN");
    EXPECT_EQ(Main->edCorrelationID->text(), "OWN");
    EXPECT_NE(rtl::ReadFileBytes(TaxPath).find("\r\nNEW1\r\n"), std::string::npos);
    EXPECT_NE(rtl::ReadFileBytes(other).find("\r\nOWN\r\n"), std::string::npos);
    EXPECT_EQ(Emu.Requests.size(), 1u);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(GatewayWindowTest, TheLoginIsFinishedFromTheKeyboard) {
    TfrmLogin& login = *Main->frmLogin;
    const struct {
        int Tabs;   // from the password box
        int Result;
    } rows[] = {{0, mrOk}, {2, mrOk}, {3, mrCancel}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Tabs);
        login.UserID.clear();
        login.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&login, testwait::kDeadlineMs));
        login.activateWindow();
        ASSERT_TRUE(testwait::Until([&] { return QApplication::focusWidget() == login.edLogin; }));
        QTest::keyClicks(login.edLogin, "AGENT01");
        QTest::keyClick(login.edLogin, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "pw");
        for (int i = 0; i < row.Tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (row.Tabs == 2) {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(login.vbOK));
            SaveVisible(login, "fbi-login.png");
        }
        if (row.Tabs == 3) {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(login.KesButton1));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(login.result(), row.Result);
        EXPECT_EQ(login.UserID, row.Result == mrOk ? "AGENT01" : "");
        EXPECT_EQ(login.Password, row.Result == mrOk ? "pw" : "");
        login.Password.clear();
        login.edLogin->clear();
    }
    // Wide enough for its title.
    QFont bold = login.font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    EXPECT_GE(login.width(), QFontMetrics(bold).horizontalAdvance(login.windowTitle()) + 120);
}

// A second login, after the first was closed with a click on OK, opens in
// the password box (the user ID is kept, the password never is): typing
// goes there, and Enter sends nothing while the password is empty.
TEST_F(GatewayWindowTest, TheSecondLoginOpensInThePasswordBoxAndWantsAPassword) {
    TfrmLogin& login = *Main->frmLogin;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login, testwait::kDeadlineMs));
    login.activateWindow();
    QTest::keyClicks(login.edLogin, "AGENT01");
    QTest::keyClick(login.edLogin, Qt::Key_Tab);
    QTest::keyClicks(login.edPIN, "first");
    QTest::mouseClick(login.vbOK, Qt::LeftButton);
    ASSERT_FALSE(login.isVisible());
    ASSERT_EQ(login.Password, "first");

    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login, testwait::kDeadlineMs));
    login.activateWindow();
    ASSERT_TRUE(testwait::Until([&] { return QApplication::focusWidget() == login.edPIN; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
    // Enter with the password still empty keeps the login open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(login.edPIN));
    SaveVisible(login, "fbi-login-second.png");
    QTest::keyClicks(QApplication::focusWidget(), "second");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(login.result(), mrOk);
    EXPECT_EQ(login.UserID, "AGENT01");
    EXPECT_EQ(login.Password, "second");
}

// OK stays off until both the user ID and the password are typed, so no
// request goes out with an empty SenderID: Enter with a box still empty goes
// to that box instead.
TEST_F(GatewayWindowTest, TheLoginWaitsForBothTheUserIdAndThePassword) {
    TfrmLogin& login = *Main->frmLogin;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login, testwait::kDeadlineMs));
    login.activateWindow();
    const struct {
        const char* User;
        const char* Password;
        QLineEdit* EnterGoesTo;   // nullptr: Enter sends
    } rows[] = {{"", "", login.edLogin},
                {"", "pw", login.edLogin},
                {"AGENT01", "", login.edPIN},
                {"AGENT01", "pw", nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.User) + "/" + row.Password);
        ASSERT_TRUE(login.isVisible());
        login.edLogin->setText(row.User);
        login.edPIN->setText(row.Password);
        EXPECT_EQ(login.vbOK->isEnabled(), row.EnterGoesTo == nullptr);
        if (row.EnterGoesTo && !*row.User && *row.Password) {
            SaveVisible(login, "fbi-login-password-only.png");
            // A click on the greyed OK does nothing either.
            QTest::mouseClick(login.vbOK, Qt::LeftButton);
            login.vbOKClick();
            EXPECT_TRUE(login.isVisible());
        }
        login.edPIN->setFocus();
        QTest::keyClick(login.edPIN, Qt::Key_Return);
        if (row.EnterGoesTo) {
            EXPECT_TRUE(login.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(row.EnterGoesTo));
            EXPECT_EQ(login.UserID, "");
        } else {
            EXPECT_FALSE(login.isVisible());
            EXPECT_EQ(login.result(), mrOk);
            EXPECT_EQ(login.UserID, "AGENT01");
            EXPECT_EQ(login.Password, "pw");
        }
    }
}

// The correlation ID prompt is finished from the keyboard: Enter in the box
// presses OK, and on a button Enter presses that button.
TEST_F(GatewayWindowTest, EnterFinishesTheCorrelationIdPrompt) {
    TdlgDeleteRequest& ask = *Main->dlgDeleteRequest;
    const struct {
        int Tabs;   // from the box
        int Result;
    } rows[] = {{0, mrOk}, {1, mrOk}, {2, mrCancel}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Tabs);
        ask.Edit1->clear();
        ask.setResult(mrNone);
        ask.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ask, testwait::kDeadlineMs));
        ask.activateWindow();
        ask.Edit1->setFocus();
        ASSERT_TRUE(testwait::Until([&] { return QApplication::focusWidget() == ask.Edit1; }));
        QTest::keyClicks(ask.Edit1, "EMU000001");
        for (int i = 0; i < row.Tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const TKesButton* expected = row.Tabs == 1 ? ask.vbOK : row.Tabs == 2 ? ask.vbCancel : nullptr;
        if (expected) {
            EXPECT_EQ(QApplication::focusWidget(), static_cast<const QWidget*>(expected));
        }
        if (row.Tabs == 1) {
            SaveVisible(ask, "fbi-correlation-prompt.png");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(ask.isVisible());
        EXPECT_EQ(ask.result(), row.Result);
        EXPECT_EQ(ask.Edit1->text(), "EMU000001");
    }
    // The prompt is kept from one opening to the next: closed from Cancel
    // last, it still opens in the box, so the ID typed goes in and Enter sends it.
    ask.Edit1->clear();
    ask.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ask, testwait::kDeadlineMs));
    ask.activateWindow();
    ASSERT_TRUE(testwait::Until([&] { return QApplication::activeWindow() == &ask; }));
    EXPECT_EQ(QApplication::focusWidget(), ask.Edit1);
    QTest::keyClicks(QApplication::focusWidget(), "EMU000002");
    SaveVisible(ask, "fbi-correlation-prompt-reopened.png");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(ask.isVisible());
    EXPECT_EQ(ask.result(), mrOk);
    EXPECT_EQ(ask.Edit1->text(), "EMU000002");
}

// The time-out advice and the About box close from the keyboard too: Enter
// presses OK, Tab reaches OK and Cancel, and Enter or Space presses the one
// reached.
TEST_F(GatewayWindowTest, TheAdviceAndTheAboutBoxCloseFromTheKeyboard) {
    struct TBox {
        const char* What;
        QDialog* Dialog;
        TKesButton* Ok;
        TKesButton* Cancel;
    };
    const TBox boxes[] = {
        {"time-out advice", Main->dlg_TimeOut, Main->dlg_TimeOut->vbOK, Main->dlg_TimeOut->vbCancel},
        {"About", Main->DlgABout, Main->DlgABout->vbOK, Main->DlgABout->vbCancel},
    };
    const struct {
        const char* Keys;
        bool ToCancel;   // Tab round to Cancel first, else to OK (none: no Tab)
        bool Tab;
        Qt::Key Press;
        int Result;
    } rows[] = {
        {"Enter", false, false, Qt::Key_Return, mrOk},
        {"Tab to OK, Space", false, true, Qt::Key_Space, mrOk},
        {"Tab to Cancel, Enter", true, true, Qt::Key_Return, mrCancel},
    };
    for (const TBox& box : boxes)
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(box.What) + ": " + row.Keys);
            QDialog& d = *box.Dialog;
            d.setResult(mrNone);
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, testwait::kDeadlineMs));
            d.activateWindow();
            ASSERT_TRUE(testwait::Until([&] { return QApplication::activeWindow() == &d; }));
            if (row.Tab) {
                QWidget* to = row.ToCancel ? box.Cancel : box.Ok;
                for (int i = 0; i < 20 && QApplication::focusWidget() != to; ++i)
                    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), to);
                if (!row.ToCancel && box.Dialog == Main->DlgABout) SaveVisible(d, "fbi-about-ok-focused.png");
            }
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, row.Press);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), row.Result);
            d.hide();
        }
}

// A list with nothing in it says so, instead of a table of headings alone.
TEST_F(GatewayWindowTest, AnEmptyListSaysNothingIsStored) {
    Emu.Script.push_back([] {
        gatewayemu::TStep s;
        s.Body = TGatewayEmulator::ListResponse({});
        return s;
    }());
    Login("AGENT01", "pw");
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    const QString report = Main->HTMLViewer1->toPlainText();
    EXPECT_TRUE(report.contains(kNothingStored)) << report.toStdString();
    EXPECT_FALSE(report.contains("CorrelationID")) << report.toStdString();
    Picture("fbi-list-empty.png");
}

// Prompts that let the test look at the world while a message is up, as a
// user would while reading it.
class TLookingPrompts : public TScriptedPrompts {
public:
    std::function<void()> WhileShown;
    int MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType Type,
                   unsigned Buttons) override {
        if (WhileShown) WhileShown();
        return TScriptedPrompts::MessageBox(Parent, Text, Caption, Type, Buttons);
    }
};

// A reply that trickles in past the overall limit: the connection is closed
// when the request is abandoned, not when its message is answered, and the
// progress pane never says the request completed.
TEST_F(GatewayWindowTest, AtTheOverallLimitTheConnectionIsClosedAndNothingSaysItCompleted) {
    TLookingPrompts prompts;
    TGatewayDialogue& d = *Main->Dialogue;
    d.OverallTimeLimitMs = 1500;
    gatewayemu::TStep drip;
    drip.Body = TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_RESPONSE", "2002-01-31T10:00:00"}});
    drip.Pieces = 200;
    drip.PauseMs = 20;
    ASSERT_GT(drip.Pieces * drip.PauseMs, 2 * d.OverallTimeLimitMs);
    ASSERT_GT(d.ReceiveTimeOutMs, 100 * drip.PauseMs);   // well within the inactivity limit
    Emu.Script = {drip};
    prompts.DialogScripts.push_back([](QDialog& dialog) {
        auto& login = dynamic_cast<TfrmLogin&>(dialog);
        login.edLogin->setText("AGENT01");
        login.edPIN->setText("pw");
        login.vbOKClick();
        return login.result();
    });
    bool closedWhileShown = false;
    QString paneWhileShown;
    prompts.WhileShown = [&] {
        closedWhileShown = testwait::Until([&] { return Emu.Disconnections > 0; });
        paneWhileShown = Main->moConnectionProgress->toPlainText();
    };
    prompts.MessageAnswers = {mrOk};
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    ASSERT_EQ(prompts.Asked.size(), 2u);   // the login and the message
    EXPECT_TRUE(prompts.Asked[1].Text.contains("had not ended 5 minutes after the request was sent"));
    EXPECT_TRUE(closedWhileShown) << "the connection was still open while the message was shown";
    QTest::qWait(200);   // anything the dialogue would still say
    const QStringList pane = Main->moConnectionProgress->toPlainText().split('\n');
    EXPECT_EQ(pane.last(), "The reply had not ended after 5 minutes: the request has been abandoned")
        << pane.join('\n').toStdString();
    EXPECT_FALSE(pane.contains("Request complete")) << pane.join('\n').toStdString();
    EXPECT_EQ(paneWhileShown, pane.join('\n'));
    Picture("fbi-progress-abandoned.png");
}

TEST_F(GatewayWindowTest, TheManualWindowsButtonsSendAndItsMemoShowsTheReplies) {
    auto enterId = [this](const QString& Id) {
        Prompted.DialogScripts.push_back([Id](QDialog& d) {
            auto& ask = dynamic_cast<TdlgDeleteRequest&>(d);
            ask.Edit1->setText(Id);
            ask.vbOKClick();
            return ask.result();
        });
    };
    QStringList memo;
    Prompted.DialogScripts.push_back([&](QDialog& d) {
        auto& manual = dynamic_cast<TfManual&>(d);
        EXPECT_TRUE(Main->Session.ManualMode);
        for (QPushButton* b : {manual.btnSubmissionRequest, manual.btnSubmissionPoll, manual.btnDataRequest,
                               manual.btnDeleteRequest}) {
            const size_t sent = Emu.Requests.size();
            manual.Memo1->clear();
            b->click();
            Settle();
            EXPECT_EQ(Emu.Requests.size(), sent + 1) << b->text().toStdString();
            memo << manual.Memo1->toPlainText();
        }
        manual.btnShowTaxFiles->click();
        return int(mrOk);
    });
    Login("AGENT01", "pw");
    enterId("EMU000001");
    Login("AGENT01", "pw");
    Login("AGENT01", "pw");
    enterId("EMU000001");
    Login("AGENT01", "pw");
    Main->btnManualClick();
    EXPECT_FALSE(Main->Session.ManualMode);
    EXPECT_EQ(Prompted.Unexpected, 0);

    QStringList kinds;
    for (const auto& r : Emu.Requests) kinds << r.Kind;
    EXPECT_EQ(kinds, (QStringList{"submission", "poll", "list", "delete"}));
    ASSERT_EQ(memo.size(), 4);
    EXPECT_TRUE(memo[0].contains("<Qualifier>acknowledgement</Qualifier>")) << memo[0].toStdString();
    EXPECT_TRUE(memo[2].contains("<Function>list</Function>")) << memo[2].toStdString();
    for (const QString& m : memo) EXPECT_TRUE(m.startsWith("<?xml version=\"1.0\"")) << m.toStdString();
    // Nothing was acted on: no timer runs and the report stays empty.
    EXPECT_FALSE(Main->Dialogue->PollTimer.isActive());
    EXPECT_TRUE(Main->HTMLViewer1->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(Main->moConnectionProgress->toPlainText().contains("Sending DATA_REQUEST"));
    PictureOf(*Main->fManual, "fbi-manual.png");
}

TEST_F(GatewayWindowTest, AFailedConnectionIsToldStepByStepInTheProgressPane) {
    quint16 port;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Main->Session.ServerURL = "https://127.0.0.1:" + std::to_string(port) + "/submission/ggsubmission.asp";
    Login("AGENT01", "pw");
    Prompted.MessageAnswers = {mrOk};
    Main->Requesttoviewsubmitteddocuments1Click();
    Settle();
    const QString pane = Main->moConnectionProgress->toPlainText();
    for (const char* line : {"Finding site: 127.0.0.1", "Connecting to 127.0.0.1", "Connection refused"})
        EXPECT_TRUE(pane.contains(line)) << pane.toStdString();
    Picture("fbi-progress-refused.png");
}

TEST_F(GatewayWindowTest, PrintingAReadyMadeMessageStartsANewSession) {
    Main->Session.UseTestServer = true;
    ASSERT_TRUE(Main->Session.BuildSubmission().Ok);   // its test-mode copy is a ready-made message
    Main->OpenPath(QString::fromStdString(Folder.Path("Smith 2002.xml")));
    ASSERT_TRUE(Main->Session.XMLMode);
    Main->AddProgress("an earlier line");
    Main->Session.SessionReportLines = {"<P>an earlier report</P>"};
    Main->Session.PollTriesLeft = 3;
    Main->frmLogin->cbTestOnly->setChecked(false);
    Prompted.DialogScripts.push_back([](QDialog&) { return int(mrOk); });   // the preview
    Main->PrintAgentClientsubmission1Click();
    EXPECT_TRUE(Main->moConnectionProgress->toPlainText().isEmpty());
    EXPECT_TRUE(Main->Session.SessionReportLines.empty());
    EXPECT_EQ(Main->Session.PollTriesLeft, 30);
    EXPECT_EQ(Main->Session.TestMessage, "0");
    EXPECT_EQ(Prompted.Unexpected, 0);
}

}  // namespace
