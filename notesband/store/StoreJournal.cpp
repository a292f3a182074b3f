#include "notesband/store/StoreJournal.h"

#include "notesband/store/JournalPlan.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

using namespace journal;

namespace journal {

// The journal folders this thread holds the store lock of, by identity,
// with how deep: a lock taken again inside a locked phase is the same lock.
thread_local QHash<QPair<quint64, quint64>, int> heldLocks;

bool LockWait(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Writes the store's mark into the journal open at fd, flushed with the
// folder's entry of it.
bool WriteMark(int fd) {
    const int mark = ::openat(fd, kJournalMarkName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0) return errno == EEXIST && HoldsJournalMark(fd);
    const OwnedFd closer(mark);
    if (!WriteAll(mark, QByteArray(kJournalMarkText)) || ::fsync(mark) != 0) return false;
    return ::fsync(fd) == 0;
}


// The journal folder of the store at root, opened (made first when make is
// set): a real folder of this user's, closed to others, that the store made
// (it holds the store's mark, or is one an earlier version made, which is
// given the mark now). -1 with why: a folder of that name the store did not
// make is never taken for its journal.
int OpenJournal(const QString& root, bool make, QString* why) {
    const QByteArray dir = QFile::encodeName(PathWithSlash(root));
    const QByteArray path = dir + kJournalName;
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool made = false;
    if (fd < 0 && errno == ENOENT && make) {
        if (!QDir().mkpath(QFile::decodeName(dir)) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
            if (why) *why = FileErrorText(errno);
            return -1;
        }
        fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        made = true;
    }
    if (fd < 0) {
        if (why)
            *why = errno == ELOOP     ? ForeignJournalText(QStringLiteral("link"))
                   : errno == ENOTDIR ? ForeignJournalText(QStringLiteral("file"))
                                      : FileErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        if (why) *why = QStringLiteral("its journal \"%1\" belongs to another user").arg(kJournalName);
        ::close(fd);
        return -1;
    }
    // Made just now, or (cut short between its making and its mark, or made
    // by an earlier version) one the store wrote.
    if (!HoldsJournalMark(fd)) {
        // (Another process making the journal may have written the mark
        // since it was looked for: it is the store's then, too.)
        if (!(made || AdoptableJournal(fd) || HoldsJournalMark(fd))) {
            if (why) *why = ForeignJournalText();
            ::close(fd);
            return -1;
        }
        if (!WriteMark(fd)) {
            if (why) *why = FileErrorText(errno == 0 ? EIO : errno);
            ::close(fd);
            return -1;
        }
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0700);
    return fd;
}

// A store-relative path as a record holds it, and back.
QByteArray Field(const QByteArray& relative) { return relative.isEmpty() ? QByteArray("-") : relative.toPercentEncoding("/"); }
QByteArray Unfield(const QByteArray& field) { return field == "-" ? QByteArray() : QByteArray::fromPercentEncoding(field); }

// A relative path a record may name: no way out of the store.
bool PlainRelative(const QByteArray& relative) {
    if (relative.isEmpty() || relative.startsWith('/')) return false;
    for (const QByteArray& part : relative.split('/'))
        if (part.isEmpty() || part == "." || part == "..") return false;
    return true;
}

std::optional<FileStamp> Look(const QByteArray& path) { return StampOfNative(path); }

// The stamp of an entry a step renames: the entry and its version, which
// find it where it stands; its content, which no rename changes, left out.
std::optional<FileStamp> Moved(std::optional<FileStamp> stamp) {
    if (stamp) stamp->Digest.clear();
    return stamp;
}

// A placeholder the fallback rename made and never filled: empty, of this
// user's, without any permission bits.
bool FitsPlaceholder(const struct stat& st) {
    if ((st.st_mode & 07777) != 0 || st.st_uid != ::geteuid()) return false;
    return S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_size == 0);
}

QByteArray JournalPrefix() { return QByteArray(kJournalName) + '/'; }

// A path as a message names it.
QString Shown(const QByteArray& relative) { return EscapedName(relative); }


// ---------------------------------------------------------------- the plan

QByteArray IdField(const std::optional<FileStamp>& s) { return s ? StampText(*s) : QByteArray("-"); }

QByteArray StepText(const Plan::Step& s) {
    switch (s.kind) {
    case Plan::Kind::Rename: return "rename " + Field(s.from) + ' ' + Field(s.to) + ' ' + IdField(s.id) + '\n';
    case Plan::Kind::Replace:
        return (s.flag ? "update " : "replace ") + Field(s.from) + ' ' + Field(s.to) + ' ' + IdField(s.id) + ' ' +
               IdField(s.old) + '\n';
    case Plan::Kind::Remove:
        if (s.guard != Plan::Guard::None)
            return (s.guard == Plan::Guard::Sure ? "drop-sure " : "drop ") + Field(s.to) + ' ' + IdField(s.id) + '\n';
        return (s.flag ? "remove! " : "remove ") + Field(s.to) + ' ' + IdField(s.id) + '\n';
    case Plan::Kind::Take: return "take " + Field(s.from) + ' ' + Field(s.to) + ' ' + IdField(s.id) + '\n';
    }
    return {};
}

// A plan as its record keeps it, from "commit" to "end".
QByteArray PlanText(const Plan& plan) {
    QByteArray text = "commit\n";
    for (const Plan::Step& s : std::as_const(plan.steps)) text += StepText(s);
    for (const auto& [folder, stamp] : std::as_const(plan.folders)) text += "folder " + Field(folder) + ' ' + StampText(stamp) + '\n';
    for (const QByteArray& only : std::as_const(plan.only)) text += "only " + Field(only) + '\n';
    if (!plan.kept.isEmpty()) text += "keep " + Field(plan.kept) + '\n';
    if (plan.salvage) {
        text += "salvage " + Field(plan.salvage->wanted) + ' ' + Field(plan.salvage->copiedFrom) + '\n';
        for (const QString& line : plan.salvage->story) text += "story " + line.toUtf8().toPercentEncoding() + '\n';
    }
    return text + "end\n";
}

// What a record holds: whether it is one this program wrote and reads
// whole, and its last plan that was written whole (ended by "end") and not
// settled since ("done"), with the placeholders named after it and whether
// it was being undone.
struct RecordText {
    bool Understood = false;
    // Its last line is whole.
    bool Whole = false;
    // The staging folder it names.
    QByteArray Stage;
    // How many plans were written to it whole.
    int Plans = 0;
    // What a salvage could place nowhere stays in its staging folder, and
    // the user was told so ("kept").
    bool Kept = false;
    std::optional<Plan> Last;
    // The journal the record was made in: another one is a copy of it.
    std::optional<FileStamp> Journal;
};

RecordText ParseRecord(const QByteArray& text) {
    RecordText r;
    const bool weak = text.startsWith(kOldRecordHeader);
    if (!weak && !text.startsWith(kRecordHeader)) return r;
    std::optional<Plan> open;
    // A line cut short by a kill is no line.
    const QByteArray body = text.mid(kRecordHeader.size());
    const QList<QByteArray> lines = body.left(body.lastIndexOf('\n') + 1).split('\n');
    auto number = [](const QByteArray& b, bool& ok) {
        bool one = false;
        const quint64 n = b.toULongLong(&one);
        ok = ok && one;
        return n;
    };
    // A stamp as this version writes it, or as the version before did: its
    // device and inode (and, for a note replaced, size and modification time).
    auto stamp = [&](const QList<QByteArray>& w, int& at, bool& ok, bool full) -> std::optional<FileStamp> {
        if (at >= w.size()) {
            ok = false;
            return std::nullopt;
        }
        if (w[at] == "-") {
            ++at;
            return std::nullopt;
        }
        if (!weak) {
            const auto s = ParseStamp(w[at++]);
            ok = ok && s.has_value();
            return s;
        }
        FileStamp s;
        if (at + (full ? 4 : 2) > w.size()) {
            ok = false;
            return std::nullopt;
        }
        s.Device = number(w[at++], ok);
        s.Inode = number(w[at++], ok);
        if (full) {
            s.Size = qint64(number(w[at++], ok));
            s.ModifiedNs = qint64(number(w[at++], ok));
        }
        return s;
    };
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> w = line.split(' ');
        bool ok = true;
        int at = 1;
        if (line == "commit") {
            open = Plan();
            open->weak = weak;
        } else if (line == "end" && open) {
            r.Last = std::move(*open);
            open.reset();
            ++r.Plans;
        } else if (line == "undo") {
            // A plan that never reached the disk whole was not begun.
            if (open) open.reset();
            else if (r.Last) r.Last->undo = true;
        } else if (w[0] == "failed" && w.size() == 3 && !open && r.Last && !weak) {
            bool ok = true;
            const quint64 step = number(w[1], ok), error = number(w[2], ok);
            if (!ok || step >= quint64(r.Last->steps.size())) return r;
            r.Last->failedStep = int(step);
            r.Last->failedError = int(error);
        } else if (line == "done" && !open) {
            // Carried out or undone whole, under the lock: others may have
            // changed the store since, so it is never carried out again.
            r.Last.reset();
        } else if (line == "told" && !open && r.Last) {
            r.Last->told = true;
        } else if (line == "kept" && !open) {
            r.Kept = true;
        } else if (w[0] == "said" && w.size() == 2 && !open && r.Last && !r.Last->said) {
            const QString said = QString::fromUtf8(QByteArray::fromPercentEncoding(w[1]));
            r.Last->said = said.isEmpty() ? QStringList() : said.split(u'\n');
        } else if (open && !weak && w[0] == "salvage" && w.size() == 3 && !open->salvage) {
            const QByteArray wanted = Unfield(w[1]), from = Unfield(w[2]);
            if (!PlainRelative(wanted) || !(from.isEmpty() || PlainRelative(from))) return r;
            open->salvage = Plan::Salvaged{wanted, from, {}};
        } else if (open && open->salvage && w[0] == "story" && w.size() == 2) {
            open->salvage->story += QString::fromUtf8(QByteArray::fromPercentEncoding(w[1]));
        } else if (open && (w[0] == "rename" || (w[0] == "take" && !weak)) && w.size() >= 3) {
            Plan::Step s;
            if (w[0] == "take") s.kind = Plan::Kind::Take;
            s.from = Unfield(w[1]);
            s.to = Unfield(w[2]);
            at = 3;
            s.id = stamp(w, at, ok, false);
            if (!ok || at != w.size() || !s.id || !PlainRelative(s.from) || !PlainRelative(s.to)) return r;
            open->steps.append(s);
        } else if (open && (w[0] == "replace" || w[0] == "update") && w.size() >= 3) {
            Plan::Step s;
            s.kind = Plan::Kind::Replace;
            s.flag = w[0] == "update";
            s.from = Unfield(w[1]);
            s.to = Unfield(w[2]);
            at = 3;
            s.id = stamp(w, at, ok, false);
            s.old = stamp(w, at, ok, true);
            if (!ok || at != w.size() || !s.id || !PlainRelative(s.from) || !PlainRelative(s.to)) return r;
            open->steps.append(s);
        } else if (open && (w[0] == "remove" || w[0] == "remove!" || (!weak && (w[0] == "drop" || w[0] == "drop-sure"))) &&
                   w.size() >= 2) {
            Plan::Step s;
            s.kind = Plan::Kind::Remove;
            s.flag = w[0] != "remove";
            if (w[0] == "drop") s.guard = Plan::Guard::Writers;
            if (w[0] == "drop-sure") s.guard = Plan::Guard::Sure;
            s.to = Unfield(w[1]);
            at = 2;
            s.id = stamp(w, at, ok, false);
            // The version before wrote "0 0" for nothing there.
            if (s.id && s.id->Inode == 0) s.id.reset();
            if (!ok || at != w.size() || !PlainRelative(s.to) || (s.guard != Plan::Guard::None && !s.id)) return r;
            open->steps.append(s);
        } else if (open && !weak && w[0] == "folder" && w.size() == 3) {
            const QByteArray p = Unfield(w[1]);
            const auto s = ParseStamp(w[2]);
            if (!s || !s->Folder || !PlainRelative(p)) return r;
            open->folders.append({p, *s});
        } else if (open && !weak && w[0] == "keep" && w.size() == 2 && open->kept.isEmpty()) {
            const QByteArray p = Unfield(w[1]);
            if (!PlainRelative(p)) return r;
            open->kept = p;
        } else if (open && !weak && w[0] == "only" && w.size() == 2) {
            const QByteArray p = Unfield(w[1]);
            if (!PlainRelative(p)) return r;
            open->only.insert(p);
        } else if (r.Last && !open && w[0] == "placeholder" && w.size() == 2) {
            const QByteArray p = Unfield(w[1]);
            if (!PlainRelative(p)) return r;
            r.Last->placeholders.insert(p);
            // A placeholder named again is made again: the stamp of the one
            // before no longer tells it (a kill may come before its own).
            r.Last->placed.remove(p);
        } else if (r.Last && !open && w[0] == "dropped" && w.size() == 2) {
            const QByteArray p = Unfield(w[1]);
            if (!PlainRelative(p)) return r;
            r.Last->dropped.insert(p);
        } else if (r.Last && !open && w[0] == "placed" && w.size() >= 3) {
            const QByteArray p = Unfield(w[1]);
            at = 2;
            const auto s = stamp(w, at, ok, false);
            if (!ok || !s || at != w.size() || !PlainRelative(p)) return r;
            r.Last->placed.insert(p, *s);
        } else if (w[0] == "journal" && w.size() == 2 && !weak && !open && !r.Last) {
            r.Journal = ParseStamp(w[1]);
            if (!r.Journal) return r;
        } else if (w[0] == "stage" && w.size() == 2 && !open && !r.Last && r.Stage.isEmpty()) {
            r.Stage = w[1];
        } else {
            // Written by a later version, or damaged: not ours to carry out.
            return r;
        }
    }
    r.Understood = true;
    r.Whole = text.endsWith('\n');
    return r;
}

// Whether name is shaped as a record's ("op-" and six letters or digits,
// as mkostemp makes them).
bool RecordName(QByteArrayView name) {
    if (name.size() != kRecordPrefix.size() + 6 || !name.startsWith(kRecordPrefix)) return false;
    for (const char c : name.sliced(kRecordPrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The text of the record name in the journal open at journalFd, when it is
// a regular file of this user's, read whole.
std::optional<QByteArray> ReadRecordAt(int journalFd, const QByteArray& name) {
    const int fd = ::openat(journalFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > kMaxRecordBytes)
        return std::nullopt;
    QByteArray text(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += n;
    }
    return text;
}

// A record cut short before its first line was whole: empty, or the start
// of its header (this version's or the one before's).
bool CutBeforeItsFirstLine(const QByteArray& text) {
    return kRecordHeader.startsWith(QByteArrayView(text)) || kOldRecordHeader.startsWith(QByteArrayView(text));
}

}  // namespace journal

bool AdoptableJournal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return false;
    // Listed through a descriptor of its own: a copy would share the
    // listing's place with fd.
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return false;
    DIR* d = ::fdopendir(own);
    if (!d) {
        ::close(own);
        return false;
    }
    // Nothing but what the store writes there: an earlier version's lock
    // file (which it never wrote into), records that read as the store's own
    // and name their staging folders (or, beside that lock file, records a
    // kill cut short: empty, or cut inside a line), and those folders.
    // Anything else (a notices file, which only a marked journal has; a
    // record cut short without the lock it was made under; a file or folder
    // of any other name) is the user's.
    bool fits = true;
    // A record cut by a kill is the store's only beside the lock file the
    // store made before it: an earlier version's kill leaves both.
    bool lock = false, cut = false;
    QSet<QByteArray> records, staging;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        struct stat entry {};
        if (::fstatat(::dirfd(d), e->d_name, &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            fits = false;
            break;
        }
        if (name == "lock") {
            fits = S_ISREG(entry.st_mode) && entry.st_size == 0 && entry.st_uid == ::geteuid() && (entry.st_mode & 077) == 0;
            lock = fits;
        } else if (RecordName(name) && S_ISREG(entry.st_mode)) {
            // Read whole as the store's, naming its own staging folder; or
            // cut by a kill (empty, in its header, or in its last line).
            const std::optional<QByteArray> text = ReadRecordAt(::dirfd(d), name);
            const RecordText record = text ? ParseRecord(*text) : RecordText();
            const QByteArray stage = name + kStagingSuffix.toByteArray();
            if (text && CutBeforeItsFirstLine(*text)) {
                cut = true;
            } else {
                fits = record.Understood && (record.Stage == stage || record.Stage.isEmpty());
                cut = cut || !record.Whole || record.Stage.isEmpty();
            }
            records.insert(name);
        } else if (name.endsWith(kStagingSuffix) && RecordName(name.chopped(kStagingSuffix.size())) && S_ISDIR(entry.st_mode)) {
            staging.insert(name.chopped(kStagingSuffix.size()));
        } else {
            fits = false;
        }
        if (!fits) break;
    }
    ::closedir(d);
    for (const QByteArray& record : std::as_const(staging)) fits = fits && records.contains(record);
    return fits && (lock || !cut);
}

namespace journal {

QByteArray RelativeTo(const QString& root, const QString& path) {
    const QByteArray r = QFile::encodeName(root), p = QFile::encodeName(path);
    return p.startsWith(r) ? p.mid(r.size()) : QByteArray();
}

// The folders the names of step lie in, with their stamps, added to plan:
// as they are now, or as an earlier step of the plan puts them there.
void NoteFolders(const QString& root, Plan& plan, const Plan::Step& step) {
    for (const QByteArray& relative : {step.from, step.to}) {
        const qsizetype slash = relative.lastIndexOf('/');
        if (slash <= 0) continue;
        const QByteArray folder = relative.left(slash);
        if (folder.startsWith(JournalPrefix())) continue;
        bool known = false;
        for (const auto& [path, stamp] : std::as_const(plan.folders)) known = known || path == folder;
        if (known) continue;
        std::optional<FileStamp> stamp;
        for (const Plan::Step& earlier : std::as_const(plan.steps))
            if (earlier.kind == Plan::Kind::Rename && earlier.to == folder && earlier.id && earlier.id->Folder)
                stamp = earlier.id;
        if (!stamp) stamp = StampOfNative(QFile::encodeName(root) + folder);
        if (stamp && stamp->Folder) plan.folders.append({folder, *stamp});
    }
}

// ---------------------------------------------------------------- carrying plans out

StoreOperation::Result Carrier::Forward() {
    StoreOperation::Result r;
    for (int i = 0; i < plan_.steps.size(); ++i) {
        const Plan::Step& s = plan_.steps[i];
        const int error = Take(s);
        if (error == 0) continue;
        if (!s.Required()) {
            r.Skipped.append({i, error});
            continue;
        }
        r.FailedStep = i;
        r.Error = error;
        // Undone from here on, should the undoing be cut short too; why,
        // for the note a guarded removal keeps.
        if (!plan_.undo) {
            plan_.undo = true;
            if (s.guard != Plan::Guard::None) {
                plan_.failedStep = i;
                plan_.failedError = error;
                append_("failed " + QByteArray::number(i) + ' ' + QByteArray::number(error) + '\n');
            }
            append_("undo\n");
        }
        r.Undone = Back(i);
        Tidy();
        return r;
    }
    r.Done = true;
    Tidy();
    return r;
}

bool Carrier::Undo() {
    const bool all = Back(int(plan_.steps.size()));
    Tidy();
    return all;
}

bool Carrier::Recover(QStringList& told) {
    const bool copied = copied_;
    const Plan before = plan_;
    QList<State> states;
    // Finished only while every entry it acts on is still the one it
    // saw: a removal that finds another entry (put back since) stops it
    // as well, unless all it needs is done already (what is left then is
    // removals, and another entry is never removed). A note that only
    // gains its block is left out on its own.
    bool needed = true, neededDone = true, rest = true;
    for (const Plan::Step& s : std::as_const(plan_.steps)) {
        states.append(Classify(s));
        const State st = states.last();
        const bool ok = st == State::Done || st == State::Pending;
        if (s.Required()) {
            needed = needed && ok;
            neededDone = neededDone && st == State::Done;
        } else if (!(s.kind == Plan::Kind::Replace && s.flag)) {
            rest = rest && ok;
        }
    }
    const bool finishable = !plan_.undo && needed && (rest || neededDone);
    bool finished = false, undone = true;
    StoreOperation::Result forward;
    if (finishable) {
        forward = Forward();
        finished = forward.Done;
        undone = finished || forward.Undone;
    } else if (plan_.undo) {
        undone = Undo();
    } else {
        // Not finished: what it moved of the user's goes back where it was.
        plan_.undo = true;
        append_("undo\n");
        undone = Undo();
    }
    // A note taken out of the store to be removed that could not be: why,
    // in one line that says what became of it (the steps it undid need no
    // more words).
    int takenFailed = -1, takenError = 0;
    if (!finished && forward.FailedStep >= 0 && before.steps[forward.FailedStep].guard != Plan::Guard::None) {
        takenFailed = forward.FailedStep;
        takenError = forward.Error;
    }
    // Being undone for it when the process went.
    if (takenFailed < 0 && before.undo && before.failedStep >= 0 && before.steps[before.failedStep].guard != Plan::Guard::None)
        takenFailed = before.failedStep, takenError = before.failedError;
    for (int i = 0; i < before.steps.size() && takenFailed < 0 && !finishable && !before.undo; ++i)
        if (before.steps[i].guard != Plan::Guard::None && states[i] == State::Other) takenFailed = i, takenError = ESTALE;
    if (takenFailed >= 0) told += TakenLine(before, takenFailed, takenError, undone);
    if (finished && !before.kept.isEmpty() && !copied) {
        QString to;
        for (const Plan::Step& r : std::as_const(before.steps))
            if (r.kind == Plan::Kind::Rename && !r.to.startsWith(JournalPrefix()) && r.to.toLower().endsWith(".html"))
                to = Shown(r.to);
        told += QStringLiteral("\"%1\" was moved to \"%2\" as a copy, with its pictures, and the note itself was kept as "
                               "well, as whether another program had it open to write it could not be told: there are two "
                               "versions of the note now; see which of them holds what you want")
                    .arg(Shown(before.kept), to);
    }
    // What was kept, or could not be put right, by name.
    for (int i = 0; i < before.steps.size(); ++i) {
        const Plan::Step& s = before.steps[i];
        if (IsOnly(s.from)) continue;  // told below, as it is placed
        if (s.kind == Plan::Kind::Remove) {
            if (s.guard != Plan::Guard::None) continue;  // told above
            if (states[i] == State::Other && copied)
                told += QStringLiteral("\"%1\" was to be removed, and was kept").arg(Shown(s.to));
            else if (states[i] == State::Other)
                told += QStringLiteral("\"%1\" was kept: it is not the entry whose removal was begun (it was put "
                                       "back or changed since)")
                            .arg(Shown(s.to));
            continue;
        }
        if (finished || !s.Required() || states[i] == State::Pending || states[i] == State::Done) continue;
        if (s.kind == Plan::Kind::Take && !copied) {
            told += QStringLiteral("\"%1\" was to be taken out of the notes store, but the file there is no longer the "
                                   "one it was to take (it was replaced or removed since), so it was left as it is")
                        .arg(Shown(s.from));
        } else if (copied) {
            told += QStringLiteral("\"%1\" was to be moved to \"%2\"").arg(Shown(s.from), Shown(s.to));
        } else if (states[i] == State::Lost) {
            const std::optional<QString> now = s.id ? FindInStore(QFile::decodeName(root_), *s.id) : std::nullopt;
            told += QStringLiteral("\"%1\" was to be moved to \"%2\", but neither name holds the entry it was to "
                                   "move (it was moved or put back since)%3")
                        .arg(Shown(s.from), Shown(s.to),
                             now ? QStringLiteral("; that entry is \"%1\" now").arg(*now) : QString());
        } else if (!Map(s.to)) {
            told += QStringLiteral("\"%1\" was to be moved to \"%2\", but that folder is no longer in the notes "
                                   "store, so it stayed where it was")
                        .arg(Shown(s.from), Shown(s.to));
        } else {
            told += QStringLiteral("\"%1\" was to be moved to \"%2\", but another entry stands there now, so it "
                                   "stayed where it was")
                        .arg(Shown(s.from), Shown(s.to));
        }
    }
    // Moves back told, unless the line of a note written meanwhile says it all;
    // what went back into the journal is the store's own.
    if (takenFailed < 0 || !undone)
        for (const auto& [from, to] : std::as_const(movedBack_))
            if (!IsOnly(to) && !from.startsWith(JournalPrefix()) && !to.startsWith(JournalPrefix()))
                told += QStringLiteral("\"%1\" was moved back to \"%2\"").arg(Shown(from), Shown(to));
    if (!finished) {
        // An operation that is neither finished nor undone removes nothing else.
        bool removals = false;
        for (int i = 0; i < before.steps.size(); ++i)
            removals = removals || (before.steps[i].kind == Plan::Kind::Remove && before.steps[i].guard == Plan::Guard::None &&
                                    states[i] == State::Pending);
        if (removals && !copied) told += QStringLiteral("nothing else it was to remove was removed");
    }
    Tidy();
    return finished;
}

QString Carrier::TakenLine(const Plan& plan, int drop, int error, bool undone) {
    const Plan::Step& s = plan.steps[drop];
    const Plan::Step* take = TakeOf(s);
    const QString note = Shown(take ? take->from : s.to);
    // The note's new place, when the plan moves it (a note's rename out of the journal).
    QString to;
    for (const Plan::Step& r : std::as_const(plan.steps))
        if (r.kind == Plan::Kind::Rename && !r.to.startsWith(JournalPrefix()) && r.to.toLower().endsWith(".html"))
            to = Shown(r.to);
    const QString what = to.isEmpty() ? QStringLiteral("deleted") : QStringLiteral("moved to \"%1\"").arg(to);
    const QString why = error == EBUSY    ? QStringLiteral("another program had it open to write it")
                        : error == ESTALE ? QStringLiteral("it was written meanwhile")
                        : error == ENOLCK ? QStringLiteral("whether another program had it open to write it could not be told")
                                          : StepErrorText(error);
    const QString outcome = to.isEmpty() ? QStringLiteral("deleted") : QStringLiteral("moved");
    if (!undone)
        return QStringLiteral("\"%1\" was to be %2, but %3, and not all of it could go back where it was").arg(note, what, why);
    return QStringLiteral("\"%1\" was not %2: %3, so it was %4")
        .arg(note, outcome, why,
             to.isEmpty() ? QStringLiteral("kept as it is now")
                          : QStringLiteral("left where it was as it is now, with its pictures"));
}

int Carrier::Replaced(const Plan::Step& s, const QByteArray& from, const QByteArray& to) {
    // Whether a writer holds it cannot be told: it was read a moment ago
    // as it is, and nothing is left to put in its place.
    const int verdict = UnchangedAndUnheld(from, *s.old);
    if (verdict == 0 || verdict == ENOLCK) return 0;
    // Written meanwhile, or held by a writer: it takes its name back.
    const int error = ExchangeNames(to, from);
    return error == 0 ? verdict : error;
}

const Plan::Step* Carrier::TakeOf(const Plan::Step& drop) const {
    for (const Plan::Step& s : std::as_const(plan_.steps))
        if (s.kind == Plan::Kind::Take && s.to == drop.to) return &s;
    return nullptr;
}

bool Carrier::SameEntry(const std::optional<FileStamp>& now, const std::optional<FileStamp>& id) const {
    if (!now || !id) return false;
    if (plan_.weak) return now->Device == id->Device && now->Inode == id->Inode;
    return now->SameEntry(*id) && now->Folder == id->Folder;
}

bool Carrier::IsOnly(const QByteArray& relative) const {
    for (const QByteArray& only : plan_.only)
        if (relative == only || relative.startsWith(only + '/')) return true;
    return false;
}

bool Carrier::Same(const std::optional<FileStamp>& now, const std::optional<FileStamp>& id) const {
    if (!now || !id) return false;
    if (plan_.weak) return now->Device == id->Device && now->Inode == id->Inode;
    return *now == *id;
}

bool Carrier::Still(const QByteArray& relative, const FileStamp& stamp) const {
    if (!plan_.weak) return ContentUnchangedNative(root_ + relative, stamp).has_value();
    // The version before kept no file's content, only its size and times,
    // which a write can leave as they were: no file of its plans is ever
    // written over or removed; a folder, which holds no content of its
    // own, is still the one it named.
    const auto now = Look(root_ + relative);
    return now && now->Folder && now->Device == stamp.Device && now->Inode == stamp.Inode;
}

std::optional<QByteArray> Carrier::Resolve(const QByteArray& folder, const FileStamp& stamp) {
    if (const auto known = resolved_.constFind(folder); known != resolved_.cend()) return *known;
    std::optional<QByteArray> where;
    if (PlainWay(folder + "/-") && Same(Look(root_ + folder), stamp)) {
        where = folder;
    } else if (const auto found = FindInStore(QFile::decodeName(root_), stamp, true)) {
        where = QFile::encodeName(*found);
    }
    resolved_.insert(folder, where);
    return where;
}

std::optional<QByteArray> Carrier::Map(const QByteArray& relative) {
    if (relative.startsWith(JournalPrefix())) return relative;
    const qsizetype slash = relative.lastIndexOf('/');
    if (slash < 0) return relative;
    const QByteArray folder = relative.left(slash);
    const auto stamp = folderStamps_.constFind(folder);
    if (stamp == folderStamps_.cend()) return relative;
    const auto where = Resolve(folder, *stamp);
    if (!where) return std::nullopt;
    return *where + relative.mid(slash);
}

bool Carrier::OurPlaceholder(const QByteArray& relative) {
    QByteArray named;
    for (const QByteArray& p : std::as_const(plan_.placeholders))
        if (p == relative || Map(p) == relative) named = p;
    if (named.isEmpty()) return false;
    const auto st = LookStat(root_ + relative);
    if (!st) return false;
    const auto placed = plan_.placed.constFind(named);
    return placed != plan_.placed.cend() ? Same(Look(root_ + relative), *placed) && FitsPlaceholder(*st)
                                         : FitsPlaceholder(*st);
}

State Carrier::Classify(const Plan::Step& s) {
    const auto to = Map(s.to);
    if (s.kind == Plan::Kind::Remove) {
        if (!s.id) return State::Done;
        // Its folder nowhere to be found: whatever stands at its name is another.
        if (!to) return LookStat(root_ + s.to) ? State::Other : State::Done;
        if (!PlainWay(*to)) return State::Other;
        if (!LookStat(root_ + *to)) return State::Done;
        return Still(*to, *s.id) ? State::Pending : State::Other;
    }
    const auto from = Map(s.from);
    const bool toPlain = to && PlainWay(*to), fromPlain = from && PlainWay(*from);
    const auto there = toPlain ? Look(root_ + *to) : std::nullopt;
    // Swapped into place, the note it replaced where it came from: what
    // was written into either since is looked at as the step is taken.
    if (s.kind == Plan::Kind::Replace && s.old && !plan_.weak && SameEntry(there, s.id) && fromPlain &&
        SameEntry(Look(root_ + *from), s.old))
        return State::Done;
    if (s.kind == Plan::Kind::Take) {
        // The very entry, whatever was written into it: that is looked at where it goes.
        if (SameEntry(there, s.id)) return State::Done;
        // Removed from there once it held what was read: nothing else of it is left.
        if (!there && plan_.dropped.contains(s.to)) return State::Done;
        if (!fromPlain || !SameEntry(Look(root_ + *from), s.id)) return State::Lost;
        return toPlain && !there ? State::Pending : State::Blocked;
    }
    if (Same(there, s.id)) return State::Done;
    if (!fromPlain || !Same(Look(root_ + *from), s.id)) return State::Lost;
    if (!toPlain) return State::Blocked;
    if (s.kind == Plan::Kind::Replace) {
        const bool unchanged = s.old ? Still(*to, *s.old) : (!there || OurPlaceholder(*to));
        return unchanged ? State::Pending : State::Blocked;
    }
    return !there || OurPlaceholder(*to) ? State::Pending : State::Blocked;
}

bool Carrier::Back(int before) {
    bool all = true;
    for (int i = before - 1; i >= 0; --i) {
        const Plan::Step& s = plan_.steps[i];
        if (s.kind != Plan::Kind::Rename && s.kind != Plan::Kind::Take) continue;
        const auto fromMapped = Map(s.from), toMapped = Map(s.to);
        if (!fromMapped || !toMapped || !PlainWay(*fromMapped) || !PlainWay(*toMapped)) {
            all = false;
            continue;
        }
        const QByteArray from = root_ + *fromMapped, to = root_ + *toMapped;
        // A note taken is the very entry whatever was written into it.
        const auto same = [&](const std::optional<FileStamp>& now) {
            return s.kind == Plan::Kind::Take ? SameEntry(now, s.id) : Same(now, s.id);
        };
        if (!same(Look(to))) continue;  // never taken, or gone on
        if (same(Look(from))) {  // a second name a cut link left
            if (::unlink(to.constData()) != 0) all = false;
            continue;
        }
        ClearPlaceholder(from);
        if (MoveRenameNoReplace(to, from, Notice()) != 0) all = false;
        else movedBack_.append({*toMapped, *fromMapped});
    }
    return all;
}

const PlaceholderNotice* Carrier::Notice() {
    notice_.Before = [this](const QByteArray& path) {
        const QByteArray relative = path.mid(root_.size());
        plan_.placeholders.insert(relative);
        plan_.placed.remove(relative);
        return append_("placeholder " + Field(relative) + '\n');
    };
    notice_.Made = [this](const QByteArray& path, const FileStamp& made) {
        const QByteArray relative = path.mid(root_.size());
        plan_.placed.insert(relative, made);
        append_("placed " + Field(relative) + ' ' + StampText(made) + '\n');
    };
    return &notice_;
}

void Carrier::ClearPlaceholder(const QByteArray& path) {
    const QByteArray relative = path.mid(root_.size());
    if (!PlainWay(relative) || !OurPlaceholder(relative)) return;
    const auto st = LookStat(path);
    if (!st) return;
    if (S_ISDIR(st->st_mode)) ::rmdir(path.constData());
    else ::unlink(path.constData());
}

bool Carrier::PlainWay(const QByteArray& relative) {
    for (qsizetype at = relative.indexOf('/'); at > 0; at = relative.indexOf('/', at + 1)) {
        const QByteArray folder = relative.left(at);
        if (realFolders_.contains(folder)) continue;
        const auto st = LookStat(root_ + folder);
        if (!st) return true;  // nothing there to go through
        if (S_ISLNK(st->st_mode)) return false;
        if (S_ISDIR(st->st_mode)) realFolders_.insert(folder);
    }
    return true;
}

int Carrier::Take(const Plan::Step& s) {
    const auto toMapped = Map(s.to);
    const auto fromMapped = s.kind == Plan::Kind::Remove ? toMapped : Map(s.from);
    if (!toMapped || !fromMapped) return s.kind == Plan::Kind::Remove && !s.Required() ? 0 : ESTALE;
    if (!PlainWay(*toMapped) || (s.kind != Plan::Kind::Remove && !PlainWay(*fromMapped))) return ELOOP;
    const QByteArray to = root_ + *toMapped;
    switch (s.kind) {
    case Plan::Kind::Rename: {
        const QByteArray from = root_ + *fromMapped;
        const auto there = Look(to);
        if (Same(there, s.id)) {
            // A link and its unlink cut short: the old name goes as well.
            if (Same(Look(from), s.id) && !there->Folder) ::unlink(from.constData());
            return 0;
        }
        if (!Same(Look(from), s.id)) return ESTALE;
        ClearPlaceholder(to);
        const int error = MoveRenameNoReplace(from, to, Notice());
        if (error == 0) synced_.insert(FolderOf(to)), synced_.insert(FolderOf(from));
        return error;
    }
    case Plan::Kind::Replace: {
        const QByteArray from = root_ + *fromMapped;
        const auto there = Look(to);
        // In place already: the note it replaced may stand where it came
        // from, not looked at yet (cut short in between; the new one may
        // have been written since by a writer that opened it by its name).
        if (s.old && !plan_.weak && SameEntry(there, s.id) && SameEntry(Look(from), s.old)) return Replaced(s, from, to);
        if (Same(there, s.id)) return 0;
        if (!Same(Look(from), s.id)) return ESTALE;
        if (!s.old) {
            if (there) return ESTALE;
            const int error = MoveRenameNoReplace(from, to, Notice());
            if (error == 0) synced_.insert(FolderOf(to));
            return error;
        }
        // The two swap names in one step: the note's name never stands
        // empty, a writer that opens it by its name from then on finds the
        // new one, and the old is looked at where none finds it.
        // (The version before kept no content of it: never written over.)
        if (plan_.weak || !there || !SameEntry(there, s.old)) return ESTALE;
        // Only a file takes a file's place: what stands there otherwise (a
        // folder) is never swapped away, and the rename below refuses it.
        const auto st = LookStat(to);
        const bool files = st && S_ISREG(st->st_mode) && !there->Folder;
        if (const int error = files ? ExchangeNames(from, to) : EINVAL; error == 0) {
            synced_.insert(FolderOf(to)), synced_.insert(FolderOf(from));
            return Replaced(s, from, to);
        } else if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) {
            return error;
        }
        // Where names cannot be swapped (a network file system), the new
        // one is renamed over the old as it was read a moment ago.
        if (!Still(*toMapped, *s.old)) return ESTALE;
        if (::rename(from.constData(), to.constData()) != 0) return errno;
        synced_.insert(FolderOf(to));
        return 0;
    }
    case Plan::Kind::Take: {
        const QByteArray from = root_ + *fromMapped;
        const auto there = Look(to);
        if (SameEntry(there, s.id)) {
            if (SameEntry(Look(from), s.id) && !there->Folder) ::unlink(from.constData());
            return 0;
        }
        if (!there && plan_.dropped.contains(s.to)) return 0;  // taken and removed as planned
        if (!SameEntry(Look(from), s.id)) return ESTALE;
        const int error = MoveRenameNoReplace(from, to, Notice());
        if (error == 0) synced_.insert(FolderOf(to)), synced_.insert(FolderOf(from));
        return error;
    }
    case Plan::Kind::Remove: {
        if (!s.id) return 0;
        // Gone already; or another entry stands there (put back since,
        // or changed): never removed, and a required removal fails.
        const auto st = LookStat(to);
        if (!st) return 0;
        if (s.guard != Plan::Guard::None) {
            // A note taken out of the store: removed only while it holds what
            // was read and no one holds it open to write it, else (a change
            // or a writer) the plan is undone and it goes back.
            const int verdict = UnchangedAndUnheld(to, *s.id);
            if (verdict != 0 && (verdict != ENOLCK || s.guard == Plan::Guard::Sure)) return verdict;
            // Named first: found nowhere afterwards, it went as planned.
            if (!plan_.dropped.contains(s.to)) {
                if (!append_("dropped " + Field(s.to) + '\n')) return errno == 0 ? EIO : errno;
                plan_.dropped.insert(s.to);
            }
        } else if (!Still(*toMapped, *s.id)) {
            return s.Required() ? ESTALE : 0;
        }
        const int done = S_ISDIR(st->st_mode) ? ::rmdir(to.constData()) : ::unlink(to.constData());
        if (done != 0) return errno;
        synced_.insert(FolderOf(to));
        return 0;
    }
    }
    return EINVAL;
}

void Carrier::Tidy() {
    for (const QByteArray& named : QList<QByteArray>(plan_.placeholders.cbegin(), plan_.placeholders.cend())) {
        const std::optional<QByteArray> relative = Map(named);
        if (!relative) continue;
        bool filled = false;
        const auto there = Look(root_ + *relative);
        for (const Plan::Step& s : std::as_const(plan_.steps))
            filled = filled || (s.kind != Plan::Kind::Remove && Same(there, s.id));
        if (!filled) ClearPlaceholder(root_ + *relative);
    }
    for (const QByteArray& folder : std::as_const(synced_)) {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    synced_.clear();
}

// Removes the staging folder name of the journal, when it is a real folder
// of this user's.
void RemoveStaging(int journalFd, const QByteArray& journal, const QByteArray& name) {
    struct stat st {};
    if (::fstatat(journalFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    DeleteDir(QFile::decodeName(journal + '/' + name));
}

// The record name in the journal, its process gone: its plan finished, or
// undone when it was being undone or can no longer be finished, and what
// only its staging folder holds placed by a plan of its own; then its
// staging folder and the record go, unless what only they hold could be
// placed nowhere. What could not be put right is told once for each plan.
void Recover(const QByteArray& root, int journalFd, const QByteArray& name) {
    int fd = ::openat(journalFd, name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return;  // its operation still runs
    // What recovery writes into the record (its salvage's plan, "told")
    // never reaches another store's record of the same file (a copy made
    // with "cp -al"): the record is made this journal's alone first.
    if (st.st_nlink > 1) {
        fd = closer.fd = JournalFileAlone(journalFd, name.constData(), std::exchange(closer.fd, -1));
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return;
    }
    const std::optional<QByteArray> text = ReadOpenedFile(OpenRegularAt(journalFd, name), kMaxRecordBytes);
    if (!text) return;
    const QByteArray stagingName = name + QByteArray(kStagingSuffix.data(), kStagingSuffix.size());
    // Cut short before its first line was written whole (an earlier version
    // made its staging folder first): nothing was begun, and it names
    // nothing else. Its staging folder goes with it.
    if (CutBeforeItsFirstLine(*text)) {
        RemoveStaging(journalFd, root + kJournalName, stagingName);
        ::unlinkat(journalFd, name.constData(), 0);
        return;
    }
    RecordText record = ParseRecord(*text);
    if (!record.Understood) return;  // not a record this program can read: left as it is
    // Its staging folder, also when a kill cut the line naming it.
    const bool staged = record.Stage == stagingName || record.Stage.isEmpty();
    if (std::optional<Plan>& plan = record.Last) {
        ::lseek(fd, 0, SEEK_END);
        // Made in another journal: this store is a copy of the one it was
        // made in (a backup restored, a move to another disk), where every
        // entry is another.
        const std::optional<FileStamp> journal = StampOfOpen(journalFd);
        const bool copied = record.Journal && journal && !journal->SameEntry(*record.Journal);
        auto append = [fd](const QByteArray& line) { return AppendToJournalFile(fd, line); };
        Carrier carrier(root, *plan, append, copied);
        QStringList told;
        const bool finished = carrier.Recover(told);
        // What it found to tell the first time, kept before any notice is:
        // a later opening finds the plan put right already.
        if (plan->said) told = *plan->said;
        else if (append("said " + told.join(u'\n').toUtf8().toPercentEncoding() + '\n')) plan->said = told;
        const QStringList story = plan->salvage ? plan->salvage->story + told : told;
        const Placing placing =
            staged ? Salvage(carrier, JournalPrefix() + stagingName + '/', record.Plans + 1, story) : Placing();
        // Each notice is keyed by the record (its name and its first plan,
        // as any copy of it holds them) and the plan it tells of.
        const QByteArray key = NoticeKey(name, *text);
        // A notice that cannot be kept (the disk full) keeps the record,
        // so the next opening tells it: what recovery did is never untold.
        if (!placing.Needed) {
            QStringList lines = story;
            if (plan->salvage && finished) lines += PlacingLine(carrier);
            if (!lines.isEmpty() && !plan->told) {
                if (!AddNotice(journalFd, NoticeText(copied, lines), key + QByteArray::number(record.Plans))) return;
                AppendToJournalFile(fd, "told\n");
            }
        } else if (placing.Placed) {
            if (!AddNotice(journalFd, NoticeText(copied, placing.Lines), key + QByteArray::number(record.Plans + 1))) return;
            AppendToJournalFile(fd, "told\n");
        } else {
            // Nowhere to go: all of it stays in the staging folder, and the
            // user is told once where, whatever the next tries find.
            if (!record.Kept &&
                AddNotice(journalFd, NoticeText(copied, placing.Story + QStringList{KeptLine(placing)}), key + "kept"))
                AppendToJournalFile(fd, "kept\n");
            return;
        }
    }
    if (staged) RemoveStaging(journalFd, root + kJournalName, stagingName);
    ::unlinkat(journalFd, name.constData(), 0);
}

// Every record of the journal whose process is gone, finished or undone.
void RecoverAll(const QByteArray& root, int journalFd) {
    // Listed through a descriptor of its own, from its start.
    const int own = ::openat(journalFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return;
    DIR* d = ::fdopendir(own);
    if (!d) {
        ::close(own);
        return;
    }
    QList<QByteArray> records;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (RecordName(name)) records.append(name);
    }
    ::closedir(d);
    for (const QByteArray& name : std::as_const(records)) Recover(root, journalFd, name);
}

}  // namespace journal

// ---------------------------------------------------------------- the lock

StoreLock::StoreLock(const QString& root, Recovery recovery) {
    try {
        const int journal = OpenJournal(root, true, &why_);
        if (journal < 0) return;
        const OwnedFd closer(journal);
        struct stat st {};
        if (::fstat(journal, &st) != 0) {
            why_ = FileErrorText(errno);
            return;
        }
        device_ = st.st_dev;
        inode_ = st.st_ino;
        int& depth = heldLocks[{device_, inode_}];
        if (depth > 0) {
            ++depth;
            held_ = true;
            return;
        }
        fd_ = ::openat(journal, "lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0 || !LockWait(fd_)) {
            why_ = FileErrorText(errno);
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            heldLocks.remove({device_, inode_});
            return;
        }
        depth = 1;
        held_ = true;
        if (recovery == Recovery::Run) RecoverAll(QFile::encodeName(PathWithSlash(root)), journal);
    } catch (...) {
        LogError(QStringLiteral("ReportUtils.StoreLock"));
    }
}

StoreLock::~StoreLock() {
    if (!held_) return;
    const QPair<quint64, quint64> key{device_, inode_};
    if (--heldLocks[key] <= 0) heldLocks.remove(key);
    if (fd_ >= 0) ::close(fd_);  // the lock goes with its descriptor
}

bool OpenStore(const QString& root, QString* why) {
    if (root.isEmpty() || !IsDirectory(root)) return true;
    const StoreLock lock(root);
    if (!lock.Held() && why) *why = lock.Why();
    return lock.Held();
}

QStringList TakeStoreNotices(const QString& root) {
    QStringList notices;
    if (root.isEmpty() || !IsDirectory(root)) return notices;
    const StoreLock lock(root);
    if (!lock.Held()) return notices;
    const int journal = OpenJournal(root, false, nullptr);
    if (journal < 0) return notices;
    const OwnedFd closer(journal);
    // Read whole before it goes: a notice is never lost, however many came before it.
    const std::optional<QByteArray> text = ReadOpenedFile(OpenRegularAt(journal, kNoticesName));
    if (!text) return notices;
    ::unlinkat(journal, kNoticesName, 0);
    for (const QString& notice : NoticesIn(*text)) notices += ScreenSized(notice);
    return notices;
}

// ---------------------------------------------------------------- the journal's files

off_t WholeEntriesEnd(int fd, char end, off_t size) {
    off_t at = size;
    char piece[4096];
    while (at > 0) {
        const off_t from = std::max<off_t>(0, at - off_t(sizeof piece));
        if (::pread(fd, piece, size_t(at - from), from) != at - from) return -1;
        for (; at > from; --at)
            if (piece[at - from - 1] == end) return at;
    }
    return 0;
}

bool AppendToJournalFile(int fd, const QByteArray& text, char end) {
    // An entry written in part would join the next one: what did not reach
    // the disk whole is taken back, and one a kill left cut is dropped.
    // Never whole, it was never acted on; ended, it would read as an entry
    // of its own: a line no reader knows (which leaves a whole record
    // unread, its operation never put right), or a notice cut short whose
    // key keeps the whole one from being kept.
    off_t before = ::lseek(fd, 0, SEEK_END);
    if (before < 0) return false;
    if (const off_t whole = WholeEntriesEnd(fd, end, before); whole < before) {
        if (whole < 0 || ::ftruncate(fd, whole) != 0 || ::lseek(fd, whole, SEEK_SET) != whole) return false;
        before = whole;
    }
    if (WriteAll(fd, text) && ::fsync(fd) == 0) return true;
    const int error = errno;
    if (before >= 0 && ::ftruncate(fd, before) == 0) ::fsync(fd);
    errno = error;
    return false;
}

int NewJournalFile(int journalFd, const char* name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(journalFd, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
        struct stat st {};
        if (::fstatat(journalFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_nlink != 1) {
            errno = EEXIST;
            return -1;
        }
        if (::unlinkat(journalFd, name, 0) != 0 && errno != ENOENT) return -1;
    }
    errno = EEXIST;
    return -1;
}

int JournalFileAlone(int journalFd, const char* name, int fd, int flags) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (st.st_nlink <= 1) return fd;
    const OwnedFd shared(fd);
    const QByteArray temp = QByteArray(".alone-") + name;
    const int own = NewJournalFile(journalFd, temp.constData());
    if (own < 0) return -1;
    int error = CopyContent(fd, own);
    if (error == 0 && ::fsync(own) != 0) error = errno;
    if (error == 0 && ::renameat(journalFd, temp.constData(), journalFd, name) != 0) error = errno;
    if (error != 0) {
        ::unlinkat(journalFd, temp.constData(), 0);
        ::close(own);
        errno = error;
        return -1;
    }
    ::fsync(journalFd);
    if (flags != 0) ::fcntl(own, F_SETFL, ::fcntl(own, F_GETFL) | flags);
    return own;
}

int OpenJournalFileAlone(int journalFd, const char* name, bool create, int flags) {
    const int fd = ::openat(journalFd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return JournalFileAlone(journalFd, name, fd, flags);
}

// ---------------------------------------------------------------- operations

QString ForeignJournalText(const QString& kind) {
    return QStringLiteral("a %2 \"%1\" that this program did not make is in the way at the top of the notes store, "
                          "where the program keeps the records of its changes, so it changes nothing in the store. Rename "
                          "that %2 in a file manager (this program cannot rename it)")
               .arg(QLatin1StringView(kJournalName), kind) +
           (kind == QLatin1StringView("folder") ? QStringLiteral("; its notes then show as any others") : QString());
}

QString StepErrorText(int error) {
    if (error == EEXIST || error == ENOTEMPTY) return QStringLiteral("the name is taken");
    if (error == ESTALE) return QStringLiteral("it was changed meanwhile");
    if (error == EBUSY) return QStringLiteral("another program has it open to write it");
    if (error == ENOLCK) return QStringLiteral("whether another program has it open to write it cannot be told");
    return FileErrorText(error);
}

StoreOperation::StoreOperation() : plan_(std::make_unique<Plan>()) {}

StoreOperation::~StoreOperation() { Finish(); }

bool StoreOperation::Append(const QByteArray& text) { return fd_ >= 0 && AppendToJournalFile(fd_, text); }

bool StoreOperation::Begin(const QString& root, QString* why) {
    if (IsOpen()) return true;
    root_ = PathWithSlash(root);
    // Made under the lock: recovery, which runs under it too, never finds a
    // record that is not locked yet. What was cut short is put right when
    // the operation takes the lock for its plan, not twice.
    const StoreLock lock(root_, StoreLock::Recovery::Skip);
    if (!lock.Held()) {
        if (why) *why = lock.Why();
        return false;
    }
    journalFd_ = OpenJournal(root_, false, why);
    if (journalFd_ < 0) return false;
    QByteArray path = QFile::encodeName(root_) + kJournalName + '/' + kRecordPrefix.toByteArray() + "XXXXXX";
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) {
        if (why) *why = FileErrorText(errno);
        ::close(std::exchange(journalFd_, -1));
        return false;
    }
    ::flock(fd_, LOCK_EX);
    recordName_ = path.mid(path.lastIndexOf('/') + 1);
    // The staging folder is named before it can be made; the journal is
    // named, so that recovery in a copy of the store knows it for one.
    const std::optional<FileStamp> journal = StampOfOpen(journalFd_);
    if (!Append(kRecordHeader.toByteArray() + "stage " + recordName_ + kStagingSuffix.toByteArray() + '\n' +
                (journal ? "journal " + StampText(*journal) + '\n' : QByteArray())) ||
        ::fsync(journalFd_) != 0) {
        if (why) *why = FileErrorText(errno == 0 ? EIO : errno);
        Finish();
        return false;
    }
    return true;
}

QString StoreOperation::Staging(QString* why) {
    if (!IsOpen()) {
        if (why) *why = FileErrorText(EBADF);
        return {};
    }
    const QByteArray name = recordName_ + kStagingSuffix.toByteArray();
    if (!staged_) {
        if (::mkdirat(journalFd_, name.constData(), 0700) != 0 && errno != EEXIST) {
            if (why) *why = FileErrorText(errno);
            return {};
        }
        staged_ = true;
    }
    return root_ + QString::fromLatin1(kJournalName) + u'/' + QString::fromLatin1(name) + u'/';
}

QString StoreOperation::StageNote(const QByteArray& text, unsigned mode, QString* why) {
    const QString staging = Staging(why);
    if (staging.isEmpty()) return {};
    const QString file = staging + QStringLiteral("note");
    ::unlink(QFile::encodeName(file).constData());
    if (const int error = WriteNewFile(file, text, mode); error != 0) {
        if (why) *why = FileErrorText(error);
        return {};
    }
    return file;
}


void StoreOperation::Rename(const QString& from, const QString& to) {
    Plan::Step s;
    s.from = RelativeTo(root_, PathRemoveSlashes(from));
    s.to = RelativeTo(root_, PathRemoveSlashes(to));
    s.id = Moved(StampOf(PathRemoveSlashes(from)));
    NoteFolders(root_, *plan_, s);
    plan_->steps.append(s);
}

void StoreOperation::Replace(const QString& from, const QString& to, bool optional) {
    Replace(from, to, ContentStampOf(to), optional);
}

void StoreOperation::Replace(const QString& from, const QString& to, const std::optional<FileStamp>& expected, bool optional) {
    Plan::Step s;
    s.kind = Plan::Kind::Replace;
    s.flag = optional;
    s.from = RelativeTo(root_, from);
    s.to = RelativeTo(root_, to);
    s.id = Moved(StampOf(from));
    s.old = expected;
    NoteFolders(root_, *plan_, s);
    plan_->steps.append(s);
}

void StoreOperation::Remove(const QString& path, bool required) {
    Plan::Step s;
    s.kind = Plan::Kind::Remove;
    s.flag = required;
    s.to = RelativeTo(root_, PathRemoveSlashes(path));
    // With its content: what a step removes is never one changed since.
    s.id = ContentStampOf(PathRemoveSlashes(path));
    NoteFolders(root_, *plan_, s);
    plan_->steps.append(s);
}

void StoreOperation::Remove(const QString& path, const FileStamp& stamp, bool required) {
    Plan::Step s;
    s.kind = Plan::Kind::Remove;
    s.flag = required;
    s.to = RelativeTo(root_, PathRemoveSlashes(path));
    s.id = stamp;
    NoteFolders(root_, *plan_, s);
    plan_->steps.append(s);
}

bool StoreOperation::TakeAndRemove(const QString& path, const FileStamp& stamp, bool sure, QString* why) {
    const QString staging = Staging(why);
    if (staging.isEmpty()) return false;
    int taken = 0;
    for (const Plan::Step& s : std::as_const(plan_->steps)) taken += s.kind == Plan::Kind::Take;
    const QString away = staging + QStringLiteral("taken-") + QString::number(taken);
    Plan::Step take;
    take.kind = Plan::Kind::Take;
    take.from = RelativeTo(root_, PathRemoveSlashes(path));
    take.to = RelativeTo(root_, away);
    take.id = Moved(StampOf(PathRemoveSlashes(path)));
    NoteFolders(root_, *plan_, take);
    plan_->steps.append(take);
    Plan::Step drop;
    drop.kind = Plan::Kind::Remove;
    drop.flag = true;
    drop.guard = sure ? Plan::Guard::Sure : Plan::Guard::Writers;
    drop.to = take.to;
    drop.id = stamp;
    plan_->steps.append(drop);
    // Should it be neither removed nor put back, it is placed where the user sees it.
    OnlyCopy(away);
    return true;
}

void StoreOperation::Keeps(const QString& path) { plan_->kept = RelativeTo(root_, PathRemoveSlashes(path)); }

void StoreOperation::OnlyCopy(const QString& path) {
    const QByteArray relative = RelativeTo(root_, PathRemoveSlashes(path));
    if (PlainRelative(relative)) plan_->only.insert(relative);
}

int StoreOperation::StepCount() const { return int(plan_->steps.size()); }

StoreOperation::Result StoreOperation::Commit() {
    Result r;
    Plan plan = std::move(*plan_);
    *plan_ = Plan();
    if (plan.steps.isEmpty()) {
        r.Done = true;
        return r;
    }
    // Every step names a plain path inside the store, and what it acts on.
    for (int i = 0; i < plan.steps.size(); ++i) {
        const Plan::Step& s = plan.steps[i];
        const bool named = PlainRelative(s.to) && (s.kind == Plan::Kind::Remove || PlainRelative(s.from));
        if (!named || (!s.id && s.kind != Plan::Kind::Remove)) {
            r.FailedStep = i;
            r.Error = named ? ENOENT : EINVAL;
            return r;
        }
    }
    if (!Append(PlanText(plan))) {
        r.FailedStep = 0;
        r.Error = errno == 0 ? EIO : errno;
        // A plan cut short on its way to the disk is no plan: it is undone,
        // though none of it was taken.
        Append("undo\n");
        return r;
    }
    Carrier carrier(QFile::encodeName(root_), plan, [this](const QByteArray& line) { return Append(line); });
    r = carrier.Forward();
    // Settled before the store lock is let go: once others have changed the
    // store, a kill before Finish must not have recovery take the plan up again.
    if (r.Done || r.Undone) Append("done\n");
    return r;
}

void StoreOperation::Finish() {
    if (fd_ < 0) return;
    if (staged_) RemoveStaging(journalFd_, QFile::encodeName(root_) + kJournalName, recordName_ + kStagingSuffix.toByteArray());
    ::unlinkat(journalFd_, recordName_.constData(), 0);
    Keep();
}

void StoreOperation::Keep() {
    if (fd_ >= 0) ::close(fd_);
    if (journalFd_ >= 0) ::close(journalFd_);
    fd_ = journalFd_ = -1;
    staged_ = false;
}

}  // namespace jotband
