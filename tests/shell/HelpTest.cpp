// Help: one file per help context, the contents built from the installed
// topics (a topic dropped into the folder is listed), the note for a screen
// without a topic, the links between topics, and the installed topics
// themselves.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>

#include "screens/framework/ScreenTable.h"
#include "shell/HelpWindow.h"
#include "controls/HtmlView.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

const QString kInstalled = BM_DATA_DIR "/HTML/help/";

void WriteTopic(const QString& Path, const QString& Title, const QString& Body = "<p>Text.</p>") {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("<html><head><title>%1</title></head><body><h2>%1</h2>%2</body></html>").arg(Title, Body).toUtf8());
}

TEST(HelpTopics, OneFilePerContextForScreensAndCalculatorsAlike) {
    struct Case { const char* link; int context; };
    const Case cases[] = {{"1300.html", 1300}, {"10070.html", 10070}, {"1.html", 1}, {"contents", 0},
                          {"index.html", 0}, {"IDD_EMPLOYER.html", -1}, {"https://www.example.org/1.html", -1},
                          {"#top", -1}};
    for (const Case& c : cases) EXPECT_EQ(THelpWindow::ContextOfLink(QUrl(c.link)), c.context) << c.link;
    EXPECT_TRUE(THelpWindow::TopicFile(8900).endsWith("HTML/help/8900.html"));
}

TEST(HelpTopics, InstalledTopicsFollowTheRuleAndLinkOnlyToTopics) {
    QDirIterator it(kInstalled, QDir::Files);
    const QRegularExpression topic(R"(^\d+\.html$)");
    const QRegularExpression href(R"re(href="([^"]*)")re");
    int topics = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QFileInfo(file).fileName();
        ASSERT_TRUE(topic.match(name).hasMatch()) << "not a help context: " << name.toStdString();
        ++topics;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("<title>")) << name.toStdString();
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString link = m.next().captured(1);
            SCOPED_TRACE(name.toStdString() + " -> " + link.toStdString());
            const int context = THelpWindow::ContextOfLink(QUrl(link));
            ASSERT_GE(context, 0);
            // A link to another topic names the contents, the guide, the main window, a screen or an installed topic.
            EXPECT_TRUE(context <= 14 || FindScreenById(context) ||
                        QFileInfo::exists(kInstalled + QString::number(context) + ".html"));
        }
    }
    // The guide, the main window and every section page.
    EXPECT_TRUE(QFileInfo::exists(kInstalled + "1.html"));
    EXPECT_TRUE(QFileInfo::exists(kInstalled + "14.html"));
    int sections = 0;
    for (const TScreenInfo& row : ScreenTable)
        if (row.SectionPage) {
            ++sections;
            EXPECT_TRUE(QFileInfo::exists(kInstalled + QString::number(row.Id) + ".html")) << row.IDD;
        }
    EXPECT_GE(topics, sections + 2);
}

TEST(HelpContents, BuiltFromTheTopicsInTheFolder) {
    QTemporaryDir folder;
    WriteTopic(folder.filePath("1.html"), "Guide to the 2001-02 tax return");
    WriteTopic(folder.filePath("14.html"), "The main window");
    WriteTopic(folder.filePath("1200.html"), "Employment");
    WriteTopic(folder.filePath("100.html"), "Personal tax document");
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);

    QString html = THelpWindow::ContentsHtml(folder.path());
    EXPECT_TRUE(html.contains("<a href=\"1.html\">Guide to the 2001-02 tax return</a>"));
    EXPECT_TRUE(html.contains("<a href=\"14.html\">The main window</a>"));
    // Screens under their navigator names and in navigator order.
    EXPECT_LT(html.indexOf("100.html"), html.indexOf("1200.html"));
    EXPECT_FALSE(html.contains("1300.html"));
    EXPECT_FALSE(html.contains("Calculators"));

    // Topics dropped in later are listed without any other change.
    WriteTopic(folder.filePath("1300.html"), "About the employer");
    WriteTopic(folder.filePath("10070.html"), "Lloyd's dividends calculator");
    html = THelpWindow::ContentsHtml(folder.path());
    EXPECT_TRUE(html.contains("<a href=\"1300.html\">Employer details</a>")) << "the navigator's name";
    EXPECT_LT(html.indexOf("1200.html"), html.indexOf("1300.html"));
    EXPECT_TRUE(html.contains("<h3>Calculators and other topics</h3>"));
    EXPECT_TRUE(html.contains("<a href=\"10070.html\">Lloyd&#x27;s dividends calculator</a>") ||
                html.contains("<a href=\"10070.html\">Lloyd's dividends calculator</a>"));

    // An empty folder says where topics belong.
    QTemporaryDir empty;
    EXPECT_TRUE(THelpWindow::ContentsHtml(empty.path()).contains("No help topics are installed"));
}

class THelpWindowTest : public TShellTest {
protected:
    THelpWindow* Help() { return Main->findChild<THelpWindow*>(); }
    bool Click(const QString& Link) {
        bool handled = false;
        emit Help()->Viewer->HotSpotClick(QUrl(Link), handled);
        return handled;
    }
};

TEST_F(THelpWindowTest, CommandsOpenTheirTopicsAndAMissingTopicLinksToTheContents) {
    // Without a document: Contents gives the main window's topic, the guide is 1, F1 the contents.
    Main->HelpContents();
    ASSERT_NE(Help(), nullptr);
    EXPECT_EQ(Help()->Topic(), 14);
    EXPECT_TRUE(Help()->Viewer->toPlainText().contains("The main window"));
    Main->TaxGuide();
    EXPECT_EQ(Help()->Topic(), 1);
    EXPECT_TRUE(Help()->Viewer->toPlainText().contains("Guide to the 2001-02 tax return"));
    Main->ContextHelp();
    EXPECT_EQ(Help()->Topic(), 0);
    const QString contents = Help()->Viewer->toPlainText();
    EXPECT_TRUE(contents.contains("Getting started"));
    EXPECT_TRUE(contents.contains("Capital gains tax"));
    EXPECT_TRUE(contents.contains("Partnership Inland Revenue Forms"));

    // A section page's own topic.
    Main->FileNew();
    Main->ActiveChild()->GoToScreen(ScreenIndexOfId(8900));
    Settle();
    Main->ContextHelp();
    EXPECT_EQ(Help()->Topic(), 8900);
    EXPECT_TRUE(Help()->Viewer->toPlainText().contains("Capital gains tax"));

    // A screen without a topic: a plain note whose link leads to the contents. The
    // help folder from here on is a copy of the installed one without that topic.
    QTemporaryDir app;
    ASSERT_TRUE(QDir().mkpath(app.filePath("HTML/help")));
    for (const QString& file : QDir(kInstalled).entryList(QDir::Files))
        if (file != "12100.html") QFile::copy(kInstalled + file, app.filePath("HTML/help/" + file));
    struct TRestore {
        std::string Folder = AppFolder;
        ~TRestore() { AppFolder = Folder; }
    } restore;
    AppFolder = app.path().toStdString() + "/";
    ASSERT_FALSE(QFileInfo::exists(THelpWindow::TopicFile(12100)));
    Main->ActiveChild()->GoToScreen(ScreenIndexOfId(12100));
    Settle();
    Main->HelpContents();
    EXPECT_EQ(Help()->Topic(), 12100);
    const QString note = Help()->Viewer->toPlainText();
    EXPECT_TRUE(note.contains("No help for this screen yet")) << note.toStdString();
    EXPECT_TRUE(note.contains("Partnership details"));
    EXPECT_TRUE(Click("contents"));
    EXPECT_EQ(Help()->Topic(), 0);

    // Links between topics, and back and forward through them.
    EXPECT_TRUE(Click("1200.html"));
    EXPECT_EQ(Help()->Topic(), 1200);
    EXPECT_FALSE(Click("https://www.brenmor.example/"));
    Help()->btnBack->click();
    EXPECT_EQ(Help()->Topic(), 0);
    Help()->btnBack->click();
    EXPECT_EQ(Help()->Topic(), 12100);
    Help()->btnForward->click();
    EXPECT_EQ(Help()->Topic(), 0);
    Help()->btnContents->click();
    EXPECT_EQ(Help()->Topic(), 0);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace
