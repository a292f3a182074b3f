// The notes add-in end to end, on a virtual display: the library registered
// by jotband-reg into a registry folder of the test's own, jotband-host with
// a loopback page holding a picture and backgrounds, the organizer's
// "Selection" saved without the note dialog, the note on disk and in the
// tree, the note and the folder's report opened showing the page's
// backgrounds from its server, the report sent through a stub xdg-email,
// and a second note captured from the toolbar band appearing in the
// organizer's tree.
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/host/HostWindow.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/Options.h"
#include "tests/WaitUntil.h"
#include "tests/notesband/WebEngineTestApp.h"
#include "tests/notesband/download/LoopbackHttp.h"
#include "tests/notesband/ColourPng.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

#include <memory>

using namespace jotband;

namespace {

QTemporaryDir* g_dir = nullptr;

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colour the screen shows at the middle of the element of the browser's
// page that selector finds; none without it.
QColor ShownColour(WebEngineBrowser* b, const char* selector) {
    const QVariantList at = b->RunScript(QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return [];"
                                                        "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                                             .arg(QLatin1String(selector)))
                                .toList();
    if (at.size() != 2) return {};
    const QPoint p = b->View()->mapToGlobal(QPoint(at[0].toInt(), at[1].toInt()));
    return b->View()->screen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
}

// The window as the screen shows it, into BM_RENDER_DIR (for a look by eye).
void Grab(QWidget* w, const QString& name) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (out.isEmpty()) return;
    QDir().mkpath(out);
    const QRect area = w->frameGeometry();
    w->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(out + "/" + name + ".png");
}

class EndToEndEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        g_dir = dir_.get();
        const QString bin = dir_->filePath("bin");
        QDir().mkpath(bin);
        QFile stub(bin + "/xdg-email");
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\nhere=$(dirname \"$0\")\n: > \"$here/args\"\n"
                   "for a in \"$@\"; do printf '%s\\036' \"$a\" >> \"$here/args\"; done\nexit 0\n");
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ":" + qgetenv("PATH"));
        UseTestFolders(*dir_, true);
        const QString registered = RegisterBuiltLibrary();
        ASSERT_TRUE(registered.isEmpty()) << registered.toStdString();

        // The user's settings, as the Preferences dialog would leave them.
        TOptions options;
        options.Load();
        options.FolderToStore = dir_->filePath("store") + u'/';
        QDir().mkpath(options.FolderToStore + "Web");
        options.DefFolder = "Web";
        options.ConfirmAddNote = false;
        options.NoteAddToLast = false;
        options.ShowSnippetInBrowserWindow = true;
        options.FromEmail = "me@example.com";
        ASSERT_TRUE(options.Save());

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
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EndToEndEnvironment);

TEST(OrganizerEndToEnd, ASelectionBecomesANoteInTheTreeAndItsFolderReportIsSent) {
    const QByteArray picture = ColourPng(QColor(200, 40, 40), {24, 24});
    const QColor sky(70, 130, 220), sea(30, 160, 90);
    loopback::Server server{[&](const loopback::Request& r) {
        loopback::Response response;
        if (r.path == "/pic.png") {
            response.headers = {{"Content-Type", "image/png"}};
            response.body = picture.toStdString();
        } else if (r.path == "/art/sky.png" || r.path == "/art/sea.png") {
            // Each showing asks the server again.
            response.headers = {{"Content-Type", "image/png"}, {"Cache-Control", "no-store"}};
            response.body = ColourPng(r.path == "/art/sky.png" ? sky : sea, {8, 8}).toStdString();
        } else if (r.path == "/page.html") {
            response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            response.body = "<html><head><title>Harbour walk</title></head><body>"
                            "<div id=\"sel\"><p>Boats in the harbour at dawn <img src=\"/pic.png\"></p>"
                            "<div class=\"sky\" style=\"width: 200px; height: 50px; background: url(art/sky.png)\"></div>"
                            "<table class=\"sea\" background=\"art/sea.png\" width=\"200\" height=\"50\"><tr><td></td></tr></table></div>"
                            "<p id=\"other\">Other words</p></body></html>";
        } else {
            response.status = 404;
        }
        return response;
    }};
    const QString page = QString::fromStdString(server.url("/page.html"));
    const QString store = g_dir->filePath("store") + u'/';

    auto* w = new HostWindow(false);
    w->show();
    w->OpenAddress(page);
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    const RegisteredBar bar = HostWindow::FindBar("Jotwell");
    ASSERT_FALSE(bar.clsid.isEmpty());
    ASSERT_TRUE(w->OpenBar(bar.clsid, false));
    QWidget* organizer = w->BarWindow(bar.clsid);
    ASSERT_NE(organizer, nullptr);
    auto* tree = organizer->findChild<QTreeWidget*>("treeNotes");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* web = tree->topLevelItem(0);
    EXPECT_EQ(web->text(0), "Web");

    // "Selection", saved at once.
    ASSERT_TRUE(w->Browser()->Document()->SelectElementContents("sel"));
    organizer->findChild<QAction*>("actAddSelection")->trigger();
    QStringList notes;
    ASSERT_TRUE(testwait::Until([&] {
        notes = QDir(store + "Web").entryList({"*.html"}, QDir::Files);
        return !notes.isEmpty();
    })) << Read(g_dir->filePath("log/DEBUG.LOG")).toStdString();
    ASSERT_EQ(notes.size(), 1);
    const QString title = notes[0].chopped(5);
    NodeInfo info;
    ASSERT_TRUE(LoadNodeFromFile(store, store + "Web/" + notes[0], info, false));
    EXPECT_EQ(info.OrigURL, page);
    EXPECT_EQ(info.OrigTitle, "Harbour walk");
    EXPECT_TRUE(Read(store + "Web/" + notes[0]).contains("Boats in the harbour"));
    const QStringList pictures = QDir(store + "Web/" + title + ".files").entryList(QDir::Files);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(Read(store + "Web/" + title + ".files/" + pictures[0]), picture);

    // The tree shows the new note in its folder.
    web = tree->topLevelItem(0);
    ASSERT_NE(web, nullptr);
    QStringList children;
    for (int i = 0; i < web->childCount(); ++i) children << web->child(i)->text(0);
    EXPECT_EQ(children, QStringList({title}));

    // The selection's backgrounds (a style's, a table's) are not kept with
    // the note: opened from the organizer, it shows them from the page's server.
    const int skyShown = server.requests("/art/sky.png"), seaShown = server.requests("/art/sea.png");
    tree->setCurrentItem(web->child(0));
    organizer->findChild<QAction*>("actOpenNode")->trigger();
    ASSERT_TRUE(testwait::Until([&] { return QUrl(w->Browser()->LocationURL()).toLocalFile() == store + "Web/" + notes[0]; }));
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_TRUE(testwait::Until([&] { return server.requests("/art/sky.png") > skyShown && server.requests("/art/sea.png") > seaShown; }));
    EXPECT_TRUE(testwait::Until([&] { return ShownColour(w->Browser(), ".sky") == sky && ShownColour(w->Browser(), ".sea") == sea; }))
        << ShownColour(w->Browser(), ".sky").name().toStdString() << " " << ShownColour(w->Browser(), ".sea").name().toStdString();
    Grab(w, "capture-backgrounds-note");

    // The folder's report, opened in the band's browser.
    tree->setCurrentItem(web);
    organizer->findChild<QAction*>("actOpenNode")->trigger();
    ASSERT_TRUE(testwait::Until([&] { return w->Browser()->LocationURL().contains("tmprep"); }));
    const QString report = QUrl(w->Browser()->LocationURL()).toLocalFile();
    EXPECT_TRUE(Read(report).contains(title.toUtf8()));
    EXPECT_TRUE(testwait::Until([&] { return ShownColour(w->Browser(), ".sky") == sky && ShownColour(w->Browser(), ".sea") == sea; }));
    Grab(w, "capture-backgrounds-report");

    // Sent through the stub compose tool: the report attached, the folder the subject.
    organizer->findChild<QAction*>("actSend")->trigger();
    QStringList args = QString::fromUtf8(Read(g_dir->filePath("bin/args"))).split(QChar(0x1E));
    ASSERT_GT(args.size(), 1);
    args.removeLast();
    EXPECT_EQ(args[args.indexOf("--subject") + 1], "Web");
    const QString attached = args[args.indexOf("--attach") + 1];
    EXPECT_TRUE(attached.contains("tmprep"));
    EXPECT_TRUE(Read(attached).contains(title.toUtf8()));

    // The toolbar band's "Selection" on the page: a second note, and the
    // organizer's tree reloaded to show it.
    w->OpenAddress(page);
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    const RegisteredBar band = HostWindow::FindBar("{C2565A0E-1C15-4021-9BBF-5D56457D3797}");
    ASSERT_FALSE(band.clsid.isEmpty());
    ASSERT_TRUE(w->OpenBar(band.clsid, false));
    QWidget* bandWindow = w->BarWindow(band.clsid);
    ASSERT_NE(bandWindow, nullptr);
    auto* menu = bandWindow->findChild<QMenu*>("popFolders");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QAction* selection = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Selection") selection = a;
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(w->Browser()->Document()->SelectElementContents("other"));
    selection->trigger();
    ASSERT_TRUE(testwait::Until([&] {
        notes = QDir(store + "Web").entryList({"*.html"}, QDir::Files);
        return notes.size() == 2;
    })) << Read(g_dir->filePath("log/DEBUG.LOG")).toStdString();
    const QString second = notes.filter(QRegularExpression("^(?!" + QRegularExpression::escape(title) + "\\.html$)"))
                               .value(0);
    EXPECT_TRUE(Read(store + "Web/" + second).contains("Other words"));
    ASSERT_TRUE(testwait::Until([&] {
        QTreeWidgetItem* folder = tree->topLevelItemCount() == 1 ? tree->topLevelItem(0) : nullptr;
        return folder && folder->childCount() == 2;
    }));
}

}  // namespace
