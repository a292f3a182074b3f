// The main window's commands: their enabled states, the file, print, edit,
// window and help commands, the start page's links and the filing program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTextEdit>
#include <QUrl>
#include <cmath>

#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"
#include "screens/framework/DlgWarning.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/WebLinks.h"
#include "shell/About.h"
#include "shell/DocumentFile.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/RecentFiles.h"
#include "shell/childwin.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/PrintJob.h"
#include "controls/PrintSetup.h"
#include "controls/Prompts.h"

namespace {

const QString kProgramTitle = "Brenmor 2002";
const QString kFilingProgram = "bm2002fbi";

// The focused control when it is one whose text the edit commands work on.
struct TEditTarget {
    // EditTargetOf sets at most one of the three; none set means the edit commands have nothing to
    // work on.
    QLineEdit* Line = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QTextEdit* Rich = nullptr;
    bool Any() const { return Line || Memo || Rich; }
    bool HasSelection() const {
        if (Line) return Line->hasSelectedText();
        if (Memo) return Memo->textCursor().hasSelection();
        if (Rich) return Rich->textCursor().hasSelection();
        return false;
    }
};

TEditTarget EditTargetOf(QWidget* w) {
    TEditTarget t;
    if (!w) return t;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Null for a combo box that is not editable, which leaves the target empty.
        t.Line = combo->lineEdit();
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        t.Line = line;
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        t.Memo = memo;
    } else if (auto* rich = qobject_cast<QTextEdit*>(w); rich && !rich->isReadOnly()) {
        // Read-only rich text, such as a page in a text browser, is left out; a read-only line or
        // memo still counts, so its text can be copied.
        t.Rich = rich;
    }
    return t;
}

}  // namespace

// ------------------------------------------------------------ command states

QWidget* TMainForm::EditFocus() const {
    // An open menu can hold the focus itself. The control remembered in editFocus_ then stands in,
    // so that Cut or Paste chosen from the menu still reaches the field the user was in. The
    // answer may be null, which EditTargetOf accepts.
    QWidget* w = QApplication::focusWidget();
    return qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w) ? editFocus_.data() : w;
}

// Sets the cut, copy and paste states in the menu, the popup and the toolbar together.
// UpdateCommands calls it, and so does each selection change in the control that FollowSelection
// watches. Without an active document all of them are off, even when a control has text selected.
void TMainForm::Edit1Click() {
    const TEditTarget target = EditTargetOf(EditFocus());
    const bool document = active_ != nullptr;
    const bool selection = target.HasSelection();
    const bool paste = target.Any() && !QApplication::clipboard()->text().isEmpty();
    for (QAction* a : {EditCutItem, EditCopyItem, PopupCut, PopupCopy}) a->setEnabled(document && selection);
    for (QAction* a : {EditPasteItem, PopupPaste}) a->setEnabled(document && paste);
    // The buttons copy the state of the menu items, so this must come after the loops above.
    vrEditCut->setEnabled(EditCutItem->isEnabled());
    vrEditCopy->setEnabled(EditCopyItem->isEnabled());
    vrEditPaste->setEnabled(EditPasteItem->isEnabled());
}

// Keeps one connection at a time, to the control that has the focus. Without the disconnect, every
// control visited would go on calling Edit1Click.
void TMainForm::FollowSelection(QWidget* Focused) {
    disconnect(selection_);
    selection_ = {};
    // A combo box that is not editable gives null here; the casts below then all fail and
    // selection_ stays empty.
    if (auto* combo = qobject_cast<QComboBox*>(Focused)) Focused = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(Focused))
        selection_ = connect(line, &QLineEdit::selectionChanged, this, &TMainForm::Edit1Click);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(Focused))
        selection_ = connect(memo, &QPlainTextEdit::selectionChanged, this, &TMainForm::Edit1Click);
    else if (auto* rich = qobject_cast<QTextEdit*>(Focused))
        selection_ = connect(rich, &QTextEdit::selectionChanged, this, &TMainForm::Edit1Click);
}

void TMainForm::UpdateCommands() {
    Edit1Click();
    const bool document = active_ != nullptr;
    for (QAction* a : {FileCloseItem, FileSaveAsItem, WindowCascadeItem, WindowTileHorizontalItem,
                       WindowTileVerticalItem, WindowArrangeAllItem, PrintTaxReturnFormsItem, ExportTextItem,
                       ExportXMLItem})
        a->setEnabled(document);
    vrNavigator->setEnabled(document);
    // Both save commands are on only while the active document has unsaved changes.
    const bool modified = document && active_->Modified();
    vrFileSave->setEnabled(modified);
    FileSaveItem->setEnabled(modified);
    // Without a document FilePrint prints the start page, so printing stays on; with one, the
    // current screen decides, and no screen means no printing.
    const bool printable =
        !document || (active_->CurrentScreen() && active_->CurrentScreen()->Printable());
    vrFilePrint->setEnabled(printable);
    FilePrintItem->setEnabled(printable);
    setWindowTitle(document ? "Brenmor 2002 - [" + active_->Caption() + "]" : "Brenmor 2002");
}

// ------------------------------------------------------------------- files

void TMainForm::FileNew() { NewDocumentWindow(NextNewCaption()); }

void TMainForm::FileOpen() {
    const QString name = Prompts().OpenFileName(this, "Open tax document", DialogFolder(), "Tax documents (*.tax)");
    if (name.isEmpty()) return;
    // Tested before RememberFolder, so a file that is already open does not change the remembered
    // folder.
    if (IsDocumentOpen(name)) {
        Prompts().MessageBox(this, "This file is already open", kProgramTitle, TMsgDlgType::Information, mbOK);
        return;
    }
    RememberFolder(name);
    // The window gets an absolute, cleaned name: "/r/old/../a.tax" becomes "/r/a.tax".
    NewDocumentWindow(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
}

void TMainForm::OpenRecentFile(const QString& FileName) {
    if (IsDocumentOpen(FileName)) {
        Prompts().MessageBox(this, "This file is already open", kProgramTitle, TMsgDlgType::Information, mbOK);
        return;
    }
    RememberFolder(FileName);
    NewDocumentWindow(FileName);
}

void TMainForm::FileClose() {
    if (active_ && active_->SubWindow()) active_->SubWindow()->close();
}

void TMainForm::FileSave() {
    if (!active_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    active_->Save();
    QApplication::restoreOverrideCursor();
}

void TMainForm::FileSaveAs() {
    if (active_) active_->SaveAs();
}

// Uses active_ without a test, so the caller must have checked it, as both exports do. A failure
// ends in a message box and is not passed on to the caller.
void TMainForm::WriteExport(const QString& FileName, bool Xml) {
    TTaxDocument& doc = *active_->Document();
    try {
        // Through a symbolic link to the file it names, as a save of the return.
        const std::string target = rtl::SaveTarget(FileNameFromQ(FileName));
        if (Xml) {
            doc.SaveXMLFile(target);
        } else {
            // The whole text is made in memory before the target is touched, so an error in
            // ExportText leaves an existing file as it was.
            rtl::TTextWriter writer;
            doc.ExportText(writer);
            rtl::SaveFileAtomic(target, writer.Text());
        }
    } catch (const std::exception& e) {
        Prompts().MessageBox(this, ErrorText(e), kProgramTitle, TMsgDlgType::Error, mbOK);
    }
}

QString TMainForm::ExportPreset(const QString& Suffix) const {
    // The return's own name with the export's ending, beside the return.
    const QString base = active_ ? QFileInfo(active_->Caption()).completeBaseName() : QString();
    return base.isEmpty() ? DialogFolder() : QDir(DialogFolder()).filePath(base + Suffix);
}

// Answers true without asking when the file does not exist; otherwise the user must say Yes. The
// question names the special risk when the target is the return itself or the XML file of the same
// name beside it. Needs an active document.
bool TMainForm::MayWriteExport(const QString& FileName) {
    if (!QFileInfo::exists(FileName)) return true;
    const QFileInfo target(FileName);
    // The caption serves as the return's path. One that is not absolute names no file to compare
    // with, so only the general question applies.
    const QFileInfo own(active_->Caption());
    QString question = "File exists.  Do you want to overwrite it?";
    if (own.isAbsolute() && SameDocumentPath(FileName, active_->Caption())) {
        question = "This is the tax return itself: " + FileName +
                   "\n\nSaving the export over it would replace the return. Do you want to overwrite it?";
    } else if (own.isAbsolute() && target.suffix().compare("xml", Qt::CaseInsensitive) == 0 &&
               SameDocumentPath(FileName, own.dir().filePath(own.completeBaseName() + ".xml"))) {
        // The filing program keeps the message it sent, with its IRmark, under this name.
        question = FileName +
                   " is the filing program's copy of the message sent for this return, with its IRmark.\n\n"
                   "Do you want to overwrite it?";
    }
    return Prompts().MessageBox(this, question, kProgramTitle, TMsgDlgType::Confirmation, mbYes | mbNo) == mrYes;
}

void TMainForm::ExportToASCII() {
    // Before the dialog, and stopped by a field that refuses what it shows.
    if (!active_ || !active_->FinishScreenEditing()) return;
    QString name = Prompts().SaveFileName(this, "Export to text", ExportPreset(".txt"), "ASCII Text File (*.txt)");
    if (name.isEmpty()) return;
    // Added before MayWriteExport, so the file asked about is the file written: "smith" becomes
    // "smith.txt", while "smith.2002" already has a suffix and stays.
    if (QFileInfo(name).suffix().isEmpty()) name += ".txt";
    if (!MayWriteExport(name)) return;
    RememberFolder(name);
    // The export shows what the screen shows.
    active_->CommitScreen();
    WriteExport(name, false);
}

// Runs in the same order as ExportToASCII: finish the field being edited, choose the name, confirm
// an overwrite, commit the screen, write.
void TMainForm::SaveAsXML() {
    if (!active_ || !active_->FinishScreenEditing()) return;
    // Not "<name>.xml": the filing program keeps its copy of the message sent under that name.
    QString name = Prompts().SaveFileName(this, "Save as XML", ExportPreset("_export.xml"), "XML (*.xml)");
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += ".xml";
    if (!MayWriteExport(name)) return;
    RememberFolder(name);
    // Must come before WriteExport, which writes from the document and not from the screen. A
    // cancelled export does not get this far.
    active_->CommitScreen();
    WriteExport(name, true);
}

// ---------------------------------------------------------------- printing

void TMainForm::FilePrint() {
    // An open document prints its current screen by its own rules; the rest of the method is for
    // the start page.
    if (active_) {
        active_->PrintScreen();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("Brenmor 2002");
    if (!ChoosePrinter(this, printer, TPrintAsk::PrintDialog)) return;
    THtmlPrintOptions options;
    options.Parent = this;
    PrintHtmlDocument(*FrameViewer1->document(), printer, options);
}

// The choice holds for every later print of the session.
void TMainForm::FilePrintSetup() {
    // This printer ends with the method, so the choice outlives it only through what RunPrintSetup
    // keeps.
    QPrinter printer(QPrinter::HighResolution);
    RunPrintSetup(this, printer);
}

void TMainForm::PrintActiveReturnForms() {
    if (active_) active_->PrintReturnForms();
}

// -------------------------------------------------------------------- edit

void TMainForm::EditCut() {
    // The target is looked up again at the moment of the command and not taken from the last state
    // update. With no target, none of the three calls is made.
    const TEditTarget t = EditTargetOf(EditFocus());
    if (t.Line) t.Line->cut();
    if (t.Memo) t.Memo->cut();
    if (t.Rich) t.Rich->cut();
}

void TMainForm::EditCopy() {
    const TEditTarget t = EditTargetOf(EditFocus());
    if (t.Line) t.Line->copy();
    if (t.Memo) t.Memo->copy();
    if (t.Rich) t.Rich->copy();
}

void TMainForm::EditPaste() {
    const TEditTarget t = EditTargetOf(EditFocus());
    if (t.Line) t.Line->paste();
    if (t.Memo) t.Memo->paste();
    if (t.Rich) t.Rich->paste();
}

// ------------------------------------------------------------------ windows

void TMainForm::ToggleNavigator() {
    if (active_) active_->ToggleNavigator(!active_->NavigatorVisible);
}

// Shares the area out by whole pixels and gives the last window what is left. With three windows
// in a height of 800, h is 266, the tops are 0, 266 and 532, and the last window is 268 high.
void TMainForm::WindowTile(Qt::Orientation Orientation) {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (!sub->isMinimized()) subs << sub;
    // Minimised windows are left out, so the list can be empty while windows are open; n would
    // then be 0 and the divisions below would fail.
    if (subs.isEmpty()) return;
    const QRect area = MdiArea->viewport()->rect();
    const int n = static_cast<int>(subs.size());
    for (int i = 0; i < n; ++i) {
        // Takes a maximised window out of that state before it is given its share.
        subs[i]->showNormal();
        if (Orientation == Qt::Horizontal) {
            // One above the other, each the full width.
            const int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void TMainForm::WindowArrangeAll() {
    // Minimised windows in a row along the bottom.
    const QRect area = MdiArea->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        if (!sub->isMinimized()) continue;
        // Lines up the bottom edges, whatever the heights; each window starts where the one before
        // it ends.
        sub->move(x, area.height() - sub->height());
        x += sub->width();
    }
}

// --------------------------------------------------------------------- help

void TMainForm::ShowHelp(int Context) {
    // Made on first use and then kept, so the help history carries on from one request to the
    // next.
    if (!help_) help_ = new THelpWindow(this);
    help_->ShowTopic(Context);
}

void TMainForm::HelpContents() { ShowHelp(active_ ? active_->HelpContext() : 14); }
void TMainForm::TaxGuide() { ShowHelp(1); }
// Differs from HelpContents only when no document is open: this shows the contents, the other
// topic 14.
void TMainForm::ContextHelp() {
    if (active_)
        ShowHelp(active_->HelpContext());
    else
        ShowHelp(0);
}

void TMainForm::ShowAbout() {
    TAboutBox about(this);
    Prompts().ExecDialog(about);
}

// --------------------------------------------------------------- start page

void TMainForm::StartPageLink(const QUrl& Link, bool& Handled) {
    // The links read the configuration, which start-up reads after the first paint.
    if (!FinishStartup()) {
        // Marked as handled, so the view does not try to follow the link itself.
        Handled = true;
        return;
    }
    const QString address = Link.toString();
    const QString host = ToQ(WebLink(WebHostKey));
    bool found = false;
    // Runs Action when Match holds and notes that the link was known. A match does not stop the
    // later tests, so the phrases must stay distinct: an address holding two of them would start
    // both actions.
    auto act = [&](bool Match, auto&& Action) {
        if (!Match) return;
        found = true;
        Action();
    };
    act(address.contains("start_a_new_tax_document"), [this] { FileNew(); });
    act(address.contains("open_an_existing_tax_document"), [this] { FileOpen(); });
    act(address.contains("explore_the_help_files"), [this] { ShowHelp(0); });
    act(address.contains("submit_a_return"), [this] { StartFilingProgram(); });
    act(address.contains("visit_vantrel_web_site"), [] { OpenWebAddress(ToQ(WebLink(PartnerWebSiteKey))); });
    // Any text contains the empty text, so without the isEmpty test a host that is not configured
    // would make every link match.
    act(address.contains("visit_web_site") || (!host.isEmpty() && address.contains(host)),
        [] { OpenWebAddress(ToQ(WebLink(WebSiteKey))); });
    // An address that none of the tests knew is left to the view.
    Handled = found;
}

void TMainForm::FrameViewer1ImageOver(const QPoint& ViewportPos) {
    // The cursor stands between two characters, and charFormat describes the one before it. Over
    // the right half of a picture that is the picture itself.
    const QTextCursor cursor = FrameViewer1->cursorForPosition(ViewportPos);
    QTextCharFormat format = cursor.charFormat();
    if (!format.isImageFormat()) {
        // The character after the position, when the mouse is over its left half.
        QTextCursor next(cursor);
        next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        format = next.charFormat();
    }
    const bool image = format.isImageFormat();
    if (image && format.toImageFormat().name().endsWith("goback.jpg")) {
        ShowStatus("Back to previous page");
        // Notes that the status line now holds this hint, so that moving off the picture clears
        // the hint but not some other message.
        hoverHint_ = true;
    } else if (image || hoverHint_) {
        // Off the picture the hint goes; any other picture clears the line.
        ClearHoverHint(image);
    }
}

// With Always false, text that is not the hover hint stays in the status line; with true it is
// cleared whatever it is.
void TMainForm::ClearHoverHint(bool Always) {
    if (hoverHint_ || Always) StatusLineText->clear();
    hoverHint_ = false;
}

void TMainForm::StartFilingProgram() {
    const QString path = FileNameToQ(AppFolder) + kFilingProgram;
    // Tested first, so that a program that is not installed gets its own message and not the one
    // about a failed start.
    if (!QFileInfo(path).isFile()) {
        ShowFilingProgramMissing(this, FileNameToQ(AppFolder));
        return;
    }
    // Started by path with no arguments: no command line is put together.
    if (QProcess::startDetached(path, {}, FileNameToQ(AppFolder))) {
        // Only after a successful start; on a failure the window stays up behind the message.
        showMinimized();
        return;
    }
    Prompts().MessageBox(this, kFilingProgram + " could not be started (it is not an executable program or it is damaged)",
                         kProgramTitle, TMsgDlgType::Error, mbOK);
}
