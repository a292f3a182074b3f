#include "rtl/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "rtl/SysUtils.h"

namespace rtl {

std::string ReadFileBytes(const std::string& path) {
    // A folder opens as a stream and reads as empty: it would pass for an
    // empty file, and the user would hear the file is damaged.
    if (DirectoryExists(path)) throw EFileError("Cannot open file \"" + path + "\". It is a folder, not a file.");
    // Plain reads: the stream library's first use costs a start-up more
    // than the configuration file it reads.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EFileError("Cannot open file \"" + path + "\". " + std::strerror(errno));
    std::string data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            data.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            throw EFileError("Cannot read file \"" + path + "\". " + reason);
        }
    }
    ::close(fd);
    return data;
}

namespace {
// mode < 0: keep the permissions of the file being replaced (a new file
// gets the usual ones under the user's umask); otherwise exactly mode.
void SaveAtomic(const std::string& path, const std::string& data, int mode) {
    std::string dir = ExtractFilePath(path);
    // The rename below would replace a file the user may not write as well.
    if (FileIsReadOnly(path))
        throw EFileError("Cannot save file \"" + path + "\". The file is read-only.");
    std::string tmpl = (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(path) + ".XXXXXX";
    std::string buf = tmpl;
    int fd = mkstemp(buf.data());
    auto fail = [&](const char* what) {
        std::string reason = std::strerror(errno);
        throw EFileError(std::string(what) + " \"" + path + "\". " + reason);
    };
    if (fd < 0) {
        // The file that could not be created is the temporary copy: the
        // folder is what the user has to see to.
        const std::string reason = std::strerror(errno);
        const std::string folder = dir.empty() ? std::string(".") : dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
        throw EFileError("Cannot save file \"" + path + "\": no file can be created in the folder \"" + folder +
                         "\". " + reason);
    }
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
    // The new name is only durable once the folder is on disk too. The save
    // itself has happened, so a folder that cannot be flushed (some file
    // systems refuse) is no error to report.
    const std::string folder = dir.empty() ? std::string(".") : dir;
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    RemoveLeftoverTempCopies(path);
}
}  // namespace
namespace {

// ".name.XXXXXX": the temporary copy of "name" that SaveFileAtomic makes.
bool IsTempCopyName(const std::string& entry, const std::string& name) {
    const size_t prefix = name.size() + 2;
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.compare(1, name.size(), name) != 0 ||
        entry[prefix - 1] != '.')
        return false;
    for (size_t i = prefix; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

}  // namespace

void RemoveLeftoverTempCopies(const std::string& path, int minAgeSeconds) {
    const std::string dir = ExtractFilePath(path);
    const std::string name = ExtractFileName(path);
    if (name.empty()) return;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return;
    const time_t limit = ::time(nullptr) - minAgeSeconds;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (!IsTempCopyName(entry, name)) continue;
        const std::string full = dir + entry;
        struct stat st{};
        // Only our own plain files, and only those nobody has written to for
        // a while: a save in progress keeps writing to its copy.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_mtime > limit)
            continue;
        ::unlink(full.c_str());
    }
    ::closedir(d);
}

void SaveFileAtomic(const std::string& path, const std::string& data) { SaveAtomic(path, data, -1); }

void SavePrivateFileAtomic(const std::string& path, const std::string& data) { SaveAtomic(path, data, 0600); }

std::string SaveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target = path;
    // As many links as the system itself follows in one name.
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec)) return target.string();
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return target.string();   // gone since: the save says what it finds
        // Not normalised: ".." after a linked folder is the system's to resolve.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw EFileError("Cannot save file \"" + path + "\". Too many levels of symbolic links.");
}

bool FileIsReadOnly(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // No write permission for anyone marks a file read-only even for root,
    // whom the access check lets through.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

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
