// The capture fixture saved from Qt WebEngine, whose serialisation the
// link and picture rewriting relies on. On a virtual display, alone.
#include "tests/notesband/WebEngineTestApp.h"
#include "notesband/save/NoteSaver.h"
#include "tests/notesband/save/SaveFixture.h"

#include <QApplication>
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

}  // namespace
