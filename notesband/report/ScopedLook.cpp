#include "notesband/report/ScopedLook.h"

#include "notesband/store/PictureRefs.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace jotband {

namespace {

bool IsCssSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80; }

// A comment or a string starting at i: where it ends, and what closes it
// when the sheet ends first (a browser closes it there). i itself when
// none starts there. A string also ends at a line break (a bad string).
qsizetype SkipCommentOrString(QStringView css, qsizetype i, QString* closer = nullptr) {
    const qsizetype n = css.size();
    if (css.mid(i).startsWith(u"/*")) {
        const qsizetype close = css.indexOf(u"*/", i + 2);
        if (close >= 0) return close + 2;
        if (closer) *closer = QStringLiteral("*/");
        return n;
    }
    if (i < n && (css[i] == u'"' || css[i] == u'\'')) {
        const QChar quote = css[i];
        qsizetype j = i + 1;
        while (j < n && css[j] != quote && css[j] != u'\n' && css[j] != u'\r' && css[j] != u'\f') {
            if (css[j] != u'\\') {
                ++j;
            } else if (j + 1 >= n) {
                // A "\" at the very end would escape what closes the string.
                if (closer) *closer = QStringLiteral("\n");
                ++j;
            } else {
                j += css.mid(j + 1).startsWith(u"\r\n") ? 3 : 2;
            }
        }
        if (j < n) return css[j] == quote ? j + 1 : j;
        if (closer) *closer += quote;
        return n;
    }
    return i;
}

// The end (past its closer) of the simple block whose "{", "(" or "["
// stands at open, as a browser reads it: only its own closer ends it,
// comments and strings are skipped. css.size() when the sheet ends first;
// closers then takes what closes the block and all that is open in it.
qsizetype BlockEnd(QStringView css, qsizetype open, QString* closers) {
    const qsizetype n = css.size();
    auto closerOf = [](QChar c) { return c == u'{' ? u'}' : c == u'(' ? u')' : u']'; };
    QString stack(1, closerOf(css[open]));
    qsizetype i = open + 1;
    QString pending;
    while (i < n) {
        if (const qsizetype past = SkipCommentOrString(css, i, &pending); past != i) {
            i = past;
            continue;
        }
        const QChar c = css[i];
        if (c == u'\\') {
            if (i + 1 >= n) pending = QStringLiteral("\n");
            i += 2;
            continue;
        }
        if (c == u'{' || c == u'(' || c == u'[') {
            stack += closerOf(c);
        } else if (c == stack.back()) {
            stack.chop(1);
            if (stack.isEmpty()) return i + 1;
        }
        ++i;
    }
    if (closers) {
        std::reverse(stack.begin(), stack.end());
        *closers = pending + stack;
    }
    return n;
}

// From i, the first of stops outside comments, strings and simple blocks
// ("(" and "["); css.size() when none (or the sheet ends inside one).
qsizetype FindTopLevel(QStringView css, qsizetype i, QStringView stops) {
    const qsizetype n = css.size();
    while (i < n) {
        if (const qsizetype past = SkipCommentOrString(css, i); past != i) {
            i = past;
            continue;
        }
        const QChar c = css[i];
        if (c == u'\\') {
            i += 2;
            continue;
        }
        if (stops.contains(c)) return i;
        i = c == u'(' || c == u'[' ? BlockEnd(css, i, nullptr) : i + 1;
    }
    return n;
}

// Whether text holds a "}" outside comments and strings.
bool HoldsBlockEnd(QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype past = SkipCommentOrString(text, i); past != i) {
            i = past;
        } else if (text[i] == u'\\') {
            i += 2;
        } else if (text[i] == u'}') {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

// Whether selector starts with the type (or pseudo-class) name, as a whole name.
bool StartsWithName(QStringView selector, QStringView name) {
    return selector.startsWith(name, Qt::CaseInsensitive) &&
           (selector.size() == name.size() || !IsNameChar(selector[name.size()]));
}

QString ScopedSelector(QString selector, const QString& id) {
    selector = selector.trimmed();
    // The page's root and its body stand for the note's element, with what
    // their compounds add ("html.dark", "body:hover"); "html body" for it too.
    QString element = id;
    auto take = [&](QStringView name) {
        if (!StartsWithName(selector, name)) return false;
        const qsizetype end = FindTopLevel(selector, name.size(), u" \t\n\r\f>+~");
        element += QStringView(selector).mid(name.size(), end - name.size());
        selector = selector.mid(end).trimmed();
        return true;
    };
    if (take(u"html") || take(u":root")) {
        if (selector.startsWith(u'>')) selector = selector.mid(1).trimmed();
    }
    take(u"body");
    return selector.isEmpty() ? element : element + u' ' + selector;
}

// Where the pseudo-element of the last compound of selector starts (the
// subject's own conditions go before it); selector.size() when it has none.
qsizetype PseudoElementStart(QStringView selector) {
    const qsizetype n = selector.size();
    qsizetype pseudo = -1;
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype past = SkipCommentOrString(selector, i); past != i) {
            i = past;
            continue;
        }
        const QChar c = selector[i];
        if (c == u'\\') {
            i += 2;
        } else if (c == u'(' || c == u'[') {
            i = BlockEnd(selector, i, nullptr);
        } else if (IsCssSpace(c) || c == u'>' || c == u'+' || c == u'~') {
            pseudo = -1;
            ++i;
        } else if (c == u':' && pseudo < 0) {
            // "::x", and the four that may be written with one colon.
            const QStringView rest = selector.mid(i + 1);
            if (rest.startsWith(u':') || StartsWithName(rest, u"before") || StartsWithName(rest, u"after") ||
                StartsWithName(rest, u"first-line") || StartsWithName(rest, u"first-letter"))
                pseudo = i;
            i += rest.startsWith(u':') ? 2 : 1;
        } else {
            ++i;
        }
    }
    return pseudo < 0 ? n : pseudo;
}

QString KeptOffNotes(QString selector) {
    selector = selector.trimmed();
    static const QString notNote = QStringLiteral(":not(.%1, .%1 *)").arg(QLatin1StringView(kNoteClass));
    return selector.insert(PseudoElementStart(selector), notNote);
}

// Each selector of a rule's list, changed by one.
QString EachSelector(QStringView prelude, const std::function<QString(QString)>& one) {
    QStringList out;
    qsizetype from = 0;
    while (from <= prelude.size()) {
        const qsizetype comma = FindTopLevel(prelude, from, u",");
        const QString selector = prelude.mid(from, comma - from).toString().trimmed();
        if (!selector.isEmpty()) out << one(selector);
        from = comma + 1;
    }
    return out.join(QStringLiteral(", "));
}

// Where the blanks and comments from i on end.
qsizetype SkipBlanks(QStringView css, qsizetype i) {
    while (i < css.size()) {
        if (IsCssSpace(css[i])) ++i;
        else if (css.mid(i).startsWith(u"/*")) i = SkipCommentOrString(css, i);
        else break;
    }
    return i;
}

// The address of an @import's prelude (after "@import"): its string or
// url() as written, and where it ends; nothing when there is none.
std::optional<std::pair<QString, qsizetype>> ImportToken(QStringView prelude) {
    const qsizetype n = prelude.size();
    const qsizetype i = SkipBlanks(prelude, 0);
    if (i >= n) return std::nullopt;
    if (prelude[i] == u'"' || prelude[i] == u'\'') {
        QString open;
        const qsizetype end = SkipCommentOrString(prelude, i, &open);
        if (!open.isEmpty() || prelude[end - 1] != prelude[i] || end == i + 1) return std::nullopt;
        return std::pair(prelude.mid(i, end - i).toString(), end);
    }
    if (!StartsWithName(prelude.mid(i), u"url") || i + 3 >= n || prelude[i + 3] != u'(') return std::nullopt;
    const qsizetype close = FindTopLevel(prelude, i + 4, u")");
    if (close >= n) return std::nullopt;
    return std::pair(prelude.mid(i, close + 1 - i).toString(), close + 1);
}

// The layer and media list of an @import, after its address: layer null
// for none ("" for an unnamed one), media empty for all.
struct ImportConditions {
    QString layer, media;
};
ImportConditions ImportConditionsOf(QStringView rest) {
    ImportConditions c;
    qsizetype i = SkipBlanks(rest, 0);
    if (StartsWithName(rest.mid(i), u"layer")) {
        if (i + 5 < rest.size() && rest[i + 5] == u'(') {
            // Cut short by the sheet's end, the name runs to it: no closer to leave out.
            QString closers;
            const qsizetype end = BlockEnd(rest, i + 5, &closers);
            const qsizetype nameEnd = closers.isEmpty() ? end - 1 : end;
            c.layer = rest.mid(i + 6, std::max<qsizetype>(0, nameEnd - i - 6)).toString().trimmed();
            i = end;
        } else {
            c.layer = QStringLiteral("");
            i += 5;
        }
    }
    c.media = rest.mid(i).toString().trimmed();
    if (c.media.compare(u"all", Qt::CaseInsensitive) == 0) c.media.clear();
    return c;
}

// Whether text closes every bracket, string and comment it opens, and
// holds no brace.
bool IsClosed(QStringView text) {
    QString stack;
    for (qsizetype i = 0; i < text.size();) {
        QString open;
        if (const qsizetype past = SkipCommentOrString(text, i, &open); past != i) {
            if (!open.isEmpty()) return false;
            i = past;
            continue;
        }
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 >= text.size()) return false;
            i += 2;
            continue;
        }
        if (c == u'{' || c == u'}') return false;
        if (c == u'(' || c == u'[') stack += c == u'(' ? u')' : u']';
        else if (!stack.isEmpty() && c == stack.back()) stack.chop(1);
        ++i;
    }
    return stack.isEmpty();
}

// The custom property a note's element passes its text colour on in.
constexpr char kBodyColour[] = "--jb-body-color";

// Each "color" of declarations (a declaration block's or a style
// attribute's text) as the same value of kBodyColour, "!important" and all.
QString BodyColours(QStringView declarations) {
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    QString out;
    for (qsizetype from = 0; from < declarations.size();) {
        const qsizetype semi = FindTopLevel(declarations, from, u";");
        const QStringView one = declarations.mid(from, semi - from);
        from = semi + 1;
        const qsizetype colon = FindTopLevel(one, 0, u":");
        if (colon >= one.size()) continue;
        const QString name = one.left(colon).toString().remove(comment).trimmed();
        const QStringView value = one.mid(colon + 1).trimmed();
        // A value that leaves a bracket, a string or a comment open, or holds
        // a brace, would take in what follows the rule it is copied into.
        if (name.compare(u"color", Qt::CaseInsensitive) == 0 && !value.isEmpty() && IsClosed(value))
            out += QLatin1StringView(kBodyColour) + u':' + value.toString() + u';';
    }
    return out;
}

// Whether a scoped selector selects the note's element itself (the page's
// root or body in the note's sheet), not something in it.
bool OnTheElement(const QString& scoped, const QString& id) {
    return scoped == id || (scoped.startsWith(id) && !IsNameChar(scoped[id.size()]) &&
                            FindTopLevel(scoped, id.size(), u" \t\n\r\f>+~") >= scoped.size());
}

struct RuleWriter {
    std::function<QString(QString)> selector;  // each selector of a rule, as it is written out
    // A note's sheet (its element's id): its @imports read in their place
    // (ImportReader), nothing kept that reaches past the note (@page,
    // @charset, @namespace), and the text colour its rules give the note's
    // element passed on (kBodyColour). Empty: the page's own sheet, which
    // keeps them all as they are.
    QString note;
};

void WriteRules(QStringView css, const RuleWriter& w, const ImportReader& imports, bool sheetTop, QString& out);

// A block at css[open], cut short or not, written out with what closes it.
void WriteBlock(QStringView css, qsizetype open, qsizetype end, const QString& closers, QString& out) {
    out += css.mid(open, end - open);
    out += closers;
}

void WriteRules(QStringView css, const RuleWriter& w, const ImportReader& imports, bool sheetTop, QString& out) {
    const qsizetype n = css.size();
    qsizetype i = 0;
    bool importsAllowed = sheetTop;
    while (i < n) {
        if (IsCssSpace(css[i])) {
            out += css[i++];
            continue;
        }
        QString open;
        if (const qsizetype past = SkipCommentOrString(css, i, &open); past != i) {
            out += css.mid(i, past - i);
            out += open;
            i = past;
            continue;
        }
        // At a sheet's top the markers of an HTML comment are nothing; inside
        // a block they would spoil a rule.
        if (sheetTop && (css.mid(i).startsWith(u"<!--") || css.mid(i).startsWith(u"-->"))) {
            i += css[i] == u'<' ? 4 : 3;
            continue;
        }
        const bool atRule = css[i] == u'@';
        const qsizetype stop = FindTopLevel(css, i, atRule ? u";{" : u"{");
        // A rule cut short: nothing it says is kept, but for a note's
        // @import, which a browser still reads at the end of a sheet (its
        // address and conditions are read and written anew, never copied).
        const bool importAtEnd = stop >= n && atRule && !w.note.isEmpty() && StartsWithName(css.mid(i + 1), u"import");
        if (stop >= n && !importAtEnd) break;
        const QStringView prelude = css.mid(i, stop - i);
        const bool statement = importAtEnd || css[stop] == u';';
        QString closers;
        const qsizetype end = statement ? std::min(stop + 1, n) : BlockEnd(css, stop, &closers);
        // A "}" in a rule's prelude makes it none; written out, it would end
        // the block around it.
        if (HoldsBlockEnd(prelude)) {
            i = end;
            continue;
        }
        if (!atRule) {
            importsAllowed = false;
            out += EachSelector(prelude, w.selector);
            WriteBlock(css, stop, end, closers, out);
            if (!w.note.isEmpty()) {
                // A table takes the text colour of the page's body, not of
                // what holds it (in quirks mode, as notes are): the colour
                // the note gives its own body goes where its tables find it.
                QStringList own;
                EachSelector(prelude, [&](QString selector) {
                    const QString scoped = w.selector(std::move(selector));
                    if (OnTheElement(scoped, w.note)) own << scoped;
                    return scoped;
                });
                const qsizetype inner = stop + 1, innerEnd = closers.isEmpty() ? end - 1 : end;
                const QString colours = own.isEmpty() ? QString() : BodyColours(css.mid(inner, innerEnd - inner));
                if (!colours.isEmpty()) out += own.join(QStringLiteral(", ")) + u'{' + colours + u'}';
            }
            i = end;
            continue;
        }
        qsizetype k = 1;
        while (k < prelude.size() && IsNameChar(prelude[k])) ++k;
        const QString name = prelude.mid(1, k - 1).toString().toLower();
        if (statement) {
            if (w.note.isEmpty()) {
                out += css.mid(i, end - i);
            } else if (name == u"import") {
                // A layer's name is names with dots between them; any other makes the import none.
                static const QRegularExpression layerName(QStringLiteral("^([-_a-zA-Z0-9\\x{80}-\\x{10FFFF}]+(\\.|$))*$"));
                const auto token = importsAllowed && imports ? ImportToken(prelude.mid(k)) : std::nullopt;
                const ImportConditions c = token ? ImportConditionsOf(prelude.mid(k + token->second)) : ImportConditions();
                const std::optional<ImportedSheet> sheet =
                    token && layerName.match(c.layer).hasMatch() ? imports(token->first) : std::nullopt;
                if (sheet) {
                    if (!c.layer.isNull()) out += QStringLiteral("@layer %1{").arg(c.layer);
                    if (!c.media.isEmpty()) out += QStringLiteral("@media %1{").arg(c.media);
                    WriteRules(sheet->Text, w, sheet->Imports, true, out);
                    if (!c.media.isEmpty()) out += u'}';
                    if (!c.layer.isNull()) out += u'}';
                }
            } else if (name == u"charset") {
                // Nothing: the report has its own.
            } else if (name == u"namespace") {
                importsAllowed = false;
            } else {
                if (name != u"layer") importsAllowed = false;
                out += css.mid(i, end - i);
            }
            i = end;
            continue;
        }
        importsAllowed = false;
        if (name == u"media" || name == u"supports" || name == u"layer" || name == u"container" || name == u"document" ||
            name == u"-moz-document") {
            out += prelude;
            out += u'{';
            const qsizetype inner = stop + 1, innerEnd = closers.isEmpty() ? end - 1 : end;
            WriteRules(css.mid(inner, innerEnd - inner), w, {}, false, out);
            out += u'}';
        } else if (name != u"page" || w.note.isEmpty()) {
            out += prelude;
            WriteBlock(css, stop, end, closers, out);
        }
        i = end;
    }
}

// A colour written in an attribute, as a style may hold it: nothing that
// would end the declaration or the element.
QString CssColour(const QString& value) {
    QString c = value.trimmed();
    c.removeIf([](QChar ch) { return !(ch.isLetterOrNumber() || ch == u'#' || ch == u'(' || ch == u')' || ch == u',' ||
                                       ch == u'.' || ch == u'%' || ch == u' '); });
    return c;
}

// A style sheet as a STYLE element may hold it: its text cannot end the element.
QString InStyleElement(QString css) {
    static const QRegularExpression end(QStringLiteral("</(?=style)"), QRegularExpression::CaseInsensitiveOption);
    return css.replace(end, QStringLiteral("<\\/"));
}

QString StyleElement(const QString& css, const QString& media) {
    QString element = QStringLiteral("<STYLE");
    if (!media.trimmed().isEmpty()) element += QStringLiteral(" media=\"%1\"").arg(media.toHtmlEscaped());
    return element + u'>' + InStyleElement(css) + QStringLiteral("</STYLE>");
}

// body with each style-sheet LINK replaced by a STYLE element of its sheet
// (nothing for a sheet not shown); every other byte as it was.
QByteArray WithLinksAsStyles(const QByteArray& body, const NoteSheets& sheets) {
    if (!sheets.Linked) return body;
    // Where each LINK tag starts, and where its last value ends.
    QMap<qsizetype, qsizetype> links;
    RewriteAttributes(body, [&](const HtmlAttribute& a) -> std::optional<QString> {
        if (a.Tag.compare("link", Qt::CaseInsensitive) == 0) {
            const qsizetype valueEnd = (a.Written.data() - body.constData()) + a.Written.size();
            links[a.TagStart] = std::max(links.value(a.TagStart), valueEnd);
        }
        return std::nullopt;
    });
    QByteArray out;
    qsizetype from = 0;
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        const qsizetype gt = body.indexOf('>', it.value());
        const qsizetype end = gt < 0 ? body.size() : gt + 1;
        const std::optional<NoteSheet> sheet = sheets.Linked(QString::fromUtf8(body.mid(it.key(), end - it.key())));
        if (!sheet) continue;
        out += body.mid(from, it.key() - from);
        if (!sheet->Text.isNull()) out += StyleElement(sheet->Text, sheet->Media).toUtf8();
        from = end;
    }
    return out + body.mid(from);
}

}  // namespace

bool IsStyleSheetType(const QString& type) {
    const QString t = DecodeCharacterReferences(type).trimmed();
    return t.isEmpty() || t.compare(u"text/css", Qt::CaseInsensitive) == 0;
}

QString ScopedStyleSheet(QStringView css, const QString& scope, const ImportReader& imports) {
    QString out;
    out.reserve(css.size() + css.size() / 4);
    const QString id = u'#' + scope;
    WriteRules(css, {[&](QString s) { return ScopedSelector(std::move(s), id); }, id}, imports, true, out);
    return out;
}

QString SheetKeptOffNotes(QStringView css) {
    QString out;
    out.reserve(css.size() + css.size() / 2);
    WriteRules(css, {KeptOffNotes, {}}, {}, true, out);
    return out;
}

QString NoteInItsOwnLook(const QString& body, const NoteSheets& sheets, const QString& bodyTag, const QString& scope) {
    const QString id = u'#' + scope;
    // The body tag's attributes, as a browser reads them: its colours and
    // background are hints below every rule of the note, its own style
    // above them all.
    QString hints, ownStyle, classes, dir, lang, links;
    RewriteAttributes(bodyTag.toUtf8(), [&](const HtmlAttribute& a) -> std::optional<QString> {
        const QString name = QString::fromUtf8(a.Name).toLower();
        const QString value = DecodeCharacterReferences(QString::fromUtf8(a.Written));
        if (name == u"bgcolor") hints += QStringLiteral("background-color:%1;").arg(CssColour(value));
        else if (name == u"text") hints += QStringLiteral("color:%1;").arg(CssColour(value));
        else if (name == u"background")
            hints += QStringLiteral("background-image:url(\"%1\");")
                         .arg(QString(value).replace(u'\\', QLatin1StringView("\\\\")).replace(u'"', QLatin1StringView("\\\"")));
        else if (name == u"style") ownStyle = value;
        else if (name == u"class") classes = value.simplified();
        else if (name == u"dir") dir = value;
        else if (name == u"lang") lang = value;
        else if (name == u"link" || name == u"vlink" || name == u"alink")
            links += QStringLiteral("%1 a:%2{color:%3}")
                         .arg(id, name == u"link" ? QStringLiteral("link") : name == u"vlink" ? QStringLiteral("visited")
                                                                                            : QStringLiteral("active"),
                              CssColour(value));
        return std::nullopt;
    });
    // The note's element starts where a page's root does: nothing of the
    // page around it is inherited. A direction of its own comes from dir.
    // Its tables take its text colour (BodyColours), black unless a rule
    // of the note or the text attribute says otherwise.
    QString start = QStringLiteral("@layer jb-note-start{%1{all:initial;display:block;%2:black;%3%4%5}%1 table{color:var(%2)}%6}")
                        .arg(id, QLatin1StringView(kBodyColour), dir.isEmpty() ? QStringLiteral("direction:ltr;") : QString(),
                             hints, BodyColours(hints), links);
    if (const QString colours = BodyColours(ownStyle); !colours.isEmpty())
        ownStyle += (ownStyle.trimmed().endsWith(u';') ? QString() : QStringLiteral(";")) + colours;

    QString out = QStringLiteral("<DIV id=\"%1\" class=\"%2\"")
                      .arg(scope.toHtmlEscaped(), (QLatin1StringView(kNoteClass) + u' ' + classes).trimmed().toHtmlEscaped());
    if (!dir.isEmpty()) out += QStringLiteral(" dir=\"%1\"").arg(dir.toHtmlEscaped());
    if (!lang.isEmpty()) out += QStringLiteral(" lang=\"%1\"").arg(lang.toHtmlEscaped());
    if (!ownStyle.isEmpty()) out += QStringLiteral(" style=\"%1\"").arg(ownStyle.toHtmlEscaped());
    out += u'>';
    out += StyleElement(start, {});
    for (const NoteSheet& sheet : sheets.Head)
        if (!sheet.Text.isNull()) out += StyleElement(ScopedStyleSheet(sheet.Text, scope, sheet.Imports), sheet.Media);

    // The body's own sheets reach as far as the head's, where they stand.
    const QByteArray linked = WithLinksAsStyles(body.toUtf8(), sheets);
    QMap<qsizetype, QString> types;  // where a STYLE tag starts -> its type as written
    qsizetype rawEnd = 0;           // where the last raw text read ends
    const QByteArray scoped = RewriteAttributes(
        linked,
        [&](const HtmlAttribute& a) -> std::optional<QString> {
            if (a.Tag.compare("style", Qt::CaseInsensitive) == 0 && a.Name.compare("type", Qt::CaseInsensitive) == 0)
                types[a.TagStart] = QString::fromUtf8(a.Written);
            return std::nullopt;
        },
        [&](QByteArrayView element, QByteArrayView text) -> std::optional<QByteArray> {
            const qsizetype at = text.data() - linked.constData();
            const qsizetype previousEnd = rawEnd;
            rawEnd = at + text.size();
            if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
            // The type of this very element: a tag after the last raw text.
            auto tag = types.lowerBound(at);
            const bool typed = tag != types.begin() && (--tag).key() >= previousEnd;
            if (typed && !IsStyleSheetType(tag.value())) return std::nullopt;
            return InStyleElement(ScopedStyleSheet(QString::fromUtf8(text), scope, sheets.Imports)).toUtf8();
        });
    return out + QString::fromUtf8(scoped) + QStringLiteral("</DIV>");
}

}  // namespace jotband
