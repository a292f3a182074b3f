/*
 * Lists the templates found under an application path and turns a folder number into the desktop's
 * own path for it, with exceptions logged here and never passed to the caller.
 */
#include "notesband/store/ReportUtils.h"

#include "notesband/runtime/ErrorLog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace jotband {

QStringList GetCurTemplates(const QString& AppPath) {
    QStringList names;
    try {
        QString folder = AppPath;
        // An empty AppPath gets no slash, so the search goes to "Templates" in the working
        // directory, not "/Templates" at the root.
        if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
        folder += QStringLiteral("Templates");
        // Name filters of QDir match without regard to case, as the file
        // names of the templates do on the desktop they were made on.
        const QDir dir(folder, QStringLiteral("*.html"), QDir::Name, QDir::Files | QDir::Hidden);
        if (!dir.exists()) return names;
        // Only the last suffix is cut: "week.plan.html" is listed as "week.plan".
        for (const QFileInfo& file : dir.entryInfoList()) names.append(file.completeBaseName());
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetCurTemplates"));
    }
    return names;
}

QString GetSpecialFolderLocation(int folder) {
    try {
        QStandardPaths::StandardLocation location;
        switch (folder) {
        case CSIDL_PERSONAL: location = QStandardPaths::DocumentsLocation; break;
        case CSIDL_DESKTOPDIRECTORY: location = QStandardPaths::DesktopLocation; break;
        // The generic location has no application name added to it.
        case CSIDL_APPDATA: location = QStandardPaths::GenericConfigLocation; break;
        // Leaving here also keeps location, which has no initial value, from being read below.
        default: return {};
        }
        return PathRemoveSlashes(QStandardPaths::writableLocation(location));
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.GetSpecialFolderLocation"));
        return {};
    }
}

QString GetPersonalFolder() { return GetSpecialFolderLocation(CSIDL_PERSONAL); }

}  // namespace jotband
