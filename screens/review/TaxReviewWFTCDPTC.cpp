/*
 * Shows the tax credit review as HTML pages and prints them. FormCreate resets the engine,
 * prepares the XML root, has BuildReport store the figures as XML in ReportText, and shows the
 * first page. From then on PageHtml makes any page by transforming that same text with the page's
 * sheet, for the screen as well as for the printer, so both show the same figures. A missing
 * return or a failed transformation yields a notice as the page's HTML, and callers need no
 * separate error path.
 */
#include "screens/review/TaxReviewWFTCDPTC.h"

#include <QFileInfo>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/PrintJob.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "model/XMLObject.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/review/TaxCreditReport.h"

namespace {

// The text can carry file paths and library messages, so it is escaped before it is placed in the
// markup.
QString Notice(const QString& Text) {
    return "<html><body><h3>The tax credit review cannot be shown</h3><p>" + Text.toHtmlEscaped() +
           "</p></body></html>";
}

}  // namespace

TfTaxReviewWFTCDPTC::TfTaxReviewWFTCDPTC(IDocumentHost& Host, QWidget* Panel)
    : TfEntryForm(Host, Panel), ReportXML(std::make_unique<TXMLObject>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    HTMLViewer1 = new THtmlView(this);
    HTMLViewer1->setObjectName("HTMLViewer1");
    HTMLViewer1->setFrameShape(QFrame::NoFrame);
    layout->addWidget(HTMLViewer1);
    // This view stays out of the layout and hidden. It belongs to the form as its parent, which
    // deletes it.
    HTMLViewer2 = new THtmlView(this);
    HTMLViewer2->setObjectName("HTMLViewer2");
    HTMLViewer2->hide();
    connect(HTMLViewer1, &THtmlView::HotSpotClick, this, &TfTaxReviewWFTCDPTC::HTMLViewer1HotSpotClick);
}

// Defined here, where TXMLObject is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TfTaxReviewWFTCDPTC::~TfTaxReviewWFTCDPTC() = default;

void TfTaxReviewWFTCDPTC::FormCreate() {
    TfEntryForm::FormCreate();
    if (Bound()) engine::Engine().Reset();
    // The pages' pictures are in the HTML folder.
    const QString folder = QFileInfo(FileNameToQ(AppFolder) + "HTML/").absolutePath();
    for (THtmlView* v : {HTMLViewer1, HTMLViewer2}) {
        v->SetDefaults(theme::DefaultFont(9), theme::DefaultFontColor(), theme::BackgroundColor());
        v->setSearchPaths({folder});
        // The slash at the end makes the URL a folder, so relative names resolve inside it.
        // Without it they would resolve against the folder above.
        v->document()->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
    }
    theme::SetColors(this, theme::BackgroundColor(), theme::DefaultFontColor());
    HTMLViewer1->SetMargins(10, 5);
    PageCount = 1;
    CurrentPage = 1;
    ReportDate = ToQ(rtl::DateToStr(rtl::Date()));
    // Has to come before BuildReport, which clears and fills the children but never sets the
    // root's own name and attributes.
    taxcredits::InitReportRoot(*ReportXML);
    BuildReport();
    ShowPage(1);
}

// The engine can exist while bound to another return, so the pointers are compared; otherwise the
// review could show someone else's figures.
bool TfTaxReviewWFTCDPTC::Bound() const {
    return Document && engine::EngineCreated() && engine::Engine().Document == Document;
}

void TfTaxReviewWFTCDPTC::BuildReport() {
    // Cleared before the test below, so an unbound engine leaves the text empty, which PageHtml
    // takes as the sign that there is nothing to show.
    ReportText.clear();
    ReportXML->ClearChildren();
    if (!Bound()) return;
    engine::TBrenmor& e = engine::Engine();
    // The member has the same name as the function and hides it here, so the namespace must be
    // written out.
    EligibilityIndex = taxcredits::EligibilityIndex(e.TWFTCDPTC.EligibleForWFTC(), e.TWFTCDPTC.EligibleForDPTC());
    taxcredits::BuildReportXML(e, *Document, rtl::Now(), *ReportXML);
    ReportText = ReportXML->AsText();
}

std::string TfTaxReviewWFTCDPTC::SheetFile(int Page) {
    // The number is padded to two digits: page 2 gives "TaxCreditsReport02.xsl" and page 10 would
    // give "TaxCreditsReport10.xsl".
    return AppFolder + (Page < 10 ? "HTML/TaxCreditsReport0" : "HTML/TaxCreditsReport") + std::to_string(Page) + ".xsl";
}

QString TfTaxReviewWFTCDPTC::PageHtml(int Page) const {
    if (ReportText.empty()) return Notice("No return is open for the calculation, so there are no figures to show.");
    const taxcredits::TReportPage page = taxcredits::TransformReport(ReportText, SheetFile(Page));
    return page.Ok ? QString::fromUtf8(page.Html.data(), static_cast<qsizetype>(page.Html.size()))
                   : Notice(MessageToQ(page.Error));
}

void TfTaxReviewWFTCDPTC::ShowPage(int Page) {
    ReportLines = PageHtml(Page);
    HTMLViewer1->LoadFromString(ReportLines);
}

void TfTaxReviewWFTCDPTC::GoToPage(int Page) {
    CurrentPage = Page;
    if (Page == 1 || Page == 2) ShowPage(Page);
}

void TfTaxReviewWFTCDPTC::HTMLViewer1HotSpotClick(const QUrl& URL, bool& Handled) {
    const QString link = URL.toString();
    // Screen links are tried first, so a screen link that happens to contain "wftc" is not
    // mistaken for a page.
    if (GoToScreenLink(link)) {
        Handled = true;
        return;
    }
    const qsizetype at = link.indexOf("wftc");
    if (at < 0) return;
    // For "wftc2.html" the rest is "2.html" and the text before its dot gives page 2. A link
    // without a dot after "wftc" is left to the view.
    const QString rest = link.mid(at + 4);
    const qsizetype dot = rest.indexOf('.');
    if (dot < 0) return;
    // A page link that names no number is taken and ignored: there is no
    // such file for the view to follow.
    Handled = true;
    bool ok = false;
    const int page = rest.left(dot).toInt(&ok);
    if (ok) GoToPage(page);
}

void TfTaxReviewWFTCDPTC::PrintScreen() {
    ReportDate = ToQ(rtl::DateToStr(rtl::Date()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Host().Caption());
    TPrintDialogOptions options;
    options.PageRange = true;
    options.MinPage = 1;
    options.MaxPage = PageCount;
    options.PrintToFile = true;
    if (!ChoosePrinter(this, printer, TPrintAsk::PrintDialog, options)) return;
    int from = 1, to = PageCount;
    // A first page of 0 means that no range was set, and the whole report is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(printer.fromPage(), 1);
        // The end is raised to at least the start and then cut to PageCount, so with a PageCount
        // of 1 a request for pages 1 to 5 prints page 1.
        to = std::min(std::max(printer.toPage(), from), PageCount);
    }
    PrintPages(printer, from, to);
}

int TfTaxReviewWFTCDPTC::PrintPages(QPrinter& Printer, int From, int To) {
    int printed = 0;
    for (int page = From; page <= To; ++page) {
        // The hidden view is used so that printing does not replace the page on screen.
        HTMLViewer2->LoadFromString(PageHtml(page));
        THtmlPrintOptions options;
        options.Parent = this;
        options.MarginCm = 1.0;
        // The first page that prints nothing ends the run, so the result counts only the pages
        // before it.
        if (PrintHtmlDocument(*HTMLViewer2->document(), Printer, options) <= 0) break;
        ++printed;
    }
    return printed;
}

void RegisterTaxCreditReview(TScreenRegistry& Registry) { Registry.Add<TfTaxReviewWFTCDPTC>("TfTaxReviewWFTCDPTC"); }
