// While it lives, no file of the process may grow past a size: the stand-in
// for a full disk, which holds for root too. A write past it fails with
// EFBIG rather than raising SIGXFSZ. The old limit and handler come back
// when it goes.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        if (getrlimit(RLIMIT_FSIZE, &FOld) != 0) return;
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = FOld;
        small.rlim_cur = Bytes;
        FSet = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~TFileSizeLimit() {
        if (FSet) setrlimit(RLIMIT_FSIZE, &FOld);
        if (FOldHandler != SIG_ERR) std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    // The limit is in force.
    bool Set() const { return FSet; }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = SIG_ERR;
    bool FSet = false;
};
