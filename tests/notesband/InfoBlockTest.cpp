// The info block: written, read back, rewritten between other lines, made
// for a file without one, and a failed rewrite that leaves the note alone.
#include "NotesbandTestEnv.h"

#include "notesband/ReportUtils.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

using namespace jotband;

namespace {

class InfoBlockTest : public NotesbandTest {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    const QDateTime stamp_{QDate(2002, 1, 31), QTime(17, 5, 9)};
};

}  // namespace

TEST_F(InfoBlockTest, RoundTripKeepsEveryValue) {
    const QString file = Path("store/Travel/Trip.html");
    Write(file, "<html>\n<body>\nnote text\n</body>\n</html>");
    // U+1F600 is a surrogate pair; "%41" and "+" in user text stay as typed.
    const QString title = QStringLiteral("Trip \U0001F600");
    const QString origTitle = QStringLiteral("Fish & <Chips> \"r\u00E9sum\u00E9\"");
    const QString comments = QStringLiteral("first line\r\nC++ at 50%41 & <b>not bold</b>\nlast \U0001F600");
    ASSERT_TRUE(SaveNodeToXML(file, title, origTitle, QStringLiteral("http://example.com/a%20b+c?x=1&y=2"), stamp_, comments));

    const ByteLines lines = ReadByteLines(Read(file));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], kInfoWarning);
    EXPECT_EQ(lines[1], kInfoBegin);
    EXPECT_EQ(lines[3], kInfoEnd);
    EXPECT_EQ(lines[4], "<html>");
    EXPECT_EQ(lines[8], "</html>");
    EXPECT_TRUE(Read(file).contains("NOTEXMLINFOEND-->\r\n<html>\r\n"));
    // The astral character is two three-byte sequences, one per UTF-16 unit.
    EXPECT_TRUE(lines[2].contains("\xED\xA0\xBD\xED\xB8\x80"));
    EXPECT_TRUE(lines[2].contains("&amp; &lt;Chips&gt;"));
    EXPECT_TRUE(lines[2].contains("first line&#13;&#10;C++"));
    EXPECT_TRUE(lines[2].startsWith("<NOTE><ORIGINAL_TITLE>"));
    EXPECT_TRUE(lines[2].contains("<DATE>31/01/2002</DATE><TIME>17:05:09</TIME>"));

    NodeInfo node;
    ASSERT_TRUE(LoadNodeFromFile(file, node, false));
    EXPECT_FALSE(node.IsDir);
    EXPECT_EQ(node.Title, QStringLiteral("Trip"));  // from the file name, not the block
    EXPECT_EQ(node.OrigTitle, origTitle);
    EXPECT_EQ(node.OrigURL, QStringLiteral("http://example.com/a b c?x=1&y=2"));
    EXPECT_EQ(node.Comments, comments);
    EXPECT_EQ(node.Date, stamp_);
}

TEST_F(InfoBlockTest, RewriteKeepsTheLinesAroundTheBlockInOrder) {
    const QString file = Path("n.html");
    Write(file, "before 1\r\nbefore 2\r\n" + QByteArray(kInfoWarning) + "\r\n" + kInfoBegin +
                    "\r\n<NOTE><COMMENTS>old</COMMENTS></NOTE>\r\n" + kInfoEnd + "\r\nafter 1\nafter 2\n");
    ASSERT_TRUE(SaveNodeToXML(file, "n", "Page", "", stamp_, "one"));
    ASSERT_TRUE(SaveNodeToXML(file, "n", "Page", "", stamp_, "two"));
    const ByteLines lines = ReadByteLines(Read(file));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.mid(4), (ByteLines{"before 1", "before 2", "after 1", "after 2"}));
    EXPECT_EQ(Read(file).count(kInfoWarning), 1);  // no pile of warning lines
    NodeInfo node;
    ASSERT_TRUE(LoadNodeFromFile(file, node, false));
    EXPECT_EQ(node.Comments, QStringLiteral("two"));
}

TEST_F(InfoBlockTest, MissingOrEmptyBlock) {
    for (const QByteArray& body : {QByteArray("<p>plain note</p>\r\n<p>two</p>\r\n"),
                                   QByteArray(kInfoBegin) + "\r\n  \r\n" + kInfoEnd + "\r\n<p>plain note</p>\r\n<p>two</p>\r\n"}) {
        const QString file = Path("Plain.html");
        Write(file, body);
        NodeInfo node;
        EXPECT_FALSE(LoadNodeFromFile(file, node, false));
        EXPECT_EQ(Read(file), body);  // untouched without CreateIfMissing

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(LoadNodeFromFile(file, node, true));
        EXPECT_EQ(node.Title, QStringLiteral("Plain"));
        EXPECT_EQ(node.OrigTitle, QStringLiteral("Unknown site"));
        EXPECT_TRUE(node.OrigURL.isEmpty());
        EXPECT_TRUE(node.Comments.isEmpty());
        EXPECT_GE(node.Date, before);
        const ByteLines lines = ReadByteLines(Read(file));
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], kInfoWarning);
        EXPECT_TRUE(lines[2].contains("<TITLE>Plain</TITLE>"));
        EXPECT_EQ(lines.mid(4), (ByteLines{"<p>plain note</p>", "<p>two</p>"}));
    }
    NodeInfo node;
    EXPECT_FALSE(LoadNodeFromFile(Path("absent.html"), node, true));
    EXPECT_FALSE(QFile::exists(Path("absent.html")));
}

TEST_F(InfoBlockTest, BrokenBlockStillLoadsWithTitleAndNow) {
    const QString file = Path("Broken.html");
    Write(file, QByteArray(kInfoBegin) + "\n<NOTE><ORIGINAL_TITLE>x</ORIG\n" + kInfoEnd + "\nbody\n");
    NodeInfo node;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(LoadNodeFromFile(file, node, false));
    EXPECT_EQ(node.Title, QStringLiteral("Broken"));
    EXPECT_TRUE(node.OrigTitle.isEmpty());
    EXPECT_GE(node.Date, before);
}

TEST_F(InfoBlockTest, FolderGivesItsNameAndDate) {
    QDir().mkpath(Path("store/Travel/Italy"));
    NodeInfo node;
    ASSERT_TRUE(LoadNodeFromFile(Path("store/Travel/Italy/"), node, false));
    EXPECT_TRUE(node.IsDir);
    EXPECT_EQ(node.Title, QStringLiteral("Italy"));
    EXPECT_TRUE(node.Date.isValid());
}

// The rewrite goes through a temporary file: a write that fails (here the
// file size limit, which holds for root too) leaves the note as it was.
TEST_F(InfoBlockTest, FailedRewriteLeavesTheNote) {
    const QString file = Path("Keep.html");
    const QByteArray original = "<p>" + QByteArray(200, 'x') + "</p>\r\n";
    Write(file, original);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveNodeToXML(file, "Keep", "Page", "http://example.com/", stamp_, "comment");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), original);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Keep.html")});
}

TEST(InfoBlockText, BlockUtf8) {
    // Encoding: each UTF-16 unit on its own.
    EXPECT_EQ(WideStringToURF8(QString()), QByteArray());
    EXPECT_EQ(WideStringToURF8(QStringLiteral("A\u00E9\u20AC")), QByteArray("A\xC3\xA9\xE2\x82\xAC"));
    const struct {
        QByteArray in;
        QString out;
    } cases[] = {
        {"\xED\xA0\xBD\xED\xB8\x80", QStringLiteral("\U0001F600")},
        {"\xF0\x9F\x98\x80", QStringLiteral("\U0001F600")},  // the usual four-byte form reads too
        {"ab\xE2\x82", QStringLiteral("ab\uFFFD")},           // cut short at the end
        {"\xC3", QStringLiteral("\uFFFD")},
        {"\xFC\x80", QStringLiteral("\uFFFD")},
    };
    for (const auto& c : cases) EXPECT_EQ(UTF8ToWideString(c.in), c.out) << c.in.toHex().constData();
}

TEST(InfoBlockText, GetByTemplateSplitsAtMarkers) {
    const QStringList lines{"a", "x BEGIN y", "in 1", "in 2", "END", "b", "END"};
    QStringList inside, outside;
    EXPECT_TRUE(GetByTemplate(QStringLiteral("BEGIN"), QStringLiteral("END"), lines, false, &inside));
    EXPECT_EQ(inside, (QStringList{"in 1", "in 2"}));
    EXPECT_TRUE(GetByTemplate(QStringLiteral("BEGIN"), QStringLiteral("END"), lines, true, &outside));
    EXPECT_EQ(outside, (QStringList{"a", "b", "END"}));
    QStringList none{"kept"};
    EXPECT_FALSE(GetByTemplate(QStringLiteral("BEGIN"), QStringLiteral("NOPE"), lines, false, &none));
    EXPECT_EQ(none, QStringList{"kept"});
    EXPECT_FALSE(GetByTemplate(QStringLiteral("BEGIN"), QStringLiteral("END"), lines, false, nullptr));
    QStringList blank;
    EXPECT_FALSE(GetByTemplate(QStringLiteral("B"), QStringLiteral("E"), QStringList{"B", " \t", "E"}, false, &blank));
}
