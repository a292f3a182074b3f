// The store on disk: the path helper's refusals, free names, folder walks,
// deletes that never follow links, the temporary report folder and the
// notes index page, what walks leave out and tidy, and notes given their
// block in pieces.
#include "FileSizeLimit.h"
#include "NotesbandTestEnv.h"
#include "PipeWatch.h"
#include "tests/Unprivileged.h"
#include "tests/notesband/KillAtStep.h"
#include "tests/notesband/NoteChanges.h"

#include "notesband/com/Registry.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/JournalPlan.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NotesIndex.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/Options.h"
#include "notesband/store/StoreJournal.h"

#include <QDir>
#include "tests/WaitUntil.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace jotband;

namespace {

class NoteStoreTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        root_ = dir_.filePath("store") + u'/';
        outside_ = dir_.filePath("outside") + u'/';
        QDir().mkpath(root_);
        QDir().mkpath(outside_);
    }
    void Touch(const QString& path, const QByteArray& data = "x") {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static void Link(const QString& target, const QString& link) {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An entry named by its bytes, which need not be text.
    static bool Exists(const QByteArray& path) {
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0;
    }
    static void TouchBytes(const QByteArray& path) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ::close(fd);
    }
    QByteArray Raw(const char* relative) const { return QFile::encodeName(root_) + relative; }
    // Closes a folder to writes (mode 0555) until the test ends, when it is
    // opened again, so that the test's folder can be removed whoever runs it.
    void CloseUntilTheEnd(const QString& folder) {
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        closed_ << folder;
    }
    void TearDown() override {
        for (const QString& folder : std::as_const(closed_)) ::chmod(QFile::encodeName(folder).constData(), 0755);
        NotesbandTest::TearDown();
    }
    QStringList closed_;
    // What the store's journal holds besides its lock and its mark: records,
    // staging folders and notices.
    QStringList Journal() const {
        QStringList entries = QDir(root_ + kJournalName).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.removeAll("lock");
        entries.removeAll(kJournalMarkName);
        entries.removeAll(kRewrittenNotesName);
        return entries;
    }
    QString root_, outside_;
};

}  // namespace

TEST_F(NoteStoreTest, StorePathRefusesEscapes) {
    Link(outside_, root_ + "away");  // a link inside the store to a folder outside
    QDir().mkpath(root_ + "Travel/Italy");
    const char* refused[] = {"", "/etc/passwd", "\\Travel", "C:\\x", "..", "Travel\\..\\..\\outside",
                             "Travel\\.\\Italy", "Travel\\\\Italy", "Travel\\", "away\\secret.html", "away",
                             "Travel/../../outside"};
    for (const char* rel : refused) EXPECT_FALSE(StorePath(root_, QString::fromUtf8(rel))) << rel;
    EXPECT_EQ(StorePath(root_, "Travel\\Italy").value_or(QString()), root_ + "Travel/Italy");
    EXPECT_EQ(StorePath(root_, "Travel/New folder").value_or(QString()), root_ + "Travel/New folder");
    EXPECT_EQ(NotePath(root_, "Travel\\Italy", "Trip").value_or(QString()), root_ + "Travel/Italy/Trip.html");
    EXPECT_EQ(ImagesFolderPath(root_, "Travel", "Trip").value_or(QString()), root_ + "Travel/Trip.files/");
    EXPECT_EQ(FolderPath(root_, "Travel").value_or(QString()), root_ + "Travel/");
    EXPECT_FALSE(NotePath(root_, "", "Trip"));
    EXPECT_FALSE(NotePath(root_, "Travel", "../../outside/x"));
    EXPECT_FALSE(NotePath(root_, "Travel", ""));
    // A store whose root is not made yet takes its first folder all the same.
    const QString unborn = root_ + "unborn/";
    EXPECT_EQ(FolderPath(unborn, "Notes").value_or(QString()), unborn + "Notes/");
    EXPECT_FALSE(StorePath(unborn, "..\\x"));
}

TEST_F(NoteStoreTest, DeletingANestedTreeNeverFollowsLinks) {
    Touch(outside_ + "precious.txt", "keep me");
    Touch(root_ + "Travel/Trip.html");
    Touch(root_ + "Travel/Trip.files/a.gif");
    Touch(root_ + "Travel/Italy/Rome.html");
    Touch(root_ + "Travel/Italy/Rome.files/deep/b.gif");
    Link(outside_, root_ + "Travel/Italy/to-outside");
    Link(outside_ + "precious.txt", root_ + "Travel/file-link");
    Link(root_ + "Travel", root_ + "Travel/Italy/loop");

    EXPECT_TRUE(DoDeleteFolder(false, root_, "Travel"));
    EXPECT_FALSE(QFileInfo::exists(root_ + "Travel"));
    EXPECT_EQ(Read(outside_ + "precious.txt"), "keep me");
    EXPECT_TRUE(QFileInfo(root_).isDir());
    EXPECT_TRUE(DeleteDir(root_ + "Never/"));  // nothing there: done
}

// A note that is a link to a file outside the store: never listed, read,
// given a block or written through; its target keeps every byte.
TEST_F(NoteStoreTest, ALinkedNoteIsNeverReadOrWrittenThrough) {
    Touch(outside_ + "private.html", "<p>private</p>");
    Touch(root_ + "Notes/own.html", "<p>own</p>");
    Link(outside_ + "private.html", root_ + "Notes/x.html");
    const QString link = root_ + "Notes/x.html";

    QStringList found;
    ASSERT_TRUE(MyAdvBuildFileList(root_ + "Notes/*.html", faAnyFile, found, false, false, true));
    EXPECT_EQ(found, QStringList{root_ + "Notes/own.html"});
    EXPECT_EQ(GetFileCountInDir(root_ + "Notes/", "*.html"), 1);
    NodeInfo node;
    EXPECT_FALSE(LoadNodeFromFile(root_, link, node, true));
    EXPECT_FALSE(SaveNodeToXML(link, "x", "Page", "", QDateTime::currentDateTime(), "c"));
    QString why;
    EXPECT_FALSE(SaveFileAtomically(link, "new", &why));
    EXPECT_EQ(why, QStringLiteral("it is a symbolic link, which is never written through"));
    EXPECT_FALSE(ReadFileNoFollow(link));
    EXPECT_EQ(Read(outside_ + "private.html"), "<p>private</p>");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const QStringList left = QDir(root_ + "Notes").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_EQ(left, (QStringList{"own.html", "x.html"}));  // no temporary file left behind
}

TEST_F(NoteStoreTest, DeletingRefusesTheRootAndPathsOutside) {
    Touch(root_ + "Notes/n.html");
    Touch(outside_ + "o.txt");
    for (const char* rel : {"", "..", "..\\outside", "Notes\\..", "."}) EXPECT_FALSE(DoDeleteFolder(false, root_, QString::fromUtf8(rel))) << rel;
    EXPECT_FALSE(DeleteDir(QString()));
    EXPECT_FALSE(DeleteDir(QStringLiteral("/")));
    EXPECT_TRUE(QFile::exists(root_ + "Notes/n.html"));
    EXPECT_TRUE(QFile::exists(outside_ + "o.txt"));
}

TEST_F(NoteStoreTest, DeleteAsksFirstWhenConfirming) {
    Touch(root_ + "Travel/Italy/n.html");
    QStringList asked;
    auto answer = [&](bool yes) {
        return [&asked, yes](const QString& text, const QString& caption) {
            asked += caption + u'|' + text;
            return yes;
        };
    };
    EXPECT_FALSE(DoDeleteFolder(true, root_, "Travel\\Italy", answer(false)));
    EXPECT_TRUE(QFile::exists(root_ + "Travel/Italy/n.html"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete|Are you sure to delete folder\n\"Italy\"\nand all it's content?")});
    EXPECT_FALSE(DoDeleteFolder(true, root_, "Travel\\Italy"));  // nobody to ask: No
    EXPECT_TRUE(DoDeleteFolder(true, root_, "Travel\\Italy", answer(true)));
    EXPECT_FALSE(QFileInfo::exists(root_ + "Travel/Italy"));
    EXPECT_TRUE(QFileInfo::exists(root_ + "Travel"));
}

TEST_F(NoteStoreTest, FreeNames) {
    Touch(root_ + "F/Trip.html");
    Touch(root_ + "F/Trip-1.html");
    EXPECT_EQ(FindUnusedFileName(root_ + "F/Trip", "html", "-"), root_ + "F/Trip-2.html");
    EXPECT_EQ(FindUnusedFileName(root_ + "F/Other", "html", "-"), root_ + "F/Other.html");
    EXPECT_EQ(FindUnusedFileName(root_ + "F/Trip", "html", ""), root_ + "F/Trip1.html");
    QDir().mkpath(root_ + "Trip");
    QDir().mkpath(root_ + "Trip-1");
    EXPECT_EQ(FindUnusedDirName(root_ + "Trip", "-"), root_ + "Trip-2");
    EXPECT_EQ(FindUnusedDirName(root_ + "New", "-"), root_ + "New");
    // A file, or a link to a folder, takes a name as a folder does.
    Touch(root_ + "Recovered", "a file");
    Link(root_ + "Trip", root_ + "Linked");
    EXPECT_EQ(FindUnusedDirName(root_ + "Recovered", "-"), root_ + "Recovered-1");
    EXPECT_EQ(FindUnusedDirName(root_ + "Linked", "-"), root_ + "Linked-1");
}

TEST_F(NoteStoreTest, FolderWalks) {
    for (const char* d : {"Travel/Italy", "art", "Books", "Trip.files", ".files", "x.FILES", "Music/Jazz"}) QDir().mkpath(root_ + d);
    Touch(root_ + "top.html");
    Touch(root_ + "Travel/Trip.html");
    Touch(root_ + "Travel/Notes.HTML");
    Touch(root_ + "Travel/readme.txt");
    Touch(root_ + "Travel/Italy/Rome.html");
    Link(root_ + "Travel", root_ + "Travel/Italy/loop");     // a loop the walk must not enter
    Link(outside_, root_ + "linked");                         // a folder link is no folder of the store
    Touch(outside_ + "far.html");

    EXPECT_EQ(GetCurFOlders(root_, true), (QStringList{".files", "art", "Books", "Music", "Travel"}));
    EXPECT_EQ(GetCurFOlders(root_, false).size(), 5);

    QStringList found;
    ASSERT_TRUE(MyAdvBuildFileList(root_ + "*.html", faAnyFile, found, true, false, true));
    found.sort();
    EXPECT_EQ(found, (QStringList{root_ + "Travel/Italy/Rome.html", root_ + "Travel/Notes.HTML", root_ + "Travel/Trip.html",
                                  root_ + "top.html"}));
    QStringList withFolders{"old entry"};
    ASSERT_TRUE(MyAdvBuildFileList(root_ + "Travel/*.html", faAnyFile, withFolders, true, true, false));
    EXPECT_EQ(withFolders, (QStringList{"old entry", root_ + "Travel/Notes.HTML", root_ + "Travel/Trip.html",
                                        root_ + "Travel/Italy/Rome.html", root_ + "Travel/Italy/"}));

    EXPECT_EQ(GetFileCountInDir(root_ + "Travel", "*.html"), 2);
    EXPECT_EQ(GetFileCountInDir(root_ + "Travel", "*"), 4);  // files and the folder
    EXPECT_EQ(GetFileCountInDir(root_ + "Travel", "*.doc"), -1);
    EXPECT_EQ(GetFileCountInDir(root_ + "Missing", "*"), -1);
    EXPECT_EQ(FileGetSize(root_ + "top.html"), 1);
    EXPECT_EQ(FileGetSize(root_ + "none.html"), -1);
    EXPECT_TRUE(IsDirectory(root_ + "Travel"));
    EXPECT_FALSE(IsDirectory(root_ + "top.html"));
    const auto info = GetFileInformation(root_ + "Travel");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->Attributes & faDirectory);
    EXPECT_FALSE(GetFileInformation(root_ + "none.html"));
}

TEST_F(NoteStoreTest, TemporaryReportsGoToAPrivateFolder) {
    const QByteArray runtime = QFile::encodeName(dir_.filePath("run"));
    QDir().mkpath(dir_.filePath("run"));
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime);
    const QString folder = PrivateReportFolder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateReportFolder(), folder);  // the second call takes the same folder

    EXPECT_EQ(SaveTemporaryReport(folder, {"<html>", "</html>"}), folder + "tmprep.html");
    EXPECT_EQ(Read(folder + "tmprep.html"), "<html>\r\n</html>\r\n");
    // A report name that cannot be replaced moves on to the next free name.
    QFile::remove(folder + "tmprep.html");
    QDir().mkpath(folder + "tmprep.html");
    EXPECT_EQ(SaveTemporaryReport(folder, {"x"}), folder + "tmprep1.html");

    // A link planted where the folder goes is refused, not followed.
    QDir(folder).removeRecursively();
    Link(outside_, folder.left(folder.size() - 1));
    EXPECT_TRUE(PrivateReportFolder().isEmpty());
    if (old.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", old);
}

// The pages a browser shows quiet: files of the store as the options name
// it (also through a link on their way, of which a quiet page shows
// nothing), and of the report folder; not folders, not files outside, not
// web addresses.
TEST_F(NoteStoreTest, StoredPagesAreTheStoresFilesAndTheReports) {
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", root_);
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.filePath("run")));
    QDir().mkpath(dir_.filePath("run"));
    Touch(root_ + "Web/Note.html");
    Touch(root_ + "Web/Note.files/pic.png");
    Touch(outside_ + "secret.html");
    Link(outside_, root_ + "Web/out");
    const QString report = PrivateReportFolder() + "tmprep.html";
    Touch(report);
    const std::pair<QUrl, bool> cases[] = {
        {QUrl::fromLocalFile(root_ + "Web/Note.html"), true},
        {QUrl::fromLocalFile(root_ + "Web/Note.files/pic.png"), true},
        {QUrl::fromLocalFile(root_ + "Web/Not yet.html"), true},
        {QUrl::fromLocalFile(report), true},
        {QUrl::fromLocalFile(root_ + "Web"), false},  // a folder's listing
        {QUrl::fromLocalFile(outside_ + "secret.html"), false},
        {QUrl::fromLocalFile(root_ + "Web/../../outside/secret.html"), false},
        {QUrl::fromLocalFile(root_ + "Web/out/secret.html"), true},
        {QUrl("http://example.com" + root_ + "Web/Note.html"), false},
    };
    for (const auto& [url, quiet] : cases) EXPECT_EQ(IsStoredPage(url), quiet) << url.toString().toStdString();
    if (old.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", old);
}

TEST_F(NoteStoreTest, IndexPage) {
    const QString app = dir_.filePath("app") + u'/';
    const QString index = dir_.filePath("data/jotband/index.html");
    const QList<IndexFolder> folders{
        {"Travel", {"Trip to Rome", "Italy"}},
        {"R&D <new>", {"50% \"done\""}},
        {"Empty", {}},
    };
    EXPECT_FALSE(UpdateIndex(index, app, root_, {}));  // an empty tree: nothing written
    EXPECT_FALSE(QFile::exists(index));
    // The user's own folder is made, for the user alone; the installation is only read.
    ASSERT_TRUE(UpdateIndex(index, app, root_, folders));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(dir_.filePath("data/jotband")) & others, QFile::Permissions());
    EXPECT_FALSE(QFileInfo::exists(app));

    QString page = QString::fromUtf8(Read(index));
    page.replace(QUrl::fromLocalFile(root_).toString(QUrl::FullyEncoded), QStringLiteral("file:///STORE/"));
    page.replace(QUrl::fromLocalFile(app).toString(QUrl::FullyEncoded), QStringLiteral("file:///APP/"));
    const QString golden = QStringLiteral(BM_FIXTURES "/notesband/index.golden.html");
    if (qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page.toUtf8());
    }
    EXPECT_EQ(page.toStdString(), QString::fromUtf8(Read(golden)).toStdString());
}

TEST(StoreNames, EscapedNamesShowEveryBadByteAndNothingElse) {
    const struct {
        QByteArray name;
        QString shown;
        bool showable;
    } cases[] = {
        {"plain.html", "plain.html", true},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB5", QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB5"), true},
        {"caf\xE9.html", "caf\\xE9.html", false},                 // Latin-1
        {"\xC0\xAF", "\\xC0\\xAF", false},                         // an overlong "/"
        {"\xED\xA0\x80x", "\\xED\\xA0\\x80x", false},              // a lone surrogate
        {"cut\xE2\x82", "cut\\xE2\\x82", false},                   // cut short
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", false},        // past U+10FFFF
        {"a\\b", "a\\b", false},                                  // the folder separator, as itself
        {"a\\xE9\\x4", "a\\\\xE9\\x4", false},                      // ... doubled where it would read as an escape
        {"tab\tbell\x07", "tab\\x09bell\\x07", true},              // control characters shown escaped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toHex().toStdString());
        EXPECT_EQ(EscapedName(c.name), c.shown);
        EXPECT_EQ(ShowableName(c.name), c.showable);
        EXPECT_EQ(UnshowableReason(c.name).isEmpty(), c.showable);
    }
}

// Entries whose names are not text (or hold the folder separator) cannot
// be reached through any path made from their names as shown: walks leave
// them out, they are named escaped with the reason, and a delete of the
// folder that holds them keeps them and says so.
TEST_F(NoteStoreTest, UnshowableNamesAreNamedAndNeverDeleted) {
    QDir().mkpath(root_ + "Music/Jazz");
    Touch(root_ + "Music/ok.html");
    TouchBytes(Raw("Music/caf\xE9.html"));
    TouchBytes(Raw("Music/caf\xEF\xBF\xBD.html"));  // the name the bad one decodes to: a real, other note
    TouchBytes(Raw("Music/notes\xFF.txt"));         // not a note: never shown, never named
    ASSERT_EQ(::mkdir(Raw("Music/d\xFF\xFEr").constData(), 0755), 0);
    TouchBytes(Raw("Music/d\xFF\xFEr/inside.html"));
    ASSERT_EQ(::mkdir(Raw("Music/a\\b").constData(), 0755), 0);
    ASSERT_EQ(::mkdir(Raw("Music/pic\xFF.files").constData(), 0755), 0);

    EXPECT_EQ(GetCurFOlders(root_ + "Music/", true), QStringList({"Jazz"}));
    QStringList found;
    ASSERT_TRUE(MyAdvBuildFileList(root_ + "Music/*.html", faAnyFile, found, true, false, true));
    EXPECT_EQ(found, QStringList({root_ + QString::fromUtf8("Music/caf\xEF\xBF\xBD.html"), root_ + "Music/ok.html"}));

    const QString cure = " (renamed with a file manager, it will show)";
    const QStringList unshown = {"a\\b: its name holds \"\\\", which separates folder names here" + cure,
                                 "caf\\xE9.html: its name is not valid UTF-8 text" + cure,
                                 "d\\xFF\\xFEr: its name is not valid UTF-8 text" + cure};
    EXPECT_EQ(UnshownEntries(OpenedFolder::AtPath(root_, root_ + "Music"), true, true), unshown);
    EXPECT_EQ(UnshownEntries(OpenedFolder::AtPath(root_, root_ + "Music"), false, true), QStringList({unshown[1]}));
    const FolderContent content = ReadFolderContent(root_, root_ + "Music", true);
    EXPECT_EQ(content.Unshown, unshown);
    ASSERT_EQ(content.Notes.size(), 2);
    EXPECT_EQ(content.Folders.size(), 1);

    QStringList problems;
    EXPECT_FALSE(DoDeleteFolder(false, root_, "Music", {}, &problems));
    problems.sort();
    EXPECT_EQ(problems, QStringList({"Music/a\\b: its name holds \"\\\", which separates folder names here, so it was kept",
                                     "Music/caf\\xE9.html: its name is not valid UTF-8 text, so it was kept",
                                     "Music/d\\xFF\\xFEr: its name is not valid UTF-8 text, so it was kept",
                                     "Music/notes\\xFF.txt: its name is not valid UTF-8 text, so it was kept",
                                     "Music/pic\\xFF.files: its name is not valid UTF-8 text, so it was kept"}));
    for (const char* kept : {"Music/caf\xE9.html", "Music/d\xFF\xFEr/inside.html", "Music/a\\b", "Music/notes\xFF.txt"})
        EXPECT_TRUE(Exists(Raw(kept))) << kept;
    for (const char* gone : {"Music/ok.html", "Music/Jazz", "Music/caf\xEF\xBF\xBD.html"}) EXPECT_FALSE(Exists(Raw(gone))) << gone;
    std::filesystem::remove_all(Raw("Music").toStdString());  // the temporary folder's own clean-up needs text names
}

// A subfolder the user may not change stops the delete there: the rest goes,
// and what is left is named with the reason.
TEST_F(NoteStoreTest, APartialDeleteNamesWhatIsLeftAndWhy) {
    Touch(root_ + "Old/a.html");
    Touch(root_ + "Old/locked/b.html");
    Touch(root_ + "Old/z.html");
    for (const QString& d : {dir_.path(), root_, root_ + "Old"}) ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0);
    CloseUntilTheEnd(root_ + "Old/locked");
    const QString folder = root_ + "Old";
    const auto answer = testenv::RunUnprivileged([&] {
        QStringList problems;
        const bool gone = DeleteDir(folder, &problems);
        return std::string(gone ? "gone" : "kept") + "|" + problems.join(u'|').toStdString();
    });
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(*answer, "kept|Old/locked/b.html: the folder cannot be written");
    EXPECT_FALSE(QFile::exists(root_ + "Old/a.html"));
    EXPECT_FALSE(QFile::exists(root_ + "Old/z.html"));
    EXPECT_TRUE(QFile::exists(root_ + "Old/locked/b.html"));
}

// Moves never replace anything, with the no-replace flag and, where a file
// system lacks it, through the way round it.
TEST_F(NoteStoreTest, MovesNeverReplaceWithOrWithoutTheNoReplaceFlag) {
    struct Restore {
        ~Restore() { SetMoveNoReplaceFlagError(0); }
    } restore;
    for (const int flag : {0, EINVAL, ENOSYS, EOPNOTSUPP}) {
        SCOPED_TRACE(flag);
        SetMoveNoReplaceFlagError(flag);
        const QString at = root_ + QString::number(flag) + "/";
        Touch(at + "note.html", "note");
        Touch(at + "taken.html", "taken");
        Touch(at + "dir/inside.html", "inside");
        Touch(at + "full/x.html", "x");
        QDir().mkpath(at + "empty");
        Link(at + "note.html", at + "link.html");

        EXPECT_EQ(RenameNoReplace(at + "note.html", at + "taken.html"), EEXIST);
        EXPECT_EQ(RenameNoReplace(at + "dir", at + "full"), EEXIST);
        EXPECT_EQ(RenameNoReplace(at + "dir", at + "empty"), EEXIST);  // not even an empty folder
        EXPECT_EQ(Read(at + "taken.html"), "taken");
        EXPECT_EQ(QDir(at + "empty").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        EXPECT_EQ(RenameNoReplace(at + "missing.html", at + "new.html"), ENOENT);

        EXPECT_EQ(RenameNoReplace(at + "note.html", at + "moved.html"), 0);
        EXPECT_EQ(RenameNoReplace(at + "dir", at + "moved"), 0);
        EXPECT_EQ(RenameNoReplace(at + "link.html", at + "moved-link.html"), 0);  // the link itself
        EXPECT_EQ(Read(at + "moved.html"), "note");
        EXPECT_EQ(Read(at + "moved/inside.html"), "inside");
        EXPECT_TRUE(QFileInfo(at + "moved-link.html").isSymLink());
        EXPECT_EQ(QDir(at).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList({"empty", "full", "moved", "moved-link.html", "moved.html", "taken.html"}));
        // A store folder moved onto a taken name takes the next free one.
        QString target;
        EXPECT_TRUE(MoveStoreFolder(root_, at + "moved", at + "full", &target));
        EXPECT_EQ(target, at + "full-1");
        EXPECT_EQ(Read(at + "full-1/inside.html"), "inside");
        EXPECT_EQ(Read(at + "full/x.html"), "x");
    }
}

// Notes put in place by hand get their block whatever the length of their
// name (the temporary file's name does not grow with it); a read-only one
// is left as it is, by the loader and by the organizer's block writer.
TEST_F(NoteStoreTest, HandPlacedNotesOfAnyNameGetTheirBlockAndReadOnlyOnesAreLeftAlone) {
    const QString folder = root_ + "Hand/";
    struct Case {
        QString title;
        bool readOnly;
        bool gainsBlock;
    };
    const Case cases[] = {
        {QString(240, u'a'), false, true},
        {QString(250, u'b'), false, true},  // a name of 255 bytes, the longest there is
        {QString(124, u'\u00e9') + u'c', false, true},  // 249 bytes of UTF-8
        {"locked", true, false},
    };
    for (const Case& c : cases) Touch(folder + c.title + ".html", "<p>by hand</p>");
    ::chmod(QFile::encodeName(folder + "locked.html").constData(), 0444);

    // The organizer's path: the walk lists them, a worker writes the blocks.
    const FolderContent content = ReadFolderContent(root_, folder, true);
    EXPECT_EQ(content.Blockless.size(), 4);
    EXPECT_EQ(AddInfoBlocks(root_, content.Blockless, {}), 3);
    // The loader's path, for the read-only one.
    NodeInfo node;
    EXPECT_FALSE(LoadNodeFromFile(root_, folder + "locked.html", node, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QByteArray note = Read(folder + c.title + ".html");
        EXPECT_EQ(note.startsWith(kInfoWarning), c.gainsBlock);
        EXPECT_TRUE(note.endsWith(c.gainsBlock ? "<p>by hand</p>\r\n" : "<p>by hand</p>"));
    }
    EXPECT_EQ(QFileInfo(folder + "locked.html").permissions() & QFileDevice::WriteOwner, 0);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());
    // Written through the one atomic save too, the read-only note says why.
    QString why;
    EXPECT_FALSE(SaveFileAtomically(folder + "locked.html", "new", &why));
    EXPECT_EQ(why, "the file is read-only");
    EXPECT_EQ(Read(folder + "locked.html"), "<p>by hand</p>");
}

// A new file is never put over one that appeared meanwhile, whatever stands
// there; the file that was there keeps every byte and nothing is left over.
TEST_F(NoteStoreTest, ANewFileNeverReplacesWhatAppearedUnderItsName) {
    const QString folder = root_ + "New/";
    Touch(folder + "taken.html", "first");
    QDir().mkpath(folder + "folder.html");
    Touch(outside_ + "target.html", "outside");
    Link(outside_ + "target.html", folder + "link.html");
    for (const char* name : {"taken.html", "folder.html", "link.html"}) {
        SCOPED_TRACE(name);
        bool taken = false;
        EXPECT_FALSE(SaveNewFileAtomically(folder + name, "second", &taken));
        EXPECT_TRUE(taken);
    }
    EXPECT_EQ(Read(folder + "taken.html"), "first");
    EXPECT_EQ(Read(outside_ + "target.html"), "outside");
    bool taken = true;
    ASSERT_TRUE(SaveNewFileAtomically(folder + "free.html", "second", &taken));
    EXPECT_FALSE(taken);
    EXPECT_EQ(Read(folder + "free.html"), "second");
    // The rename underneath refuses too.
    Touch(folder + "other", "other");
    EXPECT_EQ(RenameNoReplace(folder + "other", folder + "taken.html"), EEXIST);
    EXPECT_EQ(Read(folder + "taken.html"), "first");
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"folder.html", "free.html", "link.html", "other", "taken.html"}));
}

// The store removes, moves or reuses only what its own records name: the
// user's files and folders shaped like the store's own things (empty notes
// and an empty folder without permission bits, as a cut rename's
// placeholders are; hidden names as the records, temporary files and
// private folders of saves once were) stay as they are, however old they
// look, whatever opens, lists or changes the store.
TEST_F(NoteStoreTest, NothingOfTheUsersIsTakenForTheStoresByItsShape) {
    const QString folder = root_ + "Mine/";
    const QByteArray note = QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n<NOTE><TITLE>cut";
    struct Entry {
        const char* name;
        QByteArray content;
        mode_t mode;
    } const entries[] = {
        {"todo.html", "", 0},
        {"Draft.HTML", "", 0},
        {".jb-photos.files/photo.jpg", "JPEG", 0644},
        {".jb-photos.files/list.txt", "list", 0644},
        {".jb-move-notes1", "", 0644},
        {".jb-save-abc123", "jotband save 1\n", 0644},
        {".jb-a1B2c3", note, 0644},
        {"keep.html", "<p>keep</p>", 0644},
    };
    for (const Entry& e : entries) {
        Touch(folder + e.name, e.content);
        ASSERT_EQ(::chmod(QFile::encodeName(folder + e.name).constData(), e.mode), 0);
    }
    QDir().mkpath(folder + "Empty");
    ASSERT_EQ(::chmod(QFile::encodeName(folder + "Empty").constData(), 0), 0);
    // All of it left long before the folder last changed.
    const time_t old = ::time(nullptr) - 24 * 3600;
    const timespec times[2] = {{old, 0}, {old, 0}};
    for (const char* name : {"todo.html", "Draft.HTML", ".jb-photos.files/photo.jpg", ".jb-photos.files/list.txt",
                             ".jb-photos.files", ".jb-move-notes1", ".jb-save-abc123", ".jb-a1B2c3", "Empty"})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + name).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    Touch(folder + "now.html", "<p>now</p>");

    // The store opened, the folder listed, a note moved out and back.
    QString why;
    EXPECT_TRUE(OpenStore(root_, &why)) << why.toStdString();
    ReadFolderContent(root_, folder, true);
    QDir().mkpath(root_ + "Other");
    EXPECT_TRUE(MoveNoteFiles(root_, folder, "now.html", root_ + "Other/").Moved);
    EXPECT_TRUE(MoveNoteFiles(root_, root_ + "Other/", "now.html", folder).Moved);
    ReadFolderContent(root_, folder, true);

    for (const Entry& e : entries) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + e.name).constData(), &st), 0) << e.name;
        EXPECT_EQ(st.st_mode & 07777, e.mode) << e.name;
        ::chmod(QFile::encodeName(folder + e.name).constData(), 0644);
        EXPECT_EQ(Read(folder + e.name), e.content) << e.name;
    }
    struct stat empty {};
    EXPECT_EQ(::lstat(QFile::encodeName(folder + "Empty").constData(), &empty), 0);
    ::chmod(QFile::encodeName(folder + "Empty").constData(), 0755);
}

// Every moment a move of a note with its pictures can be cut at (into a
// folder where its title is taken, so its text is rewritten for its new
// title; with the no-replace rename and, as on a network file system,
// without it, so placeholders are made), and every moment of a delete: the
// next opening of the store finishes or undoes it. The note stands once,
// with all its pictures, its references lead to them, nothing else of the
// folders changed, and nothing of the operation is left.
TEST_F(NoteStoreTest, AnOperationCutAtAnyStepIsFinishedOrUndoneByTheNextOpening) {
    const QString a = root_ + "A/", b = root_ + "B/";
    const QByteArray body = "<p>lane-note <img src=\"N.files\\p.png\"></p>";
    enum class Kind { Move, MoveWithoutFlag, Delete };
    for (const Kind kind : {Kind::Move, Kind::MoveWithoutFlag, Kind::Delete}) {
        int cuts = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(QStringLiteral("kind %1, step %2").arg(int(kind)).arg(step).toStdString());
            QDir(a).removeRecursively();
            QDir(b).removeRecursively();
            Touch(a + "N.html", body);
            Touch(a + "N.files/p.png", "PIC");
            Touch(b + "N.html", "taken");
            Touch(b + "N.files/x.png", "X");
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                if (kind == Kind::MoveWithoutFlag) SetMoveNoReplaceFlagError(EOPNOTSUPP);
                testenv::KillAtStep(step);
                const bool done = kind == Kind::Delete ? DeleteNoteFiles(root_, a, "N.html").Deleted
                                                       : MoveNoteFiles(root_, a, "N.html", b).Moved;
                ::_exit(done ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            const bool cut = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(cut || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
            QString why;
            ASSERT_TRUE(OpenStore(root_, &why)) << why.toStdString();
            EXPECT_EQ(Journal(), QStringList());
            EXPECT_EQ(Read(b + "N.html"), "taken");
            EXPECT_EQ(Read(b + "N.files/x.png"), "X");
            const bool there = QFileInfo::exists(a + "N.html"), moved = QFileInfo::exists(b + "N-1.html");
            if (kind == Kind::Delete) {
                EXPECT_EQ(QFileInfo::exists(a + "N.files"), there);
                if (there) {
                    EXPECT_EQ(Read(a + "N.files/p.png"), "PIC");
                }
            } else {
                EXPECT_NE(there, moved);
                const QString at = there ? a + "N" : b + "N-1";
                EXPECT_EQ(Read(at + ".files/p.png"), "PIC");
                EXPECT_EQ(Read(at + ".html"), there ? body : QByteArray("<p>lane-note <img src=\"N-1.files\\p.png\"></p>"));
                EXPECT_FALSE(QFileInfo::exists((there ? b + "N-1" : a + "N") + ".files"));
            }
            EXPECT_EQ(QDir(a).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\.")),
                      QStringList());
            if (!cut) break;  // the whole operation ran: every moment of it was cut at
            ++cuts;
        }
        EXPECT_GE(cuts, 2);
    }
}

// An operation whose process still runs is never touched by another
// process: a listing of the store while its renaming phase runs leaves the
// placeholder its fallback rename relies on (and an opening waits for the
// phase to end); an opening while it works outside that phase (fetching,
// say) leaves its record and its staging folder alone.
TEST_F(NoteStoreTest, ALiveOperationAndItsPlaceholdersAreLeftAlone) {
    const QString a = root_ + "A/", b = root_ + "B/";
    Touch(a + "N.html", "<p>note</p>");
    Touch(a + "N.files/p.png", "PIC");
    QDir().mkpath(b);
    ASSERT_TRUE(OpenStore(root_));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SetMoveNoReplaceFlagError(EOPNOTSUPP);
        // Stopped just before its pictures folder is renamed over the
        // placeholder made for it: its record made, the placeholder made.
        testenv::StopAtStep(3);
        ::_exit(MoveNoteFiles(root_, a, "N.html", b).Moved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    struct stat placeholder {};
    ASSERT_EQ(::lstat(QFile::encodeName(b + "N.files").constData(), &placeholder), 0);
    EXPECT_EQ(placeholder.st_mode & 07777, 0u);
    const QStringList journal = Journal();
    EXPECT_EQ(journal.size(), 1);  // its record
    ReadFolderContent(root_, a, true);
    ReadFolderContent(root_, b, true);
    EXPECT_EQ(Journal(), journal);
    struct stat still {};
    EXPECT_EQ(::lstat(QFile::encodeName(b + "N.files").constData(), &still), 0);
    EXPECT_EQ(still.st_ino, placeholder.st_ino);
    bool opened = false;
    std::thread opening([&] { opened = OpenStore(root_); });
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    opening.join();
    EXPECT_TRUE(opened);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(b + "N.files/p.png"), "PIC");
    EXPECT_EQ(Read(b + "N.html"), "<p>note</p>");
    EXPECT_EQ(Journal(), QStringList());

    // Working outside the lock: its record and staging folder stay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StoreOperation op;
        QString why;
        if (!op.Begin(root_, &why)) ::_exit(2);
        QFile fetched(op.Staging() + "p.png");
        if (!fetched.open(QIODevice::WriteOnly) || fetched.write("P") != 1) ::_exit(3);
        fetched.close();
        if (::write(ready[1], "x", 1) != 1) ::_exit(4);
        ::raise(SIGSTOP);
        op.Finish();
        ::_exit(0);
    }
    ::close(ready[1]);
    char x = 0;
    const ssize_t got = ::read(ready[0], &x, 1);
    ::close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    const QStringList working = Journal();
    ASSERT_EQ(working.size(), 2);  // its record and its staging folder
    EXPECT_TRUE(OpenStore(root_));
    EXPECT_EQ(Journal(), working);
    EXPECT_EQ(Read(root_ + kJournalName + "/" + working.filter(".d").value(0) + "/p.png"), "P");
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_EQ(Journal(), QStringList());
}

// An operation lets the store lock go before its record goes. Killed in
// between, after another process changed what its plan had made (here the
// note rewritten by an edit), its plan is never taken up again: the note
// it saved keeps its pictures.
TEST_F(NoteStoreTest, APlanCarriedOutIsNeverTakenUpAgainOnceOthersChangedTheStore) {
    const QString f = root_ + "F/";
    QDir().mkpath(f);
    const QByteArray body = "<p><img src=\"n.files\\a.png\"></p>";
    auto stage = [&](StoreOperation& op, const QString& name, const QByteArray& data) {
        QString why;
        ASSERT_TRUE(op.Begin(root_, &why)) << why.toStdString();
        Touch(op.Staging() + name, data);
    };
    StoreOperation save;  // a new note with its picture
    stage(save, "pictures/a.png", "A");
    stage(save, "note", body);
    {
        const StoreLock lock(root_);
        save.Rename(save.Staging() + "pictures", f + "n.files");
        save.Rename(save.Staging() + "note", f + "n.html");
        ASSERT_TRUE(save.Commit().Done);
    }
    StoreOperation edit;  // another process's, while the save has not finished
    stage(edit, "note", body + "edited");
    {
        const StoreLock lock(root_);
        edit.Replace(edit.Staging() + "note", f + "n.html");
        ASSERT_TRUE(edit.Commit().Done);
    }
    edit.Finish();
    save.Keep();  // the save's process killed: its record stays
    ASSERT_TRUE(OpenStore(root_));
    EXPECT_EQ(Read(f + "n.html"), body + "edited");
    EXPECT_EQ(Read(f + "n.files/a.png"), "A");
    EXPECT_EQ(Journal(), QStringList());
}

// A folder moved out of the store and linked back in its place is never
// gone through: a delete cut at any step, whose record names entries in
// that folder, has nothing done to them outside the store by the opening
// that recovers it.
TEST_F(NoteStoreTest, RecoveryNeverGoesThroughALinkOnTheWay) {
    const QString f = root_ + "F/", away = outside_ + "F/";
    int cuts = 0, told = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        ::unlink(QFile::encodeName(root_ + "F").constData());
        QDir(away).removeRecursively();
        QDir(f).removeRecursively();
        Touch(f + "n.html", "<p><img src=\"n.files\\a.png\"></p>");
        Touch(f + "n.files/a.png", "A");
        Touch(f + "n.files/b.png", "B");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            testenv::KillAtStep(step);
            ::_exit(DeleteNoteFiles(root_, f, "n.html").Deleted ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) break;  // the whole delete ran
        ++cuts;
        QStringList before = QDir(f).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        before += QDir(f + "n.files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ASSERT_EQ(::rename(QFile::encodeName(root_ + "F").constData(), QFile::encodeName(outside_ + "F").constData()), 0);
        Link(away, root_ + "F");
        ASSERT_TRUE(OpenStore(root_));
        QStringList after = QDir(away).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        after += QDir(away + "n.files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(after, before);
        // A delete under way is told once, by name, as left as it was.
        const QStringList notices = TakeStoreNotices(root_);
        EXPECT_LE(notices.size(), 1);
        if (!notices.isEmpty()) {
            ++told;
            EXPECT_TRUE(notices[0].contains("\"F/n.")) << notices.join('\n').toStdString();
        }
        EXPECT_EQ(Journal(), QStringList());
    }
    EXPECT_GE(cuts, 3);
    EXPECT_GE(told, 3);
}

// Where renames lack the no-replace flag, a rename cut short leaves, until
// the store is next opened, the placeholder of a folder's new name (an
// empty folder beside the folder), or a moved note under both its names
// (its second name linked, its first not yet removed). A delete of the
// empty folder, or of the note under its new name, never deletes what the
// recovery of the rename leaves there: the folder, or the only note.
TEST_F(NoteStoreTest, ADeleteTakesOnlyWhatWasChosen) {
    bool found = false;
    for (int step = 1; !found; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(OpenStore(root_));  // the cut of the step before put right
        QDir(root_ + "Spain").removeRecursively();
        ::chmod(QFile::encodeName(root_ + "Seville").constData(), 0700);
        QDir(root_ + "Seville").removeRecursively();
        Touch(root_ + "Spain/n.html", "<p>n</p>");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SetMoveNoReplaceFlagError(EOPNOTSUPP);
            testenv::KillAtStep(step);
            ::_exit(MoveStoreFolder(root_, root_ + "Spain", root_ + "Seville", nullptr) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "no step left the placeholder alone";
        found = QFileInfo(root_ + "Seville").isDir() && QFileInfo::exists(root_ + "Spain/n.html");
        if (!found) continue;
        QStringList problems;
        EXPECT_FALSE(DoDeleteFolder(false, root_, "Seville", {}, &problems));
        EXPECT_EQ(problems, QStringList({"Seville: it was changed meanwhile, so nothing of it was deleted"}));
        EXPECT_EQ(Read(root_ + "Seville/n.html"), "<p>n</p>");  // the rename finished
        EXPECT_EQ(Journal(), QStringList());
    }
    const QString a = root_ + "A/", b = root_ + "B/";
    found = false;
    for (int step = 1; !found; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(OpenStore(root_));
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        Touch(a + "n.html", "<p>n</p>");
        Touch(a + "n.files/p.png", "P");
        QDir().mkpath(b);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SetMoveNoReplaceFlagError(EOPNOTSUPP);
            testenv::KillAtStep(step);
            ::_exit(MoveNoteFiles(root_, a, "n.html", b).Moved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "no step left the note under both names";
        found = QFileInfo::exists(a + "n.html") && QFileInfo::exists(b + "n.html");
        if (!found) continue;
        const NoteDeleteResult deleted = DeleteNoteFiles(root_, b, "n.html");
        EXPECT_FALSE(deleted.Deleted);
        EXPECT_EQ(deleted.Why, "it was changed meanwhile");
        EXPECT_EQ(Read(b + "n.html"), "<p>n</p>");  // the move finished
        EXPECT_EQ(Read(b + "n.files/p.png"), "P");
        EXPECT_FALSE(QFileInfo::exists(a + "n.html"));
        EXPECT_EQ(Journal(), QStringList());
    }
}

// A record is on disk before the step it protects: whenever a move, a
// delete or a folder's rename changes a name in the user's folders,
// everything it wrote in the store before (its record, a note's new text)
// was flushed first; and so when the fallback rename makes a placeholder.
TEST_F(NoteStoreTest, EveryRecordIsOnDiskBeforeTheStepItProtects) {
    struct Restore {
        ~Restore() { SetMoveNoReplaceFlagError(0); }
    } restore;
    const QString a = root_ + "A/", b = root_ + "B/";
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        SetMoveNoReplaceFlagError(flag ? 0 : EOPNOTSUPP);
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        Touch(a + "N.html", "<p><img src=\"N.files\\p.png\"></p>");
        Touch(a + "N.files/p.png", "PIC");
        Touch(b + "N.html", "taken");
        QDir().mkpath(root_ + "Folder");
        testenv::TraceSteps(true);
        ASSERT_TRUE(MoveNoteFiles(root_, a, "N.html", b).Moved);
        QString target;
        ASSERT_TRUE(MoveStoreFolder(root_, root_ + "Folder", root_ + "Renamed", &target));
        ASSERT_TRUE(DeleteNoteFiles(root_, b, "N-1.html").Deleted);
        testenv::TraceSteps(false);
        // What was written in the store and not flushed since.
        const std::string store = QFile::encodeName(QDir(root_).canonicalPath()).toStdString() + "/";
        const std::string journal = store + kJournalName;
        std::set<std::string> unflushed;
        int written = 0, changes = 0;
        for (const std::string& line : testenv::TracedSteps()) {
            const std::string call = line.substr(0, line.find(' ')), path = line.substr(line.find(' ') + 1);
            if (call == "write" && path.rfind(store, 0) == 0) {
                unflushed.insert(path);
                ++written;
            } else if (call == "fsync") {
                unflushed.erase(path);
            } else if (path.rfind(store, 0) == 0 && path.rfind(journal, 0) != 0) {
                ++changes;
                EXPECT_TRUE(unflushed.empty()) << *unflushed.begin() << " not flushed before: " << line;
            }
        }
        EXPECT_GE(written, 3);
        EXPECT_GE(changes, 5);
    }
}

// The size of a note too large to be read whole is told rounded up, so one
// just over the limit never reads as the limit itself.
TEST(StoreNames, ATooLargeNoteIsToldLargerThanTheLimit) {
    const struct {
        qint64 size;
        const char* text;
    } cases[] = {
        {kWholeNoteLimit + 1, "it is too large (64.1 MiB; at most 64 MiB)"},
        {qint64(65) << 20, "it is too large (65 MiB; at most 64 MiB)"},
        {(qint64(3) << 29) - 1, "it is too large (1.5 GiB; at most 64 MiB)"},
        {(qint64(3) << 29) + 1, "it is too large (1.6 GiB; at most 64 MiB)"},
    };
    for (const auto& c : cases) EXPECT_EQ(TooLargeText(c.size), c.text) << c.size;
}

// With a plain file standing at the journal's name the store's changes
// cannot be kept: deleting a folder refuses as moving or deleting a note
// does, in the same words, and deletes nothing of it.
TEST_F(NoteStoreTest, AFolderDeleteWaitsForTheStoreAsNoteMovesAndDeletesDo) {
    Touch(root_ + "Tea/Green.html", "<p>green</p>");
    Touch(root_ + "Tea/Green.files/p.png", "P");
    QDir().mkpath(root_ + "Other");
    QDir(root_ + kJournalName).removeRecursively();
    Touch(root_ + kJournalName, "mine");
    const NoteDeleteResult deleted = DeleteNoteFiles(root_, root_ + "Tea/", "Green.html");
    const NoteMoveResult moved = MoveNoteFiles(root_, root_ + "Tea/", "Green.html", root_ + "Other/");
    QStringList problems;
    EXPECT_FALSE(DoDeleteFolder(false, root_, "Tea", {}, &problems));
    EXPECT_EQ(Read(root_ + "Tea/Green.html"), "<p>green</p>");
    EXPECT_EQ(Read(root_ + "Tea/Green.files/p.png"), "P");
    QString refused;
    problems.clear();
    EXPECT_FALSE(DoDeleteFolder(false, root_, "Tea", {}, &problems, &refused));
    EXPECT_FALSE(deleted.Deleted);
    EXPECT_FALSE(moved.Moved);
    EXPECT_TRUE(refused.startsWith("a file \".jb-journal\" that this program did not make is in the way"))
        << refused.toStdString();
    EXPECT_EQ(refused, deleted.Why);
    EXPECT_EQ(moved.Why, refused + "; the note was left where it was");
    EXPECT_EQ(problems, QStringList{"Tea: " + refused + ", so nothing of it was deleted"});
    EXPECT_EQ(Read(root_ + "Tea/Green.html"), "<p>green</p>");
    EXPECT_EQ(Read(root_ + kJournalName), "mine");
}

// A title is free only when neither its note (any case of the extension)
// nor "<title>.files" exists, whatever "<title>.files" holds: a user's
// folder of notes of that name is never taken for a note's pictures, by a
// new note or a moved one. A note deleted takes only its pictures: notes
// and folders found in its pictures folder stay, with the folder.
TEST_F(NoteStoreTest, AFolderNamedAsATitlesPicturesIsNeverTakenForThem) {
    const QString f = root_ + "Travel/", g = root_ + "Home/";
    Touch(f + "Trip.files/Rome.html", "rome");
    Touch(f + "Trip.files/Paris.html", "paris");
    EXPECT_FALSE(TitleIsFree(f, "Trip"));
    EXPECT_EQ(FindUnusedNoteBase(f + "Trip"), f + "Trip-1");
    Touch(g + "Trip.html", "<p>trip</p>");  // a note without pictures
    NoteMoveResult moved = MoveNoteFiles(root_, g, "Trip.html", f);
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewFileName, "Trip-1.html");
    // A store of before, where a note "Trip" stands beside that folder.
    Touch(f + "Trip.html", "<p>trip <img src=\"Trip.files\\p.png\"></p>");
    Touch(f + "Trip.files/p.png", "PIC");
    QDir().mkpath(f + "Trip.files/Inner");
    const NoteDeleteResult deleted = DeleteNoteFiles(root_, f, "Trip.html");
    EXPECT_TRUE(deleted.Deleted);
    EXPECT_FALSE(QFileInfo::exists(f + "Trip.html"));
    EXPECT_FALSE(QFileInfo::exists(f + "Trip.files/p.png"));
    EXPECT_EQ(Read(f + "Trip.files/Rome.html"), "rome");
    EXPECT_EQ(Read(f + "Trip.files/Paris.html"), "paris");
    EXPECT_TRUE(QFileInfo(f + "Trip.files/Inner").isDir());
    EXPECT_EQ(deleted.Kept, QStringList({"Inner: a folder, which is never deleted with a note",
                                         "Paris.html: a note, which is never deleted with another note",
                                         "Rome.html: a note, which is never deleted with another note"}));
    EXPECT_TRUE(deleted.PicturesLeft.isEmpty());
    EXPECT_EQ(Read(f + "Trip-1.html"), "<p>trip</p>");
}

// A note placed by hand whose pictures are backgrounds of its styles (a
// STYLE element, a style attribute), moved into a folder where its title is
// taken: its styles lead to its own pictures under their new folder's
// name, never to those of the note whose title it had. Titles in Latin-1,
// CJK and outside the Basic Multilingual Plane are written whole.
TEST_F(NoteStoreTest, AStyledNoteMovedOntoATakenTitleKeepsItsOwnBackgrounds) {
    struct Case {
        QString title;
        QByteArray page, box;  // the two url()s as the note writes them
    } const cases[] = {
        {"Fish & Chips", "Fish%20%26%20Chips.files/page.png", "&quot;Fish &amp; Chips.files\\\\box.png&quot;"},
        {"\u00dcn\u00ef & \u65e5\u672c", "\u00dcn\u00ef%20%26%20\u65e5\u672c.files/page.png", "'\u00dcn\u00ef &amp; \u65e5\u672c.files/box.png'"},
        {"\u65e5\u672c trip", "\u65e5\u672c%20trip.files/page.png", "&quot;\u65e5\u672c trip.files/box.png&quot;"},
        {"Caf\u00e9 \U0001F334", "Caf\u00e9%20%F0%9F%8C%B4.files/page.png", "'Caf\u00e9 \U0001F334.files\\\\box.png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QString a = root_ + "A/", b = root_ + "B/";
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        Touch(a + c.title + ".html", "<style>body { background: url(" + c.page + ") }</style>"
                                     "<div style=\"background:url(" + c.box + ")\">x</div>");
        Touch(a + c.title + ".files/page.png", "MINE-PAGE");
        Touch(a + c.title + ".files/box.png", "MINE-BOX");
        Touch(b + c.title + ".html", "<p>another</p>");
        Touch(b + c.title + ".files/page.png", "OTHER");
        Touch(b + c.title + ".files/box.png", "OTHER");
        const NoteMoveResult moved = MoveNoteFiles(root_, a, c.title + ".html", b);
        ASSERT_TRUE(moved.Moved) << moved.Why.toStdString();
        EXPECT_EQ(moved.NewFileName, c.title + "-1.html");
        // Each url() as a browser reads it: character references, then the
        // style's quotes, then percent-encoding; "/" or "\" between the parts.
        const QByteArray bytes = Read(b + c.title + "-1.html");
        const QString text = QString::fromUtf8(bytes);
        EXPECT_EQ(text.toUtf8(), bytes) << "not UTF-8 throughout";
        QStringList shown;
        for (auto m = QRegularExpression(R"(url\(\s*(?:&quot;|["'])?(.*?)(?:&quot;|["'])?\s*\))").globalMatch(text); m.hasNext();) {
            const QString address = m.next().captured(1).replace("&amp;", "&").replace(u'\\', u'/');
            shown << QString::fromUtf8(Read(QUrl::fromLocalFile(b).resolved(QUrl(address)).toLocalFile()));
        }
        EXPECT_EQ(shown, QStringList({"MINE-PAGE", "MINE-BOX"})) << text.toStdString();
    }
}

// A named pipe or a socket called "*.html" is no note: no walk, read, block
// writer or save ever opens it (opening a pipe waits for a writer), and a
// folder's walk names it among the entries it leaves out.
TEST_F(NoteStoreTest, PipesAndSocketsCalledNotesAreNeverOpenedButNamed) {
    const QString folder = root_ + "Odd/";
    Touch(folder + "real.html", "<p>real</p>");
    const QString pipe = folder + "pipe.html", sock = folder + "sock.html";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(sock);
    ASSERT_LT(size_t(sockPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, sockPath.constData(), size_t(sockPath.size()));
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    PipeWatch watch(pipe);
    const FolderContent content = ReadFolderContent(root_, folder, true);
    QStringList found;
    MyAdvBuildFileList(folder + "*.html", faAnyFile, found, false, false, true);
    NodeInfo node;
    const NodeRead read = ReadNode(root_, pipe, node);
    const bool loaded = LoadNodeFromFile(root_, pipe, node, true);
    const std::optional<QByteArray> bytes = ReadFileNoFollow(pipe);
    const int blocks = AddInfoBlocks(root_, {{pipe, FreshBlockXml(node)}, {sock, FreshBlockXml(node)}}, {});
    QString why;
    const bool saved = SaveFileAtomically(pipe, "x", &why);
    EXPECT_EQ(watch.Release(), 0);
    ::close(s);

    EXPECT_EQ(found, QStringList{folder + "real.html"});
    ASSERT_EQ(content.Notes.size(), 1);
    EXPECT_EQ(content.Notes[0].FileName, "real.html");
    EXPECT_EQ(content.Unshown, QStringList({"pipe.html: it is a named pipe, not a file, so it is never opened",
                                            "sock.html: it is a socket, not a file, so it is never opened"}));
    EXPECT_EQ(read, NodeRead::Failed);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(bytes);
    EXPECT_EQ(blocks, 0);
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, "something that is not a file stands there");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A note of 1.5 GB placed by hand (sparse, as a copy of one made so would
// be) gets its block in a process whose memory is capped far below the
// note's size, with the other notes of its folder; it is read and written
// a piece at a time, its holes stay holes, and its lines end as every note's.
TEST_F(NoteStoreTest, AHugeNoteGetsItsBlockInPiecesWithBoundedMemoryAndWork) {
    const QString folder = root_ + "Huge/";
    Touch(folder + "small.html", "<p>small</p>");
    const QString huge = folder + "huge.html";
    constexpr qint64 kSize = qint64(1536) << 20;
    const QByteArray head = "<html><body>\n", tail = "\n</body></html>\n";
    {
        const int fd = ::open(QFile::encodeName(huge).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, head.constData(), size_t(head.size())), head.size());
        ASSERT_EQ(::pwrite(fd, tail.constData(), size_t(tail.size()), kSize - tail.size()), tail.size());
        ::close(fd);
    }
    const FolderContent content = ReadFolderContent(root_, folder, true);
    ASSERT_EQ(content.Blockless.size(), 2);

    // The block writer in a child process, its address space capped at what
    // it has now and 256 MiB more; it answers how many notes got a block,
    // 100 more when it read 64 MiB or more of them.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        long pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t cap = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit limit{cap, cap};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(99);
        const qint64 before = NoteBytesRead();
        QStringList failed;
        const int done = AddInfoBlocks(root_, content.Blockless, {}, &failed);
        ::_exit(done + (NoteBytesRead() - before >= (64 << 20) ? 100 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 99) << "no memory cap";
    EXPECT_EQ(WEXITSTATUS(status), 2);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(huge).constData(), &st), 0);
    const QByteArray block = WithInfoBlock({}, content.Blockless[0].first == huge ? content.Blockless[0].second
                                                                                 : content.Blockless[1].second);
    EXPECT_EQ(st.st_size, block.size() + kSize + 3);  // each of its three line ends is CR LF now
    EXPECT_LT(qint64(st.st_blocks) * 512, qint64(16) << 20);  // its holes stayed holes
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(block.size() + 14), block + "<html><body>\r\n");
    ASSERT_TRUE(f.seek(st.st_size - 18));
    EXPECT_EQ(f.read(18), "\r\n</body></html>\r\n");
    EXPECT_TRUE(Read(folder + "small.html").startsWith(kInfoWarning));
}

// A note that cannot be given its block is named with the reason, and the
// notes after it still get theirs.
TEST_F(NoteStoreTest, NotesThatCannotGetTheirBlockAreNamedAndTheRestGoOn) {
    const QString folder = root_ + "Full/";
    Touch(folder + "a.html", QByteArray(256 * 1024, 'a'));
    Touch(folder + "b.html", "<p>b</p>");
    Touch(folder + "c.html", "<p>c</p>");
    ::chmod(QFile::encodeName(folder + "c.html").constData(), 0444);
    const FolderContent content = ReadFolderContent(root_, folder, true);
    ASSERT_EQ(content.Blockless.size(), 3);
    QStringList failed;
    int done = 0;
    {
        TFileSizeLimit limit(64 * 1024);  // a disk that fills up
        ASSERT_TRUE(limit.Set());
        done = AddInfoBlocks(root_, content.Blockless, {}, &failed);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, QStringList({"a.html: the disk is full", "c.html: it is read-only"}));
    EXPECT_FALSE(Read(folder + "a.html").startsWith(kInfoWarning));
    EXPECT_TRUE(Read(folder + "b.html").startsWith(kInfoWarning));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());

    // Nor is one whose new file could not take its place (its folder may
    // not be written), though it was written whole.
    const QString locked = root_ + "Locked/";
    Touch(locked + "d.html", "<p>d</p>");
    for (const QString& d : {dir_.path(), root_}) ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked + "d.html").constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QList<std::pair<QString, QByteArray>> blockless = ReadFolderContent(root_, locked, true).Blockless;
    QDir(root_ + kJournalName).removeRecursively();  // the ordinary user's own, made anew
    const auto answer = testenv::RunUnprivileged([&] {
        QStringList named;
        const int given = AddInfoBlocks(root_, blockless, {}, &named);
        return std::to_string(given) + "|" + named.join(u'|').toStdString();
    });
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(*answer, "0|d.html: the folder cannot be written");
    EXPECT_EQ(Read(locked + "d.html"), "<p>d</p>");
}

// Folders whose names end in ".files" are taken for notes' pictures and
// never shown: such a name is refused for a folder, and one that holds notes
// but is no note's pictures folder is named among what a walk leaves out.
TEST_F(NoteStoreTest, FoldersNamedAsPicturesFoldersAreRefusedOrNamed) {
    for (const char* name : {"Holiday.files", "x.FILES", "Trip.Files"})
        EXPECT_FALSE(FolderNameProblem(name).isEmpty()) << name;
    for (const char* name : {"Holiday", ".files", "x.files-1", "files"}) EXPECT_TRUE(FolderNameProblem(name).isEmpty()) << name;

    const QString folder = root_ + "Mixed/";
    Touch(folder + "Trip.html");
    Touch(folder + "Trip.files/notes.html");  // a note's pictures folder, whatever it holds
    Touch(folder + "Old.files/a.html");       // a folder of notes, no note's pictures
    Touch(folder + "Pics.files/p.png");       // pictures only
    EXPECT_EQ(ReadFolderContent(root_, folder, true).Unshown,
              QStringList({"Old.files: it holds notes, but a folder whose name ends in \".files\" is taken for a "
                           "note's pictures (renamed with a file manager, it will show)"}));
    EXPECT_TRUE(UnshownEntries(OpenedFolder::AtPath(root_, folder), false, true).isEmpty());

    // Nor is a folder hidden whose notes are all in folders of its own.
    const QString nested = root_ + "Nested/";
    Touch(nested + "Trip.files/Italy/Rome.html");
    QDir().mkpath(nested + "Empty.files/Later");
    QDir().mkpath(nested + "Pics.files/Sub.files");  // pictures of pictures: nothing the tree would show
    EXPECT_EQ(ReadFolderContent(root_, nested, true).Unshown,
              QStringList({"Empty.files: it holds folders, but a folder whose name ends in \".files\" is taken for a "
                           "note's pictures (renamed with a file manager, it will show)",
                           "Trip.files: it holds folders, but a folder whose name ends in \".files\" is taken for a "
                           "note's pictures (renamed with a file manager, it will show)"}));
}

// A note's title is its file name without the extension, exactly as it
// is; only the extension ("html") may come in any case. So "x.html" and
// "x.HTML" are both titled "x" and share "x.files", while "X.html" is
// another note with pictures of its own. Finding a note by its title,
// choosing a free title for a note saved or moved, and taking a note's
// pictures folder with it on a move or a delete all go by that.
TEST_F(NoteStoreTest, NotesGoByTheirExactTitleWhateverTheCaseOfTheirExtension) {
    const QString a = root_ + "A/", b = root_ + "B/";
    Touch(a + "x.HTML", "upper");
    Touch(a + "x.files/u.png", "U");
    Touch(a + "X.html", "other");
    Touch(a + "X.files/o.png", "O");
    Touch(b + "Y.html", "why");
    EXPECT_EQ(NoteFileName(a, "x"), "x.HTML");
    EXPECT_EQ(NoteFileName(a, "X"), "X.html");
    EXPECT_EQ(NoteFileName(b, "y"), "");
    // A title is free only when no note of any extension case has it.
    EXPECT_EQ(FindUnusedNoteBase(a + "x"), a + "x-1");
    Touch(b + "x.html", "moved");
    NoteMoveResult moved = MoveNoteFiles(root_, b, "x.html", a);
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewFileName, "x-1.html");
    // ... but the note itself does not take its title from itself.
    moved = MoveNoteFiles(root_, a, "x.HTML", a, {{}, ".html", {}});
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewFileName, "x.html");
    EXPECT_EQ(Read(a + "x.files/u.png"), "U");
    // "X.html" shares no pictures with "x.html": they go with their note.
    moved = MoveNoteFiles(root_, a, "x.html", b);
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(Read(b + "x.files/u.png"), "U");
    EXPECT_EQ(Read(a + "X.files/o.png"), "O");
    const NoteDeleteResult deleted = DeleteNoteFiles(root_, b, "x.html");
    EXPECT_TRUE(deleted.Deleted);
    EXPECT_EQ(deleted.Pictures, b + "x.files");
    EXPECT_FALSE(QFileInfo::exists(b + "x.files"));
    Touch(a + "x.html", "again");
    Touch(a + "x.files/u.png", "U");
    EXPECT_EQ(DeleteNoteFiles(root_, a, "X.html").Pictures, a + "X.files");
    EXPECT_FALSE(QFileInfo::exists(a + "X.files"));
    EXPECT_EQ(Read(a + "x.html"), "again");
    EXPECT_EQ(Read(a + "x.files/u.png"), "U");
    EXPECT_EQ(Read(b + "Y.html"), "why");
    // A folder of notes named as the pictures folder of a note of another title is named.
    Touch(b + "Y.files/kept.html");
    Touch(b + "y.files/note.html");
    EXPECT_EQ(UnshownEntries(OpenedFolder::AtPath(root_, b), true, true),
              QStringList({"y.files: it holds notes, but a folder whose name ends in \".files\" is taken for a note's "
                           "pictures (renamed with a file manager, it will show)"}));
}

// A delete that could not finish says what it left: the folder's content,
// or only the folder itself, emptied.
TEST_F(NoteStoreTest, AFailedDeleteSaysWhetherItEmptiedTheFolder) {
    Touch(root_ + "Fixed/Old/a.html");
    Touch(root_ + "Part/Old/a.html");
    Touch(root_ + "Part/Old/locked/b.html");
    for (const QString& d : {dir_.path(), root_, root_ + "Fixed/Old", root_ + "Part", root_ + "Part/Old"})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0);
    CloseUntilTheEnd(root_ + "Fixed");  // Old cannot leave it
    CloseUntilTheEnd(root_ + "Part/Old/locked");
    const auto answer = testenv::RunUnprivileged([&] {
        std::string texts;
        for (const char* at : {"Fixed/Old", "Part/Old"}) {
            QStringList problems;
            DeleteDir(root_ + at, &problems);
            texts += DeleteFailureText("The folder \"Old\"", root_ + at, problems).toStdString() + "|";
        }
        return texts;
    });
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(*answer, "The folder \"Old\" was emptied, but could not be removed itself:\n\nOld: the folder cannot be "
                       "written|The folder \"Old\" could not be emptied:\n\nOld/locked/b.html: the folder cannot be written|");
}

namespace {

// Runs a program to its end; whether it exited 0.
bool RunTool(const QString& program, const QStringList& arguments) { return QProcess::execute(program, arguments) == 0; }

// The notes under root (its journal aside), as paths from root.
QStringList NotesUnder(const QString& root) {
    QStringList notes;
    QDirIterator it(root, {"*.html"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(root.size());
        if (!path.startsWith(QLatin1StringView(kJournalName))) notes << path;
    }
    notes.sort();
    return notes;
}

// Every file under root (its journal aside) with what it holds.
QMap<QString, QByteArray> FilesUnder(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.mid(root.size()).startsWith(QLatin1StringView(kJournalName))) continue;
        QFile f(path);
        files.insert(path.mid(root.size()), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// What is wrong with the notes under root as a user sees them: a picture a
// note refers to that is not there, a pictures folder without its note.
QStringList NotShown(const QString& root) {
    QStringList wrong;
    for (const QString& note : NotesUnder(root)) {
        QFile f(root + note);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QUrl folder = QUrl::fromLocalFile(root + note.left(note.lastIndexOf('/') + 1));
        for (auto m = QRegularExpression("src=\"([^\"]*)\"").globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            QString reference = m.next().captured(1);
            if (!QFileInfo::exists(folder.resolved(QUrl(reference.replace('\\', '/'))).toLocalFile()))
                wrong << note + " shows no " + reference;
        }
    }
    QDirIterator it(root, {"*.files"}, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pictures = it.next();
        if (!QFileInfo::exists(pictures.chopped(6) + ".html")) wrong << pictures.mid(root.size()) + " has no note";
    }
    return wrong;
}

// Whether the journal at root holds a plan written whole, and whether one
// of those was not settled yet.
std::pair<bool, bool> PlansIn(const QString& root) {
    bool written = false, unsettled = false;
    for (const QString& name : QDir(root + kJournalName).entryList({"op-??????"}, QDir::Files)) {
        QFile f(root + kJournalName + "/" + name);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = f.readAll();
        if (!text.contains("\nend\n")) continue;
        written = true;
        unsettled = unsettled || text.lastIndexOf("\ndone\n") < text.lastIndexOf("\nend\n");
    }
    return {written, unsettled};
}

// The operations of the store whose plans a kill can cut.
enum class Op { Capture, AddToNote, Edit, RetitlingEdit, Move, MoveWithoutFlag, Delete, FolderRename };
const char* const kOpNames[] = {"capture", "added to a note", "edit",  "retitling edit", "move", "move without the no-replace rename",
                                "delete",  "folder rename"};

// The note the operations work on, with its two pictures.
const QByteArray kLane = "<p>lane</p><img src=\"N.files\\p.png\"><img src=\"N.files\\q.png\">";

// What each operation saves that lives nowhere else.
QByteArray Made(Op op) {
    switch (op) {
    case Op::Capture: return "<p>capture</p>";
    case Op::AddToNote: return "<p>added</p>";
    case Op::Edit: return "<p>edited</p>";
    case Op::RetitlingEdit: return "<p>retitled</p>";
    default: return {};
    }
}

// Where the note an operation saves was going.
QString Wanted(Op op) {
    switch (op) {
    case Op::Capture: return "B/C.html";
    case Op::RetitlingEdit: return "B/M.html";
    default: return "A/N.html";
    }
}

bool Put(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The store the operations work in: A/N.html with its pictures p.png and
// q.png, A/Other.html and B/Keep.html.
void LayStore(const QString& root) {
    QDir().mkpath(root);
    Put(root + "A/N.html", kLane);
    Put(root + "A/N.files/p.png", "PIC");
    Put(root + "A/N.files/q.png", "QIC");
    Put(root + "A/Other.html", "<p>other</p>");
    Put(root + "B/Keep.html", "<p>keep</p>");
}

// One operation of the store at root the way its callers make it (a
// capture into B as C; text added to A/N with a new picture; an edit of
// A/N; an edit that retitles it M in B; a move of it to B, with and without
// the no-replace rename; its delete; the rename of A), killed at its
// step-th change of a name; in the process forked for it. Whether it was done.
bool Operate(const QString& root, Op op, int step) {
    const QString a = root + "A/", b = root + "B/";
    if (op == Op::Move || op == Op::MoveWithoutFlag || op == Op::Delete || op == Op::FolderRename ||
        op == Op::RetitlingEdit) {
        // As on a network file system: placeholders are made, and a file
        // moves by a second name.
        if (op == Op::MoveWithoutFlag) SetMoveNoReplaceFlagError(EOPNOTSUPP);
        testenv::KillAtStep(step);
        if (op == Op::Move || op == Op::MoveWithoutFlag) return MoveNoteFiles(root, a, "N.html", b).Moved;
        if (op == Op::Delete) return DeleteNoteFiles(root, a, "N.html").Deleted;
        if (op == Op::FolderRename) return MoveStoreFolder(root, root + "A", root + "A-renamed", nullptr);
        NoteMoveOptions options;
        options.Title = "M";
        options.Text = [&](const QString&) { return Made(op) + "<img src=\"N.files\\p.png\">"; };
        return MoveNoteFiles(root, a, "N.html", b, options).Moved;
    }
    StoreOperation o;
    QString why;
    if (!o.Begin(root, &why)) return false;
    const QString staging = o.Staging();
    if (op == Op::Capture) {
        Put(staging + "pictures/c.png", "CAP");
        Put(staging + "note", Made(op) + "<img src=\"C.files\\c.png\">");
    } else if (op == Op::AddToNote) {
        Put(staging + "pictures/n.png", "NEW");
        Put(staging + "note", kLane + Made(op) + "<img src=\"N.files\\n.png\">");
    } else {
        Put(staging + "note", Made(op) + "<img src=\"N.files\\p.png\">");
    }
    bool done = false;
    {
        const StoreLock lock(root);
        o.OnlyCopy(staging + "note");
        if (op == Op::Capture) {
            o.OnlyCopy(staging + "pictures");
            o.Rename(staging + "pictures", b + "C.files");
            o.Rename(staging + "note", b + "C.html");
        } else {
            if (op == Op::AddToNote) {
                o.OnlyCopy(staging + "pictures/n.png");
                o.Rename(staging + "pictures/n.png", a + "N.files/n.png");
            }
            o.Replace(staging + "note", a + "N.html", ContentStampOf(a + "N.html"));
        }
        testenv::KillAtStep(step);
        done = o.Commit().Done;
    }
    o.Finish();
    return done;
}

// Runs work in a process forked for it: whether a kill cut it short (false:
// it ran to its end); nothing when it ended otherwise.
std::optional<bool> CutShort(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) ::_exit(work() ? 0 : 1);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return false;
    return std::nullopt;
}

// Copies the whole store as "cp -a" does for its owner. A placeholder of a
// cut rename has no permission bits, which keeps an ordinary user's "cp"
// out of it: it is opened for the copy and closed again on both sides.
bool CopyStore(const QString& from, const QString& to) {
    QStringList closed;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 07777) == 0)
            closed << path.mid(from.size());
    }
    for (const QString& path : std::as_const(closed)) ::chmod(QFile::encodeName(from + path).constData(), 0700);
    const bool copied = RunTool("cp", {"-a", from, to});
    for (const QString& path : std::as_const(closed))
        for (const QString& side : {from, to}) ::chmod(QFile::encodeName(side + path).constData(), 0);
    return copied;
}

// What is wrong with the pictures the note at path (from root) shows: each
// reference that does not lead into a pictures folder of its own title, or
// to no file.
QStringList NotItsOwnPictures(const QString& root, const QString& note) {
    QStringList wrong;
    const QString title = QFileInfo(note).completeBaseName();
    const QString folder = root + note.left(note.lastIndexOf('/') + 1);
    QFile f(root + note);
    if (!f.open(QIODevice::ReadOnly)) return {note + " cannot be read"};
    for (auto m = QRegularExpression("src=\"([^\"]*)\"").globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
        const QString reference = QUrl::fromPercentEncoding(m.next().captured(1).replace('\\', '/').toUtf8());
        if (!reference.startsWith(title + ".files/") || !QFileInfo(folder + reference).isFile())
            wrong << note + " shows " + reference;
    }
    return wrong;
}

}  // namespace

// Every kind of operation of the store (a capture with its pictures, one
// added to a note, an edit, an edit that gives the note another title and
// folder, a move, with and without the no-replace rename, a delete, a
// folder's rename), cut at each of its steps in
// turn; then, before the store is opened again, the user does one of these:
// nothing; restores the two folders from a backup ("cp" over the files,
// which keeps their inodes); copies a deleted note back; renames the folder
// it works in, or moves the folder it works into into another, by hand; or
// copies the whole store ("cp -a") and opens the copy.
// Once the store (or the copy) is opened: nothing the user put back is
// removed, and nothing of the copy; what the operation was saving is there
// once (a note being saved is never dropped once its plan was on disk);
// where the user did nothing or only renamed a folder, every note shows all
// its pictures and every pictures folder has its note; and nothing of the
// operation is left in the journal. What could not be put right is told
// once, and not at all where the user did nothing.
TEST_F(NoteStoreTest, RecoveryActsOnlyOnTheEntriesItsRecordSawWhateverTheUserDidMeanwhile) {
    enum class Then { Nothing, RestoreOver, RestoreDeleted, RenameSource, RenameTarget, Copy, RewriteInPlace };
    const char* thenNames[] = {"nothing", "restore over", "deleted note copied back", "source folder renamed",
                               "target folder moved into another", "copied", "note rewritten in place, its times restored"};
    const QString backup = outside_ + "backup/", copy = outside_ + "copy/";
    const QByteArray lane = kLane;
    auto made = Made;
    auto operate = [&](Op op, int step) { return Operate(root_, op, step); };
    int cases = 0, placed = 0;
    for (const Op op : {Op::Capture, Op::AddToNote, Op::Edit, Op::RetitlingEdit, Op::Move, Op::MoveWithoutFlag, Op::Delete,
                        Op::FolderRename}) {
        for (const Then then : {Then::Nothing, Then::RestoreOver, Then::RestoreDeleted, Then::RenameSource, Then::RenameTarget,
                                Then::Copy, Then::RewriteInPlace}) {
            int cuts = 0;
            for (int step = 1;; ++step) {
                SCOPED_TRACE(QStringLiteral("%1, cut at step %2, then %3")
                                 .arg(kOpNames[int(op)]).arg(step).arg(thenNames[int(then)]).toStdString());
                for (const QString& d : {root_, backup, copy}) QDir(d).removeRecursively();
                LayStore(root_);
                ASSERT_TRUE(RunTool("cp", {"-a", root_, backup}));
                // The backup holds another version of the note and its
                // pictures: put back over them, they are changed (put back
                // as they were, nothing would be).
                for (const char* file : {"A/N.html", "A/N.files/p.png", "A/N.files/q.png"}) {
                    QFile f(backup + file);
                    ASSERT_TRUE(f.open(QIODevice::Append));
                    f.write(" ");
                }
                const pid_t pid = ::fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) ::_exit(operate(op, step) ? 0 : 1);
                int status = 0;
                ASSERT_EQ(::waitpid(pid, &status, 0), pid);
                const bool cut = WIFSIGNALED(status);
                ASSERT_TRUE(cut || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
                const auto [written, unsettled] = PlansIn(root_);

                // What the user does before the store is opened again.
                QString store = root_;
                QMap<QString, QByteArray> restored;
                QByteArray rewritten;
                const QString source = "A", target = op == Op::FolderRename ? "A-renamed" : "B";
                switch (then) {
                case Then::Nothing: break;
                case Then::RewriteInPlace:
                    // As an editor that keeps the file and "touch -r" leave it:
                    // same inode, size and modification time, another text.
                    if (Read(root_ + "A/N.html") == lane) {
                        const QByteArray path = QFile::encodeName(root_ + "A/N.html");
                        struct stat st {};
                        ASSERT_EQ(::stat(path.constData(), &st), 0);
                        rewritten = QByteArray(lane).replace("lane", "LANE");
                        QFile f(root_ + "A/N.html");
                        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                        ASSERT_EQ(f.write(rewritten), rewritten.size());
                        f.close();
                        const struct timespec times[2] = {st.st_atim, st.st_mtim};
                        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
                    }
                    break;
                case Then::RestoreOver:
                    for (const char* folder : {"A", "B"}) ASSERT_TRUE(RunTool("cp", {"-R", backup + folder + "/.", root_ + folder}));
                    restored = FilesUnder(backup);
                    break;
                case Then::RestoreDeleted:
                    if (QFileInfo(root_ + "A").isDir() && !QFileInfo::exists(root_ + "A/N.html")) {
                        ASSERT_TRUE(QFile::copy(backup + "A/N.html", root_ + "A/N.html"));
                        restored.insert("A/N.html", lane + " ");
                    }
                    break;
                case Then::RenameSource:
                case Then::RenameTarget: {
                    // Renamed where it is, or moved into another folder.
                    const QString folder = then == Then::RenameSource ? source : target;
                    const QString to = then == Then::RenameSource ? folder + "-by-hand" : "Z/" + folder + "-moved";
                    QDir().mkpath(root_ + "Z");
                    if (QFileInfo(root_ + folder).isDir()) {
                        ASSERT_TRUE(QDir().rename(root_ + folder, root_ + to));
                    }
                    break;
                }
                case Then::Copy:
                    ASSERT_TRUE(CopyStore(root_, copy));
                    ASSERT_TRUE(QFileInfo(copy + "A").isDir() || QFileInfo(copy + "A-renamed").isDir());
                    store = copy;
                    break;
                }
                const QMap<QString, QByteArray> before = FilesUnder(store);
                QString why;
                ASSERT_TRUE(OpenStore(store, &why)) << why.toStdString();
                const QStringList notices = TakeStoreNotices(store);
                ++cases;

                // Nothing of the operation is left in the journal.
                EXPECT_EQ(QDir(store + kJournalName).entryList({"op-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
                EXPECT_LE(notices.size(), 1);
                const QStringList notes = NotesUnder(store);
                QMap<QString, QByteArray> after = FilesUnder(store);
                // What only the operation held is there once, once its plan was on disk.
                if (!made(op).isEmpty()) {
                    int found = 0;
                    for (const QString& note : notes) found += int(after.value(note).contains(made(op)));
                    // (Unless the user put the note back over it.)
                    const bool over = then == Then::RestoreOver;
                    EXPECT_EQ(found, written && !over ? 1 : std::min(found, 1)) << notes.join(", ").toStdString();
                    if (then == Then::Copy && unsettled && found == 1) ++placed;
                }
                // The user's other notes stay, wherever their folders went.
                int others = 0;
                for (const QString& note : notes)
                    others += int(after.value(note) == "<p>other</p>") + int(after.value(note) == "<p>keep</p>");
                EXPECT_GE(others, 2);
                // The lane's note is there once (unless the user rewrote it,
                // or put another version back over it).
                if ((op == Op::Move || op == Op::MoveWithoutFlag || op == Op::FolderRename) && rewritten.isEmpty() &&
                    then != Then::RestoreOver) {
                    int found = 0;
                    for (const QString& note : notes) found += int(after.value(note) == lane);
                    // (Or more: the user put it back; or in a copy, a second
                    // name a cut move had given it stays, told.)
                    const bool more = then == Then::RestoreOver || then == Then::RestoreDeleted || then == Then::Copy;
                    EXPECT_EQ(found, more ? std::max(found, 1) : 1) << notes.join(", ").toStdString();
                }
                switch (then) {
                case Then::RewriteInPlace: {
                    // The user's text is kept, once, wherever the note went.
                    int found = 0;
                    for (const QString& note : notes) found += int(after.value(note) == rewritten);
                    if (!rewritten.isEmpty()) {
                        EXPECT_EQ(found, 1) << notes.join(", ").toStdString();
                    }
                    break;
                }
                case Then::Nothing:
                    EXPECT_EQ(notices, QStringList());
                    [[fallthrough]];
                case Then::RenameSource:
                case Then::RenameTarget:
                    EXPECT_EQ(NotShown(store), QStringList());
                    break;
                case Then::RestoreOver:
                case Then::RestoreDeleted:
                    // Whatever was put back stays as it was put back (in the
                    // folder it was put into, which a rename may have renamed).
                    for (auto it = restored.cbegin(); it != restored.cend(); ++it) {
                        QString renamed = it.key();
                        if (op == Op::FolderRename) renamed.replace(QRegularExpression("^A/"), "A-renamed/");
                        EXPECT_EQ(after.value(it.key(), after.value(renamed, "<gone>")), it.value()) << it.key().toStdString();
                    }
                    break;
                case Then::Copy:
                    // Nothing of the copy is removed; what could not be put right is told.
                    for (auto it = before.cbegin(); it != before.cend(); ++it)
                        EXPECT_TRUE(after.contains(it.key())) << it.key().toStdString();
                    if (unsettled) {
                        EXPECT_EQ(notices.size(), 1);
                    }
                    break;
                }
                if (!cut) break;
                ++cuts;
            }
            EXPECT_GE(cuts, 1);
        }
    }
    RecordProperty("cases", cases);
    EXPECT_GE(placed, 3);  // captures and edits under way were kept in copies
}

// A note being saved that cannot go where it was going, because the user
// wrote a note of their own under its name, or copied the store, while the
// operation was cut short, is salvaged by a plan of its own. Cut at every
// step of that salvage too, the next opening ends it in one note: under a
// free title in the folder it was going to, every picture it shows in a
// pictures folder of its own (copies of the pictures of the note it was
// added to, which keeps its own), the user's note kept as they wrote it,
// nothing left in the journal, and one notice.
TEST_F(NoteStoreTest, ASalvageCutAtAnyStepEndsInOneNoteWithPicturesOfItsOwnToldOnce) {
    enum class Then { TakeItsPlace, Copy };
    const QString copy = outside_ + "copy/";
    const QByteArray mine = "<p>mine</p>";
    int cases = 0, salvaged = 0;
    for (const Op op : {Op::Capture, Op::AddToNote, Op::Edit, Op::RetitlingEdit}) {
        for (const Then then : {Then::TakeItsPlace, Then::Copy}) {
            for (int opStep = 1;; ++opStep) {
                bool opCut = false;
                for (int step = 1;; ++step) {
                    SCOPED_TRACE(QStringLiteral("%1 cut at step %2, then %3, its recovery cut at step %4")
                                     .arg(kOpNames[int(op)]).arg(opStep)
                                     .arg(then == Then::Copy ? "the store copied" : "the user's own note in its place")
                                     .arg(step).toStdString());
                    for (const QString& d : {root_, copy}) QDir(d).removeRecursively();
                    LayStore(root_);
                    const std::optional<bool> cut = CutShort([&] { return Operate(root_, op, opStep); });
                    ASSERT_TRUE(cut.has_value());
                    opCut = *cut;
                    if (!opCut || !PlansIn(root_).second) break;  // nothing left to salvage
                    QString store = root_;
                    bool wrote = false;
                    if (then == Then::TakeItsPlace) {
                        if (!Read(root_ + Wanted(op)).contains(Made(op))) {
                            ASSERT_TRUE(Put(root_ + Wanted(op), mine));
                            wrote = true;
                        }
                    } else {
                        ASSERT_TRUE(CopyStore(root_, copy));
                        store = copy;
                    }
                    const std::optional<bool> recoveryCut = CutShort([&] {
                        testenv::KillAtStep(step);
                        return OpenStore(store);
                    });
                    ASSERT_TRUE(recoveryCut.has_value());
                    QString why;
                    ASSERT_TRUE(OpenStore(store, &why)) << why.toStdString();
                    const QStringList notices = TakeStoreNotices(store);
                    ++cases;

                    EXPECT_EQ(QDir(store + kJournalName).entryList({"op-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
                    QStringList holding;
                    for (const QString& note : NotesUnder(store))
                        if (Read(store + note).contains(Made(op))) holding << note;
                    ASSERT_EQ(holding.size(), 1) << holding.join(", ").toStdString();
                    EXPECT_EQ(NotItsOwnPictures(store, holding[0]).join("\n"), "");
                    // (In a copy, what was moved before it was made stays
                    // where it went, told.)
                    if (then == Then::TakeItsPlace) {
                        EXPECT_EQ(NotShown(store).join("\n"), "");
                    }
                    if (wrote) {
                        EXPECT_EQ(Read(store + Wanted(op)), mine);
                    }
                    EXPECT_EQ(notices.size(), wrote || then == Then::Copy ? 1 : 0) << notices.join("\n").toStdString();
                    if (holding[0] != Wanted(op)) {
                        ++salvaged;
                        EXPECT_TRUE(notices.value(0).contains(QStringLiteral("kept as a note of its own, \"%1\"").arg(holding[0])))
                            << notices.value(0).toStdString();
                    }
                    if (!*recoveryCut) break;  // every step of the recovery was cut at
                }
                if (!opCut) break;
            }
        }
    }
    RecordProperty("cases", cases);
    RecordProperty("salvaged", salvaged);
    EXPECT_GE(salvaged, 8);
}

// Nowhere to go: what a capture cut short was saving is placed in a folder
// "Recovered" when its own folder cannot be had (the first of that name
// that a folder can be made at, never one a file stands at), beside where
// it was going when that is the store's root, and when nothing can be
// placed at all (a store the user may not write) it is kept in the journal
// and the user is told once, by name, where; once the store can take it, it
// is placed and that is told.
TEST_F(NoteStoreTest, WhatASalvageCanPlaceNowhereIsKeptAndToldOnce) {
    // A capture cut once its plan was on disk, before its first step.
    auto cutCapture = [](const QString& root, const QString& folder) {
        return CutShort([&] {
            StoreOperation o;
            if (!o.Begin(root, nullptr)) return false;
            const QString staging = o.Staging();
            Put(staging + "pictures/c.png", "CAP");
            Put(staging + "note", "<p>capture</p><img src=\"C.files\\c.png\">");
            const StoreLock lock(root);
            o.OnlyCopy(staging + "note");
            o.OnlyCopy(staging + "pictures");
            o.Rename(staging + "pictures", root + folder + "C.files");
            o.Rename(staging + "note", root + folder + "C.html");
            testenv::KillAtStep(1);
            return o.Commit().Done;
        });
    };
    struct Case {
        const char* name;
        QString folder;  // where the capture was going
        std::function<void(const QString& root)> user;
        QString placed;  // where it is placed
        QByteArray text;  // its text there
    } const cases[] = {
        {"its folder gone, a file at its name and at \"Recovered\"", "B/",
         [](const QString& root) {
             QDir(root + "B").removeRecursively();
             Put(root + "B", "a file");
             Put(root + "Recovered", "a file");
         },
         "Recovered-1/C.html", "<p>capture</p><img src=\"C.files\\c.png\">"},
        {"a note of the root, its title taken", "", [](const QString& root) { Put(root + "C.html", "<p>mine</p>"); }, "C-1.html",
         "<p>capture</p><img src=\"C-1.files\\c.png\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root_).removeRecursively();
        LayStore(root_);
        ASSERT_EQ(cutCapture(root_, c.folder), std::optional<bool>(true));
        c.user(root_);
        const QMap<QString, QByteArray> users = FilesUnder(root_);
        ASSERT_TRUE(OpenStore(root_));
        const QStringList notices = TakeStoreNotices(root_);
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QStringLiteral("kept as a note of its own, \"%1\"").arg(c.placed))) << notices[0].toStdString();
        EXPECT_EQ(Read(root_ + c.placed), c.text);
        EXPECT_EQ(NotItsOwnPictures(root_, c.placed), QStringList());
        QMap<QString, QByteArray> after = FilesUnder(root_);
        after.remove(c.placed);
        after.remove(QString(c.placed).replace(".html", ".files/c.png"));
        EXPECT_EQ(after, users);  // the rest as the user left it
        EXPECT_FALSE(QFileInfo::exists(root_ + "Recovered") && QFileInfo(root_ + "Recovered").isDir());
        EXPECT_EQ(Journal(), QStringList());
    }

    // A store the user may not write: the folder it was going to and the
    // root (so no "Recovered" either), its title taken.
    QDir(root_).removeRecursively();
    const QString store = dir_.filePath("closed") + u'/';
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const auto answer = testenv::RunUnprivileged([&] {
        std::string out;
        LayStore(store);
        if (cutCapture(store, "B/") != std::optional<bool>(true)) return std::string("not cut");
        Put(store + "B/C.html", "<p>mine</p>");
        for (const QString& d : {store + "B", store}) ::chmod(QFile::encodeName(d).constData(), 0555);
        // Opened four times: told once, by name, where the note is kept.
        QStringList told;
        for (int i = 0; i < 4; ++i) {
            OpenStore(store);
            told += TakeStoreNotices(store);
        }
        out += std::to_string(told.size()) + "|";
        const QRegularExpressionMatch kept = QRegularExpression("the note as \"([^\"]*)\"").match(told.value(0));
        out += Read(kept.captured(1)).toStdString() + "|" + told.value(0).toStdString() + "|";
        for (const QString& d : {store, store + "B"}) ::chmod(QFile::encodeName(d).constData(), 0755);
        // Once it can be, placed, and that told.
        OpenStore(store);
        const QStringList placed = TakeStoreNotices(store);
        out += std::to_string(placed.size()) + "|" + placed.value(0).toStdString() + "|" + Read(store + "B/C-1.html").toStdString() +
               "|" + Read(store + "B/C-1.files/c.png").toStdString() + "|" + Read(store + "B/C.html").toStdString() + "|" +
               QDir(store + kJournalName).entryList({"op-*"}, QDir::AllEntries).join(",").toStdString();
        return out;
    });
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    const QStringList parts = QString::fromStdString(*answer).split('|');
    ASSERT_EQ(parts.size(), 9) << *answer;
    EXPECT_EQ(parts[0], "1");                                         // told once
    EXPECT_EQ(parts[1], "<p>capture</p><img src=\"C.files\\c.png\">");  // kept where the notice says
    EXPECT_TRUE(parts[2].contains("the note being saved as \"B/C.html\" could not be put anywhere in the notes store (the "
                                  "folder cannot be written). Nothing of it is lost"))
        << parts[2].toStdString();
    EXPECT_TRUE(parts[2].contains(store + kJournalName + "/op-")) << parts[2].toStdString();
    EXPECT_EQ(parts[3], "1");
    EXPECT_TRUE(parts[4].contains("kept as a note of its own, \"B/C-1.html\"")) << parts[4].toStdString();
    EXPECT_EQ(parts[5], "<p>capture</p><img src=\"C-1.files\\c.png\">");
    EXPECT_EQ(parts[6], "CAP");
    EXPECT_EQ(parts[7], "<p>mine</p>");
    EXPECT_EQ(parts[8], "");
}

// A file or folder made where another was removed, given the inode that
// other freed, is never taken for it: their births differ, on a file
// system that keeps birth times (ext4) and on one that keeps only
// generation numbers (ext2 with small inodes). Each is a small image of its
// own, mounted in a mount namespace of the test's, where nothing else takes
// the freed inode first; the test needs the right to mount.
TEST_F(NoteStoreTest, AStampTellsAnEntryGivenTheInodeAnotherFreed) {
    struct Kind {
        const char* name;
        QStringList format;
        bool birthTimes;
    } const kinds[] = {
        {"ext4", {"-t", "ext4"}, true},
        {"ext2 without birth times", {"-t", "ext2", "-I", "128"}, false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString image = dir_.filePath("image"), mounted = dir_.filePath("mounted");
        QFile::remove(image);
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(8 << 20));
        f.close();
        // An ordinary user's PATH leaves out the folders of system tools.
        QString mke2fs = QStandardPaths::findExecutable("mke2fs");
        if (mke2fs.isEmpty()) mke2fs = QStandardPaths::findExecutable("mke2fs", {"/usr/sbin", "/sbin"});
        if (mke2fs.isEmpty()) GTEST_SKIP() << "mke2fs (Debian package e2fsprogs) is not installed";
        QProcess format;
        format.start(mke2fs, QStringList{"-q", "-F"} + k.format + QStringList{image});
        ASSERT_TRUE(format.waitForFinished()) << format.errorString().toStdString();
        ASSERT_EQ(format.exitCode(), 0) << format.readAllStandardError().toStdString();
        ASSERT_TRUE(QDir().mkpath(mounted));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            std::string out;
            const QByteArray command = "mount -o loop '" + QFile::encodeName(image) + "' '" + QFile::encodeName(mounted) +
                                       "' 2>/dev/null";
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                std::system(command.constData()) != 0) {
                out = "cannot mount";
            } else {
                for (const bool folder : {false, true}) {
                    const QString path = mounted + "/entry";
                    auto make = [&] { folder ? QDir().mkdir(path) : Put(path, "abc"); };
                    auto drop = [&] { folder ? QDir().rmdir(path) : QFile::remove(path); };
                    make();
                    const std::optional<FileStamp> first = StampOf(path);
                    drop();
                    make();
                    if (!folder && first) {
                        // Its size and modification time the first one's too.
                        const timespec times[2] = {{0, UTIME_OMIT},
                                                   {time_t(first->ModifiedNs / 1000000000), long(first->ModifiedNs % 1000000000)}};
                        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
                    }
                    const std::optional<FileStamp> again = StampOf(path);
                    if (!first || !again) {
                        out += "no stamp|";
                        continue;
                    }
                    out += std::string(again->Inode == first->Inode ? "inode given back" : "another inode") +
                           (!folder && again->Size == first->Size && again->ModifiedNs == first->ModifiedNs ? ", same version" : "") +
                           (first->Birth == 0 ? ", no birth" : (first->Birth >> 63) ? ", generation" : ", birth time") +
                           (again->SameEntry(*first) || *again == *first ? ", taken for the other|" : ", told apart|");
                    drop();
                }
                ::umount(QFile::encodeName(mounted).constData());
            }
            (void)!::write(fds[1], out.data(), out.size());
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string out;
        char buffer[1024];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (out == "cannot mount") GTEST_SKIP() << "the test may not mount a file system image here";
        const std::string file = std::string("inode given back, same version, ") + (k.birthTimes ? "birth time" : "generation") +
                                 ", told apart|";
        const std::string folder = std::string("inode given back, ") + (k.birthTimes ? "birth time" : "generation") + ", told apart|";
        EXPECT_EQ(out, file + folder);
    }
}

// A file restored over another ("cp" keeps its inode) is the same entry in
// another version.
TEST_F(NoteStoreTest, AStampTellsAFileRestoredOverAnother) {
    Touch(root_ + "note.html", "abc");
    const std::optional<FileStamp> before = StampOf(root_ + "note.html");
    Touch(outside_ + "note.html", "abd");
    ASSERT_TRUE(RunTool("cp", {outside_ + "note.html", root_ + "note.html"}));
    const std::optional<FileStamp> after = StampOf(root_ + "note.html");
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(after->SameEntry(*before));
    EXPECT_NE(*after, *before);
}

// A folder of the user's named as the store's journal (made by hand, with a
// note in it and files shaped like the store's records) is never taken for
// the journal: the store changes nothing and says why, with the refusal its
// operations give when they cannot keep their record; the folder shows with
// its note, and keeps every entry and its permissions. A journal an earlier
// version made (closed to others, no mark, a record in the form it wrote,
// naming entries by device and inode, cut between a move's two renames) is
// taken up as the store's, and what it holds is finished.
TEST_F(NoteStoreTest, AUsersFolderNamedAsTheJournalIsNeverTakenForIt) {
    const QString mine = root_ + kJournalName + "/";
    Touch(mine + "Note.html", "<p>mine</p>");
    Touch(mine + "op-abc123", "jotband record 2\nstage op-abc123.d\ncommit\nremove Note.html 1 1\nend\n");
    Touch(mine + "op-abc123.d/x.png", "X");
    ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    Touch(root_ + "A/N.html", "<p>n</p>");
    QDir().mkpath(root_ + "B");
    const QString refusal = "a folder \".jb-journal\" that this program did not make is in the way at the top of the notes "
                            "store, where the program keeps the records of its changes, so it changes nothing in the store. "
                            "Rename that folder in a file manager (this program cannot rename it); its notes then show as "
                            "any others";
    QString why;
    EXPECT_FALSE(OpenStore(root_, &why));
    EXPECT_EQ(why, refusal);
    const NoteMoveResult moved = MoveNoteFiles(root_, root_ + "A/", "N.html", root_ + "B/");
    EXPECT_FALSE(moved.Moved);
    EXPECT_EQ(moved.Why, refusal + "; the note was left where it was");
    EXPECT_FALSE(DeleteNoteFiles(root_, root_ + "A/", "N.html").Deleted);
    EXPECT_EQ(Read(root_ + "A/N.html"), "<p>n</p>");
    // Shown as the user's folder, with its note.
    EXPECT_TRUE(GetCurFOlders(root_, true).contains(kJournalName));
    QStringList listed;
    ASSERT_TRUE(MyAdvBuildFileList(root_ + "*.html", faAnyFile, listed, true, false, true));
    EXPECT_TRUE(listed.contains(mine + "Note.html")) << listed.join(", ").toStdString();
    EXPECT_EQ(ReadFolderContent(root_, mine, true).Notes.value(0).Name, "Note");
    // Every entry kept, as it was.
    EXPECT_EQ(QDir(mine).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Note.html", "op-abc123", "op-abc123.d"}));
    EXPECT_EQ(Read(mine + "op-abc123.d/x.png"), "X");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(mine).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_TRUE(TakeStoreNotices(root_).isEmpty());

    // An earlier version's journal, a move cut between its renames.
    QDir(mine).removeRecursively();
    ASSERT_EQ(::mkdir(QFile::encodeName(mine).constData(), 0700), 0);
    Touch(mine + "lock", "");
    ASSERT_EQ(::chmod(QFile::encodeName(mine + "lock").constData(), 0600), 0);  // as that version made it
    Touch(root_ + "A/N.files/p.png", "PIC");
    struct stat files {}, note {};
    ASSERT_EQ(::stat(QFile::encodeName(root_ + "A/N.files").constData(), &files), 0);
    ASSERT_EQ(::stat(QFile::encodeName(root_ + "A/N.html").constData(), &note), 0);
    Touch(mine + "op-old123", QStringLiteral("jotband record 2\nstage op-old123.d\ncommit\nrename A/N.files B/N.files %1 %2\n"
                                             "rename A/N.html B/N.html %3 %4\nend\n")
                                  .arg(files.st_dev).arg(files.st_ino).arg(note.st_dev).arg(note.st_ino).toUtf8());
    ASSERT_TRUE(QDir().rename(root_ + "A/N.files", root_ + "B/N.files"));
    EXPECT_TRUE(IsStoreJournal(root_ + kJournalName));
    EXPECT_TRUE(OpenStore(root_, &why)) << why.toStdString();
    EXPECT_EQ(Read(root_ + "B/N.html"), "<p>n</p>");
    EXPECT_EQ(Read(root_ + "B/N.files/p.png"), "PIC");
    EXPECT_EQ(Journal(), QStringList());
    EXPECT_EQ(Read(mine + kJournalMarkName), kJournalMarkText);
    EXPECT_FALSE(GetCurFOlders(root_, true).contains(kJournalName));
}

// A folder ".jb-journal" without the store's mark is taken up as the
// journal only when all it holds is what the store writes there, whole: an
// earlier version's journal (its empty lock file, records it reads as its
// own, their staging folders) or an empty one (cut between its making and
// its mark). Any other layout, however shaped like the store's names, is
// the user's: the store changes nothing and says why, shows none of its
// files as a notice, and removes none of them.
TEST_F(NoteStoreTest, AnUnmarkedJournalIsTakenUpOnlyOnEvidenceTheStoreWroteIt) {
    const QString journal = root_ + kJournalName + "/";
    struct Entry {
        const char* name;
        QByteArray content;  // a folder: null
        mode_t mode;
    };
    const QByteArray record = "jotband record 2\nstage op-old123.d\n";
    struct Layout {
        const char* name;
        QList<Entry> entries;
        bool adopted;
    } const layouts[] = {
        {"a notices file of the user's", {{"lock", "", 0600}, {"notices", "my own words", 0600}}, false},
        {"a staging folder with a photo beside an empty record",
         {{"op-2024Q1", "", 0600}, {"op-2024Q1.d", {}, 0700}, {"op-2024Q1.d/beach.jpg", "JPEG", 0600}}, false},
        {"a staging folder with a photo beside the start of a record",
         {{"op-2024Q1", "jot", 0600}, {"op-2024Q1.d", {}, 0700}, {"op-2024Q1.d/beach.jpg", "JPEG", 0600}}, false},
        {"a record of the store's beside a photo", {{"op-old123", record, 0600}, {"beach.jpg", "JPEG", 0600}}, false},
        {"a lock file the user wrote into", {{"lock", "mine", 0600}}, false},
        {"empty", {}, true},
        {"an earlier version's lock file only", {{"lock", "", 0600}}, true},
        {"an earlier version's record and staging folder",
         {{"lock", "", 0600}, {"op-old123", record, 0600}, {"op-old123.d", {}, 0700}, {"op-old123.d/c.png", "CAP", 0600}}, true},
        // What a kill of an earlier version leaves beside its lock: a record
        // empty, or cut inside a line, with its staging folder.
        {"an earlier version's empty record, beside its lock, with its staging folder",
         {{"lock", "", 0600}, {"op-old124", "", 0600}, {"op-old124.d", {}, 0700}, {"op-old124.d/note", "<p>c</p>", 0600},
          {"op-old124.d/c.png", "CAP", 0600}},
         true},
        {"an earlier version's record cut in its first line, beside its lock, with its staging folder",
         {{"lock", "", 0600}, {"op-old125", "jotband rec", 0600}, {"op-old125.d", {}, 0700}, {"op-old125.d/note", "<p>c</p>", 0600}},
         true},
        {"an earlier version's record cut inside a line of its plan, beside its lock, with its staging folder",
         {{"lock", "", 0600}, {"op-old126", "jotband record 2\nstage op-old126.d\ncommit\nrename op-old126.d/no", 0600}, {"op-old126.d", {}, 0700},
          {"op-old126.d/note", "<p>c</p>", 0600}},
         true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        QDir(root_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(journal));
        ASSERT_EQ(::chmod(QFile::encodeName(journal).constData(), 0700), 0);
        for (const Entry& e : l.entries) {
            if (e.content.isNull()) {
                ASSERT_TRUE(QDir().mkpath(journal + e.name));
            } else {
                ASSERT_TRUE(Put(journal + e.name, e.content));
            }
            ASSERT_EQ(::chmod(QFile::encodeName(journal + e.name).constData(), e.mode), 0);
        }
        Touch(root_ + "A/N.html", "<p>n</p>");
        QString why;
        EXPECT_EQ(OpenStore(root_, &why), l.adopted) << why.toStdString();
        EXPECT_TRUE(TakeStoreNotices(root_).isEmpty());
        EXPECT_EQ(GetCurFOlders(root_, true).contains(kJournalName), !l.adopted);
        // What the store did not write is all there as it was; an earlier
        // version's record of no plan goes, with its staging folder.
        for (const Entry& e : l.entries) {
            const bool finished = l.adopted && QString(e.name).startsWith("op-old12");
            struct stat st {};
            EXPECT_EQ(::lstat(QFile::encodeName(journal + e.name).constData(), &st) == 0, !finished) << e.name;
            if (finished) continue;
            EXPECT_EQ(st.st_mode & 07777, e.mode) << e.name;
            if (!e.content.isNull()) {
                EXPECT_EQ(Read(journal + e.name), e.content) << e.name;
            }
        }
        EXPECT_EQ(Read(journal + kJournalMarkName), l.adopted ? QByteArray(kJournalMarkText) : QByteArray());
        EXPECT_EQ(Read(root_ + "A/N.html"), "<p>n</p>");
    }
}

// The files of the journal the store writes into where they stand (the
// notices, the record of notes written anew, the new file that record is
// trimmed into past its most) when the user made one a named pipe or a
// second name of a file of theirs outside the store: the store goes on
// without waiting, and nothing it writes reaches that file.
TEST_F(NoteStoreTest, TheJournalsOwnFilesAreNeverWaitedOnNorWrittenThroughAnotherName) {
    enum class Shape { Pipe, SecondName };
    for (const char* file : {kRewrittenNotesName, "notices", "rewritten.new"}) {
        for (const Shape shape : {Shape::Pipe, Shape::SecondName}) {
            const bool notices = QByteArray(file) == "notices";
            SCOPED_TRACE(QStringLiteral("%1 made %2").arg(file, shape == Shape::Pipe ? "a named pipe" : "a second name").toStdString());
            QDir(root_).removeRecursively();
            LayStore(root_);
            ASSERT_TRUE(OpenStore(root_));
            if (QByteArray(file) == "rewritten.new") {
                // The record at its most: the next line trims it.
                QByteArray full;
                for (int n = 0; full.size() < 64 * 1024; ++n) full += "1.2." + QByteArray::number(n) + " 4.5.6 A/x.html\n";
                ASSERT_TRUE(Put(root_ + kJournalName + "/" + kRewrittenNotesName, full));
            }
            if (notices) {
                // A capture cut with its plan on disk, and the user's own note in its place.
                for (int step = 1;; ++step) {
                    QDir(root_).removeRecursively();
                    LayStore(root_);
                    const std::optional<bool> cut = CutShort([&] { return Operate(root_, Op::Capture, step); });
                    ASSERT_TRUE(cut.has_value() && *cut);
                    if (PlansIn(root_).second && !QFileInfo::exists(root_ + Wanted(Op::Capture))) break;
                }
                ASSERT_TRUE(Put(root_ + Wanted(Op::Capture), "<p>mine</p>"));
            }
            const QByteArray path = QFile::encodeName(root_ + kJournalName + "/" + file);
            const QByteArray diary = "dear diary\n";
            Touch(outside_ + "diary.txt", diary);
            if (shape == Shape::Pipe) ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
            else ASSERT_EQ(::link(QFile::encodeName(outside_ + "diary.txt").constData(), path.constData()), 0);

            const FileStamp retitled = *StampOf(root_ + "A/N.html");
            std::atomic<bool> done{false};
            std::thread work([&] {
                if (notices) {
                    OpenStore(root_);
                } else {
                    NoteMoveOptions retitle;
                    retitle.Title = "M";
                    retitle.Text = [](const QString&) { return QByteArray("<p>m</p>"); };
                    MoveNoteFiles(root_, root_ + "A/", "N.html", root_ + "A/", retitle);
                }
                done = true;
            });
            const bool ended = testwait::Until([&] { return done.load(); });
            if (!ended) {
                const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // lets the writer go
                work.join();
                if (reader >= 0) ::close(reader);
            } else {
                work.join();
            }
            EXPECT_TRUE(ended) << "the store waited on the named pipe";
            EXPECT_EQ(Read(outside_ + "diary.txt"), diary);
            // Kept in a file of the journal's own instead.
            if (shape == Shape::SecondName && notices) {
                EXPECT_TRUE(TakeStoreNotices(root_).join("\n").contains("C-1")) << "the salvage is told";
            } else if (shape == Shape::SecondName && QByteArray(file) == kRewrittenNotesName) {
                EXPECT_EQ(FindNoteInStore(root_, retitled), "A/M.html");
            }
        }
    }
}

// A store copied with "cp -al" (a backup of second names) while an
// operation on it was cut short: the copy's record is a second name of the
// original's. Opening the copy, killed at each of its steps in turn and
// opened again, puts the copy right without touching the original's
// record, so the original, opened after, finishes the operation as if
// there were no copy, and tells nothing; each store holds what the
// operation saved once, and the copy's journal keeps nothing of it.
TEST_F(NoteStoreTest, ACopyOfSecondNamesNeverWritesIntoTheOriginalsRecords) {
    const QString copy = outside_ + "copy/";
    int cases = 0;
    for (const Op op : {Op::Capture, Op::AddToNote, Op::Edit, Op::RetitlingEdit}) {
        for (int opStep = 1;; ++opStep) {
            bool opCut = false;
            for (int step = 1;; ++step) {
                SCOPED_TRACE(QStringLiteral("%1 cut at step %2, the copy's opening cut at step %3")
                                 .arg(kOpNames[int(op)]).arg(opStep).arg(step).toStdString());
                for (const QString& d : {root_, copy}) QDir(d).removeRecursively();
                LayStore(root_);
                const std::optional<bool> cut = CutShort([&] { return Operate(root_, op, opStep); });
                ASSERT_TRUE(cut.has_value());
                opCut = *cut;
                if (!opCut || !PlansIn(root_).second) break;
                ++cases;
                ASSERT_TRUE(RunTool("cp", {"-al", root_, copy}));
                const std::optional<bool> copyCut = CutShort([&] {
                    testenv::KillAtStep(step);
                    return OpenStore(copy);
                });
                ASSERT_TRUE(copyCut.has_value());
                ASSERT_TRUE(OpenStore(copy));
                TakeStoreNotices(copy);
                ASSERT_TRUE(OpenStore(root_));
                EXPECT_EQ(TakeStoreNotices(root_), QStringList());
                for (const QString& store : {root_, copy}) {
                    QStringList holding;
                    for (const QString& note : NotesUnder(store))
                        if (Read(store + note).contains(Made(op))) holding << note;
                    EXPECT_EQ(holding.size(), 1) << store.toStdString() << ": " << holding.join(", ").toStdString();
                    if (store == root_) {
                        EXPECT_EQ(holding, QStringList{Wanted(op)});
                        EXPECT_EQ(NotShown(root_).join("\n"), "");
                    }
                    QStringList journal = QDir(store + kJournalName).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
                    for (const char* own : {"lock", kJournalMarkName, kRewrittenNotesName}) journal.removeAll(own);
                    EXPECT_EQ(journal, QStringList()) << store.toStdString();
                }
                if (!*copyCut) break;
            }
            if (!opCut) break;
        }
    }
    RecordProperty("cases", cases);
    EXPECT_GE(cases, 8);
}

// What the record of notes written anew leads to is taken only when it is
// a note of the store: never a file of the journal, a picture, or a note
// through a folder that is a link or by a name cut at a NUL (found then
// where it really is).
TEST_F(NoteStoreTest, TheRecordOfNotesWrittenAnewLeadsOnlyToNotes) {
    LayStore(root_);
    ASSERT_TRUE(OpenStore(root_));
    Touch(root_ + "A/Gone.html", "<p>gone</p>");
    const FileStamp gone = *StampOf(root_ + "A/Gone.html");
    ASSERT_TRUE(QFile::remove(root_ + "A/Gone.html"));
    Link(root_ + "A", root_ + "L");
    struct Case {
        const char* leadsTo;
        std::optional<QString> found;
    } cases[] = {
        {".jb-journal/jotband-journal", std::nullopt},
        {"A/N.files/p.png", std::nullopt},
        {"L/Other.html", QString("A/Other.html")},
        {"A/Other.html%00.html", QString("A/Other.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leadsTo);
        QFile::remove(root_ + kJournalName + "/" + kRewrittenNotesName);
        {
            const StoreLock lock(root_);
            RecordNoteRewritten(root_, gone, QUrl::fromPercentEncoding(c.leadsTo));
        }
        EXPECT_EQ(FindNoteInStore(root_, gone), c.found);
    }
}

// A hand-placed note rewritten in place after the block writer read it,
// its size and modification time restored as "cp -p" or "touch -r" leave
// them: the writer sees the change and leaves the note as the user made it.
TEST_F(NoteStoreTest, TheBlockWriterKeepsANoteRewrittenInPlaceWithItsTimesRestored) {
    const QString folder = root_ + "Hand/";
    Touch(folder + "x.html", "<p>by hand</p>");
    Touch(folder + "y.html", "<p>by hand</p>");
    const FolderContent content = ReadFolderContent(root_, folder, true);
    ASSERT_EQ(content.Blockless.size(), 2);
    const int given = AddInfoBlocks(root_, content.Blockless, [&](int done) {
        if (done != 1) return true;
        const QString first = content.Blockless[0].first;
        struct stat before {};
        EXPECT_EQ(::stat(QFile::encodeName(first).constData(), &before), 0);
        QFile f(first);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("<p>BY HAND</p>");
        f.close();
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(first).constData(), times, 0), 0);
        return true;
    });
    EXPECT_EQ(given, 1);
    EXPECT_EQ(Read(content.Blockless[0].first), "<p>BY HAND</p>");
    EXPECT_TRUE(Read(content.Blockless[1].first).startsWith(kInfoWarning));
}

// The disk full as the store writes the notices or the record of notes
// written anew (and an entry a kill cut, which the disk full stands for
// where it is not taken back): nothing written in part is left to join the
// next entry, which is read whole, and a notice is shown whole once.
TEST_F(NoteStoreTest, AnEntryWrittenInPartNeverSpoilsTheNextOne) {
    // A capture cut with its plan on disk, its place then taken by the user:
    // opening the store salvages it and keeps a notice. The notice as a
    // disk with room gives it.
    auto cutCapture = [&] {
        QDir(root_).removeRecursively();
        for (int step = 1;; ++step) {
            QDir(root_).removeRecursively();
            LayStore(root_);
            const std::optional<bool> cut = CutShort([&] { return Operate(root_, Op::Capture, step); });
            if (!cut || !*cut) return false;
            if (PlansIn(root_).second && !QFileInfo::exists(root_ + Wanted(Op::Capture))) break;
        }
        return Put(root_ + Wanted(Op::Capture), "<p>mine</p>");
    };
    ASSERT_TRUE(cutCapture());
    ASSERT_TRUE(OpenStore(root_));
    const QStringList whole = TakeStoreNotices(root_);
    ASSERT_EQ(whole.size(), 1);

    const QString journal = root_ + kJournalName + "/";
    const QByteArray earlier = "\x1e" "earlier\x1e" + QByteArray(8000, 'x') + '\0';
    for (const char* file : {"notices", kRewrittenNotesName}) {
        SCOPED_TRACE(file);
        const bool notices = QByteArray(file) == "notices";
        if (notices) {
            ASSERT_TRUE(cutCapture());
        } else {
            QDir(root_).removeRecursively();
            LayStore(root_);
        }
        ASSERT_TRUE(OpenStore(notices ? QString() : root_));
        QByteArray lines;
        for (int n = 0; n < 400; ++n) lines += "1.2." + QByteArray::number(n) + " 4.5.6 A/x.html\n";
        ASSERT_TRUE(Put(journal + file, notices ? earlier : lines));
        auto retitle = [&](const QString& from, const QString& to) {
            NoteMoveOptions o;
            o.Title = to;
            o.Text = [](const QString&) { return QByteArray("<p>retitled</p>"); };
            return MoveNoteFiles(root_, root_ + "A/", from + ".html", root_ + "A/", o).Moved;
        };
        const FileStamp second = *StampOf(root_ + "A/Other.html");
        {
            TFileSizeLimit full(QFileInfo(journal + file).size() + 20);
            ASSERT_TRUE(full.Set());
            if (notices) OpenStore(root_);
            else ASSERT_TRUE(retitle("N", "M"));
        }
        if (notices) {
            ASSERT_TRUE(OpenStore(root_));
            EXPECT_EQ(TakeStoreNotices(root_), QStringList({QString(597, 'x') + "...", whole[0]}));
        } else {
            ASSERT_TRUE(retitle("Other", "Another"));
            EXPECT_EQ(FindNoteInStore(root_, second), "A/Another.html");
        }
    }
}

// Notices however many: one kept past the first MiB of the notices file is
// told like the first, and one kept already there is not kept again.
TEST_F(NoteStoreTest, NoticesPastTheFirstMiBAreToldOnceAndNeverLost) {
    ASSERT_TRUE(OpenStore(root_));
    const int journal = ::open(QFile::encodeName(root_ + kJournalName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(journal, 0);
    const OwnedFd closer(journal);
    constexpr int kNotices = 24;
    const QString filler(64 * 1024, u'x');  // 24 of them: half as much again as a MiB
    for (int n = 0; n < kNotices; ++n)
        ASSERT_TRUE(journal::AddNotice(journal, QStringLiteral("notice %1\n").arg(n) + filler, "key" + QByteArray::number(n)));
    // Kept already, past the first MiB: not kept twice.
    ASSERT_TRUE(journal::AddNotice(journal, QStringLiteral("notice again"), "key" + QByteArray::number(kNotices - 1)));
    const QStringList told = TakeStoreNotices(root_);
    ASSERT_EQ(told.size(), kNotices);
    for (int n = 0; n < kNotices; ++n) EXPECT_TRUE(told[n].startsWith(QStringLiteral("notice %1\n").arg(n))) << n;
    EXPECT_EQ(TakeStoreNotices(root_), QStringList());
}

// A delete of a note with many pictures cut short, the pictures then put
// back from a backup: recovery keeps every one and tells it in one notice
// a message box can hold on a screen (the first pictures named, the rest
// counted); so is a notices file of any length (whatever wrote it).
TEST_F(NoteStoreTest, ANoticeNamingManyEntriesStaysAScreenHigh) {
    const int pictures = 100;
    int cut = 0;
    for (int step = 1;; ++step) {
        QDir(root_).removeRecursively();
        LayStore(root_);
        for (int n = 0; n < pictures; ++n) Put(root_ + "A/N.files/x" + QString::number(n) + ".png", "X");
        const std::optional<bool> killed = CutShort([&] {
            testenv::KillAtStep(step);
            return DeleteNoteFiles(root_, root_ + "A/", "N.html").Deleted;
        });
        ASSERT_TRUE(killed.has_value());
        if (!*killed) break;
        // (Taken out of the store and not yet removed, it goes back.)
        const bool taken = !QDir(root_ + kJournalName).entryList({"op-*"}, QDir::Dirs | QDir::Hidden).isEmpty() &&
                           QDirIterator(root_ + kJournalName, {"taken-*"}, QDir::Files | QDir::Hidden,
                                        QDirIterator::Subdirectories).hasNext();
        if (!PlansIn(root_).second || QFileInfo::exists(root_ + "A/N.html") || taken) continue;
        // Put back as a restore does: every picture still there another file.
        int back = 0;
        for (int n = 0; n < pictures; ++n) {
            const QString picture = root_ + "A/N.files/x" + QString::number(n) + ".png";
            if (QFile::remove(picture) && Put(picture, "Y")) ++back;
        }
        if (back < 20) continue;
        ++cut;
        ASSERT_TRUE(OpenStore(root_));
        const QStringList notices = TakeStoreNotices(root_);
        ASSERT_EQ(notices.size(), 1);
        const QStringList lines = notices[0].split('\n');
        EXPECT_LE(lines.size(), 12) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("- ...and %1 more").arg(back - 9))) << notices[0].toStdString();
        EXPECT_TRUE(lines.last().startsWith("- \"A/N.files/x")) << lines.last().toStdString();
        for (int n = 0; n < pictures; ++n) EXPECT_TRUE(QFileInfo::exists(root_ + "A/N.files/x" + QString::number(n) + ".png"));
        break;
    }
    EXPECT_EQ(cut, 1);

    const QString notices = root_ + kJournalName + "/notices";
    ASSERT_TRUE(Put(notices, QByteArray(5000, 'g') + '\0' + QByteArray(500, '\n') + "last" + '\0'));
    const QStringList shown = TakeStoreNotices(root_);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].size(), 600);
    EXPECT_LE(shown[1].split('\n').size(), 12);
    EXPECT_TRUE(shown[1].endsWith("last"));
}

// An edit cut short once its plan was on disk, its note then changed by the
// user before the store is opened again: recovery finishes the edit unless
// the note's content changed. Done to its mode, owner, attributes, times or
// names alone, the note is the one the edit read, and the edit is saved
// onto it without a word; rewritten in place (its size and times put back,
// with or without a name given or taken, or through a shared mapping that
// moves no time at all), the user's text stays and the edit is kept beside
// it as a note of its own, told once.
TEST_F(NoteStoreTest, RecoveryFinishesAnEditUnlessItsNotesContentChanged) {
    const QString note = root_ + "A/N.html", spare = root_ + "Z/N.html";
    int rows = 0;
    for (const notechanges::Change& c : notechanges::Changes()) {
        SCOPED_TRACE(c.what);
        QDir(root_).removeRecursively();
        LayStore(root_);
        QDir().mkpath(root_ + "Z");
        if (c.before) {
            ASSERT_TRUE(c.before(note, spare));
        }
        ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Edit, 1); }), std::optional<bool>(true));
        if (!c.after(note, spare)) continue;  // not on this file system
        ++rows;
        const QByteArray now = Read(note);
        ASSERT_TRUE(OpenStore(root_));
        const QStringList notices = TakeStoreNotices(root_);
        EXPECT_EQ(Journal(), QStringList());
        if (c.content) {
            EXPECT_EQ(Read(note), now);
            EXPECT_TRUE(Read(root_ + "A/N-1.html").contains(Made(Op::Edit)));
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains("kept as a note of its own, \"A/N-1.html\"")) << notices[0].toStdString();
        } else {
            EXPECT_TRUE(Read(note).contains(Made(Op::Edit))) << Read(note).toStdString();
            EXPECT_FALSE(QFileInfo::exists(root_ + "A/N-1.html"));
            EXPECT_EQ(notices, QStringList());
        }
    }
    EXPECT_GE(rows, 8);
}

// The block writer, its notes changed after it read them: a note whose
// content changed keeps what the user made of it; one changed otherwise
// alone gets its block all the same.
TEST_F(NoteStoreTest, TheBlockWriterLeavesOnlyANoteWhoseContentChanged) {
    const QString folder = root_ + "Hand/";
    for (const notechanges::Change& c : notechanges::Changes()) {
        SCOPED_TRACE(c.what);
        QDir(root_).removeRecursively();
        Touch(folder + "x.html", "<p>by hand</p>");
        Touch(folder + "y.html", "<p>by hand</p>");
        QDir().mkpath(root_ + "Z");
        const QString spare = root_ + "Z/x.html";
        if (c.before) {
            ASSERT_TRUE(c.before(folder + "x.html", spare));
        }
        const FolderContent content = ReadFolderContent(root_, folder, true);
        ASSERT_EQ(content.Blockless.size(), 2);
        bool applied = false;
        QByteArray now;
        const int given = AddInfoBlocks(root_, content.Blockless, [&](int done) {
            if (done == 1) {
                applied = c.after(folder + "x.html", spare);
                now = Read(folder + "x.html");
            }
            return true;
        });
        if (!applied) continue;  // not on this file system
        EXPECT_EQ(given, c.content ? 1 : 2);
        if (c.content) {
            EXPECT_EQ(Read(folder + "x.html"), now);
        } else {
            EXPECT_TRUE(Read(folder + "x.html").startsWith(kInfoWarning));
        }
        EXPECT_TRUE(Read(folder + "y.html").startsWith(kInfoWarning));
    }
}

// The block writer reads each note whole once for its copy, and once more
// where the journal's step compares it before writing over it: a note of
// 4 MiB costs 8 MiB of reads and what was read of its head to find it has
// no block.
TEST_F(NoteStoreTest, TheBlockWriterReadsEachNoteOnceAndOnceMoreToReplaceIt) {
    const QString folder = root_ + "Hand/";
    const qint64 size = qint64(4) << 20;
    for (const char* name : {"x.html", "y.html"}) Touch(folder + name, "<p>" + QByteArray(size - 7, 'a') + "</p>");
    const FolderContent content = ReadFolderContent(root_, folder, true);
    ASSERT_EQ(content.Blockless.size(), 2);
    const qint64 before = NoteBytesRead();
    ASSERT_EQ(AddInfoBlocks(root_, content.Blockless, {}, nullptr), 2);
    const qint64 read = NoteBytesRead() - before;
    EXPECT_GE(read, 2 * 2 * size);
    EXPECT_LE(read, 2 * (2 * size + (qint64(256) << 10))) << read;
    for (const char* name : {"x.html", "y.html"}) EXPECT_TRUE(Read(folder + name).startsWith(kInfoWarning));
}

// A note placed by hand whose name is as long as the file system allows
// (its title of three-byte characters), edited under that title: the edit
// cut once its plan was on disk and the note then changed, recovery keeps
// the edit as a note of its own under a free name that fits, its title
// shortened by whole characters; told once, and nothing is left in the
// journal for later openings. The same free names fit for a new note and
// a move.
TEST_F(NoteStoreTest, EveryFreeNameFitsTheFileSystem) {
    const QString title = QString(83, QChar(0x20AC));  // 249 bytes: "<title>.html" is 254
    const QString a = root_ + "A/", note = a + title + ".html";
    LayStore(root_);
    ASSERT_TRUE(Put(note, "<p>long</p>"));
    const std::optional<bool> cut = CutShort([&] {
        StoreOperation o;
        if (!o.Begin(root_, nullptr)) return false;
        const QString staged = o.StageNote("<p>edited long</p>", 0644, nullptr);
        const StoreLock lock(root_);
        o.OnlyCopy(staged);
        o.Replace(staged, note, ContentStampOf(note));
        testenv::KillAtStep(1);
        return o.Commit().Done;
    });
    ASSERT_EQ(cut, std::optional<bool>(true));
    ASSERT_TRUE(Put(note, "<p>changed</p>"));
    const QString fitted = QString(82, QChar(0x20AC)) + "-1";  // "<fitted>.files" is 254 bytes
    QStringList told;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(OpenStore(root_));
        told += TakeStoreNotices(root_);
    }
    EXPECT_EQ(Read(note), "<p>changed</p>");
    EXPECT_EQ(Read(a + fitted + ".html"), "<p>edited long</p>");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("kept as a note of its own, \"A/%1.html\"").arg(fitted))) << told[0].toStdString();
    EXPECT_EQ(Journal(), QStringList());

    // A new note of that title, and the note moved where its title is taken.
    EXPECT_EQ(FindUnusedNoteBase(a + title), a + QString(82, QChar(0x20AC)) + "-2");
    ASSERT_TRUE(Put(root_ + "B/" + title + ".html", "<p>other long</p>"));
    const NoteMoveResult moved = MoveNoteFiles(root_, root_ + "B/", title + ".html", a);
    ASSERT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewName, QString(82, QChar(0x20AC)) + "-2");
    EXPECT_EQ(Read(a + moved.NewFileName), "<p>other long</p>");
    // A note without pictures whose name fills the file system's limit
    // keeps it where it is free; where it is taken, the name made for it
    // fits with a pictures folder too.
    const QString full(250, u'x');
    for (const QString folder : {"B", "C"}) ASSERT_TRUE(Put(root_ + folder + "/" + full + ".html", "<p>" + folder.toUtf8() + "</p>"));
    ASSERT_TRUE(QDir().mkpath(root_ + "D"));
    const NoteMoveResult kept = MoveNoteFiles(root_, root_ + "B/", full + ".html", root_ + "D/");
    ASSERT_TRUE(kept.Moved) << kept.Why.toStdString();
    EXPECT_EQ(kept.NewName, full);
    const NoteMoveResult made = MoveNoteFiles(root_, root_ + "C/", full + ".html", root_ + "D/");
    ASSERT_TRUE(made.Moved) << made.Why.toStdString();
    EXPECT_EQ(made.NewName, QString(249, u'x'));  // "<name>.files" is 255 bytes
    EXPECT_EQ(Read(root_ + "D/" + made.NewFileName), "<p>C</p>");
}

// A salvage whose plan fails the same way at every opening (here every
// rename refused, as by a folder the user may not write) is told once,
// with why and where it is kept, and is neither planned nor copied again
// at each opening: the record and the staging folder do not grow. Once the
// store can take it, it is placed, and that is told.
TEST_F(NoteStoreTest, ASalvageThatFailsTheSameWayIsKeptNotMadeAgain) {
    LayStore(root_);
    ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Capture, 1); }), std::optional<bool>(true));
    ASSERT_TRUE(Put(root_ + "B/C.html", "<p>mine</p>"));
    QStringList told;
    SetMoveNoReplaceFlagError(EACCES);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(OpenStore(root_));
        told += TakeStoreNotices(root_);
    }
    SetMoveNoReplaceFlagError(0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("could not be put anywhere in the notes store (the folder cannot be written)")) << told[0].toStdString();
    const QStringList records = QDir(root_ + kJournalName).entryList({"op-??????"}, QDir::Files);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(Read(root_ + kJournalName + "/" + records[0]).count("\ncommit\n"), 2);  // its own plan, and one salvage
    EXPECT_EQ(QDir(root_ + kJournalName + "/" + records[0] + ".d").entryList({"salvage-*"}, QDir::Dirs).size(), 1);

    ASSERT_TRUE(OpenStore(root_));
    const QStringList placed = TakeStoreNotices(root_);
    ASSERT_EQ(placed.size(), 1);
    EXPECT_TRUE(placed[0].contains("kept as a note of its own, \"B/C-1.html\"")) << placed[0].toStdString();
    EXPECT_TRUE(Read(root_ + "B/C-1.html").contains(Made(Op::Capture)));
    EXPECT_EQ(NotItsOwnPictures(root_, "B/C-1.html"), QStringList());
    EXPECT_EQ(Read(root_ + "B/C.html"), "<p>mine</p>");
    EXPECT_EQ(Journal(), QStringList());
}

// An edit cut once its plan was on disk, the note then rewritten by the
// user: the edit salvaged as a note of its own keeps copies of the files
// its linked style sheet names, and of those of the sheet that sheet
// @imports (from a folder below), where their references lead; only what
// is nowhere is named, once.
TEST_F(NoteStoreTest, ASalvagedNoteKeepsWhatItsStyleSheetsName) {
    const QString note = root_ + "A/N.html";
    LayStore(root_);
    ASSERT_TRUE(Put(root_ + "A/N.files/sheet.css", "@import 'css/more.css'; p { background: url(magenta.png) }"));
    ASSERT_TRUE(Put(root_ + "A/N.files/magenta.png", "MAGENTA"));
    ASSERT_TRUE(Put(root_ + "A/N.files/css/more.css", "q { background: url(../img/deep.png) } r { background: url(gone.png) }"));
    ASSERT_TRUE(Put(root_ + "A/N.files/img/deep.png", "DEEP"));
    ASSERT_EQ(CutShort([&] {
                  StoreOperation o;
                  if (!o.Begin(root_, nullptr)) return false;
                  const QString staged = o.StageNote("<link rel=\"stylesheet\" href=\"N.files/sheet.css\"><p>edited</p>", 0644, nullptr);
                  const StoreLock lock(root_);
                  o.OnlyCopy(staged);
                  o.Replace(staged, note, ContentStampOf(note));
                  testenv::KillAtStep(1);
                  return o.Commit().Done;
              }),
              std::optional<bool>(true));
    ASSERT_TRUE(Put(note, "<p>mine</p>"));
    ASSERT_TRUE(OpenStore(root_));
    const QStringList notices = TakeStoreNotices(root_);
    EXPECT_EQ(Read(note), "<p>mine</p>");
    ASSERT_TRUE(Read(root_ + "A/N-1.html").contains("<p>edited</p>"));
    EXPECT_EQ(Read(root_ + "A/N-1.files/sheet.css"), Read(root_ + "A/N.files/sheet.css"));
    EXPECT_EQ(Read(root_ + "A/N-1.files/magenta.png"), "MAGENTA");
    EXPECT_EQ(Read(root_ + "A/N-1.files/css/more.css"), Read(root_ + "A/N.files/css/more.css"));
    EXPECT_EQ(Read(root_ + "A/N-1.files/img/deep.png"), "DEEP");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("cannot show them: \"css/gone.png\"")) << notices[0].toStdString();
    EXPECT_EQ(Journal(), QStringList());
}

// A record whose last line a kill cut short (a large write cut at a page,
// or cut before a full disk's part could be taken back), its salvage
// failing at the first opening: the cut line is never made a line of its
// own, so the next opening still reads the record, places the note and
// tells it. A notice cut short is dropped likewise, and kept again whole.
TEST_F(NoteStoreTest, WhatAKillCutShortInTheJournalsFilesIsDroppedNeverReadAsAnEntry) {
    LayStore(root_);
    ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Capture, 1); }), std::optional<bool>(true));
    ASSERT_TRUE(Put(root_ + "B/C.html", "<p>mine</p>"));
    const QStringList records = QDir(root_ + kJournalName).entryList({"op-??????"}, QDir::Files);
    ASSERT_EQ(records.size(), 1);
    {
        QFile record(root_ + kJournalName + "/" + records[0]);
        ASSERT_TRUE(record.open(QIODevice::Append));
        record.write("placed B/C.fi");
    }
    SetMoveNoReplaceFlagError(EACCES);
    ASSERT_TRUE(OpenStore(root_));
    SetMoveNoReplaceFlagError(0);
    QStringList told = TakeStoreNotices(root_);
    ASSERT_TRUE(OpenStore(root_));
    told += TakeStoreNotices(root_);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains("kept as a note of its own, \"B/C-1.html\"")) << told[1].toStdString();
    EXPECT_TRUE(Read(root_ + "B/C-1.html").contains(Made(Op::Capture)));
    EXPECT_EQ(Journal(), QStringList());

    const QString notices = root_ + kJournalName + "/notices";
    ASSERT_TRUE(Put(notices, QByteArray("\x1e" "a\x1e" "first") + '\0' + "\x1e" "b\x1e" "cut sh"));
    const int journal = ::open(QFile::encodeName(root_ + kJournalName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(journal, 0);
    const OwnedFd closer(journal);
    ASSERT_TRUE(journal::AddNotice(journal, "second, whole", "b"));
    EXPECT_EQ(TakeStoreNotices(root_), QStringList({"first", "second, whole"}));
}

// A salvage placed and its notice kept, the recovery killed before its
// record was marked told; then the store copied with second names ("cp
// -al") and the original opened first: the original tells the notice once,
// though its record was made a file of its own before it was written to.
TEST_F(NoteStoreTest, ANoticeIsToldOnceAlsoWhenItsRecordWasCopiedWithSecondNames) {
    const QString copy = outside_ + "copy/";
    LayStore(root_);
    ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Capture, 1); }), std::optional<bool>(true));
    ASSERT_TRUE(Put(root_ + "B/C.html", "<p>mine</p>"));
    const QString journal = root_ + kJournalName + "/";
    const QString record = journal + QDir(journal).entryList({"op-??????"}, QDir::Files).value(0);
    // Killed at each step of the recovery in turn until it was killed with
    // its notice kept and its record marked told, not yet removed.
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 100);
        QDir(copy).removeRecursively();
        ASSERT_TRUE(RunTool("cp", {"-a", root_, copy}));
        ASSERT_EQ(CutShort([&] {
                      testenv::KillAtStep(step);
                      return OpenStore(root_);
                  }),
                  std::optional<bool>(true));
        if (Read(record).endsWith("told\n")) break;
        // Not there yet: the store as it was before this try.
        QDir(root_).removeRecursively();
        ASSERT_TRUE(RunTool("cp", {"-a", copy, root_}));
    }
    // Killed before "told" reached the record.
    QByteArray text = Read(record);
    text.chop(QByteArray("told\n").size());
    {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    }
    QDir(copy).removeRecursively();
    ASSERT_TRUE(RunTool("cp", {"-al", root_, copy}));
    ASSERT_TRUE(OpenStore(root_));
    const QStringList notices = TakeStoreNotices(root_);
    ASSERT_EQ(notices.size(), 1) << notices.join("\n").toStdString();
    EXPECT_TRUE(notices[0].contains("kept as a note of its own, \"B/C-1.html\"")) << notices[0].toStdString();
    EXPECT_EQ(Journal(), QStringList());
}

// A notice the disk could not take when recovery put a move back is told
// at the next opening as it was: what was moved back is named, though that
// opening finds nothing left to move.
TEST_F(NoteStoreTest, ANoticeToldLaterSaysWhatWasDoneWhenItWasDone) {
    // A move cut once its pictures folder had moved, its note's place then
    // taken by the user.
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 20);
        QDir(root_).removeRecursively();
        LayStore(root_);
        ASSERT_TRUE(OpenStore(root_));
        ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Move, step); }), std::optional<bool>(true));
        if (QFileInfo(root_ + "B/N.files").isDir() && QFileInfo::exists(root_ + "A/N.html")) break;
    }
    ASSERT_TRUE(Put(root_ + "B/N.html", "<p>mine</p>"));
    const QString notices = root_ + kJournalName + "/notices";
    ASSERT_TRUE(Put(notices, "\x1e" "earlier\x1e" + QByteArray(8000, 'x') + '\0'));
    {
        TFileSizeLimit full(QFileInfo(notices).size() + 20);
        ASSERT_TRUE(full.Set());
        ASSERT_TRUE(OpenStore(root_));
    }
    EXPECT_TRUE(QFileInfo(root_ + "A/N.files").isDir());
    ASSERT_TRUE(OpenStore(root_));
    const QStringList told = TakeStoreNotices(root_);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].contains("\"B/N.files\" was moved back to \"A/N.files\"")) << told[1].toStdString();
    EXPECT_EQ(Journal(), QStringList());
}

// A salvage's notice names all it leaves where it is: the pictures a
// capture had put in a folder the user then closed to writes, beside the
// note kept in the journal; and the pictures that went out of the store
// with the folder the user moved out of it, which the note placed again
// cannot show.
TEST_F(NoteStoreTest, ASalvagesNoticeNamesEverythingItLeaves) {
    // Moved out: the capture cut once its pictures were in B/C.files.
    LayStore(root_);
    ASSERT_EQ(CutShort([&] { return Operate(root_, Op::Capture, 2); }), std::optional<bool>(true));
    ASSERT_TRUE(QFileInfo::exists(root_ + "B/C.files/c.png"));
    ASSERT_TRUE(QDir().rename(root_ + "B", outside_ + "B"));
    ASSERT_TRUE(OpenStore(root_));
    QStringList told = TakeStoreNotices(root_);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("shows pictures that are no longer in the notes store")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("\"c.png\"")) << told[0].toStdString();
    EXPECT_TRUE(Read(root_ + "B/C.html").contains(Made(Op::Capture)));
    EXPECT_EQ(Journal(), QStringList());

    // Closed to writes: text added to A/N with a new picture, cut once the
    // picture was in A/N.files; the note then rewritten, and its folder and
    // pictures folder closed.
    QDir(root_).removeRecursively();
    const QString store = dir_.filePath("closed") + u'/';
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0777), 0);
    const auto answer = testenv::RunUnprivileged([&] {
        LayStore(store);
        if (CutShort([&] { return Operate(store, Op::AddToNote, 2); }) != std::optional<bool>(true)) return std::string("not cut");
        if (!QFileInfo::exists(store + "A/N.files/n.png")) return std::string("no picture");
        Put(store + "A/N.html", "<p>mine</p>");
        for (const QString& d : {store + "A/N.files", store + "A", store}) ::chmod(QFile::encodeName(d).constData(), 0555);
        OpenStore(store);
        const QStringList notices = TakeStoreNotices(store);
        for (const QString& d : {store, store + "A", store + "A/N.files"}) ::chmod(QFile::encodeName(d).constData(), 0755);
        return std::to_string(notices.size()) + "|" + notices.value(0).toStdString();
    });
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_TRUE(QString::fromStdString(*answer).startsWith("1|")) << *answer;
    EXPECT_TRUE(QString::fromStdString(*answer).contains("its pictures in \"" + store + "A/N.files/n.png\"")) << *answer;
}

// Recovery, stopped as it puts a capture's pictures back, while the folder
// it was placing the capture in is swapped for a link to a folder outside
// the store: it makes nothing and places nothing there, whatever it looked
// at before. The capture goes into "Recovered", told.
TEST_F(NoteStoreTest, TheSalvageFindsItsFolderOnlyThroughRealFolders) {
    LayStore(root_);
    QDir().mkpath(root_ + "B/S");
    const std::optional<bool> cut = CutShort([&] {
        StoreOperation o;
        if (!o.Begin(root_, nullptr)) return false;
        const QString staging = o.Staging();
        Put(staging + "pictures/c.png", "CAP");
        Put(staging + "note", "<p>capture</p><img src=\"C.files\\c.png\">");
        const StoreLock lock(root_);
        o.OnlyCopy(staging + "note");
        o.OnlyCopy(staging + "pictures");
        o.Rename(staging + "pictures", root_ + "B/S/C.files");
        o.Rename(staging + "note", root_ + "B/S/C.html");
        testenv::KillAtStep(2);
        return o.Commit().Done;
    });
    ASSERT_EQ(cut, std::optional<bool>(true));
    ASSERT_TRUE(Put(root_ + "B/S/C.html", "<p>mine</p>"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        testenv::StopAtStep(1);  // its pictures being put back
        ::_exit(OpenStore(root_) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    ASSERT_TRUE(QDir().rename(root_ + "B", root_ + "B-real"));
    Link(outside_, root_ + "B");
    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(QDir(outside_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    ASSERT_TRUE(QFile::remove(root_ + "B"));
    ASSERT_TRUE(OpenStore(root_));
    const QStringList told = TakeStoreNotices(root_);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("kept as a note of its own, \"Recovered/C.html\"")) << told[0].toStdString();
    EXPECT_TRUE(Read(root_ + "Recovered/C.html").contains("<p>capture</p>"));
    EXPECT_EQ(Read(root_ + "B-real/S/C.html"), "<p>mine</p>");
    EXPECT_EQ(Journal(), QStringList());
}
