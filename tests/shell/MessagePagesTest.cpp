// The message pages and the review section pages in a document window on
// the real engine: where the filled page is written, what it holds, the
// fall-backs when it cannot go beside the return, and their links.
#include <QDir>
#include <QFile>
#include <QUrl>

#include "engine/driver/Brenmor.h"
#include "engine/review/ReviewLists.h"
#include "rtl/SysUtils.h"
#include "screens/review/ReviewMessagePages.h"
#include "screens/framework/ScreenTable.h"
#include "controls/HtmlView.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

// Each row feeds one caption through MessageFilesOf and checks both results. An empty Beside means
// that the caption has no folder, so there is nowhere beside the return to write.
TEST(MessageFileNames, BesideTheReturnLessItsLastExtension) {
    // The cache path is built from the file name alone: /data/Returns/return1.tax and
    // /home/j.smith/return1 both give /c/return1_val.html, so returns of the same name share one
    // cache file.
    struct TCase {
        const char* Caption;
        const char* Ending;
        const char* Beside;
        const char* Cache;
    } cases[] = {
        {"/data/Returns/return1.tax", "_val.html", "/data/Returns/return1_val.html", "/c/return1_val.html"},
        {"/data/Returns/return1.tax", "_val_fbi.html", "/data/Returns/return1_val_fbi.html",
         "/c/return1_val_fbi.html"},
        // A dotted folder or name keeps its dots: only the last extension goes.
        {"/home/j.smith/.returns/Smith 2002.v2.tax", "_val.html", "/home/j.smith/.returns/Smith 2002.v2_val.html",
         "/c/Smith 2002.v2_val.html"},
        {"/home/j.smith/return1", "_val.html", "/home/j.smith/return1_val.html", "/c/return1_val.html"},
        // Never saved: the cache folder only, never the current folder.
        {"NewTaxDocument1", "_val.html", "", "/c/NewTaxDocument1_val.html"},
        {"return1.tax", "_val_fbi.html", "", "/c/return1_val_fbi.html"},
    };
    for (const TCase& c : cases) {
        const TMessageFiles f = MessageFilesOf(c.Caption, c.Ending, "/c");
        EXPECT_EQ(f.Beside, QString(c.Beside)) << c.Caption;
        EXPECT_EQ(f.Cache, QString(c.Cache)) << c.Caption;
    }
}

TEST(MessagePageHelp, EachPageHasItsTopic) {
    // These ids are the screen numbers that the later tests pass to Select. A help file that
    // cannot be opened ends the test at once, leaving the ids after it unchecked.
    for (const char* id : {"9700", "9800", "14000"}) {
        QFile f(QString(BM_DATA_DIR "/HTML/help/") + id + ".html");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << id;
        // The text _val is also the start of _val_fbi, so one search serves all three topics
        // although the filing page has a longer ending.
        EXPECT_TRUE(f.readAll().contains("_val")) << id << ": names the file written beside the return";
    }
}

// Fixture for one document window. W must be set, by Open or from Main->ActiveChild(), before
// Select or Page is called, since both dereference it.
class TMessagePagesTest : public TShellTest {
protected:
    // Borrowed from Main and not deleted here. A test that closes the window must set it again
    // before using it.
    TMDIChild* W = nullptr;
    // The path that the tests expect for cached pages. Setting this field does not redirect the
    // pages; TfMessagePage::SetCacheFolder does that.
    QString Cache;

    // The base set-up comes first because Folder is used below. The clock is fixed at noon, the
    // half being half a day, so that the date on a page can be compared with 14/03/2003.
    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        // 14 March 2003.
        rtl::SetClock([] { return static_cast<double>(rtl::EncodeDate(2003, 3, 14)) + 0.5; });
        Cache = Folder.filePath("cache");
    }
    // W is dropped before the base tears down what it points to, and the engine is freed after
    // that, so it outlives the base fixture's own clean-up. The empty function takes the fixed
    // clock away.
    void TearDown() override {
        W = nullptr;
        TShellTest::TearDown();
        engine::FreeEngine();
        rtl::SetClock({});
    }

    // Opens a return saved in Sub (a folder of the temporary folder).
    void Open(const QString& Sub, const std::function<void(TTaxDocument&)>& Fill = {}) {
        // The folder has to exist before WriteReturn puts the return in it.
        QDir(Folder.path()).mkpath(Sub);
        Main->OpenDocument(WriteReturn(Sub + "/return1.tax", Fill));
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    void Select(int Id) {
        // GoToScreen takes a position in the screen table, not an id, hence the conversion.
        W->GoToScreen(ScreenIndexOfId(Id));
        Settle();
    }
    // Gives null when the current screen is of another kind. Tests assert non-null before using
    // it, and the section page test relies on the null.
    TfMessagePage* Page() const { return qobject_cast<TfMessagePage*>(W->CurrentScreen()); }
    static QString Text(const QString& Path) { return QString::fromUtf8(FileText(Path).c_str()); }
    // Hidden files are listed so that a leftover temporary with a leading dot would be seen, and
    // sorting by name makes the list comparable with a fixed one.
    QStringList FilesIn(const QString& Sub) const {
        return QDir(Folder.filePath(Sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(TMessagePagesTest, ReviewPageIsFilledBesideTheReturn) {
    // The folder has a dot to try the extension rule on a real path. The names hold markup and a
    // placeholder word: if filled text were scanned again, the xvDate in the surname would turn
    // into 14/03/2003.
    Open("j.smith", [](TTaxDocument& d) {
        d.PersonalDetails.FirstNames = "Ann <b>";
        d.PersonalDetails.SurName = "Smith & xvDate";
    });
    // Three lines, one of them naming a placeholder, as message files may.
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild& C) {
        C.ReviewMessages = {"<h4>First</h4>", "<p>Second xvName &pound;1.00</p>", "<p>Third</p>"};
        return false;
    };
    // The builder has to be in place before this, because entering the screen is what builds the
    // list and writes the file.
    Select(9700);
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(W->Modified());
    const QString file = Folder.filePath("j.smith/return1_val.html");
    EXPECT_EQ(Page()->OutputFile, file);
    EXPECT_EQ(Page()->PageDate, "14/03/2003");
    EXPECT_EQ(FilesIn("j.smith"), (QStringList{"return1.tax", "return1_val.html"})) << "no temporary left behind";

    const QString html = Text(file);
    // Message lines go in as HTML, unescaped and joined by CR LF, whereas the taxpayer's name is
    // escaped. The xvName inside a message must survive as plain text.
    EXPECT_TRUE(html.contains("<h4>First</h4>\r\n<p>Second xvName &pound;1.00</p>\r\n<p>Third</p>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<b>Ann &lt;b&gt; Smith &amp; xvDate</b>")) << "escaped, and filled in one pass";
    EXPECT_TRUE(html.contains("14/03/2003"));
    EXPECT_TRUE(html.contains(QUrl::fromLocalFile(BM_DATA_DIR "/HTML").toString(QUrl::FullyEncoded) + "/sectionbar.jpg"));
    // Ignoring case catches a placeholder left unfilled in any spelling.
    EXPECT_FALSE(html.contains("xvImagePath", Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains("xvMessages", Qt::CaseInsensitive));
    const QString shown = Page()->FrameViewer1->toPlainText();
    EXPECT_TRUE(shown.contains("First") && shown.contains("Third") && shown.contains("Ann <b> Smith")) << shown.toStdString();
    EXPECT_TRUE(Page()->Printable());
    EXPECT_EQ(Prompted->Asked.size(), 0u);

    // The next visit overwrites the file with the list built afresh.
    TMDIChild::ReviewMessagesBuilder = [](TMDIChild& C) {
        C.ReviewMessages = {"<p>Only</p>"};
        return true;
    };
    // Leaving for another screen makes the next Select a fresh visit, which builds the list again
    // with the new builder.
    Select(9600);
    Select(9700);
    EXPECT_TRUE(Text(file).contains("<p>Only</p>"));
    EXPECT_FALSE(Text(file).contains("First"));
}

TEST_F(TMessagePagesTest, FilingAndPartnershipPagesFromTheEngine) {
    // One return serves both pages: the filing page is expected to carry the person's name, and
    // the partnership page the partnership's name instead.
    Open("returns", [](TTaxDocument& d) {
        d.PartnershipDocument = true;
        d.PersonalDetails.Header = "[Personal Details+]";
        d.Partnership.PartnershipName = "Smith & Jones";
    });
    Select(9800);
    ASSERT_NE(Page(), nullptr);
    const QString fbi = Text(Folder.filePath("returns/return1_val_fbi.html"));
    // Checked first because the loop below would pass without testing anything on an empty list.
    EXPECT_FALSE(W->FilingMessages.empty());
    for (const std::string& line : W->FilingMessages) EXPECT_TRUE(fbi.contains(QString::fromStdString(line))) << line;
    EXPECT_TRUE(fbi.contains("Ann Mary Smith"));

    Select(14000);
    ASSERT_NE(Page(), nullptr);
    // The partnership page has the same ending as the review page, so for one return whichever is
    // visited last owns return1_val.html.
    const QString pr = Text(Folder.filePath("returns/return1_val.html"));
    EXPECT_FALSE(W->PartnershipMessages.empty());
    for (const std::string& line : W->PartnershipMessages) EXPECT_TRUE(pr.contains(QString::fromStdString(line))) << line;
    EXPECT_TRUE(pr.contains("<b>Smith &amp; Jones</b>")) << pr.toStdString();
    EXPECT_FALSE(pr.contains("Ann Mary"));
    EXPECT_TRUE(pr.contains("<b>Partnership messages</b>")) << "headed as its own page";
    EXPECT_FALSE(pr.contains("Review messages"));
    EXPECT_FALSE(W->Modified());

    // The filing page's links open their screens through the window.
    Select(9800);
    // Starts false, so a true value afterwards must come from the click handler.
    bool handled = false;
    Page()->FrameViewer1HotSpotTargetClick(QUrl("IDD_REVIEW_MESSAGES.html"), handled);
    EXPECT_TRUE(handled);
    Settle();
    EXPECT_EQ(W->CurrentScreenId(), 9700);
}

TEST_F(TMessagePagesTest, AFilingListWithNothingToFixSaysSoPlainly) {
    Open("clean", [](TTaxDocument& d) {
        d.PersonalDetails.UTR = "1234567890";
        d.PersonalDetails.NINumber = "AB123456C";
    });
    Select(9800);
    ASSERT_NE(Page(), nullptr);
    const std::string folder = AppFolder + "Messages/";
    std::string held;
    for (const std::string& l : W->FilingMessages) held += l + "\n";
    // With both reference numbers filled in, the list must equal the VAL_FBI_DEFAULT lines
    // exactly. On failure the held text shows which messages came instead.
    ASSERT_EQ(W->FilingMessages, engine::MessageLines(folder, "VAL_FBI_DEFAULT")) << held;
    const QString fbi = Text(Folder.filePath("clean/return1_val_fbi.html"));
    EXPECT_TRUE(fbi.contains("Nothing stands in the way")) << fbi.toStdString();
    EXPECT_FALSE(fbi.contains("The points below"));
}

// Takes the fall-backs in turn: a return with no folder, one whose folder is missing, then no
// writable place at all. The first two must work without prompting the user.
TEST_F(TMessagePagesTest, UnsavedOrUnwritableGoesToTheCacheAndAFailedWriteIsShown) {
    Main->FileNew();
    W = Main->ActiveChild();
    ASSERT_NE(W, nullptr);
    const QString caption = W->Caption();
    Select(9700);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->OutputFile, QDir(Cache).filePath(caption + "_val.html"));
    EXPECT_TRUE(QFile::exists(Page()->OutputFile));
    EXPECT_TRUE(Page()->FrameViewer1->toPlainText().contains("Review messages"));

    // A saved return whose folder is gone.
    W->SetCaption(Folder.filePath("gone/return2.tax"));
    Select(9800);
    EXPECT_EQ(Page()->OutputFile, QDir(Cache).filePath("return2_val_fbi.html"));
    EXPECT_TRUE(QFile::exists(Page()->OutputFile));
    EXPECT_EQ(Prompted->Asked.size(), 0u);

    // Nowhere to write: the cache "folder" is a file.
    QFile blocker(Folder.filePath("blocker"));
    // An ordinary file stands where a folder is needed, so blocker/cache cannot be created
    // whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TfMessagePage::SetCacheFolder(Folder.filePath("blocker/cache"));
    // The caption still points into the missing folder, so the place beside the return and the
    // cache both fail on this visit.
    Select(9700);
    ASSERT_NE(Page(), nullptr);
    // Asserted rather than expected, since the next line indexes the first message.
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("The messages page could not be written.")) << Messages()[0].toStdString();
    EXPECT_FALSE(Page()->Failure.isEmpty());
    EXPECT_TRUE(Page()->FrameViewer1->toPlainText().contains("cannot be shown"));
    // A missing return folder must not be created just to hold the page.
    EXPECT_FALSE(QFile::exists(Folder.filePath("gone")));
    EXPECT_FALSE(W->Modified());
}

TEST_F(TMessagePagesTest, ReviewSectionPagesShowTheirPagesAndLeadToTheMessages) {
    Open("returns");
    const struct {
        int Id;
        const char* Heading;
    } pages[] = {{9600, "Review"}, {10100, "Inland Revenue forms"}, {11500, "Alternatives to tax return"}};
    for (const auto& p : pages) {
        Select(p.Id);
        auto* page = qobject_cast<TfSectionHeader*>(W->CurrentScreen());
        ASSERT_NE(page, nullptr) << p.Id;
        // Shows that a section page is not a message page, although both have a FrameViewer1 and
        // handle links.
        EXPECT_EQ(Page(), nullptr);
        EXPECT_TRUE(page->FrameViewer1->toPlainText().trimmed().startsWith(p.Heading)) << p.Id;
        EXPECT_FALSE(W->Modified());
    }
    Select(9600);
    bool handled = false;
    qobject_cast<TfSectionHeader*>(W->CurrentScreen())
        ->FrameViewer1HotSpotTargetClick(QUrl("IDD_REVIEW_FBI_MESSAGES.html"), handled);
    EXPECT_TRUE(handled);
    Settle();
    EXPECT_EQ(W->CurrentScreenId(), 9800);
    EXPECT_NE(Page(), nullptr);
    EXPECT_TRUE(QFile::exists(Folder.filePath("returns/return1_val_fbi.html")));
}

TEST_F(TMessagePagesTest, MissingTemplateIsShownAndNothingIsWritten) {
    Open("returns");
    // The HTML folder exists but is empty, so it is the template itself that is missing.
    QDir(Folder.path()).mkpath("app/HTML");
    // Changed after the return is open and before the page is visited. The closing slash is needed
    // because paths are made by plain joining, as in AppFolder + "Messages/".
    AppFolder = QFile::encodeName(Folder.filePath("app") + "/").toStdString();
    Select(9700);
    ASSERT_NE(Page(), nullptr);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("IDD_REVIEW_MESSAGES.html"));
    EXPECT_EQ(FilesIn("returns"), QStringList{"return1.tax"});
}

}  // namespace

namespace {

// Pictures of the pages for looking at, written only when BM_PNG_DIR names a
// folder: a review with several errors, the filing messages of the same
// return, a clean return, and the partnership messages of the return named
// by BM_PNG_PARTNERSHIP (tools/make_partnership_sample).
TEST_F(TMessagePagesTest, RenderPages) {
    const QString dir = qEnvironmentVariable("BM_PNG_DIR");
    // An unset variable and an empty one both skip the test.
    if (dir.isEmpty()) GTEST_SKIP() << "BM_PNG_DIR not set";
    Main->resize(1100, 820);
    Main->show();
    // Returns nothing, as ASSERT_NE requires of the function it stands in.
    const auto shot = [&](int Id, const QString& Name) {
        Select(Id);
        ASSERT_NE(Page(), nullptr) << Id;
        Main->grab().save(dir + "/" + Name + ".png");
    };
    Open("several", [](TTaxDocument& d) {
        d.PersonalDetails.DateOfBirth = "";
        d.PersonalDetails.SpouseDateOfBirth = "";
        d.PersonalDetails.NINumber = "XX1";
    });
    shot(9700, "msg-review-several");
    shot(9800, "msg-filing");
    Main->FileClose();
    Settle();
    Open("clean", [](TTaxDocument& d) {
        d.PersonalDetails.DateOfBirth = "01/06/1961";
        d.PersonalDetails.StartOfYearStatus = 0;
        d.PersonalDetails.EndOfYearStatus = 0;
    });
    shot(9700, "msg-review-clean");
    const QString partnership = qEnvironmentVariable("BM_PNG_PARTNERSHIP");
    if (!partnership.isEmpty()) {
        Main->FileClose();
        Settle();
        Main->OpenDocument(partnership);
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
        shot(14000, "msg-partnership");
        // With warnings: a turnover past the limits.
        W->Document()->Partnership.TradeList[0]->Turnover = 16000000;
        W->Document()->Partnership.TradeList[0]->OverallTotalExpenses = 1000;
        W->Document()->Partnership.TradeList[0]->EmployeeCosts = 500;
        // Visiting another screen first makes the next shot a new visit, so the page is built from
        // the changed trade figures.
        Select(9600);
        shot(14000, "msg-partnership-warnings");
    }
}

}  // namespace
