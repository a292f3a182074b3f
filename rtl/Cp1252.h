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
// The UTF-8 form of one code point, appended.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace rtl
