// A note's look (the style sheets of its head and body, its body tag's
// attributes) in a page that shows other notes beside it, as a report
// does: every rule of it applies to that note alone, and no note's rules
// reach another's.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace jotband {

// css with the selectors of every rule scoped to the element whose id is
// scope: "p" becomes "#scope p"; "html", ":root" and "body" stand for the
// element itself ("body .box" is "#scope .box"). Rules inside @media,
// @supports, @layer and @container blocks are scoped the same. @import,
// @charset, @namespace and @page, which no element can hold, are left
// out; @font-face, @keyframes and the other at-rules that name things
// instead of selecting them stay as they are. Comments, strings and
// declarations are copied as they stand.
QString ScopedStyleSheet(QStringView css, const QString& scope);

// What stands for a note's body in such a page: body inside an element of
// its own (id scope) that takes what the body tag held (its colours and
// background as a style, its classes, its link colours), after the note's
// style sheets scoped to it (ScopedStyleSheet; sheets are their texts: a
// STYLE element's, or that of a sheet the note links, read by the caller),
// the body's own STYLE elements scoped too. Without sheets, a body tag
// with attributes or a STYLE element in the body: body as it is.
QString NoteInItsOwnLook(const QString& body, const QStringList& sheets, const QString& bodyTag, const QString& scope);

}  // namespace jotband
