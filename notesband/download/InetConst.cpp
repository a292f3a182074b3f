/*
 * Turns numeric download errors into short texts for the user. Item error codes become a position
 * in a dense table, while HTTP statuses, which have gaps, are searched for in a table of pairs.
 * Either way the English text found goes through Tr, which looks it up under the "InetConst"
 * context at the time of the call. A number without an entry still gives a text that shows the
 * number.
 */
#include "notesband/download/InetConst.h"

#include <QCoreApplication>

namespace jotband {

namespace {
// Indexed by code - 12001.
constexpr const char* kWinInetTexts[] = {
    QT_TRANSLATE_NOOP("InetConst", "Out of handles"),
    QT_TRANSLATE_NOOP("InetConst", "Timeout"),
    QT_TRANSLATE_NOOP("InetConst", "Extended error"),
    QT_TRANSLATE_NOOP("InetConst", "Internal error"),
    QT_TRANSLATE_NOOP("InetConst", "Invalid URL"),
    QT_TRANSLATE_NOOP("InetConst", "Unrecognized scheme"),
    QT_TRANSLATE_NOOP("InetConst", "Name not resolved"),
    QT_TRANSLATE_NOOP("InetConst", "Protocol not found"),
    QT_TRANSLATE_NOOP("InetConst", "Invalid option"),
    QT_TRANSLATE_NOOP("InetConst", "Bad option length"),
    QT_TRANSLATE_NOOP("InetConst", "Option not settable"),
    QT_TRANSLATE_NOOP("InetConst", "Shutdown"),
    QT_TRANSLATE_NOOP("InetConst", "Incorrect user name"),
    QT_TRANSLATE_NOOP("InetConst", "Incorrect password"),
    QT_TRANSLATE_NOOP("InetConst", "Login failure"),
    QT_TRANSLATE_NOOP("InetConst", "Invalid operation"),
    QT_TRANSLATE_NOOP("InetConst", "Operation cancelled"),
    QT_TRANSLATE_NOOP("InetConst", "Incorrect handle type"),
    QT_TRANSLATE_NOOP("InetConst", "Incorrect handle state"),
    QT_TRANSLATE_NOOP("InetConst", "Not proxy request"),
    QT_TRANSLATE_NOOP("InetConst", "Registry value not found"),
    QT_TRANSLATE_NOOP("InetConst", "Bad registry parameter"),
    QT_TRANSLATE_NOOP("InetConst", "No direct access"),
    QT_TRANSLATE_NOOP("InetConst", "No context"),
    QT_TRANSLATE_NOOP("InetConst", "No callback"),
    QT_TRANSLATE_NOOP("InetConst", "Request pending"),
    QT_TRANSLATE_NOOP("InetConst", "Incorrect format"),
    QT_TRANSLATE_NOOP("InetConst", "Item not found"),
    QT_TRANSLATE_NOOP("InetConst", "Cannot connect"),
    QT_TRANSLATE_NOOP("InetConst", "Connection aborted"),
    QT_TRANSLATE_NOOP("InetConst", "Connection reset"),
    QT_TRANSLATE_NOOP("InetConst", "Force retry"),
    QT_TRANSLATE_NOOP("InetConst", "Invalid proxy request"),
};

struct StatusText {
    int status;
    const char* text;
};
// Each status appears once, so the order does not affect the result; of two equal entries the
// earlier would win. QT_TRANSLATE_NOOP only marks a literal for extraction, so the table holds
// plain English until Tr runs.
constexpr StatusText kHttpTexts[] = {
    {504, QT_TRANSLATE_NOOP("InetConst", "Gateway timeout")},
    {503, QT_TRANSLATE_NOOP("InetConst", "Service unavailable")},
    {502, QT_TRANSLATE_NOOP("InetConst", "Bad gateway")},
    {501, QT_TRANSLATE_NOOP("InetConst", "Not supported")},
    {500, QT_TRANSLATE_NOOP("InetConst", "Server error")},
    {415, QT_TRANSLATE_NOOP("InetConst", "Unsupported media")},
    {414, QT_TRANSLATE_NOOP("InetConst", "URI too long")},
    {413, QT_TRANSLATE_NOOP("InetConst", "Request too large")},
    {412, QT_TRANSLATE_NOOP("InetConst", "Precond failed")},
    {411, QT_TRANSLATE_NOOP("InetConst", "Auth refused")},
    {410, QT_TRANSLATE_NOOP("InetConst", "Gone")},
    {409, QT_TRANSLATE_NOOP("InetConst", "HTTP Conflict")},
    {408, QT_TRANSLATE_NOOP("InetConst", "Request timeout")},
    {407, QT_TRANSLATE_NOOP("InetConst", "Proxy auth req")},
    {406, QT_TRANSLATE_NOOP("InetConst", "None acceptable")},
    {405, QT_TRANSLATE_NOOP("InetConst", "Bad method")},
    {404, QT_TRANSLATE_NOOP("InetConst", "File not found")},
    {403, QT_TRANSLATE_NOOP("InetConst", "Access forbidden")},
    {401, QT_TRANSLATE_NOOP("InetConst", "Access denied")},
    {400, QT_TRANSLATE_NOOP("InetConst", "Bad request")},
};

// A translation installed by the host replaces the texts.
QString Tr(const char* text) { return QCoreApplication::translate("InetConst", text); }
}  // namespace

QString GetWinInetError(int code) {
    // Code 6 lies far below the table's range; without its own case it would read "Internet Error:
    // 6".
    if (code == kErrorStopped) return Tr(QT_TRANSLATE_NOOP("InetConst", "Stopped"));
    // 12007 gives index 6, "Name not resolved", and 12033 gives 32, the last entry. Code 2 gives
    // -11999 and falls through to the numbered text.
    const int index = code - 12001;
    // The bound follows the table's size, so a text appended at the end needs no change here; one
    // inserted in the middle would shift the codes after it.
    if (index >= 0 && index < int(std::size(kWinInetTexts))) return Tr(kWinInetTexts[index]);
    return Tr(QT_TRANSLATE_NOOP("InetConst", "Internet Error: %1")).arg(code);
}

QString GetHTTPError(int status) {
    for (const StatusText& s : kHttpTexts)
        if (s.status == status) return Tr(s.text);
    // The number is filled in after translation, so the lookup key stays the constant text with
    // its %1: 505 gives "HTTP Error: 505".
    return Tr(QT_TRANSLATE_NOOP("InetConst", "HTTP Error: %1")).arg(status);
}

}  // namespace jotband
