// The WebEngine backend and jotband-host, on a virtual display: the backend
// agrees with the in-process one on the table of small pages, and the host
// opens a local page and the registered bar. One process, so Chromium
// starts once.
#include "tests/notesband/WebEngineTestApp.h"
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/Registry.h"
#include "notesband/host/HostWindow.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/Options.h"

#include "tests/WaitUntil.h"
#include "tests/notesband/browser/FacadeCases.h"
#include "tests/notesband/download/LoopbackHttp.h"
#include "tests/notesband/ColourPng.h"
#include "tests/notesband/OutsideNote.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace jotband;

namespace {

QTemporaryDir* g_dir = nullptr;

class WebEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        g_dir = dir_.get();
        // A registry and a log of this run's own, with the library registered.
        UseTestFolders(*dir_);
        const QString registered = RegisterBuiltLibrary();
        ASSERT_TRUE(registered.isEmpty()) << registered.toStdString();

        app_ = MakeWebEngineTestApp();
    }
    void TearDown() override {
        for (HostWindow* w : HostWindow::Windows()) delete w;
        app_.reset();
        g_dir = nullptr;
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QApplication> app_;
};
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

QString LocalPage(const QString& name, const QByteArray& html) {
    const QString path = g_dir->filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html);
    return path;
}


// A shown browser (text and selection need a laid-out page) that fetches no pictures.
struct ShownBrowser {
    ShownBrowser() {
        browser.Page()->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
        browser.View()->resize(800, 600);
        browser.View()->show();
    }
    WebEngineBrowser browser;
};

}  // namespace

TEST(WebEngineBrowserTest, AgreesWithTheInProcessDocumentOnSmallPages) {
    ShownBrowser shown;
    WebEngineBrowser& b = shown.browser;
    EXPECT_EQ(b.Document(), nullptr);
    for (const FacadeCase& c : FacadeCases()) {
        SCOPED_TRACE(c.name);
        b.SetHtml(c.html, c.url);
        BrowserDocument* doc = b.Document();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(b.GetReadyState(), ReadyState::Complete);
        EXPECT_EQ(doc->Title(), c.title);
        EXPECT_EQ(doc->Location(), c.url);
        EXPECT_EQ(doc->Charset(), "UTF-8");
        EXPECT_EQ(doc->BodyText(), c.bodyText);
        EXPECT_EQ(Hrefs(doc->Links()), c.links);
        EXPECT_EQ(Srcs(doc->Images()), c.images);
        EXPECT_EQ(doc->SelectionHtml(), "");
        if (!c.selectId.isEmpty()) {
            ASSERT_TRUE(doc->SelectElementContents(c.selectId));
            EXPECT_EQ(doc->SelectionHtml(), c.selectionHtml);
            EXPECT_EQ(doc->SelectionText(), c.selectionText);
        }
    }
}

TEST(WebEngineBrowserTest, MarksABrowsedSelectionEditsInDesignModeAndPrintsToPdf) {
    ShownBrowser shown;
    WebEngineBrowser& b = shown.browser;
    b.SetHtml("<html><body><p>a</p><div id=\"s\">sel</div></body></html>", "http://example.com/");
    BrowserDocument* doc = b.Document();
    ASSERT_TRUE(doc->SelectElementContents("s"));
    EXPECT_FALSE(doc->ExecCommand("Bold"));  // not editable while browsing
    EXPECT_EQ(doc->ExecMshtml(IDM_FORECOLOR, "FF0000"), S_OK);
    EXPECT_FALSE(doc->DesignMode());
    EXPECT_TRUE(doc->BodyHtml().contains("ff0000", Qt::CaseInsensitive) || doc->BodyHtml().contains("255, 0, 0"))
        << doc->BodyHtml().toStdString();
    EXPECT_EQ(doc->ExecMshtml(IDM_CLEARSELECTION), S_OK);
    EXPECT_EQ(doc->SelectionText(), "");

    doc->SetDesignMode(true);
    EXPECT_TRUE(doc->DesignMode());
    ASSERT_TRUE(doc->SelectElementContents("s"));
    EXPECT_TRUE(doc->ExecCommand("Bold"));
    EXPECT_TRUE(doc->QueryCommandState("Bold"));
    EXPECT_TRUE(doc->BodyHtml().contains("<b>sel</b>")) << doc->BodyHtml().toStdString();

    const QString pdf = g_dir->filePath("page.pdf");
    ASSERT_TRUE(b.PrintToPdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

// Notes of the store and reports open in the host without scripts and
// without files from outside the store, with their own pictures; other
// pages keep scripts and files, whichever way the browser gets there (its
// own load, or a page sending it on).
// A report is written again under the same name and shown again in the same
// window: it opens at its top, not where the last one was scrolled to.
TEST(WebEngineBrowserTest, AnAddressOpenedAgainStartsAtItsTop) {
    ShownBrowser b;
    for (const int flags : {0, int(navNoReadFromCache)}) {
        SCOPED_TRACE(flags);
        QByteArray html = "<html><body>";
        for (int i = 0; i < 300; ++i) html += "<p>Report line " + QByteArray::number(i) + "</p>";
        const QString url = QUrl::fromLocalFile(LocalPage("tmprep.html", html + "</body></html>")).toString();
        ASSERT_TRUE(b.browser.Navigate(url, flags));
        ASSERT_TRUE(b.browser.WaitForLoad(testwait::kDeadlineMs));
        b.browser.RunScript("window.scrollTo(0, 3000);true");
        ASSERT_TRUE(testwait::Until([&] { return b.browser.Page()->scrollPosition().y() > 1000; }));
        LocalPage("tmprep.html", html + "<p>One more note</p></body></html>");
        ASSERT_TRUE(b.browser.Navigate(url, flags));
        ASSERT_TRUE(b.browser.WaitForLoad(testwait::kDeadlineMs));
        ASSERT_TRUE(b.browser.Document()->BodyText().contains("One more note"));
        // The page counts the frames it draws after its load: by the tenth
        // the browser would long have put it back where the old one was
        // scrolled to.
        b.browser.RunScript("window.drawn=0;(function f(){if(++window.drawn<10)requestAnimationFrame(f);})();true");
        ASSERT_TRUE(testwait::Until([&] { return b.browser.RunScript("window.drawn").toInt() >= 10; }, 5));
        EXPECT_EQ(b.browser.RunScript("window.scrollY").toInt(), 0);
        EXPECT_EQ(b.browser.Page()->scrollPosition().y(), 0);
    }
}

TEST(HostTest, StoredNotesAndReportsShowWithoutScriptsOtherPagesWithThem) {
    const QString store = g_dir->filePath("store") + "/";
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store);
    const QByteArray script = "<script>document.title='ran';document.body.setAttribute('data-ran','1');</script>";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(store + "Web/Note.files");
    ASSERT_TRUE(picture.save(store + "Web/Note.files/pic.png", "PNG"));
    ASSERT_TRUE(picture.save(g_dir->filePath("outside.png"), "PNG"));
    const QByteArray outside = "<img id=o src=\"" + QUrl::fromLocalFile(g_dir->filePath("outside.png")).toEncoded() + "\">";
    auto page = [&](const QString& path, const QByteArray& title, const QByteArray& body) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>" + title + "</title></head><body>" + body + outside + script + "</body></html>");
        return QUrl::fromLocalFile(path);
    };
    const QUrl note = page(store + "Web/Note.html", "Note", "<img id=i src=\"Note.files\\pic.png\">");
    const QUrl report = page(PrivateReportFolder() + "test-report.html", "Report", "<p>r</p>");
    const QUrl web = page(g_dir->filePath("web/page.html"), "Web", "<p>w</p>");

    auto* w = new HostWindow(false);
    w->show();
    WebEngineBrowser* b = w->Browser();
    QSignalSpy loads(b->Page(), &QWebEnginePage::loadFinished);
    auto ran = [&] { return b->RunScript("document.body.getAttribute('data-ran')").toString() == "1"; };
    struct Step {
        QUrl url;
        bool byPage;  // the page before sends the browser on
        bool quiet;
        const char* title;
    };
    const Step steps[] = {
        {web, false, false, "ran"},  {note, false, true, "Note"}, {web, true, false, "ran"},
        {note, true, true, "Note"},  {report, false, true, "Report"}, {web, false, false, "ran"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.url.toString().toStdString() + (s.byPage ? " from the page" : ""));
        loads.clear();
        if (s.byPage) b->RunScript("location.href=" + QString::fromUtf8(QJsonDocument(QJsonArray{s.url.toString()}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) + ";true");
        else ASSERT_TRUE(b->Navigate(s.url.toString()));
        ASSERT_TRUE(testwait::Until([&] { return !loads.isEmpty(); }));
        EXPECT_EQ(b->LocationURL(), s.url.toString(QUrl::FullyEncoded));
        EXPECT_EQ(b->LocationName(), s.title);
        EXPECT_EQ(ran(), !s.quiet);
        EXPECT_EQ(b->Page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled), !s.quiet);
        // Quiet pages take their pictures from the network (and nothing else, below).
        EXPECT_EQ(b->Page()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls), s.quiet);
        // The page's load ends once each of its pictures has loaded or
        // failed: a picture kept from loading then reads a width of 0.
        EXPECT_TRUE(testwait::Until([&] { return b->RunScript("document.readyState").toString() == "complete"; }, 5));
        auto width = [&](const char* id) {
            return b->RunScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id)).toInt();
        };
        // The note's own picture, in its ".files" folder, still shows.
        if (s.url == note) {
            EXPECT_EQ(width("i"), 4);
        }
        EXPECT_EQ(width("o"), s.quiet ? 0 : 4);
    }
    // The organizer still opens a window from a note shown quiet.
    loads.clear();
    ASSERT_TRUE(b->Navigate(note.toString()));
    ASSERT_TRUE(testwait::Until([&] { return !loads.isEmpty(); }));
    const size_t windows = HostWindow::Windows().size();
    b->Document()->OpenWindow(web.toString(), {}, "width=300");
    EXPECT_TRUE(testwait::Until([&] { return HostWindow::Windows().size() == windows + 1; }));
    delete HostWindow::Windows().back();
    delete w;
}

// A note opened shows its own pictures and its look, and no other local
// file: not through a link in its pictures folder or a pictures folder that
// is a link, not by a "file:" address or "../" out of the store, not from
// another note's pictures folder. A report shows its notes' pictures by the
// same rule.
TEST(HostTest, ANoteShowsItsOwnPicturesAndNoOtherLocalFile) {
    const QString store = g_dir->filePath("own-store") + "/", outside = g_dir->filePath("own-outside") + "/";
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store);
    ASSERT_TRUE(outside_note::MakeNotes(store, outside));
    const QString report = PrivateReportFolder() + "own-report.html";
    {
        QFile f(report);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><img id=\"own\" src=\"" + QUrl::fromLocalFile(store + "Web/Note.files/green.png").toEncoded() +
                "\"><img id=\"linked\" src=\"" + QUrl::fromLocalFile(store + "Web/Note.files/red.png").toEncoded() +
                "\"><img id=\"folder\" src=\"" + QUrl::fromLocalFile(store + "Web/Linked.files/red.png").toEncoded() +
                "\"><img id=\"file\" src=\"" + QUrl::fromLocalFile(outside + "red.png").toEncoded() + "\"></body></html>");
    }
    auto* w = new HostWindow(false);
    w->show();
    WebEngineBrowser* b = w->Browser();
    const struct {
        QString page;
        QStringList shown, refused;
    } pages[] = {
        {store + "Web/Note.html", {"own"}, outside_note::kRefused},
        {store + "Web/Linked.html", {}, {"linked"}},
        {report, {"own"}, {"linked", "folder", "file"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page.toStdString());
        ASSERT_TRUE(b->Navigate(QUrl::fromLocalFile(p.page).toString()));
        ASSERT_TRUE(b->WaitForLoad(testwait::kDeadlineMs));
        EXPECT_TRUE(testwait::Until([&] { return b->RunScript("document.readyState").toString() == "complete"; }, 5));
        auto width = [&](const QString& id) {
            return b->RunScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id)).toInt();
        };
        for (const QString& id : p.shown) EXPECT_EQ(width(id), 24) << id.toStdString();
        for (const QString& id : p.refused) EXPECT_EQ(width(id), 0) << id.toStdString();
    }
    // The note's look: its STYLE element's background and its linked sheet's.
    ASSERT_TRUE(b->Navigate(QUrl::fromLocalFile(store + "Web/Note.html").toString()));
    ASSERT_TRUE(b->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_TRUE(testwait::Until([&] {
        return b->RunScript("getComputedStyle(document.getElementById('l')).backgroundImage").toString().contains("yellow.png");
    }, 5));
    delete w;
}

// A note or a report shows the pictures its page had at the page's address
// (an <img>, a style's, a style sheet's and an attribute's background)
// while their server is up, and takes nothing else from the network: no
// frame, script, style sheet, font, media or icon. A web page shown after
// it takes them all again.
TEST(HostTest, QuietPagesTakePicturesAloneFromTheNetwork) {
    const QString store = g_dir->filePath("store") + "/";
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store);
    const QByteArray png = ColourPng(Qt::green, {4, 4});
    loopback::Server server([&](const loopback::Request& r) {
        // Every load reaches the server: nothing is taken from a cache.
        loopback::Response answer{200, {{"Cache-Control", "no-store"}}, {}};
        const auto type = [&](const char* type, std::string body) {
            answer.headers.emplace_back("Content-Type", type);
            answer.body = std::move(body);
        };
        if (r.path.ends_with(".png")) type("image/png", png.toStdString());
        else if (r.path == "/frame.html" || r.path == "/web.html")
            type("text/html", "<html><head><link rel=stylesheet href=/sheet.css></head><body>web</body></html>");
        else if (r.path == "/s.js") type("text/javascript", "document.title = 'remote script';");
        else if (r.path == "/sheet.css") type("text/css", "body { background: blue }");
        else if (r.path == "/font.woff") type("font/woff", "not a font");
        else if (r.path == "/media.webm") type("video/webm", "not a film");
        else answer.status = 404;
        return answer;
    });
    const QByteArray at = QByteArray::fromStdString(server.url(""));
    const QByteArray html =
        "<html><head><title>Remote</title><link rel=icon href=" + at + "/icon.png><link rel=stylesheet href=" + at +
        "/sheet.css><script src=" + at + "/s.js></script><style>@font-face { font-family: F; src: url(" + at +
        "/font.woff) } #f { font-family: F } #s { width: 40px; height: 40px; background: url(" + at +
        "/sheet-bg.png) }</style></head><body><img id=i src=" + at + "/img.png><div id=s></div><div style=\"width: 40px; "
        "height: 40px; background: url('" + at + "/style-bg.png')\"></div><table background=" + at +
        "/attr-bg.png><tr><td>t</td></tr></table><p id=f>f</p><iframe src=" + at + "/frame.html></iframe><video src=" +
        at + "/media.webm></video></body></html>";
    auto write = [&](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
        return QUrl::fromLocalFile(path);
    };
    const QUrl quiet[] = {write(store + "Web/Remote.html"), write(PrivateReportFolder() + "remote-report.html")};

    auto* w = new HostWindow(false);
    w->show();
    WebEngineBrowser* b = w->Browser();
    const std::string pictures[] = {"/img.png", "/sheet-bg.png", "/style-bg.png", "/attr-bg.png"};
    const std::string refused[] = {"/icon.png", "/sheet.css", "/s.js", "/font.woff", "/frame.html", "/media.webm"};
    for (const QUrl& url : quiet) {
        SCOPED_TRACE(url.toString().toStdString());
        std::map<std::string, int> before;
        for (const std::string& path : pictures) before[path] = server.requests(path);
        ASSERT_TRUE(b->Navigate(url.toString()));
        ASSERT_TRUE(b->WaitForLoad(testwait::kDeadlineMs));
        EXPECT_EQ(b->LocationName(), "Remote");
        EXPECT_TRUE(testwait::Until([&] { return b->RunScript("document.readyState").toString() == "complete"; }));
        EXPECT_EQ(b->RunScript("document.getElementById('i').naturalWidth").toInt(), 4);
        for (const std::string& path : pictures)
            EXPECT_TRUE(testwait::Until([&] { return server.requests(path) > before[path]; })) << path;
        for (const std::string& path : refused) EXPECT_EQ(server.requests(path), 0) << path;
        EXPECT_NE(b->RunScript("getComputedStyle(document.body).backgroundColor").toString(), "rgb(0, 0, 255)");
    }
    // A web page takes its style sheet, and runs its scripts, again.
    ASSERT_TRUE(b->Navigate(QString::fromStdString(server.url("/web.html"))));
    ASSERT_TRUE(b->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_TRUE(testwait::Until([&] { return server.requests("/sheet.css") == 1; }));
    EXPECT_TRUE(b->Page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(b->Page()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    delete w;
}

TEST(HostTest, OpensALocalPageAndTheBarAndNewWindows) {
    const QString page = LocalPage("page.html", "<html><head><title>Local</title></head><body><p>x</p></body></html>");
    const QString other = LocalPage("other.html", "<html><head><title>Other</title></head><body>o</body></html>");
    auto* w = new HostWindow(false);
    w->show();
    w->OpenAddress(page);
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_EQ(w->Browser()->LocationName(), "Local");
    EXPECT_EQ(w->windowTitle(), "Local - jotband-host");
    EXPECT_EQ(QUrl(w->AddressBar()->text()).toLocalFile(), page);

    // The View menu lists the registered Explorer bar; choosing it opens the band.
    const RegisteredBar bar = HostWindow::FindBar("Jotwell");
    ASSERT_FALSE(bar.clsid.isEmpty());
    EXPECT_EQ(bar.text, "&Jotwell");
    emit w->ViewMenu()->aboutToShow();
    QAction* item = nullptr;
    for (QAction* a : w->ViewMenu()->actions())
        if (a->text() == "&Explorer Bar" && a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text() == "&Jotwell") item = b;
    ASSERT_NE(item, nullptr);
    item->trigger();
    QWidget* window = w->BarWindow(bar.clsid);
    ASSERT_NE(window, nullptr) << w->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(window->objectName(), "frmMain");
    // The organizer, with the store's tree, knows the browser it lives in.
    EXPECT_NE(window->findChild<QTreeWidget*>("treeNotes"), nullptr);
    EXPECT_TRUE(window->property("hasBrowser").toBool());
    EXPECT_TRUE(testwait::Until([&] { return window->isVisible(); }));
    // A Tab typed in the bar is the host's: the focus moves to the address.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, testwait::kDeadlineMs));
    window->setFocusPolicy(Qt::StrongFocus);
    window->setFocus();
    ASSERT_TRUE(testwait::Until([&] { return window->hasFocus(); }));
    QTest::keyClick(window, Qt::Key_A);
    EXPECT_TRUE(window->hasFocus());
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(testwait::Until([&] { return w->AddressBar()->hasFocus(); }));

    item->trigger();  // unchecked: the bar closes
    EXPECT_EQ(w->BarWindow(bar.clsid), nullptr);

    // "_new" and window.open open windows of their own.
    ASSERT_TRUE(w->Browser()->Navigate(QUrl::fromLocalFile(other).toString(), 0, "_new"));
    ASSERT_EQ(HostWindow::Windows().size(), 2u);
    WebEngineBrowser* second = HostWindow::Windows()[1]->Browser();
    ASSERT_TRUE(second->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_EQ(second->LocationName(), "Other");
    w->Browser()->Document()->OpenWindow("other.html", "w", "width=300");
    ASSERT_TRUE(testwait::Until([] { return HostWindow::Windows().size() == 3u; }));

    // The task bar's site has no browser.
    auto* taskbar = new HostWindow(true);
    taskbar->show();
    ASSERT_TRUE(taskbar->OpenBar(bar.clsid, false));
    EXPECT_FALSE(taskbar->BarWindow(bar.clsid)->property("hasBrowser").toBool());
    taskbar->CloseBar(bar.clsid);
    EXPECT_EQ(taskbar->BarWindow(bar.clsid), nullptr);
}
