// The main of every test program. The tests run in a child process whose
// home, settings, data, state, cache, runtime and temporary folders are all
// inside one private folder made for this run; the parent waits until the
// child has ended entirely (libraries it loaded have saved what they save on
// unloading, helper processes it started have ended), then removes the
// folder. So nothing a test runs (a library at unload, a child process, the
// programs' own start-up) reaches the user's settings, recent files,
// registry or the shared temporary folder, whether the program is run by
// ctest or by hand.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kRootVariable = "BM_TESTS_PRIVATE_ROOT";
pid_t gChild = -1;

void PassOn(int sig) {
    if (gChild > 0) ::kill(gChild, sig);
}

bool MakeFolder(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) != 0) return false;
    return ::chmod(path.c_str(), mode) == 0;  // past the umask
}

// Removes everything below the folder open at fd, never following a
// symbolic link; a folder a test left without write or search permission is
// given them back first.
void EmptyFolder(int fd) {
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int sub = ::openat(::dirfd(d), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 && ::fchmodat(::dirfd(d), name, 0700, 0) == 0) {
                const int again = ::openat(::dirfd(d), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (again >= 0) EmptyFolder(again);
            } else if (sub >= 0) {
                ::fchmod(sub, 0700);
                EmptyFolder(sub);
            }
            ::unlinkat(::dirfd(d), name, AT_REMOVEDIR);
        } else {
            ::unlinkat(::dirfd(d), name, 0);
        }
    }
    ::closedir(d);
}

void RemoveFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, 0700);
        EmptyFolder(fd);
    }
    ::rmdir(path.c_str());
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

}  // namespace

int main(int argc, char** argv) {
    // A test program a test started again (to run a part of itself in a
    // process of its own) is inside the private folder already, with
    // whatever its starter chose.
    if (const char* inside = std::getenv(kRootVariable); inside && *inside && ::access(inside, F_OK) == 0) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bm-tests-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a private folder for the tests in %s: %s\n", base && *base ? base : "/tmp",
                     std::strerror(errno));
        return 1;
    }
    const std::string root = pattern;
    ::chmod(root.c_str(), 0755);
    ::setenv(kRootVariable, root.c_str(), 1);
    if (!PrivateEnvironment(root)) {
        std::fprintf(stderr, "cannot make the tests' folders in %s: %s\n", root.c_str(), std::strerror(errno));
        RemoveFolder(root);
        return 1;
    }

    const pid_t parent = ::getpid();
    std::fflush(nullptr);
    gChild = ::fork();
    if (gChild < 0) {
        std::fprintf(stderr, "cannot start the tests: %s\n", std::strerror(errno));
        RemoveFolder(root);
        return 1;
    }
    if (gChild == 0) {
        // Ends with the parent, should that be killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }

    struct sigaction pass {};
    pass.sa_handler = PassOn;
    ::sigemptyset(&pass.sa_mask);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(sig, &pass, nullptr);
    int status = 0;
    while (::waitpid(gChild, &status, 0) < 0 && errno == EINTR) {
    }
    RemoveFolder(root);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        // Ends the way the tests did, so a crash still reads as one.
        const int sig = WTERMSIG(status);
        ::signal(sig, SIG_DFL);
        ::kill(::getpid(), sig);
        return 128 + sig;
    }
    return 1;
}
