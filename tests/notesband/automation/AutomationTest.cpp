// The five automation objects on the in-process document model, offscreen:
// late-bound calls against direct calls for every member, the note dialog
// object shown, cancelled and saving silently, the one-call capture of a
// page's selection, the folders dialog's starting folder, the preferences.
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/NotesbandTestEnv.h"

#include "notesband/automation/DocumentObject.h"
#include "notesband/automation/JotnoteAdd.h"
#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/automation/RarezuvoAddFolderDlg.h"
#include "notesband/automation/RarezuvoPrefs.h"
#include "notesband/automation/RarezuvoReporter.h"
#include "notesband/browser/HtmlDocument.h"
#include "notesband/capture/AddNoteDlg.h"
#include "notesband/save/PicturesNotKeptBox.h"
#include "notesband/folders/NewReport.h"
#include "notesband/prefs/About.h"
#include "notesband/prefs/OptionsDlg.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/Options.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <functional>

// googletest looks for PrintTo in the namespace of the printed type, so this stands where QString
// lives, which is Qt's own namespace when Qt is built with one. With it a failed comparison shows
// the string as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace jotband;

namespace {

// A window on screen as the desktop shows it, into BM_RENDER_DIR.
void RenderShown(QWidget* w, const char* file) {
    // With the variable unset or empty the call ends here, so nothing is grabbed or written unless
    // pictures are asked for.
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (out.isEmpty()) return;
    QDir().mkpath(out);
    EXPECT_TRUE(w->grab().save(out + "/" + file));
}

// T takes no part in the body and only names the class at the call. EXPECT_EQ is used because
// ASSERT_EQ returns without a value and cannot stand in a function that returns one; after a
// failed create the caller still gets p.
template <class I, class T>
ComPtr<I> Make(HRESULT (*create)(const GUID&, void**)) {
    ComPtr<I> p;
    EXPECT_EQ(create(I::IID, p.put()), S_OK);
    return p;
}

// Gives each test a store with one folder, Music, and a global Options that saves without asking.
// The windows under test are modal and hold up the call that opens them, so a test arms a timer
// first, and the timer reads, answers or counts the windows while Show or Capture is still
// waiting.
class AutomationTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        InstallLog();
        // Paths are built by plain appending, and NoteFiles cuts off exactly this many characters,
        // so the slash at the end must stay.
        store_ = dir_.filePath("store") + "/";
        QDir().mkpath(store_ + "Music");
        // The fixture owns this global from here until TearDown.
        Options = new TOptions;
        Options->FolderToStore = store_;
        Options->DefFolder = "Music";
        Options->PrevFolder = "Music";
        Options->PrevTitle = "";
        Options->ConfirmAddNote = false;
        // Tests that change Options save it again, and those that check the outcome load a fresh
        // TOptions, so the stored copy has to start out equal to the one in memory.
        Options->Save();
    }
    void TearDown() override {
        // The timer's handler holds this and counts into the fixture, so it goes before the rest
        // is taken apart.
        delete watcher_;
        watcher_ = nullptr;
        delete Options;
        Options = nullptr;
        RemoveLog();
        NotesbandTest::TearDown();
    }

    // Acts on the first modal window of type W once ready(w) holds; records
    // every modal window seen.
    template <class W>
    void WhenModal(std::function<void(W*)> act, std::function<bool(W*)> ready = {}) {
        // Must be called before the call that opens the window, since that call does not return
        // until the window closes. Only one watcher exists at a time: a second WhenModal replaces
        // the first, so a test cannot wait for two kinds of window this way and uses AnswerModals
        // or a timer of its own instead.
        delete watcher_;
        watcher_ = new QTimer;
        watcher_->setInterval(20);
        QObject::connect(watcher_, &QTimer::timeout, [this, act, ready] {
            QWidget* modal = QApplication::activeModalWidget();
            // Counts timer turns with a modal window up, not windows: one that stays for three
            // turns adds three. Only zero against more than zero says anything, which is how the
            // tests use it.
            if (modal) ++modalsSeen_;
            auto* w = dynamic_cast<W*>(modal);
            // A window of another type, or one not ready yet, is left as it is and looked at again
            // 20 ms later.
            if (!w || (ready && !ready(w))) return;
            // Stopped before act runs, so that act happens once for each WhenModal even if the
            // window stays up after it.
            watcher_->stop();
            act(w);
        });
        watcher_->start();
    }
    void WatchForWindows() {
        // Ready never holds, so no window is acted on and the timer keeps counting until it is
        // replaced or the test ends.
        WhenModal<QWidget>([](QWidget*) {}, [](QWidget*) { return false; });
    }

    // A capture object whose note dialog is made in this process.
    static ComPtr<IJotnoteAdd> Capturer() {
        // The factory is set through the class pointer first, because the caller gets only the
        // interface.
        auto* add = new TJotnoteAdd;
        add->CreateNoteDialog = [] { return Make<IJotnoteAddDlg, TJotnoteAddDlg>(&CreateJotnoteAddDlg); };
        return ComPtr<IJotnoteAdd>(add);
    }
    static ComPtr<IJotnoteAddDlg> NoteDialog() { return Make<IJotnoteAddDlg, TJotnoteAddDlg>(&CreateJotnoteAddDlg); }
    static bool Loaded(TfrmAddNote* d) { return d->FView >= 1; }
    // While the timer answered lives: every message box is answered OK, its
    // text kept in messages (and rendered as render, when given), and each
    // turn a loaded note dialog is up, onDialog gets it.
    static std::unique_ptr<QTimer> AnswerModals(QStringList& messages, std::function<void(TfrmAddNote*)> onDialog,
                                                const char* render = nullptr) {
        // Unlike WhenModal this timer does not stop, so onDialog runs again on each turn the
        // dialog is still up and has to guard against repeating itself. The handler keeps a
        // reference to messages, and onDialog usually refers to locals too: declare those before
        // the returned timer, so that they are destroyed after it.
        auto watcher = std::make_unique<QTimer>();
        watcher->setInterval(20);
        QObject::connect(watcher.get(), &QTimer::timeout, [&messages, onDialog, render] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                if (render) RenderShown(box, render);
                box->accept();
            } else if (auto* w = dynamic_cast<TfrmAddNote*>(modal); w && Loaded(w)) {
                onDialog(w);
            }
        });
        watcher->start();
        return watcher;
    }

    QStringList NoteFiles() const {
        QStringList files;
        // Gives paths relative to the store with forward slashes, such as "Music/Trip.html".
        // QDirIterator promises no order, so compare the result only with lists of at most one
        // file, or sort it first.
        QDirIterator it(store_, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next().mid(store_.size());
        return files;
    }
    static QStringList FileLines(const QString& path) {
        QFile f(path);
        // An unreadable file gives an empty list, so check the size before indexing. Only "\r\n"
        // separates lines here; a lone "\n" inside the page stays within its line.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split("\r\n");
    }

    QString store_;
    QTimer* watcher_ = nullptr;
    int modalsSeen_ = 0;
};

// ---------------------------------------------------------------- late binding

// One member: its start value, a new value, and the direct read and write
// (a write-only property is read from the object's own fields).
struct Member {
    const char* name;
    Variant start;
    Variant next;
    std::function<Variant()> get;        // null: write-only
    std::function<HRESULT(const Variant&)> put;  // null: read-only
};

// Text, Int and Bool unwrap a Variant into the argument types that the put_ calls of the macros
// below take.
QString Text(const Variant& v) {
    QString s;
    v.Get(s);
    return s;
}
std::int32_t Int(const Variant& v) {
    std::int32_t i = 0;
    v.Get(i);
    return i;
}
VARIANT_BOOL Bool(const Variant& v) {
    VARIANT_BOOL b = 0;
    v.Get(b);
    return b;
}

// These macros build the access functions of a Member. The object is captured as the plain pointer
// it is passed as, which does not keep it alive, so the ComPtr in the same block has to outlive
// the list.
#define TEXT_GET(obj, N) [o = obj] { QString v; o->get_##N(&v); return Variant(v); }
// Any non-zero value becomes Variant::Bool(true), so the comparison does not hang on which
// non-zero number the getter wrote.
#define BOOL_GET(obj, N) [o = obj] { VARIANT_BOOL v = 0; o->get_##N(&v); return Variant::Bool(v != 0); }
#define INT_GET(obj, N) [o = obj] { std::int32_t v = 0; o->get_##N(&v); return Variant(v); }
#define TEXT_PUT(obj, N) [o = obj](const Variant& v) { return o->put_##N(Text(v)); }
#define BOOL_PUT(obj, N) [o = obj](const Variant& v) { return o->put_##N(Bool(v)); }
#define INT_PUT(obj, N) [o = obj](const Variant& v) { return o->put_##N(Int(v)); }
// The member's name serves three times: as text for the call by name, pasted into get_ and put_,
// and in the new value. TEXT_RW(p, Title, "") starts at "", puts "new Title" and uses get_Title
// and put_Title, so each text member is given a value of its own.
#define TEXT_RW(obj, N, s) {#N, Variant(QString(s)), Variant(QStringLiteral("new " #N)), TEXT_GET(obj, N), TEXT_PUT(obj, N)}
// The new value is the opposite of the start value, so a put that does nothing cannot pass.
#define BOOL_RW(obj, N, s) {#N, Variant::Bool(s), Variant::Bool(!(s)), BOOL_GET(obj, N), BOOL_PUT(obj, N)}
#define INT_RW(obj, N, s, n) {#N, Variant(std::int32_t(s)), Variant(std::int32_t(n)), INT_GET(obj, N), INT_PUT(obj, N)}

// Every member of the interface is in the list, each access once.
void ExpectCovers(const DispTable& table, const std::vector<Member>& members) {
    // Goes from the interface's table to the list, so a property added to the interface without a
    // row here fails the test. Get and Put are separate entries: a row for a property that has
    // both needs both functions, and one without put fails on the Put entry. Methods are left to
    // the tests that call them.
    for (const DispEntry& e : table.entries) {
        if (e.kind == DispKind::Method) continue;
        bool found = false;
        for (const Member& m : members)
            if (QString(m.name) == e.name && (e.kind == DispKind::Get ? bool(m.get) : bool(m.put))) found = true;
        EXPECT_TRUE(found) << table.interfaceName << "." << e.name;
    }
}

// Start values read both ways; a value put by name reads back directly and
// a value put directly reads back by name; names match without case.
void ExpectLateBoundMatchesDirect(IDispatch* object, const DispTable& table, const std::vector<Member>& members,
                                  const std::function<Variant(const char*)>& written) {
    ExpectCovers(table, members);
    for (const Member& m : members) {
        SCOPED_TRACE(std::string(table.interfaceName) + "." + m.name);
        const QString name = QString::fromLatin1(m.name);
        Variant late;
        if (m.get) {
            // The start value is checked before this row puts anything, and each row puts its
            // start value back at the end, so the rows do not depend on their order.
            EXPECT_EQ(m.get(), m.start);
            ASSERT_EQ(InvokeByName(object, name.toLower(), DispKind::Get, {}, &late), S_OK);
            EXPECT_EQ(late, m.start);
        } else {
            EXPECT_EQ(written(m.name), m.start);
            // The name exists but has no such access, and the answer is "member not found". The
            // same holds below for a put to a read-only member.
            EXPECT_EQ(InvokeByName(object, name, DispKind::Get, {}, &late), DISP_E_MEMBERNOTFOUND);
        }
        if (!m.put) {
            EXPECT_EQ(InvokeByName(object, name, DispKind::Put, {m.next}), DISP_E_MEMBERNOTFOUND);
            continue;
        }
        // The two roads are crossed on purpose: put by name and read directly here, put directly
        // and read by name below. Going by name both ways would also pass if the get and the put
        // entry led to the same wrong member.
        ASSERT_EQ(InvokeByName(object, name.toUpper(), DispKind::Put, {m.next}), S_OK);
        EXPECT_EQ(m.get ? m.get() : written(m.name), m.next);
        // Also restores the start value, so the object leaves this row as it came.
        ASSERT_EQ(m.put(m.start), S_OK);
        if (m.get) {
            ASSERT_EQ(InvokeByName(object, name, DispKind::Get, {}, &late), S_OK);
            EXPECT_EQ(late, m.start);
        } else {
            EXPECT_EQ(written(m.name), m.start);
        }
    }
}

TEST_F(AutomationTest, LateBoundCallsMatchDirectCallsForEveryMember) {
    {
        // The class pointer is kept beside the interface because Properties() is needed for the
        // write-only members; the ComPtr keeps the object alive for both.
        auto* raw = new TJotnoteAddDlg;
        ComPtr<IJotnoteAddDlg> o(raw);
        IJotnoteAddDlg* p = o.get();
        // A row with an empty get is write-only and is read back through written; a row with an
        // empty put is read-only, and its next value serves only for the put that must be refused.
        const std::vector<Member> members = {
            {"Success", Variant::Bool(false), {}, BOOL_GET(p, Success), {}},
            BOOL_RW(p, PasteFromClipboard, false),
            TEXT_RW(p, BaseURL, ""),
            TEXT_RW(p, Title, ""),
            TEXT_RW(p, CharSet, ""),
            INT_RW(p, ShowMode, 0, 2),
            TEXT_RW(p, HTML, ""),
            TEXT_RW(p, Folder, ""),
            TEXT_RW(p, RefTitle, ""),
            TEXT_RW(p, Comments, ""),
            {"FolderAdded", Variant::Bool(false), {}, BOOL_GET(p, FolderAdded), {}},
            {"MarkColor", Variant(0), Variant(0xFF), {}, INT_PUT(p, MarkColor)},
            {"MarkBgColor", Variant(0xFFFF), Variant(0xFF00), {}, INT_PUT(p, MarkBgColor)},
            {"AutoEditOnAppend", Variant::Bool(false), Variant::Bool(true), {}, BOOL_PUT(p, AutoEditOnAppend)},
            {"SaveImages", Variant::Bool(true), Variant::Bool(false), {}, BOOL_PUT(p, SaveImages)},
            {"FolderToStore", Variant(QString()), Variant(u"/notes/"), {}, TEXT_PUT(p, FolderToStore)},
            BOOL_RW(p, ConfirmAddNote, false),
            {"NewNote", Variant::Bool(true), Variant::Bool(false), {}, BOOL_PUT(p, NewNote)},
            BOOL_RW(p, ForceConfirmOnNewSite, true),
            BOOL_RW(p, AddToLastNote, true),
            TEXT_RW(p, PrevFolder, ""),
            TEXT_RW(p, PrevTitle, ""),
            TEXT_RW(p, PrevBaseURL, ""),
            INT_RW(p, ForceNewNoteMode, 0, 1),
            {"WasAdded", Variant::Bool(false), {}, BOOL_GET(p, WasAdded), {}},
        };
        // Knows just the write-only members of the list. Another name gives an empty Variant, so a
        // new write-only row needs a line here too.
        auto written = [raw](const char* name) -> Variant {
            const NoteDlgProperties& v = raw->Properties();
            const QString n = name;
            if (n == "MarkColor") return Variant(v.MarkColor);
            if (n == "MarkBgColor") return Variant(v.MarkBgColor);
            if (n == "AutoEditOnAppend") return Variant::Bool(v.AutoEditOnAppend);
            if (n == "SaveImages") return Variant::Bool(v.SaveImages);
            if (n == "FolderToStore") return Variant(v.FolderToStore);
            if (n == "NewNote") return Variant::Bool(v.NewNote);
            return {};
        };
        ExpectLateBoundMatchesDirect(p, IJotnoteAddDlg::Table(), members, written);
    }
    {
        auto* raw = new TRarezuvoAddFolderDlg;
        ComPtr<IRarezuvoAddFolderDlg> o(raw);
        IRarezuvoAddFolderDlg* p = o.get();
        const std::vector<Member> members = {
            {"Success", Variant::Bool(false), {}, BOOL_GET(p, Success), {}},
            TEXT_RW(p, Title, ""),
            {"NewFolder", Variant::Bool(true), Variant::Bool(false), {}, BOOL_PUT(p, NewFolder)},
            {"FolderToStore", Variant(QString()), Variant(u"/notes/"), {}, TEXT_PUT(p, FolderToStore)},
            BOOL_RW(p, AddFromCurrent, false),
            TEXT_RW(p, DefFolder, ""),
        };
        auto written = [raw](const char* name) -> Variant {
            // The list has two write-only members, so what is not NewFolder is FolderToStore.
            if (QString(name) == "NewFolder") return Variant::Bool(raw->NewFolder());
            return Variant(raw->FolderToStore());
        };
        ExpectLateBoundMatchesDirect(p, IRarezuvoAddFolderDlg::Table(), members, written);
    }
    {
        auto* raw = new TRarezuvoReporter;
        ComPtr<IRarezuvoReporter> o(raw);
        IRarezuvoReporter* p = o.get();
        const std::vector<Member> members = {
            {"Folder", Variant(QString()), Variant(u"Music"), {}, TEXT_PUT(p, Folder)},
            {"Success", Variant::Bool(false), {}, BOOL_GET(p, Success), {}},
            {"Title", Variant(u"Untitled"), Variant(u"Trip"), {}, TEXT_PUT(p, Title)},
        };
        auto written = [raw](const char* name) {
            return Variant(QString(name) == "Folder" ? raw->Folder() : raw->Title());
        };
        ExpectLateBoundMatchesDirect(p, IRarezuvoReporter::Table(), members, written);
        // Show shows nothing and never succeeds, called either way.
        EXPECT_EQ(InvokeByName(p, "Show", DispKind::Method), S_OK);
        EXPECT_EQ(p->Show(), S_OK);
        // Starts as the opposite of what is expected, so a getter that writes nothing fails as
        // well. Several tests below do the same.
        VARIANT_BOOL success = VARIANT_TRUE;
        EXPECT_EQ(p->get_Success(&success), S_OK);
        EXPECT_EQ(success, VARIANT_FALSE);
    }
    {
        ComPtr<IRarezuvoPrefs> o = Make<IRarezuvoPrefs, TRarezuvoPrefs>(&CreateRarezuvoPrefs);
        IRarezuvoPrefs* p = o.get();
        const std::vector<Member> members = {{"Success", Variant::Bool(false), {}, BOOL_GET(p, Success), {}}};
        // An empty written is enough here: it is called only for rows without a get, and the
        // single row has one. Calling an empty std::function would throw.
        ExpectLateBoundMatchesDirect(p, IRarezuvoPrefs::Table(), members, {});
    }
    {
        ComPtr<IJotnoteAdd> o = Capturer();
        // Its one member is a method: a wrong argument is refused by name,
        // no document is accepted either way and does nothing.
        EXPECT_EQ(InvokeByName(o.get(), "Capture", DispKind::Method, {Variant(1)}), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(InvokeByName(o.get(), "capture", DispKind::Method, {Variant()}), S_OK);
        EXPECT_EQ(o->Capture(nullptr), S_OK);
        // Neither of the two accepted calls without a document may leave a note behind.
        EXPECT_TRUE(NoteFiles().isEmpty());
    }
}

// ---------------------------------------------------------------- the note dialog object

TEST_F(AutomationTest, TheShownNoteDialogGetsEveryPropertyAndOkSavesAndCopiesBack) {
    ComPtr<IJotnoteAddDlg> d = NoteDialog();
    // Makes Show open the dialog instead of saving silently.
    d->put_ConfirmAddNote(VARIANT_TRUE);
    d->put_FolderToStore(store_);
    d->put_Folder("Music");
    d->put_Title("Trip");
    d->put_HTML("<p>Seen on the way</p>");
    d->put_BaseURL("http://example.com/trip");
    d->put_Comments("keep");
    d->put_AddToLastNote(VARIANT_FALSE);
    // Differs from the object's start value, 0xFFFF, so finding it in the dialog shows that the
    // property was handed over and not a default.
    d->put_MarkBgColor(0x00FF00);
    d->put_ShowMode(0);
    QString shownHtml, shownFolder;
    int shownMark = 0;
    // Armed before Show, which returns only when the dialog has closed. The locals taken by
    // reference therefore live for as long as the handler can use them.
    WhenModal<TfrmAddNote>(
        [&](TfrmAddNote* w) {
            shownHtml = w->FHTML;
            shownFolder = w->FFolder;
            shownMark = w->FMarkBgColor;
            w->actSaveExecute();
        },
        &Loaded);
    ASSERT_EQ(d->Show(), S_OK);
    EXPECT_EQ(shownHtml, "<p>Seen on the way</p>");
    EXPECT_EQ(shownFolder, "Music");
    EXPECT_EQ(shownMark, 0x00FF00);

    VARIANT_BOOL success = VARIANT_FALSE;
    d->get_Success(&success);
    EXPECT_EQ(success, VARIANT_TRUE);
    // The folder and the title put above make up the path, and the save adds ".html".
    EXPECT_EQ(NoteFiles(), QStringList{"Music/Trip.html"});
    QString title, prevTitle, prevBase;
    d->get_Title(&title);
    d->get_PrevTitle(&prevTitle);
    // Neither PrevTitle nor PrevBaseURL was put by the test, so what they hold now comes from the
    // save just made.
    d->get_PrevBaseURL(&prevBase);
    EXPECT_EQ(title, "Trip");
    EXPECT_EQ(prevTitle, "Trip");
    EXPECT_EQ(prevBase, "http://example.com/trip");
}

// A silent save that fails does not lose the capture: the message says
// why, and the dialog opens with the note, ready to be saved elsewhere.
TEST_F(AutomationTest, ASilentSaveThatFailsOpensTheDialogWithTheCaptureAndSaysWhy) {
    ComPtr<IJotnoteAddDlg> d = NoteDialog();
    d->put_FolderToStore(store_);
    d->put_Folder("..\\outside");  // refused by the store: the save fails
    d->put_Title("Trip");
    d->put_HTML("<p>kept words</p>");
    // The object starts with AddToLastNote true, so it is turned off for the capture to become a
    // note of its own.
    d->put_AddToLastNote(VARIANT_FALSE);
    d->put_ForceNewNoteMode(1);
    QStringList messages;
    QString shown;
    const auto answered = AnswerModals(messages, [&](TfrmAddNote* w) {
        // The dialog may still be up on the next turn of the timer; shown being filled marks the
        // save as already started. The check needs the kept text to be non-empty, which the body
        // put above ensures.
        if (!shown.isEmpty()) return;
        shown = w->Document()->BodyHtml();
        w->FFolder = "Music";  // the user picks a folder that takes it
        w->actSaveExecute();
    });
    ASSERT_EQ(d->Show(), S_OK);
    // Exactly one message: the silent save failed once, and the save from the dialog into Music
    // brought no second one.
    EXPECT_EQ(messages, QStringList{"Errors were occured while saving page\n\nThe folder name \"..\\outside\" is not allowed."});
    EXPECT_TRUE(shown.contains("kept words")) << shown.toStdString();
    VARIANT_BOOL success = VARIANT_FALSE;
    d->get_Success(&success);
    EXPECT_EQ(success, VARIANT_TRUE);
    EXPECT_EQ(NoteFiles(), QStringList{"Music/Trip.html"});
    // The store is the folder "store" inside dir_, so "..\outside" taken literally would have
    // ended up here, beside it.
    EXPECT_FALSE(QFile::exists(dir_.filePath("outside/Trip.html")));
    EXPECT_TRUE(LogText().contains("TJotnoteAddDlg.Show: Error: unable to save note properly!"));
}

// An edit saved without the dialog onto a note that is not what it was
// given (the note changed before the dialog took it) writes nothing over
// it: the user is told and asked; answered No, the dialog opens with the
// edit as it was given, and cancelled, the note keeps what it holds.
TEST_F(AutomationTest, ASilentEditOfANoteChangedMeanwhileAsksAndOpensTheDialogWithTheEdit) {
    const QString note = store_ + "Music/Trip.html";
    {
        // The inner block closes the file, so its bytes are on disk before Show looks at the note.
        QFile f(note);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>what it holds now</p></body></html>");
    }
    ComPtr<IJotnoteAddDlg> d = NoteDialog();
    // Makes this an edit of an existing note. The HTML put below is not what the file holds, which
    // is the mismatch the test needs.
    d->put_NewNote(VARIANT_FALSE);
    d->put_FolderToStore(store_);
    d->put_Folder("Music");
    d->put_Title("Trip");
    d->put_HTML("<html><body><p>my edit</p></body></html>");
    d->put_ConfirmAddNote(VARIANT_FALSE);
    QStringList messages;
    QString shown;
    // AnswerModals closes the question with accept(), which presses no button. The answer is
    // therefore not Yes, and the object goes on as for No and opens the dialog.
    const auto answered = AnswerModals(messages, [&](TfrmAddNote* w) {
        if (shown.isEmpty()) shown = w->Document()->BodyHtml();
        // Cancelled on each turn, while only the first one records the text.
        w->reject();
    });
    ASSERT_EQ(d->Show(), S_OK);
    EXPECT_EQ(messages, QStringList{"The note \"Trip\" was changed after it was opened for editing (saved from another "
                                    "window, or a capture was added to it meanwhile). Your edit was not saved over it.\n\n"
                                    "Keep your edit as a new note?"});
    EXPECT_TRUE(shown.contains("my edit")) << shown.toStdString();
    VARIANT_BOOL success = VARIANT_TRUE;
    d->get_Success(&success);
    EXPECT_EQ(success, VARIANT_FALSE);
    EXPECT_EQ(NoteFiles(), QStringList{"Music/Trip.html"});
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so an info block added to the untouched note would show up too.
    EXPECT_EQ(f.readAll(), "<html><body><p>what it holds now</p></body></html>");
}

// A save that fails never deletes a note it did not write: one that
// another capture saved under the same name meanwhile stays.
TEST_F(AutomationTest, ASaveThatFailsLeavesANoteSavedMeanwhileUnderItsName) {
    ComPtr<IJotnoteAddDlg> d = NoteDialog();
    d->put_FolderToStore(store_);
    d->put_Folder("Music");
    d->put_Title("Trip");
    d->put_HTML("<p>kept words</p>");
    d->put_AddToLastNote(VARIANT_FALSE);
    d->put_ForceNewNoteMode(1);
    d->put_ConfirmAddNote(VARIANT_TRUE);
    const QString other = store_ + "Music/Trip.html";
    QStringList messages;
    bool saved = false;
    // AnswerModals only collects the text of a box. Here a file has to be written while the box is
    // still up, between the failed save and whatever the object does next, so the test runs its
    // own timer.
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // While the failed save tells why, another capture takes the name.
            if (messages.isEmpty()) {
                QFile f(other);
                // A failed open is not reported here, but it shows in the checks of the file at
                // the end.
                if (f.open(QIODevice::WriteOnly)) f.write("<p>another capture</p>");
            }
            messages << box->text();
            box->accept();
        } else if (auto* w = dynamic_cast<TfrmAddNote*>(modal); w && Loaded(w)) {
            // The first time the dialog is up it is emptied and saved; any later time it is
            // closed, or Show would never return.
            if (saved) {
                w->reject();
                return;
            }
            saved = true;
            w->Document()->SetBodyHtml("");  // an empty note is refused
            w->actSaveExecute();
        }
    });
    watcher.start();
    ASSERT_EQ(d->Show(), S_OK);
    // Asserted, not only expected, because the next line indexes the list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("The note is empty.")) << messages[0].toStdString();
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the other capture's note was deleted";
    EXPECT_EQ(f.readAll(), "<p>another capture</p>");
}

// ---------------------------------------------------------------- Capture

TEST_F(AutomationTest, CaptureWithoutASelectionRunsTheDialogAndACancelKeepsTheThreeModes) {
    // The three modes start as the opposite of what the user picks in the dialog, so the stored
    // values can only match at the end if the cancel carried them over. ConfirmAddNote has to be
    // on for the dialog to open at all, since the fixture turns it off.
    Options->ConfirmAddNote = true;
    Options->NoteAddToLast = true;
    Options->NewNoteOnNewSite = true;
    Options->ForceNewNoteMode = 1;
    Options->Save();
    HtmlBrowser page;
    page.SetHtml("<html><head><title>Trip page</title></head><body><p>Nothing chosen</p></body></html>",
                 "http://example.com/trip");
    QString shownHtml, shownRef, shownBase;
    WhenModal<TfrmAddNote>(
        [&](TfrmAddNote* w) {
            shownHtml = w->FHTML;
            shownRef = w->FRefTitle;
            shownBase = w->FBaseURL;
            // The user changes the three modes, then cancels.
            w->FAppendChoice = false;
            w->FNewNoteOnNewSiteChoice = false;
            w->FNewNoteModeChoice = 0;
            w->reject();
        },
        &Loaded);
    // The page is declared before the document object that wraps it, so it is destroyed after it.
    ComPtr<IHTMLDocument2> doc = DocumentObject(&page);
    ASSERT_EQ(Capturer()->Capture(doc.get()), S_OK);
    // Without a selection the dialog gets no HTML, only the title and address of the page.
    EXPECT_EQ(shownHtml, "");
    EXPECT_EQ(shownRef, "Trip page");
    EXPECT_EQ(shownBase, "http://example.com/trip");

    EXPECT_TRUE(NoteFiles().isEmpty());
    // Loaded afresh from storage, so the checks are about what was saved and not about the global
    // Options in memory.
    TOptions stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_FALSE(stored.NoteAddToLast);
    EXPECT_FALSE(stored.NewNoteOnNewSite);
    EXPECT_EQ(stored.ForceNewNoteMode, 0);
    EXPECT_TRUE(stored.ConfirmAddNote);  // only a saved note takes the rest
    EXPECT_EQ(stored.DefFolder, "Music");
}

TEST_F(AutomationTest, CaptureOfASelectionWithoutTheDialogSavesTheNoteWithItsInfoBlock) {
    HtmlBrowser page;
    page.SetHtml("<html><head><title>Trip page</title></head><body><p>Before</p>"
                 "<p id=\"sel\">Chosen words about the trip</p><p>After</p></body></html>",
                 "http://example.com/trip");
    // The capture takes the selection, so without one this test would check nothing of what it is
    // for.
    ASSERT_TRUE(page.Document()->SelectElementContents("sel"));
    WatchForWindows();
    ComPtr<IHTMLDocument2> doc = DocumentObject(&page);
    ASSERT_EQ(Capturer()->Capture(doc.get()), S_OK);
    // The fixture's ConfirmAddNote is false, and the page has no pictures that could bring up a
    // message, so no window at all is expected.
    EXPECT_EQ(modalsSeen_, 0);

    const QStringList files = NoteFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(files[0].startsWith("Music/"));
    const QStringList lines = FileLines(store_ + files[0]);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], kInfoWarning);
    EXPECT_EQ(lines[1], kInfoBegin);
    EXPECT_TRUE(lines[2].contains("<ORIGINAL_TITLE>Trip page</ORIGINAL_TITLE>")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains("<ORIGINAL_URL>http://example.com/trip</ORIGINAL_URL>"));
    EXPECT_EQ(lines[3], kInfoEnd);
    const QString note = lines.mid(4).join("\n");
    EXPECT_TRUE(note.contains("Chosen words about the trip"));
    // "Before" stands in the page outside the selection, so finding it would mean that the whole
    // page was saved.
    EXPECT_FALSE(note.contains("Before"));

    // The selection is marked in the page, and the options follow the note.
    EXPECT_EQ(page.Document()->BodyHtml(),
              "<p>Before</p><p id=\"sel\"><span style=\"background-color: #FFFF00;\"><font color=\"#000000\">"
              "Chosen words about the trip</font></span></p><p>After</p>");
    // Once the words are marked in the page, nothing is left selected.
    EXPECT_EQ(page.Document()->SelectionHtml(), "");
    TOptions stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.PrevBaseURL, "http://example.com/trip");
    EXPECT_EQ(stored.PrevFolder, "Music");
    // Cuts the six characters of "Music/", which the check above found in front: "Music/X.html"
    // gives "X.html". The stored title is the file's name without the extension.
    EXPECT_EQ(stored.PrevTitle + ".html", files[0].mid(6));
}

// Saved without the dialog, a note whose picture could not be kept is still
// followed by the message naming it, and the note is saved.
TEST_F(AutomationTest, ASilentSaveStillNamesThePicturesNotKept) {
    HtmlBrowser page;
    page.SetHtml("<html><head><title>Trip page</title></head><body>"
                 "<p id=\"sel\">Words <img src=\"file:///nowhere/gone.png\" alt=\"g\"></p></body></html>",
                 "http://example.com/trip");
    ASSERT_TRUE(page.Document()->SelectElementContents("sel"));
    QStringList named;
    // Acts on this type of box alone. The fixture saves without asking, so the box is the one
    // window expected.
    WhenModal<TPicturesNotKeptBox>([&](TPicturesNotKeptBox* box) {
        named = box->names->toPlainText().split('\n');
        box->accept();
    });
    ComPtr<IHTMLDocument2> doc = DocumentObject(&page);
    ASSERT_EQ(Capturer()->Capture(doc.get()), S_OK);
    // One line for each picture: its address as it stood in the page, a colon and the reason.
    EXPECT_EQ(named, QStringList{"file:///nowhere/gone.png: the file does not exist"});
    const QStringList files = NoteFiles();
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    EXPECT_TRUE(FileLines(store_ + files[0]).join("\n").contains("Words")) << files[0].toStdString();
}

// No save makes a folder whose name ends in ".files", nor puts a note into
// one: such a folder is taken for a note's pictures and never shows. The
// dialog's Save, a save without the dialog and a capture in one call all
// refuse it, as the folders dialog does, and the dialog stays open with
// the capture.
TEST_F(AutomationTest, NoSaveMakesAFolderThatWouldNotShow) {
    struct Row {
        const char* how;
        const char* folder;
        const char* refused;  // the name the message gives
    } rows[] = {
        {"dialog", "Travel\\Old.files", "Old.files"},
        {"silent", "Holiday.FILES", "Holiday.FILES"},
        {"capture", "Trip.files\\Inner", "Trip.files"},
    };
    // The rows put the refused name in three places: the last part of a path, the whole path in
    // capitals, and the first part with a harmless one below it. The message names only the part
    // at fault, so "Trip.files\Inner" is reported as "Trip.files".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        const QString how = row.how;
        QStringList messages;
        int shown = 0;
        // The dialog row saves on the first turn and is closed later. In the other two rows the
        // dialog first appears after the failed save, so it is closed at once.
        const auto answered = AnswerModals(
            messages,
            [&](TfrmAddNote* w) {
                // Saved once when the dialog comes first; closed when it comes back.
                if (how == "dialog" && shown++ == 0) w->actSaveExecute();
                else w->reject();
            },
            "save-folder-refused.png");
        if (how == "capture") {
            // A capture has no folder property and takes its folder from the options. This is the
            // last row, so the changed DefFolder does not reach another one.
            Options->DefFolder = row.folder;
            Options->Save();
            HtmlBrowser page;
            page.SetHtml("<html><head><title>Trip page</title></head><body><p id=\"sel\">Chosen words</p></body></html>",
                         "http://example.com/trip");
            ASSERT_TRUE(page.Document()->SelectElementContents("sel"));
            ComPtr<IHTMLDocument2> doc = DocumentObject(&page);
            ASSERT_EQ(Capturer()->Capture(doc.get()), S_OK);
        } else {
            ComPtr<IJotnoteAddDlg> d = NoteDialog();
            d->put_FolderToStore(store_);
            d->put_Folder(row.folder);
            d->put_Title("Trip");
            d->put_HTML("<p>kept words</p>");
            d->put_AddToLastNote(VARIANT_FALSE);
            d->put_ConfirmAddNote(how == "dialog" ? VARIANT_TRUE : VARIANT_FALSE);
            ASSERT_EQ(d->Show(), S_OK);
            VARIANT_BOOL success = VARIANT_TRUE;
            d->get_Success(&success);
            EXPECT_EQ(success, VARIANT_FALSE);
        }
        // The message comes once in all three ways, so reopening the dialog after the refusal must
        // not repeat it.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Errors were occured while saving page\n\nThe folder cannot be named "
                                                       "\"%1\": a name ending in \".files\" is kept for the pictures of a "
                                                       "note, and a folder of that name would not show.")
                                            .arg(row.refused)});
        EXPECT_TRUE(NoteFiles().isEmpty()) << NoteFiles().join(", ").toStdString();
        // Hidden folders are searched as well. Only names ending in ".files" fail, so a parent
        // such as "Travel" may stay behind without breaking the test.
        QDirIterator folders(store_, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext()) EXPECT_FALSE(folders.next().endsWith(".files", Qt::CaseInsensitive));
    }
}

TEST_F(AutomationTest, CaptureOfAnObjectThatIsNoDocumentIsLoggedAndAnswersOk) {
    ComPtr<IRarezuvoReporter> other = Make<IRarezuvoReporter, TRarezuvoReporter>(&CreateRarezuvoReporter);
    // The object is a working automation object of another kind, so this goes further than the
    // null document tested above: the call answers S_OK, saves nothing and leaves only a line in
    // the log.
    EXPECT_EQ(Capturer()->Capture(other.get()), S_OK);
    EXPECT_TRUE(NoteFiles().isEmpty());
    EXPECT_TRUE(LogText().contains("TJotnoteAdd.Capture"));
}

// ---------------------------------------------------------------- folders and preferences

TEST_F(AutomationTest, TheFoldersDialogStartsWhereTheObjectSaysAndOkAnswersTheChosenFolder) {
    // Gives the last case below, which starts in Music\Jazz, a real folder to start in.
    QDir().mkpath(store_ + "Music/Jazz");
    {
        // No store root: nothing is shown and a fresh object stays unsuccessful.
        ComPtr<IRarezuvoAddFolderDlg> f = Make<IRarezuvoAddFolderDlg, TRarezuvoAddFolderDlg>(&CreateRarezuvoAddFolderDlg);
        // Show must return by itself here, since this watcher closes nothing.
        WatchForWindows();
        EXPECT_EQ(f->Show(), S_OK);
        EXPECT_EQ(modalsSeen_, 0);
        VARIANT_BOOL success = VARIANT_TRUE;
        f->get_Success(&success);
        EXPECT_EQ(success, VARIANT_FALSE);
    }
    struct Case {
        const char* defFolder;
        bool addFromCurrent;
        const char* title;
        const char* start;
    };
    // The start is DefFolder joined with the title, or DefFolder alone when AddFromCurrent is set.
    // "Music" and "Jazz" give "Music\Jazz" without it and "Music" with it; an empty DefFolder
    // leaves just the title.
    const Case cases[] = {
        {"", false, "Music", "Music"},
        {"Music", true, "Jazz", "Music"},
        {"Music", false, "Jazz", "Music\\Jazz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ComPtr<IRarezuvoAddFolderDlg> f = Make<IRarezuvoAddFolderDlg, TRarezuvoAddFolderDlg>(&CreateRarezuvoAddFolderDlg);
        f->put_FolderToStore(store_);
        f->put_NewFolder(VARIANT_FALSE);
        f->put_DefFolder(c.defFolder);
        f->put_AddFromCurrent(ToVariantBool(c.addFromCurrent));
        f->put_Title(c.title);
        QString start, root, proposed;
        WhenModal<TfrmNewReport>([&](TfrmNewReport* w) {
            start = w->Folder;
            root = w->Root;
            proposed = w->Proposed;
            // Accepted without choosing anything, so the folder answered is the one the dialog
            // started on.
            w->accept();
        });
        ASSERT_EQ(f->Show(), S_OK);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(root, store_);
        // The title is proposed unchanged in each case, also where it is not part of the starting
        // folder.
        EXPECT_EQ(proposed, c.title);
        VARIANT_BOOL success = VARIANT_FALSE;
        f->get_Success(&success);
        EXPECT_EQ(success, VARIANT_TRUE);
        QString chosen;
        f->get_Title(&chosen);
        // Title is both input and answer: in the last case "Jazz" goes in and the full path
        // "Music\Jazz" comes out.
        EXPECT_EQ(chosen, c.start);
    }
}

TEST_F(AutomationTest, PreferencesOpenOnTheAskedPageAndAnswerHowTheyClosed) {
    ComPtr<IRarezuvoPrefs> p = Make<IRarezuvoPrefs, TRarezuvoPrefs>(&CreateRarezuvoPrefs);
    // One object serves all five pages, with OK on 0, 2 and 4 and cancel on 1 and 3. Success
    // therefore has to change on each round: the true left by page 0 must be false after page 1.
    for (int page = 0; page < 5; ++page) {
        // No page has this index, so a dialog that never came up fails the check below, also for
        // page 0.
        int shown = -1;
        const bool ok = page % 2 == 0;
        WhenModal<TfrmOptions>([&](TfrmOptions* w) {
            shown = w->pgcOptions->currentIndex();
            if (ok) w->btnOK->click();
            else w->reject();
        });
        ASSERT_EQ(p->Show(page), S_OK);
        EXPECT_EQ(shown, page);
        VARIANT_BOOL success = VARIANT_FALSE;
        p->get_Success(&success);
        EXPECT_EQ(success, ToVariantBool(ok)) << page;
    }
    WhenModal<TfmAbout>([](TfmAbout* w) { w->reject(); });
    ASSERT_EQ(InvokeByName(p.get(), "ShowAbout", DispKind::Method), S_OK);
    Variant success;
    ASSERT_EQ(InvokeByName(p.get(), "Success", DispKind::Get, {}, &success), S_OK);
    // Page 4 was closed with OK and left Success true, so false here shows that ShowAbout sets it
    // anew.
    EXPECT_EQ(success, Variant::Bool(false));
}

}  // namespace
