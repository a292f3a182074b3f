// The reading side of the drop target: Qt Core only, so the fuzz build can
// take it in; the window side is JotbandDropTargetWindow.cpp.
#include "notesband/drop/JotbandDropTarget.h"

#include "notesband/mail/MailMessage2000.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteText.h"

#include <QLocale>
#include <QMimeData>
#include <QStringDecoder>

namespace jotband {

namespace {

QString WindowsFormat(const char* name) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1StringView(name));
}

// The first of formats that data offers, or an empty text.
QString Offered(const QMimeData* data, const QStringList& formats) {
    for (const QString& f : formats)
        if (data->hasFormat(f)) return f;
    return {};
}

QByteArray CutAtZero(QByteArray bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return bytes;
}

// Browsers hand text/html and text/x-moz-url over as UTF-16 at times (with
// a byte-order mark, or with the zero bytes of Latin letters).
QString BrowserText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes.contains('\0')) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16.decode(bytes);
    }
    return QString::fromUtf8(CutAtZero(bytes));
}

// The decimal number after marker in text (digits only; none gives 0),
// capped well above any length a QByteArray can hold.
qint64 NumberAfter(const QByteArray& text, qsizetype markerEnd) {
    qint64 v = 0;
    for (qsizetype i = markerEnd; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > (qint64(1) << 40)) return v;
    }
    return v;
}

// The name of the first file of a file-group descriptor: 260 bytes from
// byte 76, up to the first zero, never past the end of the block; a
// shortcut's ".url" comes off. A block too short to hold a name gives none.
QString DescriptorName(const QByteArray& block) {
    constexpr qsizetype kNameOffset = 76, kNameSize = 260;
    if (block.size() <= kNameOffset) return {};
    QString name = EightBitToWide(CutAtZero(block.mid(kNameOffset, kNameSize)));
    if (name.endsWith(QLatin1StringView(".url"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

// The message text of a part in the character set its Content-Type names,
// when Qt knows it; else as 8-bit text of unknown set.
QString PartText(const QByteArray& text, const QByteArray& charset) {
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) return decoder.decode(text);
    }
    return EightBitToWide(text);
}

// One row of the mail header table.
QString Row(const QString& label, const QString& cell) {
    return QStringLiteral("<tr><td><div align=\"right\">%1</div></td><td width=\"99%\"><div align=\"left\">%2</div></td></tr>")
        .arg(label, cell);
}

QString MailLink(const QByteArray& address, const QByteArray& name) {
    const QString a = HtmlEscape(EightBitToWide(address));
    const QString shown = name.isEmpty() ? a : HtmlEscape(EightBitToWide(name));
    return QStringLiteral("<a href=\"mailto:%1\">%2</a>").arg(a, shown);
}

QString RecipientCell(const TMailRecipients& list) {
    QStringList links;
    for (int i = 0; i < list.Count(); ++i) links << MailLink(list.Addresses(i), list.Names(i));
    return links.join(u';');
}

}  // namespace

QStringList MailFormats() {
    return {QStringLiteral("message/rfc822"), WindowsFormat("Internet Message (rfc822/rfc1522)")};
}
QStringList HTMLFormats() { return {WindowsFormat("HTML Format"), QStringLiteral("text/html")}; }
QStringList AddressFormats() {
    return {WindowsFormat("UniformResourceLocator"), QStringLiteral("text/x-moz-url"), QStringLiteral("text/uri-list")};
}
QString FileGroupDescriptorFormat() { return WindowsFormat("FileGroupDescriptor"); }
QStringList TextFormats() { return {QStringLiteral("text/plain"), QStringLiteral("text/plain;charset=utf-8")}; }

QString EightBitToWide(const QByteArray& text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = utf8.decode(text);
    return utf8.hasError() ? QString::fromLatin1(text) : out;
}

TJotbandDropTarget::TJotbandDropTarget() = default;

TJotbandDropTarget::~TJotbandDropTarget() {
    Guarded("TJotbandDropTarget.Destroy", [&] { delete filter_.data(); });
}

void TJotbandDropTarget::SetBaseURL(const QByteArray& text) { BaseURL = QString::fromUtf8(text); }

bool TJotbandDropTarget::CheckValidFormats(const QMimeData* data) {
    bool valid = false;
    Guarded("TJotbandDropTarget.CheckValidFormats", [&] {
        if (!data) return;
        for (const QStringList& formats : {MailFormats(), HTMLFormats(), AddressFormats(), TextFormats()})
            if (!Offered(data, formats).isEmpty()) {
                valid = true;
                return;
            }
    });
    return valid;
}

QString TJotbandDropTarget::GetHTMLSelection(const QByteArray& text) {
    QString result;
    Guarded("TJotbandDropTarget.GetHTMLSelection", [&] {
        BaseURL.clear();
        QByteArray startMarker = "StartFragment:", endMarker = "EndFragment:";
        qsizetype start = text.indexOf(startMarker), end = text.indexOf(endMarker);
        if (start < 0 || end < 0) {
            startMarker = "StartHTML:";
            endMarker = "EndHTML:";
            start = text.indexOf(startMarker);
            end = text.indexOf(endMarker);
        }
        QByteArray selection = text;
        if (start >= 0 && end >= 0) {
            const qsizetype url = text.indexOf("SourceURL:");
            if (url >= 0) {
                qsizetype stop = url + 10;
                while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') ++stop;
                SetBaseURL(text.mid(url + 10, stop - url - 10));
            }
            // Offsets from the data: clamped to it; reversed ones select nothing.
            const qint64 from = std::min<qint64>(NumberAfter(text, start + startMarker.size()), text.size());
            const qint64 to = std::min<qint64>(NumberAfter(text, end + endMarker.size()), text.size());
            selection = from <= to ? text.mid(from, to - from) : QByteArray();
        }
        result = QString::fromUtf8(selection);
        if (!result.contains(u'<')) result.replace(QLatin1StringView("\r\n"), QLatin1StringView("<BR>"));
    });
    return result;
}

bool TJotbandDropTarget::ProccessRFC822(const QByteArray& messageText) {
    bool result = false;
    Guarded("TJotbandDropTarget.ProccessRFC822", [&] {
        TMailMessage2000 message;
        message.SetSource(messageText);
        if (message.NeedEncode) message.EncodeBody();
        if (message.NeedRebuild) message.RebuildBody(0);
        if (message.NeedFindParts) message.FindParts();
        Title = EightBitToWide(message.GetSubject());
        const QByteArray charset = message.TextHTMLPart ? message.TextHTMLPart->GetHeaderParam("Content-Type", "charset") : QByteArray();
        HTML = PartText(message.HTMLText.join("\r\n"), charset);
        CharSet.clear();
        if (HTML.isEmpty()) return;

        QString table = QStringLiteral("<table width=\"99%\" border=\"0\">");
        table += Row(QStringLiteral("From:"), MailLink(message.GetFromAddress(), message.GetFromName()));
        table += Row(QStringLiteral("To:"), RecipientCell(message.To));
        if (message.Cc.Count() > 0) table += Row(QStringLiteral("CC:"), RecipientCell(message.Cc));
        table += Row(QStringLiteral("Subject:"), HtmlEscape(Title));
        // Short date and long time, the time left out at midnight; a Date
        // header that forms no date leaves the cell empty.
        const QDateTime date = message.GetDate();
        QString when;
        if (date.isValid()) {
            const QLocale c = QLocale::c();
            when = c.toString(date, QStringLiteral("dd/MM/yyyy"));
            if (date.time() != QTime(0, 0)) when += u' ' + c.toString(date, QStringLiteral("HH:mm:ss"));
        }
        table += Row(QStringLiteral("Date:"), when);
        HTML = table + QStringLiteral("</table>") + HTML;
        result = true;
    });
    if (!result) HTML.clear();
    return result;
}

bool TJotbandDropTarget::GetDataFromDataObject(const QMimeData* data) {
    HTML.clear();
    BaseURL.clear();
    Title.clear();
    CharSet.clear();
    HasData = false;
    bool result = false;
    Guarded("TJotbandDropTarget.GetDataFromDataObject", [&] {
        if (!data) return;
        bool failed = false;
        // Each step runs in its own guard; a step that fails ends the read.
        const auto step = [&](const char* routine, auto&& body) {
            if (result || failed) return;
            if (Failed(Guarded(routine, body))) {
                failed = true;
                HTML.clear();
            }
        };
        step("TJotbandDropTarget.GetDataFromDataObject.1", [&] {
            const QString f = Offered(data, MailFormats());
            if (f.isEmpty()) return;
            BaseURL.clear();
            result = ProccessRFC822(CutAtZero(data->data(f)));
            HasData = true;
        });
        step("TJotbandDropTarget.GetDataFromDataObject.2", [&] {
            const QString f = Offered(data, HTMLFormats());
            if (f.isEmpty()) return;
            const QByteArray bytes = data->data(f);
            // Plain HTML may come as UTF-16; the "HTML Format" data is UTF-8.
            HTML = GetHTMLSelection(f == QLatin1StringView("text/html") ? BrowserText(bytes).toUtf8() : CutAtZero(bytes));
            // An empty selection (offsets reversed or nothing between them)
            // is no note: the next format is tried.
            result = !HTML.isEmpty();
            HasData = true;
        });
        step("TJotbandDropTarget.GetDataFromDataObject.6", [&] {
            const QString f = Offered(data, AddressFormats());
            if (f.isEmpty()) return;
            QString address, name;
            if (f == QLatin1StringView("text/x-moz-url")) {
                const QStringList lines = BrowserText(data->data(f)).split(u'\n');
                address = lines.value(0).trimmed();
                name = lines.value(1).trimmed();
            } else if (f == QLatin1StringView("text/uri-list")) {
                for (const QString& line : QString::fromUtf8(data->data(f)).split(u'\n'))
                    if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) {
                        address = line.trimmed();
                        break;
                    }
            } else {
                address = EightBitToWide(CutAtZero(data->data(f)));
            }
            if (data->hasFormat(FileGroupDescriptorFormat())) {
                if (Failed(Guarded("TJotbandDropTarget.GetDataFromDataObject.5",
                                   [&] { name = DescriptorName(data->data(FileGroupDescriptorFormat())); }))) {
                    name.clear();
                    failed = true;
                    return;
                }
            }
            if (address.isEmpty()) return;
            if (name.isEmpty()) name = address;
            HTML = QStringLiteral("<A HREF=\"%1\">%2</A>").arg(HtmlEscape(address), HtmlEscape(name));
            result = true;
            HasData = true;
        });
        step("TJotbandDropTarget.GetDataFromDataObject.7", [&] {
            const QString f = Offered(data, TextFormats());
            if (f.isEmpty()) return;
            const QString text = f == QLatin1StringView("text/plain") ? EightBitToWide(CutAtZero(data->data(f)))
                                                                       : QString::fromUtf8(CutAtZero(data->data(f)));
            if (text.isEmpty()) return;
            HTML = PlainTextToHTML(text);
            result = true;
            HasData = true;
        });
        if (failed) result = false;
    });
    return result;
}

}  // namespace jotband
