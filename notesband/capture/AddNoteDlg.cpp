#include "notesband/capture/AddNoteDlg.h"

#include "notesband/browser/HtmlDocument.h"
#include "notesband/browser/NotePictures.h"
#include "notesband/capture/CommentsDlg.h"
#include "notesband/capture/TypeAheadComboBox.h"
#include "notesband/com/Registry.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/save/KeptNote.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/save/PicturesNotKeptBox.h"
#include "notesband/save/SaveWindows.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/Options.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace jotband {

namespace {

constexpr int kWaitMs = 2000;  // the longest any wait for the editor lasts
constexpr int kMaxAddresses = 50;
const QString kClearAll = QStringLiteral("--CLEAR ALL--");
const QString kClearList = QStringLiteral("-- CLEAR LIST --");
const QString kNewNote = QStringLiteral("New note");

EditorFactory& DefaultFactory() {
    static EditorFactory factory = MakeOfflineEditor;
    return factory;
}

void Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// Values of the dialog kept beside the options.
std::optional<int> ReadInt(const QString& name) {
    const auto v = Registry::Query(RegRoot::CurrentUser, TOptions::Key(), name);
    if (!v || v->type != RegValue::Type::Dword) return std::nullopt;
    return static_cast<int>(static_cast<std::int32_t>(v->dword));
}
void WriteInt(const QString& name, int value) {
    Registry::SetDword(RegRoot::CurrentUser, TOptions::Key(), name, static_cast<std::uint32_t>(value));
}

QToolButton* FlatButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

EditorControl MakeOfflineEditor(QWidget* parent) {
    EditorControl c;
    auto browser = std::make_unique<HtmlBrowser>();
    browser->Navigate(QStringLiteral("about:blank"));
    c.browser = std::move(browser);
    c.widget = new QWidget(parent);
    c.widget->setAutoFillBackground(true);
    return c;
}

void SetDefaultEditorFactory(EditorFactory factory) {
    DefaultFactory() = factory ? std::move(factory) : EditorFactory(MakeOfflineEditor);
}

// ---------------------------------------------------------------- creation

TfrmAddNote::TfrmAddNote(QWidget* parent, const EditorFactory& editor)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setObjectName(QStringLiteral("frmAddNote"));
    setWindowTitle(QStringLiteral("Note"));
    setModal(true);
    Saver = SaveNote;
    ShowError = [this](const QString& text, const QString& caption) { QMessageBox::critical(this, caption, text); };
    ShowPicturesNotKept = [this](const QStringList& lines) { jotband::ShowPicturesNotKept(ProgressOwner(), lines); };

    EditorControl control = (editor ? editor : DefaultFactory())(this);
    browser_ = std::move(control.browser);
    if (control.setShownFiles) control.setShownFiles([this](const QUrl& url) { return ShowsFile(url); });
    editorWidget_ = control.widget ? control.widget : new QWidget(this);
    editorWidget_->setParent(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Address, folder and title rows.
    auto* pnlMain = new QWidget(this);
    pnlMain->setMinimumHeight(102);
    auto* grid = new QGridLayout(pnlMain);
    grid->setContentsMargins(4, 4, 4, 4);
    btnURL = FlatButton(QStringLiteral("URL:"), pnlMain);
    grid->addWidget(btnURL, 0, 0);
    cbxBaseURL = new TTypeAheadComboBox(pnlMain);
    cbxBaseURL->setObjectName(QStringLiteral("cbxBaseURL"));
    grid->addWidget(cbxBaseURL, 0, 1, 1, 2);
    btnFolder = FlatButton(QStringLiteral("Folder:"), pnlMain);
    grid->addWidget(btnFolder, 1, 0);
    cbxFolders = new QLineEdit(pnlMain);
    cbxFolders->setObjectName(QStringLiteral("cbxFolders"));
    cbxFolders->setReadOnly(true);
    cbxFolders->setToolTip(QStringLiteral("Click here to change or delete folder"));
    grid->addWidget(cbxFolders, 1, 1);
    btnFolders = new QToolButton(pnlMain);
    btnFolders->setText(QStringLiteral("..."));
    btnFolders->setToolTip(QStringLiteral("Click to change folder"));
    grid->addWidget(btnFolders, 1, 2);
    btnTitle = FlatButton(QStringLiteral("Title:"), pnlMain);
    grid->addWidget(btnTitle, 2, 0);
    edTitle = new QLineEdit(pnlMain);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    grid->addWidget(edTitle, 2, 1);
    btnComments = new QToolButton(pnlMain);
    btnComments->setText(QStringLiteral("..."));
    btnComments->setToolTip(QStringLiteral("Click to enter comments"));
    grid->addWidget(btnComments, 2, 2);
    // A title the dialog shortened says so under it until it is changed.
    lblTitleShortened = new QLabel(pnlMain);
    lblTitleShortened->setObjectName(QStringLiteral("lblTitleShortened"));
    lblTitleShortened->setWordWrap(true);
    lblTitleShortened->hide();
    grid->addWidget(lblTitleShortened, 3, 1, 1, 2);
    connect(edTitle, &QLineEdit::textEdited, lblTitleShortened, &QWidget::hide);
    grid->setColumnStretch(1, 1);
    layout->addWidget(pnlMain);

    // The bars.
    // One bar a row, so that every control shows at the dialog's narrow
    // width; the font and format rows show only while editing.
    auto* dock = new QWidget(this);
    auto* dockLayout = new QVBoxLayout(dock);
    dockLayout->setContentsMargins(2, 0, 2, 0);
    dockLayout->setSpacing(0);
    tbarMain = new QToolBar(QStringLiteral("Main"), dock);
    cbFontName = new QComboBox(tbarMain);
    cbFontName->setFixedWidth(145);
    cbFontName->addItems(QFontDatabase::families());
    tbarMain->addWidget(cbFontName);
    cbFontSize = new QComboBox(tbarMain);
    cbFontSize->setFixedWidth(48);
    for (int i = 0; i <= 7; ++i) cbFontSize->addItem(QString::number(i));
    // Nothing is shown until the editor names the font in force.
    cbFontName->setCurrentIndex(-1);
    cbFontSize->setCurrentIndex(-1);
    tbarMain->addWidget(cbFontSize);
    tbarEdit = new QToolBar(QStringLiteral("Edit"), dock);
    actCut = tbarEdit->addAction(QStringLiteral("Cut"), this, [this] { actChangeExecute(1); });
    actCopy = tbarEdit->addAction(QStringLiteral("Copy"), this, [this] { actChangeExecute(2); });
    actPaste = tbarEdit->addAction(QStringLiteral("Paste"), this, [this] { actChangeExecute(3); });
    actCut->setToolTip(QStringLiteral("Cut selection"));
    actCopy->setToolTip(QStringLiteral("Copy selection"));
    actPaste->setToolTip(QStringLiteral("Paste selection"));
    tbarEdit->addSeparator();
    tbarEdit->addWidget(new QLabel(QStringLiteral(" View: "), tbarEdit));
    cbView = new QComboBox(tbarEdit);
    cbView->addItems({QStringLiteral("HTML"), QStringLiteral("Plain text"), QStringLiteral("Images only")});
    cbView->setCurrentIndex(-1);
    tbarEdit->addWidget(cbView);
    tbarEdit->addSeparator();
    actPrint = tbarEdit->addAction(QStringLiteral("Print"), this, [this] { actPrintExecute(); });
    actPrint->setToolTip(QStringLiteral("Print"));
    actPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    tbarEdit->addSeparator();
    actEdit = tbarEdit->addAction(QStringLiteral("Edit note"));
    actEdit->setCheckable(true);
    actEdit->setToolTip(QStringLiteral("Enter edit mode"));
    actEdit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    tbarFormat = new QToolBar(QStringLiteral("Format"), dock);
    actBold = tbarFormat->addAction(QStringLiteral("B"), this, [this] { actChangeExecute(4); });
    actItalic = tbarFormat->addAction(QStringLiteral("I"), this, [this] { actChangeExecute(5); });
    actUnderline = tbarFormat->addAction(QStringLiteral("U"), this, [this] { actChangeExecute(6); });
    actBold->setToolTip(QStringLiteral("Bold"));
    actItalic->setToolTip(QStringLiteral("Italic"));
    actUnderline->setToolTip(QStringLiteral("Underline"));
    tbarFormat->addSeparator();
    actAlLeft = tbarFormat->addAction(QStringLiteral("Left"), this, [this] { actChangeExecute(7); });
    actAlCenter = tbarFormat->addAction(QStringLiteral("Center"), this, [this] { actChangeExecute(8); });
    actAlRight = tbarFormat->addAction(QStringLiteral("Right"), this, [this] { actChangeExecute(9); });
    actAlLeft->setToolTip(QStringLiteral("Left align"));
    actAlCenter->setToolTip(QStringLiteral("Center align"));
    actAlRight->setToolTip(QStringLiteral("Right align"));
    for (QAction* a : {actBold, actItalic, actUnderline, actAlLeft, actAlCenter, actAlRight}) a->setCheckable(true);
    tbarFormat->addSeparator();
    actMark = tbarFormat->addAction(QStringLiteral("Mark selection"), this, [this] { actMarkExecute(); });
    actMark->setToolTip(QStringLiteral("Mark selected text"));
    for (QToolBar* bar : {tbarMain, tbarEdit, tbarFormat}) {
        bar->setFloatable(false);
        bar->setMovable(false);
    }
    dockLayout->addWidget(tbarEdit);
    dockLayout->addWidget(tbarMain);
    dockLayout->addWidget(tbarFormat);
    layout->addWidget(dock);

    // The editor, covered by the loading panel until the first page is written.
    auto* pnl = new QWidget(this);
    auto* pnlLayout = new QGridLayout(pnl);
    pnlLayout->setContentsMargins(0, 0, 0, 0);
    pnlLayout->addWidget(editorWidget_, 0, 0);
    pnlDHTML = new QLabel(QStringLiteral("Loading, please wait...."), pnl);
    pnlDHTML->setAlignment(Qt::AlignCenter);
    pnlDHTML->setAutoFillBackground(true);
    pnlDHTML->setCursor(Qt::WaitCursor);
    pnlLayout->addWidget(pnlDHTML, 0, 0);
    layout->addWidget(pnl, 1);

    // Save, Cancel, the check box and the status label over it.
    auto* pnlBot = new QWidget(this);
    pnlBot->setMinimumSize(430, 44);
    auto* bot = new QGridLayout(pnlBot);
    bot->setContentsMargins(8, 4, 8, 4);
    cbConfirm = new QCheckBox(QStringLiteral("Show this dialog next time"), pnlBot);
    bot->addWidget(cbConfirm, 0, 0);
    lblStatus = new QLabel(QStringLiteral("Loading..."), pnlBot);
    QFont bold = lblStatus->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    lblStatus->setFont(bold);
    lblStatus->setAutoFillBackground(true);
    lblStatus->hide();
    bot->addWidget(lblStatus, 0, 0);
    bot->setColumnStretch(0, 1);
    btnSave = new QPushButton(QStringLiteral("Save"), pnlBot);
    btnSave->setDefault(true);
    bot->addWidget(btnSave, 0, 1);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlBot);
    bot->addWidget(btnCancel, 0, 2);
    layout->addWidget(pnlBot);

    actStop = new QAction(QStringLiteral("Stop"), this);
    actAddFolder = new QAction(QStringLiteral("Add Sub-Folder"), this);
    auto* actSave = new QAction(QStringLiteral("Save"), this);
    actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(actSave);
    auto* actComments = new QAction(this);
    actComments->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    addAction(actComments);

    connect(actSave, &QAction::triggered, this, [this] { actSaveExecute(); });
    connect(actStop, &QAction::triggered, this, [this] { actStopExecute(); });
    connect(actComments, &QAction::triggered, this, [this] { actCommentsExecute(); });
    connect(btnComments, &QToolButton::clicked, this, [this] { actCommentsExecute(); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (saveCarriesStop_) actStopExecute();
        else actSaveExecute();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(cbConfirm, &QCheckBox::clicked, this, [this](bool on) {
        Guarded("TfrmAddNote.cbConfirmClick", [&] { FConfirmAddNote = on; });
    });
    connect(actEdit, &QAction::triggered, this, [this](bool on) {
        Guarded("TfrmAddNote.actEditExecute", [&] { SetBrowseMode(!on); });
    });
    connect(cbView, &QComboBox::activated, this, [this](int index) {
        Guarded("TfrmAddNote.rgSpecialClick", [&] { PostAddHtmlCode(index + 1, false); });
    });
    connect(cbxBaseURL, &QComboBox::activated, this, [this](int index) { cbxBaseURLClick(index); });
    connect(cbFontName, &QComboBox::activated, this, [this](int) {
        Guarded("TfrmAddNote.cbFontNameChange", [&] { SetProprty(QStringLiteral("FontName"), cbFontName->currentText()); });
    });
    // The size is the entry's text, so the size set and the entry shown agree.
    connect(cbFontSize, &QComboBox::activated, this, [this](int) {
        Guarded("TfrmAddNote.cbFontSizeChange", [&] { SetProprty(QStringLiteral("FontSize"), cbFontSize->currentText()); });
    });
    connect(edTitle, &QLineEdit::textChanged, this, [this](const QString& text) {
        Guarded("TfrmAddNote.edTitleChange", [&] { setWindowTitle(text); });
    });
    // Enter in the address, title or folder box saves.
    connect(edTitle, &QLineEdit::returnPressed, this, [this] { actSaveExecute(); });
    connect(cbxFolders, &QLineEdit::returnPressed, this, [this] { actSaveExecute(); });
    connect(cbxBaseURL->lineEdit(), &QLineEdit::returnPressed, this, [this] { actSaveExecute(); });

    BuildCommands(layout);
    FormCreate();
    AttachEvents();
}

void TfrmAddNote::FormCreate() {
    Guarded("TfrmAddNote.FormCreate", [&] {
        for (QAction* a : {actCut, actPaste, actCopy}) a->setVisible(false);
        tbarMain->hide();
        tbarFormat->hide();
        FSettingHTML = false;
        // The editor's blank page has loaded when the control is made.
        FDocumentComplete = browser_ && browser_->Document() != nullptr;

        resize(440, 515);
        Registry::CreateKey(RegRoot::CurrentUser, TOptions::Key());
        const auto w = ReadInt(QStringLiteral("NoteDialog.Width"));
        const auto h = ReadInt(QStringLiteral("NoteDialog.Height"));
        if (w && h && *w > 0 && *h > 0) resize(*w, *h);
        else {
            WriteInt(QStringLiteral("NoteDialog.Width"), width());
            WriteInt(QStringLiteral("NoteDialog.Height"), height());
        }
        const auto list =
            Registry::QueryString(RegRoot::CurrentUser, TOptions::Key(), QStringLiteral("NoteDialog.MRUSourceURL"));
        if (!list) Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), QStringLiteral("NoteDialog.MRUSourceURL"), {});
        QStringList lines = list ? list->split(QLatin1Char('\n')) : QStringList();
        for (QString& l : lines) l.remove(QLatin1Char('\r'));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        cbxBaseURL->addItems(lines);
        cbxBaseURL->addItem(kClearAll);
        cbxBaseURL->setCurrentIndex(-1);
        PlaceWindow(parentWidget());
    });
}

// The stored place when it lies on a screen that exists now, else centred
// over the window the dialog is modal to (or the primary screen), and never
// larger than the screen it lands on.
void TfrmAddNote::PlaceWindow(QWidget* over) {
    const auto left = ReadInt(QStringLiteral("NoteDialog.Left"));
    const auto top = ReadInt(QStringLiteral("NoteDialog.Top"));
    QScreen* screen = nullptr;
    QRect r(QPoint(0, 0), size());
    if (left && top) {
        r.moveTopLeft(QPoint(*left, *top));
        screen = QGuiApplication::screenAt(r.center());
    }
    const bool stored = screen != nullptr;
    if (!screen && over) screen = over->window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect avail = screen->availableGeometry();
    r.setSize(r.size().boundedTo(avail.size()));
    if (!stored) {
        const QRect around = over ? over->window()->frameGeometry() : avail;
        r.moveCenter(around.center());
    }
    r.moveLeft(std::clamp(r.left(), avail.left(), avail.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), avail.top(), avail.bottom() - r.height() + 1));
    resize(r.size());
    move(r.topLeft());
}

TfrmAddNote::~TfrmAddNote() {
    FormDestroy();
    // The browser goes before the widgets it may refer to.
    browser_.reset();
}

void TfrmAddNote::FormDestroy() {
    Guarded("TfrmAddNote.FormDestroy", [&] {
        const QStringList list = MRUToStore();
        QString text;
        for (const QString& l : list) text += l + QStringLiteral("\r\n");
        Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), QStringLiteral("NoteDialog.MRUSourceURL"), text);
        WriteInt(QStringLiteral("NoteDialog.Width"), width());
        WriteInt(QStringLiteral("NoteDialog.Height"), height());
        WriteInt(QStringLiteral("NoteDialog.Left"), x());
        WriteInt(QStringLiteral("NoteDialog.Top"), y());
    });
}

QStringList TfrmAddNote::MRUToStore() const {
    QStringList items;
    for (int i = 0; i < cbxBaseURL->count(); ++i) items << cbxBaseURL->itemText(i);
    if (items.isEmpty()) return items;
    items.removeLast();  // the clearing entry
    const QString text = cbxBaseURL->currentText();
    if (!items.contains(text)) items.prepend(text);
    items.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    // A list edited outside the dialog may be longer still.
    while (items.size() > kMaxAddresses) items.removeLast();
    return items;
}

void TfrmAddNote::cbxBaseURLClick(int index) {
    Guarded("TfrmAddNote.cbxBaseURLClick", [&] {
        if (index != cbxBaseURL->count() - 1) return;
        cbxBaseURL->clear();
        cbxBaseURL->addItems({FBaseURL, kClearList});
        cbxBaseURL->setCurrentIndex(0);
    });
}

void TfrmAddNote::showEvent(QShowEvent* event) {
    if (QWidget* active = QApplication::activeWindow(); active && active != this) openedOver_ = active;
    QDialog::showEvent(event);
    if (!firstShow_) return;
    firstShow_ = false;
    Guarded("TfrmAddNote.FormShow", [&] {
        raise();
        activateWindow();
    });
}

// The dialog may have no parent: it was made while no window was active (a
// menu holding the input, a drop from another program). Hidden by Save, it
// is no longer active, and the window system makes another window active
// only some time later: the browser's window is the one on screen then.
QWidget* TfrmAddNote::ProgressOwner() {
    if (isVisible()) return this;
    auto shown = [this](QWidget* w) -> QWidget* {
        w = w ? w->window() : nullptr;
        return w && w != this && w->isVisible() ? w : nullptr;
    };
    for (QWidget* w : {parentWidget(), openedOver_.data(), QApplication::activeWindow()})
        if (QWidget* on = shown(w)) return on;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && shown(w)) return w;
    return nullptr;
}

// ---------------------------------------------------------------- waits

void TfrmAddNote::Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TfrmAddNote::WaitForDocument(TSplashForm* progress) {
    if (progress) progress->StepIt();
    const QDeadlineTimer deadline(kWaitMs);
    while (browser_ && browser_->GetReadyState() != ReadyState::Complete) {
        Sleep(3);
        Pump();
        if (FCancelled || deadline.hasExpired()) break;
    }
}

void TfrmAddNote::WaitWhileBusy() {
    const QDeadlineTimer deadline(kWaitMs);
    while (browser_ && browser_->Busy()) {
        Sleep(3);
        Pump();
        if (FCancelled || deadline.hasExpired()) break;
    }
}

void TfrmAddNote::AttachEvents() {
    if (!browser_) return;
    BrowserEvents e;
    e.downloadBegin = [this] { DHTMLDownloadBegin(); };
    e.downloadComplete = [this] { DHTMLDownloadComplete(); };
    e.documentComplete = [this](const QString&) { DHTMLDocumentComplete(); };
    e.progressChange = [this](int p, int m) { DHTMLProgressChange(p, m); };
    e.scriptError = [](const QString&) {};  // the script goes on, no dialog
    browser_->SetEvents(std::move(e));
}

BrowserDocument* TfrmAddNote::Document() const {
    BrowserDocument* doc = nullptr;
    Guarded("TfrmAddNote.DOMInterface", [&] { doc = browser_ ? browser_->Document() : nullptr; });
    return doc;
}

// ---------------------------------------------------------------- loading

void TfrmAddNote::SendDoLoadMsg() {
    Guarded("TfrmAddNote.SendDoLoadMsg", [&] {
        tbarMain->setVisible(FAutoEditOnAppend);
        tbarFormat->setVisible(FAutoEditOnAppend);
        for (QAction* a : {actMark, actCut, actPaste, actCopy}) a->setVisible(FAutoEditOnAppend);
        QMetaObject::invokeMethod(
            this, [this] { Guarded("TfrmAddNote.DoLoad2", [&] { DoLoad(true); }); }, Qt::QueuedConnection);
    });
}

bool TfrmAddNote::DoLoad(bool interactive) {
    bool result = false;
    std::unique_ptr<TSplashForm> progress;
    Guarded("TfrmAddNote.Doload", [&] {
        FInteractive = interactive;
        // What operations cut short could not put right is told once, by the
        // window that opens the store.
        if (interactive)
            for (const QString& notice : TakeStoreNotices(FFolderToStore)) ShowError(notice, QStringLiteral("Notes store"));
        // An existing note comes as its whole file: the editor's page gets a
        // head of its own, so only the body is the note's content. The note
        // is stamped as the text given is what it holds: its save writes
        // onto that very version only.
        if (!FNewNote) {
            FOpenedStamp.reset();
            openedFolder_.reset();
            if (const auto folder = FolderPath(FFolderToStore, FFolder)) {
                FileStamp stamp;
                const QString name = NoteFileName(*folder, FTitle);
                const std::optional<QByteArray> read =
                    name.isEmpty() ? std::nullopt : ReadWholeNoteInStore(FFolderToStore, *folder + name, nullptr, &stamp);
                if (read && QString::fromUtf8(*read) == FHTML) FOpenedStamp = stamp;
                shownNote_ = name.isEmpty() ? QString() : *folder + name;
                openedFolder_ = StampOf(PathRemoveSlashes(*folder));
                held_ = {};
                held_ = HeldPictures::Hold(FFolderToStore, FFolder, FTitle, {FHTML}, OnHoldingPictures);
            }
            // The editor gets the body; its save keeps the rest of the note's look.
            look_ = NoteLookOf(FHTML);
            FHTML = NoteBody(FHTML);
        }
        // Where the note lies, whatever folder is chosen for it later: its
        // pictures are found from there.
        FLoadedFolder = FFolder;
        if (!interactive) {
            if (browser_) browser_->SetSilent(true);
            progress = CreateSplashForm(QStringLiteral("Loading document"), QStringLiteral("Loading document\nPlease, wait..."),
                                        ProgressOwner());
            progress->SetMax(5);
        }
        if (browser_) browser_->Stop();
        WaitForDocument(progress.get());
        if (FCancelled) return;
        Pump();
        AttachEvents();
        if (FCancelled) return;

        const int known = cbxBaseURL->findText(FBaseURL, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (known >= 0) cbxBaseURL->setCurrentIndex(known);
        else cbxBaseURL->setEditText(FBaseURL);

        UpdateCheckBoxes();  // posts the first build
        WaitForDocument(progress.get());
        Sleep(3);
        Pump();

        // Without a first view the box keeps the HTML view the first build chose.
        if (FShowMode >= 0 && FShowMode < cbView->count()) cbView->setCurrentIndex(FShowMode);
        if (FShowMode > 0) PostAddHtmlCode(FShowMode + 1, false);
        Sleep(3);
        Pump();
        if (progress) progress->StepIt();

        // A stored note shows its name as it is: a title left as it was
        // keeps the note's name, whatever a typed title may not hold.
        if (!Appending()) edTitle->setText(FNewNote ? MakeValidFileName(FTitle) : FTitle);
        FLoadedTitle = FTitle;
        Pump();
        Sleep(3);
        if (progress) {
            if (progress->Cancelled()) return;
            progress->StepIt();
        }
        result = true;
    });
    return result;
}

void TfrmAddNote::UpdateCheckBoxes() {
    Guarded("TfrmAddNote.UpdateCheckBoxes", [&] {
        {
            const QSignalBlocker block(cbConfirm);
            cbConfirm->setChecked(FConfirmAddNote);
        }
        FNewNoteOnNewSiteChoice = FForceConfirmOnNewSite;
        FAppendChoice = FAddToLastNote;
        FNewNoteModeChoice = FForceNewNoteMode;
        UpdateNoteOptions();
    });
}

bool TfrmAddNote::IsSamePlace(const QString& url, const QString& prevUrl, int mode) {
    if (mode != 0) return url.compare(prevUrl, Qt::CaseInsensitive) == 0;
    return GetShortURL(url).compare(GetShortURL(prevUrl), Qt::CaseInsensitive) == 0;
}

bool TfrmAddNote::ShowsFile(const QUrl& url) const {
    if (!url.isLocalFile()) return false;
    const QString file = url.toLocalFile();
    if ((!FNewNote || editorHasLastNote_) && !shownNote_.isEmpty() && IsNotePicture(FFolderToStore, shownNote_, file))
        return true;
    const QUrl page(FBaseURL);
    if (!FNewNote || !page.isLocalFile()) return false;
    return IsInStore(FFolderToStore, file) ? IsNotePicture(FFolderToStore, page.toLocalFile(), file) : true;
}

void TfrmAddNote::PlaceEditorPage() {
    if (!browser_) return;
    std::optional<QString> folder;
    if (!FNewNote) folder = FolderPath(FFolderToStore, FLoadedFolder);
    else if (editorHasLastNote_) folder = FolderPath(FFolderToStore, FPrevFolder);
    QString place = folder ? QUrl::fromLocalFile(*folder).toString(QUrl::FullyEncoded) : QStringLiteral("about:blank");
    // A capture of a local page shows its pictures before they are copied:
    // its page lies in the page's folder, which may load them.
    if (!folder && FNewNote && QUrl(FBaseURL).isLocalFile())
        place = QUrl(FBaseURL).adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    if (browser_->LocationURL() != place) browser_->OpenBlankAt(place);
}

void TfrmAddNote::UpdateNoteOptions() {
    Guarded("TfrmAddNote.UpdateNoteOptions", [&] {
        if (FNewNote) {
            FForceConfirmOnNewSite = FNewNoteOnNewSiteChoice;
            const bool same = IsSamePlace(FBaseURL, FPrevBaseURL, FForceNewNoteMode);
            FLastNoteHTML.clear();
            FLastNoteShown.clear();
            FOpenedStamp.reset();
            shownNote_.clear();
            look_ = {};
            if ((same || !FForceConfirmOnNewSite) && !FPrevFolder.isEmpty() && !FPrevTitle.isEmpty()) {
                // Read as the store stands once what was cut short is put right.
                OpenStore(FFolderToStore);
                const auto path = NotePath(FFolderToStore, FPrevFolder, FPrevTitle);
                // Read as every note is, from the store's root and never
                // through a link: what a link points at is not the store's.
                // The editor takes it whole: one too large for it gets no
                // capture added, and says so once.
                qint64 tooLarge = 0;
                FileStamp stamp;
                const std::optional<QByteArray> read =
                    path ? ReadWholeNoteInStore(FFolderToStore, *path, &tooLarge, &stamp) : std::nullopt;
                if (tooLarge > 0 && !toldTooLarge_) {
                    toldTooLarge_ = true;
                    ShowError(QStringLiteral("The capture cannot be added to the last note \"%1\": %2. It is saved as a "
                                             "new note.")
                                  .arg(FPrevTitle, TooLargeText(tooLarge)),
                              QStringLiteral("Last note"));
                }
                if (!read) {
                    FPrevTitle.clear();
                    FPrevFolder.clear();
                } else {
                    const QString text = QString::fromUtf8(*read);
                    if (!text.isEmpty()) FLastNoteHTML = FromLastNote(NoteBody(text)) + QStringLiteral("<BR>");
                    FOpenedStamp = stamp;
                    shownNote_ = *path;
                    look_ = NoteLookOf(text);
                    const auto folder = FolderPath(FFolderToStore, FPrevFolder);
                    openedFolder_ = folder ? StampOf(PathRemoveSlashes(*folder)) : std::nullopt;
                }
            }
            FAddToLastNote = FAppendChoice && !FPrevFolder.isEmpty() && !FPrevTitle.isEmpty() && !FLastNoteHTML.isEmpty();
            const bool appending = FAddToLastNote;
            EnableNoteInputs(!appending);
            if (appending) {
                edTitle->setText(FPrevTitle);
                cbxFolders->setText(GetShortenDirName(FPrevFolder));
            } else {
                cbxFolders->setText(GetShortenDirName(FFolder));
                edTitle->setText(FTitle);
            }
        } else {
            EnableNoteInputs(true);
            cbxFolders->setText(GetShortenDirName(FFolder));
            edTitle->setText(FTitle);
        }
        cbxFolders->selectAll();
        btnComments->setEnabled(true);
        PostAddHtmlCode(cbView->currentIndex() + 1, false);
    });
}

void TfrmAddNote::EnableNoteInputs(bool enabled) {
    cbxFolders->setEnabled(enabled);
    btnFolders->setEnabled(enabled);
    edTitle->setEnabled(enabled);
    actAddFolder->setEnabled(enabled);
}

// ---------------------------------------------------------------- building the view

void TfrmAddNote::PostAddHtmlCode(int v, bool force) {
    QMetaObject::invokeMethod(this, [this, v, force] { AddHtmlCode(v, force); }, Qt::QueuedConnection);
}

QString TfrmAddNote::PageHtml(const QString& body, bool withLook) const {
    QString base;
    if (!FNewNote) {
        const auto folder = FolderPath(FFolderToStore, FLoadedFolder);
        if (folder) base = QUrl::fromLocalFile(*folder).toString(QUrl::FullyEncoded);
    } else {
        base = FBaseURL;
    }
    QString page = QStringLiteral("<HTML><HEAD><TITLE>") + HtmlEscape(FTitle) + QStringLiteral("</TITLE>") +
                   QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + HtmlEscape(FCharSet) +
                   QStringLiteral("\">") + QStringLiteral("<BASE TARGET=\"_TOP\">");
    if (!base.isEmpty()) page += QStringLiteral("<BASE HREF=\"") + HtmlEscape(base) + QStringLiteral("\">");
    // The HTML view shows the note as it looks: its head's style sheets and
    // its body tag, which its save writes back as they were read.
    const NoteLook look = withLook ? EditorLook() : NoteLook{};
    return page + look.Head + QStringLiteral("</HEAD>") + (look.BodyTag.isEmpty() ? QStringLiteral("<BODY>") : look.BodyTag) +
           body + QStringLiteral("</BODY></HTML>");
}

NoteLook TfrmAddNote::EditorLook() const {
    if (!FNewNote) return look_;
    if (!editorHasLastNote_) return {};
    return {FromLastNote(look_.Head), FromLastNote(look_.BodyTag)};
}

QString TfrmAddNote::FromLastNote(const QString& html) const {
    const auto folder = FolderPath(FFolderToStore, FPrevFolder);
    const auto pictures = ImagesFolderPath(FFolderToStore, FPrevFolder, FPrevTitle);
    if (html.isEmpty() || !folder || !pictures) return html;
    const QUrl base = QUrl::fromLocalFile(*folder);
    const PicturesFolder own{FPrevTitle, PathRemoveSlashes(*pictures)};
    const QString led = WithPictureRefs(html, own, [&](const PictureRef& ref) { return FileAddress(own.Path + u'/' + ref.Name); });
    const auto fromFolder = [&](const QString& address) -> std::optional<QString> {
        if (address.isEmpty() || address.startsWith(u'#') || !IsRelativeAddress(address)) return std::nullopt;
        return base.resolved(QUrl(QString(address).replace(u'\\', u'/'), QUrl::TolerantMode)).toString(QUrl::FullyEncoded);
    };
    return ReplaceAttributeValues(WithPictureAddresses(led, fromFolder), {QStringLiteral("link")}, u"href",
                                  [&](const QString& written) { return fromFolder(DecodeCharacterReferences(written).trimmed()); });
}

QString TfrmAddNote::ComposedBody() {
    editorHasLastNote_ = Appending() && !FHTMLHoldsLastNote;
    return editorHasLastNote_ ? FLastNoteHTML + kCaptureMarker + FHTML : FHTML;
}

// The note as the user sees and edited it becomes FHTML; with the last note
// in front, only what follows the marker is the capture.
void TfrmAddNote::TakeEditorContent() {
    BrowserDocument* doc = Document();
    if (!doc) return;
    const QString content = doc->BodyHtml();
    if (!editorHasLastNote_) {
        FHTML = content;
        return;
    }
    const qsizetype at = content.indexOf(kCaptureMarker);
    if (at >= 0) {
        FHTML = content.mid(at + kCaptureMarker.size());
        FHTMLHoldsLastNote = false;
    } else {
        FHTML = content;
        FHTMLHoldsLastNote = true;
    }
}

QString TfrmAddNote::PlainTextBody(const QString& text) {
    QString html = PlainTextToHTML(QString(text).replace(QLatin1Char('\r'), QString()).replace(
        QLatin1Char('\n'), QStringLiteral("\r\n")));
    return html.replace(QLatin1String("<BR>"), QStringLiteral("\n<BR>"));
}

// Writes the editor's page with the body, and waits until it is loaded.
void TfrmAddNote::ShowBody(const QString& body, bool withLook) {
    SetHTMLCode(PageHtml(body, withLook));
    WaitWhileBusy();
    // The last note as the editor gives it back before anyone edits it: a
    // save tells by it whether that part was edited here.
    if (!body.startsWith(FLastNoteHTML + kCaptureMarker)) return;
    if (BrowserDocument* doc = Document()) {
        const QString shown = doc->BodyHtml();
        const qsizetype at = shown.indexOf(kCaptureMarker);
        if (at >= 0) FLastNoteShown = shown.left(at);
    }
}

// The editor's text of a body of its own.
QString TfrmAddNote::BodyTextOf(const QString& body) {
    ShowBody(body, false);
    BrowserDocument* doc = Document();
    return doc ? doc->BodyText() : QString();
}

void TfrmAddNote::AddHtmlCode(int v, bool force) {
    Guarded("TfrmAddNote.AddHtmlCode", [&] {
        if (!force && v == FView && FRenderedAppend == FAddToLastNote) return;
        if (FCharSet.isEmpty()) FCharSet = QStringLiteral("unicode");
        FRenderedAppend = FAddToLastNote;
        WaitWhileBusy();

        // What the user sees becomes the note before another view is made
        // from it; rebuilding the HTML view keeps its edits too.
        const bool take = (v == 1 && (FView == 1 || FView == 2)) || (v == 2 && FView == 1) ||
                          (v == 3 && (FView == 1 || FView == 2));
        if (take) TakeEditorContent();
        QString body = ComposedBody();
        ShowBody(body);

        if (v == 0 && FPasteFromClipboard) {
            // The clipboard is the capture: it is pasted into a page of its
            // own and the last note, when appended to, goes back in front.
            if (editorHasLastNote_) {
                ShowBody(FHTML);
            }
            PasteClipboard();
            if (BrowserDocument* doc = Document()) FHTML = doc->BodyHtml();
            if (editorHasLastNote_) {
                ShowBody(ComposedBody());
            }
        }

        if (v == 2) {
            // The two parts keep apart in the plain text too.
            if (editorHasLastNote_) {
                const QString capture = FHTML;
                body = PlainTextBody(BodyTextOf(FLastNoteHTML)) + kCaptureMarker + PlainTextBody(BodyTextOf(capture));
            } else {
                BrowserDocument* doc = Document();
                body = PlainTextBody(doc ? doc->BodyText() : QString());
            }
        } else if (v == 3) {
            // The capture's own pictures; the last note stays in front of them whole.
            if (editorHasLastNote_) {
                ShowBody(FHTML);
            }
            QStringList images;
            getAllImages(images, false);
            QStringList lines;
            for (const QString& image : images) lines << QStringLiteral("<TR><TD>") + image + QStringLiteral("</TD></TR>");
            if (!lines.isEmpty()) {
                lines.prepend(QStringLiteral("<TABLE CELLSPACING=5>"));
                lines.append(QStringLiteral("</TABLE>"));
            }
            body = lines.join(QStringLiteral("\r\n"));
            if (editorHasLastNote_) body = FLastNoteHTML + kCaptureMarker + body;
        } else if (v == 0 && FNewNote) {
            DeriveTitle();
        }

        if (v == 2 || v == 3) {
            SetHTMLCode(PageHtml(body, false));
            FView = v;
        } else if (v == 1) {
            FView = 1;  // the page written above is the HTML view
        } else if (v == 0) {
            actEdit->setVisible(!FAutoEditOnAppend);
            if (FAutoEditOnAppend) {
                tbarMain->show();
                tbarFormat->show();
                for (QAction* a : {actCut, actPaste, actCopy}) a->setVisible(true);
                actEdit->setChecked(true);
            }
            SetBrowseMode(!FAutoEditOnAppend);
            FView = 1;
            // Later builds name the view shown, never the first build again.
            if (cbView->currentIndex() < 0) cbView->setCurrentIndex(0);
        }
    });
}

// The clipboard goes at the end of the document. A browser pastes only
// into an editable document, so editing is on for the paste; the build then
// sets browsing or editing as the options say.
void TfrmAddNote::PasteClipboard() {
    Guarded("TfrmAddNote.PasteClipboard", [&] {
        BrowserDocument* doc = Document();
        if (!doc) return;
        // Read now: the clipboard may change hands while the events run.
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const bool something = data && (data->hasText() || data->hasHtml() || data->hasImage());
        const QString html = data && data->hasHtml() ? data->html() : QString();
        const QString text = data && data->hasText() ? data->text() : QString();
        const QString before = something ? doc->BodyHtml() : QString();
        doc->SetDesignMode(true);
        doc->CaretToEnd();
        // The browser's own paste needs its view on screen; it pastes in its
        // own time, and the title is taken from the text after it.
        if (isVisible() || !something) {
            Paste();
            if (!something) return;
            for (const QDeadlineTimer deadline(kWaitMs); !deadline.hasExpired() && doc->BodyHtml() == before;) {
                Pump();
                Sleep(3);
            }
        }
        if (doc->BodyHtml() != before) return;
        // Not pasted (a dialog that is not shown): the clipboard's HTML, or
        // its text, is inserted where the caret is.
        if (!html.isEmpty()) doc->ExecCommand(QStringLiteral("insertHTML"), html);
        else if (!text.isEmpty()) doc->ExecCommand(QStringLiteral("insertText"), text);
    });
}

void TfrmAddNote::DeriveTitle() {
    Guarded("TfrmAddNote.AddHtmlCode.Case.0", [&] {
        BrowserDocument* doc = Document();
        if (!doc) return;
        if (!FTitle.trimmed().isEmpty()) {
            qsizetype given = 0;
            FTitle = CleanTitle(FTitle, &given);
            if (given > 0) {
                lblTitleShortened->setText(QStringLiteral("The title is shortened: the page's title has %1 bytes, and a "
                                                          "note title may have at most %2.")
                                               .arg(given)
                                               .arg(kMaxTitleBytes));
                lblTitleShortened->setVisible(!Appending());
            }
        } else {
            QString text;
            if (editorHasLastNote_) {
                // The title comes from the capture, not from the last note in front of it.
                HtmlDocument capture;
                capture.LoadHtml(FHTML);
                text = capture.BodyText();
            } else {
                text = doc->BodyText();
            }
            FTitle = TitleFromText(text);
        }
        if (!Appending()) edTitle->setText(FTitle);
    });
}

QString TfrmAddNote::TitleFromText(const QString& text) {
    // Line breaks and tabs of the text part words as blanks do.
    QString t = text;
    for (QChar& c : t)
        if (c.isSpace()) c = u' ';
    if (t.size() > 50) {
        // Never inside a character of two UTF-16 units.
        t.truncate(t[49].isHighSurrogate() ? 49 : 50);
        qsizetype keep = t.size();
        for (qsizetype i = t.size(); i >= 10; --i)
            if (t[i - 1] == u' ') {
                keep = i;
                break;
            }
        t.truncate(keep);
    }
    return CleanTitle(t);
}

QString TfrmAddNote::CleanTitle(const QString& title, qsizetype* shortenedFrom) {
    QString t = title;
    for (QChar& c : t)
        if (c.isSpace()) c = u' ';
    t = MakeValidFileName(DelSpace1(TagKiller(t))).trimmed();
    // The longest title the store takes.
    constexpr qsizetype kMaxBytes = kMaxTitleBytes;
    if (shortenedFrom) *shortenedFrom = 0;
    if (t.toUtf8().size() > kMaxBytes) {
        if (shortenedFrom) *shortenedFrom = t.toUtf8().size();
        qsizetype n = 0, bytes = 0;
        while (n < t.size()) {
            const qsizetype step = t[n].isHighSurrogate() && n + 1 < t.size() ? 2 : 1;
            const qsizetype size = t.mid(n, step).toUtf8().size();
            if (bytes + size > kMaxBytes) break;
            bytes += size;
            n += step;
        }
        const qsizetype blank = t.lastIndexOf(u' ', n);
        t = t.left(blank > 0 ? blank : n).trimmed();
    }
    return t.isEmpty() ? kNewNote : t;
}

void TfrmAddNote::SetHTMLCode(const QString& html) {
    if (FSettingHTML) return;
    FSettingHTML = true;
    Guarded("TfrmAddNote.SetHTMLCode", [&] {
        PlaceEditorPage();
        if (BrowserDocument* doc = Document()) {
            Guarded("TfrmAddNote.SetHTMLCode.1", [&] { doc->Write(html); });
            // A new document starts out browsing; an editing note stays editable.
            if (FView != -1 && !FBrowseMode) doc->SetDesignMode(true);
        }
        pnlDHTML->hide();
    });
    FSettingHTML = false;
}

bool TfrmAddNote::getAllImages(QStringList& list, bool sourcesOnly) {
    bool ok = true;
    HRESULT hr = Guarded("TfrmAddNote.getAllImages", [&] {
        BrowserDocument* doc = Document();
        if (!doc) return;
        QStringList seen;
        for (const HtmlImage& image : doc->Images()) {
            if (seen.contains(image.src)) continue;
            seen << image.src;
            list << (sourcesOnly ? image.src : image.outerHtml);
        }
    });
    ok = hr == S_OK;
    return ok;
}

// ---------------------------------------------------------------- saving

// Before an appended note is saved from the plain text or images view: the
// last note goes back in front of the capture as it was read, since those
// views show it as text or not at all.
void TfrmAddNote::KeepLastNoteWhole() {
    if (!FNewNote || !Appending() || !editorHasLastNote_ || FView == 1) return;
    BrowserDocument* doc = Document();
    if (!doc) return;
    const QString content = doc->BodyHtml();
    const qsizetype at = content.indexOf(kCaptureMarker);
    if (at < 0) return;  // the marker was edited away: the editor's content is the note
    ShowBody(FLastNoteHTML + kCaptureMarker + content.mid(at + kCaptureMarker.size()));
}

bool TfrmAddNote::DoSave() {
    bool ok = false;
    Guarded("TfrmAddNote.DoSave", [&] {
        FCancelled = false;
        FNoteChangedKept = false;
        KeepLastNoteWhole();
        // A picture that picks its source keeps the one shown, which the
        // save stores, so that the note shows its copy whatever the network
        // does; a last note in front is the note's as it was read.
        if (FSaveImages)
            if (BrowserDocument* doc = Document())
                doc->KeepChosenPictures(editorHasLastNote_ ? kCaptureMarker.mid(4).chopped(3) : QString());
        TNoteSaveFields f;
        f.FolderToStore = FFolderToStore;
        // An appended capture rewrites the last note, which lies in its own folder.
        f.Folder = Appending() && FNewNote ? FPrevFolder : FFolder;
        TOptions options;
        if (options.Load()) f.DefFolder = options.DefFolder;
        f.SaveImages = FSaveImages;
        f.NewNote = FNewNote;
        f.LoadedTitle = FLoadedTitle;
        f.LoadedFolder = FLoadedFolder;
        f.AddToLastNote = FAddToLastNote;
        f.LastNoteHTML = FLastNoteHTML;
        f.OpenedStamp = FOpenedStamp;
        f.LastNoteShown = FLastNoteShown;
        f.TitleText = edTitle->text();
        f.AddressText = cbxBaseURL->currentText();
        f.CharSet = FCharSet;
        f.ConfirmChecked = cbConfirm->isChecked();
        f.AppendChoice = FAppendChoice;
        f.NewNoteOnNewSiteChoice = FNewNoteOnNewSiteChoice;
        f.NewNoteModeChoice = FNewNoteModeChoice;
        // The info block goes into the note file with it; an edited note keeps its date.
        f.RefTitle = FRefTitle;
        f.Comments = FComments;
        // The look of the note written anew: the note edited, or the last
        // note the capture is added to.
        if (!FNewNote || Appending()) f.Look = look_;
        if (!FNewNote) {
            // The note as its file is named ("Report.HTML" as well).
            NodeInfo loaded;
            const auto folder = FolderPath(FFolderToStore, FLoadedFolder);
            const QString name = folder ? NoteFileName(*folder, FLoadedTitle) : QString();
            if (!name.isEmpty() && ReadNode(FFolderToStore, *folder + name, loaded) == NodeRead::Read) f.NoteDate = loaded.Date;
        }
        // Without a document the note is the body the editor would have shown.
        f.HTML = Appending() && !FHTMLHoldsLastNote ? FLastNoteHTML + kCaptureMarker + FHTML : FHTML;
        f.Cancelled = false;
        // What the save writes starts as the dialog has it, so a save that
        // writes nothing changes nothing.
        f.Interactive = FInteractive;
        f.BrowseMode = FBrowseMode;
        f.Title = FTitle;
        f.BaseURL = FBaseURL;
        f.WasAdded = FWasAdded;
        f.ConfirmAddNote = FConfirmAddNote;
        f.ForceConfirmOnNewSite = FForceConfirmOnNewSite;
        f.ForceNewNoteMode = FForceNewNoteMode;
        f.PrevTitle = FPrevTitle;
        f.PrevFolder = FPrevFolder;

        QString changed;
        TNoteSaveHooks hooks;
        hooks.formVisible = [this] { return isVisible(); };
        hooks.setEditorEnabled = [this](bool on) { editorWidget_->setEnabled(on); };
        hooks.setStatus = [this](const QString& text, bool shown) {
            lblStatus->setText(text);
            lblStatus->setVisible(shown);
        };
        hooks.cancelRequested = [this] { return FCancelled; };
        hooks.showError = ShowError;
        hooks.showPicturesNotKept = ShowPicturesNotKept;
        hooks.noteChanged = [&changed](const QString& text) { changed = text; };
        hooks.progress = SaveProgressWindow(ProgressOwner());
        const TNoteSaveFields start = f;
        ok = Saver && Saver(browser_.get(), f, hooks);

        // The note it writes onto changed, moved or went meanwhile: nothing
        // was written. The user is told what became of it, and may keep
        // what the dialog holds as a new note instead; nothing typed is lost.
        const bool appended = start.NewNote;
        if (!ok && !changed.isEmpty()) {
            const QString question =
                changed + (appended ? QStringLiteral("\n\nKeep the capture as a new note?")
                                    : QStringLiteral("\n\nKeep your edit as a new note?"));
            if (AskYesNo && AskYesNo(question, QStringLiteral("Note changed"))) {
                f = start;
                // An added capture goes without the last note shown with it.
                if (appended && !FHTMLHoldsLastNote) f.HTML = FHTML;
                PlaceKeptNote(f,
                              OpenedNote{appended ? FPrevFolder : FLoadedFolder, appended ? FPrevTitle : FLoadedTitle,
                                         FOpenedStamp, openedFolder_},
                              held_, appended);
                changed.clear();
                ok = Saver(browser_.get(), f, hooks);
                if (ok) {
                    FNewNote = true;
                    FOpenedStamp.reset();
                }
            } else {
                FNoteChangedKept = true;
            }
        }

        FInteractive = f.Interactive;
        FBrowseMode = f.BrowseMode;
        FCancelled = f.Cancelled;
        FTitle = f.Title;
        FBaseURL = f.BaseURL;
        FHTML = f.HTML;
        FWasAdded = f.WasAdded;
        FConfirmAddNote = f.ConfirmAddNote;
        FForceConfirmOnNewSite = f.ForceConfirmOnNewSite;
        FAddToLastNote = f.AddToLastNote;
        FForceNewNoteMode = f.ForceNewNoteMode;
        FPrevTitle = f.PrevTitle;
        FPrevFolder = f.PrevFolder;
        FFolder = f.Folder;
    });
    return ok;
}

// ---------------------------------------------------------------- buttons

void TfrmAddNote::actSaveExecute() {
    Guarded("TfrmAddNote.actSaveExecute", [&] {
        // A note kept under its own name keeps it, whatever it holds and its length.
        const bool ownName = !FNewNote && edTitle->text() == FLoadedTitle;
        if (ownName) {
            accept();
            return;
        }
        if (edTitle->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Please, enter note title!"), QStringLiteral("No title"));
            edTitle->setFocus();
            return;
        }
        if (!IsValidFileName(edTitle->text())) {
            ShowError(QStringLiteral("Please, change note title! Entered title can not be used."),
                      QStringLiteral("Incorrect title"));
            edTitle->setFocus();
            return;
        }
        // A title that leaves nothing (".", "..", "&&") would be saved under
        // another name than the one typed.
        if (const QString why = NameLeftEmptyText(edTitle->text()); !why.isEmpty()) {
            ShowError(QStringLiteral("Please, change note title! Entered title can not be used: %1.").arg(why),
                      QStringLiteral("Incorrect title"));
            edTitle->setFocus();
            return;
        }
        if (TitleTooLong(MakeValidFileName(edTitle->text()))) {
            ShowError(QStringLiteral("Please, change note title! ") + TitleTooLongText(MakeValidFileName(edTitle->text())),
                      QStringLiteral("Title too long"));
            edTitle->setFocus();
            return;
        }
        accept();
    });
}

void TfrmAddNote::actStopExecute() {
    Guarded("TfrmAddNote.actStopExecute", [&] {
        actStop->setEnabled(false);
        if (!FCancelled) {
            FCancelled = true;
            if (browser_) {
                browser_->Stop();
                const QDeadlineTimer deadline(kWaitMs);
                while (browser_->Busy() && !deadline.hasExpired()) Pump();
            }
        }
        actStop->setEnabled(true);
        SetSaveCarriesStop(false);
    });
}

void TfrmAddNote::btnCancelClick() {
    if (cancelling_) return;
    cancelling_ = true;
    Guarded("TfrmAddNote.BtnCancelClick", [&] {
        btnCancel->setEnabled(false);
        FCancelled = true;
        if (browser_) {
            browser_->Stop();
            const QDeadlineTimer deadline(kWaitMs);
            while (browser_->Busy() && !deadline.hasExpired()) Pump();
        }
        FConfirmAddNote = cbConfirm->isChecked();
        FForceConfirmOnNewSite = FNewNoteOnNewSiteChoice;
        FAddToLastNote = FAppendChoice;
        FForceNewNoteMode = FNewNoteModeChoice;
        QDialog::reject();
    });
    btnCancel->setEnabled(true);
    cancelling_ = false;
}

// Escape and the window's close button cancel as the Cancel button does.
void TfrmAddNote::reject() {
    if (cancelling_) QDialog::reject();
    else btnCancelClick();
}

void TfrmAddNote::SetSaveCarriesStop(bool stop) {
    saveCarriesStop_ = stop;
    btnSave->setText(stop ? actStop->text() : QStringLiteral("Save"));
}

// ---------------------------------------------------------------- loading events

void TfrmAddNote::SyncFormatBars() {
    const bool shown = !tbarMain->isHidden();
    tbarFormat->setVisible(shown);
    for (QAction* a : {actCut, actPaste, actCopy}) a->setVisible(shown);
}

void TfrmAddNote::DHTMLDownloadBegin() {
    Guarded("TfrmAddNote.HTMLLoadBegin", [&] {
        FCancelled = false;
        if (FInteractive) {
            for (QWidget* w : std::initializer_list<QWidget*>{edTitle, cbxFolders, btnFolders, btnComments, tbarMain, cbView})
                w->setEnabled(false);
            SyncFormatBars();
            lblStatus->show();
            SetSaveCarriesStop(true);
        }
        Pump();
        Sleep(5);
    });
}

void TfrmAddNote::DHTMLDownloadComplete() {
    Guarded("TfrmAddNote.HTMLLoadComplete", [&] {
        editorWidget_->setEnabled(true);
        lblStatus->hide();
        FDocumentComplete = true;
        if (FInteractive) {
            EnableNoteInputs(!(FNewNote && Appending()));
            btnComments->setEnabled(true);
            tbarMain->setEnabled(true);
            cbView->setEnabled(true);
            SyncFormatBars();
            if (FAutoEditOnAppend) UpdateDisplay();
        }
        SetSaveCarriesStop(false);
    });
}

void TfrmAddNote::DHTMLDocumentComplete() {
    Guarded("TfrmAddNote.DocumentComplete", [&] {
        FDocumentComplete = true;
        UpdateDisplay();
    });
}

void TfrmAddNote::DHTMLProgressChange(int progress, int maximum) {
    Guarded("TfrmAddNote.DHTMLProgressChange", [&] {
        if (progress < 0 || maximum <= 0) {
            lblStatus->setText(QStringLiteral("Loading..."));
        } else {
            const long percent = std::lround(progress / (maximum / 100.0));
            lblStatus->setText(QStringLiteral("Loading: ") + QString::number(std::min(100L, percent)) +
                               QStringLiteral("% done"));
        }
        if (FCancelled && browser_) browser_->Stop();
    });
}

// ---------------------------------------------------------------- editor commands

void TfrmAddNote::SetBrowseMode(bool browse) {
    Guarded("TfrmAddNote.SetBrowseMode", [&] {
        FBrowseMode = browse;
        actMark->setVisible(!browse);
        if (BrowserDocument* doc = Document()) {
            if (browse) {
                doc->SetDesignMode(false);
                UpdateDisplay();  // the format commands are off while browsing
            } else {
                doc->SetDesignMode(true);
                UpdateDisplay();
                if (isVisible()) editorWidget_->setFocus();
            }
        }
        tbarMain->setVisible(!browse);
        SyncFormatBars();
    });
}

QString TfrmAddNote::GetProprty(const QString& name) {
    QString value;
    Guarded("TfrmAddNote.GetProprty", [&] {
        if (!FDocumentComplete || !isVisible() || FBrowseMode) return;
        if (BrowserDocument* doc = Document()) value = doc->QueryCommandValue(name);
    });
    return value;
}

void TfrmAddNote::SetProprty(const QString& name, const QString& value) {
    Guarded("TfrmAddNote.SetProprty", [&] {
        if (!FDocumentComplete) return;
        if (GetProprty(name) == value) return;
        if (BrowserDocument* doc = Document()) doc->ExecCommand(name, value);
        UpdateDisplay();
    });
}

void TfrmAddNote::UpdateDisplay() {
    Guarded("TfrmAddNote.UpdateDisplay", [&] {
        if (!FDocumentComplete) return;
        for (QAction* a : {actCopy, actCut, actPaste}) a->setEnabled(true);
        const bool editing = !FBrowseMode;
        for (QAction* a : {actBold, actItalic, actUnderline, actAlLeft, actAlCenter, actAlRight}) a->setEnabled(editing);
        cbFontName->setEnabled(editing);
        cbFontSize->setEnabled(editing);
        if (!editing) return;
        auto on = [this](const char* name) {
            return GetProprty(QLatin1String(name)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        };
        actBold->setChecked(on("Bold"));
        actItalic->setChecked(on("Italic"));
        actUnderline->setChecked(on("Underline"));
        const int alignment = on("JustifyRight") ? 1 : on("JustifyCenter") ? 2 : 0;
        actAlLeft->setChecked(alignment == 0);
        actAlCenter->setChecked(alignment == 2);
        actAlRight->setChecked(alignment == 1);
        // The editor may answer a family list, quoted: the first family names the font.
        QString family = GetProprty(QStringLiteral("FontName")).section(QLatin1Char(','), 0, 0).trimmed();
        if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') && family.back() == family.front())
            family = family.mid(1, family.size() - 2);
        cbFontName->setCurrentIndex(cbFontName->findText(family, Qt::MatchFixedString));
        const QString size = GetProprty(QStringLiteral("FontSize"));
        bool isNumber = false;
        const int n = size.toInt(&isNumber);
        if (isNumber) {
            const QString text = QString::number(n);
            if (cbFontSize->findText(text) < 0) cbFontSize->addItem(text);
            cbFontSize->setCurrentIndex(cbFontSize->findText(text));
        }
    });
}

void TfrmAddNote::Cut() {
    Guarded("TfrmAddNote.Cut", [&] {
        if (BrowserDocument* doc = Document()) doc->ExecMshtml(IDM_CUT);
    });
}
void TfrmAddNote::Copy() {
    Guarded("TfrmAddNote.Copy", [&] {
        if (BrowserDocument* doc = Document()) doc->ExecMshtml(IDM_COPY);
    });
}
void TfrmAddNote::Paste() {
    Guarded("TfrmAddNote.Paste", [&] {
        if (BrowserDocument* doc = Document()) doc->ExecMshtml(IDM_PASTE);
    });
}

void TfrmAddNote::actChangeExecute(int tag) {
    Guarded("TfrmAddNote.actChangeExecute", [&] {
        auto toggle = [this](QAction* a, const char* name) {
            // The action's check state has already turned over when it was triggered.
            SetProprty(QLatin1String(name), a->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        };
        switch (tag) {
        case 1: Cut(); break;
        case 2: Copy(); break;
        case 3: Paste(); break;
        case 4: toggle(actBold, "Bold"); break;
        case 5: toggle(actItalic, "Italic"); break;
        case 6: toggle(actUnderline, "Underline"); break;
        case 7: SetProprty(QStringLiteral("JustifyLeft"), QStringLiteral("true")); break;
        case 8: SetProprty(QStringLiteral("JustifyCenter"), QStringLiteral("true")); break;
        case 9: SetProprty(QStringLiteral("JustifyRight"), QStringLiteral("true")); break;
        default: break;
        }
    });
}

void TfrmAddNote::actMarkExecute() {
    Guarded("TfrmAddNote.actMarkExecute", [&] {
        SetProprty(QStringLiteral("ForeColor"), QLatin1Char('#') + ColorToRGB(static_cast<unsigned>(FMarkColor)));
        SetProprty(QStringLiteral("BackColor"), QLatin1Char('#') + ColorToRGB(static_cast<unsigned>(FMarkBgColor)));
    });
}

void TfrmAddNote::actCommentsExecute() {
    TfrmCommentsDlg dialog(this);
    dialog.memComments->setPlainText(FComments);
    dialog.exec();
    FComments = dialog.memComments->toPlainText();
}

}  // namespace jotband
