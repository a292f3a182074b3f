// A small object model of an Internet mail message, as a mail program hands
// it over when a message is dragged out of it: a tree of MIME parts with
// their header lines, raw and decoded bodies, the plain and HTML texts, the
// attachments and the To, Cc and Bcc lists.
//
// Everything is 8-bit text (UTF-8 on this platform): character sets are
// carried as labels and never converted here; the reader of a text decides
// how to show it. The model writes no log and shows nothing. Every offset
// and count read from a message is checked against the data, nested
// multipart bodies stop being split below kMaxDepth levels, and each step
// is linear in the size of the message.
//
// Lines end in CR LF; a lone LF is read as a line end as well.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace jotband {

enum class TEncodingType { etBase64, etQuotedPrintable, etNoEncoding, et7Bit };

class TMailPart;
class TMailMessage2000;

// (Sender, Total, Current).
using TProgressEvent = std::function<void(TMailPart* sender, qsizetype total, qsizetype current)>;

// Raised for a uuencoded line with a character outside the uuencode table.
struct UUCodeError : std::runtime_error {
    UUCodeError() : std::runtime_error("UUCODE message format error") {}
};

// The child parts of a part, owned by it.
using TMailPartList = std::vector<std::unique_ptr<TMailPart>>;

// One MIME entity.
class TMailPart {
public:
    // Multipart bodies nested deeper than this keep their body unsplit.
    static constexpr int kMaxDepth = 32;

    // owner: the message the part belongs to (nullptr only for a message,
    // which owns itself; a part left without one refuses Parse).
    explicit TMailPart(TMailMessage2000* owner);
    virtual ~TMailPart();
    TMailPart(const TMailPart&) = delete;
    TMailPart& operator=(const TMailPart&) = delete;

    QByteArrayList HeaderLines;  // "Name: value; param=value", normalised by Parse
    QByteArray RawBody;          // as written in the message (transfer-encoded)
    QByteArray DecodedBody;      // after transfer decoding
    QByteArray Boundary;         // of the multipart container this part sits in
    TMailMessage2000* Owner = nullptr;
    TMailPartList SubParts;
    TMailPart* Parent = nullptr;
    bool Decoded = false;
    bool Embedded = false;

    // The value of the first header line named name (any case): after the
    // first colon outside double quotes, up to the first ";" outside them,
    // trimmed, without surrounding quotes. Empty when there is no such line.
    QByteArray GetHeader(const QByteArray& name) const;
    // The value of parameter param (any case, blanks ignored) of that line.
    QByteArray GetHeaderParam(const QByteArray& name, const QByteArray& param) const;
    // An empty value deletes the line; otherwise the value is replaced and
    // the parameters kept, the line "name: " added first when missing.
    void SetHeader(const QByteArray& name, const QByteArray& value);
    void SetHeaderParam(const QByteArray& name, const QByteArray& param, const QByteArray& value);
    bool HasHeader(const QByteArray& name) const;
    bool HasHeaderParam(const QByteArray& name, const QByteArray& param) const;

    // Fills the part from text (with or without its header lines). Raises
    // std::runtime_error for a part without an owning message and
    // UUCodeError for a damaged uuencoded block.
    void Parse(const QByteArray& text, bool withHeader);
    void SetSource(const QByteArray& text) { Parse(text, true); }

    QByteArray GetContentType() const;  // lower case
    QByteArray GetBoundary() const;

    // Fills DecodedBody from RawBody by the Content-Transfer-Encoding.
    void Decode();
    // Fills RawBody from DecodedBody and sets Content-Transfer-Encoding.
    void Encode(TEncodingType encoding);
    // Takes the part out of its parent's sub-parts and hands it back.
    std::unique_ptr<TMailPart> Detach();

protected:
    // Parse below a multipart container depth levels down.
    void ParseAt(const QByteArray& text, bool withHeader, int depth);
    void HeaderChanged();

private:
    void ParseUUEncoded(const QByteArray& text, qsizetype firstBeginLine);
    qsizetype FindLine(const QByteArray& name) const;
};

// The addresses of one address header of a message ("To", "Cc" or "Bcc"),
// read again whenever the message's header lines have changed.
class TMailRecipients {
public:
    TMailRecipients(const TMailMessage2000* message, QByteArray header);
    int Count() const;
    QByteArray Names(int index) const;      // decoded; empty for a bare address
    QByteArray Addresses(int index) const;

private:
    void Refresh() const;
    const TMailMessage2000* message_;
    QByteArray header_;
    mutable QByteArrayList names_, addresses_;
    mutable qint64 parsedRevision_ = -1;
};

class TMailMessage2000 : public TMailPart {
public:
    TMailMessage2000();
    ~TMailMessage2000() override;

    QByteArray Charset = "iso-8859-1";
    TEncodingType TextEncoding = TEncodingType::etQuotedPrintable;
    TProgressEvent OnProgress;

    // Filled by FindParts.
    std::vector<TMailPart*> Attachments;
    QByteArrayList PlainText, HTMLText;
    TMailPart* TextPlainPart = nullptr;
    TMailPart* TextHTMLPart = nullptr;
    TMailPart* MixedPart = nullptr;
    TMailPart* RelatedPart = nullptr;
    TMailPart* AlternativePart = nullptr;

    TMailRecipients To{this, "To"};
    TMailRecipients Cc{this, "Cc"};
    TMailRecipients Bcc{this, "Bcc"};

    // Set by every fill.
    bool NeedEncode = false;
    bool NeedRebuild = false;
    bool NeedFindParts = false;

    // Numbers the names RebuildBody gives to unnamed attachments.
    int FileCounter = 0;

    QByteArray GetSubject() const;  // decoded encoded words
    QByteArray GetFromName() const;
    QByteArray GetFromAddress() const;
    // The Date header as local time; invalid when it does not form a date.
    QDateTime GetDate() const;
    QByteArray GetCharset() const { return Charset; }
    QByteArray GetAddressName(const QByteArray& header, int index) const;
    QByteArray GetAddress(const QByteArray& header, int index) const;

    // Finds the text parts, the containers and the attachments.
    void FindParts();
    // Gives the message the usual shape: mixed, related and alternative
    // containers as its parts need them, each with a new boundary, texts
    // inline, attachments named. Runs when NeedRebuild is set or a mode is
    // given: 2, 3 and 4 count one more text, attachment or embedded part
    // and so force an alternative, mixed or related container. Sets
    // NeedEncode (EncodeBody writes the result).
    void RebuildBody(int mode = 0);
    // Writes the raw body of a multipart message from its parts.
    void EncodeBody();

    // Counts every change of any part's header lines (the recipient lists
    // read their header again when it moves).
    qint64 HeaderRevision() const { return headerRevision_; }

private:
    friend class TMailPart;
    qint64 headerRevision_ = 0;
};

// ---------------------------------------------------------------- codecs

// Decodes the encoded words (=?charset?B|Q|U?text?=) of a header value; the
// character set is ignored. A U word that does not decode stays as written.
QByteArray DecodeHeaderText(const QByteArray& text);
// "=" and two upper-case hex digits give a byte, "=" at a line end (or at the
// very end) is a soft break; any other "=" stays.
QByteArray DecodeQuotedPrintable(const QByteArray& text);
// Bytes above 127 and "=" as "=XX", lines broken with "=" CR LF past 71
// characters; in header mode also blanks, controls, '"' and '_', unbroken.
QByteArray EncodeQuotedPrintable(const QByteArray& data, bool headerMode = false);
// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray EncodeBase64Lines(const QByteArray& data);
// One uuencoded line (its first character gives the count, at most 45);
// raises UUCodeError for a character outside the table.
QByteArray UUDecodeLine(QByteArrayView line);
// "boundary" and 8 upper-case hex digits of a random number.
QByteArray NewBoundary();
// The MIME type of a file name's extension ("application/octet-stream" when
// unknown), and the extension (with its dot) of a MIME type, or empty. The
// name's control characters (NUL included) are taken out first, as a file
// name never holds them; a type holding anything but printable ASCII has no
// extension.
QByteArray GetContentTypeOfFile(const QString& fileName);
QByteArray GetExtensionOfContentType(const QByteArray& contentType);

}  // namespace jotband
