// The main of every test program. The tests run in a child process whose
// home, settings, data, state, cache, runtime and temporary folders are all
// inside one private folder (the root) made for this run. The parent is the
// reaper of every process the tests start: once the child has ended (after
// the libraries it loaded saved what they save on unloading), it waits a
// while for whatever the tests left running, then stops it, and removes the
// root when no process of the run is left. It then ends at once, running no
// exit handler or destructor of its own, so nothing can write into the root
// again. So nothing a test runs (a library at unload, a helper or a forked
// worker, the programs' own start-up) reaches the user's settings, recent
// files, registry or the shared temporary folder, whether the program is run
// by ctest or by hand. A failing test, a crash or a signal makes the program
// fail however it was started.
//
// The root holds a marker naming the parent and the root itself, locked
// while the run lives: a program the tests start again (to run a part of
// itself in a process of its own) shares the root only when the marker is
// its own run's, and a run removes the roots of runs that were killed
// before they could, never a copy of one or one renamed. A root is removed
// in an order that leaves, wherever the removal is stopped, something the
// next run knows and removes: renamed to its tomb, emptied, its marker last.
// A run that cannot remove its own root fails.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kRootVariable = "BM_TESTS_PRIVATE_ROOT";
const char* const kRootPrefix = "bm-tests-";
const char* const kMarker = ".bm-tests-run";
const char* const kMarkerWord = "bm-tests-run";

// How long processes the tests left behind may go on once the tests have
// ended (a helper finishing its work), and how long any process of the run
// is given to end after a signal before it is killed.
const int kGraceMs = 5000;
const int kAfterSignalMs = 3000;

const int kForwarded[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

pid_t gChild = -1;
volatile sig_atomic_t gSignal = 0;

void PassOn(int sig) {
    gSignal = sig;
    if (gChild > 0) ::kill(gChild, sig);
}

bool MakeFolder(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) != 0) return false;
    return ::chmod(path.c_str(), mode) == 0;  // past the umask
}

struct TId {
    dev_t Dev;
    ino_t Ino;
    bool operator<(const TId& o) const { return Dev != o.Dev ? Dev < o.Dev : Ino < o.Ino; }
    bool operator==(const TId& o) const { return Dev == o.Dev && Ino == o.Ino; }
};
TId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// The folder Name of the folder open at at, opened, never through a
// symbolic link; one a test left without read or search permission is given
// them back first. -1 when it cannot be opened.
int OpenFolder(int at, const char* name) {
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && ::fchmodat(at, name, 0700, AT_SYMLINK_NOFOLLOW) == 0)
        fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) ::fchmod(fd, 0700);  // its entries can be removed
    return fd;
}

// Lists the folder open at fd once: removes every entry that is no folder
// (keep aside) and answers the folders, but those it could not remove before.
bool ListLevel(int fd, const char* keep, const std::set<TId>& failed, std::vector<std::string>& folders) {
    const int listed = ::dup(fd);
    DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!d) {
        if (listed >= 0) ::close(listed);
        return false;
    }
    ::rewinddir(d);  // the copy shares the offset of an earlier listing
    bool ok = true;
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || (keep && std::strcmp(name, keep) == 0))
            continue;
        struct stat st;
        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            if (!failed.count(IdOf(st))) folders.emplace_back(name);
            continue;
        }
        if (::unlinkat(fd, name, 0) != 0 && errno != ENOENT) ok = false;
    }
    ::closedir(d);
    return ok;
}

// Removes everything below the folder open at fd (which it closes), but the
// entry keep of that folder itself (nullptr: none), never following a
// symbolic link. However deep the folders go, it holds no more than three
// open at once: it goes down by name and comes back up by "..", which must
// be the very folder it came from (its device and inode), or it stops
// there. Answers whether everything was removed.
bool EmptyTree(int fd, const char* keep) {
    struct TLevel {
        TId Id;
        std::vector<std::string> Folders{};  // found in it, gone into in turn
        size_t Next = 0;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    std::vector<TLevel> levels{{IdOf(st)}};
    std::set<TId> failed;
    bool ok = true;
    int at = fd;
    for (;;) {
        TLevel& level = levels.back();
        if (level.Next < level.Folders.size()) {
            const std::string& name = level.Folders[level.Next++];
            const int down = OpenFolder(at, name.c_str());
            struct stat below;
            if (down < 0 || ::fstat(down, &below) != 0) {
                if (down >= 0) ::close(down);
                if (::fstatat(at, name.c_str(), &below, AT_SYMLINK_NOFOLLOW) == 0) failed.insert(IdOf(below));
                ok = false;
                continue;
            }
            ::close(at);
            at = down;
            levels.push_back({IdOf(below)});
            continue;
        }
        // Listed again once every folder found in it is done, so that
        // whatever came meanwhile goes too; done when no folder is left.
        level.Folders.clear();
        level.Next = 0;
        if (!ListLevel(at, levels.size() == 1 ? keep : nullptr, failed, level.Folders)) ok = false;
        if (!level.Folders.empty()) continue;
        if (levels.size() == 1) break;
        const TId done = level.Id;
        levels.pop_back();
        const int up = ::openat(at, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = up;
        struct stat parent;
        if (up < 0 || ::fstat(up, &parent) != 0 || !(IdOf(parent) == levels.back().Id)) {
            // Moved away from the folder being emptied: nothing more is touched.
            if (up >= 0) ::close(up);
            return false;
        }
        const std::string& name = levels.back().Folders[levels.back().Next - 1];
        struct stat now;
        if (::fstatat(at, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || !(IdOf(now) == done) ||
            ::unlinkat(at, name.c_str(), AT_REMOVEDIR) != 0) {
            failed.insert(done);
            ok = false;
        }
    }
    ::close(at);
    return ok;
}

// Removes the folder name of the folder open at base, when it is still the
// folder open at fd (which it closes), keep last when it is named. Answers
// whether the folder is gone.
bool RemoveFolderAt(int base, const char* name, int fd, const char* keep = nullptr) {
    struct stat held, now;
    if (::fstat(fd, &held) != 0) {
        ::close(fd);
        return false;
    }
    ::fchmod(fd, 0700);
    const int copy = ::dup(fd);
    const bool emptied = copy >= 0 && EmptyTree(copy, keep);
    // The entry kept stays while anything else does, for a later run to find.
    if (keep) {
        if (!emptied || (::unlinkat(fd, keep, 0) != 0 && errno != ENOENT)) {
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return ::fstatat(base, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && IdOf(now) == IdOf(held) &&
           ::unlinkat(base, name, AT_REMOVEDIR) == 0 && emptied;
}

// A folder that is no root of a run: removed whole (a root not yet marked).
bool RemoveFolder(const std::string& base, const std::string& name) {
    const int b = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (b < 0) return false;
    const int fd = ::openat(b, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const bool removed = fd >= 0 && RemoveFolderAt(b, name.c_str(), fd);
    ::close(b);
    return removed;
}

// A root being removed is first renamed to this name (its own followed by
// the suffix), which no new root is ever given: wherever its removal stops,
// it leaves the root with its marker, its tomb with its marker, or its tomb
// empty, and the next run removes each.
const char* const kTombSuffix = ".gone";

bool IsTomb(const std::string& name) {
    const size_t n = std::strlen(kTombSuffix);
    return name.size() > n && name.compare(name.size() - n, n, kTombSuffix) == 0;
}

// Removes the root (or its tomb) entry of the folder open at base, open at
// fd (which it closes), whose marker this process holds locked: renamed to
// its tomb, then emptied, the marker last, then removed. A root that cannot
// be renamed is left whole for a later run (the folder it is in cannot be
// written, or a tomb of its name is still there).
bool RemoveRoot(int base, std::string entry, int fd) {
    if (!IsTomb(entry)) {
        const std::string tomb = entry + kTombSuffix;
        if (::renameat2(base, entry.c_str(), base, tomb.c_str(), RENAME_NOREPLACE) != 0) {
            ::close(fd);
            return false;
        }
        entry = tomb;
    }
    return RemoveFolderAt(base, entry.c_str(), fd, kMarker);
}

// What a root's marker says: the run's first process, and the very folder
// it was written into (its name, device and inode), so that a copy of a
// root, or one renamed, is no root of a run.
std::string MarkerText(pid_t pid, const struct stat& root, const std::string& name) {
    return std::string(kMarkerWord) + " " + std::to_string(pid) + " " +
           std::to_string(static_cast<unsigned long long>(root.st_dev)) + " " +
           std::to_string(static_cast<unsigned long long>(root.st_ino)) + " " + name + "\n";
}

// The pid the marker open at fd names, when this main wrote it into the
// folder name, open at root, as it is now; else 0.
pid_t MarkedPid(int fd, int root, const char* name) {
    struct stat st, folder;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > 255 ||
        ::fstat(root, &folder) != 0)
        return 0;
    char text[256] = {};
    if (::pread(fd, text, sizeof text - 1, 0) != st.st_size) return 0;
    long pid = 0;
    if (std::sscanf(text, "%*s %ld", &pid) != 1 || pid <= 1 || text != MarkerText(static_cast<pid_t>(pid), folder, name))
        return 0;
    return static_cast<pid_t>(pid);
}

// The marker of the root folder name of base, opened; -1 when there is none
// of this main's (a link, another owner's, a copy, anything else). The
// marker names the root rootName (name itself, or the root name is its
// tomb's). root receives the folder, opened, and pid the run's first process.
int OpenMarker(int base, const char* name, const char* rootName, int& root, pid_t& pid) {
    root = -1;
    pid = 0;
    struct stat st;
    if (::fstatat(base, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return -1;
    root = ::openat(base, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (root < 0) return -1;
    // Nothing but a file is opened (a device could answer an open).
    const int marker = ::fstatat(root, kMarker, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
                           ? ::openat(root, kMarker, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                           : -1;
    if (marker >= 0 && (pid = MarkedPid(marker, root, rootName)) != 0) return marker;
    if (marker >= 0) ::close(marker);
    ::close(root);
    root = -1;
    return -1;
}

// Removes the roots in base of runs that have ended without removing them
// (killed, or stopped by a time limit), and what a removal stopped on the
// way left of one: only folders this main made, which hold its marker, and
// only when no process of their run holds the marker's lock any more; and a
// root's tomb left empty.
void RemoveEndedRoots(const std::string& base) {
    const int b = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (b < 0) return;
    const int listed = ::dup(b);
    DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!d) {
        if (listed >= 0) ::close(listed);
        ::close(b);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        if (std::strncmp(e->d_name, kRootPrefix, std::strlen(kRootPrefix)) == 0) names.emplace_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : names) {
        const bool tomb = IsTomb(name);
        const std::string rootName = tomb ? name.substr(0, name.size() - std::strlen(kTombSuffix)) : name;
        int root = -1;
        pid_t pid = 0;
        const int marker = OpenMarker(b, name.c_str(), rootName.c_str(), root, pid);
        if (marker < 0) {
            // Its marker was the last entry: none is left beside it.
            if (tomb) ::unlinkat(b, name.c_str(), AT_REMOVEDIR);
            continue;
        }
        if (::flock(marker, LOCK_EX | LOCK_NB) != 0)
            ::close(root);
        else if (!RemoveRoot(b, name, root))
            std::fprintf(stderr, "The folder %s/%s, left by a test run that ended, could not be removed whole.\n",
                         base.c_str(), name.c_str());
        ::close(marker);
    }
    ::close(b);
}

// The parent of process pid; 0 when it cannot be read.
pid_t ParentOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[1024];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return 0;
    text[n] = 0;
    // The name, in parentheses, may hold anything: the fields follow its last ")".
    const char* end = std::strrchr(text, ')');
    int parent = 0;
    if (!end || std::sscanf(end + 1, " %*c %d", &parent) != 1) return 0;
    return parent;
}

bool IsAncestor(pid_t pid) {
    for (pid_t p = ::getppid(); p > 1; p = ParentOf(p))
        if (p == pid) return true;
    return false;
}

// Whether root is the root of the run this program is a part of: one this
// main made, whose parent still runs it and started this program.
bool IsOwnRunsRoot(const char* root) {
    if (!root || root[0] != '/') return false;
    std::string path = root;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    const std::string base = slash == 0 ? "/" : path.substr(0, slash), name = path.substr(slash + 1);
    if (name.compare(0, std::strlen(kRootPrefix), kRootPrefix) != 0) return false;
    const int b = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (b < 0) return false;
    int folder = -1;
    pid_t parent = 0;
    const int marker = OpenMarker(b, name.c_str(), name.c_str(), folder, parent);
    ::close(b);
    if (marker < 0) return false;
    ::close(folder);
    // A lock that can be taken belongs to no running parent.
    const bool held = ::flock(marker, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(marker);
    return held && IsAncestor(parent);
}

// Writes the marker into the root open at root (named name in its folder)
// and holds its lock: it is there, under its name, only once it is locked
// and whole, so that another run never takes a new root for one that has
// ended. Every process of the run inherits the lock, so it is held until
// the last of them has ended (this one, should it be killed, may not be the
// last). Answers the marker, open; -1 when it could not be written.
int MarkRoot(int root, const std::string& name) {
    struct stat folder;
    if (::fstat(root, &folder) != 0) return -1;
    const std::string draft = std::string(kMarker) + ".new";
    const int fd = ::openat(root, draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    const std::string text = MarkerText(::getpid(), folder, name);
    if (::flock(fd, LOCK_EX) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fchmod(fd, 0600) != 0 || ::renameat(root, draft.c_str(), root, kMarker) != 0 ||
        ::fcntl(fd, F_SETFD, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes this run's root name of base, which it made as the folder
// rootId: once every process of the run has ended, only this one holds its
// marker's lock. Answers whether nothing of it is left.
bool RemoveOwnRoot(const std::string& base, const std::string& name, TId rootId) {
    const int b = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (b < 0) return false;
    const int root = ::openat(b, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    bool gone;
    if (root >= 0 && ::fstat(root, &st) == 0 && IdOf(st) == rootId) {
        gone = RemoveRoot(b, name, root);
    } else {
        // Not the folder it made: whatever is there now is left alone.
        if (root >= 0) ::close(root);
        gone = ::fstatat(b, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    }
    ::close(b);
    return gone;
}

// Points every variable that names a per-user folder into root.
bool PrivateEnvironment(const std::string& root) {
    const std::string home = root + "/home", tmp = root + "/tmp", runtime = root + "/runtime";
    // Tests that check what an ordinary user meets run parts of themselves
    // as one: the folder and the temporary folder are open to them, as /tmp is.
    if (!MakeFolder(home, 0700) || !MakeFolder(tmp, 01777) || !MakeFolder(runtime, 0700)) return false;
    // An X server found through the user's own authority file stays reachable.
    const char* oldHome = std::getenv("HOME");
    if (!std::getenv("XAUTHORITY") && oldHome && *oldHome) {
        const std::string xauthority = std::string(oldHome) + "/.Xauthority";
        if (::access(xauthority.c_str(), R_OK) == 0) ::setenv("XAUTHORITY", xauthority.c_str(), 1);
    }
    const std::pair<const char*, std::string> variables[] = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_RUNTIME_DIR", runtime},
        {"TMPDIR", tmp},
        {"JOTBAND_REGISTRY_DIR", home + "/.config/jotband"},
        {"JOTBAND_LOG_DIR", home + "/.local/state/jotband"},
    };
    for (const auto& [name, value] : variables) ::setenv(name, value.c_str(), 1);
    return true;
}

// The pids of this process's children: the tests' process and whatever of
// theirs was left to this process when its parent ended.
std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    DIR* d = ::opendir("/proc");
    if (!d) return children;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid > 0 && *end == 0 && ParentOf(static_cast<pid_t>(pid)) == self)
            children.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(d);
    return children;
}

std::string NameOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/comm";
    char name[64] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "?";
    const ssize_t n = ::read(fd, name, sizeof name - 1);
    ::close(fd);
    std::string text(name, n > 0 ? static_cast<size_t>(n) : 0);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

long long NowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Waits for the tests' process and for every process it left to this one,
// which is their reaper: a process that outlives the tests by more than a
// moment is stopped, and a signal this process is sent is passed on to all
// of them. Answers the tests' status; false when it was not had.
bool ReapAll(int& status) {
    bool had = false;
    auto reaped = [&](pid_t pid, int st) {
        if (pid != gChild) return;
        status = st;
        had = true;
    };
    // While the tests run: blocked until a process ends or a signal comes.
    for (;;) {
        int st = 0;
        const pid_t pid = ::waitpid(-1, &st, 0);
        if (pid > 0) reaped(pid, st);
        if (had || (pid < 0 && errno != EINTR) || gSignal) break;
    }
    // Then until none is left. Every process is sent the signal of the
    // moment once: the one passed on, or TERM when the grace has ended; KILL
    // follows either.
    std::map<pid_t, int> sent;
    int sending = 0, then = SIGTERM;
    long long deadline = NowMs() + kGraceMs;
    for (;;) {
        int st = 0;
        const pid_t pid = ::waitpid(-1, &st, WNOHANG);
        if (pid > 0) {
            reaped(pid, st);
            sent.erase(pid);
            continue;
        }
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) break;  // no process of the run is left
        if (gSignal && sending == 0) {
            sending = gSignal;
            if (!had) sent[gChild] = sending;  // the handler passed it on
            then = SIGKILL;
            deadline = NowMs() + kAfterSignalMs;
        }
        if (then != 0 && NowMs() >= deadline) {
            if (then == SIGTERM) {
                std::string left;
                for (const pid_t child : Children())
                    left.append(" ").append(std::to_string(child)).append(" (").append(NameOf(child)).append(")");
                std::fprintf(stderr,
                             "Processes the tests started were still running %d s after them, and are stopped:%s\n",
                             kGraceMs / 1000, left.c_str());
            }
            sending = then;
            then = then == SIGTERM ? SIGKILL : 0;
            deadline = NowMs() + kAfterSignalMs;
        }
        if (sending != 0) {
            for (const pid_t child : Children()) {
                int& last = sent[child];
                if (last == sending || last == SIGKILL) continue;
                // A child of this process keeps its pid until this process
                // has waited for it: the signal reaches no other.
                ::kill(child, sending);
                if (sending != SIGKILL) ::kill(child, SIGCONT);  // a stopped process hears it too
                last = sending;
            }
        }
        const timespec pause{0, 20 * 1000000};
        ::nanosleep(&pause, nullptr);
    }
    return had;
}

// Ends this process with the tests' status, running nothing of its own on
// the way (no exit handler, no destructor of a library it loaded).
[[noreturn]] void EndAs(int status) {
    std::fflush(nullptr);
    if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        // Ends the way the tests did, so a crash still reads as one; this
        // process has nothing worth a core file.
        const int sig = WTERMSIG(status);
        ::prctl(PR_SET_DUMPABLE, 0);
        ::signal(sig, SIG_DFL);
        sigset_t one;
        ::sigemptyset(&one);
        ::sigaddset(&one, sig);
        ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
        ::kill(::getpid(), sig);
        ::_exit(128 + sig);
    }
    ::_exit(1);
}

// Ends this process, the run having failed before its tests could run:
// the root, when there is one (not yet marked), is removed.
[[noreturn]] void Fail(const std::string& base, const std::string& rootName) {
    if (!rootName.empty()) RemoveFolder(base, rootName);
    std::fflush(nullptr);
    ::_exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    // A test program a test started again (to run a part of itself in a
    // process of its own) runs in its run's root, with whatever its starter
    // chose; any other root named is not taken.
    if (IsOwnRunsRoot(std::getenv(kRootVariable))) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string base = tmpdir && *tmpdir ? tmpdir : "/tmp";
    RemoveEndedRoots(base);
    std::string pattern = base + "/" + kRootPrefix + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a private folder for the tests in %s: %s\n", base.c_str(),
                     std::strerror(errno));
        Fail(base, "");
    }
    const std::string root = pattern, rootName = root.substr(root.rfind('/') + 1);
    ::chmod(root.c_str(), 0755);
    const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat rootStat {};
    const int marker = rootFd >= 0 && ::fstat(rootFd, &rootStat) == 0 ? MarkRoot(rootFd, rootName) : -1;
    if (rootFd >= 0) ::close(rootFd);
    if (marker < 0) {
        std::fprintf(stderr, "cannot mark the tests' folder %s: %s\n", root.c_str(), std::strerror(errno));
        Fail(base, rootName);
    }
    if (!PrivateEnvironment(root)) {
        std::fprintf(stderr, "cannot make the tests' folders in %s: %s\n", root.c_str(), std::strerror(errno));
        Fail(base, rootName);
    }
    ::setenv(kRootVariable, root.c_str(), 1);

    // Whoever started this program may have left SIGCHLD ignored, which
    // would have the tests' status thrown away.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    // Every process the tests leave behind becomes this one's child.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // A signal that comes before the tests' process runs is passed on once
    // it does.
    sigset_t forwarded, before;
    ::sigemptyset(&forwarded);
    for (const int sig : kForwarded) ::sigaddset(&forwarded, sig);
    ::sigprocmask(SIG_BLOCK, &forwarded, &before);
    struct sigaction pass {};
    pass.sa_handler = PassOn;
    ::sigemptyset(&pass.sa_mask);
    for (const int sig : kForwarded) ::sigaction(sig, &pass, nullptr);

    const pid_t parent = ::getpid();
    std::fflush(nullptr);
    gChild = ::fork();
    if (gChild < 0) {
        std::fprintf(stderr, "cannot start the tests: %s\n", std::strerror(errno));
        Fail(base, rootName);
    }
    if (gChild == 0) {
        for (const int sig : kForwarded) ::sigaction(sig, &byDefault, nullptr);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        // Ends with the parent, should that be killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);

    int status = 0;
    const bool had = ReapAll(status);
    const bool removed = RemoveOwnRoot(base, rootName, IdOf(rootStat));
    ::close(marker);
    if (!removed)
        std::fprintf(stderr, "The tests' private folder %s could not be removed whole: the run fails.\n", root.c_str());
    if (!had) {
        std::fprintf(stderr, "the status of the tests' process was lost\n");
        Fail(base, "");
    }
    // A run that leaves its folder behind has not done what it must.
    if (!removed && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::fflush(nullptr);
        ::_exit(1);
    }
    EndAs(status);
}
