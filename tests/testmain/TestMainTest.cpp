// The test main, through the probe program built with it: a run started by
// hand with a user's own folders leaves them as they were; a failing test
// or a crash fails the run however it was started; nothing the tests start
// outlives the run or leaves a file, after a signal too; a root left by a
// killed run goes with the next, however deep its folders and wherever a
// removal of it was stopped; a run that cannot remove its root fails; and a
// root named from outside is not taken.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ostringstream text;
        if (e.is_regular_file() && !e.is_symlink()) text << std::ifstream(e.path()).rdbuf();
        all[fs::relative(e.path(), root).string()] = text.str();
    }
    return all;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whether Done holds before a deadline reached only when it never will.
template <class F>
bool Eventually(F&& Done) {
    for (int i = 0; i < 6000; ++i) {
        if (Done()) return true;
        const timespec pause{0, 20 * 1000000};
        ::nanosleep(&pause, nullptr);
    }
    return Done();
}

// How a process ended, as a shell tells it.
std::string Ending(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}
std::string Signal(int sig) { return "signal " + std::to_string(sig); }

// The state of process pid ('Z' for one that has ended and not been
// waited for); 0 when there is none. A process reaped between the opening
// and the reading of its file makes the read fail (ESRCH): it is none.
char StateOf(long pid) {
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    const size_t end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() ? 0 : text[end + 2];
}
bool Running(long pid) {
    const char state = StateOf(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

// A user's folders (home, temporary, runtime) and a working folder for a
// run of the probe, none of them the run's own.
class TestMain : public ::testing::Test {
protected:
    const fs::path user = fs::path(std::getenv("TMPDIR")) / "user";
    const fs::path home = user / "home", tmp = user / "tmp", runtime = user / "runtime", work = user / "work";
    const fs::path out = work / "probe.txt";

    void SetUp() override {
        fs::remove_all(user);
        fs::create_directories(home / ".config/jotband");
        fs::create_directories(home / ".config/bm2002");
        for (const fs::path& f : {tmp, runtime, work}) fs::create_directories(f);
        std::ofstream(home / ".config/jotband/HKCU.reg") << "the user's options\n";
        std::ofstream(home / ".config/bm2002/recent.ini") << "[Recent]\n";
    }

    // Variables set for the probe besides, and a limit of its open files
    // (0: as it is).
    std::map<std::string, std::string> extra;
    rlim_t openFiles = 0;

    // Starts the probe in mode as a user's shell would: none of the run's
    // own folders in its environment, unless root is named from outside.
    pid_t Start(const std::string& mode, bool sigchldIgnored = false, const std::string& root = "") {
        fs::remove(out);
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        for (const auto& [name, value] : extra) ::setenv(name.c_str(), value.c_str(), 1);
        if (openFiles) {
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = std::min(files.rlim_cur, openFiles);
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        ::unsetenv("BM_TESTS_PRIVATE_ROOT");
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                              "JOTBAND_REGISTRY_DIR", "JOTBAND_LOG_DIR"})
            ::unsetenv(v);
        if (!root.empty()) ::setenv("BM_TESTS_PRIVATE_ROOT", root.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("PROBE_OUT", out.c_str(), 1);
        ::setenv("PROBE_MODE", mode.c_str(), 1);
        // A crash leaves no core file behind.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        if (::chdir(work.c_str()) != 0) ::_exit(126);
        // Its output, kept for a look when a test fails.
        if (std::freopen("probe.log", "a", stdout) == nullptr || ::dup2(1, 2) < 0) ::_exit(126);
        if (sigchldIgnored) ::signal(SIGCHLD, SIG_IGN);
        ::execl(PROBE, PROBE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int Wait(pid_t pid) {
        int status = -1;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        return status;
    }
    int RunProbe(const std::string& mode, bool sigchldIgnored = false, const std::string& root = "") {
        return Wait(Start(mode, sigchldIgnored, root));
    }
    // What the probe told: its HOME, its pid, those of what it left.
    std::vector<std::string> Told() {
        EXPECT_TRUE(Eventually([&] { return fs::exists(out); }));
        return Lines(out);
    }
    // The root the probe ran in.
    fs::path RootOf(const std::vector<std::string>& told) {
        return told.empty() ? fs::path() : fs::path(told[0]).parent_path();
    }
};

TEST_F(TestMain, AProgramRunByHandLeavesTheUsersFoldersAsTheyWere) {
    const auto homeBefore = Contents(home);
    ASSERT_EQ(Ending(RunProbe("")), "exit 0");

    EXPECT_EQ(Contents(home), homeBefore);
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_TRUE(fs::is_empty(runtime));
    const std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_NE(fs::path(told[0]), home);
    EXPECT_EQ(RootOf(told).parent_path(), tmp);
    EXPECT_FALSE(fs::exists(RootOf(told))) << "the run's own folders are removed";
}

TEST_F(TestMain, AFailingTestOrACrashFailsTheProgramHoweverItIsStarted) {
    struct Case {
        const char* mode;
        std::string ending;
    };
    for (const Case& c : {Case{"", "exit 0"}, Case{"fail", "exit 1"}, Case{"crash", Signal(SIGABRT)}}) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(c.mode) + (ignored ? ", SIGCHLD ignored" : ""));
            EXPECT_EQ(Ending(RunProbe(c.mode, ignored)), c.ending);
            EXPECT_TRUE(fs::is_empty(tmp));
        }
    }
}

// A helper or a worker that outlives its test, one that would go on for
// good, a signal to the run: every process the tests started has ended
// when the run has, and nothing is left in the temporary folder or written
// into HOME, by them or by a library as it unloads.
TEST_F(TestMain, NothingTheTestsStartOutlivesTheRunOrLeavesAFile) {
    struct Case {
        const char* mode;
        int signal;  // sent to the run once the test has started all
    };
    const Case cases[] = {{"helper", 0},    {"worker", 0},    {"hang", SIGTERM},
                          {"hang", SIGINT}, {"hang", SIGHUP}, {"hang", SIGQUIT}};
    const auto homeBefore = Contents(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.signal));
        const pid_t run = Start(c.mode);
        const std::vector<std::string> told = Told();
        ASSERT_GE(told.size(), 3u);
        if (c.signal) ::kill(run, c.signal);
        EXPECT_EQ(Ending(Wait(run)), c.signal ? Signal(c.signal) : "exit 0");
        for (size_t i = 1; i < told.size(); ++i) EXPECT_FALSE(Running(std::stol(told[i]))) << told[i];
        EXPECT_EQ(Contents(tmp), (std::map<std::string, std::string>{}));
        EXPECT_EQ(Contents(home), homeBefore);
        EXPECT_TRUE(fs::is_empty(runtime));
    }
}

TEST_F(TestMain, ARootLeftByAKilledRunGoesWithTheNextRunAndNothingElseDoes) {
    // A run killed outright: its root stays, with its marker.
    EXPECT_EQ(Ending(RunProbe("kill-parent")), Signal(SIGKILL));
    const std::vector<std::string> told = Told();
    ASSERT_GE(told.size(), 2u);
    const fs::path left = RootOf(told);
    // Its tests' process, killed as its parent was, has let go of the root.
    ASSERT_TRUE(Eventually([&] { return !Running(std::stol(told[1])); }));
    ASSERT_TRUE(fs::is_directory(left));

    // Look-alikes that are no root of a run: a folder without the marker, a
    // link to a copy of an ended run's root, a copy of it named as a root, a
    // root whose marker is a link, and a folder not named as a root.
    const fs::path elsewhere = work / "elsewhere";
    fs::create_directories(tmp / "bm-tests-plain");
    std::ofstream(tmp / "bm-tests-plain/kept") << "kept\n";
    fs::copy(left, elsewhere, fs::copy_options::recursive);
    fs::create_directory_symlink(elsewhere, tmp / "bm-tests-linked");
    fs::copy(left, tmp / "bm-tests-copied", fs::copy_options::recursive);
    fs::create_directories(tmp / "bm-tests-markerlink");
    fs::create_symlink(elsewhere / ".bm-tests-run", tmp / "bm-tests-markerlink/.bm-tests-run");
    fs::copy(elsewhere, tmp / "other-folder", fs::copy_options::recursive);
    const auto elsewhereBefore = Contents(elsewhere);

    // A run still going on, and one that starts and ends beside it.
    const pid_t live = Start("hang");
    const fs::path liveRoot = RootOf(Told());
    ASSERT_TRUE(fs::is_directory(liveRoot));
    EXPECT_EQ(Ending(RunProbe("")), "exit 0");

    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::is_directory(liveRoot)) << "a root whose run goes on stays";
    EXPECT_EQ(Contents(elsewhere), elsewhereBefore);
    for (const char* kept :
         {"bm-tests-plain/kept", "bm-tests-linked", "bm-tests-copied/.bm-tests-run", "bm-tests-markerlink/.bm-tests-run",
          "other-folder/.bm-tests-run"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(tmp / kept))) << kept;

    ::kill(live, SIGTERM);
    Wait(live);
    EXPECT_FALSE(fs::exists(liveRoot));
}

// The names in a folder, for a message.
std::string Names(const fs::path& folder) {
    std::string names;
    for (const auto& e : fs::directory_iterator(folder)) names += " " + e.path().filename().string();
    return names;
}

// A run killed while it removes a root, at any step (the root of a killed
// run it sweeps, with files, a chain of folders and folders without
// permissions; or its own, after its tests): the next run leaves nothing.
TEST_F(TestMain, ARunStoppedAtAnyStepOfARemovalLeavesNothingAfterTheNext) {
    long step = 1;
    for (;; ++step) {
        SCOPED_TRACE("stopped before step " + std::to_string(step));
        extra = {{"PROBE_CHAIN", "4"}};
        ASSERT_EQ(Ending(RunProbe("kill-parent")), Signal(SIGKILL));
        const std::vector<std::string> told = Told();
        ASSERT_GE(told.size(), 2u);
        ASSERT_TRUE(Eventually([&] { return !Running(std::stol(told[1])); }));
        extra = {{"BM_TESTS_STOP_REMOVING_AT", std::to_string(step)}};
        const std::string stopped = Ending(RunProbe(""));
        extra.clear();
        if (stopped == "exit 0") {
            EXPECT_TRUE(fs::is_empty(tmp)) << Names(tmp);
            break;  // both removals ran to their end
        }
        ASSERT_EQ(stopped, Signal(SIGKILL));
        ASSERT_EQ(Ending(RunProbe("")), "exit 0");
        ASSERT_TRUE(fs::is_empty(tmp)) << Names(tmp);
        ASSERT_LT(step, 500) << "a removal that never ends";
    }
    // Past the sweep of the killed run's root (some 20 steps), the removal
    // of the run's own was stopped at every step too.
    EXPECT_GT(step, 30);
}

// A test leaves a chain of folders deeper than the run may hold folders
// open: the run removes it with its root, and so does the next run after a
// run killed with one.
TEST_F(TestMain, AChainOfFoldersDeeperThanTheOpenFilesLimitGoesWithItsRoot) {
    openFiles = 256;
    extra = {{"PROBE_CHAIN", "3000"}};
    EXPECT_EQ(Ending(RunProbe("")), "exit 0");
    EXPECT_TRUE(fs::is_empty(tmp)) << Names(tmp);

    ASSERT_EQ(Ending(RunProbe("kill-parent")), Signal(SIGKILL));
    const std::vector<std::string> told = Told();
    ASSERT_GE(told.size(), 2u);
    ASSERT_TRUE(Eventually([&] { return !Running(std::stol(told[1])); }));
    ASSERT_TRUE(fs::is_directory(RootOf(told)));
    extra.clear();
    EXPECT_EQ(Ending(RunProbe("")), "exit 0");
    EXPECT_TRUE(fs::is_empty(tmp)) << Names(tmp);
}

// A run whose root cannot be removed (the folder it is in was made read
// only) fails, though its tests passed, and says so; the root stays whole,
// and the next run that can removes it. Root may remove it all the same,
// so this runs as an ordinary user.
TEST_F(TestMain, ARunThatCannotRemoveItsRootFails) {
    const fs::path mine = fs::path(std::getenv("TMPDIR")) / "unprivileged";
    fs::remove_all(mine);
    fs::create_directories(mine);
    fs::permissions(mine, fs::perms::all);
    const std::optional<std::string> told = testenv::RunUnprivileged([&] {
        const fs::path base = mine / "tmp", runHome = mine / "home", log = mine / "probe.log";
        fs::create_directories(base);
        fs::create_directories(runHome);
        auto run = [&](const char* mode) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::unsetenv("BM_TESTS_PRIVATE_ROOT");
                ::setenv("HOME", runHome.c_str(), 1);
                ::setenv("TMPDIR", base.c_str(), 1);
                ::setenv("PROBE_MODE", mode, 1);
                ::unsetenv("PROBE_OUT");
                if (std::freopen(log.c_str(), "a", stdout) == nullptr || ::dup2(1, 2) < 0) ::_exit(126);
                ::execl(PROBE, PROBE, static_cast<char*>(nullptr));
                ::_exit(127);
            }
            int status = -1;
            ::waitpid(pid, &status, 0);
            return Ending(status);
        };
        std::string result = run("lock-base");
        fs::permissions(base, fs::perms::owner_all);
        int roots = 0, marked = 0;
        for (const auto& e : fs::directory_iterator(base)) {
            ++roots;
            marked += fs::exists(e.path() / ".bm-tests-run");
        }
        result += ", " + std::to_string(roots) + " left, " + std::to_string(marked) + " marked; then " + run("");
        result += ", " + std::to_string(std::distance(fs::directory_iterator(base), fs::directory_iterator())) + " left";
        std::ifstream in(log);
        const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        result += said.find("could not be removed") != std::string::npos ? ", said so" : ", said nothing";
        return result;
    });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, "exit 1, 1 left, 1 marked; then exit 0, 0 left, said so");
    fs::remove_all(mine);
}

// A program the tests start again shares its run's root. Any other folder
// named as a root (any folder at all, a root left by a killed run, the root
// of another run going on) is not taken: the program runs in a root of its
// own, and the folder is left as it was.
TEST_F(TestMain, OnlyTheRunsOwnRootIsSharedWithAProgramItStarts) {
    ASSERT_EQ(Ending(RunProbe("nested")), "exit 0");
    const std::vector<std::string> outer = Told();
    const std::vector<std::string> nested = Lines(out.string() + ".nested");
    ASSERT_FALSE(outer.empty());
    ASSERT_FALSE(nested.empty());
    EXPECT_EQ(nested[0], outer[0]);
    EXPECT_TRUE(fs::is_empty(tmp));

    const pid_t live = Start("hang");
    const fs::path liveRoot = RootOf(Told());
    ASSERT_EQ(Ending(RunProbe("kill-parent")), Signal(SIGKILL));
    const std::vector<std::string> killed = Told();
    ASSERT_GE(killed.size(), 2u);
    ASSERT_TRUE(Eventually([&] { return !Running(std::stol(killed[1])); }));
    const fs::path killedRoot = RootOf(killed);
    ASSERT_TRUE(fs::is_directory(killedRoot));
    const auto homeBefore = Contents(home);
    // The killed run's root first: any run removes it.
    for (const fs::path& named : {killedRoot, fs::path("/"), home, liveRoot}) {
        SCOPED_TRACE(named.string());
        EXPECT_EQ(Ending(RunProbe("", false, named.string())), "exit 0");
        const std::vector<std::string> told = Told();
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(RootOf(told).parent_path(), tmp) << told[0];
        EXPECT_EQ(Contents(home), homeBefore);
        EXPECT_FALSE(fs::exists(liveRoot / "home/test.txt"));
    }
    ::kill(live, SIGTERM);
    Wait(live);
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
