// Operations of the store that remove or replace a note after a look at
// its content, racing a write. A move of the note n of folder S into T,
// where n is taken, so it becomes n-1 and its text is written anew (its
// references follow its pictures to "n-1.files"); the delete of n; an edit
// of n saved onto it, or under the title m in T; n given its information
// block in place (by the block writer, outside the journal). Just before each thing
// the operation does to a file in turn (each change of a name, each write
// and each flush), another program writes n's new text: by a plain write
// of the file it opens by its name then, or through a shared mapping made
// before the operation (its page made dirty first, so that no time of the
// file moves; the mapping holds the file open to be written until then).
// Then the operation goes on, or is killed there and the store opened
// again.
#include "NotesbandTestEnv.h"
#include "tests/notesband/KillAtStep.h"

#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/StoreJournal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace jotband;

namespace {

constexpr QByteArrayView kOld = "<p>old-text <img alt=\"PIC\" src=\"n.files\\p.png\"></p>";
constexpr QByteArrayView kNew = "<p>NEW-TEXT <img alt=\"PIC\" src=\"n.files\\p.png\"></p>";

enum class Writer { ByName, Mapped };
const char* const kWriterNames[] = {"a write by its name", "a write through a shared mapping"};

// Another program writing the note's new text over the old, of the same size.
class NoteWriter {
public:
    NoteWriter(Writer kind, const QString& note) : kind_(kind), path_(QFile::encodeName(note)) {
        if (kind_ == Writer::Mapped) {
            fd_ = ::open(path_.constData(), O_RDWR | O_CLOEXEC);
            at_ = static_cast<char*>(::mmap(nullptr, kOld.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0));
            if (at_ != MAP_FAILED) at_[0] = at_[0];  // dirty already: the write later moves no time
        }
    }
    ~NoteWriter() { Release(); }
    bool Ready() const { return kind_ == Writer::ByName || (fd_ >= 0 && (kind_ != Writer::Mapped || at_ != MAP_FAILED)); }
    // Whether the new text reached the file the writer writes: one that
    // opens the note by its name finds nothing once the move took it
    // away, and writes nothing (it does not make a new file). A plain
    // write is made in a process of its own, as another program makes it:
    // one the store holds back under a read lease (until it lets the note
    // go) is left waiting, and nullopt is answered (Finish tells later).
    // report, when given, takes '1' or '0' from that process as it ends.
    std::optional<bool> Write(int report = -1) {
        bool wrote = false;
        if (kind_ == Writer::ByName) {
            struct stat st {};
            const bool there = ::stat(path_.constData(), &st) == 0;
            const pid_t pid = ::fork();
            if (pid < 0) ADD_FAILURE() << "no process to write the note: " << std::strerror(errno);
            if (pid == 0) {
                // Nothing of the store's held: its lease goes with the file it leased.
                if (report > 3) ::close_range(3, unsigned(report) - 1, 0);
                ::close_range(unsigned(std::max(report, 2)) + 1, ~0U, 0);
                const int fd = ::open(path_.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                const char done = fd >= 0 && ::write(fd, kNew.data(), size_t(kNew.size())) == kNew.size() ? '1' : '0';
                if (report >= 0 && ::write(report, &done, 1) != 1) ::_exit(2);
                ::_exit(done == '1' ? 0 : 1);
            }
            Release();
            while (pid > 0) {
                int status = 0;
                const pid_t waited = ::waitpid(pid, &status, WNOHANG);
                if (waited == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
                if (waited < 0 && errno != EINTR) {
                    ADD_FAILURE() << "the writer was lost: " << std::strerror(errno);
                    return false;
                }
                if (there && LeaseBreaking(st.st_dev, st.st_ino)) {
                    waiting_ = pid;
                    return std::nullopt;
                }
                ::usleep(200);
            }
        } else if (at_ != MAP_FAILED) {
            std::memcpy(at_, kNew.data(), size_t(kNew.size()));
            wrote = true;
        }
        Release();
        return wrote;
    }
    // What a write held back did once it was let through.
    bool Finish() {
        int status = 0;
        const bool waited = waiting_ > 0 && ::waitpid(waiting_, &status, 0) == waiting_;
        waiting_ = 0;
        return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Lets the note go without writing it.
    void Release() {
        if (at_ != MAP_FAILED) ::munmap(at_, kOld.size());
        if (fd_ >= 0) ::close(fd_);
        at_ = static_cast<char*>(MAP_FAILED);
        fd_ = -1;
    }

private:
    Writer kind_;
    QByteArray path_;
    int fd_ = -1;
    char* at_ = static_cast<char*>(MAP_FAILED);
    pid_t waiting_ = 0;

    // Whether a lease on the file (device, inode) is being broken: one who
    // opens it to write it waits for its holder.
    static bool LeaseBreaking(dev_t device, ino_t inode) {
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly)) return false;
        const QByteArray file = QString::asprintf(" %02x:%02x:%lu ", major(device), minor(device), (unsigned long)inode).toLatin1();
        for (const QByteArray& line : locks.readAll().split('\n'))
            if (line.contains(" LEASE ") && line.contains(" BREAKING ") && line.contains(file)) return true;
        return false;
    }
};

// Each picture of the note (text, in folder) whose alt text is not what the
// file its reference leads to holds, as a browser resolves it ("\\" is "/",
// percent-encoding undone): one line each, none when all show.
QStringList PicturesNotTheirOwn(const QByteArray& text, const QString& folder) {
    QStringList wrong;
    static const QRegularExpression img("<img alt=\"([^\"]*)\" src=\"([^\"]*)\">", QRegularExpression::CaseInsensitiveOption);
    for (auto m = img.globalMatch(QString::fromUtf8(text)); m.hasNext();) {
        const auto found = m.next();
        const QString file = folder + u'/' + QUrl::fromPercentEncoding(found.captured(2).replace(u'\\', u'/').toUtf8());
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != found.captured(1).toUtf8()) wrong << found.captured(2);
    }
    return wrong;
}

class StoreFixture : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        root_ = dir_.filePath("store") + u'/';
        s_ = root_ + "S/";
        t_ = root_ + "T/";
    }
    static void Put(const QString& path, QByteArrayView data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data.data(), data.size()), data.size());
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Lay() {
        QDir(root_).removeRecursively();
        Put(s_ + "n.html", kOld);
        Put(s_ + "n.files/p.png", "PIC");
        Put(t_ + "n.html", "taken");
        Put(t_ + "n.files/x.png", "X");
        ASSERT_TRUE(OpenStore(root_));
    }
    // Every note of the store (its path from the root) with its text.
    QMap<QString, QByteArray> Notes() const {
        QMap<QString, QByteArray> notes;
        QDirIterator it(root_, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.mid(root_.size()).startsWith(kJournalName)) notes.insert(path.mid(root_.size()), Read(path));
        }
        return notes;
    }
    // What the store's journal holds of operations: records and staging folders.
    QStringList Operations() const {
        return QDir(root_ + kJournalName).entryList({"op-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // Whether the plan of the operation under way is on disk, and not yet
    // settled (carried out or undone whole, which a move itself tells of).
    bool PlanUnsettled() const {
        for (const QString& name : QDir(root_ + kJournalName).entryList({"op-*"}, QDir::Files | QDir::Hidden)) {
            const QByteArray text = Read(root_ + kJournalName + u'/' + name);
            if (text.contains("\ncommit\n") && text.contains("\nend\n") && !text.contains("\ndone\n")) return true;
        }
        return false;
    }
    QString root_, s_, t_;
};

enum class Op { Move, Delete, Edit, RetitlingEdit, Block };
const char* const kOpNames[] = {"move", "delete", "edit", "edit saved under another title in T", "information block"};

// The edit's text, of the note's size.
constexpr QByteArrayView kEdited = "<p>edit-text <img alt=\"PIC\" src=\"n.files\\p.png\"></p>";

// What became of one race.
struct Raced {
    bool stopped = false;    // false: the operation ran to its end without a stop there
    bool wrote = false;      // the writer's text reached the file it wrote
    bool unsettled = false;  // the operation's plan was on disk, not yet settled, where it stopped
    QByteArray said;         // its answer (going on): "done" or "left", a line, and why
    QStringList notices;     // the next opening's (killed)
};

class StoreRaceTest : public StoreFixture {
protected:
    // Runs op with writer's write just before its step-th thing done to a
    // file; then the operation goes on, or is killed there (it runs in a
    // process of its own then) and the store opened again. network: as on
    // a network file system, with neither the no-replace rename nor a way
    // to tell whether a writer holds a file.
    Raced Race(Op op, Writer writer, bool kill, bool network, int step) {
        Raced r;
        Lay();
        // The note as the edit read it.
        const std::optional<FileStamp> opened = ContentStampOf(s_ + "n.html");
        NoteWriter write(writer, s_ + "n.html");
        EXPECT_TRUE(write.Ready() && opened);
        auto race = [&] {
            if (network) {
                SetWritersCheckError(EINVAL);
                SetMoveNoReplaceFlagError(EOPNOTSUPP);
            }
            testenv::CountWritesToo(true);
            const QByteArray said = Operate(op, opened);
            testenv::AtStep(0, nullptr);
            testenv::CountWritesToo(false);
            SetWritersCheckError(0);
            SetMoveNoReplaceFlagError(0);
            return said;
        };
        if (!kill) {
            std::optional<bool> wrote;
            testenv::AtStep(step, [&] {
                r.stopped = true;
                wrote = write.Write();
            });
            r.said = race();
            r.wrote = wrote ? *wrote : write.Finish();
            return r;
        }
        // The operation's state where it stopped ("P": the write waits for
        // it), and what a write that waited did once it was let through.
        // Not stopped is taken for "ran to its end": a harness that could not
        // run the race says so instead.
        int result[2], late[2];
        if (::pipe(result) != 0 || ::pipe(late) != 0) {
            ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            return r;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "no process: " << std::strerror(errno);
            return r;
        }
        if (pid == 0) {
            ::close(result[0]);
            ::close(late[0]);
            testenv::AtStep(step, [&] {
                const std::optional<bool> wrote = write.Write(late[1]);
                const char state[2] = {wrote ? char('0' + int(*wrote)) : 'P', char('0' + int(PlanUnsettled()))};
                if (::write(result[1], state, 2) == 2) ::raise(SIGKILL);
                ::_exit(2);
            });
            race();
            ::_exit(0);
        }
        // The writer is the operation's process's now: this one holds nothing of the note.
        write.Release();
        ::close(result[1]);
        ::close(late[1]);
        char state[2] = {};
        r.stopped = ::read(result[0], state, 2) == 2;
        ::close(result[0]);
        char wrote = state[0];
        if (wrote == 'P' && ::read(late[0], &wrote, 1) != 1) wrote = '0';
        ::close(late[0]);
        r.wrote = wrote == '1';
        r.unsettled = state[1] == '1';
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        // Killed where it stopped, else run to its end: a crash is neither.
        if (r.stopped) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        if (r.stopped) {
            EXPECT_TRUE(OpenStore(root_));
            r.notices = TakeStoreNotices(root_);
        }
        return r;
    }
    // op, its answer: "done" or "left", a line, and why.
    QByteArray Operate(Op op, const std::optional<FileStamp>& opened) {
        if (op == Op::Move) {
            const NoteMoveResult m = MoveNoteFiles(root_, s_, "n.html", t_);
            return (m.Moved ? "done\n" : "left\n") + m.Why.toUtf8();
        }
        if (op == Op::RetitlingEdit) {
            NoteMoveOptions edit;
            edit.Title = "m";
            edit.Text = [](const QString&) { return kEdited.toByteArray(); };
            edit.Expected = opened;
            const NoteMoveResult m = MoveNoteFiles(root_, s_, "n.html", t_, edit);
            return (m.Moved ? "done\n" : "left\n") + m.Why.toUtf8();
        }
        if (op == Op::Block) {
            const bool given = SaveNodeToXML(s_ + "n.html", "n", "Page", "https://example.com/n", QDateTime(), "");
            return given ? "done\n" : "left\n";
        }
        if (op == Op::Delete) {
            const NoteDeleteResult d = DeleteNoteFiles(root_, s_, "n.html");
            return (d.Deleted ? "done\n" : "left\n") + d.Why.toUtf8();
        }
        // As an edit saves onto its note: written in the staging folder,
        // then put in the note's place only while the note is the one it read.
        StoreOperation o;
        QString why;
        bool done = false;
        if (o.Begin(root_, &why)) {
            const QString staged = o.StageNote(kEdited.toByteArray(), 0644, &why);
            o.OnlyCopy(staged);
            const StoreLock lock(root_);
            o.Replace(staged, s_ + "n.html", opened);
            const StoreOperation::Result c = o.Commit();
            done = c.Done;
            if (!done) why = StepErrorText(c.Error);
        }
        o.Finish();
        return (done ? "done\n" : "left\n") + why.toUtf8();
    }
    // The step at which op, run to its end, first changes a name after it
    // made its record (once it holds the store lock and has looked at the
    // note): 0 when it does not.
    int StepAfterItsRecord(Op op) {
        Lay();
        const pid_t pid = ::fork();
        if (pid == 0) {
            testenv::CountWritesToo(true);
            testenv::TraceSteps(true);
            if (op == Op::Delete) DeleteNoteFiles(root_, s_, "n.html");
            testenv::TraceSteps(false);
            const std::vector<std::string> steps = testenv::TracedSteps();
            bool record = false;
            for (size_t i = 0; i < steps.size(); ++i) {
                if (steps[i].rfind("write ", 0) == 0 || steps[i].rfind("fsync ", 0) == 0) continue;
                if (record) ::_exit(int(i + 1));
                record = steps[i].rfind("create ", 0) == 0;
            }
            ::_exit(0);
        }
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }
};

}  // namespace

// Wherever an operation is stopped and the note written, the text the
// note holds then (the new one where the write reached it; a writer that
// opens it by its name after a move or a delete took it out of the store
// finds nothing and writes nothing, and makes no file) is never lost: it
// is in exactly one note, which shows its pictures, and the old text it
// wrote over is in none. A move carries the note whole, or leaves it where
// it was, with its pictures, and says so (killed, the next opening says it
// once, if its plan was on disk and not yet settled); a move that carried
// it says nothing more. Where whether a writer holds the note cannot be
// told (a network file system), the move leaves the note itself where it
// is, with its pictures, and moves a copy with pictures of its own: two
// versions, both named. A delete removes only the note as it looked at it
// (the note written after that look stays, and the delete says why); an
// edit is saved only onto the very text it read (under another title, it
// says why it was not, as a move does), and so is an information block.
// The note that took n's
// title stays as it was, and nothing of an operation is left in the
// journal.
TEST_F(StoreRaceTest, AWriteAtAnyMomentOfAMoveDeleteOrEditIsNeverLost) {
    struct Restore {
        ~Restore() {
            SetWritersCheckError(0);
            SetMoveNoReplaceFlagError(0);
        }
    } restore;
    struct Case {
        Op op;
        bool network;
    };
    const Case cases[] = {{Op::Move, false},          {Op::Move, true}, {Op::Delete, false}, {Op::Edit, false},
                          {Op::RetitlingEdit, false}, {Op::Block, false}};
    // A delete looks at the note once it has its record; a write before
    // that is the note it deletes.
    const int deleteLooked = StepAfterItsRecord(Op::Delete);
    ASSERT_GT(deleteLooked, 1);
    QMap<QString, int> endings;
    for (const Case& c : cases) {
        for (const Writer writer : {Writer::ByName, Writer::Mapped}) {
            for (const bool kill : {false, true}) {
                for (int step = 1;; ++step) {
                    SCOPED_TRACE(QStringLiteral("%1%2, %3, stopped at %4, then %5")
                                     .arg(kOpNames[int(c.op)], c.network ? " on a network file system" : "",
                                          kWriterNames[int(writer)])
                                     .arg(step)
                                     .arg(kill ? "killed" : "going on")
                                     .toStdString());
                    const Raced r = Race(c.op, writer, kill, c.network, step);
                    if (!r.stopped) break;  // it ran to its end: every moment of it was stopped at

                    const QMap<QString, QByteArray> notes = Notes();
                    EXPECT_EQ(notes.value("T/n.html"), "taken");
                    EXPECT_EQ(Read(t_ + "n.files/x.png"), "X");
                    EXPECT_EQ(Operations(), QStringList());
                    const bool edit = c.op == Op::Edit || c.op == Op::RetitlingEdit;
                    const QByteArray text = r.wrote ? "NEW-TEXT" : edit ? "edit-text" : "old-text";
                    QStringList holding, old;
                    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
                        if (it.value().contains(text)) holding << it.key();
                        if (r.wrote && it.value().contains("old-text")) old << it.key();
                    }
                    const QString why = QString::fromUtf8(r.said.mid(r.said.indexOf('\n') + 1));
                    const bool done = r.said.startsWith("done\n");
                    if (c.op == Op::Delete && (!r.wrote || step < deleteLooked) && holding.isEmpty()) {
                        // Deleted as it was looked at (the write came before), or
                        // written by no one: its pictures went with it.
                        EXPECT_FALSE(QFileInfo::exists(s_ + "n.files"));
                        if (!kill) {
                            EXPECT_EQ(r.said, "done\n");
                        }
                        ++endings["deleted"];
                        continue;
                    }
                    // The note with the text is where the writer wrote it, on
                    // a network file system: the move made a copy.
                    const bool two = c.network && notes.contains("S/n.html") && notes.contains("T/n-1.html");
                    const QString where = two ? "S/n.html" : holding.value(0);
                    if (two) {
                        EXPECT_TRUE(holding.contains(where)) << holding.join(", ").toStdString();
                        EXPECT_EQ(PicturesNotTheirOwn(notes.value("T/n-1.html"), t_), QStringList());
                        // Its old text in the copy, unless the write came before it was read.
                        EXPECT_TRUE(old == QStringList{"T/n-1.html"} || old.isEmpty()) << old.join(", ").toStdString();
                    } else {
                        EXPECT_EQ(holding.size(), 1) << holding.join(", ").toStdString();
                        EXPECT_EQ(old, QStringList()) << old.join(", ").toStdString();
                    }
                    EXPECT_EQ(PicturesNotTheirOwn(notes.value(where), root_ + QFileInfo(where).path()), QStringList())
                        << where.toStdString();

                    // What the operation told.
                    const bool carried = (c.op == Op::Move && where == "T/n-1.html") || where == "T/m.html";
                    const bool leftAsWritten = c.op != Op::Edit && c.op != Op::Block && !carried && !two;
                    ++endings[two ? "two versions" : carried ? "carried" : leftAsWritten ? "left" : "edited or kept"];
                    if (!kill) {
                        if (two) {
                            EXPECT_TRUE(done);
                            EXPECT_TRUE(why.contains("two versions")) << why.toStdString();
                        } else if (carried) {
                            EXPECT_EQ(r.said, "done\n");
                        } else if (leftAsWritten) {
                            EXPECT_FALSE(done) << r.said.constData();
                            EXPECT_FALSE(why.isEmpty());
                        }
                    } else if ((two || leftAsWritten) && r.unsettled) {
                        // Told once by the next opening, naming the note.
                        EXPECT_EQ(r.notices.size(), 1);
                        EXPECT_TRUE(r.notices.value(0).contains("\"S/n.html\"")) << r.notices.value(0).toStdString();
                        if (two) {
                            EXPECT_TRUE(r.notices.value(0).contains("two versions")) << r.notices.value(0).toStdString();
                        }
                    } else if (!edit) {
                        EXPECT_EQ(r.notices, QStringList());
                    }
                }
            }
        }
    }
    // Every kind of ending was met.
    for (const char* ending : {"deleted", "two versions", "carried", "left", "edited or kept"})
        EXPECT_GT(endings.value(ending), 0) << ending;
}

// A move whose old file, once taken out of the store, cannot stay taken (a
// program mapped it to write it meanwhile) and cannot go back either (by
// then another program made a new file under its name): nothing of either
// is lost. The move says what it could not put back; the next opening
// places the taken note beside the new file, under the next free title
// with copies of its pictures, and tells it once.
TEST_F(StoreRaceTest, ATakenNoteThatCannotGoBackIsPlacedBesideWhatTookItsName) {
    Lay();
    // Where the move takes its old file out of the store: traced in a run of its own.
    int take = 0;
    {
        testenv::CountWritesToo(true);
        testenv::TraceSteps(true);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            MoveNoteFiles(root_, s_, "n.html", t_);
            const std::vector<std::string> steps = testenv::TracedSteps();
            for (size_t i = 0; i < steps.size(); ++i)
                if (steps[i].rfind("rename ", 0) == 0 && steps[i].find("/taken-") != std::string::npos) ::_exit(int(i + 1));
            ::_exit(0);
        }
        testenv::TraceSteps(false);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        take = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        ASSERT_GT(take, 0);
    }
    Lay();
    std::optional<NoteWriter> mapping;
    bool theirs = false;
    testenv::AtStep(take, [&] {
        // Mapped just before it is taken; once it is, a new file of that name.
        mapping.emplace(Writer::Mapped, s_ + "n.html");
        testenv::AtStep(1, [&] {
            QFile made(s_ + "n.html");
            theirs = made.open(QIODevice::WriteOnly | QIODevice::NewOnly) && made.write("<p>theirs</p>") == 13;
        });
    });
    const NoteMoveResult r = MoveNoteFiles(root_, s_, "n.html", t_);
    testenv::AtStep(0, nullptr);
    testenv::CountWritesToo(false);
    ASSERT_TRUE(mapping && mapping->Ready());
    ASSERT_TRUE(theirs);
    EXPECT_FALSE(r.Moved);
    EXPECT_TRUE(r.Why.contains("could not be moved back yet")) << r.Why.toStdString();
    ASSERT_EQ(mapping->Write(), std::optional<bool>(true));

    ASSERT_TRUE(OpenStore(root_));
    const QStringList notices = TakeStoreNotices(root_);
    const QMap<QString, QByteArray> notes = Notes();
    EXPECT_EQ(notes.value("S/n.html"), "<p>theirs</p>");
    EXPECT_EQ(notes.value("S/n-1.html").contains("NEW-TEXT"), true) << notes.keys().join(", ").toStdString();
    EXPECT_EQ(PicturesNotTheirOwn(notes.value("S/n-1.html"), root_ + "S"), QStringList());
    EXPECT_EQ(Read(s_ + "n.files/p.png"), "PIC");
    EXPECT_EQ(notes.value("T/n.html"), "taken");
    EXPECT_FALSE(notes.contains("T/n-1.html"));
    EXPECT_EQ(Operations(), QStringList());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("\"S/n-1.html\"")) << notices[0].toStdString();
    EXPECT_EQ(TakeStoreNotices(root_), QStringList());
}
