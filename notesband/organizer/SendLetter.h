// Sending a note or a report by mail: the desktop's compose window with the
// file attached. When no compose tool exists the message can be saved as a
// ".eml" file instead.
#pragma once

#include "notesband/prefs/MailFallback.h"

#include <QString>

#include <functional>

namespace jotband {

struct LetterPrompts {
    // The error box when the message cannot be handed over.
    std::function<void(const QString& text, const QString& caption)> ShowError;
    MessageFilePrompts MessageFile;
};
LetterPrompts DesktopLetterPrompts();

// Recipients and attachments are texts of lines. True when the compose tool
// took the message.
bool SendLetter(const QString& FromAddress, const QString& FromName, const QString& Recipients,
                const QString& Attachments, const QString& Body, const QString& Subject,
                const LetterPrompts& prompts = DesktopLetterPrompts());

}  // namespace jotband
