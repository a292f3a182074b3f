// TDownloads: fetches a list of addresses over http, https or ftp on a pool
// of worker threads (libcurl) and keeps each answer in memory; progress
// reaches the user-interface thread through the list's own main-thread call
// object. Create, start, stop and destroy a list on the user-interface
// thread, and keep that thread processing events while a run lasts.
//
// Safety limits of every item: only http, https and ftp, and a redirect
// only to http or https ("Redirect refused" otherwise); at most
// kMaxRedirects redirects; a body over MaxSize fails the
// item ("File too large"); certificates and host names are verified.
#pragma once

#include "notesband/download/URLSupp.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace jotband {

class TDownloads;
class TIBTSyncObject;

inline constexpr int kMaxRedirects = 10;
inline constexpr int kMaxWorkers = 30;
inline constexpr qint64 kDefaultMaxSize = qint64(32) * 1024 * 1024;

class TDownloadItem {
public:
    enum : int { Ready = 0, Running = 1, Done = 2, Failed = 3 };

    // ---- request
    QString URL;
    QString FileName;  // for the caller: the list writes no file
    QString DisplayName;  // empty: the URL (without credentials)
    int Method = 0;  // 0 GET, 1 POST
    QByteArray PostData;
    QString ExtraHeaders;  // header lines separated by CR LF
    QString UserName;
    QString Password;
    QString Referer;  // empty: the address's own path
    bool Reload = false;  // ask caches on the way to fetch anew
    bool HeadersOnly = false;  // no body (HEAD); Size takes the announced length
    QString ExpectedType;
    bool StrictType = true;
    QStringList RefusedTypes;  // content-type beginnings, when ExpectedType is empty
    QStringList CookiesToSend;
    bool RemoveWhenDone = false;
    TInternetOptions Options;  // replaced by the list's options when a worker takes the item
    std::shared_ptr<void> OwnedObject;  // freed with the item

    // ---- result
    std::atomic<int> State{Ready};
    QByteArray Data;  // the body; QByteArray keeps a 0 byte after it
    qint64 Size = 0;
    int Progress = 0;  // percent, 100 when finished
    int ErrorCode = 0;
    QString ErrorText;
    QString ContentType;
    QString Location;
    QDateTime FileDate;  // Last-Modified, or the FTP file's time (UTC); invalid when unknown
    QStringList CookiesReceived;

    // DisplayName, or the URL with any credentials hidden.
    QString Name() const;

private:
    friend class TDownloads;
    friend struct DownloadJob;
    std::atomic<bool> stopFlag_{false};
    std::int64_t lastNotify_ = 0;
};

class TDownloads {
public:
    using ProgressRoutine = void (*)(void* data, TDownloadItem* item);

    TDownloads();
    // Stops a run and joins its threads; never waits on the user-interface
    // thread, so it cannot hang when called from it.
    ~TDownloads();
    TDownloads(const TDownloads&) = delete;
    TDownloads& operator=(const TDownloads&) = delete;

    TDownloadItem* Add();
    TDownloadItem* Items(int index) const;
    int Count() const;
    // Empties the list; a run still going is stopped and waited for first,
    // so no worker is left holding a freed item.
    void Clear();

    // Begins a run and returns at once. A run still going is waited for
    // first (its notifications are still delivered meanwhile).
    void Start();
    // While running: every item in progress stops at once with ErrorCode 6
    // "Stopped" (or the error its interrupted call reported) and no further
    // notification, and no new item is taken.
    void Stop();
    // A finished list (State 2) becomes idle (0).
    void ResetState();
    void SetProgressHandler(ProgressRoutine routine, void* data);

    int State() const { return state_.load(); }  // 0 idle, 1 running, 2 finished
    bool Stopped() const { return stopped_.load(); }
    qint64 TotalBytes() const;
    qint64 FirstChunkTick() const { return firstChunkTick_.load(); }  // ms of a steady clock, 0 until the first chunk
    TDownloadItem* CurrentItem() const { return currentItem_.load(); }
    // The workers the last run started (ThreadCount, at most 30).
    int StartedWorkers() const { return startedWorkers_.load(); }

    int ThreadCount = 8;
    TInternetOptions Options;
    qint64 MaxSize = kDefaultMaxSize;  // body cap per item
    std::function<void(TDownloads*)> OnDone;  // on the user-interface thread when a run ends

private:
    friend struct DownloadJob;
    struct Worker;

    void Execute();
    void WorkerLoop(Worker& worker);
    TDownloadItem* NextItem(Worker& worker);
    void Download(Worker& worker, TDownloadItem& item);
    void Notify(TDownloadItem& item, bool throttled);
    void AddBytes(qint64 bytes);
    void JoinRun();

    mutable std::mutex listLock_;
    std::mutex notifyLock_;
    std::condition_variable workCv_;
    std::vector<std::unique_ptr<TDownloadItem>> items_;
    std::vector<TDownloadItem*> removalQueue_;
    std::vector<std::unique_ptr<Worker>> workers_;
    int cursor_ = -1;
    qint64 totalBytes_ = 0;
    std::atomic<qint64> firstChunkTick_{0};
    std::atomic<int> state_{0};
    std::atomic<bool> stopped_{false};
    std::atomic<bool> destroying_{false};
    std::atomic<bool> runEnded_{true};
    std::atomic<int> startedWorkers_{0};
    std::atomic<TDownloadItem*> currentItem_{nullptr};
    ProgressRoutine onProgress_ = nullptr;
    void* progressData_ = nullptr;
    std::unique_ptr<TIBTSyncObject> sync_;
    std::thread coordinator_;
};

}  // namespace jotband
