// The one reader of a note's references to its pictures folder, and the
// markup reading it stands on. The save, the capture dialog's editor, the
// store's moves and title-changing edits, the reports and mail (through the
// report) all read and rewrite references through it, so they never
// disagree about which pictures are a note's.
//
// A reference is the value of an attribute (any attribute of any start
// tag but the text of alt and title, names in any case, the value in
// double quotes, single quotes or none) that, once read, names a file in
// the note's pictures folder "<title>.files":
// - its character references decoded: named ones ("&amp;", "&quot;",
//   "&apos;", "&eacute;" ...), decimal and hex ("&#39;", "&#x27;", "&#X2f;");
// - then, relative to the note: the folder's name, "\" or "/", and the
//   file's name, percent-encoded in any part or none (hex digits in any
//   case, the separator too: "%5C", "%2F"), or written as it is (as notes
//   were written before their references were addresses: a "#", "?" or
//   "%" of the title as it stands);
// - or a "file:" address of a file in the folder's full path;
// - or any other path that leads a browser there from the note, resolved
//   as it resolves one: "." and ".." parts taken out, then an empty part
//   dropped as the file system drops it ("./T.files/a.png",
//   "T.files//a.png", "T.files/sub/../a.png", "../F/T.files/a.png" of a
//   note in F, and, where the folder's full path is known, "/.../T.files/a.png").
// A srcset attribute is a list of addresses, read as a browser reads it
// (each address up to a blank, then its descriptors up to a comma): each
// address is read as above; one rewritten has its blanks, and a comma at
// either end, percent-encoded.
// A style (a style attribute, read as markup first, or a STYLE element)
// refers to pictures through its url()s: each url's address, its quotes
// taken off and the style's escapes undone ("\26 " is "&", "\\" a "\"), is
// read as above; url()s in the style's comments and strings are none. A
// url() rewritten is written as a quoted string with "/" between the parts;
// an @import's string (comments may stand before it) stays a string.
// The folder's name is matched whole and exactly: "Salt & Pepper.files"
// is neither "Salt & Pepper-1.files" nor "xSalt & Pepper.files". A path
// that ends in a folder, or leads out of the folder, names none of its
// files; without the folder's full path, neither does one that goes up
// out of the note's own folder.
// Comments and the raw text of script, textarea, title and xmp are not
// markup and are never looked into.
//
// The markup is read on bytes: a note in UTF-8, or in any charset whose
// markup is ASCII, keeps every byte outside the values rewritten.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace jotband {

// The pictures folder of one note, as its references are read against it.
struct PicturesFolder {
    QString Title;  // the note's title: the folder is "<Title>.files" beside the note
    QString Path;   // the folder's full path without a trailing "/"; empty: "file:" addresses are not read
};

// One reference to a file of the folder.
struct PictureRef {
    QString Name;            // the file in the folder, "/" between its parts ("a.png", "sub/b.png")
    bool Relative = true;    // written relative to the note; else a "file:" address
    // A browser reading the value is led to the file. False for a value
    // written as it is whose "#", "?" or "%" a browser reads otherwise.
    bool BrowserReads = true;
};

// What the attribute value written (as it stands in the note, quotes taken
// off) refers to in folder; nothing when it is no reference to it.
std::optional<PictureRef> ReadPictureRef(QStringView written, const PicturesFolder& folder);
// The same of an address as a browser has it once its markup is read
// (character references decoded), as WithPictureAddresses gives it.
std::optional<PictureRef> ReadPictureAddress(const QString& address, const PicturesFolder& folder);

// note with every reference to folder written anew as the address `to`
// gives for it, double-quoted and HTML-escaped ("&" as "&amp;"); every
// other byte stays as it was. One pass over the note.
QByteArray WithPictureRefs(const QByteArray& note, const PicturesFolder& folder,
                           const std::function<QString(const PictureRef&)>& to);
QString WithPictureRefs(const QString& note, const PicturesFolder& folder,
                        const std::function<QString(const PictureRef&)>& to);
// The names in folder that the texts refer to (WithPictureRefs), each
// once, in the order they are first referred to.
QStringList PictureRefNames(const QStringList& texts, const PicturesFolder& folder);

// Style sheets of the pictures folder: a file of it that a note links as a
// style sheet (a link whose rel names "stylesheet", its href a reference
// as above) or @imports (in a STYLE element), and any file such a sheet
// @imports in turn. A sheet refers to files of the folder through its
// url()s and @imports: an address relative to the folder the sheet lies in
// (percent-encoding undone, "?" and "#" and what follows them left out,
// resolved as above: up and back into the folder too), or a "file:"
// address of a file of the folder.
//
// The sheets of folder the texts link or @import, each once.
QStringList StyleSheetNames(const QStringList& texts, const PicturesFolder& folder);
// The names of folder the style sheet css, named sheet in it, refers to,
// each once; imports, when given, takes those of them it @imports.
QStringList SheetRefNames(QByteArrayView css, const QString& sheet, const PicturesFolder& folder,
                          QStringList* imports = nullptr);
// css (of the sheet named sheet in folder) with each of its references to
// a file of folder written anew as the address to gives for its name (a
// url() of a quoted string); every other byte stays as it was.
QByteArray WithSheetRefs(QByteArrayView css, const QString& sheet, const PicturesFolder& folder,
                         const std::function<QString(const QString&)>& to);
// Every name of folder the texts refer to (PictureRefNames), with the
// sheets they link or @import and every name those sheets refer to in
// turn, each once: read(name) gives the text of a sheet (nothing: it
// cannot be read, and what it names is not known). sheets, when given,
// takes the sheets that were read.
QStringList PictureRefNamesWithSheets(const QStringList& texts, const PicturesFolder& folder,
                                      const std::function<std::optional<QByteArray>(const QString&)>& read,
                                      QStringList* sheets = nullptr);

// Every address of a picture in html, however written, as the reader above
// finds them: the url()s of its styles (style attributes and STYLE
// elements), the attributes that name a picture (background, poster,
// lowsrc, dynsrc; src and href of img, input and image) and each address
// of a srcset list (img, source). to gets each
// address as a browser reads it (character references decoded, a style's
// escapes undone, blanks at its ends dropped) and answers the address to
// write instead, or nothing to leave it as it is. One pass.
QString WithPictureAddresses(const QString& html, const std::function<std::optional<QString>(const QString&)>& to);
// The addresses of a srcset list (its character references decoded), in
// order, as the reader above reads them.
QStringList SrcsetAddresses(QStringView list);
// A style sheet's (or a style attribute's) text with every url() to
// answers for written anew as that address; nothing when none is.
std::optional<QByteArray> WithCssUrls(QByteArrayView css, const std::function<std::optional<QString>(const QString&)>& to);

// ---------------------------------------------------------------- the markup

// An attribute value as a browser reads it: character references decoded,
// named (HTML 4's and those of HTML 5 that spell addresses), decimal and
// hex. A "&" that starts none stays as it is.
QString DecodeCharacterReferences(QStringView value);

// One attribute of a start tag, as it stands in the markup.
struct HtmlAttribute {
    QByteArrayView Tag;      // the element's name as written
    QByteArrayView Name;     // the attribute's name as written
    QByteArrayView Written;  // its value as written, quotes taken off
    qsizetype TagStart = 0;  // where the tag's "<" stands
};
// html with attribute values rewritten, in one pass: every attribute with a
// value goes to replace, which answers the new value (written double-quoted
// and HTML-escaped) or nothing to leave it as it is. Tags and attributes
// are read as a browser reads them: a name runs to a blank, "=", "/" or
// ">"; a value is quoted with " or ', or runs to a blank or ">". The raw
// text of an element (script, style ...) goes to rawText, given with the
// element's name, which answers its new text as it is to stand or nothing.
QByteArray RewriteAttributes(
    QByteArrayView html, const std::function<std::optional<QString>(const HtmlAttribute&)>& replace,
    const std::function<std::optional<QByteArray>(QByteArrayView element, QByteArrayView text)>& rawText = {});

}  // namespace jotband
