// Saving a captured note: the work behind the capture dialog's DoSave. It
// takes the note out of the dialog's editor (links made absolute, pictures
// stored in the note's images folder) and writes the note file into the
// store. The dialog hands over the fields it reads, and reads back the ones
// the save writes.
#pragma once

#include "notesband/save/NoteHtml.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/PictureRefs.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace jotband {

class Browser;
class TDownloadItem;

// The progress window of a save (SaveWindows.h has the desktop's): stepped
// as the save goes; its Cancel ends the save.
class TSaveProgress {
public:
    virtual ~TSaveProgress() = default;
    virtual void SetMax(int steps) = 0;
    virtual void StepIt() = 0;
    virtual bool Cancelled() const = 0;
};

// The comment that stands between the last note's body and the capture
// when a capture is added to the last note: the editor's body, and the
// HTML a save is given without an editor, hold it there.
inline const QString kCaptureMarker = QStringLiteral("<!--jotband-capture-->");

// The capture dialog's fields a save reads and writes, under the dialog's names.
struct TNoteSaveFields {
    // Read.
    QString FolderToStore;  // store root, ending in a separator
    QString Folder;         // note folder relative to the root; written when empty (below)
    QString DefFolder;      // the option DefFolder: an empty Folder saves there (and Folder takes it)
    bool SaveImages = true;
    bool NewNote = true;
    QString LoadedTitle, LoadedFolder;
    bool AddToLastNote = false;
    QString LastNoteHTML;
    // The stored note the save writes onto, as it was when its text was
    // read: the note edited (NewNote false), or the last note a capture is
    // added to. An edit is saved only onto that very note, unchanged since
    // (without it, onto none); a capture added to the last note is added to
    // what the note holds when it is written.
    std::optional<FileStamp> OpenedStamp;
    // Saved as a new note, a capture shown after the last note leaves the
    // last note's part out: the body is what follows the capture marker.
    bool DropLastNote = false;
    // LastNoteHTML as the editor gave it back before anyone edited it (its
    // own way of writing HTML); empty: LastNoteHTML itself. A body whose
    // part before the capture marker is still that was not edited there.
    QString LastNoteShown;
    QString TitleText;    // the title box
    QString AddressText;  // the page address box
    QString CharSet;
    bool ConfirmChecked = true;  // "Show this dialog next time"
    bool AppendChoice = true;
    bool NewNoteOnNewSiteChoice = true;
    int NewNoteModeChoice = 0;
    // The note's info block, written in front of it in the same file.
    QString RefTitle;  // ORIGINAL_TITLE
    QString Comments;
    QDateTime NoteDate;  // the note's date; invalid: now
    // The look of the stored note written anew (NoteLookOf): the note
    // edited, or the last note a capture is added to, as its text was read.
    // Its file keeps it; a note kept as a new one keeps it too.
    NoteLook Look;
    // An edit kept as a new note, the stored note it opened having changed,
    // moved or gone meanwhile: every reference to that note's pictures
    // folder (its title and full path as the editor read it), as the one
    // reader finds them (pictures, backgrounds, styles, the look's too), is
    // a picture of its own: each goes into the new note's pictures folder,
    // taken from the first of PictureSources (folders of the store ending
    // in "/": what the dialog holds, where the note is now) that has it, as
    // a second name of it (a copy where none can be made), and the
    // reference leads there. The new note never refers to another note's
    // pictures. A title left as it was (LoadedTitle) is kept as it stands.
    // Such an edit is no capture: every other reference it holds to a file
    // by a relative path (a background, a style sheet, a style's url())
    // leads where it led from the opened note's folder, written anew from
    // the folder the new note goes into when that is another; none becomes
    // an address of the note's page.
    std::optional<PicturesFolder> OpenedPictures;
    QStringList PictureSources;
    // Why each picture of the opened note that the dialog looked for as it
    // held them could not be held (HeldPictures), by its name in that
    // note's pictures folder, in the words "Pictures not kept" uses: told
    // of a picture no source has, as what the user saw of it then.
    QHash<QString, QString> NotHeld;
    // False: a new note goes only into a folder that is there; one renamed,
    // moved or deleted meanwhile is never made again.
    bool MayMakeFolder = true;
    // A note kept as a new one (KeptNote.h): a title longer than a title
    // may be (the opened note's own, placed by hand or named by the store)
    // is shortened to fit, as a salvage names a note, never refused.
    bool Kept = false;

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
    QString Why;                     // a failed save: what went wrong, in a sentence
    // A save that found the note it writes onto no longer as it was opened
    // (changed meanwhile, moved, deleted): what happened to it, in
    // sentences. Nothing was written over it or made in its place.
    QString Conflict;
    QStringList PicturesNotKept;     // "address: reason" of each picture not stored
};

// What the save needs of the dialog's window.
struct TNoteSaveHooks {
    std::function<bool()> formVisible;                     // the dialog is on screen
    std::function<void(bool)> setEditorEnabled;            // enable or disable the browser control
    std::function<void(const QString&, bool)> setStatus;   // status label text, shown or hidden
    // The dialog's own stop request (Stop or Cancel pressed while saving);
    // the progress window's Cancel is seen without it.
    std::function<bool()> cancelRequested;
    // The error box (text, caption); without it the text is only logged.
    std::function<void(const QString&, const QString&)> showError;
    // The message naming the pictures a saved note could not keep ("address:
    // why" each; PicturesNotKeptBox.h has the desktop's); without it they
    // are only logged, as they are in any case.
    std::function<void(const QStringList&)> showPicturesNotKept;
    // Told of a note the save writes onto that is no longer as it was
    // opened (fields.Conflict), instead of the error box: the dialog asks
    // whether to keep the note as a new one. Without it, the error box says it.
    std::function<void(const QString&)> noteChanged;
    // Makes the progress window (title, message) the save shows while it
    // works; without it the save shows none.
    std::function<std::unique_ptr<TSaveProgress>(const QString&, const QString&)> progress;
};

// Saves the note the editor holds (editor may be null: no document, the
// body is fields.HTML). True when the note file was written, and when
// fields.Folder is empty (nothing is written). A failed save has shown
// "Errors were occured while saving page" with what went wrong (Why), and
// left any earlier note file as it was; pictures it had stored are gone
// again. A saved note with pictures that could not be kept is followed by
// one message naming each of them, whatever kept it from being stored.
//
// The pictures a save fetches or copies, and the note it writes, wait in
// the staging folder of its operation in the store's journal
// (StoreJournal.h) until the note's name is chosen under the store lock;
// then one plan puts the pictures into the note's pictures folder (a new
// note's title is free of both a note and a pictures folder) and the note
// in its place, without replacing anything but the note being rewritten.
// Saves at the same moment never move or overwrite each other's pictures,
// and a save killed at any moment leaves the earlier note or the new one,
// each whole with its block and its pictures, and nothing else behind. A
// note's own pictures (a "file:" address into its pictures folder, or a
// reference to it however escaped) are used where they are, never copied
// again. A capture added to the last note is added to what the note holds
// as it is written: when another capture (or an edit) changed the note
// after this one read it, the capture follows what the note holds now, or,
// when the part of the note shown with it was edited too, the save fails
// and says why. An edit (NewNote false) is saved, under the store lock,
// only onto the very note it opened (OpenedStamp), unchanged since, its
// title and folder kept or not; a note changed, moved or deleted meanwhile
// is neither written over nor made again: the save fails with Conflict
// saying what happened to it (where it went, found by its stamp), and
// nothing typed is lost. Pictures are referred to as addresses (PictureReference).
//
// The note is written as UTF-8 (its META says so) to a temporary file that
// is renamed over any earlier note. Links are made absolute; pictures are
// stored in "<title>.files/" beside the note (http, https and ftp fetched,
// "file:" pictures copied only when the page is itself a local file or the
// picture lies inside the store); script elements and "on..." attributes
// are removed. An empty Folder saves into DefFolder; with both empty
// nothing is written and the save fails.
bool SaveNote(Browser* editor, TNoteSaveFields& fields, const TNoteSaveHooks& hooks);

// The message naming the pictures a saved note could not keep: its heading
// and its footer for a count of pictures, and the whole as one text, as the
// error log takes it.
QString PicturesNotKeptHeading(qsizetype count);
QString PicturesNotKeptFooter(qsizetype count);
QString PicturesNotKeptText(const QStringList& lines);

// Why the file name of a folder of the store could not be given to a
// save (OpenedFolder::Give failed with error), in the words "Pictures not
// kept" uses; tooLarge: what is said of one too large to copy (empty: it
// was not, and EFBIG is a file system's limit).
QString NotGivenText(const QString& name, int error, const QString& tooLarge);

// The downloader's progress routine of a save: writes each fetched picture
// (item done, no error, some data) to the item's FileName. data, when
// given, is a QHash<QString, QString> that takes FileName -> why for a
// picture that could not be written.
void Progress(void* data, TDownloadItem* item);

}  // namespace jotband
