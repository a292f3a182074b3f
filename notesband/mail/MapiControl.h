// MapiControl: TMapiControl sends one e-mail message through the desktop's
// mail program. The desktop's compose window is opened by "xdg-email",
// started with an argument list (never through a shell); there is no
// silent sending on this desktop, so a send without ShowDialog opens the
// compose window too.
//
// Outcome, through the three events: exit 0 fires OnSuccess; the tool
// missing (not found on PATH, or its exit 3) fires OnUserAbort, as a
// system without a mail interface always did; any other exit fires
// OnMapiError with that code. With no recipient nothing is started and no
// event fires. Message() gives the same message as an RFC 5322 text, which
// a caller can offer to save as a ".eml" file when no compose tool exists.
#pragma once

#include "notesband/mail/MessageFile.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace jotband {

class TMapiControl {
public:
    using TNotifyEvent = std::function<void(TMapiControl* sender)>;
    using TMapiErrEvent = std::function<void(TMapiControl* sender, int errorCode)>;

    // The most recipients one message takes, "to", "cc" and "bcc" together.
    static constexpr int kMaxRecipients = 1000;
    // The error code of a tool that did not end normally.
    static constexpr int MAPI_E_FAILURE = 2;

    TMapiControl() = default;

    // Empties the four texts and the five lists.
    void Reset();
    // Sets the sender, the recipients (lines), the subject, the body and the
    // attachments (lines, full paths), in this order, then sends.
    void Mail(const QString& fromAddress, const QString& recipients, const QString& subject,
              const QString& fromName, const QString& body, const QString& attachments);
    // Sends what the properties hold.
    void SendMail();

    // The message of the last send (or, before one, of the properties as
    // they are): the recipients it took, each class in its own header.
    MailMessage Message() const;

    // The attachments' file names without folder, refilled by each send.
    const QStringList& DisplayFileName() const { return displayFileName_; }

    QString Subject;
    QString Body;
    QString FromName;
    QString FromAddress;  // passed unchanged
    QStringList Recipients;
    QStringList CopyTo;
    QStringList BlindCopyTo;
    QStringList AttachedFiles;
    bool ShowDialog = false;
    bool UseAppHandle = false;  // kept; the compose window has no parent here
    TNotifyEvent OnSuccess;
    TNotifyEvent OnUserAbort;
    TMapiErrEvent OnMapiError;

private:
    // Splits the lines at ";" and trims them (the list keeps both changes),
    // and takes the non-empty ones while fewer than kMaxRecipients are taken.
    void AddRecipients(QStringList& list, QStringList& taken, int& count);
    // Starts xdg-email and waits for it; its exit code, or -1 when it was
    // not found.
    int RunComposeTool(const QStringList& to, const QStringList& cc, const QStringList& bcc);

    QStringList displayFileName_;
    QStringList takenTo_, takenCc_, takenBcc_;
    bool sent_ = false;
};

}  // namespace jotband
