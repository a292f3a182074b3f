/*
 * Turns header text into dates and cookie entries, and cookie entries back into one header value.
 * Received cookies are joined, cut into fields with quotation marks respected, then filtered by
 * name; the sending side filters entries by the same name test and joins them. The functions keep
 * no state between calls, so their order is free.
 */
#include "notesband/download/HTTPSupp.h"

#include <QRegularExpression>

namespace jotband {

namespace {
// An entry without "=" counts as all name, so a bare "Path" is matched as well as " Path =/x".
QString EntryName(const QString& entry) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return (eq < 0 ? entry : entry.left(eq)).trimmed();
}

bool NamedOneOf(const QString& entry, std::initializer_list<QLatin1StringView> names) {
    const QString name = EntryName(entry);
    for (QLatin1StringView n : names)
        if (name.compare(n, Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace

std::optional<QDateTime> ParseDate(const QString& value) {
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    // Splitting at hyphens as well as blanks gives both date forms the same fields: "06-Nov-94
    // 08:49:37 GMT" becomes 06, Nov, 94, 08:49:37, GMT. The zone field is not looked at.
    static const QRegularExpression fieldSplit(QStringLiteral("[ \\-]+"));
    const QStringList f = value.mid(comma + 1).split(fieldSplit, Qt::SkipEmptyParts);
    if (f.size() < 4) return std::nullopt;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Stays 0 when no month name matches, which rejects the date below.
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (f[1].compare(QLatin1StringView(months[m]), Qt::CaseInsensitive) == 0) month = m + 1;
    bool dayOk = false, yearOk = false;
    const int day = f[0].toInt(&dayOk);
    int year = f[2].toInt(&yearOk);
    if (!dayOk || !yearOk || month == 0) return std::nullopt;
    if (f[2].size() <= 2) year += 1900;
    const QStringList t = f[3].split(QLatin1Char(':'));
    if (t.size() != 3) return std::nullopt;
    bool hOk = false, mOk = false, sOk = false;
    const QTime time(t[0].toInt(&hOk), t[1].toInt(&mOk), t[2].toInt(&sOk));
    const QDate date(year, month, day);
    // Numbers that parse can still be out of range, such as 31 Feb or hour 25; Qt marks those
    // invalid.
    if (!hOk || !mOk || !sOk || !time.isValid() || !date.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QStringList SplitHeaderFields(const QString& value, QChar separator) {
    QStringList fields;
    QString current;
    bool quoted = false;
    bool leading = true;
    for (QChar c : value) {
        if (leading && c == QLatin1Char(' ')) continue;
        leading = false;
        // The marks themselves stay in the field; they only switch splitting off and on.
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (c == separator && !quoted) {
            if (!current.isEmpty()) fields << current;
            current.clear();
            leading = true;
            continue;
        }
        current += c;
    }
    if (!current.isEmpty()) fields << current;
    return fields;
}

QStringList CookiesFromSetCookie(const QStringList& setCookieValues) {
    QStringList cookies;
    // One pass serves all values: "a=1; path=/" and "b=2" join to "a=1; path=/; b=2" and leave a=1
    // and b=2.
    for (const QString& field : SplitHeaderFields(setCookieValues.join(QStringLiteral("; ")), QLatin1Char(';')))
        if (!NamedOneOf(field, {QLatin1StringView("expires"), QLatin1StringView("domain"), QLatin1StringView("path")}))
            cookies << field;
    return cookies;
}

QString CookieHeaderValue(const QStringList& entries) {
    QStringList kept;
    for (const QString& e : entries)
        if (!NamedOneOf(e, {QLatin1StringView("expires"), QLatin1StringView("path")})) kept << e;
    return kept.join(QStringLiteral("; "));
}

}  // namespace jotband
