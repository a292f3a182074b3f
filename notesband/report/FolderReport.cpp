#include "notesband/report/FolderReport.h"

#include "notesband/report/RepGenerator.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/StoreJournal.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace jotband {

FolderReport MakeFolderReport(TRepGenerator& g, const QString& root, const QString& folderDir, const QString& title,
                              const QString& appPath, const QString& templateName, const FolderReportProgress& progress) {
    FolderReport report;
    try {
        OpenStore(root);
        NodeInfo info;
        if (ReadNode(folderDir, info) != NodeRead::Read || !info.IsDir) return report;
        const QString templates = appPath + QStringLiteral("Templates/");
        QString templateFile = templates + templateName + QStringLiteral(".html");
        if (!QFileInfo(templateFile).isFile()) templateFile = templates + QStringLiteral("Simple.html");
        g.StoreRoot = root;
        const QLocale c = QLocale::c();
        if (!g.Initialize(templateFile, title, {}, {}, {}, {}, {}, c.toString(info.Date, QStringLiteral("dd/MM/yyyy")),
                          c.toString(info.Date, QStringLiteral("HH:mm:ss"))))
            return report;
        QStringList files;
        MyAdvBuildFileList(folderDir + QStringLiteral("*.html"), faAnyFile, files, false, false, true);
        if (progress.SetMax) progress.SetMax(static_cast<int>(files.size()) + 1);
        for (const QString& file : files) {
            if (progress.Next && !progress.Next()) return report;
            // Every note is in the report, with a block or without one (it
            // then reads as its block-to-be would); one that cannot be read
            // at all is left out and the rest still follow. A note whose
            // block runs past what is read has nothing else to show, and is
            // read no further.
            NodeInfo note;
            bool pastLimit = false;
            if (ReadNode(file, note, &pastLimit) != NodeRead::Failed && !note.IsDir)
                g.AddNoteFile(file, note.Title, note.OrigURL, note.Comments,
                              c.toString(note.Date, QStringLiteral("dd/MM/yyyy")),
                              c.toString(note.Date, QStringLiteral("HH:mm:ss")), !pastLimit);
            if (progress.Stepped) progress.Stepped();
        }
        if (progress.Next && !progress.Next()) return report;
        QStringList lines;
        if (!g.FinalizeToStrings(lines)) return report;
        // Reports go to the user's own private folder, never a shared name in /tmp.
        report.File = SaveTemporaryReport(PrivateReportFolder(), lines);
        report.LeftOut = UnshownEntries(folderDir, false, true);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.MakeFolderReport"));
    }
    return report;
}

QString NoteCopyToSend(const QString& root, const QString& noteFile, QString* why) {
    auto failed = [&](int error) {
        if (why) *why = FileErrorText(error);
        return QString();
    };
    try {
        const QFileInfo info(noteFile);
        const OpenedFolder from = OpenedFolder::AtPath(root, info.absolutePath());
        if (!from.IsOpen()) return failed(errno);
        const QString reports = PrivateReportFolder();
        if (reports.isEmpty()) return failed(EACCES);
        const OpenedFolder to = OpenedFolder::MakeInStore(reports, QStringLiteral("sent"));
        if (!to.IsOpen()) return failed(errno);
        // The copy sent before under this name, if any, makes way.
        const QByteArray name = QFile::encodeName(info.fileName());
        if (::unlinkat(to.Descriptor(), name.constData(), 0) != 0 && errno != ENOENT) return failed(errno);
        // Read whole, as every note sent is: never one larger than that.
        const OpenedFolder::Given given =
            from.Give(info.fileName(), to, info.fileName(), kWholeNoteLimit, OpenedFolder::Way::Copy);
        if (given.TooLarge > 0) {
            if (why) *why = TooLargeText(given.TooLarge);
            return QString();
        }
        if (given.Error != 0) return failed(given.Error);
        return reports + QStringLiteral("sent/") + info.fileName();
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.NoteCopyToSend"));
        return failed(EIO);
    }
}

}  // namespace jotband
