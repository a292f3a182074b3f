// The notes organizer on a small fixture store:
//   Travel/Trip.html (its pictures in Trip.files/), Travel/Italy/Trip.html,
//   Music/Jazz.html (a "javascript:" address), Music/Blues.html (http),
//   Music/hand.html (placed by hand, without info block).
// The automation objects are fakes given through the organizer's creators,
// the questions are scripted, the browser is the offline one.
#include "notesband/browser/HtmlDocument.h"
#include "notesband/drop/JotbandDropTarget.h"
#include "notesband/folders/NewReport.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/organizer/Organizers.h"
#include "notesband/capture/AddNoteDlg.h"
#include "notesband/com/Registry.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"
#include "notesband/store/StoreJournal.h"
#include "notesband/save/NoteSaver.h"
#include "tests/WaitUntil.h"
#include "tests/WorkMeasures.h"
#include "tests/notesband/FakeFolderDialog.h"
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/OpenWatch.h"
#include "tests/notesband/PicturesShown.h"
#include "tests/notesband/PipeWatch.h"
#include "tests/notesband/organizer/RetitlingNoteDialog.h"
#include "tests/Unprivileged.h"
#include "notesband/store/FileAccess.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QElapsedTimer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <optional>
#include <random>

#include <cerrno>
#include <filesystem>
#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace jotband;

namespace {

// The note dialog object: keeps what it is given; Show runs the test's script.
class FakeNoteDialog final : public ComObject<IJotnoteAddDlg> {
public:
    QVariantMap v;
    bool success = false;
    int shows = 0;
    std::function<void(FakeNoteDialog&)> onShow;

    HRESULT Show() override {
        ++shows;
        if (onShow) onShow(*this);
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = ToVariantBool(success);
        return S_OK;
    }
#define FAKE_STR(N)                                        \
    HRESULT get_##N(QString* out) override {               \
        *out = v.value(#N).toString();                     \
        return S_OK;                                       \
    }                                                      \
    HRESULT put_##N(const QString& value) override {       \
        v[#N] = value;                                     \
        return S_OK;                                       \
    }
#define FAKE_BOOL_PUT(N)                                   \
    HRESULT put_##N(VARIANT_BOOL value) override {         \
        v[#N] = value != 0;                                \
        return S_OK;                                       \
    }
#define FAKE_BOOL(N)                                       \
    HRESULT get_##N(VARIANT_BOOL* out) override {          \
        *out = ToVariantBool(v.value(#N).toBool());        \
        return S_OK;                                       \
    }                                                      \
    FAKE_BOOL_PUT(N)
#define FAKE_INT_PUT(N)                                    \
    HRESULT put_##N(std::int32_t value) override {         \
        v[#N] = value;                                     \
        return S_OK;                                       \
    }
#define FAKE_INT(N)                                        \
    HRESULT get_##N(std::int32_t* out) override {          \
        *out = v.value(#N).toInt();                        \
        return S_OK;                                       \
    }                                                      \
    FAKE_INT_PUT(N)
    FAKE_BOOL(PasteFromClipboard)
    FAKE_STR(BaseURL)
    FAKE_STR(Title)
    FAKE_STR(CharSet)
    FAKE_INT(ShowMode)
    FAKE_STR(HTML)
    FAKE_STR(Folder)
    FAKE_STR(RefTitle)
    FAKE_STR(Comments)
    HRESULT get_FolderAdded(VARIANT_BOOL* out) override {
        *out = VARIANT_FALSE;
        return S_OK;
    }
    FAKE_INT_PUT(MarkColor)
    FAKE_INT_PUT(MarkBgColor)
    FAKE_BOOL_PUT(AutoEditOnAppend)
    FAKE_BOOL_PUT(SaveImages)
    HRESULT put_FolderToStore(const QString& value) override {
        v["FolderToStore"] = value;
        return S_OK;
    }
    FAKE_BOOL(ConfirmAddNote)
    FAKE_BOOL_PUT(NewNote)
    FAKE_BOOL(ForceConfirmOnNewSite)
    FAKE_BOOL(AddToLastNote)
    FAKE_STR(PrevFolder)
    FAKE_STR(PrevTitle)
    FAKE_STR(PrevBaseURL)
    FAKE_INT(ForceNewNoteMode)
    HRESULT get_WasAdded(VARIANT_BOOL* out) override {
        *out = ToVariantBool(success);
        return S_OK;
    }
};

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Everything a folder holds, hidden entries too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
// Hidden entries of a folder: nothing of the store's own ever lies there.
QStringList HiddenEntries(const QString& folder) {
    return Entries(folder).filter(QRegularExpression(QStringLiteral("^\\.")));
}
// What the store's journal at root holds besides its lock, its mark and
// its record of notes written anew: the records and staging folders of
// operations under way or cut short, and the notices not shown yet.
QStringList JournalEntries(const QString& root) {
    QStringList entries = Entries(root + kJournalName);
    entries.removeAll(QStringLiteral("lock"));
    entries.removeAll(kJournalMarkName);
    entries.removeAll(kRewrittenNotesName);
    return entries;
}
// The records of operations cut short (or under way) in the journal at root.
int Records(const QString& root) {
    return int(JournalEntries(root).filter(QRegularExpression(QStringLiteral("^op-......$"))).size());
}
// Whether path is empty and without permission bits, as a placeholder of a
// cut rename is.
bool PlaceholderShaped(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 07777) == 0 &&
           (S_ISDIR(st.st_mode) || st.st_size == 0);
}

// Closes folder to every change, root's too, or opens it again: an
// ordinary user loses the right to write it; root, which may write
// anything, meets its immutable flag. False where that cannot be done.
bool CloseFolder(const QString& folder, bool close) {
    if (::geteuid() != 0) return ::chmod(QFile::encodeName(folder).constData(), close ? 0555 : 0755) == 0;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = close ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class OrganizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Set("JOTBAND_LOG_DIR", dir_.filePath("log"));
        Set("JOTBAND_REGISTRY_DIR", dir_.filePath("registry"));
        Set("HOME", dir_.filePath("home"));
        Set("XDG_CONFIG_HOME", dir_.filePath("home/.config"));
        Set("XDG_DATA_HOME", dir_.filePath("home/.local/share"));
        // The test's own runtime folder, where temporary reports go: suites
        // running at once never read each other's.
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("runtime")));
        ASSERT_TRUE(QFile::setPermissions(dir_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Set("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        InstallLog();
        store_ = dir_.filePath("store") + u'/';
        app_ = dir_.filePath("app") + u'/';
        QDir().mkpath(app_ + "Templates");
        QFile::copy(JOTWELL_DATA "/Templates/Simple.html", app_ + "Templates/Simple.html");

        const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
        Note("Travel", "Trip", "<p>Rome <img src=\"Trip.files\\pic.png\"> and <img src=\"Trip.files/b.png\"></p>",
             "https://example.com/trip", when);
        Write(store_ + "Travel/Trip.files/pic.png", "PIC");
        Note("Travel/Italy", "Trip", "<p>Florence</p>", "https://example.com/florence", when);
        Note("Music", "Jazz", "<p>Jazz</p>", "javascript:alert(1)", when);
        Note("Music", "Blues", "<p>Blues</p>", "http://example.com/blues", when);
        Write(store_ + "Music/hand.html", "<html><body>by hand</body></html>");

        options_.FolderToStore = store_;
        options_.AppPath = app_;
        options_.DefFolder = "Travel";
        options_.ConfirmDelNote = false;
        options_.ShowSnippetInBrowserWindow = false;
        options_.FromEmail = "me@example.com";
        options_.Save();

        browser_.SetHtml("<html><head><title>A page about Rome</title></head><body><p id=\"sel\">Chosen <b>words</b></p>"
                         "<img src=\"a.png\"></body></html>",
                         "http://example.com/rome.html");
        index_ = IEAppend(browser_.ComObject().get());
    }
    void TearDown() override {
        organizer_.reset();
        RemoveLog();
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) qputenv(it->first, *it->second);
            else qunsetenv(it->first);
        }
    }
    void Set(const char* name, const QString& value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }
    void Note(const QString& folder, const QString& title, const QByteArray& body, const QString& url,
              const QDateTime& when) {
        const QString file = store_ + folder + "/" + title + ".html";
        Write(file, "<html><body>" + body + "</body></html>");
        ASSERT_TRUE(SaveNodeToXML(file, title, title + " page", url, when, "about " + title));
    }
    TfrmMain& Organizer() {
        if (!organizer_) {
            organizer_ = std::make_unique<TfrmMain>(nullptr, index_, &options_);
            OrganizerPrompts prompts;
            prompts.Ask = [this](const QString& text, const QString& caption, QMessageBox::StandardButtons) {
                questions_ << caption + ": " + text;
                return answer_;
            };
            prompts.Tell = [this](const QString& text, const QString& caption) { told_ << caption + ": " + text; };
            organizer_->SetPrompts(prompts);
            OrganizerObjects objects;
            objects.NoteDialog = [this] {
                ++created_;
                return dialog_ ? dialog_ : ComPtr<IJotnoteAddDlg>(fake_.get());
            };
            objects.FolderDialog = [this]() -> ComPtr<IRarezuvoAddFolderDlg> {
                if (!folderDialog_) throw ComError(E_NOTIMPL, "stub");
                return ComPtr<IRarezuvoAddFolderDlg>(folderDialog_.get());
            };
            objects.Prefs = []() -> ComPtr<IRarezuvoPrefs> { throw ComError(E_NOTIMPL, "stub"); };
            organizer_->SetObjects(objects);
        }
        return *organizer_;
    }
    QTreeWidgetItem* Node(const QString& path) { return Organizer().FindNode(path); }
    QStringList Children(QTreeWidgetItem* item) {
        QStringList names;
        for (int i = 0; i < item->childCount(); ++i) names << item->child(i)->text(0);
        return names;
    }
    QString LogText() const { return QString::fromUtf8(Read(dir_.filePath("log/DEBUG.LOG"))); }
    // What the organizer told, once its window has had its turn.
    QStringList Told() {
        QApplication::processEvents();
        return told_;
    }
    // The last message told, as the desktop shows it, into BM_RENDER_DIR.
    void RenderTold(const QString& file) {
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (out.isEmpty() || told_.isEmpty()) return;
        const qsizetype colon = told_.last().indexOf(": ");
        QMessageBox box(QMessageBox::Warning, told_.last().left(colon), told_.last().mid(colon + 2));
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/" + file));
    }
    // A page to capture, beside its pictures: "c.png" (holding "CAP") and,
    // with two, "d.png" ("DAP"). Its path.
    QString CapturePage(bool two = false) {
        const QString page = dir_.filePath("pages/capture.html");
        Write(page, QByteArray("<html><body><p>a capture</p><img src=\"c.png\">") + (two ? "<img src=\"d.png\">" : "") +
                        "</body></html>");
        Write(dir_.filePath("pages/c.png"), "CAP");
        Write(dir_.filePath("pages/d.png"), "DAP");
        return page;
    }
    // The page of CapturePage saved here as a new note titled title into
    // the store folder folder, as the capture dialog saves it; the title it
    // took, or nothing with why.
    std::optional<QString> SaveCapture(const QString& folder, const QString& title, QString* why = nullptr) {
        const QString page = dir_.filePath("pages/capture.html");
        HtmlBrowser editor;
        editor.SetHtml(QString::fromUtf8(Read(page)), QUrl::fromLocalFile(page).toString());
        TNoteSaveFields f;
        f.FolderToStore = store_;
        f.Folder = folder;
        f.TitleText = title;
        f.AddressText = QUrl::fromLocalFile(page).toString();
        TNoteSaveHooks hooks;
        hooks.showError = [why](const QString& text, const QString&) {
            if (why) *why = text;
        };
        hooks.showPicturesNotKept = [why](const QStringList& lines) {
            if (why) *why = lines.join('\n');
        };
        if (!SaveNote(&editor, f, hooks)) return std::nullopt;
        return f.Title;
    }
    // An entry named by bytes that need not be text.
    QByteArray Raw(const char* relative) const { return QFile::encodeName(store_) + relative; }
    static bool Exists(const QByteArray& path) {
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0;
    }
    // The options as the registry holds them now.
    static TOptions Stored() {
        TOptions o;
        o.Load();
        return o;
    }
    // A folders dialog that chooses (and makes) the folder path, relative to the store.
    void ChooseFolder(const QString& path) {
        folderDialog_ = ComPtr<FakeFolderDialog>(new FakeFolderDialog);
        folderDialog_->onShow = [this, path](FakeFolderDialog& d) {
            QDir().mkpath(store_ + QString(path).replace('\\', '/'));
            d.title = path;
            d.success = true;
        };
    }

    QTemporaryDir dir_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
    QString store_, app_;
    TOptions options_;
    HtmlBrowser browser_;
    int index_ = -1;
    std::unique_ptr<TfrmMain> organizer_;
    ComPtr<FakeNoteDialog> fake_{new FakeNoteDialog};
    ComPtr<IJotnoteAddDlg> dialog_;  // the note dialog object the organizer gets instead of fake_
    ComPtr<FakeFolderDialog> folderDialog_;  // none: the object cannot be made
    int created_ = 0;
    QStringList questions_, told_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

TEST_F(OrganizerTest, EachNoteFromCommandGivesTheDialogItsKind) {
    struct Row {
        const char* action;
        int kind;
        int showMode;
        std::optional<QString> title;  // nullopt: the dialog's title is left alone
        QString html;
        bool autoEdit;
    };
    const QString body = "<p id=\"sel\">Chosen <b>words</b></p><img src=\"a.png\">";
    const Row rows[] = {
        {"actAddEmpty", 20, 0, std::nullopt, "", true},
        {"actAddSelection", 10, 0, std::nullopt, "Chosen <b>words</b>", false},
        {"actAddAllImages", 50, 2, "Images from A page about Rome", body, false},
        {"actAddPage", 60, 0, "A page about Rome", body, false},
    };
    EXPECT_EQ(nkEmpty, 20);
    EXPECT_EQ(nkSelection, 10);
    EXPECT_EQ(nkAllImages, 50);
    EXPECT_EQ(nkEntirePage, 60);
    EXPECT_EQ(nkDropped, 80);
    options_.AutoEditOnAppend = false;
    options_.Save();
    TfrmMain& organizer = Organizer();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        browser_.Document()->SelectElementContents("sel");
        fake_->v.clear();
        organizer.findChild<QAction*>(row.action)->trigger();
        const QVariantMap& v = fake_->v;
        EXPECT_EQ(v.value("ShowMode").toInt(), row.showMode);
        EXPECT_EQ(v.contains("Title"), row.title.has_value());
        if (row.title) {
            EXPECT_EQ(v.value("Title").toString(), *row.title);
        }
        EXPECT_EQ(v.value("HTML").toString().remove('\n'), row.html);
        EXPECT_EQ(v.value("AutoEditOnAppend").toBool(), row.autoEdit);
        EXPECT_EQ(v.value("RefTitle").toString(), "A page about Rome");
        EXPECT_EQ(v.value("BaseURL").toString(), "http://example.com/rome.html");
        EXPECT_EQ(v.value("Folder").toString(), "Travel");
        EXPECT_EQ(v.value("FolderToStore").toString(), store_);
    }
    // Dropped content (as the clipboard gives it too): its own title, address and HTML.
    fake_->v.clear();
    organizer.DropTarget().HTML = "<p>dropped</p>";
    organizer.DropTarget().Title = "Mail subject";
    organizer.DropTarget().BaseURL = "http://example.com/from";
    organizer.AddDropped(QPoint(0, 0));
    EXPECT_EQ(fake_->v.value("ShowMode").toInt(), 0);
    EXPECT_EQ(fake_->v.value("Title").toString(), "Mail subject");
    EXPECT_EQ(fake_->v.value("HTML").toString(), "<p>dropped</p>");
    EXPECT_EQ(fake_->v.value("BaseURL").toString(), "http://example.com/from");
    EXPECT_EQ(fake_->shows, 5);
}

TEST_F(OrganizerTest, AnAcceptedNoteShowsInItsFolderAndTheOptionsFollowTheDialog) {
    // The dialog writes the note with its info block, in one file; the
    // organizer writes it no second time.
    fake_->onShow = [this](FakeNoteDialog& d) {
        d.success = true;
        d.v["Title"] = "Rome notes";
        d.v["Folder"] = "Travel\\Italy";
        d.v["Comments"] = "seen";
        d.v["AddToLastNote"] = false;
        d.v["ForceNewNoteMode"] = 0;
        Write(store_ + "Travel/Italy/Rome notes.html", "<p>Chosen</p>");
    };
    Organizer().AddNote(nkSelection);
    EXPECT_EQ(Read(store_ + "Travel/Italy/Rome notes.html"), "<p>Chosen</p>");
    EXPECT_EQ(options_.DefFolder, "Travel\\Italy");
    EXPECT_FALSE(options_.NoteAddToLast);
    EXPECT_EQ(options_.ForceNewNoteMode, 0);
    // The tree shows the new note in the revealed default folder.
    ASSERT_NE(Node("Travel\\Italy\\Rome notes"), nullptr);
}

TEST_F(OrganizerTest, WithoutFoldersANoteAsksFirstAndNoAddsNothing) {
    QDir(store_).removeRecursively();
    QDir().mkpath(store_);
    answer_ = QMessageBox::No;
    Organizer().AddNote(nkSelection);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_[0], "Folders: There are no existing folders. \r\nWould you like to create a new one?");
    EXPECT_EQ(created_, 0);
}

TEST_F(OrganizerTest, TheFolderChosenInTheFoldersDialogBecomesTheDefault) {
    // Added from the menu: the chosen folder, not the one the dialog was given.
    ChooseFolder("Travel\\Books");
    TfrmMain& organizer = Organizer();
    organizer.treeNotes->setCurrentItem(Node("Travel"));
    organizer.actNewReport->trigger();
    EXPECT_EQ(folderDialog_->defFolder, "Travel");
    EXPECT_EQ(options_.DefFolder, "Travel\\Books");
    EXPECT_EQ(Stored().DefFolder, "Travel\\Books");
    ASSERT_NE(organizer.treeNotes->currentItem(), nullptr);
    EXPECT_EQ(organizer.GetNodePath(organizer.treeNotes->currentItem()), "Travel\\Books");

    // In an empty store the first note goes into the folder just made.
    organizer_.reset();
    QDir(store_).removeRecursively();
    QDir().mkpath(store_);
    ChooseFolder("Recipes");
    Organizer().AddNote(nkSelection);
    EXPECT_EQ(folderDialog_->defFolder, "");
    EXPECT_EQ(fake_->v.value("Folder").toString(), "Recipes");
    EXPECT_EQ(Stored().DefFolder, "Recipes");
}

TEST_F(OrganizerTest, OptionsAnotherWindowSavedSurviveTheOrganizersSaves) {
    ChooseFolder("Books");
    // A new note is cancelled; an edited note is kept as it was. The dialog
    // answers the last note it was given.
    fake_->onShow = [](FakeNoteDialog& d) { d.success = !d.v.value("NewNote").toBool(); };
    TfrmMain& organizer = Organizer();
    QString last;  // the last note the other window saved
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void(const TOptions&)> check;  // the organizer's own change is kept too
    } rows[] = {
        {"select a folder", [&] { organizer.treeNotes->setCurrentItem(Node("Music")); },
         [](const TOptions& o) { EXPECT_EQ(o.DefFolder, "Music"); }},
        {"add a note, cancelled",
         [&] {
             organizer.AddNote(nkEmpty);
             EXPECT_EQ(fake_->v.value("PrevTitle").toString(), last);  // the dialog appends to the right note
             EXPECT_EQ(fake_->v.value("PrevFolder").toString(), "Music");
         },
         nullptr},
        {"edit a note",
         [&] {
             organizer.treeNotes->setCurrentItem(Node("Travel\\Trip"));
             organizer.ShowProps();
         },
         [](const TOptions& o) { EXPECT_EQ(o.DefFolder, "Travel"); }},
        {"add a folder", [&] { organizer.actNewReport->trigger(); },
         [](const TOptions& o) { EXPECT_EQ(o.DefFolder, "Books"); }},
        {"preferences", [&] { organizer.actShowPrefs->trigger(); }, nullptr},
        {"rename the default folder",
         [&] {
             QTreeWidgetItem* books = Node("Books");
             organizer.treeNotes->setCurrentItem(books);
             books->setText(0, "Novels");
         },
         [](const TOptions& o) { EXPECT_EQ(o.DefFolder, "Novels"); }},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The toolbar band has just captured a note.
        last = QString("Last note %1").arg(++n);
        TOptions other;
        other.Load();
        other.PrevTitle = last;
        other.PrevFolder = "Music";
        other.MarkColor = n;
        ASSERT_TRUE(other.Save());
        row.act();
        const TOptions stored = Stored();
        EXPECT_EQ(stored.PrevTitle, last);
        EXPECT_EQ(stored.PrevFolder, "Music");
        EXPECT_EQ(stored.MarkColor, n);
        if (row.check) row.check(stored);
    }
}

TEST_F(OrganizerTest, TheDefaultFolderFollowsItsFolderWhenMoved) {
    options_.DefFolder = "Travel\\Italy";
    options_.Save();
    TfrmMain& organizer = Organizer();
    // A parent of the default folder moves.
    ASSERT_TRUE(organizer.MoveNodes({Node("Travel")}, Node("Music")));
    EXPECT_EQ(Stored().DefFolder, "Music\\Travel\\Italy");
    // The default folder itself moves to the top level.
    ASSERT_TRUE(organizer.MoveNodes({Node("Music\\Travel\\Italy")}, nullptr));
    EXPECT_EQ(Stored().DefFolder, "Italy");
    // ... and onto a taken name.
    QDir().mkpath(store_ + "Music/Italy");
    ASSERT_TRUE(organizer.MoveNodes({Node("Italy")}, Node("Music")));
    EXPECT_EQ(Stored().DefFolder, "Music\\Italy-1");
    EXPECT_EQ(options_.DefFolder, "Music\\Italy-1");
    // Another folder moving leaves it alone.
    ASSERT_TRUE(organizer.MoveNodes({Node("Music\\Travel")}, nullptr));
    EXPECT_EQ(Stored().DefFolder, "Music\\Italy-1");
    organizer.LoadTree(false);
    ASSERT_NE(organizer.treeNotes->currentItem(), nullptr);
    EXPECT_EQ(organizer.GetNodePath(organizer.treeNotes->currentItem()), "Music\\Italy-1");
}

TEST_F(OrganizerTest, TheOrganizerRenders) {
    TfrmMain& organizer = Organizer();
    organizer.resize(280, 420);
    organizer.show();
    Node("Travel")->setExpanded(true);
    Node("Travel\\Italy")->setExpanded(true);
    Node("Music")->setExpanded(true);
    QTreeWidgetItem* trip = Node("Travel\\Trip");
    organizer.treeNotes->setCurrentItem(trip);
    QApplication::processEvents();
    // Every node is on view inside the tree.
    const QRect view = organizer.treeNotes->viewport()->rect();
    for (const char* path : {"Music", "Music\\hand", "Travel", "Travel\\Italy\\Trip", "Travel\\Trip"}) {
        const QRect row = organizer.treeNotes->visualItemRect(Node(path));
        EXPECT_TRUE(view.contains(row.bottomRight()) && row.height() >= 21)
            << path << " " << row.x() << "," << row.y() << " " << row.width() << "x" << row.height();
    }
    const QImage image = organizer.grab().toImage();
    EXPECT_EQ(image.size(), QSize(280, 420));
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(image.save(out + "/organizer.png"));
    }
}

// A name too long for the tree keeps its end in sight: a note and its
// "-1" copy show apart, as two folders of the same kind do.
TEST_F(OrganizerTest, ALongNameAndItsCopyShowApartInTheTree) {
    const QString title = "Payments on account and the balancing payment for the year to 5 April 2002";
    Note("Travel", title, "<p>first</p>", "http://example.com/a", QDateTime::currentDateTime());
    Note("Travel", title + "-1", "<p>copy</p>", "http://example.com/a", QDateTime::currentDateTime());
    TfrmMain& organizer = Organizer();
    organizer.resize(220, 300);
    organizer.show();
    Node("Travel")->setExpanded(true);
    organizer.treeNotes->setCurrentItem(Node("Music"));
    QApplication::processEvents();
    QTreeWidgetItem* first = Node("Travel\\" + title);
    QTreeWidgetItem* copy = Node("Travel\\" + title + "-1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(copy, nullptr);
    const QImage shown = organizer.treeNotes->viewport()->grab().toImage();
    const QRect a = organizer.treeNotes->visualItemRect(first), b = organizer.treeNotes->visualItemRect(copy);
    ASSERT_EQ(a.size(), b.size());
    // Each name is wider than the tree, so both are cut; what shows differs.
    EXPECT_GT(organizer.treeNotes->fontMetrics().horizontalAdvance(title), a.width());
    EXPECT_NE(shown.copy(a), shown.copy(b));
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        QDir().mkpath(out);
        EXPECT_TRUE(organizer.grab().save(out + "/organizer-long-name-and-copy.png"));
    }
}

TEST_F(OrganizerTest, AnObjectThatCannotBeMadeIsLoggedAndNothingElseHappens) {
    TfrmMain& organizer = Organizer();
    organizer.actAddFolderFromCur->trigger();
    organizer.actShowPrefs->trigger();
    EXPECT_TRUE(LogText().contains("TfrmMain.DoADdNewFolder"));
    EXPECT_TRUE(LogText().contains("TfrmMain.actShowPrefsExecute"));
    EXPECT_EQ(organizer.treeNotes->topLevelItemCount(), 2);
}

TEST_F(OrganizerTest, FoldersLoadTheirNotesOnFirstExpansion) {
    TfrmMain& organizer = Organizer();
    QTreeWidget* tree = organizer.treeNotes;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* music = tree->topLevelItem(0);
    QTreeWidgetItem* travel = tree->topLevelItem(1);
    EXPECT_EQ(music->text(0), "Music");
    EXPECT_EQ(travel->text(0), "Travel");
    // The default folder is selected; nothing below the top level is read yet.
    EXPECT_EQ(tree->currentItem(), travel);
    EXPECT_EQ(travel->childCount(), 0);
    EXPECT_EQ(travel->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_FALSE(Read(store_ + "Music/hand.html").contains(kInfoBegin));

    travel->setExpanded(true);
    EXPECT_EQ(Children(travel), QStringList({"Italy", "Trip"}));
    EXPECT_TRUE(TfrmMain::NodeOf(travel->child(0)).IsFolder);
    EXPECT_EQ(travel->child(0)->childCount(), 0);  // Italy waits for its own expansion
    const TMyNode& trip = TfrmMain::NodeOf(travel->child(1));
    EXPECT_EQ(trip.URL, "https://example.com/trip");
    EXPECT_EQ(trip.Comments, "about Trip");
    EXPECT_TRUE(travel->child(1)->toolTip(0).contains("URL: https://example.com/trip"));

    // A note placed by hand gains its info block when its folder is first
    // shown (written behind the window).
    music->setExpanded(true);
    EXPECT_EQ(Children(music).size(), 3);
    NodeInfo info;
    ASSERT_TRUE(testwait::Until([&] { return LoadNodeFromFile(store_, store_ + "Music/hand.html", info, false); }));
    EXPECT_EQ(info.OrigTitle, "Unknown site");
    // Selecting a folder makes it the default one.
    tree->setCurrentItem(music);
    EXPECT_EQ(options_.DefFolder, "Music");
}

TEST_F(OrganizerTest, FolderLookupsAreExactAndSelectingAFolderSavesIt) {
    TfrmMain& organizer = Organizer();
    options_.DefFolder = "Travel\\Italy";
    organizer.LoadTree(true);
    QTreeWidgetItem* italy = organizer.treeNotes->currentItem();
    ASSERT_NE(italy, nullptr);
    EXPECT_EQ(organizer.GetNodePath(italy), "Travel\\Italy");
    EXPECT_TRUE(italy->isExpanded());
    EXPECT_EQ(Children(italy), QStringList({"Trip"}));
    options_.DefFolder = "travel";  // case counts: the walk stops at the root
    organizer.LoadTree(false);
    EXPECT_EQ(organizer.treeNotes->currentItem(), nullptr);
}

TEST_F(OrganizerTest, MovingANoteOntoATakenNameRenamesItsFileAndPicturesAndTheirReferences) {
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* trip = Node("Travel\\Trip");
    QTreeWidgetItem* italy = Node("Travel\\Italy");
    ASSERT_TRUE(trip && italy);
    italy->setExpanded(true);
    ASSERT_TRUE(organizer.MoveNodes({trip}, italy));

    EXPECT_FALSE(QFile::exists(store_ + "Travel/Trip.html"));
    EXPECT_FALSE(QFile::exists(store_ + "Travel/Trip.files"));
    EXPECT_EQ(Read(store_ + "Travel/Italy/Trip-1.files/pic.png"), "PIC");
    const QByteArray moved = Read(store_ + "Travel/Italy/Trip-1.html");
    EXPECT_TRUE(moved.contains("src=\"Trip-1.files\\pic.png\""));
    EXPECT_TRUE(moved.contains("src=\"Trip-1.files\\b.png\""));  // in the one form the store writes
    EXPECT_FALSE(moved.contains("\"Trip.files"));
    EXPECT_TRUE(moved.contains("Rome"));
    EXPECT_EQ(Read(store_ + "Travel/Italy/Trip.html").contains("Florence"), true);
    EXPECT_EQ(Children(italy), QStringList({"Trip", "Trip-1"}));
    EXPECT_EQ(organizer.NoteFile(italy->child(1)), store_ + "Travel/Italy/Trip-1.html");

    // A note cannot go to the top level; a folder cannot go into itself.
    QTreeWidgetItem* movedNote = italy->child(1);
    EXPECT_FALSE(organizer.MoveNodes({movedNote}, nullptr));
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Italy/Trip-1.html"));
    QTreeWidgetItem* travel = Node("Travel");
    EXPECT_FALSE(organizer.MoveNodes({travel}, italy));
    EXPECT_TRUE(QFileInfo(store_ + "Travel/Italy").isDir());
}

// The installation may be a system folder the user cannot write: the index
// is the user's own file, and its pictures come from the installation.
TEST_F(OrganizerTest, TheNotesIndexIsWrittenForTheUserAndShowsTheInstalledPictures) {
    options_.ShowSnippetInBrowserWindow = true;
    TfrmMain& organizer = Organizer();
    const QString index = dir_.filePath("home/.local/share/jotband/index.html");
    EXPECT_FALSE(QFile::exists(app_ + "index.html"));
    const QByteArray page = Read(index);
    EXPECT_TRUE(page.contains("<b>Travel</b>")) << page.toStdString();
    EXPECT_TRUE(page.contains("src=\"" + QUrl::fromLocalFile(app_ + "folder.gif").toEncoded() + "\"")) << page.toStdString();
    organizer.actOpenNINdex->trigger();
    EXPECT_EQ(browser_.LocationURL(), QUrl::fromLocalFile(index).toString());
}

TEST_F(OrganizerTest, TheFirstClickAfterADragMoveOpensTheNote) {
    options_.ShowSnippetInBrowserWindow = true;
    TfrmMain& organizer = Organizer();
    organizer.resize(300, 500);
    organizer.show();
    Node("Travel")->setExpanded(true);
    ASSERT_TRUE(organizer.MoveNodes({Node("Music\\Blues")}, Node("Travel")));
    QTreeWidgetItem* moved = Node("Travel\\Blues");
    ASSERT_NE(moved, nullptr);
    organizer.treeNotes->scrollToItem(moved);
    QTest::mouseClick(organizer.treeNotes->viewport(), Qt::LeftButton, {},
                      organizer.treeNotes->visualItemRect(moved).center());
    EXPECT_EQ(browser_.LocationURL(), QUrl::fromLocalFile(store_ + "Travel/Blues.html").toString());
}

TEST_F(OrganizerTest, MovingAFolderOntoATakenNameGivesItTheNextFreeName) {
    QDir().mkpath(store_ + "Travel/Music");
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* music = Node("Music");
    QTreeWidgetItem* travel = Node("Travel");
    ASSERT_TRUE(organizer.MoveNodes({music}, travel));
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Music-1/Jazz.html"));
    EXPECT_EQ(organizer.treeNotes->topLevelItemCount(), 1);
    EXPECT_NE(Node("Travel\\Music-1\\Jazz"), nullptr);
}

TEST_F(OrganizerTest, RenamingAFolderOntoASiblingsNameAddsAFreeNumber) {
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* music = Node("Music");
    organizer.treeNotes->setCurrentItem(music);
    music->setText(0, "Travel");  // what the in-place edit does
    EXPECT_EQ(music->text(0), "Travel-1");
    EXPECT_EQ(TfrmMain::NodeOf(music).Name, "Travel-1");
    EXPECT_TRUE(QFile::exists(store_ + "Travel-1/Jazz.html"));
    EXPECT_FALSE(QFileInfo::exists(store_ + "Music"));
    EXPECT_EQ(options_.DefFolder, "Travel-1");

    // Names that would leave the store are refused and the node keeps its name.
    music->setText(0, "..");
    EXPECT_EQ(music->text(0), "Travel-1");
    EXPECT_TRUE(QFileInfo(store_ + "Travel-1").isDir());
    // Editing a note's text changes nothing.
    QTreeWidgetItem* jazz = Node("Travel-1\\Jazz");
    ASSERT_NE(jazz, nullptr);
    EXPECT_FALSE(organizer.RenameFolder(jazz, "Other"));
}

// An edit saved under a new name through the note dialog object itself
// (the new title typed in, Save pressed): the note is moved there whole,
// its pictures with it and its references following them, and it keeps
// its date; a note whose file is not named "<title>.html" takes that name
// as its edit is saved, and not before.
TEST_F(OrganizerTest, AnEditSavedUnderANewNameMovesTheNoteWithItsPictures) {
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    Write(store_ + "Case/Edit.HTML", "<html><body><p>upper <img src=\"Edit.files\\p.png\"></p></body></html>");
    ASSERT_TRUE(SaveNodeToXML(store_ + "Case/Edit.HTML", "Edit", "Edit page", "http://example.com/", when, ""));
    Write(store_ + "Case/Edit.files/p.png", "P");
    Write(store_ + "Travel/Trip.files/b.png", "B");  // every picture there: nothing to name as not kept
    struct Case {
        const char* node;
        const char* title;  // typed into the dialog; none: the title kept
        const char* before;
        const char* after;
        const char* picture;
        QByteArray bytes;
    } cases[] = {
        {"Travel\\Trip", "Journey", "Travel/Trip", "Travel/Journey", "pic.png", "PIC"},
        {"Case\\Edit.HTML", nullptr, "Case/Edit", "Case/Edit", "p.png", "P"},
    };
    TfrmMain& organizer = Organizer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        auto* dialog = new RetitlingNoteDialog([&](const QString& title) { return c.title ? QString(c.title) : title; });
        dialog_ = ComPtr<IJotnoteAddDlg>(dialog);
        ASSERT_TRUE(dialog->Made());
        const QString before = store_ + c.before + (c.title ? ".html" : ".HTML"), after = store_ + c.after + ".html";
        organizer.treeNotes->setCurrentItem(Node(c.node));
        organizer.ShowProps();
        EXPECT_FALSE(QFile::exists(before));
        const QString title = QFileInfo(after).completeBaseName();
        EXPECT_EQ(Read(store_ + c.after + ".files/" + c.picture), c.bytes);
        if (c.title) {
            EXPECT_FALSE(QFileInfo::exists(store_ + c.before + ".files"));
        }
        const QByteArray note = Read(after);
        EXPECT_TRUE(note.contains("\"" + title.toUtf8() + ".files\\" + c.picture + "\"")) << note.toStdString();
        NodeInfo info;
        ASSERT_TRUE(LoadNodeFromFile(store_, after, info, false));
        EXPECT_EQ(info.Title, title);
        EXPECT_EQ(info.Date, when);  // the note keeps its date
        EXPECT_NE(Node(QString(c.after).replace('/', '\\')), nullptr);
        EXPECT_EQ(dialog->Boxes, QStringList());
        const QStringList hidden = HiddenEntries(QFileInfo(after).path());
        EXPECT_TRUE(hidden.isEmpty()) << hidden.join(", ").toStdString();
    }
}

// Editing a note the organizer may not write, or whose block it could not
// read, is refused before the note dialog opens: the user is told, and the
// note keeps every byte.
TEST_F(OrganizerTest, AnEditThatWouldLoseWhatItCouldNotReadOrWriteIsRefusedAndSaysSo) {
    const QString file = store_ + "Music/Jazz.html";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"read-only", [&] { ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner)); }, "is read-only"},
        {"unreadable block",
         [&] {
             QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             Write(file, QByteArray(kInfoBegin) + "\r\n<NOTE><COMMENTS>mine</COMM\r\n" + kInfoEnd + "\r\n<p>Jazz</p>");
         },
         "information block of the note \"Jazz\" cannot be read"},
    };
    TfrmMain& organizer = Organizer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QByteArray before = Read(file);
        told_.clear();
        const int created = created_;
        organizer.treeNotes->setCurrentItem(Node("Music\\Jazz"));
        organizer.ShowProps();
        EXPECT_EQ(created_, created);  // no dialog
        const QStringList told = Told();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Note not edited: ")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(c.says)) << told[0].toStdString();
        EXPECT_EQ(Read(file), before);
    }
}

// With a plain file standing at the journal's name, deleting a folder is
// refused as deleting a note is, with the same words, and both stay.
TEST_F(OrganizerTest, DeletingAFolderWithoutTheStoresJournalIsRefusedAsANotesDeleteIs) {
    options_.ConfirmDelFolder = false;
    TfrmMain& organizer = Organizer();
    QDir(store_ + kJournalName).removeRecursively();
    Write(store_ + kJournalName, "mine");
    organizer.treeNotes->setCurrentItem(Node("Music\\Jazz"));
    organizer.actDelete->trigger();
    organizer.treeNotes->setCurrentItem(Node("Music"));
    organizer.actDelete->trigger();
    const QStringList told = Told();
    ASSERT_EQ(told.size(), 2);
    const QString why = "a file \".jb-journal\" that this program did not make is in the way";
    EXPECT_TRUE(told[0].startsWith("Delete: The note \"Jazz\" could not be deleted: " + why)) << told[0].toStdString();
    EXPECT_EQ(told[1], QString(told[0]).replace("The note \"Jazz\"", "The folder \"Music\""));
    RenderTold("organizer-delete-folder-refused.png");
    EXPECT_TRUE(QFile::exists(store_ + "Music/Jazz.html"));
    EXPECT_NE(Node("Music\\Jazz"), nullptr);
    EXPECT_EQ(Read(store_ + kJournalName), "mine");
}

// A note that is a link to a file outside the store is neither shown nor
// given a block, put in a report, or followed when its folder is deleted.
TEST_F(OrganizerTest, ALinkedNoteIsNeverWrittenThroughByOpeningReportingOrDeleting) {
    const QString outside = dir_.filePath("outside/private.html");
    Write(outside, "<p>private words</p>");
    Note("Links", "own", "<p>own words</p>", "http://example.com/own", QDateTime::currentDateTime());
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(store_ + "Links/x.html").constData()), 0);
    options_.ConfirmDelFolder = false;
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* links = Node("Links");
    ASSERT_NE(links, nullptr);
    links->setExpanded(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Children(links), QStringList{"own"});
    const QString report = organizer.MakeReport("Links", "Links", false);
    EXPECT_TRUE(Read(report).contains("own words"));
    EXPECT_FALSE(Read(report).contains("private words"));
    organizer.treeNotes->setCurrentItem(Node("Links"));
    organizer.actDelete->trigger();
    EXPECT_FALSE(QFileInfo::exists(store_ + "Links"));
    EXPECT_EQ(Read(outside), "<p>private words</p>");
}

// A folder of the tree swapped for a link after it showed (its notes moved
// elsewhere, a link to them put in its place) leads nowhere, also where the
// link leads into the store: editing a note below it, opening it and a
// report of its folder read nothing there, and each says the note or the
// folder is no longer there, as a reader finds none.
TEST_F(OrganizerTest, AFolderSwappedForALinkAfterItShowedLeadsNowhere) {
    // The browser reads a page of the store from the root the options name.
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store_);
    options_.ShowSnippetInBrowserWindow = true;
    Note("Swap/Inner", "n", "<p>own words</p>", "http://example.com/n", QDateTime::currentDateTime());
    TfrmMain& organizer = Organizer();
    Node("Swap")->setExpanded(true);
    Node("Swap\\Inner")->setExpanded(true);
    QCoreApplication::processEvents();
    ASSERT_NE(Node("Swap\\Inner\\n"), nullptr);
    const QString elsewhere = store_ + ".Elsewhere";
    ASSERT_TRUE(QDir().rename(store_ + "Swap", elsewhere));
    Write(elsewhere + "/Inner/n.html", "<html><body><p>private words</p></body></html>");
    ASSERT_TRUE(SaveNodeToXML(elsewhere + "/Inner/n.html", "n", "n page", "http://example.com/n", QDateTime::currentDateTime(),
                              "private comments"));
    ASSERT_TRUE(QFile::link(elsewhere, store_ + "Swap"));
    OpenWatch watch({elsewhere + "/Inner"});
    const QString before = browser_.LocationURL();
    organizer.treeNotes->setCurrentItem(Node("Swap\\Inner\\n"));
    organizer.actOpenNode->trigger();
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_FALSE(browser_.Document()->DocumentHtml().contains("private"));
    const int created = created_;
    organizer.treeNotes->setCurrentItem(Node("Swap\\Inner\\n"));
    organizer.ShowProps();
    EXPECT_EQ(created_, created);  // no dialog
    EXPECT_TRUE(Read(organizer.MakeReport("Inner", "Swap\\Inner", false)).isEmpty());
    const QString gone = " is no longer there (it was moved or deleted meanwhile), so ";
    EXPECT_EQ(Told(), QStringList({"Open: The note \"n\"" + gone + "nothing was opened.",
                                   "Note not edited: The note \"n\"" + gone + "there is nothing to edit.",
                                   "Report: The folder \"Inner\"" + gone + "no report of it was made."}));
    EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
}

// A report of a folder never opened holds every note, in order, with a
// block or without one, and gives none a block.
TEST_F(OrganizerTest, AReportHoldsEveryNoteOfItsFolder) {
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    Note("Mixed", "a", "<p>first words</p>", "http://example.com/a", when);
    Write(store_ + "Mixed/b.html", "<html><body><p>second words</p></body></html>");
    Note("Mixed", "c", "<p>third words</p>", "http://example.com/c", when);
    const QString report = Organizer().MakeReport("Mixed", "Mixed", false);
    const QByteArray text = Read(report);
    const qsizetype a = text.indexOf("first words"), b = text.indexOf("second words"), c = text.indexOf("third words");
    EXPECT_TRUE(a >= 0 && a < b && b < c) << a << " " << b << " " << c;
    EXPECT_EQ(Read(store_ + "Mixed/b.html"), "<html><body><p>second words</p></body></html>");
}

// The organizer's report of a folder (the installed template) shows the
// pictures of notes titled with "&" and "#", each its own.
TEST_F(OrganizerTest, AFolderReportShowsThePicturesOfNotesTitledWithAmpersandOrHash) {
    const std::pair<const char*, QColor> notes[] = {
        {"Fish & Chips", Qt::darkGreen}, {"Fish & Chips-1", Qt::darkRed}, {"C# #1", Qt::darkBlue}};
    ASSERT_TRUE(WriteTitledNote(store_ + "Fish/", "Fish", notes[0].first, "Fish &amp; Chips.files\\a.png", notes[0].second));
    ASSERT_TRUE(WriteTitledNote(store_ + "Fish/", "Fish", notes[1].first, "Fish%20%26%20Chips-1.files/a.png", notes[1].second));
    ASSERT_TRUE(WriteTitledNote(store_ + "Fish/", "Fish", notes[2].first, "C%23 %231.files\\a.png", notes[2].second));
    const QString report = Organizer().MakeReport("Fish", "Fish", false);
    const QByteArray text = Read(report);
    const std::vector<PictureShown> shown = PicturesOnPage(text, QFileInfo(report).path());
    ASSERT_EQ(shown.size(), std::size(notes));
    for (const PictureShown& p : shown) EXPECT_EQ(p.file, store_ + p.alt) << p.src.toStdString();
    EXPECT_TRUE(RenderPage(QString::fromUtf8(text), {640, 760}, "report-titles.png"));
}

// A note whose picture is the background of a style (a cell's style
// attribute, a STYLE element) shows it in the folder's report too, though
// the report lies elsewhere: each url() gets the picture's full address.
TEST_F(OrganizerTest, AFolderReportShowsThePicturesOfANotesStyles) {
    const QString folder = store_ + "Tea/";
    ASSERT_TRUE(WriteTitledNote(folder, "Tea", "Tea & Cake", "Tea &amp; Cake.files\\a.png", Qt::darkGreen));
    // The same note, its picture now its styles' backgrounds.
    QImage band(160, 40, QImage::Format_RGB32);
    band.fill(Qt::darkMagenta);
    ASSERT_TRUE(band.save(folder + "Tea & Cake.files/band.png"));
    QByteArray note = Read(folder + "Tea & Cake.html");
    note.replace("<body><p>", "<body><style>h4 { background-image: url(\"Tea%20%26%20Cake.files/band.png\") }</style><h4>Tea</h4>"
                        "<table><tr><td width=\"160\" height=\"40\" style=\"background-image:url(Tea\\20\\26\\20 "
                        "Cake.files/band.png)\">cake</td></tr></table><p>");
    ASSERT_TRUE(note.contains("<h4>Tea</h4>"));
    Write(folder + "Tea & Cake.html", note);
    const QString report = Organizer().MakeReport("Tea", "Tea", false);
    const QString text = QString::fromUtf8(Read(report));
    // Each url() as a browser reads it (quoted, "&" written "&amp;" in an attribute).
    QStringList shown;
    for (auto m = QRegularExpression(R"(url\('([^']*)'\))").globalMatch(text); m.hasNext();)
        shown << QUrl(m.next().captured(1).replace("&amp;", "&")).toLocalFile();
    const QString picture = folder + "Tea & Cake.files/band.png";
    EXPECT_EQ(shown, QStringList({picture, picture})) << text.toStdString();
    EXPECT_TRUE(RenderPage(text, {640, 520}, "report-style-backgrounds.png"));
}

// Notes placed by hand show at once when their folder is first opened; they
// get their blocks from a worker afterwards, which needs nothing of the
// window's thread, and keep every line they had.
TEST_F(OrganizerTest, HandPlacedNotesShowAtOnceAndGainTheirBlocksBehindTheWindow) {
    const int count = qEnvironmentVariableIntValue("JOTBAND_HAND_NOTES") > 0 ? qEnvironmentVariableIntValue("JOTBAND_HAND_NOTES")
                                                                                : 400;
    QList<QByteArray> bodies;
    for (int i = 0; i < count; ++i) {
        bodies << QStringLiteral("<html>\n<body>\n<p>note %1</p>\n</body>\n</html>\n").arg(i).toUtf8();
        Write(store_ + QStringLiteral("Hand/n%1.html").arg(i, 4, 10, QChar(u'0')), bodies.last());
    }
    Organizer();
    QTreeWidgetItem* hand = Node("Hand");
    ASSERT_NE(hand, nullptr);
    const long long wroteBefore = testenv::BytesThisThreadWrote();
    hand->setExpanded(true);
    ASSERT_EQ(hand->childCount(), count);
    EXPECT_EQ(TfrmMain::NodeOf(hand->child(0)).OrigTitle, "Unknown site");
    // Nothing was written while the window waited.
    EXPECT_EQ(Read(store_ + "Hand/n0000.html"), bodies[0]);

    auto withBlocks = [&] {
        for (int i = 0; i < count; ++i)
            if (!Read(store_ + QStringLiteral("Hand/n%1.html").arg(i, 4, 10, QChar(u'0'))).startsWith(kInfoWarning)) return false;
        return true;
    };
    // One turn starts the worker; from then on the window's thread handles
    // no event at all, and every note still gets its block. The window's
    // thread wrote none of them: it stays free to answer the user.
    QCoreApplication::processEvents();
    const bool blocked = testwait::UntilUnpumped(withBlocks, 20);
    RecordProperty("notes", count);
    ASSERT_TRUE(blocked);
    if (wroteBefore >= 0) {
        EXPECT_LT(testenv::BytesThisThreadWrote() - wroteBefore, count * 100);
    }
    for (int i = 0; i < count; i += count / 10) {
        const QString file = store_ + QStringLiteral("Hand/n%1.html").arg(i, 4, 10, QChar(u'0'));
        EXPECT_EQ(ReadByteLines(Read(file)).mid(4), ReadByteLines(bodies[i]));
        NodeInfo info;
        ASSERT_TRUE(LoadNodeFromFile(store_, file, info, false));
        EXPECT_EQ(info.Date, TfrmMain::NodeOf(hand->child(i)).Date.addMSecs(-TfrmMain::NodeOf(hand->child(i)).Date.time().msec()));
    }
    EXPECT_TRUE(QDir(store_ + "Hand").entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());
}

// The kill loops: jotband_note_editor starts the workers (editors, movers
// or savers), each on its own lane; a round starts a worker on each lane,
// waits until each is ready and kills each at a random moment of its first
// two steps, then looks at what each left.
class KillLoop {
public:
    // Eight workers at once; JOTBAND_KILLS kills in all (200 by default).
    static constexpr int kLanes = 8;
    const int kills;

    explicit KillLoop(int defaultKills = 200)
        : kills(qEnvironmentVariableIntValue("JOTBAND_KILLS") > 0 ? qEnvironmentVariableIntValue("JOTBAND_KILLS")
                                                                    : defaultKills) {
        process_.start(NOTE_EDITOR);
    }
    ~KillLoop() {
        process_.closeWriteChannel();
        process_.waitForFinished(testwait::kDeadlineMs);
    }
    bool Started() { return process_.waitForStarted(testwait::kDeadlineMs); }
    void Write(const QString& line) { process_.write(line.toUtf8()); }
    // How long one step (a line starting with word) of the worker on lane 0
    // takes, in microseconds, over steps steps; 0 when it failed.
    qint64 Period(const std::function<void()>& startLaneZero, const QByteArray& word, int steps) {
        startLaneZero();
        const QList<QByteArray> ready = NextLine().split(' ');
        if (ready.value(0) != "ready") {
            ADD_FAILURE() << process_.readAllStandardError().toStdString();
            return 0;
        }
        QElapsedTimer t;
        for (int done = 0; done < steps + 1;) {
            const QByteArray line = NextLine();
            if (line.isEmpty()) return 0;
            if (line.startsWith(word) && ++done == 1) t.start();
        }
        KillAndWait(ready.value(2).toInt());
        return std::max<qint64>(1, t.nsecsElapsed() / (1000 * steps));
    }
    // kills kills, kLanes at a time, period being one step's time;
    // after(lane, kill) after each round says what that kill left wrong
    // (empty: nothing). What the kills broke is recorded and expected none.
    bool Run(qint64 period, unsigned seed, const std::function<void(int)>& start,
             const std::function<QString(int, int)>& after) {
        std::mt19937 random(seed);
        QStringList broken;
        for (int done = 0; done < kills;) {
            const int now = std::min(kLanes, kills - done);
            for (int lane = 0; lane < now; ++lane) start(lane);
            // When (microseconds from the round's start) to kill which worker.
            std::vector<std::pair<qint64, pid_t>> plan;
            QElapsedTimer round;
            round.start();
            while (int(plan.size()) < now) {
                const QList<QByteArray> words = NextLine().split(' ');
                if (words.value(0).isEmpty() || words.value(0) == "failed") {
                    ADD_FAILURE() << process_.readAllStandardError().toStdString();
                    return false;
                }
                if (words.value(0) != "ready") continue;
                plan.emplace_back(round.nsecsElapsed() / 1000 + std::uniform_int_distribution<qint64>(0, 2 * period)(random),
                                  pid_t(words.value(2).toInt()));
            }
            std::sort(plan.begin(), plan.end());
            for (const auto& [when, pid] : plan) {
                const qint64 wait = when - round.nsecsElapsed() / 1000;
                if (wait > 0) QThread::usleep(wait);
                KillAndWait(pid);
            }
            // The workers that ran their operation whole before their kill.
            done_.clear();
            ReadWhatIsThere();
            while (process_.canReadLine())
                if (const QList<QByteArray> words = process_.readLine().trimmed().split(' '); words.value(0) == "done")
                    done_.insert(words.value(1).toInt());
            for (int lane = 0; lane < now; ++lane)
                if (const QString why = after(lane, done + lane); !why.isEmpty())
                    broken << QStringLiteral("kill %1: ").arg(done + lane) + why;
            process_.readAll();  // the steps reported meanwhile
            done += now;
        }
        ::testing::Test::RecordProperty("kills", kills);
        ::testing::Test::RecordProperty("broken", int(broken.size()));
        EXPECT_TRUE(broken.isEmpty()) << broken.size() << " of " << kills << " broken:\n" << broken.join("\n").toStdString();
        return true;
    }

    // One operation on lane, cut at its step ("aim" worker): true when it
    // ran whole, false when it was killed at its step; nothing when the
    // worker could not start. With stopped set, the worker is waited for
    // only until it stops at its step ("s<step>"), or, for step 0, until it
    // waits for a lock or is gone: its pid then, and whether it stopped.
    std::optional<bool> Aim(int lane, const QString& spec, pid_t* stopped = nullptr) {
        ranWhole_.remove(lane);
        Write(QStringLiteral("aim %1 %2\n").arg(lane).arg(spec));
        QList<QByteArray> words;
        do words = NextLine().split(' ');
        while (!words.value(0).isEmpty() && words.value(0) != "ready" && words.value(0) != "failed");
        if (words.value(0) != "ready") {
            ADD_FAILURE() << spec.toStdString() << ": " << process_.readAllStandardError().toStdString();
            return std::nullopt;
        }
        const pid_t pid = pid_t(words.value(2).toInt());
        if (stopped) {
            *stopped = pid;
            const bool toStop = !spec.startsWith(u'0');
            EXPECT_TRUE(testwait::UntilUnpumped(
                [&] { return ::kill(pid, 0) != 0 || (toStop ? State(pid) == 'T' : WaitsForLock(pid)); }))
                << spec.toStdString() << ": the worker neither stopped nor ended";
            return State(pid) == 'T';
        }
        return Finished(lane, pid);
    }
    // What the workers wrote to their error stream so far (what a worker's
    // organizer told, among it), once it holds text.
    QString Errors(const QString& text) {
        EXPECT_TRUE(testwait::UntilUnpumped([&] {
            process_.waitForReadyRead(10);
            errors_ += QString::fromUtf8(process_.readAllStandardError());
            return errors_.contains(text);
        })) << errors_.toStdString();
        return errors_;
    }
    // Whether the "aim" worker on lane ran its operation whole in the last
    // round of Run.
    bool Done(int lane) const { return done_.contains(lane); }
    // Waits until the worker pid on lane is gone: whether it ran whole.
    // The lines of workers on other lanes read meanwhile are kept for them.
    bool Finished(int lane, pid_t pid) {
        EXPECT_TRUE(testwait::UntilUnpumped([&] { return ::kill(pid, 0) != 0; })) << "the worker did not end";
        ReadWhatIsThere();
        while (process_.canReadLine())
            if (const QList<QByteArray> words = process_.readLine().trimmed().split(' '); words.value(0) == "done")
                ranWhole_.insert(words.value(1).toInt());
        return ranWhole_.remove(lane);
    }
    // Whether a process waits in flock(), for a lock another holds.
    static bool WaitsForLock(pid_t pid) {
        QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
        return call.open(QIODevice::ReadOnly) && call.readAll().split(' ').value(0).toInt() == SYS_flock;
    }
    // A process's state as the kernel tells it ('T': stopped).
    static char State(pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return 0;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close < 0 || close + 2 >= text.size() ? 0 : text[close + 2];
    }

private:
    QSet<int> done_;
    QSet<int> ranWhole_;  // the "aim" workers gone whole, not yet asked for
    QByteArray NextLine() {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(testwait::kDeadlineMs)) return {};
        return process_.readLine().trimmed();
    }
    static void KillAndWait(pid_t pid) {
        ::kill(pid, SIGKILL);
        EXPECT_TRUE(testwait::UntilUnpumped([&] { return ::kill(pid, 0) != 0; }));  // gone once reaped
    }
    // The workers write their lines straight into the pipe and are reaped
    // once they are gone: what those gone wrote is there already, and is
    // read without waiting for more.
    void ReadWhatIsThere() {
        while (process_.waitForReadyRead(0)) {
        }
    }
    QProcess process_;
    QString errors_;
};

// The organizer's edit, in other processes with the real note dialog kept
// hidden, killed at random moments: each time the note is the old one or
// the new one, whole and with its block. Eight editors run at once, each on
// a note of its own.
TEST_F(OrganizerTest, EditsKilledAtAnyMomentLeaveTheNoteWholeWithItsBlock) {
    options_.ConfirmAddNote = false;
    options_.SaveImages = false;
    options_.Save();
    QByteArray body = "<html><body>";
    for (int i = 0; i < 2000; ++i) body += "<p>A line of the note, long enough to take a while to write.</p>\n";
    body += "</body></html>";
    // Each note as its editor finds it.
    Write(store_ + "Kill/Note.html", body);
    ASSERT_TRUE(SaveNodeToXML(store_ + "Kill/Note.html", "Note", "Florence page", "https://example.com/florence",
                              QDateTime(QDate(2002, 3, 4), QTime(10, 20, 30)), "keep me"));
    const QByteArray before = Read(store_ + "Kill/Note.html");
    auto file = [&](int lane) { return store_ + QStringLiteral("Kill/Note%1.html").arg(lane); };
    for (int lane = 0; lane < KillLoop::kLanes; ++lane) Write(file(lane), before);

    KillLoop editors;
    ASSERT_TRUE(editors.Started());
    auto start = [&](int lane) {
        Write(file(lane), before);
        editors.Write(QStringLiteral("%1 Kill\\Note%1\n").arg(lane));
    };
    // How long one edit takes: each kill falls anywhere in its editor's first two.
    const qint64 period = editors.Period([&] { start(0); }, "edited", 3);
    ASSERT_GT(period, 0);
    // The measured worker was killed too: what it cut short is put right
    // (nothing of the store was changed by hand meanwhile) before the rounds
    // set their lanes up again, by hand as it were.
    OpenStore(store_);
    EXPECT_EQ(TakeStoreNotices(store_), QStringList());
    int unchanged = 0, rewritten = 0;
    QElapsedTimer all;
    all.start();
    ASSERT_TRUE(editors.Run(period, 20020405, start, [&](int lane, int) -> QString {
        const QByteArray after = Read(file(lane));
        NodeInfo info;
        const bool whole = after.trimmed().endsWith("</HTML>") || after.trimmed().endsWith("</html>");
        if (!LoadNodeFromFile(store_, file(lane), info, false) || info.Comments != "keep me" ||
            info.OrigTitle != "Florence page" || !whole)
            return QString::fromUtf8(after.left(100));
        ++(after == before ? unchanged : rewritten);
        return {};
    }));
    RecordProperty("edit_us", int(period));
    RecordProperty("unchanged", unchanged);
    RecordProperty("rewritten", rewritten);
    RecordProperty("ms", int(all.elapsed()));
    EXPECT_GT(rewritten, 0);  // the kills did land after edits
    EXPECT_GT(unchanged, 0);  // and before them
}

// The organizer's move of a note with its pictures, in other processes on a
// file system without the no-replace rename (a network one), killed at
// random moments: once the folders are shown again, the note and its
// pictures are either both moved or both where they were, its references
// lead to its pictures, and nothing the moves made for themselves is left
// (their records, the empty placeholders of cut renames). Eight movers run
// at once, each with two folders of its own.
TEST_F(OrganizerTest, MovesKilledAtAnyMomentLeaveEachNoteWithItsPictures) {
    auto folder = [&](int lane, const char* side) { return store_ + QStringLiteral("Moves/%1/%2/").arg(lane).arg(side); };
    QByteArray body = "<html><body><p>lane-note</p><img src=\"N.files\\p.png\">";
    for (int i = 0; i < 200; ++i) body += "<p>A line of the note, long enough to take a while to copy.</p>\n";
    body += "</body></html>";
    // Each round: the note in A, and in each folder a pictures folder that
    // takes the note's name there, so that moves rename it and its references.
    auto setUp = [&](int lane) {
        for (const char* side : {"A", "B"}) QDir(folder(lane, side)).removeRecursively();
        Write(folder(lane, "A") + "N.html", body);
        ASSERT_TRUE(SaveNodeToXML(folder(lane, "A") + "N.html", "N", "Page", "http://example.com/", QDateTime::currentDateTime(), ""));
        Write(folder(lane, "A") + "N.files/p.png", "PIC");
        Write(folder(lane, "A") + "N-1.files/x.png", "X");
        Write(folder(lane, "B") + "N.files/x.png", "X");
    };
    // What the moves left that is theirs alone: records and placeholders.
    auto leftovers = [&](int lane, int& journals, int& placeholders) {
        if (lane == 0) journals += Records(store_);
        for (const char* side : {"A", "B"})
            for (const QString& e : Entries(folder(lane, side)))
                if (PlaceholderShaped(folder(lane, side) + e)) ++placeholders;
    };
    // The one note of the lane, whole with its pictures; empty when so.
    auto check = [&](int lane) -> QString {
        QStringList notes;
        for (const char* side : {"A", "B"})
            for (const QString& n : QDir(folder(lane, side)).entryList({"*.html"}, QDir::Files)) notes << folder(lane, side) + n;
        if (notes.size() != 1) return "notes: " + notes.join(", ");
        const QString note = notes[0];
        const QString title = QFileInfo(note).completeBaseName(), at = QFileInfo(note).path() + "/";
        if (Read(at + title + ".files/p.png") != "PIC") return "pictures missing: " + note;
        const QByteArray text = Read(note);
        if (!text.contains("<img src=\"" + title.toUtf8() + ".files\\p.png\">") || !text.contains("lane-note") ||
            !text.trimmed().endsWith("</html>"))
            return "references or text: " + note;
        for (const char* side : {"A", "B"}) {
            QStringList dirs = QDir(folder(lane, side)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            if (folder(lane, side) == at) dirs.removeAll(title + ".files");
            if (dirs != QStringList({QByteArray(side) == "A" ? "N-1.files" : "N.files"}))
                return QStringLiteral("folders of %1: ").arg(side) + dirs.join(", ");
        }
        if (Read(folder(lane, "A") + "N-1.files/x.png") != "X" || Read(folder(lane, "B") + "N.files/x.png") != "X")
            return "another folder's pictures";
        if (!JournalEntries(store_).isEmpty()) return "left in the journal: " + JournalEntries(store_).join(", ");
        return {};
    };

    KillLoop movers;
    ASSERT_TRUE(movers.Started());
    auto start = [&](int lane) {
        setUp(lane);
        movers.Write(QStringLiteral("move %1 %2|%3\n").arg(lane).arg(folder(lane, "A"), folder(lane, "B")));
    };
    // How long one move takes: each kill falls anywhere in its mover's first two.
    const qint64 period = movers.Period([&] { start(0); }, "moved", 20);
    ASSERT_GT(period, 0);
    // The measured worker was killed too: what it cut short is put right
    // (nothing of the store was changed by hand meanwhile) before the rounds
    // set their lanes up again, by hand as it were.
    OpenStore(store_);
    EXPECT_EQ(TakeStoreNotices(store_), QStringList());
    int journals = 0, placeholders = 0;
    ASSERT_TRUE(movers.Run(period, 20020406, start, [&](int lane, int kill) -> QString {
        leftovers(lane, journals, placeholders);
        // The store opened again, and the folders shown, in either order.
        if (lane == 0) OpenStore(store_);
        const bool aFirst = kill % 2 == 0;
        ReadFolderContent(store_, folder(lane, aFirst ? "A" : "B"), true);
        ReadFolderContent(store_, folder(lane, aFirst ? "B" : "A"), true);
        const QString why = check(lane);
        if (why.isEmpty()) return {};
        QStringList all;
        for (const char* side : {"A", "B"})
            for (const QString& e : Entries(folder(lane, side))) all << side + QStringLiteral("/") + e;
        return why + " [" + all.join(' ') + "]";
    }));
    RecordProperty("move_us", int(period));
    RecordProperty("records_found", journals);
    RecordProperty("placeholders_found", placeholders);
    EXPECT_GT(journals, 0);  // kills did land inside moves
}

// What a kill left wrong (empty: nothing), with what its folder holds.
QString Finding(const QString& why, const QString& folder) {
    if (why.isEmpty()) return {};
    return why + " [" + Entries(folder).join(' ') + "]";
}

// Whether every picture the note refers to ("src" addresses) lies in its
// pictures folder, and what those pictures hold; empty when one does not.
std::optional<QSet<QByteArray>> PicturesShown(const QString& note) {
    const QString folder = QFileInfo(note).path() + u'/', title = QFileInfo(note).completeBaseName();
    const QString text = QString::fromUtf8(Read(note));
    QSet<QByteArray> shown;
    static const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    for (auto m = src.globalMatch(text); m.hasNext();) {
        const QString address = m.next().captured(1);
        if (!address.startsWith(title + QStringLiteral(".files\\"))) return std::nullopt;
        const QString file = folder + QString(address).replace(u'\\', u'/');
        if (!QFileInfo(file).isFile()) return std::nullopt;
        shown.insert(Read(file));
    }
    return shown;
}

// Captures with pictures saved as new notes in other processes, killed at
// random moments; half of them as on a file system without the no-replace
// rename, half into a folder where the pictures folder of their title is
// there already (the pictures then go into it one by one). Once the folder
// is shown again, every note in it is whole and shows all its pictures, and
// nothing the saves kept for themselves is left. Eight savers run at once,
// each into a folder of its own.
TEST_F(OrganizerTest, SavesKilledAtAnyMomentLeaveEveryNoteWithAllItsPictures) {
    auto folder = [&](int lane) { return store_ + QStringLiteral("Saves/%1/").arg(lane); };
    auto page = [&](int lane) { return dir_.filePath(QStringLiteral("pages/%1/page.html").arg(lane)); };
    const QSet<QByteArray> pictures{"PIC0", "PIC1", "PIC2"};
    QByteArray html = "<html><body><p>a capture</p>";
    for (int k = 0; k < 3; ++k) html += "<img src=\"p" + QByteArray::number(k) + ".png\">";
    for (int i = 0; i < 200; ++i) html += "<p>A line of the capture, long enough to take a while to write.</p>\n";
    html += "</body></html>";
    for (int lane = 0; lane < KillLoop::kLanes; ++lane) {
        Write(page(lane), html);
        for (int k = 0; k < 3; ++k) Write(QFileInfo(page(lane)).path() + QStringLiteral("/p%1.png").arg(k), "PIC" + QByteArray::number(k));
    }
    const bool mergeLane[KillLoop::kLanes] = {false, false, true, true, false, false, true, true};
    auto setUp = [&](int lane) {
        QDir(folder(lane)).removeRecursively();
        QDir().mkpath(folder(lane));
        if (mergeLane[lane]) Write(folder(lane) + "N.files/x.png", "X");
    };
    // Every note of the lane whole with all its pictures; empty when so.
    auto check = [&](int lane) -> QString {
        const QDir dir(folder(lane));
        const QStringList notes = dir.entryList({"*.html"}, QDir::Files);
        for (const QString& name : notes) {
            const QByteArray text = Read(dir.filePath(name));
            if (!text.startsWith(kInfoWarning) || !text.trimmed().endsWith("</HTML>") || !text.contains("a capture"))
                return "not whole: " + name;
            if (PicturesShown(dir.filePath(name)) != pictures) return "pictures missing: " + name;
        }
        for (const QString& pictureFolder : dir.entryList({"*.files"}, QDir::Dirs | QDir::Hidden)) {
            if (!HiddenEntries(dir.filePath(pictureFolder)).isEmpty()) return "left in " + pictureFolder;
            if (!notes.contains(pictureFolder.chopped(6) + ".html") && !(mergeLane[lane] && pictureFolder == "N.files"))
                return "pictures of no note: " + pictureFolder;
        }
        if (mergeLane[lane] && Read(dir.filePath("N.files/x.png")) != "X") return "a picture there before was lost";
        if (const QStringList left = HiddenEntries(dir.path()); !left.isEmpty()) return "left: " + left.join(", ");
        if (!JournalEntries(store_).isEmpty()) return "left in the journal: " + JournalEntries(store_).join(", ");
        return {};
    };

    KillLoop savers;
    ASSERT_TRUE(savers.Started());
    auto start = [&](int lane) {
        setUp(lane);
        savers.Write(QStringLiteral("save %1 Saves\\%1|%2|%3\n").arg(lane).arg(page(lane), lane % 2 ? "no-flag" : "flag"));
    };
    // How long one save takes: each kill falls anywhere in its saver's first two.
    const qint64 period = savers.Period([&] { start(0); }, "saved", 3);
    ASSERT_GT(period, 0);
    // The measured worker was killed too: what it cut short is put right
    // (nothing of the store was changed by hand meanwhile) before the rounds
    // set their lanes up again, by hand as it were.
    OpenStore(store_);
    EXPECT_EQ(TakeStoreNotices(store_), QStringList());
    int cut = 0, notes = 0;
    ASSERT_TRUE(savers.Run(4 * period, 20020407, start, [&](int lane, int) {
        if (lane == 0) {
            cut += Records(store_);
            OpenStore(store_);  // the store opened again
        }
        ReadFolderContent(store_, folder(lane), true);  // the folder shown again
        notes += int(QDir(folder(lane)).entryList({"*.html"}, QDir::Files).size());
        return Finding(check(lane), folder(lane));
    }));
    RecordProperty("save_us", int(period));
    RecordProperty("cut_short", cut);
    RecordProperty("notes", notes);
    EXPECT_GT(cut, 0);    // kills did land inside saves
    EXPECT_GT(notes, 0);  // and after notes were saved
}

// The organizer's edit that renames its note (a new title typed into the
// note dialog, Save pressed), in other processes, killed at random moments:
// once its folder is shown again, the note is there once, under its old
// title or its new one, whole with its block, and shows its pictures; and
// nothing the edits kept for themselves is left. Eight editors run at once,
// each on a note of its own.
TEST_F(OrganizerTest, RenamingEditsKilledAtAnyMomentLeaveTheNoteOnceWithItsPictures) {
    auto folder = [&](int lane) { return store_ + QStringLiteral("Edits/%1/").arg(lane); };
    QByteArray body = "<html><body><p>lane-note</p><img src=\"Note.files\\p.png\">";
    for (int i = 0; i < 2000; ++i) body += "<p>A line of the note, long enough to take a while to write.</p>\n";
    body += "</body></html>";
    auto setUp = [&](int lane) {
        QDir(folder(lane)).removeRecursively();
        Write(folder(lane) + "Note.html", body);
        ASSERT_TRUE(SaveNodeToXML(folder(lane) + "Note.html", "Note", "Florence page", "https://example.com/florence",
                                  QDateTime(QDate(2002, 3, 4), QTime(10, 20, 30)), "keep me"));
        Write(folder(lane) + "Note.files/p.png", "PIC");
    };
    int renamed = 0, unchanged = 0;
    // The one note of the lane, whole with its block and its picture; empty when so.
    auto check = [&](int lane) -> QString {
        const QDir dir(folder(lane));
        const QStringList notes = dir.entryList({"*.html"}, QDir::Files);
        if (notes.size() != 1) return "notes: " + notes.join(", ");
        const QString note = dir.filePath(notes[0]), title = QFileInfo(note).completeBaseName();
        if (title != "Note" && title != "Note moved") return "named " + title;
        const QByteArray text = Read(note);
        NodeInfo info;
        if (!text.contains("lane-note") || !text.trimmed().endsWith(">") || !LoadNodeFromFile(store_, note, info, false) ||
            info.Comments != "keep me" || info.OrigTitle != "Florence page")
            return "not whole: " + notes[0];
        if (PicturesShown(note) != QSet<QByteArray>{"PIC"}) return "pictures missing: " + notes[0];
        if (Entries(dir.path()) != QStringList({title + ".files", title + ".html"}))
            return "entries";
        if (!JournalEntries(store_).isEmpty()) return "left in the journal: " + JournalEntries(store_).join(", ");
        ++(title == "Note" ? unchanged : renamed);
        return {};
    };

    KillLoop editors;
    ASSERT_TRUE(editors.Started());
    auto start = [&](int lane) {
        setUp(lane);
        editors.Write(QStringLiteral("rename %1 Edits\\%1\\Note\n").arg(lane));
    };
    // How long one edit takes: each kill falls anywhere in its editor's first two.
    const qint64 period = editors.Period([&] { start(0); }, "edited", 3);
    ASSERT_GT(period, 0);
    // The measured worker was killed too: what it cut short is put right
    // (nothing of the store was changed by hand meanwhile) before the rounds
    // set their lanes up again, by hand as it were.
    OpenStore(store_);
    EXPECT_EQ(TakeStoreNotices(store_), QStringList());
    int cut = 0;
    ASSERT_TRUE(editors.Run(period, 20020408, start, [&](int lane, int) {
        if (lane == 0) {
            cut += Records(store_);
            OpenStore(store_);  // the store opened again
        }
        ReadFolderContent(store_, folder(lane), true);  // the folder shown again
        return Finding(check(lane), folder(lane));
    }));
    RecordProperty("edit_us", int(period));
    RecordProperty("cut_short", cut);
    RecordProperty("renamed", renamed);
    RecordProperty("unchanged", unchanged);
    EXPECT_GT(renamed, 0);  // the kills did land after edits
    EXPECT_GT(unchanged, 0);
}

// A move of a note with its pictures, in another process, cut at each of
// its steps in turn; then, before the store is opened again, the user edits
// the note, or a capture titled as the note is saved into the folder it
// was moving to, or that folder is renamed. Once the organizer opens the
// store again and shows every folder, each note shows all its pictures (the
// capture its own), no pictures folder lies without its note, and nothing
// of the store's is left.
TEST_F(OrganizerTest, AMoveCutShortThenAnEditACaptureOrARenameLosesNoPicture) {
    options_.ConfirmAddNote = false;
    options_.Save();
    CapturePage();
    const QString cut = store_ + "Cut/";
    enum class Then { Edit, Capture, Rename };
    KillLoop workers;
    ASSERT_TRUE(workers.Started());
    for (const Then then : {Then::Edit, Then::Capture, Then::Rename}) {
        int cuts = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(QStringLiteral("then %1, step %2").arg(int(then)).arg(step).toStdString());
            organizer_.reset();
            QDir(cut).removeRecursively();
            Write(cut + "S/n.html", "<html><body><p>the note</p><img src=\"n.files\\p.png\"></body></html>");
            ASSERT_TRUE(SaveNodeToXML(cut + "S/n.html", "n", "Page", "http://example.com/", QDateTime::currentDateTime(), ""));
            Write(cut + "S/n.files/p.png", "PIC");
            QDir().mkpath(cut + "T");
            const std::optional<bool> whole = workers.Aim(0, QStringLiteral("%1|move|Cut\\S\\n|Cut\\T").arg(step));
            ASSERT_TRUE(whole.has_value());
            QString folder = "T";
            switch (then) {
            case Then::Edit: {
                // The note edited where the organizer shows it, its title kept.
                dialog_ = ComPtr<IJotnoteAddDlg>(new RetitlingNoteDialog([](const QString& t) { return t; }));
                QTreeWidgetItem* note = Node("Cut\\T\\n");
                if (!note) note = Node("Cut\\S\\n");
                ASSERT_NE(note, nullptr);
                Organizer().treeNotes->setCurrentItem(note);
                Organizer().ShowProps();
                dialog_ = nullptr;
                break;
            }
            case Then::Capture: {
                QString why;
                EXPECT_TRUE(SaveCapture("Cut\\T", "n", &why)) << why.toStdString();
                EXPECT_EQ(why, QString());
                break;
            }
            case Then::Rename:
                ASSERT_TRUE(Organizer().RenameFolder(Node("Cut\\T"), "U"));
                folder = "U";
                break;
            }
            // The store opened again, every folder shown.
            organizer_.reset();
            for (const QString& f : {QStringLiteral("S"), folder}) {
                QTreeWidgetItem* node = Node("Cut\\" + f);
                ASSERT_NE(node, nullptr);
                node->setExpanded(true);
            }
            QStringList found;
            for (const QString& f : {QStringLiteral("S"), folder}) {
                const QDir dir(cut + f);
                for (const QString& name : dir.entryList({"*.html"}, QDir::Files)) {
                    const auto shown = PicturesShown(dir.filePath(name));
                    EXPECT_TRUE(shown.has_value()) << f.toStdString() << "/" << name.toStdString();
                    if (shown) found << f + "/" + name + ":" + QStringList(shown->begin(), shown->end()).join(',');
                }
                for (const QString& pictures : dir.entryList({"*.files"}, QDir::Dirs))
                    EXPECT_TRUE(QFile::exists(dir.filePath(pictures.chopped(6) + ".html"))) << pictures.toStdString();
                EXPECT_EQ(HiddenEntries(dir.path()), QStringList());
            }
            found.sort();
            const QString captured = found.filter(":CAP").value(0);
            EXPECT_EQ(found.filter(":PIC").size(), 1) << found.join(' ').toStdString();
            EXPECT_EQ(found.size(), then == Then::Capture ? 2 : 1) << found.join(' ').toStdString();
            if (then == Then::Capture) {
                EXPECT_FALSE(captured.isEmpty()) << found.join(' ').toStdString();
            }
            EXPECT_EQ(JournalEntries(store_), QStringList());
            if (*whole) break;  // the move ran whole: every step of it was cut at
            ++cuts;
        }
        EXPECT_GE(cuts, 3);
    }
}

// A capture with pictures, and an edit that keeps its note's title but
// gives it a new picture (one of the store's, copied into its pictures
// folder), each in another process, cut at each of their steps in turn:
// once the store is opened again, the note is the old one or the new one,
// each with all its pictures, no picture lies in a pictures folder that its
// note does not refer to, and nothing of the store's is left, beside the
// notes or in the journal.
TEST_F(OrganizerTest, ACaptureOrAnEditCutAtAnyStepLeavesNothingOfItsOwn) {
    options_.ConfirmAddNote = false;
    options_.Save();
    const QString page = CapturePage(true);
    const QString cut = store_ + "Cut/";
    const QString shared = QUrl::fromLocalFile(store_ + "Shared/x.png").toString();
    KillLoop workers;
    ASSERT_TRUE(workers.Started());
    for (const bool edit : {false, true}) {
        int cuts = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(QStringLiteral("%1, step %2").arg(edit ? "edit" : "capture").arg(step).toStdString());
            organizer_.reset();
            QDir(cut).removeRecursively();
            Write(store_ + "Shared/x.png", "SHARED");
            Write(cut + "E.html", "<html><body><p>the note <img src=\"E.files\\p.png\"> <img src=\"" + shared.toUtf8() +
                                      "\"></p></body></html>");
            ASSERT_TRUE(SaveNodeToXML(cut + "E.html", "E", "Page", "http://example.com/", QDateTime::currentDateTime(), ""));
            Write(cut + "E.files/p.png", "PIC");
            const std::optional<bool> whole =
                workers.Aim(0, edit ? QStringLiteral("%1|edit|Cut\\E|").arg(step)
                                    : QStringLiteral("%1|save|Cut|%2|N").arg(step).arg(page));
            ASSERT_TRUE(whole.has_value());
            organizer_.reset();
            Node("Cut")->setExpanded(true);  // the store opened again, the folder shown
            const QDir dir(cut);
            for (const QString& name : dir.entryList({"*.html"}, QDir::Files)) {
                SCOPED_TRACE(name.toStdString());
                const QByteArray text = Read(dir.filePath(name));
                const auto shown = PicturesShown(dir.filePath(name));
                if (name == "E.html") {
                    if (text.contains(shared.toUtf8())) {  // the note as it was
                        EXPECT_EQ(QDir(cut + "E.files").entryList(QDir::Files), QStringList({"p.png"}));
                    } else {
                        EXPECT_EQ(shown, (QSet<QByteArray>{"PIC", "SHARED"}));
                        EXPECT_EQ(QDir(cut + "E.files").entryList(QDir::Files), QStringList({"p.png", "x.png"}));
                    }
                } else {
                    EXPECT_EQ(shown, (QSet<QByteArray>{"CAP", "DAP"}));
                }
            }
            for (const QString& pictures : dir.entryList({"*.files"}, QDir::Dirs))
                EXPECT_TRUE(QFile::exists(dir.filePath(pictures.chopped(6) + ".html"))) << pictures.toStdString();
            EXPECT_EQ(HiddenEntries(dir.path()), QStringList());
            EXPECT_EQ(HiddenEntries(cut + "E.files"), QStringList());
            EXPECT_EQ(JournalEntries(store_), QStringList());
            if (*whole) break;
            ++cuts;
        }
        EXPECT_GE(cuts, 3);
    }
}

// An edit kept as a new note by the note dialog (its pictures held while
// it was open, its note rewritten by another window meanwhile), killed at
// each of its steps in turn, then at moments of chance, eight at once:
// each time the store
// opened again holds the note as the other window left it with its own
// pictures, at most one note kept of the edit, with every picture it
// shows (those its style sheet names too) in a folder of its own, and
// nothing else: no record or staging folder left in the journal, nothing
// hidden beside the notes.
TEST_F(OrganizerTest, EditsKeptAsNewNotesKilledAtAnyMomentLoseNothing) {
    const QString text = "<html><head><link rel=\"stylesheet\" href=\"E.files/s.css\"></head><body><p>the note "
                         "<img src=\"E.files\\p.png\"></p><div style=\"background:url('E.files/q.png')\">q</div></body></html>";
    auto lane = [&](int n) { return QStringLiteral("Keep%1").arg(n); };
    auto setUp = [&](int n) {
        const QString dir = store_ + lane(n) + "/";
        QDir(dir).removeRecursively();
        Write(dir + "E.html", text.toUtf8());
        Write(dir + "E.files/p.png", "PIC");
        Write(dir + "E.files/q.png", "QIC");
        Write(dir + "E.files/s.css", "p { background: url(r.png) }");
        Write(dir + "E.files/r.png", "RIC");
    };
    // What the kill at lane n left wrong (empty: nothing); kept counts the
    // edits kept.
    int kept = 0;
    auto after = [&](int n) -> QString {
        const QString dir = store_ + lane(n) + "/";
        organizer_.reset();
        if (QTreeWidgetItem* folder = Node(lane(n))) folder->setExpanded(true);  // the store opened again
        const QByteArray note = Read(dir + "E.html");
        if (note != text.toUtf8() && note != QString(text).replace("the note", "THE NOTE").toUtf8())
            return "the note: " + QString::fromUtf8(note);
        for (const char* name : {"p.png", "q.png", "r.png"})
            if (Read(dir + "E.files/" + name).isEmpty()) return QStringLiteral("the note's %1").arg(name);
        for (const QString& name : QDir(dir).entryList({"*.html"}, QDir::Files)) {
            if (name == "E.html") continue;
            if (name != "E-1.html") return "a note of nothing: " + name;
            const QString kept1 = QString::fromUtf8(Read(dir + name));
            if (!kept1.contains("kept edit")) return "the kept note: " + kept1;
            if (PictureRefNames({kept1}, {"E", dir + "E.files"}) != QStringList()) return "the kept note refers to E.files";
            const QMap<QString, QByteArray> own{{"p.png", "PIC"}, {"q.png", "QIC"}, {"r.png", "RIC"}};
            for (auto it = own.cbegin(); it != own.cend(); ++it)
                if (Read(dir + "E-1.files/" + it.key()) != it.value()) return "the kept note's " + it.key();
            ++kept;
        }
        for (const QString& pictures : QDir(dir).entryList({"*.files"}, QDir::Dirs))
            if (!QFile::exists(dir + pictures.chopped(6) + ".html")) return "pictures of no note: " + pictures;
        if (!HiddenEntries(dir).isEmpty()) return "left beside the notes: " + HiddenEntries(dir).join(", ");
        if (!JournalEntries(store_).isEmpty()) return "left in the journal: " + JournalEntries(store_).join(", ");
        return {};
    };
    KillLoop workers(48);
    ASSERT_TRUE(workers.Started());
    int cuts = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        setUp(0);
        organizer_.reset();
        const std::optional<bool> whole = workers.Aim(0, QStringLiteral("%1|keep|%2|E").arg(step).arg(lane(0)));
        ASSERT_TRUE(whole.has_value());
        EXPECT_EQ(after(0), QString());
        if (*whole) {
            EXPECT_TRUE(QFileInfo::exists(store_ + lane(0) + "/E-1.html"));
            break;
        }
        ++cuts;
    }
    EXPECT_GE(cuts, 5);
    // At moments of chance: a keep run whole sets the pace.
    QElapsedTimer whole;
    setUp(0);
    organizer_.reset();
    whole.start();
    ASSERT_EQ(workers.Aim(0, QStringLiteral("0|keep|%1|E").arg(lane(0))), std::optional<bool>(true));
    const qint64 period = std::max<qint64>(1, whole.nsecsElapsed() / 1000);
    kept = 0;
    workers.Run(
        period, 20020405,
        [&](int n) {
            setUp(n);
            workers.Write(QStringLiteral("aim %1 0|keep|%2|E\n").arg(n).arg(lane(n)));
        },
        [&](int n, int) { return after(n); });
    RecordProperty("kept", kept);
}

// A move of a note that another program writes says what became of it.
// Held open to be written, the note is left where it was, with its
// pictures, and the move says why. Written while it moves (in another
// process, stopped just before its old file is taken out of the store),
// the same. Where whether a writer holds it cannot be told (a network file
// system), the note itself stays, with its pictures, and a copy with
// pictures of its own is moved: two versions, both named, both shown in
// the tree.
TEST_F(OrganizerTest, AMoveOfANoteAnotherProgramWritesSaysWhatBecameOfIt) {
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    Note("Desk", "Plan", "<p>Plan <img src=\"Plan.files\\p.png\"></p>", "https://example.com/plan", when);
    Write(store_ + "Desk/Plan.files/p.png", "PIC");
    Note("Shelf", "Plan", "<p>Another plan</p>", "https://example.com/other", when);
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* desk = Node("Desk");
    QTreeWidgetItem* shelf = Node("Shelf");
    desk->setExpanded(true);
    shelf->setExpanded(true);
    const QByteArray plan = Read(store_ + "Desk/Plan.html");
    {
        const int writer = ::open(QFile::encodeName(store_ + "Desk/Plan.html").constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        EXPECT_FALSE(organizer.MoveNodes({Node("Desk\\Plan")}, shelf));
        ::close(writer);
    }
    EXPECT_EQ(Told(), QStringList({"Move: Not everything could be moved:\n\nThe note \"Desk\\Plan\" to \"Shelf\": another "
                                   "program has it open to write it, so it was left where it was as it is, with its "
                                   "pictures."}));
    RenderTold("organizer-move-note-held-open.png");
    EXPECT_EQ(Children(desk), QStringList({"Plan"}));
    EXPECT_EQ(Children(shelf), QStringList({"Plan"}));
    EXPECT_EQ(Read(store_ + "Desk/Plan.html"), plan);
    EXPECT_EQ(PicturesShown(store_ + "Desk/Plan.html"), QSet<QByteArray>{"PIC"});

    told_.clear();
    struct Restore {
        ~Restore() { SetWritersCheckError(0); }
    } restore;
    SetWritersCheckError(EINVAL);
    EXPECT_FALSE(organizer.MoveNodes({Node("Desk\\Plan")}, shelf));
    SetWritersCheckError(0);
    EXPECT_EQ(Told(), QStringList({"Move: The note \"Desk\\Plan\" was moved to \"Shelf\": it is in the new folder as "
                                   "\"Plan-1\", and its old file \"Plan\" was kept as well, with its pictures: whether "
                                   "another program has it open to write it cannot be told here, so it was not removed. "
                                   "There are two versions of the note now; see which of them holds what you want."}));
    RenderTold("organizer-move-two-versions.png");
    EXPECT_EQ(Children(desk), QStringList({"Plan"}));
    EXPECT_EQ(Children(shelf), QStringList({"Plan", "Plan-1"}));
    EXPECT_EQ(Read(store_ + "Desk/Plan.html"), plan);
    for (const char* note : {"Desk/Plan.html", "Shelf/Plan-1.html"})
        EXPECT_EQ(PicturesShown(store_ + note), QSet<QByteArray>{"PIC"}) << note;
    EXPECT_EQ(JournalEntries(store_), QStringList());

    // Written while it moves: the mover stops once its pictures and its
    // new text are in T (its record, staging folder and staged text made,
    // 1 to 3; its pictures and its new text renamed, 4 and 5), before its
    // old file is taken out of the store (6).
    const QString cut = store_ + "Cut/";
    Write(cut + "S/n.html", "<html><body><p>the note</p><img src=\"n.files\\p.png\"></body></html>");
    Write(cut + "S/n.files/p.png", "PIC");
    Write(cut + "T/n.html", "<html><body><p>taken</p></body></html>");
    KillLoop workers;
    ASSERT_TRUE(workers.Started());
    pid_t mover = 0;
    ASSERT_EQ(workers.Aim(0, "s6|move|Cut\\S\\n|Cut\\T", &mover), std::optional<bool>(true));
    ASSERT_TRUE(QFileInfo(cut + "T/n-1.html").isFile());
    const QByteArray written = "<html><body><p>THE NOTE</p><img src=\"n.files\\p.png\"></body></html>";
    {
        QFile note(cut + "S/n.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::ExistingOnly));
        ASSERT_EQ(note.write(written), written.size());
    }
    ::kill(mover, SIGCONT);
    EXPECT_FALSE(workers.Finished(0, mover));  // not moved
    const QString errors = workers.Errors("Move: ");
    const qsizetype at = errors.indexOf("Move: ");
    ASSERT_GE(at, 0) << errors.toStdString();
    told_ = {errors.mid(at, errors.indexOf(u'\n', errors.indexOf("to \"Cut\\T\"", at)) - at)};
    EXPECT_EQ(told_, QStringList({"Move: Not everything could be moved:\n\nThe note \"Cut\\S\\n\" to \"Cut\\T\": it was "
                                  "written while it was being moved, so it was left where it was as it is now, with its "
                                  "pictures."}));
    RenderTold("organizer-move-note-written-meanwhile.png");
    EXPECT_EQ(Read(cut + "S/n.html"), written);
    EXPECT_EQ(PicturesShown(cut + "S/n.html"), QSet<QByteArray>{"PIC"});
    EXPECT_EQ(QDir(cut + "T").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"n.html"}));
    EXPECT_EQ(JournalEntries(store_), QStringList());

    // The same, the mover killed there: the next opening puts it right and says so, once.
    ASSERT_EQ(workers.Aim(0, "s6|move|Cut\\S\\n|Cut\\T", &mover), std::optional<bool>(true));
    const QByteArray again = "<html><body><p>the note, again</p><img src=\"n.files\\p.png\"></body></html>";
    {
        QFile note(cut + "S/n.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::ExistingOnly));
        ASSERT_EQ(note.write(again), again.size());
    }
    ::kill(mover, SIGKILL);
    EXPECT_FALSE(workers.Finished(0, mover));
    told_.clear();
    organizer.LoadTree(false);
    EXPECT_EQ(Told(), QStringList({"Notes store: An operation on the notes store was cut short, and the store changed "
                                   "before it was opened again (by hand, or by a restore from a backup), so not all of the "
                                   "operation could be put right:\n\n- \"Cut/S/n.html\" was not moved: it was written "
                                   "meanwhile, so it was left where it was as it is now, with its pictures"}));
    RenderTold("organizer-move-cut-note-written-notice.png");
    EXPECT_EQ(Read(cut + "S/n.html"), again);
    EXPECT_EQ(PicturesShown(cut + "S/n.html"), QSet<QByteArray>{"PIC"});
    EXPECT_EQ(QDir(cut + "T").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"n.html"}));
    EXPECT_EQ(JournalEntries(store_), QStringList());
}

// A capture saved while a move of a note of its title into its folder is
// between its two renames (its pictures moved, the note not yet) waits for
// the move: it takes the next free title, keeps its own pictures, and the
// moved note keeps its.
TEST_F(OrganizerTest, ACaptureSavedWhileAMoveRunsWaitsForIt) {
    const QString page = CapturePage();
    const QString cut = store_ + "Cut/";
    Write(cut + "S/n.html", "<html><body><p>the note</p><img src=\"n.files\\p.png\"></body></html>");
    Write(cut + "S/n.files/p.png", "PIC");
    QDir().mkpath(cut + "T");
    KillLoop workers;
    ASSERT_TRUE(workers.Started());
    // The mover stops once its pictures are in T: its record made (1), the
    // pictures renamed (2), before the note's rename (3).
    pid_t mover = 0;
    ASSERT_EQ(workers.Aim(0, "s3|move|Cut\\S\\n|Cut\\T", &mover), std::optional<bool>(true));
    ASSERT_TRUE(QFileInfo(cut + "T/n.files").isDir());
    ASSERT_FALSE(QFile::exists(cut + "T/n.html"));
    pid_t saver = 0;
    ASSERT_EQ(workers.Aim(1, "0|save|Cut\\T|" + page + "|n", &saver), std::optional<bool>(false));  // runs on
    ::kill(mover, SIGCONT);
    EXPECT_TRUE(workers.Finished(0, mover));
    EXPECT_TRUE(workers.Finished(1, saver));
    EXPECT_EQ(PicturesShown(cut + "T/n.html"), QSet<QByteArray>{"PIC"});
    const QStringList notes = QDir(cut + "T").entryList({"*.html"}, QDir::Files);
    EXPECT_EQ(notes, QStringList({"n-1.html", "n.html"}));
    EXPECT_EQ(PicturesShown(cut + "T/n-1.html"), QSet<QByteArray>{"CAP"});
    EXPECT_EQ(QDir(cut + "S").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(JournalEntries(store_), QStringList());
}

// A user's folder of notes named "Trip.files" (made by hand, or before such
// names were refused) is never taken for a note's pictures: a capture
// titled "Trip" takes "Trip-1", and so does a note "Trip" moved beside it;
// the folder keeps its notes and stays named among the entries not shown.
// Where a note "Trip" stood beside it already, deleting the note takes its
// pictures only: the notes and folders in "Trip.files" stay, and the user
// is told.
TEST_F(OrganizerTest, AUsersFolderOfNotesNamedAsPicturesIsNeverTakenForThem) {
    Write(store_ + "Home/Trip.files/Rome.html", "<p>rome</p>");
    Write(store_ + "Home/Trip.files/Paris.html", "<p>paris</p>");
    CapturePage();
    QString why;
    EXPECT_EQ(SaveCapture("Home", "Trip", &why), std::optional<QString>("Trip-1")) << why.toStdString();
    EXPECT_EQ(PicturesShown(store_ + "Home/Trip-1.html"), QSet<QByteArray>{"CAP"});
    // A note "Trip" moved in.
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* home = Node("Home");
    home->setExpanded(true);
    ASSERT_TRUE(organizer.MoveNodes({Node("Travel\\Trip")}, home));
    EXPECT_EQ(Children(home), QStringList({"Trip-1", "Trip-2"}));
    EXPECT_EQ(Read(store_ + "Home/Trip-2.files/pic.png"), "PIC");
    EXPECT_EQ(QDir(store_ + "Home/Trip.files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Paris.html", "Rome.html"}));
    EXPECT_EQ(Told(), QStringList({"Entries not shown: These entries of the folder\n" + store_ + "Home\nare not shown. They "
                                   "are left as they are.\n\nTrip.files: it holds notes, but a folder whose name ends in "
                                   "\".files\" is taken for a note's pictures (renamed with a file manager, it will show)"}));
    // A store of before: a note "Trip" beside the folder, which holds its picture too.
    told_.clear();
    Write(store_ + "Home/Trip.html", "<html><body><img src=\"Trip.files\\p.png\"></body></html>");
    Write(store_ + "Home/Trip.files/p.png", "P");
    QDir().mkpath(store_ + "Home/Trip.files/Old");
    organizer.LoadTree(true);
    organizer.treeNotes->setCurrentItem(Node("Home\\Trip"));
    organizer.actDelete->trigger();
    EXPECT_FALSE(QFile::exists(store_ + "Home/Trip.html"));
    EXPECT_FALSE(QFile::exists(store_ + "Home/Trip.files/p.png"));
    EXPECT_EQ(Read(store_ + "Home/Trip.files/Rome.html"), "<p>rome</p>");
    EXPECT_EQ(Read(store_ + "Home/Trip.files/Paris.html"), "<p>paris</p>");
    EXPECT_TRUE(QFileInfo(store_ + "Home/Trip.files/Old").isDir());
    EXPECT_EQ(Told().filter("Delete:"),
              QStringList({"Delete: The note \"Trip\" and its pictures were deleted. Its pictures folder \"Trip.files\" was "
                           "kept, with what it holds that is not the note's:\n\nOld: a folder, which is never deleted with a "
                           "note\nParis.html: a note, which is never deleted with another note\nRome.html: a note, which is "
                           "never deleted with another note"}));
    RenderTold("organizer-delete-kept-folder-of-notes.png");
    // The store's journal at its root is never shown as a folder, nor named.
    ASSERT_TRUE(QFileInfo(store_ + kJournalName).isDir());
    told_.clear();
    organizer.LoadTree(false);
    QStringList top;
    for (int i = 0; i < organizer.treeNotes->topLevelItemCount(); ++i) top << organizer.treeNotes->topLevelItem(i)->text(0);
    EXPECT_EQ(top, QStringList({"Home", "Music", "Travel"}));
    EXPECT_EQ(Told(), QStringList());
}

// The whole store under kills at random moments: in a process of its own,
// a move of a note with its pictures, an edit that changes its title or a
// capture titled as it is killed at a step of chance (the moment between
// two of its changes of a name, which may be after its last); then, in an
// order of chance, the note is edited, a folder renamed, a capture saved
// and the folders listed, before the store is opened again. Afterwards every note shows all its pictures, the lane's note is
// there once, nothing of the user's is gone (a folder of notes named as
// pictures, a hidden file of the user's), and nothing of the store's is
// left in the folders or the journal.
TEST_F(OrganizerTest, KillsAnywhereInTheStoreLeaveEveryNoteWithItsPictures) {
    options_.ConfirmAddNote = false;
    options_.Save();
    const QString page = CapturePage();
    auto lane = [&](int n) { return QStringLiteral("Whole\\%1").arg(n); };
    auto dir = [&](int n) { return store_ + QStringLiteral("Whole/%1/").arg(n); };
    auto setUp = [&](int n) {
        QDir(dir(n)).removeRecursively();
        Write(dir(n) + "A/N.html", "<html><body><p>lane-note</p><img src=\"N.files\\p.png\"></body></html>");
        ASSERT_TRUE(SaveNodeToXML(dir(n) + "A/N.html", "N", "Page", "http://example.com/", QDateTime::currentDateTime(), ""));
        Write(dir(n) + "A/N.files/p.png", "PIC");
        Write(dir(n) + "B/N.files/Mine.html", "<p>mine</p>");  // the user's folder of notes
        Write(dir(n) + "B/.hidden", "user's");
    };
    // The operation a worker runs (0 move, 1 retitling edit, 2 capture), cut
    // at a step of chance.
    auto spec = [&](int n, int operation, int step) {
        switch (operation) {
        case 0: return QStringLiteral("%2|move|%1\\A\\N|%1\\B").arg(lane(n)).arg(step);
        case 1: return QStringLiteral("%2|edit|%1\\A\\N|N moved").arg(lane(n)).arg(step);
        default: return QStringLiteral("%3|save|%1\\A|%2|N").arg(lane(n), page).arg(step);
        }
    };
    KillLoop workers(48);
    ASSERT_TRUE(workers.Started());
    std::mt19937 random(20020409);
    int captures = 0, cut = 0;
    QStringList broken;
    auto after = [&](int n, int kill) -> QString {
        std::mt19937 order(kill);
        std::vector<int> then{0, 1, 2, 3};
        std::shuffle(then.begin(), then.end(), order);
        QString b = "B";
        int made = 0;
        for (const int step : then) {
            organizer_.reset();
            switch (step) {
            case 0: {  // the lane's note edited, wherever the organizer shows it, its title kept
                Organizer();
                QTreeWidgetItem* note = nullptr;
                for (const QString& at : {QStringLiteral("A"), b})
                    for (const QString& name : QDir(dir(n) + at).entryList({"*.html"}, QDir::Files))
                        if (!note && Read(dir(n) + at + "/" + name).contains("lane-note"))
                            note = Node(lane(n) + "\\" + at + "\\" + name.chopped(5));
                if (!note) return "no note to edit";
                dialog_ = ComPtr<IJotnoteAddDlg>(new RetitlingNoteDialog([](const QString& t) { return t; }));
                Organizer().treeNotes->setCurrentItem(note);
                Organizer().ShowProps();
                dialog_ = nullptr;
                break;
            }
            case 1:  // a folder of the lane renamed
                if (!Organizer().RenameFolder(Node(lane(n) + "\\" + b), b + "2")) return "no rename";
                b += "2";
                break;
            case 2: {  // a capture titled as the note, into the folder it may move to
                QString why;
                if (!SaveCapture(lane(n) + "\\" + b, "N", &why)) return "capture not saved: " + why;
                ++made;
                break;
            }
            default:  // its folders listed
                for (const QString& at : {QStringLiteral("A"), b}) ReadFolderContent(store_, dir(n) + at, true);
            }
        }
        // The store opened again, the lane's folders shown.
        organizer_.reset();
        for (const QString& at : {QStringLiteral("A"), b})
            if (QTreeWidgetItem* folder = Node(lane(n) + "\\" + at)) folder->setExpanded(true);
        int laneNotes = 0, capturesFound = 0;
        for (const QString& at : {QStringLiteral("A"), b}) {
            const QDir folder(dir(n) + at);
            for (const QString& name : folder.entryList({"*.html"}, QDir::Files)) {
                const auto shown = PicturesShown(folder.filePath(name));
                if (!shown) return "pictures missing: " + at + "/" + name;
                const QByteArray text = Read(folder.filePath(name));
                if (text.contains("lane-note")) {
                    ++laneNotes;
                    if (*shown != QSet<QByteArray>{"PIC"}) return "the note's pictures: " + at + "/" + name;
                } else if (text.contains("a capture")) {
                    ++capturesFound;
                    if (*shown != QSet<QByteArray>{"CAP"}) return "a capture's pictures: " + at + "/" + name;
                } else {
                    return "a note of nothing: " + at + "/" + name;
                }
            }
            for (const QString& pictures : folder.entryList({"*.files"}, QDir::Dirs))
                if (!QFile::exists(folder.filePath(pictures.chopped(6) + ".html")) && !(at == b && pictures == "N.files"))
                    return "pictures of no note: " + at + "/" + pictures;
            if (!HiddenEntries(folder.path()).isEmpty() && HiddenEntries(folder.path()) != QStringList({".hidden"}))
                return "left in " + at + ": " + HiddenEntries(folder.path()).join(", ");
        }
        if (laneNotes != 1) return QStringLiteral("the note %1 times").arg(laneNotes);
        if (capturesFound < made || capturesFound > made + 1) return QStringLiteral("%1 captures of %2").arg(capturesFound).arg(made);
        captures += capturesFound;
        if (Read(dir(n) + b + "/N.files/Mine.html") != "<p>mine</p>" || Read(dir(n) + b + "/.hidden") != "user's")
            return "the user's things";
        if (!JournalEntries(store_).isEmpty()) return "left in the journal: " + JournalEntries(store_).join(", ");
        return {};
    };
    for (int kill = 0; kill < workers.kills; ++kill) {
        const int n = kill % KillLoop::kLanes;
        setUp(n);
        organizer_.reset();
        const int operation = std::uniform_int_distribution<int>(0, 2)(random);
        const int step = std::uniform_int_distribution<int>(1, 12)(random);
        const std::optional<bool> whole = workers.Aim(n, spec(n, operation, step));
        ASSERT_TRUE(whole.has_value());
        if (!*whole) ++cut;
        if (const QString why = after(n, kill); !why.isEmpty())
            broken << QStringLiteral("kill %1 (operation %2, step %3): ").arg(kill).arg(operation).arg(step) + why;
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.size() << " of " << workers.kills << " broken:\n"
                                  << broken.join("\n").toStdString();
    RecordProperty("kills", workers.kills);
    RecordProperty("cut_short", cut);
    RecordProperty("captures", captures);
    EXPECT_GT(cut, 0);  // kills did land inside operations
}

// A capture cut at each of its steps in turn, then its store copied whole
// ("cp -a", as a restored backup or a move to another disk makes it) and the
// copy opened by the organizer. In the copy every entry is another, so
// recovery moves and removes nothing of it; but the capture under way is
// not dropped: once its plan was on disk, it shows in its folder with all
// its pictures, and the organizer tells once, by name, what was put there.
TEST_F(OrganizerTest, ACopyOfTheStoreKeepsTheCaptureUnderWayAndSaysSo) {
    const QString page = CapturePage(true);
    const QString copy = dir_.filePath("copy") + u'/';
    auto planned = [](const QString& root) {
        for (const QString& name : QDir(root + kJournalName).entryList({"op-??????"}, QDir::Files))
            if (Read(root + kJournalName + "/" + name).contains("\nend\n")) return true;
        return false;
    };
    // The store itself opened again, put right (and its notices taken)
    // before the next cut, with no copy of it.
    auto backToTheStore = [&] {
        organizer_.reset();
        options_.FolderToStore = store_;
        options_.Save();
        ASSERT_TRUE(OpenStore(store_));
        TakeStoreNotices(store_);
        QDir(store_ + "Cut").removeRecursively();
        QDir(copy).removeRecursively();
    };
    KillLoop workers;
    ASSERT_TRUE(workers.Started());
    int toldOnce = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(backToTheStore());
        QDir().mkpath(store_ + "Cut");
        const std::optional<bool> whole = workers.Aim(0, QStringLiteral("%1|save|Cut|%2|N").arg(step).arg(page));
        ASSERT_TRUE(whole.has_value());
        const bool onDisk = planned(store_);
        ASSERT_EQ(QProcess::execute("cp", {"-a", store_, copy}), 0);
        // The copy opened, its folder shown.
        options_.FolderToStore = copy;
        options_.Save();
        told_.clear();
        QTreeWidgetItem* cut = Node("Cut");
        ASSERT_NE(cut, nullptr);
        cut->setExpanded(true);
        const QStringList notices = Told().filter(QRegularExpression("^Notes store: "));
        const QStringList notes = QDir(copy + "Cut").entryList({"*.html"}, QDir::Files);
        for (const QString& note : notes)
            EXPECT_EQ(PicturesShown(copy + "Cut/" + note), (QSet<QByteArray>{"CAP", "DAP"})) << note.toStdString();
        if (onDisk || *whole) {
            EXPECT_EQ(notes.size(), 1) << notes.join(", ").toStdString();
        }
        EXPECT_LE(notices.size(), 1);
        if (!notices.isEmpty()) {
            ++toldOnce;
            EXPECT_TRUE(notices[0].contains("\"Cut/N.html\"")) << notices[0].toStdString();
            RenderTold("organizer-copy-capture-kept.png");
        }
        EXPECT_EQ(JournalEntries(copy), QStringList());
        // Told once: the next window that opens the copy has nothing to say.
        told_.clear();
        Organizer().LoadTree(false);
        EXPECT_EQ(Told(), QStringList());
        if (*whole) break;
    }
    EXPECT_GE(toldOnce, 1);

    // A move cut between its pictures' rename and its note's, then copied:
    // nothing of the copy is moved back or on, and both are named.
    ASSERT_NO_FATAL_FAILURE(backToTheStore());
    Write(store_ + "Cut/S/n.html", "<html><body><p>the note</p><img src=\"n.files\\p.png\"></body></html>");
    Write(store_ + "Cut/S/n.files/p.png", "PIC");
    QDir().mkpath(store_ + "Cut/T");
    ASSERT_EQ(workers.Aim(0, "3|move|Cut\\S\\n|Cut\\T"), std::optional<bool>(false));
    ASSERT_EQ(QProcess::execute("cp", {"-a", store_, copy}), 0);
    options_.FolderToStore = copy;
    options_.Save();
    told_.clear();
    ASSERT_NE(Node("Cut"), nullptr);
    const QStringList notices = Told().filter(QRegularExpression("^Notes store: "));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("\"Cut/S/n.html\" was to be moved to \"Cut/T/n.html\"")) << notices[0].toStdString();
    RenderTold("organizer-copy-move-not-put-right.png");
    EXPECT_EQ(Read(copy + "Cut/S/n.html"), Read(store_ + "Cut/S/n.html"));
    EXPECT_EQ(Read(copy + "Cut/T/n.files/p.png"), "PIC");

    // The same cut in the store itself, then the note moved on by hand: its
    // pictures go back beside where it was, and where it is now is told.
    organizer_.reset();
    options_.FolderToStore = store_;
    options_.Save();
    QDir().mkpath(store_ + "Cut/X");
    ASSERT_TRUE(QDir().rename(store_ + "Cut/S/n.html", store_ + "Cut/X/n.html"));
    told_.clear();
    ASSERT_NE(Node("Cut"), nullptr);
    const QStringList here = Told().filter(QRegularExpression("^Notes store: "));
    ASSERT_EQ(here.size(), 1);
    EXPECT_TRUE(here[0].contains("that entry is \"Cut/X/n.html\" now")) << here[0].toStdString();
    RenderTold("organizer-move-not-put-right.png");
    EXPECT_EQ(Read(store_ + "Cut/S/n.files/p.png"), "PIC");
    EXPECT_EQ(JournalEntries(store_), QStringList());
}

// What recovery salvages of a save cut short is a note of its own, and the
// organizer that opens the store says so once. An edit cut once its plan
// was on disk, the store then copied: in the copy the edit is kept beside
// the note it was editing, with copies of the pictures it shows, never
// pointing into that note's pictures folder. A capture cut the same way,
// its title then taken by the user's own note, in a store nobody may
// change: the organizer names where the journal keeps it, once however
// often it opens the store, and once the store can take it, the capture is
// placed with its pictures and that is told.
TEST_F(OrganizerTest, WhatRecoverySalvagesIsANoteOfItsOwnToldOnce) {
    options_.ConfirmAddNote = false;
    options_.Save();
    const QString page = CapturePage(true);
    const QString cut = store_ + "Cut/", copy = dir_.filePath("copy") + u'/';
    const QString shared = QUrl::fromLocalFile(store_ + "Shared/x.png").toString();
    // A plan on disk and not settled.
    auto unsettled = [](const QString& root) {
        for (const QString& name : QDir(root + kJournalName).entryList({"op-??????"}, QDir::Files)) {
            const QByteArray text = Read(root + kJournalName + "/" + name);
            if (text.lastIndexOf("\nend\n") > text.lastIndexOf("\ndone\n")) return true;
        }
        return false;
    };
    auto fresh = [&] {
        organizer_.reset();
        options_.FolderToStore = store_;
        options_.Save();
        ASSERT_TRUE(OpenStore(store_));
        TakeStoreNotices(store_);
        QDir(cut).removeRecursively();
        QDir(copy).removeRecursively();
    };
    auto notices = [&] { return Told().filter(QRegularExpression("^Notes store: ")); };
    KillLoop workers;
    ASSERT_TRUE(workers.Started());

    int kept = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(QStringLiteral("edit cut at step %1").arg(step).toStdString());
        ASSERT_NO_FATAL_FAILURE(fresh());
        Write(store_ + "Shared/x.png", "SHARED");
        Write(cut + "E.html", "<html><body><p>the note <img src=\"E.files\\p.png\"> <img src=\"" + shared.toUtf8() +
                                  "\"></p></body></html>");
        ASSERT_TRUE(SaveNodeToXML(cut + "E.html", "E", "Page", "http://example.com/", QDateTime::currentDateTime(), ""));
        Write(cut + "E.files/p.png", "PIC");
        const std::optional<bool> whole = workers.Aim(0, QStringLiteral("%1|edit|Cut\\E|").arg(step));
        ASSERT_TRUE(whole.has_value());
        if (*whole) break;
        if (!unsettled(store_)) continue;
        ASSERT_EQ(QProcess::execute("cp", {"-a", store_, copy}), 0);
        options_.FolderToStore = copy;
        options_.Save();
        organizer_.reset();
        told_.clear();
        ASSERT_NE(Node("Cut"), nullptr);
        ASSERT_EQ(notices().size(), 1);
        // The note as the copy holds it, its pictures with it; the edit,
        // where kept beside it, with copies of its own.
        EXPECT_EQ(Read(copy + "Cut/E.html"), Read(cut + "E.html"));
        EXPECT_EQ(Read(copy + "Cut/E.files/p.png"), "PIC");
        if (!QFile::exists(copy + "Cut/E-1.html")) continue;
        ++kept;
        EXPECT_TRUE(notices()[0].contains("the note being saved as \"Cut/E.html\" was kept as a note of its own, "
                                          "\"Cut/E-1.html\", with its own pictures in \"Cut/E-1.files\" (copies of those "
                                          "it shows from \"Cut/E.files\", which stay there)"))
            << notices()[0].toStdString();
        EXPECT_EQ(PicturesShown(copy + "Cut/E-1.html"), (QSet<QByteArray>{"PIC", "SHARED"}));
        EXPECT_FALSE(Read(copy + "Cut/E-1.html").contains("E.files")) << Read(copy + "Cut/E-1.html").toStdString();
        if (kept == 1) RenderTold("organizer-copy-edit-kept-with-own-pictures.png");
        EXPECT_EQ(JournalEntries(copy), QStringList());
    }
    EXPECT_GE(kept, 1);

    // A capture cut once its plan was on disk, before its note was placed.
    bool cutThere = false;
    for (int step = 1; !cutThere; ++step) {
        SCOPED_TRACE(QStringLiteral("capture cut at step %1").arg(step).toStdString());
        ASSERT_NO_FATAL_FAILURE(fresh());
        QDir().mkpath(cut);
        const std::optional<bool> whole = workers.Aim(0, QStringLiteral("%1|save|Cut|%2|N").arg(step).arg(page));
        ASSERT_EQ(whole, std::optional<bool>(false));
        cutThere = unsettled(store_) && !QFile::exists(cut + "N.html");
    }
    Write(cut + "N.html", "<html><body><p>mine</p></body></html>");
    struct Reopen {
        QStringList folders;
        ~Reopen() {
            for (const QString& folder : std::as_const(folders)) CloseFolder(folder, false);
        }
    } reopen;
    for (const QString& folder : {cut, store_}) {
        if (!CloseFolder(folder, true)) GTEST_SKIP() << "the store's folders cannot be closed to changes here";
        reopen.folders << folder;
    }
    told_.clear();
    for (int i = 0; i < 3; ++i) {
        organizer_.reset();
        ASSERT_NE(Node("Cut"), nullptr);
        Told();  // what it has to tell, told before it closes
    }
    const QStringList nowhere = notices();
    ASSERT_EQ(nowhere.size(), 1);
    EXPECT_TRUE(nowhere[0].contains("the note being saved as \"Cut/N.html\" could not be put anywhere in the notes store"))
        << nowhere[0].toStdString();
    const QString where = QRegularExpression("the note as \"([^\"]*)\"").match(nowhere[0]).captured(1);
    EXPECT_TRUE(where.startsWith(store_ + kJournalName + "/op-")) << where.toStdString();
    EXPECT_TRUE(Read(where).contains("a capture"));
    RenderTold("organizer-capture-kept-in-journal.png");

    for (const QString& folder : std::as_const(reopen.folders)) ASSERT_TRUE(CloseFolder(folder, false));
    told_.clear();
    organizer_.reset();
    ASSERT_NE(Node("Cut"), nullptr);
    const QStringList placed = notices();
    ASSERT_EQ(placed.size(), 1);
    EXPECT_TRUE(placed[0].contains("the note being saved as \"Cut/N.html\" was kept as a note of its own, \"Cut/N-1.html\", "
                                   "with its own pictures in \"Cut/N-1.files\""))
        << placed[0].toStdString();
    RenderTold("organizer-capture-placed-once-it-could-be.png");
    EXPECT_EQ(PicturesShown(cut + "N-1.html"), (QSet<QByteArray>{"CAP", "DAP"}));
    EXPECT_EQ(Read(cut + "N.html"), "<html><body><p>mine</p></body></html>");
    EXPECT_EQ(JournalEntries(store_), QStringList());
}

// A folder of notes the user named ".jb-journal" at the store's top (before
// the store had a journal) shows with its notes as any folder does; the
// store never takes it for its journal, so it changes nothing and says why
// (a move of a note is refused, the note stays), and the folder keeps all
// it holds.
TEST_F(OrganizerTest, AUsersFolderNamedAsTheJournalShowsAndTheStoreChangesNothing) {
    QDir(store_ + kJournalName).removeRecursively();
    Write(store_ + kJournalName + "/Mine.html", "<html><body><p>mine</p></body></html>");
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* mine = Node(QString(kJournalName) + "\\Mine");
    ASSERT_NE(mine, nullptr);
    told_.clear();
    EXPECT_FALSE(organizer.MoveNodes({Node("Travel\\Trip")}, Node("Music")));
    EXPECT_EQ(Told(), QStringList({"Move: Not everything could be moved:\n\nThe note \"Travel\\Trip\" to \"Music\": a "
                                   "folder \".jb-journal\" that this program did not make is in the way at the top of the "
                                   "notes store, where the program keeps the records of its changes, so it changes nothing in "
                                   "the store. Rename that folder in a file manager (this program cannot rename it); its notes "
                                   "then show as any others; the note was left where it was."}));
    RenderTold("organizer-users-journal-folder.png");
    EXPECT_EQ(Read(store_ + "Travel/Trip.files/pic.png"), "PIC");
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Trip.html"));
    // Renaming that folder here, as the words say, is a change too: refused
    // with the same words (a file manager renames it), nothing renamed or made.
    const QStringList before = Entries(store_);
    told_.clear();
    QTreeWidgetItem* folder = Node(kJournalName);
    ASSERT_NE(folder, nullptr);
    folder->setText(0, "My journal");  // what the in-place edit does
    EXPECT_EQ(Told(), QStringList({"Rename: The folder \".jb-journal\" could not be renamed \"My journal\": " +
                                   ForeignJournalText() + "."}));
    RenderTold("organizer-rename-users-journal-folder.png");
    EXPECT_EQ(folder->text(0), kJournalName);
    EXPECT_EQ(Entries(store_), before);
    EXPECT_EQ(Entries(store_ + kJournalName), QStringList({"Mine.html"}));
}

TEST_F(OrganizerTest, DeletingANoteWithoutConfirmationTakesItsPicturesToo) {
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* travel = Node("Travel");
    organizer.treeNotes->setCurrentItem(Node("Travel\\Trip"));
    organizer.actDelete->trigger();
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_FALSE(QFile::exists(store_ + "Travel/Trip.html"));
    EXPECT_FALSE(QFileInfo::exists(store_ + "Travel/Trip.files"));
    EXPECT_EQ(Children(travel), QStringList({"Italy"}));
    // The index is written again without the note.
    const QByteArray index = Read(dir_.filePath("home/.local/share/jotband/index.html"));
    EXPECT_TRUE(index.contains("Travel/Italy.html"));
    EXPECT_FALSE(index.contains("Travel/Trip.html"));

    // With confirmation on, No keeps the note.
    options_.ConfirmDelNote = true;
    answer_ = QMessageBox::No;
    organizer.treeNotes->setCurrentItem(Node("Travel\\Italy\\Trip"));
    organizer.actDelete->trigger();
    EXPECT_EQ(questions_, QStringList({"Delete: Are you sure to delete note \n\"Trip\"?"}));
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Italy/Trip.html"));
}

TEST_F(OrganizerTest, AJavascriptAddressFromANoteIsNeverOpened) {
    TfrmMain& organizer = Organizer();
    const QString before = browser_.LocationURL();
    organizer.treeNotes->setCurrentItem(Node("Music\\Jazz"));
    organizer.actOpenSourceURL->trigger();
    EXPECT_TRUE(browser_.NewWindows().empty());
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_TRUE(LogText().contains("address refused: javascript:alert(1)"));

    organizer.treeNotes->setCurrentItem(Node("Music\\Blues"));
    organizer.actOpenSourceURL->trigger();
    EXPECT_EQ(browser_.NewWindows(), std::vector<QString>({"http://example.com/blues"}));
}

TEST_F(OrganizerTest, OpeningANoteShowsItsFileInTheBandsBrowser) {
    options_.ShowSnippetInBrowserWindow = true;
    TfrmMain& organizer = Organizer();
    organizer.treeNotes->setCurrentItem(Node("Travel\\Trip"));
    organizer.actOpenNode->trigger();
    EXPECT_EQ(browser_.LocationURL(), QUrl::fromLocalFile(store_ + "Travel/Trip.html").toString());
    EXPECT_TRUE(browser_.LastFlags() & navNoReadFromCache);
}

// Without the add-in's installed data (a build that made the library
// alone), Open on a folder and the help say what is missing instead of
// doing nothing.
TEST_F(OrganizerTest, AMissingInstalledFileIsTold) {
    ASSERT_TRUE(QDir(app_).removeRecursively());
    TfrmMain& organizer = Organizer();
    const QString before = browser_.LocationURL();
    organizer.treeNotes->setCurrentItem(Node("Music"));
    organizer.actOpenNode->trigger();
    Told();
    RenderTold("organizer-report-template-missing.png");
    organizer.actHelpIndex->trigger();
    EXPECT_EQ(Told(), QStringList({"Report: The add-in's file \"" + ShortForMessage(app_ + "Templates/Simple.html", 80) +
                                       "\" is not installed, so no "
                                   "report of \"Music\" was made. A build of the add-in (make notes) puts its data beside it.",
                                   "Help: The add-in's file \"" + ShortForMessage(app_ + "Help/jwell.html", 80) +
                                       "\" is not installed, so the help "
                                   "cannot be shown. A build of the add-in (make notes) puts its data beside it."}));
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_TRUE(browser_.NewWindows().empty());
}

TEST_F(OrganizerTest, AFolderReportHoldsItsNotesAndCancelGivesNone) {
    TfrmMain& organizer = Organizer();
    const QString report = organizer.MakeReport("Music", "Music", false);
    ASSERT_FALSE(report.isEmpty());
    const QByteArray text = Read(report);
    EXPECT_TRUE(text.contains("Jazz"));
    EXPECT_TRUE(text.contains("Blues"));
    EXPECT_FALSE(QFileInfo(report).path().startsWith(QDir::tempPath() + "/tmprep"));
    QFile::remove(report);

    // Cancel, pressed while the report is made: no file and nothing opened.
    std::function<void()> pressCancel = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = dynamic_cast<TSplashForm*>(w); splash && splash->isVisible()) {
                splash->btnCancel->click();
                return;
            }
        QTimer::singleShot(0, pressCancel);
    };
    QTimer::singleShot(0, pressCancel);
    const QString before = browser_.LocationURL();
    EXPECT_TRUE(organizer.MakeReport("Music", "Music", true).isEmpty());
    EXPECT_FALSE(QFile::exists(report));
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_TRUE(browser_.NewWindows().empty());

    // A template without its sections makes no report, as the toolbar's
    // quick report makes none: both are made by one routine.
    QFile broken(app_ + "Templates/Broken.html");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<html><body>no sections</body></html>");
    broken.close();
    options_.SimpleReportDefTemplate = "Broken";
    EXPECT_EQ(organizer.MakeReport("Music", "Music", false), QString());
}

TEST_F(OrganizerTest, AnOrganizerClosedWhileItsReportIsMadeDropsTheReport) {
    TfrmMain& organizer = Organizer();
    QPointer<TfrmMain> alive(&organizer);
    std::function<void()> closeOrganizer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = dynamic_cast<TSplashForm*>(w); splash && splash->isVisible()) {
                organizer_.reset();
                return;
            }
        QTimer::singleShot(0, closeOrganizer);
    };
    QTimer::singleShot(0, closeOrganizer);
    const QString before = browser_.LocationURL();
    EXPECT_TRUE(organizer.MakeReport("Music", "Music", true).isEmpty());
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(browser_.LocationURL(), before);
    EXPECT_TRUE(browser_.NewWindows().empty());
}

class SendTest : public OrganizerTest {
protected:
    void SetUp() override {
        OrganizerTest::SetUp();
        const QString bin = dir_.filePath("bin");
        QDir().mkpath(bin);
        Set("PATH", bin + ":" + qEnvironmentVariable("PATH"));
        Write(bin + "/xdg-email",
              "#!/bin/sh\nhere=$(dirname \"$0\")\n: > \"$here/args\"\n"
              "for a in \"$@\"; do printf '%s\\036' \"$a\" >> \"$here/args\"; done\nexit 0\n");
        QFile(bin + "/xdg-email").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList Arguments() const {
        QStringList args = QString::fromUtf8(Read(dir_.filePath("bin/args"))).split(QChar(0x1E));
        if (!args.isEmpty()) args.removeLast();
        return args;
    }
};

TEST_F(SendTest, ANoteGoesAsItsFileAndAFolderAsItsReport) {
    TfrmMain& organizer = Organizer();
    organizer.treeNotes->setCurrentItem(Node("Travel\\Trip"));
    organizer.actSend->trigger();
    QStringList args = Arguments();
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args[args.indexOf("--subject") + 1], "Trip");
    // A copy of the note, read from its folder as a report is: the mail
    // program never reads the store itself.
    const QString copy = args[args.indexOf("--attach") + 1];
    EXPECT_EQ(copy, PrivateReportFolder() + "sent/Trip.html");
    EXPECT_EQ(Read(copy), Read(store_ + "Travel/Trip.html"));
    const QString body = args[args.indexOf("--body") + 1];
    // The mail program gets the body on one line: each line break is a blank.
    EXPECT_TRUE(body.startsWith("Title:  Trip Original URL: https://example.com/trip "
                                "Original title: Trip page Date: "));

    organizer.treeNotes->setCurrentItem(Node("Music"));
    organizer.actSend->trigger();
    args = Arguments();
    EXPECT_EQ(args[args.indexOf("--subject") + 1], "Music");
    const QString report = args[args.indexOf("--attach") + 1];
    EXPECT_TRUE(Read(report).contains("Jazz"));
    EXPECT_TRUE(args[args.indexOf("--body") + 1].startsWith("Title: Music Created on "));
    EXPECT_TRUE(questions_.isEmpty());
}

// A note's pictures, whatever its title holds of what HTML or addresses
// encode: each title below, as a note placed by hand with its references
// written as the store writes them, wholly percent-encoded (quoted either
// way, hex in either case, or bare) and as character references, beside a
// note of the same title in another folder. Edited under its own title
// (where the dialog takes the title), moved onto a taken name and onto a
// free one, edited under a new title, in the reports of its folders and
// in mail, captured anew and added to: every picture shown is there and is
// its own, none another note's.
TEST_F(SendTest, EveryPathShowsANotesOwnPicturesWhateverItsTitleHolds) {
    struct Case {
        const char* title;
        bool typable;        // a title the note dialog takes as it is
        const char* saved;   // what a capture typed with it is titled
    } const cases[] = {
        {"Salt & Pepper", true, "Salt Pepper"},
        {"Q&A's \"best\" <b>", false, "Q A's best b"},
        {"50% off #1?", false, "50 off #1"},
        {"a+b=c; d.e. f", true, "a+b=c; d.e. f"},
        {"Caf\u00e9 cr\u00e8me", true, "Caf\u00e9 cr\u00e8me"},
        {"Tom &amp; Jerry", true, "Tom amp; Jerry"},
        {"x%41y #2", true, "x 41y #2"},
    };
    // The note titled title in folder, its pictures a.png .. d.png holding
    // their alt texts, "<id>/a" ...
    auto place = [&](const QString& folder, const QString& title, const QString& id) {
        const QString pictures = title + ".files";
        QString address = pictures;  // as the store writes a reference: "%" and "#" as addresses, "?" too
        address.replace("%", "%25").replace("#", "%23").replace("?", "%3F");
        const QByteArray encoded = QUrl::toPercentEncoding(pictures);
        QByteArray lower = encoded;  // its hex digits in lower case
        for (qsizetype i = lower.indexOf('%'); i >= 0 && i + 2 < lower.size(); i = lower.indexOf('%', i + 1))
            for (qsizetype k = i + 1; k <= i + 2; ++k) lower[k] = char(std::tolower(static_cast<unsigned char>(lower[k])));
        QString references;  // every character of the address as a reference: hex either case, and decimal
        const QString spelt = address + "/d.png";
        for (qsizetype i = 0; i < spelt.size(); ++i)
            references += i % 3 == 0 ? QString("&#x%1;").arg(spelt[i].unicode(), 0, 16)
                          : i % 3 == 1 ? QString("&#X%1;").arg(spelt[i].unicode(), 0, 16).toUpper()
                                       : QString("&#%1;").arg(spelt[i].unicode());
        auto alt = [&](const char* name) { return (id + "/" + name).toHtmlEscaped(); };
        const QString body = "<p>" + title.toHtmlEscaped() + "</p>" +
                             "<img alt=\"" + alt("a") + "\" src=\"" + (address + "\\a.png").toHtmlEscaped() + "\">" +
                             "<IMG ALT=\"" + alt("b") + "\" SRC='" + QString::fromLatin1(encoded) + "/b.png'>" +
                             "<img alt=\"" + alt("c") + "\" src=" + QString::fromLatin1(lower) + "/c.png>" +
                             "<img alt=\"" + alt("d") + "\" src=\"" + references + "\">";
        Note(folder, title, body.toUtf8(), "http://example.com/" + id, QDateTime::currentDateTime());
        for (const char* name : {"a", "b", "c", "d"})
            Write(store_ + folder + "/" + pictures + "/" + name + ".png", (id + "/" + name).toUtf8());
    };
    auto wrongIn = [&](const QString& file) {
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        return PicturesNotTheirOwn(Read(file), QFileInfo(file).path()).join('\n').toStdString();
    };
    auto edit = [&](const QString& node, const QString& typed) {
        auto* dialog = new RetitlingNoteDialog([&](const QString&) { return typed; });
        dialog_ = ComPtr<IJotnoteAddDlg>(dialog);
        Organizer().treeNotes->setCurrentItem(Node(node));
        Organizer().ShowProps();
        EXPECT_EQ(dialog->Boxes.join('\n').toStdString(), "") << node.toStdString();
        dialog_ = {};
    };
    for (const Case& c : cases) {
        place("Refs", c.title, QString("mine ") + c.title);
        place("Taken", c.title, QString("taken ") + c.title);
        place("Last", c.title, QString("last ") + c.title);
    }
    QDir().mkpath(store_ + "Free");
    TfrmMain& organizer = Organizer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString t = c.title;
        EXPECT_EQ(wrongIn(store_ + "Refs/" + t + ".html"), "");
        if (c.typable) {
            edit("Refs\\" + t, t);
            EXPECT_EQ(wrongIn(store_ + "Refs/" + t + ".html"), "");
        }
        ASSERT_TRUE(organizer.MoveNodes({Node("Refs\\" + t)}, Node("Taken")));
        EXPECT_EQ(wrongIn(store_ + "Taken/" + t + "-1.html"), "");
        EXPECT_EQ(wrongIn(store_ + "Taken/" + t + ".html"), "");
        ASSERT_TRUE(organizer.MoveNodes({Node("Taken\\" + t + "-1")}, Node("Free")));
        EXPECT_EQ(wrongIn(store_ + "Free/" + t + "-1.html"), "");
        const QString renamed = MakeValidFileName("Renamed " + t);
        edit("Free\\" + t + "-1", renamed);
        EXPECT_EQ(wrongIn(store_ + "Free/" + renamed + ".html"), "");
        EXPECT_FALSE(QFileInfo::exists(store_ + "Free/" + t + "-1.html"));
    }
    for (const char* folder : {"Taken", "Free"}) {
        SCOPED_TRACE(folder);
        const QString report = organizer.MakeReport(folder, folder, false);
        const QByteArray text = Read(report);
        EXPECT_EQ(int(PicturesOnPage(text, QFileInfo(report).path()).size()), 4 * int(std::size(cases)));
        EXPECT_EQ(PicturesNotTheirOwn(text, QFileInfo(report).path()).join('\n').toStdString(), "");
        // Sent, the folder goes as its report.
        organizer.treeNotes->setCurrentItem(Node(folder));
        organizer.actSend->trigger();
        const QStringList args = Arguments();
        const QString sent = args.value(args.indexOf("--attach") + 1);
        EXPECT_NE(sent, store_ + folder);
        EXPECT_EQ(PicturesNotTheirOwn(Read(sent), QFileInfo(sent).path()).join('\n').toStdString(), "");
    }
    // A note sent goes as a copy of its own file, under its own name.
    organizer.treeNotes->setCurrentItem(Node(QString("Taken\\") + cases[0].title));
    organizer.actSend->trigger();
    const QStringList args = Arguments();
    const QString copy = args.value(args.indexOf("--attach") + 1);
    EXPECT_EQ(copy, PrivateReportFolder() + "sent/" + cases[0].title + ".html");
    EXPECT_EQ(Read(copy), Read(store_ + "Taken/" + cases[0].title + ".html"));

    // Captured anew under each title, and a capture added to each note the
    // dialog can add to.
    const QString page = dir_.filePath("pages/capture.html");  // as SaveCapture takes it
    Write(page, "<p>captured</p><img alt=\"CAP\" src=\"cap.png\">");
    Write(dir_.filePath("pages/cap.png"), "CAP");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QString why;
        const std::optional<QString> title = SaveCapture("Captures", c.title, &why);
        ASSERT_TRUE(title) << why.toStdString();
        EXPECT_EQ(*title, c.saved);
        EXPECT_EQ(wrongIn(store_ + "Captures/" + *title + ".html"), "");
        if (!c.typable) continue;
        TfrmAddNote d;
        d.FFolderToStore = store_;
        d.FFolder = "Last";
        d.FBaseURL = d.FPrevBaseURL = QUrl::fromLocalFile(page).toString();
        d.FPrevTitle = d.FTitle = c.title;
        d.FPrevFolder = "Last";
        d.FHTML = "<p>added</p><img alt=\"CAP\" src=\"" + QUrl::fromLocalFile(dir_.filePath("pages/cap.png")).toString() + "\">";
        d.FAddToLastNote = true;
        d.ShowPicturesNotKept = [](const QStringList& lines) { ADD_FAILURE() << lines.join('\n').toStdString(); };
        ASSERT_TRUE(d.DoLoad(false));
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.Appending());
        ASSERT_TRUE(d.DoSave());
        EXPECT_TRUE(d.FWasAdded);
        const QString last = store_ + "Last/" + c.title + ".html";
        EXPECT_EQ(int(PicturesOnPage(Read(last), store_ + "Last").size()), 5);
        EXPECT_EQ(wrongIn(last), "");
    }
}

// A note too large to be read whole (one placed by hand) is named, and not
// read, by every command that needs it whole: Edit says so and opens no
// dialog; a report lists it by its title with why its text is missing;
// Send, saving the message as a file where no mail program opens, says
// why it cannot. Only the note's block is ever read.
TEST_F(SendTest, ANoteTooLargeToReadWholeIsNamedAndNeverRead) {
    Note("Travel", "Huge", "<p>Huge</p>", "http://example.com/huge", QDateTime(QDate(2002, 3, 4), QTime(10, 20, 30)));
    QFile huge(store_ + "Travel/Huge.html");
    ASSERT_TRUE(huge.resize(qint64(65) << 20));  // sparse: no disk taken
    Write(dir_.filePath("bin/xdg-email"), "#!/bin/sh\nexit 3\n");  // no mail program
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* note = Node("Travel\\Huge");
    ASSERT_NE(note, nullptr);
    const qint64 before = NoteBytesRead();

    const int created = created_;
    organizer.treeNotes->setCurrentItem(note);
    organizer.ShowProps();
    EXPECT_EQ(created_, created);  // no dialog
    EXPECT_EQ(Told(), QStringList{"Note not edited: The note \"Huge\" cannot be edited: it is too large (65 MiB; at most "
                                  "64 MiB). It is left as it is."});
    RenderTold("organizer-edit-too-large.png");

    const QString report = organizer.MakeReport("Travel", "Travel", false);
    const QString text = QString::fromUtf8(Read(report));
    EXPECT_TRUE(text.contains("Huge")) << text.toStdString();
    EXPECT_TRUE(text.contains("The note's text is not shown: it is too large (65 MiB; at most 64 MiB).")) << text.toStdString();
    EXPECT_TRUE(text.contains("Rome"));  // the other notes are there whole
    EXPECT_TRUE(RenderPage(text, {720, 900}, "report-note-too-large.png"));
    QFile::remove(report);

    QStringList errors;
    OrganizerPrompts prompts;
    prompts.Tell = [this](const QString& t, const QString& caption) { told_ << caption + ": " + t; };
    prompts.Letter.MessageFile.Ask = [](QWidget*, const QString&) {
        ADD_FAILURE() << "asked to save a message that cannot be saved";
        return true;
    };
    prompts.Letter.MessageFile.ChooseFile = [&](QWidget*, const QString&) { return dir_.filePath("Huge.eml"); };
    prompts.Letter.MessageFile.ShowError = [&](QWidget*, const QString& t) { errors << t; };
    organizer.SetPrompts(prompts);
    told_.clear();
    organizer.actSend->trigger();
    // Not copied for the mail program, which would read it whole.
    EXPECT_EQ(Told(), QStringList{"Send: The note \"Huge\" could not be sent: it is too large (65 MiB; at most 64 MiB)."});
    RenderTold("organizer-send-too-large.png");
    EXPECT_EQ(errors, QStringList());
    EXPECT_FALSE(QFile::exists(dir_.filePath("Huge.eml")));
    EXPECT_FALSE(QFile::exists(PrivateReportFolder() + "sent/Huge.html"));
    EXPECT_LT(NoteBytesRead() - before, 1 << 20);
}

// The preferences object at its mail page: the user types an address and OK.
class FakePrefs final : public ComObject<IRarezuvoPrefs> {
public:
    QList<int> pages;
    HRESULT Show(std::int32_t page) override {
        pages << page;
        TOptions o;
        o.Load();
        o.FromEmail = "jo@example.invalid";
        o.Save();
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT ShowAbout() override { return S_OK; }
};

// The compose window takes no sender, so the user's address is asked for
// only when the message is kept as a file (its From line), and once given
// it stays in the options.
TEST_F(SendTest, TheUsersAddressIsAskedForOnlyForAMessageFileAndThenKept) {
    options_.FromEmail = "  ";
    options_.Save();
    TfrmMain& organizer = Organizer();
    organizer.treeNotes->setCurrentItem(Node("Travel\\Trip"));
    organizer.actSend->trigger();
    EXPECT_TRUE(questions_.isEmpty()) << questions_.join('\n').toStdString();
    EXPECT_EQ(Arguments().value(Arguments().indexOf("--subject") + 1), "Trip");

    // No compose tool on the desktop: the message is offered as a file.
    Write(dir_.filePath("bin/xdg-email"), "#!/bin/sh\nexit 3\n");
    const QString eml = dir_.filePath("Trip.eml");
    ComPtr<FakePrefs> prefs(new FakePrefs);
    OrganizerObjects objects;
    objects.Prefs = [&] { return ComPtr<IRarezuvoPrefs>(prefs.get()); };
    organizer.SetObjects(objects);
    OrganizerPrompts prompts;
    prompts.Ask = [this](const QString& text, const QString& caption, QMessageBox::StandardButtons) {
        questions_ << caption + ": " + text;
        return QMessageBox::Yes;
    };
    prompts.Letter.MessageFile.Ask = [](QWidget*, const QString&) { return true; };
    prompts.Letter.MessageFile.ChooseFile = [&](QWidget*, const QString&) { return eml; };
    prompts.Letter.MessageFile.ShowError = [](QWidget*, const QString& text) { ADD_FAILURE() << text.toStdString(); };
    organizer.SetPrompts(prompts);
    for (int send = 1; send <= 2; ++send) {
        SCOPED_TRACE(send);
        QFile::remove(eml);
        organizer.actSend->trigger();
        const QByteArray text = Read(eml);
        const qsizetype from = text.indexOf("\r\nFrom: ");
        ASSERT_GE(from, 0) << text.toStdString();
        EXPECT_TRUE(text.mid(from, text.indexOf("\r\n", from + 2) - from).endsWith("<jo@example.invalid>"));
        EXPECT_EQ(prefs->pages, QList<int>{4});  // asked the first time only
        ASSERT_EQ(questions_.size(), 1);
        EXPECT_TRUE(questions_[0].startsWith("E-mail: You have to enter your e-mail address"));
        EXPECT_EQ(Stored().FromEmail, "jo@example.invalid");
    }
}

TEST_F(OrganizerTest, LiveOrganizersAreListedAndRefreshedTogether) {
    const int before = OrganizerCount();
    TfrmMain& organizer = Organizer();
    EXPECT_EQ(OrganizerCount(), before + 1);
    QDir().mkpath(store_ + "Books");
    RefreshOrganizers(false);
    EXPECT_NE(organizer.FindNode("Books"), nullptr);
    organizer_.reset();
    EXPECT_EQ(OrganizerCount(), before);
}

TEST(ProposedFolderNameTest, LongTitlesAreCutAtABlank) {
    struct Row {
        QString title, name;
    } rows[] = {
        {"Short <b>title</b>", "Short title"},
        {"Twentyfour characters aa bcdefghijklmnopq", "Twentyfour characters aa"},  // blank at 25
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", ""},                               // no blank in 10..30
        {"A: B/C", "A B C"},
    };
    for (const Row& r : rows) EXPECT_EQ(ProposedFolderName(r.title), r.name) << r.title.toStdString();
}

}  // namespace

namespace {

// Every failed move, delete and rename is told with its reason, and the
// tree keeps showing what is on disk.
TEST_F(OrganizerTest, FailedMovesDeletesAndRenamesAreToldAndTheTreeFollowsTheDisk) {
    options_.ConfirmDelFolder = false;
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* travel = Node("Travel");
    QTreeWidgetItem* trip = Node("Travel\\Trip");
    QTreeWidgetItem* italy = Node("Travel\\Italy");
    ASSERT_TRUE(trip && italy);

    // The target went away behind the window's back.
    ASSERT_TRUE(QDir(store_ + "Travel").rename("Italy", "Elsewhere"));
    EXPECT_FALSE(organizer.MoveNodes({trip}, italy));
    EXPECT_EQ(Told(), QStringList({"Move: Not everything could be moved:\n\nThe note \"Travel\\Trip\" to "
                                   "\"Travel\\Italy\": the folder does not exist."}));
    RenderTold("organizer-move-failed.png");
    EXPECT_EQ(trip->parent(), travel);
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Trip.html"));
    EXPECT_EQ(Read(store_ + "Travel/Trip.files/pic.png"), "PIC");
    // Refusals are told too.
    told_.clear();
    EXPECT_FALSE(organizer.MoveNodes({trip}, nullptr));
    EXPECT_EQ(Told(), QStringList({"Move: Not everything could be moved:\n\nThe note \"Travel\\Trip\" to the top "
                                   "level: a note is always kept in a folder."}));

    // A note whose file cannot be removed stays, with its pictures.
    told_.clear();
    ASSERT_TRUE(QFile::remove(store_ + "Travel/Trip.html"));
    ASSERT_TRUE(QDir().mkpath(store_ + "Travel/Trip.html/in"));  // a folder stands in its place now
    organizer.treeNotes->setCurrentItem(trip);
    organizer.actDelete->trigger();
    EXPECT_EQ(Told(), QStringList({"Delete: The note \"Trip\" could not be deleted: a folder stands there."}));
    EXPECT_EQ(Children(travel), QStringList({"Italy", "Trip"}));
    EXPECT_TRUE(QFileInfo(store_ + "Travel/Trip.files").isDir());

    // Renames: a name with nothing left of it, and a folder gone meanwhile.
    told_.clear();
    QTreeWidgetItem* music = Node("Music");
    EXPECT_FALSE(organizer.RenameFolder(music, "***"));
    EXPECT_FALSE(organizer.RenameFolder(music, ".."));
    ASSERT_TRUE(QDir(store_).rename("Music", "Gone"));
    EXPECT_FALSE(organizer.RenameFolder(music, "Songs"));
    EXPECT_EQ(Told(), QStringList({"Rename: The folder \"Music\" could not be renamed \"***\": nothing is left of it "
                                   "once the characters a name cannot hold are taken out.",
                                   "Rename: The folder \"Music\" could not be renamed \"..\": a name cannot be made of "
                                   "dots alone (\".\" and \"..\" name a folder itself and the one above it).",
                                   "Rename: The folder \"Music\" is no longer there (it was moved or deleted meanwhile), "
                                   "so it was not renamed."}));
    // The tree shows what is there, nothing renamed.
    EXPECT_EQ(Node("Music"), nullptr);
    ASSERT_NE(Node("Gone"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(store_ + "Songs"));
    ASSERT_TRUE(QDir(store_).rename("Gone", "Music"));
    organizer.LoadTree(false);
    music = Node("Music");
    ASSERT_NE(music, nullptr);

    // A folder that cannot be emptied keeps what is left, in the tree too.
    told_.clear();
    const int fd = ::open(Raw("Music/caf\xE9.html").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    music->setExpanded(true);
    organizer.treeNotes->setCurrentItem(music);
    organizer.actDelete->trigger();
    ASSERT_FALSE(Told().isEmpty());
    EXPECT_EQ(told_.last(), "Delete: The folder \"Music\" could not be emptied:\n\nMusic/caf\\xE9.html: its name is not "
                            "valid UTF-8 text, so it was kept");
    RenderTold("organizer-delete-kept.png");
    EXPECT_TRUE(Exists(Raw("Music/caf\xE9.html")));
    EXPECT_FALSE(QFile::exists(store_ + "Music/Jazz.html"));
    ASSERT_EQ(Node("Music"), music);
    EXPECT_EQ(Children(music), QStringList());
    std::filesystem::remove_all(Raw("Music").toStdString());  // the temporary folder's own clean-up needs text names
}

// A move whose pictures cannot follow, or whose references to them cannot be
// rewritten (the note cannot be read, or is too large to be read whole), is
// undone and says why.
TEST_F(OrganizerTest, AMoveThatCannotFinishIsUndone) {
    const QString from = dir_.filePath("from") + "/", to = dir_.filePath("to") + "/";
    Write(from + "N.html", "<img src=\"N.files\\p.png\">");
    Write(from + "N.files/p.png", "PIC");
    Write(to + "N.html", "other");  // the note comes as N-1: its references must change
    for (const QString& d : {dir_.path(), from, to}) ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0);
    struct Case {
        const char* name;
        mode_t pictures, note;
        QString why;
        bool anotherUsers;  // the pictures folder must be another user's: only root makes one
    } cases[] = {
        // A folder moved elsewhere must be the mover's to change.
        {"pictures", 0755, 0644,
         "its pictures folder could not go with it (the folder cannot be written); the note was left where it was", true},
        {"references", 0777, 0200,
         "its references to its pictures could not be rewritten; the note was left where it was", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anotherUsers && ::geteuid() != 0) continue;
        ASSERT_EQ(::chmod(QFile::encodeName(from + "N.files").constData(), c.pictures), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(from + "N.html").constData(), c.note), 0);
        const auto answer = testenv::RunUnprivileged([&] {
            // Whether a writer holds a note of another user's cannot be
            // told (the move would keep it and move a copy): here none does.
            SetWritersCheckError(-1);
            const NoteMoveResult r = MoveNoteFiles(dir_.path(), from, "N.html", to);
            SetWritersCheckError(0);
            return std::string(r.Moved ? "moved " : "kept ") + r.NewName.toStdString() + "|" + r.Why.toStdString();
        });
        if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
        EXPECT_EQ(*answer, "kept N|" + c.why.toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(from + "N.html").constData(), 0644), 0);  // read here by its owner too
        EXPECT_EQ(Read(from + "N.html"), "<img src=\"N.files\\p.png\">");
        EXPECT_EQ(Read(from + "N.files/p.png"), "PIC");
        EXPECT_EQ(QDir(to).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"N.html"}));
    }
    // A note too large to be read whole cannot have its references
    // rewritten, and is not read for it.
    const QString big = store_ + "Big/", bigFrom = big + "from/", bigTo = big + "to/";
    Write(bigFrom + "N.files/p.png", "PIC");
    Write(bigTo + "N.html", "other");
    QFile huge(bigFrom + "N.html");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(65) << 20));  // sparse: no disk taken
    huge.close();
    const qint64 before = NoteBytesRead();
    const NoteMoveResult r = MoveNoteFiles(store_, bigFrom, "N.html", bigTo);
    EXPECT_LT(NoteBytesRead() - before, 1 << 20);
    EXPECT_FALSE(r.Moved);
    EXPECT_EQ(r.Why, "its references to its pictures would have to be rewritten, and it is too large (65 MiB; at most "
                     "64 MiB); the note was left where it was");
    EXPECT_EQ(QFileInfo(bigFrom + "N.html").size(), qint64(65) << 20);
    EXPECT_EQ(Read(bigFrom + "N.files/p.png"), "PIC");
}

// Where the file system has no no-replace rename (network file systems),
// notes, their pictures and folders still move, and still never replace.
TEST_F(OrganizerTest, MovesWorkWithoutTheNoReplaceFlag) {
    struct Restore {
        ~Restore() { SetMoveNoReplaceFlagError(0); }
    } restore;
    SetMoveNoReplaceFlagError(EOPNOTSUPP);
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* italy = Node("Travel\\Italy");
    italy->setExpanded(true);
    ASSERT_TRUE(organizer.MoveNodes({Node("Travel\\Trip")}, italy));
    EXPECT_EQ(Children(italy), QStringList({"Trip", "Trip-1"}));
    EXPECT_EQ(Read(store_ + "Travel/Italy/Trip-1.files/pic.png"), "PIC");
    EXPECT_TRUE(Read(store_ + "Travel/Italy/Trip-1.html").contains("src=\"Trip-1.files\\pic.png\""));
    EXPECT_TRUE(Read(store_ + "Travel/Italy/Trip.html").contains("Florence"));
    QDir().mkpath(store_ + "Travel/Music");
    ASSERT_TRUE(organizer.MoveNodes({Node("Music")}, Node("Travel")));
    EXPECT_TRUE(QFile::exists(store_ + "Travel/Music-1/Jazz.html"));
    EXPECT_FALSE(QFileInfo::exists(store_ + "Music"));
    EXPECT_EQ(Told(), QStringList());
}

// Notes and folders whose names are not text are named (escaped) the first
// time their folder shows and in each report that leaves them out, and are
// never touched.
TEST_F(OrganizerTest, EntriesTheStoreCannotNameAreToldAndLeftAlone) {
    const int fd = ::open(Raw("Travel/caf\xE9.html").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::mkdir(Raw("Travel/d\xFFr").constData(), 0755), 0);
    Write(store_ + "Travel/a\\b.html", "<p>a note</p>");
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* travel = Node("Travel");
    travel->setExpanded(true);
    EXPECT_EQ(Children(travel), QStringList({"Italy", "Trip"}));
    const QString where = QDir::toNativeSeparators(store_ + "Travel");
    EXPECT_EQ(Told(), QStringList({"Entries not shown: These entries of the folder\n" + where +
                                   "\nare not shown. They are left as they are.\n\n"
                                   "a\\b.html: its name holds \"\\\", which separates folder names here (renamed with "
                                   "a file manager, it will show)\n"
                                   "caf\\xE9.html: its name is not valid UTF-8 text (renamed with a file manager, it "
                                   "will show)\n"
                                   "d\\xFFr: its name is not valid UTF-8 text (renamed with a file manager, it will "
                                   "show)"}));
    RenderTold("organizer-unshown.png");
    // Once a window: the folder shown again says nothing.
    told_.clear();
    organizer.Refresh();
    Node("Travel")->setExpanded(true);
    EXPECT_EQ(Told(), QStringList());
    // A report says which notes it leaves out.
    const QString report = organizer.MakeReport("Travel", "Travel", false);
    ASSERT_FALSE(report.isEmpty());
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(told_[0].contains("are not in the report"));
    EXPECT_TRUE(told_[0].endsWith("\n\na\\b.html: its name holds \"\\\", which separates folder names here (renamed "
                                  "with a file manager, it will show)\ncaf\\xE9.html: its name is not valid UTF-8 text "
                                  "(renamed with a file manager, it will show)"));
    EXPECT_TRUE(Exists(Raw("Travel/caf\xE9.html")));
    EXPECT_TRUE(Exists(Raw("Travel/d\xFFr")));
    EXPECT_TRUE(Exists(Raw("Travel/a\\b.html")));
    for (const char* raw : {"Travel/caf\xE9.html", "Travel/d\xFFr"}) std::filesystem::remove_all(Raw(raw).toStdString());
}

// Notes whose block never ends: each is read up to the limit and no
// further, by the tree and by the report, and the window's events run while
// the folder is read.
TEST_F(OrganizerTest, NotesWhoseBlockNeverEndsAreReadOnlyToTheLimitAndTheWindowStaysLive) {
    const QByteArray endless = QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n<NOTE><COMMENTS>" +
                               QByteArray(kInfoReadLimit + (1 << 20), 'c');
    constexpr int kNotes = 3;
    for (int i = 0; i < kNotes; ++i) Write(store_ + "Crafted/n" + QString::number(i) + ".html", endless);
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* crafted = Node("Crafted");
    ASSERT_TRUE(crafted);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    const qint64 before = NoteBytesRead();
    crafted->setExpanded(true);
    const qint64 opened = NoteBytesRead() - before;
    timer.stop();
    EXPECT_EQ(Children(crafted), QStringList({"n0", "n1", "n2"}));
    EXPECT_GT(ticks, 0);
    EXPECT_LE(opened, kNotes * kInfoReadLimit);

    const qint64 beforeReport = NoteBytesRead();
    const QString report = organizer.MakeReport("Crafted", "Crafted", false);
    const qint64 reported = NoteBytesRead() - beforeReport;
    ASSERT_FALSE(report.isEmpty());
    EXPECT_LE(reported, kNotes * kInfoReadLimit);
    EXPECT_LT(QFileInfo(report).size(), 1 << 20);
    const QByteArray text = Read(report);
    for (const char* title : {"n0", "n1", "n2"}) EXPECT_TRUE(text.contains(title)) << title;
    QFile::remove(report);
}

}  // namespace

namespace {

// Notes whose files are not named "<title>.html" ("Report.HTML", or
// "x.HTML" beside "x.html"): each node stands for its own file, and every
// operation acts on that file; one that finds nothing on disk to act on
// says so.
TEST_F(OrganizerTest, EveryOperationActsOnTheFileItsNodeStandsFor) {
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    for (const char* name : {"Report.HTML", "x.HTML", "Gone.HTML", "Edit.HTML", "Moved.Html"}) {
        const QString file = store_ + "Case/" + name;
        Write(file, QByteArray("<p>") + name + "</p>");
        ASSERT_TRUE(SaveNodeToXML(file, name, "Page", "http://example.com/", when, ""));
    }
    Note("Case", "x", "<p>lower <img src=\"x.files\\p.png\"></p>", "http://example.com/x", when);
    Write(store_ + "Case/x.files/p.png", "PIC");
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* folder = Node("Case");
    folder->setExpanded(true);
    EXPECT_EQ(Children(folder), QStringList({"Edit.HTML", "Gone.HTML", "Moved.Html", "Report.HTML", "x.HTML", "x"}));
    EXPECT_EQ(organizer.NoteFile(Node("Case\\x.HTML")), store_ + "Case/x.HTML");
    EXPECT_EQ(organizer.NoteFile(Node("Case\\x")), store_ + "Case/x.html");

    // Pictures two notes share do not go with one of them.
    EXPECT_FALSE(organizer.MoveNodes({Node("Case\\x.HTML")}, Node("Travel")));
    EXPECT_EQ(Told(), QStringList({"Move: Not everything could be moved:\n\nThe note \"Case\\x\" to \"Travel\": its "
                                   "pictures folder \"x.files\" is the pictures folder of \"x.html\" as well, which "
                                   "stays."}));
    // Nor is one edited: an edit is saved as "<title>.html", which the other is.
    told_.clear();
    organizer.treeNotes->setCurrentItem(Node("Case\\x.HTML"));
    organizer.ShowProps();
    EXPECT_EQ(Told(), QStringList({"Note not edited: The note \"x.HTML\" cannot be edited: an edited note is saved as "
                                   "\"x.html\", and another note has that name. It is left as it is."}));
    RenderTold("organizer-edit-refused.png");
    // Deleting one deletes its own file only, asked for as the tree names
    // it; the pictures stay with the other.
    told_.clear();
    options_.ConfirmDelNote = true;
    for (const char* name : {"Case\\x.HTML", "Case\\Report.HTML"}) {
        organizer.treeNotes->setCurrentItem(Node(name));
        organizer.actDelete->trigger();
    }
    options_.ConfirmDelNote = false;
    EXPECT_EQ(questions_, QStringList({"Delete: Are you sure to delete note \n\"x.HTML\"?",
                                       "Delete: Are you sure to delete note \n\"Report.HTML\"?"}));
    EXPECT_FALSE(QFile::exists(store_ + "Case/x.HTML"));
    EXPECT_FALSE(QFile::exists(store_ + "Case/Report.HTML"));
    EXPECT_TRUE(Read(store_ + "Case/x.html").contains("lower"));
    EXPECT_EQ(Read(store_ + "Case/x.files/p.png"), "PIC");
    // ... and the note left moves with them; a note moves as its own file.
    ASSERT_TRUE(organizer.MoveNodes({Node("Case\\x"), Node("Case\\Moved.Html")}, Node("Travel")));
    EXPECT_TRUE(Read(store_ + "Travel/Moved.Html").contains("<p>Moved.Html</p>"));
    EXPECT_TRUE(Read(store_ + "Travel/x.html").contains("lower"));
    EXPECT_EQ(Read(store_ + "Travel/x.files/p.png"), "PIC");

    // A note whose file went meanwhile: nothing is deleted, and that is said.
    ASSERT_TRUE(QFile::remove(store_ + "Case/Gone.HTML"));
    organizer.treeNotes->setCurrentItem(Node("Case\\Gone.HTML"));
    organizer.actDelete->trigger();
    EXPECT_EQ(Told(), QStringList({"Delete: The note \"Gone\" is no longer there (its file \"Gone.HTML\" was moved or "
                                   "deleted meanwhile), so nothing was deleted."}));
    RenderTold("organizer-delete-nothing.png");

    // An edit that is not saved leaves the note's file as it was, its name
    // included (one that is saved takes the name an edit saves).
    const QByteArray edit = Read(store_ + "Case/Edit.HTML");
    organizer.treeNotes->setCurrentItem(Node("Case\\Edit.HTML"));
    organizer.ShowProps();
    EXPECT_TRUE(fake_->v.value("HTML").toString().contains("<p>Edit.HTML</p>"));
    EXPECT_EQ(fake_->v.value("Title").toString(), "Edit");
    EXPECT_EQ(Read(store_ + "Case/Edit.HTML"), edit);
    EXPECT_FALSE(QFile::exists(store_ + "Case/Edit.html"));
    EXPECT_NE(Node("Case\\Edit.HTML"), nullptr);
}

// A folder is never given a name under which it would vanish from the tree
// (one ending in ".files", taken for a note's pictures); one that has such a
// name already and holds notes is named when its folder shows.
TEST_F(OrganizerTest, AFolderIsNeverRenamedToANameThatWouldHideIt) {
    Write(store_ + "Travel/Old.files/kept.html", "<p>kept</p>");
    TfrmMain& organizer = Organizer();
    QTreeWidgetItem* music = Node("Music");
    organizer.treeNotes->setCurrentItem(music);
    music->setText(0, "Holiday.files");  // what the in-place edit does
    EXPECT_EQ(music->text(0), "Music");
    EXPECT_EQ(Told(), QStringList({"Rename: The folder \"Music\" could not be renamed \"Holiday.files\": a name ending in "
                                   "\".files\" is kept for the pictures of a note, and a folder of that name would not "
                                   "show."}));
    RenderTold("organizer-rename-refused.png");
    EXPECT_FALSE(QFileInfo::exists(store_ + "Holiday.files"));
    organizer.LoadTree(false);
    EXPECT_NE(Node("Music\\Jazz"), nullptr);

    told_.clear();
    Node("Travel")->setExpanded(true);
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(told_[0].endsWith("\n\nOld.files: it holds notes, but a folder whose name ends in \".files\" is taken for "
                                  "a note's pictures (renamed with a file manager, it will show)"));
}

// A named pipe called "*.html" in a folder: showing the folder, Refresh, the
// folder's report and the index page never open it (opening a pipe waits
// for a writer, and the window would freeze); it is named instead.
TEST_F(OrganizerTest, APipeCalledANoteIsNeverOpenedAndIsNamed) {
    const QString pipe = store_ + "Music/pipe.html";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    PipeWatch watch(pipe);
    TfrmMain& organizer = Organizer();
    Node("Music")->setExpanded(true);
    organizer.Refresh();
    Node("Music")->setExpanded(true);
    const QString report = organizer.MakeReport("Music", "Music", false);
    organizer.treeNotes->setCurrentItem(Node("Music\\Jazz"));
    organizer.actDelete->trigger();  // the index page is written again
    QApplication::processEvents();
    EXPECT_EQ(watch.Release(), 0);
    EXPECT_EQ(Children(Node("Music")), QStringList({"Blues", "hand"}));
    EXPECT_TRUE(Read(report).contains("Blues"));
    const QString where = QDir::toNativeSeparators(store_ + "Music");
    const QString named = "\n\npipe.html: it is a named pipe, not a file, so it is never opened";
    EXPECT_EQ(Told(), QStringList({"Entries not shown: These entries of the folder\n" + where +
                                       "\nare not shown. They are left as they are." + named,
                                   "Entries not shown: These entries of the folder\n" + where +
                                       "\nare not in the report. They are left as they are." + named}));
    RenderTold("organizer-pipe.png");
}

// A note placed by hand that cannot be given its block (here: read-only) is
// named once its folder's notes have been seen to.
TEST_F(OrganizerTest, AHandPlacedNoteThatCannotGetItsBlockIsNamed) {
    Write(store_ + "Music/locked.html", "<p>locked</p>");
    ASSERT_EQ(::chmod(QFile::encodeName(store_ + "Music/locked.html").constData(), 0444), 0);
    Organizer();
    Node("Music")->setExpanded(true);
    NodeInfo info;
    // The worker's turn (hand.html gets its block in the same round).
    EXPECT_TRUE(testwait::Until([&] { return !told_.isEmpty() && LoadNodeFromFile(store_, store_ + "Music/hand.html", info, false); }));
    EXPECT_EQ(Told(), QStringList({"Notes without information block: These notes of the folder\n" +
                                   QDir::toNativeSeparators(store_ + "Music") +
                                   "\ncould not be given their information block. They are left as they are, and show "
                                   "what a new block would say.\n\nlocked.html: it is read-only"}));
    RenderTold("organizer-blockless.png");
    EXPECT_EQ(Read(store_ + "Music/locked.html"), "<p>locked</p>");
}

}  // namespace

namespace {

QStringList TopFolders(const TfrmMain& organizer) {
    QStringList top;
    for (int i = 0; i < organizer.treeNotes->topLevelItemCount(); ++i) top << organizer.treeNotes->topLevelItem(i)->text(0);
    return top;
}

}  // namespace

// Folders renamed, added and deleted (one holding notes) in the folders
// dialog, whichever window opened it, show in the organizer's tree as they
// are once the dialog is closed, without a Refresh; the default folder
// follows its rename, and a note dialog open meanwhile its note's folder.
TEST_F(OrganizerTest, TheTreeShowsTheFoldersAsTheFoldersDialogLeftThem) {
    options_.DefFolder = "Music";
    options_.Save();
    TfrmMain& organizer = Organizer();
    ASSERT_EQ(TopFolders(organizer), QStringList({"Music", "Travel"}));
    TfrmAddNote note(nullptr);
    note.FFolderToStore = store_;
    note.FFolder = "Music";
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        FolderPrompts prompts;
        prompts.Ask = [](const QString&, const QString&) { return true; };
        prompts.ShowError = prompts.ShowInfo = [](const QString&, const QString&) {};
        TfrmNewReport d(nullptr, prompts);
        d.SetRoot(store_);
        d.SetFolder(ok ? "Music" : "Songs");
        d.SetNewFolder(false);
        d.ConfirmDelFolder = false;
        d.show();
        QApplication::processEvents();
        d.treeFolders->editItem(d.treeFolders->currentItem());
        QApplication::processEvents();
        QLineEdit* line = nullptr;
        for (QLineEdit* l : d.treeFolders->findChildren<QLineEdit*>())
            if (l->isVisible()) line = l;
        ASSERT_NE(line, nullptr);
        line->setText(ok ? "Songs" : "Tunes");
        QTest::keyClick(line, Qt::Key_Return);
        if (ok) {
            d.actAddAfterCur->trigger();
            QApplication::processEvents();
            d.treeFolders->setCurrentItem(d.treeFolders->topLevelItem(1));  // Travel, and its notes
            ASSERT_EQ(d.PathOf(d.treeFolders->currentItem()), "Travel");
            d.DeleteFolder();
            d.accept();
        } else {
            d.reject();  // what was done stays, and shows as well
        }
        QApplication::processEvents();
        EXPECT_EQ(TopFolders(organizer), ok ? QStringList({"Songs", "Untitled"}) : QStringList({"Tunes", "Untitled"}));
        EXPECT_EQ(organizer.GetNodePath(organizer.treeNotes->currentItem()), ok ? "Songs" : "Tunes");
        EXPECT_EQ(note.FFolder, ok ? "Songs" : "Tunes");
    }
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        organizer.resize(240, 260);
        organizer.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(organizer.grab().save(out + "/organizer-after-folders-dialog.png"));
    }
}

// A command on a folder or note that is no longer on disk says so, does
// nothing else, and the tree shows what is there. One reached through a
// link, at its own name or a folder's on its way, is none of the store's
// (a reader would find nothing there): told the same.
TEST_F(OrganizerTest, ACommandOnWhatIsGoneSaysSo) {
    const struct {
        const char* node;
        const char* gone;  // removed behind the organizer's back
        QAction* TfrmMain::*command;
        const char* told;
    } rows[] = {
        {"Music", "Music", &TfrmMain::actOpenNode,
         "Report: The folder \"Music\" is no longer there (it was moved or deleted meanwhile), so no report of it was made."},
        {"Music", "Music", &TfrmMain::actSend,
         "Report: The folder \"Music\" is no longer there (it was moved or deleted meanwhile), so no report of it was made."},
        {"Music", "Music", &TfrmMain::actOpenSourceURL,
         "Open URL: The folder \"Music\" is no longer there (it was moved or deleted meanwhile), so nothing was opened."},
        {"Music\\Blues", "Music/Blues.html", &TfrmMain::actOpenNode,
         "Open: The note \"Blues\" is no longer there (it was moved or deleted meanwhile), so nothing was opened."},
        {"Music\\Blues", "Music/Blues.html", &TfrmMain::actSend,
         "Send: The note \"Blues\" is no longer there (it was moved or deleted meanwhile), so nothing was sent."},
        {"Music\\Blues", "Music/Blues.html", &TfrmMain::actShowProps,
         "Note not edited: The note \"Blues\" is no longer there (it was moved or deleted meanwhile), so there is nothing "
         "to edit."},
        {"Music\\Blues", "Music", &TfrmMain::actOpenNode,
         "Open: The note \"Blues\" is no longer there (it was moved or deleted meanwhile), so nothing was opened."},
        {"Music\\Blues", "Music", &TfrmMain::actShowProps,
         "Note not edited: The note \"Blues\" is no longer there (it was moved or deleted meanwhile), so there is nothing "
         "to edit."},
    };
    const QString aside = store_ + ".Aside";
    for (const bool linked : {false, true})
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.told) + (linked ? ", a link in its place" : ", removed"));
            organizer_.reset();
            told_.clear();
            Note("Music", "Blues", "<p>Blues</p>", "http://example.com/blues", QDateTime::currentDateTime());
            TfrmMain& organizer = Organizer();
            QTreeWidgetItem* node = Node(QString::fromUtf8(row.node));
            ASSERT_NE(node, nullptr);
            organizer.treeNotes->setCurrentItem(node);
            const QString gone = store_ + QString::fromUtf8(row.gone);
            if (linked) {
                // The very folder or note, moved aside and reached through a link.
                ASSERT_TRUE(QDir().rename(gone, aside));
                ASSERT_TRUE(QFile::link(aside, gone));
            } else {
                QFileInfo(gone).isDir() ? QDir(gone).removeRecursively() : QFile::remove(gone);
            }
            const int created = created_;
            (organizer.*row.command)->trigger();
            EXPECT_EQ(Told(), QStringList{QString::fromUtf8(row.told)});
            EXPECT_EQ(created_, created);  // no note dialog
            EXPECT_EQ(Node(QString::fromUtf8(row.node)), nullptr);
            if (&row == &rows[0])
                RenderTold(linked ? "organizer-open-folder-through-link.png" : "organizer-open-gone-folder.png");
            if (linked) {
                ASSERT_TRUE(QFile::remove(gone));
                QFileInfo(aside).isDir() ? QDir(aside).removeRecursively() : QFile::remove(aside);
            }
            QDir().mkpath(store_ + "Music");
        }
    // A folder renamed in place that is gone is renamed nothing.
    organizer_.reset();
    told_.clear();
    QTreeWidgetItem* music = Node("Music");
    ASSERT_NE(music, nullptr);
    QDir(store_ + "Music").removeRecursively();
    EXPECT_FALSE(Organizer().RenameFolder(music, "Songs"));
    EXPECT_EQ(Told(), QStringList{"Rename: The folder \"Music\" is no longer there (it was moved or deleted meanwhile), so "
                                  "it was not renamed."});
    EXPECT_FALSE(QFileInfo::exists(store_ + "Songs"));
}

// A folder renamed in the tree to a name the store changes is told the
// name it was given.
TEST_F(OrganizerTest, AFolderRenamedInTheTreeIsToldTheNameMade) {
    TfrmMain& organizer = Organizer();
    ASSERT_TRUE(organizer.RenameFolder(Node("Music"), "Travel"));
    EXPECT_EQ(Told(), QStringList{"Rename: The folder is named \"Travel-1\", not \"Travel\": a folder \"Travel\" is there "
                                  "already."});
    told_.clear();
    ASSERT_TRUE(organizer.RenameFolder(Node("Travel-1"), "Jazz & Blues"));
    EXPECT_EQ(Told(), QStringList{"Rename: The folder is named \"Jazz Blues\", not \"Jazz & Blues\": a folder name cannot "
                                  "hold \"&\"."});
    EXPECT_TRUE(QFileInfo(store_ + "Jazz Blues").isDir());
    RenderTold("organizer-rename-name-made.png");
}
