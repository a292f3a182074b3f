// The gateway dialogue: posts each request over HTTPS, gathers the reply,
// recognises it by its Qualifier and Function and drives a transaction from
// submission to receipt with three one-shot timers. A non-widget object on
// the session; every message goes through Prompts(), so it runs headless.
//
// Transport: HTTP/1.1 over TLS with the peer's chain, host name and dates
// verified against the system's authorities (and the extra authority file
// the configuration names, if any); nothing turns verification off. Plain
// http is never used, a redirect is never followed (a 3xx fails the
// request), a reply over MaxReplyBytes fails it, a request that receives
// nothing for ReceiveTimeOutSeconds is abandoned, and so is one whose reply
// has not ended OverallTimeLimitSeconds after it was sent, however slowly it
// keeps coming.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <QByteArray>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filing/core/Session.h"
#include "filing/core/SessionReport.h"

class QHostInfo;
class QNetworkAccessManager;
class QNetworkReply;
class QThread;
class QWidget;

namespace fbi {

class TGatewayDialogue : public QObject {
    Q_OBJECT
public:
    explicit TGatewayDialogue(TFilingSession& Session, QObject* Parent = nullptr);
    ~TGatewayDialogue() override;

    // Milliseconds per second of the gateway's PollInterval: 1000 in the
    // program, a few in tests, whose polls then follow each other quickly.
    int TimerUnitMs = 1000;
    static constexpr int ReceiveTimeOutSeconds = 120;
    static constexpr int OverallTimeLimitSeconds = 300;
    // The two limits as the request and the timer take them, in
    // milliseconds. They are set apart from the poll's unit: a test that
    // shortens its polls must not shorten the time a reply may take too, or
    // a busy machine's slow reply would be abandoned.
    int ReceiveTimeOutMs = ReceiveTimeOutSeconds * 1000;
    int OverallTimeLimitMs = OverallTimeLimitSeconds * 1000;
    static constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;
    // The PollInterval used when a reply gives none or no whole number, and
    // the range a given one is kept in.
    static constexpr int DefaultPollInterval = 10;
    static constexpr int MinPollInterval = 1;
    static constexpr int MaxPollInterval = 3600;
    static constexpr int Tries = 30;

    // Trusts the certificates of a PEM file beside the system's, read again
    // before each request. False, with Message, when the file holds none.
    bool TrustExtraAuthorities(const std::string& PemFile, std::string& Message);

    // The window the messages belong to (may be nullptr).
    QWidget* PromptParent = nullptr;
    // Shows the advice when polling gives up; by default a message.
    std::function<void()> ShowTimeOut;
    // Reads the login's "Test only" box into the session; by default the
    // session's flag stays as it is.
    std::function<void()> ReadTestFlag;

    QTimer PollTimer, SubmissionResponseTimer, DeleteTimer;
    // The running request's overall time limit.
    QTimer OverallLimitTimer;

    // The user's transactions; each but List Responses stops the timers, and
    // each abandons the request still running. The login and the dialogs are
    // asked before.
    // The submission of the open return; false when it was not sent.
    bool SendSubmission();
    // The ready-made message of XML mode, sent unchanged.
    bool SendLoadedMessage();
    // View Response: polls for Id, which becomes the return's identifier in memory.
    void ViewResponse(const std::string& Id);
    // Remove Response: deletes the transaction Id.
    void RemoveResponse(const std::string& Id);
    // List Responses.
    void ListResponses();
    // A link of the session report: "poll|id" or "delete|id"; any other is
    // ignored. Answers whether it acted.
    bool ReportLinkClicked(const std::string& Href);
    // A reply that has ended is acted on now, if its end has not reached
    // the dialogue yet or it is still being read (which is waited for): a
    // finished reply is always used, whatever comes next. Every transaction
    // does this first; the window does it before another return replaces
    // the open one.
    void TakeEndedReply();
    // Another return was opened: the timers stop and a request still running
    // is abandoned, so nothing of the last return's transaction reaches it.
    void DocumentOpened();

    // Empties the session report and the progress pane and sets the retry
    // counts back (each submission, and the printed copy of a ready-made
    // message).
    void ResetSession();

    // A request is running, or its reply is still being read.
    bool Busy() const { return !reply_.isNull() || looking_ || reading_; }
    // The session report's page (Windows-1252).
    std::string ReportPage() const { return SessionReportPage(session_.SessionReportLines); }
    TFilingSession& Session() { return session_; }

signals:
    // A line of the connection progress pane.
    void Progress(const QString& Line);
    // The session report changed.
    void ReportChanged();
    // The return's correlation identifier (or the return) changed.
    void DocumentChanged();
    // A request ended and its reply was handled.
    void RequestDone();
    // A new submission empties the connection progress pane.
    void ProgressReset();
    // The reply to a request sent in manual mode, parsed and written out
    // again, instead of being acted on.
    void ManualReply(const QString& Text);

private:
    TFilingSession& session_;
    QNetworkAccessManager* manager_;
    QSslConfiguration tls_;
    QPointer<QNetworkReply> reply_;
    // The host name lookup that comes before each request; a new request
    // or transaction makes a running one stale.
    bool looking_ = false;
    int lookups_ = 0;
    QByteArray pending_;         // the body waiting for its lookup
    QString serverAddress_;      // the address the lookup found
    bool manual_ = false;        // the running request was sent in manual mode
    bool authRefused_ = false;   // the request was ended because the server asked for a login
    std::string body_;           // the reply's bytes as they came
    std::string requestFile_;    // the return the running request's transaction belongs to
    bool tooLarge_ = false;
    // The reply's text took over its bytes (UTF-8 as they stand), so the
    // reply is saved from its tree's text; else from body_.
    bool replyInTree_ = false;
    // The running request ran out of its overall time limit.
    bool overallExpired_ = false;
    std::string tlsErrors_;
    std::string extraAuthorities_;   // the PEM file of TrustExtraAuthorities
    QList<QSslCertificate> extraCertificates_;   // as last read from it
    // Which timer's tick sent the running request (and which sends the next).
    enum class TTick { None, Poll, Response, Delete };
    TTick runningTick_ = TTick::None, nextTick_ = TTick::None;
    bool deleteIsOwn_ = false;   // the delete in hand is the open return's own transaction
    std::string storedId_;       // the identifier the open return's file holds
    // Ticks that came while a request was running, done when it ends.
    bool pollPending_ = false, responsePending_ = false, deletePending_ = false;
    // A reply is parsed on a thread of its own, so a huge or hostile one
    // never stops the window; the request counts as running until it has
    // been read and acted on. A new request or transaction makes the reading
    // stale: its tree is then dropped unread.
    struct TReading;
    bool reading_ = false;
    TTick readingTick_ = TTick::None;     // the tick that sent the request whose reply is being read
    std::shared_ptr<TReading> current_;   // the reading the window waits for
    std::vector<QThread*> readers_;       // threads still parsing, stale ones too

    void Say(const std::string& Cp1252);
    void Message(const std::string& Cp1252, bool Error = false);
    void StartTransaction();
    // Abandons the request still running, leaving the timers as they are.
    void AbandonRunning();
    void RereadExtraAuthorities();
    void StopTimers();
    void AbandonRequest();
    // Says what the lookup found; false when the site was not found.
    bool Resolved(const QHostInfo& Info, std::string& Cause);
    void Start(const QUrl& Url, const QString& Address);
    // GivenUp: the request was abandoned at a time limit.
    void Finish(const std::string& Failure, bool GivenUp = false);
    // The end of a request, once its reply has been acted on.
    void EndRequest();
    // Decodes the reply, then parses it on a thread of its own; when the
    // parse is done DispatchReply acts on it (in manual mode, ManualReply
    // shows it written out again).
    void ReadReply();
    // Acts on a reply read on its thread, unless a newer request made it stale.
    void ActOnReading(const std::shared_ptr<TReading>& Reading);
    void ShowManualReply();
    void WriteSessionReport();
    bool SaveCopy(const std::string& FileName, const std::string& Text);
    void SaveRequest(TXMLObject& Tree, const std::string& FileName);
    void SaveReply(const std::string& FileName);
    void Post(const std::string& Utf8Body);
    void OnFinished(QNetworkReply* Reply);
    void OnPollTick();
    void OnSubmissionResponseTick();
    void OnDeleteTick();
    void RunPendingTicks();

    void SendPoll();
    void SendDelete();
    void SendList();
    void DispatchReply();
    void HandleAcknowledgement();
    void HandleSubmissionAcknowledgement();
    void HandleDeleteAcknowledgement();
    void HandleResponse();
    void HandleSubmissionResponse();
    void HandleDeleteResponse();
    void HandleListResponse();
    void HandleErrorReply();
    // A reply lacking Element: reported, saved, nothing changed.
    void Malformed(const char* Kind, const char* Element);
    // Takes the reply's ResponseEndPoint when it is an https address.
    void TakeEndPoint(TReplyNode EndPoint);
    int PollIntervalOf(TReplyNode EndPoint);
    void StartTimer(QTimer& Timer, TReplyNode EndPoint);
    void SetCorrelationID(const std::string& Id);
    TReportContext ReportContext() const;
};

}  // namespace fbi
