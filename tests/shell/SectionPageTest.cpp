// Section pages: links to screens and to the web site, the page's check box,
// printing (to a PDF file when no printer is installed), and the Print
// command they enable.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QUrl>

#include "screens/framework/ScreenTable.h"
#include "screens/framework/SectionHeader.h"
#include "controls/HtmlView.h"
#include "controls/PrintJob.h"
#include "controls/dlg_printprogress.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

// Each test starts on one new, unsaved return in the main window the base fixture builds, and
// reaches section pages through the document window.
class TSectionPageTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;
    // The base goes first because it creates Main and points AppFolder at the installed data.
    void SetUp() override {
        TShellTest::SetUp();
        Main->FileNew();
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    // Looked up afresh on each call, since navigation changes the current screen. It is null when
    // that screen is not a section page, so tests assert it before the first use.
    TfSectionHeader* Page() const { return qobject_cast<TfSectionHeader*>(W->CurrentScreen()); }
    // Hands the address straight to the page's link handler, with no mouse event. The result is
    // the handler's own flag: false leaves the link to the viewer. Page() must not be null here.
    bool Click(const QString& Address) {
        bool handled = false;
        Page()->FrameViewer1HotSpotTargetClick(QUrl(Address), handled);
        return handled;
    }
};

TEST_F(TSectionPageTest, ShowsItsInstalledPage) {
    W->GoToScreen(ScreenIndexOfId(1200));
    Settle();
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->Printable());
    const QString text = Page()->FrameViewer1->toPlainText();
    EXPECT_TRUE(text.contains("Employment")) << text.toStdString();
    EXPECT_TRUE(text.contains("Employer details"));
    EXPECT_EQ(TfSectionHeader::PageFile("IDD_INC_EMP_SECTION"), BM_DATA_DIR "/HTML/IDD_INC_EMP_SECTION.html");
}

TEST_F(TSectionPageTest, LinksGoToScreensOrTheWebSite) {
    W->GoToScreen(ScreenIndexOfId(1200));
    Settle();
    ASSERT_NE(Page(), nullptr);

    // The link text is upper-cased, cut at "IDD_" and before ".HTM": screen 1300.
    EXPECT_TRUE(Click("idd_employer.htm"));
    Settle();
    EXPECT_EQ(W->CurrentScreenId(), 1300);
    EXPECT_EQ(W->lblDataEntryScreen->text(), "Employer details");

    // The link has left entry screen 1300 current, so the section page must be shown again before
    // Click can use it.
    W->GoToScreen(ScreenIndexOfId(1200));
    Settle();
    EXPECT_TRUE(Click("visit_web_site"));
    EXPECT_TRUE(Click("https://www.brenmor.example/news.html"));
    // The second link names a news page, yet the opener receives the WebSite address from the
    // fixture's settings both times.
    EXPECT_EQ(Opened, (QStringList{"https://www.brenmor.example/", "https://www.brenmor.example/"}));
    // The web-site test is case-sensitive; an unknown screen name is the viewer's to follow.
    EXPECT_FALSE(Click("Visit_Web_Site"));
    EXPECT_FALSE(Click("IDD_NO_SUCH_SCREEN.html"));
    Settle();
    // The count is still two, so neither refused link reached the web opener.
    EXPECT_EQ(Opened.size(), 2);
    EXPECT_EQ(W->CurrentScreenId(), 1200);
}

TEST_F(TSectionPageTest, CheckBoxStoresTheMainHomeAnswer) {
    // A page of its own, with the check box the capital gains page carries.
    QDir(Folder.path()).mkpath("HTML");
    QFile page(Folder.filePath("HTML/IDD_TEST.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p><a href=\"checkbox:DisposedOfOnlyOrMainHome?onclick=DisposedOfOnlyOrMainHome\">box</a> "
               "Only my home</p><p><a href=\"checkbox:Other?onclick=Other\">box</a></p>");
    page.close();
    // PageFile looks under AppFolder, so this must precede LoadPage. The base SetUp points it back
    // to the installed data for the next test.
    AppFolder = QFile::encodeName(Folder.path() + "/").toStdString();

    W->GoToScreen(ScreenIndexOfId(1200));
    Settle();
    Page()->LoadPage("IDD_TEST");
    // One control for each checkbox link, in page order: index 0 is the main home box and index 1
    // is Other.
    ASSERT_EQ(Page()->FormControls.size(), 2u);
    // U+2610 is the empty ballot box and U+2611 the ticked one, so the page text itself shows the
    // state.
    EXPECT_TRUE(Page()->FrameViewer1->toPlainText().contains(QChar(0x2610)));
    TTaxDocument& doc = *W->Document();
    ASSERT_FALSE(W->Modified());

    EXPECT_TRUE(Click("checkbox:DisposedOfOnlyOrMainHome?onclick=DisposedOfOnlyOrMainHome"));
    EXPECT_EQ(doc.CapitalGains.DisposedOfHome, 1);
    EXPECT_TRUE(W->Modified());
    EXPECT_TRUE(Page()->FrameViewer1->toPlainText().contains(QChar(0x2611)));
    // Cleared so that the second click, which takes the answer from 1 back to 0, has to mark the
    // return modified by itself.
    W->SetModified(false);
    EXPECT_TRUE(Click("checkbox:DisposedOfOnlyOrMainHome?onclick=DisposedOfOnlyOrMainHome"));
    EXPECT_EQ(doc.CapitalGains.DisposedOfHome, 0);
    EXPECT_TRUE(W->Modified());

    // Another box toggles on the page but stores nothing.
    W->SetModified(false);
    EXPECT_TRUE(Click("checkbox:Other?onclick=Other"));
    EXPECT_TRUE(Page()->FormControls[1].Checked);
    EXPECT_EQ(doc.CapitalGains.DisposedOfHome, 0);
    EXPECT_FALSE(W->Modified());
}

TEST_F(TSectionPageTest, PrintCommandFollowsTheScreenAndSetupCancelPrintsNothing) {
    // With a printer listed, printing begins with the setup prompt; with an empty list, as in the
    // tests below, the print dialog comes first.
    SetPrinterLister([] { return QStringList{"Office"}; });
    W->GoToScreen(ScreenIndexOfId(1200));
    Settle();
    EXPECT_TRUE(Main->FilePrintItem->isEnabled());
    EXPECT_TRUE(Main->vrFilePrint->isEnabled());

    // The single false answer cancels the setup, and the count of one prompt below shows that no
    // print dialog follows.
    Prompted->PrintAnswers = {false};
    Main->FilePrint();
    ASSERT_EQ(Prompted->Asked.size(), 1u);
    EXPECT_EQ(Prompted->Asked[0].Kind, "setup");
    EXPECT_EQ(DlgPrintProgress, nullptr);
    EXPECT_EQ(Page()->PagesPrinted, 0);

    // An entry screen (here the bare screen base) prints nothing.
    W->GoToScreen(ScreenIndexOfId(1300));
    Settle();
    EXPECT_FALSE(Main->FilePrintItem->isEnabled());
    EXPECT_FALSE(Main->vrFilePrint->isEnabled());
}

TEST_F(TSectionPageTest, WithoutAPrinterThePagePrintsToAPdfFileOrSaysWhyNot) {
    SetPrinterLister([] { return QStringList(); });
    W->GoToScreen(ScreenIndexOfId(8900));
    Settle();
    ASSERT_NE(Page(), nullptr);

    // The print dialog offers the PDF file; the user names it.
    const QString pdf = Folder.filePath("capital gains.pdf");
    // The script plays the user in the print dialog: it names the file and returns true to accept.
    // It captures locals by reference, so it has to run before the test returns.
    Prompted->PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions& O) {
        EXPECT_TRUE(O.PrintToFile);
        EXPECT_EQ(P.outputFormat(), QPrinter::PdfFormat);
        P.setOutputFileName(pdf);
        return true;
    });
    Main->FilePrint();
    ASSERT_EQ(Prompted->Asked.size(), 1u);
    EXPECT_EQ(Prompted->Asked[0].Kind, "print");
    EXPECT_GE(Page()->PagesPrinted, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes, so this tells a real document from an empty or
    // foreign file.
    EXPECT_TRUE(file.read(4) == "%PDF");

    // A file that cannot be written is said so, not only on standard error.
    Prompted->PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions&) {
        // The folder "gone" is never created, so the output file cannot be opened.
        P.setOutputFileName(Folder.filePath("gone/out.pdf"));
        return true;
    });
    Prompted->MessageAnswers = {mrOk};
    Main->FilePrint();
    // Messages() covers the whole test, so exactly one also shows that the successful print raised
    // no message box.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("gone/out.pdf"));
    EXPECT_EQ(DlgPrintProgress, nullptr);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TSectionPageTest, StartPagePrintsToAPdfFileWithoutAPrinter) {
    SetPrinterLister([] { return QStringList(); });
    // Closing the only return brings up the start page; W is not to be used after this.
    Main->FileClose();
    Settle();
    ASSERT_TRUE(Main->StartPageVisible());
    const QString pdf = Folder.filePath("start.pdf");
    Prompted->PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions& O) {
        EXPECT_TRUE(O.PrintToFile);
        P.setOutputFileName(pdf);
        return true;
    });
    Main->FilePrint();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace
