/*
 * Ties an open return to its navigator tree, the screen shown, the file on disk and the engine. A
 * tree row or a page button moves the tree's selection, and the change signal leads through
 * TreeView1Change to ShowScreen, which finishes the field being edited, commits and drops the old
 * screen, builds the message lists the new one needs and creates it. Saving finishes and commits
 * the screen before it writes, and compares the file with diskText_ before replacing it.
 * lastNode_, currentId_ and currentScreen_ together describe the screen shown and must change
 * together.
 */
#include "shell/childwin.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/PrintState.h"
#include "screens/framework/ScreenTable.h"
#include "shell/DocumentFile.h"
#include "shell/EngineLink.h"
#include "engine/driver/Brenmor.h"
#include "engine/review/ReviewLists.h"
#include "shell/MainWindow.h"
#include "shell/Navigator.h"
#include "shell/ScreenFactory.h"
#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

namespace {

const QString kBeginning = "You are at the beginning of the document";
const QString kEnd = "You are at the end of the document";
// Save takes a caption that starts with this text as a return without a file and turns to Save As.
// A saved return's caption is an absolute path, so it cannot match.
const QString kUntitled = "NewTaxDocument";
const QString kProgramTitle = "Brenmor 2002";

// A white arrow on the title panel, pointing left, up or right.
QIcon ArrowIcon(Qt::ArrowType Arrow) {
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x00, 0x40), 1));
    p.setBrush(Qt::white);
    QPolygonF shape;
    if (Arrow == Qt::LeftArrow)
        shape << QPointF(3, 9) << QPointF(14, 2) << QPointF(14, 16);
    else if (Arrow == Qt::RightArrow)
        shape << QPointF(15, 9) << QPointF(4, 2) << QPointF(4, 16);
    else
        shape << QPointF(9, 3) << QPointF(2, 14) << QPointF(16, 14);
    p.drawPolygon(shape);
    return QIcon(pm);
}

QToolButton* PageButton(QWidget* Parent, const QString& Name, Qt::ArrowType Arrow, const QString& Hint) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(Name);
    b->setIcon(ArrowIcon(Arrow));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    // A click on the button leaves the focus in the field being edited; ShowScreen finishes that
    // field itself and can still refuse to leave the screen.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(28, 24);
    SetHint(b, Hint);
    return b;
}

}  // namespace

std::function<bool(TMDIChild&)> TMDIChild::ReviewMessagesBuilder;

// The other return's start-of-year status must equal Own's, which is 1 by then. For a male Own
// with statuses 1 and 1 and the others null, male 1/1, female 1/2, female 1/1, the answer is the
// last. With two matches the order of Others decides.
TTaxDocument* PickSpouseDocument(const TTaxDocument& Own, const std::vector<TTaxDocument*>& Others) {
    const TPersonalDetails& me = Own.PersonalDetails;
    if (me.StartOfYearStatus != 1) return nullptr;
    for (TTaxDocument* other : Others) {
        if (!other || other == &Own) continue;
        const TPersonalDetails& them = other->PersonalDetails;
        if (them.Male != me.Male && them.StartOfYearStatus == me.StartOfYearStatus &&
            them.EndOfYearStatus == me.EndOfYearStatus)
            return other;
    }
    return nullptr;
}

bool SameDocumentPath(const QString& A, const QString& B) {
    // Equal text is enough for captions that are not paths, such as that of a return never saved.
    // When the texts differ and either one is not an absolute path, the documents count as
    // different.
    if (A == B) return true;
    if (!QDir::isAbsolutePath(A) || !QDir::isAbsolutePath(B)) return false;
    const QFileInfo a(A), b(B);
    // canonicalFilePath is empty for a file that does not exist, so without the two checks any two
    // missing files would compare equal. Missing files are compared by cleaned path instead:
    // "/a/./b.tax" equals "/a/b.tax".
    if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

TMDIChild::TMDIChild(TMainForm& Main, const QString& Caption)
    : main_(Main), document_(std::make_unique<TTaxDocument>()) {
    setObjectName("MDIChild");
    // Closing the window does not delete it: closeEvent only sends Closing, and the object with
    // its return lives on until it is deleted elsewhere.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetCaption(Caption);
    setFont(theme::DefaultFont(9));

    OvcSplitter1 = new QSplitter(Qt::Horizontal, this);
    OvcSplitter1->setObjectName("OvcSplitter1");
    OvcSplitter1->setHandleWidth(5);
    OvcSplitter1->setChildrenCollapsible(true);

    auto* left = new QWidget(OvcSplitter1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    NavigatorTitle = MakeTitlePanel(left, "NavigatorTitle", "Navigator", {Qt::AlignLeft, 10});
    TreeView1 = new TNavigatorTree(left);
    leftLayout->addWidget(NavigatorTitle);
    leftLayout->addWidget(TreeView1, 1);

    auto* right = new QWidget(OvcSplitter1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    vpScreenTitles = MakeTitlePanel(right, "vpScreenTitles", QString(), {Qt::AlignLeft, 10});
    lblDataEntryScreen = new QLabel(vpScreenTitles);
    lblDataEntryScreen->setObjectName("lblDataEntryScreen");
    lblDataEntryScreen->setFont(theme::DefaultFont(10, true));
    QPalette lp = lblDataEntryScreen->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    lblDataEntryScreen->setPalette(lp);
    vbPrevPage = PageButton(vpScreenTitles, "vbPrevPage", Qt::LeftArrow, "Go to the previous screen");
    vbUpPage = PageButton(vpScreenTitles, "vbUpPage", Qt::UpArrow, "Go to the parent section");
    vbNextPage = PageButton(vpScreenTitles, "vbNextPage", Qt::RightArrow, "Go to the next screen");
    auto* titleLayout = new QHBoxLayout(vpScreenTitles);
    titleLayout->setContentsMargins(8, 2, 4, 2);
    titleLayout->addWidget(lblDataEntryScreen, 1);
    titleLayout->addWidget(vbPrevPage);
    titleLayout->addWidget(vbUpPage);
    titleLayout->addWidget(vbNextPage);

    ScreenScroller = new QScrollArea(right);
    ScreenScroller->setObjectName("ScreenScroller");
    ScreenScroller->setWidgetResizable(true);
    ScreenScroller->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    pnlFormDisplay = new QWidget;
    pnlFormDisplay->setObjectName("pnlFormDisplay");
    auto* displayLayout = new QVBoxLayout(pnlFormDisplay);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    ScreenScroller->setWidget(pnlFormDisplay);
    rightLayout->addWidget(vpScreenTitles);
    rightLayout->addWidget(ScreenScroller, 1);

    OvcSplitter1->addWidget(left);
    OvcSplitter1->addWidget(right);
    // The navigator keeps its width when the window grows or shrinks; only
    // the user's drag changes it.
    OvcSplitter1->setStretchFactor(0, 0);
    OvcSplitter1->setStretchFactor(1, 1);
    OvcSplitter1->setSizes({NavigatorWidth, 800});
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(OvcSplitter1);

    // Connected before the first node is selected below, since that selection has to reach
    // TreeView1Change to create the first screen. The title, the page buttons and pnlFormDisplay
    // must exist by then too, as ShowScreen uses them.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Node) { TreeView1Change(Node); });
    connect(vbPrevPage, &QToolButton::clicked, this, &TMDIChild::vbPrevPageClick);
    connect(vbUpPage, &QToolButton::clicked, this, &TMDIChild::vbUpPageClick);
    connect(vbNextPage, &QToolButton::clicked, this, &TMDIChild::vbNextPageClick);

    // The tree's first selection shows the first screen.
    TreeView1->SelectIndex(0);
}

TMDIChild::~TMDIChild() {
    // The screen refers to the return; it goes first.
    delete currentScreen_;
    // Cleared before the signal, so that a receiver calling back into the window finds no screen
    // instead of a deleted one.
    currentScreen_ = nullptr;
    // The members are destroyed only after this body ends, so Document() still answers a living
    // return while the receivers run.
    emit Destroying(this);
}

// Null until the window has been placed in a QMdiSubWindow, as during the constructor, where
// SetCaption already asks for it.
QMdiSubWindow* TMDIChild::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TMDIChild::SetCaption(const QString& Caption) {
    caption_ = Caption;
    setWindowTitle(Caption);
    if (QMdiSubWindow* sub = SubWindow()) sub->setWindowTitle(Caption);
}

// The window's flag and the return's own flag are kept equal here; setting just one of them would
// let the close question and the return disagree.
void TMDIChild::SetModified(bool Flag) {
    modified_ = Flag;
    if (document_) document_->Modified = Flag;
    main_.UpdateCommands();
}

void TMDIChild::UpdateCommands() { main_.UpdateCommands(); }
void TMDIChild::Edit1Click() { main_.Edit1Click(); }
QMenu* TMDIChild::ControlsMenu() { return main_.pmControls; }
void TMDIChild::ShowHelp(int Context) { main_.ShowHelp(Context); }

// ----------------------------------------------------------------- the file

bool TMDIChild::LoadFromFile(const QString& FileName) {
    // The caption is not set here. KeepWhatOthersWrote later compares against caption_, so the
    // caller has to see that it names the file read.
    TOpenResult result = OpenTaxFile(FileNameFromQ(FileName));
    if (!result.Ok()) {
        Prompts().MessageBox(this, MessageToQ(result.Message), kProgramTitle, TMsgDlgType::Error, mbOK);
        return false;
    }
    // The screen shows the old return; it is rebuilt on the new one.
    const int shown = currentId_;
    // Not committed, because the screen's values belong to the return being replaced. It must go
    // before document_ is assigned, which frees the old return, and its id is kept in shown
    // because DropScreen sets currentId_ to 0.
    DropScreen(false);
    document_ = std::move(result.Document);
    diskText_ = std::move(result.Text);
    diskKnown_ = true;
    if (shown) ShowScreen(shown);
    BindEngine(document_.get(), FindSpouseDocument());
    // Comes last, so that nothing done while the screen was rebuilt leaves a freshly read return
    // marked as changed.
    SetModified(false);
    return true;
}

bool TMDIChild::KeepWhatOthersWrote(const QString& FileName) {
    // Nothing to compare for a return never read or saved, or when Save As writes to a different
    // file; SaveAs has already asked about overwriting that one.
    if (!diskKnown_ || !SameDocumentPath(FileName, caption_)) return true;
    std::string now;
    try {
        now = rtl::ReadFileBytes(FileNameFromQ(FileName));
    } catch (const std::exception& e) {
        // Gone: nothing is lost by writing it anew. Still there but no
        // longer readable: whatever it holds now would be replaced unseen.
        std::error_code ec;
        if (!std::filesystem::exists(FileNameFromQ(FileName), ec)) return true;
        return Prompts().MessageBox(this,
                                    "The file " + caption_ + " can no longer be read: " + ErrorText(e) +
                                        "\n\nAnother program may have changed it since it was opened or saved "
                                        "here. Do you want to replace it with the return in this window?",
                                    kProgramTitle, TMsgDlgType::Warning, mbYes | mbNo) == mrYes;
    }
    // Identical bytes mean nobody else wrote. Otherwise both texts are split into the correlation
    // ID and the rest, to tell a change of the ID alone from a change of the return. If the ID
    // went from none to "ABC" and the rest is the same, the ID is adopted and the save goes on
    // after a notice; if an amount changed too, the user is asked.
    if (now == diskText_) return true;
    const TCorrelationLine was = SplitCorrelationLine(diskText_);
    const TCorrelationLine is = SplitCorrelationLine(now);
    QString kept;
    if (is.Return && is.CorrelationID != was.CorrelationID) {
        // The only record of a message stored on the gateway, or its deletion.
        document_->CorrelationID = is.CorrelationID;
        kept = is.CorrelationID.empty()
                   ? QString("The filing program has cleared the correlation ID of this return since it was "
                             "opened here; it stays cleared in the file.")
                   : QString("The filing program has written the correlation ID %1 into this return since it was "
                             "opened here; it is kept in the file.")
                         .arg(ToQ(is.CorrelationID));
    }
    if (is.Return && is.Rest == was.Rest) {
        Prompts().MessageBox(this, kept, kProgramTitle, TMsgDlgType::Information, mbOK);
        return true;
    }
    QString question = "The file " + caption_ + " has been changed by another program since it was opened or saved "
                       "here.\n\nDo you want to replace it with the return in this window?";
    if (!kept.isEmpty()) question += "\n\n" + kept;
    return Prompts().MessageBox(this, question, kProgramTitle, TMsgDlgType::Warning, mbYes | mbNo) == mrYes;
}

bool TMDIChild::WriteTo(const QString& FileName) {
    // Must come before SaveTaxFile: it may put a new correlation ID into the return, which the
    // write then includes. Afterwards the other program's text would already be gone.
    if (!KeepWhatOthersWrote(FileName)) return false;
    try {
        // diskText_ changes only when the write succeeded; after an exception the next comparison
        // still uses the text last known to be on disk.
        diskText_ = SaveTaxFile(*document_, FileNameFromQ(FileName));
        diskKnown_ = true;
        return true;
    } catch (const std::exception& e) {
        Prompts().MessageBox(this, ErrorText(e), kProgramTitle, TMsgDlgType::Error, mbOK);
        return false;
    }
}

// With no screen there is nothing to refuse, so the answer is true.
bool TMDIChild::FinishScreenEditing(bool GoBack) { return !currentScreen_ || currentScreen_->FinishEditing(GoBack); }

bool TMDIChild::Save() {
    if (!FinishScreenEditing()) return false;
    if (caption_.startsWith(kUntitled)) return SaveAs();
    if (rtl::FileIsReadOnly(FileNameFromQ(caption_))) {
        // The rename of the saved copy would replace it all the same.
        if (Prompts().MessageBox(this,
                                 "The file " + caption_ +
                                     " is read-only, so it cannot be saved.\n\nDo you want to save the return "
                                     "under another name (Save As)?",
                                 kProgramTitle, TMsgDlgType::Warning, mbYes | mbNo) != mrYes)
            return false;
        return SaveAs();
    }
    // Brings what the controls hold into the return before it is written. When the write then
    // fails, the return keeps these values and the modified flag stays as it was.
    CommitScreen();
    if (!WriteTo(caption_)) return false;
    // WriteTo may have taken a new correlation ID into the return, so the controls are loaded
    // again; otherwise a later commit could work from old values.
    RefreshScreen();
    SetModified(false);
    return true;
}

bool TMDIChild::SaveAs() {
    // Before the dialog, which would take the focus from the field.
    if (!FinishScreenEditing()) return false;
    // Joins the dialog's folder with the caption's bare file name: folder "/b" and caption
    // "/a/x.tax" give "/b/x.tax".
    const QString preset = QDir(main_.DialogFolder(this)).filePath(QFileInfo(caption_).fileName());
    QString name = Prompts().SaveFileName(this, "Save tax document file", preset, "Tax documents (*.tax)");
    if (name.isEmpty()) return false;
    // Added before the checks below, so that they test the name really written. "Smith" becomes
    // "Smith.tax", while "Smith.old" has a suffix already and stays.
    if (QFileInfo(name).suffix().isEmpty()) name += ".tax";
    // The caption must be an absolute path, since SameDocumentPath compares files only for two
    // absolute paths.
    name = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    if (main_.IsDocumentOpen(name, this)) {
        // Two windows on one file would each overwrite the other's saves.
        Prompts().MessageBox(this, "This file is already open", kProgramTitle, TMsgDlgType::Information, mbOK);
        return false;
    }
    if (QFileInfo::exists(name) &&
        Prompts().MessageBox(this, "File exists.  Do you want to overwrite it?", kProgramTitle,
                             TMsgDlgType::Confirmation, mbYes | mbNo) != mrYes)
        return false;
    CommitScreen();
    if (!WriteTo(name)) return false;
    // The window takes the new name only after the write, so a failed or declined save leaves it
    // on its old file.
    SetCaption(name);
    main_.RememberFolder(name);
    SetModified(false);
    RefreshScreen();
    return true;
}

bool TMDIChild::FormCloseQuery() {
    if (!document_ || !modified_) return true;
    // The question would take the focus from the field, which then goes
    // back to what it held: the window stays for the typing to be mended.
    if (!FinishScreenEditing()) return false;
    switch (Prompts().MessageBox(this, "Do you want to save the file " + caption_ + "?", kProgramTitle,
                                 TMsgDlgType::Information, mbYes | mbNo | mbCancel)) {
    case mrYes:
        // Closing loses the return unless it really was written.
        if (!Save()) return false;
        SetModified(false);
        return true;
    case mrNo:
        // The changes are given up. With the flag cleared, a further close query lets the window
        // go without asking a second time.
        SetModified(false);
        return true;
    // Cancel, like any answer other than Yes or No, keeps the window open and the return modified.
    default:
        return false;
    }
}

void TMDIChild::showEvent(QShowEvent* E) {
    QWidget::showEvent(E);
    // The splitter shares out sizes set before it had a width in proportion;
    // the navigator starts at its own width instead.
    if (!shown_) {
        shown_ = true;
        const QList<int> sizes = OvcSplitter1->sizes();
        // Takes the larger of the two panes' sum and the splitter's width. With 1000 in total and
        // a navigator of 200 the screen is given 800; the lower limit of 1 keeps it from getting
        // 0, which would collapse it. shown_ limits this to the first showing, so later ones keep
        // the width the user dragged.
        const int total = std::max(sizes.value(0) + sizes.value(1), OvcSplitter1->width());
        if (NavigatorVisible) OvcSplitter1->setSizes({NavigatorWidth, std::max(total - NavigatorWidth, 1)});
    }
}

void TMDIChild::closeEvent(QCloseEvent* E) {
    if (!FormCloseQuery()) {
        E->ignore();
        return;
    }
    E->accept();
    emit Closing(this);
}

// ----------------------------------------------------------- activation

void TMDIChild::FormActivate() {
    if (document_) {
        // Bound afresh at each activation, because windows opened, closed or edited in the
        // meantime can change which return counts as the spouse's.
        BindEngine(document_.get(), FindSpouseDocument());
        if (currentScreen_) currentScreen_->LoadControls();
    }
    if (firstActivation_) {
        firstActivation_ = false;
        if (QTreeWidgetItem* first = TreeView1->Node(0)) first->setExpanded(true);
    }
}

void TMDIChild::FormDeactivate() {
    if (!document_) return;
    // The answer is ignored because the switch to another window cannot be stopped. A refused
    // field goes back to its earlier value, and the commit that follows stores that value.
    FinishScreenEditing(true);
    CommitScreen();
}

// Callers finish the field being edited first; this method does not ask whether the field accepts
// what it holds.
void TMDIChild::CommitScreen() {
    if (!currentScreen_) return;
    currentScreen_->CommitRecordName();
    currentScreen_->SaveControls();
}

void TMDIChild::RefreshScreen() {
    if (currentScreen_) currentScreen_->LoadControls();
}

// Searched anew at each call and not stored, so no pointer to another window's return is kept
// here. Which of several matches is taken depends on the order of DocumentWindows.
TTaxDocument* TMDIChild::FindSpouseDocument() {
    if (!document_) return nullptr;
    const std::vector<TMDIChild*> windows = main_.DocumentWindows();
    if (windows.size() < 2) return nullptr;
    std::vector<TTaxDocument*> others;
    for (TMDIChild* w : windows)
        if (w != this) others.push_back(w->Document());
    return PickSpouseDocument(*document_, others);
}

// Hiding remembers the present width and showing restores it, but never below 200. Panes of 240
// and 760 become 0 and 1000, then 240 and 760 again; a navigator dragged to 120 comes back at 200.
void TMDIChild::ToggleNavigator(bool Show) {
    QList<int> sizes = OvcSplitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (Show) {
        NavigatorVisible = true;
        NavigatorWidth = std::max(NavigatorWidth, 200);
        OvcSplitter1->setSizes({NavigatorWidth, std::max(total - NavigatorWidth, 1)});
    } else {
        NavigatorWidth = sizes.value(0);
        NavigatorVisible = false;
        OvcSplitter1->setSizes({0, std::max(total, 1)});
    }
}

// -------------------------------------------------------------- printing

void TMDIChild::PrintScreen() {
    if (!currentScreen_) return;
    currentScreen_->PrintScreen();
    currentScreen_->update();
}

void TMDIChild::PrintReturnForms() {
    GoToNode("TaxReturnSA100");
    // The review gate may have shown the messages in place of the forms. currentId_ is then not
    // 10200, nothing is printed, and the user is left with the messages.
    if (currentId_ == 10200 && currentScreen_ && currentScreen_->Printable()) PrintScreen();
}

// ------------------------------------------------------------ navigation

void TMDIChild::DropScreen(bool Commit) {
    TfEntryForm* screen = currentScreen_;
    if (!screen) return;
    if (Commit) {
        // The answer of FormCloseQuery is not used, so a refusal here could not keep the screen;
        // ShowScreen therefore calls FinishScreenEditing before it comes here.
        screen->CommitRecordName();
        screen->FormCloseQuery();
    }
    // Cleared before the screen is hidden, so that calls reaching the window during the focus
    // change find no current screen.
    currentScreen_ = nullptr;
    currentId_ = 0;
    // Hidden first, so that the focus leaves it while its return still exists.
    screen->hide();
    // Deleted from the event loop and not at once, because a screen can itself ask for another one
    // through GoToScreen and its code may still be running.
    screen->deleteLater();
}

bool TMDIChild::ShowScreen(int Id) {
    // The one point where the change can be refused, so it comes before anything is dropped.
    // DropScreen then commits, which must precede the message lists, as they are built from the
    // return.
    if (!FinishScreenEditing()) return false;
    DropScreen(true);
    // These lists are filled before their screens are created, so that a new screen finds them
    // through MessageList. The answers are ignored: a failed test does not keep the messages
    // themselves from being shown.
    switch (Id) {
    case 9700: BuildReviewMessages(); break;
    case 9800: BuildFilingMessages(); break;
    case 14000: BuildPartnershipMessages(); break;
    default: break;
    }
    // Both ends of the range are included: 10200 and 11400 are gated, 10100 and 11500 are not.
    const bool gated = Id == 9900 || Id == 10000 || (Id >= 10200 && Id <= 11400);
    if (gated && !BuildReviewMessages()) {
        GoToNode("Messages");
        // Set after GoToNode, whose own ShowScreen call has just stored the id of the messages
        // screen; help is to follow the screen asked for. The answer is still true, as the
        // navigator already stands on the messages and must not be put back.
        helpContext_ = Id;
        if (currentScreen_) currentScreen_->HelpContext = Id;
        return true;
    }
    currentScreen_ = CreateScreenForId(Id, *this, pnlFormDisplay);
    currentId_ = Id;
    helpContext_ = Id;
    currentScreen_->HelpContext = Id;
    currentScreen_->setVisible(true);
    ShowInNavigator(TreeView1->Node(ScreenIndexOfId(Id)));
    return true;
}

void TMDIChild::GoToNode(const QString& Element) {
    // An element the screen table does not know gives a negative index, and the screen shown
    // stays.
    const int i = ScreenIndexOfElement(FromQ(Element));
    if (i >= 0) ShowScreen(ScreenTable[static_cast<size_t>(i)].Id);
}

// The previous and next hints use the same steps of one index as vbPrevPageClick and
// vbNextPageClick, so the two must be changed together. A node without a parent gets the beginning
// text on the up button as well.
void TMDIChild::SetPageHints(int Index) {
    const QTreeWidgetItem* node = TreeView1->Node(Index);
    const QTreeWidgetItem* prev = TreeView1->Node(Index - 1);
    const QTreeWidgetItem* next = TreeView1->Node(Index + 1);
    SetHint(vbPrevPage, Index > 0 && prev ? prev->text(0) : kBeginning);
    SetHint(vbUpPage, node && node->parent() ? node->parent()->text(0) : kBeginning);
    SetHint(vbNextPage, next ? next->text(0) : kEnd);
}

void TMDIChild::ShowInNavigator(QTreeWidgetItem* Node) {
    if (!Node) return;
    // Stored before SelectShownNode runs, which works from lastNode_; TreeView1Change also
    // compares against it to leave the shown node alone.
    lastNode_ = Node;
    lblDataEntryScreen->setText(Node->text(0));
    SetPageHints(TreeView1->IndexOf(Node));
    SelectShownNode();
    // A click on the tree selects the clicked row after the change of
    // current node it set off: the shown node is selected again after it.
    QTimer::singleShot(0, this, &TMDIChild::SelectShownNode);
}

void TMDIChild::SelectShownNode() {
    // Current and selected are separate states in the tree, so both are tested; a row can be
    // current while another one is highlighted.
    if (!lastNode_ || (TreeView1->currentItem() == lastNode_ && lastNode_->isSelected())) return;
    // Makes TreeView1Change ignore the signal raised by this selection, since the screen is
    // already the right one.
    selecting_ = true;
    TreeView1->SelectIndex(TreeView1->IndexOf(lastNode_));
    selecting_ = false;
}

void TMDIChild::TreeView1Change(QTreeWidgetItem* Node) {
    if (selecting_) return;
    // Nothing is opened while printing, and the node already shown is not opened again, which
    // would drop and rebuild its screen.
    if (!PrinterPrinting && Node && Node != lastNode_) {
        // The first change is the tree's own selection of its first node.
        const int id = lastNode_ ? TNavigatorTree::ScreenId(Node) : 100;
        // A screen that cannot be left keeps the tree on its node.
        if (!ShowScreen(id)) ShowInNavigator(lastNode_);
    }
    main_.UpdateCommands();
}

void TMDIChild::GoToScreen(int AbsoluteIndex) {
    if (AbsoluteIndex < 0 || AbsoluteIndex >= TreeView1->NodeCount()) return;
    // Only moves the selection; the screen follows through the tree's change signal and
    // TreeView1Change, so a field that refuses can still stop it.
    TreeView1->SelectIndex(AbsoluteIndex);
}

void TMDIChild::vbPrevPageClick() {
    if (PrinterPrinting) return;
    // Without a selection the index is not above 0, so nothing happens, just as on the first node.
    const int i = TreeView1->SelectedIndex();
    if (i > 0) TreeView1->SelectIndex(i - 1);
}

void TMDIChild::vbNextPageClick() {
    if (PrinterPrinting) return;
    const int i = TreeView1->SelectedIndex();
    if (i >= 0 && i < TreeView1->NodeCount() - 1) TreeView1->SelectIndex(i + 1);
}

void TMDIChild::vbUpPageClick() {
    if (PrinterPrinting) return;
    const int i = TreeView1->SelectedIndex();
    const int parent = ParentScreenIndex(i);
    // A negative index means there is no parent section, and the selection stays.
    if (parent >= 0) TreeView1->SelectIndex(parent);
}

// ------------------------------------------------------- review messages

// The lists are built on the engine bound afresh to this window's return
// (and the spouse's, when open), from the installed "Messages" folder.
// Without an engine (tests that create none) every list stays empty and
// the review passes.
bool TMDIChild::BuildReviewMessages() {
    // A replacement builder runs before the list is cleared, so it has to clear and fill
    // ReviewMessages itself.
    if (ReviewMessagesBuilder) return ReviewMessagesBuilder(*this);
    ReviewMessages.clear();
    if (!engine::EngineCreated()) return true;
    BindEngine(document_.get(), FindSpouseDocument());
    // AppFolder must end in a slash, because the folder name is simply appended. The answer
    // decides in ShowScreen whether a gated screen opens.
    return engine::BuildReviewMessages(engine::Engine(), AppFolder + "Messages/", ReviewMessages);
}

TStringList TMDIChild::MessageList(TMessageList Which) const {
    switch (Which) {
    case TMessageList::Review: return ReviewMessages;
    case TMessageList::Filing: return FilingMessages;
    case TMessageList::Partnership: return PartnershipMessages;
    }
    return {};
}

bool TMDIChild::BuildFilingMessages() {
    // Cleared before the engine test, so that no messages of an earlier build remain when there is
    // no engine.
    FilingMessages.clear();
    if (!engine::EngineCreated()) return true;
    BindEngine(document_.get(), FindSpouseDocument());
    return engine::BuildFilingMessages(engine::Engine(), AppFolder + "Messages/", FilingMessages);
}

bool TMDIChild::BuildPartnershipMessages() {
    PartnershipMessages.clear();
    if (!engine::EngineCreated()) return true;
    // Bound again here because activating another window binds that window's return, and the list
    // must come from this one.
    BindEngine(document_.get(), FindSpouseDocument());
    return engine::BuildPartnershipMessages(engine::Engine(), AppFolder + "Messages/", PartnershipMessages);
}
