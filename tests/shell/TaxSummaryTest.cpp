// The tax summary in the document window, on the real engine and the
// installed templates: opening it, paging with keys and links, a page that
// cannot be shown, and printing a range of pages to one PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include "ShellTestEnv.h"
#include "controls/HtmlView.h"
#include "engine/driver/Brenmor.h"
#include "screens/framework/ScreenTable.h"
#include "screens/review/TaxSummary.h"

namespace {

// Every test starts with the window already on the tax summary at page 1. SetUp needs its order:
// the engine comes first, then the return is opened, and then the window goes to the summary.
// TearDown frees the engine last, after the base class has cleaned up.
class TTaxSummaryTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;

    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        // An employee paid 20,000 with 3,500 deducted, and some interest: a
        // return that passes the review.
        const char* sample = std::getenv("BM_SUMMARY_SAMPLE");
        // BM_SUMMARY_SAMPLE may name another return to open instead of the one written here. The
        // checks tied to this return's name and amounts are then skipped.
        const QString file = sample ? QString::fromLocal8Bit(sample) : WriteReturn("Smith 2002.tax", [](TTaxDocument& d) {
            d.PersonalDetails.Title = "Mrs";
            d.PersonalDetails.DateOfBirth = "01/06/1961";
            d.PersonalDetails.SpouseDateOfBirth = "12/03/1959";
            TJob& job = *d.Income.Employment.JobList[0];
            job.JobEmployer = "Acme Ltd";
            job.JobGrossIncome = 20000;
            job.JobTaxDeducted = 3500;
            // Interest is entered net: 800 received counts as 1,000 before tax, so page 1 totals
            // 20,000 + 1,000 = 21,000.
            d.Income.Savings.Interest.InterestNetTotal = 800;
        });
        Main->OpenDocument(file);
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
        // GoToScreen takes an index in the screen table, so the id 9900 is looked up first.
        W->GoToScreen(ScreenIndexOfId(9900));
        Settle();
    }
    void TearDown() override {
        W = nullptr;
        TShellTest::TearDown();
        engine::FreeEngine();
    }
    // Null when the current screen is of another class. Shown() uses the result unchecked, so the
    // summary must be current when it is called.
    TfTaxSumm* Summary() const { return qobject_cast<TfTaxSumm*>(W->CurrentScreen()); }
    QString Shown() const { return Summary()->FrameViewer1->toPlainText(); }
};

TEST_F(TTaxSummaryTest, EveryPageOpensFilledAndTheReturnStaysUnmodified) {
    // If the summary does not open, the review's messages are printed with the failure.
    std::string review;
    for (const std::string& l : W->ReviewMessages) review += l + "\n";
    ASSERT_EQ(W->CurrentScreenId(), 9900) << review;
    ASSERT_NE(Summary(), nullptr);
    EXPECT_TRUE(Summary()->Printable());
    EXPECT_FALSE(W->Modified());
    const char* dir = std::getenv("BM_PNG_DIR");
    if (dir) W->resize(900, 760);
    // Counting down leaves page 1 on show for the check of its total after the loop.
    for (int page = 8; page >= 1; --page) {
        SCOPED_TRACE(page);
        Summary()->ShowPage(page);
        EXPECT_EQ(Summary()->PageNum, page);
        const QString text = Shown();
        EXPECT_TRUE(text.contains(QString("Page %1 of 8").arg(page))) << text.toStdString();
        EXPECT_TRUE(text.contains("Mrs Ann Mary Smith") || std::getenv("BM_SUMMARY_SAMPLE"));
        // A filled page must have neither of these left in its text: "xv" in any case, or "var" in
        // lower case.
        EXPECT_FALSE(text.contains("xv", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains("var")) << text.toStdString();
        // With BM_PNG_DIR set, three pictures of each page are saved for looking at: the window as
        // it stands, the whole page, and the window scrolled to the foot.
        if (dir) {
            Settle();
            W->grab().save(QString("%1/summary-page%2.png").arg(dir).arg(page));
            // The whole page, as wide as the view.
            std::unique_ptr<QTextDocument> doc(Summary()->FrameViewer1->document()->clone());
            // The width is set on a clone, so the page on show keeps its own layout. The size read
            // next then gives the height of the whole page at that width.
            doc->setTextWidth(Summary()->FrameViewer1->viewport()->width());
            QImage whole(doc->size().toSize(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so it is painted white first.
            whole.fill(Qt::white);
            QPainter painter(&whole);
            doc->drawContents(&painter);
            painter.end();
            whole.save(QString("%1/summary-whole%2.png").arg(dir).arg(page));
            QScrollBar* bar = Summary()->FrameViewer1->verticalScrollBar();
            bar->setValue(bar->maximum());
            W->grab().save(QString("%1/summary-foot%2.png").arg(dir).arg(page));
            bar->setValue(0);
        }
    }
    // Page 1 of this return: 20,000 of pay and 1,000 of interest.
    if (!std::getenv("BM_SUMMARY_SAMPLE")) {
        EXPECT_TRUE(Shown().contains("\u00A3" "21,000.00")) << Shown().toStdString();
    }
    EXPECT_FALSE(W->Modified());
    EXPECT_FALSE(W->Document()->Modified);
}

TEST_F(TTaxSummaryTest, KeysAndLinksTurnThePages) {
    TfTaxSumm& s = *Summary();
    THtmlView* view = s.FrameViewer1;
    // Gives back a function that presses the key when called, so the table below can be built
    // before any step runs.
    auto key = [&](int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        return [=] { QTest::keyClick(view, static_cast<Qt::Key>(Key), Mods); };
    };
    // Calls the click handler directly, as a click on the link would, and expects it to take every
    // address used here as handled.
    auto link = [&](const char* Address) {
        return [=, &s] {
            bool handled = false;
            s.FrameViewer1HotSpotTargetClick(QUrl(Address), handled);
            EXPECT_TRUE(handled) << Address;
        };
    };
    // Each step starts where the one before left off, so their order matters. The steps also pin
    // down the history: after Ctrl+Home the pages behind are 1, 2, 8 and 7, and goback returns
    // them last first. Page Up on page 1 and Page Down on page 8 add nothing to it, nor does
    // goback itself.
    struct TStep {
        const char* What;
        std::function<void()> Do;
        int Page;
    } steps[] = {
        {"Page Up on page 1", key(Qt::Key_PageUp), 1},
        {"Page Down", key(Qt::Key_PageDown), 2},
        {"link to page 5", link("summ5.html"), 5},
        {"goback", link("goback"), 2},
        {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier), 8},
        {"Page Down on page 8", key(Qt::Key_PageDown), 8},
        {"Page Up", key(Qt::Key_PageUp), 7},
        {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), 1},
        {"goback", link("goback"), 7},
        {"goback", link("goback"), 8},
        {"goback", link("goback"), 2},
        {"goback", link("goback"), 1},
        {"goback with nothing before", link("goback"), 1},
    };
    for (const TStep& step : steps) {
        step.Do();
        EXPECT_EQ(s.PageNum, step.Page) << step.What;
        EXPECT_TRUE(Shown().contains(QString("Page %1 of 8").arg(step.Page))) << step.What;
    }
    // A paging key never scrolls the view, even where it cannot turn the page.
    Main->show();
    // The window is made low enough for page 1 to need scrolling; the assertion below makes sure
    // of it, since otherwise the bar could not move anyway.
    Main->resize(800, 400);
    Settle();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // From the middle, a scroll in either direction would show.
    bar->setValue(bar->maximum() / 2);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(s.PageNum, 1);
    EXPECT_EQ(bar->value(), bar->maximum() / 2);
}

TEST_F(TTaxSummaryTest, APageThatCannotBeShownSaysWhich) {
    TfTaxSumm& s = *Summary();
    bool handled = false;
    // An address that is no summary page still counts as handled. The view shows a message naming
    // it, PageNum stays at 1, and goback leads from the message to page 1 again.
    s.FrameViewer1HotSpotTargetClick(QUrl("IDD_PERSONAL.html"), handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Shown().contains("\"IDD_PERSONAL.html\" cannot be shown")) << Shown().toStdString();
    EXPECT_EQ(s.PageNum, 1);
    s.FrameViewer1HotSpotTargetClick(QUrl("goback"), handled);
    EXPECT_TRUE(Shown().contains("Page 1 of 8"));

    // A missing template names its file.
    AppFolder = QFile::encodeName(Folder.path() + "/").toStdString();
    // AppFolder now points to the test's temporary folder, which has no template for page 3.
    s.ShowPage(3);
    EXPECT_TRUE(Shown().contains("summ3.html")) << Shown().toStdString();
    EXPECT_TRUE(Shown().contains("cannot be shown"));
    // Put back so that the installed templates are found again.
    AppFolder = BM_DATA_DIR "/";
    EXPECT_FALSE(W->Modified());
}

TEST_F(TTaxSummaryTest, PrintingARangeGivesOneDocumentOfTheCalculationOnly) {
    TfTaxSumm& s = *Summary();
    // An empty list of printers makes the test independent of those set up on the machine.
    SetPrinterLister([] { return QStringList(); });
    const QString pdf = Folder.filePath("summary.pdf");
    // Stands in for the user at the print dialog: it checks that pages 1 to 8 are offered, then
    // picks 3 to 5 and a file, and returns true to accept. It runs inside FilePrint below.
    Prompted->PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions& O) {
        EXPECT_TRUE(O.PageRange);
        EXPECT_EQ(O.MinPage, 1);
        EXPECT_EQ(O.MaxPage, 8);
        EXPECT_EQ(P.toPage(), 8);
        P.setPrintRange(QPrinter::PageRange);
        P.setFromTo(3, 5);
        P.setOutputFileName(pdf);
        return true;
    });
    Main->FilePrint();
    ASSERT_EQ(Prompted->Asked.size(), 1u);
    EXPECT_EQ(Prompted->Asked[0].Kind, "print");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "one file, named as chosen";
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The line break in the pattern keeps "/Type /Pages", the page tree, out of the count. Pages
    // 3, 4 and 5 make three.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 3) << "a sheet per summary page";
    EXPECT_FALSE(QFile::exists(Folder.filePath("summary-3.pdf")));
    // The page printed last carries the calculation, not the screen's navigation.
    const QString printed = s.FrameViewer2->toPlainText();
    EXPECT_TRUE(printed.contains("Page 5 of 8")) << printed.toStdString();
    for (const char* nav : {"Pages:", "Next page", "Back to the page before", "Page Up"})
        EXPECT_FALSE(printed.contains(nav)) << nav;
    // PageNum follows the page printed last, while FrameViewer1 still shows page 1; printing fills
    // FrameViewer2 instead.
    EXPECT_EQ(s.PageNum, 5);
    // The page shown stays as it was.
    EXPECT_TRUE(Shown().contains("Page 1 of 8"));

    // One page keeps the name chosen; Cancel prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Folder.filePath("page7.pdf"));
    // The result is the number of pages printed, here one for the range 7 to 7.
    EXPECT_EQ(s.PrintPages(printer, 7, 7), 1);
    EXPECT_TRUE(QFile::exists(Folder.filePath("page7.pdf")));
    // A false answer cancels the dialog, and PageNum still being 7 afterwards shows that no page
    // was prepared.
    Prompted->PrintAnswers = {false};
    s.PrintScreen();
    EXPECT_EQ(s.PageNum, 7);
    EXPECT_FALSE(W->Modified());
    if (const char* dir = std::getenv("BM_PNG_DIR")) {
        printer.setOutputFileName(QString("%1/summary.pdf").arg(dir));
        s.PrintPages(printer, 1, 8);
    }
}

}  // namespace
