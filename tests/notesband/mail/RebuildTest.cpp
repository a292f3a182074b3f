// Rebuilding a mail message into mixed, related and alternative containers:
// the shape it is given, and that the body written from it reads back with
// the same texts and attachments.
#include "notesband/mail/MailMessage2000.h"

#include <algorithm>

using namespace jotband;

namespace {

// The text is taken by value, so the replace works on a copy and the shared constants stay as
// written. Input must use bare newlines: a "\r\n" already in it would come out as "\r\r\n".
QByteArray Crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

// "multipart/mixed[text/plain,application/pdf]"
QByteArray Shape(const TMailPart& p) {
    QByteArray out = p.GetContentType();
    // A container left without parts prints just its type, with no brackets, and so looks the same
    // as a leaf here.
    if (p.SubParts.empty()) return out;
    out += '[';
    // Recursion gives nested containers their own brackets, in part order: a mixed part holding an
    // alternative one prints as "multipart/mixed[multipart/alternative[text/plain,text/html]]".
    for (size_t i = 0; i < p.SubParts.size(); ++i) out += (i ? "," : "") + Shape(*p.SubParts[i]);
    return out + ']';
}

// Every container's boundary is new and names its kind; its parts carry it.
void ExpectBoundaries(const TMailPart& p) {
    // A leaf has no boundary of its own to check; the one it carries was compared by its
    // container's loop before the call.
    if (p.SubParts.empty()) return;
    const QByteArray type = p.GetContentType(), boundary = p.GetBoundary();
    EXPECT_TRUE(boundary.startsWith("boundary")) << boundary.constData();
    // The kind is what follows the slash, so "multipart/mixed" needs a boundary ending in
    // "_mixed".
    EXPECT_TRUE(boundary.endsWith("_" + type.mid(type.indexOf('/') + 1))) << boundary.constData();
    for (const auto& sub : p.SubParts) {
        // For a nested container, the Boundary field holds the one that separates it from its
        // siblings, while GetBoundary gives the one between its own parts.
        EXPECT_EQ(sub->Boundary, boundary);
        // Parent is a raw pointer, so a part moved under a new container must have it updated;
        // this catches one still pointing at the old parent.
        EXPECT_EQ(sub->Parent, &p);
        ExpectBoundaries(*sub);
    }
}

// "type name disposition filename [content-id]: decoded body", sorted (a
// rebuild puts embedded parts before the other attachments).
QByteArrayList Attachments(const TMailMessage2000& m) {
    QByteArrayList out;
    // The name is listed from both headers, so a mismatch between Content-Type and
    // Content-Disposition shows. Only embedded parts add their Content-ID.
    for (const TMailPart* a : m.Attachments)
        out.append(a->GetContentType() + ' ' + a->GetHeaderParam("Content-Type", "name") + ' ' +
                   a->GetHeader("Content-Disposition") + ' ' + a->GetHeaderParam("Content-Disposition", "filename") +
                   (a->Embedded ? ' ' + a->GetHeader("Content-ID") : QByteArray()) + ": " + a->DecodedBody);
    // Expected lists in the cases must therefore be in byte order too, "application/..." before
    // "image/...".
    std::sort(out.begin(), out.end());
    return out;
}

// The first CRLF ends the last header line and the second makes the empty line before the body.
// RawBody is taken as it stands, so EncodeBody has to run after a rebuild and before this.
QByteArray Written(const TMailMessage2000& m) { return m.HeaderLines.join("\r\n") + "\r\n\r\n" + m.RawBody; }

const QByteArray kPlain = "Content-Type: text/plain; charset=\"utf-8\"\n\nHello\n";
const QByteArray kAlternative =
    "Content-Type: multipart/alternative; boundary=a\n\n--a\nContent-Type: text/plain\n\nHi\n"
    "--a\nContent-Type: text/html\n\n<p>Hi</p>\n--a--\n";

}  // namespace

TEST(MailRebuild, ShapesAndReadsBack) {
    struct Case {
        const char* name;
        QByteArray text;
        // 0 lets the content decide the containers; 2, 3 and 4 force one even around a single
        // text.
        int mode;
        QByteArray shape, plain, html;
        QByteArrayList attachments;
    };
    // A picture without a name is expected as "file_0.png", also when a named part precedes it:
    // the number is not the part's position. An embedded one without a Content-ID gets that same
    // name as its ID.
    const std::vector<Case> cases = {
        {"a plain message stays one part", kPlain, 0, "text/plain", "Hello", "", {}},
        {"an HTML and a plain text", kAlternative, 0, "multipart/alternative[text/plain,text/html]", "Hi", "<p>Hi</p>",
         {}},
        {"a text and two attachments, one unnamed and one untyped",
         "Content-Type: multipart/mixed; boundary=m\n\n--m\nContent-Type: text/plain\n\nSee\n"
         "--m\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n\nUE5H\n"
         "--m\nContent-Disposition: attachment; filename=\"notes.dat\"\n\nraw\n--m--\n",
         0,
         "multipart/mixed[text/plain,image/png,application/octet-stream]",
         "See",
         "",
         {"application/octet-stream notes.dat attachment notes.dat: raw",
          "image/png file_0.png attachment file_0.png: PNG"}},
        {"an HTML text with an embedded picture, one without a Content-ID",
         "Content-Type: multipart/related; boundary=r\n\n--r\nContent-Type: text/html\n\n<img src=cid:x>\n"
         "--r\nContent-Type: image/gif; name=a.gif\nContent-ID: <x>\n\nGIF\n"
         "--r\nContent-Type: image/png\n\nPNG\n--r--\n",
         0,
         "multipart/related[text/html,image/gif,image/png]",
         "",
         "<img src=cid:x>",
         {"image/gif a.gif inline a.gif <x>: GIF", "image/png file_0.png inline file_0.png <file_0.png>: PNG"}},
        {"texts, a picture and a file need all three containers",
         "Content-Type: multipart/mixed; boundary=m\n\n--m\nContent-Type: application/pdf; name=a.pdf\n\n%PDF\n"
         "--m\nContent-Type: multipart/related; boundary=r\n\n"
         "--r\nContent-Type: multipart/alternative; boundary=a\n\n--a\nContent-Type: text/plain\n\nHi\n"
         "--a\nContent-Type: text/html\n\n<p>Hi</p>\n--a--\n"
         "--r\nContent-Type: image/png; name=p.png\nContent-ID: <p>\n\nPNG\n--r--\n--m--\n",
         0,
         "multipart/mixed[multipart/related[multipart/alternative[text/plain,text/html],image/png],application/pdf]",
         "Hi",
         "<p>Hi</p>",
         {"application/pdf a.pdf attachment a.pdf: %PDF", "image/png p.png inline p.png <p>: PNG"}},
        {"a single attachment becomes the message",
         "Content-Type: multipart/mixed; boundary=m\n\n--m\nContent-Type: application/pdf; name=a.pdf\n\n%PDF\n--m--\n",
         0,
         "application/pdf",
         "",
         "",
         {"application/pdf a.pdf attachment a.pdf: %PDF"}},
        {"a preamble before the first part is not a part",
         "Content-Type: multipart/mixed; boundary=m\n\nThis message is in MIME format.\n"
         "--m\nContent-Type: text/plain\n\nBody\n--m\nContent-Type: application/pdf; name=a.pdf\n\n%PDF\n--m--\n",
         0,
         "multipart/mixed[text/plain,application/pdf]",
         "Body",
         "",
         {"application/pdf a.pdf attachment a.pdf: %PDF"}},
        {"a message that is a picture", "Content-Type: image/png\nContent-Transfer-Encoding: base64\n\nUE5H\n", 0,
         "image/png", "", "", {"image/png file_0.png attachment file_0.png: PNG"}},
        {"a message without a type is plain text", "\nHi\n", 3, "multipart/mixed[text/plain]",
         "Hi", "", {}},
        {"mode 2 forces an alternative container", kPlain, 2, "multipart/alternative[text/plain]", "Hello", "", {}},
        {"mode 3 forces a mixed container", kPlain, 3, "multipart/mixed[text/plain]", "Hello", "", {}},
        {"mode 4 forces a related container", kPlain, 4, "multipart/related[text/plain]", "Hello", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMailMessage2000 m;
        // These two lines join the header block that the case's text begins. The untyped case
        // starts with a newline, which ends the headers at once, leaving it no Content-Type.
        m.SetSource("Subject: s\r\nX-Mailer: other\r\n" + Crlf(c.text));
        // The order a dropped message is read in.
        m.EncodeBody();
        m.RebuildBody(c.mode);
        EXPECT_TRUE(m.NeedEncode);
        EXPECT_FALSE(m.NeedRebuild);
        // The rebuild changed the parts and left NeedEncode set; this call brings the body up to
        // date before Written uses it.
        m.EncodeBody();
        EXPECT_EQ(Shape(m), c.shape);
        ExpectBoundaries(m);
        EXPECT_EQ(m.GetHeader("Mime-Version"), "1.0");
        // The source said "other", so the rebuild must replace an existing header, whereas the
        // subject below has to survive.
        EXPECT_EQ(m.GetHeader("X-Mailer"), "Microsoft Outlook Express 5");
        EXPECT_EQ(m.GetSubject(), "s");
        EXPECT_EQ(m.PlainText.join("\n"), c.plain);
        EXPECT_EQ(m.HTMLText.join("\n"), c.html);
        EXPECT_EQ(Attachments(m), c.attachments);
        // Either pointer may be null, as a message can lack one text or both, and is then skipped.
        for (const TMailPart* text : {m.TextPlainPart, m.TextHTMLPart})
            if (text) {
                EXPECT_EQ(text->GetHeader("Content-Disposition"), "inline");
                EXPECT_EQ(text->GetHeader("Content-Transfer-Encoding"), "quoted-printable");
            }

        // A fresh object sees only the written bytes, so nothing can pass through state left in
        // the first one.
        TMailMessage2000 again;
        again.SetSource(Written(m));
        again.FindParts();
        EXPECT_EQ(Shape(again), c.shape);
        // The line lists themselves are compared here, not joined strings, so a different split
        // into lines fails too.
        EXPECT_EQ(again.PlainText, m.PlainText);
        EXPECT_EQ(again.HTMLText, m.HTMLText);
        // Made-up file names and Content-IDs must have been written into the headers to match here
        // again.
        EXPECT_EQ(Attachments(again), c.attachments);
    }
}

TEST(MailRebuild, RunsOnceUnlessAModeIsGiven) {
    TMailMessage2000 m;
    m.SetSource(Crlf(kAlternative));
    // No EncodeBody or FindParts comes first: the rebuild has to work straight from the source.
    m.RebuildBody(0);
    const QByteArray boundary = m.GetBoundary();
    m.RebuildBody(0);
    // A rebuild gives containers new boundaries, so an unchanged one shows that the second call
    // did nothing.
    EXPECT_EQ(m.GetBoundary(), boundary);
    // A mode other than 0 rebuilds even a message already rebuilt.
    m.RebuildBody(3);
    EXPECT_EQ(Shape(m), "multipart/mixed[multipart/alternative[text/plain,text/html]]");
    ExpectBoundaries(m);
    // The message object itself becomes the mixed container, and the alternative one moves down to
    // be its first part; both pointers must follow.
    EXPECT_EQ(m.MixedPart, &m);
    EXPECT_EQ(m.AlternativePart, m.SubParts.front().get());

    // A message without a body keeps its headers and gains nothing.
    TMailMessage2000 empty;
    empty.SetSource("Subject: nothing\r\n\r\n");
    // With nothing after the headers, no empty text part or made-up attachment may appear.
    empty.RebuildBody(0);
    EXPECT_TRUE(empty.SubParts.empty());
    EXPECT_TRUE(empty.Attachments.empty());
    EXPECT_EQ(empty.GetSubject(), "nothing");
}

// Messages whose first header line is not a header (the fuzzer's finds):
// rebuilt, encoded and written out, each reads back with the texts it was
// built with, in every mode.
TEST(MailRebuild, ABadFirstHeaderLineStillReadsBackAsBuilt) {
    // These sources skip Crlf, so their bare newlines and the lone carriage return reach SetSource
    // unchanged.
    for (const QByteArray& source : {QByteArray(" \n\n\r"), QByteArray("-\nContent-Type :text/html\n\n-")}) {
        // This range includes mode 1, which the table of cases above leaves out.
        for (int mode = 0; mode < 5; ++mode) {
            // Hex keeps control characters readable in a failure: the first source shows as
            // "200a0a0d mode 0".
            SCOPED_TRACE(source.toHex().toStdString() + " mode " + std::to_string(mode));
            TMailMessage2000 rebuilt;
            rebuilt.SetSource(source);
            rebuilt.EncodeBody();
            rebuilt.RebuildBody(mode);
            rebuilt.EncodeBody();
            TMailMessage2000 again;
            again.SetSource(Written(rebuilt));
            again.FindParts();
            // Only a text the rebuilt message has must come back; when it has none, whatever the
            // second reading finds is accepted.
            EXPECT_TRUE(rebuilt.PlainText.isEmpty() || again.PlainText == rebuilt.PlainText)
                << rebuilt.PlainText.join("|").toHex().constData() << " / " << again.PlainText.join("|").toHex().constData();
            // The HTML is judged apart from the plain text, so one being empty does not excuse a
            // difference in the other.
            EXPECT_TRUE(rebuilt.HTMLText.isEmpty() || again.HTMLText == rebuilt.HTMLText)
                << rebuilt.HTMLText.join("|").toHex().constData() << " / " << again.HTMLText.join("|").toHex().constData();
        }
    }
}
