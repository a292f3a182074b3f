// A folder of the store held open: reached (or made) from the store's root
// without following a link, and what is given from it is the very file found
// there, a second name of it or else a copy no larger than allowed; never a
// link, a pipe or a file that is gone, and nothing is left where a gift
// failed. A folder swapped for a link once it is open changes nothing.
#include "notesband/store/OpenedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace jotband;

namespace {

void WriteHeld(const QString& path, const QByteArray& bytes, qint64 size = 0) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    if (size > 0) {
        ASSERT_TRUE(f.resize(size));
    }
}

QByteArray StartOf(const QString& path, qint64 bytes) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

ino_t InodeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

struct LinksRefused {
    explicit LinksRefused(bool on) { SetSecondNamesRefused(on); }
    ~LinksRefused() { SetSecondNamesRefused(false); }
};

}  // namespace

TEST(OpenedFolder, IsReachedWithoutLinksAndGivesOnlyItsOwnFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath("store") + "/", outside = dir.filePath("outside") + "/";
    for (const QString& folder : {root + "A/Pics", root + "Staging", outside}) ASSERT_TRUE(QDir().mkpath(folder));
    WriteHeld(root + "A/Pics/pic.png", "PIC");
    WriteHeld(root + "A/Pics/big.png", "BIG", qint64(2) << 20);
    WriteHeld(outside + "secret.png", "SECRET");
    ASSERT_TRUE(QFile::link(outside, root + "A/Link"));
    ASSERT_TRUE(QFile::link(outside + "secret.png", root + "A/Pics/link.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "A/Pics/pipe.png").constData(), 0644), 0);

    // Reached part by part, never through a link nor out of the store.
    EXPECT_TRUE(OpenedFolder::InStore(root, "A\\Pics").IsOpen());
    EXPECT_TRUE(OpenedFolder::AtPath(root, root + "A/Pics/").IsOpen());
    EXPECT_FALSE(OpenedFolder::InStore(root, "A/Link").IsOpen());
    EXPECT_FALSE(OpenedFolder::InStore(root, "A/Pics/../Link").IsOpen());
    EXPECT_FALSE(OpenedFolder::AtPath(root, outside).IsOpen());
    // Made the same way: nothing is made through a link.
    EXPECT_TRUE(OpenedFolder::MakeInStore(root, "B\\C").IsOpen());
    EXPECT_TRUE(QFileInfo(root + "B/C").isDir());
    EXPECT_FALSE(OpenedFolder::MakeAtPath(root, root + "A/Link/New").IsOpen());
    EXPECT_FALSE(QFileInfo::exists(outside + "New"));

    const OpenedFolder pics = OpenedFolder::InStore(root, "A/Pics"), to = OpenedFolder::InStore(root, "Staging");
    ASSERT_TRUE(pics.IsOpen());
    ASSERT_TRUE(to.IsOpen());
    const qint64 most = qint64(1) << 20;
    struct Case {
        const char* name;
        bool linksRefused;
        int error;
        bool linked;
        qint64 tooLarge;
    };
    const Case cases[] = {
        {"pic.png", false, 0, true, 0},
        {"pic.png", true, 0, false, 0},
        {"big.png", false, 0, true, 0},  // a second name, whatever its size
        {"big.png", true, EFBIG, false, qint64(2) << 20},
        {"link.png", false, ELOOP, false, 0},
        {"link.png", true, ELOOP, false, 0},
        {"pipe.png", false, EINVAL, false, 0},
        {"gone.png", false, ENOENT, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.linksRefused ? ", no second names" : ""));
        const LinksRefused refused(c.linksRefused);
        const QString toName = QStringLiteral("sub/%1-%2").arg(++n).arg(c.name);
        const OpenedFolder::Given given = pics.Give(c.name, to, toName, most);
        EXPECT_EQ(given.Error, c.error);
        EXPECT_EQ(given.Linked, c.linked);
        EXPECT_EQ(given.TooLarge, c.tooLarge);
        const QString made = root + "Staging/" + toName, from = root + "A/Pics/" + c.name;
        if (c.error != 0) {
            EXPECT_FALSE(QFileInfo::exists(made));
            continue;
        }
        EXPECT_EQ(QFileInfo(made).size(), QFileInfo(from).size());
        EXPECT_EQ(StartOf(made, 3), StartOf(from, 3));
        EXPECT_EQ(InodeOf(made) == InodeOf(from), c.linked);
    }
    EXPECT_EQ(StartOf(outside + "secret.png", 6), "SECRET");

    // Swapped for a link once open: what it gives still comes from itself.
    ASSERT_TRUE(QDir().rename(root + "A/Pics", root + "A/Moved"));
    ASSERT_TRUE(QFile::link(outside, root + "A/Pics"));
    EXPECT_EQ(pics.Give("secret.png", to, "secret.png", most).Error, ENOENT);
    EXPECT_FALSE(QFileInfo::exists(root + "Staging/secret.png"));
    EXPECT_EQ(pics.Give("pic.png", to, "again.png", most).Error, 0);
    EXPECT_EQ(InodeOf(root + "Staging/again.png"), InodeOf(root + "A/Moved/pic.png"));
}

// What is read of an opened folder is its own: a file below it reached
// part by part, never through a link (a folder on the way or the file),
// a pipe or a file larger than asked; and a link on the way is told.
TEST(OpenedFolder, ReadsItsOwnFilesAndTellsALinkOnTheWay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pics = dir.filePath("store/Pics") + "/", outside = dir.filePath("outside") + "/";
    for (const QString& folder : {pics + "sub", outside}) ASSERT_TRUE(QDir().mkpath(folder));
    WriteHeld(pics + "pic.png", "PIC");
    WriteHeld(pics + "sub/in.png", "IN");
    WriteHeld(pics + "big.png", "BIG", 4096);
    WriteHeld(outside + "secret.png", "SECRET");
    ASSERT_TRUE(QFile::link(outside, pics + "Linked"));
    ASSERT_TRUE(QFile::link(outside + "secret.png", pics + "link.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pics + "pipe.png").constData(), 0644), 0);
    const OpenedFolder folder = OpenedFolder::InStore(dir.filePath("store"), "Pics");
    ASSERT_TRUE(folder.IsOpen());
    const struct {
        const char* name;
        const char* read;  // null: nothing
        int error;
        qint64 size;
        bool link;
    } cases[] = {
        {"pic.png", "PIC", 0, 0, false},
        {"sub\\in.png", "IN", 0, 0, false},
        {"big.png", nullptr, EFBIG, 4096, false},
        {"link.png", nullptr, ELOOP, 0, true},
        {"Linked/secret.png", nullptr, ELOOP, 0, true},
        {"Linked", nullptr, ELOOP, 0, true},
        {"pipe.png", nullptr, EINVAL, 0, false},
        {"gone.png", nullptr, ENOENT, 0, false},
        {"sub/gone/x.png", nullptr, ENOENT, 0, false},
        {"sub/../pic.png", nullptr, EINVAL, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 size = -1;
        errno = 0;
        const std::optional<QByteArray> read = folder.Read(c.name, 1024, &size);
        EXPECT_EQ(read.has_value(), c.read != nullptr);
        if (read) {
            EXPECT_EQ(*read, c.read);
        } else {
            EXPECT_EQ(errno, c.error);
        }
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(folder.LinkOnTheWay(c.name), c.link);
    }
    EXPECT_EQ(folder.Read("big.png").value_or(QByteArray()).size(), 4096);  // no limit asked
}
