// TIBTSyncObject: a worker thread runs a routine on the thread that owns
// the user interface and waits for it (the downloader's progress events).
#pragma once

#include <QObject>

#include <atomic>
#include <functional>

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

    // Whether a call is waiting for the owner's thread.
    bool CallPending() const { return pending_.load() > 0; }

private:
    std::atomic<int> pending_{0};
};

}  // namespace jotband
