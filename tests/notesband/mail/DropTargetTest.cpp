// The drop target: which format of a drop wins, the "HTML Format" offsets,
// shortcut names and escaping (DropWindowTest.cpp has drops and the
// clipboard on a real window).
#include "notesband/drop/JotbandDropTarget.h"

#include <QDateTime>
#include <QMimeData>

using namespace jotband;

namespace {

// Qt on Windows names a native clipboard format this way, with the format's own name in quotes, so
// a test can offer such a format without a real clipboard.
QString Win(const char* name) { return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name); }

// "HTML Format" data with correct offsets around fragment.
QByteArray ClipHtml(const QByteArray& before, const QByteArray& fragment, const QByteArray& after,
                    const QByteArray& url = "http://example.org/page") {
    // Each offset is padded with zeros to ten digits, so the header has the same length whatever
    // the offsets are. Without the padding, the length measured below with zeros would differ from
    // that of the final header, and every offset would be off.
    const auto header = [&](qsizetype sh, qsizetype eh, qsizetype sf, qsizetype ef) {
        return QByteArray("Version:0.9\r\nStartHTML:") + QByteArray::number(sh).rightJustified(10, '0') +
               "\r\nEndHTML:" + QByteArray::number(eh).rightJustified(10, '0') +
               "\r\nStartFragment:" + QByteArray::number(sf).rightJustified(10, '0') +
               "\r\nEndFragment:" + QByteArray::number(ef).rightJustified(10, '0') + "\r\nSourceURL:" + url + "\r\n";
    };
    // The offsets count bytes from the start of the whole data, header included, so the header's
    // length has to be known before the real values can be written into it. With the default url
    // it is 140 bytes.
    const qsizetype h = header(0, 0, 0, 0).size();
    const qsizetype sf = h + before.size(), ef = sf + fragment.size();
    return header(h, ef + after.size(), sf, ef) + before + fragment + after;
}

// A file-group descriptor whose first file is name.
QByteArray Descriptor(const QByteArray& name) {
    // Four bytes of file count, then one 332-byte entry. The name sits 72 bytes into the entry,
    // hence at 76 of the block, and has the entry's last 260 bytes.
    QByteArray block(4 + 332, '\0');
    block[0] = 1;
    // Overwrites as many bytes as name has, so the block keeps its size and the zeros left behind
    // a short name end it.
    block.replace(76, name.size(), name);
    return block;
}

// Ends without the blank line that closes the headers, because each user appends its own
// Content-Type and body. The values cover a quoted name with angle brackets, two recipients, an
// address without a name, and an encoded subject in which =E9 is é and _ is a space. It must stay
// above kMailWithHtml, which is built from it during static initialisation.
const QByteArray kMailHeaders =
    "From: \"Ann <A>\" <ann@example.org>\r\n"
    "To: Bob <bob@example.org>, carl@example.org\r\n"
    "Cc: dee@example.org\r\n"
    "Subject: =?iso-8859-1?Q?Caf=E9_&_co?=\r\n"
    "Date: Mon, 14 Dec 2026 10:30:00 +0000\r\n";
// The line break before a boundary belongs to the boundary, not to the part, so the expected HTML
// ends at the last </p>.
const QByteArray kMailWithHtml = kMailHeaders +
    "Content-Type: multipart/alternative; boundary=\"alt\"\r\n\r\n"
    "--alt\r\nContent-Type: text/plain\r\n\r\nBody\r\n"
    "--alt\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Body \xC3\xA9</p>\r\n<p>two</p>\r\n--alt--\r\n";
const QByteArray kMailPlainOnly = "From: a@example.org\r\nSubject: plain\r\nContent-Type: text/plain\r\n\r\nJust text\r\n";

// The HTML expected for every message made of kMailHeaders and the two-paragraph body, however
// that body is wrapped in MIME parts.
QString MailTable() {
    // The header gives 10:30 UTC but the table shows local time, so the expected text is converted
    // as well: at UTC+1 it reads 14/12/2026 11:30:00.
    const QString when = QDateTime(QDate(2026, 12, 14), QTime(10, 30), Qt::UTC)
                             .toLocalTime()
                             .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Nothing is escaped here; callers pass cells that are already HTML, such as Ann &lt;A&gt;.
    const auto row = [](const QString& label, const QString& cell) {
        return "<tr><td><div align=\"right\">" + label + "</div></td><td width=\"99%\"><div align=\"left\">" + cell +
               "</div></td></tr>";
    };
    return "<table width=\"99%\" border=\"0\">" +
           row("From:", "<a href=\"mailto:ann@example.org\">Ann &lt;A&gt;</a>") +
           row("To:", "<a href=\"mailto:bob@example.org\">Bob</a>;<a href=\"mailto:carl@example.org\">carl@example.org</a>") +
           row("CC:", "<a href=\"mailto:dee@example.org\">dee@example.org</a>") +
           row("Subject:", QString::fromUtf8("Caf\xC3\xA9 &amp; co")) + row("Date:", when) + "</table>" +
           QString::fromUtf8("<p>Body \xC3\xA9</p>\r\n<p>two</p>");
}

}  // namespace

TEST(DropTarget, TheFirstFormatThatGivesANoteWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> formats;
        bool read;
        QString html, title, baseUrl;
    };
    // With the 140-byte header, StartFragment is 140 + 32 = 172, EndFragment 172 + 9 = 181 and
    // EndHTML 181 + 32 = 213.
    const QByteArray fragment = ClipHtml("<html><body><!--StartFragment-->", "<b>Hi</b>", "<!--EndFragment--></body></html>");
    // Data with zero bytes inside needs an explicit length, or QByteArray would stop at the first
    // zero: the address is 27 bytes, a zero and 4 of junk, so 32, and the 13 UTF-16 units of the
    // titled address take 26. In the fallback from a mail without HTML, the title still comes from
    // the mail's subject while the HTML and base address come from the HTML format.
    const std::vector<Case> cases = {
        {"a mail message before everything else",
         {{"message/rfc822", kMailWithHtml}, {Win("HTML Format"), fragment}, {"text/plain", "t"}},
         true, MailTable(), QString::fromUtf8("Caf\xC3\xA9 & co"), ""},
        {"a mail message whose body is its HTML",
         {{"message/rfc822", kMailHeaders + "Content-Type: text/html; charset=utf-8\r\n\r\n<p>Body \xC3\xA9</p>\r\n<p>two</p>"}},
         true, MailTable(), QString::fromUtf8("Caf\xC3\xA9 & co"), ""},
        {"a mail message with an embedded picture",
         {{"message/rfc822", kMailHeaders + "Content-Type: multipart/related; boundary=r\r\n\r\n"
                                            "--r\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>Body \xC3\xA9</p>\r\n<p>two</p>\r\n"
                                            "--r\r\nContent-Type: image/png\r\n\r\nPNG\r\n--r--\r\n"}},
         true, MailTable(), QString::fromUtf8("Caf\xC3\xA9 & co"), ""},
        {"the platform's name of the mail format",
         {{Win("Internet Message (rfc822/rfc1522)"), kMailWithHtml}}, true, MailTable(), QString::fromUtf8("Caf\xC3\xA9 & co"), ""},
        {"a mail message without HTML falls back to the HTML format",
         {{"message/rfc822", kMailPlainOnly}, {Win("HTML Format"), fragment}, {"text/plain", "t"}},
         true, "<b>Hi</b>", "plain", "http://example.org/page"},
        {"plain HTML of the desktop is read whole",
         {{"text/html", "<p>a</p>"}, {"text/plain", "a"}}, true, "<p>a</p>", "", ""},
        {"plain HTML in UTF-16 with a byte-order mark",
         {{"text/html", QByteArray("\xFF\xFE<\0p\0>\0\xE9\0", 10)}}, true, QString::fromUtf8("<p>\xC3\xA9"), "", ""},
        {"an address named by its shortcut",
         {{Win("UniformResourceLocator"), QByteArray("http://example.org/?a=1&b=2\0junk", 32)},
          {Win("FileGroupDescriptor"), Descriptor("Example Site.url")}, {"text/plain", "x"}},
         true, "<A HREF=\"http://example.org/?a=1&amp;b=2\">Example Site</A>", "", ""},
        {"an address with its title",
         {{"text/x-moz-url", QByteArray("h\0t\0t\0p\0:\0/\0/\0e\0/\0\n\0<\0T\0>\0", 26)}},
         true, "<A HREF=\"http://e/\">&lt;T&gt;</A>", "", ""},
        {"the first address of a list, named by itself",
         {{"text/uri-list", "# comment\r\nhttp://example.org/x\r\nhttp://example.org/y\r\n"}},
         true, "<A HREF=\"http://example.org/x\">http://example.org/x</A>", "", ""},
        {"plain text with markup characters",
         {{"text/plain", "a<b & c>d\r\nline2"}}, true, "a&lt;b &amp; c&gt;d<BR>line2", "", ""},
        {"reversed HTML offsets select nothing: the text is taken",
         {{Win("HTML Format"), "StartFragment:40\r\nEndFragment:10\r\n<b>x</b>"}, {"text/plain", "x"}},
         true, "x", "", ""},
        {"rich text, pictures and a descriptor alone are refused",
         {{"text/rtf", "{\\rtf1 x}"}, {"image/png", "PNG"}, {Win("FileGroupDescriptor"), Descriptor("a.url")}},
         false, "", "", ""},
        {"an empty text gives no note", {{"text/plain", ""}}, false, "", "", ""},
    };
    // One target serves all cases, so HTML, a title or a base address left over from an earlier
    // drop would show up as a failure in a later one.
    TJotbandDropTarget target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        for (const auto& [format, bytes] : c.formats) data.setData(format, bytes);
        EXPECT_EQ(target.GetDataFromDataObject(&data), c.read);
        EXPECT_EQ(target.HTML, c.html);
        EXPECT_EQ(target.Title, c.title);
        EXPECT_EQ(target.BaseURL, c.baseUrl);
        EXPECT_TRUE(target.CharSet.isEmpty());
        // The second condition matters for the empty text: its format counts as valid although
        // reading it gives no note.
        EXPECT_EQ(target.HasValidFormats(&data), c.read || c.formats.front().first == "text/plain");
    }
    EXPECT_FALSE(target.GetDataFromDataObject(nullptr));
    EXPECT_FALSE(target.HasData);
}

TEST(DropTarget, HtmlFormatOffsetsAreCheckedAgainstTheData) {
    struct Case {
        const char* name;
        QByteArray data;
        QString selection, baseUrl;
    };
    // The literal offsets are counted by hand and must change with the text. StartHTML:26 and
    // EndHTML:34 with their line breaks take 14 + 12 = 26 bytes, and <p>a</p> adds 8 to reach 34.
    // Likewise 18 + 20 = 38 is where <b>to the end</b> begins. Offsets count bytes, not letters: é
    // takes two. A letter cut in half becomes the replacement character U+FFFD.
    const std::vector<Case> cases = {
        {"the fragment and its source",
         ClipHtml("<html><!--StartFragment-->", "<i>caf\xC3\xA9</i>", "<!--EndFragment--></html>", "http://e.org/\xC3\xA9"),
         QString::fromUtf8("<i>caf\xC3\xA9</i>"), QString::fromUtf8("http://e.org/\xC3\xA9")},
        {"without fragment markers: the HTML between StartHTML and EndHTML",
         "StartHTML:26\r\nEndHTML:34\r\n<p>a</p>tail", "<p>a</p>", ""},
        {"no markers: all of it", "<p>all</p>", "<p>all</p>", ""},
        {"an end past the data is the end of the data",
         "StartFragment:38\r\nEndFragment:999999\r\n<b>to the end</b>", "<b>to the end</b>", ""},
        {"digits beyond any size", "StartFragment:99999999999999999999999\r\nEndFragment:99999999999999999999999999\r\n<b>", "", ""},
        {"a start past the data selects nothing", "StartFragment:500\r\nEndFragment:600\r\n<b>x</b>", "", ""},
        {"reversed offsets select nothing", "StartFragment:30\r\nEndFragment:3\r\n<b>x</b>", "", ""},
        {"offsets without digits count 0", "StartFragment:x\r\nEndFragment:y\r\n", "", ""},
        {"a fragment without < is text", ClipHtml("", "line1\r\nline2", ""), "line1<BR>line2", "http://example.org/page"},
        {"a fragment cut inside a UTF-8 letter",
         ClipHtml("", "<b>caf\xC3", ""), QString::fromUtf8("<b>caf\xEF\xBF\xBD"), "http://example.org/page"},
        {"a SourceURL at the very end", "StartHTML:0\r\nEndHTML:0\r\nSourceURL:http://x", "", "http://x"},
    };
    TJotbandDropTarget target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(target.GetHTMLSelection(c.data), c.selection);
        // GetHTMLSelection also sets BaseURL, and has to empty it when the data names no source,
        // as the second case shows after the first has set one.
        EXPECT_EQ(target.BaseURL, c.baseUrl);
    }
}

TEST(DropTarget, ShortcutNamesLoseTheirExtension) {
    struct Case {
        const char* name;
        QByteArray descriptor;
        QString text;
    };
    const QByteArray longName(400, 'n');
    // The blocks built by hand start with zeros, so their file count is 0, and a name is still
    // expected from them. The 60-byte block ends before offset 76, where the name would start; the
    // one with abc ends at 79 without a closing zero.
    const std::vector<Case> cases = {
        {"a shortcut", Descriptor("Example Site.url"), "Example Site"},
        {"any case of the extension", Descriptor("Page.URL"), "Page"},
        {"another extension stays", Descriptor("report.pdf"), "report.pdf"},
        {"an empty name gives the address", Descriptor(""), "http://example.org/"},
        {"a block too short for a name", QByteArray(60, '\0'), "http://example.org/"},
        {"a name without its zero stops at the block's end", QByteArray(76, '\0') + "abc", "abc"},
        {"a name stops after 260 bytes", QByteArray(76, '\0') + longName, QString(260, u'n')},
        {"markup in a name is escaped", Descriptor("<b>x</b>.url"), "&lt;b&gt;x&lt;/b&gt;"},
        {"a name in the old code page", Descriptor("Caf\xE9.url"), QString::fromUtf8("Caf\xC3\xA9")},
    };
    TJotbandDropTarget target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setData(Win("UniformResourceLocator"), "http://example.org/");
        data.setData(Win("FileGroupDescriptor"), c.descriptor);
        // Stops the whole test at the first failing case, since the HTML compared below means
        // nothing without a successful read.
        ASSERT_TRUE(target.GetDataFromDataObject(&data));
        EXPECT_EQ(target.HTML, "<A HREF=\"http://example.org/\">" + c.text + "</A>");
    }
}

TEST(DropTarget, AMailMessageThatCannotBeReadFallsBack) {
    TJotbandDropTarget target;
    // A damaged uuencoded block inside the message.
    QMimeData data;
    // The comma opening the data line announces 12 bytes, which take 16 characters, but only four
    // follow, and ~ lies outside the uuencode alphabet.
    data.setData("message/rfc822", "Subject: x\r\n\r\nbegin 644 a\r\n,:&~~\r\nend\r\n");
    data.setData("text/plain", "fallback");
    EXPECT_TRUE(target.GetDataFromDataObject(&data));
    EXPECT_EQ(target.HTML, "fallback");
    EXPECT_FALSE(target.ProccessRFC822("Subject: x\r\n\r\nbegin 644 a\r\n,:&~~\r\nend\r\n"));
    // The failed call must also clear the "fallback" left by the drop above.
    EXPECT_TRUE(target.HTML.isEmpty());
    // A message whose Date forms no date leaves the cell empty.
    ASSERT_TRUE(target.ProccessRFC822("From: a@b\r\nDate: 31 Feb 2026\r\nContent-Type: text/html\r\n\r\n<p>x</p>"));
    // The Date row stays, with an empty cell, whereas a message without a Cc header gets no CC row
    // at all.
    EXPECT_TRUE(target.HTML.contains(">Date:</div></td><td width=\"99%\"><div align=\"left\"></div></td></tr></table><p>x</p>"));
    EXPECT_FALSE(target.HTML.contains(">CC:<"));
    // Midnight shows the date alone.
    ASSERT_TRUE(target.ProccessRFC822("Date: 1 Jan 2026\r\nContent-Type: text/html\r\n\r\n<p>x</p>"));
    // A date without a time counts as midnight UTC, so what is shown depends on the local zone: at
    // UTC the cell closes right after the date, while at UTC+1 it goes on with a space and
    // 01:00:00.
    EXPECT_TRUE(target.HTML.contains(QDate(2026, 1, 1).startOfDay(Qt::UTC).toLocalTime().time() == QTime(0, 0)
                                         ? "\">01/01/2026</div>"
                                         : "\">01/01/2026 "));
}
