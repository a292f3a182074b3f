// The error texts of the downloader: WinInet-style codes (the codes the
// items carry) and HTTP statuses.
#pragma once

#include <QString>

namespace jotband {

// Codes an item can carry besides the WinInet ones.
inline constexpr int kErrorGeneral = 2;  // HTTP status, refused type, too large, not connected, exception
inline constexpr int kErrorStopped = 6;  // "Stopped"

// 12001..12033 and 6 have their own texts; any other code
// "Internet Error: <code>".
QString GetWinInetError(int code);
// 400..415 and 500..504 have their own texts; any other status
// "HTTP Error: <status>".
QString GetHTTPError(int status);

}  // namespace jotband
