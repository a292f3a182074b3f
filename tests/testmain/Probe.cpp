// A test program that writes into every per-user folder it is given, from
// a test, from a child process and from a destructor that runs as the
// process ends (as a loaded library saves its settings on unloading).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Write(const char* variable, const char* name) {
    const char* folder = std::getenv(variable);
    if (!folder) return;
    std::ofstream(std::string(folder) + "/" + name) << "written by a test\n";
}

struct AtUnload {
    ~AtUnload() {
        Write("HOME", "unload.txt");
        Write("XDG_CONFIG_HOME", "unload.ini");
    }
} atUnload;

}  // namespace

TEST(Probe, WritesIntoEveryFolder) {
    // Where the run's folders are, for the test that started this one.
    if (const char* out = std::getenv("PROBE_OUT")) std::ofstream(out) << std::getenv("HOME") << "\n";
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR", "TMPDIR", "JOTBAND_REGISTRY_DIR", "JOTBAND_LOG_DIR"}) {
        const char* folder = std::getenv(variable);
        if (!folder) continue;
        std::system(("mkdir -p '" + std::string(folder) + "'").c_str());
        Write(variable, "test.txt");
    }
    EXPECT_EQ(std::system("echo child > \"$HOME/child.txt\"; echo child > \"${TMPDIR:-/tmp}/child.txt\""), 0);
}
