// The single-instance hand-over. The first bm2002 a user starts listens on a
// local socket that only this user can reach; a later start connects, sends
// the file named on its command line as an absolute path, and ends. The
// running instance then opens that file (TMainForm::HandOver).
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The channel's name for the current user: a socket in the user's runtime
// folder when there is one, else a per-user name in the temporary folder.
QString DefaultInstanceName();

// The absolute, cleaned form of a file name given on the command line
// (relative names are taken against the current folder); empty stays empty.
QString AbsoluteArgument(const QString& Argument);

// A later start: when an instance listens on Name, sends it Argument made
// absolute (nothing for an empty argument) and answers true; false when no
// instance listens.
bool HandOverToRunningInstance(const QString& Name, const QString& Argument, int TimeoutMs = 2000);

class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QString Name, QObject* Parent = nullptr);
    ~TInstanceServer() override;

    // Starts listening. A socket left behind by an instance that ended
    // without closing it is removed first; false when another instance
    // listens already (or the socket cannot be made).
    bool Listen();
    bool Listening() const;
    const QString& Name() const { return name_; }

signals:
    // A later start handed over this path (as sent: absolute).
    void FileHandedOver(const QString& Path);

private:
    void Accept();
    QString name_;
    QLocalServer* server_;
};
