// Windows-1252 <-> UTF-8, the one conversion pair between the model's byte
// strings and the Qt and XML-output side.
#pragma once

#include <string>
#include <string_view>

namespace rtl {

std::string Cp1252ToUtf8(std::string_view s);
// The same conversion appended to out, which saves a string per call.
void AppendCp1252ToUtf8(std::string& out, std::string_view s);
// Characters Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Utf8ToCp1252(std::string_view s);
// Whether every character of the UTF-8 text has a Windows-1252 byte.
bool IsCp1252Representable(std::string_view utf8);
// The text of an error message, which may hold both kinds of text: file
// names and the system's reasons come as UTF-8 (as the file system and the
// C library give them), text read from a return as Windows-1252. Each
// well-formed UTF-8 sequence is taken as UTF-8 and every other byte as
// Windows-1252, so either kind, and a message joining both, reads as it was
// written (Windows-1252 text forming a UTF-8 sequence, such as "Ã©", is the
// one thing taken the other way).
std::string MessageToUtf8(std::string_view s);
// The same for a Windows-1252 message: characters it cannot hold become "?".
std::string MessageToCp1252(std::string_view s);
// The UTF-8 form of one code point, appended.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace rtl
