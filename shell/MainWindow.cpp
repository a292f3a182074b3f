/*
 * Builds the program's main window and keeps track of the tax documents open in it. A page stack
 * shows either the HTML start page or the MDI area, and children_ and active_ record which
 * document windows count as open and which one is current. Openings shown here pass through
 * NewDocumentWindow, which first runs any start-up work handed to DeferStartup and refuses to go
 * on if that failed. Closings come back through the Closing and Destroying signals, which update
 * children_, pick the next active window, rebind the engine and bring back the start page after
 * the last one. An application-wide event filter and the focus signal keep the edit commands tied
 * to the field last worked in.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/BM2001Cons.h"
#include "pages/formrec.h"
#include "rtl/SysUtils.h"
#include "shell/EngineLink.h"
#include "shell/HelpWindow.h"
#include "shell/RecentFiles.h"
#include "shell/ToolGlyphs.h"
#include "shell/childwin.h"
#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/ImageStore.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"

// The constructor does not set this. The destructor clears it, but only when it still points at
// the window being destroyed.
TMainForm* MainForm = nullptr;

namespace {
const QString kProgramTitle = "Brenmor 2002";
}

TMainForm::TMainForm() : TMainForm(TOptions{}) {}

// The order matters: the tool bar, pages and status line must exist before the layout can take
// them, and FrameViewer1 must exist before the application-wide filter goes in, because
// eventFilter uses it on the events it sees. FormLayouts starts out as an empty list, which
// LoadFormLayouts fills later.
TMainForm::TMainForm(const TOptions& Options)
    : FormLayouts(std::make_unique<TFormIRFormList>()), recent_(std::make_unique<TRecentFiles>(Options.RecentFilesStore)) {
    setObjectName("MainForm");
    setWindowTitle(kProgramTitle);
    ShowAddItemWarning = true;
    PrintAborted = false;
    SetTheme();
    theme::SetColors(this, ColorFromTColor(clWhite), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildToolBar();
    pages_ = new QStackedWidget(central);
    FrameViewer1 = new THtmlView(pages_);
    FrameViewer1->setObjectName("FrameViewer1");
    FrameViewer1->setFrameShape(QFrame::NoFrame);
    FrameViewer1->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter
    // would see no hovering over the pictures. The viewport is the widget that receives the moves,
    // so it needs the setting and the filter itself.
    FrameViewer1->setMouseTracking(true);
    FrameViewer1->viewport()->setMouseTracking(true);
    FrameViewer1->viewport()->installEventFilter(this);
    connect(FrameViewer1, &THtmlView::HotSpotClick, this, &TMainForm::StartPageLink);
    MdiArea = new QMdiArea(pages_);
    MdiArea->setObjectName("MdiArea");
    MdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* Sub) {
        // Only a change to another document window counts; the application
        // losing the focus leaves the active window as it is.
        if (!Sub) return;
        auto* child = qobject_cast<TMDIChild*>(Sub->widget());
        // ChildClosing takes a window out of children_ while its sub-window is still in the area,
        // so this membership test keeps a closing window from becoming active again.
        if (child && std::find(children_.begin(), children_.end(), child) != children_.end()) ActivateChild(child);
    });
    pages_->addWidget(FrameViewer1);
    pages_->addWidget(MdiArea);
    layout->addWidget(vpToolBar);
    layout->addWidget(pages_, 1);
    BuildStatusLine();
    layout->addWidget(vpStatusLine);
    BuildMenus();

    // The folder name is simply appended, so AppFolder has to end in a separator already.
    HTMLFolder = AppFolder + "HTML/";
    FrameViewer1->LoadFromFile(FileNameToQ(HTMLFolder) + "startup.html");

    // F1: help on the main window's screen; F2, anywhere, the tax guide; F3 does nothing.
    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &TMainForm::ContextHelp);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this, this, &TMainForm::TaxGuide);
    f2->setContext(Qt::ApplicationShortcut);
    // The empty handler still claims the key, so F3 is used up here instead of reaching the
    // focused field.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, [] {});
    f3->setContext(Qt::ApplicationShortcut);

    // The clipboard can change through another program, without any event in this window, so its
    // own signal has to trigger the refresh.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TMainForm::UpdateCommands);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
        // The menu bar takes the focus while it is worked from the keyboard;
        // the edit commands stay with the field it took it from.
        if (!qobject_cast<QMenuBar*>(Now) && !qobject_cast<QMenu*>(Now)) {
            // Now is null when the focus leaves the application. Both casts then give null too, so
            // the test passes and editFocus_ is cleared rather than left at the old field.
            editFocus_ = Now;
            FollowSelection(Now);
        }
        UpdateCommands();
    });
    resize(1000, 720);
    UpdateCommands();
}

TMainForm::~TMainForm() {
    // No command refresh or activation while the window comes apart.
    qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(selection_);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    disconnect(MdiArea, nullptr, this, nullptr);
    // Windows still open go before the main window's parts they refer to.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        // The sub-window is deleted directly, so a close during its destruction must not schedule
        // a second deletion. subWindowList returns its own list, which the deletions do not
        // shorten under the loop.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        delete sub;
    }
    // The global pointer refers to the list this window owns. It is withdrawn before the member
    // frees that list, and left alone if another list has been set meanwhile.
    if (::FormLayouts() == FormLayouts.get()) SetFormLayouts(nullptr);
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::SetTheme() {
    DefaultFontName = "Verdana";
    DefaultFontColor = clPurple;
    EntryTextColor = 0x000080;
    BackgroundColor = clWhite;
    EntryFieldColor = clWhite;
}

// Throws EStartupError unless the file exists and can be opened for reading; the contents are not
// looked at. For the What text "form layout file" and a path ending in irforms.frm the message
// begins: The form layout file "irforms.frm" was not found. The file is closed again when f goes
// out of scope.
void RequireStartupFile(const QString& File, const QString& What) {
    // Both values go into one arg call, which replaces the markers in a single pass, so a percent
    // sign in the file name is not taken for a marker.
    const QString named = QString("The %1 \"%2\"").arg(What, QFileInfo(File).fileName());
    QFile f(File);
    if (!f.exists())
        throw EStartupError(
            QString("%1 was not found:\n%2\n\nBrenmor 2002 cannot start without it.").arg(named, File).toStdString());
    if (!f.open(QIODevice::ReadOnly))
        throw EStartupError(QString("%1 cannot be read:\n%2\n%3\n\nBrenmor 2002 cannot start without it.")
                                .arg(named, File, f.errorString())
                                .toStdString());
}

// Usable on its own as an early test, since it neither fills FormLayouts nor touches the global
// pointer.
void TMainForm::CheckFormLayoutsFile() const {
    RequireStartupFile(FileNameToQ(AppFolder) + "irforms.frm", "form layout file");
}

// Reads the layouts into the list this window owns and publishes that list globally only once the
// whole file has been read. Whatever the reader throws is turned into an EStartupError naming the
// file and the line.
void TMainForm::LoadFormLayouts() {
    CheckFormLayoutsFile();
    const QString file = FileNameToQ(AppFolder) + "irforms.frm";
    // Handed to the reader by address and declared outside the try block, so that the handler can
    // still report the value it held at the failure.
    int line = 0;
    try {
        ::LoadFormLayouts(FileNameFromQ(file), *FormLayouts, &line);
    } catch (const std::exception& e) {
        // A list that is only partly filled must not be reachable through the global pointer.
        SetFormLayouts(nullptr);
        throw EStartupError(QString("The form layout file \"irforms.frm\" is damaged:\n%1\nline %2: %3\n\n"
                                    "Brenmor 2002 cannot start without it.")
                                .arg(file)
                                .arg(line)
                                .arg(ErrorText(e))
                                .toStdString());
    }
    SetFormLayouts(FormLayouts.get());
}

void TMainForm::BuildToolBar() {
    vpToolBar = new TKesPanel(this);
    vpToolBar->setObjectName("vpToolBar");
    vpToolBar->SetColor(ColorFromTColor(theme::DialogPanelColor));
    vpToolBar->SetBitMap(frmImageStore().imgMiniCalcTitle);
    vpToolBar->setFixedHeight(40);
    auto* bar = new QHBoxLayout(vpToolBar);
    bar->setContentsMargins(6, 3, 6, 3);
    bar->setSpacing(2);
    // Each call appends its button to the layout, so the order of the calls below is the order on
    // screen from left to right.
    auto button = [&](const char* Name, const char* Glyph, const QString& Hint) {
        auto* b = new QToolButton(vpToolBar);
        b->setObjectName(Name);
        b->setIcon(ToolGlyph(Glyph));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(true);
        // The tool bar never takes the focus from the field it edits.
        b->setFocusPolicy(Qt::NoFocus);
        SetHint(b, Hint);
        bar->addWidget(b);
        return b;
    };
    vrFileNew = button("vrFileNew", "new", "Click here to create a new tax document|Click here to create a new tax document");
    vrFileOpen = button("vrFileOpen", "open",
                        "Click here to open an existing tax document|Click here to open an existing tax document");
    vrFileSave = button("vrFileSave", "save",
                        "Click here to save the current tax document|Click here to save the current tax document");
    vrFilePrint = button("vrFilePrint", "print", "Click here to print the current form(s)|Click here to print the current form(s)");
    bar->addSpacing(10);
    vrEditCut = button("vrEditCut", "cut", "Cut to clipboard|Cut to clipboard");
    vrEditCopy = button("vrEditCopy", "copy", "Copy to clipboard|Copy to clipboard");
    vrEditPaste = button("vrEditPaste", "paste", "Paste from clipboard|Paste from clipboard");
    bar->addSpacing(10);
    vrNavigator = button("vrNavigator", "navigator", "Toggle navigator on/off|Toggle navigator on/off");
    vrHelp = button("vrHelp", "help", "Click here for help");
    vrTaxGuide = button("vrTaxGuide", "guide", "Click here for the tax guide|Click here for the tax guide");
    // The stretch takes up the spare width and so pushes the logo to the right-hand edge.
    bar->addStretch();
    auto* logo = new QLabel("Brenmor 2002", vpToolBar);
    logo->setObjectName("imgLogo");
    logo->setFont(theme::DefaultFont(12, true));
    // palette() gives a read-only reference, so the colour is changed in a copy and the copy set
    // back.
    QPalette lp = logo->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    logo->setPalette(lp);
    bar->addWidget(logo);

    // Apart from ToggleNavigator, these slots also serve the menu items made in BuildMenus, so a
    // change to one of them affects both ways in.
    connect(vrFileNew, &QAbstractButton::clicked, this, &TMainForm::FileNew);
    connect(vrFileOpen, &QAbstractButton::clicked, this, &TMainForm::FileOpen);
    connect(vrFileSave, &QAbstractButton::clicked, this, &TMainForm::FileSave);
    connect(vrFilePrint, &QAbstractButton::clicked, this, &TMainForm::FilePrint);
    connect(vrEditCut, &QAbstractButton::clicked, this, &TMainForm::EditCut);
    connect(vrEditCopy, &QAbstractButton::clicked, this, &TMainForm::EditCopy);
    connect(vrEditPaste, &QAbstractButton::clicked, this, &TMainForm::EditPaste);
    connect(vrNavigator, &QAbstractButton::clicked, this, &TMainForm::ToggleNavigator);
    connect(vrHelp, &QAbstractButton::clicked, this, &TMainForm::HelpContents);
    connect(vrTaxGuide, &QAbstractButton::clicked, this, &TMainForm::TaxGuide);
}

void TMainForm::BuildStatusLine() {
    vpStatusLine = new TKesPanel(this);
    vpStatusLine->setObjectName("vpStatusLine");
    vpStatusLine->SetColor(ColorFromTColor(theme::DialogPanelColor));
    vpStatusLine->SetBitMap(frmImageStore().imgInverseTitleBar);
    vpStatusLine->setFixedHeight(24);
    StatusLineText = new QLabel(vpStatusLine);
    StatusLineText->setObjectName("StatusLineText");
    // Its bold font comes with its first text (ShowStatus): the empty line
    // the window opens with needs none.
    QPalette p = StatusLineText->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    StatusLineText->setPalette(p);
    auto* line = new QHBoxLayout(vpStatusLine);
    line->setContentsMargins(4, 0, 4, 0);
    // The blank label indents the text. The stretch factor of 1 gives StatusLineText the rest of
    // the width, so long tips have room.
    line->addWidget(new QLabel("     ", vpStatusLine));
    line->addWidget(StatusLineText, 1);
}

// The bold font is set once, with the first text that is not empty, and statusFont_ stops it from
// being set again. An empty text clears the line, which is how a tip disappears when the pointer
// leaves a menu item.
void TMainForm::ShowStatus(const QString& Text) {
    if (!Text.isEmpty() && !statusFont_) {
        StatusLineText->setFont(theme::DefaultFont(9, true));
        statusFont_ = true;
    }
    StatusLineText->setText(Text);
}

void TMainForm::BuildMenus() {
    // Slot is a generic parameter so that both member functions and lambdas fit. The hint holds a
    // short and a long form divided by a bar: "Close|Close current file" gives the tool tip
    // "Close" and the status tip "Close current file". The status tip reaches the status line
    // through event().
    auto item = [this](QMenu* Menu, const QString& Caption, const QString& Hint, auto Slot,
                       QKeySequence Key = QKeySequence()) {
        QAction* a = Menu->addAction(Caption);
        a->setToolTip(GetShortHint(Hint));
        a->setStatusTip(GetLongHint(Hint));
        if (!Key.isEmpty()) a->setShortcut(Key);
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };

    FileMenu = menuBar()->addMenu("&File");
    FileMenu->menuAction()->setStatusTip("File related commands");
    FileNewItem = item(FileMenu, "&New", "New|Create a new file", &TMainForm::FileNew, QKeySequence("Ctrl+N"));
    FileOpenItem = item(FileMenu, "&Open", "Open|Open a file", &TMainForm::FileOpen, QKeySequence("Ctrl+O"));
    FileCloseItem = item(FileMenu, "&Close", "Close|Close current file", &TMainForm::FileClose);
    FileSaveItem = item(FileMenu, "&Save", "Save|Save current file", &TMainForm::FileSave, QKeySequence("Ctrl+S"));
    FileSaveAsItem = item(FileMenu, "Save &As...", "Save As|Save current file with different name", &TMainForm::FileSaveAs);
    FileMenu->addSeparator();
    FilePrintSetupItem = item(FileMenu, "Print set&up", "Print setup", &TMainForm::FilePrintSetup);
    FilePrintItem = item(FileMenu, "&Print...", "Print", &TMainForm::FilePrint);
    PrintTaxReturnFormsItem =
        item(FileMenu, "Print &tax return forms...", "Print tax return forms", &TMainForm::PrintActiveReturnForms);
    FileMenu->addSeparator();
    ExportTextItem = item(FileMenu, "&Export as text...", "Export as text|Export the tax document as a text file",
                          &TMainForm::ExportToASCII);
    ExportXMLItem =
        item(FileMenu, "Save as X&ML...", "Save as XML|Save the tax document as an XML file", &TMainForm::SaveAsXML);
    // This separator is permanent. RebuildRecentMenu puts its entries between it and Exit, using
    // FileExitItem as the anchor, so Exit has to stay below it.
    recentSeparator_ = FileMenu->addSeparator();
    // Exit goes through close(), so closeEvent asks the document windows just as it does for the
    // window's own close button.
    FileExitItem = item(FileMenu, "E&xit", "Exit|Exit application", &TMainForm::close);
    // The recently used files are read, and listed, when the menu first opens.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] {
        // Once listed, the entries are kept up to date by AddRecentFile, which rebuilds them
        // itself, so later openings need no new reading.
        if (!recentListed_) RebuildRecentMenu();
    });

    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->menuAction()->setStatusTip("Edit commands");
    EditCutItem = item(edit, "Cu&t", "Cut|Cuts the selection and puts it on the Clipboard", &TMainForm::EditCut,
                       QKeySequence("Ctrl+X"));
    EditCopyItem = item(edit, "&Copy", "Copy|Copies the selection and puts it on the Clipboard",
                        &TMainForm::EditCopy, QKeySequence("Ctrl+C"));
    EditPasteItem = item(edit, "&Paste", "Paste|Inserts Clipboard contents", &TMainForm::EditPaste,
                         QKeySequence("Ctrl+V"));
    // The fields handle their own keys; the shortcuts only label the items.
    for (QAction* a : {EditCutItem, EditCopyItem, EditPasteItem}) a->setShortcutContext(Qt::WidgetShortcut);
    connect(edit, &QMenu::aboutToShow, this, &TMainForm::Edit1Click);

    WindowMenu = menuBar()->addMenu("&Window");
    WindowMenu->menuAction()->setStatusTip("Window related commands");
    WindowCascadeItem = item(WindowMenu, "&Cascade", "Cascade", [this] { MdiArea->cascadeSubWindows(); });
    WindowTileHorizontalItem =
        item(WindowMenu, "Tile &Horizontally", "Tile Horizontally", [this] { WindowTile(Qt::Horizontal); });
    WindowTileVerticalItem =
        item(WindowMenu, "Tile &Vertically", "Tile Vertically", [this] { WindowTile(Qt::Vertical); });
    WindowArrangeAllItem = item(WindowMenu, "&Arrange All", "Arrange All", &TMainForm::WindowArrangeAll);
    // Titles, the set of windows and the active one can all change between two openings, so the
    // list is made afresh each time.
    connect(WindowMenu, &QMenu::aboutToShow, this, &TMainForm::RebuildWindowMenu);

    QMenu* help = menuBar()->addMenu("&Help");
    help->menuAction()->setStatusTip("Help topics");
    HelpAboutItem =
        item(help, "&About...", "About|Displays program information, version number, and copyright", &TMainForm::ShowAbout);
    HelpContentsItem = item(help, "Contents", "Contents", &TMainForm::HelpContents);
    HelpTaxGuideItem = item(help, "Tax Guide", "Tax Guide", &TMainForm::TaxGuide);

    // This popup is not part of the menu bar. Its items call the same slots as the menus but carry
    // no shortcuts, so no key is claimed twice.
    pmControls = new QMenu(this);
    pmControls->setObjectName("pmControls");
    PopupCut = item(pmControls, "Cu&t", "Cut", &TMainForm::EditCut);
    PopupCopy = item(pmControls, "&Copy", "Copy", &TMainForm::EditCopy);
    PopupPaste = item(pmControls, "&Paste", "Paste", &TMainForm::EditPaste);
    pmControls->addSeparator();
    PopupContextHelp = item(pmControls, "&Context help", "Context help", &TMainForm::ContextHelp);
    PopupTaxGuide = item(pmControls, "Tax &guide", "Tax guide", &TMainForm::TaxGuide);
}

// Throws away the earlier entries and lists the store's files again. With two files the end of the
// menu reads: separator, file 1, file 2, separator, Exit. With none, only the permanent separator
// stands above Exit.
void TMainForm::RebuildRecentMenu() {
    recentListed_ = true;
    for (QAction* a : recentItems_) {
        FileMenu->removeAction(a);
        // Deletion waits for the event loop, so that an action whose triggered signal is still
        // being handled is not destroyed under it.
        a->deleteLater();
    }
    recentItems_.clear();
    const QStringList files = recent_->Items();
    int n = 0;
    for (const QString& f : files) {
        // The ampersand makes the number the access key: the second file appears as "2" followed
        // by its path, and pressing 2 in the open menu picks it.
        auto* a = new QAction(QString("&%1 %2").arg(++n).arg(f), FileMenu);
        a->setStatusTip(f);
        // The lambda holds its own copy of the name, since the list it came from is gone by the
        // time the item is chosen.
        connect(a, &QAction::triggered, this, [this, f] { OpenRecentFile(f); });
        FileMenu->insertAction(FileExitItem, a);
        recentItems_.push_back(a);
    }
    if (!files.isEmpty()) {
        auto* sep = new QAction(FileMenu);
        sep->setSeparator(true);
        FileMenu->insertAction(FileExitItem, sep);
        // The separator is recorded with the files so that the next rebuild removes it as well;
        // otherwise one more would pile up each time.
        recentItems_.push_back(sep);
    }
}

// The entries added here carry the property bmWindowItem, which is how the next call tells them
// from the four fixed commands. Anything else added to this menu per window needs the same mark,
// or it will be added again at each opening.
void TMainForm::RebuildWindowMenu() {
    const QList<QAction*> actions = WindowMenu->actions();
    for (QAction* a : actions)
        if (a->property("bmWindowItem").toBool()) {
            WindowMenu->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> subs = MdiArea->subWindowList();
    if (subs.isEmpty()) return;
    QAction* sep = WindowMenu->addSeparator();
    sep->setProperty("bmWindowItem", true);
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = WindowMenu->addAction(QString("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setProperty("bmWindowItem", true);
        a->setCheckable(true);
        a->setChecked(sub == MdiArea->activeSubWindow());
        // sub is a plain pointer, only as current as the last rebuild, so the list must go on
        // being rebuilt whenever the menu opens.
        connect(a, &QAction::triggered, this, [this, sub] { MdiArea->setActiveSubWindow(sub); });
    }
}

void TMainForm::AddRecentFile(const QString& FileName) {
    recent_->Add(FileName);
    RebuildRecentMenu();
}

QStringList TMainForm::RecentFiles() const { return recent_->Items(); }

// ------------------------------------------------------------------ windows

std::vector<TMDIChild*> TMainForm::DocumentWindows() const {
    // Stacking order puts the topmost window last. If A, B and C were opened in that order and the
    // area lists C and then A, the result is C, A, B. Windows no longer in children_ are passed
    // over even while the area still holds them.
    std::vector<TMDIChild*> windows;
    for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::StackingOrder)) {
        auto* child = qobject_cast<TMDIChild*>(sub->widget());
        if (child && std::find(children_.begin(), children_.end(), child) != children_.end()) windows.push_back(child);
    }
    // Windows not (yet) in the area's list, in the order they were opened.
    for (TMDIChild* child : children_)
        if (std::find(windows.begin(), windows.end(), child) == windows.end()) windows.push_back(child);
    return windows;
}

// Returns the lowest number no open window uses: with NewTaxDocument1 and NewTaxDocument3 open,
// the answer is NewTaxDocument2. Only captions of open windows are compared, not files on disk.
QString TMainForm::NextNewCaption() const {
    for (int n = 1;; ++n) {
        const QString caption = QString("NewTaxDocument%1").arg(n);
        bool used = false;
        for (const TMDIChild* child : children_) used = used || child->Caption() == caption;
        if (!used) return caption;
    }
}

// A window's caption doubles as the path of its document, so comparing captions is enough. Except
// leaves one window out, which lets a caller ask whether some other window holds the file; null
// leaves out none.
bool TMainForm::IsDocumentOpen(const QString& FileName, const TMDIChild* Except) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (*it != Except && SameDocumentPath((*it)->Caption(), FileName)) return true;
    return false;
}

// Work returns true on success. Handing over new work also lifts the block left by an earlier
// failure.
void TMainForm::DeferStartup(std::function<bool()> Work) {
    deferredStartup_ = std::move(Work);
    startupBlocked_ = false;
}

// Runs the deferred work at most once and remembers the outcome. If it returns false, later calls
// return false without trying again. A nested call made while the work is running finds nothing to
// run and startupBlocked_ set, so it returns false as well.
bool TMainForm::FinishStartup() {
    if (deferredStartup_) {
        // Taken first: the work may open a modal message, whose loop calls here again.
        const std::function<bool()> work = std::move(deferredStartup_);
        // A moved-from std::function may hold anything, so it is emptied explicitly for the test
        // above to fail next time.
        deferredStartup_ = nullptr;
        // Until it is done, nothing that needs it goes ahead.
        startupBlocked_ = true;
        // If the work throws, this assignment is skipped and the block set above stays in force.
        startupBlocked_ = !work();
    }
    return !startupBlocked_;
}

// Returns null when start-up work failed or an existing file could not be read. A caption that is
// not an absolute path, such as NewTaxDocument1, or one that names nothing on disk, opens a window
// without any loading.
TMDIChild* TMainForm::NewDocumentWindow(const QString& Caption) {
    // A document needs the form layouts and the dialogs start-up left for later.
    if (!FinishStartup()) return nullptr;
    ShowStartPage(false);
    auto* child = new TMDIChild(*this, Caption);
    // The window is registered before the loading, so the failure branch has to take it out again.
    children_.push_back(child);
    connect(child, &TMDIChild::Closing, this, &TMainForm::ChildClosing);
    connect(child, &TMDIChild::Destroying, this, &TMainForm::ChildDestroyed);
    // Whatever exists under the name is read (a folder fails like a damaged file).
    if (QDir::isAbsolutePath(Caption) && QFileInfo::exists(Caption) && !child->LoadFromFile(Caption)) {
        // Nothing read is kept: no window is left bound to the file.
        children_.erase(std::find(children_.begin(), children_.end(), child));
        // The window is already out of children_ here, so ChildDestroyed finds nothing to remove.
        // It has not been given to the MDI area yet, which is why it is deleted directly.
        delete child;
        if (children_.empty()) ShowStartPage(true);
        UpdateCommands();
        return nullptr;
    }
    QMdiSubWindow* sub = MdiArea->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(Caption);
    sub->showMaximized();
    MdiArea->setActiveSubWindow(sub);
    // The area's own signal may already have activated the window, in which case this call returns
    // at once. Calling it anyway means active_ does not depend on when that signal arrives.
    ActivateChild(child);
    UpdateCommands();
    return child;
}

// The old window is told first, while active_ still names it, and the new one only after active_
// has changed. A null Child leaves no window active. The early return spares a window a second
// FormActivate when the same activation is reported twice.
void TMainForm::ActivateChild(TMDIChild* Child) {
    if (Child == active_) return;
    if (active_) active_->FormDeactivate();
    active_ = Child;
    if (active_) active_->FormActivate();
    UpdateCommands();
}

// The window leaves children_ first, so the calls that follow no longer count it as open; a second
// report for the same window ends at the search. Its caption goes to the recent files only if it
// names an existing file, so a document never saved is not listed.
void TMainForm::ChildClosing(TMDIChild* Child) {
    const auto it = std::find(children_.begin(), children_.end(), Child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (QFileInfo(Child->Caption()).isFile()) AddRecentFile(Child->Caption());
    if (active_ == Child) active_ = nullptr;
    if (!active_ && !children_.empty()) {
        QMdiSubWindow* next = nullptr;
        // The activation history ends with the most recent window, and the loop keeps the last one
        // that is not closing. With the history A, B, C and C closing, B comes next.
        for (QMdiSubWindow* sub : MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder))
            if (sub->widget() != Child) next = sub;
        if (auto* c = next ? qobject_cast<TMDIChild*>(next->widget()) : nullptr) ActivateChild(c);
    }
    // The engine must not keep the closed return, not even as a spouse.
    if (active_)
        BindEngine(active_->Document(), active_->FindSpouseDocument());
    else
        BindEngine(nullptr, nullptr);
    if (children_.empty()) ShowStartPage(true);
    UpdateCommands();
}

// Covers a window destroyed without a Closing signal; after ChildClosing there is normally nothing
// left to remove. Child is only compared, never dereferenced, because the object is already being
// taken apart.
void TMainForm::ChildDestroyed(TMDIChild* Child) {
    const auto it = std::find(children_.begin(), children_.end(), Child);
    if (it != children_.end()) {
        children_.erase(it);
        if (active_ == Child) active_ = nullptr;
        if (children_.empty()) ShowStartPage(true);
    }
    if (active_ == Child) active_ = nullptr;
}

void TMainForm::OpenDocument(const QString& FileName) {
    if (IsDocumentOpen(FileName)) {
        Prompts().MessageBox(this, "This file is already open", kProgramTitle, TMsgDlgType::Information, mbOK);
        return;
    }
    // Remembered before the loading, so the next file dialog starts in this folder even if the
    // file turns out to be unreadable.
    RememberFolder(FileName);
    NewDocumentWindow(FileName);
}

// Tries the document's own folder, then the last one used, then the user's documents folder, and
// ends at the home folder. A null Document stands for the active one. An unsaved document has no
// absolute path as its caption and so falls through to the later choices.
QString TMainForm::DialogFolder(const TMDIChild* Document) const {
    if (!Document) Document = active_;
    if (Document && QDir::isAbsolutePath(Document->Caption())) {
        const QFileInfo file(Document->Caption());
        if (file.absoluteDir().exists()) return file.absolutePath();
    }
    // The folder is tested again because it may have been removed or unmounted since it was
    // remembered.
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void TMainForm::RememberFolder(const QString& FileName) {
    if (!FileName.isEmpty()) lastFolder_ = QFileInfo(FileName).absolutePath();
}

// Takes the file name passed on by a second start. An existing file goes through OpenDocument; a
// name that is missing on disk but open in a window gives the message; any other name gets a new
// window. Each of these, and each failure reported here, ends with the main window brought to the
// front; an empty name does nothing.
void TMainForm::HandOver(const QString& FileName) {
    if (FileName.isEmpty()) return;
    auto failed = [&](const QString& Why) {
        Prompts().MessageBox(this, QString("The file handed over by a second start of Brenmor 2002 could not be opened:\n%1\n\n%2")
                                       .arg(FileName, Why),
                             kProgramTitle, TMsgDlgType::Error, mbOK);
    };
    try {
        // Only an absolute name can mean the same file to the sender and to us.
        if (!QDir::isAbsolutePath(FileName)) {
            failed("The name is not a full path.");
        } else {
            // Dots are resolved in the text alone, so /data/old/../a becomes /data/a before it is
            // compared with the open captions.
            const QString name = QDir::cleanPath(FileName);
            if (QFileInfo::exists(name))
                OpenDocument(name);   // a file that cannot be read is reported by the window
            else if (IsDocumentOpen(name))
                Prompts().MessageBox(this, "This file is already open", kProgramTitle, TMsgDlgType::Information, mbOK);
            else
                NewDocumentWindow(name);
        }
    } catch (const std::exception& e) {
        failed(ErrorText(e));
    } catch (...) {
        failed("An unexpected error stopped the opening.");
    }
    // showNormal would also shrink a maximized window, so it is called only for a minimized one.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void TMainForm::ShowStartPage(bool Visible) {
    // The casts give both branches of the conditional the common type it needs.
    pages_->setCurrentWidget(Visible ? static_cast<QWidget*>(FrameViewer1) : static_cast<QWidget*>(MdiArea));
    UpdateCommands();
}

bool TMainForm::StartPageVisible() const { return pages_->currentWidget() == FrameViewer1; }

// Goes backwards through the activation history, so the current window is asked first. With the
// history A, B, C and a refusal from B, C is already closed while A and B stay open. The help
// window is closed only after every document window has agreed.
void TMainForm::closeEvent(QCloseEvent* E) {
    // Every window is asked; the first that refuses keeps the program open.
    const QList<QMdiSubWindow*> subs = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (!(*it)->close()) {
            E->ignore();
            return;
        }
    }
    if (help_) help_->close();
    E->accept();
}

// Menu items and buttons send their status tips up to the window as events. QMainWindow would look
// for a QStatusBar, so they are taken here for the window's own status line and reported as
// handled.
bool TMainForm::event(QEvent* E) {
    if (E->type() == QEvent::StatusTip) {
        ShowStatus(static_cast<QStatusTipEvent*>(E)->tip());
        return true;
    }
    return QMainWindow::event(E);
}

// Sees the events of the whole application, so each test must be cheap and must check the type
// before casting the event. Only the focus loss to the menu bar is swallowed, by returning true;
// everything else goes on to its receiver.
bool TMainForm::eventFilter(QObject* Watched, QEvent* E) {
    // The menu bar worked from the keyboard gives the focus back to the
    // field it took it from; meanwhile the field keeps its selection, which
    // a line edit would otherwise drop, for Cut and Copy to act on.
    if (E->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(E)->reason() == Qt::MenuBarFocusReason &&
        qobject_cast<QLineEdit*>(Watched))
        return true;
    // There is no return here on purpose: the view still needs the move for its own handling of
    // links.
    if (Watched == FrameViewer1->viewport() && E->type() == QEvent::MouseMove)
        FrameViewer1ImageOver(static_cast<QMouseEvent*>(E)->position().toPoint());
    // The pointer left the start page: its picture hint goes with it.
    if (Watched == FrameViewer1->viewport() && E->type() == QEvent::Leave) ClearHoverHint(false);
    return QMainWindow::eventFilter(Watched, E);
}
