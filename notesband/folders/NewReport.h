// NewReport: the "Folders" dialog (TfrmNewReport), in which the user picks,
// creates, renames and deletes note folders. Every change is made on disk
// at once and stays after Cancel.
//
// Set Root, Folder, Proposed, NewFolder and AddFromCurrent, then exec();
// after OK, Folder holds the chosen folder relative to Root ("\" between
// its components). As it closes, every other view of the store is told of
// the folders it made, renamed and deleted (StoreViews.h). A name typed
// that the store changes (a character a name cannot hold, a name taken) is
// told with the name made; one the store refuses, with why. Every
// directory goes through the store path helper, so nothing outside the
// store is created, renamed or deleted.
#pragma once

#include "notesband/runtime/StoreViews.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace jotband {

// The dialog's questions and boxes, replaceable so that tests answer them.
struct FolderPrompts {
    std::function<bool(const QString& text, const QString& caption)> Ask;  // Yes/No/Cancel; true for Yes
    std::function<void(const QString& text, const QString& caption)> ShowError;
    std::function<void(const QString& text, const QString& caption)> ShowInfo;
};
// Message boxes without owner window.
FolderPrompts DesktopFolderPrompts();

class TfrmNewReport : public QDialog {
public:
    explicit TfrmNewReport(QWidget* parent = nullptr, FolderPrompts prompts = DesktopFolderPrompts());
    ~TfrmNewReport() override;

    void SetRoot(const QString& root) { Root = root; }
    void SetFolder(const QString& folder) { Folder = folder; }
    void SetProposed(const QString& proposed) { Proposed = proposed; }
    void SetNewFolder(bool on) { NewFolder = on; }
    void SetAddFromCurrent(bool on) { AddFromCurrent = on; }

    QString Root;          // the store root, ending in "/"
    QString Folder;        // the folder to select; after OK the one chosen
    QString Proposed;      // the name offered for a new folder
    bool NewFolder = true;  // add a new folder as the dialog opens
    bool AddFromCurrent = false;  // ... beside the selected folder rather than below it
    bool ConfirmDelFolder = true;  // ask before deleting (the option of that name)

    // "Add Sub-Folder" and "Add Folder": a new node, named free, in edit mode.
    void AddNewFolder();
    void AddNewFolderAfterCur();
    // Deletes the focused folder and everything in it.
    void DeleteFolder();
    // The store-relative path of a node ("Travel\Italy").
    QString PathOf(const QTreeWidgetItem* item) const;

    QTreeWidget* treeFolders;
    QAction* actAddAfterCur;
    QAction* actAddFolder;
    QAction* actRename;
    QAction* actDelete;

    void accept() override;
    // Closes the dialog; every view of the store is told what changed here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class EditDelegate;
    void Open();
    void LoadChildren(QTreeWidgetItem* parent);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& name, bool isNew);
    void SelectFolder(const QString& path);
    QString GetLastFolderInTree(const QString& path) const;
    void AddNew(QTreeWidgetItem* parent, const QString& name);
    void EndEdit();
    void Edited(QTreeWidgetItem* item, const QString& text);
    // Makes the node's directory when it has none; false when it has none
    // after. A node whose directory could not be made (its name refused,
    // the store refusing changes) is told and goes from the tree (Drop):
    // the tree never shows a folder that is not on disk.
    bool CreateFolder(QTreeWidgetItem* item);
    // Takes a node without a directory out of the tree; the folder focused
    // before it was added (or its neighbour) is focused again.
    void Drop(QTreeWidgetItem* item);
    // The node focused in place of item when item goes: its previous
    // sibling, else its next, else its parent.
    QTreeWidgetItem* Neighbour(QTreeWidgetItem* item) const;
    // Whether name may be a folder's (old: the folder's name now, empty for
    // a new one); when not, the user is told why.
    bool NameAllowed(const QString& old, const QString& name);
    // Tells the user the name a folder was given where it is not the one
    // typed (FolderNameMadeText).
    void TellNameMade(const QString& typed, const QString& made);
    // Tells every other view of the store of changes_, once.
    void TellChanges();
    void UpdateActions();
    void UpdatePicture(QTreeWidgetItem* item);

    FolderPrompts prompts_;
    bool opened_ = false;
    bool closing_ = false;
    // The folder focused as the last new node was added, and whether a node
    // went from the tree since dropped_ was last cleared.
    QString focusedBeforeNew_;
    bool dropped_ = false;
    // The folders made, renamed and deleted since the views were last told.
    QList<FolderChange> changes_;
};

}  // namespace jotband
