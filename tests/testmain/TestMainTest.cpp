// A test program run by hand with a user's own folders in its environment
// leaves them as they were, and removes the folders it ran in.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::ostringstream text;
        if (e.is_regular_file()) text << std::ifstream(e.path()).rdbuf();
        all[fs::relative(e.path(), root).string()] = text.str();
    }
    return all;
}

}  // namespace

TEST(TestMain, AProgramRunByHandLeavesTheUsersFoldersAsTheyWere) {
    const fs::path user = fs::path(std::getenv("TMPDIR")) / "user";
    const fs::path home = user / "home", tmp = user / "tmp", runtime = user / "runtime";
    fs::create_directories(home / ".config/jotband");
    fs::create_directories(home / ".config/bm2002");
    fs::create_directories(tmp);
    fs::create_directories(runtime);
    std::ofstream(home / ".config/jotband/HKCU.reg") << "the user's options\n";
    std::ofstream(home / ".config/bm2002/recent.ini") << "[Recent]\n";
    const auto homeBefore = Contents(home);
    const fs::path out = user / "probe-home.txt";

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The environment of a user's shell: none of the run's own folders.
        ::unsetenv("BM_TESTS_PRIVATE_ROOT");
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                              "JOTBAND_REGISTRY_DIR", "JOTBAND_LOG_DIR"})
            ::unsetenv(v);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::setenv("PROBE_OUT", out.c_str(), 1);
        ::execl(PROBE, PROBE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(Contents(home), homeBefore);
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_TRUE(fs::is_empty(runtime));
    std::string probeHome;
    std::getline(std::ifstream(out), probeHome);
    ASSERT_FALSE(probeHome.empty());
    EXPECT_NE(fs::path(probeHome), home);
    EXPECT_FALSE(fs::exists(fs::path(probeHome).parent_path())) << "the run's own folders are removed";
}
