/*
 * Derives file names from a document's path, finds the user's data folder and turns times and
 * numbers into text for display. The name functions work on the text of the path alone, while
 * UserDataFolder and FileTime ask the file system. GatewayTimeToStr reduces the gateway's text to
 * a UTC time and passes it to DateTimeToStr, so both kinds of time look alike and are local.
 */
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
    // A dot before the last slash belongs to a folder: "/a/x.d/r" has its dot at 4 and its slash
    // at 6, so it has no extension.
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
    // The loop below makes one level for each "/" after the first, so the ending "/" is what gets
    // the last folder made.
    const std::string folder = rtl::IncludeTrailingPathDelimiter(base) + "bm2002fbi/";
    // Each level is made owner-only when it is new; existing ones are left as they are.
    for (size_t p = folder.find('/', 1); p != std::string::npos; p = folder.find('/', p + 1))
        ::mkdir(folder.substr(0, p).c_str(), 0700);
    // The results of mkdir are ignored, since it also fails for levels that exist; this test alone
    // decides success.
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
    // Six ints at full width, five separators and the terminator need 72 characters.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string GatewayTimeToStr(const std::string& Text) {
    // Reads Count digits at At, or fails.
    size_t at = 0;
    auto digits = [&](int Count, int& Value) {
        if (at + static_cast<size_t>(Count) > Text.size()) return false;
        const char* first = Text.data() + at;
        auto [end, ec] = std::from_chars(first, first + Count, Value);
        if (ec != std::errc() || end != first + Count) return false;
        at += static_cast<size_t>(Count);
        return true;
    };
    auto sign = [&](char C) { return at < Text.size() && Text[at] == C ? (++at, true) : false; };
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(digits(4, year) && sign('-') && digits(2, month) && sign('-') && digits(2, day) &&
          (sign('T') || sign(' ')) && digits(2, hour) && sign(':') && digits(2, minute) && sign(':') &&
          digits(2, second)))
        return Text;
    // A fraction is skipped, not rounded: "36.9" shows as 36.
    if (sign('.') || sign(','))
        while (at < Text.size() && Text[at] >= '0' && Text[at] <= '9') ++at;
    long offset = 0;   // seconds east of UTC
    if (at < Text.size() && (Text[at] == '+' || Text[at] == '-')) {
        const bool east = Text[at++] == '+';
        int h = 0, m = 0;
        if (!digits(2, h)) return Text;
        // The colon is optional, so its result is not tested: "+01:00" and "+0100" both give 3600.
        sign(':');
        if (!digits(2, m) || h > 23 || m > 59) return Text;
        offset = (east ? 1 : -1) * (h * 3600L + m * 60L);
    } else {
        sign('Z');
    }
    // Text left over refuses the whole. Second 60 is let in for a leap second and, added after
    // timegm, shows as second 0 of the next minute.
    if (at != Text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return Text;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A day the month has not (30 February) would be read as one of the next.
    const std::time_t atMinute = timegm(&tm);
    // timegm rewrites tm as a real date, which exposes a shifted day. With the seconds left out a
    // valid result is a multiple of 60, so -1 can only mean failure.
    if (atMinute == static_cast<std::time_t>(-1) || tm.tm_mday != day || tm.tm_mon != month - 1) return Text;
    // "18:00:36+01:00" has the offset 3600; taking it off gives 17:00:36 UTC.
    return DateTimeToStr(atMinute + second - offset);
}

std::string FloatToStr(double Value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace fbi
