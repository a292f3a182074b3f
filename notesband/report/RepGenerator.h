// TRepGenerator: the notes of one folder as one HTML report, following a
// template of marker comments.
//
// Use: set the settings, Initialize with the template and the folder's
// data, AddNoteFile once per note, then FinalizeToStrings; the caller saves
// the lines (SaveTemporaryReport) and opens the file. One generator serves
// one report.
//
// Template sections are the lines strictly between the first line holding
// an opening marker and the next line holding its closing marker:
//   header      <!--HEADER_BEGIN-->     .. <!--HEADER_END-->
//   note        <!--NOTE_BEGIN-->       .. <!--NOTE_END-->
//   footer      <!--FOOTER_BEGIN-->     .. <!--FOOTER_END-->
//   references  <!--REFLIST_BEGIN--> head <!--REFLISTITEM_BEGIN--> item
//               <!--REFLISTITEM_END--> tail <!--REFLIST_END-->
//   contents    <!--TOCBEGIN--> head <!--TOCITEMBEGIN--> item
//               <!--TOCITEMEND--> tail <!--TOCEND-->
// Placeholders (#HEADER_TITLE#, #NOTE_TEXT#, ...) are replaced
// case-sensitively in a fixed order. Every value but the note's own HTML is
// HTML-escaped before it goes in.
//
// A note's text comes from its body lines (the callers' settings: PlainText
// and LimitWords off, KeepImages on) or, in text mode, from the elements of
// the note parsed offline with no scripts and no fetching.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace jotband {

class OpenedFolder;

class TRepGenerator {
public:
    TRepGenerator();
    ~TRepGenerator();
    TRepGenerator(const TRepGenerator&) = delete;
    TRepGenerator& operator=(const TRepGenerator&) = delete;

    // Settings, with their defaults.
    int WordsLimit = 25;
    int WordsLimit2 = 25;  // kept for the settings' sake; unused
    int TOCPosition = 0;      // 0 before the notes, 1 after, else none
    int RefListPosition = 1;  // 0 before the notes, 1 after, else none
    bool LimitWords = false;
    bool IncludeTOC = true;
    bool IncludeRefList = true;
    bool PlainText = true;
    bool KeepImages = false;

    int AnchorCounter = 1000;
    // Cleared by AddNoteFile; a caller may set it to stop the note being added.
    bool Terminated = false;
    // The notes store the notes lie in: a note's folder is opened from it
    // without following a link, and the note, its style sheets and its
    // pictures are reached from that folder alone. Empty: each note's
    // folder as its path names it.
    QString StoreRoot;

    // Reads the template and prepares header and footer; false when the
    // template is missing, unreadable, empty or holds no section.
    bool Initialize(const QString& templateFile, const QString& title, const QString& author,
                    const QString& authorURL, const QString& authorOrg, const QString& keywords,
                    const QString& comments, const QString& date, const QString& time);
    // Appends one note's block; sourceURL is the page the note came from.
    // False when the file is missing or the generator was stopped. Without
    // withText the file is not read and the block has no text: for a note
    // whose info block runs past what is ever read, which holds the rest.
    // folder, when given, is the note's folder as its listing opened it:
    // the note and its files are read from there (else from its folder
    // opened by NoteFolder).
    bool AddNoteFile(const QString& fileName, QString title, QString sourceURL, const QString& comments,
                     QString date, QString time, bool withText = true, const OpenedFolder* folder = nullptr);
    // Appends the whole report: header, contents (before), references
    // (before), note blocks, contents (after), references (after), footer.
    // A contents or reference block without items is left out.
    bool FinalizeToStrings(QStringList& lines) const;

private:
    struct Section {
        QStringList lines;
        QString Text() const { return lines.join(QStringLiteral("\r\n")); }
    };
    struct ItemList {
        QStringList items;
        QSet<QString> seen;
        void Add(const QString& item) {
            if (!seen.contains(item)) {
                seen.insert(item);
                items += item;
            }
        }
    };

    // The note's text by the settings: body lines, or text mode, from the
    // note's bytes. Body lines also give its look: its style sheets
    // (NoteStyleSheets) and its body tag when that has attributes.
    static void BodyLinesText(const QByteArray& data, QString& text, QStringList& sheets, QString& bodyTag);
    // written: when the note was last written, as its folder's listing saw it.
    bool TextModeText(const QByteArray& data, const QString& fileName, const QDateTime& written, QString& text,
                      QString& title, QString& sourceURL, QString& date, QString& time);
    // The folder at path, opened (from StoreRoot when set); kept for the
    // next note of the same folder.
    const OpenedFolder& NoteFolder(const QString& path);
    // Counts word separators into the note's running count; true once it
    // passes WordsLimit, and with cut the text ends at that separator.
    bool CountWords(QString& text, bool cut);
    void AddToTOC(const QString& title, const QString& url);
    void AddToRefList(const QString& title, const QString& url);
    void AppendBlock(QStringList& lines, const Section& head, const ItemList& items, const Section& tail) const;

    Section header_, note_, footer_, refHead_, refItem_, refTail_, tocHead_, tocItem_, tocTail_;
    QString headerText_, footerText_;
    QStringList notes_;
    ItemList refList_, toc_;
    int wordCount_ = 0;
    QString folderPath_;
    std::unique_ptr<OpenedFolder> folder_;

};

}  // namespace jotband
