/*
 * Keeps a note's record, a single line of XML between two marker lines, at the top of the note's
 * HTML file, and reads it back. Saving runs from SaveNodeToXML through GenerateNodeXML and
 * WideStringToURF8 to addXMLInfoToHTML, which swaps the old block for the new one and rewrites the
 * whole file. Loading reads just as far as the end marker, decodes the bytes, parses the XML and
 * turns its date and time into one stamp. The functions that extract, save or load catch every
 * exception, log it and return false or an empty string.
 */
#include "notesband/InfoBlock.h"

#include "notesband/DebugM.h"
#include "notesband/NoteStore.h"
#include "notesband/NoteText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <array>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

namespace {

// Used for writing in GenerateNodeXML and for reading in ParseStamp, whose direct path also has
// these character positions built in; change them together.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass for
// blanks. An empty list counts as blank.
bool BlankBytes(const ByteLines& lines) {
    for (const QByteArray& l : lines)
        for (char c : l)
            if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

bool BlankText(const QStringList& lines) {
    for (const QString& l : lines)
        for (QChar c : l)
            if (c.unicode() > 0x20) return false;
    return true;
}

// Where the markers stand: the begin line and the end line, or -1.
template <class List, class Marker>
std::pair<qsizetype, qsizetype> FindMarkers(const List& lines, const Marker& begin, const Marker& end) {
    // The first begin line wins, and the end is sought from the line after it, so an end marker
    // above or on the begin line does not count.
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

// Appends to result without clearing it; the marker lines themselves go to neither side. With A,
// begin, X, end, B the markers are at 1 and 3: outside gives A and B, inside gives mid(2, 1),
// which is X.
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

// XML text of a value: & < > escaped, CR, LF and tab as character
// references, characters XML cannot hold dropped.
QString XmlText(const QString& value) {
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        // A surrogate pair is copied whole and the index moved past its second half; a half
        // standing alone is dropped, since XML cannot hold it.
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < value.size() && QChar::isLowSurrogate(value[i + 1].unicode())) {
                out += value[i];
                out += value[++i];
            }
            continue;
        }
        if (QChar::isLowSurrogate(u)) continue;
        // Line ends must not go out raw: an XML parser turns CR LF into a single LF, and the
        // record has to stay on one line between its markers. A value of a, CR, LF, b becomes
        // a&#13;&#10;b.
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

// The last line gets a line end too. Adding up the sizes first lets the text be built in a single
// allocation.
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
        // isDigit() also accepts decimal digits of other scripts; the comparison with '9' keeps
        // ASCII ones only, for which the subtraction below gives 0 to 9.
        if (i >= text.size() || !text[i].isDigit() || text[i].unicode() > '9') return -1;
        v = v * 10 + (text[i].unicode() - '0');
    }
    return v;
}

// Falls back to the current time when either part is empty or no format fits, so a note with a
// damaged stamp still gets a date.
QDateTime ParseStamp(const QString& date, const QString& time) {
    if (date.isEmpty() || time.isEmpty()) return QDateTime::currentDateTime();
    // The form this system writes, read directly: the general parser below
    // costs more than the rest of reading a note.
    if (date.size() == 10 && time.size() == 8 && date[2] == u'/' && date[5] == u'/' && time[2] == u':' && time[5] == u':') {
        // Day comes first: 03/04/2021 gives day 3 from position 0, month 4 from position 3 and
        // year 2021 from position 6.
        const QDate d(Digits(date, 6, 4), Digits(date, 3, 2), Digits(date, 0, 2));
        const QTime t(Digits(time, 0, 2), Digits(time, 3, 2), Digits(time, 6, 2));
        // The zone is looked up once: a local-time QDateTime asks the C
        // library, which reads the zone file again on every call.
        static const QTimeZone zone = QTimeZone::systemTimeZone();
        if (d.isValid() && t.isValid()) return QDateTime(d, t, zone);
    }
    const QLocale c = QLocale::c();
    const QString text = date + u' ' + time;
    // The second format takes days, months and hours without a leading zero, such as 3/4/2021
    // 9:05:00. The C locale keeps the result independent of the user's settings.
    for (const QString& format : {kDateFormat + u' ' + kTimeFormat, QStringLiteral("d/M/yyyy H:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime dt = c.toDateTime(text, format);
        if (dt.isValid()) return dt;
    }
    return QDateTime::currentDateTime();
}

// Text of white space alone becomes empty; any other text keeps its leading and trailing spaces.
QString WhiteSpaceNotPreserved(const QString& s) { return s.trimmed().isEmpty() ? QString() : s; }

}  // namespace

// Takes LF and CR LF alike. A final line end adds no empty line: "a\r\nb\n" gives a and b, as does
// the same text without its last LF.
ByteLines ReadByteLines(const QByteArray& data) {
    ByteLines lines;
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype nl = data.indexOf('\n', from);
        const qsizetype stop = nl < 0 ? data.size() : nl;
        qsizetype len = stop - from;
        // Without the length test, an empty line would look at the byte before its own start, or
        // before the data itself on the first line.
        if (len > 0 && data[stop - 1] == '\r') --len;
        lines += data.mid(from, len);
        from = stop + 1;
    }
    return lines;
}

// False can also mean that the markers were found but result is blank as a whole, so result may
// have gained blank lines even then. Split rejects a null result before it is dereferenced here.
bool GetByTemplate(const QByteArray& begin, const QByteArray& end, const ByteLines& lines, bool outside,
                   ByteLines* result) {
    try {
        return Split(begin, end, lines, outside, result) && !BlankBytes(*result);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetByTemplate"));
        return false;
    }
}

bool GetByTemplate(const QString& begin, const QString& end, const QStringList& lines, bool outside,
                   QStringList* result) {
    try {
        return Split(begin, end, lines, outside, result) && !BlankText(*result);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetByTemplate"));
        return false;
    }
}

// Encodes each UTF-16 unit on its own, so a character above U+FFFF becomes two three-byte
// sequences: U+1F600 is D83D DE00 and gives ED A0 BD ED B8 80. UTF8ToWideString turns each
// sequence back into its unit, which restores the pair.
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

QString UTF8ToWideString(const QByteArray& bytes) {
    // Each entry is what the marker bits of a sequence of that length add up to, indexed by the
    // number of extra bytes, so one subtraction removes them all. For C3 A9 the sum is (0xC3 << 6)
    // + 0xA9 = 0x3169, and less 0x3080 that is 0xE9. The six-byte sum exceeds 32 bits, but
    // unsigned wrap-around cancels out in the subtraction.
    static constexpr std::array<std::uint32_t, 6> kOffsets = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080u,
                                                              0x82082080u};
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
        // True only for a sequence of several bytes, as i is below n. One replacement character
        // stands for the whole cut-off sequence.
        if (i + extra >= n) {  // cut off by the end of the text
            if (extra > 0) {
                out += QChar(0xFFFD);
                break;
            }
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
            // Splits the value into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
            // bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            out += QChar(char16_t(0xD800 + ((v - 0x10000) >> 10)));
            out += QChar(char16_t(0xDC00 + ((v - 0x10000) & 0x3FF)));
        } else {
            out += QChar(0xFFFD);
        }
    }
    return out;
}

// Returns the record without any line break, as XmlText escapes those in the values. The element
// names are the ones LoadNodeFromFile looks for, and the stamp is kept to whole seconds.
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
        // GenerateNodeXML returns empty text only after a failure, since a record has at least its
        // NOTE tags. Stopping here leaves the file and its old block untouched.
        if (line.isEmpty()) return false;
        return addXMLInfoToHTML(fileName, line);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.SaveNodeToXML"));
        return false;
    }
}

// Expects xmlLine already encoded. A file that does not exist is created, along with its folders;
// an existing one is read whole, and its lines all end in CR LF afterwards.
bool addXMLInfoToHTML(const QString& fileName, const QByteArray& xmlLine) {
    try {
        ByteLines kept;
        QFile in(fileName);
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly)) return false;
            const ByteLines lines = ReadByteLines(in.readAll());
            in.close();
            const auto [b, e] = FindMarkers(lines, QByteArray(kInfoBegin), QByteArray(kInfoEnd));
            if (b >= 0 && e >= 0) {
                // The old block goes, its warning line with it, so rewrites
                // never pile warning lines up.
                const qsizetype keepBefore = (b > 0 && lines[b - 1].trimmed() == kInfoWarning) ? b - 1 : b;
                kept = lines.mid(0, keepBefore) + lines.mid(e + 1);
            } else {
                // A begin marker without its end stays as ordinary text. The new block is put
                // ahead of it, so a search from the top meets the new one first.
                kept = lines;
            }
        } else if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
            return false;
        }
        ByteLines out{QByteArray(kInfoWarning), QByteArray(kInfoBegin), xmlLine, QByteArray(kInfoEnd)};
        out += kept;
        const QByteArray data = JoinCrLf(out);
        return SaveFileAtomically(fileName, data);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.addXMLInfoToHTML"));
        return false;
    }
}

// For a folder only IsDir, Title and Date are set. createIfMissing concerns the block, not the
// file: a file that cannot be opened gives false either way. Title and IsDir may already have
// changed when the result is false.
bool LoadNodeFromFile(const QString& fileName, NodeInfo& node, bool createIfMissing) {
    try {
        const QByteArray native = QFile::encodeName(fileName);
        // Opened first and asked afterwards: one path lookup per note.
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        // Closes the descriptor on every way out, exceptions included. The pointer refers to the
        // local fd, so fd has to be declared before it.
        const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
        struct stat st {};
        if (::fstat(fd, &st) != 0) return false;
        node.IsDir = S_ISDIR(st.st_mode);
        if (node.IsDir) {
            // Trailing separators are cut before the folder's name is taken; the size test keeps a
            // lone "/" from becoming empty.
            QString path = fileName;
            while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\'))) path.chop(1);
            node.Title = GetLasDirNameInPath(path);
            node.Date = QDateTime::fromSecsSinceEpoch(st.st_mtime);
            return true;
        }
        // The title is the file name without its extension.
        const qsizetype slash = fileName.lastIndexOf(u'/');
        node.Title = fileName.mid(slash + 1);
        // Cuts at the last dot only, so a.b.html becomes a.b. A dot at position 0 does not count,
        // which leaves a name such as .notes whole.
        if (const qsizetype dot = node.Title.lastIndexOf(u'.'); dot > 0) node.Title.truncate(dot);

        // The block stands at the top: read only up to its end marker, in
        // chunks (a note is read for its first lines only).
        ByteLines block;
        bool inside = false, closed = false;
        {
            QByteArray data;
            qsizetype from = 0;
            bool atEnd = false;
            while (!closed) {
                qsizetype nl = data.indexOf('\n', from);
                // No complete line is buffered yet: append up to 4096 bytes and search again from
                // the same place, so a line or marker split between two reads is still seen whole.
                // A read error is treated like the end of the file.
                if (nl < 0 && !atEnd) {
                    const qsizetype had = data.size();
                    data.resize(had + 4096);
                    const ssize_t got = ::read(fd, data.data() + had, 4096);
                    data.resize(had + std::max<ssize_t>(got, 0));
                    atEnd = got <= 0;
                    continue;
                }
                if (nl < 0) {
                    if (from >= data.size()) break;
                    nl = data.size();  // the last line, without a line end
                }
                QByteArray line = data.mid(from, nl - from);
                if (line.endsWith('\r')) line.chop(1);
                from = nl + 1;
                // The begin line only switches the state; its other text is not collected, and an
                // end marker on it is not noticed, the same rule as in FindMarkers.
                if (!inside) inside = line.contains(kInfoBegin);
                else if (line.contains(kInfoEnd)) closed = true;
                else block += line;
                if (!inside && from > 65536) {  // no block at the top of a long file: look on
                    // Only lines already examined are removed, so a partly read line stays in the
                    // buffer and from restarts at its first byte.
                    data.remove(0, from);
                    from = 0;
                }
            }
        }
        QByteArray xml;
        if (closed && !BlankBytes(block)) {
            xml = block.join("\r\n");
        } else if (createIfMissing) {
            const QDateTime now = QDateTime::currentDateTime();
            // The default record goes into the file and is then parsed below like one that was
            // read, so both cases fill the node in the same way.
            xml = WideStringToURF8(GenerateNodeXML(node.Title, QStringLiteral("Unknown site"), QString(), now, QString()));
            if (!addXMLInfoToHTML(fileName, xml)) return false;
            if (xml.isEmpty()) return false;
        } else {
            return false;
        }

        // The caller's node may hold values from an earlier load; an element absent from the block
        // must not leave them standing.
        node.OrigTitle.clear();
        node.OrigURL.clear();
        node.Comments.clear();
        QString date, time;
        // One reader, reused: building a reader costs as much as parsing a block.
        thread_local QXmlStreamReader reader;
        // Drops whatever the last parse on this thread left behind, including an error or a
        // half-read document.
        reader.clear();
        reader.addData(UTF8ToWideString(xml));
        bool rootIsNote = false;
        while (reader.readNextStartElement()) {
            if (!rootIsNote) {
                if (reader.name() != u"NOTE") break;
                rootIsNote = true;
                continue;
            }
            const QString name = reader.name().toString();
            // Reads through the element's end tag, so the next round starts at its sibling. Text
            // inside nested elements is included instead of raising an error, and a repeated
            // element overwrites the earlier value.
            const QString text = WhiteSpaceNotPreserved(reader.readElementText(QXmlStreamReader::IncludeChildElements));
            if (name == u"ORIGINAL_TITLE") node.OrigTitle = text;
            else if (name == u"ORIGINAL_URL") node.OrigURL = text;
            else if (name == u"COMMENTS") node.Comments = text;
            else if (name == u"DATE") date = text;
            else if (name == u"TIME") time = text;
        }
        if (reader.hasError()) {
            // A block that does not parse still loads: title and date only.
            node.OrigTitle.clear();
            node.OrigURL.clear();
            node.Comments.clear();
            // An empty date alone makes ParseStamp return the current time, whatever was read for
            // the time.
            date.clear();
        }
        node.Date = ParseStamp(date, time);
        return true;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.LoadNodeFromFile"));
        return false;
    }
}

}  // namespace jotband
