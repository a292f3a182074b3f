/*
 * Shows fixed advice text with a clickable address under it, and closes with mrOk or mrCancel. The
 * link label keeps its look in one flag, hovered_: the enter and leave events flip it and repaint,
 * and a release of the mouse emits Clicked. The label opens nothing itself; the dialog connects
 * Clicked to the desktop's own handler for addresses.
 */
#include "filing/windows/dlgTimeOut.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "filing/core/Constants.h"
#include "filing/windows/DialogParts.h"

namespace fbi {

TLinkLabel::TLinkLabel(const QString& Url, QWidget* Parent) : QLabel(Parent), url_(Url) {
    setCursor(Qt::PointingHandCursor);
    // hovered_ is still false here, so the label starts blue.
    Paint();
}

// Sets font, colour and text afresh from hovered_ and url_, so the event handlers need only change
// the flag and call it. Calling it again with the same state changes nothing.
void TLinkLabel::Paint() {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    // WindowText is the palette role a QLabel draws its text in.
    p.setColor(QPalette::WindowText, hovered_ ? QColor(Qt::red) : QColor(Qt::blue));
    setPalette(p);
    setText(url_);
}

void TLinkLabel::enterEvent(QEnterEvent* E) {
    hovered_ = true;
    Paint();
    QLabel::enterEvent(E);
}

void TLinkLabel::leaveEvent(QEvent* E) {
    hovered_ = false;
    Paint();
    QLabel::leaveEvent(E);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* E) {
    // The release counts as a click only with the left button and inside the label, so a user who
    // pressed by mistake can drag off it before letting go.
    if (E->button() == Qt::LeftButton && rect().contains(E->position().toPoint())) emit Clicked(url_);
    QLabel::mouseReleaseEvent(E);
}

// Builds the advice from one literal. arg() puts the helpline number where %1 stands, so an edit
// of the text must keep that marker.
QString Tdlg_TimeOut::AdviceHtml() {
    return QString(
               "<p>The Government Gateway has received your submission and passed it on to the Inland Revenue, "
               "but the Inland Revenue's filing system has not answered yet.</p>"
               "<ol>"
               "<li>Write down what the four boxes of the \"Details of file to be submitted\" panel show.</li>"
               "<li>Wait an hour: the Inland Revenue's system may still be processing your return or clearing "
               "a backlog.</li>"
               "<li>Open the same \".tax\" file again with the Brenmor 2002 DOZ program.</li>"
               "<li>Check the details, and check that the Correlation ID box is filled. If it is empty, you "
               "may have opened the wrong file.</li>"
               "<li>Choose View Response on the Gateway Requests menu.</li>"
               "<li>Watch the connection progress pane. If this message comes again, wait 24 hours and repeat "
               "these steps until a response shows in the response pane.</li>"
               "<li>If there is still no response, ring the Inland Revenue helpline on %1 and ask whether your "
               "return was filed.</li>"
               "</ol>")
        .arg(kRevenueHelpline);
}

Tdlg_TimeOut::Tdlg_TimeOut(QWidget* Parent) : QDialog(Parent) {
    setObjectName("dlg_TimeOut");
    StyleDialog(this, "Exceeded expected number of retries");
    RichEdit1 = new QTextBrowser(this);
    RichEdit1->setObjectName("RichEdit1");
    // Keeps the text browser from loading a link's target in place of the advice.
    RichEdit1->setOpenLinks(false);
    RichEdit1->setHtml(AdviceHtml());
    theme::SetColors(RichEdit1, theme::BackgroundColor(), theme::DefaultFontColor());
    Label1 = new QLabel("Note: if the IR inform us of problems then we will post a message on ", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    lblWebSite = new TLinkLabel(kMakerWebSite, this);
    lblWebSite->setObjectName("lblWebSite");
    // The dialog, not the label, decides what a click does; openUrl hands the address to the
    // user's default program for it.
    connect(lblWebSite, &TLinkLabel::Clicked, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    vbOK = MakeOkButton(this, "vbOK");
    vbCancel = MakeCancelButton(this, "vbCancel");
    // Both buttons only close the advice.
    connect(vbOK, &QAbstractButton::clicked, this, [this] { done(mrOk); });
    connect(vbCancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    UseButtonKeys(*this, {vbOK, vbCancel}, vbOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    // The stretch of 1 gives the advice the spare height when the dialog is enlarged; the rows
    // below keep theirs.
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(Label1);
    layout->addWidget(lblWebSite);
    layout->addLayout(ButtonRow(vbOK, vbCancel));
    resize(520, 440);
}

}  // namespace fbi
