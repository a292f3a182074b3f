// What opens or reads anything in the folders it watches (the folders
// themselves and the entries in them), as the kernel tells it: a reader
// that must take nothing from outside the store is watched there.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

class OpenWatch {
public:
    explicit OpenWatch(const QStringList& folders) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const QString& folder : folders)
            EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS), 0);
    }
    ~OpenWatch() { ::close(fd_); }
    // What was opened or read since the watch began: "open x", "read x".
    QStringList Seen() {
        QStringList seen;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                seen << QString("%1 %2").arg(e->mask & IN_OPEN ? "open" : "read", e->len ? QString::fromUtf8(e->name) : ".");
                at += sizeof(inotify_event) + e->len;
            }
        return seen;
    }

private:
    int fd_;
};
