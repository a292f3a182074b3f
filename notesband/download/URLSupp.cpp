/*
 * Copies connection options while keeping the target's own thread count, and masks the user name
 * and password of URLs.
 */
#include "notesband/download/URLSupp.h"

#include <QUrl>

namespace jotband {

void TInternetOptions::Assign(const TInternetOptions& other) {
    const int threads = ServerThreads;
    *this = other;
    ServerThreads = threads;
}

QString RedactedUrl(const QString& url) {
    QUrl u(url, QUrl::StrictMode);
    if (!u.isValid()) {
        // Unparsed text could still hold a password, so nothing after the first colon is kept.
        const qsizetype colon = url.indexOf(QLatin1Char(':'));
        return colon > 0 ? url.left(colon) + QStringLiteral(":***") : QStringLiteral("***");
    }
    if (!u.userInfo().isEmpty()) u.setUserInfo(QStringLiteral("***"));
    return u.toString(QUrl::FullyEncoded);
}

}  // namespace jotband
