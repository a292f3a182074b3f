// Start-up of bm2002 to its first painted window, against a bare Qt main
// window with an MDI area, a menu bar of four menus, a tool bar and a status
// bar, started the same way (bare_mdi_window). Each round
// starts both programs as new processes; a probe in each writes "painted"
// after the window's first paint and ends the process at once
// (controls/StartupProbe.h). Two figures per program: the wall time from the
// start of the process to that line, and the processor time the process
// used (user and system), which a busy machine disturbs far less.
//
// The Qt platform is the caller's, else the offscreen one; each start gets a
// runtime folder of its own, so bm2002 starts as the first instance.
//
//     bench_startup [rounds]      (default 15)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TStart {
    double WallMs = -1;
    double CpuMs = -1;
};

double Ms(const timeval& T) { return T.tv_sec * 1000.0 + T.tv_usec / 1000.0; }

TStart Start(const std::string& Program, const std::string& RuntimeFolder) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("XDG_RUNTIME_DIR=", 0) == 0 || v.rfind("BM_STARTUP_PROBE=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("BM_STARTUP_PROBE=1");
    env.push_back("XDG_RUNTIME_DIR=" + RuntimeFolder);
    if (!std::getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = Program;
    char* argv[] = {program.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    TStart result;
    if (spawned == 0) {
        std::string line;
        char buffer[256];
        ssize_t n;
        while (line.find("painted\n") == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
            line.append(buffer, static_cast<size_t>(n));
        const auto end = std::chrono::steady_clock::now();
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (line.find("painted\n") != std::string::npos) {
            result.WallMs = std::chrono::duration<double, std::milli>(end - begin).count();
            result.CpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
        }
    }
    close(out[0]);
    return result;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string bm2002 = (folder / "bm2002").string();
    const std::string bare = (folder / "bare_mdi_window").string();
    std::vector<double> wallProgram, wallBare, cpuProgram, cpuBare;
    // One start of each first, so that both find their libraries and fonts in the cache.
    for (int i = -1; i < rounds; ++i) {
        char pattern[] = "/tmp/bm-startup-XXXXXX";
        const char* runtime = mkdtemp(pattern);
        if (!runtime) return 1;
        const TStart a = Start(bare, runtime);
        const TStart b = Start(bm2002, runtime);
        std::filesystem::remove_all(runtime);
        if (a.WallMs < 0 || b.WallMs < 0) {
            std::fprintf(stderr, "%s did not paint a window\n", a.WallMs < 0 ? "bare_mdi_window" : "bm2002");
            return 1;
        }
        if (i < 0) continue;
        wallBare.push_back(a.WallMs);
        wallProgram.push_back(b.WallMs);
        cpuBare.push_back(a.CpuMs);
        cpuProgram.push_back(b.CpuMs);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Start-up to the first painted window, median of %d starts (platform %s):\n", rounds,
                platform ? platform : "offscreen");
    std::printf("                                          wall        processor\n");
    std::printf("  bare Qt main window with an MDI area  %7.1f ms   %7.1f ms\n", Median(wallBare), Median(cpuBare));
    std::printf("  bm2002                                %7.1f ms   %7.1f ms\n", Median(wallProgram), Median(cpuProgram));
    std::printf("  ratio                                 %7.2fx    %7.2fx\n", Median(wallProgram) / Median(wallBare),
                Median(cpuProgram) / Median(cpuBare));
    return 0;
}
