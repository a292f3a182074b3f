/*
 * Runs a routine on the thread this object lives in, directly when the caller is already there,
 * otherwise through that thread's event queue while the caller blocks. One form waits
 * unconditionally and hands back the routine's exception; the other shares a small record with the
 * queued call under waitLock_, so the wait can end early. pending_ counts calls queued but not yet
 * begun.
 */
#include "notesband/runtime/MainThreadCalls.h"

#include "notesband/com/Com.h"

#include <QMetaObject>
#include <QThread>

#include <exception>
#include <memory>

namespace jotband {

TIBTSyncObject::TIBTSyncObject() = default;

void TIBTSyncObject::Synchronize(void (*routine)(void*), void* argument) {
    Synchronize([routine, argument] { routine(argument); });
}

void TIBTSyncObject::Synchronize(const std::function<void()>& routine) {
    // A blocking queued call to the caller's own thread would deadlock, so this case runs
    // directly.
    if (QThread::currentThread() == thread()) {
        routine();
        return;
    }
    std::exception_ptr error;
    ++pending_;
    const bool delivered = QMetaObject::invokeMethod(
        this,
        [&] {
            --pending_;
            try {
                routine();
            } catch (...) {
                // Carried over to the waiting thread, which raises it again.
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!delivered) {
        --pending_;
        throw ComError(E_FAIL, QStringLiteral("The call could not be delivered to the user-interface thread"));
    }
    if (error) std::rethrow_exception(error);
}

bool TIBTSyncObject::SynchronizeUnless(const std::function<void()>& routine, const std::atomic<bool>& abandon) {
    if (abandon.load()) return false;
    if (QThread::currentThread() == thread()) {
        try {
            routine();
        } catch (...) {
        }
        return true;
    }
    // The queued call may run after the waiting side has given up and left,
    // so what both sides share lives on the heap.
    struct Call {
        std::function<void()> routine;
        bool started = false;
        bool done = false;
        bool abandoned = false;
    };
    auto call = std::make_shared<Call>();
    call->routine = routine;
    ++pending_;
    const bool posted = QMetaObject::invokeMethod(
        this,
        [this, call] {
            {
                // Giving up and starting are both decided under this lock, so exactly one side
                // lowers pending_ and a routine given up on never starts.
                std::lock_guard lock(waitLock_);
                if (call->abandoned) return;
                --pending_;
                call->started = true;
            }
            try {
                call->routine();
            } catch (...) {
            }
            std::lock_guard lock(waitLock_);
            call->done = true;
            waitDone_.notify_all();
        },
        Qt::QueuedConnection);
    if (!posted) {
        --pending_;
        return false;
    }
    std::unique_lock lock(waitLock_);
    // A routine that has started is waited for even once abandon is set, as it may be using the
    // caller's data.
    waitDone_.wait(lock, [&] { return call->done || (abandon.load() && !call->started); });
    if (call->done) return true;
    call->abandoned = true;
    --pending_;
    return false;
}

void TIBTSyncObject::WakeWaiters() {
    // Under the lock a waiter is either asleep or yet to test its flag, so an abandon set before
    // this call is not missed.
    std::lock_guard lock(waitLock_);
    waitDone_.notify_all();
}

}  // namespace jotband
