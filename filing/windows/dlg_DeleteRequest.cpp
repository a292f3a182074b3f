/*
 * Asks for one correlation ID and reports only how it was closed, mrOk or mrCancel. The text
 * itself stays in Edit1 for the opener to read. Nothing here clears the box, so a dialog that is
 * opened again still holds the last ID typed.
 */
#include "filing/windows/dlg_DeleteRequest.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/CpText.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "filing/windows/DialogParts.h"

namespace fbi {

TdlgDeleteRequest::TdlgDeleteRequest(QWidget* Parent) : QDialog(Parent) {
    setObjectName("dlgDeleteRequest");
    StyleDialog(this, "Enter correlation ID");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip("Enter the correlation id of the transaction you want to delete");
    Edit1->setMinimumWidth(260);
    UseCp1252(Edit1);
    vbOK = MakeOkButton(this, "vbOK");
    vbCancel = MakeCancelButton(this, "vbCancel");
    connect(vbOK, &QAbstractButton::clicked, this, &TdlgDeleteRequest::vbOKClick);
    connect(vbCancel, &QAbstractButton::clicked, this, &TdlgDeleteRequest::vbCancelClick);
    // Finished from the keyboard: Tab reaches OK and Cancel, and Enter
    // presses the one that has the focus (OK from the box).
    UseButtonKeys(*this, {vbOK, vbCancel}, vbOK);

    auto* form = new QFormLayout;
    form->addRow("Correlation ID", Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addLayout(form);
    layout->addLayout(ButtonRow(vbOK, vbCancel));
}

// Closes without looking at Edit1: an empty box also gives mrOk, so the opener has to check the
// text.
void TdlgDeleteRequest::vbOKClick() { done(mrOk); }
void TdlgDeleteRequest::vbCancelClick() { done(mrCancel); }

void TdlgDeleteRequest::showEvent(QShowEvent* Event) {
    // Done on each show because the constructor, which runs once, cannot set the focus for later
    // openings.
    Edit1->setFocus();
    QDialog::showEvent(Event);
}

}  // namespace fbi
