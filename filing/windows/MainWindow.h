// The filing program's main window: the session, its menus, the
// instruction page, the details of the open return, the connection
// progress and the gateway's response.
//
// Every message box and dialog goes through Prompts(), so each command runs
// headless in tests.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "filing/core/FbiConfig.h"
#include "filing/core/Session.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QSplitter;
class QUrl;
class THtmlView;

namespace fbi {

class TfrmLogin;
class TDlgABout;
class TdlgDeleteRequest;
class TfDataResponse;
class TfManual;
class Tdlg_TimeOut;
class THelpViewer;
class TfrmPrintSubmission;
class TGatewayDialogue;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Engine may be nullptr (no rate table). ProgramFolder ends in "/".
    TMainForm(const TFbiConfig& Config, engine::TBrenmor* Engine, const std::string& ProgramFolder,
              QWidget* Parent = nullptr);
    ~TMainForm() override;

    TFilingSession Session;

    // "&File"
    QAction* Opentaxdocument1;
    QAction* Submittaxdocument1;
    QAction* Manuallysendmessages1;   // visible in test mode only
    QAction* PrintAgentClientsubmission1;
    QAction* SaveIRresponsetofile1;
    QAction* FilePrintItem;
    QAction* FilePrintSetupItem;
    QAction* FileExitItem;
    // "&Gateway Requests"
    QAction* ListResponsesItem;
    QAction* ViewResponseItem;
    QAction* RemoveResponseItem;
    // "&Help"
    QAction* HelpAboutItem;
    QAction* Contents1;

    THtmlView* htmlvInstructions;
    QLineEdit* edTaxpayer;
    QLineEdit* edCurrentFile;
    QLineEdit* edCorrelationID;
    QLineEdit* edDateLastModified;
    QPlainTextEdit* moConnectionProgress;
    THtmlView* HTMLViewer1;      // the session report
    QPlainTextEdit* moResponse;  // the report's HTML text, hidden
    QSplitter* HorizontalSplitter;   // the upper part above the response pane
    QSplitter* VerticalSplitter;     // the details panel beside the progress pane

    // The gateway dialogue of the session.
    TGatewayDialogue* Dialogue;

    TfrmLogin* frmLogin;
    TDlgABout* DlgABout;
    TdlgDeleteRequest* dlgDeleteRequest;
    TfDataResponse* fDataResponse;
    TfManual* fManual;
    Tdlg_TimeOut* dlg_TimeOut;
    TfrmPrintSubmission* frmPrintSubmission;

    // The commands.
    void Opentaxdocument1Click();
    // Opens Path as the chosen file of the open command.
    void OpenPath(const QString& Path);
    void Submittaxdocument1Click();
    // The manual-send window, modal; while it is shown the replies go to
    // its memo instead of being acted on.
    void btnManualClick();
    // Its four buttons.
    void ManualSubmissionRequest();
    void ManualSubmissionPoll();
    void ManualDataRequest();
    void ManualDeleteRequest();
    void PrintAgentClientsubmission1Click();
    void SaveIRresponsetofile1Click();
    void FilePrint();
    void FilePrintSetup();
    void FileExit();
    void Requesttoviewsubmitteddocuments1Click();
    void btnSendSubmissionPollClick();
    void Button2Click();
    void HelpAbout();
    void Contents1Click();
    void FormHelp();
    // Runs the command of every keyword the link holds; the page never
    // follows a link itself.
    void htmlvInstructionsHotSpotClick(const QUrl& Link, bool& Handled);

    // Shows the login; true when it was closed with OK (the session then
    // holds the user ID and password entered).
    bool AskLogin();
    // Shows the session report's page and keeps its text.
    void WriteSessionReport();
    // A link of the session report: only "poll|" and "delete|" links act.
    void HTMLViewer1HotSpotClick(const QUrl& Link, bool& Handled);

    // One line of the connection progress pane.
    void AddProgress(const QString& Text);
    // The session's "Test only" flag from the login's box.
    void ReadTestFlag();
    // The document boxes and the commands from the session state.
    void ShowDocumentDetails();
    void UpdateCommands();

    THelpViewer* HelpViewer() const { return helpViewer_; }
    QPrinter& Printer() { return *printer_; }

    // The splitters' fixed places: the upper part's height and the details panel's width.
    static constexpr int UpperPartHeight = 390;
    static constexpr int DetailsPanelWidth = 560;

protected:
    void resizeEvent(QResizeEvent* E) override;
    void showEvent(QShowEvent* E) override;
    void keyPressEvent(QKeyEvent* E) override;

private:
    void BuildMenus();
    void BuildPanes();
    void PlaceSplitters();
    void ShowHelp(int Context);

    std::string programFolder_;
    QString lastFolder_;
    THelpViewer* helpViewer_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace fbi
