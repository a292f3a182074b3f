// The main window of bm2002: the frame of the document windows. It shows
// the start page while no document is open, owns the menus, the tool bar,
// the status line and the shared file dialogs, receives the single-instance
// hand-over, creates the document windows, keeps the commands enabled or
// disabled, and starts the filing program.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStackedWidget;
class QUrl;
class TKesPanel;
class TMDIChild;
class TRecentFiles;
class THelpWindow;
class THtmlView;
class TFormIRFormList;

// An installed file the program cannot start without is missing or
// unreadable; the message names it (shown through ErrorText, as any error's
// text).
class EStartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EStartupError naming File, "the <What>", unless it is there and can
// be read; reads nothing of it.
void RequireStartupFile(const QString& File, const QString& What);

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    struct TOptions {
        // Where the recently-used-files list is kept; empty: the user's
        // configuration folder.
        QString RecentFilesStore;
    };
    explicit TMainForm(const TOptions& Options);
    TMainForm();
    ~TMainForm() override;

    // The form layouts of the return pages: "irforms.frm" in the program
    // folder must be there and readable; EStartupError names it otherwise.
    // The page screens reach the list through FormLayouts() (pages/formrec.h).
    void LoadFormLayouts();
    // Only whether "irforms.frm" is there and readable, with the same
    // EStartupError; reads nothing of it.
    void CheckFormLayoutsFile() const;

    // Start-up work that the first painted window does not need (reading the
    // form layouts, building the shared dialogs): Work runs once, at the
    // first FinishStartup, which start-up calls after the window's first
    // paint and a document window before it opens. Work answers false when
    // the program cannot go on (it has said why and is ending); so does
    // FinishStartup then, and no document window opens.
    void DeferStartup(std::function<bool()> Work);
    bool FinishStartup();
    std::unique_ptr<TFormIRFormList> FormLayouts;

    // Where the file dialogs (Open, Save As, the exports) start: the folder
    // of Document's file (the active window's when none is given), else the
    // last folder a file was opened from or saved to, else the user's
    // documents folder; never the program's folder.
    QString DialogFolder(const TMDIChild* Document = nullptr) const;
    // A file was opened or saved: its folder becomes the last folder.
    void RememberFolder(const QString& FileName);

    // ------------------------------------------------------------ windows
    // The document windows, the bottom of the stacking order first (the
    // order in which the spouse is looked for).
    std::vector<TMDIChild*> DocumentWindows() const;
    TMDIChild* ActiveChild() const { return active_; }
    // Hides the start page and opens a window captioned Caption, reading
    // the file of that name when there is one. A file that cannot be read
    // is reported and leaves no window: answers nullptr then.
    TMDIChild* NewDocumentWindow(const QString& Caption);
    // "This file is already open", or a window on the file.
    void OpenDocument(const QString& FileName);
    // Whether a window (other than Except) shows this document; paths
    // compare as files, not as texts.
    bool IsDocumentOpen(const QString& FileName, const TMDIChild* Except = nullptr) const;
    // A file handed over by a later start (or this start's own argument):
    // an absolute path; an existing file opens, a missing one opens an empty
    // window bearing its name. A name that is not a full path, or a failure
    // while opening, is reported in a message naming the file.
    void HandOver(const QString& FileName);
    void ShowStartPage(bool Visible);
    bool StartPageVisible() const;
    // "NewTaxDocument" and the lowest number no window bears.
    QString NextNewCaption() const;
    // Makes Child the active window: the one active before commits its
    // screen, Child binds its return and reloads.
    void ActivateChild(TMDIChild* Child);

    // ----------------------------------------------------------- commands
    void UpdateCommands();
    void Edit1Click();
    void FileNew();
    void FileOpen();
    void FileClose();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FilePrintSetup();
    void PrintActiveReturnForms();
    void ExportToASCII();
    void SaveAsXML();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void ToggleNavigator();
    void WindowTile(Qt::Orientation Orientation);
    void WindowArrangeAll();
    void HelpContents();
    void TaxGuide();
    void ContextHelp();
    void ShowHelp(int Context);
    void ShowAbout();
    void OpenRecentFile(const QString& FileName);
    void AddRecentFile(const QString& FileName);
    QStringList RecentFiles() const;
    // The start page's links: every keyword found in the address acts, in
    // the table's order; Handled when one was found.
    void StartPageLink(const QUrl& Link, bool& Handled);
    // Starts "bm2002fbi" beside the program; a missing program shows the
    // filing component notice, a failed start a message.
    void StartFilingProgram();
    // The pointer moved over the start page: over "goback.jpg" the status
    // line reads "Back to previous page"; that hint goes when the pointer
    // leaves the picture or the page, and another picture clears the line.
    void FrameViewer1ImageOver(const QPoint& ViewportPos);

    // ----------------------------------------------------------- controls
    THtmlView* FrameViewer1;
    QMdiArea* MdiArea;
    TKesPanel* vpToolBar;
    TKesPanel* vpStatusLine;
    QLabel* StatusLineText;
    QMenu* pmControls;
    QMenu* FileMenu;
    QMenu* WindowMenu;
    QAction *FileNewItem, *FileOpenItem, *FileCloseItem, *FileSaveItem, *FileSaveAsItem, *FilePrintSetupItem,
        *FilePrintItem, *PrintTaxReturnFormsItem, *ExportTextItem, *ExportXMLItem, *FileExitItem;
    QAction *EditCutItem, *EditCopyItem, *EditPasteItem;
    QAction *WindowCascadeItem, *WindowTileHorizontalItem, *WindowTileVerticalItem, *WindowArrangeAllItem;
    QAction *HelpAboutItem, *HelpContentsItem, *HelpTaxGuideItem;
    QAction *PopupCut, *PopupCopy, *PopupPaste, *PopupContextHelp, *PopupTaxGuide;
    QAbstractButton *vrFileNew, *vrFileOpen, *vrFileSave, *vrFilePrint, *vrEditCut, *vrEditCopy, *vrEditPaste,
        *vrNavigator, *vrHelp, *vrTaxGuide;

protected:
    void closeEvent(QCloseEvent* E) override;
    bool event(QEvent* E) override;
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    // A document window agreed to close, or is being destroyed.
    void ChildClosing(TMDIChild* Child);
    void ChildDestroyed(TMDIChild* Child);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusLine();
    void SetTheme();
    void RebuildRecentMenu();
    void RebuildWindowMenu();
    // Clears the start page's picture hint from the status line (any text
    // when Always).
    void ClearHoverHint(bool Always);
    // Puts Text on the status line, in its bold font.
    void ShowStatus(const QString& Text);
    // Cut and Copy follow the focused control's selection however it is made.
    void FollowSelection(QWidget* Focused);
    // The control the edit commands act on: the focused one, or, while the
    // menu bar has the focus (opened from the keyboard), the one it came from.
    QWidget* EditFocus() const;
    void WriteExport(const QString& FileName, bool Xml);
    // The name first proposed for an export: the return's name with Suffix.
    QString ExportPreset(const QString& Suffix) const;
    // Asks before an export replaces a file (naming the return itself and
    // the filing program's copy of the message sent, when it is one of them).
    bool MayWriteExport(const QString& FileName);

    std::unique_ptr<TRecentFiles> recent_;
    THelpWindow* help_ = nullptr;
    QStackedWidget* pages_;
    QAction* recentSeparator_ = nullptr;
    std::vector<QAction*> recentItems_;
    bool recentListed_ = false;   // the File menu lists the recent files
    std::vector<TMDIChild*> children_;
    TMDIChild* active_ = nullptr;
    QString lastFolder_;
    std::function<bool()> deferredStartup_;
    bool startupBlocked_ = false;   // the deferred start-up runs or has failed
    bool statusFont_ = false;   // the status line has its bold font
    bool hoverHint_ = false;   // the status line shows the start page's picture hint
    QMetaObject::Connection selection_;   // the focused text control's selection -> edit commands
    QPointer<QWidget> editFocus_;   // the last control with the focus other than a menu
};

// The one main window, created at start-up.
extern TMainForm* MainForm;
