// Files only their owner may read: new or replacing a file that others could read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

using namespace rtl;

namespace {

// Keeps only the nine permission bits, so the result compares directly with an octal mode such as
// 0600.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 0777;
}

TEST(SavePrivateFileAtomic, WritesOwnerOnlyWhateverTheOldFileAllowed) {
    auto dir = std::filesystem::temp_directory_path() / "bm_private_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "rSubmissionRequest.xml").string();
    // The old file is given mode 0644 explicitly, so the starting mode does not depend on the
    // umask. A save that carried over the old file's mode would fail the 0600 check.
    SaveFileAtomic(path, "readable by others");
    ::chmod(path.c_str(), 0644);
    SavePrivateFileAtomic(path, "utr and bank details");
    EXPECT_EQ(ReadFileBytes(path), "utr and bank details");
    EXPECT_EQ(ModeOf(path), 0600u);
    const std::string fresh = (dir / "new.xml").string();
    SavePrivateFileAtomic(fresh, "x");
    EXPECT_EQ(ModeOf(fresh), 0600u);
    // The parent directory does not exist, and the save must throw rather than create it.
    EXPECT_THROW(SavePrivateFileAtomic((dir / "missing" / "b.xml").string(), "x"), EFileError);
    std::filesystem::remove_all(dir);
}

}  // namespace
