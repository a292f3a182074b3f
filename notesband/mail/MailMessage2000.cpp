/*
 * Parses a mail message held as bytes into a tree of parts, sorts the leaves into texts and
 * attachments, and rebuilds and writes the tree out again. ParseAt splits a text into header lines
 * and body, recurses into multipart bodies or turns uuencoded files into parts, and decodes each
 * leaf. FindParts then walks the tree and fills the role pointers and the attachment list;
 * RebuildBody runs it first, regroups the parts into fresh containers, and leaves EncodeBody to
 * write them into RawBody. Header values live only in HeaderLines and are searched at each
 * request. The parts share their owning message, whose header revision tells TMailRecipients when
 * its cached lists are stale.
 */
#include "notesband/mail/MailMessage2000.h"

#include <QMimeDatabase>
#include <QRandomGenerator>

#include <algorithm>
#include <unordered_map>

namespace jotband {

namespace {

// ---------------------------------------------------------------- text helpers

// Slices of a view, clamped to it.
QByteArrayView Mid(QByteArrayView v, qsizetype pos, qsizetype n = -1) {
    // The position is clamped before the rest is measured, since sliced() requires a range inside
    // the view. With size 5 and pos 7, pos becomes 5 and rest 0, so the result is empty; a
    // negative n takes everything from pos on.
    pos = std::clamp<qsizetype>(pos, 0, v.size());
    const qsizetype rest = v.size() - pos;
    return v.sliced(pos, n < 0 || n > rest ? rest : n);
}
// A negative n gives the whole view, as in Mid, so callers test an indexOf result for -1 before
// they pass it here.
QByteArrayView Left(QByteArrayView v, qsizetype n) { return Mid(v, 0, n); }
QByteArrayView Right(QByteArrayView v, qsizetype n) { return Mid(v, v.size() - std::min(n, v.size())); }

// Only blanks are removed: a tab or a stray CR at either end stays part of the text. A view of
// blanks alone becomes empty, because both loops stop where b meets e.
QByteArrayView Trim(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && v[b] == ' ') ++b;
    while (e > b && v[e - 1] == ' ') --e;
    return Mid(v, b, e - b);
}

bool EqualsNoCase(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value without its surrounding double quotes; then, when longer than two
// characters, without surrounding quotes of either kind.
QByteArray StripQuotes(QByteArrayView v) {
    // Two rounds, so a value quoted twice loses both pairs: "'a b'" with double quotes outside
    // becomes 'a b' and then a b. The first round also turns a bare pair of double quotes into an
    // empty value.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = Mid(v, 1, v.size() - 2);
    const auto isQuote = [](char c) { return c == '"' || c == '\''; };
    // The two ends need not be the same kind of quote here. The length test leaves a value of just
    // two quote characters as it is.
    if (v.size() > 2 && isQuote(v.front()) && isQuote(v.back())) v = Mid(v, 1, v.size() - 2);
    return v.toByteArray();
}

// Offsets into the text that was split, not pointers: they mean something only together with that
// same text. For a last line without a line end, next equals the text's size.
struct Line {
    qsizetype start, end, next;  // end: before the CR LF (or LF)
};

// Text "a", CR LF, "b" gives {0,1,3} and {3,4,4}. A text that ends with a line end yields no extra
// empty line after it, and an empty text yields no lines at all.
std::vector<Line> SplitLines(const QByteArray& t) {
    std::vector<Line> out;
    qsizetype p = 0;
    const qsizetype n = t.size();
    while (p < n) {
        const qsizetype lf = t.indexOf('\n', p);
        if (lf < 0) {
            out.push_back({p, n, n});
            break;
        }
        // For an empty line lf equals p, and the character before it belongs to the previous line
        // or lies before the text; hence the test lf > p. A CR elsewhere in the line stays in it.
        const qsizetype e = (lf > p && t[lf - 1] == '\r') ? lf - 1 : lf;
        out.push_back({p, e, lf + 1});
        p = lf + 1;
    }
    return out;
}

QByteArrayView LineView(const QByteArray& t, const Line& l) { return Mid(t, l.start, l.end - l.start); }

// Where the value of a header line starts (after the first colon outside
// double quotes) and ends (at the first ";" outside them); -1 without a colon.
std::pair<qsizetype, qsizetype> ValueBounds(QByteArrayView line) {
    // In "X: a; b=1" the colon is at 1 and the semicolon at 4, so the result is {2, 4}: the value
    // still has its leading blank, and the second number is also where Params starts. Without a
    // semicolon the value runs to the end of the line.
    bool quoted = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        else if (!quoted && c == ':' && start < 0) start = i + 1;
        else if (!quoted && c == ';' && start >= 0) return {start, i};
    }
    return {start, start < 0 ? -1 : line.size()};
}

// Offsets into the header line: the name lies in [start, eq) and the value in [eq + 1, end), both
// untrimmed and with their quotes.
struct Param {
    qsizetype start, eq, end;  // start: after the ";", eq: the "=" (or -1)
};

// The parameters that follow a line's value, each up to the next ";"
// outside double quotes.
std::vector<Param> Params(QByteArrayView line, qsizetype valueEnd) {
    // valueEnd is the semicolon that ValueBounds found. When it is -1 or the line's size, the line
    // has no parameters.
    std::vector<Param> out;
    if (valueEnd < 0 || valueEnd >= line.size()) return out;
    bool quoted = false;
    Param cur{valueEnd + 1, -1, -1};
    // The loop runs one step past the last character so that the end of the line closes the last
    // parameter, even inside a quote that was never closed. For "X: a; b=1" and valueEnd 4 it
    // yields {5, 7, 9}. A trailing semicolon yields one more entry with eq -1, which readers skip.
    for (qsizetype i = valueEnd + 1; i <= line.size(); ++i) {
        const char c = i < line.size() ? line[i] : ';';
        if (i < line.size() && c == '"') quoted = !quoted;
        else if (i == line.size() || (!quoted && c == ';')) {
            cur.end = i;
            out.push_back(cur);
            cur = {i + 1, -1, -1};
        } else if (!quoted && c == '=' && cur.eq < 0)
            cur.eq = i;
    }
    return out;
}

// A name without its control characters (NUL included).
QByteArray WithoutControlCharacters(QByteArrayView name) {
    // Bytes from 0x80 up are kept, so a UTF-8 name survives; the loop reads them as unsigned char,
    // because a signed char would make them negative and drop them as control characters.
    QByteArray out;
    out.reserve(name.size());
    for (const unsigned char c : name)
        if (c >= 0x20 && c != 0x7F) out += char(c);
    return out;
}

// Used on both sides of a parameter name comparison, so that the blank after a semicolon, or
// blanks around the "=", do not hide the parameter.
QByteArray WithoutBlanks(QByteArrayView v) {
    QByteArray out;
    for (char c : v)
        if (c != ' ') out += c;
    return out;
}

// "Content-type:" -> "Content-Type:", "content-id:" -> "Content-ID:"; runs
// of blanks in the value outside double quotes become one.
QByteArray NormaliseHeaderLine(QByteArrayView line) {
    // The colon is sought without regard to quotes, since a header name has none. A line without a
    // colon gets an empty name, and all of it is then treated as value.
    const qsizetype colon = line.indexOf(':');
    // The name without blanks around it ("Content-Type :" is "Content-Type:"),
    // so that every reader of the line finds it by its name.
    QByteArray name = colon < 0 ? QByteArray() : Trim(Left(line, colon)).toByteArray() + ':';
    // Each letter at the start or after "-" becomes upper case and the others lower:
    // "MIME-VERSION:" becomes "Mime-Version:". RebuildBody compares some names with a
    // case-sensitive startsWith and relies on this spelling.
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char c = name[k];
        const bool upper = k == 0 || name[k - 1] == '-';
        if (c >= 'a' && c <= 'z' && upper) name[k] = char(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z' && !upper) name[k] = char(c - 'A' + 'a');
    }
    // The loop above has left "Content-Id:"; the last letter before the colon is raised to give
    // "Content-ID:". The test includes the dash, so a header named just "Id:" is not changed.
    if (name.size() >= 4 && name.endsWith(":") && EqualsNoCase(Right(name, 4), "-ID:"))
        name[name.size() - 2] = 'D';
    // A blank is dropped when the value so far already ends with one and no quote is open. Tabs
    // are copied as they are. With colon -1 the loop covers the whole line.
    QByteArray value;
    bool quoted = false;
    for (char c : Mid(line, colon + 1)) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == ' ' && value.endsWith(' ')) continue;
        value += c;
    }
    // A line of blanks alone comes back empty, which is how ParseAt recognises and removes it.
    if (colon < 0) return Trim(value).toByteArray();
    return Trim(name).toByteArray() + ' ' + Trim(value).toByteArray();
}

// Lower-case digits do not count, so the quoted-printable decoder leaves "=3d" as three
// characters. HexValue relies on this test having passed and checks nothing itself.
bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// One character of uuencoded text: the backquote and the blank are 0, "!"
// to "_" are 1 to 63.
int UUValue(char c) {
    // A character's value is its distance from the blank: "M" is 77 - 32 = 45, the count of a full
    // line. Lower-case letters and bytes beyond ASCII lie outside the range and throw UUCodeError.
    if (c == '`' || c == ' ') return 0;
    if (c >= '!' && c <= '_') return c - ' ';
    throw UUCodeError();
}

// Each line is decoded by itself, so padding or bits left over at the end of one line never shift
// the bytes of the next.
QByteArray DecodeBase64Lines(const QByteArray& raw) {
    QByteArray out;
    for (const Line& l : SplitLines(raw)) out += QByteArray::fromBase64(Trim(LineView(raw, l)).toByteArray());
    return out;
}

// The entries of an address header: divided at "," and ";" outside double
// quotes.
std::vector<QByteArrayView> AddressEntries(QByteArrayView value) {
    // The entries are views into the caller's bytes, which must outlive them. Empty entries are
    // kept: "a@b," gives "a@b" and an empty one, so an index into the result counts them too.
    std::vector<QByteArrayView> out;
    value = Trim(value);
    if (value.isEmpty()) return out;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';')) {
            out.push_back(Mid(value, from, i - from));
            from = i + 1;
        }
    }
    out.push_back(Mid(value, from));
    return out;
}

// The position of the first "<" outside double quotes, or -1.
qsizetype OpeningBracket(QByteArrayView entry) {
    bool quoted = false;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        if (entry[i] == '"') quoted = !quoted;
        else if (!quoted && entry[i] == '<') return i;
    }
    return -1;
}

// The text of an entry before its "<": inside quotes every character,
// outside every one but those in skip; trimmed and decoded.
QByteArray NameBefore(QByteArrayView entry, qsizetype bracket, QByteArrayView skip) {
    // With skip ",;" the entry "Sales, East" in double quotes, followed by an address in brackets,
    // gives Sales, East: the quoted comma survives while the quotes themselves go.
    // DecodeHeaderText trims the blank left before the bracket.
    QByteArray name;
    bool quoted = false;
    for (qsizetype i = 0; i < bracket; ++i) {
        const char c = entry[i];
        if (c == '"') quoted = !quoted;
        else if (quoted || !skip.contains(c)) name += c;
    }
    return DecodeHeaderText(name);
}

bool IsAddressSeparator(char c) { return c == ' ' || c == ',' || c == ';' || c == '<' || c == '>'; }

// Nine digits at most, so the result fits an int and GetDate can narrow it without overflow. An
// empty field, a sign or any other non-digit sets ok to false and returns 0.
qint64 FieldNumber(QByteArrayView field, bool* ok) {
    if (field.isEmpty() || field.size() > 9) {
        *ok = false;
        return 0;
    }
    qint64 v = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            *ok = false;
            return 0;
        }
        v = v * 10 + (c - '0');
    }
    *ok = true;
    return v;
}

}  // namespace

// ---------------------------------------------------------------- codecs

QByteArray DecodeQuotedPrintable(const QByteArray& t) {
    // Never fails: an "=" that starts neither an escape nor a soft break is kept as an ordinary
    // character, and what follows it is read on as usual. "a=3Db=", CR LF, "c" becomes "a=bc".
    QByteArray out;
    out.reserve(t.size());
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = t[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // "=3D" gives 3 * 16 + 13 = 61, which is "=" itself. The index moves two on here and one
        // more in the loop header, so a decoded "=" is not taken as the start of another escape.
        if (i + 2 < n && IsUpperHex(t[i + 1]) && IsUpperHex(t[i + 2])) {
            out += char(HexValue(t[i + 1]) * 16 + HexValue(t[i + 2]));
            i += 2;
        } else if (i + 2 < n && ((t[i + 1] == '\r' && t[i + 2] == '\n') || (t[i + 1] == '\n' && t[i + 2] == '\r'))) {
            i += 2;  // a soft line break
        } else if (i + 1 < n && (t[i + 1] == '\r' || t[i + 1] == '\n')) {
            i += 1;  // a soft break at a lone line end, the very end included
        } else if (i + 1 == n) {
            // "=" as the last character: a soft break with its line end lost.
        } else {
            out += '=';
        }
    }
    return out;
}

// Body mode escapes "=" and bytes above 127 and breaks long lines. Header mode inserts no breaks
// and also escapes blanks, control characters, double quotes and the underscore, because an
// underscore stands for a blank inside an encoded word.
QByteArray EncodeQuotedPrintable(const QByteArray& data, bool headerMode) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(data.size() + data.size() / 8);
    int lineLength = 0;
    for (const char ch : data) {
        const uchar c = uchar(ch);
        // A CR is copied and restarts the count; the LF after it then passes through below as one
        // counted character.
        if (!headerMode && c == '\r') {
            out += ch;
            lineLength = 0;
            continue;
        }
        const bool escape = c > 127 || c == '=' || (headerMode && (c < '!' || c == '"' || c == '_'));
        if (escape) {
            out += '=';
            out += hex[c >> 4];
            out += hex[c & 15];
            lineLength += 3;
        } else {
            out += ch;
            ++lineLength;
        }
        // At most 71 characters stand on the line before a step, and one step adds at most 3, so
        // with the closing "=" a line reaches 75 characters at most, within the 76 that
        // quoted-printable allows.
        if (!headerMode && lineLength > 71) {
            out += "=\r\n";
            lineLength = 0;
        }
    }
    return out;
}

// 76 characters are 19 whole groups of four, or 57 bytes, so each line decodes on its own, as
// DecodeBase64Lines does. 58 bytes give 80 characters: one line of 76 and one of 4. The last line
// also gets its CR LF, and empty data gives empty text.
QByteArray EncodeBase64Lines(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        out += Mid(b64, i, 76);
        out += "\r\n";
    }
    return out;
}

// The first character is the byte count, then each four characters carry three bytes. For "#0V%T"
// the count is 35 - 32 = 3 and the values are 16, 54, 5, 52, which give the bytes 67, 97 and 116:
// "Cat". A character outside the range throws UUCodeError to the caller.
QByteArray UUDecodeLine(QByteArrayView line) {
    QByteArray out;
    if (line.isEmpty()) return out;
    // The count comes from the data: never more than a line can hold, nor
    // more than the characters that follow give.
    const int count = std::min(UUValue(line[0]), 45);
    qsizetype i = 1;
    // A group needs at least two characters, since one alone holds only six bits. Characters
    // beyond the announced count are not read as data.
    while (out.size() < count && i + 1 < line.size()) {
        int v[4] = {UUValue(line[i]), UUValue(line[i + 1]), 0, 0};
        const bool has3 = i + 2 < line.size(), has4 = i + 3 < line.size();
        if (has3) v[2] = UUValue(line[i + 2]);
        if (has4) v[3] = UUValue(line[i + 3]);
        const char bytes[3] = {char((v[0] << 2) | (v[1] >> 4)), char(((v[1] & 15) << 4) | (v[2] >> 2)),
                               char(((v[2] & 3) << 6) | v[3])};
        // A group cut off by the end of the line gives only the bytes it fully carries: two
        // characters one byte, three characters two. The zeros put in for missing characters are
        // therefore never written out.
        const int available = has4 ? 3 : has3 ? 2 : 1;
        for (int k = 0; k < available && out.size() < count; ++k) out += bytes[k];
        i += 4;
    }
    return out;
}

QByteArray DecodeHeaderText(const QByteArray& text) {
    const QByteArray t = Trim(text).toByteArray();
    const qsizetype n = t.size();
    QByteArray out;
    out.reserve(n);
    // pos is the first character not yet copied to the output, from the place where the search
    // goes on. They differ only after a "=?" that begins no encoded word: the search moves past it
    // while its text waits to be copied as written.
    qsizetype pos = 0, from = 0;
    for (;;) {
        const qsizetype start = t.indexOf("=?", from);
        if (start < 0) break;
        const qsizetype q1 = t.indexOf('?', start + 2);
        // From here on, a word that is cut short ends the loop, and the copy after the loop
        // returns the rest unchanged. The charset between "=?" and this "?" is not evaluated, so
        // the decoded bytes remain in whatever charset the word used.
        if (q1 < 0 || q1 + 1 >= n) break;
        char letter = 'Q';
        qsizetype dataStart = q1 + 2;  // a missing letter counts as Q
        if (t[q1 + 1] != '?') {
            // The encoding must be one character followed by "?". Searching on from start + 2
            // ensures that the loop always advances.
            if (q1 + 2 >= n || t[q1 + 2] != '?') {
                from = start + 2;  // not an encoded word
                continue;
            }
            letter = t[q1 + 1] >= 'a' && t[q1 + 1] <= 'z' ? char(t[q1 + 1] - 'a' + 'A') : t[q1 + 1];
            dataStart = q1 + 3;
        }
        qsizetype end = t.indexOf("?=", dataStart);
        if (end < 0) break;
        // With two terminators in a row, the first is counted as data and the second ends the
        // word: after the encoding letter, "a?=?=" has the data "a?=".
        if (end + 3 < n && t[end + 2] == '?' && t[end + 3] == '=') end += 2;
        QByteArray data = t.mid(dataStart, end - dataStart);
        QByteArray decoded;
        if (letter == 'B') {
            decoded = QByteArray::fromBase64(data);
        } else if (letter == 'U') {
            // A word that does not decode is shown as written: one damaged
            // name must not cost the whole message.
            try {
                decoded = UUDecodeLine(data);
            } catch (const UUCodeError&) {
                decoded = t.mid(start, end + 2 - start);
            }
        } else {
            // Underscores become blanks before the escapes are decoded; in the reverse order an
            // underscore written as "=5F" would also turn into a blank. Any letter other than B
            // and U lands here.
            decoded = DecodeQuotedPrintable(data.replace('_', ' '));
        }
        out += Mid(t, pos, start - pos);
        out += decoded;
        pos = from = end + 2;
    }
    out += Mid(t, pos);
    return out;
}

// Padded to eight digits, so 0x1F gives "boundary0000001F". The equal length matters because
// ParseAt recognises boundary lines by their beginning: of two different boundaries made here,
// neither is the start of the other.
QByteArray NewBoundary() {
    return "boundary" + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0').toUpper();
}

QByteArray GetContentTypeOfFile(const QString& fileName) {
    // Control characters have no place in a file name; a NUL would lead
    // the MIME database's suffix tree astray.
    QString name = fileName;
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    // Only the name's extension is looked at; no file is opened, so this also works for
    // attachments that exist only in memory.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault() || type.name().isEmpty()) return "application/octet-stream";
    return type.name().toUtf8();
}

// Expects the bare type, as GetContentType returns it, without parameters. The result has its
// leading dot, so RebuildBody can append it directly to a name, or is empty when the type is
// unknown.
QByteArray GetExtensionOfContentType(const QByteArray& contentType) {
    // A type's name is printable ASCII; anything else names none.
    for (const unsigned char c : contentType)
        if (c <= 0x20 || c >= 0x7F) return {};
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromLatin1(contentType));
    if (!type.isValid() || type.preferredSuffix().isEmpty()) return {};
    return "." + type.preferredSuffix().toUtf8();
}

// ---------------------------------------------------------------- TMailPart

TMailPart::TMailPart(TMailMessage2000* owner) : Owner(owner) {}
TMailPart::~TMailPart() = default;

// The first matching line wins, compared without regard to case or surrounding blanks. The index
// holds only until a header line is added or removed.
qsizetype TMailPart::FindLine(const QByteArray& name) const {
    const QByteArrayView wanted = Trim(name);
    for (qsizetype i = 0; i < HeaderLines.size(); ++i) {
        const QByteArray& line = HeaderLines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0 && EqualsNoCase(Trim(Left(line, colon)), wanted)) return i;
    }
    return -1;
}

// Returns the value proper, up to the first semicolon outside quotes; what follows is for
// GetHeaderParam. A missing header and an empty one both give an empty result, and only HasHeader
// tells them apart.
QByteArray TMailPart::GetHeader(const QByteArray& name) const {
    const qsizetype i = FindLine(name);
    if (i < 0) return {};
    const QByteArray& line = HeaderLines[i];
    const auto [start, end] = ValueBounds(line);
    if (start < 0) return {};
    return StripQuotes(Trim(Mid(line, start, end - start)));
}

QByteArray TMailPart::GetHeaderParam(const QByteArray& name, const QByteArray& param) const {
    const qsizetype i = FindLine(name);
    if (i < 0) return {};
    const QByteArrayView line = HeaderLines[i];
    const QByteArray wanted = WithoutBlanks(param);
    for (const Param& p : Params(line, ValueBounds(line).second)) {
        if (p.eq < 0) continue;
        if (EqualsNoCase(WithoutBlanks(Mid(line, p.start, p.eq - p.start)), wanted))
            return StripQuotes(Trim(Mid(line, p.eq + 1, p.end - p.eq - 1)));
    }
    return {};
}

bool TMailPart::HasHeader(const QByteArray& name) const { return FindLine(name) >= 0; }
// A parameter that is present but empty counts as absent. RebuildBody then sets it, and
// SetHeaderParam fills the existing place instead of adding a second one.
bool TMailPart::HasHeaderParam(const QByteArray& name, const QByteArray& param) const {
    return !GetHeaderParam(name, param).isEmpty();
}

// One counter serves the whole message, so a change in any part makes the recipient lists parse
// again. Code that edits HeaderLines directly has to call this, or a list may go on showing old
// addresses.
void TMailPart::HeaderChanged() {
    if (Owner) ++Owner->headerRevision_;
}

// An empty value removes the header, but only its first line; to clear repeated ones a caller
// loops, as RebuildBody does. Otherwise just the value is exchanged and the parameters stay:
// setting text/html on "Content-Type: text/plain; charset=x" gives "Content-Type: text/html;
// charset=x".
void TMailPart::SetHeader(const QByteArray& name, const QByteArray& value) {
    qsizetype i = FindLine(name);
    const QByteArrayView v = Trim(value);
    if (v.isEmpty()) {
        if (i >= 0) HeaderLines.removeAt(i);
        HeaderChanged();
        return;
    }
    if (i < 0) {
        // The new line is given its colon at once, so that ValueBounds below finds a place for the
        // value.
        HeaderLines.append(name + ": ");
        i = HeaderLines.size() - 1;
    }
    QByteArray& line = HeaderLines[i];
    const auto [start, end] = ValueBounds(line);
    line = line.left(start) + ' ' + v.toByteArray() + line.mid(end);
    HeaderChanged();
}

// The value is written as given, so callers add the double quotes themselves when it may contain
// blanks or semicolons. A missing header is created with an empty value first.
void TMailPart::SetHeaderParam(const QByteArray& name, const QByteArray& param, const QByteArray& value) {
    qsizetype i = FindLine(name);
    if (i < 0) {
        HeaderLines.append(name + ": ");
        i = HeaderLines.size() - 1;
    }
    QByteArray& line = HeaderLines[i];
    const QByteArray wanted = WithoutBlanks(param);
    // The offsets describe the line before the change, so the method returns right after replacing
    // the value and never uses them again.
    for (const Param& p : Params(line, ValueBounds(line).second)) {
        if (p.eq >= 0 && EqualsNoCase(WithoutBlanks(Mid(line, p.start, p.eq - p.start)), wanted)) {
            line = line.left(p.eq + 1) + Trim(value).toByteArray() + line.mid(p.end);
            HeaderChanged();
            return;
        }
    }
    line += "; " + param + "=" + value;
    HeaderChanged();
}

// Lower case, so callers can compare with literals. The boundary below keeps its case, because
// boundary lines are matched exactly.
QByteArray TMailPart::GetContentType() const { return GetHeader("Content-Type").toLower(); }
QByteArray TMailPart::GetBoundary() const { return GetHeaderParam("Content-Type", "boundary"); }

void TMailPart::Parse(const QByteArray& text, bool withHeader) { ParseAt(text, withHeader, 0); }

// Clears the part, reads its header, then takes one of three ways: a multipart body is split and
// each piece parsed one level deeper, a typed body is kept as it is, and an untyped one is
// searched for uuencoded files. At kMaxDepth nothing is split further, which bounds the recursion
// for deeply nested input.
void TMailPart::ParseAt(const QByteArray& text, bool withHeader, int depth) {
    if (!Owner) throw std::runtime_error("TMailPart: TMailPart must be owned by a TMailMessage2000");
    SubParts.clear();
    HeaderLines.clear();
    RawBody.clear();
    DecodedBody.clear();
    Decoded = Embedded = false;
    Owner->NeedEncode = Owner->NeedRebuild = Owner->NeedFindParts = true;
    HeaderChanged();
    // Only the message itself reports progress: at the start, after the header and at the end. For
    // sub-parts the function object is empty.
    const TProgressEvent progress = this == Owner ? Owner->OnProgress : TProgressEvent();
    if (progress) progress(this, text.size(), 0);

    const std::vector<Line> lines = SplitLines(text);
    size_t li = 0;
    // Without a header HeaderLines stays empty, so there is no type and the whole text is treated
    // as plain text that may hold uuencoded files.
    if (withHeader) {
        for (; li < lines.size(); ++li) {
            const QByteArrayView v = LineView(text, lines[li]);
            if (v.isEmpty()) {
                ++li;
                break;
            }
            // A continuation line is joined to the one before it, its first blank or tab replaced
            // by a single blank. An indented first line has nothing to continue and is stored as a
            // line of its own.
            if ((v[0] == ' ' || v[0] == '\t') && !HeaderLines.isEmpty()) {
                QByteArray& last = HeaderLines.back();
                last += ' ';
                last += Mid(v, 1);
            } else {
                HeaderLines.append(v.toByteArray());
            }
        }
        // Done only after the joining, because a quoted value may run over several lines and its
        // blanks must be recognised as quoted.
        for (QByteArray& line : HeaderLines) line = NormaliseHeaderLine(line);
        // A line of blanks before any header (a continuation of nothing) is
        // no header: kept, it would end the header when written out again.
        HeaderLines.removeIf([](const QByteArray& line) { return line.isEmpty(); });
        if (progress) progress(this, text.size(), li < lines.size() ? lines[li].start : text.size());
    }
    const qsizetype bodyStart = li < lines.size() ? lines[li].start : text.size();
    const QByteArray type = GetContentType();
    const QByteArray boundary = GetBoundary();

    if (type.startsWith("multipart/") && !boundary.isEmpty() && depth < kMaxDepth) {
        // Each text between two boundary lines is a part; the closing
        // boundary ends the list, and a last part without one is lost.
        const QByteArray open = "--" + boundary, close = open + "--";
        std::vector<qsizetype> marks;  // boundary line starts and the next line after each
        std::vector<qsizetype> nexts;
        bool closed = false;
        for (size_t k = li; k < lines.size() && !closed; ++k) {
            const QByteArrayView v = LineView(text, lines[k]);
            // Only the beginning is compared, so trailing blanks after a boundary do not hide it.
            // The closing line starts with the same text and is recorded as well, since it marks
            // where the last part ends.
            if (!v.startsWith("--") || !v.startsWith(open)) continue;
            marks.push_back(lines[k].start);
            nexts.push_back(lines[k].next);
            closed = v.startsWith(close);
        }
        // What precedes the first boundary line is the preamble. Without any such line the whole
        // body lands here, SubParts stays empty, and the body is decoded like a leaf's.
        RawBody = text.mid(bodyStart, (marks.empty() ? text.size() : marks.front()) - bodyStart);
        // Each part lies between two neighbouring marks, so three marks give two parts.
        for (size_t k = 0; k + 1 < marks.size(); ++k) {
            const qsizetype from = nexts[k];
            qsizetype to = marks[k + 1];
            // The line end before a boundary line belongs to the boundary, so exactly one is cut
            // off; WriteParts puts it back. The tests against from protect an empty part.
            if (to > from && text[to - 1] == '\n') --to;
            if (to > from && text[to - 1] == '\r') --to;
            auto part = std::make_unique<TMailPart>(Owner);
            part->Parent = this;
            part->ParseAt(text.mid(from, std::max<qsizetype>(0, to - from)), true, depth + 1);
            part->Boundary = boundary;
            SubParts.push_back(std::move(part));
        }
    } else if (!type.isEmpty()) {
        RawBody = text.mid(bodyStart);
    } else {
        // No Content-Type: plain text that may carry uuencoded files.
        size_t begin = li;
        while (begin < lines.size() && !LineView(text, lines[begin]).startsWith("begin 6")) ++begin;
        RawBody = text.mid(bodyStart, (begin < lines.size() ? lines[begin].start : text.size()) - bodyStart);
        if (begin < lines.size() && depth < kMaxDepth) {
            ParseUUEncoded(text, qsizetype(begin));
        }
    }
    // Only leaves are decoded. A container keeps its preamble in RawBody and its Decoded flag
    // stays false.
    if (SubParts.empty()) Decode();
    if (progress) progress(this, text.size(), text.size());
}

// Turns this part into a multipart/mixed container: the text before the first file becomes one
// part, each uuencoded file another. The argument first is the index of the first "begin" line,
// counted by the same line splitting of the same text.
void TMailPart::ParseUUEncoded(const QByteArray& text, qsizetype first) {
    const std::vector<Line> lines = SplitLines(text);
    const QByteArray boundary = NewBoundary();
    const QByteArray quotedCharset = '"' + Owner->Charset + '"';

    auto textPart = std::make_unique<TMailPart>(Owner);
    textPart->Parent = this;
    textPart->Boundary = boundary;
    textPart->SetHeader("Content-Type", "text/plain");
    textPart->SetHeaderParam("Content-Type", "charset", quotedCharset);
    // The decoded text is set first, as Encode builds RawBody and the encoding header from it. The
    // Decoded flag then keeps Decode from replacing it.
    textPart->DecodedBody = RawBody;
    textPart->Encode(TEncodingType::etQuotedPrintable);
    textPart->Decoded = true;
    SubParts.push_back(std::move(textPart));
    SetHeader("Content-Type", "multipart/mixed");
    SetHeaderParam("Content-Type", "boundary", '"' + boundary + '"');

    for (size_t k = size_t(first); k < lines.size(); ++k) {
        // In "begin 644 a.txt" the name starts at offset 10: six characters of "begin ", three
        // digits and a blank. The inner loop moves the same index, so the outer one goes on after
        // the file's last line.
        const QByteArrayView begin = LineView(text, lines[k]);
        if (!begin.startsWith("begin 6")) continue;
        // The name as a file name holds it: a NUL or a line's control
        // characters go neither into a header nor to the MIME lookup.
        const QByteArray fileName = Trim(WithoutControlCharacters(Mid(begin, 10))).toByteArray();
        auto file = std::make_unique<TMailPart>(Owner);
        file->Parent = this;
        file->Boundary = boundary;
        for (++k; k < lines.size(); ++k) {
            const QByteArrayView v = LineView(text, lines[k]);
            // A data line cannot be mistaken for this, because its first character is a count no
            // higher than "_", and "e" lies beyond that. If the end line is missing, the file
            // takes all remaining lines.
            if (v.startsWith("end")) break;
            file->DecodedBody += UUDecodeLine(v);
        }
        file->Decoded = true;
        file->Encode(TEncodingType::etBase64);
        const QByteArray quotedName = '"' + fileName + '"';
        file->SetHeader("Content-Type", GetContentTypeOfFile(QString::fromUtf8(fileName)));
        file->SetHeaderParam("Content-Type", "name", quotedName);
        file->SetHeader("Content-Disposition", "attachment");
        file->SetHeaderParam("Content-Disposition", "filename", quotedName);
        SubParts.push_back(std::move(file));
    }
}

void TMailPart::Decode() {
    if (Decoded) return;
    // Set before the work, so the body is decoded once; later calls return at the top and leave
    // changes to DecodedBody alone.
    Decoded = true;
    DecodedBody.clear();
    if (RawBody.isEmpty()) return;
    const QByteArray encoding = GetHeader("Content-Transfer-Encoding");
    if (encoding == "quoted-printable" || encoding == "7bit") {
        DecodedBody = DecodeQuotedPrintable(RawBody);
    } else if (encoding == "base64") {
        DecodedBody = DecodeBase64Lines(RawBody);
    } else if (encoding == "uucode") {
        for (const Line& l : SplitLines(RawBody)) DecodedBody += UUDecodeLine(Trim(LineView(RawBody, l)));
        // A uuencoded body is written back as base64 at once, which replaces both RawBody and the
        // encoding header. Decoding can therefore change a part's header.
        Encode(TEncodingType::etBase64);
    } else {
        DecodedBody = RawBody;
    }
}

// Rewrites RawBody from DecodedBody and keeps the encoding header in step. The part must be
// decoded first, or its raw body is overwritten with nothing. Content-Length is not updated here;
// callers that need it set it afterwards.
void TMailPart::Encode(TEncodingType encoding) {
    switch (encoding) {
    case TEncodingType::etBase64:
        RawBody = EncodeBase64Lines(DecodedBody);
        SetHeader("Content-Transfer-Encoding", "base64");
        break;
    case TEncodingType::etQuotedPrintable:
        RawBody = EncodeQuotedPrintable(DecodedBody);
        SetHeader("Content-Transfer-Encoding", "quoted-printable");
        break;
    case TEncodingType::etNoEncoding:
        RawBody = DecodedBody;
        // An empty value makes SetHeader remove the line.
        SetHeader("Content-Transfer-Encoding", {});
        break;
    case TEncodingType::et7Bit:
        RawBody = DecodedBody;
        SetHeader("Content-Transfer-Encoding", "7bit");
        break;
    }
}

// Hands the part to the caller, who then owns it; dropping the result destroys the part and
// everything below it. The message's Attachments and role pointers are not adjusted and may still
// refer to the part until FindParts runs again. The message itself has no parent and gives null.
std::unique_ptr<TMailPart> TMailPart::Detach() {
    if (!Parent) return nullptr;
    auto& list = Parent->SubParts;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<TMailPart> self = std::move(*it);
    list.erase(it);
    Parent = nullptr;
    return self;
}

// ---------------------------------------------------------------- TMailRecipients

TMailRecipients::TMailRecipients(const TMailMessage2000* message, QByteArray header)
    : message_(message), header_(std::move(header)) {}

void TMailRecipients::Refresh() const {
    // The lists are kept until the message's header revision moves on, so reading entries one
    // after another parses the header once.
    if (parsedRevision_ == message_->HeaderRevision()) return;
    parsedRevision_ = message_->HeaderRevision();
    names_.clear();
    addresses_.clear();
    const qsizetype i = [&] {
        for (qsizetype k = 0; k < message_->HeaderLines.size(); ++k) {
            const QByteArray& line = message_->HeaderLines[k];
            const qsizetype colon = line.indexOf(':');
            if (colon >= 0 && EqualsNoCase(Trim(Left(line, colon)), header_)) return k;
        }
        return qsizetype(-1);
    }();
    // A missing header leaves both lists empty, already marked as current.
    if (i < 0) return;
    const QByteArray& line = message_->HeaderLines[i];
    // The text after the colon is taken whole rather than through GetHeader, whose value would end
    // at the first semicolon, although a semicolon divides addresses here.
    for (QByteArrayView entry : AddressEntries(Mid(line, line.indexOf(':') + 1))) {
        QByteArray name, address;
        const qsizetype bracket = OpeningBracket(entry);
        bool quoted = false;
        if (bracket >= 0) {
            name = NameBefore(entry, bracket, ",;>");
            for (qsizetype k = bracket + 1; k < entry.size(); ++k) {
                // Within the brackets, quoted text and separators are left out of the address.
                // Without brackets only the quote characters are removed.
                const char c = entry[k];
                if (c == '"') quoted = !quoted;
                else if (!quoted && !IsAddressSeparator(c)) address += c;
            }
        } else {
            for (char c : entry)
                if (c != '"') address += c;
            address = Trim(address).toByteArray();
        }
        // An empty entry (a trailing separator) names nobody.
        if (address.isEmpty()) continue;
        // Both lists grow together, so an index means the same entry in each; a bare address gets
        // an empty name.
        names_.append(name);
        addresses_.append(address);
    }
}

int TMailRecipients::Count() const {
    Refresh();
    return int(addresses_.size());
}
QByteArray TMailRecipients::Names(int index) const {
    Refresh();
    return index >= 0 && index < names_.size() ? names_[index] : QByteArray();
}
QByteArray TMailRecipients::Addresses(int index) const {
    Refresh();
    return index >= 0 && index < addresses_.size() ? addresses_[index] : QByteArray();
}

// ---------------------------------------------------------------- TMailMessage2000

TMailMessage2000::TMailMessage2000() : TMailPart(nullptr) { Owner = this; }
TMailMessage2000::~TMailMessage2000() = default;

QByteArray TMailMessage2000::GetSubject() const { return DecodeHeaderText(GetHeader("Subject")); }
QByteArray TMailMessage2000::GetFromName() const { return GetAddressName("From", 0); }
QByteArray TMailMessage2000::GetFromAddress() const { return GetAddress("From", 0); }

namespace {
// The whole value of an address header: its entries are divided at ";"
// too, so the value does not end there.
QByteArray AddressValue(const TMailPart& part, const QByteArray& header) {
    for (const QByteArray& line : part.HeaderLines) {
        const qsizetype colon = line.indexOf(':');
        if (colon >= 0 && EqualsNoCase(Trim(Left(line, colon)), header)) return line.mid(colon + 1);
    }
    return {};
}
}  // namespace

QByteArray TMailMessage2000::GetAddress(const QByteArray& header, int index) const {
    // Kept in a local variable because the entries are views into it. The index counts empty
    // entries too, and one out of range gives an empty address.
    const QByteArray value = AddressValue(*this, header);
    const auto entries = AddressEntries(value);
    if (index < 0 || size_t(index) >= entries.size()) return {};
    QByteArray address;
    bool quoted = false;
    for (char c : entries[size_t(index)]) {
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '<') address.clear();
        else if (c == '>') break;
        else if (!IsAddressSeparator(c)) address += c;
    }
    return Trim(address).toByteArray();
}

QByteArray TMailMessage2000::GetAddressName(const QByteArray& header, int index) const {
    const QByteArray value = AddressValue(*this, header);
    const auto entries = AddressEntries(value);
    if (index < 0 || size_t(index) >= entries.size()) return {};
    const QByteArrayView entry = entries[size_t(index)];
    const qsizetype bracket = OpeningBracket(entry);
    // An entry without brackets is an address only and has no name.
    return bracket < 0 ? QByteArray() : NameBefore(entry, bracket, ",;");
}

// For "Tue, 03 Mar 2020 10:20:30 +0100" the fields are Tue, 03, Mar, 2020, 10, 20, 30 and +0100.
// The time is 37230 seconds into the day and the offset 3600, so the moment is 09:20:30 UTC,
// returned in local time. A field that cannot be read gives an invalid date.
QDateTime TMailMessage2000::GetDate() const {
    const QByteArray value = GetHeader("Date");
    // Fields with the separator that follows each.
    struct Field {
        QByteArrayView text;
        char after;
    };
    std::vector<Field> fields;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= value.size(); ++i) {
        const char c = i < value.size() ? value[i] : '\0';
        if (i < value.size() && c != ' ' && c != '/' && c != ':') continue;
        // A run of separators makes no empty field. If a blank is among the extra ones, the field
        // before it counts as followed by a blank, which the test for missing seconds below
        // depends on.
        if (i > from) fields.push_back({Mid(value, from, i - from), c});
        else if (!fields.empty() && c == ' ') fields.back().after = ' ';
        from = i + 1;
    }
    // A value that does not begin with a digit has a weekday in front, so the day is then the
    // second field.
    size_t k = (!value.isEmpty() && value[0] >= '0' && value[0] <= '9') ? 0 : 1;
    const auto field = [&](size_t i) { return i < fields.size() ? fields[i].text : QByteArrayView(); };
    const QByteArrayView dayText = field(k), monthText = field(k + 1), yearText = field(k + 2);
    const QByteArrayView hourText = field(k + 3), minuteText = field(k + 4);
    QByteArrayView secondText, zone;
    // The separator after the minutes tells the two forms apart: in "10:20 +0100" a blank follows,
    // so the next field is the zone and there are no seconds.
    if (k + 4 < fields.size() && fields[k + 4].after == ' ') {
        zone = field(k + 5);
    } else {
        secondText = field(k + 5);
        zone = field(k + 6);
    }

    bool ok = false;
    const qint64 day = FieldNumber(dayText, &ok);
    if (!ok) return {};
    qint64 month = 0;
    // A numeric month also comes after the day: "03/10/2020" is the third of October.
    if (!monthText.isEmpty() && monthText[0] >= '0' && monthText[0] <= '9') {
        month = FieldNumber(monthText, &ok);
        if (!ok) return {};
    } else {
        // Each name takes four characters with its comma, so "Mar" is found at 8 and gives 8 / 4 +
        // 1 = 3. A name not in the list counts as January.
        const qsizetype at = QByteArrayView("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,").indexOf(monthText);
        month = (monthText.isEmpty() || at < 0) ? 1 : at / 4 + 1;
    }
    qint64 year = FieldNumber(yearText, &ok);
    if (!ok) return {};
    // Two-digit years from 50 to 99 fall in the 1900s, those from 0 to 49 in the 2000s.
    if (year < 100) year += year >= 50 ? 1900 : 2000;
    if (month == 0) return {};
    const QDate date{int(year), int(month), int(day)};
    if (!date.isValid()) return {};
    // The time of day is added as it stands; a missing field counts 0.
    qint64 seconds = 0;
    for (auto [text, unit] : {std::pair{hourText, 3600}, {minuteText, 60}, {secondText, 1}}) {
        if (text.isEmpty()) continue;
        const qint64 v = FieldNumber(text, &ok);
        if (!ok) return {};
        seconds += v * unit;
    }
    qint64 offset = 0;
    // Only a sign with four digits has an offset; shorter zone names such as GMT count as UTC.
    // "+0130" gives 5400 seconds, which are subtracted below because such a clock runs ahead of
    // UTC.
    if (zone.size() == 5 && zone != "GMT") {
        bool okH = false, okM = false;
        const qint64 h = FieldNumber(Mid(zone, 1, 2), &okH), m = FieldNumber(Mid(zone, 3, 2), &okM);
        if (!okH || !okM || h > 23 || m > 59) return {};
        offset = (zone[0] == '-' ? -1 : 1) * (h * 3600 + m * 60);
    }
    const QDateTime utc = QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(seconds - offset);
    return utc.toLocalTime();
}

// Gives each leaf one role: the plain text, the HTML text or an attachment. The pointers stored
// here are borrowed; the tree owns the parts, so they must be found again after the tree changes.
void TMailMessage2000::FindParts() {
    Attachments.clear();
    PlainText.clear();
    HTMLText.clear();
    TextPlainPart = TextHTMLPart = MixedPart = RelatedPart = AlternativePart = nullptr;
    NeedFindParts = false;

    const auto textLines = [](const QByteArray& body) {
        // The displayed text ends at the first NUL, while DecodedBody keeps everything.
        const qsizetype zero = body.indexOf('\0');
        const QByteArray text = zero < 0 ? body : body.left(zero);
        QByteArrayList out;
        for (const Line& l : SplitLines(text)) out.append(LineView(text, l).toByteArray());
        return out;
    };
    std::vector<TMailPart*> stack{this};
    while (!stack.empty()) {
        TMailPart* p = stack.back();
        stack.pop_back();
        // Pushed in reverse so that the first child is taken off first. The walk thus follows the
        // order of the message, and a container's role is known before its children are judged.
        for (auto it = p->SubParts.rbegin(); it != p->SubParts.rend(); ++it) stack.push_back(it->get());

        const QByteArray type = p->GetContentType();
        const bool leaf = p->SubParts.empty();
        // The first container of each kind takes the role. A later one gets none: with parts below
        // it only those are considered, without any it is listed as an attachment.
        if (type.startsWith("multipart/mixed") && !MixedPart) {
            MixedPart = p;
            continue;
        }
        if (type.startsWith("multipart/related") && !RelatedPart) {
            RelatedPart = p;
            continue;
        }
        if (type.startsWith("multipart/alternative") && !AlternativePart) {
            AlternativePart = p;
            continue;
        }
        if (!leaf) continue;
        // The message itself may be the text, or a direct child of a container with a role; in the
        // mixed container only as long as no alternative one has appeared, so a text file attached
        // after the alternatives stays an attachment. Testing Parent first keeps the message's
        // null parent from matching a role that is null.
        const bool textCandidate =
            (p == this && (type.startsWith("text/") || type.isEmpty())) ||
            (p->Parent && ((p->Parent == MixedPart && !AlternativePart) || p->Parent == RelatedPart ||
                           p->Parent == AlternativePart));
        if (textCandidate) {
            p->Decode();
            const QByteArray kind = type.isEmpty() && p == this ? QByteArray("text/plain") : type;
            // Only the first non-empty text of each kind is taken; further ones fall through to
            // the attachments.
            if (kind == "text/plain" && !TextPlainPart && !p->DecodedBody.isEmpty()) {
                TextPlainPart = p;
                PlainText = textLines(p->DecodedBody);
                continue;
            }
            if (kind == "text/html" && !TextHTMLPart && !p->DecodedBody.isEmpty()) {
                TextHTMLPart = p;
                HTMLText = textLines(p->DecodedBody);
                continue;
            }
        }
        p->Embedded = RelatedPart && p->Parent == RelatedPart;
        Attachments.push_back(p);
    }
}

namespace {
bool IsContentLine(const QByteArray& line) { return EqualsNoCase(Left(line, 8), "Content-"); }
}  // namespace

// Mode 0 rebuilds only when NeedRebuild is set; other values always do. Modes 2, 3 and 4 count one
// more text, attachment or embedded part than there is, so the containers for it already exist
// when the caller adds it.
void TMailMessage2000::RebuildBody(int mode) {
    if (!NeedRebuild && mode == 0) return;
    FindParts();
    NeedEncode = true;
    NeedRebuild = false;
    TMailPart* const oldMixed = MixedPart;
    TMailPart* const oldRelated = RelatedPart;
    TMailPart* const oldAlternative = AlternativePart;

    // Every part below the message, owned here while the tree is rebuilt;
    // what is not taken back at the end (old containers and other
    // intermediate parts) is freed with the map.
    std::unordered_map<TMailPart*, std::unique_ptr<TMailPart>> pool;
    // The part must still be in the pool: each one can be taken once, and the lookup is not
    // checked.
    const auto take = [&pool](TMailPart* p) {
        const auto it = pool.find(p);
        std::unique_ptr<TMailPart> owned = std::move(it->second);
        pool.erase(it);
        return owned;
    };

    // The message's own body (with its Content- lines) moves into a part of
    // its own that takes over the message's role. A text or an attachment
    // keeps its place; a container's own body is only its preamble, or its
    // parts written out, so with parts below it it is dropped (the parts
    // carry the content); without parts below it nothing else holds that
    // body, so it is kept as an attachment.
    auto attachmentAt = std::find(Attachments.begin(), Attachments.end(), static_cast<TMailPart*>(this));
    // A message with neither a body nor a type is no attachment at all.
    if (attachmentAt != Attachments.end() && RawBody.isEmpty() && GetHeader("Content-Type").isEmpty()) {
        Attachments.erase(attachmentAt);
        attachmentAt = Attachments.end();
    }
    const bool isText = TextPlainPart == this || TextHTMLPart == this;
    const bool isAttachment = attachmentAt != Attachments.end();
    if (!RawBody.isEmpty() || isText || isAttachment) {
        auto own = std::make_unique<TMailPart>(this);
        own->RawBody = std::move(RawBody);
        own->DecodedBody = std::move(DecodedBody);
        own->Decoded = Decoded;
        own->Embedded = Embedded;
        RawBody.clear();
        DecodedBody.clear();
        QByteArrayList kept;
        // The lines that describe the body go with it; the subject, addresses and others stay with
        // the message.
        for (QByteArray& line : HeaderLines) (IsContentLine(line) ? own->HeaderLines : kept).append(std::move(line));
        HeaderLines = std::move(kept);
        HeaderChanged();
        TMailPart* const p = own.get();
        // Each reference to the message is turned to the new part, because the steps below take
        // the parts from the pool by these pointers and the message itself is never in it.
        if (TextPlainPart == this) TextPlainPart = p;
        if (TextHTMLPart == this) TextHTMLPart = p;
        if (isAttachment) *attachmentAt = p;
        if (!isText && !isAttachment && SubParts.empty()) Attachments.push_back(p);
        pool.emplace(p, std::move(own));
    }
    Embedded = false;
    Decoded = true;

    // An old container without parts below it (a body left unsplit) keeps
    // its body as an attachment.
    for (TMailPart* c : {oldMixed, oldRelated, oldAlternative})
        if (c && c != this && c->SubParts.empty() && !c->RawBody.isEmpty()) Attachments.push_back(c);

    // Every part below the message leaves the tree.
    for (std::vector<TMailPart*> stack{this}; !stack.empty();) {
        TMailPart* const p = stack.back();
        stack.pop_back();
        // The pool now owns each part, so the raw pointers on the stack stay valid while the
        // vectors they came from are emptied.
        for (auto& sub : p->SubParts) {
            sub->Parent = nullptr;
            stack.push_back(sub.get());
            TMailPart* const key = sub.get();
            pool.emplace(key, std::move(sub));
        }
        p->SubParts.clear();
    }

    int texts = (TextPlainPart ? 1 : 0) + (TextHTMLPart ? 1 : 0);
    int attachments = 0, embedded = 0;
    for (const TMailPart* a : Attachments) ++(a->Embedded ? embedded : attachments);
    if (mode == 2) ++texts;
    if (mode == 3) ++attachments;
    if (mode == 4) ++embedded;

    for (const char* name : {"Content-Type", "Content-Transfer-Encoding", "Content-Disposition", "Content-ID", "Content-Length"})
        while (HasHeader(name)) SetHeader(name, {});
    SetHeader("Mime-Version", "1.0");
    SetHeader("X-Mailer", "Microsoft Outlook Express 5");

    // The containers, outermost first: mixed, related inside it, alternative
    // inside the innermost one made so far.
    struct Container {
        TMailPart* part = nullptr;
        QByteArray boundary;
    };
    Container mixed, related, alternative, current;
    const auto makeContainer = [&](const QByteArray& type, const char* suffix) {
        // The outermost container is the message itself; each further one is a new part inside the
        // current one. The suffix keeps nested boundaries distinct even if their random numbers
        // are equal.
        Container c{this, NewBoundary() + suffix};
        if (current.part) {
            auto part = std::make_unique<TMailPart>(this);
            part->Parent = current.part;
            // A part carries the boundary of the container it lies in; its own boundary stands in
            // its Content-Type header.
            part->Boundary = current.boundary;
            part->Decoded = true;
            c.part = part.get();
            current.part->SubParts.push_back(std::move(part));
        }
        c.part->SetHeader("Content-Type", type);
        c.part->SetHeaderParam("Content-Type", "boundary", '"' + c.boundary + '"');
        current = c;
        return c;
    };
    const auto put = [](const Container& c, std::unique_ptr<TMailPart> part) {
        part->Parent = c.part;
        part->Boundary = c.boundary;
        c.part->SubParts.push_back(std::move(part));
    };
    // A container is made only when there is something to hold together. Two texts, one embedded
    // picture and one file give mixed(related(alternative(plain, HTML), picture), file). One
    // attachment alone gives none.
    if (attachments >= 2 || (attachments >= 1 && (texts >= 1 || embedded >= 1)))
        mixed = makeContainer("multipart/mixed", "_mixed");
    if (embedded >= 1) related = makeContainer("multipart/related", "_related");
    if (texts >= 2) alternative = makeContainer("multipart/alternative", "_alternative");

    // The texts: plain, then HTML, inline in the innermost container, or as
    // the message's own body when there is none.
    for (TMailPart** slot : {&TextPlainPart, &TextHTMLPart}) {
        if (!*slot) continue;
        std::unique_ptr<TMailPart> text = take(*slot);
        text->Decode();
        // A message without a type was read as plain text: say so, or the
        // text reads back as an attachment (in a container) or as
        // uuencoded files.
        if (text->GetHeader("Content-Type").isEmpty()) text->SetHeader("Content-Type", "text/plain");
        if (current.part) {
            // Order matters: Encode fills RawBody, whose size is then written as the length.
            text->SetHeader("Content-Disposition", "inline");
            text->Encode(TextEncoding);
            text->SetHeader("Content-Length", QByteArray::number(text->RawBody.size()));
            put(current, std::move(text));
        } else {
            // Reached only when this text is the message's sole content, since a second text or an
            // attachment would have made a container. The part is freed at the end of this pass,
            // so its content and type are copied to the message first.
            for (const QByteArray& line : text->HeaderLines)
                if (line.startsWith("Content-Type:")) HeaderLines.append(line);
            SetHeader("Content-Disposition", "inline");
            DecodedBody = text->DecodedBody;
            Encode(TextEncoding);
            *slot = this;
        }
    }

    // The attachments: typed and named, embedded ones inline in the related
    // container, the others in the mixed one; a single one with no container
    // becomes the message's own body.
    for (TMailPart*& a : Attachments) {
        // The list entry is held by reference because a single attachment is later replaced by the
        // message itself.
        std::unique_ptr<TMailPart> part = take(a);
        if (part->GetHeader("Content-Type").isEmpty()) part->SetHeader("Content-Type", "application/octet-stream");
        QByteArray name = part->GetHeaderParam("Content-Type", "name");
        if (name.isEmpty()) name = part->GetHeaderParam("Content-Disposition", "filename");
        if (name.isEmpty()) {
            // The counter keeps generated names apart: at 3, an unnamed image/png part becomes
            // file_3.png.
            name = "file_" + QByteArray::number(FileCounter++) + GetExtensionOfContentType(part->GetContentType());
        }
        const QByteArray quoted = '"' + name + '"';
        if (!part->HasHeaderParam("Content-Type", "name")) part->SetHeaderParam("Content-Type", "name", quoted);
        if (part->Embedded && related.part) {
            if (!part->HasHeader("Content-ID")) part->SetHeader("Content-ID", '<' + name + '>');
            part->SetHeader("Content-Disposition", "inline");
        } else {
            part->Embedded = false;
            part->SetHeader("Content-Disposition", "attachment");
        }
        if (!part->HasHeaderParam("Content-Disposition", "filename"))
            part->SetHeaderParam("Content-Disposition", "filename", quoted);
        if (part->Embedded) {
            put(related, std::move(part));
        } else if (mixed.part) {
            put(mixed, std::move(part));
        } else {
            // The encoding and length lines are left behind: Encode below writes a new encoding,
            // and the old length would no longer fit.
            for (const QByteArray& line : part->HeaderLines)
                if (IsContentLine(line) && !line.startsWith("Content-Transfer-Encoding:") &&
                    !line.startsWith("Content-Length:"))
                    HeaderLines.append(line);
            HeaderChanged();
            // The attachment may not have been decoded yet, and its decoded bytes are what gets
            // encoded again.
            part->Decode();
            DecodedBody = part->DecodedBody;
            Encode(TEncodingType::etBase64);
            a = this;
        }
    }

    // Null where no container was made. The old containers are freed with the pool on return, so
    // their pointers must not remain.
    MixedPart = mixed.part;
    RelatedPart = related.part;
    AlternativePart = alternative.part;
}

namespace {
// The closing line uses the first child's boundary, so all parts of a container must carry the
// same one. Parts of a nested container are written recursively, and its own RawBody is left out.
void WriteParts(const TMailPart& container, QByteArray& out) {
    for (const auto& sub : container.SubParts) {
        out += "\r\n--" + sub->Boundary + "\r\n";
        for (const QByteArray& line : sub->HeaderLines)
            if (!line.isEmpty()) out += line + "\r\n";
        out += "\r\n";
        if (sub->SubParts.empty()) out += sub->RawBody;
        else WriteParts(*sub, out);
    }
    if (!container.SubParts.empty()) out += "\r\n--" + container.SubParts.front()->Boundary + "--\r\n";
}
}  // namespace

// Expects the tree as RebuildBody leaves it. With parts below, the message's RawBody becomes the
// whole written body; without any, the body already encoded there is kept.
void TMailMessage2000::EncodeBody() {
    if (!SubParts.empty()) {
        QByteArray body = "This is a multipart message in mime format.\r\n";
        WriteParts(*this, body);
        RawBody = body;
    }
    // Set last, once RawBody has its final size.
    SetHeader("Content-Length", QByteArray::number(RawBody.size()));
    NeedEncode = false;
}

}  // namespace jotband
