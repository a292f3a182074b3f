/*
 * Turns a submission tree into a paged preview. ShowSubmission makes text from the tree,
 * transforms it to HTML with the style sheet in the program folder, loads that into HTMLViewer1
 * and counts its pages; vrFilePrintClick then lays the same document out in a preview and opens
 * it. The Print button repeats only that last step, so it shows whatever was loaded last.
 * TotalPages links the two: each layout sets it and the footer prints it.
 */
#include "filing/windows/f_PrintSubmission.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "filing/core/AgentToClient.h"
#include "filing/core/Constants.h"
#include "filing/windows/MetafilePrinter.h"
#include "filing/windows/PreviewForm.h"
#include "filing/core/Session.h"

namespace fbi {

namespace {
// The hourglass while a command works, put back however it ends.
struct TWaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a second object
    // nested in the first would give back the first one's cursor.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QFont FooterFont() {
    QFont f("Verdana");
    f.setPointSizeF(8);
    return f;
}
}  // namespace

TfrmPrintSubmission::TfrmPrintSubmission(const TFilingSession& Session, QPrinter& Printer,
                                         const std::string& ProgramFolder, QWidget* Parent)
    : QWidget(Parent, Qt::Window), session_(Session), printer_(Printer), programFolder_(ProgramFolder) {
    setObjectName("frmPrintSubmission");
    setWindowTitle("Print submission");
    vpToolBar = new TKesPanel(this);
    vpToolBar->setObjectName("vpToolBar");
    vpToolBar->SetColor(ColorFromTColor(theme::DialogPanelColor));
    vpToolBar->setFixedHeight(32);
    auto* print = new QToolButton(vpToolBar);
    print->setObjectName("vrFilePrint");
    print->setText("Print");
    print->setToolTip("Click here to print the submission detals which you can send to a client");
    print->move(4, 3);
    vrFilePrint = print;
    connect(vrFilePrint, &QAbstractButton::clicked, this, &TfrmPrintSubmission::vrFilePrintClick);

    HTMLViewer1 = new THtmlView(this);
    HTMLViewer1->setObjectName("HTMLViewer1");
    QFont font("Verdana");
    font.setPointSize(9);
    HTMLViewer1->SetDefaults(font, Qt::black, Qt::white);
    HTMLViewer1->document()->setDefaultFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(vpToolBar);
    layout->addWidget(HTMLViewer1, 1);
}

QString TfrmPrintSubmission::FooterLeft(int Page, int TotalPages) {
    return "Page " + QString::number(Page) + " of " + QString::number(TotalPages);
}

QString TfrmPrintSubmission::FooterRight(const std::string& IRmark) { return "IRMark " + ToQ(IRmark); }

// Draws on a painter it does not own, so save and restore keep the footer's font and pen from
// leaking into what is drawn next.
void TfrmPrintSubmission::HTMLViewer1PrintFooter(QPainter& P, const QSizeF& Paper, int Page) const {
    P.save();
    P.setFont(FooterFont());
    P.setPen(Qt::black);
    // The footer band starts a third of the way into the bottom margin.
    const double margin = 2 / 2.54 * 96.0;
    // At 96 units to the inch the 2 cm margin is about 75.6. On paper 1122 high the band starts at
    // 1122 - 75.6 + 25.2 = 1071.6, is 37.8 high, and ends 12.6 above the paper's edge.
    const double top = Paper.height() - margin + margin / 3;
    const double height = margin / 2;
    // Each text gets half the width less 50 at the outer side. On paper 794 wide, the left box
    // runs from 50 to 397 and the right one from 397 to 744.
    P.drawText(QRectF(50, top, Paper.width() / 2 - 50, height), Qt::AlignLeft | Qt::AlignTop,
               FooterLeft(Page, TotalPages));
    P.drawText(QRectF(Paper.width() / 2, top, Paper.width() / 2 - 50, height), Qt::AlignRight | Qt::AlignTop,
               FooterRight(session_.IRmarkText));
    P.restore();
}

// Answers false when the transform fails or the preview's layout does, and true once the preview
// has been shown.
bool TfrmPrintSubmission::ShowSubmission(TXMLObject& Tree, bool Loaded) {
    TWaitCursor wait;
    // The texts the build cut are those of the submission the session built.
    const bool built = !Loaded && &Tree == session_.SubmissionMessage.get();
    // A loaded tree, or one that is not the session's own message, gets a null pointer, since the
    // session's cut texts do not belong to it.
    const std::string text = SubmissionPrintText(Tree, Loaded, built ? &session_.CutTexts : nullptr);
    const TTransformResult r = TransformSubmission(text, programFolder_ + kAgentToClientStyleSheet);
    // Leaves before the viewer is touched, so after a failure it still holds the previous document
    // and page count.
    if (!r.Ok) {
        Prompts().MessageBox(parentWidget(), QString(FailureMessage) + "\n" + MessageToQ(r.Error),
                             kApplicationTitle, TMsgDlgType::Error, mbOK);
        return false;
    }
    // The length is passed along, so the HTML is not measured by searching for a zero byte.
    HTMLViewer1->LoadFromString(QString::fromUtf8(r.Html.data(), qsizetype(r.Html.size())));
    // This first layout only counts pages, so TotalPages already fits the new document when the
    // preview is built.
    TMetafilePrinter pages(printer_);
    pages.LayOut(*HTMLViewer1->document());
    TotalPages = pages.PageCount();
    return vrFilePrintClick();
}

bool TfrmPrintSubmission::vrFilePrintClick() {
    // The footer callback captures this form; the preview is a local, so it is gone before the
    // form can be.
    TPreviewForm preview(*HTMLViewer1->document(), printer_,
                         [this](QPainter& P, const QSizeF& Paper, int Page) { HTMLViewer1PrintFooter(P, Paper, Page); },
                         parentWidget());
    if (!preview.LayOut()) return false;
    // Taken from the preview's own layout before it opens, so that "Page 1 of 3" matches the pages
    // shown.
    TotalPages = preview.PageCount();
    // The dialog's result is dropped: true means the preview was opened, not that anything was
    // printed.
    Prompts().ExecDialog(preview);
    return true;
}

}  // namespace fbi
