/*
 * Runs the organizer window: a tree of the folders and notes of a store on disk, with commands to
 * add, edit, open, move, delete, report on and mail them. LoadTree reads the top level, and
 * LoadSubTree reads a deeper folder when it is expanded or walked through. Commands change the
 * disk first, then adjust the tree or reload it. loading_ mutes the signal handlers while code
 * alters items, and reading_ and treeGeneration_ keep a reload and a folder read apart. Other
 * windows save the same options, so they are loaded again before a change. Message boxes and
 * reloads wait for a zero timer.
 */
#include "notesband/organizer/MainForm.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/drop/JotbandDropTarget.h"
#include "notesband/organizer/Organizers.h"
#include "notesband/prefs/About.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/report/FolderReport.h"
#include "notesband/report/RepGenerator.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/runtime/StoreViews.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/NotesIndex.h"
#include "notesband/store/Options.h"
#include "notesband/store/StoreJournal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

#include <cerrno>

#include <unistd.h>

namespace jotband {

namespace {

// Draws the nodes with rows at least the node height tall; a row's width
// stays its text's own.
class NodeDelegate final : public QStyledItemDelegate {
public:
    NodeDelegate(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The height is a floor, not a fixed value: with height_ 21, a text needing 18 gets 21 and
        // one needing 30 keeps 30.
        size.setHeight(std::max(size.height(), height_));
        return size;
    }

private:
    int height_;
};

// Each node of the tree: what it stands for, and whether a folder's
// content has been read.
class NodeItem final : public QTreeWidgetItem {
public:
    explicit NodeItem(const TMyNode& n) : node(n) {}
    // Leave the tree while still whole: leaving it can move the current item,
    // and the tree's signal handlers read the item they are handed.
    ~NodeItem() override {
        // An item below a folder is taken out through its parent; a top-level one has no parent()
        // and goes through the tree. For an item already detached, as after takeChildren(), both
        // are null and nothing happens. This is why callers can simply delete an item.
        if (QTreeWidgetItem* p = parent())
            p->removeChild(this);
        else if (QTreeWidget* tree = treeWidget())
            tree->takeTopLevelItem(tree->indexOfTopLevelItem(this));
    }
    TMyNode node;
    // Set by LoadSubTree once the folder's children are in the tree. While it is false the disk
    // may hold content that no child item shows, so expanding, FindNode and MoveNode look at it
    // first.
    bool loaded = false;
};

QString DateText(const QDateTime& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

// FolderDir answers with a trailing slash, ready for a name to be appended. Moving a folder needs
// the bare path, "/notes/Trips" for "/notes/Trips/", also because MoveNode compares it with the
// path it ended up at.
QString WithoutSlash(const QString& path) { return path.endsWith(u'/') ? path.chopped(1) : path; }

// Paths inside the tree use a backslash whatever the platform: "Trips" and "Rome" give
// "Trips\Rome". An empty folder stands for the top level and adds no separator.
QString Joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'\\' + name;
}

// The option values the note dialog gets for a new note and for an edit.
void PutOptionValues(IJotnoteAddDlg* dlg, const TOptions& o) {
    OleCheck(dlg->put_MarkBgColor(o.MarkBgColor));
    OleCheck(dlg->put_MarkColor(o.MarkColor));
    OleCheck(dlg->put_SaveImages(ToVariantBool(o.SaveImages)));
    OleCheck(dlg->put_ConfirmAddNote(ToVariantBool(o.ConfirmAddNote)));
    OleCheck(dlg->put_AddToLastNote(ToVariantBool(o.NoteAddToLast)));
    OleCheck(dlg->put_ForceConfirmOnNewSite(ToVariantBool(o.NewNoteOnNewSite)));
    OleCheck(dlg->put_ForceNewNoteMode(o.ForceNewNoteMode));
    OleCheck(dlg->put_PrevBaseURL(o.PrevBaseURL));
    OleCheck(dlg->put_PrevFolder(o.PrevFolder));
    OleCheck(dlg->put_PrevTitle(o.PrevTitle));
}

// The three mode values the dialog may have changed, back into the options.
void TakeModes(IJotnoteAddDlg* dlg, TOptions& o) {
    VARIANT_BOOL b = 0;
    std::int32_t mode = 0;
    // Each value is taken by itself: a getter that fails leaves its option as it was, and the
    // others are still read.
    if (!Failed(dlg->get_ForceConfirmOnNewSite(&b))) o.NewNoteOnNewSite = b != 0;
    if (!Failed(dlg->get_AddToLastNote(&b))) o.NoteAddToLast = b != 0;
    if (!Failed(dlg->get_ForceNewNoteMode(&mode))) o.ForceNewNoteMode = mode;
}

}  // namespace

// ---------------------------------------------------------------- pure helpers

NoteRequest NoteRequestFor(int kind, BrowserDocument* doc, const QString& html, const QString& title,
                           const QString& address, bool autoEditOnAppend) {
    // Kinds below 70 describe the browser's page, and doc may be null, which leaves the texts from
    // it empty. From 70 up the caller brings html, title and address, and doc is not looked at.
    NoteRequest r;
    if (kind < 70) {
        if (doc) {
            r.BaseURL = doc->Location();
            r.PageTitle = doc->Title();
            r.CharSet = doc->Charset();
        }
        switch (kind) {
        case nkSelection:
            if (doc) {
                try {
                    // A selection that cannot be read is logged and leaves HTML empty; the page's
                    // address, title and character set are still kept in the request.
                    r.HTML = doc->SelectionHtml();
                } catch (...) {
                    LogError(QStringLiteral("TfrmMain.AddNote.1"));
                }
            }
            break;
        case nkAllImages:
        case nkEntirePage:
            // Both kinds carry the whole body. What tells them apart afterwards is the title,
            // "Images from Rome" against "Rome", and the ShowMode, 2 against 0.
            if (doc) r.HTML = doc->BodyHtml();
            break;
        default:
            break;
        }
        r.Title = kind == nkAllImages ? QStringLiteral("Images from ") + r.PageTitle : r.PageTitle;
    } else {
        r.HTML = html;
        r.Title = title;
        r.PageTitle = title;
        r.BaseURL = address;
    }
    r.ShowMode = kind == nkAllImages ? 2 : 0;
    // AddNote hands the title to the dialog only when SetTitle is true. For the other kinds the
    // page title still goes along, but as the reference title.
    r.SetTitle = kind == nkAllImages || kind == nkEntirePage || kind == nkDropped;
    // An empty note has automatic editing on whatever the option says, all images and the entire
    // page have it off, and the remaining kinds follow autoEditOnAppend.
    r.AutoEditOnAppend = kind == nkEmpty ? true : (kind == nkAllImages || kind == nkEntirePage) ? false : autoEditOnAppend;
    return r;
}

QString ProposedFolderName(const QString& pageTitle) {
    QString name = pageTitle;
    // A long title is cut at the last blank within its first 30 characters. "The quick brown fox
    // jumps over the lazy dog" is cut to "The quick brown fox jumps over", whose last blank is at
    // 25, so "The quick brown fox jumps" remains. With no blank at position 9 or later, nothing is
    // proposed rather than a broken word.
    if (name.size() > 30) {
        name = name.left(30);
        const qsizetype blank = name.lastIndexOf(u' ');
        name = blank >= 9 ? name.left(blank) : QString();
    }
    return MakeValidFileName(DelSpace1(TagKiller(name))).trimmed();
}

QString InstalledReportTemplate(const QString& appPath, const QString& templateName) {
    // The chosen template is tried first, then "Simple". An empty name is passed over, or it would
    // look for a file called just ".html". An empty answer makes MakeReport refuse the report.
    for (const QString& name : {templateName, QStringLiteral("Simple")}) {
        const QString file = appPath + QStringLiteral("Templates/") + name + QStringLiteral(".html");
        if (!name.isEmpty() && QFileInfo(file).isFile()) return file;
    }
    return {};
}

OrganizerPrompts DesktopOrganizerPrompts(QWidget* owner) {
    OrganizerPrompts prompts;
    // The callbacks can outlive the window that owns them. The guarded pointer is null by then,
    // and the box opens without a parent.
    QPointer<QWidget> parent(owner);
    prompts.Ask = [parent](const QString& text, const QString& caption, QMessageBox::StandardButtons buttons) {
        return QMessageBox::question(parent.data(), caption, text, buttons);
    };
    prompts.Tell = [parent](const QString& text, const QString& caption) {
        QMessageBox::warning(parent.data(), caption, text);
    };
    prompts.Letter = DesktopLetterPrompts();
    return prompts;
}

// Each entry creates a new object at every call, so no dialog carries values over from an earlier
// use. The commands test the dialog objects for null before they set anything on them.
OrganizerObjects RegisteredObjects() {
    OrganizerObjects objects;
    objects.NoteDialog = [] { return CoJotnoteAddDlg::Create(); };
    objects.FolderDialog = [] { return CoRarezuvoAddFolderDlg::Create(); };
    objects.Prefs = [] { return CoRarezuvoPrefs::Create(); };
    objects.About = [] {
        TfmAbout about;
        about.exec();
    };
    return objects;
}

// ---------------------------------------------------------------- the tree

// The tree takes its own nodes' moves and gives every other drop to the
// drop target.
class TfrmMain::NotesTree final : public QTreeWidget {
public:
    explicit NotesTree(TfrmMain* owner) : QTreeWidget(owner), owner_(owner) {}

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        // source() is this tree only for a drag that began in it. Every other drag is a copy, so
        // that the program it comes from does not remove its data.
        event->setDropAction(event->source() == this ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        // The base class goes first for its scrolling and drop indicator. It may refuse the place
        // under the pointer, so the action and the acceptance are set after it.
        QTreeWidget::dragMoveEvent(event);
        event->setDropAction(event->source() == this ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override {
        const QPoint point = event->position().toPoint();
        if (event->source() == this) {
            try {
                QTreeWidgetItem* target = itemAt(point);
                owner_->MoveNodes(selectedItems(), target);
            } catch (...) {
                LogError(QStringLiteral("TfrmMain.treeNOtesDragDrop"));
            }
            // The tree is already up to date: the view must not remove the source rows.
            event->setDropAction(Qt::IgnoreAction);
            event->accept();
            return;
        }
        try {
            TJotbandDropTarget& target = *owner_->dropTarget_;
            // The mime data lasts only as long as this event, so the drop target reads it now.
            // AddDropped opens a dialog and therefore runs from the event queue, once the drag is
            // over, using the texts the drop target holds.
            if (target.CheckValidFormats(event->mimeData()) && target.GetDataFromDataObject(event->mimeData())) {
                QPointer<TfrmMain> owner(owner_);
                QMetaObject::invokeMethod(
                    owner_, [owner, point] { if (owner) owner->AddDropped(point); }, Qt::QueuedConnection);
            }
        } catch (...) {
            LogError(QStringLiteral("TfrmMain.treeNOtesDragDrop"));
        }
        event->acceptProposedAction();
    }

private:
    TfrmMain* owner_;
};

// ---------------------------------------------------------------- the window

TfrmMain::TfrmMain(QWidget* parent, int browserIndex, TOptions* options)
    : QWidget(parent), browserIndex_(browserIndex), options_(options ? options : Options) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Jotwell"));
    // With neither the caller's options nor the global ones, the window loads a set of its own.
    // ownOptions_ keeps it alive, and from here on options_ is not null.
    if (!options_) {
        ownOptions_ = std::make_unique<TOptions>();
        ownOptions_->Load();
        options_ = ownOptions_.get();
    }
    prompts_ = DesktopOrganizerPrompts(this);
    objects_ = RegisteredObjects();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Main = new QMenuBar(this);
    Main->setObjectName(QStringLiteral("Main"));
    // The bar is part of this window's layout; a native one would be moved out to the desktop's
    // own menu bar where there is one.
    Main->setNativeMenuBar(false);
    layout->addWidget(Main);
    treeNotes = new NotesTree(this);
    treeNotes->setObjectName(QStringLiteral("treeNotes"));
    treeNotes->setHeaderHidden(true);
    treeNotes->setRootIsDecorated(true);
    treeNotes->setIndentation(8);
    // A long name keeps its end in sight: a note and its "-1" copy show apart.
    treeNotes->setTextElideMode(Qt::ElideMiddle);
    treeNotes->setMouseTracking(true);
    treeNotes->setExpandsOnDoubleClick(true);
    // A click on a note opens it, so editing does not start from a click. It starts with the
    // platform's edit key or with editItem() in ShowProps.
    treeNotes->setEditTriggers(QAbstractItemView::EditKeyPressed);
    treeNotes->setDragEnabled(true);
    treeNotes->setAcceptDrops(true);
    treeNotes->setDropIndicatorShown(true);
    treeNotes->setDragDropMode(QAbstractItemView::DragDrop);
    treeNotes->setDefaultDropAction(Qt::MoveAction);
    treeNotes->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row height is the larger of 21 and what the font needs. A font height of 15 and a frame
    // width of 1 give 15 + 2 + 2 = 19, so 21 is used; a height of 20 gives 24.
    treeNotes->setItemDelegate(new NodeDelegate(
        treeNotes, std::max(21, fontMetrics().height() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2)));
    layout->addWidget(treeNotes, 1);
    // Must come before the context menu can be asked for: it creates popup, which the handler
    // below shows.
    BuildActions();

    connect(treeNotes, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        Guarded("TfrmMain.treeNotesExpanding", [&] {
            auto* node = static_cast<NodeItem*>(item);
            // Children are read at the first expansion only. The handler does not look at
            // loading_, because WalkToDefault relies on it to fill the folders it opens during a
            // load.
            if (node->node.IsFolder && !node->loaded) {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                LoadSubTree(item, true);
                QGuiApplication::restoreOverrideCursor();
            }
            UpdateLook(item);
        });
    });
    connect(treeNotes, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { UpdateLook(item); });
    connect(treeNotes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        // A folder's icon depends on whether it is the current item, so both the item left and the
        // item entered are drawn anew.
        if (before) UpdateLook(before);
        if (now) UpdateLook(now);
        Selected();
    });
    connect(treeNotes, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Clicked(item); });
    connect(treeNotes, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // The signal comes for every change of an item, its icon and tooltip included. While
        // loading_ is set the change is the program's own and not a name typed by the user.
        if (loading_) return;
        Guarded("TfrmMain.treeNotesEdited", [&] {
            const TMyNode& node = NodeOf(item);
            if (node.IsFolder && item->text(0) != node.Name) {
                if (!RenameFolder(item, item->text(0))) {
                    // The rename was refused, so the old name goes back into the tree. Without
                    // loading_ this setText would arrive here again as another edit.
                    loading_ = true;
                    item->setText(0, node.Name);
                    loading_ = false;
                }
            }
        });
    });
    connect(treeNotes, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The commands act on the current item, so the item under the pointer becomes current
        // before the menu opens. A click on empty space leaves the current item as it was.
        if (QTreeWidgetItem* item = treeNotes->itemAt(pos)) treeNotes->setCurrentItem(item);
        popup->popup(treeNotes->viewport()->mapToGlobal(pos));
    });

    // Folders another window made, renamed or deleted show as they are.
    WatchStoreFolders(this, [this](const QList<FolderChange>& changes) {
        // One change in this window's own store is enough for a reload, which reads everything
        // again. The paths are cleaned first, so "/notes/" and "/notes" count as the same root.
        for (const FolderChange& c : changes)
            if (QDir::cleanPath(c.Root) == QDir::cleanPath(StoreRoot())) return ReloadSoon();
    });

    dropTarget_ = std::make_unique<TJotbandDropTarget>();
    dropTarget_->Register(this);
    dropTarget_->OnDrop = [this](bool read) {
        if (!read) return;
        // The window may be gone when the queued call runs, hence the guarded pointer. The point
        // (0, 0) names no item for AddDropped, so the note goes to the default folder.
        QPointer<TfrmMain> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self) self->AddDropped(QPoint(0, 0)); }, Qt::QueuedConnection);
    };

    Guarded("TfrmMain.FormCreate", [&] {
        // The tree comes first, because WriteIndex lists what the tree holds and not what is on
        // disk.
        LoadTree(false);
        WriteIndex();
    });
    // Readable by the host, which holds its own copy of the browser array.
    setProperty("hasBrowser", TheBrowser() != nullptr);
    // Done last, when the tree and the menus exist: from here on RefreshOrganizers can reach this
    // window. The destructor calls LeaveOrganizer to match.
    EnterOrganizer(this);
}

// ---------------------------------------------------------------- blocks of hand-placed notes

// One folder's notes getting their blocks on a worker thread. The window's
// thread only looks at the counts; after half a second it shows a progress
// window, whose Cancel stops the work (the notes left get their blocks the
// next time their folder is shown).
class TfrmMain::BlockAdder {
public:
    BlockAdder(QString root, QList<std::pair<QString, QByteArray>> notes, QString folder)
        : total_(int(notes.size())), folder_(std::move(folder)) {
        started_.start();
        // Started in the constructor's body, when all members exist, because the worker uses them
        // at once. total_ was taken from the list before the list is moved into the thread.
        thread_ = std::thread([this, root = std::move(root), notes = std::move(notes)] {
            AddInfoBlocks(
                root, notes,
                [this](int done) {
                    // Called by the worker with its count. Answering false ends the work, which is
                    // how both Cancel and the destructor stop it.
                    done_ = done;
                    return !stop_;
                },
                &failed_);
            // Set after the last write to failed_. The window's thread reads the list only after
            // it has seen this flag, so the two never touch it at the same time.
            finished_ = true;
        });
    }
    // The folder, and its notes that could not be given their block: read
    // once Watch has answered true.
    const QString& Folder() const { return folder_; }
    const QStringList& Failed() const { return failed_; }
    ~BlockAdder() {
        // The order matters: the flag first, then the wait, or the join would last until the whole
        // list is done. The join cannot be left out, since the worker uses this object's members
        // and destroying a running std::thread ends the program.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Shows or updates the progress window; true when the work is over.
    bool Watch() {
        if (finished_) return true;
        if (!splash_ && started_.elapsed() >= 500) {
            splash_ = CreateSplashForm(QStringLiteral("Preparing notes..."),
                                       QStringLiteral("Adding info blocks to %1 notes... \nPlease, wait....").arg(total_));
            splash_->SetMax(total_);
        }
        if (splash_) {
            splash_->pbProgress->setValue(done_);
            // Cancel only asks the worker to stop. Watch goes on answering false until the worker
            // has really finished, so the object is not dropped in between.
            if (splash_->Cancelled()) stop_ = true;
        }
        return false;
    }

private:
    const int total_;
    const QString folder_;
    QStringList failed_;  // written by the worker alone, until finished_
    std::atomic<int> done_{0};
    std::atomic<bool> stop_{false}, finished_{false};
    QElapsedTimer started_;
    std::unique_ptr<TSplashForm> splash_;
    std::thread thread_;
};

void TfrmMain::AddBlocksLater(QList<std::pair<QString, QByteArray>> notes, const QString& folder) {
    // Started once the window has had its turn, so the folder shows first.
    QPointer<TfrmMain> self(this);
    QTimer::singleShot(0, this, [this, self, folder, notes = std::move(notes)]() mutable {
        if (!self || destroyed_) return;
        adders_.push_back(std::make_unique<BlockAdder>(StoreRoot(), std::move(notes), folder));
        // One timer serves all adders and is made at the first need. WatchAdders stops it when the
        // list is empty, and the start below sets it going again for the next folder.
        if (!adderTimer_) {
            adderTimer_ = new QTimer(this);
            adderTimer_->setInterval(50);
            connect(adderTimer_, &QTimer::timeout, this, [this] { WatchAdders(); });
        }
        adderTimer_->start();
    });
}

void TfrmMain::WatchAdders() {
    Guarded("TfrmMain.WatchAdders", [&] {
        // An adder stays in the list until its worker has finished. Erasing it then runs its
        // destructor, whose join returns at once, and the notes it failed on are told before that.
        std::erase_if(adders_, [this](const std::unique_ptr<BlockAdder>& a) {
            if (!a->Watch()) return false;
            if (!a->Failed().isEmpty()) TellOnce(a->Folder(), a->Failed(), Told::Blockless);
            return true;
        });
        if (adders_.empty() && adderTimer_) adderTimer_->stop();
    });
}

TfrmMain::~TfrmMain() {
    adders_.clear();  // each stops after the note in hand
    LeaveOrganizer(this);
}

void TfrmMain::BuildActions() {
    auto make = [this](const char* name, const QString& caption, const QString& hint, auto slot) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        // Without a hint the caption serves as the tooltip, less the "&" that marks its shortcut
        // letter. remove() changes the string it is called on, so it works on a copy.
        action->setToolTip(hint.isEmpty() ? QString(caption).remove(u'&') : hint);
        action->setStatusTip(hint);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actAddEmpty = make("actAddEmpty", QStringLiteral("Empty"), {}, [this] { AddNote(nkEmpty); });
    actAddClipboard = make("actAddClipboard", QStringLiteral("Clipboard"), {}, [this] { AddFromClipboard(); });
    actAddSelection = make("actAddSelection", QStringLiteral("Selection"), QStringLiteral("Add selection"),
                           [this] { AddNote(nkSelection); });
    actAddAllImages = make("actAddAllImages", QStringLiteral("All images"), {}, [this] { AddNote(nkAllImages); });
    actAddPage = make("actAddPage", QStringLiteral("Entire page"), {}, [this] { AddNote(nkEntirePage); });
    actAddFolderFromCur = make("actAddFolderFromCur", QStringLiteral("Add Folder"), {}, [this] { AddFolder(true); });
    actNewReport = make("actNewReport", QStringLiteral("Add Sub-Folder"), QStringLiteral("Create new folder"),
                        [this] { AddFolder(false); });
    actShowProps = make("actShowProps", QStringLiteral("Edit..."), QStringLiteral("Edit selected note..."),
                        [this] { ShowProps(); });
    actOpenNode = make("actOpenNode", QStringLiteral("Open"), {}, [this] { OpenNode(); });
    actOpenWithMSWord = make("actOpenWithMSWord", QStringLiteral("Open with Microsoft Word"), {}, [] {});
    // No word processor answers to that name here: the command stays hidden.
    actOpenWithMSWord->setVisible(false);
    actOpenSourceURL = make("actOpenSourceURL", QStringLiteral("Open URL"), {}, [this] { OpenSourceURL(); });
    actSend = make("actSend", QStringLiteral("Send"), QStringLiteral("Send"), [this] { Send(); });
    actRefresh = make("actRefresh", QStringLiteral("Refresh"), QStringLiteral("Refresh tree"), [this] { Refresh(); });
    actDelete = make("actDelete", QStringLiteral("Delete"), QStringLiteral("Delete selected"), [this] { Delete(); });
    actShowPrefs = make("actShowPrefs", QStringLiteral("Preferences..."), QStringLiteral("Preferences..."),
                        [this] { ShowPrefs(); });
    actHelpIndex = make("actHelpIndex", QStringLiteral("Step by step"), QStringLiteral("Show Help Index"), [this] {
        Guarded("TfrmMain.actHelpIndexExecute", [&] {
            const QString help = Opts().AppPath + QStringLiteral("Help/jwell.html");
            if (!QFileInfo(help).isFile()) Tell(NotInstalledText(help, QStringLiteral("the help cannot be shown")), QStringLiteral("Help"));
            else OpenURL(help, false);
        });
    });
    actAbout = make("actAbout", QStringLiteral("About"), {}, [this] {
        Guarded("TfrmMain.actAboutExecute", [&] { if (objects_.About) objects_.About(); });
    });
    actWebPage = make("actWebPage", QStringLiteral("Web page"), {}, [] {
        Guarded("TfrmMain.actWebPageExecute", [] { FireURL(QString::fromLatin1(kMakerPage)); });
    });
    actEmail = make("actEmail", QStringLiteral("Feedback e-mail"), {}, [] {
        Guarded("TfrmMain.actEmailExecute", [] { FireURL(QString::fromLatin1(kSupportMail)); });
    });
    actOpenNINdex = make("actOpenNINdex", QStringLiteral("Notes Index"), QStringLiteral("Open Notes Index"), [this] {
        Guarded("TfrmMain.actOpenNINdexExecute", [&] {
            // With ShowSnippetInBrowserWindow on, the page opens in the browser window at hand;
            // off means a new window. The same option is turned round like this wherever a
            // newWindow argument is built from it.
            OpenURL(NotesIndexFile(), !Opts().ShowSnippetInBrowserWindow);
        });
    });
    actOpenRIndex = make("actOpenRIndex", QStringLiteral("Open Reports Index"), QStringLiteral("Open Reports Index"),
                         [this] {
                             Guarded("TfrmMain.actOpenRIndexExecute", [&] {
                                 OpenURL(Opts().AppPath + QStringLiteral("rindex.html"),
                                         !Opts().ShowSnippetInBrowserWindow);
                             });
                         });

    QMenu* folders = Main->addMenu(QStringLiteral("Folders"));
    folders->setObjectName(QStringLiteral("mnuFolders"));
    folders->menuAction()->setToolTip(QStringLiteral("Create new folder"));
    folders->addAction(actAddFolderFromCur);
    folders->addAction(actNewReport);
    QMenu* notes = Main->addMenu(QStringLiteral("Note from"));
    notes->setObjectName(QStringLiteral("mnuNoteFrom"));
    notes->menuAction()->setToolTip(QStringLiteral("Create new note"));
    notes->addAction(actAddEmpty);
    notes->addSeparator();
    notes->addAction(actAddClipboard);
    notes->addAction(actAddSelection);
    notes->addSeparator();
    notes->addAction(actAddAllImages);
    notes->addSeparator();
    notes->addAction(actAddPage);
    QMenu* help = Main->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(actHelpIndex);
    help->addSeparator();
    help->addAction(actShowPrefs);
    help->addSeparator();
    help->addAction(actWebPage);
    help->addAction(actEmail);
    help->addSeparator();
    help->addAction(actAbout);

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    for (QAction* a : {actShowProps, actOpenNode, actOpenWithMSWord, actOpenSourceURL, actSend, actRefresh})
        popup->addAction(a);
    popup->addSeparator();
    popup->addAction(actDelete);
}

TOptions& TfrmMain::Opts() const { return *options_; }

// Looked up at each use rather than kept, and it may be null. The opening commands then fall back
// to FireURL or FireNoteAddress.
Browser* TfrmMain::TheBrowser() const { return BrowserFrom(IEBrowser(browserIndex_).get()); }

QMessageBox::StandardButton TfrmMain::Ask(const QString& text, const QString& caption,
                                          QMessageBox::StandardButtons buttons) {
    // With no Ask callback the answer is No, so nothing that needs consent goes ahead.
    return prompts_.Ask ? prompts_.Ask(text, caption, buttons) : QMessageBox::No;
}

void TfrmMain::Tell(const QString& text, const QString& caption) {
    LogError(QStringLiteral("TfrmMain: ") + caption + QStringLiteral(": ") + text);
    // The text is logged at once, but the box waits for the event loop. A modal box opened inside
    // a drop, an edit or a tree change would let events run in the middle of it. The timer belongs
    // to the window, so it lapses when the window is deleted first.
    QTimer::singleShot(0, this, [this, text, caption] {
        if (prompts_.Tell) prompts_.Tell(text, caption);
    });
}

void TfrmMain::TellOnce(const QString& folder, const QStringList& entries, Told what) {
    QStringList fresh;
    for (const QString& entry : entries) {
        const QString key = QString::number(int(what)) + u'\n' + folder + u'\n' + entry;
        // Entries are remembered by kind, folder and name for the life of the window, so reading a
        // folder again does not repeat the message. Entries left out of a report are told at each
        // report, since each one is a new document that lacks them.
        if (what == Told::NotInReport || !told_.contains(key)) fresh << entry;
        told_.insert(key);
    }
    if (fresh.isEmpty()) return;
    const QString where = QDir::toNativeSeparators(WithoutSlash(folder));
    if (what == Told::Blockless) {
        Tell(QStringLiteral("These notes of the folder\n%1\ncould not be given their information block. They are left as "
                            "they are, and show what a new block would say.\n\n%2")
                 .arg(where, SomeLines(fresh)),
             QStringLiteral("Notes without information block"));
        return;
    }
    Tell(LeftOutText(folder, fresh, what == Told::NotInReport), QStringLiteral("Entries not shown"));
}

QString TfrmMain::StoreRoot() const {
    QString root = Opts().FolderToStore;
    // An empty root means that no store is set and must stay empty: adding a slash would turn it
    // into the root of the file system. "/home/notes" becomes "/home/notes/", ready for a name to
    // be appended.
    if (!root.isEmpty() && !root.endsWith(u'/')) root += u'/';
    return root;
}

// The cast holds because AddChild creates the tree's items as NodeItem. The invisible root is a
// plain item and must not be passed here, nor may null.
TMyNode& TfrmMain::NodeOf(QTreeWidgetItem* item) { return static_cast<NodeItem*>(item)->node; }
const TMyNode& TfrmMain::NodeOf(const QTreeWidgetItem* item) { return static_cast<const NodeItem*>(item)->node; }

QString TfrmMain::GetNodePath(const QTreeWidgetItem* node) const {
    QStringList names;
    // Names are put in front while climbing, so an item "Rome" below "Trips" gives "Trips\Rome". A
    // null node gives an empty path, which stands for the top level.
    for (const QTreeWidgetItem* n = node; n && n != treeNotes->invisibleRootItem(); n = n->parent())
        names.prepend(NodeOf(n).Name);
    return names.join(u'\\');
}

QString TfrmMain::FolderDir(const QTreeWidgetItem* folder) const {
    // Both null and the invisible root mean the top level of the store. An empty answer means
    // there is no store or the path does not fit into it, and callers must check for that before
    // they append a name.
    if (!folder || folder == treeNotes->invisibleRootItem()) return StoreRoot();
    return FolderPath(StoreRoot(), GetNodePath(folder)).value_or(QString());
}

QString TfrmMain::NoteFile(const QTreeWidgetItem* note) const {
    // The very file the node stands for, "Report.HTML" as well as "Trip.html".
    return StorePath(StoreRoot(), Joined(GetNodePath(note->parent()), NodeOf(note).FileName)).value_or(QString());
}

QString TfrmMain::ShownName(const TMyNode& node) {
    // A note whose file is not named "<title>.html" shows its file's name,
    // so that "x.html" and "x.HTML" are told apart.
    if (node.IsFolder || node.FileName == node.Name + QStringLiteral(".html")) return node.Name;
    return node.FileName;
}

QTreeWidgetItem* TfrmMain::Current() const { return treeNotes->currentItem(); }

// ---------------------------------------------------------------- loading

void TfrmMain::LoadTree(bool ExpandDefault) {
    // LoadSubTree lets events run while it reads, so a reload can arrive in the middle of it.
    // Clearing the tree now would delete the very item that is being filled.
    if (reading_ > 0) {
        // A folder is being read: the tree is reloaded once that is over.
        QTimer::singleShot(0, this, [this, ExpandDefault] { LoadTree(ExpandDefault); });
        return;
    }
    // Folder reads begun earlier are out of date from here on: LoadSubTree compares the number it
    // noted with this one and drops its content when they differ. Clearing reloadPending_ likewise
    // makes a reload still queued by ReloadSoon do nothing.
    ++treeGeneration_;
    reloadPending_ = false;
    Guarded("TfrmMain.LoadTree", [&] {
        // While this is set, Selected() ignores the selection that WalkToDefault makes, so a
        // reload does not save a default folder by itself. Done resets it on every way out, the
        // early return and an exception included.
        loading_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{loading_};
        treeNotes->clear();
        const QString root = StoreRoot();
        if (root.isEmpty() || !IsDirectory(root)) return;
        // What operations cut short left is put right before the store shows,
        // and what could not be is told once, by the window that shows it.
        OpenStore(root);
        // The top level takes folders only: a note is always kept in a folder. Their content is
        // read when they are opened.
        LoadSubTree(nullptr, false);
        WalkToDefault(ExpandDefault);
        for (const QString& notice : TakeStoreNotices(root)) Tell(notice, QStringLiteral("Notes store"));
    });
    for (int i = 0; i < treeNotes->topLevelItemCount(); ++i) UpdateLook(treeNotes->topLevelItem(i));
}

QTreeWidgetItem* TfrmMain::AddChild(QTreeWidgetItem* parent, const TMyNode& node) {
    auto* item = new NodeItem(node);
    item->setText(0, ShownName(node));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Notes take neither drops nor a text edit in the tree. A drop on a note is sent on to its
    // folder, and ShowProps edits a note in its dialog.
    if (node.IsFolder) flags |= Qt::ItemIsDropEnabled | Qt::ItemIsEditable;
    item->setFlags(flags);
    if (parent) parent->addChild(item);
    else treeNotes->addTopLevelItem(item);
    UpdateLook(item);
    return item;
}

void TfrmMain::LoadSubTree(QTreeWidgetItem* node, bool withNotes) {
    // Kept and put back rather than cleared, because this also runs inside LoadTree, which needs
    // loading_ to stay set after the call.
    const bool wasLoading = loading_;
    loading_ = true;
    treeNotes->setUpdatesEnabled(false);
    const QString folder = FolderDir(node);
    if (!folder.isEmpty()) {
        // The top level needs no emptying here: LoadTree has just cleared the whole tree.
        if (node) {
            // A reload of a folder read before starts from nothing.
            const auto children = node->takeChildren();
            qDeleteAll(children);
        }
        QPointer<TfrmMain> self(this);
        const quint64 generation = treeGeneration_;
        // Holds LoadTree off while events run during the read. Each way on must count it down
        // again, except when the window itself is gone.
        ++reading_;
        // A folder of long notes keeps the window painted while it is read;
        // the user's input waits until the folder shows.
        FolderContent content = ReadFolderContent(StoreRoot(), folder, withNotes, [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The window was deleted while events ran. Nothing of it may be touched now, not even to
        // put loading_ back.
        if (!self) return;
        --reading_;
        if (generation != treeGeneration_) {  // the tree was reloaded meanwhile
            treeNotes->setUpdatesEnabled(true);
            loading_ = wasLoading;
            return;
        }
        if (!content.Unshown.isEmpty()) TellOnce(folder, content.Unshown, Told::NotShown);
        QList<QTreeWidgetItem*> folders;
        // Folders are added before notes, so they stand above them when a folder has been read.
        for (const FolderNode& f : std::as_const(content.Folders)) {
            TMyNode n;
            n.Name = f.Name;
            n.Date = f.Info.Date;
            n.IsFolder = true;
            folders << AddChild(node, n);
        }
        for (const FolderNode& note : std::as_const(content.Notes)) {
            TMyNode n;
            n.Name = note.Name;
            n.FileName = note.FileName;
            n.URL = note.Info.OrigURL;
            n.OrigTitle = note.Info.OrigTitle;
            n.Comments = note.Info.Comments;
            n.Date = note.Info.Date;
            AddChild(node, n);
        }
        // A note placed by hand shows at once with what its new block will
        // say; the blocks are written behind the window.
        if (!content.Blockless.isEmpty()) AddBlocksLater(std::move(content.Blockless), folder);
        // The new folder items have no children yet, so whether each can be opened has to be found
        // out on disk.
        for (QTreeWidgetItem* f : folders) UpdateChildIndicator(f);
        if (node) static_cast<NodeItem*>(node)->loaded = true;
    }
    treeNotes->setUpdatesEnabled(true);
    loading_ = wasLoading;
}

void TfrmMain::UpdateChildIndicator(QTreeWidgetItem* folder) {
    if (!folder || !NodeOf(folder).IsFolder) return;
    const QString dir = FolderDir(folder);
    // Looked into as it is reached from the store's root, never through a link.
    const OpenedFolder opened = dir.isEmpty() ? OpenedFolder() : OpenedFolder::AtPath(StoreRoot(), dir);
    // The cheapest test comes first: children already shown settle it, otherwise the disk is
    // searched for a subfolder and then for a note file. An empty folder gets no arrow.
    const bool has = folder->childCount() > 0 || !FoldersIn(opened, false).isEmpty() || !NoteFilesIn(opened).isEmpty();
    folder->setChildIndicatorPolicy(has ? QTreeWidgetItem::ShowIndicator
                                        : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TfrmMain::UpdateLook(QTreeWidgetItem* item) {
    if (!item) return;
    const TMyNode& n = NodeOf(item);
    const bool wasLoading = loading_;
    // Setting the icon and the tooltip raises itemChanged, which must not be taken for a rename.
    loading_ = true;
    QStyle::StandardPixmap picture = QStyle::SP_FileIcon;
    if (n.IsFolder)
        picture = item->isExpanded() || item == treeNotes->currentItem() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    // The style makes an icon anew from its pictures at each request: each
    // of the three is made once, not once a node.
    QIcon& icon = icons_[picture];
    if (icon.isNull()) icon = style()->standardIcon(picture);
    item->setIcon(0, icon);
    QString hint;
    // With hints switched off the empty text still goes to the item, which removes a tooltip it
    // had before.
    if (Opts().ShowHints) {
        QStringList lines{n.Name};
        if (!n.IsFolder) {
            lines << QStringLiteral("URL: %1").arg(n.URL) << QStringLiteral("Comments: %1").arg(n.Comments);
        }
        lines << QStringLiteral("Created on %1").arg(DateText(n.Date));
        hint = lines.join(u'\n');
    }
    item->setToolTip(0, hint);
    loading_ = wasLoading;
}

QTreeWidgetItem* TfrmMain::FindNode(const QString& path) {
    QTreeWidgetItem* at = treeNotes->invisibleRootItem();
    // Both separators are accepted and empty parts dropped, so "Trips\Rome" and "Trips/Rome/" lead
    // to the same node. An empty path finds nothing and gives null.
    for (const QString& part : path.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
        auto* node = static_cast<NodeItem*>(at == treeNotes->invisibleRootItem() ? nullptr : at);
        // Folders on the way that were not opened yet are read now, so a search can go to the disk
        // and add items to the tree.
        if (node && node->node.IsFolder && !node->loaded) LoadSubTree(node, true);
        // The name as shown first ("x.HTML"), then the title ("x").
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < at->childCount() && !found; ++i)
            if (at->child(i)->text(0) == part) found = at->child(i);
        for (int i = 0; i < at->childCount() && !found; ++i)
            if (NodeOf(at->child(i)).Name == part) found = at->child(i);
        if (!found) return nullptr;
        at = found;
    }
    return at == treeNotes->invisibleRootItem() ? nullptr : at;
}

void TfrmMain::WalkToDefault(bool expand) {
    const QStringList parts = Opts().DefFolder.split(u'\\', Qt::SkipEmptyParts);
    QTreeWidgetItem* at = treeNotes->invisibleRootItem();
    QTreeWidgetItem* found = nullptr;
    for (int p = 0; p < parts.size(); ++p) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i) {
            QTreeWidgetItem* child = at->child(i);
            if (NodeOf(child).IsFolder && NodeOf(child).Name == parts[p]) next = child;
        }
        // A part that no longer exists ends the walk, and the deepest folder found is selected.
        // For "Trips\2026\Rome" without "Rome", that is "2026".
        if (!next) break;
        found = at = next;
        // Expanding runs the itemExpanded handler, which reads the folder's children. The next
        // round searches those, so this must happen before it starts. The last folder is opened
        // only when the caller asks for it.
        if (p + 1 < parts.size()) next->setExpanded(true);
    }
    if (!found) return;
    treeNotes->scrollToItem(found, QAbstractItemView::PositionAtCenter);
    treeNotes->setCurrentItem(found);
    if (expand) found->setExpanded(true);
}

void TfrmMain::WriteIndex() {
    QList<IndexFolder> folders;
    for (int i = 0; i < treeNotes->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treeNotes->topLevelItem(i);
        IndexFolder f{NodeOf(top).Name, {}, {}};
        for (int c = 0; c < top->childCount(); ++c) {
            const TMyNode& child = NodeOf(top->child(c));
            f.Children << ShownName(child);
            // The two lists run side by side, one entry per child. A subfolder has no file name
            // and is entered as its name with ".html".
            f.Files << (child.FileName.isEmpty() ? child.Name + QStringLiteral(".html") : child.FileName);
        }
        folders << f;
    }
    UpdateIndex(NotesIndexFile(), Opts().AppPath, StoreRoot(), folders);
}

void TfrmMain::Selected() {
    if (loading_) return;
    Guarded("TfrmMain.treeNotesChange", [&] {
        QTreeWidgetItem* item = Current();
        // Only a folder becomes the default for new notes; selecting a note leaves the setting
        // alone.
        if (!item || !NodeOf(item).IsFolder) return;
        const QString path = GetNodePath(item);
        // Another window may have saved newer options (the last note after a capture).
        Opts().Load();
        // Without a change nothing is written, so moving about within the same folder does not
        // touch the options file.
        if (Opts().DefFolder == path) return;
        Opts().DefFolder = path;
        Opts().Save();
    });
}

// ---------------------------------------------------------------- opening

// A drag ends with its drop: no click follows it, so every click is the user's.
void TfrmMain::Clicked(QTreeWidgetItem* item) {
    Guarded("TfrmMain.treeNotesClick", [&] {
        if (item && !NodeOf(item).IsFolder) OpenNodeWindow(item, !Opts().ShowSnippetInBrowserWindow);
    });
}

void TfrmMain::OpenNodeWindow(QTreeWidgetItem* node, bool newWindow) {
    const QString path = NodeOf(node).IsFolder ? FolderDir(node) : NoteFile(node);
    if (path.isEmpty()) return;
    if (Browser* browser = TheBrowser()) {
        // The cache is passed over, so a note changed since it was last opened shows as it is on
        // disk now.
        browser->Navigate(QUrl::fromLocalFile(path).toString(),
                          navNoReadFromCache | (newWindow ? navOpenInNewWindow : 0));
    } else {
        FireURL(path);
    }
}

void TfrmMain::OpenURL(const QString& path, bool newWindow) {
    const QFileInfo info(path);
    // A path that is neither a file nor a folder is passed over without a message, so a caller
    // that wants to tell the user checks beforehand, as the help command does.
    if (!info.isFile() && !info.isDir()) return;
    const QString url = QUrl::fromLocalFile(path).toString();
    Browser* browser = TheBrowser();
    if (!browser) {
        FireURL(path);
        return;
    }
    if (!newWindow) {
        browser->Navigate(url);
        return;
    }
    // A new window is opened through the page at hand, which allows its bars to be chosen. With no
    // document loaded, the navigation flag does the job instead.
    if (BrowserDocument* doc = browser->Document()) {
        doc->OpenWindow(url, QString(),
                        info.isDir() ? QStringLiteral("scrollbars=yes,resizeable=yes,status=yes,toolbar=yes,menubar=yes,"
                                                      "location=yes,directories=yes")
                                     : QStringLiteral("scrollbars=yes,resizeable=yes,status=no,toolbar=yes,menubar=yes,"
                                                      "location=yes"));
    } else {
        browser->Navigate(url, navOpenInNewWindow);
    }
}

void TfrmMain::OpenNode() {
    Guarded("TfrmMain.actOpenNodeExecute", [&] {
        QTreeWidgetItem* item = Current();
        if (!item) return;
        // A folder is opened as a report of its notes, made anew each time. A note is opened
        // itself, after a check that its file is still there.
        if (NodeOf(item).IsFolder) MakeReport(NodeOf(item).Name, GetNodePath(item), true);
        else if (StillThere(item, QStringLiteral("nothing was opened"), QStringLiteral("Open")))
            OpenNodeWindow(item, !Opts().ShowSnippetInBrowserWindow);
    });
}

void TfrmMain::OpenSourceURL() {
    Guarded("TfrmMain.actOpenSourceURLExecute", [&] {
        QTreeWidgetItem* item = Current();
        if (!item) return;
        if (NodeOf(item).IsFolder) {
            if (StillThere(item, QStringLiteral("nothing was opened"), QStringLiteral("Open URL"))) OpenNodeWindow(item, true);
            return;
        }
        const QString address = NodeOf(item).URL.trimmed();
        // The address comes from the note file: only web and ftp addresses are opened.
        if (!IsOpenableAddress(address)) {
            LogError(QStringLiteral("TfrmMain.actOpenSourceURLExecute: address refused: %1").arg(address));
            return;
        }
        // An empty target keeps the address in the current browser window, and "_new" asks for
        // another one.
        if (Browser* browser = TheBrowser())
            browser->Navigate(address, 0, Opts().ShowSnippetInBrowserWindow ? QString() : QStringLiteral("_new"));
        else
            FireNoteAddress(address);
    });
}

// ---------------------------------------------------------------- adding

void TfrmMain::AddFromClipboard() {
    Guarded("TfrmMain.actAddClipboardExecute", [&] {
        // The formats are tested before any data is fetched. If either step fails the command ends
        // quietly and no dialog appears.
        if (dropTarget_->ClipbardCheckValidFormats() && dropTarget_->ClipboardGetData())
            AddNote(nkDropped, dropTarget_->HTML, QString(), QString(), dropTarget_->BaseURL);
    });
}

// Shows the note dialog for a new note and reloads the tree once it was saved. Kinds below 70 take
// their content from the browser's page, the others from HTML, Title and Address. An empty Folder
// means the default folder. If the dialog is cancelled the tree stays as it is, but the dialog's
// mode values are still kept.
void TfrmMain::AddNote(int Kind, QString HTML, QString CharSet, QString Title, QString Address, QString Folder) {
    Guarded("TfrmMain.AddNote", [&] {
        // The last note and the modes may have changed in another window since.
        Opts().Load();
        Browser* browser = TheBrowser();
        BrowserDocument* doc = browser && Kind < 70 ? browser->Document() : nullptr;
        // A note needs a folder to live in, so an empty store first offers to create one;
        // declining or cancelling ends the command.
        if (treeNotes->topLevelItemCount() == 0) {
            if (Ask(QStringLiteral("There are no existing folders. \r\nWould you like to create a new one?"),
                    QStringLiteral("Folders"), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return;
            const QString pageTitle = doc ? doc->Title() : QStringLiteral("Untitled");
            bool made = false;
            // Guarded separately: if the folder dialog fails, made stays false and the command
            // ends without going on to the note.
            Guarded("TfrmMain.DoADdNewFolder", [&] { made = RunFolderDialog(false, pageTitle); });
            if (!made) return;
        }
        // Read after the folder dialog, which sets DefFolder to the folder just made; that one
        // then receives the note.
        if (Folder.isEmpty()) Folder = Opts().DefFolder;
        const NoteRequest r = NoteRequestFor(Kind, doc, HTML, Title, Address, Opts().AutoEditOnAppend);
        ComPtr<IJotnoteAddDlg> dlg = objects_.NoteDialog();
        if (!dlg) throw ComError(E_POINTER, QStringLiteral("No note dialog object"));
        TOptions& o = Opts();
        // Whatever happens, the dialog's mode values come back into the options.
        struct KeepModes {
            TfrmMain* self;
            IJotnoteAddDlg* dlg;
            // keep is declared after dlg and so is destroyed before it, while the dialog can still
            // be asked. The body is guarded because an exception leaving a destructor during
            // another one's unwinding would end the program.
            ~KeepModes() {
                Guarded("TfrmMain.AddNote.2", [&] {
                    TakeModes(dlg, self->Opts());
                    self->Opts().Save();
                });
            }
        } keep{this, dlg.get()};
        OleCheck(dlg->put_PasteFromClipboard(VARIANT_FALSE));
        OleCheck(dlg->put_BaseURL(r.BaseURL));
        OleCheck(dlg->put_Folder(Folder));
        OleCheck(dlg->put_RefTitle(r.PageTitle));
        if (r.SetTitle) OleCheck(dlg->put_Title(r.Title));
        OleCheck(dlg->put_HTML(r.HTML));
        OleCheck(dlg->put_CharSet(r.CharSet));
        OleCheck(dlg->put_ShowMode(r.ShowMode));
        OleCheck(dlg->put_AutoEditOnAppend(ToVariantBool(r.AutoEditOnAppend)));
        OleCheck(dlg->put_FolderToStore(StoreRoot()));
        PutOptionValues(dlg.get(), o);
        OleCheck(dlg->Show());
        // What others saved while the dialog was open stays; the dialog's values go on top.
        o.Load();
        VARIANT_BOOL success = 0;
        OleCheck(dlg->get_Success(&success));
        if (!success) return;
        // The dialog has saved the note with its info block, in one file.
        QString folder;
        OleCheck(dlg->get_Folder(&folder));
        if (doc) {
            // The marking commands act on the page's selection. For these two kinds the whole page
            // was taken, so all of it is selected first; for a selection the user's own still
            // stands. It is cleared last, after both colours are set.
            if (Kind == nkAllImages || Kind == nkEntirePage) doc->ExecMshtml(IDM_SELECTALL);
            if (o.MarkSelection) {
                doc->ExecMshtml(IDM_FORECOLOR, ColorToRGB(static_cast<unsigned>(o.MarkColor)));
                doc->ExecMshtml(IDM_BACKCOLOR, ColorToRGB(static_cast<unsigned>(o.MarkBgColor)));
                doc->ExecMshtml(IDM_CLEARSELECTION);
            }
        }
        VARIANT_BOOL confirm = 0;
        OleCheck(dlg->get_ConfirmAddNote(&confirm));
        // Not saved here: KeepModes saves the options as the function is left. LoadTree below
        // already uses the new DefFolder to walk to the note's folder.
        o.DefFolder = folder;
        o.ConfirmAddNote = confirm != 0;
        OleCheck(dlg->get_PrevFolder(&o.PrevFolder));
        OleCheck(dlg->get_PrevTitle(&o.PrevTitle));
        OleCheck(dlg->get_PrevBaseURL(&o.PrevBaseURL));
        LoadTree(true);
    });
}

void TfrmMain::AddDropped(const QPoint& point) {
    Guarded("TfrmMai.OnDragDrop", [&] {
        // Coordinates of zero or less mean that no place in the tree was hit. The folder then
        // stays empty and AddNote uses the default one.
        QTreeWidgetItem* item = point.x() > 0 && point.y() > 0 ? treeNotes->itemAt(point) : nullptr;
        if (item && !NodeOf(item).IsFolder) item = item->parent();
        const QString folder = item ? GetNodePath(item) : QString();
        AddNote(nkDropped, dropTarget_->HTML, QString(), dropTarget_->Title, dropTarget_->BaseURL, folder);
    });
}

bool TfrmMain::RunFolderDialog(bool fromCurrent, const QString& pageTitle) {
    const QString proposed = ProposedFolderName(pageTitle);
    // Saved for the dialog, over what is stored now, so nothing newer is lost.
    Opts().Load();
    Opts().Save();
    ComPtr<IRarezuvoAddFolderDlg> dlg = objects_.FolderDialog();
    if (!dlg) throw ComError(E_POINTER, QStringLiteral("No folders dialog object"));
    QTreeWidgetItem* at = Current();
    // A note cannot hold a folder, so the folder around it is proposed. With nothing selected,
    // GetNodePath(nullptr) gives the top level.
    if (at && !NodeOf(at).IsFolder) at = at->parent();
    OleCheck(dlg->put_Title(proposed));
    OleCheck(dlg->put_DefFolder(GetNodePath(at)));
    OleCheck(dlg->put_FolderToStore(StoreRoot()));
    OleCheck(dlg->put_AddFromCurrent(ToVariantBool(fromCurrent)));
    OleCheck(dlg->Show());
    VARIANT_BOOL success = 0;
    OleCheck(dlg->get_Success(&success));
    if (!success) return false;
    // Loaded again before DefFolder is set, so that options saved while the dialog was open are
    // not overwritten by older values.
    Opts().Load();
    // The object answers the folder chosen in Title.
    QString folder;
    OleCheck(dlg->get_Title(&folder));
    Opts().DefFolder = folder;
    Opts().Save();
    // The reload walks to the DefFolder saved just above, and WriteIndex then lists the tree as
    // reloaded. Both depend on this order.
    LoadTree(false);
    WriteIndex();
    return true;
}

void TfrmMain::AddFolder(bool fromCurrent) {
    Guarded(fromCurrent ? "TfrmMain.DoADdNewFolder" : "TfrmMain.actNewReportExecutre", [&] {
        Browser* browser = TheBrowser();
        BrowserDocument* doc = browser ? browser->Document() : nullptr;
        RunFolderDialog(fromCurrent, doc ? doc->Title() : QStringLiteral("Untitled"));
    });
}

void TfrmMain::ShowPrefs() {
    Guarded("TfrmMain.actShowPrefsExecute", [&] {
        Opts().Load();
        Opts().Save();
        ComPtr<IRarezuvoPrefs> prefs = objects_.Prefs();
        if (!prefs) throw ComError(E_POINTER, QStringLiteral("No preferences object"));
        OleCheck(prefs->Show(0));
        VARIANT_BOOL success = 0;
        OleCheck(prefs->get_Success(&success));
        if (!success) return;
        // The answers come back through the stored options. The store folder may be among them, so
        // the whole tree is read again.
        Opts().Load();
        LoadTree(false);
    });
}

// ---------------------------------------------------------------- editing

void TfrmMain::FollowFolder(const QString& oldPath, const QString& newPath) {
    // One record holds the store root, the old path and the new one. The window's own options
    // follow first, then the change is passed on. Delete sends the same record with an empty new
    // path.
    const QList<FolderChange> changes{{StoreRoot(), oldPath, newPath}};
    FollowFolders(Opts(), changes);
    TellStoreFolders(changes, this);
}

void TfrmMain::ReloadSoon() {
    // Several requests in a row lead to one reload: the first sets the flag and the rest return
    // here. The timer checks the flag again, because a LoadTree in the meantime has cleared it and
    // done the work.
    if (reloadPending_ || destroyed_) return;
    reloadPending_ = true;
    // Once the window has its turn: never in the middle of what it does.
    QTimer::singleShot(0, this, [this] {
        if (!reloadPending_ || destroyed_) return;
        Guarded("TfrmMain.ReloadSoon", [&] {
            Opts().Load();
            // Asked for when the timer runs, before LoadTree clears the tree, so a folder that is
            // open at that moment is opened again.
            QTreeWidgetItem* item = Current();
            LoadTree(item && item->isExpanded());
        });
    });
}

bool TfrmMain::StillThere(QTreeWidgetItem* item, const QString& outcome, const QString& caption) {
    const TMyNode& n = NodeOf(item);
    const QString path = n.IsFolder ? WithoutSlash(FolderDir(item)) : NoteFile(item);
    // As a reader reaches it: one reached through a link is no longer the store's.
    const bool there = !path.isEmpty() && InStoreAsRead(StoreRoot(), path, n.IsFolder);
    // The message and the reload are both only queued here, so item is still valid when the caller
    // gets its answer.
    if (!there) TellGone(n.IsFolder, ShownName(n), outcome, caption);
    return there;
}

void TfrmMain::TellGone(bool folder, const QString& name, const QString& outcome, const QString& caption) {
    Tell(GoneText(folder, name, outcome), caption);
    // The tree shows what is on disk.
    ReloadSoon();
}

bool TfrmMain::RenameFolder(QTreeWidgetItem* folder, const QString& text) {
    TMyNode& n = NodeOf(folder);
    if (!n.IsFolder || text == n.Name) return false;
    const QString root = StoreRoot();
    const QString oldPath = GetNodePath(folder);
    const QString parentPath = GetNodePath(folder->parent());
    const QString name = MakeValidFileName(text);
    // Every refusal gives its reason and returns false, which makes the itemChanged handler put
    // the old name back into the tree.
    const auto refuse = [&](const QString& why) {
        Tell(QStringLiteral("The folder \"%1\" could not be renamed \"%2\": %3.")
                 .arg(ShortForMessage(n.Name, 60), ShortForMessage(text.trimmed(), 60), why),
             QStringLiteral("Rename"));
        return false;
    };
    if (!StillThere(folder, QStringLiteral("it was not renamed"), QStringLiteral("Rename"))) return false;
    // The new name must stay a plain name inside the store.
    if (name.isEmpty()) return refuse(NameLeftEmptyText(text));
    if (!StorePath(root, Joined(parentPath, name))) return refuse(QStringLiteral("that name is not allowed for a folder"));
    // A folder must never vanish from the tree under its new name.
    if (const QString problem = FolderNameProblem(name); !problem.isEmpty()) return refuse(problem);
    const QString parentDir = FolderDir(folder->parent());
    const QString source = WithoutSlash(FolderDir(folder));
    if (parentDir.isEmpty() || source.isEmpty()) return refuse(QStringLiteral("it lies outside the notes store"));
    QString target, why;
    if (!MoveStoreFolder(root, source, parentDir + name, &target, &why)) return refuse(why);
    // The name is taken from the folder that was really made, which can differ from the one asked
    // for.
    n.Name = QFileInfo(target).fileName();
    const bool wasLoading = loading_;
    loading_ = true;
    folder->setText(0, n.Name);
    loading_ = wasLoading;
    UpdateLook(folder);
    // Called after n.Name has changed, because GetNodePath builds the new path from it. The old
    // path had to be taken at the start for the same reason.
    FollowFolder(oldPath, GetNodePath(folder));
    // The name typed is not always the name made: the user is told which it is.
    if (const QString made = FolderNameMadeText(text, n.Name); !made.isEmpty()) Tell(made, QStringLiteral("Rename"));
    return true;
}

void TfrmMain::ShowProps() {
    Guarded("TfrmMain.ActShowPropsExecute", [&] {
        QTreeWidgetItem* item = Current();
        if (!item) return;
        TMyNode& n = NodeOf(item);
        if (n.IsFolder) {
            // Only starts the edit in the tree. The typed name arrives later through itemChanged,
            // which calls RenameFolder.
            treeNotes->editItem(item, 0);
            return;
        }
        const QString root = StoreRoot();
        // The note is read as the store stands once what was cut short is put right.
        OpenStore(root);
        if (!StillThere(item, QStringLiteral("there is nothing to edit"), QStringLiteral("Note not edited"))) return;
        // Copies, because the tree can be reloaded while the dialog is open, which deletes the
        // item and n with it. After Show the code works with these and the dialog's answers alone.
        const QString oldFolder = GetNodePath(item->parent());
        const QString oldName = n.Name;
        const QString oldFileName = n.FileName;
        // An edit is saved as "<title>.html", found by its title: a note
        // whose file is named otherwise ("Report.HTML") takes that name as
        // the edit is saved, and only when no other note of its folder
        // could be taken for it.
        bool several = false;
        if (const QString found = NoteFileName(FolderDir(item->parent()), n.Name, &several);
            several || (!found.isEmpty() && found != n.FileName)) {
            // Shown "Report" with the file "Report.HTML": if the search finds that same file, the
            // edit goes on. If it finds "Report.html", saving would overwrite another note, so the
            // edit is refused and exact is true, which chooses the wording.
            const bool exact = found == n.Name + QStringLiteral(".html");
            Tell(QStringLiteral("The note \"%1\" cannot be edited: an edited note is saved as \"%2.html\", and %3. It is "
                                "left as it is.")
                     .arg(n.FileName, n.Name,
                          exact ? QStringLiteral("another note has that name")
                                : QStringLiteral("another note of its folder has that name in another case")),
                 QStringLiteral("Note not edited"));
            return;
        }
        const QString oldFile = NoteFile(item);
        NodeInfo info;
        const bool loaded = LoadNodeFromFile(root, oldFile, info, false);
        // An edit is saved over the note with the comments and date it was
        // given: a note that may not be written, or whose block was not
        // read, is left as it is.
        QString refused;
        if (IsReadOnlyFile(oldFile))
            refused = QStringLiteral("The note \"%1\" is read-only, so it cannot be edited. It is left as it is.")
                          .arg(oldName);
        else if (loaded && info.BlockUnreadable)
            refused = QStringLiteral("The information block of the note \"%1\" cannot be read (it is damaged, or longer "
                                     "than %2 MiB), so its comments and date would be lost. It is left as it is.")
                          .arg(oldName)
                          .arg(kInfoReadLimit / (1024 * 1024));
        if (!refused.isEmpty()) {
            Tell(refused, QStringLiteral("Note not edited"));
            return;
        }
        if (loaded) {
            // The file may have changed since the folder was read, so the node takes its present
            // values; the dialog gets them from there.
            n.Comments = info.Comments;
            n.Date = info.Date;
            n.OrigTitle = info.OrigTitle;
            n.URL = info.OrigURL;
        }
        QString html;
        // exists() follows a link and answers false when its target is missing. The second test
        // brings such an entry to the read below as well.
        if (QFile::exists(oldFile) || IsSymLink(oldFile)) {
            // The editor takes the whole note: one too large for it is left
            // as it is. Read from the store's root as every note is, never
            // through a link on the way.
            qint64 tooLarge = 0;
            if (const std::optional<QByteArray> read = ReadWholeNoteInStore(root, oldFile, &tooLarge)) {
                html = QString::fromUtf8(*read);
            } else if (tooLarge > 0) {
                Tell(QStringLiteral("The note \"%1\" cannot be edited: %2. It is left as it is.")
                         .arg(oldName, TooLargeText(tooLarge)),
                     QStringLiteral("Note not edited"));
                return;
            } else {
                LogError(QStringLiteral("TfrmMain.ActShowPropsExecute.1"));
            }
        }
        TOptions& o = Opts();
        o.Load();
        ComPtr<IJotnoteAddDlg> dlg = objects_.NoteDialog();
        if (!dlg) throw ComError(E_POINTER, QStringLiteral("No note dialog object"));
        OleCheck(dlg->put_NewNote(VARIANT_FALSE));
        OleCheck(dlg->put_Folder(oldFolder));
        OleCheck(dlg->put_BaseURL(n.URL));
        OleCheck(dlg->put_Title(n.Name));
        OleCheck(dlg->put_RefTitle(n.OrigTitle));
        OleCheck(dlg->put_PasteFromClipboard(VARIANT_FALSE));
        OleCheck(dlg->put_Comments(n.Comments));
        OleCheck(dlg->put_FolderToStore(root));
        OleCheck(dlg->put_CharSet(QString()));
        OleCheck(dlg->put_AutoEditOnAppend(VARIANT_TRUE));
        OleCheck(dlg->put_HTML(html));
        OleCheck(dlg->put_ShowMode(0));
        PutOptionValues(dlg.get(), o);
        OleCheck(dlg->Show());
        VARIANT_BOOL success = 0;
        OleCheck(dlg->get_Success(&success));
        // A cancelled edit changes no options. AddNote differs here: it keeps the mode values even
        // then.
        if (!success) return;
        // The dialog has saved the note with its info block (its date kept),
        // in one file; one saved under another name was moved there whole,
        // with its pictures.
        QString title, folder;
        OleCheck(dlg->get_Title(&title));
        OleCheck(dlg->get_Folder(&folder));
        // The same note: its title and folder kept, and its file named as an edit saves it.
        const bool same = folder == oldFolder && oldFileName == title + QStringLiteral(".html");
        // What others saved while the dialog was open stays; the dialog's values go on top.
        o.Load();
        VARIANT_BOOL b = 0;
        // The note's folder becomes the default, and that is where the reload at the end opens the
        // tree.
        o.DefFolder = folder;
        if (!Failed(dlg->get_ConfirmAddNote(&b))) o.ConfirmAddNote = b != 0;
        dlg->get_PrevFolder(&o.PrevFolder);
        dlg->get_PrevTitle(&o.PrevTitle);
        dlg->get_PrevBaseURL(&o.PrevBaseURL);
        TakeModes(dlg.get(), o);
        o.Save();
        // Kept as a new note (the note it opened had changed or gone meanwhile),
        // it may take the old name: the tree shows it all the same.
        if (!same || !FindNode(Joined(folder, title))) LoadTree(true);
    });
}

void TfrmMain::Delete() {
    Guarded("TfrmMain.actDeleteExecute", [&] {
        QTreeWidgetItem* item = Current();
        if (!item) return;
        const TMyNode& n = NodeOf(item);
        const QString root = StoreRoot();
        if (n.IsFolder) {
            const QString dir = FolderDir(item);
            // A folder that has gone is told, and control then passes to the end of the function,
            // which takes its node out of the tree as after a deletion.
            if (!InStoreAsRead(root, dir, true)) {
                TellGone(true, n.Name, QStringLiteral("nothing was deleted"), QStringLiteral("Delete"));
            } else {
                const ConfirmDelete ask = [this](const QString& text, const QString& caption) {
                    return Ask(text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
                };
                QStringList problems;
                QString refused;
                const QString path = GetNodePath(item);
                const bool deleted = DoDeleteFolder(Opts().ConfirmDelFolder, root, path, ask, &problems, &refused);
                // Asked of the disk and not of the result, so other windows hear of the folder's
                // end in either case. The empty third value stands for deleted.
                if (!IsDirectory(dir)) TellStoreFolders({{root, path, QString()}}, this);
                if (!deleted) {
                    if (problems.isEmpty()) return;  // the answer was No
                    // A refusal with a reason of its own is told as such, and the tree stays
                    // unchanged. Without one, part of the content may be gone, so the node is
                    // brought in line with the disk below.
                    if (!refused.isEmpty()) {
                        Tell(QStringLiteral("The folder \"%1\" could not be deleted: %2.").arg(ShortForMessage(n.Name, 60), refused),
                             QStringLiteral("Delete"));
                        return;
                    }
                    Tell(DeleteFailureText(QStringLiteral("The folder \"%1\"").arg(n.Name), dir, problems),
                         QStringLiteral("Delete"));
                    // The tree shows what is on disk.
                    auto* folder = static_cast<NodeItem*>(item);
                    if (IsDirectory(dir)) {
                        // Marked unread, so a closed folder is read again when next opened; an
                        // open one is read at once. The children of a closed folder are dropped,
                        // as they may stand for files that are gone.
                        folder->loaded = false;
                        if (item->isExpanded()) LoadSubTree(item, true);
                        else qDeleteAll(item->takeChildren());
                        UpdateChildIndicator(item);
                    } else {
                        QTreeWidgetItem* parent = item->parent();
                        delete item;
                        if (parent) UpdateChildIndicator(parent);
                    }
                    WriteIndex();
                    return;
                }
            }
        } else {
            // Named as the tree shows it: "x.HTML" beside "x" is asked for as such.
            if (Opts().ConfirmDelNote &&
                Ask(QStringLiteral("Are you sure to delete note \n\"%1\"?").arg(ShownName(n)), QStringLiteral("Delete"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
                return;
            const QString dir = FolderDir(item->parent());
            const QString file = NoteFile(item);
            if (dir.isEmpty() || file.isEmpty()) return;
            const NoteDeleteResult r = DeleteNoteFiles(root, dir, QFileInfo(file).fileName());
            // Deletion has four ends that are told. Only a note that could not be deleted keeps
            // its node, by returning; a note already gone, or one whose pictures partly remain,
            // loses it below.
            if (!r.WasThere) {
                Tell(QStringLiteral("The note \"%1\" is no longer there (its file \"%2\" was moved or deleted "
                                    "meanwhile), so nothing was deleted.")
                         .arg(n.Name, QFileInfo(file).fileName()),
                     QStringLiteral("Delete"));
            } else if (!r.Deleted) {
                Tell(QStringLiteral("The note \"%1\" could not be deleted: %2.").arg(n.Name, r.Why), QStringLiteral("Delete"));
                return;
            } else if (!r.PicturesLeft.isEmpty()) {
                Tell(DeleteFailureText(QStringLiteral("The note \"%1\" was deleted; its pictures folder").arg(n.Name),
                                       r.Pictures, r.PicturesLeft),
                     QStringLiteral("Delete"));
            } else if (!r.Kept.isEmpty()) {
                Tell(QStringLiteral("The note \"%1\" and its pictures were deleted. Its pictures folder \"%2\" was kept, "
                                    "with what it holds that is not the note's:\n\n%3")
                         .arg(n.Name, QFileInfo(r.Pictures).fileName(), SomeLines(r.Kept)),
                     QStringLiteral("Delete"));
            }
        }
        // The parent is fetched first, since item cannot be used after the delete. n refers into
        // the same item and ends with it. The index is written last, from the tree without the
        // node.
        QTreeWidgetItem* parent = item->parent();
        delete item;
        if (parent) UpdateChildIndicator(parent);
        WriteIndex();
    });
}

// ---------------------------------------------------------------- moving

bool TfrmMain::MoveNodes(const QList<QTreeWidgetItem*>& nodes, QTreeWidgetItem* target) {
    bool all = true;
    // A drop on a note means its folder, and a drop on empty space means the top level.
    if (target && !NodeOf(target).IsFolder) target = target->parent();
    const QString into = target ? QStringLiteral("\"%1\"").arg(GetNodePath(target)) : QStringLiteral("the top level");
    // What was not moved, and what was moved but left something beside it.
    QStringList failures, moves;
    for (QTreeWidgetItem* node : nodes) {
        // The description is made before the move: MoveNode may rename the node, or delete it when
        // the target folder has not been read.
        const QString what = QStringLiteral("%1 \"%2\"")
                                 .arg(NodeOf(node).IsFolder ? QStringLiteral("The folder") : QStringLiteral("The note"),
                                      GetNodePath(node));
        bool ok = false, ran = false, moved = false;
        QString why;
        // Each node is guarded by itself, so an error in one does not keep the rest from being
        // moved. ran stays false if the body was cut short, which gives the user a reason even
        // when none was set.
        Guarded("TfrmMain.treeNOtesDragDrop", [&] {
            ok = MoveNode(node, target, why, moved);
            ran = true;
        });
        if (!ran && why.isEmpty()) why = QStringLiteral("an unexpected error, written to the log");
        // A node that did not move and has no reason, such as one dropped on the folder it is
        // already in, is passed over in silence.
        if (!why.isEmpty()) {
            if (moved) moves << QStringLiteral("%1 was moved to %2: %3.").arg(what, into, why);
            else failures << QStringLiteral("%1 to %2: %3.").arg(what, into, why);
        }
        all = all && ok;
    }
    if (!failures.isEmpty())
        Tell(QStringLiteral("Not everything could be moved:\n\n") + SomeLines(failures + moves), QStringLiteral("Move"));
    else if (!moves.isEmpty())
        Tell(SomeLines(moves), QStringLiteral("Move"));
    return all;
}

// Moves one node on disk and then in the tree. The answer is true only when everything went over.
// moved tells whether the node left its place: with it set, why describes what stayed behind, and
// without it why the move failed. After a move, node may have been deleted.
bool TfrmMain::MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, QString& why, bool& moved) {
    TMyNode& n = NodeOf(node);
    QTreeWidgetItem* oldParent = node->parent();
    if (target == oldParent) return false;
    const QString targetDir = FolderDir(target);
    if (targetDir.isEmpty()) {
        why = QStringLiteral("the folder lies outside the notes store");
        return false;
    }
    bool whole = true;
    if (n.IsFolder) {
        // Climbs from the target to the top. Dropping "Trips" on "Trips\Rome" meets "Trips" on the
        // way up and is refused.
        for (QTreeWidgetItem* t = target; t; t = t->parent())
            if (t == node) {
                why = QStringLiteral("a folder cannot go into itself");
                return false;
            }
        const QString source = WithoutSlash(FolderDir(node));
        if (source.isEmpty()) {
            why = QStringLiteral("the folder lies outside the notes store");
            return false;
        }
        QString dest;
        if (!MoveStoreFolder(StoreRoot(), source, targetDir + n.Name, &dest, &why)) return false;
        if (dest == source) return false;
        // Taken before n.Name changes. The new path is put together by hand below, because the
        // node still hangs under its old parent and GetNodePath would give the wrong folder.
        const QString oldPath = GetNodePath(node);
        n.Name = QFileInfo(dest).fileName();
        FollowFolder(oldPath, Joined(GetNodePath(target), n.Name));
    } else {
        if (!target) {
            why = QStringLiteral("a note is always kept in a folder");
            return false;
        }
        const QString source = NoteFile(node);
        // exists() answers false for a link whose target is missing, so links are tested
        // separately: such an entry is still there to be moved.
        if (source.isEmpty() || !(QFileInfo::exists(source) || IsSymLink(source))) {
            why = QStringLiteral("its file is no longer there");
            return false;
        }
        const NoteMoveResult result = MoveNoteFiles(StoreRoot(), FolderDir(oldParent), QFileInfo(source).fileName(), targetDir);
        why = result.Why;
        if (!result.Moved) return false;
        // A note can be moved and still bring a reason, for something that stayed behind. The tree
        // then shows the move, but the answer is false.
        whole = result.Why.isEmpty();
        // Its old file kept as well (its writers could not be told): shown where it is.
        if (!result.KeptOld.isEmpty()) {
            TMyNode kept = n;
            kept.FileName = result.KeptOld;
            AddChild(oldParent, kept);
        }
        // The note can arrive under another name, so both its title and its file name are taken
        // from the result.
        n.Name = result.NewName;
        n.FileName = result.NewFileName;
    }
    moved = true;
    const bool wasLoading = loading_;
    loading_ = true;
    QTreeWidgetItem* from = oldParent ? oldParent : treeNotes->invisibleRootItem();
    // Detached before it is added elsewhere, since an item can have one parent only. loading_
    // keeps the change of text and selection from being taken for the user's.
    from->removeChild(node);
    auto* into = static_cast<NodeItem*>(target);
    if (!into || into->loaded) {
        (into ? static_cast<QTreeWidgetItem*>(into) : treeNotes->invisibleRootItem())->addChild(node);
        node->setText(0, ShownName(n));
        UpdateLook(node);
    } else {
        delete node;  // shown when its new folder is first opened
    }
    if (into) UpdateChildIndicator(into);
    // The old folder may have lost its last child and with it its arrow. A folder from the top
    // level has no old parent to update.
    if (oldParent) UpdateChildIndicator(oldParent);
    loading_ = wasLoading;
    return whole;
}

// ---------------------------------------------------------------- reports and mail

QString TfrmMain::MakeReport(const QString& Name, const QString& Path, bool Open) {
    // Declared outside the guarded body, so every early end, cancelling and errors included,
    // returns an empty string. Send takes that as nothing to mail.
    QString result;
    // The steps let events run, and the bar can close the organizer in one:
    // after each, nothing of the window is touched unless it is still there.
    QPointer<TfrmMain> self(this);
    Guarded("TfrmMain.MakeReport", [&] {
        const QString folder = Path.isEmpty() ? QString() : FolderPath(StoreRoot(), Path).value_or(QString());
        if (folder.isEmpty()) return;
        if (!InStoreAsRead(StoreRoot(), folder, true)) {
            TellGone(true, Name, QStringLiteral("no report of it was made"), QStringLiteral("Report"));
            return;
        }
        // Without its template no report can be made: the data is missing.
        if (InstalledReportTemplate(Opts().AppPath, Opts().SimpleReportDefTemplate).isEmpty()) {
            Tell(NotInstalledText(Opts().AppPath + QStringLiteral("Templates/Simple.html"),
                                  QStringLiteral("no report of \"%1\" was made").arg(ShortForMessage(Name, 60))),
                 QStringLiteral("Report"));
            return;
        }
        auto splash = CreateSplashForm(QStringLiteral("Generating report..."),
                                       QStringLiteral("Generating report... \nPlease, wait...."), this);
        TRepGenerator report;
        report.WordsLimit = 0;
        report.WordsLimit2 = 0;
        report.PlainText = false;
        report.KeepImages = true;
        FolderReportProgress progress;
        progress.SetMax = [&](int n) { splash->SetMax(n); };
        // Asked before each step. A false answer, after Cancel or when the window is gone, stops
        // the report.
        progress.Next = [&] { return splash->NextStepAllowed() && self; };
        progress.Stepped = [&] { splash->StepIt(); };
        const FolderReport made = MakeFolderReport(report, StoreRoot(), folder, Name, Opts().AppPath,
                                                   Opts().SimpleReportDefTemplate, progress);
        if (!self || splash->Cancelled()) return;
        result = made.File;
        splash->Finish();
        splash.reset();
        // Told before the check of Open, so a report made for mailing also names the entries it
        // lacks.
        TellOnce(folder, made.LeftOut, Told::NotInReport);
        if (!Open || result.isEmpty()) return;
        if (Browser* browser = TheBrowser())
            browser->Navigate(QUrl::fromLocalFile(result).toString(), 0,
                              Opts().ShowSnippetInBrowserWindow ? QString() : QStringLiteral("_new"));
        else
            FireURL(result);
    });
    return result;
}

void TfrmMain::Send() {
    Guarded("frmMain.actSendExecute", [&] {
        QTreeWidgetItem* item = Current();
        if (!item) return;
        TOptions& o = Opts();
        const TMyNode& n = NodeOf(item);
        const QDateTime now = QDateTime::currentDateTime();
        QString file, body;
        if (n.IsFolder) {
            // A folder is mailed as its report, made but not opened. An empty answer means that it
            // failed or was cancelled, and the send ends there.
            file = MakeReport(n.Name, GetNodePath(item), false);
            if (file.isEmpty()) return;
            if (o.SendAsAttach)
                body = QStringLiteral("Title: %1").arg(n.Name) + QStringLiteral("\r\n") +
                       QStringLiteral("Created on %1").arg(DateText(now));
        } else {
            if (!StillThere(item, QStringLiteral("nothing was sent"), QStringLiteral("Send"))) return;
            const QString note = NoteFile(item);
            if (note.isEmpty()) return;
            // The mail program reads a copy, made from the note's folder
            // without following a link, as a report is: the note itself it
            // would read through any link on the way.
            QString why;
            file = NoteCopyToSend(StoreRoot(), note, &why);
            if (file.isEmpty()) {
                Tell(QStringLiteral("The note \"%1\" could not be sent: %2.").arg(n.Name, why), QStringLiteral("Send"));
                return;
            }
            if (o.SendAsAttach) {
                body = QStringLiteral("Title:\n %1").arg(n.Name) + QStringLiteral("\r\n") +
                       QStringLiteral("Original URL:\n%1").arg(n.URL) + QStringLiteral("\r\n");
                if (!n.OrigTitle.isEmpty())
                    body += QStringLiteral("Original title:\n%1").arg(n.OrigTitle) + QStringLiteral("\r\n");
                body += QStringLiteral("Date:\n%1").arg(DateText(n.Date));
            }
        }
        // The compose window takes no sender: the address is asked for only
        // when the message is kept as a file, whose From line needs it.
        LetterPrompts letter = prompts_.Letter;
        letter.MessageFile.CompleteSender = [this](MailMessage& message) {
            if (!AskSenderAddress()) return false;
            // Read from the options after AskSenderAddress, which may have just loaded the address
            // the user entered in the preferences.
            message.FromAddress = Opts().FromEmail.trimmed();
            message.FromName = Opts().FromName;
            return true;
        };
        // The "@" stands for an address still to be typed. TMapiControl counts it as a recipient,
        // so the compose tool starts, but keeps it off the command line.
        SendLetter(o.FromEmail, o.FromName, QStringLiteral("@"), file, body, n.Name, letter);
    });
}

bool TfrmMain::AskSenderAddress() {
    TOptions& o = Opts();
    o.Load();
    // Goes round until there is an address or the user declines. Blanks alone count as none, and
    // leaving the preferences without an address brings the question again.
    while (o.FromEmail.trimmed().isEmpty()) {
        if (Ask(QStringLiteral("You have to enter your e-mail address to be used for replies.\r\nWould you like to "
                               "enter it now?"),
                QStringLiteral("E-mail"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
            return false;
        o.Save();
        ComPtr<IRarezuvoPrefs> prefs = objects_.Prefs();
        if (!prefs) throw ComError(E_POINTER, QStringLiteral("No preferences object"));
        OleCheck(prefs->Show(4));
        VARIANT_BOOL success = 0;
        OleCheck(prefs->get_Success(&success));
        // The preferences keep the address in the options.
        if (success) o.Load();
    }
    return true;
}

void TfrmMain::Refresh() {
    Guarded("TfrmMain.actRefreshExecute", [&] {
        QTreeWidgetItem* item = Current();
        // The state of the current item is read before LoadTree clears the tree, so a folder that
        // was open is opened again.
        LoadTree(item && item->isExpanded());
    });
}

void TfrmMain::FormDestroy() {
    if (destroyed_) return;
    // Set before anything else, so that a reload or block writing still waiting on a timer finds
    // it and does nothing. A second call returns above.
    destroyed_ = true;
    Guarded("TfrmMain.FormDestroy", [&] {
        treeNotes->clear();
        QCoreApplication::processEvents();
        QThread::msleep(1);
        // From here on a drop on the window no longer queues an AddDropped. Events are let through
        // once more afterwards, for what was queued before.
        dropTarget_->OnDrop = nullptr;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    });
}

void RefreshOrganizers(bool expandDefault) {
    // Each window goes to the default folder of its own options. One that is just reading a folder
    // puts its reload off until that is done.
    ForEachOrganizer([expandDefault](TfrmMain& organizer) { organizer.LoadTree(expandDefault); });
}

}  // namespace jotband
