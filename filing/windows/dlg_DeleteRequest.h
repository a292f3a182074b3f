// The dialog that takes the correlation identifier of a transaction to
// view or remove.
#pragma once

#include <QDialog>

class QLineEdit;
class TKesButton;

namespace fbi {

class TdlgDeleteRequest : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDeleteRequest(QWidget* Parent = nullptr);

    QLineEdit* Edit1;
    TKesButton* vbOK;
    TKesButton* vbCancel;

    void vbOKClick();
    void vbCancelClick();

protected:
    // Kept from one opening to the next: each starts in the box, wherever
    // the last one left the focus, so that what is typed goes in.
    void showEvent(QShowEvent* Event) override;
};

}  // namespace fbi
