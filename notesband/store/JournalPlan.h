// The store journal's plans, and what carries them out, undoes them and
// salvages what they leave: shared by the journal (StoreJournal.cpp) and
// its salvage (StoreSalvage.cpp), and by nothing else.
#pragma once

#include "notesband/store/FileAccess.h"
#include "notesband/store/StoreJournal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace jotband {

namespace journal {

inline constexpr QByteArrayView kRecordHeader = "jotband record 3\n";
// Records of the version before, whose entries are named by device and
// inode alone: still finished or undone as that version would.
inline constexpr QByteArrayView kOldRecordHeader = "jotband record 2\n";
inline constexpr QByteArrayView kRecordPrefix = "op-";
inline constexpr QByteArrayView kStagingSuffix = ".d";
inline constexpr char kNoticesName[] = "notices";
// The most of a record that is read back: a delete names each picture.
inline constexpr qsizetype kMaxRecordBytes = qsizetype(64) << 20;

// A store-relative path as a record holds it, and back.
QByteArray Field(const QByteArray& relative);
QByteArray Unfield(const QByteArray& field);
// A relative path a record may name: no way out of the store.
bool PlainRelative(const QByteArray& relative);
// The stamp of the entry at path itself.
std::optional<FileStamp> Look(const QByteArray& path);
// The stamp of an entry a step renames (its change time and content left out).
std::optional<FileStamp> Moved(std::optional<FileStamp> stamp);
// "<journal>/": the start of every name in the journal.
QByteArray JournalPrefix();
// A path as a message names it.
QString Shown(const QByteArray& relative);

}  // namespace journal

struct StoreOperation::Plan {
    // Take: a note taken out of the store's reach into the staging folder,
    // the very entry whatever it holds now (what it holds is looked at
    // there, where no writer that opens it by its name finds it any more).
    enum class Kind { Rename, Replace, Remove, Take };
    // How a removal looks at who may still write what it removes (a note
    // taken): not at all; a writer holding it stops it, and where that
    // cannot be told it is removed all the same (a delete); or only once
    // it is told that none does (a move: its old file is no copy to lose).
    enum class Guard { None, Writers, Sure };
    struct Step {
        Kind kind = Kind::Rename;
        QByteArray from, to;            // relative; Remove: to alone
        std::optional<FileStamp> id;    // what is renamed, takes to's place or is removed
        std::optional<FileStamp> old;   // Replace: to as it was (none: free)
        bool flag = false;  // Replace: optional; Remove: required
        Guard guard = Guard::None;  // Remove
        bool Required() const {
            return kind == Kind::Rename || kind == Kind::Take || (kind == Kind::Replace && !flag) ||
                   (kind == Kind::Remove && flag);
        }
    };
    QList<Step> steps;
    // The folders the plan's names lie in, as they were when it was made
    // (or as a step of it puts them there): found by that wherever they
    // went, should they be renamed or moved before the plan is carried out.
    QList<std::pair<QByteArray, FileStamp>> folders;
    // Staged entries that are the only copy of what they hold.
    QSet<QByteArray> only;
    // The note the plan moves a copy of: it stays, and a recovery that
    // finishes the plan tells of both.
    QByteArray kept;
    // Placeholders named, and those made with their stamps.
    QSet<QByteArray> placeholders;
    QHash<QByteArray, FileStamp> placed;
    // Notes taken out of the store whose removal was begun (named before
    // it is made): one found nowhere then went as planned.
    QSet<QByteArray> dropped;
    // The required step whose failure has the plan undone, with its errno
    // (-1: none known), so that a recovery that finishes the undoing tells
    // why it was begun.
    int failedStep = -1, failedError = 0;
    bool undo = false;
    // Written by the version before: its entries are named by device and
    // inode alone, and its folders not at all.
    bool weak = false;
    // A salvage's own plan: what it places is the note being saved as
    // wanted, with pictures of its own (copies of those it shows from
    // copiedFrom among them, when that is not empty); story is what
    // recovery had to tell before it.
    struct Salvaged {
        QByteArray wanted, copiedFrom;
        QStringList story;
    };
    std::optional<Salvaged> salvage;
    // Its notice was kept for the next window.
    bool told = false;
    // What recovery found it had to tell of it, kept in the record before
    // the notice is: a notice told later says what was done then, not what
    // a later opening would work out again.
    std::optional<QStringList> said;
};

namespace journal {

using Plan = StoreOperation::Plan;

// A plan as its record keeps it, from "commit" to "end".
QByteArray PlanText(const Plan& plan);
// The folders the names of step lie in, with their stamps, added to plan.
void NoteFolders(const QString& root, Plan& plan, const Plan::Step& step);

// What stands of a step of a plan, as recovery finds the store.
enum class State {
    Done,     // its result stands: the entry is where it goes (a removal: nothing there)
    Pending,  // the entry is where the step finds it, and the step can be taken
    Blocked,  // the entry is there, but where it goes is taken (or changed) now
    Lost,     // the entry is at neither place, or a folder on its way cannot be found
    Other,    // a removal: another entry stands at the name now
};

// Carries a plan out at root (ending in "/"), or undoes it; shared by the
// operation itself and by recovery, so both read the disk alike: a step
// whose result stands (its entry is where it goes) counts as taken. The
// names of a plan are looked for where its folders are now: a folder renamed
// or moved since is found by its stamp anywhere in the store.
class Carrier {
public:
    // copied: the store is a copy of the one the plan was made in.
    Carrier(const QByteArray& root, Plan& plan, std::function<bool(const QByteArray&)> append, bool copied = false)
        : root_(root), plan_(plan), append_(std::move(append)), copied_(copied) {
        for (const auto& [path, stamp] : std::as_const(plan_.folders)) folderStamps_.insert(path, stamp);
    }

    // Carries the plan out, its steps in order; a required step that fails
    // has the steps before it undone (the record says "undo" first).
    StoreOperation::Result Forward();

    // Undoes a plan that was being undone when its process was killed (or
    // that recovery cannot finish); whether all of it went back.
    bool Undo();

    // Recovery of a plan whose process is gone: finished when every step it
    // needs can still be taken, else undone as far as its entries allow.
    // What could not be put right, one line each (empty: all was); what
    // lives only in the staging folder is left to Salvage. Whether the plan
    // was finished.
    bool Recover(QStringList& told);

private:
    // Whether relative is (or lies in) a staged entry that is the only copy
    // of what it holds.
    bool IsOnly(const QByteArray& relative) const;

    // Whether now is the entry id names where a step finds it: the entry
    // and its version (FileStamp's equality).
    bool Same(const std::optional<FileStamp>& now, const std::optional<FileStamp>& id) const;
    // Whether the entry at relative (from the root) is still the very
    // file or folder stamped, with the content it had (a note to be replaced,
    // a file to be removed): the store's one rule of a change, whatever
    // mode, names or times it has now.
    bool Still(const QByteArray& relative, const FileStamp& stamp) const;

    // Where the folder at relative, as the plan stamped it, is now: its own
    // name while it is still the very folder there, else wherever in the
    // store it went; nothing when it is nowhere in the store.
    std::optional<QByteArray> Resolve(const QByteArray& folder, const FileStamp& stamp);

    // A name of the plan as it is now: in the folder its folder has become.
    // Names in the journal are the store's own and never move.
    std::optional<QByteArray> Map(const QByteArray& relative);

    // Whether the entry at relative (mapped) is a placeholder this plan's
    // fallback rename left (named where its folder was then, which may have
    // been renamed by hand since), which a rename there clears first.
    bool OurPlaceholder(const QByteArray& relative);

    // What stands of step s now.
    State Classify(const Plan::Step& s);

    // Whether now is the very entry id names, whatever its version: what a
    // Take step finds its note by.
    bool SameEntry(const std::optional<FileStamp>& now, const std::optional<FileStamp>& id) const;
    // A Replace step s has swapped the names from and to: the note it
    // replaced, now at from, stays replaced only while it holds what was
    // read and no one holds it open to write it; else the two swap back.
    // 0, or why not (ESTALE, EBUSY).
    int Replaced(const Plan::Step& s, const QByteArray& from, const QByteArray& to);
    // The Take step that brought the entry a guarded removal removes.
    const Plan::Step* TakeOf(const Plan::Step& drop) const;
    // What became of a note taken out of the store whose removal (step drop
    // of plan) failed with error, as a line of a notice; undone: what the
    // plan did was put back.
    QString TakenLine(const Plan& plan, int drop, int error, bool undone);

    // Undoes the renames before step `before`, the last first; whether all
    // were undone.
    bool Back(int before);

    // Told of each placeholder the fallback rename makes, before and after.
    const PlaceholderNotice* Notice();

    // A placeholder the record names at path, left by a cut rename, goes:
    // by its stamp when it was recorded, else when it fits what the
    // fallback rename makes.
    void ClearPlaceholder(const QByteArray& path);

    // Whether no folder on the way from the root to the entry at relative
    // is a symbolic link: nothing is ever renamed or removed through one,
    // so never outside the store, whatever became of its folders. Folders
    // found real are remembered, so a plan of many steps looks once.
    bool PlainWay(const QByteArray& relative);

    // 0 when the step stands taken, else the errno of why it cannot be.
    int Take(const Plan::Step& s);

    // Placeholders left where no rename filled them go; the folders whose
    // names changed reach the disk.
    void Tidy();

    QByteArray root_;
    Plan& plan_;
    std::function<bool(const QByteArray&)> append_;
    bool copied_ = false;
    PlaceholderNotice notice_;
    QSet<QByteArray> synced_;
    QSet<QByteArray> realFolders_;
    QHash<QByteArray, FileStamp> folderStamps_;
    QHash<QByteArray, std::optional<QByteArray>> resolved_;
    QList<std::pair<QByteArray, QByteArray>> movedBack_;  // undone renames: where from, where to

    // The salvage of what the plan leaves in the staging folder.
    friend class Salvager;
};

// ---------------------------------------------------------------- salvage (StoreSalvage.cpp)

// What a salvage did.
struct Placing {
    // Something only the staging folder holds (a note being saved) was
    // not put in place by the plan.
    bool Needed = false;
    // It was placed; Lines then tell what recovery did, its place last.
    bool Placed = false;
    QStringList Lines;
    // Not placed: the note it was saving as, why not, and where what it
    // was saving is kept, as the user finds it; Story: what recovery had to
    // tell before.
    QByteArray Wanted;
    QString Why;
    QStringList Kept;
    QStringList Story;
};
// What lives only in the staging folder of the plan carrier carries (a note
// being saved, the pictures it fetched) and was not put in place by the
// plan goes where the user sees it (StoreJournal.h): made ready in the
// staging folder, then placed by a plan of its own written to the record
// first (its number there), so a kill during it is finished by the next
// recovery. A salvage plan that could not be carried out is tried again as
// it is, and a new one made only when its place was taken meanwhile.
// story: what recovery had to tell so far.
Placing Salvage(Carrier& carrier, const QByteArray& staging, int number, const QStringList& story);
// Where the salvage plan carrier carries put the note it placed, as a line
// of its notice.
QString PlacingLine(Carrier& carrier);
// Where what a salvage could place nowhere is kept, as a line of its notice.
QString KeptLine(const Placing& placing);

// ---------------------------------------------------------------- notices (StoreSalvage.cpp)

// The key of the notices of the record name whose text is text: its name
// and its first plan, which a copy of the record made its own keeps.
QByteArray NoticeKey(const QByteArray& name, const QByteArray& text);
// Keeps a notice for the next window that opens the store, once for key: a
// notice kept under that key already (by a recovery cut short before it
// could mark its record told), anywhere in the notices file however long,
// is not kept again. Whether it is kept.
bool AddNotice(int journalFd, const QString& text, const QByteArray& key);
// The notices kept in the text of the notices file, their keys taken off.
QStringList NoticesIn(const QByteArray& text);
// A notice as a message box can show it on a screen.
QString ScreenSized(const QString& notice);
// A notice of what recovery could not put right, its lines one each.
QString NoticeText(bool copied, const QStringList& lines);

}  // namespace journal

}  // namespace jotband
