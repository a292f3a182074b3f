// The report of one folder of the store, as the organizer (Open, Send, Open
// with a word processor) and the toolbar's quick report make it: the
// folder's notes in listing order, each with its block (or as the block it
// is to get reads), after the template's header with the folder's name and
// date.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace jotband {

class TRepGenerator;

// The progress of a report. Next runs before each note and once after the
// last (the caller's chance to let events run): false stops the report,
// which then has no file. Stepped runs after each note.
struct FolderReportProgress {
    std::function<void(int)> SetMax;  // the number of notes + 1, once they are counted
    std::function<bool()> Next;
    std::function<void()> Stepped;
};

struct FolderReport {
    QString File;         // the report in the private report folder; empty when stopped or it failed
    QStringList LeftOut;  // the folder's entries that are not in the report (UnshownEntries)
};

// Makes the report of folderDir (a folder of the store at root, ending in
// "/") with the generator as set up by the caller, the template named
// templateName in appPath's "Templates/" (else "Simple.html") and title.
// The store is opened first (OpenStore), so what operations cut short left
// is put right before it is read.
FolderReport MakeFolderReport(TRepGenerator& generator, const QString& root, const QString& folderDir,
                              const QString& title, const QString& appPath, const QString& templateName,
                              const FolderReportProgress& progress);

// A copy of the note noteFile (in the store at root) for the mail program
// to attach: the note read from its folder opened from root, never through
// a link, into the folder "sent" of the user's private report folder under
// the note's own name (a copy made before under that name makes way). A
// note larger than kWholeNoteLimit is not copied (nor read). Its path;
// empty when it cannot be made, why then saying why.
QString NoteCopyToSend(const QString& root, const QString& noteFile, QString* why = nullptr);

}  // namespace jotband
