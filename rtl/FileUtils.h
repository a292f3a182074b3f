// Whole-file reading and safe saving, and the platform's path helpers.
#pragma once

#include <string>

namespace rtl {

// The bytes of a file; raises EFileError "Cannot open file "<name>". <reason>"
// (a folder is named as one).
std::string ReadFileBytes(const std::string& path);

// Writes to a temporary file in the same folder (".name.XXXXXX"), flushes
// it to disk and renames it over `path`, so a failed save leaves the old
// file whole; then flushes the folder, so the new name survives a power cut,
// and removes the temporary copies of `path` that earlier saves cut short
// left behind. Raises EFileError naming the file and the reason (the
// folder, when no file can be created in it); a read-only file is refused
// and left as it was.
void SaveFileAtomic(const std::string& path, const std::string& data);
// The same for a file only its owner may read or write (mode 0600 whatever
// the file had before): files holding a taxpayer's references and bank details.
void SavePrivateFileAtomic(const std::string& path, const std::string& data);

// The file a save to `path` replaces: `path`, or, when it is a symbolic
// link, the file it leads to (through every link, a relative one read from
// its own folder), so that the link stays and what it names gets the new
// text, as the user meant. Raises EFileError for links that lead round in a
// circle. Saves of a file the user names go to this file.
std::string SaveTarget(const std::string& path);

// Removes the temporary copies of `path` that a save left when it was cut
// short: files named as SaveFileAtomic names them, owned by this user and
// unchanged for minAgeSeconds, so that a save still writing its copy is
// never disturbed.
void RemoveLeftoverTempCopies(const std::string& path, int minAgeSeconds = 3600);

// An existing file the user may not write, or one nobody may write.
bool FileIsReadOnly(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
std::string ExtractFilePath(const std::string& path);   // up to and including the last "/"
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);    // with the ".", or empty
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExpandFileName(const std::string& path);    // absolute, lexically normal

}  // namespace rtl
