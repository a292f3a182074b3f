#include "notesband/mail/MapiControl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace jotband {

namespace {

// The tool's answer when it finds no mail program to hand the message to.
constexpr int kToolMissing = 3;

QStringList Lines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Whether an address can go on the tool's command line as it is: one that
// begins with "-" would read as an option, and "?", "&" or a blank would
// let it add fields of its own to the mailto address the tool builds.
bool SafeForCommandLine(const QString& address) {
    if (address.startsWith(u'-')) return false;
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c == u'?' || c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u',')
            return false;
    return true;
}

// The recipients the tool is given: a bare "@", the placeholder that asks
// the user to fill in the address, is left for the user to type.
QStringList ForCommandLine(const QStringList& taken) {
    QStringList out;
    for (const QString& a : taken)
        if (a != QLatin1String("@") && SafeForCommandLine(a)) out.append(a);
    return out;
}

}  // namespace

void TMapiControl::Reset() {
    Subject.clear();
    Body.clear();
    FromName.clear();
    FromAddress.clear();
    Recipients.clear();
    CopyTo.clear();
    BlindCopyTo.clear();
    AttachedFiles.clear();
    displayFileName_.clear();
}

void TMapiControl::Mail(const QString& fromAddress, const QString& recipients, const QString& subject,
                        const QString& fromName, const QString& body, const QString& attachments) {
    FromName = fromName;
    FromAddress = fromAddress;
    Recipients = Lines(recipients);
    Subject = subject;
    Body = body;
    AttachedFiles = Lines(attachments);
    SendMail();
}

void TMapiControl::AddRecipients(QStringList& list, QStringList& taken, int& count) {
    // The list may grow while it is walked: the text after a ";" becomes a
    // line of its own, taken when the walk reaches it.
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString line = list[i];
        if (const qsizetype semi = line.indexOf(u';'); semi >= 0) {
            const QString rest = line.mid(semi + 1).trimmed();
            if (!rest.isEmpty()) list.append(rest);
            line.truncate(semi);
        }
        line = line.trimmed();
        list[i] = line;
        if (!line.isEmpty() && count < kMaxRecipients) {
            taken.append(line);
            ++count;
        }
    }
}

void TMapiControl::SendMail() {
    takenTo_.clear();
    takenCc_.clear();
    takenBcc_.clear();
    int count = 0;
    AddRecipients(Recipients, takenTo_, count);
    AddRecipients(CopyTo, takenCc_, count);
    AddRecipients(BlindCopyTo, takenBcc_, count);
    displayFileName_.clear();
    for (const QString& path : AttachedFiles) displayFileName_.append(QFileInfo(path).fileName());
    sent_ = true;
    if (count == 0) return;

    const int code = RunComposeTool(ForCommandLine(takenTo_), ForCommandLine(takenCc_), ForCommandLine(takenBcc_));
    if (code == 0) {
        if (OnSuccess) OnSuccess(this);
    } else if (code == -1 || code == kToolMissing) {
        if (OnUserAbort) OnUserAbort(this);
    } else if (OnMapiError) {
        OnMapiError(this, code);
    }
}

int TMapiControl::RunComposeTool(const QStringList& to, const QStringList& cc, const QStringList& bcc) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty()) return -1;
    // Every value is its own argument: nothing passes through a shell.
    // The subject and body reach the mail program inside an address, so
    // neither carries a CR or LF, as in the message file's headers: the
    // subject loses them, and each line break of the body becomes a blank.
    QString subject = Subject, body = Body;
    subject.remove(u'\r');
    subject.remove(u'\n');
    body.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
    body.replace(u'\r', u' ');
    body.replace(u'\n', u' ');
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.isEmpty()) args << QStringLiteral("--subject") << subject;
    if (!body.isEmpty()) args << QStringLiteral("--body") << body;
    for (const QString& file : AttachedFiles) args << QStringLiteral("--attach") << file;
    for (const QString& a : cc) args << QStringLiteral("--cc") << a;
    for (const QString& a : bcc) args << QStringLiteral("--bcc") << a;
    args << to;

    QProcess process;
    process.setProgram(tool);
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) return -1;
    // The mail program may take its time; the window stays alive meanwhile.
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForFinished(50)) break;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    if (process.exitStatus() != QProcess::NormalExit) return MAPI_E_FAILURE;
    return process.exitCode();
}

MailMessage TMapiControl::Message() const {
    MailMessage m;
    m.FromName = FromName;
    m.FromAddress = FromAddress;
    if (sent_) {
        m.To = takenTo_;
        m.Cc = takenCc_;
        m.Bcc = takenBcc_;
    } else {
        m.To = Recipients;
        m.Cc = CopyTo;
        m.Bcc = BlindCopyTo;
    }
    m.To.removeAll(QStringLiteral("@"));
    m.Subject = Subject;
    m.Body = Body;
    m.Attachments = AttachedFiles;
    return m;
}

}  // namespace jotband
