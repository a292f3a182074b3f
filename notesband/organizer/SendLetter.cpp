/*
 * Hands a letter to the desktop's compose tool and boils the tool's callbacks down to one result.
 * The handlers set local flags, which are read once Mail has returned; only the abort flag leads
 * on to the offer of keeping the message as a file.
 */
#include "notesband/organizer/SendLetter.h"

#include "notesband/mail/MapiControl.h"
#include "notesband/runtime/ErrorLog.h"

#include <QMessageBox>

namespace jotband {

LetterPrompts DesktopLetterPrompts() {
    LetterPrompts prompts;
    prompts.ShowError = [](const QString& text, const QString& caption) {
        QMessageBox::critical(nullptr, caption, text);
    };
    prompts.MessageFile = DesktopMessageFilePrompts();
    return prompts;
}

bool SendLetter(const QString& FromAddress, const QString& FromName, const QString& Recipients,
                const QString& Attachments, const QString& Body, const QString& Subject,
                const LetterPrompts& prompts) {
    TMapiControl mail;
    mail.Reset();
    mail.ShowDialog = true;
    mail.UseAppHandle = true;
    bool sent = false;
    bool noTool = false;
    mail.OnSuccess = [&](TMapiControl*) { sent = true; };
    mail.OnUserAbort = [&](TMapiControl*) { noTool = true; };
    // An error code is only logged: neither flag is set here, so by itself it gives false and no
    // offer of a file.
    mail.OnMapiError = [&](TMapiControl*, int code) {
        LogError(QStringLiteral("SendLetter: the compose tool ended with %1").arg(code));
    };
    try {
        mail.Mail(FromAddress, Recipients, Subject, FromName, Body, Attachments);
    } catch (...) {
        LogError(QStringLiteral("SendLetter"));
        // ShowError may be left empty; calling an empty std::function would throw out of this
        // handler.
        if (prompts.ShowError)
            prompts.ShowError(QStringLiteral("Error with Simple MAPI configuration.\r\nMail can not be sent."),
                              QStringLiteral("Error"));
        return false;
    }
    // Without a compose tool the message is not lost: it can be kept as a file.
    if (noTool) OfferMessageFile(mail.Message(), nullptr, prompts.MessageFile);
    // A message saved as a file does not count as sent: OnSuccess alone sets the flag.
    return sent;
}

}  // namespace jotband
