// A note's look (the style sheets of its head and body, its body tag's
// attributes) in a page that shows other notes beside it, as a report
// does: every rule of it applies to that note alone, no note's rules reach
// another's, and the page's own rules reach none.
//
// The browser does the work wherever CSS lets it: a sheet keeps its media
// attribute on an element of its own, an @import becomes its sheet in its
// place under the import's layer and media list, the body tag's attributes
// go into a cascade layer below every rule of the note (as the hints they
// are), and the note's element starts from the initial values, as a page's
// root does. What is written by hand is balanced: a sheet cut short is
// closed where it ends, so nothing of it reaches past its own rules.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace jotband {

// The class of the element each note stands in.
inline constexpr char kNoteClass[] = "jb-note";

struct ImportedSheet;
// How the @imports of a sheet are read: token is the sheet's address as
// the @import writes it (its string or its url()); the sheet it names, or
// nothing to leave the import out.
using ImportReader = std::function<std::optional<ImportedSheet>(const QString& token)>;
struct ImportedSheet {
    QString Text;
    ImportReader Imports;  // how its own @imports are read
};

// css with the selectors of every rule scoped to the element whose id is
// scope: "p" becomes "#scope p"; "html", ":root" and "body" stand for the
// element itself ("body .box" is "#scope .box"). Rules inside @media,
// @supports, @layer and @container blocks are scoped the same. An @import
// at the sheet's start (after @charset and @layer statements) is the sheet
// imports reads for it, scoped the same, inside @layer and @media blocks of
// the import's layer and media list; any other @import, and @charset,
// @namespace and @page, which no element can hold, are left out;
// @font-face, @keyframes and the other at-rules that name things instead of
// selecting them stay as they are. A rule whose selector holds a "}" is no
// rule (a browser drops it); a rule or a sheet cut short is closed where it
// ends. Comments, strings and declarations are copied as they stand.
QString ScopedStyleSheet(QStringView css, const QString& scope, const ImportReader& imports = {});

// css of the page the notes stand in (a report's template) with every rule
// kept off the notes: no selector of it reaches a note's element (class
// kNoteClass) or anything inside one.
QString SheetKeptOffNotes(QStringView css);

// Whether a STYLE or LINK element whose type attribute is type (as
// written; null: none) is a style sheet a browser applies: none, blank or
// "text/css".
bool IsStyleSheetType(const QString& type);

// A style sheet of a note's head.
struct NoteSheet {
    QString Text;          // null: a sheet the page does not show (it is left out)
    QString Media;         // its element's media attribute, as a browser reads it; null: none
    ImportReader Imports;  // how its @imports are read
};
struct NoteSheets {
    QList<NoteSheet> Head;  // the sheets of the note's head, in order
    // What a LINK element of the body (its tag as written) stands for: a
    // style sheet (its text null when it is not shown), or nothing for a
    // link that is no style sheet.
    std::function<std::optional<NoteSheet>(const QString& link)> Linked;
    // How the @imports of the note's STYLE elements are read.
    ImportReader Imports;
};

// What stands for a note's body in such a page: body inside an element of
// its own (id scope, class kNoteClass and the body tag's classes, its own
// style, dir and lang) whose values start from the initial ones, with the
// body tag's colours, background and link colours below every rule of the
// note; then the sheets of its head, each scoped (ScopedStyleSheet) in a
// STYLE element of its own with its media; then body, its STYLE elements
// scoped where they stand and each style-sheet LINK in it replaced by its
// sheet, scoped.
QString NoteInItsOwnLook(const QString& body, const NoteSheets& sheets, const QString& bodyTag, const QString& scope);

}  // namespace jotband
