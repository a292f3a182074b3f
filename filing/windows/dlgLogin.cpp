#include "filing/windows/dlgLogin.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <algorithm>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/CpText.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "filing/windows/DialogParts.h"

namespace fbi {

TfrmLogin::TfrmLogin(QWidget* Parent) : QDialog(Parent) {
    setObjectName("frmLogin");
    StyleDialog(this, "Enter identification details");

    edLogin = new QLineEdit(this);
    edLogin->setObjectName("edLogin");
    UseCp1252(edLogin);
    edPIN = new QLineEdit(this);
    edPIN->setObjectName("edPIN");
    edPIN->setEchoMode(QLineEdit::Password);
    UseCp1252(edPIN);
    cbTestOnly = new QCheckBox("Test only", this);
    cbTestOnly->setObjectName("cbTestOnly");
    cbTestOnly->setChecked(true);
    Label3 = new QLabel("You can test a submission first: with the \"Test only\" box checked the gateway checks "
                        "the return but does not file it. Uncheck the box to file the return for real.",
                        this);
    Label3->setObjectName("Label3");
    Label3->setWordWrap(true);

    vbOK = MakeOkButton(this, "vbOK");
    KesButton1 = MakeCancelButton(this, "KesButton1");
    connect(vbOK, &QAbstractButton::clicked, this, &TfrmLogin::vbOKClick);
    connect(KesButton1, &QAbstractButton::clicked, this, &TfrmLogin::KesButton1Click);

    // The login is finished from the keyboard too: Tab reaches OK and
    // Cancel, and Enter presses the one that has the focus (OK otherwise).
    // OK waits for both the user ID and the password, so no request goes
    // out without either.
    setTabOrder(edLogin, edPIN);
    setTabOrder(edPIN, cbTestOnly);
    UseButtonKeys(*this, {vbOK, KesButton1}, vbOK);
    for (QLineEdit* box : {edLogin, edPIN})
        connect(box, &QLineEdit::textChanged, this, [this] { vbOK->setEnabled(BothGiven()); });
    vbOK->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow("Enter your user ID", edLogin);
    form->addRow("Enter your password", edPIN);
    form->addRow(QString(), cbTestOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addLayout(form);
    layout->addWidget(Label3);
    layout->addLayout(ButtonRow(vbOK, KesButton1));
    // Wide enough for the title bar to show the whole title beside its icon
    // and buttons, in the larger bold font title bars use.
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    setFixedWidth(std::max(380, QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160));
}

QLineEdit* TfrmLogin::FirstEmptyBox() const { return edLogin->text().isEmpty() ? edLogin : edPIN; }

bool TfrmLogin::BothGiven() const { return !edLogin->text().isEmpty() && !edPIN->text().isEmpty(); }

void TfrmLogin::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Each login opens where typing is needed, not on the button the last
    // one was closed with.
    FirstEmptyBox()->setFocus(Qt::OtherFocusReason);
}

void TfrmLogin::keyPressEvent(QKeyEvent* Event) {
    // Enter that pressed no button (OK is off while a box is empty) goes to
    // the empty box instead.
    if (!BothGiven() && (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
        FirstEmptyBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TfrmLogin::vbOKClick() {
    if (!BothGiven()) {
        FirstEmptyBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    UserID = FromQ(edLogin->text());
    Password = FromQ(edPIN->text());
    done(mrOk);
}

void TfrmLogin::KesButton1Click() { done(mrCancel); }

void TfrmLogin::done(int Result) {
    edPIN->setText(QString());
    QDialog::done(Result);
}

}  // namespace fbi
