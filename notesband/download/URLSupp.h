// The connection options of the downloader and the URL helpers it shares.
#pragma once

#include <QString>

namespace jotband {

struct TInternetOptions {
    int ConnectRetries = 2;  // carried: libcurl has no connect retries of its own
    int ConnectTimeout = 30;  // seconds to connect, 0 for libcurl's own limit
    int SearchTimeout = 0;  // milliseconds a transfer may stall, 0 for no limit
    bool UseProxy = false;
    QString ProxyName;
    int ProxyPort = 0;
    bool UseProxyAuth = false;  // with UseProxy: ProxyUserName and ProxyPassword go to the proxy
    QString ProxyUserName;
    QString ProxyPassword;
    QString UserAgent = QStringLiteral("Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 5.0)");
    bool ModemConnection = false;  // carried, no effect
    bool UseDefaultOptions = false;  // keep libcurl's own settings (and the environment's proxy)
    int ServerThreads = 4;  // carried, no effect; Assign leaves it

    // Copies every option but ServerThreads.
    void Assign(const TInternetOptions& other);
};

// The URL for logs and error texts: any user name and password are
// replaced by "***", and text that does not parse as a URL is cut to its
// scheme. Credentials never leave the item.
QString RedactedUrl(const QString& url);

}  // namespace jotband
