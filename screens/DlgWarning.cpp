/*
 * A small modal notice with a fixed text, a web link and an OK button. The constructor builds the
 * whole window, and ShowFilingProgramMissing runs it. Link and button both end it with mrOk, so
 * the result does not tell which was used.
 */
#include "screens/DlgWarning.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "screens/WebLinks.h"
#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"

// The window is frameless, so KesPanel1 draws the title the user sees. Every control has the
// dialog as its parent, and Qt deletes them with it.
TDlgWarning::TDlgWarning(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("DlgWarning");
    setWindowTitle("Internet Filing Component");
    setFixedSize(380, 240);
    theme::SetColors(this, theme::BackgroundColor(), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel1 = new TKesPanel(this);
    KesPanel1->setObjectName("KesPanel1");
    KesPanel1->SetCaption("Internet Filing Component");
    KesPanel1->SetColor(ColorFromTColor(theme::DialogPanelColor));
    KesPanel1->SetBitMap(images.imgMiniCalcTitle);
    KesPanel1->SetFontColor(Qt::white);
    KesPanel1->setFont(theme::DefaultFont(10, true));
    KesPanel1->setFixedHeight(33);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlainText("The Brenmor 2002 Internet Filing program is \n"
                        "not yet available. Please click on the link \n"
                        "below to go to the Brenmor web site for the \n"
                        "latest information on availability and to \n"
                        "download the necessary component when it \n"
                        "becomes available.\n"
                        " \n"
                        " ");
    theme::SetColors(Memo1, theme::BackgroundColor(), theme::DefaultFontColor());

    const QString site = ToQ(WebLink(WebSiteKey));
    // The address goes in twice, as target and as shown text. Escaping keeps a character such as &
    // from being read as markup: it is written as &amp; and shown as & again.
    OvcURL1 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), this);
    OvcURL1->setObjectName("OvcURL1");
    OvcURL1->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // QLabel emits linkActivated only while it does not open links itself, which is its default;
    // setOpenExternalLinks(true) would bypass OvcURL1Click.
    connect(OvcURL1, &QLabel::linkActivated, this, [this] { OvcURL1Click(); });

    vrOK = new TKesButton(this);
    vrOK->setObjectName("vrOK");
    vrOK->SetGlyphs(images.imgOKButton, 3, 90, 28);
    connect(vrOK, &QAbstractButton::clicked, this, &TDlgWarning::vbOKClick);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 10);
    // Only the memo stretches: of the 240 pixels of height the title takes 33 and the margins 18,
    // and the memo gets what link, button and spacing leave of the other 189.
    body->addWidget(Memo1, 1);
    body->addWidget(OvcURL1);
    body->addWidget(vrOK, 0, Qt::AlignHCenter);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(KesPanel1);
    top->addLayout(body, 1);
}

void TDlgWarning::vbOKClick() { done(mrOk); }

// Looks the address up again under the key the label was built from, so the page opened is the one
// shown.
void TDlgWarning::OvcURL1Click() {
    OpenWebAddress(ToQ(WebLink(WebSiteKey)));
    done(mrOk);
}

// The dialog lives on the stack for this one call, and its result is not needed.
void ShowFilingProgramMissing(QWidget* Parent) {
    TDlgWarning dlg(Parent);
    Prompts().ExecDialog(dlg);
}
