#include "notesband/report/RepGenerator.h"

#include "notesband/browser/HtmlDocument.h"
#include "notesband/report/ScopedLook.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/PictureRefs.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace jotband {

namespace {

using Replacements = std::initializer_list<std::pair<const char*, QString>>;

// Each placeholder in turn, everywhere it occurs, case-sensitively.
QString Fill(QString text, Replacements values) {
    for (const auto& [placeholder, value] : values)
        text.replace(QLatin1StringView(placeholder), value, Qt::CaseSensitive);
    return text;
}

// A linked or imported style sheet is read up to this size; one larger is
// left out.
constexpr qsizetype kSheetLimit = qsizetype(1) << 20;
// What the sheets a note imports bring in, together, at most: an import
// past it is left out (imports that name each other many times over
// would otherwise grow without end).
constexpr qsizetype kImportedLimit = qsizetype(16) << 20;
// How deep imports are followed at most, and how many sheets a note's
// look reads at most.
constexpr int kImportDepth = 32;
constexpr int kMostSheets = 1024;
// Where a reference the report must not follow leads instead.
const QString kNowhere = QStringLiteral("about:blank");

// A note's pictures folder, held open while the note goes into the report:
// every sheet read and every picture named is reached from the folder
// itself, never through a link (the folder, a folder in it or the file).
class NotePictures {
public:
    NotePictures(const OpenedFolder& noteFolder, const QString& notePath, const QString& title)
        : folder_(noteFolder.IsOpen() ? noteFolder.Sub(title + QStringLiteral(".files")) : OpenedFolder()),
          refs_{title, notePath + u'/' + title + QStringLiteral(".files")} {}

    const PicturesFolder& Refs() const { return refs_; }

    // The address the report gives a file of the folder: its own, unless a
    // link stands on the way to it.
    QString AddressOf(const QString& name) {
        auto known = addresses_.constFind(name);
        if (known == addresses_.cend())
            known = addresses_.insert(name, !folder_.IsOpen() || folder_.LinkOnTheWay(name)
                                                ? kNowhere
                                                : FileAddress(refs_.Path + u'/' + name));
        return *known;
    }

    // What a style sheet element of the note's head stands for; nothing for
    // an element that is no style sheet.
    std::optional<NoteSheet> HeadSheet(const QString& element) {
        if (!element.startsWith(QLatin1StringView("<style"), Qt::CaseInsensitive)) return Linked(element);
        NoteSheet sheet;
        sheet.Media = MediaOf(element);
        if (!IsStyleSheetType(AttributeText(element, u"type"))) return sheet;
        RewriteAttributes(
            element.toUtf8(), [](const HtmlAttribute&) { return std::nullopt; },
            [&](QByteArrayView, QByteArrayView text) -> std::optional<QByteArray> {
                sheet.Text = QString::fromUtf8(text);
                if (sheet.Text.isNull()) sheet.Text = QStringLiteral("");  // an empty sheet is still one
                return std::nullopt;
            });
        sheet.Imports = NoteImports();
        return sheet;
    }

    // What a LINK element (its tag) stands for: a style sheet of the
    // folder, read; one not shown (an alternate sheet, another type, one
    // from anywhere else: it would reach every note of the report); or
    // nothing for a link that is no style sheet.
    std::optional<NoteSheet> Linked(const QString& link) {
        const QStringList rel = DecodeCharacterReferences(AttributeText(link, u"rel")).toLower().simplified().split(u' ');
        if (!rel.contains(QStringLiteral("stylesheet"))) return std::nullopt;
        NoteSheet sheet;
        sheet.Media = MediaOf(link);
        if (rel.contains(QStringLiteral("alternate")) || !IsStyleSheetType(AttributeText(link, u"type"))) return sheet;
        const QStringList names = StyleSheetNames({link}, refs_);
        if (names.isEmpty()) return sheet;
        if (std::optional<QString> text = Sheet(names.first())) {
            sheet.Text = *text;
            sheet.Imports = SheetImports(names.first(), {names.first()});
        }
        return sheet;
    }

    // How the @imports of the note's STYLE elements are read: relative to the note.
    ImportReader NoteImports() {
        return [this](const QString& token) -> std::optional<ImportedSheet> {
            const QStringList names = StyleSheetNames({QStringLiteral("<style>@import %1;</style>").arg(token)}, refs_);
            if (names.isEmpty()) return std::nullopt;
            return Imported(names.first(), {});
        };
    }

private:
    static QString MediaOf(const QString& element) {
        const QString media = AttributeText(element, u"media");
        return media.isNull() ? QString() : DecodeCharacterReferences(media);
    }

    // How the @imports of the sheet named sheet are read: relative to it.
    // chain: the sheets whose imports led here (an import of one of them
    // again would never end).
    ImportReader SheetImports(const QString& sheet, const QStringList& chain) {
        return [this, sheet, chain](const QString& token) -> std::optional<ImportedSheet> {
            QStringList imports;
            SheetRefNames(QStringLiteral("@import %1;").arg(token).toUtf8(), sheet, refs_, &imports);
            if (imports.isEmpty()) return std::nullopt;
            return Imported(imports.first(), chain);
        };
    }

    std::optional<ImportedSheet> Imported(const QString& name, const QStringList& chain) {
        if (chain.contains(name) || chain.size() >= kImportDepth) return std::nullopt;
        std::optional<QString> text = Sheet(name);
        if (!text) return std::nullopt;
        return ImportedSheet{*text, SheetImports(name, chain + QStringList{name})};
    }

    // The sheet named name in the folder, each address in it leading where
    // it leads from the sheet; nothing when it cannot be read from the
    // folder, is too large, or would pass what the note's sheets bring in.
    std::optional<QString> Sheet(const QString& name) {
        if (sheetsLeft_ <= 0) return std::nullopt;
        --sheetsLeft_;
        const std::optional<QByteArray> css = folder_.IsOpen() ? folder_.Read(name, kSheetLimit) : std::nullopt;
        if (!css || css->size() > left_) return std::nullopt;
        left_ -= css->size();
        const QByteArray own = WithSheetRefs(*css, name, refs_, [&](const QString& file) { return AddressOf(file); });
        // What leads out of the folder leads where it led from the sheet.
        const QString dir = QFileInfo(refs_.Path + u'/' + name).path();
        const auto led = WithCssUrls(own, [&](const QString& address) -> std::optional<QString> {
            if (address.isEmpty() || address.startsWith(u'#') || !IsRelativeAddress(address)) return std::nullopt;
            QString path = address.left(std::min(address.indexOf(u'?') < 0 ? address.size() : address.indexOf(u'?'),
                                                  address.indexOf(u'#') < 0 ? address.size() : address.indexOf(u'#')));
            return FileAddress(dir + u'/' + QUrl::fromPercentEncoding(path.replace(u'\\', u'/').toUtf8()));
        });
        return QString::fromUtf8(led ? *led : own);
    }

    OpenedFolder folder_;
    PicturesFolder refs_;
    qsizetype left_ = kImportedLimit;
    int sheetsLeft_ = kMostSheets;
    QHash<QString, QString> addresses_;  // the address given each name so far
};

bool ReadTextLines(const QString& fileName, QStringList& lines) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : ReadByteLines(file.readAll())) lines += QString::fromUtf8(line);
    return true;
}

}  // namespace

TRepGenerator::TRepGenerator() = default;
TRepGenerator::~TRepGenerator() = default;

bool TRepGenerator::Initialize(const QString& templateFile, const QString& title, const QString& author,
                               const QString& authorURL, const QString& authorOrg, const QString& keywords,
                               const QString& comments, const QString& date, const QString& time) {
    try {
        QStringList lines;
        if (!QFileInfo(templateFile).isFile() || !ReadTextLines(templateFile, lines) || lines.isEmpty()) return false;
        struct Marker {
            const char* open;
            const char* close;
            Section* section;
        };
        const Marker markers[] = {
            {"<!--HEADER_BEGIN-->", "<!--HEADER_END-->", &header_},
            {"<!--NOTE_BEGIN-->", "<!--NOTE_END-->", &note_},
            {"<!--FOOTER_BEGIN-->", "<!--FOOTER_END-->", &footer_},
            {"<!--REFLIST_BEGIN-->", "<!--REFLISTITEM_BEGIN-->", &refHead_},
            {"<!--REFLISTITEM_BEGIN-->", "<!--REFLISTITEM_END-->", &refItem_},
            {"<!--REFLISTITEM_END-->", "<!--REFLIST_END-->", &refTail_},
            {"<!--TOCBEGIN-->", "<!--TOCITEMBEGIN-->", &tocHead_},
            {"<!--TOCITEMBEGIN-->", "<!--TOCITEMEND-->", &tocItem_},
            {"<!--TOCITEMEND-->", "<!--TOCEND-->", &tocTail_},
        };
        bool found = false;
        for (const Marker& m : markers)
            found |= GetByTemplate(QString::fromLatin1(m.open), QString::fromLatin1(m.close), lines, false,
                                   &m.section->lines);
        if (!found) return false;
        // The template's own rules style the report around the notes, never
        // inside one.
        for (const Marker& m : markers) {
            const QByteArray text = m.section->Text().toUtf8();
            const QByteArray kept = RewriteAttributes(
                text, [](const HtmlAttribute&) { return std::nullopt; },
                [](QByteArrayView element, QByteArrayView css) -> std::optional<QByteArray> {
                    if (element.compare("style", Qt::CaseInsensitive) != 0) return std::nullopt;
                    return SheetKeptOffNotes(QString::fromUtf8(css)).toUtf8();
                });
            if (kept != text) m.section->lines = QString::fromUtf8(kept).split(QStringLiteral("\r\n"));
        }
        // The footer takes the header's fields and the time besides.
        const Replacements fields = {{"#HEADER_TITLE#", HtmlEscape(title)},
                                     {"#HEADER_AUTHOR#", HtmlEscape(author)},
                                     {"#HEADER_AUTHORORG#", HtmlEscape(authorOrg)},
                                     {"#HEADER_AUTHORURL#", HtmlEscape(authorURL)},
                                     {"#HEADER_KEYWORDS#", HtmlEscape(keywords)},
                                     {"#HEADER_COMMENTS#", HtmlEscape(comments)},
                                     {"#HEADER_DATE#", HtmlEscape(date)}};
        headerText_ = Fill(header_.Text(), fields);
        footerText_ = Fill(Fill(footer_.Text(), fields), {{"#HEADER_TIME#", HtmlEscape(time)}});
        return true;
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.Initialize"));
        return false;
    }
}

void TRepGenerator::BodyLinesText(const QByteArray& data, QString& text, QStringList& sheets, QString& bodyTag) {
    const QString whole = QString::fromUtf8(data);
    sheets = NoteStyleSheets(whole);
    bodyTag = NoteLookOf(whole).BodyTag;
    const ByteLines lines = ReadByteLines(data);
    qsizetype open = -1, close = -1;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed().compare("<BODY>", Qt::CaseInsensitive) == 0) {
            open = i;
            break;
        }
    for (qsizetype i = lines.size() - 1; i > 0; --i)
        if (lines[i].trimmed().compare("</BODY>", Qt::CaseInsensitive) == 0) {
            close = i;
            break;
        }
    text.clear();
    if (open >= 0 && close >= 0 && open < close) {
        QByteArray body;
        for (qsizetype i = open + 1; i < close; ++i) {
            body += '\n';
            body += lines[i];
        }
        text = QString::fromUtf8(body);
    } else {
        // A body tag with attributes, or not alone on its line: the body
        // all the same, never the note's head.
        text = NoteBody(whole);
    }
}

const OpenedFolder& TRepGenerator::NoteFolder(const QString& path) {
    if (!folder_ || folderPath_ != path) {
        folderPath_ = path;
        folder_ = std::make_unique<OpenedFolder>(StoreRoot.isEmpty() ? OpenedFolder::InStore(path, QString())
                                                                     : OpenedFolder::AtPath(StoreRoot, path));
    }
    return *folder_;
}

bool TRepGenerator::AddNoteFile(const QString& fileName, QString title, QString sourceURL, const QString& comments,
                                QString date, QString time, bool withText, const OpenedFolder* opened) {
    Terminated = false;
    try {
        const QFileInfo info(fileName);
        // The note and its files are read from its folder, opened once,
        // never through a link on the way.
        const OpenedFolder& folder = opened ? *opened : NoteFolder(info.absolutePath());
        // A note that is a symbolic link is never read: what it points at is not the store's.
        const auto looked = folder.Look(info.fileName());
        if (!looked || !S_ISREG(looked->st_mode)) return false;
        QString text, bodyTag;
        QStringList sheets;
        const bool bodyLines = !PlainText && !LimitWords && KeepImages;
        if (withText) {
            // A note is read whole for its text: one too large is listed by
            // its title, with why its text is not there.
            qint64 tooLarge = 0;
            const std::optional<QByteArray> data = folder.Read(info.fileName(), kWholeNoteLimit, &tooLarge);
            if (data && bodyLines) {
                BodyLinesText(*data, text, sheets, bodyTag);
            } else if (data) {
                if (!TextModeText(*data, fileName, QDateTime::fromSecsSinceEpoch(looked->st_mtime), text, title, sourceURL,
                                  date, time))
                    return false;
            } else if (tooLarge > 0) {
                text = QStringLiteral("<P><I>") +
                       HtmlEscape(QStringLiteral("The note's text is not shown: ") + TooLargeText(tooLarge)) +
                       QStringLiteral(".</I></P>");
            } else {
                return false;
            }
        }
        if (Terminated) return false;

        NotePictures pictures(folder, info.absolutePath(), info.completeBaseName());
        // Each note shows in its own look, and its look reaches no other
        // note; the template's reaches none.
        if (bodyLines && withText) {
            NoteSheets look;
            for (const QString& element : sheets)
                if (std::optional<NoteSheet> sheet = pictures.HeadSheet(element)) look.Head << *sheet;
            look.Linked = [&](const QString& link) { return pictures.Linked(link); };
            look.Imports = pictures.NoteImports();
            text = NoteInItsOwnLook(text, look, bodyTag, QStringLiteral("jb-note-%1").arg(AnchorCounter));
        }
        // The note's pictures are referred to relative to the note; the
        // report lives elsewhere, so each reference, however it is written,
        // gets the picture's full address.
        text = WithPictureRefs(text, pictures.Refs(), [&](const PictureRef& ref) { return pictures.AddressOf(ref.Name); });

        // The contents entry's anchor starts the note's block, so the entry
        // opens its own note, title first, not the one after it.
        QString block = QStringLiteral("<A NAME=%1></A>").arg(AnchorCounter) +
                        note_.Text().replace(QLatin1StringView("#NOTE_TEXT#"), text, Qt::CaseSensitive);
        AddToTOC(title, u'#' + QString::number(AnchorCounter));
        ++AnchorCounter;
        const QString shortUrl = HtmlEscape(GetShortURL(sourceURL));
        block = Fill(block, {{"#NOTE_TITLE#", HtmlEscape(title)},
                             {"#NOTE_REFERRERTITLE#", shortUrl},
                             {"#NOTE_REFERRERSHORTURL#", shortUrl},
                             {"#NOTE_REFERRERURL#", HtmlEscape(sourceURL)},
                             {"#NOTE_DATE#", HtmlEscape(date)},
                             {"#NOTE_TIME#", HtmlEscape(time)},
                             {"#NOTE_COMMENTS#", HtmlEscape(comments)}});

        notes_ += block;
        AddToRefList(GetShortURL(sourceURL), sourceURL);
        return true;
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.AddNoteFile"));
        return false;
    }
}

void TRepGenerator::AddToTOC(const QString& title, const QString& url) {
    try {
        if (!IncludeTOC) return;
        toc_.Add(Fill(tocItem_.Text(), {{"#TOCITEM_TITLE#", HtmlEscape(title)}, {"#TOCITEM_URL#", HtmlEscape(url)}}));
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.AddToTOC"));
    }
}

void TRepGenerator::AddToRefList(const QString& title, const QString& url) {
    try {
        if (url.trimmed().isEmpty() || !IncludeRefList) return;
        QString item = Fill(refItem_.Text(),
                            {{"#REFERRER_TITLE#", HtmlEscape(title.trimmed().isEmpty() ? GetShortURL(url) : title)},
                             {"#REFERRER_URL#", HtmlEscape(url)}});
        const URLParts parts = ParseURL(url);
        if (!parts.Protocol.isEmpty() && !parts.Host.isEmpty())
            item.replace(QLatin1StringView("#REFERRER_SHORTURL#"),
                         HtmlEscape(parts.Protocol + QStringLiteral(":\\\\") + parts.Host));
        refList_.Add(item);
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.AddToRefList"));
    }
}

void TRepGenerator::AppendBlock(QStringList& lines, const Section& head, const ItemList& items,
                                const Section& tail) const {
    if (items.items.isEmpty()) return;
    lines += head.lines;
    lines += items.items;
    lines += tail.lines;
}

bool TRepGenerator::FinalizeToStrings(QStringList& lines) const {
    try {
        lines += headerText_;
        if (TOCPosition == 0) AppendBlock(lines, tocHead_, toc_, tocTail_);
        if (RefListPosition == 0) AppendBlock(lines, refHead_, refList_, refTail_);
        lines += notes_;
        if (TOCPosition == 1) AppendBlock(lines, tocHead_, toc_, tocTail_);
        if (RefListPosition == 1) AppendBlock(lines, refHead_, refList_, refTail_);
        lines += footerText_;
        return true;
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.FinalizeToStrings"));
        return false;
    }
}

namespace {

bool IsWordSeparator(QChar c) {
    switch (c.unicode() & 0xFF) {
    case '\n': case '\r': case ' ': case '!': case '"': case '\'': case ',': case '-': case '.': case '/':
    case ';': case '?':
        return true;
    default:
        return false;
    }
}

}  // namespace

bool TRepGenerator::CountWords(QString& text, bool cut) {
    try {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (Terminated) return false;
            // A line break (CR LF or LF) counts once.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
            if (IsWordSeparator(text[i]) && ++wordCount_ > WordsLimit) {
                // A character of two UTF-16 units is kept whole.
                if (cut) text.truncate(text[i].isHighSurrogate() && i + 1 < text.size() ? i + 2 : i + 1);
                return true;
            }
        }
        return false;
    } catch (...) {
        LogError(QString::fromLatin1(cut ? "TRepGenerator.LimitToWordsCount" : "TRepGenerator.CheckWordsCount"));
        return false;
    }
}

bool TRepGenerator::TextModeText(const QByteArray& data, const QString& fileName, const QDateTime& written,
                                 QString& text, QString& title, QString& sourceURL, QString& date, QString& time) {
    // The note is read offline: no scripts, no pictures, nothing fetched.
    HtmlDocument document;
    document.LoadBytes(data, QUrl::fromLocalFile(fileName).toString(QUrl::FullyEncoded));
    wordCount_ = 0;
    text.clear();
    try {
        for (const HtmlElement& element : document.BodyChildren()) {
            if (Terminated) return false;
            QString share;
            bool reached = false;
            if (element.tagName == u"IMG" && KeepImages) {
                share = element.outerHtml;
            } else {
                QString counted = element.innerText;
                if (LimitWords) {
                    reached = CountWords(counted, PlainText);
                    if (reached && !PlainText) break;
                }
                share = !PlainText ? element.outerHtml : PlainTextToHTML(counted);
            }
            if (!text.isEmpty() && !share.isEmpty() && !text.endsWith(u' ') && !share.startsWith(u' '))
                text += u' ';
            text += share;
            if (reached) break;
        }
    } catch (...) {
        LogError(QStringLiteral("TRepGenerator.WalkCollection"));
    }
    if (title.isEmpty()) {
        title = document.Title();
        sourceURL = document.Location();
        date = QLocale::c().toString(written, QStringLiteral("dd/MM/yyyy"));
        time = QLocale::c().toString(written, QStringLiteral("HH:mm:ss"));
    }
    return true;
}

}  // namespace jotband
