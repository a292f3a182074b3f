/*
 * Turns a MailMessage into the bytes of one e-mail and writes them to disk. BuildMessageText puts
 * the header lines first, each value passing through a helper that strips line breaks and encodes
 * what plain ASCII cannot carry. Without attachments the body follows directly; with them, the
 * body and each file become finished parts before the boundary is settled, since the boundary has
 * to be checked against their bytes. SaveMessageFile builds the whole text and then writes it in
 * one go. The helpers share no state, and a failure leaves as std::runtime_error.
 */
#include "notesband/mail/MessageFile.h"

#include "notesband/mail/MailMessage2000.h"
#include "notesband/store/FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <stdexcept>

namespace jotband {

namespace {

constexpr const char* kCrLf = "\r\n";

QString OneLine(QString s) {
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

bool IsPlainAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// RFC 2047 "B" encoded words of at most 75 characters each, never cutting
// a UTF-8 sequence; folded onto continuation lines.
QByteArray EncodedWords(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    constexpr int kMaxBytes = 45;  // 60 base64 characters + "=?UTF-8?B?" + "?=" = 72
    QByteArray out;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // A piece is cut at 45 bytes, then moved back while the byte after the cut is a UTF-8
        // continuation byte. With 44 ASCII letters before an "é", the cut at 45 would fall inside
        // that letter, so it moves to 44 and the "é" opens the next word.
        qsizetype end = std::min(start + kMaxBytes, utf8.size());
        while (end < utf8.size() && end > start + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return out;
}

// A header text: plain when it is printable ASCII and cannot be mistaken
// for an encoded word, else encoded words.
QByteArray HeaderText(const QString& value) {
    const QString v = OneLine(value);
    if (IsPlainAscii(v) && !v.contains(QLatin1String("=?"))) return v.toLatin1();
    return EncodedWords(v);
}

// A display name in a mailbox: a quoted string, or encoded words.
QByteArray DisplayName(const QString& value) {
    const QString v = OneLine(value).trimmed();
    if (!IsPlainAscii(v) || v.contains(QLatin1String("=?"))) return EncodedWords(v);
    QByteArray q = "\"";
    for (QChar c : v) {
        if (c == u'"' || c == u'\\') q += '\\';
        q += static_cast<char>(c.unicode());
    }
    return q + "\"";
}

QByteArray AddressList(const QStringList& list) {
    QByteArray out;
    for (const QString& a : list) {
        const QString one = OneLine(a).trimmed();
        // Blank entries are skipped, so no stray comma appears: "a@x", "" and " b@y " give "a@x,
        // b@y". An empty result makes BuildMessageText leave the header out.
        if (one.isEmpty()) continue;
        if (!out.isEmpty()) out += ", ";
        out += one.toUtf8();
    }
    return out;
}

// "Mon, 14 Dec 2026 14:21:43 +0000", the same under every locale.
QByteArray DateText(const QDateTime& when) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    // The offset is split from its absolute value, because division and remainder of a negative
    // number would each carry a sign. -03:30 is -210 minutes: 210 / 60 is 3 and 210 % 60 is 30,
    // written "-0330".
    const int offset = when.offsetFromUtc() / 60;
    const int absOffset = offset < 0 ? -offset : offset;
    // dayOfWeek() runs from 1 for Monday to 7 and month() from 1, hence the "- 1". An invalid date
    // would index outside the arrays, so the caller has to pass a valid one.
    return QString::asprintf("%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", days[d.dayOfWeek() - 1], d.day(),
                             months[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(),
                             offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60)
        .toLatin1();
}

QByteArray Base64Lines(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    // 76 characters is the MIME limit for an encoded line. 100 bytes of data become 136
    // characters: one line of 76 and one of 60.
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + kCrLf;
    return out;
}

// The body with CR LF line ends; 7bit when it is ASCII in short lines,
// base64 otherwise.
void AppendBody(QByteArray& out, const QString& body) {
    QString text = body;
    // CR LF pairs go first: were lone CRs replaced before them, each pair would turn into two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    bool plain = true;
    qsizetype lineLength = 0;
    for (QChar c : text) {
        if (c == u'\n') { lineLength = 0; continue; }
        // 998 is the longest line a message may have without its CR LF, so a 999th character sends
        // the whole body to base64.
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\t') || ++lineLength > 998) { plain = false; break; }
    }
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    if (plain) {
        out += "Content-Transfer-Encoding: 7bit\r\n\r\n";
        out += text.toLatin1();
        if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n"))) out += kCrLf;
    } else {
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += Base64Lines(text.toUtf8());
    }
}

QByteArray FileNameParameter(const QString& name) {
    const QString n = OneLine(name);
    if (IsPlainAscii(n)) {
        QByteArray q = "filename=\"";
        for (QChar c : n) {
            if (c == u'"' || c == u'\\') q += '\\';
            q += static_cast<char>(c.unicode());
        }
        return q + "\"";
    }
    // The percent signs stand for UTF-8 bytes: "é.html" becomes filename*=UTF-8''%C3%A9.html.
    return "filename*=UTF-8''" + n.toUtf8().toPercentEncoding();
}

QString RandomBoundary() {
    return QStringLiteral("=_jotwell_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

}  // namespace

QByteArray BuildMessageText(const MailMessage& m) {
    QByteArray out;
    // DateText needs a valid date, so a message without one takes the present moment.
    const QDateTime date = m.Date.isValid() ? m.Date : QDateTime::currentDateTime();
    out += "Date: " + DateText(date) + kCrLf;
    const QString fromAddress = OneLine(m.FromAddress).trimmed();
    if (!fromAddress.isEmpty() || !OneLine(m.FromName).trimmed().isEmpty()) {
        out += "From: ";
        if (!OneLine(m.FromName).trimmed().isEmpty()) out += DisplayName(m.FromName) + " ";
        out += "<" + fromAddress.toUtf8() + ">" + kCrLf;
    }
    if (const QByteArray to = AddressList(m.To); !to.isEmpty()) out += "To: " + to + kCrLf;
    if (const QByteArray cc = AddressList(m.Cc); !cc.isEmpty()) out += "Cc: " + cc + kCrLf;
    if (const QByteArray bcc = AddressList(m.Bcc); !bcc.isEmpty()) out += "Bcc: " + bcc + kCrLf;
    out += "Subject: " + HeaderText(m.Subject) + kCrLf;
    out += "MIME-Version: 1.0\r\n";

    if (m.Attachments.isEmpty()) {
        AppendBody(out, m.Body);
        return out;
    }

    // The parts first: the boundary must not occur in any of them.
    QByteArrayList parts;
    QByteArray body;
    AppendBody(body, m.Body);
    parts.append(body);
    for (const QString& path : m.Attachments) {
        // A note or a report of notes: read as a note is, never a pipe or a device.
        const std::optional<QByteArray> data = ReadWholeNote(path);
        if (!data) throw std::runtime_error("Cannot read the attachment " + path.toStdString());
        const QString name = QFileInfo(path).fileName();
        QByteArray part = "Content-Type: " + GetContentTypeOfFile(name) + kCrLf;
        part += "Content-Transfer-Encoding: base64\r\n";
        part += "Content-Disposition: attachment; " + FileNameParameter(name) + "\r\n\r\n";
        part += Base64Lines(*data);
        parts.append(part);
    }
    QString boundary = m.Boundary;
    auto clashes = [&] {
        const QByteArray marker = "--" + boundary.toLatin1();
        for (const QByteArray& p : parts)
            if (p.contains(marker)) return true;
        return false;
    };
    // A boundary given by the caller is kept unless a part contains it after "--"; then random
    // ones are drawn until none does. clashes() reads the variable by reference, so each new draw
    // is tested.
    if (boundary.isEmpty() || clashes()) {
        do boundary = RandomBoundary();
        while (clashes());
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary.toLatin1() + "\"\r\n\r\n";
    out += "This is a message in MIME format.\r\n";
    for (const QByteArray& p : parts) out += "\r\n--" + boundary.toLatin1() + kCrLf + p;
    out += "\r\n--" + boundary.toLatin1() + "--\r\n";
    return out;
}

void SaveMessageFile(const QString& path, const MailMessage& message) {
    // The text is complete before the file is opened: an attachment that cannot be read raises
    // here, with path still untouched.
    const QByteArray text = BuildMessageText(message);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

}  // namespace jotband
