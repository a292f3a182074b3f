// The capture dialog on the in-process document model, offscreen: how the
// views are built (with and without the last note in front), the title
// taken from the text, the same-place rule for appending, the stored
// address list and size, the save button's checks, the fields handed to the
// save, the type-ahead address box and the comments dialog.
#include "tests/notesband/ColourPng.h"
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/NotesbandTestEnv.h"
#include "tests/notesband/capture/EditRounds.h"
#include "tests/notesband/download/LoopbackHttp.h"
#include "tests/WaitUntil.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/capture/AddNoteDlg.h"
#include "notesband/capture/CommentsDlg.h"
#include "notesband/capture/TypeAheadComboBox.h"
#include "notesband/com/Registry.h"
#include "notesband/save/PicturesNotKeptBox.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/Options.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace jotband;

namespace {

const QString kLastNote = QStringLiteral("<p>old</p>");
const QString kCapture = QStringLiteral("<p>one</p><p>two</p>");

class CaptureTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        store_ = dir_.filePath("store") + "/";
        QDir().mkpath(store_ + "Music");
    }
    void WriteLastNote(const QString& title = QStringLiteral("Old note"), const QString& body = kLastNote) {
        QFile f(store_ + "Music/" + title + ".html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<HTML><HEAD><TITLE>x</TITLE></HEAD><BODY>" + body + "</BODY></HTML>").toUtf8());
    }
    // A dialog for a capture from a page of example.com, with the last note
    // (of the same server) named; its editor is the in-process model.
    std::unique_ptr<TfrmAddNote> Dialog(bool appending) {
        auto d = std::make_unique<TfrmAddNote>();
        d->FFolderToStore = store_;
        d->FFolder = QStringLiteral("Music");
        d->FBaseURL = QStringLiteral("http://www.example.com/page");
        d->FPrevBaseURL = QStringLiteral("http://example.com/other");
        d->FPrevTitle = QStringLiteral("Old note");
        d->FPrevFolder = QStringLiteral("Music");
        d->FTitle = QStringLiteral("Capture");
        d->FHTML = kCapture;
        d->FAddToLastNote = appending;
        return d;
    }
    static QString Body(TfrmAddNote& d) { return d.Document() ? d.Document()->BodyHtml() : QString(); }
    static void ShowView(TfrmAddNote& d, int v) {
        d.cbView->setCurrentIndex(v - 1);
        d.AddHtmlCode(v, false);
    }
    static void Pump() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // A question as the desktop shows it, into BM_RENDER_DIR.
    static void RenderQuestion(const QString& asked, const QString& file) {
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (out.isEmpty()) return;
        const qsizetype colon = asked.indexOf(": ");
        QMessageBox box(QMessageBox::Question, asked.left(colon), asked.mid(colon + 2), QMessageBox::Yes | QMessageBox::No);
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/" + file));
    }
    static QString Stored(const QString& name) {
        return Registry::QueryString(RegRoot::CurrentUser, TOptions::Key(), name).value_or(QStringLiteral("<none>"));
    }
    static QString ReadText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A picture of a note and how the note's text shows it.
    struct Shown {
        QString name;
        QByteArray bytes;  // what the file starts with
        enum How { Img, Style, Background, Head } how;
        qint64 size = 0;   // the file's size, when larger than its bytes (sparse beyond them)
    };
    // Pictures drawn so that a look at a note shows them, shown every way
    // the one reader reads a reference, and one of 40 MiB.
    static QList<Shown> ShownPictures() {
        auto drawn = [](const QColor& colour) { return ColourPng(colour, {120, 40}); };
        return {{"red.png", drawn(Qt::red), Shown::Img},
                {"blue sky.png", drawn(Qt::blue), Shown::Img},
                {"green.png", drawn(Qt::green), Shown::Style},
                {"tile.png", drawn(Qt::yellow), Shown::Background},
                {"head.png", drawn(Qt::cyan), Shown::Head},
                {"big.png", "BIG", Shown::Img, qint64(40) << 20}};
    }
    // The note "<folder>/<title>.html" showing pictures from its pictures
    // folder (the files written there too), as a note placed by hand may:
    // its whole text.
    QString WriteShowingNote(const QString& title, const QList<Shown>& pictures, const QString& folder = "Music") {
        const QString dir = store_ + folder + "/";
        QDir().mkpath(dir + title + ".files");
        QString head, body = "<p>before</p>";
        for (const Shown& p : pictures) {
            QFile f(dir + title + ".files/" + p.name);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(p.bytes);
            if (p.size > 0) {
                EXPECT_TRUE(f.resize(p.size));
            }
            // In a style, "/" between the parts: a "\" begins an escape there.
            const QString inStyle = PictureReference(title, p.name).replace('\\', '/');
            switch (p.how) {
            case Shown::Img: body += "<img src=\"" + PictureReference(title, p.name).toHtmlEscaped() + "\">"; break;
            case Shown::Style: body += "<div style=\"background-image: url('" + inStyle.toHtmlEscaped() + "')\">bg</div>"; break;
            case Shown::Background:
                body += "<table background=\"" + PictureReference(title, p.name).toHtmlEscaped() + "\"><tr><td>t</td></tr></table>";
                break;
            case Shown::Head: head += "<style>h1 { background: url(\"" + inStyle + "\") }</style>"; break;
            }
        }
        const QString whole = "<HTML><HEAD><TITLE>x</TITLE>" + head + "</HEAD><BODY>" + body + "</BODY></HTML>";
        QFile f(dir + title + ".html");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.toUtf8());
        return whole;
    }
    // A dialog editing that note as the organizer's Edit opens it.
    std::unique_ptr<TfrmAddNote> EditDialog(const QString& title, const QString& whole, const QString& folder = "Music") {
        auto e = std::make_unique<TfrmAddNote>();
        e->FNewNote = false;
        e->FFolderToStore = store_;
        e->FFolder = folder;
        e->FTitle = title;
        e->FHTML = whole;
        return e;
    }
    // The names of the pictures folder of title (in the store at folderPath)
    // that the one reader finds the note text refers to.
    static QStringList Referred(const QString& text, const QString& title, const QString& folderPath) {
        QStringList names;
        WithPictureRefs(text, PicturesFolder{title, folderPath + title + ".files"}, [&](const PictureRef& ref) {
            if (!names.contains(ref.Name)) names << ref.Name;
            return QString();
        });
        names.sort();
        return names;
    }
    // Whether the file at path starts with bytes and is size bytes long.
    static bool Holds(const QString& path, const QByteArray& bytes, qint64 size) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.size() == (size > 0 ? size : bytes.size()) && f.read(bytes.size()) == bytes;
    }

    QString store_;
};

TEST_F(CaptureTest, ViewsAreBuiltFromTheCaptureAndTheLastNoteKeptApart) {
    const QString marker = kCaptureMarker;
    const QString last = QStringLiteral("<p>old</p><br>") + marker;
    const QString plain = QStringLiteral("one\n<br>\n<br>two");
    struct Case {
        const char* name;
        bool appending;
        std::vector<int> views;   // shown in turn after the first build
        bool appendingOffAtEnd;   // the note mode is changed to a new note last
        QString expected;
    };
    const std::vector<Case> cases = {
        {"first build", false, {}, false, kCapture},
        {"first build appending", true, {}, false, last + kCapture},
        {"HTML to plain text", false, {2}, false, plain},
        {"plain text back to HTML", false, {2, 1}, false, plain},
        {"images only and back", false, {3, 1}, false, kCapture},
        {"plain text appending", true, {2}, false, QStringLiteral("old\n<br>\n<br>\n<br>") + marker + plain},
        {"images only and back appending", true, {3, 1}, false, last + kCapture},
        {"plain text and back appending", true, {2, 1}, false, last + plain},
        {"appending turned off", true, {}, true, kCapture},
        {"appending turned off after plain text", true, {2, 1}, true, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLastNote();
        auto d = Dialog(c.appending);
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        EXPECT_EQ(d->FView, 1);
        EXPECT_EQ(d->Appending(), c.appending);
        for (int v : c.views) ShowView(*d, v);
        if (c.appendingOffAtEnd) {
            d->FAppendChoice = false;
            d->UpdateNoteOptions();
            Pump();
        }
        EXPECT_EQ(Body(*d), c.expected);
    }
}

TEST_F(CaptureTest, EditsOfTheCaptureSurviveAViewChangeAndLeavingTheLastNote) {
    WriteLastNote();
    auto d = Dialog(true);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    // The user edits the capture behind the last note in the HTML view.
    const QString edited = Body(*d).replace(QStringLiteral("two"), QStringLiteral("three"));
    d->Document()->SetBodyHtml(edited);
    d->FAppendChoice = false;
    d->UpdateNoteOptions();
    Pump();
    EXPECT_EQ(Body(*d), QStringLiteral("<p>one</p><p>three</p>"));
    // Appending again puts the last note in front of the edited capture once.
    d->FAppendChoice = true;
    d->UpdateNoteOptions();
    Pump();
    EXPECT_EQ(Body(*d), QStringLiteral("<p>old</p><br>") + kCaptureMarker + QStringLiteral("<p>one</p><p>three</p>"));
    // With the marker edited away, the editor's whole content is the note.
    d->Document()->SetBodyHtml(QStringLiteral("<p>all mixed</p>"));
    ShowView(*d, 3);
    ShowView(*d, 1);
    EXPECT_EQ(Body(*d), QStringLiteral("<p>all mixed</p>"));
}

TEST_F(CaptureTest, ThePageHeadIsEscapedAndTheTextIsNeverDecodedUnderItsLabel) {
    auto d = Dialog(false);
    d->FTitle = QStringLiteral("a</TITLE><script>x()</script>");
    d->FBaseURL = QStringLiteral("http://example.com/?a=\"><script>");
    d->FHTML = QStringLiteral("<p>caf\u00e9 \u2013 \u00fc\u20ac</p>");
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    EXPECT_EQ(d->FCharSet, QStringLiteral("unicode"));
    const QString page = d->PageHtml(QStringLiteral("b"));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("charset=unicode\">")));
    EXPECT_TRUE(page.contains(QStringLiteral("<BASE HREF=\"http://example.com/?a=&quot;&gt;&lt;script&gt;\">")));
    EXPECT_EQ(Body(*d), QStringLiteral("<p>caf\u00e9 \u2013 \u00fc\u20ac</p>"));
    // A new note without an address has no base; an existing note's base is its folder.
    d->FBaseURL.clear();
    EXPECT_FALSE(d->PageHtml({}).contains(QStringLiteral("BASE HREF")));
    d->FNewNote = false;
    EXPECT_TRUE(d->PageHtml({}).contains(QStringLiteral("<BASE HREF=\"file://") + store_ + QStringLiteral("Music/\">")));
}

TEST_F(CaptureTest, TitlesComeFromTheText) {
    const QString fifty = QString(50, u'x');
    struct Case {
        QString text, expected;
    };
    const std::vector<Case> cases = {
        {"Short text", "Short text"},
        {fifty, fifty},
        {fifty + "yy", fifty},                                             // no blank: 50 characters
        {QString(49, u'x') + "\U0001F334yy", QString(49, u'x')},           // never half a character
        {QString(29, u'a') + " " + QString(14, u'b') + " " + QString(20, u'c'), QString(29, u'a') + " " + QString(14, u'b')},
        {QString(9, u'a') + " " + QString(60, u'b'), QString(9, u'a')},  // the blank at position 10
        {"abc " + QString(60, u'd'), "abc " + QString(46, u'd')},          // a blank before 10 does not count
        {"one   two", "one two"},
        {"first line\n\nsecond\tline", "first line second line"},
        {"a:b*c?d", "a b c d"},
        {"<b>bold</b> text", "bold text"},
        {"  ***  ", "New note"},
        {"", "New note"},
    };
    for (const Case& c : cases) EXPECT_EQ(TfrmAddNote::TitleFromText(c.text), c.expected) << c.text.toStdString();

    // A capture without a title is titled from its text; without text "New
    // note". A title given (the page's) is only cleaned, however long.
    const QString pageTitle = QStringLiteral("Self Assessment 2001-02 - notes on the supplementary pages for employment");
    const QString words = QStringLiteral("word ").repeated(60);  // 300 characters
    struct Load {
        QString given, html, expected;
    };
    const std::vector<Load> loads = {
        {"", "<p>Hello   world: a page</p>", "Hello world a page"},
        {"", "<img src=x.png>", "New note"},
        {pageTitle, "<p>text</p>", pageTitle},
        {"Rates:  <b>2001/02</b>\n", "<p>text</p>", "Rates 2001 02"},
        {" ** ", "<p>text</p>", "New note"},
        // Only a title over the store's limit (240 bytes) is cut, after a blank.
        {words, "<p>text</p>", QStringLiteral("word ").repeated(48).trimmed()},
    };
    for (const Load& c : loads) {
        SCOPED_TRACE(c.given.toStdString());
        auto d = Dialog(false);
        d->FTitle = c.given;
        d->FHTML = c.html;
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        EXPECT_EQ(d->FTitle, c.expected);
        EXPECT_EQ(d->edTitle->text(), c.expected);
        // A title shortened says so under the title box, until it is changed.
        const bool shortened = c.given == words;
        EXPECT_EQ(!d->lblTitleShortened->isHidden(), shortened);
        if (!shortened) continue;
        EXPECT_EQ(d->lblTitleShortened->text(),
                  "The title is shortened: the page's title has 299 bytes, and a note title may have at most 240.");
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
            d->show();
            QApplication::processEvents();
            QDir().mkpath(out);
            EXPECT_TRUE(d->grab().save(out + "/capture-title-shortened.png"));
        }
        QTest::keyClick(d->edTitle, Qt::Key_A);
        EXPECT_TRUE(d->lblTitleShortened->isHidden());
        d->hide();
    }
}

TEST_F(CaptureTest, AppendingFollowsTheSamePlaceRule) {
    struct Case {
        const char* url;
        const char* prev;
        int mode;
        bool newNoteOnNewSite;
        bool same, appends;
    };
    const Case cases[] = {
        {"http://www.example.com/a", "http://example.com/b", 0, true, true, true},
        {"http://WWW.Example.com/a", "https://example.com/", 0, true, true, true},
        {"http://other.com/a", "http://example.com/a", 0, true, false, false},
        {"http://example.com/a", "HTTP://EXAMPLE.COM/A", 1, true, true, true},
        {"http://example.com/a", "http://example.com/b", 1, true, false, false},
        {"http://www.example.com/a", "http://example.com/a", 1, true, false, false},
        {"http://other.com/", "http://example.com/", 0, false, false, true},
        {"http://other.com/", "http://example.com/", 1, false, false, true},
    };
    WriteLastNote();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + std::string(" / ") + c.prev);
        EXPECT_EQ(TfrmAddNote::IsSamePlace(c.url, c.prev, c.mode), c.same);
        auto d = Dialog(true);
        d->FBaseURL = c.url;
        d->FPrevBaseURL = c.prev;
        d->FForceNewNoteMode = c.mode;
        d->FForceConfirmOnNewSite = c.newNoteOnNewSite;
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        EXPECT_EQ(d->Appending(), c.appends);
        // Appending shows the last note's title and folder and fixes them.
        EXPECT_EQ(d->edTitle->text(), c.appends ? QStringLiteral("Old note") : QStringLiteral("Capture"));
        EXPECT_EQ(d->edTitle->isEnabled(), !c.appends);
        EXPECT_EQ(d->cbxFolders->isEnabled(), !c.appends);
    }
}

TEST_F(CaptureTest, ARemovedLastNoteMakesANewNoteAndIsForgotten) {
    auto d = Dialog(true);  // no file for "Old note"
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    EXPECT_FALSE(d->Appending());
    EXPECT_TRUE(d->FLastNoteHTML.isEmpty());
    EXPECT_TRUE(d->FPrevTitle.isEmpty());
    EXPECT_TRUE(d->FPrevFolder.isEmpty());
    EXPECT_EQ(Body(*d), kCapture);
    // A name that would leave the store counts as removed too.
    auto e = Dialog(true);
    e->FPrevFolder = QStringLiteral("..");
    e->UpdateCheckBoxes();
    EXPECT_TRUE(e->FPrevTitle.isEmpty());
    EXPECT_FALSE(e->Appending());
}

// The last note is read as every note is: through a link at any part of
// its way (here to another place in the store: in the note's place, the
// note's folder, a folder above it) nothing is read, and it counts as a
// removed note.
TEST_F(CaptureTest, ALastNoteReachedThroughALinkIsNotReadThrough) {
    const QString elsewhere = store_ + "Elsewhere";
    QDir().mkpath(elsewhere + "/Deep");
    QFile f(elsewhere + "/Deep/Old note.html");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HTML><BODY><p>private words</p></BODY></HTML>");
    f.close();
    const struct {
        const char* folder;
        QString link, target;
    } cases[] = {
        {"Music", store_ + "Music/Old note.html", elsewhere + "/Deep/Old note.html"},
        {"Linked", store_ + "Linked", elsewhere + "/Deep"},
        {"Above\\Deep", store_ + "Above", elsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(::symlink(QFile::encodeName(c.target).constData(), QFile::encodeName(c.link).constData()), 0);
        auto d = Dialog(true);
        d->FPrevFolder = c.folder;
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        EXPECT_FALSE(d->FLastNoteHTML.contains("private")) << d->FLastNoteHTML.toStdString();
        EXPECT_FALSE(d->Appending());
        EXPECT_FALSE(Body(*d).contains("private"));
    }
}

// A last note too large to be read whole (a note placed by hand) gets no
// capture added: the capture becomes a new note, the message says so once,
// naming the note, and nothing of the note is read.
TEST_F(CaptureTest, ALastNoteTooLargeToReadWholeIsNamedAndNotAddedTo) {
    WriteLastNote();
    QFile huge(store_ + "Music/Old note.html");
    ASSERT_TRUE(huge.resize(qint64(65) << 20));  // sparse: no disk taken
    auto d = Dialog(true);
    QStringList shown;
    d->ShowError = [&](const QString& text, const QString& caption) {
        shown << caption + ": " + text;
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (out.isEmpty()) return;
        QMessageBox box(QMessageBox::Critical, caption, text);
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/capture-last-note-too-large.png"));
    };
    const qint64 before = NoteBytesRead();
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    d->UpdateCheckBoxes();  // the note options looked at again
    EXPECT_LT(NoteBytesRead() - before, 1 << 20);
    EXPECT_EQ(shown, QStringList{"Last note: The capture cannot be added to the last note \"Old note\": it is too large "
                                 "(65 MiB; at most 64 MiB). It is saved as a new note."});
    EXPECT_FALSE(d->Appending());
    EXPECT_TRUE(d->FLastNoteHTML.isEmpty());
    EXPECT_EQ(Body(*d), kCapture);
}

// A folder named as the pictures folder in another case is another note's
// ("OLD NOTE.html"'s): its picture is taken from the note's folder as it is
// written, never from this note's pictures.
TEST_F(CaptureTest, TheLastNotesPicturesAreFoundBesideItsFile) {
    WriteLastNote(QStringLiteral("Old note"),
                  QStringLiteral("<img src=\"Old note.files\\a.png\"><img src=\"Old note.files/b.png\">"
                                 "<img src=\"OLD NOTE.files/b.png\">"));
    auto d = Dialog(true);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    const QString folder = QUrl::fromLocalFile(store_ + "Music/Old note.files/").toString(QUrl::FullyEncoded);
    const QString other = QUrl::fromLocalFile(store_ + "Music/OLD NOTE.files/").toString(QUrl::FullyEncoded);
    EXPECT_TRUE(d->FLastNoteHTML.contains("src=\"" + folder + "a.png\"")) << d->FLastNoteHTML.toStdString();
    EXPECT_TRUE(d->FLastNoteHTML.contains("src=\"" + folder + "b.png\""));
    QStringList sources;
    EXPECT_TRUE(d->getAllImages(sources, true));
    EXPECT_EQ(sources, QStringList({folder + "a.png", folder + "b.png", other + "b.png"}));
}

// A last note titled with a "#", its pictures referred to as they are
// (saved before) or as addresses ("%23"), and a picture whose name holds
// a blank: each reference is read as a browser reads it and leads the
// editor to the picture.
TEST_F(CaptureTest, TheLastNotesPicturesAreFoundWhateverTheFormOfTheirReferences) {
    WriteLastNote(QStringLiteral("C# note"),
                  QStringLiteral("<img src=\"C# note.files\\a.png\"><img src=\"C%23 note.files\\b c.png\">"));
    auto d = Dialog(true);
    d->FPrevTitle = QStringLiteral("C# note");
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    QStringList sources;
    EXPECT_TRUE(d->getAllImages(sources, true));
    ASSERT_EQ(sources.size(), 2) << d->FLastNoteHTML.toStdString();
    EXPECT_EQ(QUrl(sources[0]).toLocalFile(), store_ + "Music/C# note.files/a.png");
    EXPECT_EQ(QUrl(sources[1]).toLocalFile(), store_ + "Music/C# note.files/b c.png");
}

// Every form a picture of the last note may take leads the editor to its
// pictures folder, not to the captured page's server: a srcset, a
// background, a style's url(), each with its title's "&" written "&amp;".
TEST_F(CaptureTest, TheLastNotesPicturesInEveryFormAreFoundBesideItsFile) {
    WriteLastNote(QStringLiteral("Salt & Pepper"),
                  QStringLiteral("<img srcset=\"Salt%20&amp;%20Pepper.files/a.png 2x\">"
                                 "<table background=\"Salt &amp; Pepper.files/b.png\"><tr><td>x</td></tr></table>"
                                 "<p style=\"background:url('Salt &amp; Pepper.files/c.png')\">y</p>"));
    auto d = Dialog(true);
    d->FPrevTitle = QStringLiteral("Salt & Pepper");
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    const QString shown = DecodeCharacterReferences(d->FLastNoteHTML);
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        const QString file = store_ + "Music/Salt & Pepper.files/" + QString::fromLatin1(name);
        EXPECT_TRUE(shown.contains(FileAddress(file))) << name << "\n" << shown.toStdString();
    }
}

TEST_F(CaptureTest, TheAddressListAndTheSizeAreKept) {
    Registry::CreateKey(RegRoot::CurrentUser, TOptions::Key());
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.MRUSourceURL", "http://a/\r\nhttp://b/\r\n");
    Registry::SetDword(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.Width", 600);
    Registry::SetDword(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.Height", 400);
    // A place on no screen that exists now is not used.
    Registry::SetDword(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.Left", 50000);
    Registry::SetDword(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.Top", 50000);
    {
        auto d = Dialog(false);
        EXPECT_EQ(d->size(), QSize(600, 400));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(d->geometry())) << d->x() << "," << d->y();
        ASSERT_EQ(d->cbxBaseURL->count(), 3);
        EXPECT_EQ(d->cbxBaseURL->itemText(2), QStringLiteral("--CLEAR ALL--"));
        ASSERT_TRUE(d->DoLoad(false));
        EXPECT_EQ(d->cbxBaseURL->currentText(), d->FBaseURL);  // not in the list: typed in
        d->resize(640, 420);
        d->move(screen.topLeft() + QPoint(10, 20));
    }
    EXPECT_EQ(Stored("NoteDialog.MRUSourceURL"), QStringLiteral("http://www.example.com/page\r\nhttp://a/\r\nhttp://b/\r\n"));
    EXPECT_EQ(Registry::Query(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.Width")->dword, 640u);
    {
        auto d = Dialog(false);
        EXPECT_EQ(d->size(), QSize(640, 420));
        EXPECT_EQ(d->pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(10, 20));
        d->FBaseURL = QStringLiteral("http://a/");
        ASSERT_TRUE(d->DoLoad(false));
        EXPECT_EQ(d->cbxBaseURL->currentIndex(), 1);  // in the list: chosen
        // The clearing entry leaves the current address and the new clearing entry.
        d->cbxBaseURLClick(d->cbxBaseURL->count() - 1);
        EXPECT_EQ(d->cbxBaseURL->count(), 2);
        EXPECT_EQ(d->cbxBaseURL->itemText(1), QStringLiteral("-- CLEAR LIST --"));
        EXPECT_EQ(d->cbxBaseURL->currentText(), QStringLiteral("http://a/"));
    }
    EXPECT_EQ(Stored("NoteDialog.MRUSourceURL"), QStringLiteral("http://a/\r\n"));

    // 51 addresses and a blank line are stored as 50, the last one dropped.
    QString many;
    for (int i = 0; i < 51; ++i) many += QStringLiteral("http://h%1/\r\n").arg(i) + (i == 3 ? "  \r\n" : "");
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "NoteDialog.MRUSourceURL", many);
    {
        auto d = Dialog(false);
        d->cbxBaseURL->setCurrentIndex(0);
        const QStringList kept = d->MRUToStore();
        ASSERT_EQ(kept.size(), 50);
        EXPECT_EQ(kept.first(), QStringLiteral("http://h0/"));
        EXPECT_EQ(kept.last(), QStringLiteral("http://h49/"));
    }
}

TEST_F(CaptureTest, SaveChecksTheTitleAndCancelKeepsTheChoices) {
    auto d = Dialog(false);
    ASSERT_TRUE(d->DoLoad(false));
    QStringList shown;
    d->ShowError = [&](const QString& text, const QString& caption) { shown << caption + ": " + text; };
    d->edTitle->setText("   ");
    d->actSaveExecute();
    d->edTitle->setText("a/b");
    d->actSaveExecute();
    // A title that leaves nothing would be saved under another name.
    d->edTitle->setText("..");
    d->actSaveExecute();
    d->edTitle->setText("&&");
    d->actSaveExecute();
    // The store's one title limit, told as such.
    d->edTitle->setText(QString(kMaxTitleBytes + 1, u'x'));
    d->actSaveExecute();
    EXPECT_EQ(shown, QStringList({"No title: Please, enter note title!",
                                  "Incorrect title: Please, change note title! Entered title can not be used.",
                                  "Incorrect title: Please, change note title! Entered title can not be used: a name cannot be "
                                  "made of dots alone (\".\" and \"..\" name a folder itself and the one above it).",
                                  "Incorrect title: Please, change note title! Entered title can not be used: nothing is left of "
                                  "it once the characters a name cannot hold are taken out.",
                                  "Title too long: Please, change note title! The title is too long: 241 bytes, at most 240."}));
    EXPECT_EQ(d->result(), QDialog::Rejected);
    d->edTitle->setText("Fine");
    d->actSaveExecute();
    EXPECT_EQ(d->result(), QDialog::Accepted);

    auto c = Dialog(true);
    ASSERT_TRUE(c->DoLoad(false));
    c->FAppendChoice = false;
    c->FNewNoteModeChoice = 1;
    c->cbConfirm->setChecked(false);
    c->btnCancelClick();
    EXPECT_TRUE(c->FCancelled);
    EXPECT_FALSE(c->FConfirmAddNote);
    EXPECT_FALSE(c->FAddToLastNote);
    EXPECT_EQ(c->FForceNewNoteMode, 1);
    EXPECT_EQ(c->result(), QDialog::Rejected);
}

TEST_F(CaptureTest, SaveGetsTheDialogsFieldsAndGivesBackWhatItWrote) {
    WriteLastNote();
    auto d = Dialog(true);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    d->cbConfirm->setChecked(false);
    TNoteSaveFields seen;
    Browser* editor = nullptr;
    d->Saver = [&](Browser* b, TNoteSaveFields& f, const TNoteSaveHooks& hooks) {
        editor = b;
        seen = f;
        EXPECT_FALSE(hooks.formVisible());
        hooks.setStatus("Saving", true);
        f.Title = "Old note";
        f.WasAdded = true;
        f.PrevTitle = "Old note";
        f.HTML = "<p>written</p>";
        return true;
    };
    EXPECT_TRUE(d->DoSave());
    EXPECT_EQ(editor, d->Editor());
    EXPECT_EQ(seen.FolderToStore, store_);
    EXPECT_EQ(seen.Folder, "Music");
    EXPECT_EQ(seen.TitleText, "Old note");  // the title box while appending
    EXPECT_EQ(seen.AddressText, "http://www.example.com/page");
    EXPECT_TRUE(seen.AddToLastNote);
    EXPECT_EQ(seen.LastNoteHTML, "<p>old</p><BR>");
    EXPECT_EQ(seen.LoadedTitle, "Capture");
    EXPECT_FALSE(seen.ConfirmChecked);
    EXPECT_EQ(seen.CharSet, "unicode");
    // The capture follows the last note after the marker, which the save takes out.
    EXPECT_EQ(seen.HTML, "<p>old</p><BR>" + kCaptureMarker + kCapture);
    EXPECT_TRUE(seen.OpenedStamp.has_value());
    EXPECT_EQ(d->FTitle, "Old note");
    EXPECT_TRUE(d->FWasAdded);
    EXPECT_EQ(d->FHTML, "<p>written</p>");
    EXPECT_EQ(d->lblStatus->text(), "Saving");

    // A save that writes nothing leaves the dialog's fields as they were.
    auto e = Dialog(false);
    ASSERT_TRUE(e->DoLoad(false));
    e->Saver = [](Browser*, TNoteSaveFields&, const TNoteSaveHooks&) { return false; };
    EXPECT_FALSE(e->DoSave());
    EXPECT_EQ(e->FTitle, "Capture");
    EXPECT_EQ(e->FPrevTitle, "Old note");
    EXPECT_EQ(e->FBaseURL, "http://www.example.com/page");
}

// The progress window of a save stays above the window on screen, which
// owns it for the window system: the dialog while it is shown, else the
// browser window. The dialog may have been made while no window was active
// (a menu holding the input, a drop from another program), and after Save
// has hidden it the window system gives the browser the focus back only
// some time later.
TEST_F(CaptureTest, TheSaveProgressIsOwnedByTheWindowOnScreen) {
    QMainWindow browser;
    browser.resize(500, 300);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser, testwait::kDeadlineMs));
    enum Shown { NeverShown, HiddenBySave, OnScreen };
    const struct {
        const char* name;
        Shown dialog;
    } cases[] = {{"never shown", NeverShown}, {"hidden by Save", HiddenBySave}, {"on screen", OnScreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(nullptr);
        auto d = Dialog(false);
        d->FPrevTitle.clear();
        d->FPrevFolder.clear();
        d->FTitle = QString::fromLatin1(c.name);
        if (c.dialog != NeverShown) {
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get(), testwait::kDeadlineMs));
        }
        ASSERT_TRUE(d->DoLoad(c.dialog != NeverShown));
        Pump();
        if (c.dialog == HiddenBySave) {
            d->hide();
            QApplication::setActiveWindow(nullptr);
        }
        bool seen = false;
        QWindow* owner = nullptr;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!seen && t->isVisible() && t->windowTitle() == "Saving..." && t->windowHandle()) {
                    seen = true;
                    owner = t->windowHandle()->transientParent();
                }
        });
        watch.start();
        ASSERT_TRUE(d->DoSave());
        watch.stop();
        ASSERT_TRUE(seen);
        EXPECT_EQ(owner, c.dialog == OnScreen ? d->windowHandle() : browser.windowHandle());
        d->hide();
    }
}

// The dialog and the store's own saving together: a new capture becomes a
// note file, and the next capture from the same server is appended to that
// file in its folder, whatever folder the caller named.
TEST_F(CaptureTest, CapturesAreSavedAndAppendedInTheStore) {
    auto d = Dialog(false);
    d->FPrevTitle.clear();
    d->FPrevFolder.clear();
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    ASSERT_TRUE(d->DoSave());
    EXPECT_EQ(d->FTitle, "Capture");
    EXPECT_EQ(d->FPrevTitle, "Capture");
    EXPECT_EQ(d->FPrevFolder, "Music");
    QFile first(store_ + "Music/Capture.html");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(first.readAll());
    first.close();
    EXPECT_TRUE(written.contains("<p>one</p>")) << written.toStdString();

    auto e = Dialog(true);
    e->FFolder = QStringLiteral("Elsewhere");
    e->FPrevTitle = d->FPrevTitle;
    e->FPrevFolder = d->FPrevFolder;
    e->FHTML = QStringLiteral("<p>three</p>");
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    ASSERT_TRUE(e->DoSave());
    EXPECT_TRUE(e->FWasAdded);
    EXPECT_EQ(e->FFolder, "Music");
    EXPECT_FALSE(QFileInfo::exists(store_ + "Elsewhere/Capture.html"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString appended = QString::fromUtf8(first.readAll());
    EXPECT_EQ(appended.count("<p>one</p>"), 1) << appended.toStdString();
    EXPECT_TRUE(appended.indexOf("<p>one</p>") < appended.indexOf("<p>three</p>")) << appended.toStdString();
}

// Appending, whatever view is shown when the note is saved: the last note's
// body once, whole, followed by the capture as that view shows it.
TEST_F(CaptureTest, AnAppendedNoteKeepsTheLastNoteWholeInEveryView) {
    const QString lastBody = QStringLiteral("<p>old <a href=\"http://example.com/a\">link</a></p><ul><li>kept</li></ul>");
    const QString picture = QStringLiteral("<img src=\"http://example.com/p.png\" alt=\"p\">");
    struct Case {
        int view;  // the view shown last: 0 the first build only
        QStringList capture;  // what follows the last note, in this order
        QStringList absent;   // what the capture as shown leaves out
    };
    const Case cases[] = {
        {0, {"<p>one</p>", "<p>two " + picture + "</p>"}, {}},
        {1, {"<p>one</p>", "<p>two " + picture + "</p>"}, {}},
        {2, {"one", "<br>", "two"}, {"<p>one</p>", "<img"}},
        {3, {"<table cellspacing", picture, "</table>"}, {"one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        WriteLastNote(QStringLiteral("Old note"), lastBody);
        auto d = Dialog(true);
        d->FHTML = QStringLiteral("<p>one</p><p>two ") + picture + QStringLiteral("</p>");
        d->FSaveImages = false;
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        if (c.view > 0) ShowView(*d, c.view);
        ASSERT_TRUE(d->DoSave());
        EXPECT_TRUE(d->FWasAdded);
        QFile f(store_ + "Music/Old note.html");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The saved note's lines end in CR LF, like every note with its block.
        const QString note = QString::fromUtf8(f.readAll()).replace("\r\n", "\n");
        const QString body = note.mid(note.indexOf("<BODY>\n") + 7);
        EXPECT_TRUE(body.startsWith(lastBody + "<br>")) << body.toStdString();
        EXPECT_EQ(body.count("<p>old"), 1) << body.toStdString();
        qsizetype at = lastBody.size();
        for (const QString& part : c.capture) {
            const qsizetype next = body.indexOf(part, at, Qt::CaseInsensitive);  // as the editor writes tags
            EXPECT_GE(next, at) << part.toStdString() << "\n" << body.toStdString();
            if (next >= at) at = next + part.size();
        }
        for (const QString& part : c.absent) EXPECT_FALSE(body.mid(lastBody.size()).contains(part)) << body.toStdString();
    }
}

TEST_F(CaptureTest, EditingIsSwitchedOnAndOffWithTheBars) {
    auto d = Dialog(false);
    d->FAutoEditOnAppend = true;
    d->show();
    ASSERT_TRUE(d->DoLoad(true));
    Pump();
    EXPECT_FALSE(d->FBrowseMode);
    EXPECT_TRUE(d->Document()->DesignMode());
    EXPECT_TRUE(d->tbarMain->isVisible());
    EXPECT_TRUE(d->tbarFormat->isVisible());
    EXPECT_TRUE(d->actBold->isEnabled());
    d->SetBrowseMode(true);
    EXPECT_FALSE(d->Document()->DesignMode());
    EXPECT_FALSE(d->tbarMain->isVisible());
    EXPECT_FALSE(d->tbarFormat->isVisible());
    EXPECT_FALSE(d->actBold->isEnabled());
    EXPECT_TRUE(d->GetProprty("Bold").isEmpty());  // browsing answers nothing
    // A view written while editing stays editable.
    d->SetBrowseMode(false);
    ShowView(*d, 2);
    EXPECT_TRUE(d->Document()->DesignMode());
    d->hide();
}

TEST_F(CaptureTest, TheAddressBoxCompletesWhatIsTyped) {
    struct Case {
        const char* name;
        std::vector<std::variant<const char*, Qt::Key>> keys;
        QString text, selected;
    };
    const std::vector<Case> cases = {
        {"completes", {"http://example.c"}, "http://example.com/page", "om/page"},
        {"ignores case", {"HTTP://EXAMPLE.O"}, "http://example.org/", "rg/"},
        {"first entry wins", {"http://example."}, "http://example.com/page", "com/page"},
        {"nothing matches", {"zzz"}, "zzz", ""},
        {"typing on replaces the proposal", {"http://example.c", "x"}, "http://example.cx", ""},
        {"backspace does not complete", {"http://example.c", Qt::Key_Backspace}, "http://example.c", ""},
        {"delete does not complete", {"ftp", Qt::Key_Delete}, "ftp", ""},
        {"typing after backspace completes again", {"http://example.c", Qt::Key_Backspace, "o"}, "http://example.com/page", "m/page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTypeAheadComboBox box;
        box.addItems({"http://example.com/page", "http://example.org/", "ftp://files.example/"});
        box.setCurrentIndex(-1);
        box.show();
        for (const auto& k : c.keys) {
            if (std::holds_alternative<const char*>(k)) QTest::keyClicks(&box, std::get<const char*>(k));
            else QTest::keyClick(&box, std::get<Qt::Key>(k));
        }
        EXPECT_EQ(box.currentText(), c.text);
        EXPECT_EQ(box.lineEdit()->selectedText(), c.selected);
    }
}

TEST_F(CaptureTest, CommentsAreShownWithoutTrailingBlankLines) {
    EXPECT_EQ(WithoutTrailingBlankLines("a\n\nb\n  \n\t\n"), "a\n\nb");
    EXPECT_EQ(WithoutTrailingBlankLines("\n\n"), "");
    EXPECT_EQ(WithoutTrailingBlankLines("a"), "a");

    auto d = Dialog(false);
    d->FComments = "first\n\nsecond\n \n";
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), "Comments");
        auto* memo = dlg->findChild<QPlainTextEdit*>("memComments");
        EXPECT_EQ(memo->toPlainText(), "first\n\nsecond");
        memo->appendPlainText("third");
        dlg->reject();  // closed any way, the text is taken back
    });
    d->actCommentsExecute();
    EXPECT_EQ(d->FComments, "first\n\nsecond\nthird");
}

// Whatever path shows a stored note in the editor, the editor's page lies
// in that note's folder, where a browser lets it show the note's pictures:
// a note being edited, the last note a capture is added to (also once the
// note mode is changed to it); a capture alone is shown on a blank page.
// A capture added to the last note shows its pictures from its page, though
// the editor's page lies in the note's folder: a relative address is the
// page's, one naming a folder like the note's pictures folder too; the
// last note's own pictures are found beside it.
TEST_F(CaptureTest, ACapturesRelativePicturesAreItsPagesWhenAddedToTheLastNote) {
    WriteLastNote(QStringLiteral("Old note"), QStringLiteral("<img src=\"Old note.files\\a.png\">"));
    auto d = Dialog(true);
    d->FHTML = QStringLiteral("<p><img src=\"img/b.png\"><img src=\"Old note.files/c.png\"><img src=\"/d.png\"></p>");
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    ASSERT_TRUE(d->Appending());
    QStringList sources;
    EXPECT_TRUE(d->getAllImages(sources, true));
    EXPECT_EQ(sources, QStringList({QUrl::fromLocalFile(store_ + "Music/Old note.files/").toString(QUrl::FullyEncoded) + "a.png",
                                    "http://www.example.com/img/b.png", "http://www.example.com/Old%20note.files/c.png",
                                    "http://www.example.com/d.png"}));
}

TEST_F(CaptureTest, TheEditorsPageLiesWhereTheStoredNoteItShowsLies) {
    WriteLastNote();
    const QString music = QUrl::fromLocalFile(store_ + "Music/").toString(QUrl::FullyEncoded);
    auto d = Dialog(false);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    EXPECT_EQ(d->Editor()->LocationURL(), "about:blank");
    d->FAppendChoice = true;
    d->UpdateNoteOptions();
    Pump();
    ASSERT_TRUE(d->Appending());
    EXPECT_EQ(d->Editor()->LocationURL(), music);
    d->FAppendChoice = false;
    d->UpdateNoteOptions();
    Pump();
    EXPECT_EQ(d->Editor()->LocationURL(), "about:blank");

    auto a = Dialog(true);
    ASSERT_TRUE(a->DoLoad(false));
    Pump();
    EXPECT_EQ(a->Editor()->LocationURL(), music);
    ShowView(*a, 3);
    EXPECT_EQ(a->Editor()->LocationURL(), music);

    auto e = Dialog(false);
    e->FNewNote = false;
    e->FFolder = "Music";
    e->FTitle = "Old note";
    e->FHTML = kLastNote;
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    EXPECT_EQ(e->Editor()->LocationURL(), music);
}

// An edited note is shown from the folder it lies in, also once another
// folder is chosen for it (where it is to go when saved) and the view is
// built again: its pictures stay in view.
TEST_F(CaptureTest, AnEditedNoteIsShownFromItsOwnFolderWhicheverFolderIsChosen) {
    WriteLastNote();
    const QString music = QUrl::fromLocalFile(store_ + "Music/").toString(QUrl::FullyEncoded);
    auto e = Dialog(false);
    e->FNewNote = false;
    e->FTitle = "Old note";
    e->FHTML = "<p>old <img src=\"Old note.files/a.png\"></p>";
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    e->FFolder = "Work";  // as the folders dialog leaves it
    for (const int view : {3, 1}) {
        SCOPED_TRACE(view);
        ShowView(*e, view);
        Pump();
        EXPECT_EQ(e->Editor()->LocationURL(), music);
        // The address its pictures are taken from.
        const QString page = e->Document()->DocumentHtml();
        EXPECT_TRUE(page.contains("href=\"" + music + "\"", Qt::CaseInsensitive)) << page.toStdString();
    }
}

// A picture whose address holds "%20" is stored once, under its decoded
// name, and stays the one copy however often captures are added to its
// note and however the note is edited after: a note's own pictures are
// recognised as its own on every path.
TEST_F(CaptureTest, ANotesOwnPicturesAreNeverCopiedAgain) {
    loopback::Server site([](const loopback::Request& r) {
        loopback::Response out;
        out.body = r.path == "/tour%20blue.png" ? "BLUE" : "none";
        if (r.path != "/tour%20blue.png") out.status = 404;
        return out;
    });
    const QString page = QString::fromStdString(site.url("/page"));
    const QString capture = "<p>seen</p><img src=\"" + QString::fromStdString(site.url("/tour%20blue.png")) + "\" alt=\"t\">";
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        auto d = Dialog(n > 0);
        d->FBaseURL = page;
        d->FPrevBaseURL = page;
        d->FPrevTitle = n > 0 ? "Tour" : "";
        d->FTitle = "Tour";
        d->FHTML = capture;
        d->ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
        ASSERT_TRUE(d->DoLoad(false));
        Pump();
        EXPECT_EQ(d->Appending(), n > 0);
        ASSERT_TRUE(d->DoSave());
        EXPECT_EQ(d->FTitle, "Tour");
        EXPECT_EQ(QDir(store_ + "Music/Tour.files").entryList(QDir::Files), QStringList{"tour blue.png"});
    }
    QFile note(store_ + "Music/Tour.html");
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(note.readAll());
    note.close();
    EXPECT_EQ(text.count("src=\"Tour.files\\tour blue.png\""), 3) << text.toStdString();

    TfrmAddNote e;
    e.FNewNote = false;
    e.FFolderToStore = store_;
    e.FFolder = "Music";
    e.FTitle = "Tour";
    e.FBaseURL = page;
    e.FHTML = text;
    e.ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
    ASSERT_TRUE(e.DoLoad(false));
    ASSERT_TRUE(e.DoSave());
    EXPECT_EQ(QDir(store_ + "Music/Tour.files").entryList(QDir::Files), QStringList{"tour blue.png"});
    // Fetched once by each capture, to tell it is the picture stored under
    // that name already; never by the edit.
    EXPECT_EQ(site.requests("/tour%20blue.png"), 3);
}

// A note whose name was placed by hand holds characters a typed title may
// not ("&", "%", "["): edited with its title left as it was, it keeps that
// very name (and its pictures), in its folder and when it goes to another.
TEST_F(CaptureTest, AnEditThatLeavesTheTitleAsItWasKeepsTheNotesName) {
    QDir().mkpath(store_ + "Work");
    for (const QString& name : {QStringLiteral("R&D #1 50% café Zürich-1"), QStringLiteral("Plan [draft]")}) {
        for (const QString& folder : {QStringLiteral("Music"), QStringLiteral("Work")}) {
            SCOPED_TRACE((name + " to " + folder).toStdString());
            QDir(store_ + "Music").removeRecursively();
            QDir(store_ + "Work").removeRecursively();
            QDir().mkpath(store_ + "Work");
            QDir().mkpath(store_ + "Music/" + name + ".files");
            QFile picture(store_ + "Music/" + name + ".files/pic.png");
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write("PIC");
            picture.close();
            const QString reference = PictureReference(name, "pic.png").toHtmlEscaped();
            WriteLastNote(name, "<p>before</p><img src=\"" + reference + "\">");
            QFile stored(store_ + "Music/" + name + ".html");
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
            const QString whole = QString::fromUtf8(stored.readAll());
            stored.close();
            TfrmAddNote e;
            e.FNewNote = false;
            e.FFolderToStore = store_;
            e.FFolder = "Music";
            e.FTitle = name;
            e.FHTML = whole;
            e.ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
            e.ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
            ASSERT_TRUE(e.DoLoad(false));
            Pump();
            EXPECT_EQ(e.edTitle->text(), name);
            e.Document()->SetBodyHtml(e.Document()->BodyHtml().replace("before", "after"));
            e.FFolder = folder;  // as the folders dialog leaves it
            e.actSaveExecute();
            EXPECT_EQ(e.result(), QDialog::Accepted);
            ASSERT_TRUE(e.DoSave());
            EXPECT_EQ(e.FTitle, name);
            const QStringList notes = QDir(store_ + folder).entryList({"*.html"}, QDir::Files);
            EXPECT_EQ(notes, QStringList{name + ".html"});
            EXPECT_EQ(QDir(store_ + folder + "/" + name + ".files").entryList(QDir::Files), QStringList{"pic.png"});
            QFile saved(store_ + folder + "/" + name + ".html");
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(saved.readAll());
            EXPECT_TRUE(text.contains("after")) << text.toStdString();
            EXPECT_TRUE(text.contains(reference)) << text.toStdString();
        }
    }
}

TEST_F(CaptureTest, EditingANoteAgainAndAgainLeavesItAsItWas) { EditAndSaveTenTimes(store_); }

// The stored note a dialog writes onto changed or went while it was open:
// the save writes nothing over it and makes nothing in its place, tells what
// became of it and offers to keep the note as a new one. No brings the
// dialog back with what it holds (and the same question at the next Save);
// Yes saves it as a note of its own. An edit keeps all it holds; a capture
// to be added to the last note keeps the capture alone.
TEST_F(CaptureTest, ANoteChangedOrGoneMeanwhileIsKeptAsANewNoteOnlyWhenTheUserSays) {
    const QString music = store_ + "Music/";
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // An edit, the note changed by another window meanwhile.
    WriteLastNote("Trip", "<p>old trip</p>");
    auto e = Dialog(false);
    e->FNewNote = false;
    e->FTitle = "Trip";
    e->FHTML = read(music + "Trip.html");  // the whole note, as the organizer gives it
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    ASSERT_TRUE(e->FOpenedStamp.has_value());
    e->Document()->SetBodyHtml("<p>my edit</p>");
    WriteLastNote("Trip", "<p>the other window's</p>");
    QStringList asked;
    bool yes = false;
    e->AskYesNo = [&](const QString& text, const QString& caption) {
        asked << caption + ": " + text;
        return yes;
    };
    e->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    const QString question = "Note changed: The note \"Trip\" was changed after it was opened for editing (saved from another "
                             "window, or a capture was added to it meanwhile). Your edit was not saved over it.\n\nKeep your "
                             "edit as a new note?";
    for (int no = 0; no < 2; ++no) {
        EXPECT_FALSE(e->DoSave());
        EXPECT_TRUE(e->FNoteChangedKept);
        EXPECT_EQ(asked.size(), no + 1);
        EXPECT_EQ(asked.value(no), question);
        EXPECT_EQ(Body(*e), "<p>my edit</p>");
        EXPECT_TRUE(read(music + "Trip.html").contains("the other window's"));
    }
    RenderQuestion(asked.last(), "edit-note-changed-keep-as-new.png");
    yes = true;
    ASSERT_TRUE(e->DoSave());
    EXPECT_FALSE(e->FNoteChangedKept);
    EXPECT_EQ(e->FTitle, "Trip-1");
    EXPECT_TRUE(read(music + "Trip-1.html").contains("<p>my edit</p>"));
    EXPECT_TRUE(read(music + "Trip.html").contains("the other window's"));

    // An edit whose note was moved to another folder meanwhile: found there.
    auto m = Dialog(false);
    m->FNewNote = false;
    m->FTitle = "Trip";
    m->FHTML = read(music + "Trip.html");
    ASSERT_TRUE(m->DoLoad(false));
    Pump();
    QDir().mkpath(store_ + "Work");
    ASSERT_TRUE(MoveNoteFiles(store_, music, "Trip.html", store_ + "Work/").Moved);
    asked.clear();
    m->AskYesNo = [&](const QString& text, const QString& caption) {
        asked << caption + ": " + text;
        return false;
    };
    EXPECT_FALSE(m->DoSave());
    EXPECT_EQ(asked, QStringList({"Note changed: The note \"Trip\" was moved to the folder \"Work\" after it was opened for "
                                  "editing. Your edit was not saved, and nothing was made in its old place.\n\nKeep your edit "
                                  "as a new note?"}));
    RenderQuestion(asked.last(), "edit-note-moved-keep-as-new.png");
    EXPECT_FALSE(QFileInfo::exists(music + "Trip.html"));

    // A capture for the last note, which was deleted meanwhile.
    WriteLastNote();
    auto d = Dialog(true);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    ASSERT_TRUE(d->Appending());
    ASSERT_TRUE(QFile::remove(music + "Old note.html"));
    asked.clear();
    d->AskYesNo = [&](const QString& text, const QString& caption) {
        asked << caption + ": " + text;
        return true;
    };
    d->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    ASSERT_TRUE(d->DoSave());
    EXPECT_EQ(asked, QStringList({"Note changed: The note \"Old note\" is no longer in the folder \"Music\", and the notes "
                                  "store holds it nowhere else: it was deleted after the capture was opened (or moved and "
                                  "given another title). The capture was not added to it.\n\nKeep the capture as a new "
                                  "note?"}));
    RenderQuestion(asked.last(), "capture-last-note-deleted-keep-as-new.png");
    EXPECT_EQ(d->FTitle, "Old note");
    const QString kept = read(music + "Old note.html");
    EXPECT_TRUE(kept.contains(kCapture)) << kept.toStdString();
    EXPECT_FALSE(kept.contains(kLastNote)) << kept.toStdString();
}

// An edit whose note changed or went meanwhile (added to, rewritten in
// place, moved by a drag or by hand, renamed through the other window's
// Edit or by hand, its folder renamed, deleted, removed by hand), kept as a
// new note: it keeps every picture it shows (its pictures, backgrounds and
// style sheets, one of 40 MiB too) in a pictures folder of its own, taken
// from what the dialog holds or from where the note is now, and never
// refers to another note's pictures; no picture is named as not kept. It
// goes beside the note as it is now, in a folder a note can go into (beside
// a folder named as pictures folders are), else into the folder it was
// opened from wherever that went, and a folder gone is never made again.
TEST_F(CaptureTest, AnEditKeptAsANewNoteKeepsItsPicturesAndMakesNoFolderAgain) {
    const QString music = store_ + "Music/";
    auto moveByHand = [&](const QString& to, bool withPictures) {
        QDir().mkpath(store_ + to);
        ASSERT_TRUE(QFile::rename(music + "Move me.html", store_ + to + "/Move me.html"));
        if (withPictures) {
            ASSERT_TRUE(QDir().rename(music + "Move me.files", store_ + to + "/Move me.files"));
        }
    };
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        QString kept;  // folder and title of the note kept; empty: not kept
    };
    const Case cases[] = {
        {"added to (written anew beside its pictures)",
         [&] {
             QFile f(music + "Move me.html");
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             ASSERT_TRUE(SaveFileAtomically(music + "Move me.html", f.readAll().replace("</BODY>", "<p>added</p></BODY>")));
         },
         "Music/Move me-1"},
        {"rewritten in place",
         [&] {
             QFile f(music + "Move me.html");
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const QByteArray text = f.readAll().replace("before", "theirs");
             ASSERT_TRUE(f.seek(0));
             ASSERT_EQ(f.write(text), text.size());
         },
         "Music/Move me-1"},
        {"moved to another folder",
         [&] {
             QDir().mkpath(store_ + "Journeys");
             ASSERT_TRUE(MoveNoteFiles(store_, music, "Move me.html", store_ + "Journeys/").Moved);
         },
         "Journeys/Move me-1"},
        {"renamed through the other window's Edit",
         [&] {
             NoteMoveOptions retitle;
             retitle.Title = "Renamed";
             retitle.Text = [&](const QString&) {
                 QFile f(music + "Move me.html");
                 return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
             };
             ASSERT_TRUE(MoveNoteFiles(store_, music, "Move me.html", music, retitle).Moved);
         },
         "Music/Move me"},
        {"its folder renamed",
         [&] { ASSERT_TRUE(MoveStoreFolder(store_, store_ + "Music", store_ + "Journeys", nullptr)); }, "Journeys/Move me-1"},
        {"renamed by hand",
         [&] {
             ASSERT_TRUE(QFile::rename(music + "Move me.html", music + "Handy.html"));
             ASSERT_TRUE(QDir().rename(music + "Move me.files", music + "Handy.files"));
         },
         "Music/Move me"},
        {"moved by hand into another note's pictures folder",
         [&] {
             WriteLastNote("C", "<p>c</p>");
             moveByHand("Music/C.files", false);
         },
         "Music/Move me-1"},
        {"moved by hand with its pictures into a user's folder named as pictures folders are",
         [&] { moveByHand("Journeys/Old.files/Sub", true); }, "Journeys/Move me"},
        {"moved by hand into a folder at the top named as pictures folders are",
         [&] { moveByHand("Top.files", false); }, "Music/Move me-1"},
        {"deleted", [&] { ASSERT_TRUE(DeleteNoteFiles(store_, music, "Move me.html").Deleted); }, "Music/Move me"},
        {"removed by hand with its pictures",
         [&] {
             ASSERT_TRUE(QFile::remove(music + "Move me.html"));
             ASSERT_TRUE(QDir(music + "Move me.files").removeRecursively());
         },
         "Music/Move me"},
        {"deleted, then its folder renamed",
         [&] {
             ASSERT_TRUE(DeleteNoteFiles(store_, music, "Move me.html").Deleted);
             ASSERT_TRUE(MoveStoreFolder(store_, store_ + "Music", store_ + "Journeys", nullptr));
         },
         "Journeys/Move me"},
        {"deleted with its folder",
         [&] {
             QStringList problems;
             ASSERT_TRUE(DoDeleteFolder(false, store_, "Music", {}, &problems)) << problems.join('\n').toStdString();
         },
         ""},
    };
    const QList<Shown> pictures = ShownPictures();
    QStringList names;
    for (const Shown& p : pictures) names << p.name;
    names.sort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"Music", "Journeys", "Top.files"}) QDir(store_ + folder).removeRecursively();
        const QString whole = WriteShowingNote("Move me", pictures);
        auto e = EditDialog("Move me", whole);
        QStringList told;
        e->ShowError = [&](const QString& text, const QString&) { told << text; };
        e->ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
        QString asked;
        e->AskYesNo = [&](const QString& text, const QString& caption) {
            asked = caption + ": " + text;
            return true;
        };
        ASSERT_TRUE(e->DoLoad(false));
        Pump();
        e->Document()->SetBodyHtml(e->Document()->BodyHtml().replace("before", "my edit"));
        c.meanwhile();
        const bool picturesLeft = QFileInfo::exists(music + "Move me.files/");
        const bool saved = e->DoSave();
        if (QString(c.what) == "renamed through the other window's Edit") {
            EXPECT_TRUE(asked.contains("The note \"Move me\" was renamed \"Renamed\" after it was opened for editing."))
                << asked.toStdString();
            RenderQuestion(asked, "edit-note-renamed-keep-as-new.png");
        }
        // No pictures folder made without its note.
        if (!picturesLeft) {
            EXPECT_EQ(QFileInfo::exists(music + "Move me.files/"), QFileInfo::exists(music + "Move me.html"));
        }
        if (c.kept.isEmpty()) {
            // Nowhere to go: the dialog says so and keeps what was typed.
            EXPECT_FALSE(saved);
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains("The folder \"Music\" is no longer in the notes store")) << told[0].toStdString();
            if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
                QMessageBox box(QMessageBox::Critical, "Error", told[0]);
                box.show();
                QApplication::processEvents();
                QDir().mkpath(out);
                EXPECT_TRUE(box.grab().save(out + "/edit-kept-folder-gone.png"));
            }
            EXPECT_TRUE(Body(*e).contains("my edit"));
        } else {
            if (!saved) {
                ADD_FAILURE() << "not kept: " << told.join('\n').toStdString();
                continue;
            }
            EXPECT_EQ(told, QStringList());
            const QString folder = c.kept.left(c.kept.lastIndexOf('/')), title = c.kept.mid(c.kept.lastIndexOf('/') + 1);
            EXPECT_EQ(e->FFolder, folder);
            EXPECT_EQ(e->FTitle, title);
            const QString text = ReadText(store_ + c.kept + ".html");
            EXPECT_TRUE(text.contains("my edit"));
            // Every picture shows, each way it is shown: its reference leads
            // into the note's own pictures folder, to the very picture, and
            // none into the pictures of another.
            const QString at = store_ + folder + "/";
            EXPECT_EQ(Referred(text, title, at), names) << text.toStdString();
            if (title != "Move me") {
                EXPECT_EQ(Referred(text, "Move me", at), QStringList()) << text.toStdString();
            }
            for (const Shown& p : pictures)
                EXPECT_TRUE(Holds(store_ + c.kept + ".files/" + p.name, p.bytes, p.size)) << p.name.toStdString();
            // For a look in a browser: the note kept after a move, with its pictures.
            if (const QString out = qEnvironmentVariable("BM_RENDER_DIR");
                !out.isEmpty() && QString(c.what) == "moved to another folder") {
                const QString to = out + "/kept-note/";
                QDir(to).removeRecursively();
                QDir().mkpath(to + title + ".files");
                EXPECT_TRUE(QFile::copy(store_ + c.kept + ".html", to + title + ".html"));
                for (const Shown& p : pictures)
                    if (p.size == 0) {
                        EXPECT_TRUE(QFile::copy(store_ + c.kept + ".files/" + p.name, to + title + ".files/" + p.name));
                    }
            }
        }
        // No folder made again where one went.
        const bool musicStays = QString(c.what) != "its folder renamed" && QString(c.what) != "deleted, then its folder renamed" &&
                                QString(c.what) != "deleted with its folder";
        EXPECT_EQ(QFileInfo::exists(store_ + "Music"), musicStays);
    }
}

// The pictures a dialog holds of the note it edits come from the very
// folder it looked at: that folder swapped for a link to a folder outside
// the store just as they are held brings nothing from there into the note
// kept as a new one.
TEST_F(CaptureTest, HeldPicturesComeFromTheFolderLookedAt) {
    const QString music = store_ + "Music/";
    const QList<Shown> pictures{{"red.png", "RED", Shown::Img}, {"green.png", "GREEN", Shown::Style}};
    const QString whole = WriteShowingNote("Move me", pictures);
    const QString outside = dir_.filePath("outside") + "/";
    QDir().mkpath(outside);
    for (const Shown& p : pictures) {
        QFile f(outside + p.name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OUTSIDE");
    }
    auto e = EditDialog("Move me", whole);
    e->OnHoldingPictures = [&] {
        ASSERT_TRUE(QDir().rename(music + "Move me.files", music + "Kept away.files"));
        ASSERT_TRUE(QFile::link(outside, music + "Move me.files"));
    };
    e->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    QStringList notKept;
    e->ShowPicturesNotKept = [&](const QStringList& lines) { notKept = lines; };
    e->AskYesNo = [](const QString&, const QString&) { return true; };
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    // The note goes, and the link with it: what the dialog holds is all there is.
    ASSERT_TRUE(QFile::remove(music + "Move me.html"));
    ASSERT_TRUE(QFile::remove(music + "Move me.files"));
    ASSERT_TRUE(e->DoSave());
    EXPECT_EQ(e->FTitle, "Move me");
    for (const Shown& p : pictures) {
        EXPECT_TRUE(Holds(music + "Move me.files/" + p.name, p.bytes, 0)) << p.name.toStdString();
        EXPECT_TRUE(Holds(outside + p.name, "OUTSIDE", 0)) << p.name.toStdString();
    }
    EXPECT_EQ(notKept, QStringList());
}

// A picture an edit kept as a new note cannot keep is named after the save
// with its true reason, and only such a picture: one there never was (also
// one its style sheet names); one too large to hold on a file system that
// gives no second names, gone since; a link; one that is no file; one that
// cannot be read (for a user other than root). Every other is kept, a large
// one and the one its sheet names too, and the note refers to none in
// another note's pictures folder. With BM_RENDER_DIR set the message is
// written as a PNG.
TEST_F(CaptureTest, APictureNotKeptIsNamedWithItsTrueReason) {
    struct LinksRefused {
        LinksRefused() { SetSecondNamesRefused(true); }
        ~LinksRefused() { SetSecondNamesRefused(false); }
    } refused;
    const QString music = store_ + "Music/";
    const QList<Shown> pictures{{"red.png", "RED", Shown::Img},
                                {"big.png", "BIG", Shown::Img, qint64(40) << 20},
                                {"huge.png", "HUGE", Shown::Img, qint64(40) << 20},
                                {"link.png", "LINK", Shown::Img},
                                {"gone.png", "GONE", Shown::Style},
                                {"pipe.png", "PIPE", Shown::Background},
                                {"locked.png", "LOCKED", Shown::Head}};
    QString whole = WriteShowingNote("Move me", pictures);
    whole.replace("</HEAD>", "<link rel=\"stylesheet\" href=\"Move%20me.files/sheet.css\"></HEAD>");
    {
        QFile note(music + "Move me.html"), sheet(music + "Move me.files/sheet.css"), named(music + "Move me.files/named.png");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly) && sheet.open(QIODevice::WriteOnly) && named.open(QIODevice::WriteOnly));
        note.write(whole.toUtf8());
        sheet.write("p { background: url(named.png) } q { background: url('sheet%20gone.png') }");
        named.write("NAMED");
    }
    ASSERT_TRUE(QFile::remove(music + "Move me.files/gone.png"));
    ASSERT_TRUE(QFile::remove(music + "Move me.files/pipe.png"));
    ASSERT_TRUE(QFile::remove(music + "Move me.files/link.png"));
    ASSERT_TRUE(QFile::link("red.png", music + "Move me.files/link.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(music + "Move me.files/pipe.png").constData(), 0644), 0);
    ASSERT_TRUE(QFile::setPermissions(music + "Move me.files/locked.png", {}));
    auto e = EditDialog("Move me", whole);
    e->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    QStringList notKept;
    e->ShowPicturesNotKept = [&](const QStringList& lines) { notKept = lines; };
    e->AskYesNo = [](const QString&, const QString&) { return true; };
    ASSERT_TRUE(e->DoLoad(false));
    Pump();
    QDir().mkpath(store_ + "Journeys");
    ASSERT_TRUE(MoveNoteFiles(store_, music, "Move me.html", store_ + "Journeys/").Moved);
    ASSERT_TRUE(QFile::remove(store_ + "Journeys/Move me.files/huge.png"));
    ASSERT_TRUE(e->DoSave());
    ASSERT_EQ(e->FFolder, "Journeys");
    ASSERT_EQ(e->FTitle, "Move me-1");
    QStringList expected{
        "Move me.files/gone.png: there is no such file",
        "Move me.files/huge.png: it is no longer in the note's pictures folder, and was too large to hold while the note was "
        "open (40 MiB; at most 32 MiB where the file system gives no second name)",
        "Move me.files/link.png: it is a symbolic link, which is not followed",
        "Move me.files/pipe.png: it is not a file",
        "Move me.files/sheet gone.png: there is no such file",
    };
    QStringList kept{"big.png", "named.png", "red.png", "sheet.css"};
    if (::geteuid() == 0) kept << "locked.png";
    else expected << "Move me.files/locked.png: the file cannot be read";
    expected.sort();
    notKept.sort();
    EXPECT_EQ(notKept, expected);
    kept.sort();
    EXPECT_EQ(QDir(store_ + "Journeys/Move me-1.files").entryList(QDir::Files), kept);
    const QString text = ReadText(store_ + "Journeys/Move me-1.html");
    EXPECT_EQ(Referred(text, "Move me", store_ + "Journeys/"), QStringList()) << text.toStdString();
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        TPicturesNotKeptBox box(nullptr, notKept);
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/pictures-not-kept-edit-kept.png"));
    }
    ASSERT_TRUE(QFile::setPermissions(store_ + "Journeys/Move me.files/locked.png", QFile::ReadOwner | QFile::WriteOwner));
}

// A note placed by hand whose look lies outside its body (style sheets in
// its head, its body tag's attributes) keeps it when an edit is saved and
// when a capture is added to it; an edit saved again leaves it as it is.
TEST_F(CaptureTest, ANoteWrittenAnewKeepsItsLook) {
    struct Case {
        const char* what;
        QStringList sheets;  // in its head
        QString bodyTag;
        bool capture;  // a capture added to it, else an edit
    };
    const Case cases[] = {
        {"a style sheet in its head, edited", {"<style type=\"text/css\">p { color: green }</style>"}, "", false},
        {"a linked style sheet and a style, edited",
         {"<link rel=\"stylesheet\" href=\"Old%20note.files/site.css\">", "<STYLE>h1 { font-size: 20pt }</STYLE>"}, "",
         false},
        {"its body's attributes, edited", {}, "<body bgcolor=\"#ffeecc\" style=\"margin: 2em\">", false},
        {"a style sheet in its head, a capture added", {"<style>p { color: green }</style>"}, "", true},
    };
    const QString note = store_ + "Music/Old note.html";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(note);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(("<html><head><title>Old note</title>" + c.sheets.join("") + "<meta name=\"x\" content=\"y\"></head>" +
                     (c.bodyTag.isEmpty() ? QString("<body>") : c.bodyTag) + "<p>old</p></body></html>")
                        .toUtf8());
        }
        auto check = [&] {
            const QString text = ReadText(note);
            const qsizetype headEnd = text.indexOf("</HEAD>");
            for (const QString& sheet : c.sheets) {
                EXPECT_GT(text.indexOf(sheet), 0) << text.toStdString();
                EXPECT_LT(text.indexOf(sheet), headEnd) << text.toStdString();
            }
            if (!c.bodyTag.isEmpty()) {
                EXPECT_GT(text.indexOf(c.bodyTag), headEnd) << text.toStdString();
                EXPECT_FALSE(text.contains("<BODY>")) << text.toStdString();
            }
            EXPECT_TRUE(text.contains(c.capture ? kCapture : "<p>mine</p>")) << text.toStdString();
        };
        if (c.capture) {
            auto d = Dialog(true);
            d->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
            ASSERT_TRUE(d->DoLoad(false));
            Pump();
            ASSERT_TRUE(d->Appending());
            ASSERT_TRUE(d->DoSave());
            check();
            continue;
        }
        for (int round = 0; round < 2; ++round) {
            auto e = EditDialog("Old note", ReadText(note));
            e->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
            ASSERT_TRUE(e->DoLoad(false));
            Pump();
            if (round == 0) e->Document()->SetBodyHtml("<p>mine</p>");
            const QString before = ReadText(note);
            ASSERT_TRUE(e->DoSave());
            check();
            if (round == 1) {
                EXPECT_EQ(ReadText(note), before);
            }
        }
    }
}

// A capture for the last note, whose folder was renamed meanwhile, kept as
// a new note: beside the last note in the folder's new name, and the folder
// is not made again under its old one.
TEST_F(CaptureTest, ACaptureKeptAsANewNoteGoesBesideTheLastNoteAsItIsNow) {
    WriteLastNote();
    auto d = Dialog(true);
    ASSERT_TRUE(d->DoLoad(false));
    Pump();
    ASSERT_TRUE(d->Appending());
    ASSERT_TRUE(MoveStoreFolder(store_, store_ + "Music", store_ + "Journeys", nullptr));
    d->AskYesNo = [](const QString&, const QString&) { return true; };
    d->ShowError = [](const QString& text, const QString&) { ADD_FAILURE() << text.toStdString(); };
    ASSERT_TRUE(d->DoSave());
    EXPECT_EQ(d->FFolder, "Journeys");
    EXPECT_FALSE(QFileInfo::exists(store_ + "Music"));
    QFile kept(store_ + "Journeys/" + d->FTitle + ".html");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(kept.readAll());
    EXPECT_TRUE(text.contains(kCapture)) << text.toStdString();
    EXPECT_FALSE(text.contains(kLastNote)) << text.toStdString();
}

}  // namespace

namespace {

// What the store has to tell as a window opens it, however many entries it
// names, comes in a box a screen holds: its heading whole, the first entries
// named, the rest counted, the last one (where a salvaged note went) kept.
// With BM_RENDER_DIR set the box is written as a PNG.
TEST_F(CaptureTest, ANoticeOfManyEntriesComesInABoxAScreenHolds) {
    ASSERT_TRUE(OpenStore(store_));
    const QByteArray headings[] = {
        "An operation on the notes store was cut short, and the store changed before it was opened again (by hand, "
        "or by a restore from a backup), so not all of the operation could be put right:",
        "This notes store was copied (or restored from a backup, or moved to another disk) while an operation on it "
        "was under way. In a copy every file is another, so the operation was neither finished nor undone, and "
        "nothing of the copy was moved or removed. See that these are as you want them:"};
    for (const QByteArray& heading : headings) {
        SCOPED_TRACE(heading.left(30).toStdString());
        QByteArray notice = "\x1ekey\x1e" + heading + "\n";
        for (int n = 0; n < 100; ++n)
            notice += "\n- \"Music/Trip.files/picture " + QByteArray::number(n) +
                      ".png\" was kept: it is not the entry whose removal was begun (it was put back or changed since)";
        notice += "\n- the note being saved as \"Music/Trip.html\" was kept as a note of its own, \"Music/Trip-1.html\"";
        QFile file(store_ + ".jb-journal/notices");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notice + '\0');
        file.close();
        const QStringList notices = TakeStoreNotices(store_);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(QString::fromUtf8(heading) + "\n")) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains("- ...and 92 more")) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].endsWith("\"Music/Trip-1.html\"")) << notices[0].toStdString();
        QMessageBox box(QMessageBox::Critical, "Notes store", notices[0]);
        box.show();
        QApplication::processEvents();
        EXPECT_LE(box.height(), 600);
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && heading == headings[0]) {
            QDir().mkpath(out);
            EXPECT_TRUE(box.grab().save(out + "/store-notice-many-entries.png"));
        }
    }
}

}  // namespace
