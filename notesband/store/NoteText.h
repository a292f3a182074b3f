// The text, name and address helpers of the notes program: safe file
// names, URL pieces, tag stripping, the HTTP decoder and HTML escaping.
// Plain functions of text; none touches a file.
#pragma once

#include <QString>

namespace jotband {

// ---------------------------------------------------------------- names

// Every run of two or more blanks becomes one blank.
QString DelSpace1(const QString& text);
// A title made safe as a file name: control characters (below 32, DEL) are
// removed, the 14 characters / \ : * ? " < > | [ ] & $ % become blanks, blank
// runs collapse, the ends are trimmed, and leading dots go (no hidden
// names). May come out empty; no length limit.
QString MakeValidFileName(const QString& name);
// Why a name typed for a folder or a note leaves nothing once made valid
// (MakeValidFileName), in a few words a message can end with: it is blank,
// it is dots alone ("." and ".." name a folder itself and the one above
// it), or it holds nothing a name can. Empty when something is left.
QString NameLeftEmptyText(const QString& typed);
// What a message says of a file of the add-in's installed data (its report
// templates, its help) that is not there, so that outcome (what did not
// happen): the file, and that a build of the add-in puts its data beside it.
QString NotInstalledText(const QString& file, const QString& outcome);
// Not empty and none of [ ] \ / : * ? " < > |.
bool IsValidFileName(const QString& name);
// True when any character of chars occurs in text.
bool HasAny(const QString& text, const QString& chars);
// A name or address as a message quotes it: one longer than most
// characters keeps its start and its end with "..." between, never half a
// character, so a box can hold it (a long word is never wrapped).
QString ShortForMessage(const QString& text, qsizetype most);

// ---------------------------------------------------------------- addresses

struct URLParts {
    QString Protocol, User, Password, Host, Port, Path;
};
// Splits an address into its six parts; an empty address gives six empty
// parts. "ftp://u:p@host:21/x" gives all six, the path keeping its "/".
URLParts ParseURL(const QString& url);
// The lower-cased host of an address, without a leading "www." part:
// "FTP://WWW.Server/x" gives "server".
QString GetShortURL(const QString& url);
// "+" becomes a blank, "%%" one "%", "%hh" the byte hh; the bytes are read
// as UTF-8 (a broken sequence gives U+FFFD). A "%" not followed by two hex
// digits stays as it stands. Characters XML cannot hold (controls other
// than tab, CR and LF, U+FFFE, U+FFFF) are dropped, so the result can
// always go into the info block.
QString HTTPDecode(const QString& text);
inline QString decodeHTTPstring(const QString& text) { return HTTPDecode(text); }
// Only http, https and ftp addresses taken from note data may be opened.
bool IsOpenableAddress(const QString& url);

// ---------------------------------------------------------------- text

// Position (from 1) of the n-th occurrence of sub in text; n < 0 counts from
// the end. Too few occurrences: text.size() + 1 for n > 0, 0 for n < 0.
// n == 0 gives 0.
int PosN(const QString& sub, const QString& text, int n);
// The text of an HTML fragment outside its tags, on one line, with the five
// common entities as blanks.
QString TagKiller(const QString& html);
// Plain text as HTML: & < > " escaped, every CR LF (or lone LF) a "<BR>".
QString PlainTextToHTML(const QString& text);
// Cuts every "<!--" with the first "-->" after it; an unclosed one stays.
QString RemoveCommentsFromHTML(const QString& html);
// "=" and the quoted value of the HREF (SRC) attribute of a tag, quotes
// kept as written; empty when the attribute is absent.
QString GetLinkSrcFromHTMLCode(const QString& tag);
QString GetImgSrcFromHTMLCode(const QString& tag);
QString ByteToHex(unsigned char b);
// A colour held as 0x00BBGGRR written as six hex digits, red first.
QString ColorToRGB(unsigned int colour);
// & < > " as entities: every text value placed into generated HTML.
QString HtmlEscape(const QString& text);

// A file name (or a store-relative path) as part of an address that leads
// to it: "%", "#" and "?" percent-encoded, everything else as it is, so a
// name without them reads as it always did.
QString AddressPart(const QString& name);
// A local path as a "file:" address: every byte but the unreserved ones and
// "/" percent-encoded, so "#", "?" and "%" in a folder's name still lead to it.
QString FileAddress(const QString& path);

// ---------------------------------------------------------------- paths as text

// "C:\a\b\c\d" gives "C:\...\c\d"; paths with fewer than three separators
// come back unchanged. "\" and "/" both count as separators.
QString GetShortenDirName(const QString& path);
// The last component, a trailing separator ignored.
QString GetLasDirNameInPath(const QString& path);
// One trailing separator removed.
QString PathRemoveSeparator(const QString& path);
// Every trailing "/" removed; "/" itself stays.
QString PathRemoveSlashes(const QString& path);
// The path ending in one "/" at least: a folder's, for a name to follow.
QString PathWithSlash(const QString& path);
// The text cut at its first null character.
void StrResetLength(QString& text);

}  // namespace jotband
