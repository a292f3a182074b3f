// The session report's sections: what each shows of a reply, the escaping
// of every text taken from a reply or a box, and the two kinds of link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "filing/core/FileNames.h"
#include "filing/core/SessionReport.h"
using namespace fbi;

namespace {

// A parsed reply; Parsed(...).Root() is its node for the sections.
struct TParsed {
    // Owns the parsed reply that Root() refers to. In Parsed(...).Root() the owner lives until the
    // end of the whole statement, long enough for the call it is passed to; a node wanted for
    // longer needs a named TParsed.
    std::unique_ptr<TReply> Reply;
    TReplyNode Root() const { return Reply->Root(); }
};
TParsed Parsed(const std::string& Text) {
    auto reply = std::make_unique<TReply>("SubmissionResponse");
    reply->Load(Text);
    return {std::move(reply)};
}

// Puts a line break after each report line, so a search for text without one can match only inside
// a single line and never across two.
std::string Joined(const TReportLines& L) {
    std::string s;
    for (const auto& l : L) s += l + "\n";
    return s;
}

// The file name holds an ampersand and the user's name holds markup, so each section that prints
// them also tests its escaping. The fields are the file, the user, the UTR and the correlation
// identifier.
const TReportContext kContext{"/home/a/Smith & Co.tax", "Mrs Ann <b>Smith</b>", "12345 67890", "C1"};

// 31 January 2002, 10:00:00 UTC.
constexpr std::time_t kTenOClock = 1012471200;

TEST(SessionReportTest, ErrorSectionShowsTheGatewayTableAndTheValidationTableWhenThereIsOne) {
    // The first error has no Location. The second has no number and holds a script element in
    // place of plain text, so missing cells and markup are covered by one reply.
    const std::string gatewayOnly =
        "<GovTalkMessage><GovTalkDetails><GovTalkErrors>"
        "<Error><RaisedBy>IR</RaisedBy><Number>1033</Number><Type>fatal</Type><Text>Bad &lt;b&gt; &amp; worse</Text></Error>"
        "<Error><Text><script>alert(1)</script></Text><Location>Header</Location></Error>"
        "</GovTalkErrors></GovTalkDetails></GovTalkMessage>";
    TReportLines lines;
    AddErrorSection(lines, kContext, "2002-01-31T10:00:00", Parsed(gatewayOnly).Root());
    const std::string page = Joined(lines);
    EXPECT_NE(page.find("User           : Mrs Ann &lt;b&gt;Smith&lt;/b&gt; UTR: 12345 67890<BR>"), std::string::npos);
    EXPECT_NE(page.find("File           : /home/a/Smith &amp; Co.tax<BR>"), std::string::npos);
    EXPECT_NE(page.find("Number of gateway errors: 2<BR>"), std::string::npos);
    // The reply's text as it reads, escaped once for the page; no markup of its own.
    EXPECT_NE(page.find("Bad &lt;b&gt; &amp; worse</FONT></TD>"), std::string::npos) << page;
    // The element must not reach the page as a tag, whichever error field it came in.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    // The search depends on case: the page writes its own bold text with a capital <B>, so a small
    // <b> could only have come from the reply or the user's name.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // A missing Location is a blank cell; the first error has none.
    EXPECT_NE(page.find("<TD VALIGN=TOP><FONT SIZE=\"-1\" FACE=\"Verdana,Tahoma,Arial,Helvetica\">&nbsp;</FONT></TD>"),
              std::string::npos);
    // This reply has no ErrorResponse, so the second table must be left out with its heading, not
    // shown empty.
    EXPECT_EQ(page.find("FILING BY INTERNET ERROR MESSAGES"), std::string::npos);
    EXPECT_EQ(lines.back(), "</FONT>");

    const std::string both =
        "<GovTalkMessage><GovTalkDetails><GovTalkErrors><Error><Number>1</Number></Error></GovTalkErrors>"
        "</GovTalkDetails><Body><ErrorResponse><Error><Text>Box 3.1</Text><ErrorBoxNumber>3.1</ErrorBoxNumber></Error>"
        "<Error><Text>Box 9</Text></Error><Other></Other></ErrorResponse></Body></GovTalkMessage>";
    // The sections append to the lines they are given. Without clearing, the first report would
    // still be there and the searches could find its text.
    lines.clear();
    AddErrorSection(lines, kContext, "t", Parsed(both).Root());
    const std::string two = Joined(lines);
    const size_t gateway = two.find("GOVERNMENT GATEWAY ERROR MESSAGES");
    // Two and not three: the Other element inside ErrorResponse is not an Error and is not
    // counted.
    const size_t count = two.find("Number of Inland Revenue validation errors: 2<BR>");
    const size_t ir = two.find("FILING BY INTERNET ERROR MESSAGES");
    ASSERT_NE(ir, std::string::npos);
    // Checks the order on the page: gateway table, count, validation table. A heading that is
    // missing gives npos, the largest value, so the comparison fails in that case too.
    EXPECT_LT(gateway, count);
    EXPECT_LT(count, ir);
    for (const char* title : {"Schedule ref.", "Schedule occurrence", "Box number", "Go to box"})
        EXPECT_NE(two.find(std::string("<B>") + title + "</B>"), std::string::npos) << title;
}

TEST(SessionReportTest, ListSectionLinksEachRecordAndAnEmptyListSaysNothingIsStored) {
    TReportLines lines;
    // Three children, but only two are StatusRecord elements. The identifier of the last decodes
    // to B"><x, which would close the attribute and the tag if it were written as it stands.
    AddListSection(lines, kContext, "31/01/2002 10:00:00",
                   Parsed("<m><StatusReport><StatusRecord><CorrelationID>A1</CorrelationID><Status>OK</Status>"
                          "<Timestamp>t1</Timestamp></StatusRecord><Other><CorrelationID>X</CorrelationID></Other>"
                          "<StatusRecord><CorrelationID>B\"&gt;&lt;x</CorrelationID></StatusRecord></StatusReport></m>")
                       .Root());
    const std::string page = Joined(lines);
    EXPECT_NE(page.find("<A HREF=\"poll|A1\"><B>View</B></A>"), std::string::npos);
    EXPECT_NE(page.find("<A HREF=\"delete|A1\"><B>Remove</B></A>"), std::string::npos);
    // An identifier can never leave its quotes.
    EXPECT_NE(page.find("<A HREF=\"poll|B%22%3E%3Cx\">"), std::string::npos) << page;
    EXPECT_EQ(page.find("poll|X"), std::string::npos);
    // Each record puts its poll link on one line, so counting those lines counts the rows.
    auto rows = [](const TReportLines& L) {
        return std::count_if(L.begin(), L.end(), [](const std::string& l) { return l.find("<A HREF=\"poll|") != std::string::npos; });
    };
    EXPECT_EQ(rows(lines), 2);

    auto headings = [](const TReportLines& L) {
        // Headings are recognised by a line that begins with the tag, five for one table.
        return std::count_if(L.begin(), L.end(), [](const std::string& l) { return l.rfind("<TH ", 0) == 0; });
    };
    EXPECT_EQ(headings(lines), 5);

    // An empty list (records of other names do not count) is said in words,
    // with no table of headings alone.
    for (const char* empty : {"<m><StatusReport></StatusReport></m>", "<m><StatusReport><Other/></StatusReport></m>"}) {
        lines.clear();
        AddListSection(lines, kContext, "now", Parsed(empty).Root());
        const std::string said = Joined(lines);
        EXPECT_EQ(headings(lines), 0) << said;
        EXPECT_EQ(said.find("<TABLE"), std::string::npos) << said;
        EXPECT_NE(said.find("No submissions are stored on the Government Gateway for this user"), std::string::npos);
        EXPECT_NE(said.find("User: Mrs Ann &lt;b&gt;Smith&lt;/b&gt;"), std::string::npos);
        EXPECT_EQ(lines.back(), "</FONT>");
    }
}

TEST(SessionReportTest, OnlyPollAndDeleteLinksAreTaken) {
    // Covers both sides of the rule. The kind must stand at the very start and in small letters,
    // so "javascript:poll|x" and "POLL|A1" are refused, while an empty identifier is still
    // accepted. In "delete|A%7CB" the first bar separates and the encoded one belongs to the
    // identifier, giving "A|B".
    const struct {
        const char* Href;
        bool Taken;
        const char* Kind;
        const char* Id;
    } rows[] = {
        {"poll|A1", true, "poll", "A1"},
        {"delete|B%22%3E%3Cx", true, "delete", "B\"><x"},
        {"poll%7CA1", true, "poll", "A1"},            // the bar as a viewer may hand it back
        {"delete|A%7CB", true, "delete", "A|B"},
        {"poll|", true, "poll", ""},
        {"POLL|A1", false, "", ""},
        {"https://elsewhere.example/", false, "", ""},
        {"javascript:poll|x", false, "", ""},
        {"file:///etc/passwd", false, "", ""},
    };
    for (const auto& row : rows) {
        std::string kind, id;
        EXPECT_EQ(ParseReportLink(row.Href, kind, id), row.Taken) << row.Href;
        // For a refused link only the result counts; what is left in kind and id is not promised.
        if (row.Taken) {
            EXPECT_EQ(kind, row.Kind) << row.Href;
            EXPECT_EQ(id, row.Id) << row.Href;
        }
    }
}

// The gateway's times: UTC by "Z" or by default, at an offset, with
// fractions of a second; anything else as it came.
TEST(SessionReportTest, GatewayTimesAreWrittenAsThePaneWritesEveryTime) {
    struct TCase {
        const char* Text;
        std::time_t Utc;   // -1: not a time
    };
    // The offset is taken away to reach UTC: 11:30 at +01:30 and 08:00 at -0200 are both 10:00,
    // with or without the colon. 31 July is 181 days after 31 January. 29 February is accepted in
    // 2000, a leap year, and refused in 2002. Text after a valid time makes the whole value no
    // time.
    const TCase cases[] = {
        {"2002-01-31T10:00:00", kTenOClock},
        {"2002-01-31T10:00:00Z", kTenOClock},
        {"2002-01-31T10:00:00.123Z", kTenOClock},
        {"2002-01-31T11:30:00+01:30", kTenOClock},
        {"2002-01-31T08:00:00-0200", kTenOClock},
        {"2002-07-31T10:00:00Z", kTenOClock + 181 * 86400},
        {"", -1},
        {"t1", -1},
        {"2002-13-31T10:00:00Z", -1},
        {"2002-02-29T10:00:00Z", -1},
        {"2002-04-31T10:00:00Z", -1},
        {"2000-02-29T10:00:00Z", 951818400},
        {"2002-01-31T10:00:00 and more", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // A text that is not a time must come back unchanged. The others are compared through
        // DateTimeToStr, so this loop gives the same result in whatever zone the test runs.
        EXPECT_EQ(GatewayTimeToStr(c.Text), c.Utc < 0 ? std::string(c.Text) : DateTimeToStr(c.Utc));
    }
    // Whatever the zone the program runs in.
    const char* zone = std::getenv("TZ");
    // Copied before the variable is changed, since setenv may invalidate the text that getenv
    // returned. The pointer is used afterwards only to tell whether TZ was set at all.
    const std::string saved = zone ? zone : "";
    setenv("TZ", "GMT0BST,M3.5.0/1,M10.5.0", 1);   // the UK's rule, needing no zone files
    // Makes the C library take up the new zone before any time is converted.
    tzset();
    // The rule puts July one hour ahead of UTC and January level with it, so 10:00 becomes 11:00
    // in the first check and stays 10:00 in the second.
    EXPECT_EQ(GatewayTimeToStr("2002-07-31T10:00:00Z"), "31/07/2002 11:00:00");
    EXPECT_EQ(GatewayTimeToStr("2002-01-31T10:00:00Z"), "31/01/2002 10:00:00");
    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Needed after restoring the variable as well, or later tests in this process could still run
    // on the UK rule.
    tzset();
    // The list's rows too.
    TReportLines lines;
    AddListSection(lines, kContext, DateTimeToStr(kTenOClock),
                   Parsed("<m><StatusReport><StatusRecord><CorrelationID>A1</CorrelationID>"
                          "<Timestamp>2002-01-31T10:00:00Z</Timestamp></StatusRecord></StatusReport></m>")
                       .Root());
    // The section is also given this same time as its own date. The closing tags in the search
    // make sure that the match is the record's cell.
    EXPECT_NE(Joined(lines).find(">" + DateTimeToStr(kTenOClock) + "</FONT></TD>"), std::string::npos) << Joined(lines);
}

TEST(SessionReportTest, ResponseAndReceiptSectionsAndThePage) {
    TReportLines lines;
    AddFilingResponse(lines, kContext, "2002-01-31T10:00:00");
    AddFilingReceipt(lines, kContext, "2002-01-31T10:05:00");
    // Both sections are added to one list, and the fixed positions below depend on this total. A
    // line added to either section shifts those that follow it.
    ASSERT_EQ(lines.size(), 20u);
    // The gateway's time as the program writes every time: local, day first.
    EXPECT_EQ(lines[4], "Date         : " + DateTimeToStr(kTenOClock) + "<BR>");
    EXPECT_EQ(lines[7], "CorrelationID: C1");
    EXPECT_EQ(lines[13], "<H3>Brenmor 2002 - Inland Revenue Internet Filing Receipt</H3>");
    EXPECT_EQ(lines[17], "User: Mrs Ann &lt;b&gt;Smith&lt;/b&gt;");
    EXPECT_EQ(lines.back(), "A successful receipt was received and the transaction has been completed.");
    const std::string page = SessionReportPage(lines);
    // The 14 characters are the opening tags with CR LF between them; the 18 at the end are the
    // closing tags, each followed by CR LF.
    EXPECT_EQ(page.substr(0, 14), "<HTML>\r\n<BODY>");
    EXPECT_EQ(page.substr(page.size() - 18), "</BODY>\r\n</HTML>\r\n");
}

TEST(SessionReportTest, ReplyTextsDecodeTheirReferences) {
    // Decimal 65 gives A and hexadecimal 42 gives B. A name that is not known and an ampersand
    // standing alone are kept as they came, so no text is lost.
    EXPECT_EQ(ReplyText("a &amp; b &lt;c&gt; &quot;&apos; &#65;&#x42; &bogus; &"), "a & b <c> \"' AB &bogus; &");
    // The result is Windows-1252: the two bytes C3 A9 become E9, and reference 163 becomes A3. The
    // literal is split because the 5 would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(ReplyText("Caf\xC3\xA9 &#163;5"), "Caf\xE9 \xA3" "5");
}

// An error text held in CDATA or holding markup is shown whole as the reply
// wrote it (the text after the last inner element too), escaped for the
// page, never as an empty cell.
TEST(SessionReportTest, ErrorTextInCharacterDataOrHoldingMarkupIsShownEscaped) {
    // Three forms of text: character data, markup ending in an empty element, and markup followed
    // by more text.
    const std::string reply =
        "<GovTalkMessage><GovTalkErrors>"
        "<Error><Text><![CDATA[Value <1> & more]]></Text><Number>1</Number></Error>"
        "<Error><Text>Box <b class=\"x\">3.1</b> is &lt;wrong&gt;<br/></Text><Number>2</Number></Error>"
        "<Error><Text>Plain with <i>markup</i> inside</Text><Number>3</Number></Error>"
        "</GovTalkErrors></GovTalkMessage>";
    TReportLines lines;
    AddErrorSection(lines, kContext, "t", Parsed(reply).Root());
    const std::string page = Joined(lines);
    EXPECT_NE(page.find(">Value &lt;1&gt; &amp; more</FONT></TD>"), std::string::npos) << page;
    // The inner tags appear as the reply wrote them, quotes and the self-closing form included.
    // The reference &lt; is decoded and escaped once; doing it twice would show &amp;lt; on the
    // page.
    EXPECT_NE(page.find(">Box &lt;b class=&quot;x&quot;&gt;3.1&lt;/b&gt; is &lt;wrong&gt;&lt;br/&gt;</FONT></TD>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(">Plain with &lt;i&gt;markup&lt;/i&gt; inside</FONT></TD>"), std::string::npos) << page;
}

// Rows beyond the limit are counted, not shown; the report says so.
TEST(SessionReportTest, AHugeListShowsItsFirstRowsAndCountsTheRest) {
    std::string reply = "<m><StatusReport>";
    // Built from the constant so that the list always goes 1,234 rows past the limit. The sentence
    // expected below has its numbers written out, 500 + 1,234 = 1,734, and must be changed if the
    // limit is.
    const size_t records = kListRowLimit + 1234;
    for (size_t i = 0; i < records; ++i)
        reply += "<StatusRecord><CorrelationID>ID" + std::to_string(i) + "</CorrelationID></StatusRecord>";
    reply += "</StatusReport></m>";
    TReportLines lines;
    AddListSection(lines, kContext, "now", Parsed(reply).Root());
    const std::string page = Joined(lines);
    // Numbering starts at 0, so the last row shown is the limit less one and the limit itself is
    // the first left out. The closing quote ties the match to the whole identifier.
    EXPECT_NE(page.find("poll|ID" + std::to_string(kListRowLimit - 1) + "\""), std::string::npos);
    EXPECT_EQ(page.find("poll|ID" + std::to_string(kListRowLimit) + "\""), std::string::npos);
    EXPECT_NE(page.find("1,734 submissions are listed; the first 500 are shown and the other 1,234 are counted only"),
              std::string::npos)
        << lines.back();
}

// Replies are read in the encoding their first bytes show or their
// declaration names; the text handed on is UTF-8.
TEST(SessionReportTest, RepliesAreDecodedByTheirDeclaredOrDetectedEncoding) {
    auto utf16 = [](const std::string& Ascii, bool Big, bool Mark) {
        std::string out = Mark ? (Big ? "\xFE\xFF" : "\xFF\xFE") : "";
        // Gives each character two bytes, the zero first for big-endian and last for
        // little-endian. This works for ASCII only. The strings are built from lists of characters
        // because a literal would end at the zero.
        for (char c : Ascii) out += Big ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    const std::string body = "<?xml version=\"1.0\"?><Qualifier>error</Qualifier>";
    // A declared name is left in the decoded text although the bytes are now UTF-8, while a
    // leading byte order mark is removed. Byte 80 shows that windows-1252 is not treated as
    // ISO-8859-1: it becomes the euro sign, E2 82 AC.
    const struct {
        const char* What;
        std::string Bytes;
        bool Ok;
        std::string Utf8;   // the start of the decoded text
    } rows[] = {
        {"ISO-8859-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><T>\xA3" "100</T>", true,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><T>\xC2\xA3" "100</T>"},
        {"windows-1252 declared", "<?xml version='1.0' encoding = 'windows-1252'?><T>\x80</T>", true,
         "<?xml version='1.0' encoding = 'windows-1252'?><T>\xE2\x82\xAC</T>"},
        {"UTF-16 little-endian with its mark", utf16(body, false, true), true, body},
        {"UTF-16 big-endian without a mark", utf16(body, true, false), true, body},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + body, true, body},
        {"no declaration", "<T>\xC2\xA3</T>", true, "<T>\xC2\xA3</T>"},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-nothing\"?><T/>", false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        std::string utf8, problem;
        EXPECT_EQ(DecodeReply(row.Bytes, utf8, problem), row.Ok) << problem;
        if (row.Ok) {
            EXPECT_EQ(utf8, row.Utf8);
        } else {
            // The message must name the encoding that was refused, so the user can see what the
            // reply asked for.
            EXPECT_NE(problem.find("x-nothing"), std::string::npos) << problem;
        }
    }
    // An over-long form never passes for the character it mimics.
    EXPECT_EQ(ReplyText("a\xC0\xBC" "b"), "a??b");
}

}  // namespace
