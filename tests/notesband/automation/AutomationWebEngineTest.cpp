// The note dialog object of the built library, created through the
// registry in an application prepared for WebEngine (as jotband-host is):
// Show runs the dialog on the WebEngine editor. With BM_RENDER_DIR set the
// dialog is written there as a PNG.
#include "notesband/com/ComCreate.h"
#include "notesband/com/TypeLibrary.h"
#include "tests/notesband/WebEngineTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <dlfcn.h>

#include <memory>

using namespace jotband;

namespace {

// Runs the built library's note dialog inside a live Qt application and inspects it from a timer
// while the dialog holds the thread. A static initialiser hands the environment to Google Test, so
// its folders and application exist before the first test body runs. The test then registers the
// library, creates the dialog through COM and fills in its properties before the blocking Show
// call. The folder is static because the test reaches it through Dir without an environment
// object.
class WebEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        UseTestFolders(*dir_, true);
        app_ = MakeWebEngineTestApp();
    }
    // Destroys the application while the temporary folder still exists; the folder itself goes
    // with the static pointer at program exit.
    void TearDown() override { app_.reset(); }
    static QString Dir() { return dir_->path(); }

private:
    static inline std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QApplication> app_;
};
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

// Registers the built library into the test's registry, as jotband-reg does.
bool RegisterLibrary() {
    const QString path = QFileInfo(QStringLiteral(BM_BIN_DIR "/libjotband.so")).canonicalFilePath();
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call. The handle is
    // never closed, so the library stays loaded.
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) return false;
    auto reg = reinterpret_cast<HRESULT (*)()>(dlsym(h, "DllRegisterServer"));
    return reg && reg() == S_OK;
}

TEST(AutomationWebEngine, TheNoteDialogShownByTheObjectEditsOnWebEngine) {
    ASSERT_TRUE(RegisterLibrary());
    ComPtr<IJotnoteAddDlg> d = CoJotnoteAddDlg::Create();
    ASSERT_TRUE(d);
    const QString store = WebEngineEnvironment::Dir() + "/store/";
    QDir().mkpath(store + "Tax");
    d->put_ConfirmAddNote(VARIANT_TRUE);
    d->put_FolderToStore(store);
    d->put_Folder("Tax");
    d->put_Title("Payments on account");
    d->put_BaseURL("http://example.invalid/payments");
    d->put_RefTitle("Paying your tax");
    d->put_AddToLastNote(VARIANT_FALSE);
    d->put_AutoEditOnAppend(VARIANT_TRUE);
    d->put_Comments("Check the July date.");
    d->put_HTML(
        "<h2>Payments on account</h2>"
        "<p>Two payments on account fall due: <b>31 January</b> in the tax year and <b>31 July</b> after it. "
        "Each is half of the tax of the year before.</p>"
        "<ul><li>A claim to reduce them goes with form SA303.</li><li>Keep the statement of account.</li></ul>");

    bool webEngine = false;
    bool shot = false;
    QTimer watcher;
    watcher.setInterval(100);
    int ticks = 0;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // The increment is skipped while no modal window is active, so counting starts with the
        // dialog: 25 ticks of 100 ms give it about 2.5 seconds.
        if (!w || ++ticks < 25) return;  // time for the page to paint
        watcher.stop();
        webEngine = w->findChild<QWebEngineView*>() != nullptr;
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (!out.isEmpty()) {
            const QRect r = w->frameGeometry();
            shot = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/note-dialog-object.png");
        }
        w->close();  // cancels
    });
    watcher.start();
    // Show returns only after the dialog closes, so the watcher must already be running; the flags
    // it sets are read afterwards.
    ASSERT_EQ(d->Show(), S_OK);
    EXPECT_TRUE(webEngine);
    if (!qEnvironmentVariable("BM_RENDER_DIR").isEmpty()) {
        EXPECT_TRUE(shot);
    }
    // Starts as true so that the check below fails if get_Success leaves it untouched.
    VARIANT_BOOL success = VARIANT_TRUE;
    d->get_Success(&success);
    EXPECT_EQ(success, VARIANT_FALSE);
    EXPECT_FALSE(QFileInfo::exists(store + "Tax/Payments on account.html"));
}

}  // namespace
