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
// failed write leaves the note as it was; a note that is a symbolic link is
// never read or written. Files are written with CR LF; readers take CR LF
// and LF. Only the head of a note is read for its block (see ReadNode).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace jotband {

class OpenedFolder;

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
// which never reads past the end: a sequence cut short (by the end, or by
// a byte that is no continuation byte, which is then read on its own)
// gives U+FFFD.
QByteArray WideStringToURF8(const QString& text);
QString UTF8ToWideString(const QByteArray& bytes);

// The one-line XML of a note; origURL is URL-decoded, the rest verbatim.
QString GenerateNodeXML(const QString& title, const QString& origTitle, const QString& origURL,
                        const QDateTime& date, const QString& comments);
// Builds the XML and puts it at the top of fileName; true when written.
bool SaveNodeToXML(const QString& fileName, const QString& title, const QString& origTitle,
                   const QString& origURL, const QDateTime& date, const QString& comments);
// Rewrites fileName with a block holding xmlLine on top, keeping every line
// outside an earlier block (and dropping that block's warning line), the
// note copied a piece at a time whatever its size. A missing file is
// created with its folders. False when the write failed, or when the note
// changed meanwhile or has a block whose end lies past kInfoReadLimit; the
// file is then unchanged.
bool addXMLInfoToHTML(const QString& fileName, const QByteArray& xmlLine);

// Where a block is looked for: its begin marker must stand within the
// first kInfoBeginWithin bytes of the note, and a reader reads at most
// kInfoReadLimit bytes of a note. A block whose end lies further on is
// taken as unreadable (title and date only), never as missing, so loading
// never rewrites it. Reading is linear in what is read.
inline constexpr qsizetype kInfoBeginWithin = 64 * 1024;
inline constexpr qsizetype kInfoReadLimit = 16 * 1024 * 1024;
// Elements nested deeper than this inside NOTE make a block unreadable.
inline constexpr int kInfoMaxDepth = 32;

// data with the block holding xmlLine on top: an earlier block (and the
// warning line right before it) taken out, every other line kept in order,
// lines ended by CR LF.
QByteArray WithInfoBlock(const QByteArray& data, const QByteArray& xmlLine);

struct NodeInfo {
    QString Title;
    QString Comments;
    QDateTime Date;
    QString OrigTitle;
    QString OrigURL;
    bool IsDir = false;
    // The note has a block that could not be read (it does not parse, or
    // it runs past kInfoReadLimit): Comments, OrigTitle, OrigURL and Date
    // are not the block's, so they must never be written over it.
    bool BlockUnreadable = false;
};

// What a read of a note's block found.
enum class NodeRead {
    Failed,   // no such note (or folder), a symbolic link, or not readable
    Missing,  // a note without a block: node holds what a fresh block says
    Read,     // a folder, or a note with a block (an unreadable one gives title and date only)
};
// Reads a note file's block, or a folder's name and date, of the store at
// root (fileName a path that starts with root), without writing anything
// and never through a symbolic link: every folder from root down to it is
// opened without following one, and so is the note. For a note without a
// block, node holds the values a fresh block would get: the title,
// "Unknown site" and now. At most kInfoReadLimit bytes are read; pastLimit,
// when given, tells whether the block was still open there (all that
// follows its begin line is then inside the block, and nothing of it is
// read).
NodeRead ReadNode(const QString& root, const QString& fileName, NodeInfo& node, bool* pastLimit = nullptr);
// The same for the entry name (a path below it; empty: the folder itself)
// of a folder of the store opened (OpenedFolder.h).
NodeRead ReadNode(const OpenedFolder& folder, const QString& name, NodeInfo& node, bool* pastLimit = nullptr);
// The block in the first bytes of a note (head: at most kInfoReadLimit of
// them; headIsWhole: nothing follows). Title stays as it is.
NodeRead ReadInfoBlock(const QByteArray& head, bool headIsWhole, NodeInfo& node);
// The XML of a block read into node (without Title); false when it does not
// parse, node then holding nothing but its date, now. fast: the quick reader
// of the form this system writes may serve (it hands anything else to the
// general one).
bool ReadNoteXml(const QByteArray& xml, NodeInfo& node, bool fast = true);
// The one-line XML of the fresh block of a note without one.
QByteArray FreshBlockXml(const NodeInfo& node);

// One folder of the store as the organizer shows it: its subfolders (names
// sorted without regard to case), then, with notes, its notes in listing
// order, each read from its block; a note without one reads as its fresh
// block will say and is listed in Blockless with that block's XML line.
// Links, and notes that cannot be read, are left out. Nothing is written:
// what operations cut short left is put right when the store is opened
// (OpenStore), never by a listing.
// Entries the store cannot show (names it cannot show, pipes, sockets and
// devices, folders of notes named as pictures folders) are left out too
// and named in Unshown (UnshownEntries). between, when given, runs before
// each note: the caller's chance to let its window's events run.
struct FolderNode {
    QString Name;  // a folder's name; a note's title (its file name without extension)
    NodeInfo Info;
    QString FileName;  // a note's file name as it is on disk ("Report.HTML")
};
struct FolderContent {
    QList<FolderNode> Folders, Notes;
    QList<std::pair<QString, QByteArray>> Blockless;
    QStringList Unshown;
};
// folder is a folder of the store at root, opened from root as ReadNode
// reaches a note: nothing is listed or read through a link on the way.
FolderContent ReadFolderContent(const QString& root, const QString& folder, bool withNotes,
                                const std::function<void()>& between = {});

// Gives each note of a list its block (the file and the XML line of the
// block), for the notes of a folder of the store at root placed there by
// hand; meant for a worker thread. Each note is copied a piece at a time
// behind its block, into the staging folder of an operation of the store's
// journal, so memory stays bounded whatever its size (and a sparse note
// stays sparse), and a kill leaves nothing beside the notes. Each note is
// read whole once for its copy (which takes the digest of what it was
// made from) and once more by the journal's step that replaces it, which
// compares that digest with its content then. A note that
// has gained a block or changed since it was read, or is a link, is left
// alone. Every new file reaches the disk with one flush for all before any
// note is replaced (under the store lock), so a crash leaves each note as
// it was or whole with its block. progress(done) runs after each note; when it
// answers false the rest is left as it is. failed, when given, takes
// "<file name>: <why>" for each note that could not be given its block (a
// read-only one, a full disk, no memory...); one that fails leaves the
// others their turn. Answers how many notes were given a block.
int AddInfoBlocks(const QString& root, const QList<std::pair<QString, QByteArray>>& notes,
                  const std::function<bool(int)>& progress, QStringList* failed = nullptr);

// Reads a note file's block or a folder's name and date, of the store at
// root, as ReadNode reads it. A note without a block is false, unless
// createIfMissing: then a fresh block ("Unknown site", now) is written
// into the file. An unreadable block still loads, with the title from the
// file name and the date now.
bool LoadNodeFromFile(const QString& root, const QString& fileName, NodeInfo& node, bool createIfMissing);

// Lines of a text file split at LF with a CR before it dropped.
ByteLines ReadByteLines(const QByteArray& data);

}  // namespace jotband
