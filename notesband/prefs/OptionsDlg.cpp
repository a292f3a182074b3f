/*
 * Builds the preferences dialog, fills its controls from the TOptions it is given and writes them
 * back on OK. The options are held by reference and must outlive the dialog. The constructor
 * creates the controls, connects the buttons and then calls FormCreate to read the options;
 * Button1Click copies the controls back and saves. The folder button changes only the path box,
 * whereas the mode button writes straight into the options, so Cancel does not undo it.
 */
#include "notesband/prefs/OptionsDlg.h"

#include "notesband/prefs/Artwork.h"
#include "notesband/prefs/MiniOptsDlg2.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace jotband {

namespace {

// A colour's label and its packed value. Red sits in the lowest byte, so Maroon is 0x000080 and
// Navy is 0x800000.
struct NamedColor {
    const char* name;
    int value;  // $00BBGGRR
};
const NamedColor kColors[] = {
    {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000},  {"Olive", 0x008080},
    {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},   {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

QIcon Swatch(int value) {
    QPixmap p(16, 12);
    p.fill(ColorFromOption(value));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    // An outline drawn with a one-pixel pen covers one pixel more than the width and height given,
    // so 15 by 11 puts the border exactly on the outer pixels of the 16 by 12 picture.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(p);
}

// The layout installs itself on the group, which then owns it; callers reach it again through
// layout().
QGroupBox* Group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    new QVBoxLayout(g);
    return g;
}

}  // namespace

// Every entry carries its packed value as item data. The search below and ColorBoxValue work with
// that data, and the label is only for display.
void FillColorBox(QComboBox* box, int value) {
    box->clear();
    for (const NamedColor& c : kColors) box->addItem(Swatch(c.value), QString::fromLatin1(c.name), c.value);
    // findData answers -1 for a colour outside the table. A value such as 0x123456 then becomes
    // entry 16, after the sixteen at 0 to 15, so pressing OK without touching the box keeps the
    // user's colour instead of replacing it with a standard one.
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(Swatch(value), QStringLiteral("Custom"), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// With no current entry the data is an invalid QVariant and toInt gives 0, the value of Black.
int ColorBoxValue(const QComboBox* box) { return box->currentData().toInt(); }

// The two function members get their defaults first. They are called only from the button
// handlers, so a caller can replace them between construction and showing the dialog.
TfrmOptions::TfrmOptions(TOptions& options, QWidget* parent) : QDialog(parent), options_(options) {
    BrowseFolder = [](QWidget* owner, const QString& start) {
        QFileDialog dlg(owner, QStringLiteral("Select folder..."), start);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Select folder:"));
        // A cancelled dialog becomes an empty text, which Button3Click takes as nothing chosen.
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                 : QString();
    };
    ShowModeDialog = [](bool& addToLast, int& mode, QWidget* owner) { ShowMiniOptions(addToLast, mode, owner); };

    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(455, 335);
    // The tabs must be added in the order of the Page enum, because SetPage, FormCreate and
    // showEvent use its values as tab indexes: General is 0 and SendingEmail is 4. A page inserted
    // in one place only would shift the others.
    pgcOptions = new QTabWidget(this);

    // General
    auto* general = new QWidget;
    auto* store = Group(QStringLiteral("Store"), general);
    auto* pathRow = new QHBoxLayout;
    // Controls made without a parent are adopted by the widget whose layout takes them in, and so
    // are deleted with the dialog.
    edPath = new QLineEdit;
    // The user can change the path only through "Browse...", whose handler makes sure of the
    // closing slash; setText still works on a read-only box.
    edPath->setReadOnly(true);
    btnBrowse = new QPushButton(QStringLiteral("Browse..."));
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(btnBrowse);
    store->layout()->addWidget(new QLabel(QStringLiteral("Folder to store notes:")));
    // QLayout itself has no addLayout, so the layout made by Group is cast back to its real type.
    // The cast holds only as long as Group creates a QVBoxLayout.
    static_cast<QVBoxLayout*>(store->layout())->addLayout(pathRow);
    chkSaveImages = new QCheckBox(QStringLiteral("Save images"));
    store->layout()->addWidget(chkSaveImages);
    auto* confirmations = Group(QStringLiteral("Confirmations"), general);
    chkConfirmDelNote = new QCheckBox(QStringLiteral("Confirm note delete"));
    chkConfirmDelFolder = new QCheckBox(QStringLiteral("Confirm folder delete"));
    chkShowHints = new QCheckBox(QStringLiteral("Show hints"));
    for (QCheckBox* c : {chkConfirmDelNote, chkConfirmDelFolder, chkShowHints}) confirmations->layout()->addWidget(c);
    // Kept, read and written, but not offered.
    chkConfirmDelNote->hide();
    chkConfirmDelFolder->hide();
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(store);
    generalLayout->addWidget(confirmations);
    generalLayout->addStretch();
    pgcOptions->addTab(general, QStringLiteral("General"));

    // Notes
    auto* notes = new QWidget;
    auto* view = Group(QStringLiteral("View"), notes);
    chkShowOnClick = new QCheckBox(QStringLiteral("Show note on single mouse click"));
    chkSeparateWindow = new QCheckBox(QStringLiteral("Show in the separate window"));
    view->layout()->addWidget(chkShowOnClick);
    view->layout()->addWidget(chkSeparateWindow);
    chkEditMode = new QCheckBox(QStringLiteral("\"Edit mode\" is always \"on\""));
    btnConfirmSaveDlg = new QPushButton(QStringLiteral("Note auto-processing options..."));
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(view);
    notesLayout->addWidget(chkEditMode);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(btnConfirmSaveDlg);
    modeRow->addStretch();
    notesLayout->addLayout(modeRow);
    notesLayout->addStretch();
    pgcOptions->addTab(notes, QStringLiteral("Notes"));

    // Marker
    auto* marker = new QWidget;
    auto* markerGroup = new QGroupBox(QStringLiteral("Marker"), marker);
    auto* grid = new QGridLayout(markerGroup);
    cbxMarkBgColor = new QComboBox;
    cbxMarkColor = new QComboBox;
    grid->addWidget(new QLabel(QStringLiteral("Mark color:")), 0, 0);
    grid->addWidget(cbxMarkBgColor, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Marker text color:")), 0, 1);
    grid->addWidget(cbxMarkColor, 1, 1);
    chkMarkSelection = new QCheckBox(QStringLiteral("Mark saved selection in the browser"));
    auto* markerLayout = new QVBoxLayout(marker);
    markerLayout->addWidget(markerGroup);
    markerLayout->addWidget(chkMarkSelection);
    markerLayout->addStretch();
    pgcOptions->addTab(marker, QStringLiteral("Marker"));

    // Reports
    auto* reports = new QWidget;
    auto* quick = Group(QStringLiteral("Quick reports"), reports);
    lstTemplates = new QListWidget;
    quick->layout()->addWidget(new QLabel(QStringLiteral("Select template:")));
    quick->layout()->addWidget(lstTemplates);
    auto* reportsLayout = new QVBoxLayout(reports);
    reportsLayout->addWidget(quick);
    pgcOptions->addTab(reports, QStringLiteral("Reports"));

    // Sending e-mail
    auto* sending = new QWidget;
    auto* address = new QGroupBox(QStringLiteral("Address"), sending);
    auto* form = new QVBoxLayout(address);
    edEmail = new QLineEdit;
    edName = new QLineEdit;
    form->addWidget(new QLabel(QStringLiteral("Your e-mail address:")));
    form->addWidget(edEmail);
    form->addWidget(new QLabel(QStringLiteral("Your name:")));
    form->addWidget(edName);
    chkSendAsAttach = new QCheckBox(QStringLiteral("Send as an attached file"));
    auto* sendingLayout = new QVBoxLayout(sending);
    sendingLayout->addWidget(address);
    sendingLayout->addWidget(chkSendAsAttach);
    sendingLayout->addStretch();
    pgcOptions->addTab(sending, QStringLiteral("Sending e-mail"));

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcOptions);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnConfirmSaveDlg, &QPushButton::clicked, this, [this] { btnConfirmSaveDlgClick(); });

    // Comes after the building code because it fills the controls and selects a tab, which must
    // exist by then.
    FormCreate();
    // The size was fixed at 455 by 335 above, so rect() is already final and its centre, (227,
    // 167), is taken from the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

// Copies the options into the controls. An exception is logged and ends the filling at that point:
// the controls not yet reached keep their initial state, and the dialog can still be shown.
void TfrmOptions::FormCreate() {
    try {
        const TOptions& o = options_;
        edPath->setText(o.FolderToStore);
        chkSaveImages->setChecked(o.SaveImages);
        chkConfirmDelNote->setChecked(o.ConfirmDelNote);
        chkConfirmDelFolder->setChecked(o.ConfirmDelFolder);
        chkShowHints->setChecked(o.ShowHints);
        chkShowOnClick->setChecked(o.ShowSnippetOnClick);
        // The box states the opposite of the stored flag, so the value is negated here and again
        // in Button1Click; the two must change together.
        chkSeparateWindow->setChecked(!o.ShowSnippetInBrowserWindow);
        chkEditMode->setChecked(o.AutoEditOnAppend);
        FillColorBox(cbxMarkBgColor, o.MarkBgColor);
        FillColorBox(cbxMarkColor, o.MarkColor);
        chkMarkSelection->setChecked(o.MarkSelection);
        lstTemplates->addItems(GetCurTemplates(o.AppPath));
        // The saved template is looked up by its exact name, and the first row stands in when it
        // is no longer listed. In an empty list row 0 does not exist, so nothing becomes current,
        // which is the case Button1Click tests for.
        const QList<QListWidgetItem*> same = lstTemplates->findItems(o.SimpleReportDefTemplate, Qt::MatchExactly);
        lstTemplates->setCurrentRow(same.isEmpty() ? 0 : lstTemplates->row(same.first()));
        edEmail->setText(o.FromEmail);
        edName->setText(o.FromName);
        chkSendAsAttach->setChecked(o.SendAsAttach);
        pgcOptions->setCurrentIndex(General);
    } catch (...) {
        LogError(QStringLiteral("TfrmOptions.FormCreate"));
    }
}

// Takes a Page value; QTabWidget ignores an index that has no tab.
void TfrmOptions::SetPage(int page) { pgcOptions->setCurrentIndex(page); }

// The page is looked at when the dialog shows, so SetPage has to be called before that for the
// address box to get the focus.
void TfrmOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (pgcOptions->currentIndex() == SendingEmail) edEmail->setFocus();
}

// Writes into the shared options one by one, not into a copy. If something throws half way, the
// values assigned so far stay changed in memory, though Save has not been reached.
void TfrmOptions::Button1Click() {
    try {
        TOptions& o = options_;
        o.FolderToStore = edPath->text();
        o.ConfirmDelFolder = chkConfirmDelFolder->isChecked();
        o.ConfirmDelNote = chkConfirmDelNote->isChecked();
        o.ShowSnippetOnClick = chkShowOnClick->isChecked();
        o.ShowSnippetInBrowserWindow = !chkSeparateWindow->isChecked();
        o.ShowHints = chkShowHints->isChecked();
        o.AutoEditOnAppend = chkEditMode->isChecked();
        o.MarkSelection = chkMarkSelection->isChecked();
        o.MarkColor = ColorBoxValue(cbxMarkColor);
        o.MarkBgColor = ColorBoxValue(cbxMarkBgColor);
        o.SaveImages = chkSaveImages->isChecked();
        const QListWidgetItem* chosen = lstTemplates->currentItem();
        // With no template to choose, the rest is not taken and nothing is saved.
        if (!chosen) throw std::out_of_range("List index out of bounds (-1)");
        o.SimpleReportDefTemplate = chosen->text();
        o.FromEmail = edEmail->text();
        o.FromName = edName->text();
        o.SendAsAttach = chkSendAsAttach->isChecked();
        o.Save();
    } catch (...) {
        LogError(QStringLiteral("TfrmOptions.Button1Click"));
    }
    // Stands outside the try, so the dialog closes as accepted even when an error was logged.
    accept();
}

void TfrmOptions::Button3Click() {
    try {
        // Browsing starts from the stored option, not from the path box, so a folder picked
        // earlier in this dialog is not the starting point until OK has stored it.
        QString folder = BrowseFolder(this, options_.FolderToStore);
        if (folder.isEmpty()) return;
        // Keeps the path ending in one slash: "/home/notes" becomes "/home/notes/", while the root
        // "/" stays as it is.
        if (!folder.endsWith(u'/')) folder += u'/';
        edPath->setText(folder);
    } catch (...) {
        LogError(QStringLiteral("TfrmOptions.Button3Click"));
    }
}

void TfrmOptions::btnConfirmSaveDlgClick() {
    try {
        TOptions& o = options_;
        // The mode dialog works on local copies, so an exception from it leaves the options
        // untouched.
        bool addToLast = o.NoteAddToLast;
        // Folds two options into the one mode number the list uses: 2, never a new note, when
        // NewNoteOnNewSite is off; otherwise 1, a new note per page, when ForceNewNoteMode is 1;
        // and 0, a new note per server, for its other values.
        int mode = !o.NewNoteOnNewSite ? 2 : o.ForceNewNoteMode == 1 ? 1 : 0;
        ShowModeDialog(addToLast, mode, this);
        o.NoteAddToLast = addToLast;
        // The way back. Choosing "on every new page" is row 2 and so mode 1, which gives
        // NewNoteOnNewSite true and ForceNewNoteMode 1.
        o.NewNoteOnNewSite = mode != 2;
        // Mode 2 leaves ForceNewNoteMode alone, so the last choice between server and page is
        // remembered. The range test keeps out other numbers that a replaced ShowModeDialog might
        // hand back.
        if (o.NewNoteOnNewSite && (mode == 0 || mode == 1)) o.ForceNewNoteMode = mode;
    } catch (...) {
        LogError(QStringLiteral("OptionsDlg.btnConfirmSaveDlgClick"));
    }
}

}  // namespace jotband
