/*
 * Shows a finished report as HTML in a dialog and prints that same document with a header and
 * footer on each page. SetReport comes first: it stores the title and loads the joined lines into
 * the viewer, whose document is what PrintReport later sends to the printer. vbPrintClick lets the
 * user pick a printer and hands it to PrintReport, which supplies two drawing callbacks. Both
 * callbacks take their wording from ReportPageTexts, so the layout of the page edges and their
 * texts stay separate.
 */
#include "screens/framework/ViewMinicalcReport.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>
#include <cmath>

#include "rtl/SysUtils.h"
#include "screens/framework/ScreenHost.h"
#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/HtmlView.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/PrintJob.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"

TfrmViewMinicalcReport* frmViewMinicalcReport = nullptr;

namespace {

// The platform's date-and-time text: the short date, then hh:nn:ss.
QString NowStamp() {
    // The whole part of the value is the day and the fraction is the time, so the fraction times
    // 86400 gives the seconds since midnight.
    const rtl::TDateTime now = rtl::Now();
    const double day = std::floor(now);
    long secs = std::lround((now - day) * 86400.0);
    // In the last half second of a day the rounding reaches 86400, which would print as 24:00:00
    // beside the old date; holding it at 86399 prints 23:59:59.
    if (secs >= 86400) secs = 86399;
    // For example 45296 seconds give 12 hours, 754 whole minutes of which 34 are left over, and 56
    // seconds: 12:34:56.
    return ToQ(rtl::DateToStr(day)) + QString(" %1:%2:%3")
                                          .arg(secs / 3600, 2, 10, QChar('0'))
                                          .arg(secs / 60 % 60, 2, 10, QChar('0'))
                                          .arg(secs % 60, 2, 10, QChar('0'));
}

// Distances from the paper's edges, in the printed page's 96-per-inch units.
constexpr double kSide = 50, kEdge = 40;

}  // namespace

TReportPageTexts ReportPageTexts(int Page, const QString& Caption, const QString& Title, const QString& Stamp) {
    TReportPageTexts t;
    t.HeaderLeft = "File: " + Caption;
    if (Page > 1) t.HeaderRight = Title;
    t.FooterLeft = "Brenmor 2001 - " + Stamp;
    t.FooterRight = "Page " + QString::number(Page);
    return t;
}

TfrmViewMinicalcReport::TfrmViewMinicalcReport(IDocumentHost* Host, QWidget* Parent)
    : QDialog(Parent), host_(Host) {
    setObjectName("frmViewMinicalcReport");
    setWindowTitle("Print Minicalc Details");
    resize(700, 500);
    setFont(theme::Font(theme::Verdana, 9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel3 = new TKesPanel(this);
    KesPanel3->setObjectName("KesPanel3");
    KesPanel3->setFixedHeight(33);
    KesPanel3->SetBitMap(images.imgInverseTitleBar);
    vbOK = new TKesButton(KesPanel3);
    vbOK->setObjectName("vbOK");
    vbOK->SetGlyphs(images.imgOKButton, 3, 90, 28);
    SetHint(vbOK, "Click here to close this window");
    vbPrint = new TKesButton(KesPanel3);
    vbPrint->setObjectName("vbPrint");
    vbPrint->SetGlyphs(images.imgMCPrintButton, 3, 90, 28);
    SetHint(vbPrint, "Click here to print the contents of this window");
    connect(vbOK, &QAbstractButton::clicked, this, &TfrmViewMinicalcReport::vbOKClick);
    connect(vbPrint, &QAbstractButton::clicked, this, &TfrmViewMinicalcReport::vbPrintClick);
    UseButtonKeys(*this, {vbOK, vbPrint}, vbOK);
    auto* bar = new QHBoxLayout(KesPanel3);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(vbOK);
    bar->addWidget(vbPrint);
    bar->addStretch();

    HTMLViewer1 = new THtmlView(this);
    HTMLViewer1->setObjectName("HTMLViewer1");
    HTMLViewer1->ImagesOff = true;
    HTMLViewer1->setFrameShape(QFrame::NoFrame);
    HTMLViewer1->SetDefaults(theme::DefaultFont(10), Qt::black, Qt::white);
    HTMLViewer1->SetMargins(10, 10);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(KesPanel3);
    // The stretch of 1 gives the viewer all the height that the fixed 33-pixel panel leaves, also
    // when the dialog is resized.
    top->addWidget(HTMLViewer1, 1);
}

void TfrmViewMinicalcReport::SetReport(const std::string& Title, const TStringList& Lines) {
    ReportTitle = ToQ(Title);
    std::string html;
    // HTML reads the line break as white space, so words at the end of one line and the start of
    // the next do not run together.
    for (const std::string& line : Lines) html += line + "\n";
    HTMLViewer1->LoadFromString(ToQ(html));
}

void TfrmViewMinicalcReport::vbOKClick() { done(mrOk); }

void TfrmViewMinicalcReport::vbPrintClick() {
    QPrinter printer;
    // The job's name is set before the dialog opens. Without a host the report title stands in,
    // whereas the printed header then has an empty file name.
    printer.setDocName(host_ ? host_->Caption() : ReportTitle);
    if (!ChoosePrinter(this, printer, TPrintAsk::PrintDialog)) return;
    PrintReport(printer);
}

int TfrmViewMinicalcReport::PrintReport(QPrinter& Printer) {
    const QString caption = host_ ? host_->Caption() : QString();
    // Taken once, before the first page, so that all pages of a run bear the same time even when
    // printing passes a second or midnight.
    const QString stamp = NowStamp();
    const QFont font = theme::DefaultFont(9);
    // The caption and stamp are copied into the callbacks, but ReportTitle is read through this
    // when a page is drawn, so the dialog must live until printing ends.
    auto texts = [=, this](int page) { return ReportPageTexts(page, caption, ReportTitle, stamp); };
    THtmlPrintOptions options;
    options.Parent = this;
    options.MarginCm = 2.5;
    options.FromPage = 1;
    options.ToPage = 9999;
    options.Header = [=](QPainter& p, const QSizeF& paper, int page) {
        const TReportPageTexts t = texts(page);
        p.setFont(font);
        p.setPen(Qt::black);
        // On paper 800 units wide the line starts at 50 and is 700 wide. Left and right texts
        // share this rectangle and are parted by alignment alone, so two long texts can meet.
        const QRectF line(kSide, kEdge, paper.width() - 2 * kSide, p.fontMetrics().height());
        p.drawText(line, Qt::AlignLeft | Qt::AlignTop, t.HeaderLeft);
        if (!t.HeaderRight.isEmpty()) p.drawText(line, Qt::AlignRight | Qt::AlignTop, t.HeaderRight);
    };
    options.Footer = [=](QPainter& p, const QSizeF& paper, int page) {
        const TReportPageTexts t = texts(page);
        p.setFont(font);
        p.setPen(Qt::black);
        const double h = p.fontMetrics().height();
        // Measured up from the bottom edge: with paper 1100 high and a font height of 15 the line
        // starts at 1045 and ends at 1060, 40 above the edge.
        const QRectF line(kSide, paper.height() - kEdge - h, paper.width() - 2 * kSide, h);
        p.drawText(line, Qt::AlignLeft | Qt::AlignTop, t.FooterLeft);
        p.drawText(line, Qt::AlignRight | Qt::AlignTop, t.FooterRight);
    };
    return PrintHtmlDocument(*HTMLViewer1->document(), Printer, options);
}
