// TIBTSyncObject: a worker thread runs a routine on the thread that owns
// the user interface and waits for it (the downloader's progress events).
#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace jotband {

class TIBTSyncObject : public QObject {
    Q_OBJECT
public:
    // Belongs to the calling thread, which must run an event loop or pump
    // its events while workers wait on it.
    TIBTSyncObject();

    // Runs routine on the owner's thread and returns after it has run; an
    // error the routine raises is raised again here, the same object, so its
    // type and message are kept. On the owner's thread it runs at once.
    void Synchronize(void (*routine)(void*), void* argument);
    void Synchronize(const std::function<void()>& routine);

    // As Synchronize, but the wait can be given up: once abandon is true and
    // WakeWaiters has been called, a call whose routine has not begun
    // returns false at once and its routine never runs; one already running
    // is waited for. Errors of the routine are swallowed. Lets a worker's
    // owner stop it without pumping events (no hang when the owner waits).
    bool SynchronizeUnless(const std::function<void()>& routine, const std::atomic<bool>& abandon);
    // Makes waiting SynchronizeUnless calls look at their abandon flag again.
    void WakeWaiters();

    // Whether a call is waiting for the owner's thread.
    bool CallPending() const { return pending_.load() > 0; }

private:
    std::atomic<int> pending_{0};
    std::mutex waitLock_;
    std::condition_variable waitDone_;
};

}  // namespace jotband
