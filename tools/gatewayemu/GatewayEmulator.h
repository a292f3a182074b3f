// A local gateway to rehearse filing against: an HTTPS server on 127.0.0.1
// that reads each GovTalk request with a strict XML parser, records it,
// checks its IRmark against the text received, and answers from a script of
// replies and faults or, when the script is empty, as a small gateway that
// keeps its own transactions.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "tools/gatewayemu/TestCertificates.h"

class QSslSocket;

namespace gatewayemu {

// What a request held, as the strict parser read it.
struct TRequest {
    QString Path;
    QByteArray Body;
    bool WellFormed = false;
    QString Kind;            // "submission", "poll", "list", "delete" or "other"
    QString Qualifier, Function, CorrelationID;
    QString GatewayTest;     // "<absent>" when the element is missing
    QString SenderID, Password;
    QString UTR;             // the GovTalkDetails key
    QString IRmarkSent;      // the ID of type "IRmark"
    QString IRmarkComputed;  // recomputed from the text; empty when it cannot be
};

// One answer: a reply, or a fault.
struct TStep {
    enum TAction { Reply, Stall, HeadersThenStall, Close, Redirect } Action = Reply;
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "text/xml";
    int Pieces = 1;       // the body written in this many parts (the head with the first),
    int PauseMs = 0;      // with this pause between them
    QString Location;     // of a redirect
    // Kind the request should be ("" for any); a request of another kind is
    // recorded in Mismatches and answered all the same.
    QString Expect;
};

struct TGatewayError {
    QString Text, Location, RaisedBy, Number, Type;
};

class TGatewayEmulator : public QTcpServer {
    Q_OBJECT
public:
    explicit TGatewayEmulator(QObject* Parent = nullptr);
    ~TGatewayEmulator() override;

    // Serves with the certificate and key given (PEM) on 127.0.0.1; Port 0
    // takes a free one.
    bool Start(const TKeyPair& Server, quint16 Port = 0);
    // The address of Path on this server, named by Host ("127.0.0.1" by default).
    QString Url(const QString& Path = "/submission/ggsubmission.asp") const;
    QString Host = "127.0.0.1";

    std::deque<TStep> Script;
    // Answers a request when the script is empty; by default the emulator's
    // own small gateway (Gateway()).
    std::function<TStep(const TRequest&)> Responder;
    // When true, a submission whose IRmark differs from the text's gets an
    // error reply (Number "1999") whatever the script says.
    bool CheckIRmark = true;
    // The PollInterval the own gateway names, and the polls it answers with
    // an acknowledgement before the response.
    int PollInterval = 1;
    int PollsBeforeResponse = 2;

    std::vector<TRequest> Requests;
    QStringList Mismatches;
    int Connections = 0;
    int Encrypted = 0;
    // Connections that have ended, by either side.
    int Disconnections = 0;
    // Bytes of request data read after the handshake, over all connections.
    qint64 BytesReceived = 0;

    // The own gateway: a submission is acknowledged with a new identifier,
    // polls are acknowledged until the response, a delete is acknowledged
    // once and then answered, a list names the transactions kept.
    TStep Gateway(const TRequest& Request);

    // Replies as the gateway writes them.
    static QByteArray Acknowledgement(const QString& Function, const QString& Id, const QString& EndPoint,
                                      const QString& PollInterval = "1");
    // Function "" leaves the Function element out.
    static QByteArray Response(const QString& Function, const QString& Id, const QString& EndPoint,
                               const QString& PollInterval = "1");
    static QByteArray DeleteResponse(const QString& Id);
    // Records of (CorrelationID, Status, Timestamp).
    static QByteArray ListResponse(const QList<QStringList>& Records);
    static QByteArray ErrorReply(const QList<TGatewayError>& Gateway, const QList<TGatewayError>* Validation = nullptr);

    static TRequest Read(const QString& Path, const QByteArray& Body);

signals:
    void RequestReceived();

protected:
    void incomingConnection(qintptr Socket) override;

private:
    void Answer(QSslSocket* Socket, const TStep& Step);
    QSslCertificate certificate_;
    QSslKey key_;
    struct TTransaction {
        int Polls = 0;
        bool Responded = false;
        bool DeleteAcknowledged = false;
    };
    std::map<QString, TTransaction> transactions_;
    int nextId_ = 1;
};

}  // namespace gatewayemu
