#include "notesband/report/RepGenerator.h"

#include "notesband/browser/HtmlDocument.h"
#include "notesband/report/ScopedLook.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/PictureRefs.h"

#include <QDir>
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

// A linked style sheet is read up to this size; one larger is left out.
constexpr qsizetype kSheetLimit = qsizetype(1) << 20;

// The texts of a note's style sheets (NoteStyleSheets): a STYLE element's
// text, and a sheet it links from its own pictures folder, its url()s
// leading where they lead from the sheet. A sheet linked from anywhere
// else is left out: it would apply to every note of the report.
QStringList SheetTexts(const QStringList& elements, const PicturesFolder& pictures) {
    QStringList texts;
    for (const QString& element : elements) {
        if (element.startsWith(QLatin1StringView("<style"), Qt::CaseInsensitive)) {
            RewriteAttributes(
                element.toUtf8(), [](const HtmlAttribute&) { return std::nullopt; },
                [&](QByteArrayView, QByteArrayView text) -> std::optional<QByteArray> {
                    texts << QString::fromUtf8(text);
                    return std::nullopt;
                });
            continue;
        }
        // A link of a sheet of its pictures folder, read as the store reads it.
        const QStringList linked = StyleSheetNames({element}, pictures);
        if (linked.isEmpty() || pictures.Path.isEmpty()) continue;
        const QString file = pictures.Path + u'/' + linked.first();
        const std::optional<QByteArray> sheet = ReadFileNoFollow(file, kSheetLimit + 1);
        if (!sheet || sheet->size() > kSheetLimit) continue;
        const QString dir = QFileInfo(file).path();
        const auto led = WithCssUrls(*sheet, [&](const QString& address) -> std::optional<QString> {
            if (address.isEmpty() || address.startsWith(u'#') || !IsRelativeAddress(address)) return std::nullopt;
            QString path = address.left(std::min(address.indexOf(u'?') < 0 ? address.size() : address.indexOf(u'?'),
                                                  address.indexOf(u'#') < 0 ? address.size() : address.indexOf(u'#')));
            return FileAddress(dir + u'/' + QUrl::fromPercentEncoding(path.replace(u'\\', u'/').toUtf8()));
        });
        texts << QString::fromUtf8(led ? *led : *sheet);
    }
    return texts;
}

bool ReadTextLines(const QString& fileName, QStringList& lines) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : ReadByteLines(file.readAll())) lines += QString::fromUtf8(line);
    return true;
}

}  // namespace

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

bool TRepGenerator::BodyLinesText(const QString& fileName, QString& text, QStringList& sheets, QString& bodyTag) const {
    const std::optional<QByteArray> read = ReadWholeNote(fileName);
    if (!read) return false;
    const QByteArray& data = *read;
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
    return true;
}

bool TRepGenerator::AddNoteFile(const QString& fileName, QString title, QString sourceURL, const QString& comments,
                                QString date, QString time, bool withText) {
    Terminated = false;
    try {
        const QFileInfo info(fileName);
        // A note that is a symbolic link is never read: what it points at is not the store's.
        if (!info.isFile() || info.isSymLink()) return false;
        QString text, bodyTag;
        QStringList sheets;
        const bool bodyLines = !PlainText && !LimitWords && KeepImages;
        // A note is read whole for its text: one too large is listed by its
        // title, with why its text is not there.
        const qint64 size = withText ? FileGetSize(fileName) : 0;
        if (!withText) {
            text.clear();
        } else if (size > kWholeNoteLimit) {
            text = QStringLiteral("<P><I>") + HtmlEscape(QStringLiteral("The note's text is not shown: ") + TooLargeText(size)) +
                   QStringLiteral(".</I></P>");
        } else if (bodyLines) {
            if (!BodyLinesText(fileName, text, sheets, bodyTag)) return false;
        } else if (!TextModeText(fileName, text, title, sourceURL, date, time)) {
            return false;
        }
        if (Terminated) return false;

        // The note's pictures are referred to relative to the note; the
        // report lives elsewhere, so each reference, however it is written,
        // gets the picture's full address.
        const QString pictures = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".files");
        // Each note shows in its own look, and its look reaches no other note.
        if (bodyLines) {
            const PicturesFolder own{info.completeBaseName(), IsRealFolder(pictures) ? pictures : QString()};
            text = NoteInItsOwnLook(text, SheetTexts(sheets, own), bodyTag, QStringLiteral("jb-note-%1").arg(AnchorCounter));
        }
        if (IsRealFolder(pictures))
            text = WithPictureRefs(text, PicturesFolder{info.completeBaseName(), pictures},
                                   [&](const PictureRef& ref) { return FileAddress(pictures + u'/' + ref.Name); });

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

bool TRepGenerator::TextModeText(const QString& fileName, QString& text, QString& title, QString& sourceURL,
                                 QString& date, QString& time) {
    // The note is read offline: no scripts, no pictures, nothing fetched.
    HtmlDocument document;
    if (!document.LoadFile(fileName)) {
        LogError(QStringLiteral("TRepGenerator.LoadURLFromMoniker"));
        return false;
    }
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
        const QDateTime written = QFileInfo(fileName).lastModified();
        date = QLocale::c().toString(written, QStringLiteral("dd/MM/yyyy"));
        time = QLocale::c().toString(written, QStringLiteral("HH:mm:ss"));
    }
    return true;
}

}  // namespace jotband
