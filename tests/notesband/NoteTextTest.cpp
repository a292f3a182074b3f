// The text, name and address helpers of the notes store, as case tables.
#include "notesband/store/DesktopShell.h"
#include "notesband/store/NoteText.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace jotband;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

TEST(NoteText, FileNames) {
    struct Case {
        const char* in;
        const char* valid;   // MakeValidFileName
        bool isValid;        // IsValidFileName of the input
    } cases[] = {
        {"Notes:<1>&[2]?", "Notes 1 2", false},
        {"***", "", false},
        {"  Trip   to   Rome  ", "Trip to Rome", true},
        {"a/b\\c", "a b c", false},
        {"50% off $5 & more", "50 off 5 more", true},  // & $ % are made blanks but are legal names
        {"[draft] | plan", "draft plan", false},
        {"", "", false},
        {"Plain", "Plain", true},
        // No hidden names, no control characters.
        {"../../escape", "escape", false},
        {"..", "", true},
        {". .x", "x", true},
        {"a\x01" "b\tc\x7f", "abc", true},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(S(MakeValidFileName(in)), c.valid) << c.in;
        EXPECT_EQ(IsValidFileName(in), c.isValid) << c.in;
    }
    EXPECT_EQ(S(DelSpace1(QStringLiteral("a  b   c d"))), "a b c d");
}

TEST(NoteText, TagKiller) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"<b>Hello</b> world", "Hello world"},
        {"  <p>one\ttwo\r\nthree</p>  ", "one two three"},
        {"x &amp; y &NBSP;z", "x   y  z"},
        {"&lt;tag&gt;", "tag"},
        // A stray ">" outside a tag: all after the next tag is lost.
        {"a > b <i>c</i> d", "a  b"},
        {"<a href=\"x\">link</a><br>after", "linkafter"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(S(TagKiller(QString::fromUtf8(in))), out) << in;
}

TEST(NoteText, ParseURL) {
    struct Case {
        const char* url;
        const char *protocol, *user, *password, *host, *port, *path;
    } cases[] = {
        {"", "", "", "", "", "", ""},
        {"ftp://user:secret@files.example:21/pub/a.txt", "ftp", "user", "secret", "files.example", "21", "/pub/a.txt"},
        {"http://www.example.com/a/b?x=1", "http", "", "", "www.example.com", "", "/a/b?x=1"},
        {"http://example.com?q=2", "http", "", "", "example.com", "", "?q=2"},
        {"https://me@example.org", "https", "me", "", "example.org", "", ""},
        {"https://me:pw@example.org/", "https", "me", "pw", "example.org", "", "/"},
        {"/local/page.html", "http", "", "", "", "", "/local/page.html"},
        {"http:/relative/x", "http", "", "", "", "", "/relative/x"},
        {"MAILTO:someone@example.net", "mailto", "someone", "", "example.net", "", ""},
        {"example.com:8080/p", "", "", "", "example.com", "8080", "/p"},
        {"plainhost", "", "", "", "plainhost", "", ""},
    };
    for (const Case& c : cases) {
        const URLParts p = ParseURL(QString::fromUtf8(c.url));
        EXPECT_EQ(S(p.Protocol), c.protocol) << c.url;
        EXPECT_EQ(S(p.User), c.user) << c.url;
        EXPECT_EQ(S(p.Password), c.password) << c.url;
        EXPECT_EQ(S(p.Host), c.host) << c.url;
        EXPECT_EQ(S(p.Port), c.port) << c.url;
        EXPECT_EQ(S(p.Path), c.path) << c.url;
    }
}

TEST(NoteText, GetShortURL) {
    const std::pair<const char*, const char*> cases[] = {
        {"FTP://WWW.Server/x", "server"},
        {"http://example.com/a/b", "example.com"},
        {"https://news.www.example.org/", "example.org"},
        {"example.net/page", "example.net"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(S(GetShortURL(QString::fromUtf8(in))), out) << in;
}

TEST(NoteText, HTTPDecode) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/a%20b+c?q=1+2", "http://example.com/a b c?q=1 2"},
        {"50%%", "50%"},
        {"%41%42", "AB"},
        {"%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
        {"100% sure", "100% sure"},  // a "%" without two hex digits stays
        {"%zz%4", "%zz%4"},
        {"%", "%"},
        {"a%00b%07c%0Ad", "abc\nd"},   // nothing XML cannot hold
        {"%FF", "\xEF\xBF\xBD"},       // a broken byte is U+FFFD
        {"%EF%BF%BF!", "!"},           // U+FFFF is not XML either
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(S(HTTPDecode(QString::fromUtf8(in))), out) << in;
}

TEST(NoteText, PosN) {
    struct Case {
        const char *sub, *text;
        int n, pos;
    } cases[] = {
        {"a", "banana", 1, 2}, {"a", "banana", 3, 6}, {"a", "banana", 4, 7},  // too few: past the end
        {"ana", "banana", 2, 4},                                              // finds may overlap
        {"a", "banana", -1, 6}, {"a", "banana", -3, 2}, {"a", "banana", -4, 0},
        {"a", "banana", 0, 0},  {"x", "", 1, 1},        {"", "abc", 1, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PosN(QString::fromUtf8(c.sub), QString::fromUtf8(c.text), c.n), c.pos) << c.sub << " " << c.text << " " << c.n;
}

TEST(NoteText, AttributeValuesOfTags) {
    struct Case {
        const char* tag;
        const char *href, *src;
    } cases[] = {
        {"<a href=\"page.html\">", "=\"page.html\"", ""},
        {"<A HREF='x y.html' target=_top>", "='x y.html'", ""},
        {"<img src=\"Trip.files\\a.gif\" alt=\"\">", "", "=\"Trip.files\\a.gif\""},
        {"<img class=x>", "", ""},
        {"<ahref=\"no-blank\">", "", ""},
        {"<a href=\"cut-short", "=\"cut-short", ""},
        {"<a href='mixed\"quote'>", "='mixed\"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(GetLinkSrcFromHTMLCode(QString::fromUtf8(c.tag))), c.href) << c.tag;
        EXPECT_EQ(S(GetImgSrcFromHTMLCode(QString::fromUtf8(c.tag))), c.src) << c.tag;
    }
}

TEST(NoteText, SmallTextHelpers) {
    EXPECT_EQ(S(PlainTextToHTML(QStringLiteral("first\r\nsecond"))), "first<BR>second");
    EXPECT_EQ(S(PlainTextToHTML(QStringLiteral("a<b & \"c\""))), "a&lt;b &amp; &quot;c&quot;");
    EXPECT_EQ(S(RemoveCommentsFromHTML(QStringLiteral("a<!--x-->b<!-- y -->c<!--open"))), "abc<!--open");
    EXPECT_EQ(S(ByteToHex(0x0A)), "0A");
    EXPECT_EQ(S(ColorToRGB(0x0000FFFFu)), "FFFF00");  // yellow: red and green
    EXPECT_EQ(S(ColorToRGB(0x00FF0000u)), "0000FF");
    EXPECT_EQ(S(GetShortenDirName(QStringLiteral("C:\\a\\b\\c\\d"))), "C:\\...\\c\\d");
    EXPECT_EQ(S(GetShortenDirName(QStringLiteral("/home/u/x"))), "/.../u/x");
    EXPECT_EQ(S(GetShortenDirName(QStringLiteral("C:\\a\\b"))), "C:\\a\\b");
    EXPECT_EQ(S(GetLasDirNameInPath(QStringLiteral("Travel\\Italy\\"))), "Italy");
    EXPECT_EQ(S(GetLasDirNameInPath(QStringLiteral("Italy"))), "Italy");
    EXPECT_EQ(S(PathRemoveSeparator(QStringLiteral("/a/b//"))), "/a/b/");
    QString withNul = QStringLiteral("abc");
    withNul += QChar(0);
    withNul += QStringLiteral("def");
    StrResetLength(withNul);
    EXPECT_EQ(S(withNul), "abc");
}

TEST(NoteText, OnlyWebAddressesFromNoteDataAreOpened) {
    QStringList opened;
    SetDesktopOpener([&](const QString& program, const QStringList& args) {
        opened += program + u'|' + args.join(u'|');
        return true;
    });
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/a b", true}, {"HTTP://example.com", true}, {"ftp://files.example/x", true},
        {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"/usr/bin/xterm", false},
        {"http://", false},                {"", false},
    };
    for (const auto& [address, ok] : cases) {
        QString refusal;
        EXPECT_EQ(FireNoteAddress(QString::fromUtf8(address), &refusal), ok) << address;
        EXPECT_EQ(refusal.isEmpty(), ok) << address;
    }
    // Each address went to the opener as one argument.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("xdg-open|https://example.com/a b"), QStringLiteral("xdg-open|HTTP://example.com"),
                                   QStringLiteral("xdg-open|ftp://files.example/x")}));
    SetDesktopOpener({});
}
