/*
 * Shows the tax summary page by page, with links, paging keys and a way back, and prints a range
 * of its pages. Paging keys, links and GoBack lead to ShowInFrameViewer1, which keeps the history
 * and calls FrameViewer1FileRequest; that reads the template, computes the figures, fills the page
 * and loads it into a view. Printing calls the same request with the hidden view, so it leaves the
 * shown page and the history alone. PageNum, Values and TemplateLines are shared working state and
 * always belong to the page requested last, not to a particular view.
 */
#include "screens/review/TaxSummary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/PrintJob.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "engine/summary/SummaryPages.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "screens/framework/PrintState.h"
#include "screens/framework/ScreenRegistry.h"

namespace {

// Bounds the way back: once this many files are held, each further one pushes out the oldest.
constexpr size_t kHistoryLimit = 50;

QString HtmlFolder() { return FileNameToQ(AppFolder) + "HTML/"; }

void SetUpView(THtmlView* View) {
    View->setFrameShape(QFrame::NoFrame);
    View->SetDefaults(theme::Font(theme::Verdana, 10), Qt::black, Qt::white);
}

}  // namespace

TfTaxSumm::TfTaxSumm(IDocumentHost& Host, QWidget* Panel) : TfEntryForm(Host, Panel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FrameViewer1 = new THtmlView(this);
    FrameViewer1->setObjectName("FrameViewer1");
    SetUpView(FrameViewer1);
    FrameViewer1->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(FrameViewer1);
    FrameViewer2 = new THtmlView(this);
    FrameViewer2->setObjectName("FrameViewer2");
    SetUpView(FrameViewer2);
    FrameViewer2->hide();
    connect(FrameViewer1, &THtmlView::HotSpotClick, this, &TfTaxSumm::FrameViewer1HotSpotTargetClick);
    // Gives every figure a slot from the start, before any page has been computed.
    Values.resize(engine::SummaryValueCount);
}

void TfTaxSumm::FormCreate() {
    TfEntryForm::FormCreate();
    if (engine::EngineCreated()) engine::Engine().Reset();
    FrameViewer1->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    FrameViewer1->installEventFilter(this);
    // The page count, page number and date go into the filled page, so they must be set before the
    // first page is requested below.
    NumPages = engine::SummaryPageCount;
    PageNum = 1;
    SummaryDate = rtl::DateToStr(rtl::Date());
    TemplateLines.clear();
    // No history is kept for the opening page, as there is nothing to go back to.
    ShowInFrameViewer1(ToQ(engine::SummaryFileName(1)), false);
}

void TfTaxSumm::LoadControls() {
    // The page request reports a figure that cannot be computed; here the
    // values keep what they held.
    try {
        // If the calculation throws, the assignment in FillValues does not take place, which is
        // why the earlier figures survive.
        FillValues();
    } catch (const std::exception&) {
    }
}

void TfTaxSumm::FillValues() {
    // Only figures: filling the summary never touches the return.
    Values = engine::SummaryValues(PageNum, engine::Engine(), *Document);
}

void TfTaxSumm::ShowPage(int Page) {
    ShowInFrameViewer1(ToQ(engine::SummaryFileName(Page)), true);
}

// Records the file being left, not the one being opened. GoBack passes false for KeepHistory,
// since recording the page it leaves would make two pages alternate for ever.
void TfTaxSumm::ShowInFrameViewer1(const QString& File, bool KeepHistory) {
    if (KeepHistory && !ShownFile.isEmpty()) {
        History.push_back(ShownFile);
        if (History.size() > kHistoryLimit) History.erase(History.begin());
    }
    // Set before the request and whatever its outcome, so a page that failed also counts as the
    // one shown and can enter the history.
    ShownFile = File;
    FrameViewer1FileRequest(*FrameViewer1, File);
}

bool TfTaxSumm::GoBack() {
    if (History.empty()) return false;
    const QString file = History.back();
    History.pop_back();
    ShowInFrameViewer1(file, false);
    return true;
}

void TfTaxSumm::ShowError(THtmlView& View, const QString& File, const QString& Why) {
    // Both values go into one arg call, which replaces the two markers in a single pass. Chained
    // calls would also replace a "%2" that happened to be part of the file name. The links in the
    // notice are answered by FrameViewer1HotSpotTargetClick.
    View.LoadFromString(QString("<html><body><p><b>The page \"%1\" cannot be shown.</b></p><p>%2</p>"
                                "<p><a href=\"goback\">Back to the page before</a> &nbsp; "
                                "<a href=\"summ1.html\">First page of the summary</a></p></body></html>")
                            .arg(File.toHtmlEscaped(), Why.toHtmlEscaped()));
}

namespace {
// A page as printed: without what only the screen needs (the page links,
// the Back button and the paging keys), which the templates mark with
// "<!--screen-->" ... "<!--/screen-->".
std::string WithoutScreenParts(const std::string& Page) {
    static const std::string open = "<!--screen-->", close = "<!--/screen-->";
    std::string out;
    out.reserve(Page.size());
    size_t from = 0;
    for (;;) {
        const size_t start = Page.find(open, from);
        if (start == std::string::npos) break;
        const size_t end = Page.find(close, start + open.size());
        // An opening mark without its closing one ends the search, and the text from there on is
        // kept whole instead of being cut off.
        if (end == std::string::npos) break;
        out.append(Page, from, start - from);
        from = end + close.size();
    }
    out.append(Page, from, std::string::npos);
    return out;
}
}  // namespace

// Answers whether the page was loaded. On failure the view holds the error notice, so a caller
// that goes on to use the view's document must test the result, as PrintPages does.
bool TfTaxSumm::FrameViewer1FileRequest(THtmlView& View, const QString& File, bool ForPrint) {
    const std::string name = FromQ(File);
    const int page = engine::SummaryPageOfFile(name);
    if (page == 0) {
        ShowError(View, File, "It is not a page of the tax summary, which has the pages summ1.html to summ8.html.");
        return false;
    }
    // The path is built from the page number and not from the text of the link, so a folder given
    // in a link has no effect on which file is read.
    const QString path = HtmlFolder() + ToQ(engine::SummaryFileName(page));
    try {
        TemplateLines = rtl::ReadFileBytes(QFile::encodeName(path).toStdString());
        // Must precede FillValues, which computes the figures for PageNum. It follows the reading
        // of the template, so an unreadable file leaves the number as it was.
        PageNum = page;
        FillValues();
        const std::string filled =
            engine::FillSummaryPage(TemplateLines, Values,
                                    {engine::SummaryName(*Document), SummaryDate, PageNum, NumPages});
        // Set before the load, so that the view can find the page's pictures while it lays the
        // page out.
        View.setSearchPaths({HtmlFolder()});
        View.LoadFromString(ToQ(ForPrint ? WithoutScreenParts(filled) : filled), QUrl::fromLocalFile(HtmlFolder()));
        return true;
    } catch (const std::exception& e) {
        ShowError(View, QDir::toNativeSeparators(path), ErrorText(e));
        return false;
    }
}

void TfTaxSumm::FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled) {
    const QString address = URL.toString();
    if (address == "goback") {
        GoBack();
        // The link counts as handled even when the history is empty; it names no file that the
        // view could open.
        Handled = true;
        return;
    }
    const QString scheme = URL.scheme().toLower();
    // Left unhandled, so web and mail addresses are dealt with by the view and not taken for
    // summary pages.
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return;
    // A link with only a fragment points within the page already shown, so the view scrolls to it
    // and no page is requested.
    if (URL.path().isEmpty() && URL.hasFragment()) return;
    ShowInFrameViewer1(URL.path(), true);
    Handled = true;
}

// Answers whether the key is a paging key, not whether the page changed: Page Up on the first page
// does nothing but is still consumed. Home and End page only together with Ctrl; alone they stay
// with the view.
bool TfTaxSumm::FrameViewer1KeyDown(int Key, Qt::KeyboardModifiers Shift) {
    const bool ctrl = Shift & Qt::ControlModifier;
    bool paging = true;
    if (Key == Qt::Key_PageUp) {
        if (PageNum > 1) ShowPage(PageNum - 1);
    } else if (Key == Qt::Key_PageDown) {
        if (PageNum < NumPages) ShowPage(PageNum + 1);
    } else if (Key == Qt::Key_End && ctrl) {
        ShowPage(NumPages);
    } else if (Key == Qt::Key_Home && ctrl) {
        ShowPage(1);
    } else {
        paging = false;
    }
    if (paging) FrameViewer1->setFocus();
    return paging;
}

bool TfTaxSumm::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == FrameViewer1 && E->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(E);
        // Returning true stops the key here, so the view does not also scroll the page that has
        // just been replaced.
        if (FrameViewer1KeyDown(key->key(), key->modifiers())) return true;
    }
    return TfEntryForm::eventFilter(Watched, E);
}

bool TfTaxSumm::ChoosePrintRange(QPrinter& Printer, int& From, int& To) {
    Printer.setFromTo(1, NumPages);
    TPrintDialogOptions options;
    options.PageRange = true;
    options.MinPage = 1;
    options.MaxPage = NumPages;
    if (!ChoosePrinter(this, Printer, TPrintAsk::PrintDialog, options)) return false;
    From = 1;
    To = NumPages;
    // A first page of 0 means that no range was set, and the full range stands.
    if (Printer.printRange() == QPrinter::PageRange && Printer.fromPage() > 0) {
        From = std::max(1, Printer.fromPage());
        // With eight pages, a request for 3 to 20 becomes 3 to 8, and one for 5 to 2 becomes page
        // 5 alone.
        To = std::min(NumPages, std::max(From, Printer.toPage()));
    }
    return true;
}

int TfTaxSumm::PrintPages(QPrinter& Printer, int From, int To) {
    // Held until the method returns, so it spans the filling of the pages as well as the printing.
    TPrintingScope printing;
    TemplateLines.clear();
    std::vector<std::unique_ptr<QTextDocument>> pages;
    for (int page = From; page <= To; ++page) {
        // A page that cannot be filled is left out and the rest are still printed; without the
        // skip its error notice would go to the printer.
        if (!FrameViewer1FileRequest(*FrameViewer2, ToQ(engine::SummaryFileName(page)), true)) continue;
        // The hidden view is loaded anew for each page, so each document is copied before the next
        // one replaces it.
        pages.emplace_back(FrameViewer2->document()->clone());
    }
    if (pages.empty()) return 0;
    std::vector<const QTextDocument*> docs;
    // These pointers only borrow the copies; pages owns them and has to live until the print call
    // is over.
    for (const auto& d : pages) docs.push_back(d.get());
    THtmlPrintOptions options;
    options.Parent = this;
    options.MarginCm = 1.0;
    // The pages go to the printer in one call, so the result is either 0 or the number of pages
    // handed over.
    if (PrintHtmlDocuments(docs, Printer, options) == 0) return 0;
    return static_cast<int>(pages.size());
}

void TfTaxSumm::PrintScreen() {
    // Taken again here, so that a summary left open past midnight is printed with the current
    // date.
    SummaryDate = rtl::DateToStr(rtl::Date());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Host().Caption());
    int from = 1, to = NumPages;
    if (!ChoosePrintRange(printer, from, to)) return;
    PrintPages(printer, from, to);
}

void RegisterTaxSummary(TScreenRegistry& Registry) { Registry.Add<TfTaxSumm>("TfTaxSumm"); }
