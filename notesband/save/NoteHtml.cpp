#include "notesband/save/NoteHtml.h"

#include "notesband/store/NoteText.h"
#include "notesband/store/PictureRefs.h"

#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

namespace jotband {

namespace {

bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Where the raw text of an element opened just before `from` ends: the
// start of its end tag "</name", or the end of the text.
qsizetype RawTextEnd(const QString& html, qsizetype from, const QString& name) {
    const qsizetype at = html.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    return at < 0 ? html.size() : at;
}

// Whether an address runs a script where it is followed or loaded: the
// script schemes, and data addresses of a document type. Browsers drop
// blanks and control characters inside an address's scheme.
bool IsScriptAddress(QStringView value) {
    QString a;
    for (const QChar c : DecodeCharacterReferences(value)) {
        if (c.unicode() <= 0x20 || c == u'\x7f') continue;
        a += c.toLower();
        if (a.size() >= 40) break;  // a scheme and a type are shorter
    }
    for (const char* scheme : {"javascript:", "vbscript:", "livescript:", "mocha:"})
        if (a.startsWith(QLatin1String(scheme))) return true;
    if (!a.startsWith(QLatin1String("data:"))) return false;
    const QStringView type = QStringView(a).mid(5);
    for (const char* kind : {"text/html", "application/xhtml", "image/svg", "text/xml", "application/xml",
                             "text/javascript", "application/javascript", "application/x-javascript",
                             "application/ecmascript", "text/ecmascript", "text/vbscript"})
        if (type.startsWith(QLatin1String(kind))) return true;
    return false;
}

// The attributes that hold an address a browser follows or loads.
bool IsAddressAttribute(QStringView name) {
    static const char* const names[] = {"href",     "src",     "action",  "formaction", "data",     "xlink:href",
                                        "background", "lowsrc", "dynsrc",  "poster",     "codebase", "cite",
                                        "longdesc",  "usemap",  "ping",    "to",         "from",     "values",
                                        "by"};
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A refresh's content, "5; url=...": the address after "url=".
QStringView RefreshAddress(QStringView content) {
    const qsizetype at = content.indexOf(QLatin1String("url"), 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    qsizetype k = at + 3;
    while (k < content.size() && (content[k].isSpace() || content[k] == u'=')) ++k;
    while (k < content.size() && (content[k] == u'"' || content[k] == u'\'')) ++k;
    return content.mid(k);
}

// The value of an attribute text "name=value", quotes taken off.
QStringView AttributeValue(QStringView attribute) {
    const qsizetype eq = attribute.indexOf(u'=');
    if (eq < 0) return {};
    QStringView v = attribute.mid(eq + 1).trimmed();
    if (!v.isEmpty() && (v.front() == u'"' || v.front() == u'\'')) {
        v = v.mid(1);
        if (!v.isEmpty() && (v.back() == u'"' || v.back() == u'\'')) v.chop(1);
    }
    return v;
}

// A comment starting at i ("<!--" to its "-->", or to the end) is copied
// as it is, and i moves past it.
bool CopyComment(const QString& html, qsizetype& i, QString& out) {
    if (QStringView(html).mid(i, 4) != u"<!--") return false;
    const qsizetype close = html.indexOf(QStringLiteral("-->"), i + 4);
    const qsizetype stop = close < 0 ? html.size() : close + 3;
    out += QStringView(html).mid(i, stop - i);
    i = stop;
    return true;
}

}  // namespace

QString AttributeText(const QString& tag, QStringView attribute) {
    // The first tag's attributes only: an element's outer HTML holds its children's too.
    QString found;
    qsizetype first = -1;
    RewriteAttributes(tag.toUtf8(), [&](const HtmlAttribute& a) -> std::optional<QString> {
        if (first < 0) first = a.TagStart;
        if (found.isNull() && a.TagStart == first && QString::fromUtf8(a.Name).compare(attribute, Qt::CaseInsensitive) == 0)
            found = QString::fromUtf8(a.Written);
        return std::nullopt;
    });
    return found;
}

bool IsRelativeAddress(const QString& address) {
    return !address.startsWith(u'/') && !address.startsWith(u'\\') && QUrl(address, QUrl::TolerantMode).isRelative();
}

QString ReplaceAttributeAddresses(const QString& html, const QStringList& elements, QStringView attribute,
                                  const QHash<QString, QString>& addresses) {
    if (addresses.isEmpty()) return html;
    return ReplaceAttributeValues(html, elements, attribute, [&](const QString& written) -> std::optional<QString> {
        const auto hit = addresses.constFind(written);
        if (hit == addresses.cend()) return std::nullopt;
        return hit.value();
    });
}

QString ReplaceAttributeValues(const QString& html, const QStringList& elements, QStringView attribute,
                               const std::function<std::optional<QString>(const QString& written)>& replace) {
    return QString::fromUtf8(RewriteAttributes(html.toUtf8(), [&](const HtmlAttribute& a) -> std::optional<QString> {
        if (!elements.contains(QString::fromUtf8(a.Tag).toLower()) ||
            QString::fromUtf8(a.Name).compare(attribute, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return replace(QString::fromUtf8(a.Written));
    }));
}

QString StripScripts(const QString& html) {
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0) break;
        out += QStringView(html).mid(i, lt - i);
        i = lt;
        if (CopyComment(html, i, out)) continue;
        qsizetype j = i + 1;
        const bool closing = j < n && html[j] == u'/';
        if (closing) ++j;
        if (j >= n || !html[j].isLetter()) {  // a "<" that opens no tag
            out += u'<';
            ++i;
            continue;
        }
        const qsizetype nameStart = j;
        while (j < n && !IsSpace(html[j]) && html[j] != u'>' && html[j] != u'/') ++j;
        const QString name = html.mid(nameStart, j - nameStart).toLower();
        QString tag = html.mid(i, j - i);
        // The attributes, each copied unless it is an event handler.
        while (j < n && html[j] != u'>') {
            if (IsSpace(html[j]) || html[j] == u'/') {
                tag += html[j++];
                continue;
            }
            const qsizetype a = j;
            while (j < n && !IsSpace(html[j]) && html[j] != u'>' && html[j] != u'=' && html[j] != u'/') ++j;
            if (j == a) ++j;  // a lone "=": taken as a name of its own
            const QStringView attrName = QStringView(html).mid(a, j - a);
            const bool handler = j - a > 2 && attrName.left(2).compare(u"on", Qt::CaseInsensitive) == 0;
            qsizetype k = j;
            while (k < n && IsSpace(html[k])) ++k;
            if (k < n && html[k] == u'=') {
                ++k;
                while (k < n && IsSpace(html[k])) ++k;
                if (k < n && (html[k] == u'"' || html[k] == u'\'')) {
                    const qsizetype close = html.indexOf(html[k], k + 1);
                    k = close < 0 ? n : close + 1;
                } else {
                    while (k < n && !IsSpace(html[k]) && html[k] != u'>') ++k;
                }
                j = k;
            }
            // An attribute that would run a script goes: an event handler,
            // an address with a script scheme, an inline document.
            const QStringView value = AttributeValue(QStringView(html).mid(a, j - a));
            const bool script =
                handler || attrName.compare(u"srcdoc", Qt::CaseInsensitive) == 0 ||
                (IsAddressAttribute(attrName) && IsScriptAddress(value)) ||
                // An animation's list of values, each of which it may set.
                (attrName.compare(u"values", Qt::CaseInsensitive) == 0 &&
                 std::ranges::any_of(value.split(u';'), [](QStringView v) { return IsScriptAddress(v); })) ||
                (attrName.compare(u"content", Qt::CaseInsensitive) == 0 && IsScriptAddress(RefreshAddress(value)));
            if (script) {
                while (!tag.isEmpty() && IsSpace(tag.back())) tag.chop(1);
            } else {
                tag += QStringView(html).mid(a, j - a);
            }
        }
        if (j < n) {
            tag += u'>';
            ++j;
        }
        i = j;
        if (name == u"script") {
            // The element goes whole: a start tag takes its content and end tag with it.
            if (!closing) {
                const qsizetype end = RawTextEnd(html, i, name);
                const qsizetype gt = html.indexOf(u'>', end);
                i = gt < 0 ? n : gt + 1;
            }
            continue;
        }
        out += tag;
        if (!closing && (name == u"style" || name == u"textarea" || name == u"title" || name == u"xmp")) {
            const qsizetype end = RawTextEnd(html, i, name);
            out += QStringView(html).mid(i, end - i);
            i = end;
        }
    }
    out += QStringView(html).mid(i);
    return out;
}

namespace {

// Where a note's body starts: its first BODY start tag, read as markup is
// (never one inside a comment or the raw text of its head, a quoted ">"
// inside the tag), from start to just past its ">"; the style sheets of the
// head before it (STYLE and LINK elements as written) into sheets. Nothing
// for a text without one.
struct BodyStart {
    qsizetype Start = 0, End = 0;
    bool Attributes = false;
};
std::optional<BodyStart> FindBodyStart(const QString& fileText, QStringList* sheets) {
    const qsizetype n = fileText.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = fileText.indexOf(u'<', i);
        if (lt < 0) break;
        i = lt;
        if (QStringView(fileText).mid(i, 4) == u"<!--") {
            const qsizetype close = fileText.indexOf(QStringLiteral("-->"), i + 4);
            i = close < 0 ? n : close + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < n && fileText[j] == u'/';
        if (closing) ++j;
        if (j >= n || !fileText[j].isLetter()) {
            // A declaration ("<!DOCTYPE ...>") or a "<" that opens no tag.
            const bool declaration = j < n && (fileText[j] == u'!' || fileText[j] == u'?');
            const qsizetype gt = declaration ? fileText.indexOf(u'>', j) : -1;
            i = declaration ? (gt < 0 ? n : gt + 1) : i + 1;
            continue;
        }
        const qsizetype nameStart = j;
        while (j < n && !IsSpace(fileText[j]) && fileText[j] != u'>' && fileText[j] != u'/') ++j;
        const QString name = fileText.mid(nameStart, j - nameStart).toLower();
        // The tag runs to its ">", quoted values read whole.
        bool attributes = false;
        while (j < n && fileText[j] != u'>') {
            if (fileText[j] == u'"' || fileText[j] == u'\'') {
                const qsizetype close = fileText.indexOf(fileText[j], j + 1);
                j = close < 0 ? n : close + 1;
                attributes = true;
                continue;
            }
            if (!IsSpace(fileText[j]) && fileText[j] != u'/') attributes = true;
            ++j;
        }
        const qsizetype start = i;
        i = j < n ? j + 1 : n;
        if (closing) continue;
        if (name == u"body") return BodyStart{start, i, attributes};
        if (name == u"link") {
            if (sheets) *sheets << fileText.mid(start, i - start);
        } else if (name == u"style" || name == u"title" || name == u"script" || name == u"textarea" || name == u"xmp") {
            // Raw text, never read as markup; a style sheet is kept whole with its end tag.
            const qsizetype end = RawTextEnd(fileText, i, name);
            const qsizetype gt = end < n ? fileText.indexOf(u'>', end) : -1;
            const qsizetype after = gt < 0 ? n : gt + 1;
            if (name == u"style" && sheets) *sheets << fileText.mid(start, after - start);
            i = after;
        }
    }
    return std::nullopt;
}

}  // namespace

QString NoteBody(const QString& fileText) {
    // Found as the note's look finds it (a note written elsewhere may spell
    // the tag another way, or give it attributes).
    const std::optional<BodyStart> start = FindBodyStart(fileText, nullptr);
    if (!start) return fileText;
    const qsizetype from = start->End;
    qsizetype end = fileText.indexOf(QLatin1String("</BODY>"), from);
    if (end < 0) end = fileText.indexOf(QLatin1String("</body>"), from, Qt::CaseInsensitive);
    QStringView body = end < 0 ? QStringView(fileText).mid(from) : QStringView(fileText).mid(from, end - from);
    // The line breaks the note's writer puts around the body are its own:
    // kept, they would pile up with every save.
    if (body.startsWith(u"\r\n")) body = body.mid(2);
    else if (body.startsWith(u'\n')) body = body.mid(1);
    if (body.endsWith(u"\r\n")) body.chop(2);
    else if (body.endsWith(u'\n')) body.chop(1);
    return body.toString();
}

QStringList NoteStyleSheets(const QString& fileText) {
    QStringList sheets;
    if (!FindBodyStart(fileText, &sheets)) return {};
    return sheets;
}

NoteLook NoteLookOf(const QString& fileText) {
    QStringList sheets;
    const std::optional<BodyStart> body = FindBodyStart(fileText, &sheets);
    // No body start tag: the whole text is the body, and nothing is its look.
    if (!body) return {};
    NoteLook look;
    if (body->Attributes) look.BodyTag = fileText.mid(body->Start, body->End - body->Start);
    look.Head = sheets.join(u'\n');
    return look;
}

}  // namespace jotband
