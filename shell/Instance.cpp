#include "shell/Instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

// The channel is a plain Unix-domain stream socket, watched by the event
// loop: the network library it would otherwise take costs every start more
// than all the rest of this file.

namespace {

// A hand-over is one name; anything longer is not ours.
constexpr qint64 MaxMessage = 64 * 1024;

// Where the channel's socket is: a name that is not a path is taken in the
// temporary folder.
QByteArray SocketPath(const QString& Name) {
    const QString path = QDir::isAbsolutePath(Name) ? Name : QDir(QDir::tempPath()).filePath(Name);
    return QFile::encodeName(path);
}

bool Address(const QByteArray& Path, sockaddr_un& A) {
    std::memset(&A, 0, sizeof A);
    A.sun_family = AF_UNIX;
    if (Path.isEmpty() || Path.size() >= static_cast<qsizetype>(sizeof A.sun_path)) return false;
    std::memcpy(A.sun_path, Path.constData(), static_cast<size_t>(Path.size()));
    return true;
}

// Waits until Fd is ready for Events, for at most what is left until Deadline.
bool WaitFor(int Fd, short Events, std::chrono::steady_clock::time_point Deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
        pollfd p{Fd, Events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// A connected socket to Path, or -1 when nobody listens there (within TimeoutMs).
int ConnectTo(const QByteArray& Path, int TimeoutMs) {
    sockaddr_un a;
    if (!Address(Path, a)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) return fd;
        if (errno == EINTR) continue;
        // A listener whose queue is full: it is there, and may take us shortly.
        if (errno == EAGAIN && std::chrono::steady_clock::now() < deadline) {
            ::usleep(10 * 1000);
            continue;
        }
        if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline)) {
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return fd;
        }
        ::close(fd);
        return -1;
    }
}

bool SendAll(int Fd, const QByteArray& Data, int TimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    qsizetype sent = 0;
    while (sent < Data.size()) {
        const ssize_t n = ::send(Fd, Data.constData() + sent, static_cast<size_t>(Data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(Fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// One later start's connection: whole lines are handed over as they come;
// the connection ends at the sender's close, a read error or an overlong
// message.
class TInstanceServer::TConnection : public QObject {
public:
    TConnection(TInstanceServer& Server, int Fd) : QObject(&Server), server_(Server), fd_(Fd) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TConnection::Read);
    }
    ~TConnection() override { Close(); }

    void Read() {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, n);
                if (buffer_.size() > MaxMessage) {
                    buffer_.clear();
                    return End();
                }
                Take();
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            // Only whole lines count: a name cut short by a broken connection is dropped.
            return End();
        }
    }

private:
    void Take() {
        qsizetype end;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            const QString path = QString::fromUtf8(buffer_.left(end));
            buffer_.remove(0, end + 1);
            if (!path.isEmpty()) emit server_.FileHandedOver(path);
        }
    }
    void End() {
        Close();
        deleteLater();
    }
    void Close() {
        if (fd_ < 0) return;
        notifier_->setEnabled(false);
        ::close(fd_);
        fd_ = -1;
    }

    TInstanceServer& server_;
    int fd_;
    QSocketNotifier* notifier_;
    QByteArray buffer_;
};

QString DefaultInstanceName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath("bm2002.instance");
    return QString("bm2002-%1").arg(static_cast<qulonglong>(getuid()));
}

QString AbsoluteArgument(const QString& Argument) {
    if (Argument.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(Argument).absoluteFilePath());
}

bool HandOverToRunningInstance(const QString& Name, const QString& Argument, int TimeoutMs) {
    const int fd = ConnectTo(SocketPath(Name), TimeoutMs);
    if (fd < 0) return false;
    const QString path = AbsoluteArgument(Argument);
    // The name stays queued for the running instance after this end closes.
    if (!path.isEmpty()) SendAll(fd, path.toUtf8() + '\n', TimeoutMs);
    ::close(fd);
    return true;
}

TInstanceServer::TInstanceServer(QString Name, QObject* Parent) : QObject(Parent), name_(std::move(Name)) {}

TInstanceServer::~TInstanceServer() {
    if (fd_ < 0) return;
    delete notifier_;
    ::close(fd_);
    ::unlink(SocketPath(name_).constData());
}

bool TInstanceServer::Listen() {
    if (fd_ >= 0) return true;
    const QByteArray path = SocketPath(name_);
    // Someone answering means a running instance (listening would take its
    // channel away); silence means none, and a socket file left by an
    // instance that ended without closing it is cleared.
    if (const int probe = ConnectTo(path, 500); probe >= 0) {
        ::close(probe);
        return false;
    }
    ::unlink(path.constData());

    // Made in a private folder beside it, so that only the user can reach it
    // from the first moment, then moved into place.
    QByteArray folder = path + "XXXXXX";
    if (!::mkdtemp(folder.data())) return false;
    const QByteArray made = folder + "/s";
    sockaddr_un a;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool ok = fd >= 0 && Address(path, a) && Address(made, a) &&
                    ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, SOMAXCONN) == 0 &&
                    ::chmod(made.constData(), S_IRWXU) == 0 && ::rename(made.constData(), path.constData()) == 0;
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!ok) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TInstanceServer::Accept);
    return true;
}

bool TInstanceServer::Listening() const { return fd_ >= 0; }

void TInstanceServer::Accept() {
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        auto* connection = new TConnection(*this, client);
        // What a quick sender wrote before it closed is there already.
        connection->Read();
    }
}
