// Whether anything opens a named pipe for reading: a thread opens it for
// writing over and over, and counts how often something opened it for
// reading before the test releases it (each such open lets one through).
// Nothing waits on the clock: whatever the code under test does, the test
// goes on.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe) : pipe_(QFile::encodeName(pipe)) {
        thread_ = std::thread([this] {
            while (!releasing_) {
                const int fd = ::open(pipe_.constData(), O_WRONLY | O_CLOEXEC);
                if (!releasing_) ++opened_;
                if (fd >= 0) ::close(fd);
            }
        });
    }
    // The opens by others so far; the writer is let go.
    int Release() {
        releasing_ = true;
        const int reader = ::open(pipe_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // held open: no open waits
        thread_.join();
        if (reader >= 0) ::close(reader);
        return opened_;
    }

private:
    QByteArray pipe_;
    std::atomic<bool> releasing_{false};
    std::atomic<int> opened_{0};
    std::thread thread_;
};

