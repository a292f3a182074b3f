/*
 * Each wrapped call first passes Counted(), which may kill, stop or divert the process, then is
 * noted by Trace() if tracing is on, and then goes on to the C library. KillAtStep, StopAtStep and
 * AtStep arm Counted() through shared globals, and counting and tracing are switched
 * independently. As the step comes before the real call, a kill at step n leaves changes 1 to n-1
 * made and the n-th not begun.
 */
#include "tests/notesband/KillAtStep.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> stepAt{0};
std::atomic<int> stepSignal{SIGKILL};
std::atomic<int> stepsCounted{0};
std::atomic<bool> tracing{false};
std::atomic<bool> countingWrites{false};
std::function<void()> atStep;  // AtStep's, until it is called
// Per thread, so if the callback arms a new step itself, its own changes stay uncounted while
// those of other threads count.
thread_local bool inAtStep = false;
std::mutex traceMutex;
std::vector<std::string> traced;

void Counted() {
    if (stepAt.load() <= 0 || inAtStep) return;
    // Equality fires once: with n = 3, calls 1 and 2 pass, the third acts, and the fourth, after a
    // stop was continued, only raises the count.
    if (++stepsCounted != stepAt.load()) return;
    if (atStep) {
        // Emptied and disarmed before the call, so whatever the callback arms is not wiped out
        // when it returns.
        const std::function<void()> then = std::exchange(atStep, nullptr);
        stepAt = 0;
        inAtStep = true;
        then();
        inAtStep = false;
        return;
    }
    ::raise(stepSignal.load());
}

std::string FdPath(int fd) {
    if (fd == AT_FDCWD) return ".";
    char buffer[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminating null, so the string is built from the length returned; a failed
    // lookup gives "?".
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string("?");
}

std::string At(int dir, const char* path) {
    // An absolute path ignores dir, as in the calls themselves; with dir open on /tmp/a, "n.txt"
    // becomes /tmp/a/n.txt.
    if (path[0] == '/' || dir == AT_FDCWD) return path;
    return FdPath(dir) + "/" + path;
}

void Trace(const std::string& line) {
    if (!tracing.load()) return;
    const std::lock_guard<std::mutex> lock(traceMutex);
    traced.push_back(line);
}

}  // namespace

namespace testenv {

void KillAtStep(int n) {
    atStep = nullptr;
    stepsCounted = 0;
    stepSignal = SIGKILL;
    // Set last, so a thread that sees the new n also sees the count back at zero and the signal
    // chosen.
    stepAt = n;
}

void StopAtStep(int n) {
    atStep = nullptr;
    stepsCounted = 0;
    stepSignal = SIGSTOP;
    stepAt = n;
}

void AtStep(int n, std::function<void()> then) {
    stepsCounted = 0;
    atStep = std::move(then);
    stepAt = n;
}

int StepsCounted() { return stepsCounted.load(); }

void CountWritesToo(bool on) { countingWrites = on; }

void TraceSteps(bool on) {
    const std::lock_guard<std::mutex> lock(traceMutex);
    // Switching off keeps the lines, so they can still be read afterwards; switching on starts
    // afresh.
    if (on) traced.clear();
    tracing = on;
}

std::vector<std::string> TracedSteps() {
    const std::lock_guard<std::mutex> lock(traceMutex);
    return traced;
}

}  // namespace testenv

// The calls the linker sends here instead (--wrap), and on to the C library.
extern "C" {
int __real_rename(const char* from, const char* to);
int __real_renameat(int fromDir, const char* from, int toDir, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* path);
int __real_unlinkat(int dir, const char* path, int flags);
int __real_mkdir(const char* path, mode_t mode);
int __real_mkdirat(int dir, const char* path, mode_t mode);
int __real_rmdir(const char* path);
int __real_mkostemp(char* pattern, int flags);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);

int __wrap_rename(const char* from, const char* to) {
    Counted();
    Trace(std::string("rename ") + from + " " + to);
    return __real_rename(from, to);
}
int __wrap_renameat(int fromDir, const char* from, int toDir, const char* to) {
    Counted();
    Trace("rename " + At(fromDir, from) + " " + At(toDir, to));
    return __real_renameat(fromDir, from, toDir, to);
}
// The flags are left out of the line, so an exchange or a no-replace rename is traced like a plain
// one.
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    Counted();
    Trace("rename " + At(fromDir, from) + " " + At(toDir, to));
    return __real_renameat2(fromDir, from, toDir, to, flags);
}
int __wrap_link(const char* from, const char* to) {
    Counted();
    Trace(std::string("link ") + from + " " + to);
    return __real_link(from, to);
}
int __wrap_unlink(const char* path) {
    Counted();
    Trace(std::string("unlink ") + path);
    return __real_unlink(path);
}
int __wrap_unlinkat(int dir, const char* path, int flags) {
    Counted();
    Trace("unlink " + At(dir, path));
    return __real_unlinkat(dir, path, flags);
}
int __wrap_mkdir(const char* path, mode_t mode) {
    Counted();
    Trace(std::string("mkdir ") + path);
    return __real_mkdir(path, mode);
}
int __wrap_mkdirat(int dir, const char* path, mode_t mode) {
    Counted();
    Trace("mkdir " + At(dir, path));
    return __real_mkdirat(dir, path, mode);
}
int __wrap_rmdir(const char* path) {
    Counted();
    Trace(std::string("rmdir ") + path);
    return __real_rmdir(path);
}
int __wrap_mkostemp(char* pattern, int flags) {
    Counted();
    const int fd = __real_mkostemp(pattern, flags);
    // Noted after the call, unlike the others, because the real call fills in the pattern's final
    // name.
    Trace(std::string("create ") + pattern);
    return fd;
}
ssize_t __wrap_write(int fd, const void* data, size_t size) {
    // Descriptors 0 to 2 are never counted, though their writes are traced.
    if (countingWrites.load() && fd > 2) Counted();
    // Tested here too, to spare the /proc lookup when nobody traces.
    if (tracing.load()) Trace("write " + FdPath(fd));
    return __real_write(fd, data, size);
}
int __wrap_fsync(int fd) {
    if (countingWrites.load() && fd > 2) Counted();
    if (tracing.load()) Trace("fsync " + FdPath(fd));
    return __real_fsync(fd);
}
}
