// The store on disk: the path helper's refusals, free names, folder walks,
// deletes that never follow links, the temporary report folder and the
// notes index page, what walks leave out and tidy, and notes given their
// block in pieces.
#include "FileSizeLimit.h"
#include "NotesbandTestEnv.h"
#include "PipeWatch.h"
#include "tests/Unprivileged.h"

#include "notesband/com/Registry.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NotesIndex.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include <fcntl.h>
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
    EXPECT_FALSE(LoadNodeFromFile(link, node, true));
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
// it, and of the report folder; not folders, not files outside, not through
// a link out of the store, not web addresses.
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
        {QUrl::fromLocalFile(root_ + "Web/out/secret.html"), false},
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
    EXPECT_EQ(UnshownEntries(root_ + "Music", true, true), unshown);
    EXPECT_EQ(UnshownEntries(root_ + "Music", false, true), QStringList({unshown[1]}));
    const FolderContent content = ReadFolderContent(root_ + "Music", true);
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
    ASSERT_EQ(::chmod(QFile::encodeName(root_ + "Old/locked").constData(), 0555), 0);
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

        QString why;
        EXPECT_FALSE(MoveWithinStore(at + "note.html", at + "taken.html", &why));
        EXPECT_EQ(why, "the name is taken");
        EXPECT_FALSE(MoveWithinStore(at + "dir", at + "full", &why));
        EXPECT_FALSE(MoveWithinStore(at + "dir", at + "empty", &why));  // not even an empty folder
        EXPECT_EQ(why, "the name is taken");
        EXPECT_EQ(Read(at + "taken.html"), "taken");
        EXPECT_EQ(QDir(at + "empty").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        EXPECT_FALSE(MoveWithinStore(at + "missing.html", at + "new.html", &why));
        EXPECT_EQ(why, "the folder does not exist");

        EXPECT_TRUE(MoveWithinStore(at + "note.html", at + "moved.html"));
        EXPECT_TRUE(MoveWithinStore(at + "dir", at + "moved"));
        EXPECT_TRUE(MoveWithinStore(at + "link.html", at + "moved-link.html"));  // the link itself
        EXPECT_EQ(Read(at + "moved.html"), "note");
        EXPECT_EQ(Read(at + "moved/inside.html"), "inside");
        EXPECT_TRUE(QFileInfo(at + "moved-link.html").isSymLink());
        EXPECT_EQ(QDir(at).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                  QStringList({"empty", "full", "moved", "moved-link.html", "moved.html", "taken.html"}));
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
    const FolderContent content = ReadFolderContent(folder, true);
    EXPECT_EQ(content.Blockless.size(), 4);
    EXPECT_EQ(AddInfoBlocks(content.Blockless, {}), 3);
    // The loader's path, for the read-only one.
    NodeInfo node;
    EXPECT_FALSE(LoadNodeFromFile(folder + "locked.html", node, true));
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

// The walk of a folder removes what note saves cut short left behind, and
// only that: files named exactly as saves name their temporary files, plain
// files of this user, holding the start of a note as saves write it, and
// left unwritten for a while before the folder itself last changed. The
// user's own hidden files of like names stay, whatever their age.
TEST_F(NoteStoreTest, AWalkRemovesOnlyOldLeftoversOfItsOwnSaves) {
    const QString folder = root_ + "Left/";
    Touch(folder + "note.html", "<p>note</p>");
    const QByteArray note = QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n<NOTE><TITLE>cut";
    auto age = [&](const QString& name, int seconds) {
        const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + name).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    const int old = kLeftoverAgeSeconds + 60;
    struct Case {
        const char* name;
        QByteArray content;
        bool removed;
    };
    const Case files[] = {
        {".jb-a1B2c3", note, true},                      // as saves name them
        {".jb-b1B2c3", QByteArray(kInfoBegin) + "\r\n<NOTE>", true},
        {".jb-config", "colour=blue\n", false},          // the user's, named like one
        {".diary.jb-backup", note, false},               // not a name saves give
        {".note.html.jb-Xy12Zw", note, false},
        {".jb-empty1", "", false},                       // nothing that tells it is a note
        {".jb-fresh1", note, false},                     // a save may still be writing it
        {".jb-other1", note, false},                     // another user's
        {".jb-a1B2", note, false},
        {"x.jb-a1B2c3", note, false},
        {".jb-a1B2c3x", note, false},
    };
    for (const Case& c : files) Touch(folder + c.name, c.content);
    for (const Case& c : files)
        if (QByteArray(c.name) != ".jb-fresh1") age(c.name, old);
    ASSERT_EQ(::lchown(QFile::encodeName(folder + ".jb-other1").constData(), 4242, 4242), 0);
    QDir().mkpath(folder + ".jb-dir123");
    Link(outside_ + "kept", folder + ".jb-link12");
    Touch(outside_ + "kept", note);
    age(".jb-link12", old);

    const FolderContent content = ReadFolderContent(folder, true);
    ASSERT_EQ(content.Notes.size(), 1);
    for (const Case& c : files) EXPECT_EQ(QFileInfo::exists(folder + c.name), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(folder + ".jb-dir123").isDir());
    EXPECT_TRUE(QFileInfo(folder + ".jb-link12").isSymLink());
    EXPECT_EQ(Read(outside_ + "kept"), note);
    EXPECT_EQ(Read(folder + "note.html"), "<p>note</p>");
}

// A save keeps the pictures of a new note in a private folder beside it,
// with a record it holds locked: while the save runs, no walk of the folder
// touches either, however old they look. A save cut short (its process
// gone) is finished by the next walk when its note had taken its name (the
// pictures go where the note refers to them, into a pictures folder that
// was there before as well) and undone when it had not; nothing of it is
// left either way.
TEST_F(NoteStoreTest, ASaveCutShortIsFinishedOrUndoneAndALiveOneIsLeftAlone) {
    const QByteArray note = QByteArray(kInfoWarning) + "\r\n<p><img src=\"N.files\\p.png\"></p>";
    const QList<std::pair<QString, QString>> plan{{"p.png", "p.png"}};
    auto hidden = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).filter(
            QRegularExpression("^\\."));
    };
    {
        const QString folder = root_ + "Live/";
        QDir().mkpath(folder);
        PicturesStaging live;
        QString why;
        ASSERT_TRUE(live.Open(folder, &why)) << why.toStdString();
        Touch(live.Dir() + "p.png", "P");
        const timespec old[2] = {{::time(nullptr) - 2 * kLeftoverAgeSeconds, 0}, {::time(nullptr) - 2 * kLeftoverAgeSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(live.Dir()).constData(), old, 0), 0);
        for (const bool committed : {false, true}) {
            if (committed) {
                ASSERT_EQ(live.Commit("N.html", note, plan, &why), 0) << why.toStdString();
            }
            ReadFolderContent(folder, true);
            EXPECT_EQ(Read(live.Dir() + "p.png"), "P") << committed;
            EXPECT_EQ(hidden(folder).size(), 2) << hidden(folder).join(", ").toStdString();
        }
        live.Remove();
        EXPECT_EQ(hidden(folder), QStringList());
    }
    struct Case {
        const char* folder;
        bool committed;
        bool picturesThere;  // the note's pictures folder, with a picture of its own, there before
        bool placeholder;    // ... and the placeholder a rename of the picture into it cut short left
    } cases[] = {{"Placed", true, false, false},
                  {"Merged", true, true, false},
                  {"MergedOverPlaceholder", true, true, true},
                  {"Undone", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = root_ + c.folder + "/";
        QDir().mkpath(folder);
        if (c.picturesThere) Touch(folder + "N.files/x.png", "X");
        if (c.placeholder) {
            Touch(folder + "N.files/p.png", "");
            ASSERT_EQ(::chmod(QFile::encodeName(folder + "N.files/p.png").constData(), 0), 0);
        }
        // The save, cut short in a process of its own.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PicturesStaging cut;
            QString why;
            if (!cut.Open(folder, &why)) ::_exit(2);
            QFile picture(cut.Dir() + "p.png");
            if (!picture.open(QIODevice::WriteOnly) || picture.write("P") != 1) ::_exit(3);
            picture.close();
            if (c.committed && cut.Commit("N.html", note, plan, &why) != 0) ::_exit(4);
            ::_exit(0);  // killed: nothing is put right
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(hidden(folder).size(), 2);  // the record and the private folder
        ReadFolderContent(folder, true);
        EXPECT_EQ(hidden(folder), QStringList());
        EXPECT_EQ(QFile::exists(folder + "N.html"), c.committed);
        EXPECT_EQ(Read(folder + "N.files/p.png"), c.committed ? "P" : "");
        if (c.picturesThere) {
            EXPECT_EQ(Read(folder + "N.files/x.png"), "X");
        }
        EXPECT_EQ(hidden(folder + "N.files"), QStringList());
    }
}

// A private folder whose save left no record is removed by a walk only when
// it is one as saves make them: its exact name, a real folder of this user
// (never a link to one), holding nothing but plain files of this user, and
// left long before its folder last changed. Anything else stays as it is.
TEST_F(NoteStoreTest, AWalkRemovesOnlyOldPrivateFoldersOfItsOwnSaves) {
    const QString folder = root_ + "Orphans/";
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {
        {".jb-a1B2c3.files", true},   // pictures of a save gone long ago
        {".jb-b1B2c3.files", false},  // just made: a save may be starting
        {".jb-c1B2c3.files", false},  // holds a folder
        {".jb-d1B2c3.files", false},  // holds a link
        {".jb-e1B2c3.files", false},  // a link to a folder outside
        {".jb-f1B2c3.files", false},  // another user's
        {".jb-g1B2c3.files", false},  // holds another user's file
        {"jb-h1B2c3.files", false},   // not a name saves give
        {".jb-i1B2.files", false},
    };
    Touch(outside_ + "kept/p.png", "KEPT");
    for (const Case& c : cases) {
        const QString path = folder + c.name;
        if (QByteArray(c.name) == ".jb-e1B2c3.files") {
            QDir().mkpath(folder);
            Link(outside_ + "kept", path);
            continue;
        }
        Touch(path + "/p.png", "P");
        if (QByteArray(c.name) == ".jb-c1B2c3.files") QDir().mkpath(path + "/inner");
        if (QByteArray(c.name) == ".jb-d1B2c3.files") Link(outside_ + "kept/p.png", path + "/q.png");
        if (QByteArray(c.name) == ".jb-g1B2c3.files") {
            ASSERT_EQ(::lchown(QFile::encodeName(path + "/p.png").constData(), 4242, 4242), 0);
        }
    }
    ASSERT_EQ(::lchown(QFile::encodeName(folder + ".jb-f1B2c3.files").constData(), 4242, 4242), 0);
    const time_t now = ::time(nullptr);
    for (const Case& c : cases) {
        const time_t at = QByteArray(c.name) == ".jb-b1B2c3.files" ? now : now - kLeftoverAgeSeconds - 60;
        const timespec times[2] = {{at, 0}, {at, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + c.name).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    ReadFolderContent(folder, true);
    for (const Case& c : cases) EXPECT_EQ(Exists(QFile::encodeName(folder + c.name)), !c.removed) << c.name;
    EXPECT_EQ(Read(folder + ".jb-c1B2c3.files/p.png"), "P");
    EXPECT_EQ(Read(outside_ + "kept/p.png"), "KEPT");
    EXPECT_TRUE(QFileInfo(folder + ".jb-e1B2c3.files").isSymLink());
}

// The age of a leftover is judged by the folder's time, which the same
// clock stamps: a file system whose clock runs behind this machine's makes
// a save in progress look old by the local clock, and one that runs ahead
// makes an old leftover look new.
TEST_F(NoteStoreTest, TheAgeOfALeftoverIsJudgedByTheFoldersClock) {
    const QByteArray note = QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n";
    const time_t now = ::time(nullptr);
    struct Case {
        const char* folder;
        time_t file, folderTime;  // the stamps of the file and of its folder
        bool removed;
    } cases[] = {
        {"Behind", now - 2 * 3600, now - 2 * 3600 + 5, false},  // just written, by a clock two hours behind
        {"Ahead", now + 3600, now + 3600 + kLeftoverAgeSeconds + 60, true},  // cut long ago, by a clock an hour ahead
    };
    for (const Case& c : cases) {
        const QString folder = root_ + c.folder + "/";
        Touch(folder + ".jb-a1B2c3", note);
        const timespec file[2] = {{c.file, 0}, {c.file, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + ".jb-a1B2c3").constData(), file, 0), 0);
        const timespec dir[2] = {{c.folderTime, 0}, {c.folderTime, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), dir, 0), 0);
    }
    for (const Case& c : cases) {
        const QString folder = root_ + c.folder + "/";
        ReadFolderContent(folder, true);
        EXPECT_EQ(QFileInfo::exists(folder + ".jb-a1B2c3"), !c.removed) << c.folder;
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
    const FolderContent content = ReadFolderContent(folder, true);
    QStringList found;
    MyAdvBuildFileList(folder + "*.html", faAnyFile, found, false, false, true);
    NodeInfo node;
    const NodeRead read = ReadNode(pipe, node);
    const bool loaded = LoadNodeFromFile(pipe, node, true);
    const std::optional<QByteArray> bytes = ReadFileNoFollow(pipe);
    const int blocks = AddInfoBlocks({{pipe, FreshBlockXml(node)}, {sock, FreshBlockXml(node)}}, {});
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
    const FolderContent content = ReadFolderContent(folder, true);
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
        const int done = AddInfoBlocks(content.Blockless, {}, &failed);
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
    const FolderContent content = ReadFolderContent(folder, true);
    ASSERT_EQ(content.Blockless.size(), 3);
    QStringList failed;
    int done = 0;
    {
        TFileSizeLimit limit(64 * 1024);  // a disk that fills up
        ASSERT_TRUE(limit.Set());
        done = AddInfoBlocks(content.Blockless, {}, &failed);
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, QStringList({"a.html: the disk is full", "c.html: it is read-only"}));
    EXPECT_FALSE(Read(folder + "a.html").startsWith(kInfoWarning));
    EXPECT_TRUE(Read(folder + "b.html").startsWith(kInfoWarning));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());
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
    EXPECT_EQ(ReadFolderContent(folder, true).Unshown,
              QStringList({"Old.files: it holds notes, but a folder whose name ends in \".files\" is taken for a "
                           "note's pictures (renamed with a file manager, it will show)"}));
    EXPECT_TRUE(UnshownEntries(folder, false, true).isEmpty());

    // Nor is a folder hidden whose notes are all in folders of its own.
    const QString nested = root_ + "Nested/";
    Touch(nested + "Trip.files/Italy/Rome.html");
    QDir().mkpath(nested + "Empty.files/Later");
    QDir().mkpath(nested + "Pics.files/Sub.files");  // pictures of pictures: nothing the tree would show
    EXPECT_EQ(ReadFolderContent(nested, true).Unshown,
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
    NoteMoveResult moved = MoveNoteFiles(b, "x.html", a);
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewFileName, "x-1.html");
    // ... but the note itself does not take its title from itself.
    moved = MoveNoteFiles(a, "x.HTML", a, {{}, ".html", {}});
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(moved.NewFileName, "x.html");
    EXPECT_EQ(Read(a + "x.files/u.png"), "U");
    // "X.html" shares no pictures with "x.html": they go with their note.
    moved = MoveNoteFiles(a, "x.html", b);
    EXPECT_TRUE(moved.Moved) << moved.Why.toStdString();
    EXPECT_EQ(Read(b + "x.files/u.png"), "U");
    EXPECT_EQ(Read(a + "X.files/o.png"), "O");
    const NoteDeleteResult deleted = DeleteNoteFiles(b, "x.html");
    EXPECT_TRUE(deleted.Deleted);
    EXPECT_EQ(deleted.Pictures, b + "x.files");
    EXPECT_FALSE(QFileInfo::exists(b + "x.files"));
    Touch(a + "x.html", "again");
    Touch(a + "x.files/u.png", "U");
    EXPECT_EQ(DeleteNoteFiles(a, "X.html").Pictures, a + "X.files");
    EXPECT_FALSE(QFileInfo::exists(a + "X.files"));
    EXPECT_EQ(Read(a + "x.html"), "again");
    EXPECT_EQ(Read(a + "x.files/u.png"), "U");
    EXPECT_EQ(Read(b + "Y.html"), "why");
    // A folder of notes named as the pictures folder of a note of another title is named.
    Touch(b + "Y.files/kept.html");
    Touch(b + "y.files/note.html");
    EXPECT_EQ(UnshownEntries(b, true, true),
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
    ASSERT_EQ(::chmod(QFile::encodeName(root_ + "Fixed").constData(), 0555), 0);  // Old cannot leave it
    ASSERT_EQ(::chmod(QFile::encodeName(root_ + "Part/Old/locked").constData(), 0555), 0);
    const auto answer = testenv::RunUnprivileged([&] {
        std::string texts;
        for (const char* at : {"Fixed/Old", "Part/Old"}) {
            QStringList problems;
            DeleteDir(root_ + at, &problems);
            texts += DeleteFailureText("The folder \"Old\"", root_ + at, problems).toStdString() + "|";
        }
        return texts;
    });
    ::chmod(QFile::encodeName(root_ + "Fixed").constData(), 0755);
    if (!answer) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(*answer, "The folder \"Old\" was emptied, but could not be removed itself:\n\nOld: the folder cannot be "
                       "written|The folder \"Old\" could not be emptied:\n\nOld/locked/b.html: the folder cannot be written|");
}
