// A note the capture dialog keeps as a new one, the stored note it was to
// be written onto having changed, moved or gone meanwhile: the pictures an
// edit holds of the note it opened, and where the kept note goes. The
// dialog only asks for these; the save (NoteSaver.h) does the rest.
#pragma once

#include "notesband/save/NoteSaver.h"
#include "notesband/store/FileAccess.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace jotband {

class StoreOperation;

// The pictures of a stored note being edited, held for as long as the edit
// is open: every file of its pictures folder that a reference the one
// reader finds leads to (pictures, backgrounds, styles, its look's too),
// and every file the style sheets among them name in turn
// (PictureRefNamesWithSheets), each given a second name (a copy where the
// file system gives none) in a staging folder of the store's journal. So
// an edit kept as a new note keeps every picture the user saw, whatever
// became of the note or its pictures folder. The pictures folder is held
// open, reached from the store's root without following a link: what is
// held is what lies in that very folder, and nothing outside the store.
class HeldPictures {
public:
    HeldPictures();
    ~HeldPictures();
    HeldPictures(HeldPictures&&) noexcept;
    HeldPictures& operator=(HeldPictures&&) noexcept;

    // Holds the pictures of the note titled title in the store folder
    // folder (of the store at root) that texts (its text) refer to.
    // onHolding is called once the pictures folder is open, just before
    // anything is held (tests change the store there).
    static HeldPictures Hold(const QString& root, const QString& folder, const QString& title, const QStringList& texts,
                             const std::function<void()>& onHolding = {});
    // The folder holding them, ending in "/"; empty when none are held.
    const QString& Folder() const { return folder_; }
    // Why each one looked for could not be held, by its name in the
    // pictures folder, as "Pictures not kept" tells it (no such file, a
    // link, no file, unreadable, too large to copy ...; TNoteSaveFields::NotHeld).
    const QHash<QString, QString>& NotHeld() const { return notHeld_; }

private:
    std::unique_ptr<StoreOperation> op_;
    QString folder_;
    QHash<QString, QString> notHeld_;
};

// The stored note a dialog writes onto, as it was opened.
struct OpenedNote {
    QString Folder, Title;                 // store folder ("\" between folders) and title
    std::optional<FileStamp> Stamp;        // the note, as its text was read
    std::optional<FileStamp> FolderStamp;  // its folder, then
};

// The fields (as the save that could not write onto the opened note had
// them, the store at FolderToStore) made those of a new note, the save's
// of the note kept instead (a capture that was to be added to the opened
// note goes without it, and without its look; its title, however long, is
// shortened to fit as a salvage's is); and where it goes: beside the
// opened note as it is now, in a folder a note can go into (one moved by
// hand into a folder named as pictures folders are goes beside that
// folder); else in the folder it was opened from, wherever that folder is
// now; a folder gone is never made again (MayMakeFolder). An edit (capture
// false) keeps a folder chosen for it, and every picture it shows of the
// opened note's pictures folder (OpenedPictures, read where the editor read
// it, whatever stands there now) is taken from what held holds, else from
// beside the note where it is now (PictureSources).
void PlaceKeptNote(TNoteSaveFields& fields, const OpenedNote& opened, const HeldPictures& held, bool capture);

}  // namespace jotband
