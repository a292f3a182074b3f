// The info block: written, read back, rewritten between other lines, made
// for a file without one, and a failed rewrite that leaves the note alone.
#include "FileSizeLimit.h"
#include "NotesbandTestEnv.h"
#include "tests/WorkMeasures.h"

#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"

#include <QDir>
#include <QFile>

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
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, false));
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
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, false));
    EXPECT_EQ(node.Comments, QStringLiteral("two"));
}

// A note of several MiB with a hole in it (its content read for its
// digest, its holes looked for): its block is still rewritten in place.
TEST_F(InfoBlockTest, ABlockIsRewrittenInItsPlaceInALargeSparseNote) {
    const QString file = Path("large.html");
    Write(file, QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n<NOTE><COMMENTS>old</COMMENTS></NOTE>\r\n" + kInfoEnd +
                    "\r\n<p>start</p>\r\n");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(5) << 20));
        f.write("\r\n<p>end</p>\r\n");
    }
    ASSERT_TRUE(SaveNodeToXML(file, "n", "Page", "", stamp_, "one"));
    ASSERT_TRUE(SaveNodeToXML(file, "n", "Page", "", stamp_, "two"));
    const QByteArray text = Read(file);
    EXPECT_EQ(text.count(kInfoWarning), 1);
    EXPECT_EQ(text.count(kInfoBegin), 1);
    EXPECT_TRUE(text.endsWith("<p>end</p>\r\n"));
    NodeInfo node;
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, false));
    EXPECT_EQ(node.Comments, QStringLiteral("two"));
}

TEST_F(InfoBlockTest, MissingOrEmptyBlock) {
    for (const QByteArray& body : {QByteArray("<p>plain note</p>\r\n<p>two</p>\r\n"),
                                   QByteArray(kInfoBegin) + "\r\n  \r\n" + kInfoEnd + "\r\n<p>plain note</p>\r\n<p>two</p>\r\n"}) {
        const QString file = Path("Plain.html");
        Write(file, body);
        NodeInfo node;
        EXPECT_FALSE(LoadNodeFromFile(dir_.path(), file, node, false));
        EXPECT_EQ(Read(file), body);  // untouched without CreateIfMissing

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, true));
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
    EXPECT_FALSE(LoadNodeFromFile(dir_.path(), Path("absent.html"), node, true));
    EXPECT_FALSE(QFile::exists(Path("absent.html")));
}

TEST_F(InfoBlockTest, BrokenBlockStillLoadsWithTitleAndNow) {
    const QString file = Path("Broken.html");
    Write(file, QByteArray(kInfoBegin) + "\n<NOTE><ORIGINAL_TITLE>x</ORIG\n" + kInfoEnd + "\nbody\n");
    NodeInfo node;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, false));
    EXPECT_EQ(node.Title, QStringLiteral("Broken"));
    EXPECT_TRUE(node.OrigTitle.isEmpty());
    EXPECT_GE(node.Date, before);
}

TEST_F(InfoBlockTest, FolderGivesItsNameAndDate) {
    QDir().mkpath(Path("store/Travel/Italy"));
    NodeInfo node;
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), Path("store/Travel/Italy/"), node, false));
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
    bool saved;
    {
        TFileSizeLimit limit(256);
        ASSERT_TRUE(limit.Set());
        saved = SaveNodeToXML(file, "Keep", "Page", "http://example.com/", stamp_, "comment");
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(file), original);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Keep.html")});
}

// Crafted notes: a block nested 60,000 deep (once a crash), and one-line
// blocks of 64 MiB (once quadratic, a minute to read). Each loads as its
// block allows, reading no further than the head's limit, and nothing is
// written.
TEST_F(InfoBlockTest, CraftedBlocksLoadQuicklyAndWhole) {
    const QByteArray head = QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n";
    const QByteArray tail = "\r\n" + QByteArray(kInfoEnd) + "\r\n<p>body</p>\r\n";
    const QByteArray date = "<DATE>31/01/2002</DATE><TIME>17:05:09</TIME>";
    const QByteArray nested = "<NOTE><ORIGINAL_TITLE>t</ORIGINAL_TITLE><COMMENTS>" + QByteArray("<a>").repeated(60000) + "x" +
                              QByteArray("</a>").repeated(60000) + "</COMMENTS></NOTE>";
    const auto withComment = [&](qsizetype size) {
        return "<NOTE><ORIGINAL_TITLE>t</ORIGINAL_TITLE>" + date + "<COMMENTS>" + QByteArray(size, 'c') + "</COMMENTS></NOTE>";
    };
    struct Case {
        const char* name;
        QByteArray xml;
        QString origTitle;  // read back; empty: the block reads as title and date only
        qsizetype comments;  // characters of comment read back
    } cases[] = {
        {"nested 60,000 deep", nested, {}, 0},
        {"a comment of 8 MiB", withComment(8 << 20), "t", 8 << 20},
        {"one line of 64 MiB", "<NOTE><ORIGINAL_TITLE>t</ORIGINAL_TITLE><COMMENTS>" + QByteArray(64 * 1024 * 1024, 'c') +
                                   "</COMMENTS></NOTE>",
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path("Crafted.html");
        Write(file, head + c.xml + tail);
        const qint64 size = QFileInfo(file).size();
        NodeInfo node;
        const qint64 before = NoteBytesRead();
        ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, true));
        const qint64 read = NoteBytesRead() - before;
        RecordProperty(std::string("read_bytes_") + std::to_string(&c - cases), std::to_string(read));
        EXPECT_LE(read, std::min<qint64>(size, kInfoReadLimit) + (1 << 20));
        EXPECT_EQ(node.Title, QStringLiteral("Crafted"));
        EXPECT_EQ(node.OrigTitle, c.origTitle);
        EXPECT_EQ(node.Comments.size(), c.comments);
        if (!c.origTitle.isEmpty()) {
            EXPECT_EQ(node.Date, stamp_);
        }
        EXPECT_EQ(QFileInfo(file).size(), size);  // a block that cannot be read is never replaced on load
    }

    // Reading a block costs its length: sixty-four times the comment costs
    // about sixty-four times the work (a few times more where the larger
    // one leaves the caches), never the four thousand of a quadratic read.
    const QString small = Path("Small.html"), large = Path("Large.html");
    Write(small, head + withComment(64 << 10) + tail);
    Write(large, head + withComment(4 << 20) + tail);
    const auto load = [root = dir_.path()](const QString& file) {
        return [root, file] {
            NodeInfo node;
            EXPECT_TRUE(LoadNodeFromFile(root, file, node, false));
        };
    };
    EXPECT_LT(testenv::Growth(load(small), load(large)), 64 * 64 / 4);
}

// Only the head of a note holds its block: a begin marker further on is
// text of the note, which keeps every line when it gains its own block.
TEST_F(InfoBlockTest, ABlockIsLookedForOnlyAtTheHead) {
    const QString file = Path("Deep.html");
    const QByteArray deep = QByteArray(70 * 1024, 'x') + "\r\n" + kInfoBegin + "\r\nquoted\r\n" + kInfoEnd + "\r\nlast\r\n";
    Write(file, deep);
    NodeInfo node;
    EXPECT_FALSE(LoadNodeFromFile(dir_.path(), file, node, false));
    ASSERT_TRUE(LoadNodeFromFile(dir_.path(), file, node, true));
    EXPECT_EQ(node.OrigTitle, QStringLiteral("Unknown site"));
    const ByteLines lines = ReadByteLines(Read(file));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.mid(4), ReadByteLines(deep));
}

// What a block says, read by the quick reader of the usual form and by the
// general one: both agree, whatever form the XML takes.
TEST(InfoBlockText, BothReadersReadEveryForm) {
    struct Case {
        const char* name;
        QByteArray xml;
        bool parses;
        QString origTitle, comments;
    } cases[] = {
        {"as written", "<NOTE><ORIGINAL_TITLE>Fish &amp; &lt;Chips&gt; &#x1F600;</ORIGINAL_TITLE><COMMENTS>a&#13;&#10;b</COMMENTS></NOTE>",
         true, QStringLiteral("Fish & <Chips> \U0001F600"), QStringLiteral("a\r\nb")},
        {"spread over lines", "<NOTE>\r\n <ORIGINAL_TITLE>x</ORIGINAL_TITLE>\r\n <COMMENTS>one\r\ntwo</COMMENTS>\r\n</NOTE>", true,
         "x", "one\ntwo"},
        {"nested markup and CDATA", "<NOTE><ORIGINAL_TITLE>a<B>b</B>c</ORIGINAL_TITLE><COMMENTS><![CDATA[x<y]]></COMMENTS></NOTE>",
         true, "abc", "x<y"},
        {"attributes, a declaration", "<?xml version=\"1.0\"?><NOTE v=\"1\"><ORIGINAL_TITLE a='b'>t</ORIGINAL_TITLE></NOTE>", true,
         "t", ""},
        {"blank values", "<NOTE><ORIGINAL_TITLE>  </ORIGINAL_TITLE><COMMENTS> c </COMMENTS></NOTE>", true, "", " c "},
        {"another root", "<OTHER><ORIGINAL_TITLE>t</ORIGINAL_TITLE></OTHER>", true, "", ""},
        {"an unknown entity", "<NOTE><ORIGINAL_TITLE>&nbsp;</ORIGINAL_TITLE></NOTE>", false, "", ""},
        {"a control character", "<NOTE><ORIGINAL_TITLE>&#1;</ORIGINAL_TITLE></NOTE>", false, "", ""},
        {"]]> in text", "<NOTE><ORIGINAL_TITLE>a]]>b</ORIGINAL_TITLE></NOTE>", false, "", ""},
        {"cut short", "<NOTE><ORIGINAL_TITLE>t</ORIGINAL_TITLE>", false, "", ""},
        // A byte that starts no UTF-8 sequence takes none of the markup after it.
        {"a lone lead byte in an unknown element", "<NOTE><T>\xFF</T></NOTE>", true, "", ""},
        {"lone lead bytes in the values", "<NOTE><ORIGINAL_TITLE>a\xC3</ORIGINAL_TITLE><COMMENTS>\xE2\x82&amp;</COMMENTS></NOTE>",
         true, QStringLiteral("a\uFFFD"), QStringLiteral("\uFFFD&")},
    };
    for (const Case& c : cases) {
        for (const bool quick : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (quick ? " (quick)" : " (general)"));
            NodeInfo node;
            EXPECT_EQ(ReadNoteXml(c.xml, node, quick), c.parses);
            EXPECT_EQ(node.OrigTitle, c.origTitle);
            EXPECT_EQ(node.Comments, c.comments);
        }
    }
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
        {"\xFF</T>", QStringLiteral("\uFFFD</T>")},  // cut short by a byte of its own
        {"\xE2\x82" "a\xC3\xA9", QStringLiteral("\uFFFDa\u00E9")},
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
