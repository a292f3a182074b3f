#include "filing/core/FileNames.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {
// The position of the final extension's "." in Path, or npos.
size_t ExtensionStart(const std::string& Path) {
    const size_t slash = Path.find_last_of('/');
    const size_t dot = Path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}
}  // namespace

std::string BaseFileNameOf(const std::string& Path) {
    const size_t dot = ExtensionStart(Path);
    return dot == std::string::npos ? Path : Path.substr(0, dot);
}

bool IsXmlMessagePath(const std::string& Path) {
    const size_t dot = ExtensionStart(Path);
    return dot != std::string::npos && rtl::SameText(Path.substr(dot), ".xml");
}

std::string IsoFileNameOf(const std::string& Path) { return Path + ".iso"; }

std::string UserDataFolder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    const std::string folder = rtl::IncludeTrailingPathDelimiter(base) + "bm2002fbi/";
    // Each level is made owner-only when it is new; existing ones are left as they are.
    for (size_t p = folder.find('/', 1); p != std::string::npos; p = folder.find('/', p + 1))
        ::mkdir(folder.substr(0, p).c_str(), 0700);
    return rtl::DirectoryExists(folder) ? folder : std::string();
}

bool FileTime(const std::string& Path, std::time_t& Time) {
    struct stat st{};
    if (::stat(Path.c_str(), &st) != 0) return false;
    Time = st.st_mtime;
    return true;
}

std::string DateTimeToStr(std::time_t Time) {
    std::tm tm{};
    localtime_r(&Time, &tm);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string FloatToStr(double Value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace fbi
