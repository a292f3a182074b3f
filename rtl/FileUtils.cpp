#include "rtl/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rtl/SysUtils.h"

namespace rtl {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFileError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw EFileError("Cannot read file \"" + path + "\". " + std::strerror(errno));
    return ss.str();
}

namespace {
// mode < 0: keep the permissions of the file being replaced (a new file
// gets the usual ones under the user's umask); otherwise exactly mode.
void SaveAtomic(const std::string& path, const std::string& data, int mode) {
    std::string dir = ExtractFilePath(path);
    std::string tmpl = (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(path) + ".XXXXXX";
    std::string buf = tmpl;
    int fd = mkstemp(buf.data());
    auto fail = [&](const char* what) {
        std::string reason = std::strerror(errno);
        throw EFileError(std::string(what) + " \"" + path + "\". " + reason);
    };
    if (fd < 0) fail("Cannot create file");
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ::unlink(buf.c_str());
            errno = e;
            fail("Cannot write file");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        ::unlink(buf.c_str());
        errno = e;
        fail("Cannot write file");
    }
    struct stat st{};
    if (mode >= 0) {
        ::fchmod(fd, static_cast<mode_t>(mode));
    } else if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(buf.c_str());
        errno = e;
        fail("Cannot write file");
    }
    if (::rename(buf.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(buf.c_str());
        errno = e;
        fail("Cannot save file");
    }
}
}  // namespace

void SaveFileAtomic(const std::string& path, const std::string& data) { SaveAtomic(path, data, -1); }

void SavePrivateFileAtomic(const std::string& path, const std::string& data) { SaveAtomic(path, data, 0600); }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string ExtractFilePath(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileName(const std::string& path) {
    auto p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFileExt(const std::string& path) {
    std::string name = ExtractFileName(path);
    auto p = name.find_last_of('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    std::string name = ExtractFileName(path);
    auto p = name.find_last_of('.');
    std::string base = path.substr(0, path.size() - name.size());
    return base + (p == std::string::npos ? name : name.substr(0, p)) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
    return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string ExpandFileName(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return abs.lexically_normal().string();
}

}  // namespace rtl
