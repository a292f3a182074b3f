// The info block: the first four lines of every note file.
//
//   <!--WARNING: DO NOT MODIFY THIS COMMENTS BLOCK-->
//   <!--NOTEXMLINFOBEGIN
//   <NOTE><ORIGINAL_TITLE>..</ORIGINAL_TITLE><ORIGINAL_URL>..</ORIGINAL_URL>
//         <TITLE>..</TITLE><DATE>..</DATE><TIME>..</TIME><COMMENTS>..</COMMENTS></NOTE>   (one line)
//   NOTEXMLINFOEND-->
//   ...the note's HTML...
//
// Line 3 is the XML in the block's own UTF-8, which encodes each UTF-16
// unit on its own (a character above U+FFFF is two three-byte sequences).
// Titles and comments are stored verbatim, XML-escaped, with CR and LF as
// character references so the element stays on its line; only the original
// address is URL-decoded. DATE is "dd/MM/yyyy" and TIME "HH:mm:ss" whatever
// the desktop's locale, so a store reads the same on every machine.
// A file is rewritten whole through a temporary file in its folder, so a
// failed write leaves the note as it was. Files are written with CR LF;
// readers take CR LF and LF.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace jotband {

inline constexpr char kInfoWarning[] = "<!--WARNING: DO NOT MODIFY THIS COMMENTS BLOCK-->";
inline constexpr char kInfoBegin[] = "<!--NOTEXMLINFOBEGIN";
inline constexpr char kInfoEnd[] = "NOTEXMLINFOEND-->";

using ByteLines = QList<QByteArray>;

// The lines strictly between the first line holding begin and the first
// later line holding end (outside: every line before and after those two)
// are appended to result. False without result, without either marker, or
// when result's text is blank. The byte form serves note files, the text
// form templates.
bool GetByTemplate(const QByteArray& begin, const QByteArray& end, const ByteLines& lines, bool outside,
                   ByteLines* result);
bool GetByTemplate(const QString& begin, const QString& end, const QStringList& lines, bool outside,
                   QStringList* result);

// The block's UTF-8 (each UTF-16 unit alone, 1 to 3 bytes) and its reader,
// which never reads past the end: a sequence cut short gives U+FFFD.
QByteArray WideStringToURF8(const QString& text);
QString UTF8ToWideString(const QByteArray& bytes);

// The one-line XML of a note; origURL is URL-decoded, the rest verbatim.
QString GenerateNodeXML(const QString& title, const QString& origTitle, const QString& origURL,
                        const QDateTime& date, const QString& comments);
// Builds the XML and puts it at the top of fileName; true when written.
bool SaveNodeToXML(const QString& fileName, const QString& title, const QString& origTitle,
                   const QString& origURL, const QDateTime& date, const QString& comments);
// Rewrites fileName with a block holding xmlLine on top, keeping every line
// outside an earlier block (and dropping that block's warning line). A
// missing file is created with its folders. False when the write failed;
// the file is then unchanged.
bool addXMLInfoToHTML(const QString& fileName, const QByteArray& xmlLine);

struct NodeInfo {
    QString Title;
    QString Comments;
    QDateTime Date;
    QString OrigTitle;
    QString OrigURL;
    bool IsDir = false;
};
// Reads a note file's block or a folder's name and date. A note without a
// block is false, unless createIfMissing: then a fresh block ("Unknown
// site", now) is written into the file. An unreadable block still loads,
// with the title from the file name and the date now.
bool LoadNodeFromFile(const QString& fileName, NodeInfo& node, bool createIfMissing);

// Lines of a text file split at LF with a CR before it dropped.
ByteLines ReadByteLines(const QByteArray& data);

}  // namespace jotband
