/*
 * Shows a small band with one note icon and turns clicks, drops and menu choices into saved notes
 * or a quick report of the default folder. Left clicks, drops and clipboard captures only post an
 * event to the window, and event() later starts the real work outside the handler that asked for
 * it. The captures all end in AddNote, which fills a COM dialog, shows it and reads its answers
 * back. What they share is options_, loaded again before each piece of work and saved after a
 * change, because other windows change the same settings. The report pumps events while it runs,
 * so it must expect new clicks and even the end of its own window.
 */
#include "notesband/toolbar/DeskBandForm.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/com/BrowserList.h"
#include "notesband/drop/JotbandDropTarget.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/report/FolderReport.h"
#include "notesband/report/RepGenerator.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/runtime/StoreViews.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

namespace jotband {

namespace {

// Stands in for a page title when there is no document, and for a folder name when cleaning the
// title leaves nothing.
const QString kUntitled = QStringLiteral("Untitled");

// Compared with VARIANT_FALSE, not VARIANT_TRUE: the latter is -1, so a caller's plain 1 would
// fail an equality test though it means true.
bool IsTrue(VARIANT_BOOL v) { return v != VARIANT_FALSE; }
VARIANT_BOOL Bool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// One turn of a long loop: pending events run, then a short rest.
void Breathe() {
    // These events can be clicks on the band or its closing, so a caller must check again what it
    // holds after each turn.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(1);
}

// Watches drags over the window for the highlight. Installed after the drop
// target's own filter, so it sees each event first and lets it go on.
class HighlightFilter : public QObject {
public:
    // As a QObject child the filter belongs to the parent and goes with it, so the code that
    // installs it keeps no pointer.
    HighlightFilter(QObject* parent, std::function<void(bool)> highlight)
        : QObject(parent), highlight_(std::move(highlight)) {}
    // Moves within the window are let by without a change: the highlight set on entering holds
    // until the drag leaves or drops.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter: highlight_(true); break;
        case QEvent::DragLeave:
        case QEvent::Drop: highlight_(false); break;
        default: break;
        }
        return false;
    }

private:
    std::function<void(bool)> highlight_;
};

}  // namespace

// ---------------------------------------------------------------- creation

TfrmDeskBandForm::TfrmDeskBandForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDeskBandForm"));
    setFixedHeight(27);
    setMinimumWidth(33);
    resize(142, 27);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The dialogs and message boxes are reached through function members, filled before FormCreate
    // so that an early event finds them ready.
    CreateNoteDialog = [] { return CoJotnoteAddDlg::Create(); };
    CreateFolderDialog = [] { return CoRarezuvoAddFolderDlg::Create(); };
    // Closing the box without an answer counts as No, since only Yes gives true.
    AskYesNo = [this](const QString& text, const QString& caption) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    Tell = [this](const QString& text, const QString& caption) { QMessageBox::warning(this, caption, text); };

    popFolders = new QMenu(this);
    popFolders->setObjectName(QStringLiteral("popFolders"));
    // Makes a menu entry that starts miSelectionClick with its tag. The tag is captured by value
    // because the entry outlives this constructor.
    auto capture = [this](const QString& caption, int tag) {
        QAction* a = popFolders->addAction(caption, this, [this, tag] { miSelectionClick(tag); });
        a->setData(tag);
        return a;
    };
    miNewNote = capture(QStringLiteral("Empty"), tagEmpty);
    miSelection = capture(QStringLiteral("Selection"), tagSelection);
    miClipboard = popFolders->addAction(QStringLiteral("Clipboard"), this, [this] { miClipboardClick(); });
    miClipboard->setData(0);
    miAllImages = capture(QStringLiteral("All Images"), tagAllImages);
    miEntirePage = capture(QStringLiteral("Entire Page"), tagEntirePage);
    popFolders->addSeparator();
    miConfirm = popFolders->addAction(QStringLiteral("Visible Save Dialog"), this, [this] { ConfirmClick(); });
    miConfirm->setCheckable(true);
    popFolders->addSeparator();
    miNewFolder = popFolders->addAction(QStringLiteral("Add/Change/Delete Folder"), this, [this] { New1Click(); });
    TBItem1 = popFolders->addAction(QStringLiteral("Show Default Folder"), this, [this] { aniClick(); });
    connect(popFolders, &QMenu::aboutToShow, this, [this] { popFoldersPopup(); });

    // Comes last because it registers the drop target and the folder watch, whose callbacks rely
    // on the members set above.
    FormCreate();
}

TfrmDeskBandForm::~TfrmDeskBandForm() {
    // FormDestroy may have been called before the window is deleted; the flag keeps the teardown
    // from running twice.
    if (!destroyed_) FormDestroy();
}

void TfrmDeskBandForm::FormCreate() {
    Guarded("DeskbandForm.FormCreate", [&] {
        dragHighlight_ = false;
        dropTarget_ = std::make_unique<TJotbandDropTarget>();
        // A drop is only noted here and handled by DoDrop from the event queue. Opening the note
        // dialog at once would keep the drag and drop operation waiting until the user closed it.
        // The queue owns the posted event and deletes it.
        dropTarget_->OnDrop = [this](bool) {
            Guarded("TfrmDeskBandForm.OnDragDrop", [&] {
                QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kDoDropEvent)));
            });
        };
        dropTarget_->Register(this);
        installEventFilter(new HighlightFilter(this, [this](bool on) { SetHighlight(on); }));
        update();
        options_.Load();
        // With no default folder chosen, the first one found becomes it and is saved. In a store
        // without folders it stays blank, and the first capture offers to make one through
        // CheckFolders.
        if (options_.DefFolder.trimmed().isEmpty()) {
            const QStringList folders = GetCurFOlders(options_.FolderToStore, true);
            if (!folders.isEmpty()) {
                options_.DefFolder = folders.first();
                options_.Save();
            }
        }
        UpdateHint();
        // The default folder renamed in another window: the hint names it as it is now.
        WatchStoreFolders(this, [this](const QList<FolderChange>&) {
            // The list of changes is not read: whatever happened, the options are loaded again and
            // the hint is built from them.
            options_.Load();
            UpdateHint();
        });
    });
}

void TfrmDeskBandForm::FormDestroy() {
    Guarded("TfrmDeskBandForm.FormDestroy", [&] {
        // Set before anything else, because the event pump at the end may still deliver a report
        // request, which MakeReport then refuses.
        destroyed_ = true;
        themed_ = false;
        if (dropTarget_) {
            // The callback goes first, so that nothing arriving during the unregistering can post
            // another drop to this window.
            dropTarget_->OnDrop = nullptr;
            dropTarget_->Register(nullptr);
            setAcceptDrops(false);
            dropTarget_.reset();
        }
        // Pending events run while the window still exists. A drop already queued finds
        // dropTarget_ empty in DoDrop and does nothing.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
}

// Works from options_ as it stands in memory and loads nothing, so callers load first or have just
// set the values themselves.
void TfrmDeskBandForm::UpdateHint() {
    Guarded("TfrmDeskBandForm.UpdateHint", [&] {
        QString folder = QStringLiteral("Current folder: \"%1\"").arg(GetShortenDirName(options_.DefFolder));
        // A default folder deleted meanwhile, or reached through a link, is
        // none a reader finds: named as such, as its quick report tells it.
        if (!options_.DefFolder.trimmed().isEmpty()) {
            const auto path = FolderPath(options_.FolderToStore, options_.DefFolder);
            if (!path || !InStoreAsRead(options_.FolderToStore, *path, true)) folder += QStringLiteral(" (no longer there)");
        }
        setToolTip(folder + QStringLiteral("\n\rLeft-click to view content of the folder, Right-click for more"));
    });
}

// ---------------------------------------------------------------- showing and painting

void TfrmDeskBandForm::showEvent(QShowEvent* e) {
    // The browser is asked for at each showing, not once at creation, and the answer is kept for
    // paintEvent.
    Guarded("TfrmDeskBandForm.FormShow", [&] {
        // Without a browser the band stands on a task bar and wears its colours.
        themed_ = GetBrowser() == nullptr;
    });
    QWidget::showEvent(e);
}

// Draws the 20 by 20 icon anew on each call: index 1 gives the yellow sheet shown during a drag,
// any other value the pale one.
QPixmap TfrmDeskBandForm::Face(int index) {
    QPixmap face(20, 20);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    // A note sheet with a folded corner and three lines of writing.
    QPainterPath sheet;
    // The half coordinates centre a pen one pixel wide on whole pixels: the edge at 3.5 covers 3
    // to 4 and stays sharp under antialiasing.
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(13.5, 1.5);
    sheet.lineTo(16.5, 4.5);
    sheet.lineTo(16.5, 18.5);
    sheet.lineTo(3.5, 18.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(index == 1 ? QColor(0xFF, 0xE8, 0x60) : QColor(0xFF, 0xFF, 0xF0));
    p.drawPath(sheet);
    // The outline already cuts the corner slantwise from (13.5, 1.5) to (16.5, 4.5); these two
    // lines close the triangle of the fold.
    p.drawLine(QPointF(13.5, 1.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(13.5, 4.5), QPointF(16.5, 4.5));
    p.setPen(QPen(QColor(0x30, 0x60, 0xC0), 1.2));
    for (double y : {8.0, 11.0, 14.0}) p.drawLine(QPointF(6, y), QPointF(14, y));
    return face;
}

void TfrmDeskBandForm::paintEvent(QPaintEvent*) {
    Guarded("TfrmDeskBandForm.Paint", [&] {
        QPainter p(this);
        if (themed_) {
            // The task bar's face: a dark band with a lighter top edge.
            p.fillRect(rect(), QColor(0x2B, 0x3A, 0x55));
            p.setPen(QColor(0x5A, 0x70, 0x98));
            p.drawLine(rect().topLeft(), rect().topRight());
        } else {
            p.fillRect(rect(), palette().button());
        }
        // Half the width less half the icon centres it: at width 142 this gives 71 - 10 = 61. The
        // outer max keeps a margin of one pixel when the band is too narrow, as at width 20, where
        // the sum gives 0.
        const int x = std::max(1, std::max(0, width() / 2) - 10);
        // At the fixed height of 27 the halving rounds down to 13, so the icon starts at 3.
        const int y = std::max(1, std::max(0, height() / 2) - 10);
        p.drawPixmap(x, y, Face(dragHighlight_ ? 1 : 0));
    });
}

void TfrmDeskBandForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The centred icon moves with the width, so the whole face is painted again, not just the
    // strip newly uncovered.
    update();
}

void TfrmDeskBandForm::SetHighlight(bool on) {
    Guarded(on ? "TfrmDeskBandForm.OnDragOver" : "TfrmDeskBandForm.OnDragLeave", [&] {
        dragHighlight_ = on;
        // Paints at once instead of queueing as update() would, so the change shows while the drag
        // is still going on.
        repaint();
    });
}

void TfrmDeskBandForm::mouseReleaseEvent(QMouseEvent* e) {
    // The release must fall inside the band, so a user who pressed by mistake can slide off it and
    // nothing starts.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) aniClick();
    else QWidget::mouseReleaseEvent(e);
}

// The right click arrives as a context-menu request, which the window that
// hosts the band would otherwise answer with its own menu.
void TfrmDeskBandForm::contextMenuEvent(QContextMenuEvent* e) {
    // popup() returns at once, so this handler ends while the menu is still open.
    popFolders->popup(e->globalPos());
    e->accept();
}

bool TfrmDeskBandForm::event(QEvent* e) {
    // The default folder is the options' (the organizer's selection sets
    // it, a capture or the folders dialog chooses it): the hint names it as
    // they hold it when it shows.
    if (e->type() == QEvent::ToolTip) {
        // Done before the base class handles this same event further down, since that is what
        // shows the tooltip text being set here.
        options_.Load();
        UpdateHint();
    }
    if (e->type() == static_cast<QEvent::Type>(kDoMakeReportEvent)) {
        Guarded("TfrmDeskBandForm.DoMakeReport", [&] { MakeReport(); });
        return true;
    }
    if (e->type() == static_cast<QEvent::Type>(kDoDropEvent)) {
        DoDrop();
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------- the menu

void TfrmDeskBandForm::popFoldersPopup() {
    Guarded("TfrmDeskBandForm.popFolderPopUp", [&] {
        options_.Load();
        const bool hasDoc = GetDoc() != nullptr;
        // Without a page only the empty note and the clipboard remain as captures.
        for (QAction* a : {miSelection, miAllImages, miEntirePage}) a->setVisible(hasDoc);
        // Setting the check from code emits toggled, not triggered, so ConfirmClick does not run
        // and nothing is saved back.
        miConfirm->setChecked(options_.ConfirmAddNote);
        QToolTip::hideText();
    });
}

// Looked up at each call and null when the band has no browser; callers take that as standing
// alone and must test for it.
Browser* TfrmDeskBandForm::GetBrowser() const { return BrowserFrom(IEBrowser(BrowserIndex).get()); }

BrowserDocument* TfrmDeskBandForm::GetDoc() const {
    BrowserDocument* doc = nullptr;
    Guarded("TfrmDeskBandForm.GetDoc", [&] {
        if (Browser* browser = GetBrowser()) doc = browser->Document();
    });
    return doc;
}

QString TfrmDeskBandForm::GetDocTitle() const {
    BrowserDocument* doc = GetDoc();
    return doc ? doc->Title() : kUntitled;
}

// Tells whether a capture may go on. It reads the store's path from options_, so both callers load
// the options just before.
bool TfrmDeskBandForm::CheckFolders() {
    if (!GetCurFOlders(options_.FolderToStore, true).isEmpty()) return true;
    if (!AskYesNo(QStringLiteral("There are no existing folders. \r\nWould you like to create a new one?"),
                  QStringLiteral("Folders")))
        return false;
    // A folder made here is saved as the default one, so when AddNote loads the options again the
    // waiting capture goes into it.
    return AddNewFolder(true);
}

void TfrmDeskBandForm::miSelectionClick(int tag) {
    Guarded("TfrmNewReport.miSelectionClick", [&] {
        options_.Load();
        if (!CheckFolders()) return;
        QString html, address, charSet;
        int view = 0;
        bool editMode = false, selectAll = false;
        BrowserDocument* doc = GetDoc();
        try {
            switch (tag) {
            case tagEmpty: editMode = true; break;
            case tagSelection:
                // Only the selection follows this option. An empty note always opens for editing,
                // and the two whole-page captures never do.
                editMode = options_.AutoEditOnAppend;
                if (doc) html = doc->SelectionHtml();
                break;
            case tagAllImages:
                view = 2;
                // Has AddNote select the whole page after saving, so that the marking covers all
                // that was captured.
                selectAll = true;
                if (doc) html = doc->BodyHtml();
                break;
            case tagEntirePage:
                selectAll = true;
                if (doc) html = doc->BodyHtml();
                break;
            default: return;
            }
            // An empty note takes no address or character set from the page, though its title
            // still comes from there below.
            if (tag != tagEmpty && doc) {
                address = doc->Location();
                charSet = doc->Charset();
            }
        } catch (...) {
            // A page that cannot be read still gives a note, an empty one.
            LogError(QStringLiteral("TfrmNewReport.miSelectionClick"));
            // Only the text is dropped. If the failure came while reading the character set, the
            // address was already read and still goes with the note.
            html.clear();
        }
        AddNote(view, editMode, selectAll, charSet, GetDocTitle(), address, html, true);
    });
}

void TfrmDeskBandForm::miClipboardClick() {
    Guarded("TfrmDeskBandForm.Clipboard1Click", [&] {
        // The clipboard's content lands in the same fields of dropTarget_ as a drop, so DoDrop
        // serves both. When there is nothing to take, no event is posted.
        if (dropTarget_ && dropTarget_->ClipboardGetData())
            QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kDoDropEvent)));
    });
}

void TfrmDeskBandForm::DoDrop() {
    Guarded("TfrmDeskBandForm.DoDrop", [&] {
        if (!dropTarget_) return;
        options_.Load();
        if (!CheckFolders()) return;
        // HasData goes in as AddNote's isHTML: when false, the content is plain text and is
        // converted there.
        AddNote(0, options_.AutoEditOnAppend, false, QString::fromLatin1(dropTarget_->CharSet), dropTarget_->Title,
                dropTarget_->BaseURL, dropTarget_->HTML, dropTarget_->HasData);
        // The text is used up once AddNote returns; it is not held in memory until the next drop.
        dropTarget_->HTML.clear();
    });
}

void TfrmDeskBandForm::ConfirmClick() {
    Guarded("TfrmDeskBandForm.ConfirmClick", [&] {
        // Read before the load, and already switched by the click. Loading replaces options_ only,
        // so comparing the two afterwards shows whether there is anything to save.
        const bool on = miConfirm->isChecked();
        options_.Load();
        if (on != options_.ConfirmAddNote) {
            options_.ConfirmAddNote = on;
            options_.Save();
        }
    });
}

void TfrmDeskBandForm::New1Click() {
    Guarded("TfrmDeskBandForm.NewClick", [&] { AddNewFolder(false); });
}

// ---------------------------------------------------------------- notes and folders

void TfrmDeskBandForm::AddNote(int view, bool editMode, bool selectAllAfter, const QString& charSet,
                               const QString& title, const QString& address, const QString& html, bool isHTML) {
    // The dialog gets the capture and the options, runs inside Show(), and is then asked for its
    // outcome. A cancelled dialog changes only the appending choices; the folder, the confirmation
    // choice and the previous-note values move on success alone.
    Guarded("TfrmDeskBandForm.AddNote", [&] {
        options_.Load();
        UpdateHint();
        SetHighlight(false);
        // The page in the browser, which for a drop may be another than the one the dropped
        // content came from; title carries the latter.
        const QString refTitle = GetDocTitle();
        const QString text = isHTML ? html : PlainTextToHTML(html);

        ComPtr<IJotnoteAddDlg> dialog = CreateNoteDialog();
        if (!dialog) throw ComError(E_NOINTERFACE, QStringLiteral("No note dialog"));
        // Runs on success, on cancel and on failure, so it uses Succeeded instead of OleCheck: a
        // getter that fails leaves the old option standing and does not throw over the first
        // error.
        auto finish = [&] {
            // Whatever the outcome, the dialog's appending choices are kept.
            VARIANT_BOOL b = VARIANT_FALSE;
            if (Succeeded(dialog->get_ForceConfirmOnNewSite(&b))) options_.NewNoteOnNewSite = IsTrue(b);
            if (Succeeded(dialog->get_AddToLastNote(&b))) options_.NoteAddToLast = IsTrue(b);
            std::int32_t mode = 0;
            if (Succeeded(dialog->get_ForceNewNoteMode(&mode))) options_.ForceNewNoteMode = mode;
            options_.Save();
        };
        try {
            // True whenever there is no text, as for the empty note, a page with nothing selected
            // or a page that could not be read.
            OleCheck(dialog->put_PasteFromClipboard(Bool(text.isEmpty())));
            OleCheck(dialog->put_BaseURL(address));
            OleCheck(dialog->put_Folder(options_.DefFolder));
            OleCheck(dialog->put_RefTitle(refTitle));
            OleCheck(dialog->put_Title(title));
            OleCheck(dialog->put_HTML(text));
            OleCheck(dialog->put_CharSet(charSet));
            OleCheck(dialog->put_ShowMode(view));
            OleCheck(dialog->put_AutoEditOnAppend(Bool(editMode)));
            OleCheck(dialog->put_FolderToStore(options_.FolderToStore));
            OleCheck(dialog->put_MarkBgColor(options_.MarkBgColor));
            OleCheck(dialog->put_MarkColor(options_.MarkColor));
            OleCheck(dialog->put_SaveImages(Bool(options_.SaveImages)));
            OleCheck(dialog->put_ConfirmAddNote(Bool(options_.ConfirmAddNote)));
            OleCheck(dialog->put_AddToLastNote(Bool(options_.NoteAddToLast)));
            OleCheck(dialog->put_ForceConfirmOnNewSite(Bool(options_.NewNoteOnNewSite)));
            OleCheck(dialog->put_PrevFolder(options_.PrevFolder));
            OleCheck(dialog->put_PrevTitle(options_.PrevTitle));
            OleCheck(dialog->put_NewNote(VARIANT_TRUE));
            OleCheck(dialog->put_PrevBaseURL(options_.PrevBaseURL));
            OleCheck(dialog->put_ForceNewNoteMode(options_.ForceNewNoteMode));
            OleCheck(dialog->Show());
            VARIANT_BOOL success = VARIANT_FALSE;
            OleCheck(dialog->get_Success(&success));
            if (IsTrue(success)) {
                // The dialog has saved the note with its info block, in one file.
                QString folder;
                OleCheck(dialog->get_Folder(&folder));
                // The document is fetched again because the browser may have moved to another page
                // while the dialog was open.
                if (BrowserDocument* doc = GetDoc()) {
                    // MarkSelection colours whatever is selected at that moment, so the whole page
                    // has to be selected first.
                    if (selectAllAfter)
                        Guarded("TfrmDeskBandForm.SelectAll", [&] { OleCheck(doc->ExecMshtml(IDM_SELECTALL)); });
                    MarkSelection(doc);
                }
                VARIANT_BOOL confirm = VARIANT_FALSE;
                OleCheck(dialog->get_ConfirmAddNote(&confirm));
                options_.DefFolder = folder;
                options_.ConfirmAddNote = IsTrue(confirm);
                // These three go back into the dialog with the next note, which is how it learns
                // where the last one went.
                OleCheck(dialog->get_PrevFolder(&options_.PrevFolder));
                OleCheck(dialog->get_PrevTitle(&options_.PrevTitle));
                OleCheck(dialog->get_PrevBaseURL(&options_.PrevBaseURL));
                RefreshOrganizers();
            }
        } catch (...) {
            // The choices are saved before the error travels on to the outer guard; the call after
            // the block is then skipped, so they are saved once.
            finish();
            throw;
        }
        finish();
        UpdateHint();
    });
}

void TfrmDeskBandForm::MarkSelection(BrowserDocument* doc) {
    Guarded("TfrmDeskBandForm.MarkSelection", [&] {
        if (!options_.MarkSelection) return;
        auto invoke = [doc](int command, const QString& argument) {
            Guarded("TfrmDeskBandForm.InvokeCMD", [&] { OleCheck(doc->ExecMshtml(command, argument)); });
        };
        // Both colours must be applied before the selection is cleared, since they act on the
        // selected text.
        invoke(IDM_FORECOLOR, ColorToRGB(static_cast<unsigned>(options_.MarkColor)));
        invoke(IDM_BACKCOLOR, ColorToRGB(static_cast<unsigned>(options_.MarkBgColor)));
        invoke(IDM_CLEARSELECTION, QString());
    });
}

// Makes a folder name from a page title. One longer than 60 characters is cut at 60, then back to
// the last space at index 49 to 59. With that space at index 54, keep is 55 and trimming leaves 54
// characters. With the last space at index 40 none is found, and the result is "Untitled" rather
// than a chopped word.
QString TfrmDeskBandForm::ProposedFolderName(const QString& title) {
    QString name = title;
    if (name.size() > 60) {
        name.truncate(60);
        qsizetype keep = -1;
        for (qsizetype i = 60; i >= 50; --i)
            if (name[i - 1] == u' ') {
                keep = i;
                break;
            }
        name = keep < 0 ? QString() : name.left(keep);
    }
    // The cleaning comes after the cut, so tags in the title count towards the 60 characters.
    name = MakeValidFileName(DelSpace1(TagKiller(name))).trimmed();
    return name.isEmpty() ? kUntitled : name;
}

// Returns true only when the dialog reports success; cancelling or an error before that leaves it
// false, which stops a capture waiting in CheckFolders.
bool TfrmDeskBandForm::AddNewFolder(bool newFolder) {
    bool result = false;
    Guarded("TfrmDeskBandForm.AddNewFolder", [&] {
        const QString name = ProposedFolderName(GetDocTitle());
        options_.Load();
        ComPtr<IRarezuvoAddFolderDlg> dialog = CreateFolderDialog();
        if (!dialog) throw ComError(E_NOINTERFACE, QStringLiteral("No folders dialog"));
        OleCheck(dialog->put_DefFolder(options_.DefFolder));
        OleCheck(dialog->put_Title(name));
        OleCheck(dialog->put_NewFolder(Bool(newFolder)));
        OleCheck(dialog->put_FolderToStore(options_.FolderToStore));
        OleCheck(dialog->Show());
        VARIANT_BOOL success = VARIANT_FALSE;
        OleCheck(dialog->get_Success(&success));
        result = IsTrue(success);
        if (!result) return;
        QString folder;
        OleCheck(dialog->get_Title(&folder));
        // Loaded a second time because other windows may have saved options while the dialog was
        // open; saving the earlier copy would undo their changes.
        options_.Load();
        options_.DefFolder = folder;
        options_.Save();
        UpdateHint();
        RefreshOrganizers();
    });
    return result;
}

// ---------------------------------------------------------------- the quick report

void TfrmDeskBandForm::aniClick() {
    // The click and the menu item both end here, and the report starts from event() once their own
    // handling is over.
    QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kDoMakeReportEvent)));
}

bool TfrmDeskBandForm::MakeReport() {
    // One report at a time: a click or the menu item while a report is made
    // arrives in its event pumps and would otherwise start a second report
    // inside the first.
    if (reporting_ || destroyed_) return false;
    bool shown = false;
    // The band may close while the events run: after each pump nothing of
    // the window is touched unless it is still there.
    QPointer<TfrmDeskBandForm> self(this);
    reporting_ = true;
    Guarded("TfrmDeskBandForm.MakeReport", [&] {
        options_.Load();
        // A copy for the whole run: handlers that run during the event pumps load and change
        // options_, and the report must keep to one folder and one template.
        const TOptions options = options_;
        auto progress =
            CreateSplashForm(QStringLiteral("Generating report..."), QStringLiteral("Generating report... \nPlease, wait...."), this);
        // Held locally until the report is made, so a cancelled or failed run leaves the generator
        // of the last report in place.
        auto generator = std::make_unique<TRepGenerator>();
        TRepGenerator& g = *generator;
        g.WordsLimit = 0;
        g.LimitWords = false;
        g.TOCPosition = 0;
        g.IncludeTOC = true;
        g.RefListPosition = 1;
        g.IncludeRefList = true;
        g.KeepImages = true;
        g.PlainText = false;
        const auto folder = FolderPath(options.FolderToStore, options.DefFolder);
        if (!folder || !InStoreAsRead(options.FolderToStore, *folder, true)) {
            if (options.DefFolder.trimmed().isEmpty()) return;  // no folder chosen: nothing to tell of
            // Told once the click is over, as what a report leaves out is.
            progress->Finish();
            const QString text = GoneText(true, GetShortenDirName(options.DefFolder), QStringLiteral("no report of it was made"));
            // The zero timer fires when control is back in the event loop. The form is its context
            // object, so the message is dropped if the form is gone by then, and the text is
            // captured by value because the local one ends here.
            QTimer::singleShot(0, this, [this, text] {
                if (Tell) Tell(text, QStringLiteral("Report"));
            });
            return;
        }
        // Without its template no report can be made: the data is missing.
        if (InstalledReportTemplate(options.AppPath, options.SimpleReportDefTemplate).isEmpty()) {
            progress->Finish();
            const QString text = NotInstalledText(options.AppPath + QStringLiteral("Templates/Simple.html"),
                                                  QStringLiteral("no report of \"%1\" was made")
                                                      .arg(ShortForMessage(GetShortenDirName(options.DefFolder), 60)));
            QTimer::singleShot(0, this, [this, text] {
                if (Tell) Tell(text, QStringLiteral("Report"));
            });
            return;
        }
        FolderReportProgress steps;
        steps.SetMax = [&](int n) { progress->SetMax(n); };
        steps.Next = [&] {
            Breathe();
            // The form is tested first: the progress window was created with it as parent, so it
            // is not asked anything once the form has gone.
            return self && !progress->Cancelled();
        };
        steps.Stepped = [&] { progress->StepIt(); };
        const FolderReport made = MakeFolderReport(g, options.FolderToStore, *folder, GetLasDirNameInPath(*folder),
                                                   options.AppPath, options.SimpleReportDefTemplate, steps);
        // An empty file name means no report came about; LastReport and the kept generator then
        // stay as they were.
        if (!self || made.File.isEmpty()) return;
        const QString path = made.File;
        progress->Finish();
        // The window keeps the generator of its last report.
        generator_ = std::move(generator);
        // What the report leaves out is named, as the organizer's reports name
        // it: once the report is made, so that no box waits inside it.
        if (!made.LeftOut.isEmpty())
            QTimer::singleShot(0, this, [this, text = LeftOutText(*folder, made.LeftOut, true)] {
                if (Tell) Tell(text, QStringLiteral("Entries not shown"));
            });
        // Set before the report is opened, so the path is known even when showing it fails.
        LastReport = path;
        const QString address = QUrl::fromLocalFile(path).toString();
        // The report opens in the browser that hosts the band when there is one, otherwise through
        // FireURL; either result becomes the return value.
        if (Browser* browser = GetBrowser()) shown = browser->Navigate(address);
        else shown = FireURL(address);
    });
    // Reached on the early returns too, so a later click can start a new report. If the form is
    // gone, its flag is gone with it and must not be written.
    if (self) reporting_ = false;
    return shown;
}

}  // namespace jotband
