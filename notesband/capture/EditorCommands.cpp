// The note dialog's commands that are not editing: the menu bar, printing,
// the folders dialog, Copy URL, the note mode list, the preferences, help,
// the About box and the maker's web page and support address.
#include "notesband/capture/AddNoteDlg.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/capture/TypeAheadComboBox.h"
#include "notesband/com/TypeLibrary.h"
#include "notesband/prefs/About.h"
#include "notesband/prefs/MiniOptsDlg2.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/runtime/StoreViews.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace jotband {

namespace {

// Printed pages keep this margin on every side, in millimetres.
constexpr double kPrintMarginMm = 19.05;

// Whatever differs from VARIANT_FALSE counts as true, so an answer need not equal VARIANT_TRUE.
bool IsTrue(VARIANT_BOOL v) { return v != VARIANT_FALSE; }

}  // namespace

// Creates the remaining actions, fills the menu bar and wires buttons and actions to their
// handlers. actAddFolder, actPrint, actMark, the buttons and cbxFolders are used here without
// being created, so they must exist before this call.
void TfrmAddNote::BuildCommands(QVBoxLayout* layout) {
    // The question is a replaceable function; CopyURLToClipboard asks through it. Only Yes gives
    // true, so closing the box counts as No.
    AskYesNo = [this](const QString& text, const QString& caption) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };

    actAddFolder->setToolTip(QStringLiteral("Click to add new folder"));
    actAddFolderAfterCur = new QAction(QStringLiteral("Add Folder"), this);
    actShowPrefs = new QAction(QStringLiteral("Preferences"), this);
    actHelpIndex = new QAction(QStringLiteral("Help Index"), this);
    actHelpIndex->setShortcut(QKeySequence(Qt::Key_F1));
    actAbout = new QAction(QStringLiteral("About..."), this);
    actAbout->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F1));
    actShowOptions = new QAction(QStringLiteral("Title:"), this);
    actShowOptions->setToolTip(QStringLiteral("Click to change note options"));
    actWebPage = new QAction(QStringLiteral("Web page"), this);
    actEmail = new QAction(QStringLiteral("Feedback e-mail"), this);
    actCopyBaseURL = new QAction(QStringLiteral("URL:"), this);
    actCopyBaseURL->setToolTip(QStringLiteral("Click to copy URL to clipboard"));
    actMark->setText(QStringLiteral("Mark selection"));
    // Shortcuts work wherever the focus is in the dialog.
    for (QAction* a : {actHelpIndex, actAbout, actPrint}) addAction(a);

    tbarMenu = new QMenuBar(this);
    tbarMenu->setObjectName(QStringLiteral("tbarMenu"));
    QMenu* folders = tbarMenu->addMenu(QStringLiteral("Folders"));
    folders->addAction(actAddFolderAfterCur);
    folders->addAction(actAddFolder);
    tbarMenu->addAction(actPrint);
    tbarMenu->addAction(actShowPrefs);
    QMenu* help = tbarMenu->addMenu(QStringLiteral("?"));
    help->addAction(actHelpIndex);
    help->addSeparator();
    help->addAction(actWebPage);
    help->addAction(actEmail);
    help->addSeparator();
    help->addAction(actAbout);
    // The layout puts the menu bar at the top of the dialog, outside the content margins; a
    // QDialog has no menu bar of its own.
    layout->setMenuBar(tbarMenu);

    // The buttons borrow the tooltips of their actions, so this has to come after the actions got
    // theirs.
    btnURL->setToolTip(actCopyBaseURL->toolTip());
    btnFolder->setToolTip(actAddFolder->toolTip());
    btnTitle->setToolTip(actShowOptions->toolTip());

    // The ways into the folders dialog differ only in the two flags: actAddFolder passes true and
    // false, actAddFolderAfterCur true and true, and btnFolders and the folder box false and
    // false.
    connect(actAddFolder, &QAction::triggered, this, [this] {
        Guarded("TfrmAddNote.actAddFolderExecute", [&] { ShowFoldersDlg(true, false); });
    });
    connect(actAddFolderAfterCur, &QAction::triggered, this, [this] {
        Guarded("TfrmAddNote.actAddFolderAfterCurExecute", [&] { ShowFoldersDlg(true, true); });
    });
    connect(btnFolder, &QToolButton::clicked, actAddFolder, &QAction::trigger);
    connect(btnFolders, &QToolButton::clicked, this, [this] {
        Guarded("TfrmAddNote.SetFolderClick", [&] { ShowFoldersDlg(false, false); });
    });
    // The read-only folder box opens the folders dialog when clicked.
    cbxFolders->installEventFilter(this);
    // A folder another window renamed or moved: the note goes where its
    // folder went, and the folder box says so.
    WatchStoreFolders(this, [this](const QList<FolderChange>& changes) {
        Guarded("TfrmAddNote.FoldersChanged", [&] {
            // The loop goes over pointers so that the three fields are changed in place. A folder
            // for which FolderAfter gives nothing keeps its value.
            for (QString* folder : {&FFolder, &FLoadedFolder, &FPrevFolder})
                if (const auto after = FolderAfter(FFolderToStore, *folder, changes)) *folder = *after;
            // The box shows FPrevFolder while a new note is being appended and FFolder otherwise,
            // so its text is worked out only after the loop has updated both.
            cbxFolders->setText(GetShortenDirName(Appending() && FNewNote ? FPrevFolder : FFolder));
        });
    });
    connect(actCopyBaseURL, &QAction::triggered, this, [this] { CopyURLToClipboard(true); });
    connect(btnURL, &QToolButton::clicked, actCopyBaseURL, &QAction::trigger);
    connect(actShowOptions, &QAction::triggered, this, [this] { actShowOptionsExecute(); });
    connect(btnTitle, &QToolButton::clicked, actShowOptions, &QAction::trigger);
    connect(actShowPrefs, &QAction::triggered, this, [this] { actShowPrefsExecute(); });
    connect(actHelpIndex, &QAction::triggered, this, [this] { actHelpIndexExecute(); });
    connect(actAbout, &QAction::triggered, this, [this] { actAboutExecute(); });
    connect(actWebPage, &QAction::triggered, this, [this] { actWebPageExecute(); });
    connect(actEmail, &QAction::triggered, this, [this] { actEmailExecute(); });
}

bool TfrmAddNote::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button opens the dialog, but not while the box is disabled; other
    // events go on to QDialog. Returning true below keeps the handled release from the line edit.
    if (watched == cbxFolders && event->type() == QEvent::MouseButtonRelease && cbxFolders->isEnabled()) {
        Guarded("TfrmAddNote.SetFolderClick", [&] { ShowFoldersDlg(false, false); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAddNote::actPrintExecute() {
    Guarded("TfrmAddNote.actPrintExecute", [&] {
        if (!browser_) return;
        // The margins are set on every print, before the job starts, so printing does not depend
        // on an earlier call having set them.
        browser_->SetPrintMargins(kPrintMarginMm);
        browser_->Print(true);
    });
}

// Hands the current folder and the note's title to the folder component, shows it and takes over
// the chosen folder. A failing call throws from OleCheck before the fields below are touched, so
// FFolder keeps its old value on an error as well as on a cancelled dialog.
void TfrmAddNote::ShowFoldersDlg(bool newFolder, bool addFromCurrent) {
    Guarded("TfrmAddNote.ShowFoldersDlg", [&] {
        ComPtr<IRarezuvoAddFolderDlg> dialog = CoRarezuvoAddFolderDlg::Create();
        OleCheck(dialog->put_FolderToStore(FFolderToStore));
        OleCheck(dialog->put_DefFolder(FFolder));
        OleCheck(dialog->put_Title(FRefTitle.isEmpty() ? QStringLiteral("Untitled") : FRefTitle));
        OleCheck(dialog->put_AddFromCurrent(addFromCurrent ? VARIANT_TRUE : VARIANT_FALSE));
        OleCheck(dialog->put_NewFolder(newFolder ? VARIANT_TRUE : VARIANT_FALSE));
        OleCheck(dialog->Show());
        // The answer is read straight after Show, so this relies on Show returning only when the
        // user is done.
        VARIANT_BOOL success = VARIANT_FALSE;
        OleCheck(dialog->get_Success(&success));
        if (!IsTrue(success)) return;
        QString folder;
        // Title works both ways: the note's title went in above, and the chosen folder comes out
        // here.
        OleCheck(dialog->get_Title(&folder));
        FFolderAdded = true;
        FFolder = folder;
        // The box holds only the shortened name; FFolder keeps the full one, so code that needs
        // the folder must read the field and not the box.
        cbxFolders->setText(GetShortenDirName(FFolder));
        cbxFolders->selectAll();
    });
}

void TfrmAddNote::CopyURLToClipboard(bool ask) {
    // With ask false the text is copied without a question. What is copied is the text now in the
    // address box, which may be typed and need not be in its list.
    if (ask && !AskYesNo(QStringLiteral("Copy URL to clipboard?"), QStringLiteral("Confirm"))) return;
    QApplication::clipboard()->setText(cbxBaseURL->currentText());
}

void TfrmAddNote::actShowOptionsExecute() {
    Guarded("TfrmAddNote.actShowOptinsExecute", [&] {
        // Folds two fields into one choice: 2 when FNewNoteOnNewSiteChoice is off, otherwise 1 or
        // 0 after FNewNoteModeChoice. ShowMiniOptions changes append and mode in place, and the
        // lines after it unfold them again.
        int mode = !FNewNoteOnNewSiteChoice ? 2 : FNewNoteModeChoice == 1 ? 1 : 0;
        bool append = FAppendChoice;
        ShowMiniOptions(append, mode, this);
        FAppendChoice = append;
        FNewNoteOnNewSiteChoice = mode != 2;
        // Choice 2 leaves FNewNoteModeChoice alone, so the earlier mode is remembered: going from
        // 1 to 2 keeps it at 1, and FForceNewNoteMode becomes 1 as well.
        if (FNewNoteOnNewSiteChoice) FNewNoteModeChoice = mode;
        FForceNewNoteMode = FNewNoteModeChoice;
        UpdateNoteOptions();
    });
}

void TfrmAddNote::actShowPrefsExecute() {
    Guarded("TfrmAddNote.actShowPrefsExecute", [&] {
        // The options in memory are saved before the preferences open; otherwise the Load after a
        // success could replace them with older stored values. Without a success nothing is
        // reloaded.
        if (Options) Options->Save();
        ComPtr<IRarezuvoPrefs> prefs = CoRarezuvoPrefs::Create();
        OleCheck(prefs->Show(0));
        VARIANT_BOOL success = VARIANT_FALSE;
        OleCheck(prefs->get_Success(&success));
        // The dialog's own fields stay as they are: the options take effect
        // with the next capture.
        if (IsTrue(success) && Options) Options->Load();
    });
}

void TfrmAddNote::actHelpIndexExecute() {
    Guarded("TfrmAddNote.actHelpIndexExecute", [&] {
        const QString appPath = Options ? Options->AppPath : TOptions::InstalledDataFolder();
        if (appPath.isEmpty()) return;
        // The path is joined without a separator, so appPath must end in a slash: "/x/" gives
        // "/x/Help/jwell.html". An empty appPath has already ended the command without a message.
        const QString help = appPath + QStringLiteral("Help/jwell.html");
        // A missing file, or a folder of that name, leads to an error message instead of an
        // attempt to open it.
        if (!QFileInfo(help).isFile()) ShowError(NotInstalledText(help, QStringLiteral("the help cannot be shown")), QStringLiteral("Help"));
        else FireURL(help);
    });
}

void TfrmAddNote::actAboutExecute() {
    Guarded("TfrmMain.actAboutExecute", [&] {
        // The box lives on the stack: exec blocks until it is closed, and it is destroyed on
        // return.
        TfmAbout about(this);
        about.exec();
    });
}

// The web page and the feedback mail both open through FireURL, as the help page does.
void TfrmAddNote::actWebPageExecute() { FireURL(QString::fromLatin1(kMakerPage)); }

void TfrmAddNote::actEmailExecute() { FireURL(QString::fromLatin1(kSupportMail)); }

}  // namespace jotband
