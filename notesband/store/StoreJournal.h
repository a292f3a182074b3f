// The notes store's journal: how every change of the store that touches
// more than one name (a save, an edit, a move, a delete, a folder renamed)
// stays whole whatever moment the process is killed at.
//
// The journal is the folder ".jb-journal" at the store root: this user's,
// mode 0700, made without following links, marked as the store's by the
// file it writes into it as it makes it (kJournalMarkName), and never listed
// as a folder. A folder of that name without the mark is taken up (and
// marked) only on evidence that the store wrote it: it is this user's,
// closed to others, and empty (a kill between its making and its mark) or
// holding nothing but an earlier version's empty lock file, records the
// store reads whole as its own (or, beside that lock file, records a kill
// cut short: empty, or cut inside a line) and the staging folders they name
// (AdoptableJournal). Any other folder of that name is the user's: the
// store then keeps no records, so it changes nothing, and says why; the
// folder shows as any other, and nothing in it is read or removed. The
// journal holds the store's lock file, the notices for the next window, and
// one record for each operation under way, "op-XXXXXX", which its process
// holds locked for as long as it runs. What an operation makes for itself
// (pictures it fetches, a note's new text) lies in its staging folder
// beside its record, "op-XXXXXX.d", so nothing half made ever lies in a
// user's folder.
//
// A change is a plan of steps (renames, a note replaced, removals), each
// naming the very file or folder it acts on by its stamp (FileStamp: device,
// inode and birth, and for a file its size and modification time; for a
// note it replaces or a file it removes, the digest of its content too: it
// is replaced or removed only while its content is as it was, whatever its
// mode, names or times), and the folders its names lie in by theirs. A
// note a plan removes (the old file of a move, a note deleted) is first
// taken out of the store into the staging folder, the very entry whatever
// it holds, and removed only while it holds what was read and no program
// has it open to write it (a read lease tells); else it goes back, and the
// plan is undone: a write slips in between no look and removal. A note an
// edit is saved onto swaps names with its new text in one step, and is
// looked at in the same way where it then lies. The plan is written to the record and
// flushed before its first step; a placeholder the fallback rename makes
// is named in the record before it is made. The plan is carried out under
// the store lock, which every change of the store takes, and so does
// recovery: whoever takes the lock first finishes or undoes every record
// whose process is gone, before anything else changes the store.
//
// Recovery removes, moves or reuses only what a record names, and only
// while it is still the very entry the record saw (a file restored over it,
// or one given its freed inode, is another), never through a folder that
// has become a symbolic link: a staging folder, a placeholder of a cut
// rename, the entries a plan renames or removes. A folder renamed or moved
// by hand since is found by its stamp wherever it is in the store. A plan
// that can be neither finished nor undone (its entries changed or gone, or
// the store is a copy, where every entry is another) has nothing removed,
// and what lives only in the journal (a note being saved, its fetched
// pictures) is salvaged: made ready in the staging folder as a note with
// pictures of its own (what it fetched, and copies of the others it shows,
// its references rewritten to them), then placed by a plan of its own
// written to the same record, so a kill during the salvage is finished like
// any other plan and the note ends in one place. It goes into the folder it
// was going to (the root for a note of the root), under its title or the
// first free one (shortened to fit the file system with its pictures
// folder's name); where that folder can be neither found nor made (each
// folder on the way is opened, or made, one at a time, never through a
// link), into a folder "Recovered" at the root. A notice names what could not be put
// right and where the note went; the next window that opens the store
// shows it once (TakeStoreNotices). What can be placed nowhere (nor a
// "Recovered" folder made, the store not writable, the disk full) stays in
// the staging folder with its record, and one notice names where; each
// later opening tries again (a salvage's plan as it is, made anew only when
// its place was taken meanwhile), and names where it went once it could.
// What recovery finds to tell is kept in the record before its notice is,
// and a notice is keyed by its record's first plan, so it is told once and
// as it was found, whatever later openings find or a copy does. A plan
// carried out or undone whole is marked settled in its record before the
// store lock is let go, so recovery never takes it up again after others
// changed the store.
//
// What a kill leaves, what the user may do before the store is opened
// again, and what that opening does:
//
// | Kill happened | What the user did meanwhile | What the next opening does |
// |---|---|---|
// | between the journal's folder made and its mark written | anything | The empty folder is taken up as the journal: nothing of anyone's can be in it. A folder holding anything the store does not write there is refused, as a user's. |
// | before the plan was on disk | anything | Removes only its own staging folder and record. Nothing of the user's was touched. The save was never reported as done. |
// | between picture renames, or after the note's rename and before the removals | nothing | Finishes the plan: the remaining renames, then the note, then the removals, each entry found by its stamp. |
// | same | renamed the source folder, or moved the target folder into another, by hand | Finds the folder by its identity where it now is and finishes there. Every note shows all its pictures; nothing is told. |
// | same | changed the mode, owner or attributes of a note or picture the plan acts on, renamed it away and back, or gave or took a second name of it (a "cp -al" backup); or touched a note the plan replaces or a file it removes | Nothing of its content changed, so it is the entry the record saw: the plan is finished as if nothing was done. Nothing is told. (An entry the plan renames is known by its size and modification time as well: touched, it is taken for another, the plan is undone and that is told.) |
// | same | restored files from a backup over the store's (same inode, other content), or rewrote a note in place with its times restored ("touch -r") or through a shared mapping that moved no time, with or without a second name given or taken | The restored entries are not the ones the record saw, so they are never removed or replaced. What is still the operation's own goes back only where the place is free. The note being saved (capture, edit, added text) is salvaged (below). One notice names the rest. (Put back with the very content the operation saw, an entry is no change.) |
// | same | copied a deleted note back (a new inode, or a reused one with another birth) | The note is another entry and is kept. The delete's remaining removals skip it. One notice. |
// | same | wrote a note of their own where the note being saved was going | The plan is undone as far as its entries allow, and the note being saved is salvaged under the next free title with pictures of its own. One notice. |
// | same | copied the store (cp -a, a restored backup, another disk) and opened the copy | Nothing in the copy is moved or removed. A capture or edit under way is salvaged in its folder: beside its pictures folder when the plan had put it there, else under a free title with copies of the pictures it shows (text added to a note never points into that note's pictures). The notice says the store is a copy and names what was not put right. The original store, when opened, finishes as usual. |
// | same | copied the store with second names ("cp -al", a backup of links) and opened the copy | As for any copy. The copy's record, notices and record of notes written anew are second names of the original's: each is made the copy's own before anything is written into it, so the original, opened after, finishes as usual and tells nothing. |
// | in the middle of a fallback rename (no no-replace rename) | any of the above | The placeholder is removed only while it is still the one the record names, found by its stamp, also after a hand rename of its folder. Otherwise the row above for what the user did applies. |
// | between a note taken out of the store (a move's old file, a note deleted) and its removal | nothing | Removes it (a delete or move finished). |
// | same | wrote it through a descriptor or a mapping held open, or wrote it before it was taken | It holds what was not read: it goes back where it was, and the rest of the plan is undone (a move's pictures and new text go back). One notice names it and why. A writer that opens it by its name once it was taken finds nothing. |
// | between an edit's text and its note swapping names, and the look at the note it replaced | wrote either | The note it replaced, written meanwhile, takes its name back (the edit's text is salvaged as any note being saved); unwritten, it goes with the staging folder. |
// | after "undo" was written | nothing, or a hand rename | Finishes the undo, with folders found by identity. |
// | same | restore, copy back, or copy of the store | Removes nothing that is not still its own. Salvages what lives only in the journal. One notice. |
// | during a salvage, before its plan was on disk (its note and pictures being made ready in the staging folder) | anything | Makes them ready anew (what the cut try left in the staging folder goes) and places them. One note, one notice. |
// | during a salvage, after its plan was on disk (before, between or after its two renames) | nothing, or a hand rename of the folder | Finishes the salvage's plan: its pictures folder, then its note. The notice kept with the plan is given once. |
// | same | took the salvaged note's title, or copied the store | Undoes the salvage's renames back into the staging folder (where its entries are still its own) and salvages anew under the next free title. One notice, naming where the note is now. |
// | same | swapped a folder on the way to where the salvage places the note for a link | Nothing is made or placed through the link: each folder is opened one at a time without following links, so the note goes to "Recovered". One notice. |
// | after the salvage's notice was kept, before its record was marked told or removed | anything, a copy with second names ("cp -al") included | Removes its staging folder and record; the notice is not given again (it is keyed by the record's first plan, which a copy of the record keeps). |
// | (any; no kill needed) recovery's notice cannot be kept (the disk full) | anything | Nothing written in part is left in the notices. The record stays, with what recovery found to tell, so the next opening tells it once as it was found (a move put back is named though nothing is left to put back). |
// | (any; no kill needed) a salvage with nowhere to go: its folder can be neither found nor made, nor a "Recovered" folder, or the store cannot be written, or the disk is full | anything | Removes nothing: the note and its pictures stay in the record's staging folder (or where the plan put them and could not take them back from), and one notice names them there by path. Each later opening tries again without a word, its salvage plan as it is (nothing planned or copied again while it fails the same way); once the note can be placed, one more notice says where it went. |
// | (any; no kill needed) a salvaged note shows pictures that are no longer in the store (their folder was moved out of it, or they were deleted) | anything | Placed all the same; its notice names the pictures it cannot show. |
// | after "done" (settled) | anything | Removes its staging folder and record only. |
// | while an edit is open (its pictures held in its staging folder as second names or copies), or as it is kept as a new note | anything | Removes the staging folder of what was held and its record; the note's own pictures are where they were. An edit kept as a new note whose plan was on disk is finished or salvaged as any save is. |
// | inside the writing of a record's line or a notice (a large write cut at a page, or before a full disk's part was taken back) | anything | The piece cut short never reached the disk whole, so nothing acted on it: it is read as no line, and dropped before anything more is written there, never made an entry of its own. |
// | (any, under an earlier version) | opened the store with this version: its journal has no mark, and holds that version's empty lock file and perhaps records, whole or cut by a kill (empty, or inside a line), with their staging folders | Taken up and marked when all it holds is the store's; its records are finished or undone as that version would, and one cut before its plan was whole goes with its staging folder (nothing of it was begun). Otherwise refused as a user's folder. |
// | (any) | made a folder of their own called ".jb-journal" at the store root | Never taken for the journal. The store keeps no records, so it changes nothing: moves, deletes, saves and folder deletes are refused. The folder shows with its notes and keeps every entry and its permissions; a "notices" file in it is never shown. |
#pragma once

#include <sys/types.h>

#include "notesband/store/FileAccess.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <optional>

namespace jotband {

// Holds the store-wide lock of the store at root for its scope (waiting for
// another process's operation to end its renaming phase), and finishes or
// undoes first what operations cut short left (unless told to skip it: an
// operation's record is made under the lock, and what was cut short is put
// right once, as the operation takes the lock for its plan). Held again by
// the thread that holds it, it does nothing more. Not held (Why says why)
// when the journal cannot be made or is not this user's.
class StoreLock {
public:
    enum class Recovery { Run, Skip };
    explicit StoreLock(const QString& root, Recovery recovery = Recovery::Run);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return held_; }
    const QString& Why() const { return why_; }

private:
    bool held_ = false;
    int fd_ = -1;  // the lock file, for the outermost holder
    quint64 device_ = 0, inode_ = 0;
    QString why_;
};

// Opens the store at root for this process: what operations cut short
// left is finished or undone (under the store lock). Every window of the
// notes program opens the store before it shows or changes anything of it.
// A store whose root does not exist yet has nothing to put right. False
// with why when the journal cannot be kept.
bool OpenStore(const QString& root, QString* why = nullptr);

// What recovery could not put right since the store's windows last took
// its notices, each a message naming it, taken from the journal (once:
// another window does not get them again). Every window that shows the
// store shows them after it opens it. Each is as long as a message box on
// a screen can show: one naming many entries names the first and the last
// and counts the rest (the whole of it goes to the error log).
QStringList TakeStoreNotices(const QString& root);

// Why the store changes nothing while an entry it did not make stands at
// its journal's name at its root (kind: "folder", "file" or "link"): what
// is wrong and what to do about it.
QString ForeignJournalText(const QString& kind = QStringLiteral("folder"));

// A file of the journal open at journalFd that the store writes into where
// it stands (the notices, the record of notes written anew, a record being
// recovered), opened to be read and written as the journal's alone: a
// regular file of this user's with no other name. One that has other names
// (the store copied with "cp -al", a second name made by hand) is first
// copied into a new file that takes its place, so nothing written reaches
// the other names. Never through a link, and never waiting: a named pipe,
// a socket or a device is refused. create: made (mode 0600) when missing;
// flags: more open flags (O_APPEND). The descriptor, or -1 with errno set.
int OpenJournalFileAlone(int journalFd, const char* name, bool create, int flags = 0);
// The file name open at fd in the journal open at journalFd, the journal's
// alone (as above): fd itself when it has no other name, else the new
// file put in its place (fd is then closed). -1 with errno set, fd closed.
int JournalFileAlone(int journalFd, const char* name, int fd, int flags = 0);
// Writes text at the end of the journal's file open at fd and flushes it;
// what did not reach the disk whole (a full disk) is taken back, so the
// next text never joins a piece of it. A file that ends in a piece cut
// by a kill (after the last end, the end of each entry) has that piece
// dropped first: it never reached the disk whole, so nothing acted on it.
// Whether it was written.
bool AppendToJournalFile(int fd, const QByteArray& text, char end = '\n');
// Where the whole entries of the journal's file open at fd (size bytes
// long) end: past its last end byte; 0 without one, -1 when it cannot be read.
off_t WholeEntriesEnd(int fd, char end, off_t size);
// A new file of the journal at name, made exclusively with mode 0600 and
// opened to be written: a leftover at that name of this user's with no
// other name (a try killed before it was renamed) is removed first, and
// anything else standing there is left as it is (EEXIST). -1 with errno set.
int NewJournalFile(int journalFd, const char* name);

// Why a step of a plan failed (StoreOperation::Result::Error), in a few
// words: "the name is taken", "it was changed meanwhile", or FileErrorText.
QString StepErrorText(int error);

// One operation on the store and its record.
//
// Use: Begin; make what the operation needs in Staging(); then, holding a
// StoreLock, plan the steps (Rename, Replace, Remove) and Commit them;
// Finish (or the destructor) removes the staging folder and the record.
// The steps are carried out in the order they were planned: every Rename
// first, then at most one required Replace (the note written anew), then
// the removals (each note taken out before it) and optional Replaces. When a required step fails, the steps
// before it are undone. A plan cut short is finished by recovery, unless
// it was being undone: it is then undone. A step that would go through a
// symbolic link on the way fails (ELOOP).
class StoreOperation {
public:
    StoreOperation();
    ~StoreOperation();
    StoreOperation(const StoreOperation&) = delete;
    StoreOperation& operator=(const StoreOperation&) = delete;

    // Makes the record, flushed, in the journal of the store at root.
    bool Begin(const QString& root, QString* why);
    bool IsOpen() const { return fd_ >= 0; }
    const QString& Root() const { return root_; }
    // The operation's staging folder, ending in "/"; made on the first
    // call. Empty with why when it cannot be made.
    QString Staging(QString* why = nullptr);
    // A note's new text written into the staging folder as "note" with the
    // permissions mode, in place of an earlier try's: its path, or empty
    // with why.
    QString StageNote(const QByteArray& text, unsigned mode, QString* why);

    // Steps, with paths inside the store (the staging folder included).
    // The entry at from, as it is now, goes to to without replacing
    // anything there.
    void Rename(const QString& from, const QString& to);
    // The file at from takes to's place, provided to is still what it is
    // now (or still free, when nothing is there now). Optional: when to has
    // changed meanwhile, the step is left out and nothing is undone.
    void Replace(const QString& from, const QString& to, bool optional = false);
    // The same, provided to is still the very file read as expected (its
    // stamp; none: to is free): a writer of an existing note writes only
    // onto the note as it read it.
    void Replace(const QString& from, const QString& to, const std::optional<FileStamp>& expected, bool optional = false);
    // The file or (empty) folder at path, as it is now, is removed.
    // Required: a failure undoes the steps before it.
    void Remove(const QString& path, bool required = false);
    // The same, provided it is still the very file or folder stamped.
    void Remove(const QString& path, const FileStamp& stamp, bool required = false);
    // Takes the note at path out of the store's reach (into the staging
    // folder: the very entry, whatever is written into it meanwhile), then
    // removes it, provided it still holds what stamp saw and no one holds
    // it open to write it (a writer that opens it by its name finds nothing
    // once it is taken, so no write slips in between the look and the
    // removal). Else the step fails (ESTALE: it was written; EBUSY: a
    // writer holds it) and the plan is undone, the note going back. Where
    // whether a writer holds it cannot be told (WritersOf), it is removed
    // all the same, unless sure: the step then fails too (ENOLCK). Two
    // steps, both required. False with why when the staging folder cannot
    // be made.
    bool TakeAndRemove(const QString& path, const FileStamp& stamp, bool sure, QString* why = nullptr);
    // The plan moves a copy of the note at path, which stays where it is:
    // a recovery that finishes the plan tells the user of both.
    void Keeps(const QString& path);
    // The entry at path in the staging folder is the only copy of what it
    // holds (a note being saved, the pictures it fetched): should the plan
    // be neither finished nor undone, recovery puts it where the user sees
    // it instead of dropping it with the staging folder.
    void OnlyCopy(const QString& path);
    int StepCount() const;

    // What a Commit did.
    struct Result {
        bool Done = false;    // every required step was taken
        int FailedStep = -1;  // the required step that failed (Done false)
        int Error = 0;        // its errno (ESTALE: what it acts on changed)
        bool Undone = true;   // (Done false) the steps before it were undone
        // Optional steps left out and removals that failed: each step's
        // index with its errno (ESTALE: what it acts on changed).
        QList<std::pair<int, int>> Skipped;
    };
    // Writes the plan to the record and flushes it, then carries it out;
    // the thread must hold a StoreLock of the store. The plan is cleared.
    Result Commit();
    // The staging folder and the record go: the operation is over.
    void Finish();
    // The record stays for recovery (a failure that could not be undone).
    void Keep();

    struct Plan;

private:
    bool Append(const QByteArray& text);
    QString root_;
    QByteArray recordName_;  // "op-XXXXXX"
    int fd_ = -1;            // the record, locked
    int journalFd_ = -1;
    bool staged_ = false;
    std::unique_ptr<Plan> plan_;
};

}  // namespace jotband
