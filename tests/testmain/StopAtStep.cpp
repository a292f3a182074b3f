// Linked into the probe in place of two calls of the C library (the
// linker's --wrap): a probe started with BM_TESTS_STOP_REMOVING_AT set to n
// kills itself just before its n-th unlinkat or renameat2, the calls by
// which the test main removes and renames what a run leaves. So a removal
// can be stopped at each of its steps in turn, as a time limit or a Ctrl-C
// may stop it anywhere.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

extern "C" {
int __real_unlinkat(int dir, const char* path, int flags);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
}

namespace {

std::atomic<long> steps{0};

void Counted() {
    static const long stopAt = [] {
        const char* n = std::getenv("BM_TESTS_STOP_REMOVING_AT");
        return n ? std::atol(n) : 0L;
    }();
    if (stopAt > 0 && ++steps >= stopAt) ::kill(::getpid(), SIGKILL);
}

}  // namespace

extern "C" {
int __wrap_unlinkat(int dir, const char* path, int flags) {
    Counted();
    return __real_unlinkat(dir, path, flags);
}
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    Counted();
    return __real_renameat2(fromDir, from, toDir, to, flags);
}
}
