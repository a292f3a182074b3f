// TDownloads: fetches a list of addresses over http, https or ftp on a pool
// of worker threads (libcurl) and keeps each answer in memory. Progress is
// posted to the user-interface thread and never waited for: notices of one
// item that pile up there come as one, with the latest figures, and each
// item's last notice (finished or failed) always comes, before the run
// counts as ended. The routine sees an item's end once, with that last
// notice and the item's data, however the worker's finish and the delivery
// fall; an item marked RemoveWhenDone stays in the list until no notice of
// it waits or is being delivered. Create, start, stop and destroy a list on
// the user-interface thread, and keep that thread processing events while a
// run lasts.
//
// Safety limits of every item: only http, https and ftp, and a redirect
// only to http or https ("Redirect refused" otherwise); at most
// kMaxRedirects redirects; a body over MaxSize fails the
// item ("File too large"); certificates and host names are verified; an
// item that receives nothing for InactivityLimit fails with "Timeout".
#pragma once

#include "notesband/download/URLSupp.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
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
inline constexpr int kDefaultInactivityLimit = 60000;  // ms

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
    // While an item runs, a progress routine reads State, Size and Progress
    // only; the rest belongs to the worker until State is Done or Failed.
    std::atomic<int> State{Ready};
    QByteArray Data;  // the body; QByteArray keeps a 0 byte after it
    std::atomic<qint64> Size{0};
    std::atomic<int> Progress{0};  // percent, 100 when finished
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
    std::int64_t lastNotify_ = 0;  // the worker's
    // Under the list's post lock.
    bool posted_ = false;  // waits in the list's notices
    bool finalPosted_ = false;  // its last notice is posted
    bool delivering_ = false;  // a notice of it is being delivered
    int endLeft_ = 0;  // the State its worker left to that delivery; 0 none
    bool releaseDue_ = false;  // to go from the list once no notice of it is left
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
    // "Stopped" (or the error its interrupted call reported), no
    // notification is delivered any more, and no new item is taken.
    void Stop();
    // A finished list (State 2) becomes idle (0).
    void ResetState();
    // The routine runs on the user-interface thread and must not process
    // events itself; it may Stop the list, but not Start, Clear or destroy it.
    void SetProgressHandler(ProgressRoutine routine, void* data);

    int State() const { return state_.load(); }  // 0 idle, 1 running, 2 finished
    bool Stopped() const { return stopped_.load(); }
    qint64 TotalBytes() const;
    qint64 FirstChunkTick() const { return firstChunkTick_.load(); }  // ms of a steady clock, 0 until the first chunk
    // The item of the latest notice; null once that item has left the list.
    TDownloadItem* CurrentItem() const { return currentItem_.load(); }
    // The workers the last run started (ThreadCount, at most 30).
    int StartedWorkers() const { return startedWorkers_.load(); }

    int ThreadCount = 8;
    TInternetOptions Options;
    qint64 MaxSize = kDefaultMaxSize;  // body cap per item
    // Milliseconds an item may go without receiving a byte before it fails
    // with 12002 "Timeout"; 0 for no limit.
    int InactivityLimit = kDefaultInactivityLimit;
    std::function<void(TDownloads*)> OnDone;  // on the user-interface thread when a run ends

private:
    friend struct DownloadJob;
    struct Worker;

    void Execute();
    void WorkerLoop(Worker& worker);
    TDownloadItem* NextItem(Worker& worker);
    void Download(Worker& worker, TDownloadItem& item);
    // Gives a finished item its State, or leaves that to the delivery of a
    // notice of it in progress, so that the routine sees the end only once:
    // with the item's last notice.
    void Settle(TDownloadItem& item, int end);
    // An item marked RemoveWhenDone goes once no notice of it waits or is
    // being delivered.
    void ReleaseWhenFree(TDownloadItem& item);
    void Release(TDownloadItem* item);
    // Queues a notice of item for the user-interface thread without
    // waiting; none without a routine or once stopped.
    void Post(TDownloadItem& item, bool final);
    // On the user-interface thread: the notices queued so far.
    void Deliver();
    // Forgets the notices not yet delivered (releasing the items that only
    // waited for them); no run may be going.
    void DropNotices();
    void AddBytes(qint64 bytes);
    void JoinRun();

    mutable std::mutex listLock_;
    std::mutex postLock_;
    std::deque<TDownloadItem*> posted_;  // under postLock_
    bool deliveryQueued_ = false;  // under postLock_: a Deliver is on its way
    std::condition_variable workCv_;
    std::vector<std::unique_ptr<TDownloadItem>> items_;
    std::vector<TDownloadItem*> removalQueue_;
    bool workersRunning_ = false;  // under listLock_: a run's workers may take items
    std::vector<std::unique_ptr<Worker>> workers_;
    int cursor_ = -1;
    std::atomic<qint64> totalBytes_{0};
    std::atomic<qint64> firstChunkTick_{0};
    std::atomic<int> state_{0};
    std::atomic<bool> stopped_{false};
    std::atomic<bool> cancelled_{false};  // Stop during this run: no more notices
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
