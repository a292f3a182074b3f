// The mail message model: header values, body decoding, multipart and
// uuencoded structure, recipients and dates.
#include "notesband/mail/MailMessage2000.h"


using namespace jotband;

namespace {

// A message from header lines and a body, with CR LF line ends.
QByteArray Message(const QByteArray& headers, const QByteArray& body = "body") {
    // Callers write bare LF only: a CR LF passed in would come out as CR CR LF. The headers carry
    // no final line end, because the blank line before the body is added below.
    QByteArray text = headers;
    text.replace("\n", "\r\n");
    QByteArray b = body;
    b.replace("\n", "\r\n");
    return text + "\r\n\r\n" + b;
}

}  // namespace

TEST(MailHeaders, ValuesAreNormalisedCutAndDecoded) {
    struct Case {
        const char* name;
        QByteArray headers, header, param, expected;
    };
    // The character set named in an encoded word is not applied: =E9 under koi8-r comes out as the
    // single byte E9, and the caller gets bytes, not converted text.
    const std::vector<Case> cases = {
        {"a Q word: =E9 is the byte, _ a blank, whatever the set", "Subject: =?koi8-r?Q?caf=E9_ok?=", "Subject", "",
         "caf\xE9 ok"},
        {"a B word", "Subject: =?utf-8?B?w6k=?=", "Subject", "", "\xC3\xA9"},
        {"a word with no letter counts as Q", "Subject: =?x??a=41?=", "Subject", "", "aA"},
        {"blanks between two words stay", "Subject: =?x?Q?a?= =?x?Q?b?=", "Subject", "", "a b"},
        {"an unclosed word stays as written", "Subject: x =?x?Q?abc", "Subject", "", "x =?x?Q?abc"},
        {"lower-case hex digits are not decoded", "Subject: =?x?Q?=e9?=", "Subject", "", "=e9"},
        {"a ; outside quotes ends the value", "Subject: first; second", "Subject", "", "first"},
        {"a ; inside quotes does not", "Subject: \"first; second\"", "Subject", "", "first; second"},
        {"names match in any case", "SUBJECT: hello", "subject", "", "hello"},
        {"a folded line is one value", "Subject: one\n\ttwo\n  three", "Subject", "", "one two three"},
        {"blank runs collapse outside quotes only", "Subject: a    b \"c   d\"", "Subject", "", "a b \"c   d\""},
        {"single quotes around a value go", "X-Tag: 'abc'", "X-Tag", "", "abc"},
        {"content type in lower case", "content-type: TEXT/Html; charset=\"UTF-8\"", "Content-Type", "", "TEXT/Html"},
        {"parameter in quotes", "content-type: text/html;  Charset = \"UTF-8\"", "Content-Type", "charset", "UTF-8"},
        {"parameter names ignore blanks and case", "Content-Type: a/b; bound ary=xyz", "content-type", "BOUNDARY",
         "xyz"},
        {"a missing header is empty", "Subject: x", "From", "", ""},
        {"a missing parameter is empty", "Content-Type: a/b; c=d", "Content-Type", "e", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMailMessage2000 m;
        m.SetSource(Message(c.headers));
        // Only the exact name "Subject" goes through GetSubject. The row with "subject" in small
        // letters is read by GetHeader instead, which is how it tests that names match in any
        // case.
        if (c.header == "Subject") EXPECT_EQ(m.GetSubject(), c.expected);
        else if (c.param.isEmpty()) EXPECT_EQ(m.GetHeader(c.header), c.expected);
        else EXPECT_EQ(m.GetHeaderParam(c.header, c.param), c.expected);
    }
}

TEST(MailHeaders, NamesAreWrittenInTheirUsualCase) {
    TMailMessage2000 m;
    // The blanks after the colon are brought to exactly one: three before 7bit are cut and one is
    // put in before the x. Known names also get their usual capitals, such as ID and MIME-style
    // hyphenated words.
    m.SetSource(Message("content-id: <a@b>\nCONTENT-TRANSFER-ENCODING:   7bit\nx-mailer:x"));
    EXPECT_EQ(m.HeaderLines, QByteArrayList({"Content-ID: <a@b>", "Content-Transfer-Encoding: 7bit", "X-Mailer: x"}));
    // A message that names no content type reports an empty one; no default is filled in.
    EXPECT_EQ(m.GetContentType(), "");
}

// SetHeader changes only the value before the first semicolon, so parameters set earlier outlive
// it. SetHeaderParam replaces a parameter where it stands, or appends it when there is none of
// that name.
TEST(MailHeaders, SetHeaderKeepsParametersAndSetHeaderParamReplacesOrAppends) {
    TMailPart part(nullptr);
    part.SetHeader("Content-Type", "text/plain");
    // Quotes are the caller's business: a value is written as given, so utf-8 keeps its quotes and
    // a.txt gets none.
    part.SetHeaderParam("Content-Type", "charset", "\"utf-8\"");
    part.SetHeaderParam("Content-Type", "name", "a.txt");
    EXPECT_EQ(part.HeaderLines, QByteArrayList{"Content-Type: text/plain; charset=\"utf-8\"; name=a.txt"});
    // The new value is trimmed, and the existing line is found in any case and keeps its own
    // spelling of the name.
    part.SetHeader("content-type", "  text/html ");
    part.SetHeaderParam("Content-Type", "CHARSET", "latin1");
    EXPECT_EQ(part.HeaderLines, QByteArrayList{"Content-Type: text/html; charset=latin1; name=a.txt"});
    EXPECT_TRUE(part.HasHeaderParam("Content-Type", "name"));
    EXPECT_FALSE(part.HasHeaderParam("Content-Type", "boundary"));
    // An empty value removes the whole line, parameters included, rather than leaving a bare name
    // behind.
    part.SetHeader("Content-Type", "");
    EXPECT_FALSE(part.HasHeader("Content-Type"));
}

TEST(MailHeaders, APartWithoutAMessageRefusesToParse) {
    // Headers can be set on a part built with a null pointer, as the test above does, but parsing
    // a source with it throws.
    TMailPart part(nullptr);
    EXPECT_THROW(part.SetSource("Subject: x\r\n\r\n"), std::runtime_error);
}

TEST(MailBody, DecodedByItsTransferEncoding) {
    struct Case {
        const char* name;
        QByteArray encoding, raw, decoded;
    };
    // In the first row =3D gives =, and the = at the line's end joins the next line to it, so a=b
    // and c become a=bc; the plain line end after c stays as CR LF. Base64 is decoded line by
    // line, so the padding after bG8= does not stop IQ== from adding its "!".
    const std::vector<Case> cases = {
        {"quoted-printable with a soft break", "quoted-printable", "a=3Db=\nc\nd", "a=bc\r\nd"},
        {"7bit has its escapes decoded too", "7bit", "x=41y", "xAy"},
        {"lower-case hex stays", "quoted-printable", "=e9=", "=e9"},
        {"an = at the very end goes", "quoted-printable", "abc=", "abc"},
        {"a lone = stays", "quoted-printable", "a = b", "a = b"},
        {"base64 line by line", "base64", "aGVs\n bG8= \nIQ==", "hello!"},
        {"Base64 with a capital is not decoded", "Base64", "aGVsbG8=", "aGVsbG8="},
        {"8bit is taken as it stands", "8bit", "=41", "=41"},
        {"uucode lines", "uucode", ",:&5L;&\\@=V]R;&0*", "hello world\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMailMessage2000 m;
        m.SetSource(Message("Content-Type: text/plain\nContent-Transfer-Encoding: " + c.encoding, c.raw));
        EXPECT_EQ(m.DecodedBody, c.decoded);
    }
    // A uucode body is kept as base64 from then on.
    TMailMessage2000 uu;
    // The header and RawBody change together, so that they still agree: the 12 decoded bytes come
    // back as 16 base64 characters and a line end.
    uu.SetSource(Message("Content-Type: text/plain\nContent-Transfer-Encoding: uucode", ",:&5L;&\\@=V]R;&0*"));
    EXPECT_EQ(uu.GetHeader("Content-Transfer-Encoding"), "base64");
    EXPECT_EQ(uu.RawBody, "aGVsbG8gd29ybGQK\r\n");
}

TEST(MailBody, EncodingsWriteWhatTheDecodersRead) {
    QByteArray data;
    // The counter wraps at 256, so each byte value but CR and LF occurs, the low ones twice. Those
    // two are left out here and added below as a pair, so that no lone CR or LF enters the round
    // trip.
    for (int i = 0; i < 300; ++i)
        if (i % 256 != '\r' && i % 256 != '\n') data += char(i % 256);
    data += "\r\nend = line";
    // A soft break is taken with LF, with LF CR or with CR alone after the =, and nothing of it
    // reaches the result.
    EXPECT_EQ(DecodeQuotedPrintable("ab=\ncd=\n\rx=\r"), "abcdx");
    const QByteArray qp = EncodeQuotedPrintable(data);
    EXPECT_EQ(DecodeQuotedPrintable(qp), data);
    // Splitting at LF leaves the CR on the line, so it counts towards the 76 as well.
    for (const QByteArray& line : qp.split('\n')) EXPECT_LE(line.size(), 76);
    // With true the text is written for a header word: the blank, the underscore and the quotes
    // are escaped too. A plain underscore would be read back there as a blank.
    EXPECT_EQ(EncodeQuotedPrintable("a b_\"c\"=\xE9", true), "a=20b=5F=22c=22=3D=E9");
    const QByteArray b64 = EncodeBase64Lines(data);
    EXPECT_EQ(b64.split('\n').front().size(), 77);  // 76 and the CR
    TMailPart part(nullptr);
    part.DecodedBody = data;
    // Without an encoding the bytes pass to RawBody unchanged and no transfer encoding header is
    // written, while 7bit names itself in the header.
    part.Encode(TEncodingType::etNoEncoding);
    EXPECT_EQ(part.RawBody, data);
    EXPECT_FALSE(part.HasHeader("Content-Transfer-Encoding"));
    part.Encode(TEncodingType::et7Bit);
    EXPECT_EQ(part.GetHeader("Content-Transfer-Encoding"), "7bit");
}

TEST(MailBody, UUDecodingChecksItsCountAndCharacters) {
    // The first character gives the byte count as its code less 32: the comma is 44, so 12 bytes.
    // Four characters then carry three bytes each time, and the 16 that follow hold exactly those
    // 12.
    EXPECT_EQ(UUDecodeLine(",:&5L;&\\@=V]R;&0*"), "hello world\n");
    // The count says 12 bytes, the line holds 3: only those come out.
    EXPECT_EQ(UUDecodeLine(",:&5L"), "hel");
    // A count beyond 45 is cut to the line's own length.
    EXPECT_EQ(UUDecodeLine("_:&5L").size(), 3);
    // The backquote has code 96, and 96 less 32 is 64, whose low six bits are zero, so the line
    // holds no bytes. It is the usual last line before end.
    EXPECT_EQ(UUDecodeLine("`"), "");
    // A character outside the uuencode range, such as ~ with code 126, throws instead of giving
    // wrong bytes.
    EXPECT_THROW(UUDecodeLine(",:&5L~~"), UUCodeError);
    // In a header a damaged word stays as written.
    EXPECT_EQ(DecodeHeaderText("a =?x?U?,:&~?= =?x?U?#:&5L?="), "a =?x?U?,:&~?= hel");
}

TEST(MailStructure, MultipartPartsBetweenBoundaries) {
    const QByteArray alternative = Message(
        "Content-Type: multipart/alternative; boundary=\"b1\"",
        "preamble\n--b1\nContent-Type: text/plain\n\nplain text\n--b1\nContent-Type: text/html; charset=utf-8\n"
        "Content-Transfer-Encoding: quoted-printable\n\n<p>caf=C3=A9</p>\n--b1--\nepilogue\n--b1\n\nnever a part\n");
    // SetSource only splits the message. The text before the first boundary stays in the outer
    // RawBody, and whatever follows the closing boundary is ignored, even another line --b1.
    TMailMessage2000 m;
    m.SetSource(alternative);
    ASSERT_EQ(m.SubParts.size(), 2u);
    EXPECT_EQ(m.RawBody, "preamble\r\n");
    // The line end before a boundary belongs to the boundary, so the part's body ends without one.
    EXPECT_EQ(m.SubParts[0]->RawBody, "plain text");
    // A part's Boundary is the one that sets it off in its parent, not one for parts of its own.
    EXPECT_EQ(m.SubParts[1]->Boundary, "b1");
    // FindParts walks the tree and sorts the parts into texts and attachments. It has to run
    // before those lists are read; the message itself may count as the alternative or mixed part.
    m.FindParts();
    EXPECT_EQ(m.AlternativePart, &m);
    EXPECT_EQ(m.PlainText, QByteArrayList{"plain text"});
    EXPECT_EQ(m.HTMLText, QByteArrayList{"<p>caf\xC3\xA9</p>"});
    EXPECT_TRUE(m.Attachments.empty());

    // Without its closing boundary the last part is lost.
    TMailMessage2000 open;
    open.SetSource(Message("Content-Type: multipart/mixed; boundary=b2",
                           "--b2\nContent-Type: text/plain\n\none\n--b2\nContent-Type: text/html\n\n<b>two</b>\n"));
    // The second part was never closed, so only the first is kept, and its HTML does not show up
    // in HTMLText either.
    ASSERT_EQ(open.SubParts.size(), 1u);
    open.FindParts();
    EXPECT_EQ(open.MixedPart, &open);
    EXPECT_EQ(open.PlainText, QByteArrayList{"one"});
    EXPECT_TRUE(open.HTMLText.isEmpty());
}

TEST(MailStructure, AttachmentsAndEmbeddedParts) {
    TMailMessage2000 m;
    m.SetSource(Message("Content-Type: multipart/mixed; boundary=m",
                        "--m\nContent-Type: multipart/related; boundary=r\n\n"
                        "--r\nContent-Type: text/html\n\n<img src=cid:x>\n"
                        "--r\nContent-Type: image/png\nContent-ID: <x>\n\nPNG\n--r--\n"
                        "--m\nContent-Type: application/pdf; name=a.pdf\n\n%PDF\n--m--\n"));
    m.FindParts();
    EXPECT_EQ(m.MixedPart, &m);
    ASSERT_NE(m.RelatedPart, nullptr);
    EXPECT_EQ(m.HTMLText, QByteArrayList{"<img src=cid:x>"});
    // Attachments follow the order of the tree, through all levels: the image inside the related
    // part comes before the PDF beside it. The image, which has a Content-ID, is marked as
    // embedded.
    ASSERT_EQ(m.Attachments.size(), 2u);
    EXPECT_TRUE(m.Attachments[0]->Embedded);
    EXPECT_EQ(m.Attachments[0]->GetContentType(), "image/png");
    EXPECT_FALSE(m.Attachments[1]->Embedded);
    // The body written again holds every part under its boundary.
    m.EncodeBody();
    EXPECT_TRUE(m.RawBody.startsWith("This is a multipart message in mime format.\r\n\r\n--m\r\n"));
    EXPECT_TRUE(m.RawBody.contains("\r\n--r\r\nContent-Type: image/png\r\nContent-ID: <x>\r\n\r\nPNG"));
    EXPECT_TRUE(m.RawBody.endsWith("\r\n--m--\r\n"));
    // Content-Length is set from the body just written, so it has to follow each change EncodeBody
    // makes to RawBody.
    EXPECT_EQ(m.GetHeader("Content-Length"), QByteArray::number(m.RawBody.size()));
}

TEST(MailStructure, DeepNestingStopsSplitting) {
    QByteArray text = "x";
    // Built from the inside out, so b199 is the outermost. An outer boundary thus has a higher
    // number than those within it and is never the beginning of one of them, as b1 would be of
    // b19.
    for (int i = 0; i < 200; ++i)
        text = "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(i) + "\r\n\r\n--b" +
               QByteArray::number(i) + "\r\n" + text + "\r\n--b" + QByteArray::number(i) + "--\r\n";
    TMailMessage2000 m;
    m.SetSource(text);
    int depth = 0;
    for (const TMailPart* p = &m; !p->SubParts.empty(); p = p->SubParts.front().get()) ++depth;
    // The 200 levels must be at least kMaxDepth; raising the limit beyond that needs a deeper
    // message here.
    EXPECT_EQ(depth, TMailPart::kMaxDepth);
    // Both also have to cope with a tree cut off at the limit, whose last part still holds unsplit
    // multipart text.
    m.FindParts();
    m.EncodeBody();
}

TEST(MailStructure, UUEncodedFilesBecomeAttachments) {
    TMailMessage2000 m;
    m.SetSource(Message("From: a@example.org\nSubject: files",
                        "See the file.\nbegin 644 notes.txt\n,:&5L;&\\@=V]R;&0*\n`\nend\nafter\n"));
    // The source names no content type. Finding a begin line turns the message into
    // multipart/mixed with a new boundary, the text before it into a first part and the file into
    // a second.
    EXPECT_EQ(m.GetContentType(), "multipart/mixed");
    EXPECT_TRUE(m.GetBoundary().startsWith("boundary"));
    ASSERT_EQ(m.SubParts.size(), 2u);
    EXPECT_EQ(m.SubParts[0]->GetContentType(), "text/plain");
    EXPECT_EQ(m.SubParts[0]->GetHeaderParam("Content-Type", "charset"), "iso-8859-1");
    EXPECT_EQ(m.SubParts[0]->DecodedBody, "See the file.\r\n");
    m.FindParts();
    // PlainText drops the final line end that DecodedBody still has.
    EXPECT_EQ(m.PlainText, QByteArrayList{"See the file."});
    ASSERT_EQ(m.Attachments.size(), 1u);
    const TMailPart* file = m.Attachments[0];
    EXPECT_EQ(file->GetHeaderParam("Content-Disposition", "filename"), "notes.txt");
    EXPECT_EQ(file->GetHeaderParam("Content-Type", "name"), "notes.txt");
    // The type comes from the ending of the name on the begin line, not from the content.
    EXPECT_EQ(file->GetContentType(), "text/plain");
    EXPECT_EQ(file->DecodedBody, "hello world\n");
    EXPECT_EQ(file->RawBody, "aGVsbG8gd29ybGQK\r\n");

    TMailMessage2000 broken;
    // A damaged line in a body makes SetSource throw, unlike a damaged word in a header, which is
    // left as written.
    EXPECT_THROW(broken.SetSource(Message("Subject: x", "begin 644 a\n,:&~\nend\n")), UUCodeError);
}

// A uuencoded file named with NULs or other control characters: the name
// is taken as a file name holds it, without them, for its content type and
// its header parameters (a NUL once led the MIME lookup astray and crashed).
TEST(MailStructure, AUUEncodedNameLosesItsControlCharacters) {
    // The length is given because a plain literal would end at the first NUL. It must match the
    // bytes exactly: 9 for the header and blank line, 20 for the begin line, 7 for the data and 5
    // for the end line make 41.
    const QByteArray crashed("To: a\r\n\r\nbegin 644 a\0\0.html\r\n#86)C\r\nend\r\n", 41);
    struct Case {
        QByteArray message, name, type;
    } const cases[] = {
        {crashed, "a.html", "text/html"},
        {Message("Subject: x", QByteArray("begin 644 a\0\0.txt\n#86)C\nend\n", 28)), "a.txt", "text/plain"},
        {Message("Subject: x", QByteArray("begin 644 \x01page\x1f.html\0\0\nend\n", 28)), "page.html", "text/html"},
        {Message("Subject: x", QByteArray("begin 644 \0\0\0\0.txt\0\nend\n", 24)), ".txt", "application/octet-stream"},
        {Message("Subject: x", QByteArray("begin 644 \0\0\x7f\nend\n", 18)), "", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TMailMessage2000 m;
        m.SetSource(c.message);
        // The first part is made even though these bodies start with the begin line and have no
        // text before it.
        ASSERT_EQ(m.SubParts.size(), 2u);  // the text before the file, and the file
        const TMailPart* file = m.SubParts[1].get();
        EXPECT_EQ(file->GetContentType(), c.type);
        EXPECT_EQ(file->GetHeaderParam("Content-Type", "name"), c.name);
        EXPECT_EQ(file->GetHeaderParam("Content-Disposition", "filename"), c.name);
        // The cast keeps bytes above 0x7F from counting as negative where char is signed. DEL,
        // 0x7F, would pass this check; the comparison of the names above is what shows that it was
        // dropped.
        for (const QByteArray& line : file->HeaderLines)
            for (const char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line.toHex().constData();
        m.RebuildBody(3);
        m.EncodeBody();
    }
    EXPECT_EQ(cases[0].message.size(), 41);
}

TEST(MailAddresses, RecipientsAndSender) {
    TMailMessage2000 m;
    m.SetSource(Message("From: \"Smith, Ann\" <ann@example.org>\n"
                        "To: =?utf-8?Q?Z=C3=B6e?= <zoe@example.org>, bob@example.org,\n"
                        "Cc: \"Carl\" <carl@example.org>; dee@example.org (Dee)"));
    EXPECT_EQ(m.GetFromName(), "Smith, Ann");
    EXPECT_EQ(m.GetFromAddress(), "ann@example.org");
    // Addresses are split at commas and semicolons, but not inside quotes, as Smith, Ann shows.
    // The comma at the end of the To line adds no empty third entry.
    ASSERT_EQ(m.To.Count(), 2);
    // The literal is in two pieces because e is a hex digit and would be read as part of the
    // escape \xB6.
    EXPECT_EQ(m.To.Names(0), "Z\xC3\xB6" "e");
    EXPECT_EQ(m.To.Addresses(0), "zoe@example.org");
    EXPECT_EQ(m.To.Names(1), "");
    EXPECT_EQ(m.To.Addresses(1), "bob@example.org");
    ASSERT_EQ(m.Cc.Count(), 2);
    EXPECT_EQ(m.Cc.Names(0), "Carl");
    EXPECT_EQ(m.Cc.Addresses(1), "dee@example.org (Dee)");
    // GetAddress removes the blank before the comment, while the list above keeps it.
    EXPECT_EQ(m.GetAddress("Cc", 1), "dee@example.org(Dee)");
    EXPECT_EQ(m.Bcc.Count(), 0);
    // An index past the end gives an empty string, not an error.
    EXPECT_EQ(m.To.Addresses(7), "");
    // The lists follow a change of the header.
    m.SetHeader("To", "x@example.org");
    EXPECT_EQ(m.To.Count(), 1);
}

TEST(MailDates, ReadAsTheMomentTheyName) {
    struct Case {
        const char* date;
        QDateTime utc;  // invalid: no date
    };
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    // The offset is taken off to get UTC: 17:08 at -0130 is 18:38. Two-digit years fall in either
    // century, 26 as 2026 and 99 as 1999. Hours above 23 run on into the next day, so 30:00 on 1
    // January is 06:00 on the 2nd, but a day the month lacks gives no date.
    const std::vector<Case> cases = {
        {"Mon, 14 Dec 2026 17:08:21 +0000", utc(2026, 12, 14, 17, 8, 21)},
        {"14 Dec 26 17:08 -0130", utc(2026, 12, 14, 18, 38, 0)},
        {"Fri, 1 Jan 99 00:00:00 GMT", utc(1999, 1, 1, 0, 0, 0)},
        {"Tue, 2 Mar 2004 10:00:00 +0100", utc(2004, 3, 2, 9, 0, 0)},
        {"14/12/2026 10:00:00 EST", utc(2026, 12, 14, 10, 0, 0)},
        {"14 Sept 2026 10:00:00 +0000", utc(2026, 1, 14, 10, 0, 0)},
        {"1 Jan 2026 30:00:00 +0000", utc(2026, 1, 2, 6, 0, 0)},
        {"31 Feb 2026 10:00:00 +0000", {}},
        {"1 Jan 2026 10:00:00 +2599", {}},
        {"0 Jan 2026", {}},
        {"Mon, x Dec 2026", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        TMailMessage2000 m;
        m.SetSource(Message(QByteArray("Date: ") + c.date));
        const QDateTime got = m.GetDate();
        EXPECT_EQ(got.isValid(), c.utc.isValid());
        if (c.utc.isValid()) {
            // The result is in local time, so it is compared in UTC to hold in whatever zone the
            // test runs.
            EXPECT_EQ(got.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(got.toUTC(), c.utc);
        }
    }
}

TEST(MailContentTypes, FromTheMimeDatabase) {
    EXPECT_EQ(GetContentTypeOfFile("a.txt"), "text/plain");
    EXPECT_EQ(GetContentTypeOfFile("a.unknownextension"), "application/octet-stream");
    EXPECT_EQ(GetContentTypeOfFile("noextension"), "application/octet-stream");
    EXPECT_EQ(GetExtensionOfContentType("image/png"), ".png");
    EXPECT_EQ(GetExtensionOfContentType("no/such-type"), "");
    // Text a message gives, with NULs and control characters.
    EXPECT_EQ(GetContentTypeOfFile(QString::fromUtf8("a\0\0.html", 8)), "text/html");
    // A name of nothing but NULs is empty once they are removed, and gets the general type.
    EXPECT_EQ(GetContentTypeOfFile(QString::fromUtf8("\0\0\0", 3)), "application/octet-stream");
    // A content type, unlike a file name, is not cleaned first: a trailing NUL or CR makes it
    // unknown.
    EXPECT_EQ(GetExtensionOfContentType(QByteArray("image/png\0\0", 11)), "");
    EXPECT_EQ(GetExtensionOfContentType("image/png\r"), "");
    const QByteArray b = NewBoundary();
    EXPECT_EQ(b.size(), 16);
    EXPECT_TRUE(b.startsWith("boundary"));
    // After the word "boundary" come eight characters, none of them a small letter.
    EXPECT_EQ(b.mid(8).toUpper(), b.mid(8));
}
