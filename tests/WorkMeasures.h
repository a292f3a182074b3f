// Measures of work that a busy machine does not change: what a thread has
// written, and the processor time this thread spends on a step. Tests compare
// them with sizes or with each other, never with the clock on the wall.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <string_view>

namespace testenv {

// A counter of /proc/<self>/io, or -1 where the kernel does not keep it.
inline long long IoCounter(const char* File, std::string_view Name) {
    std::FILE* f = std::fopen(File, "r");
    if (!f) return -1;
    long long value = -1;
    char key[32];
    long long n;
    while (std::fscanf(f, "%31[^:]: %lld\n", key, &n) == 2)
        if (std::string_view(key) == Name) value = n;
    std::fclose(f);
    return value;
}

// Bytes this thread alone has written so far through write() and its kin.
inline long long BytesThisThreadWrote() { return IoCounter("/proc/thread-self/io", "wchar"); }

// The least processor time of this thread, in seconds, that Step took over
// a few rounds: time the thread waited for a core does not count, and the
// least of a few rounds leaves out a round that lost its cache.
inline double LeastThreadSeconds(const std::function<void()>& Step, int Rounds = 3) {
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < Rounds; ++i) {
        timespec a{}, b{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
        Step();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
        least = std::min(least, double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) * 1e-9);
    }
    return least;
}

// How many times longer the large step took than the small one, which does
// the same work on an input Scale times smaller. Linear work answers about
// Scale; work that grows with the square answers about Scale squared.
inline double Growth(const std::function<void()>& Small, const std::function<void()>& Large, int Rounds = 3) {
    const double small = std::max(LeastThreadSeconds(Small, Rounds), 1e-6);
    return LeastThreadSeconds(Large, Rounds) / small;
}

}  // namespace testenv
