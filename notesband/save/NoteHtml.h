// Text work on a note's HTML before it is written: addresses of links and
// pictures replaced in one pass, and scripts taken out. Both read the HTML
// as a browser serialises it (tags with their attributes, raw text inside
// script and style elements) and leave everything else byte for byte as it
// was.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace jotband {

// The value of an attribute of the first tag in `tag` (an element's outer
// HTML) as it is written there: quotes taken off, character references
// left as they are. Null when the tag has no such attribute or it has no
// value. The attribute's name is matched without regard to case.
QString AttributeText(const QString& tag, QStringView attribute);

// html with the addresses of one attribute replaced: wherever a start tag
// of one of `elements` (lower-case names) has `attribute` with a value that,
// as written, is a key of `addresses`, that value becomes the key's value,
// double-quoted and HTML-escaped. The whole value is matched, however it is
// quoted and whatever follows it in the tag; comments and the raw text of
// script, style, textarea and title are not looked into. One pass.
QString ReplaceAttributeAddresses(const QString& html, const QStringList& elements, QStringView attribute,
                                  const QHash<QString, QString>& addresses);
// The same pass with the new value asked of `replace`, which gets each
// value as written and answers nothing to leave it as it is.
QString ReplaceAttributeValues(const QString& html, const QStringList& elements, QStringView attribute,
                               const std::function<std::optional<QString>(const QString& written)>& replace);

// Whether an address is relative to its page: no scheme, and not from a
// root ("/" or a backslash).
bool IsRelativeAddress(const QString& address);

// html without its script elements (start tag, content and end tag) and
// without any attribute that would run a script: a name that begins with
// "on" (onclick, onload ...), srcdoc, an address attribute (href, src,
// action, formaction, data, xlink:href ...) or a refresh's content whose
// address is javascript:, vbscript: or a data: document (text/html, SVG,
// XML, script), however its scheme is spelt with character references,
// case, blanks or control characters.
// Comments and the raw text of style, textarea and title are copied as
// they are.
QString StripScripts(const QString& html);

// The body of a note file: what lies between its BODY start tag (the one
// NoteLookOf reads, never one in a comment or its title) and "</BODY>",
// without the one line break the note's writer puts at each end; the whole
// text when it has no body start tag.
QString NoteBody(const QString& fileText);

// What gives a note its look besides its body: the style sheets of its head
// (its STYLE and LINK elements as written, one after another) and its BODY
// start tag as written when that has attributes ("<body background=...>").
// Empty parts for a note that has none, as the note's writer writes it. A
// note written anew (an edit, a capture added) keeps them.
struct NoteLook {
    QString Head;
    QString BodyTag;
    bool operator==(const NoteLook&) const = default;
};
NoteLook NoteLookOf(const QString& fileText);
// The style sheets of NoteLook::Head one by one, each element as written.
QStringList NoteStyleSheets(const QString& fileText);

}  // namespace jotband
