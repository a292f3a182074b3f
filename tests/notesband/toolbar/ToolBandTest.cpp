// The toolbar band "Notes": band information, siting, the capture menu, drops,
// folder names, the quick report and the band on a task bar (no browser).
#include "notesband/browser/HtmlDocument.h"
#include "notesband/com/Registry.h"
#include "notesband/drop/JotbandDropTarget.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"
#include "notesband/store/StoreJournal.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/toolbar/DeskBandForm.h"
#include "notesband/toolbar/ToolBand.h"
#include "notesband/runtime/StoreViews.h"
#include "tests/notesband/FakeFolderDialog.h"
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/NotesbandTestEnv.h"
#include "tests/notesband/PicturesShown.h"
#include "tests/notesband/browser/FakeSite.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMap>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>
#include <QTreeWidget>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>

using namespace jotband;

namespace {

// The note dialog object: records what it is given and answers Success.
class FakeNoteDialog final : public ComObject<IJotnoteAddDlg> {
public:
    // Values are kept as text under the member's name: put_Title writes "Title", a boolean is
    // stored as "true" or "false" and a number in decimal. The tests can then compare any property
    // with a string, and a key that was not put reads as an empty string.
    QMap<QString, QString> props;
    // Kept apart from props because the dialog's result is not something the form sets: a test
    // turns it to false to play a user who cancels.
    bool success = true;
    int shown = 0;

// The # operator turns the argument into the map key, so the getter and the setter of one name
// share one entry. Reading a name that was not put still returns S_OK, with an empty string.
#define STR_PROP(N)                                             \
    HRESULT get_##N(QString* out) override {                    \
        *out = props.value(#N);                                 \
        return S_OK;                                            \
    }                                                           \
    HRESULT put_##N(const QString& v) override {                \
        props[#N] = v;                                          \
        return S_OK;                                            \
    }
// Just the exact text "true" reads as VARIANT_TRUE; a missing key is false. FolderAdded and
// WasAdded have a getter but no setter here, so they answer false unless a test writes into props
// itself.
#define BOOL_GET(N)                                             \
    HRESULT get_##N(VARIANT_BOOL* out) override {               \
        *out = props.value(#N) == "true" ? VARIANT_TRUE : VARIANT_FALSE; \
        return S_OK;                                            \
    }
#define BOOL_PUT(N)                                             \
    HRESULT put_##N(VARIANT_BOOL v) override {                  \
        props[#N] = v ? "true" : "false";                       \
        return S_OK;                                            \
    }
// The number goes in as decimal text, so a ShowMode of 2 is compared with "2". The getters for
// ShowMode and ForceNewNoteMode turn it back with toInt(), which gives 0 for a missing key.
#define INT_PUT(N)                                              \
    HRESULT put_##N(std::int32_t v) override {                  \
        props[#N] = QString::number(v);                         \
        return S_OK;                                            \
    }
    // Returns at once without a window or an event loop, so a capture runs to its end inside
    // trigger(). The count shows that one capture shows the dialog once.
    HRESULT Show() override {
        ++shown;
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = success ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    BOOL_GET(PasteFromClipboard) BOOL_PUT(PasteFromClipboard)
    STR_PROP(BaseURL) STR_PROP(Title) STR_PROP(CharSet) STR_PROP(HTML) STR_PROP(Folder) STR_PROP(RefTitle)
    STR_PROP(Comments) STR_PROP(PrevFolder) STR_PROP(PrevTitle) STR_PROP(PrevBaseURL)
    HRESULT get_ShowMode(std::int32_t* out) override {
        *out = props.value("ShowMode").toInt();
        return S_OK;
    }
    INT_PUT(ShowMode)
    BOOL_GET(FolderAdded)
    INT_PUT(MarkColor) INT_PUT(MarkBgColor)
    BOOL_PUT(AutoEditOnAppend) BOOL_PUT(SaveImages)
    HRESULT put_FolderToStore(const QString& v) override {
        props["FolderToStore"] = v;
        return S_OK;
    }
    BOOL_GET(ConfirmAddNote) BOOL_PUT(ConfirmAddNote) BOOL_PUT(NewNote)
    BOOL_GET(ForceConfirmOnNewSite) BOOL_PUT(ForceConfirmOnNewSite)
    BOOL_GET(AddToLastNote) BOOL_PUT(AddToLastNote)
    HRESULT get_ForceNewNoteMode(std::int32_t* out) override {
        *out = props.value("ForceNewNoteMode").toInt();
        return S_OK;
    }
    INT_PUT(ForceNewNoteMode)
    BOOL_GET(WasAdded)
#undef STR_PROP
#undef BOOL_GET
#undef BOOL_PUT
#undef INT_PUT
};

// Just the first paragraph has the id "pick", and the picture and the word "Black" stand in the
// second. A captured text therefore tells its source: "<b>tea</b>" without "Black" is the
// selection, and "cup.png" means the whole body was taken.
const char kPage[] =
    "<html><head><title>A page about tea</title></head><body><p id=\"pick\">Green <b>tea</b></p>"
    "<p>Black tea <img src=\"cup.png\"></p></body></html>";

// Gives the tests a store with the folder "Tea", saved options that point to it, a browser holding
// kPage, and forms whose dialogs and messages are replaced by recorders. The replaced callbacks
// capture the fixture, so a form must not be used once the fixture is gone.
class ToolBandTest : public NotesbandTest {
protected:
    void SetUp() override {
        // The base comes first because the paths below are built from dir_. The options are saved
        // before a test makes a form or a band, which read the folder and the template path from
        // them.
        NotesbandTest::SetUp();
        store_ = dir_.filePath("store") + "/";
        QDir().mkpath(store_ + "Tea");
        // A small report template in the data folder.
        appPath_ = dir_.filePath("app") + "/";
        QDir().mkpath(appPath_ + "Templates");
        QFile t(appPath_ + "Templates/Simple.html");
        t.open(QIODevice::WriteOnly);
        // The report is built from these marked sections, with the #...# fields filled in. The
        // tests look for note text, so the note section has to keep #NOTE_TEXT#; without it the
        // searches for "is green" would find nothing.
        t.write("<!--HEADER_BEGIN-->\n<h1>#HEADER_TITLE#</h1>\n<!--HEADER_END-->\n"
                "<!--NOTE_BEGIN-->\n<h2>#NOTE_TITLE#</h2>#NOTE_TEXT#\n<!--NOTE_END-->\n"
                "<!--FOOTER_BEGIN-->\n<hr>\n<!--FOOTER_END-->\n");
        t.close();
        TOptions o;
        o.FolderToStore = store_;
        o.DefFolder = "Tea";
        o.AppPath = appPath_;
        // Off in the options, so that the "true" which the Empty item gives the dialog can come
        // from that item alone and not from the stored setting.
        o.AutoEditOnAppend = false;
        ASSERT_TRUE(o.Save());
        Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "AppPath", appPath_);
        InstallLog();
        browser_.SetHtml(kPage, "https://tea.example.com/green.html");
    }
    void TearDown() override {
        // The openers the tests install hold references to locals of the test body, which has
        // returned by now. Removing the opener here keeps a later call from reaching those dead
        // variables.
        SetDesktopOpener({});
        RemoveLog();
        NotesbandTest::TearDown();
    }
    // A window for the browser (index -1: no browser) with fakes in place of the dialogs.
    std::unique_ptr<TfrmDeskBandForm> Form(bool withBrowser) {
        auto form = std::make_unique<TfrmDeskBandForm>();
        // Registers the browser and keeps the index it was given, by which the form finds its
        // page. With -1 the form has no document, as on a task bar.
        form->BrowserIndex = withBrowser ? IEAppend(browser_.ComObject().get()) : -1;
        // The fake is made when the form asks for a dialog, not when the form is made. A null
        // note_ therefore means that no note dialog was requested, and after several captures
        // note_ is the last one.
        form->CreateNoteDialog = [this] {
            note_ = ComPtr<FakeNoteDialog>(new FakeNoteDialog);
            return ComPtr<IJotnoteAddDlg>(note_.get());
        };
        form->CreateFolderDialog = [this] {
            folder_ = ComPtr<FakeFolderDialog>(new FakeFolderDialog);
            // The fake user accepts and picks "Made", a name that differs from the default folder
            // "Tea", so a test can tell which of the two reached the note.
            folder_->success = true;
            folder_->chosen = QStringLiteral("Made");
            return ComPtr<IRarezuvoAddFolderDlg>(folder_.get());
        };
        // The answer is read when the question is asked, so a test may change answer_ between two
        // clicks on the same form. Question and caption are kept as one string, "caption: text".
        form->AskYesNo = [this](const QString& text, const QString& caption) {
            questions_ << caption + ": " + text;
            return answer_;
        };
        form->Tell = [this](const QString& text, const QString& caption) { told_ << caption + ": " + text; };
        return form;
    }
    // A few notes in the default folder, so that a report pumps events several times.
    void SomeNotes() {
        for (const char* name : {"Sencha", "Gyokuro", "Bancha"}) {
            QFile note(store_ + "Tea/" + name + ".html");
            // A failed ASSERT in this helper leaves the helper, not the test that called it. Such
            // a test runs on with fewer notes and reports further failures.
            ASSERT_TRUE(note.open(QIODevice::WriteOnly));
            // The text holds the note's own name, as in "Sencha is green", so a report can be
            // searched for one given note and its occurrences counted.
            note.write(QByteArray("<html><body><p>") + name + " is green</p></body></html>");
            note.close();
            ASSERT_TRUE(SaveNodeToXML(note.fileName(), name, "Tea shop", "https://tea.example.com/",
                                      QDateTime::currentDateTime(), ""));
        }
    }
    static int ProgressWindows() {
        int n = 0;
        // The cast picks the progress windows out of the top-level widgets, and each match adds 1.
        // A hidden window that still exists counts too, so 0 means that it was destroyed and not
        // just hidden.
        for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<TSplashForm*>(w) != nullptr;
        return n;
    }
    ComPtr<TToolBand> NewBand() {
        ComPtr<IDeskBand> band;
        EXPECT_EQ(CreateToolBand(IDeskBand::IID, band.put()), S_OK);
        // The factory is asked for the interface as a host would ask, and the result is cast down
        // to reach Window() and BrowserIndex(). The cast is unchecked and holds just as long as
        // CreateToolBand makes a TToolBand.
        return ComPtr<TToolBand>(static_cast<TToolBand*>(band.get()));
    }

    QString store_, appPath_;
    // Plays the host's window: the fake site hands it out and the band's window becomes its child.
    QWidget host_;
    HtmlBrowser browser_;
    ComPtr<FakeNoteDialog> note_;
    ComPtr<FakeFolderDialog> folder_;
    QStringList questions_;
    // Messages in the form "caption: text", in the order told. The list grows over the whole test,
    // so a test that checks several cases has to clear it between them.
    QStringList told_;
    bool answer_ = false;
};

}  // namespace

TEST_F(ToolBandTest, BandInformationFillsOnlyTheMembersAsked) {
    ComPtr<FakeSite> site(new FakeSite(&host_, &browser_));
    auto band = NewBand();
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    ASSERT_TRUE(band->Window());
    // The size is set by hand so that ptActual has known numbers to give back, 142 by 27, which no
    // other row of the table uses.
    band->Window()->resize(142, 27);
    // A marker value that none of the answers has. A point still at {7, 7} after the call was not
    // written, and 99 does the same for the mode flags.
    const POINTL unset{7, 7};
    const struct {
        DWORD mask;
        POINTL min, max, integral, actual;
        const char16_t* title;
        DWORD modeFlags;
    } cases[] = {
        {DBIM_MINSIZE, {33, 22}, unset, unset, unset, u"", 99},
        {DBIM_MAXSIZE, unset, {-1, -1}, unset, unset, u"", 99},
        {DBIM_INTEGRAL, unset, unset, {1, 1}, unset, u"", 99},
        {DBIM_ACTUAL, unset, unset, unset, {142, 27}, u"", 99},
        {DBIM_TITLE, unset, unset, unset, unset, u"Notes", 99},
        {DBIM_MODEFLAGS, unset, unset, unset, unset, u"", DBIMF_NORMAL},
        {DBIM_BKCOLOR, unset, unset, unset, unset, u"", 99},
        {0x7F, {33, 22}, {-1, -1}, {1, 1}, {142, 27}, u"Notes", DBIMF_NORMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        // A new structure for each row, so nothing is left from the row before. The title gets no
        // marker here: the rows that expect u"" rely on the structure starting with an empty
        // title.
        DESKBANDINFO info;
        info.dwMask = c.mask;
        info.ptMinSize = info.ptMaxSize = info.ptIntegral = info.ptActual = unset;
        info.dwModeFlags = 99;
        EXPECT_EQ(band->GetBandInfo(0, 0, &info), S_OK);
        EXPECT_EQ(info.ptMinSize, c.min);
        EXPECT_EQ(info.ptMaxSize, c.max);
        EXPECT_EQ(info.ptIntegral, c.integral);
        EXPECT_EQ(info.ptActual, c.actual);
        EXPECT_EQ(std::u16string(info.wszTitle), std::u16string(c.title));
        EXPECT_EQ(info.dwModeFlags, c.modeFlags);
        // The background is the host's: the bit is always cleared.
        EXPECT_EQ(info.dwMask, c.mask & ~DBIM_BKCOLOR);
    }

    // Without a window the actual size cannot be given: logged, S_OK.
    auto bare = NewBand();
    DESKBANDINFO info;
    // Two members are asked for, of which one needs the window. The minimum size must still be
    // filled in, so the failure over the actual size may not end the call early.
    info.dwMask = DBIM_ACTUAL | DBIM_MINSIZE;
    EXPECT_EQ(bare->GetBandInfo(0, 0, &info), S_OK);
    EXPECT_EQ(info.ptMinSize, (POINTL{33, 22}));
    EXPECT_TRUE(LogText().contains("TToolBand.GetBandInfo")) << LogText().toStdString();
}

TEST_F(ToolBandTest, SitingMakesTheWindowAndClosingDropsIt) {
    auto band = NewBand();
    HWND window = nullptr;
    // Before siting there is no window. The answer is S_FALSE, which the SUCCEEDED macro counts as
    // success, so a caller has to look at the pointer and not just at that macro.
    EXPECT_EQ(band->GetWindow(&window), S_FALSE);
    EXPECT_EQ(window, nullptr);

    ComPtr<FakeSite> site(new FakeSite(&host_, &browser_));
    // Read before siting because the browser is added at the end of the list: the count before the
    // call is the index the new entry gets.
    const int before = IECount();
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    EXPECT_EQ(band->BrowserIndex(), before);
    ASSERT_EQ(band->GetWindow(&window), S_OK);
    EXPECT_EQ(window, band->Window());
    EXPECT_EQ(window->parentWidget(), &host_);
    EXPECT_EQ(band->Window()->BrowserIndex, before);

    EXPECT_EQ(band->ShowDW(true), S_OK);
    EXPECT_EQ(band->HasFocusIO(), S_OK);
    // The whole vector is compared, so the site must have heard of the focus exactly once, and
    // with true. A second notice would fail here as well.
    EXPECT_EQ(site->focusNotes, std::vector<bool>{true});
    MSG tab;
    tab.wParam = VK_TAB;
    // S_FALSE means the key was not used by the band, so the host may go on with it and move the
    // focus.
    EXPECT_EQ(band->TranslateAcceleratorIO(&tab), S_FALSE);

    GUID clsid{};
    EXPECT_EQ(band->GetClassID(&clsid), S_OK);
    EXPECT_EQ(GuidToString(clsid), "{C2565A0E-1C15-4021-9BBF-5D56457D3797}");
    EXPECT_EQ(band->IsDirty(), S_FALSE);
    // Null is passed for the stream on purpose: the band has no state of its own to keep, so
    // loading and saving must succeed without touching it.
    EXPECT_EQ(band->Load(nullptr), S_OK);
    EXPECT_EQ(band->Save(nullptr, true), S_OK);
    EXPECT_EQ(band->GetSizeMax(nullptr), E_NOTIMPL);

    // Closing drops the window while the band object lives on, and the host takes its site back
    // afterwards. Both calls must work in this order, with SetSite(nullptr) finding the window
    // already gone.
    EXPECT_EQ(band->CloseDW(0), S_OK);
    EXPECT_EQ(band->GetWindow(&window), S_FALSE);
    EXPECT_EQ(band->SetSite(nullptr), S_OK);

    // A site without a window: no window is made and the answer is E_FAIL.
    QPointer<QWidget> none;
    ComPtr<FakeSite> windowless(new FakeSite(none.data(), nullptr));
    auto second = NewBand();
    EXPECT_EQ(second->SetSite(static_cast<IOleWindow*>(windowless.get())), E_FAIL);
    EXPECT_EQ(second->Window(), nullptr);
}

TEST_F(ToolBandTest, CaptureItemsGiveTheNoteDialogWhatTheirTagSays) {
    auto form = Form(true);
    const struct {
        int tag;
        // A pointer to member, since the table is not tied to one form; it is bound with ->* in
        // the loop. The columns after it are the texts the fake dialog is expected to hold.
        QAction* TfrmDeskBandForm::* item;
        const char* caption;
        const char* showMode;
        const char* edit;
        bool hasHtml;
        bool wholeBody;
    } cases[] = {
        {tagEmpty, &TfrmDeskBandForm::miNewNote, "Empty", "0", "true", false, false},
        {tagSelection, &TfrmDeskBandForm::miSelection, "Selection", "0", "false", true, false},
        {tagAllImages, &TfrmDeskBandForm::miAllImages, "All Images", "2", "false", true, true},
        {tagEntirePage, &TfrmDeskBandForm::miEntirePage, "Entire Page", "0", "false", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QAction* item = form.get()->*c.item;
        EXPECT_EQ(item->text(), c.caption);
        EXPECT_EQ(item->data().toInt(), c.tag);
        // Dropped before the click, so that a dialog found afterwards was made by this item and
        // not by the row before.
        note_.reset();
        // Each saved capture clears the page's selection (after marking it).
        ASSERT_TRUE(browser_.Document()->SelectElementContents("pick"));
        item->trigger();
        ASSERT_TRUE(note_);
        // Taken as const so that operator[] on a missing key gives an empty string without adding
        // an entry. A check against "" therefore passes both for a property set to empty and for
        // one not set.
        const auto& p = note_->props;
        EXPECT_EQ(note_->shown, 1);
        EXPECT_EQ(p["ShowMode"], c.showMode);
        EXPECT_EQ(p["AutoEditOnAppend"], c.edit);
        // The item without HTML has the dialog paste instead: for Empty this is "true", with
        // BaseURL and HTML empty. The three items that bring HTML set it to "false" and give the
        // page's address.
        EXPECT_EQ(p["PasteFromClipboard"], c.hasHtml ? "false" : "true");
        EXPECT_EQ(p["Title"], "A page about tea");
        EXPECT_EQ(p["RefTitle"], "A page about tea");
        EXPECT_EQ(p["Folder"], "Tea");
        EXPECT_EQ(p["FolderToStore"], store_);
        EXPECT_EQ(p["NewNote"], "true");
        EXPECT_EQ(p["BaseURL"], c.hasHtml ? "https://tea.example.com/green.html" : "");
        if (c.wholeBody) EXPECT_TRUE(p["HTML"].contains("cup.png")) << p["HTML"].toStdString();
        else if (c.hasHtml) EXPECT_TRUE(p["HTML"].contains("<b>tea</b>") && !p["HTML"].contains("Black"))
            << p["HTML"].toStdString();
        else EXPECT_EQ(p["HTML"], "");
    }
    // The dialog writes the note with its info block; the band writes no
    // file of its own (a block alone, where the dialog saved nothing).
    EXPECT_FALSE(QFileInfo::exists(store_ + "Tea/A page about tea.html"));
}

TEST_F(ToolBandTest, AnEmptyStoreAsksForAFolderFirst) {
    // SetUp made the folder, so it has to go for the store to have none at all.
    QDir(store_ + "Tea").removeRecursively();
    auto form = Form(true);
    answer_ = false;
    form->miNewNote->trigger();
    EXPECT_EQ(questions_, QStringList{"Folders: There are no existing folders. \r\nWould you like to create a new one?"});
    // A refusal ends the capture: neither dialog is even created, as both pointers are still null.
    EXPECT_FALSE(note_);
    EXPECT_FALSE(folder_);

    // Yes: the folders dialog asks for a new folder named after the page, then the note follows.
    answer_ = true;
    form->miNewNote->trigger();
    ASSERT_TRUE(folder_);
    EXPECT_TRUE(folder_->newFolder);
    EXPECT_EQ(folder_->title, "A page about tea");
    ASSERT_TRUE(note_);
    // The note goes to the folder the dialog gave back, not to the default "Tea" in the options.
    EXPECT_EQ(note_->props["Folder"], "Made");
}

TEST_F(ToolBandTest, DropsBecomeNotes) {
    auto form = Form(true);
    // The file is not created by the test. The note is expected to mention its name, so a path is
    // enough.
    const QString file = dir_.filePath("recipe.txt");
    const struct {
        const char* name;
        // The data object is filled through a reference because QMimeData is a QObject and cannot
        // be copied. The file row captures the path above; the other two need nothing.
        std::function<void(QMimeData&)> fill;
        const char* inHtml;
    } cases[] = {
        {"text", [](QMimeData& m) { m.setText("milk & honey"); }, "milk &amp; honey"},
        {"html", [](QMimeData& m) { m.setHtml("<p>steep <i>four</i> minutes</p>"); }, "<i>four</i>"},
        {"file", [&](QMimeData& m) { m.setUrls({QUrl::fromLocalFile(file)}); }, "recipe.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        c.fill(data);
        // A drop takes two steps: this one turns the data into HTML held by the drop target, and
        // DoDrop() makes the note from it. Plain text is escaped on the way, so "milk & honey"
        // arrives as "milk &amp; honey".
        ASSERT_TRUE(form->DropTarget()->GetDataFromDataObject(&data));
        note_.reset();
        form->DoDrop();
        ASSERT_TRUE(note_);
        EXPECT_TRUE(note_->props["HTML"].contains(c.inHtml)) << note_->props["HTML"].toStdString();
        EXPECT_EQ(note_->props["ShowMode"], "0");
        EXPECT_EQ(note_->props["AutoEditOnAppend"], "false");
        // The drop target's text is emptied after the note.
        EXPECT_TRUE(form->DropTarget()->HTML.isEmpty());
    }
}

TEST_F(ToolBandTest, PageItemsShowOnlyWithADocument) {
    for (bool withBrowser : {true, false}) {
        SCOPED_TRACE(withBrowser);
        auto form = Form(withBrowser);
        form->popFoldersPopup();
        for (QAction* a : {form->miSelection, form->miAllImages, form->miEntirePage})
            EXPECT_EQ(a->isVisible(), withBrowser) << a->text().toStdString();
        for (QAction* a : {form->miNewNote, form->miClipboard, form->miNewFolder, form->TBItem1})
            EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
        // SetUp leaves ConfirmAddNote as a new TOptions has it, and the item shows it as checked.
        EXPECT_TRUE(form->miConfirm->isChecked());
    }
    // The check item stores its new state.
    auto form = Form(true);
    // The popup handler sets the check mark from the stored options, so it runs before the click.
    // Triggering the checked item then turns it off.
    form->popFoldersPopup();
    form->miConfirm->trigger();
    TOptions o;
    // Loaded into a new object, so the value checked is the stored one and not what the form holds
    // in memory.
    o.Load();
    EXPECT_FALSE(o.ConfirmAddNote);
}

TEST_F(ToolBandTest, FolderNamesFromPageTitles) {
    const QString fifty = QString(50, u'a');
    // Tags are removed, runs of spaces become one, and "/" and ":" turn into spaces. Up to 60
    // characters are kept whole. A longer title is cut back at a space, so 50 letters and a long
    // second word leave the 50 letters; 70 letters without a space have no place to cut and give
    // "Untitled".
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {"Tea", "Tea"},
        {"", "Untitled"},
        {"  <b>Green</b>   tea  ", "Green tea"},
        {QString(70, u'x'), "Untitled"},
        {QString(60, u'x'), QString(60, u'x')},
        {fifty + " bbbbbbbbbcccccc", fifty},
        {QString(55, u'a') + " bbbbbbbbbbbbbbb", QString(55, u'a')},
        {"a/b:c", "a b c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmDeskBandForm::ProposedFolderName(c.title), c.name) << c.title.toStdString();
}

TEST_F(ToolBandTest, QuickReportOpensInTheBrowserAndALockedFileGivesTheNextName) {
    QFile note(store_ + "Tea/Sencha.html");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<html><body><p>Sencha is steamed</p></body></html>");
    note.close();
    ASSERT_TRUE(SaveNodeToXML(note.fileName(), "Sencha", "Tea shop", "https://tea.example.com/", QDateTime::currentDateTime(), ""));
    // A note placed by hand, without a block, listed first: in the report too, and the rest after it.
    QFile hand(store_ + "Tea/Assam.html");
    ASSERT_TRUE(hand.open(QIODevice::WriteOnly));
    hand.write("<html><body><p>Assam is malty</p></body></html>");
    hand.close();

    auto form = Form(true);
    ASSERT_TRUE(form->MakeReport());
    const QString first = form->LastReport;
    EXPECT_TRUE(first.endsWith("/tmprep.html")) << first.toStdString();
    // The browser is sent the address in URL form, so the path is converted before the two are
    // compared.
    EXPECT_EQ(browser_.LocationURL(), QUrl::fromLocalFile(first).toString());
    QFile report(first);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("Assam is malty"));
    EXPECT_TRUE(text.contains("Sencha is steamed"));
    report.close();

    // Something that cannot be replaced stands at the name: the next free one is used.
    QFile::remove(first);
    // A folder takes the place of the report file removed just above; a file cannot be written
    // over it. The removal has to come first, since mkpath cannot make a folder where a file
    // stands.
    QDir().mkpath(first);
    ASSERT_TRUE(form->MakeReport());
    EXPECT_TRUE(form->LastReport.endsWith("/tmprep1.html")) << form->LastReport.toStdString();
}

// The quick report opens the store first, so what an operation cut short
// left is put right (a save's record and staging folder whose process is
// gone), and names what it leaves out, as the organizer's reports do: a
// named pipe called "*.html" is no note. A user's hidden file named as the
// store's temporary files once were stays.
TEST_F(ToolBandTest, TheQuickReportOpensTheStoreAndNamesWhatItLeavesOut) {
    SomeNotes();
    const QString folder = store_ + "Tea/";
    // Opening a named pipe for reading waits until someone writes to it. A report that tried to
    // read this entry would hang here, so it must be recognised without being opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "Odd.html").constData(), 0644), 0);
    QFile leftover(folder + ".jb-a1B2c3");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    // The content begins as an info block does, and the time set below is an hour back. Neither
    // what the file holds nor its age may lead to its removal.
    leftover.write(QByteArray(kInfoBegin) + "\r\n<NOTE>");
    leftover.close();
    const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover.fileName()).constData(), old, AT_SYMLINK_NOFOLLOW), 0);
    // A save cut short while it fetched a picture.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child leaves through _exit, which runs no destructors, so the operation is not ended
        // and its record and staging folder stay on disk. It also keeps the child from running on
        // into the rest of the tests.
        StoreOperation op;
        QString why;
        // The exit codes tell which step failed in the child: 2 for beginning the operation, 3 for
        // writing the picture.
        if (!op.Begin(store_, &why)) ::_exit(2);
        QFile picture(op.Staging() + "p.png");
        ::_exit(picture.open(QIODevice::WriteOnly) && picture.write("P") == 1 ? 0 : 3);
    }
    int status = 0;
    // Waiting also removes the ended child from the process table. Until then its process id would
    // still exist, and the record could pass for that of a running save.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const QString journal = store_ + kJournalName;
    ASSERT_EQ(QDir(journal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);  // mark, lock, record, staging
    auto form = Form(true);
    ASSERT_TRUE(form->MakeReport());
    QApplication::processEvents();
    // The record and the staging folder are gone, while the mark and the lock stay for the next
    // operation. The listing is sorted by name, which fixes the order compared here.
    EXPECT_EQ(QDir(journal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"jotband-journal", "lock"}));
    EXPECT_TRUE(QFileInfo::exists(leftover.fileName()));
    // The whole list is compared: one message, naming the pipe alone. The hidden file is neither
    // touched nor mentioned.
    EXPECT_EQ(told_, QStringList{"Entries not shown: These entries of the folder\n" + store_ + "Tea\nare not in the report. "
                                 "They are left as they are.\n\nOdd.html: it is a named pipe, not a file, so it is never opened"});
    QFile report(form->LastReport);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("Sencha is green"));
}

// The quick report shows each note's pictures, its own, whatever its title
// holds: "&" and "#", written in the note as the store writes them, beside
// a note whose title only begins or ends the same.
TEST_F(ToolBandTest, TheQuickReportShowsEachNotesOwnPicturesWhateverItsTitle) {
    // The titles are chosen to be mixed up by a plain text search: "Fish & Chips" begins "Fish &
    // Chips-1", and "Chips" ends "Fish & Chips". The references also vary in form, with "&amp;",
    // with "%23" for "#", and with either slash.
    struct Note {
        const char* title;
        const char* reference;  // to its a.png, as the note holds it
        QColor colour;
    } const notes[] = {
        {"Fish & Chips", "Fish &amp; Chips.files\\a.png", Qt::darkGreen},
        {"Fish & Chips-1", "Fish &amp; Chips-1.files\\a.png", Qt::darkRed},
        {"C# #1", "C%23 %231.files\\a.png", Qt::darkBlue},
        {"Chips", "Chips.files/a.png", Qt::darkYellow},
    };
    for (const Note& n : notes) ASSERT_TRUE(WriteTitledNote(store_ + "Tea/", "Tea", n.title, n.reference, n.colour)) << n.title;
    auto form = Form(true);
    ASSERT_TRUE(form->MakeReport());
    const QByteArray text = FileBytes(form->LastReport);
    const std::vector<PictureShown> shown = PicturesOnPage(text, QFileInfo(form->LastReport).path());
    // An exact count, so a picture that was lost or shown twice fails before the single paths are
    // compared.
    ASSERT_EQ(shown.size(), std::size(notes));
    // The alt text gives the picture's path below the store, so joined with the store's root it
    // must equal the file the report really points to.
    for (const PictureShown& p : shown) EXPECT_EQ(p.file, store_ + p.alt) << p.src.toStdString();
    EXPECT_TRUE(RenderPage(QString::fromUtf8(text), {520, 560}, "quick-report-titles.png"));
}

TEST_F(ToolBandTest, OnATaskBarTheBandIsThemedAndTheReportOpensThroughTheDesktop) {
    QStringList opened;
    // Takes the place of starting a program: the command is written down, and true reports that it
    // was started.
    SetDesktopOpener([&](const QString& program, const QStringList& arguments) {
        opened << program + " " + arguments.join("|");
        return true;
    });
    // A site with a window but without a browser is how the band recognises a task bar.
    ComPtr<FakeSite> site(new FakeSite(&host_, nullptr));
    auto band = NewBand();
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    TfrmDeskBandForm* form = band->Window();
    ASSERT_TRUE(form);
    // The band's window is a child of host_, and a child widget becomes visible only together with
    // its parent.
    host_.show();
    form->show();
    EXPECT_TRUE(form->Themed());
    form->popFoldersPopup();
    EXPECT_FALSE(form->miSelection->isVisible());
    EXPECT_EQ(form->GetDocTitle(), "Untitled");

    ASSERT_TRUE(form->MakeReport());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], "xdg-open " + QUrl::fromLocalFile(form->LastReport).toString());

    // In a browser the band is not themed.
    auto inBrowser = Form(true);
    inBrowser->show();
    EXPECT_FALSE(inBrowser->Themed());
    EXPECT_TRUE(inBrowser->toolTip().startsWith("Current folder: \"Tea\"\n\r")) << inBrowser->toolTip().toStdString();
    band->CloseDW(0);
}

TEST_F(ToolBandTest, AReportRequestedWhileOneIsMadeChangesNothing) {
    SomeNotes();
    QStringList opened;
    SetDesktopOpener([&](const QString&, const QStringList& arguments) {
        opened << arguments.join("|");
        return true;
    });
    auto form = Form(false);
    // A double click's second click, a posted request and a direct call, all
    // arriving while the first report lets the events run.
    int nested = 0;
    // A timer of 0 fires as soon as events are processed, which first happens inside MakeReport()
    // below. The three requests therefore arrive in the middle of the first report.
    QTimer::singleShot(0, form.get(), [&] {
        ++nested;
        EXPECT_EQ(ProgressWindows(), 1);
        QEvent request(static_cast<QEvent::Type>(kDoMakeReportEvent));
        // sendEvent delivers at once, so the request is handled inside this callback while the
        // report is still under way.
        QCoreApplication::sendEvent(form.get(), &request);
        form->aniClick();
        EXPECT_FALSE(form->MakeReport());
        EXPECT_EQ(ProgressWindows(), 1);
    });
    ASSERT_TRUE(form->MakeReport());
    // Gives a request that was put off instead of dropped the chance to run; it would show as a
    // second entry in opened.
    QCoreApplication::processEvents();
    // Shows that the callback ran. Without this check the test would also pass if the report
    // processed no events and nothing was ever nested.
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(form->LastReport).toString());
    QFile report(form->LastReport);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    // A count of exactly 1 for each name: a nested run must neither write a note twice nor cut the
    // list short.
    for (const char* name : {"Sencha", "Gyokuro", "Bancha"}) EXPECT_EQ(text.count(QByteArray(name) + " is green"), 1) << name;
    EXPECT_EQ(ProgressWindows(), 0);

    // Once it is done, the next request makes a report again.
    ASSERT_TRUE(form->MakeReport());
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(ToolBandTest, ClosingTheBandWhileItsReportIsMadeDropsTheReport) {
    SomeNotes();
    QStringList opened;
    SetDesktopOpener([&](const QString&, const QStringList& arguments) {
        opened << arguments.join("|");
        return true;
    });
    ComPtr<FakeSite> site(new FakeSite(&host_, nullptr));
    auto band = NewBand();
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    // A QPointer turns null when its widget is deleted, so the test can ask after the window
    // without touching freed memory.
    QPointer<TfrmDeskBandForm> form = band->Window();
    ASSERT_TRUE(form);
    // Closes the band from inside the running report, at the first moment it processes events.
    // MakeReport() then returns into a form that is gone, so after its event processing it must
    // check for that before using its members.
    QTimer::singleShot(0, [&] { EXPECT_EQ(band->CloseDW(0), S_OK); });
    EXPECT_FALSE(form->MakeReport());
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(ProgressWindows(), 0);
    // Closing the band is an ordinary way to end a report, so it must not be logged as an error.
    EXPECT_FALSE(LogText().contains("MakeReport")) << LogText().toStdString();
}

// The band's hint names the default folder as the options hold it when it
// shows: the organizer's selection moved off a folder deleted there names
// the folder selected now, and a default folder deleted elsewhere (the
// folders dialog, by hand) is named as no longer there, as its quick report
// tells it.
TEST_F(ToolBandTest, TheHintNamesTheDefaultFolderTheOrganizerShows) {
    // A second folder, so that the selection has somewhere to go when "Tea" is deleted.
    QDir().mkpath(store_ + "Coffee");
    auto form = Form(true);
    form->show();
    // Sends the event Qt sends when the pointer rests on the widget, since the hint is made anew
    // at that moment. Just the first line is compared; the text goes on after it.
    auto hint = [&] {
        QHelpEvent show(QEvent::ToolTip, QPoint(2, 2), form->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(form.get(), &show);
        return form->toolTip().section(u'\n', 0, 0);
    };
    EXPECT_EQ(hint(), "Current folder: \"Tea\"");

    TOptions options;
    ASSERT_TRUE(options.Load());
    options.ConfirmDelFolder = false;
    TfrmMain organizer(nullptr, -1, &options);
    OrganizerPrompts prompts;
    // The deletion may ask for confirmation. Answering here keeps a modal box from waiting for a
    // user who is not there.
    prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    prompts.Tell = [this](const QString& text, const QString& caption) { told_ << caption + ": " + text; };
    organizer.SetPrompts(prompts);
    organizer.LoadTree(false);
    QTreeWidgetItem* tea = organizer.FindNode("Tea");
    ASSERT_NE(tea, nullptr);
    EXPECT_EQ(organizer.treeNotes->currentItem(), tea);
    organizer.actDelete->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(QFileInfo::exists(store_ + "Tea"));
    ASSERT_NE(organizer.treeNotes->currentItem(), nullptr);
    EXPECT_EQ(organizer.treeNotes->currentItem()->text(0), "Coffee");
    EXPECT_EQ(hint(), "Current folder: \"Coffee\"");

    // Deleted where no view follows it: named as gone.
    ASSERT_TRUE(QDir(store_ + "Coffee").removeRecursively());
    // The options still hold "Coffee", as nothing told them of the removal. The hint has to look
    // at the disk to know that the folder is gone.
    EXPECT_EQ(hint(), "Current folder: \"Coffee\" (no longer there)");
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        // The band as it stands on the bar, its hint shown below it.
        form->resize(142, 27);
        QToolTip::showText(form->mapToGlobal(QPoint(4, 30)), form->toolTip(), form.get());
        QApplication::processEvents();
        // Qt shows a tool tip in a private window class, so it is found by its class name among
        // the visible top-level windows.
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
        ASSERT_NE(tip, nullptr);
        const QPixmap band = form->grab(), label = tip->grab();
        // Leaves 4 pixels at the edges and between the two parts. With a band of 142 by 27 and a
        // label of 200 by 40 the picture is 212 by 79: the band stands at 4, 4 and the label at 8,
        // 35, ending at 208 and 75.
        QPixmap shot(std::max(band.width(), label.width() + 4) + 8, band.height() + label.height() + 12);
        shot.fill(Qt::white);
        QPainter paint(&shot);
        paint.drawPixmap(4, 4, band);
        paint.drawPixmap(8, band.height() + 8, label);
        paint.end();
        QDir().mkpath(out);
        EXPECT_TRUE(shot.save(out + "/toolbar-hint-default-gone.png"));
        QToolTip::hideText();
    }
}

// The default folder is one of the store only as every reader reaches it:
// from the root through real folders. A link at any part of its way makes
// it none (the hint names it as no longer there, the quick report says so
// and opens nothing), where a path test would pass it and the report come
// out empty; the root reached through a link is the user's choice, and the
// store.
TEST_F(ToolBandTest, ADefaultFolderReachedThroughALinkIsNoneOfTheStore) {
    // The folder has to end with a slash, since the file name is appended to it directly.
    const auto note = [](const QString& folder) {
        QDir().mkpath(folder);
        QFile f(folder + "Sencha.html");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>Sencha is green</p></body></html>");
        f.close();
        ASSERT_TRUE(SaveNodeToXML(f.fileName(), "Sencha", "Tea shop", "https://tea.example.com/",
                                  QDateTime::currentDateTime(), ""));
    };
    // The new name is given without a slash at its end, because symlink() makes an entry of that
    // name and does not look inside it.
    const auto link = [](const QString& target, const QString& at) {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    };
    const struct {
        const char* what;
        std::function<void(const QString& base)> make;   // the store at base + "store/", "Shelf\Tea" in it
        bool there;
    } cases[] = {
        {"real folders", [&](const QString& b) { note(b + "store/Shelf/Tea/"); }, true},
        {"a link at the first part",
         [&](const QString& b) {
             // The note really exists and could be read by following the link. The case would pass
             // a simple test for existence, so only a look at each part of the way tells it from
             // the first one.
             note(b + "store/Other/Tea/");
             link(b + "store/Other", b + "store/Shelf");
         },
         false},
        {"a link at the last part",
         [&](const QString& b) {
             note(b + "store/Shelf/Other/");
             link(b + "store/Shelf/Other", b + "store/Shelf/Tea");
         },
         false},
        {"a link at the last part, to a folder outside",
         [&](const QString& b) {
             // Here the link leads out of the store, so following it would put notes into the
             // report that do not belong to the store.
             note(b + "outside/");
             QDir().mkpath(b + "store/Shelf");
             link(b + "outside", b + "store/Shelf/Tea");
         },
         false},
        {"the root through a link",
         [&](const QString& b) {
             // The link stands at the root and not below it; from there on "Shelf" and "Tea" are
             // real folders, so the default folder counts as present.
             note(b + "chosen/Shelf/Tea/");
             link(b + "chosen", b + "store");
         },
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a base folder of its own, "case1/", "case2/" and so on, so the links and
        // folders of one cannot meet those of another.
        const QString base = dir_.filePath(QStringLiteral("case%1/").arg(++n));
        QDir().mkpath(base);
        c.make(base);
        TOptions o;
        ASSERT_TRUE(o.Load());
        o.FolderToStore = base + "store/";
        // The options separate the parts of a folder's name with a backslash, while the folders
        // above are made with "/". The messages show the name as it is stored.
        o.DefFolder = "Shelf\\Tea";
        ASSERT_TRUE(o.Save());
        // told_ lives as long as the fixture, so without this the messages of an earlier case
        // would be compared again.
        told_.clear();
        auto form = Form(true);
        form->show();
        QHelpEvent show(QEvent::ToolTip, QPoint(2, 2), form->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(form.get(), &show);
        EXPECT_EQ(form->toolTip().section(u'\n', 0, 0),
                  c.there ? "Current folder: \"Shelf\\Tea\"" : "Current folder: \"Shelf\\Tea\" (no longer there)");
        // The hint and the report must agree on whether the folder is there: the same flag decides
        // both checks.
        EXPECT_EQ(form->MakeReport(), c.there);
        QApplication::processEvents();
        if (c.there) {
            QFile report(form->LastReport);
            ASSERT_TRUE(report.open(QIODevice::ReadOnly));
            EXPECT_TRUE(report.readAll().contains("Sencha is green"));
            EXPECT_TRUE(told_.isEmpty()) << told_.join("\n").toStdString();
        } else {
            EXPECT_TRUE(form->LastReport.isEmpty());
            EXPECT_EQ(told_, QStringList{"Report: The folder \"Shelf\\Tea\" is no longer there (it was moved or deleted "
                                         "meanwhile), so no report of it was made."});
        }
    }
}

// Without the report templates installed, the quick report says so and
// opens nothing.
TEST_F(ToolBandTest, TheQuickReportWithoutItsTemplateSaysSo) {
    SomeNotes();
    // SetUp installed the template, so it is taken away here while the options still point to its
    // place.
    ASSERT_TRUE(QDir(appPath_ + "Templates").removeRecursively());
    auto form = Form(true);
    const QString before = browser_.LocationURL();
    EXPECT_FALSE(form->MakeReport());
    QApplication::processEvents();
    // The path is shortened with the same function the message uses, because the temporary
    // folder's path differs in length from run to run.
    EXPECT_EQ(told_, QStringList{"Report: The add-in's file \"" + ShortForMessage(appPath_ + "Templates/Simple.html", 80) +
                                 "\" is not installed, so no report of \"Tea\" was made. A build of the add-in (make "
                                 "notes) puts its data beside it."});
    // The page from SetUp must still be open: a report that fails may not send the browser to an
    // empty or half-made file.
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_EQ(ProgressWindows(), 0);
}

// The quick report of a default folder that is gone says so, makes no
// report and opens nothing; the band's hint names the default folder
// anew once another window renamed it.
TEST_F(ToolBandTest, TheQuickReportOfAFolderGoneSaysSoAndTheHintFollowsARename) {
    SomeNotes();
    auto form = Form(true);
    // Read without a hover event: the hint is already filled in when the form is made.
    EXPECT_TRUE(form->toolTip().contains("\"Tea\""));
    ASSERT_TRUE(QDir(store_).rename("Tea", "Green tea"));
    // Renaming on disk tells no window, so the change is announced as the renaming window would do
    // it, with the store's root, the old name and the new one. The form must renew its hint on
    // this call alone.
    TellStoreFolders({{store_, "Tea", "Green tea"}});
    EXPECT_TRUE(form->toolTip().contains("\"Green tea\"")) << form->toolTip().toStdString();
    QDir(store_ + "Green tea").removeRecursively();
    EXPECT_FALSE(form->MakeReport());
    QApplication::processEvents();
    EXPECT_EQ(told_, QStringList{"Report: The folder \"Green tea\" is no longer there (it was moved or deleted meanwhile), so no "
                                 "report of it was made."});
    // The path is set by a report that was made. It stays empty here because this form has made
    // none.
    EXPECT_TRUE(form->LastReport.isEmpty());
}
