// TfrmDeskBandForm, the window of the toolbar band "Notes": a picture
// button. A left click shows a quick report of the default notes folder, a
// right click opens the capture menu, and page content dropped on it
// becomes a note. The notes are made through the note dialog's automation
// object; the band's browser (its IEArray entry) gives the page. Without a
// browser (the band on a task bar) the page items are hidden and the report
// opens through the desktop.
#pragma once

#include "notesband/com/TypeLibrary.h"
#include "notesband/store/Options.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace jotband {

class Browser;
class BrowserDocument;
class TJotbandDropTarget;
class TRepGenerator;

// The two private messages: posting them defers the work until the
// drag-and-drop or menu call that asked for it has returned.
constexpr int kDoMakeReportEvent = 1000 + 98;
constexpr int kDoDropEvent = 1000 + 99;

// The capture items' tags.
enum CaptureTag : int { tagEmpty = 10, tagSelection = 20, tagAllImages = 30, tagEntirePage = 40 };

class TfrmDeskBandForm : public QWidget {
public:
    explicit TfrmDeskBandForm(QWidget* parent = nullptr);
    ~TfrmDeskBandForm() override;

    // The band's entry in IEArray; -1 for none. Set right after creation.
    int BrowserIndex = -1;

    // Runs when the band closes: drops the drop target and lets pending
    // messages through.
    void FormDestroy();

    // ---- the menu
    QMenu* popFolders;
    QAction *miNewNote, *miSelection, *miClipboard, *miAllImages, *miEntirePage;
    QAction *miConfirm, *miNewFolder, *TBItem1;
    void popFoldersPopup();
    // Captures by the item's tag (CaptureTag).
    void miSelectionClick(int tag);
    void miClipboardClick();
    void ConfirmClick();
    void New1Click();

    // ---- the work
    // Posts the quick report.
    void aniClick();
    // Builds and shows the quick report of the default folder; true when shown.
    // A request while a report is made does nothing; when the window goes
    // while the report's events run, the report is dropped unseen.
    bool MakeReport();
    // A note from the drop target's results.
    void DoDrop();
    // True when the store has a folder (or the user made one).
    bool CheckFolders();
    bool AddNewFolder(bool newFolder);
    void AddNote(int view, bool editMode, bool selectAllAfter, const QString& charSet, const QString& title,
                 const QString& address, const QString& html, bool isHTML);
    Browser* GetBrowser() const;
    BrowserDocument* GetDoc() const;
    QString GetDocTitle() const;
    void UpdateHint();
    // The folder name proposed from a page title: at most 60 characters,
    // cut after the last blank among characters 50 to 60 (none: nothing
    // left), cleaned for a file name; "Untitled" when empty.
    static QString ProposedFolderName(const QString& title);

    bool Themed() const { return themed_; }
    bool DragHighlight() const { return dragHighlight_; }
    TJotbandDropTarget* DropTarget() const { return dropTarget_.get(); }
    // The file of the last quick report shown.
    QString LastReport;

    // Replaceable for tests: the automation objects, the question box and the message box.
    std::function<ComPtr<IJotnoteAddDlg>()> CreateNoteDialog;
    std::function<ComPtr<IRarezuvoAddFolderDlg>()> CreateFolderDialog;
    std::function<bool(const QString& text, const QString& caption)> AskYesNo;
    std::function<void(const QString& text, const QString& caption)> Tell;

    // The two faces, 20 x 20: 0 normal, 1 while something is dragged over.
    static QPixmap Face(int index);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void MarkSelection(BrowserDocument* doc);
    void SetHighlight(bool on);

    TOptions options_;
    std::unique_ptr<TJotbandDropTarget> dropTarget_;
    std::unique_ptr<TRepGenerator> generator_;
    bool dragHighlight_ = false;
    bool themed_ = false;
    bool destroyed_ = false;
    bool reporting_ = false;
};

}  // namespace jotband
