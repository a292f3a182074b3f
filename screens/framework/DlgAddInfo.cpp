#include "screens/framework/DlgAddInfo.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "screens/framework/ScreenHost.h"
#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

TfDlgAddInfo* fDlgAddInfo = nullptr;

TfDlgAddInfo::TfDlgAddInfo(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("fDlgAddInfo");
    setWindowTitle("Additional Information");
    setFixedSize(630, 400);
    const TfrmImageStore& images = frmImageStore();

    vpTitleBar = MakeTitlePanel(this, "vpTitleBar", "Additional Information");

    moAddInfo = new TMemoField(this);
    moAddInfo->setObjectName("moAddInfo");
    moAddInfo->setFrameShape(QFrame::NoFrame);
    moAddInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    moAddInfo->setFont(theme::DefaultFont(9));
    theme::SetColors(moAddInfo, theme::BackgroundColor(), ColorFromTColor(clNavy));
    connect(moAddInfo, &TMemoField::Edited, this, &TfDlgAddInfo::moAddInfoChange);

    vpControlBar = new TKesPanel(this);
    vpControlBar->setObjectName("vpControlBar");
    vpControlBar->setFixedHeight(33);
    vpControlBar->SetBitMap(images.imgInverseTitleBar);
    vrOKButton = new TKesButton(vpControlBar);
    vrOKButton->setObjectName("vrOKButton");
    vrOKButton->SetGlyphs(images.imgOKButton, 3, 90, 28);
    vrCancelButton = new TKesButton(vpControlBar);
    vrCancelButton->setObjectName("vrCancelButton");
    vrCancelButton->SetGlyphs(images.imgCancelButton, 3, 90, 28);
    // Tab leaves the memo for the buttons, as it leaves every other memo;
    // Enter in the memo starts a new line.
    UseButtonKeys(*this, {vrOKButton, vrCancelButton}, nullptr);
    connect(vrOKButton, &QAbstractButton::clicked, this, &TfDlgAddInfo::vbOKClick);
    connect(vrCancelButton, &QAbstractButton::clicked, this, &TfDlgAddInfo::vbCancelClick);
    auto* bar = new QHBoxLayout(vpControlBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch();
    bar->addWidget(vrOKButton);
    bar->addWidget(vrCancelButton);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(vpTitleBar);
    top->addWidget(moAddInfo, 1);
    top->addWidget(vpControlBar);
}

void TfDlgAddInfo::moAddInfoChange() {
    if (host_) host_->SetModified(true);
}

void TfDlgAddInfo::vbOKClick() { done(mrOk); }
void TfDlgAddInfo::vbCancelClick() { done(mrCancel); }

bool TfDlgAddInfo::Edit(IDocumentHost& Host, TStringList& Note) {
    host_ = &Host;
    moAddInfo->SetLines(Note);
    // Filling the memo with a note that has text counts as a change.
    if (!LinesToText(Note).empty()) moAddInfoChange();
    // The dialog is kept between openings: each starts in the note, not on
    // the button the last one was closed with, and after its last word, so
    // what is typed adds to the note instead of going before it.
    moAddInfo->setFocus();
    moAddInfo->moveCursor(QTextCursor::End);
    const bool ok = Prompts().ExecDialog(*this) == mrOk;
    if (ok) Note = TextToLines(FilterMemoText(FromQ(moAddInfo->toPlainText())));
    host_ = nullptr;
    return ok;
}

bool EditAdditionalInformation(IDocumentHost& Host, TStringList& Note) {
    if (fDlgAddInfo) return fDlgAddInfo->Edit(Host, Note);
    TfDlgAddInfo dlg;
    return dlg.Edit(Host, Note);
}
