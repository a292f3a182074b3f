/*
 * Builds the main window and turns its menu items, instruction links and manual window requests
 * into calls on one filing session and one gateway dialogue. A command usually checks the session,
 * asks for what it needs in a modal dialog, and hands the work to Dialogue. Dialogue reports back
 * by signals, which refill the progress pane, the report and the document details. Session holds
 * the open return, the credentials and the mode flags that both sides read, so they must be set
 * before a request is started.
 */
#include "filing/windows/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/PrintJob.h"
#include "filing/core/Constants.h"
#include "filing/windows/Gateway.h"
#include "controls/PrintSetup.h"
#include "rtl/FileUtils.h"
#include "filing/windows/HelpViewer.h"
#include "filing/windows/MetafilePrinter.h"
#include "filing/windows/Instructions.h"
#include "filing/windows/dlgLogin.h"
#include "filing/windows/dlgTimeOut.h"
#include "filing/windows/dlg_DeleteRequest.h"
#include "filing/windows/dlg_about.h"
#include "filing/windows/f_DataResponse.h"
#include "filing/windows/f_Manual.h"
#include "filing/windows/f_PrintSubmission.h"
#include "filing/core/SA100Body.h"
#include "filing/core/AgentToClient.h"
#include "filing/windows/HelpViewer.h"
#include "filing/windows/Instructions.h"
#include "filing/windows/dlgLogin.h"
#include "filing/windows/dlgTimeOut.h"
#include "filing/windows/dlg_DeleteRequest.h"
#include "filing/windows/dlg_about.h"
#include "filing/windows/f_DataResponse.h"
#include "filing/windows/f_Manual.h"
#include "filing/windows/f_PrintSubmission.h"
#include "filing/core/SA100Body.h"
#include "filing/core/AgentToClient.h"

namespace fbi {

namespace {
// The fixed height of 24 is counted again in BuildPanes when the row height is worked out, so the
// two numbers must change together.
TKesPanel* HeaderPanel(QWidget* Parent, const QString& Caption) {
    auto* panel = new TKesPanel(Parent);
    panel->SetCaption(" " + Caption);
    panel->SetAlignment(Qt::AlignLeft);
    panel->SetColor(ColorFromTColor(theme::DialogPanelColor));
    panel->SetBitMap(frmImageStore().imgMiniCalcTitle);
    panel->SetFontColor(Qt::white);
    panel->setFont(theme::DefaultFont(9, true));
    panel->setFixedHeight(24);
    return panel;
}

// The layout moves Body under the new pane, whatever parent it was created with. Body's stretch of
// 1 gives it the height left below the header, and the zero margins and spacing keep the total at
// header plus body.
QWidget* Pane(QWidget* Parent, const QString& Caption, QWidget* Body) {
    auto* pane = new QWidget(Parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(HeaderPanel(pane, Caption));
    layout->addWidget(Body, 1);
    return pane;
}

// Read-only rather than disabled, so the user can still select and copy the text.
QLineEdit* ReadOnlyBox(QWidget* Parent, const char* Name) {
    auto* box = new QLineEdit(Parent);
    box->setObjectName(Name);
    box->setReadOnly(true);
    return box;
}
}  // namespace

// The order of the steps matters. The panes and dialogs must exist before the connections that
// name them, and frmPrintSubmission and Dialogue are handed Session by reference. The page,
// details and commands are filled last, when the widgets they touch are there.
TMainForm::TMainForm(const TFbiConfig& Config, engine::TBrenmor* Engine, const std::string& ProgramFolder,
                     QWidget* Parent)
    : QMainWindow(Parent),
      Session(Config, Engine),
      programFolder_(ProgramFolder),
      // The open dialog starts in the folder the program was started from
      // (where a user keeps returns, such as the sample beside a build).
      lastFolder_(QDir::currentPath()),
      printer_(std::make_unique<QPrinter>()) {
    setObjectName("MainForm");
    setWindowTitle(kApplicationTitle);
    // Messages of the SA100 body's builders (a business without a
    // description, a capital gains part not found).
    body::SetTell([](const std::string& Text, bool Information) {
        // The lambda captures nothing, so it has no window to give as the parent of the box.
        Prompts().MessageBox(nullptr, ToQ(Text), kApplicationTitle,
                             Information ? TMsgDlgType::Information : TMsgDlgType::Custom, mbOK);
    });
    setFont(theme::DefaultFont(9));
    BuildMenus();
    BuildPanes();
    // The first call creates the status bar; without one the menu items' status tips would have no
    // place to appear.
    statusBar();

    frmLogin = new TfrmLogin(this);
    DlgABout = new TDlgABout(this);
    dlgDeleteRequest = new TdlgDeleteRequest(this);
    fDataResponse = new TfDataResponse(this);
    fManual = new TfManual(this);
    dlg_TimeOut = new Tdlg_TimeOut(this);
    frmPrintSubmission = new TfrmPrintSubmission(Session, *printer_, programFolder_, this);

    Dialogue = new TGatewayDialogue(Session, this);
    // These members let Dialogue reach the window's dialogs without owning them. The lambdas look
    // the dialogs up through this when they are called, so ReadTestFlag sees the check box as it
    // stands at that moment.
    Dialogue->PromptParent = this;
    Dialogue->ShowTimeOut = [this] { Prompts().ExecDialog(*dlg_TimeOut); };
    Dialogue->ReadTestFlag = [this] { ReadTestFlag(); };
    connect(Dialogue, &TGatewayDialogue::Progress, this, &TMainForm::AddProgress);
    connect(Dialogue, &TGatewayDialogue::ProgressReset, moConnectionProgress, &QPlainTextEdit::clear);
    connect(Dialogue, &TGatewayDialogue::ReportChanged, this, &TMainForm::WriteSessionReport);
    connect(Dialogue, &TGatewayDialogue::DocumentChanged, this, &TMainForm::ShowDocumentDetails);
    // The reply goes to the manual window's memo, so it can be read there while that modal window
    // covers the main one.
    connect(Dialogue, &TGatewayDialogue::ManualReply, fManual, [this](const QString& Text) {
        fManual->Memo1->setPlainText(Text);
    });
    connect(fManual, &TfManual::SendSubmissionRequest, this, &TMainForm::ManualSubmissionRequest);
    connect(fManual, &TfManual::SendSubmissionPoll, this, &TMainForm::ManualSubmissionPoll);
    connect(fManual, &TfManual::SendDataRequest, this, &TMainForm::ManualDataRequest);
    connect(fManual, &TfManual::SendDeleteRequest, this, &TMainForm::ManualDeleteRequest);
    connect(HTMLViewer1, &THtmlView::HotSpotClick, this, &TMainForm::HTMLViewer1HotSpotClick);
    if (!Config.ExtraCAFile.empty()) {
        // A name that starts with '/' is used as it stands. Any other is appended to ProgramFolder
        // with no separator added, so the folder must end in one: "/opt/fbi/" and "extra.pem" give
        // "/opt/fbi/extra.pem".
        const std::string file = Config.ExtraCAFile[0] == '/' ? Config.ExtraCAFile : ProgramFolder + Config.ExtraCAFile;
        std::string problem;
        // A failure is only written to the progress pane, and the window still opens.
        if (!Dialogue->TrustExtraAuthorities(file, problem)) AddProgress(ToQ(problem));
    }

    resize(800, 600);
    htmlvInstructions->LoadFromString(InstructionPageHtml());
    ShowDocumentDetails();
    UpdateCommands();
}

// unique_ptr can destroy printer_ only where QPrinter is a complete type, which the include in
// this file provides.
TMainForm::~TMainForm() = default;

// The local add creates an item, names it, connects it and returns it, so that the caller can keep
// it in a member for UpdateCommands and others. The handlers take no argument; the connection
// drops the checked flag that triggered carries.
void TMainForm::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& text, const char* name, const QString& hint, auto handler) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!hint.isEmpty()) a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = menuBar()->addMenu("&File");
    Opentaxdocument1 = add(file, "&Open tax document", "Opentaxdocument1", "", &TMainForm::Opentaxdocument1Click);
    Submittaxdocument1 =
        add(file, "&Submit tax document", "Submittaxdocument1", "", &TMainForm::Submittaxdocument1Click);
    Manuallysendmessages1 =
        add(file, "Manually send messages", "Manuallysendmessages1", "", &TMainForm::btnManualClick);
    // A tool for rehearsals: offered with the test server only.
    Manuallysendmessages1->setVisible(Session.UseTestServer);
    PrintAgentClientsubmission1 = add(file, "Print submission data", "PrintAgentClientsubmission1", "",
                                      &TMainForm::PrintAgentClientsubmission1Click);
    SaveIRresponsetofile1 =
        add(file, "Sa&ve session response...", "SaveIRresponsetofile1", "", &TMainForm::SaveIRresponsetofile1Click);
    FilePrintItem = add(file, "&Print session response...", "FilePrintItem", "Print Inland Revenue response",
                        &TMainForm::FilePrint);
    FilePrintSetupItem =
        add(file, "P&rint Setup...", "FilePrintSetupItem", "Change printer setup", &TMainForm::FilePrintSetup);
    file->addSeparator();
    FileExitItem = add(file, "E&xit", "FileExitItem", "Exit this application", &TMainForm::FileExit);

    QMenu* gateway = menuBar()->addMenu("&Gateway Requests");
    ListResponsesItem = add(gateway, "&List Responses", "ListResponsesItem", "",
                            &TMainForm::Requesttoviewsubmitteddocuments1Click);
    ViewResponseItem =
        add(gateway, "&View Response", "ViewResponseItem", "", &TMainForm::btnSendSubmissionPollClick);
    RemoveResponseItem = add(gateway, "&Remove Response", "RemoveResponseItem", "", &TMainForm::Button2Click);

    QMenu* help = menuBar()->addMenu("&Help");
    HelpAboutItem = add(help, "&About...", "HelpAboutItem", "Show program information", &TMainForm::HelpAbout);
    Contents1 = add(help, "Contents", "Contents1", "", &TMainForm::Contents1Click);
}

// Nests two splitters. The outer one stacks an upper part over the response pane; the upper part
// holds the instructions above a row with the details and progress panes, which the inner splitter
// sets side by side.
void TMainForm::BuildPanes() {
    htmlvInstructions = new THtmlView(this);
    htmlvInstructions->setObjectName("htmlvInstructions");
    htmlvInstructions->SetDefaults(theme::DefaultFont(9), theme::DefaultFontColor(), theme::BackgroundColor());
    connect(htmlvInstructions, &THtmlView::HotSpotClick, this, &TMainForm::htmlvInstructionsHotSpotClick);

    auto* details = new QWidget(this);
    details->setObjectName("pnlDetails");
    theme::SetColors(details, theme::BackgroundColor(), theme::DefaultFontColor());
    edTaxpayer = ReadOnlyBox(details, "edTaxpayer");
    edCurrentFile = ReadOnlyBox(details, "edCurrentFile");
    edCorrelationID = ReadOnlyBox(details, "edCorrelationID");
    edDateLastModified = ReadOnlyBox(details, "edDateLastModified");
    auto* form = new QFormLayout(details);
    form->setContentsMargins(8, 4, 8, 4);
    form->setVerticalSpacing(3);
    form->addRow("Taxpayer", edTaxpayer);
    form->addRow("Current file", edCurrentFile);
    form->addRow("Correlation ID", edCorrelationID);
    form->addRow("Date last modified", edDateLastModified);

    moConnectionProgress = new QPlainTextEdit(this);
    moConnectionProgress->setObjectName("moConnectionProgress");
    moConnectionProgress->setReadOnly(true);

    // Named for its upright bar, while Qt's orientation tells how the panes are laid out; hence
    // Horizontal here and Vertical for HorizontalSplitter.
    VerticalSplitter = new QSplitter(Qt::Horizontal, this);
    VerticalSplitter->setObjectName("VerticalSplitter");
    // The splitter takes its height from its panes: both as tall as the boxes.
    const int rowHeight = details->sizeHint().height() + 24;
    for (QWidget* pane : {Pane(this, "Details of file to be submitted", details),
                          Pane(this, "Connection progress", moConnectionProgress)}) {
        pane->setFixedHeight(rowHeight);
        VerticalSplitter->addWidget(pane);
    }
    VerticalSplitter->setChildrenCollapsible(false);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(Pane(upper, "Instructions", htmlvInstructions), 1);
    upperLayout->addWidget(VerticalSplitter);

    HTMLViewer1 = new THtmlView(this);
    HTMLViewer1->setObjectName("HTMLViewer1");
    HTMLViewer1->SetDefaults(theme::DefaultFont(9), Qt::black, Qt::white);
    // Ctrl with the context-menu key copies as Ctrl+C does.
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Menu), HTMLViewer1);
    // Limits the shortcut to times when the report view itself has the focus, so the same keys in
    // another pane do not copy from the report.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, HTMLViewer1, &QTextEdit::copy);
    // Stays hidden; WriteSessionReport gives it the report's HTML source as plain text, beside the
    // rendered page in HTMLViewer1.
    moResponse = new QPlainTextEdit(this);
    moResponse->setObjectName("moResponse");
    moResponse->setVisible(false);

    auto* lower = Pane(this, "Response from Government Gateway / Inland Revenue", HTMLViewer1);
    HorizontalSplitter = new QSplitter(Qt::Vertical, this);
    HorizontalSplitter->setObjectName("HorizontalSplitter");
    HorizontalSplitter->addWidget(upper);
    HorizontalSplitter->addWidget(lower);
    HorizontalSplitter->setChildrenCollapsible(false);
    // Extra height goes to the response pane, as the upper part has no stretch.
    HorizontalSplitter->setStretchFactor(0, 0);
    HorizontalSplitter->setStretchFactor(1, 1);
    setCentralWidget(HorizontalSplitter);
}

void TMainForm::resizeEvent(QResizeEvent* E) {
    QMainWindow::resizeEvent(E);
    PlaceSplitters();
}

// Places the splitters at showing too, so the first display does not depend on a resize.
void TMainForm::showEvent(QShowEvent* E) {
    QMainWindow::showEvent(E);
    PlaceSplitters();
}

void TMainForm::PlaceSplitters() {
    // The splitters go back to their places at every resize. Both span the
    // whole window, whose size is known before theirs is.
    const int height = centralWidget()->geometry().height() - HorizontalSplitter->handleWidth();
    const int width = centralWidget()->geometry().width() - VerticalSplitter->handleWidth();
    // The floor of 1 matters in a small window: if the height is 20 less than UpperPartHeight, the
    // difference is -20 and the lower pane gets 1 instead.
    HorizontalSplitter->setSizes({UpperPartHeight, std::max(height - UpperPartHeight, 1)});
    VerticalSplitter->setSizes({DetailsPanelWidth, std::max(width - DetailsPanelWidth, 1)});
}

// F1 stops here, and other keys go on to QMainWindow. A key that the focused child accepts does
// not arrive at all.
void TMainForm::keyPressEvent(QKeyEvent* E) {
    if (E->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    QMainWindow::keyPressEvent(E);
}

// ------------------------------------------------------------ the document

void TMainForm::Opentaxdocument1Click() {
    // XML messages are offered with the test server only, in the same way as the manual window's
    // menu item.
    QString filter = "Brenmor file (*.tax)";
    if (Session.UseTestServer) filter += ";;SA XML message (*.xml)";
    const QString path = Prompts().OpenFileName(this, "Open tax document", lastFolder_, filter);
    // An empty path means the user cancelled, so the open document and its report stay as they
    // are.
    if (path.isEmpty()) return;
    OpenPath(path);
}

// Changes the return in a fixed order: finish with the old one, read the new file, then tell
// Dialogue. TakeEndedReply must run before OpenFile, while Session still describes the return that
// the reply belongs to.
void TMainForm::OpenPath(const QString& Path) {
    // A reply that has ended belongs to the return still open: an
    // acknowledgement's identifier goes into its file.
    Dialogue->TakeEndedReply();
    HTMLViewer1->clear();
    moResponse->clear();
    // Remembered before the file is read, so a file that fails to open still moves the folder. The
    // save dialog starts from the same folder.
    lastFolder_ = QFileInfo(Path).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // encodeName turns the path into the bytes the file system uses; ShowDocumentDetails reverses
    // this with decodeName.
    const std::vector<TNotice> notices = Session.OpenFile(QFile::encodeName(Path).toStdString());
    // Nothing of the last return's transaction may reach this one.
    Dialogue->DocumentOpened();
    // The wait cursor must go before the notices, or it would stay over the message boxes. The
    // details and commands are also refreshed first, so the window behind the boxes already shows
    // the result.
    QApplication::restoreOverrideCursor();
    ShowDocumentDetails();
    UpdateCommands();
    for (const TNotice& n : notices) {
        const TMsgDlgType type = n.Kind == TNotice::Error     ? TMsgDlgType::Error
                                 : n.Kind == TNotice::Warning ? TMsgDlgType::Warning
                                                              : TMsgDlgType::Information;
        Prompts().MessageBox(this, ToQ(n.Text), kApplicationTitle, type, mbOK);
    }
}

// Copies Session's four box texts to the screen. It runs at start, after a file is opened and
// whenever Dialogue signals DocumentChanged, so code that changes those texts need not touch the
// widgets.
void TMainForm::ShowDocumentDetails() {
    edTaxpayer->setText(ToQ(Session.TaxpayerBox));
    edCurrentFile->setText(QFile::decodeName(Session.CurrentFileBox.c_str()));
    edCorrelationID->setText(ToQ(Session.CorrelationIDBox));
    edDateLastModified->setText(ToQ(Session.DateLastModifiedBox));
    // setText leaves the cursor at the end, which would show only the tail of a long path;
    // position 0 brings the beginning into view.
    for (QLineEdit* box : {edTaxpayer, edCurrentFile, edCorrelationID, edDateLastModified}) box->setCursorPosition(0);
}

// With no document open, all four items are off. With a computed return open but no engine, saving
// and printing the response are on, while submitting and printing the submission stay off.
void TMainForm::UpdateCommands() {
    const bool open = Session.DocumentOpen;
    // Nothing is computed from an empty rate table: a return needs the
    // engine to be submitted or printed; a ready-made message does not.
    const bool computable = open && (Session.XMLMode || Session.HasEngine());
    Submittaxdocument1->setEnabled(computable);
    PrintAgentClientsubmission1->setEnabled(computable);
    SaveIRresponsetofile1->setEnabled(open);
    FilePrintItem->setEnabled(open);
}

void TMainForm::AddProgress(const QString& Text) { moConnectionProgress->appendPlainText(Text); }

// Makes TestMessage a single character, "1" or "0". AskLogin does not do this itself: the value is
// read when Dialogue asks for it, or by the print command for a loaded message.
void TMainForm::ReadTestFlag() { Session.TestMessage.assign(1, frmLogin->cbTestOnly->isChecked() ? '1' : '0'); }

// ------------------------------------------------------------ the commands


void TMainForm::btnManualClick() {
    // The flag is on just while the modal window runs. The manual requests are signalled from
    // inside ExecDialog, so they are started with ManualMode true.
    Session.ManualMode = true;
    Prompts().ExecDialog(*fManual);
    Session.ManualMode = false;
}

// The manual window's requests go by the same transport and checks as every
// other; their copies are saved with the password blanked, as always.
void TMainForm::ManualSubmissionRequest() {
    // The document is tested first, so no login is asked for when there is nothing to send. After
    // the login, a loaded message is sent as it is and a return goes through SendSubmission.
    if (!Session.DocumentOpen || !AskLogin()) return;
    if (Session.XMLMode) Dialogue->SendLoadedMessage();
    else Dialogue->SendSubmission();
}

void TMainForm::ManualSubmissionPoll() {
    // Cancelling either dialog sends nothing. Edit1 is not filled in here, as the menu command
    // does with the open return's identifier.
    if (Prompts().ExecDialog(*dlgDeleteRequest) != mrOk || !AskLogin()) return;
    Dialogue->ViewResponse(FromQ(dlgDeleteRequest->Edit1->text()));
}

void TMainForm::ManualDataRequest() {
    if (AskLogin()) Dialogue->ListResponses();
}

void TMainForm::ManualDeleteRequest() {
    if (Prompts().ExecDialog(*dlgDeleteRequest) != mrOk || !AskLogin()) return;
    Dialogue->RemoveResponse(FromQ(dlgDeleteRequest->Edit1->text()));
}

// Returns true only after OK, when the new credentials are in Session. A cancel leaves the earlier
// ones in place, so a caller must stop on false and not go by what Session holds.
bool TMainForm::AskLogin() {
    if (Prompts().ExecDialog(*frmLogin) != mrOk) return false;
    Session.Credentials = {frmLogin->UserID, frmLogin->Password};
    return true;
}

void TMainForm::Submittaxdocument1Click() {
    if (Prompts().MessageBox(this, "Are you sure you want to submit this document to the Inland Revenue?",
                             kApplicationTitle, TMsgDlgType::Confirmation, mbYes | mbNo) != mrYes)
        return;
    // Tested here as well as in UpdateCommands, because the instruction page's link calls this
    // method directly and a disabled menu item does not stop it.
    if (!Session.DocumentOpen) return;
    // A loaded message goes out on this path without the login dialog; a computed return is sent
    // only once AskLogin has stored the credentials.
    if (Session.XMLMode) {
        Dialogue->SendLoadedMessage();
        return;
    }
    if (AskLogin()) Dialogue->SendSubmission();
}

// Offers the open return's correlation identifier as a starting value. What is sent is the text
// left in the box after OK, so the user can ask for another submission's response.
void TMainForm::btnSendSubmissionPollClick() {
    dlgDeleteRequest->Edit1->setText(ToQ(Session.TaxDocument->CorrelationID));
    if (Prompts().ExecDialog(*dlgDeleteRequest) != mrOk || !AskLogin()) return;
    Dialogue->ViewResponse(FromQ(dlgDeleteRequest->Edit1->text()));
}

// Works as btnSendSubmissionPollClick does, but removes the stored message instead of fetching it.
// The "removeresponse" link of the instruction page ends here too.
void TMainForm::Button2Click() {
    dlgDeleteRequest->Edit1->setText(ToQ(Session.TaxDocument->CorrelationID));
    if (Prompts().ExecDialog(*dlgDeleteRequest) != mrOk || !AskLogin()) return;
    Dialogue->RemoveResponse(FromQ(dlgDeleteRequest->Edit1->text()));
}

// Needs only a login: the list can be asked for with no return open.
void TMainForm::Requesttoviewsubmitteddocuments1Click() {
    if (AskLogin()) Dialogue->ListResponses();
}

void TMainForm::HTMLViewer1HotSpotClick(const QUrl& Link, bool& Handled) {
    // The report never follows a link: only its own two kinds act.
    Handled = true;
    // FullyEncoded keeps percent escapes and yields plain ASCII, so the conversion to std::string
    // loses nothing.
    Dialogue->ReportLinkClicked(Link.toString(QUrl::FullyEncoded).toStdString());
}

// Both views are filled from the same page text, so the hidden source and the displayed report
// stay in step. FilePrint later prints the document loaded here.
void TMainForm::WriteSessionReport() {
    const QString page = ToQ(Dialogue->ReportPage());
    moResponse->setPlainText(page);
    HTMLViewer1->LoadFromString(page);
}

void TMainForm::SaveIRresponsetofile1Click() {
    QString name = Prompts().SaveFileName(this, "Save session response", lastFolder_, "HTML File (*.html)");
    if (name.isEmpty()) return;
    // Must come before the existence test, so that the question concerns the name really written.
    // "reply" becomes "reply.html", while "reply.htm" and "reply.2002" already have a suffix and
    // are kept.
    if (QFileInfo(name).suffix().isEmpty()) name += ".html";
    if (QFileInfo::exists(name) &&
        Prompts().MessageBox(this, "File exists.  Do you want to overwrite it?", kApplicationTitle,
                             TMsgDlgType::Confirmation, mbYes | mbNo) != mrYes)
        return;
    // Failures of the save arrive as rtl::Exception and end in a message box; an exception of
    // another type passes through. The page is written as Dialogue holds it, not as the viewer
    // renders it.
    try {
        // The report names the taxpayer and the return: for its owner only.
        // Through a symbolic link to the file it names, as a return is saved.
        rtl::SavePrivateFileAtomic(rtl::SaveTarget(FileNameFromQ(name)), Dialogue->ReportPage());
    } catch (const rtl::Exception& e) {
        Prompts().MessageBox(this, ErrorText(e), kApplicationTitle, TMsgDlgType::Error, mbOK);
    }
}

// ChoosePrinter puts the Print Setup choice on this printer, as on the
// printed submission's.
void TMainForm::FilePrint() {
    // A fresh printer for each run, so the page range and document name set here do not carry over
    // to printer_.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("Brenmor 2002 session response");
    TPrintDialogOptions ask;
    ask.PageRange = true;
    if (!ChoosePrinter(this, printer, TPrintAsk::PrintDialog, ask)) return;
    THtmlPrintOptions options;
    options.Parent = this;
    // Qt gives 0 when no range was chosen, and the options then keep their defaults. A choice of
    // pages 2 to 4 sets FromPage to 2 and ToPage to 4.
    if (printer.fromPage() > 0) {
        options.FromPage = printer.fromPage();
        options.ToPage = printer.toPage();
    }
    // Has to follow ChoosePrinter, which settles where the output goes, and come before printing
    // starts to write it.
    MakePdfOutputPrivate(printer);
    PrintHtmlDocument(*HTMLViewer1->document(), printer, options);
}

// Prepares Session.SubmissionMessage and shows it for printing, with nothing sent. A loaded
// message is copied, while a return is built afresh; both ways set built.Ok, which decides whether
// the print window opens.
void TMainForm::PrintAgentClientsubmission1Click() {
    if (!Session.DocumentOpen) return;
    TFilingSession::TBuildResult built;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Session.XMLMode) {
        // No request is sent here, so Dialogue does not ask for the test flag and it is read
        // directly.
        ReadTestFlag();
        Dialogue->ResetSession();
        // A copy, so that later changes to the submission do not reach LoadedMessage, which can be
        // printed or sent again.
        Session.SubmissionMessage = CopyOfTree(*Session.LoadedMessage);
        built.Ok = true;
    } else {
        built = Session.BuildSubmission();
    }
    QApplication::restoreOverrideCursor();
    // The notices are shown even when the build failed, as they are what the user gets in place of
    // the print window.
    for (const TNotice& n : built.Notices)
        Prompts().MessageBox(this, ToQ(n.Text), kApplicationTitle,
                             n.Kind == TNotice::Error ? TMsgDlgType::Error : TMsgDlgType::Information, mbOK);
    // A submission without its IRmark is never sent, so it is no proof to print.
    if (built.Ok) frmPrintSubmission->ShowSubmission(*Session.SubmissionMessage, Session.XMLMode);
}

// frmPrintSubmission was given this same printer by reference, so a setup chosen here applies to
// it without being passed on.
void TMainForm::FilePrintSetup() { RunPrintSetup(this, *printer_); }

void TMainForm::FileExit() { close(); }

// Finds the command by looking for a keyword anywhere in the address. An address such as
// "contents" matches none and does nothing, and Handled is set in either case so the viewer does
// not try to load the link.
void TMainForm::htmlvInstructionsHotSpotClick(const QUrl& Link, bool& Handled) {
    const QString address = Link.toString();
    struct TKeyword {
        const char* Word;
        void (TMainForm::*Command)();
    };
    static const TKeyword kKeywords[] = {
        {"printagentclientsubmission", &TMainForm::PrintAgentClientsubmission1Click},
        {"opentaxdocument", &TMainForm::Opentaxdocument1Click},
        {"submitreturn", &TMainForm::Submittaxdocument1Click},
        {"saveresponse", &TMainForm::SaveIRresponsetofile1Click},
        {"printresponse", &TMainForm::FilePrint},
        {"removeresponse", &TMainForm::Button2Click},
    };
    // The loop does not stop at a match. One link runs one command because no keyword is part of
    // another; a new keyword must keep to that.
    for (const TKeyword& k : kKeywords)
        if (address.contains(k.Word)) (this->*k.Command)();
    Handled = true;
}

// ------------------------------------------------------------------- help

void TMainForm::HelpAbout() {
    // Gives the dialog the server address and mode before it is run, since ExecDialog returns only
    // after it closes.
    DlgABout->FormShow(Session.ServerURL, Session.UseTestServer);
    Prompts().ExecDialog(*DlgABout);
}

// The viewer is created at the first request and then reused, so the help folder is fixed from
// that moment. The window owns it as its parent.
void TMainForm::ShowHelp(int Context) {
    if (!helpViewer_) {
        // A relative HelpFileName is joined to the program folder, so "/opt/fbi/" and "help" give
        // "/opt/fbi/help"; an absolute one is used unchanged.
        const QString folder = QDir(QFile::decodeName(programFolder_.c_str()))
                                   .absoluteFilePath(QFile::decodeName(Session.HelpFileName.c_str()));
        helpViewer_ = new THelpViewer(folder, this);
    }
    helpViewer_->ShowTopic(Context);
}

void TMainForm::Contents1Click() { ShowHelp(1); }

// Called for F1, and opens the contents whichever pane has the focus.
void TMainForm::FormHelp() { ShowHelp(1); }

}  // namespace fbi
