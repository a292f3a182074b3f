#include "notesband/save/NoteHtml.h"

#include <algorithm>

namespace jotband {

namespace {

bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// Where the raw text of an element opened just before `from` ends: the
// start of its end tag "</name", or the end of the text.
qsizetype RawTextEnd(const QString& html, qsizetype from, const QString& name) {
    const qsizetype at = html.indexOf(QStringLiteral("</") + name, from, Qt::CaseInsensitive);
    return at < 0 ? html.size() : at;
}

}  // namespace

QString ReplaceAddressTexts(const QString& html, const QHash<QString, QString>& texts) {
    if (texts.isEmpty()) return html;
    qsizetype longest = 0;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) longest = std::max(longest, it.key().size());
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = html.indexOf(u'=', i);
        if (eq < 0 || eq + 1 >= n) break;
        out += QStringView(html).mid(i, eq - i);
        i = eq;
        // The candidate is read by the rule the keys were made by: the
        // character after "=" is the delimiter, the value ends at the next
        // delimiter or double quote. No key is longer than `longest`.
        const QChar delim = html[eq + 1];
        qsizetype end = eq + 2;
        const qsizetype limit = std::min(n, eq + longest);
        while (end < limit && html[end] != delim && html[end] != u'"') ++end;
        bool replaced = false;
        if (end < limit) {
            const qsizetype len = end + 1 - eq;
            QString candidate = html.mid(eq, len);
            auto hit = texts.constFind(candidate);
            if (hit == texts.cend() && eq + len < n && html[eq + len] == u' ') {
                candidate += u' ';
                hit = texts.constFind(candidate);
            }
            if (hit != texts.cend()) {
                out += hit.value();
                i = eq + candidate.size();
                replaced = true;
            }
        }
        if (!replaced) {
            out += u'=';
            ++i;
        }
    }
    out += QStringView(html).mid(i);
    return out;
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
        if (QStringView(html).mid(i, 4) == u"<!--") {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), i + 4);
            const qsizetype stop = close < 0 ? n : close + 3;
            out += QStringView(html).mid(i, stop - i);
            i = stop;
            continue;
        }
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
            const bool handler = j - a > 2 && QStringView(html).mid(a, 2).compare(u"on", Qt::CaseInsensitive) == 0;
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
            if (handler) {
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

}  // namespace jotband
