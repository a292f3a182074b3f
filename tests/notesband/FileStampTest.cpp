// A file's stamp for files dated anywhere: the modification time as
// nanoseconds since 1970, exactly, for every date 64 bits of them hold; a
// file dated past them (after 2262) still has a stamp of its own, and
// reading it is no arithmetic overflow.
#include "notesband/store/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

using namespace jotband;

TEST(FileStamp, AnyModificationTimeGivesAStampOfItsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("note.html");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray native = QFile::encodeName(path);
    struct Case {
        const char* date;
        timespec when;
        bool exact;  // within what 64 bits of nanoseconds hold
    } const cases[] = {
        {"1950-06-01", {-617457600, 500000000}, true},
        {"2002-03-04", {1015237230, 123456789}, true},
        {"2262-01-01", {9183110400, 7}, true},
        {"2300-01-01", {10413792000, 250000000}, false},
        {"2400-01-01", {13569465600, 250000000}, false},
    };
    std::vector<qint64> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const timespec times[2] = {c.when, c.when};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        // A file system that cannot hold the date keeps another: nothing to read then.
        if (st.st_mtim.tv_sec != c.when.tv_sec) continue;
        const std::optional<FileStamp> stamp = StampOf(path);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(StampOf(path), stamp);
        if (c.exact) {
            EXPECT_EQ(stamp->ModifiedNs, qint64(c.when.tv_sec) * 1000000000 + c.when.tv_nsec);
        }
        for (const qint64 other : seen) EXPECT_NE(stamp->ModifiedNs, other);
        seen.push_back(stamp->ModifiedNs);
    }
    EXPECT_GE(seen.size(), 3u);
}
