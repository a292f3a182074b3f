#include "notesband/save/KeptNote.h"

#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <QSet>

#include <cerrno>

namespace jotband {

namespace {

// A second name costs nothing, whatever the picture's size; where the file
// system gives none, a copy of one no larger than a save copies.
constexpr qint64 kMostCopied = qint64(32) << 20;

// The part of a store folder ("Music\C.files\Old") a note can go into: up
// to the first folder named as notes' pictures folders are ("Music").
// Empty when that is the first.
QString NoteFolderPart(const QString& folder) {
    QStringList kept;
    for (const QString& name : QString(folder).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts)) {
        if (!FolderNameProblem(name).isEmpty()) break;
        kept << name;
    }
    return kept.join(u'\\');
}

}  // namespace

HeldPictures::HeldPictures() = default;
HeldPictures::~HeldPictures() = default;
HeldPictures::HeldPictures(HeldPictures&&) noexcept = default;
HeldPictures& HeldPictures::operator=(HeldPictures&&) noexcept = default;

HeldPictures HeldPictures::Hold(const QString& root, const QString& folder, const QString& title, const QStringList& texts,
                                const std::function<void()>& onHolding) {
    HeldPictures h;
    // Its references are read where the editor read them, whatever stands
    // there; files are reached only through folders held open, below.
    const auto path = StorePathAsNamed(root, folder + u'\\' + title + QStringLiteral(".files"));
    if (!path || title.isEmpty()) return h;
    const PicturesFolder refs{title, *path};
    // Its sheets are among what it refers to.
    const QStringList referred = PictureRefNames(texts, refs);
    if (referred.isEmpty()) return h;
    // Held open from the store's root, never through a link: what is held
    // below lies in the very folder looked at, whatever is renamed or
    // swapped for a link on the way to it meanwhile.
    const OpenedFolder notes = OpenedFolder::InStore(root, folder);
    const int notesError = notes.IsOpen() ? 0 : errno;
    const OpenedFolder pictures = notes.Sub(title + QStringLiteral(".files"));
    if (!pictures.IsOpen()) {
        // What the user saw of each of them: nothing.
        const int error = notes.IsOpen() ? errno : notesError;
        const QString why =
            error == ELOOP                       ? QStringLiteral("the note's pictures folder is reached through a symbolic link, "
                                                                  "which is not followed")
            : error == ENOENT || error == ENOTDIR ? QStringLiteral("there is no such file")
                                                  : QStringLiteral("the note's pictures folder cannot be read");
        for (const QString& name : referred) h.notHeld_.insert(name, why);
        return h;
    }
    auto op = std::make_unique<StoreOperation>();
    QString why;
    if (!op->Begin(root, &why)) return h;
    const QString staging = op->Staging(&why);
    if (staging.isEmpty()) return h;
    const OpenedFolder held = OpenedFolder::AtPath(root, staging);
    if (!held.IsOpen()) return h;
    if (onHolding) onHolding();
    QSet<QString> given;
    const auto give = [&](const QString& name) {
        if (given.contains(name)) return;
        given.insert(name);
        // Held only for as long as the edit is open (a kill drops it with
        // the journal's staging folder): a copy needs no flush.
        const OpenedFolder::Given g =
            pictures.Give(name, held, name, kMostCopied, OpenedFolder::Way::SecondNameElseCopy, OpenedFolder::Flush::ByCaller);
        if (g.Error == 0) return;
        // Told only where no source has it when the edit is kept: then a
        // picture too large to hold is gone from beside the note.
        h.notHeld_.insert(name, g.TooLarge > 0 ? QStringLiteral("it is no longer in the note's pictures folder, and was too "
                                                                "large to hold while the note was open (%1; at most %2 where "
                                                                "the file system gives no second name)")
                                                     .arg(SizeText(g.TooLarge), SizeText(kMostCopied))
                                               : NotGivenText(name, g.Error, QString()));
    };
    // A style sheet is held first, then read as it is held: the files it
    // names are those of the very folder too.
    const QStringList names = PictureRefNamesWithSheets(texts, refs, [&](const QString& sheet) -> std::optional<QByteArray> {
        give(sheet);
        if (h.notHeld_.contains(sheet)) return std::nullopt;
        return ReadFileNoFollow(staging + sheet, kMostCopied);
    });
    for (const QString& name : names) give(name);
    h.op_ = std::move(op);
    h.folder_ = staging;
    return h;
}

void PlaceKeptNote(TNoteSaveFields& f, const OpenedNote& opened, const HeldPictures& held, bool capture) {
    f.NewNote = true;
    f.Kept = true;
    f.AddToLastNote = false;
    f.LastNoteHTML.clear();
    f.OpenedStamp.reset();
    f.WasAdded = false;
    f.NoteDate = QDateTime();
    // An added capture goes without the last note shown with it (the body
    // is what follows the capture marker), and without its look.
    f.DropLastNote = capture;
    if (capture) f.Look = {};
    const QString root = f.FolderToStore;
    // Where the note is now, found by its identity (or as the note the
    // store wrote it anew as).
    QString nowFolder, nowTitle;
    if (opened.Stamp) {
        if (const auto now = FindNoteInStore(root, *opened.Stamp)) {
            const qsizetype slash = now->lastIndexOf(u'/');
            nowFolder = slash < 0 ? QString() : now->left(slash).replace(u'/', u'\\');
            const QString name = now->mid(slash + 1);
            const qsizetype dot = name.lastIndexOf(u'.');
            nowTitle = dot > 0 ? name.left(dot) : name;
        }
    }
    if (!capture) {
        // The pictures the user saw, read as the editor read the note
        // (where its pictures folder was named, whatever stands there now:
        // a link, another folder, nothing): what the dialog holds of them,
        // else the files beside the note where it is now.
        if (!opened.Title.isEmpty())
            if (const auto pictures = StorePathAsNamed(root, opened.Folder + u'\\' + opened.Title + QStringLiteral(".files")))
                f.OpenedPictures = PicturesFolder{opened.Title, *pictures};
        if (!held.Folder().isEmpty()) f.PictureSources << held.Folder();
        f.NotHeld = held.NotHeld();
        if (!nowTitle.isEmpty())
            if (const auto pictures = ImagesFolderPath(root, nowFolder, nowTitle)) f.PictureSources << *pictures;
        // A folder chosen in the dialog is the note's folder.
        if (f.Folder != opened.Folder) return;
    }
    // Beside the note as it is now, in a folder a note can go into: one
    // moved by hand into a folder named as pictures folders are (another
    // note's "C.files", a user's "Old.files") goes beside that folder.
    // Else in the folder it was opened from, wherever that folder is now.
    // A folder gone is never made again.
    f.MayMakeFolder = false;
    if (!nowTitle.isEmpty())
        if (const QString beside = NoteFolderPart(nowFolder); !beside.isEmpty()) {
            f.Folder = beside;
            return;
        }
    f.Folder = opened.Folder;
    if (!opened.FolderStamp) return;
    const auto path = FolderPath(root, opened.Folder);
    const auto there = path ? StampOf(PathRemoveSlashes(*path)) : std::nullopt;
    if (there && there->SameEntry(*opened.FolderStamp)) return;
    if (const auto found = FindInStore(root, *opened.FolderStamp, true))
        if (const QString beside = NoteFolderPart(*found); !beside.isEmpty()) f.Folder = beside;
}

}  // namespace jotband
