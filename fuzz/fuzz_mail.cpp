// The notes add-in's mail message model, as a dropped message reaches it:
// any bytes parse (or raise the uuencode error), the parts are found, the
// body is written again, and the header readers answer. A rebuilt message,
// written out, reads back with its texts. What the encoders write, the
// decoders read back unchanged; a uuencoded line never gives more than 45
// bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "notesband/mail/MailMessage2000.h"

using namespace jotband;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMailMessage2000 message;
    try {
        message.SetSource(bytes);
    } catch (const UUCodeError&) {
        return 0;
    }
    message.FindParts();
    // A text part's lines stop at its first zero byte, so a part may give none.
    Require(message.HTMLText.isEmpty() || message.TextHTMLPart, "HTML text without its part");
    Require(message.PlainText.isEmpty() || message.TextPlainPart, "plain text without its part");
    for (const TMailRecipients* list : {&message.To, &message.Cc, &message.Bcc})
        for (int i = 0; i < list->Count(); ++i) Require(!list->Addresses(i).isEmpty(), "a recipient without an address");
    try {
        (void)message.GetSubject();
        (void)message.GetFromName();
    } catch (const UUCodeError&) {
    }
    (void)message.GetFromAddress();
    (void)message.GetDate();
    message.EncodeBody();

    // Rebuilt (in the order a drop reads a message, the mode from the first
    // byte) and written out, the message reads back with the texts it had.
    TMailMessage2000 rebuilt;
    try {
        rebuilt.SetSource(bytes);
    } catch (const UUCodeError&) {
        return 0;
    }
    const int mode = size > 0 ? int(data[0] % 5) : 0;
    rebuilt.EncodeBody();
    rebuilt.RebuildBody(mode);
    rebuilt.EncodeBody();
    Require(!rebuilt.NeedRebuild && !rebuilt.NeedEncode, "the rebuild left work undone");
    for (const TMailPart* a : rebuilt.Attachments) Require(a->Owner == &rebuilt, "an attachment of another message");
    TMailMessage2000 again;
    try {
        again.SetSource(rebuilt.HeaderLines.join("\r\n") + "\r\n\r\n" + rebuilt.RawBody);
    } catch (const UUCodeError&) {
        Require(false, "the written message does not parse");
    }
    again.FindParts();
    Require(rebuilt.PlainText.isEmpty() || again.PlainText == rebuilt.PlainText, "the plain text did not read back");
    Require(rebuilt.HTMLText.isEmpty() || again.HTMLText == rebuilt.HTMLText, "the HTML text did not read back");
    again.RebuildBody(0);
    again.EncodeBody();

    Require(DecodeQuotedPrintable(EncodeQuotedPrintable(bytes)) == bytes, "quoted-printable does not read back");
    QByteArray base64;
    for (const QByteArray& line : EncodeBase64Lines(bytes).split('\n')) base64 += QByteArray::fromBase64(line.trimmed());
    Require(base64 == bytes, "base64 lines do not read back");
    try {
        Require(UUDecodeLine(bytes).size() <= 45, "a uuencoded line gave more than 45 bytes");
    } catch (const UUCodeError&) {
    }
    return 0;
}
