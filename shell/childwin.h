// The document window: one open tax return. It owns the return from its
// creation until it is destroyed, shows the navigator on the left and at
// most one screen on the right, opens and saves the ".tax" file, keeps the
// modified flag, pairs the return with a spouse's return open in another
// window, and binds both to the engine whenever it becomes active.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "screens/framework/ScreenHost.h"

class QLabel;
class QMdiSubWindow;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidgetItem;
class TKesPanel;
class TMainForm;
class TNavigatorTree;
class TfEntryForm;

// The spouse of Own among Others, examined in the order given: only for a
// return married at the start of the year (StartOfYearStatus 1); the first
// return of the other sex with the same start-of-year and end-of-year
// statuses. Null entries are skipped.
TTaxDocument* PickSpouseDocument(const TTaxDocument& Own, const std::vector<TTaxDocument*>& Others);

// Whether two captions name the same document: the same text, or, for two
// absolute paths, the same file (symbolic links and "." and ".." resolved).
bool SameDocumentPath(const QString& A, const QString& B);

class TMDIChild : public QWidget, public IDocumentHost {
    Q_OBJECT
public:
    TMDIChild(TMainForm& Main, const QString& Caption);
    ~TMDIChild() override;

    // IDocumentHost.
    TTaxDocument* Document() override { return document_.get(); }
    // Sets Modified and Document.Modified and refreshes the main window's commands.
    void SetModified(bool Flag) override;
    // Selects the navigator node at an absolute index (WM_USER+1); other
    // indexes are refused.
    void GoToScreen(int AbsoluteIndex) override;
    QObject* HostObject() override { return this; }
    QString Caption() const override { return caption_; }
    void UpdateCommands() override;
    void Edit1Click() override;
    QMenu* ControlsMenu() override;
    void ShowHelp(int Context) override;
    TStringList MessageList(TMessageList Which) const override;

    TMainForm& Main() const { return main_; }
    void SetCaption(const QString& Caption);
    bool Modified() const { return modified_; }
    TfEntryForm* CurrentScreen() const { return currentScreen_; }
    int CurrentScreenId() const { return currentId_; }
    // The window's help context: the id of the screen last asked for.
    int HelpContext() const { return helpContext_; }
    QMdiSubWindow* SubWindow() const;

    bool NavigatorVisible = true;
    int NavigatorWidth = 200;
    TStringList ReviewMessages;
    TStringList PartnershipMessages;
    TStringList FilingMessages;

    // Reads the file into a fresh return, which replaces the window's return
    // only when the whole file was read; a refused or failed read is shown
    // and answers false, leaving the window's return as it was.
    bool LoadFromFile(const QString& FileName);
    // Saves under the caption (Save As for a return never saved). False when
    // nothing was written: cancelled, refused or failed (the failure shown).
    // The field being edited is finished first; a date or an amount it
    // refuses leaves the return unsaved (FinishScreenEditing).
    bool Save();
    bool SaveAs();
    // The close question for a modified return; true when the window may close.
    bool FormCloseQuery();
    // Finishes the field being edited on the screen shown, wherever the
    // focus is: false when it refused what it holds (it says why). Every
    // command that takes the screen's values into the return asks this
    // first; with GoBack (another window made active, which cannot be
    // stopped) the field goes back to what it held.
    bool FinishScreenEditing(bool GoBack = false);
    // Activation binds the return and its spouse's to the engine and reloads
    // the screen; deactivation commits the screen, without what its field
    // being edited refuses.
    void FormActivate();
    void FormDeactivate();
    void CommitScreen();
    void RefreshScreen();
    void PrintScreen();
    void PrintReturnForms();
    TTaxDocument* FindSpouseDocument();
    void ToggleNavigator(bool Show);

    // Navigation. ShowScreen answers false, and keeps the screen shown, when
    // that screen's field being edited refused what it holds. The screen
    // title and the navigator's selection always name the screen shown, also
    // when the review gate shows the messages in place of the one asked for.
    bool ShowScreen(int Id);
    void GoToNode(const QString& Element);
    void TreeView1Change(QTreeWidgetItem* Node);
    void vbPrevPageClick();
    void vbNextPageClick();
    void vbUpPageClick();

    // Rebuild the review message lists from the engine's tests
    // (engine/review/ReviewLists.h); BuildReviewMessages answers false when a
    // validation test failed, which keeps the summary and the return pages
    // closed. BuildFilingMessages' answer is always false and unused.
    bool BuildReviewMessages();
    bool BuildFilingMessages();
    bool BuildPartnershipMessages();
    // Replaces the review-list builder (tests).
    static std::function<bool(TMDIChild&)> ReviewMessagesBuilder;

    // Controls.
    QSplitter* OvcSplitter1;
    TNavigatorTree* TreeView1;
    QLabel* lblDataEntryScreen;
    QToolButton* vbPrevPage;
    QToolButton* vbUpPage;
    QToolButton* vbNextPage;
    QWidget* pnlFormDisplay;

signals:
    // The window agreed to close (its return is saved or given up); it is
    // destroyed later.
    void Closing(TMDIChild* Window);
    // The window is being destroyed.
    void Destroying(TMDIChild* Window);

protected:
    void showEvent(QShowEvent* E) override;
    void closeEvent(QCloseEvent* E) override;

private:
    TKesPanel* NavigatorTitle;
    TKesPanel* vpScreenTitles;
    QScrollArea* ScreenScroller;

    void DropScreen(bool Commit);
    bool WriteTo(const QString& FileName);
    // Before the return is written over its own file: when another program
    // (the filing program, writing back a correlation ID) changed the file
    // since it was read or saved here, the ID it wrote is taken into the
    // return and the user told; any other change, and a file that can no
    // longer be read, is written over only when the user agrees. False when
    // the file is to be left as it is.
    bool KeepWhatOthersWrote(const QString& FileName);
    void SetPageHints(int Index);
    // Names Node's screen as the one shown: title, page hints, last node and
    // the tree's selection.
    void ShowInNavigator(QTreeWidgetItem* Node);
    void SelectShownNode();

    TMainForm& main_;
    QString caption_;
    std::unique_ptr<TTaxDocument> document_;
    TfEntryForm* currentScreen_ = nullptr;
    int currentId_ = 0;
    int helpContext_ = 0;
    QTreeWidgetItem* lastNode_ = nullptr;
    bool modified_ = false;
    // The file's text as last read (the very bytes parsed) or written here,
    // to see another program's change; diskKnown_ is false for a return
    // never read or saved.
    std::string diskText_;
    bool diskKnown_ = false;
    bool firstActivation_ = true;
    bool shown_ = false;
    bool selecting_ = false;   // the tree's selection is being set to the shown node
};
