/*
 * Lets the user pick one of four note modes and maps the list row to a flag and a mode number.
 * ShowMiniOptions selects the row, runs the dialog and reads the row back. The dialog's own result
 * is not looked at, so closing it by any route takes the row selected at that moment.
 */
#include "notesband/prefs/MiniOptsDlg2.h"

#include "notesband/runtime/ErrorLog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace jotband {

TfrmMiniOptsDlg2::TfrmMiniOptsDlg2(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Options"));
    auto* label = new QLabel(QStringLiteral("Note processing mode:"), this);
    list_ = new QListWidget(this);
    list_->addItems({QStringLiteral("Do not add to the last note"),
                     QStringLiteral("Add to last note and create new note on every new server"),
                     QStringLiteral("Add to last note and create new note on every new page"),
                     QStringLiteral("Add to last note and never create new note")});
    // Room for the four rows, the frame on both sides and 4 spare pixels. The items must be added
    // first, since sizeHintForRow has no height to give for a missing row.
    list_->setFixedHeight(list_->sizeHintForRow(0) * 4 + 2 * list_->frameWidth() + 4);
    label->setBuddy(list_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

// Row 0 means not adding at all, so modes 0, 1 and 2 move to rows 1, 2 and 3.
int ModeItem(bool addToLast, int mode) { return addToLast ? mode + 1 : 0; }

// Row 3 gives true and mode 2. A row of -1, a list with nothing current, is treated like row 0.
void TakeModeItem(int item, bool& addToLast, int& mode) {
    addToLast = item > 0;
    if (addToLast) mode = item - 1;
}

void ShowMiniOptions(bool& addToLast, int& mode, QWidget* parent) {
    // The caller's values are written only after exec returns, so an error before that leaves them
    // unchanged.
    try {
        TfrmMiniOptsDlg2 dlg(parent);
        dlg.List()->setCurrentRow(ModeItem(addToLast, mode));
        dlg.exec();
        TakeModeItem(dlg.List()->currentRow(), addToLast, mode);
    } catch (...) {
        LogError(QStringLiteral("ShowMiniOptions"));
    }
}

}  // namespace jotband
