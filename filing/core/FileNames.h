// Where the filing program's files go and what they are called.
//
// Every file the program writes for a return (saved requests, replies, the
// session report) is named after the opened file and written beside it, or
// to the user's own data folder; never into the program folder or the
// current folder, which are not the user's or hold other people's files.
#pragma once

#include <ctime>
#include <string>

namespace fbi {

// The prefix of the files written for the document at Path: Path without a
// final ".tax" (in any letter case), else without its final extension, if
// any. "C:/a/r.tax" and "C:/a/r.TAX" give "C:/a/r"; "/a/x.tax.d/r" stays.
std::string BaseFileNameOf(const std::string& Path);
// Whether Path names a ready-made SA XML message: its final extension is
// ".xml" in any letter case.
bool IsXmlMessagePath(const std::string& Path);
// The stale side file deleted when the return at Path is opened: Path + ".iso".
std::string IsoFileNameOf(const std::string& Path);

// The user's own data folder of the program, ending in "/": under
// $XDG_DATA_HOME (else ~/.local/share) "bm2002fbi/", created (mode 0700)
// when missing. Empty when it cannot be made.
std::string UserDataFolder();

// The last-write time of a file; false when it cannot be read.
bool FileTime(const std::string& Path, std::time_t& Time);
// A time as the program shows it: "dd/mm/yyyy hh:mm:ss", local time.
std::string DateTimeToStr(std::time_t Time);
// A time the gateway gives ("2026-12-17T17:00:36Z": a date and time of day,
// with or without fractions of a second, in UTC or at the offset it names;
// none named is UTC) as the program shows a time (DateTimeToStr). Text that
// is no such time is given back as it came.
std::string GatewayTimeToStr(const std::string& Text);
// A number as the platform's FloatToStr writes it: the shortest decimal
// that reads back as the same value ("7.9", "7", "8.25").
std::string FloatToStr(double Value);

}  // namespace fbi
