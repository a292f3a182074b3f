/*
 * These tests hand routines from a worker thread to the thread that made the TIBTSyncObject and
 * check where they run, what they throw back and how a wait ends. The test's thread is the owner,
 * so a worker's call proceeds only while that thread processes events. RunOnWorker supplies both
 * sides; the abandonment test starts its own worker to leave events unprocessed.
 */
#include "NotesbandTestEnv.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/MainThreadCalls.h"
#include "tests/WaitUntil.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>
#include <typeindex>

using namespace jotband;

namespace {

// The host's application: the library never makes one, the test does.
void EnsureApplication() {
    // Static because QCoreApplication keeps references to argc and argv for as long as it lives,
    // and it is not deleted here.
    static int argc = 1;
    static char name[] = "notesband_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Until a worker's call waits for this thread.
void AwaitPendingCall(const TIBTSyncObject& sync) {
    // The wait must not process events, or the call would run and stop being pending.
    ASSERT_TRUE(testwait::UntilUnpumped([&] { return sync.CallPending(); }));
}

// Runs work on a worker thread while this (the UI) thread processes events.
void RunOnWorker(TIBTSyncObject& sync, const std::function<void()>& work, const std::function<void()>& whilePending = {}) {
    // Set by the worker once work returns, it ends the event loop below. Joining without that loop
    // would deadlock, the worker waiting for events and this thread for the worker. An exception
    // leaving work would end the process, so work has to catch its own.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    if (whilePending) {
        AwaitPendingCall(sync);
        whilePending();
    }
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

}  // namespace

TEST(SyncTest, TheRoutineRunsOnTheOwnersThreadAndItsErrorIsRaisedAgainWithTypeAndMessage) {
    EnsureApplication();
    TIBTSyncObject sync;
    struct Case {
        std::function<void()> raise;
        std::type_index type;
        std::string message;
    };
    const Case cases[] = {
        {[] { throw std::invalid_argument("Box 3.2 is not a number"); }, typeid(std::invalid_argument),
         "Box 3.2 is not a number"},
        {[] { throw ComError(E_NOTIMPL, "Not implemented"); }, typeid(ComError), "Not implemented"},
        {[] { throw RegistryError("locked"); }, typeid(RegistryError), "locked"},
    };
    for (const Case& c : cases) {
        // Plain variables suffice: they are read only after RunOnWorker has joined the worker.
        std::thread::id ranOn;
        std::optional<std::type_index> caughtType;
        std::string caughtMessage;
        HRESULT code = S_OK;
        RunOnWorker(sync, [&] {
            try {
                sync.Synchronize([&] {
                    ranOn = std::this_thread::get_id();
                    c.raise();
                });
            } catch (const std::exception& e) {
                // typeid of the reference gives the thrown object's own type, so an error passed
                // on as a bare std::exception would fail.
                caughtType = typeid(e);
                caughtMessage = e.what();
                if (auto* com = dynamic_cast<const ComError*>(&e)) code = com->code();
            }
        });
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        ASSERT_TRUE(caughtType.has_value()) << c.message;
        EXPECT_EQ(*caughtType, c.type);
        EXPECT_EQ(caughtMessage, c.message);
        if (c.type == typeid(ComError)) {
            EXPECT_EQ(code, E_NOTIMPL);
        }
    }
}

TEST(SyncTest, AWaitingCallIsPendingUntilTheOwnerRunsIt) {
    EnsureApplication();
    TIBTSyncObject sync;
    int value = 0;
    bool pendingSeen = false;
    // The routine gets &value as its void* argument; value is still 0 while the call is held
    // pending and 7 once events have been processed.
    RunOnWorker(
        sync, [&] { sync.Synchronize([](void* p) { *static_cast<int*>(p) = 7; }, &value); },
        [&] {
            pendingSeen = sync.CallPending();
            EXPECT_EQ(value, 0);  // nothing runs until the owner handles its events
        });
    EXPECT_TRUE(pendingSeen);
    EXPECT_FALSE(sync.CallPending());
    EXPECT_EQ(value, 7);
}

TEST(SyncTest, OnTheOwnersThreadTheRoutineRunsAtOnce) {
    EnsureApplication();
    TIBTSyncObject sync;
    int calls = 0;
    // Waiting for its own event loop here would never end.
    sync.Synchronize([&] { ++calls; });  // no event processing needed
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(sync.Synchronize([] { throw std::out_of_range("x"); }), std::out_of_range);
}

TEST(SyncTest, AnAbandonedCallReturnsWithoutTheOwnerAndItsRoutineNeverRuns) {
    EnsureApplication();
    TIBTSyncObject sync;
    std::atomic<bool> abandon{false};
    int ran = 0;
    // -1 means no answer yet, 0 abandoned, 1 run.
    std::atomic<int> answer{-1};
    std::thread worker([&] { answer = sync.SynchronizeUnless([&] { ++ran; }, abandon) ? 1 : 0; });
    AwaitPendingCall(sync);
    // Set before the wake-up, so the woken worker finds it true and leaves rather than waiting
    // again.
    abandon = true;
    sync.WakeWaiters();  // no events processed: the worker must leave on its own
    worker.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(sync.CallPending());
    // Handles anything the abandoned call may have left queued; ran must still be 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);

    // The same object serves a new call after an abandoned one, and this time the routine runs
    // once.
    abandon = false;
    RunOnWorker(sync, [&] { answer = sync.SynchronizeUnless([&] { ++ran; }, abandon) ? 1 : 0; });
    EXPECT_EQ(answer.load(), 1);
    EXPECT_EQ(ran, 1);
}
