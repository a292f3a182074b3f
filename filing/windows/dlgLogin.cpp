#include "filing/windows/dlgLogin.h"

#include <QCheckBox>
#include <QFormLayout>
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

    auto* form = new QFormLayout;
    form->addRow("Enter your user ID", edLogin);
    form->addRow("Enter your password", edPIN);
    form->addRow(QString(), cbTestOnly);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addLayout(form);
    layout->addWidget(Label3);
    layout->addLayout(ButtonRow(vbOK, KesButton1));
    setFixedWidth(380);
}

void TfrmLogin::vbOKClick() {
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
