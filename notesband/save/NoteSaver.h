// Saving a captured note: the work behind the capture dialog's DoSave. It
// takes the note out of the dialog's editor (links made absolute, pictures
// stored in the note's images folder) and writes the note file into the
// store. The dialog hands over the fields it reads, and reads back the ones
// the save writes.
#pragma once

#include <QString>

#include <functional>

namespace jotband {

class Browser;
class TSplashForm;

// The capture dialog's fields a save reads and writes, under the dialog's names.
struct TNoteSaveFields {
    // Read.
    QString FolderToStore;  // store root, ending in a separator
    QString Folder;         // note folder relative to the root
    bool SaveImages = true;
    bool NewNote = true;
    QString LoadedTitle, LoadedFolder;
    bool AddToLastNote = false;
    QString LastNoteHTML;
    QString TitleText;    // the title box
    QString AddressText;  // the page address box
    QString CharSet;
    bool ConfirmChecked = true;  // "Show this dialog next time"
    bool AppendChoice = true;
    bool NewNoteOnNewSiteChoice = true;
    int NewNoteModeChoice = 0;

    // Read and written.
    QString HTML;  // the note body: the caller's when the editor has no document
    bool Cancelled = false;

    // Written.
    bool Interactive = false;
    bool BrowseMode = false;
    QString Title;  // the final file name without ".html"
    QString BaseURL;
    bool WasAdded = false;
    bool ConfirmAddNote = true;
    bool ForceConfirmOnNewSite = true;
    int ForceNewNoteMode = 0;
    QString PrevTitle, PrevFolder;
};

// What the save needs of the dialog's window.
struct TNoteSaveHooks {
    std::function<bool()> formVisible;                     // the dialog is on screen
    std::function<void(bool)> setEditorEnabled;            // enable or disable the browser control
    std::function<void(const QString&, bool)> setStatus;   // status label text, shown or hidden
};

// Saves the note the editor holds (editor may be null: no document, the
// body is fields.HTML). True when the note file was written, and when
// fields.Folder is empty (nothing is written). A failed save has shown
// "Errors were occured while saving page" and left any earlier note file as
// it was.
bool SaveNote(Browser* editor, TNoteSaveFields& fields, const TNoteSaveHooks& hooks);

}  // namespace jotband
