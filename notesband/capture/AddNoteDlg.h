// The note capture dialog: one capture (or the edit of one note) shown in an
// editor that is a browser control in design mode. The caller sets the
// public fields, runs DoLoad (or SendDoLoadMsg and exec), then DoSave and
// reads the fields back.
//
// What the editor holds while the capture is appended to the last note: the
// last note's body once, a marker comment, then the capture as edited. The
// marker lets the dialog take the capture back out of the editor when the
// view changes or appending is turned off, so the note never holds the last
// note twice and a note that no longer appends holds the capture alone.
//
// Pages go into the editor as text through the document (open, write,
// close), so no size limit of a one-call page load applies and no bytes are
// ever decoded under the page head's charset label.
#pragma once

#include "notesband/save/KeptNote.h"
#include "notesband/save/NoteSaver.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QVBoxLayout;
class QPushButton;
class QToolBar;
class QToolButton;
class QUrl;

namespace jotband {

class Browser;
class BrowserDocument;
class TSplashForm;
class TTypeAheadComboBox;

// The editor's browser control: the browser and the widget that shows it
// (null for a browser that shows nothing). The dialog takes both.
struct EditorControl {
    std::unique_ptr<Browser> browser;
    QWidget* widget = nullptr;
    // Gives the browser the rule of the local files its page shows (a
    // picture, a style sheet); none for a browser that loads no file.
    std::function<void(std::function<bool(const QUrl& file)>)> setShownFiles;
};
using EditorFactory = std::function<EditorControl(QWidget* parent)>;
// The offline editor: the in-process document model, nothing rendered.
EditorControl MakeOfflineEditor(QWidget* parent);
// The factory a dialog made without one uses; MakeOfflineEditor until set.
void SetDefaultEditorFactory(EditorFactory factory);

// The saving step DoSave calls: SaveNote unless replaced.
using NoteSaveFunction = std::function<bool(Browser*, TNoteSaveFields&, const TNoteSaveHooks&)>;


class TfrmAddNote : public QDialog {
public:
    // The dialog is modal over parent; without one, over the application's
    // active window (the host's main window).
    explicit TfrmAddNote(QWidget* parent = nullptr, const EditorFactory& editor = {});
    ~TfrmAddNote() override;

    // ---------------------------------------------------------------- properties
    QString FBaseURL, FTitle, FFolder, FRefTitle, FCharSet;
    int FShowMode = -1;  // 0 HTML, 1 plain text, 2 images only
    QString FHTML, FComments;
    int FMarkColor = 0, FMarkBgColor = 0xFFFF;  // $00BBGGRR
    bool FAutoEditOnAppend = false;
    bool FSaveImages = true;
    QString FFolderToStore;  // store root, ending in a separator
    bool FNewNote = true;
    bool FConfirmAddNote = true;
    bool FForceConfirmOnNewSite = true;
    bool FAddToLastNote = true;
    int FForceNewNoteMode = 0;  // 0 compare servers, 1 whole page addresses
    QString FPrevTitle, FPrevFolder, FPrevBaseURL;
    bool FPasteFromClipboard = false;
    bool FFolderAdded = false;
    bool FWasAdded = false;

    // ---------------------------------------------------------------- working state
    QString FLastNoteHTML;  // the last note's body and "<BR>" while appending is possible
    // The stored note the dialog writes onto, as its text was read: the
    // note edited (FNewNote false), or the last note while FLastNoteHTML
    // holds it. A save writes onto that very note only (TNoteSaveFields).
    std::optional<FileStamp> FOpenedStamp;
    QString FLastNoteShown;  // FLastNoteHTML as the editor gave it back, before any edit
    QString FLoadedTitle, FLoadedFolder;
    int FView = -1;  // -1 none yet, 1 HTML, 2 plain text, 3 images only
    bool FRenderedAppend = false;
    bool FInteractive = false;
    bool FCancelled = false;
    bool FBrowseMode = false;
    bool FDocumentComplete = false;
    bool FAppendChoice = true, FNewNoteOnNewSiteChoice = true;
    int FNewNoteModeChoice = 0;
    bool FSettingHTML = false;
    // FHTML holds the last note's body too: the user edited the marker away.
    bool FHTMLHoldsLastNote = false;
    // The last save found the note it writes onto changed, moved or deleted
    // meanwhile, and keeping the note as a new one was declined: the dialog
    // shows again with the note as it was typed.
    bool FNoteChangedKept = false;

    // ---------------------------------------------------------------- operations
    // Shows the editing bars when FAutoEditOnAppend is set and posts DoLoad(true).
    void SendDoLoadMsg();
    // Loads the editor and the inputs; false when stopped or failed.
    bool DoLoad(bool interactive);
    void UpdateCheckBoxes();
    // Decides appending, loads the last note, and posts a build of the view.
    void UpdateNoteOptions();
    // Builds view v (0 the first build, 1 HTML, 2 plain text, 3 images only);
    // force rebuilds a view already shown. PostAddHtmlCode runs it later.
    void AddHtmlCode(int v, bool force);
    void PostAddHtmlCode(int v, bool force);
    // Replaces the editor's document by the page.
    void SetHTMLCode(const QString& html);
    // The distinct images of the editor's document: their addresses, or
    // their outer HTML; false when the walk failed (the entries so far stay).
    bool getAllImages(QStringList& list, bool sourcesOnly);
    // Saves the note; true when the file was written. When the stored note
    // it writes onto was changed, moved or deleted meanwhile, the user is
    // told what became of it and asked (AskYesNo) whether to keep the note
    // as a new one; No leaves the note as typed (FNoteChangedKept).
    bool DoSave();
    // The whole editor page around a body: head with title, charset and
    // base; with withLook, the look of the stored note shown (EditorLook).
    QString PageHtml(const QString& body, bool withLook = true) const;
    // Appending: the last note's body is there and the choice is on.
    bool Appending() const { return FAddToLastNote && !FLastNoteHTML.isEmpty(); }

    // Editor commands.
    void SetBrowseMode(bool browse);
    void UpdateDisplay();
    QString GetProprty(const QString& name);
    void SetProprty(const QString& name, const QString& value);
    void Cut();
    void Copy();
    void Paste();
    // Cut 1, Copy 2, Paste 3, Bold 4, Italic 5, Underline 6, alignments 7-9.
    void actChangeExecute(int tag);
    void actMarkExecute();
    void actCommentsExecute();
    // Prints the note through the editor, asking for the printer first.
    void actPrintExecute();
    // Shows the folders dialog; on success the note goes into the folder chosen.
    void ShowFoldersDlg(bool newFolder, bool addFromCurrent);
    // Puts the address box's text on the clipboard, asking first when ask is set.
    void CopyURLToClipboard(bool ask);
    void actShowOptionsExecute();
    void actShowPrefsExecute();
    void actHelpIndexExecute();
    void actAboutExecute();
    void actWebPageExecute();
    void actEmailExecute();
    void actSaveExecute();
    void actStopExecute();
    void btnCancelClick();
    // The page address box's choice of an entry.
    void cbxBaseURLClick(int index);
    // The page address list as it is stored at closing.
    QStringList MRUToStore() const;

    // Loading events of the editor.
    void DHTMLDownloadBegin();
    void DHTMLDownloadComplete();
    void DHTMLDocumentComplete();
    void DHTMLProgressChange(int progress, int maximum);

    Browser* Editor() const { return browser_.get(); }
    BrowserDocument* Document() const;
    QWidget* EditorWidget() const { return editorWidget_; }

    NoteSaveFunction Saver;
    // Shows an error message (text, caption); a message box unless replaced.
    std::function<void(const QString&, const QString&)> ShowError;
    // Names the pictures a saved note could not keep; the warning box of
    // PicturesNotKeptBox.h unless replaced.
    std::function<void(const QStringList&)> ShowPicturesNotKept;
    // Asks a Yes/No question (text, caption); a message box unless replaced.
    std::function<bool(const QString&, const QString&)> AskYesNo;
    // Called as the pictures of a note being edited are about to be held,
    // their folder held open (HeldPictures::Hold); tests change the store there.
    std::function<void()> OnHoldingPictures;

    // ---------------------------------------------------------------- window parts
    TTypeAheadComboBox* cbxBaseURL;
    QLineEdit* cbxFolders;
    QToolButton* btnFolders;
    QLineEdit* edTitle;
    QToolButton* btnComments;
    QToolBar *tbarMain, *tbarEdit, *tbarFormat;
    QComboBox *cbFontName, *cbFontSize, *cbView;
    QAction *actEdit, *actMark, *actCut, *actCopy, *actPaste;
    QAction *actBold, *actItalic, *actUnderline, *actAlLeft, *actAlCenter, *actAlRight;
    QAction* actStop;
    QAction* actAddFolder;
    QMenuBar* tbarMenu;
    QToolButton *btnURL, *btnFolder, *btnTitle;
    QAction *actPrint, *actAddFolderAfterCur, *actShowPrefs, *actHelpIndex, *actAbout, *actShowOptions;
    QAction *actWebPage, *actEmail, *actCopyBaseURL;
    QLabel* pnlDHTML;
    QPushButton *btnSave, *btnCancel;
    QCheckBox* cbConfirm;
    QLabel* lblStatus;
    // Under the title: that the title the page gave was shortened, and why.
    QLabel* lblTitleShortened;

    // The title of a new note from the editor's text: up to 50 characters,
    // cut after the last blank from position 10 on, cleaned for a file name;
    // "New note" when nothing is left.
    static QString TitleFromText(const QString& text);
    // A title the caller gave (the page's title), cleaned for a file name
    // as a whole; cut (after a blank where one is) only where the name
    // would be too long for the file system, and then shortenedFrom, when
    // given, takes the bytes it had (else 0). "New note" when nothing is left.
    static QString CleanTitle(const QString& title, qsizetype* shortenedFrom = nullptr);
    // Whether an address is the same place as the last note's: the same
    // server (a leading "www." aside) in mode 0, the same address in mode 1,
    // case ignored.
    static bool IsSamePlace(const QString& url, const QString& prevUrl, int mode);
    // Plain text as the plain-text view's body: escaped, line breaks "<BR>".
    static QString PlainTextBody(const QString& text);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // The menu bar and the actions of the commands that are not editing.
    void BuildCommands(QVBoxLayout* layout);
    void FormDestroy();
    void Pump();
    void WaitForDocument(TSplashForm* progress);
    void WaitWhileBusy();
    void AttachEvents();
    // Whether the inputs that appending fixes are enabled, and what the
    // title and folder boxes show.
    void EnableNoteInputs(bool enabled);
    void SyncFormatBars();
    void SetSaveCarriesStop(bool stop);
    // The body the editor gets for the note's HTML view.
    QString ComposedBody();
    void TakeEditorContent();
    void ShowBody(const QString& body, bool withLook = true);
    // What gives the stored note shown its look (its head's style sheets,
    // its body tag), as the editor's page takes it: the note edited as it
    // is, its page lying in its folder; the last note a capture is added
    // to with its addresses led from its folder (FromLastNote), since that
    // page's base is the capture's. Nothing for a capture alone.
    NoteLook EditorLook() const;
    // The last note's addresses in html (its body, its look): its pictures,
    // in every form of reference, as "file:" addresses of its pictures
    // folder, any other relative one from its folder, since the editor's
    // page has the capture's base.
    QString FromLastNote(const QString& html) const;
    QString BodyTextOf(const QString& body);
    // The first build of a clipboard capture: pastes at the end of the note.
    void PasteClipboard();
    void KeepLastNoteWhole();
    void DeriveTitle();
    // Whether the editor's page shows the local file at url: the stored
    // note it shows (the note edited, or the last note a capture is added
    // to) shows its own pictures as it does opened (IsNotePicture); a
    // capture of a local page shows what it refers to outside the store,
    // as its save copies it, and of the store a captured note's own
    // pictures. Nothing else local.
    bool ShowsFile(const QUrl& url) const;
    // The editor's page lies where the stored note it shows lies (a "file:"
    // folder of the store), so that it may show the note's pictures; a page
    // showing no stored note is a blank page of no place.
    void PlaceEditorPage();
    void PlaceWindow(QWidget* over);
    // The window a progress window stays above: the one on screen. That is
    // the dialog while it is shown; hidden (saving after Save, or never
    // shown), the window it was opened over, else the browser's window.
    QWidget* ProgressOwner();

    std::unique_ptr<Browser> browser_;
    QWidget* editorWidget_ = nullptr;
    bool editorHasLastNote_ = false;  // the editor shows last note, marker, capture
    bool toldTooLarge_ = false;       // the last note was named as too large to add to
    bool saveCarriesStop_ = false;
    bool firstShow_ = true;
    bool cancelling_ = false;
    QPointer<QWidget> openedOver_;  // the window active when the dialog was shown
    // The file of the stored note the editor may show (the note edited, or
    // the last note a capture is added to), as it was read.
    QString shownNote_;
    // The folder the stored note (the edited note, or the last note a
    // capture is added to) was read from, by its stamp.
    std::optional<FileStamp> openedFolder_;
    // The pictures held of the note being edited.
    HeldPictures held_;
    // The look of the stored note the dialog writes onto (the note edited,
    // or the last note a capture is added to), as its text was read.
    NoteLook look_;
};

}  // namespace jotband
