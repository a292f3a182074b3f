#include "notesband/folders/NewReport.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/runtime/StoreViews.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"
#include "notesband/store/StoreJournal.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cerrno>
#include <utility>

namespace jotband {

namespace {

// A folder's name as a message quotes it: one of any length fits the box.
QString Shown(const QString& name) { return ShortForMessage(name, 60); }

constexpr int kIsNewRole = Qt::UserRole;       // added here, no directory yet
constexpr int kLoadedRole = Qt::UserRole + 1;  // children read from disk

// Runs a routine of the dialog; anything it raises is logged under its name
// and the tree stays as it was at that point.
template <class Body>
void Logged(const char* routine, Body&& body) {
    try {
        body();
    } catch (...) {
        LogError(QStringLiteral("TfrmNewReport.") + QLatin1StringView(routine));
    }
}

}  // namespace

FolderPrompts DesktopFolderPrompts() {
    FolderPrompts p;
    p.Ask = [](const QString& text, const QString& caption) {
        return QMessageBox::question(nullptr, caption, text,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
    };
    p.ShowError = [](const QString& text, const QString& caption) { QMessageBox::critical(nullptr, caption, text); };
    p.ShowInfo = [](const QString& text, const QString& caption) { QMessageBox::information(nullptr, caption, text); };
    return p;
}

// In-place editing of a node: a committed text goes to the dialog, which
// names the folder on disk; a cancelled edit changes nothing.
class TfrmNewReport::EditDelegate : public QStyledItemDelegate {
public:
    explicit EditDelegate(TfrmNewReport* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        current_ = editor;
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = dialog_->treeFolders->itemFromIndex(index);
        if (line && item && !dialog_->closing_) dialog_->Edited(item, line->text());
    }
    // Ends a running edit as Enter would.
    void Commit() {
        if (QWidget* editor = current_) {
            current_ = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    TfrmNewReport* dialog_;
    mutable QPointer<QWidget> current_;
};

TfrmNewReport::TfrmNewReport(QWidget* parent, FolderPrompts prompts) : QDialog(parent), prompts_(std::move(prompts)) {
    setWindowTitle(QStringLiteral("Folders"));
    if (Options) ConfirmDelFolder = Options->ConfirmDelFolder;
    resize(441, 302);

    actAddAfterCur = new QAction(QStringLiteral("Add Folder"), this);
    actAddFolder = new QAction(QStringLiteral("Add Sub-Folder"), this);
    actRename = new QAction(QStringLiteral("Rename"), this);
    actDelete = new QAction(QStringLiteral("Delete"), this);
    actAddAfterCur->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    actAddFolder->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    actRename->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    actDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));

    auto* bar = new QToolBar(this);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    bar->addAction(actAddAfterCur);
    bar->addAction(actAddFolder);
    bar->addSeparator();
    bar->addAction(actRename);
    bar->addSeparator();
    bar->addAction(actDelete);

    treeFolders = new QTreeWidget(this);
    treeFolders->setHeaderHidden(true);
    treeFolders->setRootIsDecorated(true);
    // A long name keeps its end in sight: a folder and its "-1" show apart.
    treeFolders->setTextElideMode(Qt::ElideMiddle);
    treeFolders->setItemDelegate(new EditDelegate(this));
    treeFolders->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    treeFolders->setExpandsOnDoubleClick(true);
    treeFolders->setMouseTracking(true);  // the hot node
    treeFolders->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(bar);
    layout->addWidget(treeFolders, 1);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewReport::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmNewReport::reject);
    connect(actAddAfterCur, &QAction::triggered, this, &TfrmNewReport::AddNewFolderAfterCur);
    connect(actAddFolder, &QAction::triggered, this, &TfrmNewReport::AddNewFolder);
    connect(actRename, &QAction::triggered, this, [this] {
        Logged("actRenameExecute", [&] {
            if (QTreeWidgetItem* item = treeFolders->currentItem()) treeFolders->editItem(item);
        });
    });
    connect(actDelete, &QAction::triggered, this, &TfrmNewReport::DeleteFolder);
    connect(treeFolders, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        Logged("treeFoldersExpanding", [&] { LoadChildren(item); });
        UpdatePicture(item);
    });
    connect(treeFolders, &QTreeWidget::itemCollapsed, this, &TfrmNewReport::UpdatePicture);
    connect(treeFolders, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        if (before) UpdatePicture(before);
        if (now) UpdatePicture(now);
        UpdateActions();
    });
    connect(treeFolders, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(actAddFolder);
        menu.addAction(actAddAfterCur);
        menu.addAction(actRename);
        menu.addSeparator();
        menu.addAction(actDelete);
        menu.exec(treeFolders->viewport()->mapToGlobal(at));
    });
    UpdateActions();
}

TfrmNewReport::~TfrmNewReport() {
    // An edit still open commits as its editor goes; with the dialog half
    // gone that must not reach the disk.
    closing_ = true;
    delete treeFolders;
    TellChanges();
}

void TfrmNewReport::done(int result) {
    QDialog::done(result);
    // OK or Cancel: what was made, renamed or deleted here stays, and every
    // view of the store shows it.
    TellChanges();
}

void TfrmNewReport::TellChanges() {
    const QList<FolderChange> changes = std::exchange(changes_, {});
    Logged("TellChanges", [&] { TellStoreFolders(changes, this); });
}

void TfrmNewReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!opened_) {
        opened_ = true;
        Open();
    }
}

void TfrmNewReport::Open() {
    Logged("FormShow", [&] {
        if (Folder.isEmpty()) Folder = QStringLiteral("Untitled");
        // What operations cut short left is put right before the folders show,
        // and what could not be is told once.
        OpenStore(Root);
        for (const QString& notice : TakeStoreNotices(Root))
            if (prompts_.ShowError) prompts_.ShowError(notice, QStringLiteral("Notes store"));
        for (const QString& name : GetCurFOlders(Root, true)) AddNode(nullptr, name, false);
        SelectFolder(Folder);
        if (treeFolders->topLevelItemCount() == 0) NewFolder = true;
        if (NewFolder) {
            if (AddFromCurrent) AddNewFolderAfterCur();
            else AddNewFolder();
        }
        raise();
        activateWindow();
    });
}

QString TfrmNewReport::PathOf(const QTreeWidgetItem* item) const {
    QStringList parts;
    for (; item; item = item->parent()) parts.prepend(item->text(0));
    return parts.join(u'\\');
}

QTreeWidgetItem* TfrmNewReport::AddNode(QTreeWidgetItem* parent, const QString& name, bool isNew) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeFolders);
    item->setText(0, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(0, kIsNewRole, isNew);
    item->setData(0, kLoadedRole, isNew);  // a new folder has nothing below it
    bool children = false;
    if (!isNew)
        if (const auto dir = FolderPath(Root, PathOf(item))) children = !GetCurFOlders(*dir, false).isEmpty();
    item->setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    UpdatePicture(item);
    return item;
}

void TfrmNewReport::LoadChildren(QTreeWidgetItem* parent) {
    if (!parent || parent->data(0, kLoadedRole).toBool()) return;
    parent->setData(0, kLoadedRole, true);
    const auto dir = FolderPath(Root, PathOf(parent));
    if (!dir) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& name : GetCurFOlders(*dir, true)) AddNode(parent, name, false);
    QApplication::restoreOverrideCursor();
}

void TfrmNewReport::SelectFolder(const QString& path) {
    QTreeWidgetItem* found = nullptr;
    for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
        QTreeWidgetItem* next = nullptr;
        const int count = found ? found->childCount() : treeFolders->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* child = found ? found->child(i) : treeFolders->topLevelItem(i);
            if (child->text(0) == part) next = child;
        }
        if (!next) break;
        if (found) found->setExpanded(true);
        found = next;
        LoadChildren(found);
    }
    if (!found) return;
    treeFolders->scrollToItem(found, QAbstractItemView::PositionAtCenter);
    treeFolders->setCurrentItem(found);
}

QString TfrmNewReport::GetLastFolderInTree(const QString& path) const {
    const QString prefix = path.left(path.lastIndexOf(u'\\') + 1);
    const QString proposed = path.mid(prefix.size());
    const auto dir = FolderPath(Root, prefix + proposed);
    if (!dir || !IsDirectory(*dir)) return proposed;
    return GetLasDirNameInPath(FindUnusedDirName(PathRemoveSlashes(*dir), QStringLiteral("-")));
}

// The name offered for a new folder: the proposed one made safe, or "Untitled".
static QString ProposedName(const QString& proposed) {
    const QString name = MakeValidFileName(proposed);
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

void TfrmNewReport::AddNewFolder() {
    Logged("AddNewFolder", [&] {
        EndEdit();
        QTreeWidgetItem* parent = treeFolders->currentItem();
        if (parent) {
            // A folder goes below a directory that exists: a new parent is
            // made first, and one that cannot be made (its name refused) takes none.
            if (parent->data(0, kIsNewRole).toBool() && !CreateFolder(parent)) return;
            LoadChildren(parent);
            parent->setExpanded(true);
        }
        const QString prefix = parent ? PathOf(parent) + u'\\' : QString();
        AddNew(parent, GetLastFolderInTree(prefix + ProposedName(Proposed)));
    });
}

void TfrmNewReport::AddNewFolderAfterCur() {
    Logged("AddNewFolderAfterCur", [&] {
        EndEdit();
        QTreeWidgetItem* current = treeFolders->currentItem();
        QTreeWidgetItem* parent = current ? current->parent() : nullptr;
        const QString prefix = parent ? PathOf(parent) + u'\\' : QString();
        AddNew(parent, GetLastFolderInTree(prefix + ProposedName(Proposed)));
    });
}

void TfrmNewReport::AddNew(QTreeWidgetItem* parent, const QString& name) {
    focusedBeforeNew_ = treeFolders->currentItem() ? PathOf(treeFolders->currentItem()) : QString();
    QTreeWidgetItem* item = AddNode(parent, name, true);
    treeFolders->scrollToItem(item);
    treeFolders->setCurrentItem(item);
    treeFolders->editItem(item);
}

void TfrmNewReport::EndEdit() {
    static_cast<EditDelegate*>(treeFolders->itemDelegate())->Commit();
}

void TfrmNewReport::Edited(QTreeWidgetItem* item, const QString& text) {
    // Whether the node now stands for a folder that is, or is to be, on disk
    // under its name: a refused or failed rename leaves all as it was, and
    // nothing is made in its place.
    bool named = false;
    Logged("treeFoldersNewText", [&] {
        if (item->data(0, kIsNewRole).toBool()) {
            item->setText(0, text);
            named = true;
            return;
        }
        const QString name = MakeValidFileName(text);
        // A name that leaves nothing ("", ".", "..") is refused, saying why.
        if (name.isEmpty()) {
            if (prompts_.ShowError)
                prompts_.ShowError(QStringLiteral("The folder \"%1\" could not be renamed \"%2\": %3.")
                                       .arg(Shown(item->text(0)), Shown(text.trimmed()), NameLeftEmptyText(text)),
                                   QStringLiteral("Folders"));
            return;
        }
        // The same name leaves the folder alone: looking for a free name
        // would move it to "<name>-1".
        if (name == item->text(0)) return;
        // A folder must never vanish from the tree under its new name.
        if (!NameAllowed(item->text(0), name)) return;
        const QString parent = item->parent() ? PathOf(item->parent()) + u'\\' : QString();
        const auto wanted = FolderPath(Root, parent + name);
        const auto old = FolderPath(Root, PathOf(item));
        if (!wanted || !old) return;
        QString target, why;
        // Moved without replacing anything that appeared under the name meanwhile.
        bool ok = false;
        if (IsDirectory(*old)) {
            ok = MoveStoreFolder(Root, PathRemoveSlashes(*old), *wanted, &target, &why);
        } else {
            target = FindUnusedDirName(PathRemoveSlashes(*wanted), QStringLiteral("-"));
            ok = MakeStoreFolder(Root, target, &why);
        }
        if (!ok) {
            LogError(QStringLiteral("TfrmNewReport.treeFoldersNewText: ") + target + QStringLiteral(" not made: ") + why);
            if (prompts_.ShowError)
                prompts_.ShowError(QStringLiteral("The folder \"%1\" could not be renamed \"%2\": %3.")
                                       .arg(Shown(item->text(0)), Shown(name), why.isEmpty() ? FileErrorText(errno) : why),
                                   QStringLiteral("Rename"));
            return;
        }
        const QString oldPath = PathOf(item);
        item->setText(0, GetLasDirNameInPath(target));
        item->setData(0, kIsNewRole, false);
        changes_.push_back({Root, oldPath, PathOf(item)});
        TellNameMade(text, item->text(0));
        named = true;
    });
    if (named) CreateFolder(item);
}

void TfrmNewReport::TellNameMade(const QString& typed, const QString& made) {
    const QString text = FolderNameMadeText(typed, made);
    if (!text.isEmpty() && prompts_.ShowInfo) prompts_.ShowInfo(text, QStringLiteral("Folders"));
}

bool TfrmNewReport::NameAllowed(const QString& old, const QString& name) {
    const QString problem = FolderNameProblem(name);
    if (problem.isEmpty()) return true;
    if (prompts_.ShowError)
        prompts_.ShowError(old.isEmpty() ? QStringLiteral("The folder cannot be named \"%1\": %2.").arg(Shown(name), problem)
                                         : QStringLiteral("The folder \"%1\" could not be renamed \"%2\": %3.")
                                               .arg(Shown(old), Shown(name), problem),
                           QStringLiteral("Folders"));
    return false;
}

bool TfrmNewReport::CreateFolder(QTreeWidgetItem* item) {
    bool made = false;
    bool refused = false;
    Logged("CreateFolder", [&] {
        if (!item) return;
        const bool isNew = item->data(0, kIsNewRole).toBool();
        const QString typed = item->text(0);
        // A folder on disk keeps its name as it is, whatever a typed name
        // may not hold ("R&D", ".jb-journal"); a new one is made safe.
        const QString name = isNew ? MakeValidFileName(item->text(0)) : item->text(0);
        if (name.isEmpty()) {
            // Nothing to name a directory by ("", ".", ".."): the new node
            // goes, as no folder stands for it, and the user is told why.
            if (prompts_.ShowError)
                prompts_.ShowError(
                    typed.trimmed().isEmpty()
                        ? QStringLiteral("The folder cannot be made: %1.").arg(NameLeftEmptyText(typed))
                        : QStringLiteral("The folder cannot be named \"%1\": %2.").arg(Shown(typed.trimmed()), NameLeftEmptyText(typed)),
                    QStringLiteral("Folders"));
            refused = true;
            return;
        }
        // A new folder's name that would hide it is refused.
        if (isNew && !NameAllowed(QString(), name)) {
            refused = true;
            return;
        }
        item->setText(0, name);
        const auto dir = FolderPath(Root, PathOf(item));
        if (!dir) {
            if (prompts_.ShowError)
                prompts_.ShowError(QStringLiteral("The folder name \"%1\" is not allowed.").arg(Shown(name)),
                                   QStringLiteral("Folders"));
            refused = true;
            return;
        }
        if (isNew || !IsDirectory(*dir)) {
            const QString made = FindUnusedDirName(PathRemoveSlashes(*dir), QStringLiteral("-"));
            // Made as every change of the store is: not while it refuses changes.
            QString why;
            if (!MakeStoreFolder(Root, made, &why)) {
                LogError(QStringLiteral("TfrmNewReport.CreateFolder: ") + made + QStringLiteral(" not made: ") + why);
                if (prompts_.ShowError)
                    prompts_.ShowError(
                        QStringLiteral("The folder \"%1\" cannot be made: %2.").arg(Shown(GetLasDirNameInPath(made)), why),
                        QStringLiteral("Folders"));
                refused = true;
                return;
            }
            item->setData(0, kIsNewRole, false);
            item->setText(0, GetLasDirNameInPath(made));
            changes_.push_back({Root, QString(), PathOf(item)});
            if (isNew) TellNameMade(typed, item->text(0));
            Folder = PathOf(item);
        }
        made = true;
        treeFolders->viewport()->update();
    });
    if (refused) Drop(item);
    return made;
}

QTreeWidgetItem* TfrmNewReport::Neighbour(QTreeWidgetItem* item) const {
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : treeFolders->indexOfTopLevelItem(item);
    auto sibling = [&](int i) -> QTreeWidgetItem* {
        const int count = parent ? parent->childCount() : treeFolders->topLevelItemCount();
        if (i < 0 || i >= count) return nullptr;
        return parent ? parent->child(i) : treeFolders->topLevelItem(i);
    };
    QTreeWidgetItem* next = sibling(index - 1);
    if (!next) next = sibling(index + 1);
    return next ? next : parent;  // the last folder of its level: its parent, or nothing at the top
}

void TfrmNewReport::Drop(QTreeWidgetItem* item) {
    Logged("Drop", [&] {
        // A new node goes back to the folder focused as it was added; any
        // other to its neighbour.
        QTreeWidgetItem* next = Neighbour(item);
        const bool isNew = item->data(0, kIsNewRole).toBool();
        treeFolders->setCurrentItem(next);
        delete item;
        dropped_ = true;
        if (isNew && !focusedBeforeNew_.isEmpty()) SelectFolder(focusedBeforeNew_);
        if (!treeFolders->currentItem()) treeFolders->clearSelection();
        UpdateActions();
    });
}

void TfrmNewReport::DeleteFolder() {
    Logged("DeleteFolder", [&] {
        QTreeWidgetItem* item = treeFolders->currentItem();
        if (!item) return;
        QStringList problems;
        QString refused;
        if (!DoDeleteFolder(ConfirmDelFolder, Root, PathOf(item), prompts_.Ask, &problems, &refused)) {
            // What stays and why follows, when it was not the user's No.
            QString text = QStringLiteral("Cannot delete selected folder");
            if (!refused.isEmpty())
                text += QStringLiteral("\n\nThe folder \"%1\" could not be deleted: %2.").arg(Shown(item->text(0)), refused);
            else if (!problems.isEmpty())
                text += QStringLiteral("\n\n") +
                        DeleteFailureText(QStringLiteral("It"), FolderPath(Root, PathOf(item)).value_or(QString()), problems);
            if (prompts_.ShowError) prompts_.ShowError(text, QStringLiteral("Delete error"));
            return;
        }
        changes_.push_back({Root, PathOf(item), QString()});
        QTreeWidgetItem* next = Neighbour(item);
        delete item;
        Folder = next ? PathOf(next) : QString();
        treeFolders->setCurrentItem(next);
        if (!next) treeFolders->clearSelection();
        UpdateActions();
    });
}

void TfrmNewReport::accept() {
    bool close = false;
    Logged("Button1Click(", [&] {
        if (treeFolders->topLevelItemCount() == 0) {
            if (prompts_.ShowInfo)
                prompts_.ShowInfo(QStringLiteral("There are no folders, please create at least one"), QStringLiteral("Error"));
            AddNewFolderAfterCur();
            return;
        }
        // A folder whose name was refused as the edit ended is no choice,
        // nor is another in its place: the dialog stays.
        dropped_ = false;
        EndEdit();
        if (dropped_) return;
        // Nothing focused: the first folder, so that a folder is always chosen.
        if (!treeFolders->currentItem()) treeFolders->setCurrentItem(treeFolders->topLevelItem(0));
        QTreeWidgetItem* item = treeFolders->currentItem();
        // A folder that could not be made is no choice: the dialog stays.
        if (!CreateFolder(item)) return;
        Folder = PathOf(item);
        close = true;
    });
    if (close) QDialog::accept();
}

void TfrmNewReport::UpdateActions() {
    const bool focused = treeFolders->currentItem() != nullptr;
    actRename->setEnabled(focused);
    actDelete->setEnabled(focused);
}

void TfrmNewReport::UpdatePicture(QTreeWidgetItem* item) {
    if (!item) return;
    const bool open = item->isExpanded() || item == treeFolders->currentItem();
    item->setIcon(0, style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

}  // namespace jotband
