#include "notesband/store/PictureRefs.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <vector>

namespace jotband {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where text at `from` starts with what, in any case of its ASCII letters; -1 when nowhere.
qsizetype IndexOfAnyCase(QByteArrayView text, QByteArrayView what, qsizetype from) {
    for (qsizetype at = text.indexOf(what.first(1), from); at >= 0 && at + what.size() <= text.size();
         at = text.indexOf(what.first(1), at + 1))
        if (text.sliced(at, what.size()).compare(what, Qt::CaseInsensitive) == 0) return at;
    return -1;
}

// One attribute of a start tag, as positions in the markup.
struct TagAttribute {
    qsizetype nameStart = 0, nameEnd = 0;
    qsizetype valueStart = -1, valueEnd = -1;  // the value with its quotes; -1: none
    bool HasValue() const { return valueStart >= 0; }
    QByteArrayView Value(QByteArrayView html) const {
        QByteArrayView v = html.sliced(valueStart, valueEnd - valueStart);
        if (!v.isEmpty() && (v.front() == '"' || v.front() == '\'')) {
            const char quote = v.front();
            v = v.sliced(1);
            if (!v.isEmpty() && v.back() == quote) v.chop(1);
        }
        return v;
    }
};

// A start tag: its name, its attributes, and where it ends (past its ">").
struct StartTag {
    qsizetype nameStart = 0, nameEnd = 0, end = 0;
    std::vector<TagAttribute> attributes;
};

// Reads the start tag whose "<" stands at lt, by the rules a browser reads
// attributes with.
StartTag ReadStartTag(QByteArrayView html, qsizetype lt) {
    StartTag t;
    const qsizetype n = html.size();
    qsizetype j = lt + 1;
    t.nameStart = j;
    while (j < n && !IsSpace(html[j]) && html[j] != '>' && html[j] != '/') ++j;
    t.nameEnd = j;
    while (j < n && html[j] != '>') {
        if (IsSpace(html[j]) || html[j] == '/') {
            ++j;
            continue;
        }
        TagAttribute a;
        a.nameStart = j;
        while (j < n && !IsSpace(html[j]) && html[j] != '>' && html[j] != '=' && html[j] != '/') ++j;
        if (j == a.nameStart) ++j;  // a lone "=": taken as a name of its own
        a.nameEnd = j;
        qsizetype k = j;
        while (k < n && IsSpace(html[k])) ++k;
        if (k < n && html[k] == '=' && j > a.nameStart && html[a.nameStart] != '=') {
            ++k;
            while (k < n && IsSpace(html[k])) ++k;
            a.valueStart = k;
            if (k < n && (html[k] == '"' || html[k] == '\'')) {
                const qsizetype close = html.indexOf(html[k], k + 1);
                k = close < 0 ? n : close + 1;
            } else {
                while (k < n && !IsSpace(html[k]) && html[k] != '>') ++k;
            }
            a.valueEnd = k;
            j = k;
        }
        t.attributes.push_back(a);
    }
    t.end = j < n ? j + 1 : n;
    return t;
}

// Elements whose content is text up to their end tag, never markup.
bool IsRawTextElement(QByteArrayView name) {
    for (const char* raw : {"script", "style", "textarea", "title", "xmp"})
        if (name.compare(QByteArrayView(raw), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The named references beyond HTML 4's that can spell a file's name or an
// address, looked up in any case.
const QHash<QString, QString>& MoreNamedReferences() {
    static const QHash<QString, QString> named{
        {"colon", ":"},  {"tab", "\t"},   {"newline", "\n"}, {"amp", "&"},    {"sol", "/"},    {"bsol", "\\"},
        {"comma", ","},  {"semi", ";"},   {"plus", "+"},     {"period", "."}, {"lpar", "("},   {"rpar", ")"},
        {"lt", "<"},     {"gt", ">"},     {"quot", "\""},    {"apos", "'"},   {"num", "#"},    {"percnt", "%"},
        {"quest", "?"},  {"equals", "="}, {"excl", "!"},     {"dollar", "$"}, {"lowbar", "_"}, {"hyphen", "-"},
    };
    return named;
}

// The character a named reference stands for: HTML 4's names as they are
// (libxml2's table), then the others in any case.
std::optional<QString> NamedReference(const QString& name) {
    const QByteArray latin = name.toLatin1();
    if (const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(latin.constData())))
        return QString(QChar(char16_t(entity->value)));
    const auto more = MoreNamedReferences().constFind(name.toLower());
    if (more != MoreNamedReferences().cend()) return more.value();
    return std::nullopt;
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Percent-encoding undone: "%hh" (hex digits in any case) is the byte hh,
// the bytes read as UTF-8; a "%" without two hex digits stays as it is.
QString PercentDecoded(const QString& text) {
    if (!text.contains(u'%')) return text;
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size() && HexValue(QChar(bytes[i + 1])) >= 0 &&
            HexValue(QChar(bytes[i + 2])) >= 0) {
            out += char(HexValue(QChar(bytes[i + 1])) * 16 + HexValue(QChar(bytes[i + 2])));
            i += 2;
        } else {
            out += bytes[i];
        }
    }
    return QString::fromUtf8(out);
}

// A separator written percent-encoded ("%5C", "%2F", any case): the
// reader takes it for one, a browser for a character of the name.
bool HasEncodedSeparator(QStringView text) {
    return text.contains(QLatin1StringView("%5C"), Qt::CaseInsensitive) ||
           text.contains(QLatin1StringView("%2F"), Qt::CaseInsensitive);
}

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// The name after "<prefix><separator>" at the start of text, "/" between
// its parts; nothing when text does not start so, or the name has an
// empty, "." or ".." part (it would lead out of the folder).
std::optional<QString> NameAfter(const QString& text, const QString& prefix) {
    if (text.size() <= prefix.size() + 1 || !text.startsWith(prefix) || !IsSeparator(text[prefix.size()]))
        return std::nullopt;
    QString name = text.mid(prefix.size() + 1);
    name.replace(u'\\', u'/');
    for (const QString& part : name.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..") return std::nullopt;
    return name;
}

// Whether a browser takes the start of value for an address's scheme
// ("http:", "a:" of a title "a:b").
bool HasScheme(QStringView value) {
    for (const QChar c : value) {
        if (c == u':') return true;
        if (IsSeparator(c) || c == u'?' || c == u'#') return false;
    }
    return false;
}

// Where a pictures folder lies, as paths to it are resolved: its parts
// from the file system's root (its full path known), else from the note's
// own folder, whose place is not known.
struct FolderPlace {
    explicit FolderPlace(const PicturesFolder& folder) : Rooted(!folder.Path.isEmpty()) {
        if (Rooted) Folder = folder.Path.split(u'/', Qt::SkipEmptyParts);
        else Folder = QStringList{folder.Title + QStringLiteral(".files")};
        NoteDir = Folder.mid(0, Folder.size() - 1);
    }
    bool Rooted;
    QStringList Folder;   // the pictures folder
    QStringList NoteDir;  // the folder the note lies in
};

// The file of the pictures folder at place that path ("/" or "\" between
// its parts) leads to from the folder dir, resolved as a browser resolves
// an address ("." and ".." parts taken out, a ".." at the root staying
// there) and then read as the file system reads a path (an
// empty part is none: "a//b" is "a/b"). A path from the root ("/x") is
// read only where the folder's full path is known, never one naming a
// host ("//x"); without it, a ".." above the note's folder leads nowhere
// known. Nothing when it ends in a folder or leads out of the folder.
std::optional<QString> ResolvedName(QStringView path, QStringList dir, const FolderPlace& place) {
    if (path.isEmpty()) return std::nullopt;
    const bool fromRoot = IsSeparator(path[0]);
    if (fromRoot) {
        if (!place.Rooted || (path.size() > 1 && IsSeparator(path[1]))) return std::nullopt;
        dir.clear();
    }
    qsizetype start = fromRoot ? 1 : 0;
    bool folderEnd = false;
    for (qsizetype i = start; i <= path.size(); ++i) {
        if (i < path.size() && !IsSeparator(path[i])) continue;
        const QStringView part = path.mid(start, i - start);
        start = i + 1;
        folderEnd = part.isEmpty() || part == u"." || part == u"..";
        if (part == u".") continue;
        if (part == u"..") {
            if (!dir.isEmpty()) dir.removeLast();
            else if (!place.Rooted) return std::nullopt;
            continue;
        }
        dir.append(part.toString());
    }
    if (folderEnd) return std::nullopt;
    dir.removeAll(QString());
    if (dir.size() <= place.Folder.size()) return std::nullopt;
    for (qsizetype i = 0; i < place.Folder.size(); ++i)
        if (dir[i] != place.Folder[i]) return std::nullopt;
    return dir.mid(place.Folder.size()).join(u'/');
}

// Whether a path from the note (percent-encoding undone) names the
// pictures folder's own name, as every path into it from outside it does:
// none that does not is resolved.
bool NamesFolder(const QString& path, const PicturesFolder& folder) {
    const QString name = folder.Path.isEmpty() ? folder.Title + QStringLiteral(".files")
                                               : folder.Path.mid(folder.Path.lastIndexOf(u'/') + 1);
    return path.contains(name);
}

std::optional<PictureRef> RelativeRef(const QString& value, const PicturesFolder& folder) {
    const QString prefix = folder.Title + QStringLiteral(".files");
    const QString decoded = PercentDecoded(value);
    const bool browser = !value.contains(u'#') && !value.contains(u'?') && !HasEncodedSeparator(value) && !HasScheme(value);
    // As an address, percent-encoding undone wherever it is.
    if (const auto name = NameAfter(decoded, prefix)) return PictureRef{*name, true, browser};
    // As it is: a title's "#", "?" or "%" written as such.
    if (const auto name = NameAfter(value, prefix)) return PictureRef{*name, true, false};
    // Written another way that leads a browser there all the same
    // ("./T.files/a.png", "T.files//a.png", "T.files/sub/../a.png",
    // "../F/T.files/a.png"): resolved as it does.
    if (HasScheme(value) || (!NamesFolder(decoded, folder) && !NamesFolder(value, folder))) return std::nullopt;
    const FolderPlace place(folder);
    if (const auto name = ResolvedName(decoded, place.NoteDir, place)) return PictureRef{*name, true, browser};
    if (const auto name = ResolvedName(value, place.NoteDir, place)) return PictureRef{*name, true, false};
    return std::nullopt;
}

std::optional<PictureRef> FileRef(const QString& value, const QString& folderPath) {
    if (folderPath.isEmpty()) return std::nullopt;
    QString rest = value.mid(5);  // after "file:"
    const qsizetype cut = std::min(rest.indexOf(u'?') < 0 ? rest.size() : rest.indexOf(u'?'),
                                   rest.indexOf(u'#') < 0 ? rest.size() : rest.indexOf(u'#'));
    rest.truncate(cut);
    if (rest.size() >= 2 && IsSeparator(rest[0]) && IsSeparator(rest[1])) {
        qsizetype end = 2;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const QStringView host = QStringView(rest).mid(2, end - 2);
        if (!host.isEmpty() && host.compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) != 0) return std::nullopt;
        rest = rest.mid(end);
    }
    if (rest.isEmpty() || !IsSeparator(rest[0])) return std::nullopt;
    QString path = PercentDecoded(rest);
    path.replace(u'\\', u'/');
    QString folder = folderPath;
    while (folder.endsWith(u'/')) folder.chop(1);
    std::optional<QString> name = NameAfter(path, folder);
    // The path as a browser resolves it ("/s/F/T.files/./a.png").
    if (!name) name = ResolvedName(path, {}, FolderPlace(PicturesFolder{QString(), folder}));
    if (!name) return std::nullopt;
    return PictureRef{*name, false, !HasEncodedSeparator(rest)};
}

// Blanks and control characters at both ends, which a browser drops from an address.
QString TrimmedAddress(const QString& value) {
    qsizetype b = 0, e = value.size();
    while (b < e && value[b].unicode() <= 0x20) ++b;
    while (e > b && value[e - 1].unicode() <= 0x20) --e;
    return value.mid(b, e - b);
}

}  // namespace

QString DecodeCharacterReferences(QStringView value) {
    if (!value.contains(u'&')) return value.toString();
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n) {
        if (value[i] != u'&') {
            out += value[i++];
            continue;
        }
        qsizetype j = i + 1;
        if (j < n && value[j] == u'#') {
            ++j;
            const bool hex = j < n && (value[j] == u'x' || value[j] == u'X');
            if (hex) ++j;
            const qsizetype digits = j;
            while (j < n && (hex ? HexValue(value[j]) >= 0 : (value[j] >= u'0' && value[j] <= u'9'))) ++j;
            // Leading zeros are allowed in any number; a value past the
            // last character stops counting.
            char32_t code = 0;
            for (qsizetype k = digits; k < j && code <= 0x10FFFF; ++k) code = code * (hex ? 16 : 10) + char32_t(HexValue(value[k]));
            if (j > digits && code > 0 && code <= 0x10FFFF) {
                out += QString::fromUcs4(&code, 1);
                i = j < n && value[j] == u';' ? j + 1 : j;
                continue;
            }
        } else {
            while (j < n && value[j].isLetterOrNumber() && value[j].unicode() < 128) ++j;
            if (j > i + 1) {
                if (const auto hit = NamedReference(value.mid(i + 1, j - i - 1).toString())) {
                    out += *hit;
                    i = j < n && value[j] == u';' ? j + 1 : j;
                    continue;
                }
            }
        }
        out += value[i++];
    }
    return out;
}

QByteArray RewriteAttributes(QByteArrayView html, const std::function<std::optional<QString>(const HtmlAttribute&)>& replace,
                             const std::function<std::optional<QByteArray>(QByteArrayView, QByteArrayView)>& rawText) {
    QByteArray out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = html.indexOf('<', i);
        if (lt < 0) break;
        out += html.sliced(i, lt - i);
        i = lt;
        if (html.sliced(i).startsWith("<!--")) {  // a comment, to its "-->" or the end
            const qsizetype close = html.indexOf("-->", i + 4);
            const qsizetype stop = close < 0 ? n : close + 3;
            out += html.sliced(i, stop - i);
            i = stop;
            continue;
        }
        if (i + 1 >= n || !IsAsciiLetter(html[i + 1])) {  // an end tag, or a "<" that opens no tag
            out += '<';
            ++i;
            continue;
        }
        const StartTag t = ReadStartTag(html, i);
        const QByteArrayView name = html.sliced(t.nameStart, t.nameEnd - t.nameStart);
        const qsizetype tagStart = i;
        for (const TagAttribute& a : t.attributes) {
            if (!a.HasValue()) continue;
            const std::optional<QString> value =
                replace({name, html.sliced(a.nameStart, a.nameEnd - a.nameStart), a.Value(html), tagStart});
            if (!value) continue;
            out += html.sliced(i, a.valueStart - i);
            out += '"' + value->toHtmlEscaped().toUtf8() + '"';
            i = a.valueEnd;
        }
        out += html.sliced(i, t.end - i);
        i = t.end;
        if (IsRawTextElement(name)) {
            const qsizetype end = IndexOfAnyCase(html, QByteArray("</" + name.toByteArray()), i);
            const qsizetype stop = end < 0 ? n : end;
            const std::optional<QByteArray> text = rawText ? rawText(name, html.sliced(i, stop - i)) : std::nullopt;
            out += text ? QByteArrayView(*text) : html.sliced(i, stop - i);
            i = stop;
        }
    }
    out += html.sliced(i);
    return out;
}

namespace {

// What an address, as a browser has it once its markup is read (character
// references decoded, a style's escapes undone), refers to in folder.
std::optional<PictureRef> ReadAddress(const QString& address, const PicturesFolder& folder) {
    if (folder.Title.isEmpty()) return std::nullopt;
    const QString value = TrimmedAddress(address);
    if (value.startsWith(QLatin1StringView("file:"), Qt::CaseInsensitive)) return FileRef(value, folder.Path);
    if (value.isEmpty()) return std::nullopt;
    // From the root: the folder's own only where its full path is known.
    if (IsSeparator(value[0])) {
        const QString decoded = PercentDecoded(value);
        if (!NamesFolder(decoded, folder)) return std::nullopt;
        const auto name = ResolvedName(decoded, {}, FolderPlace(folder));
        if (!name) return std::nullopt;
        return PictureRef{*name, true, !value.contains(u'#') && !value.contains(u'?') && !HasEncodedSeparator(value)};
    }
    return RelativeRef(value, folder);
}

// ---------------------------------------------------------------- styles

bool IsCssSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsCssNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           (static_cast<unsigned char>(c) >= 0x80);
}
int CssHex(char c) { return HexValue(QChar(c)); }

// The escape whose "\\" stands at at, undone into out; where it ends.
// "\\" and up to six hex digits (and one blank after them) is that
// character; "\\" and any other character is that character.
qsizetype CssEscape(QByteArrayView css, qsizetype at, QByteArray& out) {
    const qsizetype n = css.size();
    qsizetype j = at + 1;
    if (j >= n) return j;
    if (CssHex(css[j]) < 0) {
        out += css[j];
        return j + 1;
    }
    char32_t code = 0;
    const qsizetype digits = j;
    while (j < n && j < digits + 6 && CssHex(css[j]) >= 0) code = code * 16 + char32_t(CssHex(css[j++]));
    if (j + 1 < n && css[j] == '\r' && css[j + 1] == '\n') j += 2;
    else if (j < n && IsCssSpace(css[j])) ++j;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    out += QString::fromUcs4(&code, 1).toUtf8();
    return j;
}

// A quoted string whose quote stands at at: its text, escapes undone, and
// where it ends (past its closing quote); nothing when a line ends it first
// (a bad string).
std::optional<QByteArray> CssString(QByteArrayView css, qsizetype at, qsizetype* end) {
    const char quote = css[at];
    QByteArray text;
    qsizetype j = at + 1;
    while (j < css.size()) {
        const char c = css[j];
        if (c == quote) {
            *end = j + 1;
            return text;
        }
        if (c == '\n' || c == '\r' || c == '\f') break;
        if (c == '\\') {
            if (j + 1 < css.size() && (css[j + 1] == '\n' || css[j + 1] == '\f')) j += 2;  // a line continued
            else if (j + 2 < css.size() && css[j + 1] == '\r' && css[j + 2] == '\n') j += 3;
            else if (j + 1 < css.size() && css[j + 1] == '\r') j += 2;
            else j = CssEscape(css, j, text);
            continue;
        }
        text += c;
        ++j;
    }
    *end = j;
    return std::nullopt;
}

// One url() of a style, or the address an @import names: where it
// stands ("url(" to ")", or the quoted string), and its address.
struct CssUrl {
    qsizetype start = 0, end = 0;
    QString address;
    bool import = false;  // the style sheet an @import names
    bool string = false;  // written as a quoted string (an @import's), not a url()
};

// Whether css holds at at the word word (any case) as a whole name.
bool CssWordAt(QByteArrayView css, qsizetype at, QByteArrayView word) {
    return at + word.size() <= css.size() && css.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (at == 0 || !IsCssNameByte(css[at - 1]));
}

std::optional<CssUrl> CssUrlAt(QByteArrayView css, qsizetype i);

// The url()s of a style sheet or a style attribute's text, and the sheets
// its @imports name (as a url() or a string), as a browser reads them:
// never inside a comment or a string, never a function whose name only
// ends in "url", never a bad url (a blank, quote or "(" inside an unquoted
// one, no ")").
std::vector<CssUrl> CssUrls(QByteArrayView css) {
    std::vector<CssUrl> urls;
    const qsizetype n = css.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = css[i];
        if (c == '/' && i + 1 < n && css[i + 1] == '*') {
            const qsizetype close = css.indexOf("*/", i + 2);
            i = close < 0 ? n : close + 2;
        } else if (c == '"' || c == '\'') {
            qsizetype end = i + 1;
            CssString(css, i, &end);
            i = end;
        } else if (c == '\\') {
            QByteArray skipped;
            i = CssEscape(css, i, skipped);
        } else if (c == '@' && i + 7 <= n && css.sliced(i + 1, 6).compare("import", Qt::CaseInsensitive) == 0 &&
                   (i + 7 == n || !IsCssNameByte(css[i + 7]))) {
            // Blanks and comments may stand before the sheet's address.
            qsizetype j = i + 7;
            while (j < n) {
                if (IsCssSpace(css[j])) {
                    ++j;
                } else if (css[j] == '/' && j + 1 < n && css[j + 1] == '*') {
                    const qsizetype close = css.indexOf("*/", j + 2);
                    j = close < 0 ? n : close + 2;
                } else {
                    break;
                }
            }
            std::optional<CssUrl> url;
            if (j < n && (css[j] == '"' || css[j] == '\'')) {
                qsizetype end = j + 1;
                if (const auto text = CssString(css, j, &end)) url = CssUrl{j, end, QString::fromUtf8(*text), false, true};
            } else if (CssWordAt(css, j, "url(")) {
                url = CssUrlAt(css, j);
            }
            if (url) {
                url->import = true;
                i = url->end;
                urls.push_back(*url);
            } else {
                i = j;
            }
        } else if (CssWordAt(css, i, "url(")) {
            const std::optional<CssUrl> url = CssUrlAt(css, i);
            i = url ? url->end : i + 4;
            if (url) urls.push_back(*url);
        } else {
            ++i;
        }
    }
    return urls;
}

// The url() whose "url(" stands at i; nothing for a bad one.
std::optional<CssUrl> CssUrlAt(QByteArrayView css, qsizetype i) {
    const qsizetype n = css.size();
    qsizetype j = i + 4;
    while (j < n && IsCssSpace(css[j])) ++j;
    std::optional<QByteArray> address;
    if (j < n && (css[j] == '"' || css[j] == '\'')) {
        address = CssString(css, j, &j);
        while (j < n && IsCssSpace(css[j])) ++j;
        if (j >= n || css[j] != ')') address.reset();
    } else {
        QByteArray text;
        bool bad = false;
        while (j < n && css[j] != ')' && !bad) {
            const char u = css[j];
            if (IsCssSpace(u)) {
                while (j < n && IsCssSpace(css[j])) ++j;
                bad = j >= n || css[j] != ')';
            } else if (u == '"' || u == '\'' || u == '(' || (static_cast<unsigned char>(u) < 0x20 && u != '\t')) {
                bad = true;
            } else if (u == '\\') {
                bad = j + 1 >= n || css[j + 1] == '\n' || css[j + 1] == '\r' || css[j + 1] == '\f';
                if (!bad) j = CssEscape(css, j, text);
            } else {
                text += u;
                ++j;
            }
        }
        if (!bad && j < n) address = text;
    }
    if (address && j < n) return CssUrl{i, j + 1, QString::fromUtf8(*address)};
    return std::nullopt;
}

// An address written as a style reads it back: a url() of a quoted string,
// "/" between its parts ("\\" begins an escape there), its quote, "\\"
// and control characters escaped. Only ASCII is escaped; the rest goes to
// UTF-8 as one text, so that a character of two UTF-16 units (outside the
// Basic Multilingual Plane) is written whole. An address that stands as a
// string (an @import's) is written as the string alone: a url() in its
// place could meet the word before it ("@import'x'" must not become
// "@importurl(...)", which imports nothing).
QByteArray CssUrlText(const QString& address, bool asString) {
    QString text;
    text.reserve(address.size() + 8);
    for (const QChar c : address) {
        if (c == u'\\') text += u'/';
        else if (c == u'\'') text += QLatin1StringView("\\'");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F) text += QChar(u'\\') + QString::number(c.unicode(), 16) + u' ';
        else text += c;
    }
    const QByteArray quoted = '\'' + text.toUtf8() + '\'';
    return asString ? quoted : "url(" + quoted + ")";
}

}  // namespace

std::optional<QByteArray> WithCssUrls(QByteArrayView css, const std::function<std::optional<QString>(const QString&)>& to) {
    QByteArray out;
    qsizetype from = 0;
    bool any = false;
    for (const CssUrl& url : CssUrls(css)) {
        const std::optional<QString> address = to(url.address);
        if (!address) continue;
        out += css.sliced(from, url.start - from);
        out += CssUrlText(*address, url.string);
        from = url.end;
        any = true;
    }
    if (!any) return std::nullopt;
    out += css.sliced(from);
    return out;
}

namespace {

// The answers of to for the addresses that refer to folder; nothing for the rest.
auto FolderAddresses(const PicturesFolder& folder, const std::function<QString(const PictureRef&)>& to) {
    return [&folder, &to](const QString& address) -> std::optional<QString> {
        const auto ref = ReadAddress(address, folder);
        if (!ref) return std::nullopt;
        return to(*ref);
    };
}

// css with every url() that refers to folder written anew as to gives it;
// nothing when none does.
std::optional<QByteArray> WithCssPictureRefs(QByteArrayView css, const PicturesFolder& folder,
                                             const std::function<QString(const PictureRef&)>& to) {
    return WithCssUrls(css, FolderAddresses(folder, to));
}

// ---------------------------------------------------------------- srcset lists

bool IsListSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Where each address of a srcset list stands (start, end), as a browser
// reads the list: candidates apart by commas, each an address (no blank in
// it, the commas at its end not its own) and then its descriptors, where a
// comma inside brackets ends nothing.
std::vector<std::pair<qsizetype, qsizetype>> SrcsetUrls(QStringView list) {
    std::vector<std::pair<qsizetype, qsizetype>> urls;
    const qsizetype n = list.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (IsListSpace(list[i]) || list[i] == u',')) ++i;
        if (i >= n) break;
        const qsizetype start = i;
        while (i < n && !IsListSpace(list[i])) ++i;
        qsizetype end = i;
        if (list[end - 1] == u',') {
            while (list[end - 1] == u',') --end;
            urls.emplace_back(start, end);
            continue;
        }
        urls.emplace_back(start, end);
        for (bool bracket = false; i < n; ++i) {
            if (bracket) bracket = list[i] != u')';
            else if (list[i] == u'(') bracket = true;
            else if (list[i] == u',') break;
        }
    }
    return urls;
}

// An address as a srcset list reads it back whole: a blank would end it,
// and commas at its ends would not be its own, so they are percent-encoded.
QString SrcsetUrlText(const QString& address) {
    QString text;
    text.reserve(address.size());
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address[i];
        const bool comma = c == u',' && (i == 0 || i == address.size() - 1);
        if (IsListSpace(c) || comma) text += u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        else text += c;
    }
    return text;
}

// A srcset list (its character references decoded) with every address to
// answers for written anew as that address; nothing when none is.
std::optional<QString> WithSrcsetUrls(const QString& list, const std::function<std::optional<QString>(const QString&)>& to) {
    QString out;
    qsizetype from = 0;
    bool any = false;
    for (const auto& [start, end] : SrcsetUrls(list)) {
        const std::optional<QString> address = to(list.sliced(start, end - start));
        if (!address) continue;
        out += QStringView(list).sliced(from, start - from);
        out += SrcsetUrlText(*address);
        from = end;
        any = true;
    }
    if (!any) return std::nullopt;
    out += QStringView(list).sliced(from);
    return out;
}

bool IsSrcset(QByteArrayView name) { return name.compare("srcset", Qt::CaseInsensitive) == 0; }

// Attributes whose value is the address of a picture the element shows.
bool IsPictureAttribute(QByteArrayView element, QByteArrayView name) {
    for (const char* n : {"background", "poster", "lowsrc", "dynsrc"})
        if (name.compare(QByteArrayView(n), Qt::CaseInsensitive) == 0) return true;
    // An IMG's, and an image button's or an SVG image's, source.
    const bool image = element.compare("img", Qt::CaseInsensitive) == 0 || element.compare("input", Qt::CaseInsensitive) == 0 ||
                       element.compare("image", Qt::CaseInsensitive) == 0;
    return image && (name.compare("src", Qt::CaseInsensitive) == 0 || name.compare("href", Qt::CaseInsensitive) == 0 ||
                     name.compare("xlink:href", Qt::CaseInsensitive) == 0);
}

}  // namespace

QStringList SrcsetAddresses(QStringView list) {
    QStringList addresses;
    for (const auto& [start, end] : SrcsetUrls(list)) addresses << list.sliced(start, end - start).toString();
    return addresses;
}

std::optional<PictureRef> ReadPictureRef(QStringView written, const PicturesFolder& folder) {
    return ReadAddress(DecodeCharacterReferences(written), folder);
}

std::optional<PictureRef> ReadPictureAddress(const QString& address, const PicturesFolder& folder) {
    return ReadAddress(address, folder);
}

QByteArray WithPictureRefs(const QByteArray& note, const PicturesFolder& folder,
                           const std::function<QString(const PictureRef&)>& to) {
    return RewriteAttributes(
        note,
        [&](const HtmlAttribute& a) -> std::optional<QString> {
            // Text a reader sees is no address, whatever it says.
            if (a.Name.compare("alt", Qt::CaseInsensitive) == 0 || a.Name.compare("title", Qt::CaseInsensitive) == 0)
                return std::nullopt;
            // A style attribute: read as markup first, then as a style.
            if (a.Name.compare("style", Qt::CaseInsensitive) == 0) {
                const auto css = WithCssPictureRefs(DecodeCharacterReferences(QString::fromUtf8(a.Written)).toUtf8(), folder, to);
                if (!css) return std::nullopt;
                return QString::fromUtf8(*css);
            }
            if (IsSrcset(a.Name))
                return WithSrcsetUrls(DecodeCharacterReferences(QString::fromUtf8(a.Written)), FolderAddresses(folder, to));
            const auto ref = ReadPictureRef(QString::fromUtf8(a.Written), folder);
            if (!ref) return std::nullopt;
            return to(*ref);
        },
        [&](QByteArrayView element, QByteArrayView text) -> std::optional<QByteArray> {
            if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
            return WithCssPictureRefs(text, folder, to);
        });
}

QString WithPictureRefs(const QString& note, const PicturesFolder& folder, const std::function<QString(const PictureRef&)>& to) {
    const QByteArray bytes = note.toUtf8();
    return QString::fromUtf8(WithPictureRefs(bytes, folder, to));
}

QString WithPictureAddresses(const QString& html, const std::function<std::optional<QString>(const QString&)>& to) {
    return QString::fromUtf8(RewriteAttributes(
        html.toUtf8(),
        [&](const HtmlAttribute& a) -> std::optional<QString> {
            if (a.Name.compare("style", Qt::CaseInsensitive) == 0) {
                const auto css = WithCssUrls(DecodeCharacterReferences(QString::fromUtf8(a.Written)).toUtf8(), to);
                if (!css) return std::nullopt;
                return QString::fromUtf8(*css);
            }
            if (IsSrcset(a.Name)) return WithSrcsetUrls(DecodeCharacterReferences(QString::fromUtf8(a.Written)), to);
            if (!IsPictureAttribute(a.Tag, a.Name)) return std::nullopt;
            return to(TrimmedAddress(DecodeCharacterReferences(QString::fromUtf8(a.Written))));
        },
        [&](QByteArrayView element, QByteArrayView text) -> std::optional<QByteArray> {
            if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
            return WithCssUrls(text, to);
        }));
}

namespace {

// Names in the order first added, each once, however many: a look-up is
// no walk through the list.
class NameList {
public:
    NameList() = default;
    explicit NameList(const QStringList& names) {
        for (const QString& name : names) Add(name);
    }
    // Whether name is new to the list.
    bool Add(const QString& name) {
        if (seen_.contains(name)) return false;
        seen_.insert(name);
        names_ << name;
        return true;
    }
    const QStringList& Names() const { return names_; }

private:
    QStringList names_;
    QSet<QString> seen_;
};

}  // namespace

QStringList PictureRefNames(const QStringList& texts, const PicturesFolder& folder) {
    NameList names;
    for (const QString& text : texts)
        WithPictureRefs(text, folder, [&](const PictureRef& ref) {
            names.Add(ref.Name);
            return QString();
        });
    return names.Names();
}

// ---------------------------------------------------------------- style sheets

namespace {

// Whether a rel attribute's value names a style sheet: "stylesheet" among
// its blank-separated words, in any case.
bool NamesStyleSheet(QByteArrayView rel) {
    for (const QByteArray& word : rel.toByteArray().simplified().split(' '))
        if (word.compare("stylesheet", Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The file of folder an address in the style sheet named sheet there
// refers to: relative to the folder the sheet lies in, resolved as a
// browser resolves it (ResolvedName: up out of the pictures folder and
// back into it too), or a "file:" address of the folder's.
std::optional<QString> SheetAddressName(const QString& address, const QString& sheet, const FolderPlace& place,
                                        const PicturesFolder& folder) {
    const QString value = TrimmedAddress(address);
    if (value.startsWith(QLatin1StringView("file:"), Qt::CaseInsensitive)) {
        const auto ref = FileRef(value, folder.Path);
        return ref ? std::optional(ref->Name) : std::nullopt;
    }
    if (value.isEmpty() || HasScheme(value)) return std::nullopt;
    QString path = value.left(std::min(value.indexOf(u'?') < 0 ? value.size() : value.indexOf(u'?'),
                                       value.indexOf(u'#') < 0 ? value.size() : value.indexOf(u'#')));
    QStringList dir = place.Folder + sheet.split(u'/');
    dir.removeLast();
    return ResolvedName(PercentDecoded(path), dir, place);
}

}  // namespace

QStringList StyleSheetNames(const QStringList& texts, const PicturesFolder& folder) {
    NameList names;
    const auto add = [&](const QString& name) { names.Add(name); };
    for (const QString& text : texts) {
        // A link's rel and href may come in either order: gathered by tag.
        QHash<qsizetype, std::pair<bool, QString>> links;  // where the tag starts -> a sheet's rel, its href's name
        RewriteAttributes(
            text.toUtf8(),
            [&](const HtmlAttribute& a) -> std::optional<QString> {
                if (a.Tag.compare("link", Qt::CaseInsensitive) != 0) return std::nullopt;
                auto& link = links[a.TagStart];
                if (a.Name.compare("rel", Qt::CaseInsensitive) == 0) {
                    link.first = NamesStyleSheet(DecodeCharacterReferences(QString::fromUtf8(a.Written)).toUtf8());
                } else if (a.Name.compare("href", Qt::CaseInsensitive) == 0) {
                    if (const auto ref = ReadPictureRef(QString::fromUtf8(a.Written), folder)) link.second = ref->Name;
                }
                return std::nullopt;
            },
            [&](QByteArrayView element, QByteArrayView css) -> std::optional<QByteArray> {
                if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
                for (const CssUrl& url : CssUrls(css))
                    if (url.import)
                        if (const auto ref = ReadAddress(url.address, folder)) add(ref->Name);
                return std::nullopt;
            });
        QList<qsizetype> starts = links.keys();
        std::sort(starts.begin(), starts.end());
        for (const qsizetype start : starts)
            if (const auto& [sheet, name] = links[start]; sheet && !name.isEmpty()) add(name);
    }
    return names.Names();
}

QStringList SheetRefNames(QByteArrayView css, const QString& sheet, const PicturesFolder& folder, QStringList* imports) {
    NameList names, imported(imports ? *imports : QStringList());
    const FolderPlace place(folder);
    for (const CssUrl& url : CssUrls(css)) {
        const auto name = SheetAddressName(url.address, sheet, place, folder);
        if (!name) continue;
        names.Add(*name);
        if (url.import && imports && imported.Add(*name)) *imports << *name;
    }
    return names.Names();
}

QByteArray WithSheetRefs(QByteArrayView css, const QString& sheet, const PicturesFolder& folder,
                         const std::function<QString(const QString&)>& to) {
    const FolderPlace place(folder);
    const std::optional<QByteArray> out = WithCssUrls(css, [&](const QString& address) -> std::optional<QString> {
        const auto name = SheetAddressName(address, sheet, place, folder);
        if (!name) return std::nullopt;
        return to(*name);
    });
    return out ? *out : css.toByteArray();
}

QStringList PictureRefNamesWithSheets(const QStringList& texts, const PicturesFolder& folder,
                                      const std::function<std::optional<QByteArray>(const QString&)>& read,
                                      QStringList* sheets) {
    // The sheets the texts link or @import are among the names they refer to.
    NameList names(PictureRefNames(texts, folder));
    QStringList toRead = StyleSheetNames(texts, folder);
    QSet<QString> done;
    // Each sheet once, however often it is named or imported (an import
    // that leads back to a sheet read already ends there).
    for (qsizetype i = 0; i < toRead.size(); ++i) {
        const QString sheet = toRead[i];
        if (done.contains(sheet)) continue;
        done.insert(sheet);
        const std::optional<QByteArray> css = read(sheet);
        if (!css) continue;
        if (sheets) *sheets << sheet;
        QStringList imports;
        for (const QString& name : SheetRefNames(*css, sheet, folder, &imports)) names.Add(name);
        toRead += imports;
    }
    return names.Names();
}

}  // namespace jotband
