/*
 * Hands a routine to the thread this object lives in and blocks the caller until it has run,
 * bringing any exception back across the thread boundary.
 */
#include "notesband/SyncUnit.h"

#include "notesband/Com.h"

#include <QMetaObject>
#include <QThread>

#include <exception>

namespace jotband {

TIBTSyncObject::TIBTSyncObject() = default;

void TIBTSyncObject::Synchronize(void (*routine)(void*), void* argument) {
    Synchronize([routine, argument] { routine(argument); });
}

void TIBTSyncObject::Synchronize(const std::function<void()>& routine) {
    // A blocking queued call to the caller's own thread would deadlock, so the routine is called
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
            // Lowered before the routine starts, so the count covers waiting calls, not the
            // running one.
            --pending_;
            try {
                routine();
            } catch (...) {
                // Carried over to the waiting thread, which raises it again.
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    // The lambda never ran, so its decrement is made up for here.
    if (!delivered) {
        --pending_;
        throw ComError(E_FAIL, QStringLiteral("The call could not be delivered to the user-interface thread"));
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace jotband
