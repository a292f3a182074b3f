// jotband-reg: registers or unregisters a component library in the
// emulated registry by calling its own entry points.
//
//   jotband-reg [/u] [/s] <library.so>
//     /u  unregister (DllUnregisterServer) instead of register
//     /s  silent: only the exit code tells (0 done, 1 failed, 2 usage)
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using EntryPoint = std::int32_t (*)();

int Usage() {
    std::fprintf(stderr, "usage: jotband-reg [/u] [/s] <library.so>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false, silent = false;
    std::string library;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "/u") == 0 || std::strcmp(a, "-u") == 0)
            unregister = true;
        else if (std::strcmp(a, "/s") == 0 || std::strcmp(a, "-s") == 0)
            silent = true;
        else if (library.empty() && a[0] != '-')
            library = a;
        else
            return Usage();
    }
    if (library.empty()) return Usage();
    // dlopen searches the library path for a bare name; a file name here means that file.
    if (library.find('/') == std::string::npos) library = "./" + library;

    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (!silent) std::fprintf(stderr, "jotband-reg: %s cannot be loaded: %s\n", library.c_str(), ::dlerror());
        return 1;
    }
    auto call = reinterpret_cast<EntryPoint>(::dlsym(handle, entry));
    if (!call) {
        if (!silent) std::fprintf(stderr, "jotband-reg: %s has no entry point %s\n", library.c_str(), entry);
        return 1;
    }
    const std::int32_t hr = call();
    if (hr < 0) {
        if (!silent)
            std::fprintf(stderr, "jotband-reg: %s in %s failed (0x%08X)\n", entry, library.c_str(),
                         static_cast<unsigned>(hr));
        return 1;
    }
    if (!silent) std::printf("%s in %s succeeded.\n", entry, library.c_str());
    // The library stays loaded until the process ends: it may own Qt objects.
    return 0;
}
