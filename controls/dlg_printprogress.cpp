/*
 * Shows the progress of a print run in a modeless window that the page loop drives. Start() resets
 * the flag and the meter and shows the window, then each SetProgress() redraws the meter and
 * handles waiting events. A click on Cancel is handled there and only raises PrintAborted, so the
 * loop itself has to test the flag.
 */
#include "controls/dlg_printprogress.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "controls/ThemeValues.h"
#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

// The class does not set this pointer itself; it is null until the code that opens a dialog
// assigns it.
TDlgPrintProgress* DlgPrintProgress = nullptr;

TDlgPrintProgress::TDlgPrintProgress(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("DlgPrintProgress");
    setModal(false);
    theme::SetColors(this, ColorFromTColor(clWhite), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    TKesPanel* title = MakeTitlePanel(this, "KesPanel1", "Print progress");

    pnlTitle = new TKesPanel(this);
    pnlTitle->setObjectName("pnlTitle");
    pnlTitle->SetAlignment(Qt::AlignLeft);
    pnlTitle->SetColor(ColorFromTColor(clWhite));
    pnlTitle->SetFontColor(theme::DefaultFontColor());
    pnlTitle->BevelOuter = TBevelCut::bvNone;
    pnlTitle->setFixedHeight(24);

    ovcmProgress = new QProgressBar(this);
    ovcmProgress->setObjectName("ovcmProgress");
    ovcmProgress->setRange(0, 100);
    ovcmProgress->setFormat("%p%");
    ovcmProgress->setTextVisible(true);
    ovcmProgress->setStyleSheet(QString("QProgressBar { background: white; border: 1px solid %1; text-align: center; }"
                                        "QProgressBar::chunk { background: %1; }")
                                    .arg(ColorFromTColor(clPurple).name()));

    // The local pointer is needed for SetGlyphs, as the member vrCancel is only a QAbstractButton.
    auto* cancel = new TKesButton(this);
    cancel->setObjectName("vrCancel");
    cancel->SetGlyphs(images.imgCancelButton, 3, 90, 28);
    vrCancel = cancel;
    connect(vrCancel, &QAbstractButton::clicked, this, &TDlgPrintProgress::vbCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(vrCancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(pnlTitle);
    body->addWidget(ovcmProgress);
    body->addLayout(buttons);
    auto* top = new QVBoxLayout(this);
    // No outer margins, so the title bar reaches the window's edges; body brings its own.
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(title);
    top->addLayout(body);
    // As high as its contents, not the default window height.
    resize(360, sizeHint().height());
}

void TDlgPrintProgress::Start(const QString& Title) {
    // A Cancel left over from an earlier run would otherwise stop this one at its first test.
    PrintAborted = false;
    pnlTitle->SetCaption(Title);
    ovcmProgress->setValue(0);
    show();
}

void TDlgPrintProgress::SetProgress(int Percent) {
    // The meter ignores values outside 0 to 100. After 3 sheets of 12 the caller passes 25.
    ovcmProgress->setValue(Percent);
    ovcmProgress->repaint();
    // vbCancelClick can run inside this call, so PrintAborted is worth testing right after it
    // returns.
    QCoreApplication::processEvents();
}

// The window stays open; hiding it is left to the caller.
void TDlgPrintProgress::vbCancelClick() { PrintAborted = true; }
