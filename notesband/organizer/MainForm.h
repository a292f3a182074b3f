// TfrmMain, the notes organizer: the window of the Explorer bar. The notes
// store is shown as a tree of folders and notes (a folder's content is read
// when it is first expanded); a menu bar and the tree's popup menu carry
// every command on notes and folders: add notes of each kind and folders
// through the automation objects, edit, move (drag and drop), rename,
// delete, open, open the page a note came from, make and send reports.
//
// Every handler catches what it raises and logs it under "TfrmMain.<name>";
// the user sees the questions and nothing else. Addresses taken from note
// data are opened only when they are http, https or ftp.
#pragma once

#include "notesband/com/TypeLibrary.h"
#include "notesband/organizer/SendLetter.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QIcon>
#include <QMessageBox>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTimer;

class QAction;
class QMenu;
class QMenuBar;

namespace jotband {

class Browser;
class BrowserDocument;
class TJotbandDropTarget;
class TOptions;

// The kinds of note the organizer adds.
enum NoteKind : int {
    nkSelection = 10,
    nkEmpty = 20,
    nkAllImages = 50,
    nkEntirePage = 60,
    nkDropped = 80,  // the clipboard, or content dropped on the organizer
};

// What a tree node stands for.
struct TMyNode {
    QString Name;       // folder name, or the note's title: its file name without extension
    QString FileName;   // the note's file name as it is on disk ("Trip.html", "Report.HTML"); empty for a folder
    QString URL;        // the note's original address
    QString OrigTitle;  // the note's original title
    QString Comments;
    QDateTime Date;
    bool IsFolder = false;
};

// What the note dialog is given for a kind, read from the page (doc may be
// null) or from dropped content (html, title, address).
struct NoteRequest {
    QString HTML;
    QString CharSet;
    QString Title;     // the page title, or "Images from " + it for kind 50
    QString PageTitle;  // the page title unchanged (the dialog's RefTitle)
    QString BaseURL;
    int ShowMode = 0;
    bool SetTitle = false;  // whether the dialog gets Title
    bool AutoEditOnAppend = false;
};
NoteRequest NoteRequestFor(int kind, BrowserDocument* doc, const QString& html, const QString& title,
                           const QString& address, bool autoEditOnAppend);

// The folder name proposed from a page title: at most 30 characters, cut
// back to the last blank among positions 10 to 30, tags stripped, blanks
// collapsed, made a valid file name.
QString ProposedFolderName(const QString& pageTitle);

// The report template a folder's report takes from the data folder appPath
// (ending in "/"): the one named, else "Simple"; empty when neither is
// installed, and no report can be made.
QString InstalledReportTemplate(const QString& appPath, const QString& templateName);

// The questions the organizer asks, replaceable so that tests answer them.
struct OrganizerPrompts {
    std::function<QMessageBox::StandardButton(const QString& text, const QString& caption,
                                              QMessageBox::StandardButtons buttons)>
        Ask;
    // What could not be done, and why.
    std::function<void(const QString& text, const QString& caption)> Tell;
    LetterPrompts Letter;
};
OrganizerPrompts DesktopOrganizerPrompts(QWidget* owner);

// The automation objects the organizer uses, by their interfaces. The
// defaults create them by class id through the registry.
struct OrganizerObjects {
    std::function<ComPtr<IJotnoteAddDlg>()> NoteDialog;
    std::function<ComPtr<IRarezuvoAddFolderDlg>()> FolderDialog;
    std::function<ComPtr<IRarezuvoPrefs>()> Prefs;
    std::function<void()> About;
};
OrganizerObjects RegisteredObjects();

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // browserIndex: the band's entry in the browser array (-1: none).
    // options: the library's options when null.
    TfrmMain(QWidget* parent, int browserIndex, TOptions* options = nullptr);
    ~TfrmMain() override;

    void SetPrompts(OrganizerPrompts prompts) { prompts_ = std::move(prompts); }
    void SetObjects(OrganizerObjects objects) { objects_ = std::move(objects); }

    int BrowserIndex() const { return browserIndex_; }
    // Runs when the band closes, before the window goes.
    void FormDestroy();

    // Reloads the tree from disk and reveals the default folder.
    void LoadTree(bool ExpandDefault);

    // The node's path from the tree's root, "\" between names; empty for the root.
    QString GetNodePath(const QTreeWidgetItem* node) const;
    static TMyNode& NodeOf(QTreeWidgetItem* item);
    static const TMyNode& NodeOf(const QTreeWidgetItem* item);
    // The node at a path of names ("Travel\Italy" or "Travel\Italy\Trip"),
    // loading folders on the way; null when there is none.
    QTreeWidgetItem* FindNode(const QString& path);
    // The store root, ending in "/".
    QString StoreRoot() const;
    // A note's file, a folder's directory (ending in "/"); empty when outside the store.
    QString NoteFile(const QTreeWidgetItem* note) const;
    QString FolderDir(const QTreeWidgetItem* folder) const;

    // The commands, on the selected node.
    void AddNote(int Kind, QString HTML = {}, QString CharSet = {}, QString Title = {}, QString Address = {},
                 QString Folder = {});
    void AddFromClipboard();
    void AddFolder(bool fromCurrent);
    void ShowProps();
    void OpenNode();
    void OpenSourceURL();
    void Send();
    void Refresh();
    void Delete();
    void ShowPrefs();
    // Renames a folder node in place; false when nothing was renamed.
    bool RenameFolder(QTreeWidgetItem* folder, const QString& text);
    // Moves nodes into the folder target (null: the top level) on disk and
    // in the tree; false when any was refused. What failed is told, once the
    // window has its turn (a drop is over first).
    bool MoveNodes(const QList<QTreeWidgetItem*>& nodes, QTreeWidgetItem* target);
    // Makes the report of a folder; the report file, empty when cancelled or failed.
    QString MakeReport(const QString& Name, const QString& Path, bool Open);
    // Adds the drop target's last content as a note into the folder under
    // point (tree coordinates), or into the default folder.
    void AddDropped(const QPoint& point);

    QMenuBar* Main;
    QTreeWidget* treeNotes;
    QMenu* popup;
    QAction* actAddEmpty;
    QAction* actAddClipboard;
    QAction* actAddSelection;
    QAction* actAddAllImages;
    QAction* actAddPage;
    QAction* actAddFolderFromCur;
    QAction* actNewReport;
    QAction* actShowProps;
    QAction* actOpenNode;
    QAction* actOpenWithMSWord;
    QAction* actOpenSourceURL;
    QAction* actSend;
    QAction* actRefresh;
    QAction* actDelete;
    QAction* actShowPrefs;
    QAction* actHelpIndex;
    QAction* actAbout;
    QAction* actWebPage;
    QAction* actEmail;
    QAction* actOpenNINdex;
    QAction* actOpenRIndex;

    TJotbandDropTarget& DropTarget() { return *dropTarget_; }

private:
    class NotesTree;
    friend class NotesTree;
    class BlockAdder;

    TOptions& Opts() const;
    Browser* TheBrowser() const;
    QMessageBox::StandardButton Ask(const QString& text, const QString& caption, QMessageBox::StandardButtons buttons);
    void BuildActions();
    void LoadSubTree(QTreeWidgetItem* node, bool withNotes);
    QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const TMyNode& node);
    void UpdateChildIndicator(QTreeWidgetItem* folder);
    void UpdateLook(QTreeWidgetItem* item);
    void WalkToDefault(bool expand);
    void WriteIndex();
    void OpenNodeWindow(QTreeWidgetItem* node, bool newWindow);
    void OpenURL(const QString& path, bool newWindow);
    void OpenNote(QTreeWidgetItem* note);
    void Clicked(QTreeWidgetItem* item);
    void Selected();
    // false with why empty: nothing to do.
    bool MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* target, QString& why);
    // Told once the window has its turn, so never in the middle of a drop,
    // an edit or a folder being read.
    void Tell(const QString& text, const QString& caption);
    // Entries of a folder the store leaves out, or notes it could not give
    // their block: each told once a window (every time for a report).
    enum class Told { NotShown, NotInReport, Blockless };
    void TellOnce(const QString& folder, const QStringList& entries, Told what);
    // The text of a node: a note's title, or its file's name when that is
    // not "<title>.html".
    static QString ShownName(const TMyNode& node);
    // The default folder follows a folder (or one of its parents) moved or
    // renamed from oldPath to newPath, and every other view of the store
    // is told.
    void FollowFolder(const QString& oldPath, const QString& newPath);
    // Reloads the tree once the window has its turn (a reload asked for
    // meanwhile, or made before it, does for it).
    void ReloadSoon();
    // Whether the node's folder or note file is still on disk; when it is
    // not, the user is told that it is no longer there, so outcome (what did
    // not happen), and the tree is reloaded.
    bool StillThere(QTreeWidgetItem* item, const QString& outcome, const QString& caption);
    void TellGone(bool folder, const QString& name, const QString& outcome, const QString& caption);
    QTreeWidgetItem* Current() const;
    bool RunFolderDialog(bool fromCurrent, const QString& pageTitle);
    // Asks for the user's address until the options hold one (through the
    // preferences' mail page); false when the user declines.
    bool AskSenderAddress();

    int browserIndex_;
    TOptions* options_;
    std::unique_ptr<TOptions> ownOptions_;
    std::unique_ptr<TJotbandDropTarget> dropTarget_;
    OrganizerPrompts prompts_;
    OrganizerObjects objects_;
    // The notes of a folder getting their blocks, one worker each, looked
    // after by a timer on this window's thread.
    std::vector<std::unique_ptr<BlockAdder>> adders_;
    QHash<int, QIcon> icons_;  // the node pictures, by standard pixmap
    QTimer* adderTimer_ = nullptr;
    void AddBlocksLater(QList<std::pair<QString, QByteArray>> notes, const QString& folder);
    void WatchAdders();
    bool loading_ = false;
    bool destroyed_ = false;
    bool reloadPending_ = false;
    // A folder being read (its window's events run meanwhile), and a count
    // of the tree's reloads, which make what was being read out of date.
    int reading_ = 0;
    quint64 treeGeneration_ = 0;
    QSet<QString> told_;
};

// LoadTree(expandDefault) on every live organizer (Organizers.h).
void RefreshOrganizers(bool expandDefault = true);

}  // namespace jotband
