// MessageFile: one e-mail message as an RFC 5322 text (a ".eml" file): what
// the mail layer hands a mail program, what it offers to save when no
// compose tool exists, and what the tests read.
//
// CR and LF are removed from every header value, so no value can add a
// header. A subject or display name with letters beyond ASCII is written as
// RFC 2047 encoded words; attachments go base64 with their file names
// (RFC 2231 for names beyond ASCII). Lines end in CR LF.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace jotband {

struct MailMessage {
    QString FromName;
    QString FromAddress;
    QStringList To;
    QStringList Cc;
    QStringList Bcc;
    QString Subject;
    QString Body;
    QStringList Attachments;  // full paths
    QDateTime Date;           // the Date header, with its offset from UTC
    QString Boundary;         // empty: a random one
};

// The message text. Raises std::runtime_error when an attachment cannot be
// read.
QByteArray BuildMessageText(const MailMessage& message);

// Writes the message to a temporary file beside path and renames it over
// path. Raises std::runtime_error when that fails.
void SaveMessageFile(const QString& path, const MailMessage& message);

}  // namespace jotband
