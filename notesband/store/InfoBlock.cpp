#include "notesband/store/InfoBlock.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/StoreJournal.h"
#include "notesband/store/NoteText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <array>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

unsigned Code(char c) { return static_cast<unsigned char>(c); }
unsigned Code(QChar c) { return c.unicode(); }

// Nothing but blanks and control characters.
template <class List>
bool Blank(const List& lines) {
    for (const auto& l : lines)
        for (auto c : l)
            if (Code(c) > 0x20) return false;
    return true;
}

// Where the markers stand: the begin line and the end line, or -1.
template <class List, class Marker>
std::pair<qsizetype, qsizetype> FindMarkers(const List& lines, const Marker& begin, const Marker& end) {
    qsizetype b = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(begin)) {
            b = i;
            break;
        }
    if (b < 0) return {-1, -1};
    for (qsizetype i = b + 1; i < lines.size(); ++i)
        if (lines[i].contains(end)) return {b, i};
    return {b, -1};
}

template <class List, class Marker>
bool Split(const Marker& begin, const Marker& end, const List& lines, bool outside, List* result) {
    if (!result) return false;
    const auto [b, e] = FindMarkers(lines, begin, end);
    if (b < 0 || e < 0) return false;
    if (outside) {
        *result += lines.mid(0, b);
        *result += lines.mid(e + 1);
    } else {
        *result += lines.mid(b + 1, e - b - 1);
    }
    return true;
}

template <class List, class Marker>
bool SplitNotBlank(const Marker& begin, const Marker& end, const List& lines, bool outside, List* result) {
    try {
        return Split(begin, end, lines, outside, result) && !Blank(*result);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetByTemplate"));
        return false;
    }
}

// XML text of a value: & < > escaped, CR, LF and tab as character
// references, characters XML cannot hold dropped.
QString XmlText(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < value.size() && QChar::isLowSurrogate(value[i + 1].unicode())) {
                out += value[i];
                out += value[++i];
            }
            continue;
        }
        if (QChar::isLowSurrogate(u)) continue;
        switch (u) {
        case u'&': out += QLatin1StringView("&amp;"); break;
        case u'<': out += QLatin1StringView("&lt;"); break;
        case u'>': out += QLatin1StringView("&gt;"); break;
        case u'\r': out += QLatin1StringView("&#13;"); break;
        case u'\n': out += QLatin1StringView("&#10;"); break;
        case u'\t': out += QLatin1StringView("&#9;"); break;
        default:
            if (u >= 0x20 && u != 0xFFFE && u != 0xFFFF) out += value[i];
        }
    }
    return out;
}

QByteArray JoinCrLf(const ByteLines& lines) {
    QByteArray out;
    qsizetype size = 0;
    for (const QByteArray& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const QByteArray& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// Digits of text from..from+n, or -1.
int Digits(const QString& text, qsizetype from, qsizetype n) {
    int v = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        if (i >= text.size() || !text[i].isDigit() || text[i].unicode() > '9') return -1;
        v = v * 10 + (text[i].unicode() - '0');
    }
    return v;
}

QDateTime ParseStamp(const QString& date, const QString& time) {
    if (date.isEmpty() || time.isEmpty()) return QDateTime::currentDateTime();
    // The form this system writes, read directly: the general parser below
    // costs more than the rest of reading a note.
    if (date.size() == 10 && time.size() == 8 && date[2] == u'/' && date[5] == u'/' && time[2] == u':' && time[5] == u':') {
        const QDate d(Digits(date, 6, 4), Digits(date, 3, 2), Digits(date, 0, 2));
        const QTime t(Digits(time, 0, 2), Digits(time, 3, 2), Digits(time, 6, 2));
        // The zone is looked up once: a local-time QDateTime asks the C
        // library, which reads the zone file again on every call.
        static const QTimeZone zone = QTimeZone::systemTimeZone();
        if (d.isValid() && t.isValid()) return QDateTime(d, t, zone);
    }
    const QLocale c = QLocale::c();
    const QString text = date + u' ' + time;
    for (const QString& format : {kDateFormat + u' ' + kTimeFormat, QStringLiteral("d/M/yyyy H:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime dt = c.toDateTime(text, format);
        if (dt.isValid()) return dt;
    }
    return QDateTime::currentDateTime();
}

QString WhiteSpaceNotPreserved(const QString& s) { return s.trimmed().isEmpty() ? QString() : s; }

}  // namespace

ByteLines ReadByteLines(const QByteArray& data) {
    ByteLines lines;
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype nl = data.indexOf('\n', from);
        const qsizetype stop = nl < 0 ? data.size() : nl;
        qsizetype len = stop - from;
        if (len > 0 && data[stop - 1] == '\r') --len;
        lines += data.mid(from, len);
        from = stop + 1;
    }
    return lines;
}

bool GetByTemplate(const QByteArray& begin, const QByteArray& end, const ByteLines& lines, bool outside,
                   ByteLines* result) {
    return SplitNotBlank(begin, end, lines, outside, result);
}

bool GetByTemplate(const QString& begin, const QString& end, const QStringList& lines, bool outside,
                   QStringList* result) {
    return SplitNotBlank(begin, end, lines, outside, result);
}

QByteArray WideStringToURF8(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const unsigned u = ch.unicode();
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

namespace {
QString DecodeBlockUtf8(QByteArrayView bytes);
}  // namespace

QString UTF8ToWideString(const QByteArray& bytes) { return DecodeBlockUtf8(bytes); }

namespace {
QString DecodeBlockUtf8(QByteArrayView bytes) {
    static constexpr std::array<std::uint32_t, 6> kOffsets = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080u,
                                                              0x82082080u};
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    const auto continuing = [&](qsizetype at) { return (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
        // A sequence is its lead and the continuation bytes that follow it:
        // one cut short (by the end of the text, or by any other byte) is
        // U+FFFD, and the byte that cut it is read on its own. So no byte
        // below 0x80 is ever taken into a sequence, and a piece of the text
        // reads as it does within the whole.
        qsizetype have = 0;
        while (have < extra && i + 1 + have < n && continuing(i + 1 + have)) ++have;
        if (have < extra) {
            out += QChar(0xFFFD);
            i += 1 + have;
            continue;
        }
        std::uint32_t v = 0;
        for (int k = 0; k <= extra; ++k) {
            if (k > 0) v <<= 6;
            v += static_cast<unsigned char>(bytes[i + k]);
        }
        v -= kOffsets[extra];
        i += extra + 1;
        if (v <= 0xFFFF) {
            out += QChar(char16_t(v));
        } else if (v <= 0x7FFFFFFF) {
            out += QChar(char16_t(0xD800 + ((v - 0x10000) >> 10)));
            out += QChar(char16_t(0xDC00 + ((v - 0x10000) & 0x3FF)));
        } else {
            out += QChar(0xFFFD);
        }
    }
    return out;
}
}  // namespace

QString GenerateNodeXML(const QString& title, const QString& origTitle, const QString& origURL,
                        const QDateTime& date, const QString& comments) {
    try {
        const QLocale c = QLocale::c();
        const std::pair<const char*, QString> elements[] = {
            {"ORIGINAL_TITLE", origTitle},
            {"ORIGINAL_URL", HTTPDecode(origURL)},
            {"TITLE", title},
            {"DATE", c.toString(date, kDateFormat)},
            {"TIME", c.toString(date, kTimeFormat)},
            {"COMMENTS", comments},
        };
        QString xml = QStringLiteral("<NOTE>");
        for (const auto& [name, value] : elements) {
            const QLatin1StringView tag(name);
            xml += u'<' + tag + u'>' + XmlText(value) + QStringLiteral("</") + tag + u'>';
        }
        xml += QStringLiteral("</NOTE>");
        return xml;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GenerateNodeXML"));
        return {};
    }
}

bool SaveNodeToXML(const QString& fileName, const QString& title, const QString& origTitle,
                   const QString& origURL, const QDateTime& date, const QString& comments) {
    try {
        const QByteArray line = WideStringToURF8(GenerateNodeXML(title, origTitle, origURL, date, comments));
        if (line.isEmpty()) return false;
        return addXMLInfoToHTML(fileName, line);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.SaveNodeToXML"));
        return false;
    }
}

namespace {

// Where the block of a note lies, found in growing data (data seen once
// stays as it was): the begin line (the first line holding the begin marker,
// which must stand within the first kInfoBeginWithin bytes) and the end line
// (the first later line holding the end marker). Each search goes on from
// where the last stopped, so feeding data in pieces costs what one look at
// the whole costs.
class BlockFinder {
public:
    enum State { NeedMore, Found, Missing };

    State Feed(QByteArrayView data, bool whole) {
        static const QByteArrayView kBegin(kInfoBegin), kEnd(kInfoEnd);
        if (begin_ < 0) {
            const qsizetype window = std::min(data.size(), kInfoBeginWithin + kBegin.size());
            const qsizetype at = data.first(window).indexOf(kBegin, beginFrom_);
            if (at < 0) {
                if (window < data.size() || (whole && window == data.size())) return Missing;
                beginFrom_ = std::max<qsizetype>(0, window - kBegin.size() + 1);
                return NeedMore;
            }
            begin_ = at;
            beginStart = data.first(at).lastIndexOf('\n') + 1;
            scanFrom_ = at;
        }
        if (beginEnd < 0) {
            const qsizetype nl = data.indexOf('\n', scanFrom_);
            if (nl < 0) {
                scanFrom_ = data.size();
                return whole ? Missing : NeedMore;
            }
            beginEnd = nl + 1;
            scanFrom_ = beginEnd;
        }
        if (end_ < 0) {
            const qsizetype at = data.indexOf(kEnd, scanFrom_);
            if (at < 0) {
                scanFrom_ = std::max(beginEnd, data.size() - kEnd.size() + 1);
                return whole ? Missing : NeedMore;
            }
            end_ = at;
            // The end line starts after the last line end before the marker.
            endStart = std::max(beginEnd, data.first(at).lastIndexOf('\n') + 1);
        }
        const qsizetype nl = data.indexOf('\n', end_);
        endEnd = nl < 0 ? data.size() : nl + 1;
        return Found;
    }

    qsizetype beginStart = -1, beginEnd = -1;  // the begin line, its line end included
    qsizetype endStart = -1, endEnd = -1;      // the end line, likewise

private:
    qsizetype begin_ = -1, end_ = -1;  // the markers
    qsizetype beginFrom_ = 0, scanFrom_ = 0;
};

bool IsBlank(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Text that XML can hold: no control characters, no unpaired surrogates.
bool IsXmlText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode())) return false;
            ++i;
        } else if (QChar::isLowSurrogate(u) || !IsXmlChar(u)) {
            return false;
        }
    }
    return true;
}

// The values of a block, as the elements hold them.
struct BlockValues {
    QString OrigTitle, OrigURL, Comments, Date, Time;
    // The value an element's text goes to; null for an element not read.
    QString* Slot(QByteArrayView name) {
        if (name == "ORIGINAL_TITLE") return &OrigTitle;
        if (name == "ORIGINAL_URL") return &OrigURL;
        if (name == "COMMENTS") return &Comments;
        if (name == "DATE") return &Date;
        if (name == "TIME") return &Time;
        return nullptr;
    }
    void Take(QStringView name, const QString& text) {
        if (QString* slot = Slot(name.toLatin1())) *slot = WhiteSpaceNotPreserved(text);
    }
};

// The quick reader: exactly what GenerateNodeXML writes, and blanks between
// elements; elements without attributes and with plain text, the five
// named entities and character references. Anything else (false) goes to
// the general reader.
bool ReadPlainNoteXml(QByteArrayView xml, BlockValues& v) {
    qsizetype i = 0;
    const qsizetype n = xml.size();
    auto skipBlanks = [&] {
        while (i < n && (xml[i] == ' ' || xml[i] == '\t' || xml[i] == '\n' || xml[i] == '\r')) ++i;
    };
    auto take = [&](QByteArrayView word) {
        if (xml.sliced(i).startsWith(word)) {
            i += word.size();
            return true;
        }
        return false;
    };
    auto isNameChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9') || c == '-' ||
               c == '.';
    };
    skipBlanks();
    if (!take("<NOTE>")) return false;
    for (;;) {
        skipBlanks();
        if (take("</NOTE>")) return true;  // what follows the root is never read
        if (!take("<")) return false;
        const qsizetype nameStart = i;
        while (i < n && isNameChar(xml[i])) ++i;
        const QByteArrayView name = xml.sliced(nameStart, i - nameStart);
        if (name.isEmpty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-' || name[0] == '.' || !take(">"))
            return false;
        QString* const slot = v.Slot(name);
        QString text;
        const qsizetype textStart = i;
        qsizetype run = i;
        auto flush = [&](qsizetype to) {
            if (to <= run) return;  // decoded even when not kept: its characters must be XML's
            if (text.isEmpty()) text = DecodeBlockUtf8(xml.sliced(run, to - run));
            else text += DecodeBlockUtf8(xml.sliced(run, to - run));
        };
        for (;;) {
            if (i >= n) return false;
            const unsigned char c = static_cast<unsigned char>(xml[i]);
            if (c == '<') break;
            if (c < 0x20 && c != '\t' && c != '\n') return false;  // CR is normalised by XML: left to the general reader
            if (c != '&') {
                ++i;
                continue;
            }
            flush(i);
            const qsizetype semi = xml.indexOf(';', i);
            if (semi < 0 || semi - i > 12) return false;
            const QByteArrayView entity = xml.sliced(i + 1, semi - i - 1);
            if (entity == "amp") text += u'&';
            else if (entity == "lt") text += u'<';
            else if (entity == "gt") text += u'>';
            else if (entity == "quot") text += u'"';
            else if (entity == "apos") text += u'\'';
            else if (entity.size() >= 2 && entity[0] == '#') {
                const bool hex = entity[1] == 'x';
                const QByteArrayView digits = entity.sliced(hex ? 2 : 1);
                if (digits.isEmpty()) return false;
                char32_t value = 0;
                for (char d : digits) {
                    int digit;
                    if (d >= '0' && d <= '9') digit = d - '0';
                    else if (hex && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F') digit = d - 'A' + 10;
                    else return false;
                    value = value * (hex ? 16 : 10) + char32_t(digit);
                    if (value > 0x10FFFF) return false;
                }
                if (!IsXmlChar(value)) return false;
                text += QString::fromUcs4(&value, 1);
            } else {
                return false;
            }
            i = semi + 1;
            run = i;
        }
        flush(i);
        if (xml.sliced(textStart, i - textStart).contains("]]>")) return false;  // not allowed in XML text
        if (!take("</") || !xml.sliced(i).startsWith(name)) return false;
        i += name.size();
        if (!take(">")) return false;
        if (!IsXmlText(text)) return false;
        if (slot) *slot = WhiteSpaceNotPreserved(text);
    }
}

// The general reader: any well-formed XML, read without recursion. An
// element's text is all text inside it, that of elements within included.
bool ReadAnyNoteXml(QByteArrayView xml, BlockValues& v) {
    QXmlStreamReader reader(DecodeBlockUtf8(xml));
    int depth = 0;
    QString child, text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth == 0 && reader.name() != u"NOTE") return true;  // another root: nothing in it
            if (depth == 1) {
                child = reader.name().toString();
                text.clear();
            }
            if (++depth > kInfoMaxDepth) return false;
            break;
        case QXmlStreamReader::EndElement:
            if (--depth == 1) v.Take(child, text);
            if (depth == 0) return true;  // what follows the root is never read
            break;
        case QXmlStreamReader::Characters:
            if (depth >= 2) text += reader.text();
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

void Apply(const BlockValues& v, NodeInfo& node) {
    node.BlockUnreadable = false;
    node.OrigTitle = v.OrigTitle;
    node.OrigURL = v.OrigURL;
    node.Comments = v.Comments;
    node.Date = ParseStamp(v.Date, v.Time);
}

// A block that cannot be read: nothing but the title, and the date now.
void Unreadable(NodeInfo& node) {
    node.BlockUnreadable = true;
    node.OrigTitle.clear();
    node.OrigURL.clear();
    node.Comments.clear();
    node.Date = QDateTime::currentDateTime();
}

void Fresh(NodeInfo& node) {
    node.BlockUnreadable = false;
    node.OrigTitle = QStringLiteral("Unknown site");
    node.OrigURL.clear();
    node.Comments.clear();
    node.Date = QDateTime::currentDateTime();
}

QString TitleOfFile(const QString& fileName) {
    QString title = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = title.lastIndexOf(u'.'); dot > 0) title.truncate(dot);
    return title;
}

}  // namespace

QByteArray WithInfoBlock(const QByteArray& data, const QByteArray& xmlLine) {
    ByteLines out{QByteArray(kInfoWarning), QByteArray(kInfoBegin), xmlLine, QByteArray(kInfoEnd)};
    BlockFinder finder;
    if (finder.Feed(data, true) == BlockFinder::Found) {
        // The old block goes, its warning line with it, so rewrites never
        // pile warning lines up.
        ByteLines before = ReadByteLines(data.first(finder.beginStart));
        if (!before.isEmpty() && before.last().trimmed() == kInfoWarning) before.removeLast();
        out += before;
        out += ReadByteLines(data.sliced(finder.endEnd));
    } else {
        out += ReadByteLines(data);
    }
    return JoinCrLf(out);
}

namespace {

// Reads the head of the note open at fd into data, a piece at a time, until
// finder knows where the block is, or that there is none, or kInfoReadLimit
// bytes are read; each piece is looked at once, so a line of any length
// costs its length. False when the read failed.
bool ReadHead(int fd, BlockFinder& finder, QByteArray& data, BlockFinder::State& state) {
    data.resize(0);
    bool whole = false;
    state = BlockFinder::NeedMore;
    qsizetype piece = 8192;
    while (state == BlockFinder::NeedMore && !whole && data.size() < kInfoReadLimit) {
        const qsizetype had = data.size();
        data.resize(std::min(kInfoReadLimit, had + piece));
        ssize_t got;
        do got = ::read(fd, data.data() + had, size_t(data.size() - had));
        while (got < 0 && errno == EINTR);
        if (got < 0) return false;
        CountNoteBytesRead(got);
        data.resize(had + got);
        whole = got == 0;
        piece = std::max<qsizetype>(piece, had);  // pieces grow: few reads for a long block
        state = finder.Feed(data, whole);
    }
    return true;
}

// The head a note open at fd gets with a block holding xmlLine: that block,
// then the lines before an earlier block (its warning line dropped), all
// ended by CR LF; rest takes where the note goes on after the earlier block
// (0 without one). Missing: the note has no block; Read: it has one; Failed:
// a block whose end lies past what is ever read (never rewritten), or the
// read failed.
NodeRead NewHead(int fd, const QByteArray& xmlLine, QByteArray& head, qint64& rest) {
    QByteArray data;
    BlockFinder finder;
    BlockFinder::State state;
    if (!ReadHead(fd, finder, data, state)) return NodeRead::Failed;
    ByteLines lines{QByteArray(kInfoWarning), QByteArray(kInfoBegin), xmlLine, QByteArray(kInfoEnd)};
    if (state == BlockFinder::Found) {
        // The old block goes, its warning line with it, so rewrites never
        // pile warning lines up.
        ByteLines before = ReadByteLines(data.first(finder.beginStart));
        if (!before.isEmpty() && before.last().trimmed() == kInfoWarning) before.removeLast();
        lines += before;
        rest = finder.endEnd;
    } else if (state == BlockFinder::NeedMore && finder.beginStart >= 0) {
        return NodeRead::Failed;
    } else {
        rest = 0;
    }
    head = JoinCrLf(lines);
    return state == BlockFinder::Found ? NodeRead::Read : NodeRead::Missing;
}

}  // namespace

bool addXMLInfoToHTML(const QString& fileName, const QByteArray& xmlLine) {
    try {
        if (!QFileInfo::exists(fileName) && !IsSymLink(fileName)) {
            if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) return false;
            return SaveFileAtomically(fileName, WithInfoBlock({}, xmlLine));
        }
        // The note is copied a piece at a time behind its new head, so a
        // note of any size takes little memory.
        FileStamp stamp;
        const int fd = OpenRegularFile(fileName, &stamp);
        if (fd < 0) return false;
        const OwnedFd closer(fd);
        QByteArray head;
        qint64 rest = 0;
        if (NewHead(fd, xmlLine, head, rest) == NodeRead::Failed) return false;
        // What the block is written onto is what the look below compares with.
        CopyDigests digests;
        const QString temp = WriteTemporaryWithHead(fd, rest, fileName, head, nullptr, {}, &digests);
        if (temp.isEmpty()) return false;
        stamp.Digest = digests.Source;
        // Its content changed meanwhile, whatever times were restored (or
        // changes as it is replaced): the user's change stays.
        if (!ReplaceIfUnchanged(temp, fileName, stamp)) return false;
        SyncFolderOf(fileName);
        return true;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.addXMLInfoToHTML"));
        return false;
    }
}

namespace {

bool ReadXml(QByteArrayView xml, NodeInfo& node, bool fast) {
    BlockValues v;
    if (fast && ReadPlainNoteXml(xml, v)) {
        Apply(v, node);
        return true;
    }
    v = BlockValues();
    if (ReadAnyNoteXml(xml, v)) {
        Apply(v, node);
        return true;
    }
    Unreadable(node);
    return false;
}

// What a finder's last answer on the head seen means for the note.
NodeRead Conclude(QByteArrayView seen, BlockFinder::State state, const BlockFinder& finder, NodeInfo& node) {
    switch (state) {
    case BlockFinder::Found: {
        const QByteArrayView inner = seen.sliced(finder.beginEnd, finder.endStart - finder.beginEnd);
        if (IsBlank(inner)) break;
        ReadXml(inner, node, true);
        return NodeRead::Read;
    }
    case BlockFinder::NeedMore:
        if (finder.beginStart >= 0) {  // a block too long to read
            Unreadable(node);
            return NodeRead::Read;
        }
        break;
    case BlockFinder::Missing:
        break;
    }
    Fresh(node);
    return NodeRead::Missing;
}

}  // namespace

bool ReadNoteXml(const QByteArray& xml, NodeInfo& node, bool fast) { return ReadXml(xml, node, fast); }

NodeRead ReadInfoBlock(const QByteArray& head, bool headIsWhole, NodeInfo& node) {
    node.IsDir = false;
    BlockFinder finder;
    const QByteArrayView seen = QByteArrayView(head).first(std::min(head.size(), kInfoReadLimit));
    return Conclude(seen, finder.Feed(seen, headIsWhole && seen.size() == head.size()), finder, node);
}

QByteArray FreshBlockXml(const NodeInfo& node) {
    return WideStringToURF8(GenerateNodeXML(node.Title, node.OrigTitle, node.OrigURL, node.Date, node.Comments));
}

namespace {

// The block of the note open at fd (its head only: the thread keeps its
// buffer from note to note).
NodeRead ReadOpenNote(int fd, const QString& path, NodeInfo& node, bool* pastLimit) {
    node.Title = TitleOfFile(path);
    thread_local QByteArray data;
    if (data.capacity() > (qsizetype(1) << 20)) data = QByteArray();
    BlockFinder finder;
    BlockFinder::State state;
    if (!ReadHead(fd, finder, data, state)) return NodeRead::Failed;
    if (pastLimit) *pastLimit = state == BlockFinder::NeedMore && finder.beginStart >= 0;
    return Conclude(data, state, finder, node);
}

}  // namespace

NodeRead ReadNode(const OpenedFolder& folder, const QString& name, NodeInfo& node, bool* pastLimit) {
    if (pastLimit) *pastLimit = false;
    try {
        // Looked at before anything is opened: a link is never followed (what
        // it points at is not the store's), and a pipe, socket or device is
        // never opened.
        const auto looked = folder.Look(name);
        if (!looked) return NodeRead::Failed;
        const struct stat& st = *looked;
        node.BlockUnreadable = false;
        if (S_ISDIR(st.st_mode)) {
            node.IsDir = true;
            node.Title = GetLasDirNameInPath(name);
            node.Date = QDateTime::fromSecsSinceEpoch(st.st_mtime);
            return NodeRead::Read;
        }
        node.IsDir = false;
        const int fd = folder.Open(name);
        if (fd < 0) return NodeRead::Failed;
        const OwnedFd closer(fd);
        return ReadOpenNote(fd, name, node, pastLimit);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.LoadNodeFromFile"));
        return NodeRead::Failed;
    }
}

NodeRead ReadNode(const QString& root, const QString& fileName, NodeInfo& node, bool* pastLimit) {
    if (pastLimit) *pastLimit = false;
    QString path = fileName;
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
    // The root itself is the folder the user chose; anything else is
    // reached from it.
    if (path == PathRemoveSlashes(root)) {
        const NodeRead read = ReadNode(OpenedFolder::InStore(root, QString()), QString(), node, pastLimit);
        if (read == NodeRead::Read) node.Title = GetLasDirNameInPath(path);
        return read;
    }
    const qsizetype slash = path.lastIndexOf(u'/');
    return ReadNode(OpenedFolder::AtPath(root, path.left(slash + 1)), path.mid(slash + 1), node, pastLimit);
}

namespace {

// A note the walk of its folder listed as a regular file: opened at once
// (without blocking and without following a link: one look-up of its
// name), its kind checked after.
NodeRead ReadListedNote(const OpenedFolder& folder, const QString& name, NodeInfo& node) {
    const int fd = ::openat(folder.Descriptor(), QFile::encodeName(name).constData(),
                            O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return NodeRead::Failed;
    const OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return NodeRead::Failed;
    node.IsDir = false;
    node.BlockUnreadable = false;
    return ReadOpenNote(fd, name, node, nullptr);
}

}  // namespace

FolderContent ReadFolderContent(const QString& root, const QString& folder, bool withNotes,
                                const std::function<void()>& between) {
    FolderContent content;
    try {
        const QString dir = PathWithSlash(folder);
        // Listed and read as it was opened from the root: a folder on the
        // way swapped for a link leads nowhere.
        const OpenedFolder opened = OpenedFolder::AtPath(root, dir);
        if (!opened.IsOpen()) return content;
        content.Unshown = UnshownEntries(opened, true, withNotes);
        for (const QString& name : FoldersIn(opened, true)) {
            NodeInfo info;
            if (ReadNode(opened, name, info) == NodeRead::Read && info.IsDir) content.Folders.append({name, info, {}});
        }
        if (!withNotes) return content;
        const QStringList files = NoteFilesIn(opened);
        content.Notes.reserve(files.size());
        for (const QString& name : files) {
            if (between) between();
            NodeInfo info;
            const NodeRead read = ReadListedNote(opened, name, info);
            if (read == NodeRead::Failed || info.IsDir) continue;
            if (read == NodeRead::Missing) content.Blockless.append({dir + name, FreshBlockXml(info)});
            // The title is the name without its extension, whatever its case.
            content.Notes.append({info.Title, std::move(info), name});
        }
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.ReadFolderContent"));
    }
    return content;
}

int AddInfoBlocks(const QString& root, const QList<std::pair<QString, QByteArray>>& notes,
                  const std::function<bool(int)>& progress, QStringList* failed) {
    struct Written {
        QString file, temp;
        FileStamp stamp;                // the note as it was read
        std::optional<FileStamp> made;  // what it becomes
    };
    QList<Written> written;
    const auto fail = [failed](const QString& file, const QString& why) {
        if (failed) *failed += file.mid(file.lastIndexOf(u'/') + 1) + QStringLiteral(": ") + why;
    };
    // The new files lie in the operation's staging folder until they take
    // their notes' places: a kill leaves nothing beside the notes.
    StoreOperation op;
    QString why;
    QString staging;
    if (notes.isEmpty() || !op.Begin(root, &why) || (staging = op.Staging(&why)).isEmpty()) {
        for (const auto& [file, xml] : notes) fail(file, RecordRefusal(why));
        return 0;
    }
    int done = 0;
    for (const auto& [file, xml] : notes) {
        // Each note on its own: one that fails leaves the others their turn.
        try {
            // Read from the store's root, never through a link on the way.
            FileStamp stamp;
            const int fd = OpenInStore(root, file, &stamp);
            if (fd >= 0) {
                const OwnedFd closer(fd);
                QByteArray head;
                qint64 rest = 0;
                // A note that has gained a block since it was listed keeps it.
                const NodeRead had = NewHead(fd, xml, head, rest);
                if (had == NodeRead::Failed) fail(file, QStringLiteral("it cannot be read"));
                if (had == NodeRead::Missing) {
                    QString why;
                    // Read once: the copy takes the digest of what it was
                    // made from (what the journal's step compares with before
                    // it writes over the note) and of what it is.
                    CopyDigests digests;
                    if (IsReadOnlyFile(file)) {
                        fail(file, QStringLiteral("it is read-only"));
                    } else if (const QString temp = WriteTemporaryWithHead(fd, rest, file, head, &why, staging, &digests);
                               temp.isEmpty()) {
                        fail(file, why);
                    } else {
                        stamp.Digest = digests.Source;
                        std::optional<FileStamp> made = StampOf(temp);
                        if (made) made->Digest = digests.Written;
                        written.append({file, temp, stamp, made});
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            fail(file, QStringLiteral("there is not enough memory"));
        } catch (...) {
            LogError(QStringLiteral("ReportUtils.AddInfoBlocks: ") + file);
            fail(file, QStringLiteral("an unexpected error, written to the log"));
        }
        ++done;
        if (progress && !progress(done)) break;
    }
    int replaced = 0;
    try {
        // One flush for the lot; then, under the store lock, one plan for
        // all of them: each step replaces its note only while its content
        // is what was read (the user's change is never lost).
        const bool synced = written.isEmpty() || SyncFileSystemOf(written.first().temp);
        const StoreLock lock(root);
        QList<const Written*> planned;
        for (const Written& w : std::as_const(written)) {
            if (!synced) fail(w.file, QStringLiteral("the disk could not be written"));
            else if (!lock.Held()) fail(w.file, lock.Why());
            else if (IsSymLink(w.file) || IsReadOnlyFile(w.file)) fail(w.file, QStringLiteral("it is read-only"));
            else {
                op.Replace(w.temp, w.file, w.stamp, true);
                planned.append(&w);
            }
        }
        const StoreOperation::Result r = op.Commit();
        QSet<int> skipped;
        for (const auto& [step, error] : r.Skipped) {
            skipped.insert(step);
            // Changed meanwhile: what it is now stays, as above. Else named.
            if (error != ESTALE && step < planned.size()) fail(planned[step]->file, StepErrorText(error));
        }
        const QString rootDir = PathWithSlash(root);
        for (int i = 0; i < planned.size(); ++i) {
            if (skipped.contains(i)) continue;
            ++replaced;
            // Only given its block: a window that opened the note before may
            // still write onto it (once what it finds is still what was
            // made, which it reads then).
            const Written& w = *planned[i];
            if (const auto now = StampOf(w.file); now && w.made && now->SameEntry(*w.made) && w.file.startsWith(rootDir))
                RecordNoteGivenItsBlock(root, w.stamp, *w.made, w.file.mid(rootDir.size()));
        }
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.AddInfoBlocks"));
    }
    return replaced;
}

bool LoadNodeFromFile(const QString& root, const QString& fileName, NodeInfo& node, bool createIfMissing) {
    try {
        switch (ReadNode(root, fileName, node)) {
        case NodeRead::Read:
            return true;
        case NodeRead::Missing:
            return createIfMissing && addXMLInfoToHTML(fileName, FreshBlockXml(node));
        case NodeRead::Failed:
            return false;
        }
        return false;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.LoadNodeFromFile"));
        return false;
    }
}

}  // namespace jotband
