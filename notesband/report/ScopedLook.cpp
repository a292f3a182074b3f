#include "notesband/report/ScopedLook.h"

#include "notesband/store/PictureRefs.h"

#include <QRegularExpression>

#include <optional>

namespace jotband {

namespace {

bool IsCssSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80; }

// Where a comment or string starting at i ends; i itself when none starts there.
qsizetype SkipCommentOrString(QStringView css, qsizetype i) {
    const qsizetype n = css.size();
    if (css.mid(i).startsWith(u"/*")) {
        const qsizetype close = css.indexOf(u"*/", i + 2);
        return close < 0 ? n : close + 2;
    }
    if (i < n && (css[i] == u'"' || css[i] == u'\'')) {
        const QChar quote = css[i];
        qsizetype j = i + 1;
        while (j < n && css[j] != quote && css[j] != u'\n') j += css[j] == u'\\' ? 2 : 1;
        return std::min(n, j + 1);
    }
    return i;
}

// From i, the first of stops at the top level (outside comments, strings,
// brackets and parentheses); css.size() when none.
qsizetype FindTopLevel(QStringView css, qsizetype i, QStringView stops) {
    int depth = 0;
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
        if (depth == 0 && stops.contains(c)) return i;
        if (c == u'(' || c == u'[') ++depth;
        else if ((c == u')' || c == u']') && depth > 0) --depth;
        ++i;
    }
    return n;
}

// The end (past its "}") of the block whose "{" stands at open.
qsizetype BlockEnd(QStringView css, qsizetype open) {
    int depth = 0;
    qsizetype i = open;
    const qsizetype n = css.size();
    while (i < n) {
        if (const qsizetype past = SkipCommentOrString(css, i); past != i) {
            i = past;
            continue;
        }
        if (css[i] == u'\\') {
            i += 2;
            continue;
        }
        if (css[i] == u'{') ++depth;
        else if (css[i] == u'}' && --depth == 0) return i + 1;
        ++i;
    }
    return n;
}

// Whether selector starts with the type (or pseudo-class) name, as a whole name.
bool StartsWithName(QStringView selector, QStringView name) {
    return selector.startsWith(name, Qt::CaseInsensitive) &&
           (selector.size() == name.size() || !IsNameChar(selector[name.size()]));
}

QString ScopedSelector(QString selector, const QString& id) {
    selector = selector.trimmed();
    // The page's root stands for the note's element; "html body" for it too.
    for (const QStringView root : {QStringView(u"html"), QStringView(u":root")}) {
        if (!StartsWithName(selector, root)) continue;
        QString rest = selector.mid(root.size()).trimmed();
        if (rest.startsWith(u'>')) rest = rest.mid(1).trimmed();
        if (rest.isEmpty()) return id;
        if (!StartsWithName(rest, u"body")) return id + u' ' + rest;
        selector = rest;
        break;
    }
    if (StartsWithName(selector, u"body")) return id + selector.mid(4);
    return id + u' ' + selector;
}

QString ScopedSelectors(QStringView prelude, const QString& id) {
    QStringList scoped;
    qsizetype from = 0;
    while (from <= prelude.size()) {
        const qsizetype comma = FindTopLevel(prelude, from, u",");
        const QString one = prelude.mid(from, comma - from).toString().trimmed();
        if (!one.isEmpty()) scoped << ScopedSelector(one, id);
        from = comma + 1;
    }
    return scoped.join(QStringLiteral(", "));
}

void ScopeRules(QStringView css, const QString& id, QString& out) {
    const qsizetype n = css.size();
    qsizetype i = 0;
    while (i < n) {
        if (IsCssSpace(css[i])) {
            out += css[i++];
            continue;
        }
        if (const qsizetype past = SkipCommentOrString(css, i); past != i) {
            out += css.mid(i, past - i);
            i = past;
            continue;
        }
        const qsizetype stop = FindTopLevel(css, i, css[i] == u'@' ? u";{" : u"{");
        if (stop >= n) break;  // a rule cut short: nothing it says can be scoped
        const QStringView prelude = css.mid(i, stop - i);
        if (css[i] == u'@') {
            qsizetype k = 1;
            while (k < prelude.size() && IsNameChar(prelude[k])) ++k;
            const QString name = prelude.mid(1, k - 1).toString().toLower();
            if (css[stop] == u';') {
                if (name != u"import" && name != u"charset" && name != u"namespace") out += css.mid(i, stop + 1 - i);
                i = stop + 1;
                continue;
            }
            const qsizetype end = BlockEnd(css, stop);
            if (name == u"media" || name == u"supports" || name == u"layer" || name == u"container" || name == u"document" ||
                name == u"-moz-document") {
                out += prelude;
                out += u'{';
                ScopeRules(css.mid(stop + 1, std::max<qsizetype>(0, end - stop - 2)), id, out);
                out += u'}';
            } else if (name != u"page" && name != u"import") {
                out += css.mid(i, end - i);
            }
            i = end;
            continue;
        }
        const qsizetype end = BlockEnd(css, stop);
        out += ScopedSelectors(prelude, id);
        out += css.mid(stop, end - stop);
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

}  // namespace

QString ScopedStyleSheet(QStringView css, const QString& scope) {
    QString out;
    out.reserve(css.size() + css.size() / 4);
    ScopeRules(css, u'#' + scope, out);
    return out;
}

QString NoteInItsOwnLook(const QString& body, const QStringList& sheets, const QString& bodyTag, const QString& scope) {
    const bool bodyStyles = body.contains(QLatin1StringView("<style"), Qt::CaseInsensitive);
    if (sheets.isEmpty() && bodyTag.isEmpty() && !bodyStyles) return body;
    const QString id = u'#' + scope;
    // The body tag's attributes, as a browser reads them: its own style
    // after the colours and background of the other attributes, which it
    // overrides, whatever their order.
    QString style, ownStyle, classes, rules;
    RewriteAttributes(bodyTag.toUtf8(), [&](const HtmlAttribute& a) -> std::optional<QString> {
        const QString name = QString::fromUtf8(a.Name).toLower();
        const QString value = DecodeCharacterReferences(QString::fromUtf8(a.Written));
        if (name == u"bgcolor") style += QStringLiteral("background-color:%1;").arg(CssColour(value));
        else if (name == u"text") style += QStringLiteral("color:%1;").arg(CssColour(value));
        else if (name == u"background")
            style += QStringLiteral("background-image:url(\"%1\");")
                         .arg(QString(value).replace(u'\\', QLatin1StringView("\\\\")).replace(u'"', QLatin1StringView("\\\"")));
        else if (name == u"style") ownStyle = value;
        else if (name == u"class") classes = value;
        else if (name == u"link" || name == u"vlink" || name == u"alink")
            rules += QStringLiteral("%1 a:%2{color:%3}\n")
                         .arg(id, name == u"link" ? QStringLiteral("link") : name == u"vlink" ? QStringLiteral("visited")
                                                                                            : QStringLiteral("active"),
                              CssColour(value));
        return std::nullopt;
    });
    style += ownStyle;
    QString sheet = rules;
    for (const QString& s : sheets) sheet += ScopedStyleSheet(s, scope) + u'\n';
    // The body's own style elements reach as far as the head's.
    const QString scopedBody = QString::fromUtf8(RewriteAttributes(
        body.toUtf8(), [](const HtmlAttribute&) { return std::nullopt; },
        [&](QByteArrayView element, QByteArrayView text) -> std::optional<QByteArray> {
            if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
            return InStyleElement(ScopedStyleSheet(QString::fromUtf8(text), scope)).toUtf8();
        }));
    QString out = QStringLiteral("<DIV id=\"%1\"").arg(scope.toHtmlEscaped());
    if (!classes.isEmpty()) out += QStringLiteral(" class=\"%1\"").arg(classes.toHtmlEscaped());
    if (!style.isEmpty()) out += QStringLiteral(" style=\"%1\"").arg(style.toHtmlEscaped());
    out += u'>';
    if (!sheet.trimmed().isEmpty()) out += QStringLiteral("<STYLE>") + InStyleElement(sheet) + QStringLiteral("</STYLE>");
    return out + scopedBody + QStringLiteral("</DIV>");
}

}  // namespace jotband
