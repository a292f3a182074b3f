// A test program built with the test main whose one test does what
// PROBE_MODE asks: by default it writes into every per-user folder it is
// given, from the test and from a child process; "fail" fails, "crash"
// crashes; "helper" and "worker" leave a helper process or a forked worker
// that writes a second after the test; "hang" leaves a long sleep and a
// worker that keeps writing, and waits to be sent a signal; "kill-parent"
// kills the program's first process; "nested" runs the program again from
// the test; "lock-base" takes write permission away from the folder its
// run's root is in, and exits. Whatever the mode, a destructor writes
// settings as the process ends, as a loaded library saves its settings on
// unloading; and with PROBE_CHAIN set to a number, the test first makes a
// chain of that many folders in its temporary folder, each holding a file,
// some left without write, read or search permission.
//
// It tells the test that started it, in the file PROBE_OUT (written whole
// at once), its HOME, then its own pid and those of the processes it left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Env(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// Writes a file below the folder variable names, making the folders on the
// way, as a settings file is saved.
void Write(const char* variable, const std::string& name) {
    const std::string folder = Env(variable);
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(fs::path(folder / fs::path(name)).parent_path(), ec);
    std::ofstream(folder / fs::path(name)) << "written by a test\n";
}

struct AtUnload {
    ~AtUnload() {
        Write("HOME", "unload.txt");
        Write("XDG_CONFIG_HOME", "somelib/settings.ini");
    }
} atUnload;

void Tell(const std::vector<long>& pids) {
    const std::string out = Env("PROBE_OUT");
    if (out.empty()) return;
    {
        std::ofstream f(out + ".new");
        f << Env("HOME") << "\n";
        for (const long pid : pids) f << pid << "\n";
    }
    std::rename((out + ".new").c_str(), out.c_str());
}

// A shell command started in the background, left running; its pid.
long Leave(const std::string& command) {
    FILE* p = ::popen(("(" + command + ") >/dev/null 2>&1 & echo $!").c_str(), "r");
    long pid = 0;
    if (p) {
        if (std::fscanf(p, "%ld", &pid) != 1) pid = 0;
        ::pclose(p);
    }
    return pid;
}

// A worker forked from the tests' process that writes into the notes store
// in the temporary folder: once after a second, or every moment for good.
long Fork(bool forGood) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (int n = 0;; ++n) {
        ::usleep(forGood ? 50000 : 1000000);
        Write("TMPDIR", "store/.jb-journal/entry" + std::to_string(n));
        if (!forGood) ::_exit(0);
    }
}

// A chain of Levels folders "d" in the folder "chain" of TMPDIR, made one
// level at a time (its path is far longer than a path may be).
void MakeChain(long Levels) {
    const std::string top = Env("TMPDIR") + "/chain";
    ASSERT_EQ(::mkdir(top.c_str(), 0700), 0);
    int at = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(at, 0);
    for (long level = 0; level < Levels; ++level) {
        const int file = ::openat(at, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        ::close(file);
        ASSERT_EQ(::mkdirat(at, "d", 0700), 0) << level;
        const int below = ::openat(at, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(below, 0) << level;
        if (level % 500 == 3) ::fchmod(at, 0500);
        if (level % 500 == 7) ::fchmod(at, 0);
        ::close(at);
        at = below;
    }
    ::close(at);
}

}  // namespace

TEST(Probe, DoesWhatItIsAsked) {
    const std::string mode = Env("PROBE_MODE");
    std::vector<long> pids = {static_cast<long>(::getpid())};
    if (const long levels = std::atol(Env("PROBE_CHAIN").c_str()); levels > 0) MakeChain(levels);
    if (mode == "fail") {
        Tell(pids);
        ADD_FAILURE() << "failing as asked";
    } else if (mode == "crash") {
        Tell(pids);
        std::abort();
    } else if (mode == "helper") {
        pids.push_back(Leave(
            "sleep 1; mkdir -p \"$XDG_CONFIG_HOME/helper\"; echo late > \"$XDG_CONFIG_HOME/helper/settings.ini\""));
        Tell(pids);
    } else if (mode == "worker") {
        pids.push_back(Fork(false));
        Tell(pids);
    } else if (mode == "hang") {
        pids.push_back(Leave("sleep 45"));
        pids.push_back(Fork(true));
        Tell(pids);
        for (;;) ::pause();
    } else if (mode == "kill-parent") {
        Tell(pids);
        ::kill(::getppid(), SIGKILL);
        for (;;) ::pause();
    } else if (mode == "lock-base") {
        Tell(pids);
        const fs::path root = fs::path(Env("HOME")).parent_path();
        EXPECT_EQ(::chmod(root.parent_path().c_str(), 0555), 0);
    } else if (mode == "nested") {
        Tell(pids);
        ::setenv("PROBE_MODE", "", 1);
        ::setenv("PROBE_OUT", (Env("PROBE_OUT") + ".nested").c_str(), 1);
        EXPECT_EQ(std::system(("'" + fs::read_symlink("/proc/self/exe").string() + "'").c_str()), 0);
    } else {
        Tell(pids);
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                     "XDG_RUNTIME_DIR", "TMPDIR", "JOTBAND_REGISTRY_DIR", "JOTBAND_LOG_DIR"})
            Write(variable, "test.txt");
        EXPECT_EQ(std::system("echo child > \"$HOME/child.txt\"; echo child > \"${TMPDIR:-/tmp}/child.txt\""), 0);
    }
}
