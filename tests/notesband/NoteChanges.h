// What may happen to a note while a window holds it open or an operation
// on it is cut short: things done to its mode, owner, attributes, times or
// names alone (sync clients, backups of second names, "touch"), which leave
// its content as it was, and rewrites in place that keep its size and put
// its times back ("touch -r"), with and without a name given or taken, or
// that go through a shared mapping whose page was written before the note
// was read, so that the rewrite moves neither of its times.
#pragma once

#include "tests/WaitUntil.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace notechanges {

struct Change {
    const char* what;
    bool content;  // the note's content changes
    // Done before the note is read (none: nothing).
    std::function<bool(const QString& note, const QString& spare)> before;
    // Done afterwards; false when this file system cannot do it (the row
    // is then left out).
    std::function<bool(const QString& note, const QString& spare)> after;
};

inline QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The file system's clock moves on from the note's last change, so a
// change made now shows in its change time (as it does for a user, whose
// change comes later than a save's).
inline bool ClockMovedOn(const QString& note) {
    struct stat before {};
    if (::stat(Native(note).constData(), &before) != 0) return false;
    const QString probe = note + ".probe";
    const bool moved = testwait::Until([&] {
        QFile f(probe);
        if (!f.open(QIODevice::WriteOnly) || f.write("p") != 1) return false;
        f.close();
        struct stat st {};
        return ::stat(Native(probe).constData(), &st) == 0 &&
               (st.st_ctim.tv_sec != before.st_ctim.tv_sec || st.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
    });
    QFile::remove(probe);
    return moved;
}

// Each byte "a" to "z" of the note becomes its capital, in place: the same
// inode and size, and its times put back as they were.
inline bool RewriteKeepingTimes(const QString& note) {
    struct stat before {};
    if (::stat(Native(note).constData(), &before) != 0 || !ClockMovedOn(note)) return false;
    QFile f(note);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray text = f.readAll();
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!f.seek(0) || f.write(text) != text.size()) return false;
    f.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return ::utimensat(AT_FDCWD, Native(note).constData(), times, 0) == 0;
}

// A mapping of the note shared with its file. Mapped (Dirty) before the
// note is read, its page written then, so it is dirty already when the
// note is rewritten through it afterwards (Rewrite): that write faults no
// more, and neither the modification nor the change time moves.
class SharedMapping {
public:
    ~SharedMapping() { Unmap(); }
    bool Dirty(const QString& note) {
        fd_ = ::open(Native(note).constData(), O_RDWR | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size == 0) return false;
        size_ = size_t(st.st_size);
        at_ = static_cast<char*>(::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0));
        if (at_ == MAP_FAILED) return false;
        // Its own byte again: the content stays as it was.
        for (size_t i = 0; i < size_; i += 4096) at_[i] = at_[i];
        return true;
    }
    // Each byte "a" to "z" becomes its capital.
    bool Rewrite() {
        if (at_ == MAP_FAILED) return false;
        for (size_t i = 0; i < size_; ++i)
            if (at_[i] >= 'a' && at_[i] <= 'z') at_[i] = char(at_[i] - 'a' + 'A');
        Unmap();
        return true;
    }

private:
    void Unmap() {
        if (at_ != MAP_FAILED) ::munmap(at_, size_);
        if (fd_ >= 0) ::close(fd_);
        at_ = static_cast<char*>(MAP_FAILED);
        fd_ = -1;
    }
    int fd_ = -1;
    char* at_ = static_cast<char*>(MAP_FAILED);
    size_t size_ = 0;
};

inline bool MakeSecondName(const QString& note, const QString& spare) {
    return ::link(Native(note).constData(), Native(spare).constData()) == 0;
}
inline bool DropSecondName(const QString&, const QString& spare) { return ::unlink(Native(spare).constData()) == 0; }

inline QList<Change> Changes() {
    const auto mapping = std::make_shared<SharedMapping>();
    return {
        {"its mode changed", false, {},
         [](const QString& n, const QString&) { return ClockMovedOn(n) && ::chmod(Native(n).constData(), 0640) == 0; }},
        {"its owner set", false, {},
         [](const QString& n, const QString&) {
             return ClockMovedOn(n) && ::chown(Native(n).constData(), ::getuid(), ::getgid()) == 0;
         }},
        {"an extended attribute set", false, {},
         [](const QString& n, const QString&) {
             return ClockMovedOn(n) && ::setxattr(Native(n).constData(), "user.sync.id", "42", 2, 0) == 0;
         }},
        {"touched", false, {},
         [](const QString& n, const QString&) { return ClockMovedOn(n) && ::utimensat(AT_FDCWD, Native(n).constData(), nullptr, 0) == 0; }},
        {"renamed away and back", false, {},
         [](const QString& n, const QString& spare) {
             return ClockMovedOn(n) && ::rename(Native(n).constData(), Native(spare).constData()) == 0 &&
                    ::rename(Native(spare).constData(), Native(n).constData()) == 0;
         }},
        {"given a second name", false, {}, [](const QString& n, const QString& spare) { return ClockMovedOn(n) && MakeSecondName(n, spare); }},
        {"its second name dropped", false, MakeSecondName,
         [](const QString& n, const QString& spare) { return ClockMovedOn(n) && DropSecondName(n, spare); }},
        {"rewritten in place, its times put back", true, {}, [](const QString& n, const QString&) { return RewriteKeepingTimes(n); }},
        {"rewritten in place and given a second name", true, {},
         [](const QString& n, const QString& spare) { return RewriteKeepingTimes(n) && MakeSecondName(n, spare); }},
        {"rewritten in place, its second name dropped", true, MakeSecondName,
         [](const QString& n, const QString& spare) { return RewriteKeepingTimes(n) && DropSecondName(n, spare); }},
        {"rewritten through a shared mapping written before it was read", true,
         [mapping](const QString& n, const QString&) { return mapping->Dirty(n); },
         [mapping](const QString&, const QString&) { return mapping->Rewrite(); }},
    };
}

}  // namespace notechanges
