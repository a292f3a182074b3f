/*
 * Hands addresses to the desktop and looks up its folders and file types. FireNoteAddress checks
 * an address before passing it to FireURL, which itself turns away only blank text, so addresses
 * from note data must enter through the former. Exceptions caught here are logged and become false
 * or an empty string.
 */
#include "notesband/store/DesktopShell.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteText.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace jotband {

namespace {

// Built on first use, so it is ready even for a caller that runs during static initialization.
DesktopOpener& Opener() {
    static DesktopOpener opener;
    return opener;
}

}  // namespace

void SetDesktopOpener(DesktopOpener opener) { Opener() = std::move(opener); }

bool FireURL(const QString& address) {
    try {
        if (address.trimmed().isEmpty()) return false;
        const QString program = QStringLiteral("xdg-open");
        if (Opener()) return Opener()(program, {address});
        return QProcess::startDetached(program, {address});
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.FireURL"));
        return false;
    }
}

bool FireNoteAddress(const QString& address, QString* refusal) {
    if (!IsOpenableAddress(address)) {
        // Written only for a refused address: when the opener fails to start, the result is also
        // false but the message stays untouched.
        if (refusal)
            *refusal = QStringLiteral("This address cannot be opened:\n%1\nOnly http, https and ftp addresses are opened.")
                           .arg(address);
        return false;
    }
    return FireURL(address.trimmed());
}

QString GetSpecialFolderLocation(int folder) {
    try {
        QStandardPaths::StandardLocation location;
        switch (folder) {
        case CSIDL_PERSONAL: location = QStandardPaths::DocumentsLocation; break;
        case CSIDL_DESKTOPDIRECTORY: location = QStandardPaths::DesktopLocation; break;
        case CSIDL_APPDATA: location = QStandardPaths::GenericConfigLocation; break;
        default: return {};
        }
        return PathRemoveSlashes(QStandardPaths::writableLocation(location));
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetSpecialFolderLocation"));
        return {};
    }
}

QString GetPersonalFolder() { return GetSpecialFolderLocation(CSIDL_PERSONAL); }

QString GetWindowsTempFolder() { return PathRemoveSlashes(QDir::tempPath()); }

QString GetAssociatedProgram(const QString& extension) {
    try {
        const QString command = QStringLiteral("\\shell\\open\\command");
        auto text = Registry::KeyExists(RegRoot::ClassesRoot, extension + command)
                        ? Registry::QueryString(RegRoot::ClassesRoot, extension + command, QString())
                        : std::nullopt;
        // The extension's own command wins, and even an empty one counts as found; only a missing
        // value leads on to the file type.
        if (!text) {
            const auto type = Registry::QueryString(RegRoot::ClassesRoot, extension, QString());
            if (!type || type->isEmpty()) return {};
            text = Registry::QueryString(RegRoot::ClassesRoot, *type + command, QString());
        }
        if (!text) return {};
        QString s = *text;
        // Cuts the command down to the program: "/opt/app/run" "%1" loses everything from the
        // percent sign, then its leading quote, then all from the next quote, leaving
        // /opt/app/run. Unquoted, /opt/app/run %1 leaves a trailing space, which the loop removes.
        const qsizetype percent = s.indexOf(u'%');
        if (percent >= 0) s.truncate(percent);
        if (s.startsWith(u'"')) s.remove(0, 1);
        const qsizetype quote = s.indexOf(u'"');
        if (quote >= 0) s.truncate(quote);
        while (s.endsWith(u' ')) s.chop(1);
        return s;
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetAssociatedProgram"));
        return {};
    }
}

}  // namespace jotband
