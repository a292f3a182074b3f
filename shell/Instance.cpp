/*
 * Passes a file name from a later start of the program to the instance already running, over a
 * local socket. The later start calls HandOverToRunningInstance, which writes one UTF-8 line;
 * false tells it that nobody answered. The first instance calls Listen, and Accept then turns each
 * complete line into a FileHandedOver signal.
 */
#include "shell/Instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// A hand-over is one name; anything longer is not ours.
constexpr qint64 MaxMessage = 64 * 1024;
}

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
    QLocalSocket socket;
    socket.connectToServer(Name);
    if (!socket.waitForConnected(TimeoutMs)) return false;
    const QString path = AbsoluteArgument(Argument);
    // Without a file the connection alone is enough: the answer is still true.
    if (!path.isEmpty()) {
        socket.write(path.toUtf8() + '\n');
        socket.waitForBytesWritten(TimeoutMs);
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(TimeoutMs);
    return true;
}

TInstanceServer::TInstanceServer(QString Name, QObject* Parent)
    : QObject(Parent), name_(std::move(Name)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

TInstanceServer::~TInstanceServer() { server_->close(); }

bool TInstanceServer::Listen() {
    // Someone answering means a running instance (listening would take its
    // channel away); silence means none, and a socket file left by an
    // instance that ended without closing it is cleared.
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        probe.abort();
        return false;
    }
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

bool TInstanceServer::Listening() const { return server_->isListening(); }

void TInstanceServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // One buffer for each connection, shared by both handlers below, because a line may come
        // in pieces: "/r/a.t" and then "ax\n" make one path.
        auto buffer = std::make_shared<QByteArray>();
        // Only whole lines count: a name cut short by a broken connection is dropped.
        auto take = [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > MaxMessage) {
                // Emptied before abort(), which emits disconnected and so runs take again through
                // the handler below.
                buffer->clear();
                socket->abort();
                return;
            }
            qsizetype end;
            while ((end = buffer->indexOf('\n')) >= 0) {
                const QString path = QString::fromUtf8(buffer->left(end));
                buffer->remove(0, end + 1);
                if (!path.isEmpty()) emit FileHandedOver(path);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        connect(socket, &QLocalSocket::disconnected, this, [take, socket] {
            // Reads what the sender wrote just before it closed. The socket is emitting this
            // signal, so it is deleted later and not here.
            take();
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected would otherwise wait for a signal that
        // has already passed.
        if (socket->bytesAvailable() > 0) take();
    }
}
