// Options: every setting of the notes add-in in one object, kept in
// the emulated registry under HKCU "Software\Imaginary Quill Works\Jotwell"
// (the maker's folder name is made up). The library keeps one instance,
// Options, from load to unload (server/OptionsHook); every window reloads it
// before reading what another window may have changed, and saves it after a
// change: the registry is the meeting point between processes.
#pragma once

#include <QString>

namespace jotband {

class TOptions {
public:
    // Every field at its default.
    TOptions();

    // Reads each value in the order of the fields below; a missing value is
    // written from the field instead, so a first load creates the whole key.
    // Then creates the folder FolderToStore when it is missing. False (and
    // "TOptions.Load" logged) on a registry error or a value of the wrong
    // type; the fields read before it keep their new values.
    bool Load();
    // Writes every option but AppPath, and "UseTemplatesForReports" as
    // false, which nothing sets or reads. False (and "TOptions.Save" logged)
    // when the registry cannot be written.
    bool Save();

    // The key of the options; the note dialog keeps its own values there too.
    static QString Key();
    // The store's root (FolderToStore) as the registry holds it now, its
    // default when it holds none; nothing else is read and no folder made.
    static QString StoreRootNow();
    // The add-in's installed data folder, found relative to the library:
    // "jotwell/" beside it (the build tree), else "../share/jotwell/".
    // Always ends with "/".
    static QString InstalledDataFolder();

    bool NoteAddToLast = true;
    bool NewNoteOnNewSite = true;
    bool ConfirmAddNote = true;
    bool ConfirmDelFolder = true;
    bool ConfirmDelNote = true;
    bool SaveImages = true;
    bool MarkSelection = true;
    bool SendAsAttach = true;
    bool ShowHints = true;
    bool ShowSnippetOnClick = true;
    bool ShowSnippetInBrowserWindow = true;
    bool AutoEditOnAppend = true;
    int ForceNewNoteMode = 1;  // 0 a new note for each new server, 1 for each new page
    int AppendMode = 0;
    int MarkColor = 0;           // text colour of a marked selection, $00BBGGRR
    int MarkBgColor = 0xFFFF;    // its background, yellow
    int ExportWizardMode = 0;
    QString FromEmail;
    QString FromName;
    QString PrevBaseURL;
    QString PrevTitle;
    QString PrevFolder = QStringLiteral("About music");
    QString SimpleReportDefTemplate = QStringLiteral("Simple");
    QString DefFolder = QStringLiteral("About music");  // relative to the store root, "\" between folders
    QString AppPath;        // the installed data folder, ending in "/"
    QString FolderToStore;  // the store root, ending in "/"
};

// The library's one instance, between the load and the unload of the library.
extern TOptions* Options;

}  // namespace jotband
