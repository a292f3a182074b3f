// HTTP helpers of the downloader: dates, header fields and cookies.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace jotband {

// A Last-Modified value "Sun, 06 Nov 1994 08:49:37 GMT" (or the older
// "Sunday, 06-Nov-94 08:49:37 GMT"): day, month name, year, hh:mm:ss after
// the weekday and its comma, read as is (no time-zone conversion); a
// two-digit year has 1900 added. nullopt for anything else.
std::optional<QDateTime> ParseDate(const QString& value);

// Splits a header value at separator: blanks before each field are
// skipped and a separator inside double quotation marks does not split.
// Empty fields are dropped.
QStringList SplitHeaderFields(const QString& value, QChar separator);

// The name=value entries of the given Set-Cookie values, without the
// attributes "expires", "domain" and "path" (any case).
QStringList CookiesFromSetCookie(const QStringList& setCookieValues);

// The value of one Cookie header: the entries joined by "; ", without the
// ones named "expires" or "path". Empty when nothing is left.
QString CookieHeaderValue(const QStringList& entries);

}  // namespace jotband
