// The capture dialog on its product editor, Qt WebEngine, on a virtual
// display: a capture of several megabytes reaches the editor whole, the
// editor page runs no scripts, text keeps its characters whatever the head's
// charset label says, and the views work on Chromium's text. With
// BM_RENDER_DIR set the dialog with a captured page is written there as PNGs.
#include "notesband/browser/NotePictures.h"
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/Registry.h"
#include "notesband/store/Options.h"
#include "notesband/capture/AddNoteDlg.h"
#include "notesband/capture/CommentsDlg.h"
#include "notesband/capture/TypeAheadComboBox.h"
#include "notesband/capture/WebEngineEditor.h"
#include "tests/WaitUntil.h"
#include "tests/notesband/WebEngineTestApp.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "tests/notesband/capture/EditRounds.h"
#include "tests/notesband/download/LoopbackHttp.h"
#include "tests/notesband/ColourPng.h"
#include "tests/notesband/OutsideNote.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <xcb/xcb.h>

#include <cstdlib>

#include <map>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << (s.size() > 300 ? s.left(300) + "..." : s).toStdString() << '"';
}
QT_END_NAMESPACE

using namespace jotband;

namespace {

class WebEngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<QTemporaryDir>();
        UseTestFolders(*dir_);
        app_ = MakeWebEngineTestApp();
        SetDefaultEditorFactory(MakeWebEngineEditor);
    }
    void TearDown() override {
        SetDefaultEditorFactory({});
        app_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QApplication> app_;
};
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

void Pump(int ms) {
    QTest::qWait(ms);
}

// The notes store the dialogs save into: a folder of the tests' own, so the
// store's journal is made and left there.
QString CaptureStore() {
    static QTemporaryDir store;
    return store.path() + "/";
}

std::unique_ptr<TfrmAddNote> Dialog(const QString& html) {
    auto d = std::make_unique<TfrmAddNote>();
    d->FFolderToStore = CaptureStore();
    d->FFolder = "Web";
    d->FBaseURL = "http://example.invalid/page";
    d->FTitle = "Capture";
    d->FHTML = html;
    d->FAddToLastNote = false;
    return d;
}

// The dialog opened on a stored note to edit it, shown.
std::unique_ptr<TfrmAddNote> EditStoredNote(std::unique_ptr<TfrmAddNote> d, const QString& root, const QString& folder,
                                            const QString& title) {
    d->FNewNote = false;
    d->FFolderToStore = root;
    d->FFolder = folder;
    d->FTitle = title;
    d->FAutoEditOnAppend = true;
    d->FShowMode = 0;
    QFile f(root + folder + "/" + title + ".html");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    d->FHTML = QString::fromUtf8(f.readAll());
    d->SendDoLoadMsg();
    d->show();
    return d;
}
// The owner the X server records for a window (WM_TRANSIENT_FOR), which a
// window manager reads to keep the window above its owner; 0 for none.
xcb_window_t TransientFor(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return 0;
    xcb_connection_t* c = x11->connection();
    const auto cookie = xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                                         XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    xcb_window_t owner = 0;
    if (reply && xcb_get_property_value_length(reply) == 4)
        owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return owner;
}

TEST(CaptureWebEngine, AThreeMegabyteCaptureReachesTheEditorWhole) {
    QString html;
    for (int i = 0; html.size() < 3 * 1024 * 1024; ++i)
        html += QStringLiteral("<p>Paragraph %1 of a long captured page, with enough words to fill a line.</p>").arg(i);
    auto d = Dialog(html);
    ASSERT_TRUE(d->DoLoad(false));
    ASSERT_TRUE(d->Document());
    // The dialog's own wait is bounded; on a busy machine the browser may
    // still be taking the page in, so it is waited for before looking.
    QString body;
    EXPECT_TRUE(testwait::Until([&] { return (body = d->Document()->BodyHtml()).size() >= html.size(); }, 100));
    EXPECT_EQ(body.size(), html.size());
    EXPECT_TRUE(body == html);
}

TEST(CaptureWebEngine, TheEditorRunsNoScriptsAndKeepsItsCharacters) {
    auto d = Dialog(QStringLiteral("<p id=x>caf\u00e9 \u20ac \u00fc</p>"
                                   "<script>document.getElementById('x').textContent='script ran';</script>"
                                   "<img src=none onerror=\"document.body.setAttribute('data-ran','1')\">"));
    ASSERT_TRUE(d->DoLoad(false));
    // The page built (its second phase is posted), then its text as the editor has it.
    EXPECT_TRUE(testwait::Until([&] { return d->FView == 1; }));
    EXPECT_EQ(d->FCharSet, "unicode");
    EXPECT_TRUE(testwait::Until([&] { return !d->Document()->BodyText().trimmed().isEmpty(); }, 20));
    EXPECT_EQ(d->Document()->BodyText().trimmed(), QStringLiteral("caf\u00e9 \u20ac \u00fc"));
    EXPECT_FALSE(d->Document()->DocumentHtml().contains("<body data-ran"));
}

TEST(CaptureWebEngine, PlainTextKeepsItsLinesAndTheTitleComesFromTheText) {
    auto d = Dialog("<p>first line</p><p>second line</p>");
    d->FTitle.clear();
    d->show();
    ASSERT_TRUE(d->DoLoad(true));
    EXPECT_TRUE(testwait::Until([&] { return !d->FTitle.isEmpty(); }));
    EXPECT_EQ(d->FTitle, "first line second line");
    d->cbView->setCurrentIndex(1);
    d->AddHtmlCode(2, false);
    d->cbView->setCurrentIndex(0);
    d->AddHtmlCode(1, false);
    const QString body = d->Document()->BodyHtml();
    EXPECT_TRUE(body.startsWith("first line")) << body.toStdString();
    EXPECT_TRUE(body.contains("<br>")) << body.toStdString();
    EXPECT_FALSE(body.contains("<p>"));
    d->hide();
}

// The toolbar band's "Clipboard" capture: the note starts empty and the
// dialog pastes the clipboard into it, shown or not, browsing or editing,
// and behind the last note when appending.
TEST(CaptureWebEngine, AClipboardCaptureIsPastedIntoTheNote) {
    QTemporaryDir store;
    QDir().mkpath(store.filePath("Web"));
    QFile last(store.filePath("Web/Last.html"));
    ASSERT_TRUE(last.open(QIODevice::WriteOnly));
    last.write("<HTML><BODY><p>last note</p></BODY></HTML>");
    last.close();
    struct Case {
        const char* name;
        bool shown, edit, appending;
    };
    const Case cases[] = {
        {"not shown", false, false, false},
        {"shown, browsing", true, false, false},
        {"shown, editing", true, true, false},
        {"appending", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* data = new QMimeData;
        data->setText("pasted words");
        data->setHtml("<p><b>pasted</b> words</p>");
        QApplication::clipboard()->setMimeData(data);
        auto d = Dialog({});
        d->FFolderToStore = store.path() + "/";
        d->FPrevTitle = "Last";
        d->FPrevFolder = "Web";
        d->FPrevBaseURL = d->FBaseURL;
        d->FAddToLastNote = c.appending;
        d->FPasteFromClipboard = true;
        d->FAutoEditOnAppend = c.edit;
        if (c.shown) d->show();
        ASSERT_TRUE(d->DoLoad(c.shown));
        EXPECT_TRUE(testwait::Until([&] { return d->Document()->BodyHtml().contains("pasted"); }, 20));
        const QString body = d->Document()->BodyHtml();
        EXPECT_TRUE(body.contains("<b>pasted</b> words")) << body.toStdString();
        EXPECT_EQ(d->Document()->DesignMode(), c.edit);
        EXPECT_EQ(d->FBrowseMode, !c.edit);
        if (c.appending) {
            EXPECT_EQ(body.count("last note"), 1) << body.toStdString();
            EXPECT_LT(body.indexOf(kCaptureMarker), body.indexOf("pasted")) << body.toStdString();
        }
        d->hide();
    }
}

// Appending saved from the plain text or the images view keeps the last
// note's HTML whole in front of the capture as that view shows it.
TEST(CaptureWebEngine, AppendingFromTheTextOrImagesViewKeepsTheLastNote) {
    const QString lastBody = "<p>old <b>bold</b></p>";
    for (int view : {2, 3}) {
        SCOPED_TRACE(view);
        QTemporaryDir store;
        QDir().mkpath(store.filePath("Web"));
        QFile last(store.filePath("Web/Last.html"));
        ASSERT_TRUE(last.open(QIODevice::WriteOnly));
        last.write(("<HTML><BODY>" + lastBody + "</BODY></HTML>").toUtf8());
        last.close();
        auto d = Dialog("<p>new text <img src=\"http://example.invalid/p.png\" alt=\"p\"></p>");
        d->FFolderToStore = store.path() + "/";
        d->FPrevTitle = "Last";
        d->FPrevFolder = "Web";
        d->FPrevBaseURL = d->FBaseURL;
        d->FAddToLastNote = true;
        d->FSaveImages = false;
        ASSERT_TRUE(d->DoLoad(false));
        ASSERT_TRUE(testwait::Until([&] { return d->FView == 1; }));
        d->cbView->setCurrentIndex(view - 1);
        d->AddHtmlCode(view, false);
        ASSERT_TRUE(d->DoSave());
        QFile saved(store.filePath("Web/Last.html"));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The saved note's lines end in CR LF, like every note with its block.
        const QString note = QString::fromUtf8(saved.readAll()).replace("\r\n", "\n");
        const QString body = note.mid(note.indexOf("<BODY>\n") + 7);
        EXPECT_TRUE(body.startsWith(lastBody + "<br>")) << body.toStdString();
        EXPECT_EQ(body.count("<p>old"), 1) << body.toStdString();
        EXPECT_TRUE(body.contains(view == 2 ? "new text" : "<table")) << body.toStdString();
        EXPECT_EQ(body.contains("<img"), view == 3) << body.toStdString();
    }
}

// A captured page in the dialog, editing on, for a look by eye.
TEST(CaptureWebEngine, TheDialogWithACapturedPageRenders) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    auto d = Dialog(QStringLiteral(
        "<h2>Self Assessment: what changes in 2001-02</h2>"
        "<p>The <b>payment on account</b> dates stay as they were: <i>31 January</i> and <i>31 July</i>. "
        "A return filed over the Internet by 31 January needs no calculation of its own.</p>"
        "<ul><li>Keep the P60 of every job.</li><li>Note each gift under Gift Aid.</li></ul>"
        "<p style=\"color:#444\">Saved while reading the page; the rest stays on the site.</p>"));
    d->FAutoEditOnAppend = true;
    d->FComments = "Ask about the second payment.";
    d->SendDoLoadMsg();
    d->show();
    EXPECT_TRUE(testwait::Until([&] { return d->FView == 1; }));
    EXPECT_FALSE(d->FBrowseMode);
    EXPECT_EQ(d->edTitle->text(), "Capture");
    EXPECT_EQ(d->cbxBaseURL->currentText(), "http://example.invalid/page");
    if (!out.isEmpty()) {
        Pump(1500);  // painted, for the picture alone
        QDir().mkpath(out);
        QScreen* screen = d->screen();
        const QRect r = d->frameGeometry();
        screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/capture-dialog.png");
        TfrmCommentsDlg comments(d.get());
        comments.memComments->setPlainText("Ask about the second payment.\n\n");
        comments.show();
        Pump(300);
        comments.grab().save(out + "/comments-dialog.png");
    }
    d->hide();
}

// Appending to the last note of the same server, browsing: the title and
// folder are the last note's and fixed, the capture follows its body.
TEST(CaptureWebEngine, TheDialogAppendingRenders) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    QTemporaryDir store;
    QDir().mkpath(store.filePath("Tax/Payments"));
    QFile note(store.filePath("Tax/Payments/Payment dates.html"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<HTML><HEAD><TITLE>Payment dates</TITLE></HEAD><BODY><h3>Payment dates</h3>"
               "<p>First note of the page, saved earlier.</p></BODY></HTML>");
    note.close();
    auto d = Dialog("<p><b>Added now:</b> the second payment on account is due by 31 July.</p>");
    d->FFolderToStore = store.path() + "/";
    d->FPrevTitle = "Payment dates";
    d->FPrevFolder = "Tax\\Payments";
    d->FPrevBaseURL = "http://www.example.invalid/other";
    d->FAddToLastNote = true;
    d->SendDoLoadMsg();
    d->show();
    EXPECT_TRUE(testwait::Until([&] { return d->FView == 1; }));
    EXPECT_TRUE(d->Appending());
    EXPECT_EQ(d->edTitle->text(), "Payment dates");
    EXPECT_FALSE(d->edTitle->isEnabled());
    EXPECT_TRUE(testwait::Until([&] { return d->Document()->BodyHtml().contains("Added now"); }, 20));
    const QString body = d->Document()->BodyHtml();
    EXPECT_EQ(body.count("First note of the page"), 1);
    EXPECT_TRUE(body.endsWith(kCaptureMarker + "<p><b>Added now:</b> the second payment on account is due by 31 July.</p>"));
    if (!out.isEmpty()) {
        Pump(1500);  // painted, for the picture alone
        QDir().mkpath(out);
        const QRect r = d->frameGeometry();
        d->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/capture-dialog-appending.png");
    }
    d->hide();
}

// The two pictures of the stored notes below, 24 pixels square, one colour each.
const QColor kGreen(0x20, 0xA0, 0x40), kBlue(0x30, 0x40, 0xD0);
void SavePictures(const QString& folder) {
    QDir().mkpath(folder);
    for (const auto& [name, colour] : {std::pair{"green.png", kGreen}, std::pair{"blue box.png", kBlue}}) {
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder + "/" + name));
    }
}

// How many pixels of the widget on screen have the colour.
int PixelsShown(QWidget* widget, const QColor& colour) {
    const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage grab = widget->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    int n = 0;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) n += grab.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

// Both pictures shown whole in the widget, within a wait.
void ExpectBothPicturesShown(QWidget* widget) {
    EXPECT_TRUE(testwait::Until(
        [&] { return PixelsShown(widget, kGreen) >= 24 * 24 && PixelsShown(widget, kBlue) >= 24 * 24; }, 50))
        << "green " << PixelsShown(widget, kGreen) << ", blue " << PixelsShown(widget, kBlue);
}

// A stored note names its pictures relative to its own folder, by their
// file names, with the separator the note's writer uses or a plain slash. Opened for editing it
// shows them as it does when opened, and a save leaves their addresses as
// they are written.
TEST(CaptureWebEngine, EditingANoteShowsItsOwnPicturesAndKeepsTheirAddresses) {
    QTemporaryDir store;
    const QString root = store.path() + "/";
    const QString file = root + "Tax/Rates.html";
    SavePictures(root + "Tax/Rates.files");
    const QByteArray images = "<img src=\"Rates.files\\green.png\" alt=\"g\"> and "
                              "<img src=\"Rates.files/blue box.png\" alt=\"b\">";
    QFile note(file);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<!-- saved from "
               "http://example.invalid/rates-->\n<HTML>\n<HEAD>\n<TITLE>Rates</TITLE><META HTTP-EQUIV=CONTENT-TYPE "
               "CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n<BASE TARGET=\"_TOP\">\n</HEAD>\n<BODY>\n<p>Rates " +
               images + "</p>\n</BODY>\n</HTML>");
    note.close();
    ASSERT_TRUE(SaveNodeToXML(file, "Rates", "Rates page", "http://example.invalid/rates",
                              QDateTime(QDate(2002, 3, 4), QTime(10, 20, 30)), ""));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray original = read.readAll();
    read.close();

    // As the organizer's Edit opens it.
    TfrmAddNote d;
    d.FNewNote = false;
    d.FFolderToStore = root;
    d.FFolder = "Tax";
    d.FTitle = "Rates";
    d.FRefTitle = "Rates page";
    d.FBaseURL = "http://example.invalid/rates";
    d.FAutoEditOnAppend = true;
    d.FShowMode = 0;
    d.FHTML = QString::fromUtf8(original);
    d.SendDoLoadMsg();
    d.show();
    ExpectBothPicturesShown(d.EditorWidget());
    EXPECT_FALSE(d.FBrowseMode);
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        const QRect r = d.frameGeometry();
        d.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/edit-note-pictures.png");
    }

    ASSERT_TRUE(d.DoSave());
    d.hide();
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray saved = read.readAll();
    const QRegularExpression img("<img[^>]*>", QRegularExpression::CaseInsensitiveOption);
    QStringList before, after;
    for (const auto& m : img.globalMatch(QString::fromUtf8(original))) before << m.captured();
    for (const auto& m : img.globalMatch(QString::fromUtf8(saved))) after << m.captured();
    EXPECT_EQ(before.size(), 2);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(saved.contains(images)) << saved.toStdString();
    // Nothing was copied again beside them.
    EXPECT_EQ(QDir(root + "Tax/Rates.files").entryList(QDir::Files), QStringList({"blue box.png", "green.png"}));
}

// A note deleted in another window while it was open for editing, the edit
// kept as a new note: the new note shows every picture the dialog showed
// (a picture, and a background as the editor writes its style back), from
// what the dialog held of them, when it is opened for editing again.
TEST(CaptureWebEngine, AnEditKeptAsANewNoteAfterADeleteShowsItsPictures) {
    QTemporaryDir store;
    const QString root = store.path() + "/";
    SavePictures(root + "Tax/Rates.files");
    const QString file = root + "Tax/Rates.html";
    QFile note(file);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<HTML><BODY><p>Rates <img src=\"Rates.files\\green.png\"> and</p>"
               "<div style=\"width: 24px; height: 24px; background-image: url('Rates.files/blue%20box.png')\"></div>"
               "</BODY></HTML>");
    note.close();
    ASSERT_TRUE(SaveNodeToXML(file, "Rates", "Rates page", "http://example.invalid/rates", QDateTime::currentDateTime(), ""));
    auto open = [&](const QString& title) { return EditStoredNote(std::make_unique<TfrmAddNote>(), root, "Tax", title); };
    auto d = open("Rates");
    ExpectBothPicturesShown(d->EditorWidget());
    ASSERT_TRUE(DeleteNoteFiles(root, root + "Tax/", "Rates.html").Deleted);
    ASSERT_FALSE(QFileInfo::exists(root + "Tax/Rates.files"));
    d->AskYesNo = [](const QString&, const QString&) { return true; };
    d->ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
    ASSERT_TRUE(d->DoSave());
    d->hide();
    EXPECT_EQ(d->FFolder, "Tax");
    EXPECT_EQ(QDir(root + "Tax/" + d->FTitle + ".files").entryList(QDir::Files), QStringList({"blue box.png", "green.png"}));
    auto kept = open(d->FTitle);
    ExpectBothPicturesShown(kept->EditorWidget());
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        QDir().mkpath(out);
        const QRect r = kept->frameGeometry();
        kept->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/edit-kept-after-delete.png");
    }
    kept->hide();
}

// A capture added to the last note shows the last note's pictures as the
// note itself shows them, a name with a blank (written "%20") among them:
// in the dialog shown at once, and in the dialog shown after a save
// without it failed. The capture's own relative addresses are its page's,
// though the editor's page lies in the note's folder.
TEST(CaptureWebEngine, AddingToTheLastNoteShowsItsPictures) {
    QTemporaryDir store;
    const QString root = store.path() + "/";
    SavePictures(root + "Tax/Rates.files");
    const QString note = root + "Tax/Rates.html";
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<HTML><HEAD><TITLE>Rates</TITLE></HEAD><BODY>\n<p>Rates <img src=\"Rates.files\\green.png\" alt=\"g\"> and "
               "<img src=\"Rates.files/blue%20box.png\" alt=\"b\"></p>\n</BODY></HTML>");
    file.close();
    for (const bool shownAtOnce : {true, false}) {
        SCOPED_TRACE(shownAtOnce ? "shown at once" : "shown after a failed save");
        auto d = Dialog(shownAtOnce ? "<p>Added now <img src=\"img/c.png\" alt=\"c\"></p>" : "<p>Added now</p>");
        d->FFolderToStore = root;
        d->FPrevTitle = "Rates";
        d->FPrevFolder = "Tax";
        d->FPrevBaseURL = d->FBaseURL;
        d->FAddToLastNote = true;
        QStringList errors;
        d->ShowError = [&](const QString& text, const QString&) { errors << text; };
        if (shownAtOnce) {
            d->SendDoLoadMsg();
            d->show();
        } else {
            // The last note cannot be written: the save fails and the dialog is shown.
            ASSERT_TRUE(QFile::setPermissions(note, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            ASSERT_TRUE(d->DoLoad(false));
            EXPECT_FALSE(d->DoSave());
            EXPECT_EQ(errors.size(), 1);
            ASSERT_TRUE(QFile::setPermissions(note, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            d->show();
        }
        ExpectBothPicturesShown(d->EditorWidget());
        EXPECT_TRUE(d->Appending());
        if (shownAtOnce) {
            QStringList sources;
            EXPECT_TRUE(d->getAllImages(sources, true));
            EXPECT_TRUE(sources.contains("http://example.invalid/img/c.png")) << sources.join(", ").toStdString();
        }
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (!out.isEmpty() && shownAtOnce) {
            QDir().mkpath(out);
            const QRect r = d->frameGeometry();
            d->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/capture-appending-pictures.png");
        }
        d->hide();
    }
}

// The pictures a note keeps at its page's address (a picture, a style's
// background) show from the page's server whenever the editor shows a
// stored note, though its page lies in the note's folder: a note opened for
// editing, and a capture added to the last note.
TEST(CaptureWebEngine, PicturesKeptAtThePagesAddressShowWhileEditing) {
    loopback::Server server([&](const loopback::Request& r) {
        if (r.path != "/art/green.png" && r.path != "/art/blue.png") return loopback::Response{404, {}, {}};
        return loopback::Response{
            200, {{"Content-Type", "image/png"}}, ColourPng(r.path == "/art/green.png" ? kGreen : kBlue, {24, 24}).toStdString()};
    });
    const QString art = QString::fromStdString(server.url("/art/"));
    const QString pictures = "<p>Rates <img src=\"" + art + "green.png\"></p><div style=\"width: 24px; height: 24px; "
                             "background: url('" + art + "blue.png')\"></div>";
    QTemporaryDir store;
    const QString root = store.path() + "/";
    const QString file = root + "Tax/Rates.html";
    QDir().mkpath(root + "Tax");
    for (const bool edit : {true, false}) {
        SCOPED_TRACE(edit ? "edited" : "added to the last note");
        QFile note(file);
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<HTML><BODY>" + (edit ? pictures.toUtf8() : QByteArray("<p>Rates</p>")) + "</BODY></HTML>");
        note.close();
        auto d = Dialog(pictures);
        d->FFolderToStore = root;
        if (edit) {
            d->FNewNote = false;
            d->FFolder = "Tax";
            d->FTitle = "Rates";
            ASSERT_TRUE(note.open(QIODevice::ReadOnly));
            d->FHTML = QString::fromUtf8(note.readAll());
            note.close();
        } else {
            d->FPrevTitle = "Rates";
            d->FPrevFolder = "Tax";
            d->FPrevBaseURL = d->FBaseURL;
            d->FAddToLastNote = true;
        }
        d->FAutoEditOnAppend = true;
        d->SendDoLoadMsg();
        d->show();
        ExpectBothPicturesShown(d->EditorWidget());
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && edit) {
            QDir().mkpath(out);
            const QRect r = d->frameGeometry();
            d->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/edit-note-remote-pictures.png");
        }
        d->hide();
    }
}

// Save hides the dialog, and the window system gives the browser the focus
// back some time later: meanwhile the progress window is owned by the
// browser's window on the X server, so a click on the browser leaves it on
// top. The dialog was made while no window was active (a menu holding the
// input): it has no parent.
TEST(CaptureWebEngine, TheSaveProgressIsOwnedByTheBrowserOnTheXServer) {
    QTemporaryDir store;
    QMainWindow browser;
    browser.resize(600, 400);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser, testwait::kDeadlineMs));
    QApplication::setActiveWindow(nullptr);
    auto d = Dialog("<p>A short note</p>");
    d->FFolderToStore = store.path() + "/";
    d->FSaveImages = false;
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get(), testwait::kDeadlineMs));
    ASSERT_TRUE(d->DoLoad(true));
    ASSERT_TRUE(testwait::Until([&] { return d->FView == 1; }));
    d->hide();
    QApplication::setActiveWindow(nullptr);
    bool seen = false;
    xcb_window_t owner = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!seen && t->isVisible() && t->windowTitle() == "Saving...") {
                seen = true;
                owner = TransientFor(t);
            }
    });
    watch.start();
    ASSERT_TRUE(d->DoSave());
    watch.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(owner, static_cast<xcb_window_t>(browser.winId()));
}

TEST(CaptureWebEngine, EditingANoteAgainAndAgainLeavesItAsItWas) {
    QTemporaryDir store;
    EditAndSaveTenTimes(store.path() + "/");
}

}  // namespace


// The editor shows what opening the note shows: its own pictures and its
// look (a STYLE element's and a linked sheet's backgrounds), and no other
// local file, whether a link in its pictures folder leads out, the folder
// is a link, or an address leads out of the store or into another note's
// pictures. A capture added to it shows its look the same way. Saved, the
// note keeps its head once.
TEST(CaptureWebEngine, TheEditorShowsWhatOpeningTheNoteShows) {
    QTemporaryDir dir;
    const QString root = dir.filePath("store") + "/", outside = dir.filePath("outside") + "/";
    ASSERT_TRUE(outside_note::MakeNotes(root, outside));
    auto widthOf = [](TfrmAddNote& d, const QString& id) {
        return static_cast<WebEngineBrowser*>(d.Editor())
            ->RunScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
            .toInt();
    };
    auto edit = [&](const QString& title) { return EditStoredNote(Dialog({}), root, "Web", title); };
    auto ownPicturesShown = [](QWidget* editor) {
        return PixelsShown(editor, outside_note::kGreen) >= 24 * 24 && PixelsShown(editor, outside_note::kBlue) >= 24 * 24 &&
               PixelsShown(editor, outside_note::kYellow) >= 24 * 24;
    };
    {
        auto d = Dialog("<p>Added now</p>");
        d->FFolderToStore = root;
        d->FPrevTitle = "Note";
        d->FPrevFolder = "Web";
        d->FPrevBaseURL = d->FBaseURL;
        d->FAddToLastNote = true;
        d->SendDoLoadMsg();
        d->show();
        QWidget* editor = d->EditorWidget();
        EXPECT_TRUE(testwait::Until([&] { return ownPicturesShown(editor); }, 50));
        EXPECT_TRUE(d->Appending());
        for (const QString& id : outside_note::kRefused) EXPECT_EQ(widthOf(*d, id), 0) << id.toStdString();
        d->hide();
    }
    {
        auto d = edit("Note");
        QWidget* editor = d->EditorWidget();
        EXPECT_TRUE(testwait::Until([&] { return ownPicturesShown(editor); }, 50));
        EXPECT_EQ(widthOf(*d, "own"), 24);
        for (const QString& id : outside_note::kRefused) EXPECT_EQ(widthOf(*d, id), 0) << id.toStdString();
        EXPECT_EQ(PixelsShown(editor, outside_note::kRed), 0);
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
            QDir().mkpath(out);
            const QRect r = d->frameGeometry();
            d->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/edit-note-look-no-outside.png");
        }
        // Saved, it names the pictures it could not keep.
        QStringList notKept;
        d->ShowPicturesNotKept = [&](const QStringList& lines) { notKept = lines; };
        ASSERT_TRUE(d->DoSave());
        d->hide();
        EXPECT_FALSE(notKept.isEmpty());
        QFile saved(root + "Web/Note.html");
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        EXPECT_EQ(text.count("<style>", Qt::CaseInsensitive), 1) << text.toStdString();
        EXPECT_EQ(text.count("look.css"), 1) << text.toStdString();
        EXPECT_EQ(text.count("<body", Qt::CaseInsensitive), 1) << text.toStdString();
    }
    {
        auto d = edit("Linked");
        EXPECT_TRUE(testwait::Until([&] { return d->FView == 1; }));
        EXPECT_TRUE(testwait::Until([&] { return static_cast<WebEngineBrowser*>(d->Editor())->RunScript("document.readyState").toString() == "complete"; }));
        EXPECT_EQ(widthOf(*d, "linked"), 0);
        d->hide();
    }
}

// A capture of a page opened from disk shows its pictures before the save
// copies them; a capture of a web page shows no local file.
TEST(CaptureWebEngine, ACaptureOfALocalPageShowsItsPictures) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("page") + "/";
    ASSERT_TRUE(outside_note::Picture(folder + "pic.png", outside_note::kGreen));
    const QString html = "<p>x <img id=a src=\"pic.png\"> <img id=b src=\"" + QUrl::fromLocalFile(folder + "pic.png").toString() + "\"></p>";
    for (const bool local : {true, false}) {
        SCOPED_TRACE(local ? "a local page" : "a web page");
        auto d = Dialog(html);
        if (local) d->FBaseURL = QUrl::fromLocalFile(folder + "page.html").toString();
        d->SendDoLoadMsg();
        d->show();
        EXPECT_TRUE(testwait::Until([&] { return d->FView == 1; }));
        auto* b = static_cast<WebEngineBrowser*>(d->Editor());
        EXPECT_TRUE(testwait::Until([&] { return b->RunScript("document.readyState").toString() == "complete"; }));
        for (const char* id : {"a", "b"})
            EXPECT_EQ(b->RunScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id)).toInt(), local ? 24 : 0) << id;
        d->hide();
    }
}

// A captured picture that picks its source (a srcset, a picture element's
// sources) is stored as the source the editor showed and picks no more, so
// the note shows its copies with the page's server stopped.
TEST(CaptureWebEngine, ACapturedPictureThatPicksItsSourceShowsWithTheServerStopped) {
    const std::map<std::string, std::pair<QColor, QSize>> pictures = {
        {"/small.png", {outside_note::kGreen, {24, 24}}},
        {"/big.png", {outside_note::kRed, {48, 48}}},
        {"/wide.png", {outside_note::kYellow, {24, 24}}},
        {"/fallback.png", {outside_note::kRed, {24, 24}}},
    };
    auto server = std::make_unique<loopback::Server>([&](const loopback::Request& r) {
        const auto found = pictures.find(r.path);
        if (found == pictures.end()) return loopback::Response{404, {}, {}};
        return loopback::Response{200,
                                  {{"Content-Type", "image/png"}, {"Cache-Control", "no-store"}},
                                  ColourPng(found->second.first, found->second.second).toStdString()};
    });
    QTemporaryDir dir;
    const QString root = dir.filePath("store") + "/";
    QDir().mkpath(root + "Web");
    auto d = Dialog("<p>Chosen <img id=\"a\" src=\"small.png\" srcset=\"small.png 1x, big.png 2x\" sizes=\"24px\"></p>"
                    "<picture><source srcset=\"wide.png\"><img id=\"b\" src=\"fallback.png\"></picture>");
    d->FFolderToStore = root;
    d->FBaseURL = QString::fromStdString(server->url("/page.html"));
    d->FTitle = "Chosen";
    d->ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
    d->SendDoLoadMsg();
    d->show();
    auto* editor = static_cast<WebEngineBrowser*>(d->Editor());
    auto width = [](WebEngineBrowser* b, const char* id) {
        return b->RunScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id)).toInt();
    };
    ASSERT_TRUE(testwait::Until([&] { return d->FView == 1 && width(editor, "a") > 0 && width(editor, "b") > 0; }, 20));
    ASSERT_TRUE(d->DoSave());
    d->hide();
    server.reset();

    const QString note = root + "Web/" + d->FTitle + ".html";
    QFile saved(note);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_FALSE(text.contains("srcset")) << text.toStdString();
    EXPECT_FALSE(text.contains("<source")) << text.toStdString();
    // Its pictures are its copies; the page's address is only where it came from.
    EXPECT_FALSE(text.mid(text.indexOf("<BODY>")).contains("127.0.0.1")) << text.toStdString();

    // Opened as the host opens a note, the server gone.
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", root);
    WebEngineBrowser viewer;
    viewer.quietPage = IsStoredPage;
    viewer.quietFiles = QuietPageShowsFile;
    viewer.View()->resize(400, 200);
    viewer.View()->show();
    ASSERT_TRUE(viewer.Navigate(QUrl::fromLocalFile(note).toString()));
    ASSERT_TRUE(viewer.WaitForLoad(testwait::kDeadlineMs));
    EXPECT_TRUE(testwait::Until([&] { return viewer.RunScript("document.readyState").toString() == "complete"; }));
    EXPECT_EQ(width(&viewer, "a"), 24);
    EXPECT_EQ(width(&viewer, "b"), 24);
    EXPECT_TRUE(testwait::Until(
        [&] { return PixelsShown(viewer.View(), outside_note::kGreen) >= 24 * 24 && PixelsShown(viewer.View(), outside_note::kYellow) >= 24 * 24; },
        50));
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(viewer.View()->grab().save(out + "/capture-srcset-server-stopped.png"));
    }
}
