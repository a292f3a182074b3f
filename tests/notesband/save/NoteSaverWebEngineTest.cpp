// The capture fixture saved from Qt WebEngine, whose serialisation the
// link and picture rewriting relies on; and an edit kept as a new note,
// looked at in it. On a virtual display, alone.
#include "tests/notesband/WebEngineTestApp.h"
#include "notesband/save/KeptNote.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/store/NoteStore.h"
#include "tests/notesband/ColourPng.h"
#include "tests/notesband/save/SaveFixture.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWebEngineSettings>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace jotband;

namespace {

class WebEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        app_ = MakeWebEngineTestApp();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

TEST(NoteSaverWebEngineTest, ACaptureBecomesANoteWithItsPicturesStored) {
    SaveFixture fx;
    WebEngineBrowser editor;
    // The page itself fetches nothing, so every request below is the save's.
    editor.Page()->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    editor.View()->resize(800, 600);
    editor.View()->show();
    editor.SetHtml("<html><body>" + fx.Page() + "</body></html>", fx.PageUrl());
    TNoteSaveFields f = fx.Fields("Trip");
    ASSERT_TRUE(SaveNote(&editor, f, fx.hooks));
    fx.CheckCapture(f);
    EXPECT_EQ(fx.server.requests("/pic.png"), 1);
    EXPECT_EQ(fx.server.requests("/stored.png"), 1);
}

// An edit kept as a new note in another folder, its note's pictures folder
// moved out of the store while the edit was open, shows every picture its
// note showed: backgrounds from another folder of the store, and pictures
// and sheets of its own reached through "./", "//" and "..", an empty
// sheet beside them. With BM_RENDER_DIR set, the kept note is written there
// as a PNG.
TEST(NoteSaverWebEngineTest, AnEditKeptAsANewNoteShowsEveryPictureItsNoteShowed) {
    SaveFixture fx;
    const QString trips = fx.store + "Trips/";
    const struct {
        const char* id;
        QColor colour;
    } shown[] = {{"shared", Qt::red}, {"table", Qt::red}, {"up", Qt::green}, {"dot", Qt::blue},
                 {"twice", Qt::yellow}, {"sheet", Qt::magenta}};
    SaveFixture::Write(fx.store + "Shared/logo.png", ColourPng(Qt::red, {60, 60}));
    SaveFixture::Write(trips + "n.files/p4.png", ColourPng(Qt::green, {60, 60}));
    SaveFixture::Write(trips + "n.files/p1.png", ColourPng(Qt::blue, {60, 60}));
    SaveFixture::Write(trips + "n.files/p3.png", ColourPng(Qt::yellow, {60, 60}));
    SaveFixture::Write(trips + "n.files/p6.png", ColourPng(Qt::magenta, {60, 60}));
    SaveFixture::Write(trips + "n.files/empty.css", "");
    SaveFixture::Write(trips + "n.files/s.css", "div, table { width: 60px; height: 60px; margin: 4px }"
                                                ".sheet { background: url(./sub/../p6.png) }");
    const QString text = "<html><head><link rel=\"stylesheet\" href=\"./n.files/s.css\">"
                         "<link rel=\"stylesheet\" href=\"n.files/empty.css\"></head><body><p>before</p>"
                         "<div id=shared style=\"background:url(../Shared/logo.png)\"></div>"
                         "<table id=table background=\"../Shared/logo.png\"><tr><td></td></tr></table>"
                         "<div id=up style=\"background:url(n.files/sub/../p4.png)\"></div>"
                         "<img id=dot src=\"n.files/./p1.png\"> <img id=twice src=\"n.files//p3.png\">"
                         "<div id=sheet class=sheet></div></body></html>";
    SaveFixture::Write(trips + "n.html", text.toUtf8());
    TNoteSaveFields f = fx.Fields("n");
    f.NewNote = false;
    f.LoadedTitle = "n";
    f.LoadedFolder = "Trips";
    f.OpenedStamp = ContentStampOf(trips + "n.html");
    f.Look = NoteLookOf(text);
    f.HTML = NoteBody(text).replace("before", "my edit");
    f.Folder = "Journeys\\Far";
    const HeldPictures held = HeldPictures::Hold(fx.store, "Trips", "n", {text});
    ASSERT_TRUE(QDir().rename(trips + "n.files", fx.dir.filePath("moved out")));
    SaveFixture::Write(trips + "n.html", "<p>theirs</p>");
    PlaceKeptNote(f, OpenedNote{"Trips", "n", f.OpenedStamp, StampOf(fx.store + "Trips")}, held, false);
    ASSERT_TRUE(SaveNote(nullptr, f, fx.hooks)) << f.Why.toStdString();
    ASSERT_EQ(f.Title, "n");
    EXPECT_EQ(fx.errors, QStringList());

    WebEngineBrowser b;
    b.View()->resize(500, 400);
    b.View()->show();
    ASSERT_TRUE(b.Navigate(QUrl::fromLocalFile(fx.store + "Journeys/Far/n.html").toString()));
    ASSERT_TRUE(b.WaitForLoad(testwait::kDeadlineMs));
    ASSERT_TRUE(testwait::Until([&] { return b.RunScript("document.readyState").toString() == "complete"; }));
    b.RunScript("window.drawn=0;(function f(){if(++window.drawn<5)requestAnimationFrame(f);})();true");
    ASSERT_TRUE(testwait::Until([&] { return b.RunScript("window.drawn").toInt() >= 5; }));
    const QRect r = b.View()->geometry();
    const QImage shot = b.View()->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(shot.save(out + "/kept-edit-in-another-folder.png"));
    }
    const qreal scale = qreal(shot.width()) / r.width();
    for (const auto& p : shown) {
        SCOPED_TRACE(p.id);
        const QVariantList centre =
            b.RunScript(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                       "return [r.x+r.width/2,r.y+r.height/2];})()")
                            .arg(p.id))
                .toList();
        ASSERT_EQ(centre.size(), 2);
        const QColor seen = shot.pixelColor(int(centre[0].toDouble() * scale), int(centre[1].toDouble() * scale));
        EXPECT_EQ(seen.name(), p.colour.name());
    }
}

}  // namespace
