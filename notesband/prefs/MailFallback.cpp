/*
 * Saves a message as a file when it could not be handed to a mail program. OfferMessageFile checks
 * the attachment sizes, asks the user, completes the sender, derives a file name and then writes.
 * A refusal, a cancel or a failed write ends it with an empty path. The user is reached through
 * the prompts passed in, so a caller can replace the dialogs.
 */
#include "notesband/prefs/MailFallback.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>

#include <exception>

namespace jotband {

MessageFilePrompts DesktopMessageFilePrompts() {
    MessageFilePrompts p;
    p.Ask = [](QWidget* parent, const QString& text) {
        // Only Yes counts as consent; closing the box without an answer declines.
        return QMessageBox::question(parent, QStringLiteral("Send mail"), text) == QMessageBox::Yes;
    };
    p.ChooseFile = [](QWidget* parent, const QString& start) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Save message"), start,
                                            QStringLiteral("E-mail messages (*.eml)"));
    };
    p.ShowError = [](QWidget* parent, const QString& text) {
        QMessageBox::critical(parent, QStringLiteral("Error"), text);
    };
    return p;
}

QString OfferMessageFile(const MailMessage& offered, QWidget* parent, const MessageFilePrompts& prompts) {
    // The file holds its attachments whole: one too large (a note is never
    // read whole past a bound) cannot go into it.
    for (const QString& path : offered.Attachments) {
        // The sizes are checked before the question, so nobody is asked about a file that could
        // not be made. A size of exactly kWholeNoteLimit still passes.
        if (const qint64 size = FileGetSize(path); size > kWholeNoteLimit) {
            prompts.ShowError(parent, QStringLiteral("No mail program could be opened on this desktop, and the message "
                                                     "cannot be saved as a file either: the attached file \"%1\" cannot "
                                                     "be put into it, %2.")
                                          .arg(QFileInfo(path).fileName(), TooLargeText(size)));
            return {};
        }
    }
    if (!prompts.Ask(parent, QStringLiteral("No mail program could be opened on this desktop.\n"
                                            "Save the message as a file that a mail program can open?")))
        return {};
    // The file's From line is the one place the sender's address is used.
    MailMessage message = offered;
    // CompleteSender works on the copy, so the caller's message stays as it was. It is consulted
    // only when the address is empty or blank.
    if (message.FromAddress.trimmed().isEmpty() && prompts.CompleteSender && !prompts.CompleteSender(message)) return {};
    // A name from the subject, without the characters a file name cannot hold.
    QString name = message.Subject.simplified();
    // Each unwanted character becomes a space, and the second simplified() merges and trims the
    // spaces: "Re: a/b" turns into "Re  a b" and then "Re a b".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(c)) c = u' ';
    name = name.simplified();
    // An empty subject, or one made only of replaced characters, leaves nothing to name the file
    // by.
    if (name.isEmpty()) name = QStringLiteral("Message");
    const QString start = QDir(GetPersonalFolder()).filePath(name + QStringLiteral(".eml"));
    const QString path = prompts.ChooseFile(parent, start);
    if (path.isEmpty()) return {};
    // A std::exception from the write is logged, shown and answered with an empty path; an
    // exception of another type passes on to the caller.
    try {
        SaveMessageFile(path, message);
        return path;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("OfferMessageFile"));
        prompts.ShowError(parent, QString::fromStdString(e.what()));
        return {};
    }
}

}  // namespace jotband
