// MailFallback: when the desktop has no compose tool (TMapiControl fires
// OnUserAbort), the message can still be kept: the user is asked whether to
// save it as a ".eml" file, which any mail program opens.
#pragma once

#include "notesband/mail/MessageFile.h"

#include <QString>

#include <functional>

class QWidget;

namespace jotband {

// The questions, each replaceable so that tests answer them.
struct MessageFilePrompts {
    // Yes or no to saving the message as a file.
    std::function<bool(QWidget* parent, const QString& text)> Ask;
    // The file to write, or empty when the user cancels; start is a
    // suggested path.
    std::function<QString(QWidget* parent, const QString& start)> ChooseFile;
    std::function<void(QWidget* parent, const QString& text)> ShowError;
    // Gives a message without a sender its From address (and name) before
    // it is written; false keeps nothing. Without it the message is written
    // as it is.
    std::function<bool(MailMessage& message)> CompleteSender;
};
// Message boxes and a save dialog.
MessageFilePrompts DesktopMessageFilePrompts();

// Offers to save the message; answers the path written, or empty when the
// user declined or the write failed (the user is told why). A message
// without a sender gets one through CompleteSender first.
QString OfferMessageFile(const MailMessage& message, QWidget* parent,
                         const MessageFilePrompts& prompts = DesktopMessageFilePrompts());

}  // namespace jotband
