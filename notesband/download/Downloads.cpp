#include "notesband/download/Downloads.h"

#include "notesband/download/DownloadSeams.h"
#include "notesband/download/HTTPSupp.h"
#include "notesband/download/InetConst.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/runtime/MainThreadCalls.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace jotband {

namespace {

constexpr std::int64_t kNotifyIntervalMs = 500;
constexpr int kMaxResponseText = 256;
// libcurl's receive buffer: a picture then arrives in a few large pieces.
constexpr long kReceiveBuffer = 256 * 1024;
constexpr int kErrorTimeout = 12002;

std::int64_t TickMs() {
    using namespace std::chrono;
    // Never 0: 0 means "no chunk yet".
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl's result as the WinInet code whose text the item shows; 0 for the
// results that need a look at the answer (success, too many redirects).
int WinInetCode(CURLcode rc) {
    switch (rc) {
    case CURLE_OK:
    case CURLE_TOO_MANY_REDIRECTS:
        return 0;
    case CURLE_OPERATION_TIMEDOUT:
        return 12002;
    case CURLE_URL_MALFORMAT:
        return 12005;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return 12006;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return 12007;
    case CURLE_COULDNT_CONNECT:
        return 12029;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return 12030;
    case CURLE_SEND_ERROR:
        return 12031;
    case CURLE_LOGIN_DENIED:
        return 12015;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_QUOTE_ERROR:
        return 12003;  // the server's last response says more
    case CURLE_PEER_FAILED_VERIFICATION:
        return 12045;  // the certificate's authority is not trusted
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return 12157;  // secure channel error
    case CURLE_ABORTED_BY_CALLBACK:
        return kErrorStopped;
    default:
        return 12004;
    }
}

}  // namespace

QString TDownloadItem::Name() const { return DisplayName.isEmpty() ? RedactedUrl(URL) : DisplayName; }

// ---------------------------------------------------------------- one transfer

struct TDownloads::Worker {
    std::thread thread;
    CURLM* multi = nullptr;
    // One handle for all of the worker's items: reset between them, it keeps
    // its caches, and the multi handle keeps the connections.
    CURL* easy = nullptr;
    // Under the list lock.
    bool idle = false;
    bool terminated = false;
    bool wake = false;
    ~Worker() {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

// What the callbacks of one transfer share.
struct DownloadJob {
    TDownloads& list;
    TDownloadItem& item;
    bool http = false;
    qint64 expected = -1;  // the length libcurl read from the answer, -1 while unknown
    QStringList setCookies{};
    QByteArray lastResponse{};  // FTP: the server's last reply line
    bool answerChecked = false;
    bool tooLarge = false;
    // The item failed; its State says so only at the end, so that a
    // progress routine sees the end once.
    bool failed = false;
    std::int64_t lastByte = 0;  // TickMs of the last byte received

    bool Stopping() const { return item.stopFlag_.load(); }

    void Fail(int code, const QString& text) {
        item.ErrorCode = code;
        item.ErrorText = text;
        failed = true;
    }

    // The status and content type of the final answer; false when they fail the item.
    bool CheckAnswer(CURL* h) {
        answerChecked = true;
        if (!http) return true;
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) {
            Fail(kErrorGeneral, GetHTTPError(int(status)));
            return false;
        }
        if (item.ContentType.isEmpty()) return true;
        bool refused = false;
        if (!item.ExpectedType.isEmpty()) {
            refused = item.StrictType && item.ContentType.compare(item.ExpectedType, Qt::CaseInsensitive) != 0;
        } else {
            for (const QString& t : item.RefusedTypes)
                if (!t.isEmpty() && item.ContentType.startsWith(t, Qt::CaseInsensitive)) refused = true;
        }
        if (refused) Fail(kErrorGeneral, QString());
        return !refused;
    }

    void HeaderLine(QByteArray line) {
        lastByte = TickMs();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (!http) {
            if (!line.isEmpty()) lastResponse = line;
            return;
        }
        if (line.startsWith("HTTP/")) {
            // A new answer (after a redirect): only the last one counts.
            item.ContentType.clear();
            item.Location.clear();
            setCookies.clear();
            return;
        }
        if (line.isEmpty()) {
            item.CookiesReceived = CookiesFromSetCookie(setCookies);
            return;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QString value = QString::fromLatin1(line.mid(colon + 1).trimmed());
        if (name == "content-type") {
            item.ContentType = value;
        } else if (name == "location") {
            item.Location = value;
        } else if (name == "set-cookie") {
            setCookies << value;
        } else if (name == "last-modified") {
            if (auto date = ParseDate(value)) item.FileDate = *date;
        }
    }

    size_t Body(CURL* h, const char* data, size_t n) {
        if (Stopping()) return 0;
        lastByte = TickMs();
        // Without a body libcurl still hands over the FTP file's facts as text.
        if (item.HeadersOnly) return n;
        if (!answerChecked && !CheckAnswer(h)) return 0;
        if (item.Size + qint64(n) > list.MaxSize) {
            tooLarge = true;
            return 0;
        }
        if (expected < 0) {
            curl_off_t announced = -1;
            if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced >= 0)
                expected = announced;
        }
        list.AddBytes(qint64(n));
        Append(data, qsizetype(n));
        const qint64 size = item.Size.load() + qint64(n);
        item.Size = size;
        if (expected > 0) item.Progress = int(std::lround(double(size) * 100.0 / double(expected)));
        if (!Stopping() && (item.lastNotify_ == 0 || lastByte - item.lastNotify_ > kNotifyIntervalMs)) {
            item.lastNotify_ = lastByte;
            list.Post(item, false);
        }
        return n;
    }

    // Copies a piece to the end of the body, room made for the announced
    // length at once and otherwise doubled.
    void Append(const char* data, qsizetype n) {
        QByteArray& body = item.Data;
        const qsizetype old = body.size();
        if (body.capacity() - old < n) {
            qsizetype want = std::max(old + n, 2 * body.capacity());
            if (old == 0 && expected > 0 && expected <= list.MaxSize) want = std::max(want, qsizetype(expected));
            body.reserve(want);
        }
        body.resize(old + n);
        std::memcpy(body.data() + old, data, std::size_t(n));
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        static_cast<DownloadJob*>(self)->HeaderLine(QByteArray(data, qsizetype(size * count)));
        return size * count;
    }
};

namespace {
struct BodyContext {
    DownloadJob* job;
    CURL* handle;
};
size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto* c = static_cast<BodyContext*>(context);
    return c->job->Body(c->handle, data, size * count);
}

// Removes the queued items from the list in one pass, however many go, and
// empties the queue; returns how many of them stood before index `before`.
// A current item that goes leaves none current.
int EraseQueued(std::vector<std::unique_ptr<TDownloadItem>>& items, std::vector<TDownloadItem*>& queue, int before,
                std::atomic<TDownloadItem*>& current) {
    if (queue.empty()) return 0;
    const std::unordered_set<TDownloadItem*> gone(queue.begin(), queue.end());
    queue.clear();
    if (TDownloadItem* c = current.load(); gone.count(c) > 0) current.compare_exchange_strong(c, nullptr);
    int index = 0, below = 0;
    std::erase_if(items, [&](const std::unique_ptr<TDownloadItem>& i) {
        const bool remove = gone.count(i.get()) > 0;
        if (remove && index < before) ++below;
        ++index;
        return remove;
    });
    return below;
}

// Nothing of the credentials ever reaches an error text.
QString Scrubbed(QString text, const TDownloadItem& item) {
    const QString urlPassword = QUrl(item.URL).password();
    for (const QString& secret : {item.Password, urlPassword})
        if (!secret.isEmpty()) text.replace(secret, QStringLiteral("***"));
    return text;
}
}  // namespace

void TDownloads::Download(Worker& worker, TDownloadItem& item) {
    {
        std::lock_guard lock(listLock_);
        if (item.State != TDownloadItem::Ready) return;
        item.stopFlag_ = stopped_.load();
        item.State = TDownloadItem::Running;
    }
    Post(item, false);

    DownloadJob job{*this, item};
    item.CookiesReceived.clear();
    const QString url = item.URL.left(item.URL.indexOf(QLatin1Char('#')));  // the whole URL when there is no '#'
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    job.http = scheme == QLatin1String("http") || scheme == QLatin1String("https");

    CURL* h = nullptr;
    curl_slist* headers = nullptr;
    try {
        if (!job.Stopping()) {
            if (worker.easy) curl_easy_reset(worker.easy);
            else worker.easy = curl_easy_init();
            h = worker.easy;
            if (!h) throw std::bad_alloc();
            const TInternetOptions& o = item.Options;
            const QByteArray urlBytes = url.toUtf8();
            const QByteArray agent = (o.UserAgent.isEmpty() ? QStringLiteral("JW") : o.UserAgent).toUtf8();
            const QByteArray user = item.UserName.toUtf8(), password = item.Password.toUtf8();
            const QByteArray proxy = o.UseProxy ? (o.ProxyName + QLatin1Char(':') + QString::number(o.ProxyPort)).toUtf8() : QByteArray("");
            const QByteArray proxyUser = o.ProxyUserName.toUtf8(), proxyPassword = o.ProxyPassword.toUtf8();
            const QByteArray referer = (item.Referer.isEmpty() ? parsed.path(QUrl::FullyEncoded) : item.Referer).toUtf8();

            curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
            curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
            // A redirect stays on the web: a page's picture never starts an FTP login.
            curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(h, CURLOPT_MAXREDIRS, long(kMaxRedirects));
            curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(h, CURLOPT_USERAGENT, agent.constData());
            curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxSize));
            curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReceiveBuffer);
            if (o.ConnectTimeout > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(o.ConnectTimeout));
            if (!o.UseDefaultOptions) {
                if (o.SearchTimeout > 0) {
                    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
                    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(std::max(1, (o.SearchTimeout + 999) / 1000)));
                }
                // An empty proxy means a direct connection, whatever the environment says.
                curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
                if (o.UseProxy && o.UseProxyAuth) {
                    curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
                    curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
                }
            }
            if (!item.UserName.isEmpty()) {
                curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
                curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
                // Sent only after the server asks, and never to another host.
                curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
            }
            if (job.http) {
                curl_easy_setopt(h, CURLOPT_REFERER, referer.constData());
                for (const QString& line : item.ExtraHeaders.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                    headers = curl_slist_append(headers, line.toUtf8().constData());
                const QString cookies = CookieHeaderValue(item.CookiesToSend);
                if (!cookies.isEmpty())
                    headers = curl_slist_append(headers, (QStringLiteral("Cookie: ") + cookies).toUtf8().constData());
                if (item.Reload) {
                    headers = curl_slist_append(headers, "Cache-Control: no-cache");
                    headers = curl_slist_append(headers, "Pragma: no-cache");
                }
                if (item.Method == 1) {
                    curl_easy_setopt(h, CURLOPT_POST, 1L);
                    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(item.PostData.size()));
                    curl_easy_setopt(h, CURLOPT_POSTFIELDS, item.PostData.constData());
                    if (!item.PostData.isEmpty())
                        headers = curl_slist_append(headers, "CONTENT-TYPE:application/x-www-form-urlencoded");
                }
                if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
            } else {
                curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
            }
            if (item.HeadersOnly) curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
            BodyContext body{&job, h};
            curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &DownloadJob::OnHeader);
            curl_easy_setopt(h, CURLOPT_HEADERDATA, &job);
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

            // The worker's multi handle keeps connections for its next items,
            // and Stop can wake its wait at once.
            CURLcode rc = CURLE_ABORTED_BY_CALLBACK;
            curl_multi_add_handle(worker.multi, h);
            int running = 1;
            bool idleTooLong = false;
            job.lastByte = TickMs();
            const std::int64_t limit = InactivityLimit;
            while (!job.Stopping()) {
                if (curl_multi_perform(worker.multi, &running) != CURLM_OK || running == 0) break;
                int wait = 1000;
                if (limit > 0) {
                    const std::int64_t left = limit - (TickMs() - job.lastByte);
                    if (left <= 0) {
                        idleTooLong = true;
                        break;
                    }
                    wait = int(std::min<std::int64_t>(wait, left));
                }
                if (job.Stopping() || curl_multi_poll(worker.multi, nullptr, 0, wait, nullptr) != CURLM_OK) break;
            }
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(worker.multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) rc = msg->data.result;
            curl_multi_remove_handle(worker.multi, h);

            if (job.failed) {
                // Status or content type refused: recorded already.
            } else if (job.Stopping()) {
                job.Fail(kErrorStopped, GetWinInetError(kErrorStopped));
            } else if (idleTooLong) {
                job.Fail(kErrorTimeout, GetWinInetError(kErrorTimeout));
                item.Data = QByteArray();
                item.Size = 0;
            } else if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
                job.Fail(kErrorGeneral, QCoreApplication::translate("InetConst", "File too large"));
                // What arrived of it is of no use and may be large.
                item.Data = QByteArray();
                item.Size = 0;
            } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && job.http) {
                job.Fail(12006, QCoreApplication::translate("InetConst", "Redirect refused"));
            } else if (const int code = WinInetCode(rc); code != 0) {
                if (code == 12003 && !job.lastResponse.isEmpty()) {
                    const QString text = QString::fromLatin1(job.lastResponse.left(kMaxResponseText));
                    job.Fail(text.left(3).toInt() > 0 ? text.left(3).toInt() : code, text);
                } else {
                    job.Fail(code, GetWinInetError(code));
                }
            } else if (!job.answerChecked) {
                job.CheckAnswer(h);  // an empty body, a HEAD or the last of too many redirects
            }
            if (!job.failed) {
                if (item.HeadersOnly) {
                    curl_off_t announced = -1;
                    curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
                    item.Size = std::max<curl_off_t>(announced, 0);
                }
                if (!job.http) {
                    curl_off_t filetime = -1;
                    if (curl_easy_getinfo(h, CURLINFO_FILETIME_T, &filetime) == CURLE_OK && filetime >= 0)
                        item.FileDate = QDateTime::fromSecsSinceEpoch(filetime, Qt::UTC);
                }
            }
        } else {
            job.Fail(kErrorStopped, GetWinInetError(kErrorStopped));
        }
    } catch (const std::exception& e) {
        job.Fail(kErrorGeneral, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        job.Fail(kErrorGeneral, QString());
    }
    curl_slist_free_all(headers);

    item.ErrorText = Scrubbed(item.ErrorText, item);
    item.Progress = 100;
    if (job.failed && item.ErrorCode != kErrorStopped)
        Trace(QStringLiteral("TDownloads: %1: %2 %3").arg(RedactedUrl(item.URL)).arg(item.ErrorCode).arg(item.ErrorText), 0);
    Settle(item, job.failed ? TDownloadItem::Failed : TDownloadItem::Done);
    // An item ends with one last notice, unless stopped.
    if (!job.Stopping()) Post(item, true);
}

// ---------------------------------------------------------------- the list

TDownloads::TDownloads() : sync_(std::make_unique<TIBTSyncObject>()) { GlobalInit(); }

TDownloads::~TDownloads() {
    destroying_ = true;
    cancelled_ = true;
    Stop();
    sync_->WakeWaiters();
    JoinRun();
}

TDownloadItem* TDownloads::Add() {
    std::lock_guard lock(listLock_);
    items_.push_back(std::make_unique<TDownloadItem>());
    // Idle workers of a running list look again.
    for (auto& w : workers_)
        if (w->idle) w->wake = true;
    workCv_.notify_all();
    return items_.back().get();
}

TDownloadItem* TDownloads::Items(int index) const {
    std::lock_guard lock(listLock_);
    return index >= 0 && index < int(items_.size()) ? items_[std::size_t(index)].get() : nullptr;
}

int TDownloads::Count() const {
    std::lock_guard lock(listLock_);
    return int(items_.size());
}

void TDownloads::Clear() {
    Stop();
    JoinRun();
    DropNotices();
    std::lock_guard lock(listLock_);
    removalQueue_.clear();
    items_.clear();
    currentItem_ = nullptr;
    cursor_ = -1;
}

qint64 TDownloads::TotalBytes() const { return totalBytes_.load(); }

void TDownloads::SetProgressHandler(ProgressRoutine routine, void* data) {
    onProgress_ = routine;
    progressData_ = data;
}

void TDownloads::ResetState() {
    int finished = 2;
    state_.compare_exchange_strong(finished, 0);
}

void TDownloads::Start() {
    JoinRun();
    // What a stopped run left undelivered is of no use now.
    DropNotices();
    {
        std::lock_guard lock(listLock_);
        cursor_ = -1;
        totalBytes_ = 0;
        stopped_ = false;
        cancelled_ = false;
    }
    firstChunkTick_ = 0;
    // Running from here, so a Stop right after Start holds.
    state_ = 1;
    runEnded_ = false;
    coordinator_ = std::thread([this] {
        Guarded("TDProcessThread.Execute", [this] { Execute(); });
        state_ = 2;
        runEnded_ = true;
    });
}

void TDownloads::Stop() {
    if (state_.load() != 1) return;
    {
        std::lock_guard lock(listLock_);
        stopped_ = true;
        cancelled_ = true;
        for (auto& item : items_)
            if (item->State == TDownloadItem::Running) item->stopFlag_ = true;
        for (auto& w : workers_) {
            w->terminated = true;
            if (w->multi) curl_multi_wakeup(w->multi);
        }
    }
    workCv_.notify_all();
    // A worker waiting for its notification returns at once.
    sync_->WakeWaiters();
}

void TDownloads::JoinRun() {
    if (!coordinator_.joinable()) return;
    const bool owner = QThread::currentThread() == sync_->thread();
    while (!runEnded_.load()) {
        // The run may be waiting for this thread: serve this list's calls only.
        if (owner) QCoreApplication::sendPostedEvents(sync_.get(), QEvent::MetaCall);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    coordinator_.join();
}

void TDownloads::AddBytes(qint64 bytes) {
    totalBytes_ += bytes;
    if (firstChunkTick_.load(std::memory_order_relaxed) == 0) {
        qint64 none = 0;
        firstChunkTick_.compare_exchange_strong(none, TickMs());
    }
}

void TDownloads::Post(TDownloadItem& item, bool final) {
    currentItem_ = &item;
    if (!onProgress_ || cancelled_.load()) return;
    bool send = false;
    {
        std::lock_guard lock(postLock_);
        if (final) item.finalPosted_ = true;
        if (!item.posted_) {
            item.posted_ = true;
            posted_.push_back(&item);
        }
        if (!deliveryQueued_) send = deliveryQueued_ = true;
    }
    if (send) QMetaObject::invokeMethod(sync_.get(), [this] { Deliver(); }, Qt::QueuedConnection);
}

void TDownloads::Deliver() {
    for (;;) {
        TDownloadItem* item;
        bool final;
        {
            std::lock_guard lock(postLock_);
            if (posted_.empty()) {
                deliveryQueued_ = false;
                return;
            }
            item = posted_.front();
            posted_.pop_front();
            item->posted_ = false;
            // Until this delivery is over the item stays in the list and its
            // State stays as read here: a worker that finishes it meanwhile
            // leaves its end to this delivery.
            item->delivering_ = true;
            final = item->finalPosted_;
        }
        // A notice taken before the item finished: its last one follows and
        // tells the end once.
        const int state = item->State.load();
        const bool stale = !final && (state == TDownloadItem::Done || state == TDownloadItem::Failed);
        // Stop may have come while the notice waited.
        if (!stale && onProgress_ && !cancelled_.load() && !item->stopFlag_.load()) {
            if (download_seams::beforeProgress) download_seams::beforeProgress(item);
            try {
                onProgress_(progressData_, item);
            } catch (...) {
                LogError(QStringLiteral("TDownloads.Progress"));
            }
        }
        bool release = false;
        {
            std::lock_guard lock(postLock_);
            item->delivering_ = false;
            if (item->endLeft_ != 0) {
                item->State = item->endLeft_;
                item->endLeft_ = 0;
            }
            release = item->releaseDue_ && !item->posted_;
            if (release) item->releaseDue_ = false;
        }
        if (release) Release(item);
    }
}

void TDownloads::Settle(TDownloadItem& item, int end) {
    {
        std::lock_guard lock(postLock_);
        if (!item.delivering_) {
            item.State = end;
            return;
        }
        item.endLeft_ = end;
    }
    if (download_seams::endLeftToDelivery) download_seams::endLeftToDelivery(&item);
}

void TDownloads::ReleaseWhenFree(TDownloadItem& item) {
    {
        std::lock_guard lock(postLock_);
        if (item.posted_ || item.delivering_) {
            // The delivery that leaves it free releases it.
            item.releaseDue_ = true;
            return;
        }
    }
    Release(&item);
}

void TDownloads::Release(TDownloadItem* item) {
    std::lock_guard lock(listLock_);
    removalQueue_.push_back(item);
    // With no worker left nobody else would take it out.
    if (!workersRunning_) EraseQueued(items_, removalQueue_, 0, currentItem_);
}

void TDownloads::DropNotices() {
    std::vector<TDownloadItem*> due;
    {
        std::lock_guard lock(postLock_);
        for (TDownloadItem* item : posted_) {
            item->posted_ = false;
            if (item->releaseDue_ && !item->delivering_) {
                item->releaseDue_ = false;
                due.push_back(item);
            }
        }
        posted_.clear();
        std::lock_guard items(listLock_);
        for (auto& item : items_) item->finalPosted_ = false;
    }
    for (TDownloadItem* item : due) Release(item);
}

void TDownloads::Execute() {
    {
        std::lock_guard lock(listLock_);
        removalQueue_.clear();
        workers_.clear();
        workersRunning_ = true;
        if (items_.empty()) {
            stopped_ = true;
            startedWorkers_ = 0;
        } else {
            for (auto& item : items_) {
                TDownloadItem& i = *item;
                i.Data.clear();
                i.Size = 0;
                i.stopFlag_ = false;
                i.lastNotify_ = 0;
                i.Progress = 0;
                i.ErrorCode = 0;
                i.ErrorText.clear();
                i.ContentType.clear();
                i.Location.clear();
                i.State = TDownloadItem::Ready;
            }
            const int n = std::clamp(ThreadCount, 0, kMaxWorkers);
            for (int i = 0; i < n && !stopped_; ++i) {
                auto w = std::make_unique<Worker>();
                w->multi = curl_multi_init();
                if (!w->multi) break;
                workers_.push_back(std::move(w));
            }
            startedWorkers_ = int(workers_.size());
            if (workers_.empty()) stopped_ = true;
        }
    }
    // Each worker's thread is made outside the lock; one that cannot be
    // made ends the run early.
    std::vector<Worker*> started;
    {
        std::unique_lock lock(listLock_);
        std::vector<Worker*> all;
        for (auto& w : workers_) all.push_back(w.get());
        lock.unlock();
        for (Worker* w : all) {
            try {
                w->thread = std::thread([this, w] { WorkerLoop(*w); });
                started.push_back(w);
            } catch (...) {
                LogError(QStringLiteral("TDProcessThread.Execute"));
                lock.lock();
                stopped_ = true;
                for (Worker* other : all) other->terminated = true;
                lock.unlock();
                workCv_.notify_all();
                break;
            }
        }
    }
    for (Worker* w : started) w->thread.join();
    // The last notices reach the routine before the run counts as ended: the
    // caller reads the outcome as soon as it sees State 2.
    if (onProgress_) sync_->SynchronizeUnless([this] { Deliver(); }, cancelled_);
    {
        std::lock_guard lock(listLock_);
        // Items finished after the last worker looked are removed now; those
        // whose notices still wait go with their last notice.
        EraseQueued(items_, removalQueue_, 0, currentItem_);
        workersRunning_ = false;
        stopped_ = true;
    }
    state_ = 2;
    if (OnDone && !destroying_.load())
        sync_->SynchronizeUnless(
            [this] {
                if (!destroying_.load()) OnDone(this);
            },
            destroying_);
}

void TDownloads::WorkerLoop(Worker& worker) {
    for (;;) {
        if (TDownloadItem* item = NextItem(worker)) {
            // Read before the routine may see the item's end.
            const bool remove = item->RemoveWhenDone;
            if (!item->stopFlag_.load()) {
                Guarded("TProcessDownloadThread.Execute", [&] { Download(worker, *item); });
            }
            if (remove) ReleaseWhenFree(*item);
            continue;
        }
        std::unique_lock lock(listLock_);
        workCv_.wait(lock, [&] { return worker.terminated || worker.wake; });
        worker.wake = false;
        if (worker.terminated) return;
    }
}

TDownloadItem* TDownloads::NextItem(Worker& worker) {
    std::lock_guard lock(listLock_);
    if (stopped_.load()) return nullptr;
    ++cursor_;
    cursor_ -= EraseQueued(items_, removalQueue_, cursor_, currentItem_);
    if (cursor_ >= int(items_.size())) {
        --cursor_;
        worker.idle = true;
        const bool allIdle = std::all_of(workers_.begin(), workers_.end(), [](const auto& w) { return w->idle; });
        if (allIdle) {
            for (auto& w : workers_) w->terminated = true;
            stopped_ = true;
            workCv_.notify_all();
        }
        return nullptr;
    }
    TDownloadItem* item = items_[std::size_t(cursor_)].get();
    item->Options = Options;
    worker.idle = false;
    return item;
}

}  // namespace jotband
