#include "notesband/store/StoreJournal.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

namespace {

constexpr QByteArrayView kRecordHeader = "jotband record 2\n";
constexpr QByteArrayView kRecordPrefix = "op-";
constexpr QByteArrayView kStagingSuffix = ".d";
// The most of a record that is read back: a delete names each picture.
constexpr qsizetype kMaxRecordBytes = qsizetype(64) << 20;

// The journal folders this thread holds the store lock of, by identity,
// with how deep: a lock taken again inside a locked phase is the same lock.
thread_local QHash<QPair<quint64, quint64>, int> heldLocks;

QString WithSlash(const QString& s) { return s.endsWith(u'/') ? s : s + u'/'; }

bool LockWait(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return false;
    return true;
}

// The journal folder of the store at root, opened (made first when make is
// set): a real folder of this user's, closed to others. -1 with why.
int OpenJournal(const QString& root, bool make, QString* why) {
    const QByteArray dir = QFile::encodeName(WithSlash(root));
    const QByteArray path = dir + kJournalName;
    int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && make) {
        if (!QDir().mkpath(QFile::decodeName(dir)) || (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)) {
            if (why) *why = FileErrorText(errno);
            return -1;
        }
        fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        if (why) *why = errno == ELOOP || errno == ENOTDIR ? QStringLiteral("its journal \"%1\" is not a folder").arg(kJournalName)
                                                           : FileErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        if (why) *why = QStringLiteral("its journal \"%1\" belongs to another user").arg(kJournalName);
        ::close(fd);
        return -1;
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

std::optional<struct stat> Look(const QByteArray& path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return std::nullopt;
    return st;
}

bool Is(const std::optional<struct stat>& st, quint64 device, quint64 inode) {
    return st && quint64(st->st_dev) == device && quint64(st->st_ino) == inode;
}

// A placeholder the fallback rename made and never filled: empty, of this
// user's, without any permission bits.
bool FitsPlaceholder(const struct stat& st) {
    if ((st.st_mode & 07777) != 0 || st.st_uid != ::geteuid()) return false;
    return S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_size == 0);
}

}  // namespace

// ---------------------------------------------------------------- the plan

struct StoreOperation::Plan {
    enum class Kind { Rename, Replace, Remove };
    struct Step {
        Kind kind = Kind::Rename;
        QByteArray from, to;  // relative; Remove: to alone
        quint64 device = 0, inode = 0;  // what is renamed, takes to's place or is removed
        std::optional<FileStamp> old;   // Replace: to as it was (none: free)
        bool flag = false;  // Replace: optional; Remove: required
    };
    QList<Step> steps;
    // Placeholders named, and those made with their identity.
    QSet<QByteArray> placeholders;
    QHash<QByteArray, QPair<quint64, quint64>> placed;
    bool undo = false;
};

namespace {

using Plan = StoreOperation::Plan;

QByteArray StepText(const Plan::Step& s) {
    const QByteArray id = QByteArray::number(s.device) + ' ' + QByteArray::number(s.inode);
    switch (s.kind) {
    case Plan::Kind::Rename: return "rename " + Field(s.from) + ' ' + Field(s.to) + ' ' + id + '\n';
    case Plan::Kind::Replace: {
        QByteArray old = "-";
        if (s.old)
            old = QByteArray::number(s.old->Device) + ' ' + QByteArray::number(s.old->Inode) + ' ' +
                  QByteArray::number(s.old->Size) + ' ' + QByteArray::number(s.old->ModifiedNs);
        return (s.flag ? "update " : "replace ") + Field(s.from) + ' ' + Field(s.to) + ' ' + id + ' ' + old + '\n';
    }
    case Plan::Kind::Remove: return (s.flag ? "remove! " : "remove ") + Field(s.to) + ' ' + id + '\n';
    }
    return {};
}

// What a record holds: whether it is one this program wrote and reads
// whole, and its last plan that was written whole (ended by "end") and not
// settled since ("done"), with the placeholders named after it and whether
// it was being undone.
struct RecordText {
    bool Understood = false;
    std::optional<Plan> Last;
};

RecordText ParseRecord(const QByteArray& text) {
    RecordText r;
    if (!text.startsWith(kRecordHeader)) return r;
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
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> w = line.split(' ');
        bool ok = true;
        if (line == "commit") {
            open = Plan();
        } else if (line == "end" && open) {
            r.Last = std::move(*open);
            open.reset();
        } else if (line == "undo") {
            // A plan that never reached the disk whole was not begun.
            if (open) open.reset();
            else if (r.Last) r.Last->undo = true;
        } else if (line == "done" && !open) {
            // Carried out or undone whole, under the lock: others may have
            // changed the store since, so it is never carried out again.
            r.Last.reset();
        } else if (open && w[0] == "rename" && w.size() == 5) {
            Plan::Step s;
            s.from = Unfield(w[1]);
            s.to = Unfield(w[2]);
            s.device = number(w[3], ok);
            s.inode = number(w[4], ok);
            if (!ok || !PlainRelative(s.from) || !PlainRelative(s.to)) return r;
            open->steps.append(s);
        } else if (open && (w[0] == "replace" || w[0] == "update") && (w.size() == 6 || w.size() == 9)) {
            Plan::Step s;
            s.kind = Plan::Kind::Replace;
            s.flag = w[0] == "update";
            s.from = Unfield(w[1]);
            s.to = Unfield(w[2]);
            s.device = number(w[3], ok);
            s.inode = number(w[4], ok);
            if (w.size() == 9)
                s.old = FileStamp{number(w[5], ok), number(w[6], ok), qint64(number(w[7], ok)), qint64(number(w[8], ok))};
            else ok = ok && w[5] == "-";
            if (!ok || !PlainRelative(s.from) || !PlainRelative(s.to)) return r;
            open->steps.append(s);
        } else if (open && (w[0] == "remove" || w[0] == "remove!") && w.size() == 4) {
            Plan::Step s;
            s.kind = Plan::Kind::Remove;
            s.flag = w[0] == "remove!";
            s.to = Unfield(w[1]);
            s.device = number(w[2], ok);
            s.inode = number(w[3], ok);
            if (!ok || !PlainRelative(s.to)) return r;
            open->steps.append(s);
        } else if (r.Last && !open && w[0] == "placeholder" && w.size() == 2) {
            const QByteArray p = Unfield(w[1]);
            if (!PlainRelative(p)) return r;
            r.Last->placeholders.insert(p);
        } else if (r.Last && !open && w[0] == "placed" && w.size() == 4) {
            const QByteArray p = Unfield(w[1]);
            const quint64 device = number(w[2], ok), inode = number(w[3], ok);
            if (!ok || !PlainRelative(p)) return r;
            r.Last->placed.insert(p, {device, inode});
        } else if (!(w[0] == "stage" && w.size() == 2 && !open && !r.Last)) {
            // Written by a later version, or damaged: not ours to carry out.
            return r;
        }
    }
    r.Understood = true;
    return r;
}

// Carries a plan out at root (ending in "/"), or undoes it; shared by the
// operation itself and by recovery, so both read the disk alike: a step
// whose result stands (its entry is where it goes) counts as taken.
class Carrier {
public:
    Carrier(const QByteArray& root, Plan& plan, std::function<bool(const QByteArray&)> append)
        : root_(root), plan_(plan), append_(std::move(append)) {}

    StoreOperation::Result Forward() {
        StoreOperation::Result r;
        for (int i = 0; i < plan_.steps.size(); ++i) {
            const Plan::Step& s = plan_.steps[i];
            const int error = Take(s);
            if (error == 0) continue;
            const bool required = s.kind == Plan::Kind::Rename || (s.kind == Plan::Kind::Replace && !s.flag) ||
                                  (s.kind == Plan::Kind::Remove && s.flag);
            if (!required) {
                r.Skipped.append({i, error});
                continue;
            }
            r.FailedStep = i;
            r.Error = error;
            // Undone from here on, should the undoing be cut short too.
            if (!plan_.undo) {
                plan_.undo = true;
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

    // Undoes a plan that was being undone when its process was killed.
    void Undo() {
        Back(int(plan_.steps.size()));
        Tidy();
    }

private:
    // Undoes the renames before step `before`, the last first; whether all
    // were undone.
    bool Back(int before) {
        bool all = true;
        for (int i = before - 1; i >= 0; --i) {
            const Plan::Step& s = plan_.steps[i];
            if (s.kind != Plan::Kind::Rename) continue;
            if (!PlainWay(s.from) || !PlainWay(s.to)) {
                all = false;
                continue;
            }
            const QByteArray from = root_ + s.from, to = root_ + s.to;
            if (!Is(Look(to), s.device, s.inode)) continue;  // never taken, or gone on
            if (Is(Look(from), s.device, s.inode)) {  // a second name a cut link left
                if (::unlink(to.constData()) != 0) all = false;
                continue;
            }
            ClearPlaceholder(from);
            if (MoveRenameNoReplace(to, from, Notice()) != 0) all = false;
        }
        return all;
    }

    // Told of each placeholder the fallback rename makes, before and after.
    const PlaceholderNotice* Notice() {
        notice_.Before = [this](const QByteArray& path) {
            const QByteArray relative = path.mid(root_.size());
            plan_.placeholders.insert(relative);
            return append_("placeholder " + Field(relative) + '\n');
        };
        notice_.Made = [this](const QByteArray& path, const FileStamp& made) {
            const QByteArray relative = path.mid(root_.size());
            plan_.placed.insert(relative, {made.Device, made.Inode});
            append_("placed " + Field(relative) + ' ' + QByteArray::number(made.Device) + ' ' +
                    QByteArray::number(made.Inode) + '\n');
        };
        return &notice_;
    }

    // A placeholder the record names at path, left by a cut rename, goes:
    // by its identity when it was recorded, else when it fits what the
    // fallback rename makes.
    void ClearPlaceholder(const QByteArray& path) {
        const QByteArray relative = path.mid(root_.size());
        if (!plan_.placeholders.contains(relative) || !PlainWay(relative)) return;
        const auto st = Look(path);
        if (!st) return;
        const auto placed = plan_.placed.constFind(relative);
        const bool ours = placed != plan_.placed.cend() ? Is(st, placed->first, placed->second) && FitsPlaceholder(*st)
                                                        : FitsPlaceholder(*st);
        if (!ours) return;
        if (S_ISDIR(st->st_mode)) ::rmdir(path.constData());
        else ::unlink(path.constData());
    }

    // Whether no folder on the way from the root to the entry at relative
    // is a symbolic link: nothing is ever renamed or removed through one,
    // so never outside the store, whatever became of its folders. Folders
    // found real are remembered, so a plan of many steps looks once.
    bool PlainWay(const QByteArray& relative) {
        for (qsizetype at = relative.indexOf('/'); at > 0; at = relative.indexOf('/', at + 1)) {
            const QByteArray folder = relative.left(at);
            if (realFolders_.contains(folder)) continue;
            const auto st = Look(root_ + folder);
            if (!st) return true;  // nothing there to go through
            if (S_ISLNK(st->st_mode)) return false;
            if (S_ISDIR(st->st_mode)) realFolders_.insert(folder);
        }
        return true;
    }

    // 0 when the step stands taken, else the errno of why it cannot be.
    int Take(const Plan::Step& s) {
        if (!PlainWay(s.to) || (s.kind != Plan::Kind::Remove && !PlainWay(s.from))) return ELOOP;
        const QByteArray to = root_ + s.to;
        switch (s.kind) {
        case Plan::Kind::Rename: {
            const QByteArray from = root_ + s.from;
            const auto there = Look(to);
            if (Is(there, s.device, s.inode)) {
                // A link and its unlink cut short: the old name goes as well.
                if (Is(Look(from), s.device, s.inode) && !S_ISDIR(there->st_mode)) ::unlink(from.constData());
                return 0;
            }
            if (!Is(Look(from), s.device, s.inode)) return ESTALE;
            ClearPlaceholder(to);
            const int error = MoveRenameNoReplace(from, to, Notice());
            if (error == 0) synced_.insert(FolderOf(to)), synced_.insert(FolderOf(from));
            return error;
        }
        case Plan::Kind::Replace: {
            const QByteArray from = root_ + s.from;
            const auto there = Look(to);
            if (Is(there, s.device, s.inode)) return 0;
            if (!Is(Look(from), s.device, s.inode)) return ESTALE;
            const bool unchanged = s.old ? there && StampFrom(*there) == *s.old : !there;
            if (!unchanged) return ESTALE;
            const int error = s.old ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                                    : MoveRenameNoReplace(from, to, Notice());
            if (error == 0) synced_.insert(FolderOf(to));
            return error;
        }
        case Plan::Kind::Remove: {
            const auto there = Look(to);
            if (!Is(there, s.device, s.inode)) return 0;
            const int done = S_ISDIR(there->st_mode) ? ::rmdir(to.constData()) : ::unlink(to.constData());
            if (done != 0) return errno;
            synced_.insert(FolderOf(to));
            return 0;
        }
        }
        return EINVAL;
    }

    // Placeholders left where no rename filled them go; the folders whose
    // names changed reach the disk.
    void Tidy() {
        for (const QByteArray& relative : std::as_const(plan_.placeholders)) {
            bool filled = false;
            for (const Plan::Step& s : std::as_const(plan_.steps))
                if (s.to == relative || s.from == relative)
                    filled = filled || Is(Look(root_ + relative), s.device, s.inode);
            if (!filled) ClearPlaceholder(root_ + relative);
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

    QByteArray root_;
    Plan& plan_;
    std::function<bool(const QByteArray&)> append_;
    PlaceholderNotice notice_;
    QSet<QByteArray> synced_;
    QSet<QByteArray> realFolders_;
};

// Writes text at the end of the record open at fd and flushes it.
bool AppendTo(int fd, const QByteArray& text) {
    if (!WriteAll(fd, text)) return false;
    return ::fsync(fd) == 0;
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
// undone when it was being undone; then its staging folder and the record go.
void Recover(const QByteArray& root, int journalFd, const QByteArray& name) {
    const int fd = ::openat(journalFd, name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    const OwnedFd closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return;  // its operation still runs
    const std::optional<QByteArray> text = ReadFileNoFollow(QFile::decodeName(root + kJournalName + '/' + name), kMaxRecordBytes);
    if (!text) return;
    RecordText record = ParseRecord(*text);
    // Cut short before its first line was written whole: nothing was begun.
    const bool unbegun = kRecordHeader.startsWith(QByteArrayView(*text));
    if (!record.Understood && !unbegun) return;  // not a record this program can read: left as it is
    if (std::optional<Plan>& plan = record.Last) {
        ::lseek(fd, 0, SEEK_END);
        Carrier carrier(root, *plan, [fd](const QByteArray& line) { return AppendTo(fd, line); });
        if (plan->undo) carrier.Undo();
        else carrier.Forward();
    }
    RemoveStaging(journalFd, root + kJournalName, name + QByteArray(kStagingSuffix.data(), kStagingSuffix.size()));
    ::unlinkat(journalFd, name.constData(), 0);
}

// Every record of the journal whose process is gone, finished or undone.
void RecoverAll(const QByteArray& root, int journalFd) {
    const int dupFd = ::dup(journalFd);
    if (dupFd < 0) return;
    DIR* d = ::fdopendir(dupFd);
    if (!d) {
        ::close(dupFd);
        return;
    }
    QList<QByteArray> records;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name.size() == kRecordPrefix.size() + 6 && name.startsWith(kRecordPrefix)) records.append(name);
    }
    ::closedir(d);
    for (const QByteArray& name : std::as_const(records)) Recover(root, journalFd, name);
}

}  // namespace

// ---------------------------------------------------------------- the lock

StoreLock::StoreLock(const QString& root) {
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
        RecoverAll(QFile::encodeName(WithSlash(root)), journal);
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

// ---------------------------------------------------------------- operations

QString StepErrorText(int error) {
    if (error == EEXIST || error == ENOTEMPTY) return QStringLiteral("the name is taken");
    if (error == ESTALE) return QStringLiteral("it was changed meanwhile");
    return FileErrorText(error);
}

StoreOperation::StoreOperation() : plan_(std::make_unique<Plan>()) {}

StoreOperation::~StoreOperation() { Finish(); }

bool StoreOperation::Append(const QByteArray& text) { return fd_ >= 0 && AppendTo(fd_, text); }

bool StoreOperation::Begin(const QString& root, QString* why) {
    if (IsOpen()) return true;
    root_ = WithSlash(root);
    // Made under the lock: recovery, which runs under it too, never finds a
    // record that is not locked yet.
    const StoreLock lock(root_);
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
    // The staging folder is named before it can be made.
    if (!Append(kRecordHeader.toByteArray() + "stage " + recordName_ + kStagingSuffix.toByteArray() + '\n') ||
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

namespace {
QByteArray RelativeTo(const QString& root, const QString& path) {
    const QByteArray r = QFile::encodeName(root), p = QFile::encodeName(path);
    return p.startsWith(r) ? p.mid(r.size()) : QByteArray();
}
}  // namespace

void StoreOperation::Rename(const QString& from, const QString& to) {
    Plan::Step s;
    s.from = RelativeTo(root_, PathRemoveSlashes(from));
    s.to = RelativeTo(root_, PathRemoveSlashes(to));
    if (const auto st = Look(QFile::encodeName(PathRemoveSlashes(from)))) s.device = st->st_dev, s.inode = st->st_ino;
    plan_->steps.append(s);
}

void StoreOperation::Replace(const QString& from, const QString& to, bool optional) {
    Plan::Step s;
    s.kind = Plan::Kind::Replace;
    s.flag = optional;
    s.from = RelativeTo(root_, from);
    s.to = RelativeTo(root_, to);
    if (const auto st = Look(QFile::encodeName(from))) s.device = st->st_dev, s.inode = st->st_ino;
    if (const auto st = Look(QFile::encodeName(to))) s.old = StampFrom(*st);
    plan_->steps.append(s);
}

void StoreOperation::Remove(const QString& path, bool required) {
    Plan::Step s;
    s.kind = Plan::Kind::Remove;
    s.flag = required;
    s.to = RelativeTo(root_, PathRemoveSlashes(path));
    if (const auto st = Look(QFile::encodeName(PathRemoveSlashes(path)))) s.device = st->st_dev, s.inode = st->st_ino;
    plan_->steps.append(s);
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
        if (!named || (s.inode == 0 && s.kind != Plan::Kind::Remove)) {
            r.FailedStep = i;
            r.Error = named ? ENOENT : EINVAL;
            return r;
        }
    }
    QByteArray text = "commit\n";
    for (const Plan::Step& s : std::as_const(plan.steps)) text += StepText(s);
    text += "end\n";
    if (!Append(text)) {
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
