// Waiting in a test for something that is bound to happen: a signal's
// effect, a reply, a file, a process's line. A test waits for the event
// itself, never for a fixed time, and the deadline is far above what the
// busiest machine takes: it is reached only when the event never comes, so
// a slow machine makes a test slower, never a failure.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>

namespace testwait {

// Two minutes: nothing a test waits for takes that long on a machine
// however busy, and a test whose event never comes still ends, saying so.
inline constexpr int kDeadlineMs = 120000;

// Runs this thread's events (posted calls and deferred deletes included)
// until Done holds, looking again every PauseMs; false when the deadline
// passed first. A Done that costs much to ask takes a longer pause, so that
// the asking does not slow what it waits for.
template <class F>
[[nodiscard]] bool Until(F&& Done, int PauseMs = 1) {
    const QDeadlineTimer deadline(kDeadlineMs);
    for (;;) {
        if (Done()) return true;
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(PauseMs);
    }
}

// The same without running any event: for a test that shows what happens
// while this thread handles none (other threads or processes make Done hold).
template <class F>
[[nodiscard]] bool UntilUnpumped(F&& Done, int PauseMs = 1) {
    const QDeadlineTimer deadline(kDeadlineMs);
    for (;;) {
        if (Done()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(PauseMs);
    }
}

// The next whole line a started process writes on its standard output,
// without its line end; empty when the process ends (or the deadline
// passes) before writing one. A helper that says "ready" (or its port) on
// its first line is used once this returns that line.
inline QByteArray NextLine(QProcess& Process) {
    const QDeadlineTimer deadline(kDeadlineMs);
    while (!Process.canReadLine()) {
        if (Process.state() == QProcess::NotRunning || deadline.hasExpired()) return {};
        Process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
    return Process.readLine().trimmed();
}

}  // namespace testwait
