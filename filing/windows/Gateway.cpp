#include "filing/windows/Gateway.h"

#include <algorithm>
#include <atomic>

#include <QFile>
#include <QHostInfo>
#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QThread>
#include <QUrl>
#include <ctime>

#include "controls/CpText.h"
#include "controls/Prompts.h"
#include "filing/core/Constants.h"
#include "filing/core/FileNames.h"
#include "filing/core/GovTalk.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {
std::string Trimmed(const std::string& s) { return rtl::Trim(s); }
}  // namespace

TGatewayDialogue::TGatewayDialogue(TFilingSession& Session, QObject* Parent)
    : QObject(Parent), session_(Session), manager_(new QNetworkAccessManager(this)) {
    tls_ = QSslConfiguration::defaultConfiguration();
    tls_.setPeerVerifyMode(QSslSocket::VerifyPeer);
    for (QTimer* t : {&PollTimer, &SubmissionResponseTimer, &DeleteTimer, &OverallLimitTimer}) t->setSingleShot(true);
    // A reply that has ended as the limit fires, its end not yet handled, is
    // complete: it is used, not abandoned.
    connect(&OverallLimitTimer, &QTimer::timeout, this, [this] {
        if (QNetworkReply* r = reply_.data(); r && !r->isFinished()) {
            overallExpired_ = true;
            r->abort();
        }
    });
    connect(&PollTimer, &QTimer::timeout, this, &TGatewayDialogue::OnPollTick);
    connect(&SubmissionResponseTimer, &QTimer::timeout, this, &TGatewayDialogue::OnSubmissionResponseTick);
    connect(&DeleteTimer, &QTimer::timeout, this, &TGatewayDialogue::OnDeleteTick);
    // The gateway is never given a login by the transport: a request that
    // asks for one ends there.
    connect(manager_, &QNetworkAccessManager::authenticationRequired, this, [this](QNetworkReply* R, QAuthenticator*) {
        if (R == reply_.data()) {
            Say("Need server authentication");
            authRefused_ = true;
        }
        R->abort();
    });
    connect(manager_, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy&, QAuthenticator*) {
                Say("Need proxy authentication");
                if (QNetworkReply* r = reply_.data(); r && !r->isFinished()) {
                    authRefused_ = true;
                    r->abort();
                }
            });
    storedId_ = session_.TaxDocument->CorrelationID;
}

// One reply being parsed: the text goes to the parsing thread and comes
// back as a tree. The last reply's tree goes with it, so that freeing a huge
// one does not stop the window either.
struct TGatewayDialogue::TReading {
    bool Manual = false;   // the reply is only written out again, as text
    std::string Text;
    std::unique_ptr<TReply> Old;
    std::unique_ptr<TReply> Tree;
    std::atomic<bool> Stale{false};
    QThread* Thread = nullptr;   // the thread parsing it
};

TGatewayDialogue::~TGatewayDialogue() {
    if (QNetworkReply* r = reply_.data()) {
        reply_ = nullptr;
        r->disconnect(this);
        r->abort();
    }
    if (current_) current_->Stale = true;
    for (QThread* t : readers_) {
        t->disconnect(this);
        t->wait();
        delete t;
    }
}

void TGatewayDialogue::AbandonRequest() {
    OverallLimitTimer.stop();
    ++lookups_;
    looking_ = false;
    pending_.clear();
    if (current_) {
        current_->Stale = true;
        current_.reset();
    }
    reading_ = false;
    if (QNetworkReply* r = reply_.data()) {
        reply_ = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

bool TGatewayDialogue::TrustExtraAuthorities(const std::string& PemFile, std::string& Message) {
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(QFile::decodeName(PemFile.c_str()), QSsl::Pem,
                                                                   QSslCertificate::PatternSyntax::FixedString);
    if (certs.isEmpty()) {
        Message = "The certificate file \"" + rtl::Utf8ToCp1252(PemFile) +
                  "\" named in BM2002FBI.INI holds no certificate that can be read: only the system's "
                  "certificate authorities are trusted.";
        return false;
    }
    extraAuthorities_ = PemFile;
    extraCertificates_ = certs;
    tls_.addCaCertificates(certs);
    return true;
}

void TGatewayDialogue::RereadExtraAuthorities() {
    // A rehearsal gateway makes a new authority each time it starts: the
    // file is read again before every request, so the program need not be
    // started after it.
    if (extraAuthorities_.empty()) return;
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(
        QFile::decodeName(extraAuthorities_.c_str()), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certs.isEmpty() || certs == extraCertificates_) return;   // kept as they were; a failing check then says why
    QSslConfiguration fresh = QSslConfiguration::defaultConfiguration();
    fresh.setPeerVerifyMode(QSslSocket::VerifyPeer);
    fresh.addCaCertificates(certs);
    tls_ = fresh;
    extraCertificates_ = certs;
    // A connection kept from the last request keeps the authorities it was
    // made with, and would refuse a gateway the new file vouches for: the
    // next request makes a new one.
    manager_->clearConnectionCache();
}

// ------------------------------------------------------------------ helpers

void TGatewayDialogue::Say(const std::string& Cp1252) { emit Progress(ToQ(Cp1252)); }

void TGatewayDialogue::Message(const std::string& Cp1252, bool Error) {
    Prompts().MessageBox(PromptParent, ToQ(Cp1252), kApplicationTitle,
                         Error ? TMsgDlgType::Error : TMsgDlgType::Information, mbOK);
}

void TGatewayDialogue::StopTimers() {
    for (QTimer* t : {&PollTimer, &SubmissionResponseTimer, &DeleteTimer}) t->stop();
    pollPending_ = responsePending_ = deletePending_ = false;
}

void TGatewayDialogue::StartTransaction() {
    // What the reply in hand starts (a poll after an acknowledgement) the
    // new transaction then stops.
    TakeEndedReply();
    StopTimers();
    AbandonRunning();
}

void TGatewayDialogue::TakeEndedReply() {
    if (QNetworkReply* r = reply_.data(); r && r->isFinished()) OnFinished(r);
    if (reading_ && current_) {
        const std::shared_ptr<TReading> reading = current_;
        reading->Thread->wait();
        ActOnReading(reading);
    }
}

void TGatewayDialogue::AbandonRunning() {
    if (Busy()) {
        AbandonRequest();
        runningTick_ = TTick::None;
        Say("Request cancelled");
    }
}

void TGatewayDialogue::DocumentOpened() {
    // The other return is in the session already: a reply still in hand
    // belongs to the last one and is dropped (the window took any that had
    // ended before opening).
    StopTimers();
    AbandonRunning();
    storedId_ = session_.TaxDocument->CorrelationID;
    deleteIsOwn_ = false;
}

void TGatewayDialogue::ResetSession() {
    session_.SessionReportLines.clear();
    WriteSessionReport();
    emit ProgressReset();
    session_.PollTriesLeft = Tries;
    session_.DeleteTriesLeft = Tries;
    // A new transaction gets its receipt whatever happened to the last one.
    session_.ErrorReceived = false;
}

void TGatewayDialogue::WriteSessionReport() {
    emit ReportChanged();
    if (session_.UseTestServer) SaveCopy(session_.SideFileName("SessionHTMLResponse.html"), ReportPage());
}

bool TGatewayDialogue::SaveCopy(const std::string& FileName, const std::string& Text) {
    try {
        // Copies hold the UTR and may hold bank details: for their owner only.
        rtl::SavePrivateFileAtomic(FileName, Text);
        return true;
    } catch (const rtl::Exception& e) {
        Message(rtl::MessageToCp1252(e.what()), true);
        return false;
    }
}

void TGatewayDialogue::SaveRequest(TXMLObject& Tree, const std::string& FileName) {
    try {
        SaveRequestCopy(Tree, FileName);
    } catch (const rtl::Exception& e) {
        Message(rtl::MessageToCp1252(e.what()), true);
    }
}

void TGatewayDialogue::SaveReply(const std::string& FileName) {
    SaveCopy(FileName, replyInTree_ && session_.ReplyMessage ? session_.ReplyMessage->Text() : body_);
}

TReportContext TGatewayDialogue::ReportContext() const {
    TReportContext c;
    c.File = rtl::Utf8ToCp1252(session_.CurrentFileBox);
    c.User = session_.TaxpayerBox;
    c.UTR = session_.TaxDocument->PersonalDetails.UTR;
    c.CorrelationID = session_.TaxDocument->CorrelationID;
    return c;
}

void TGatewayDialogue::SetCorrelationID(const std::string& Id) {
    session_.TaxDocument->CorrelationID = Id;
    session_.CorrelationIDBox = Id;
    std::string message;
    if (!session_.SaveTaxDocument(requestFile_, message)) Message(message, true);
    else if (requestFile_ == session_.FileName) storedId_ = Id;
    emit DocumentChanged();
}

// ------------------------------------------------------------ the commands

bool TGatewayDialogue::SendSubmission() {
    StartTransaction();
    if (ReadTestFlag) ReadTestFlag();
    ResetSession();
    const TFilingSession::TBuildResult built = session_.BuildSubmission();
    for (const TNotice& n : built.Notices) Message(n.Text, n.Kind == TNotice::Error);
    if (!built.Ok) return false;
    Say("Sending SUBMISSION_REQUEST");
    try {
        SaveRequestCopy(*session_.SubmissionMessage, session_.TransactionFileName("SubmissionRequest.xml"));
    } catch (const rtl::Exception& e) {
        // The copy is the user's record of what was sent: nothing goes without it.
        Message(rtl::MessageToCp1252(e.what()), true);
        return false;
    }
    Post(MessageText(*session_.SubmissionMessage));
    return true;
}

bool TGatewayDialogue::SendLoadedMessage() {
    StartTransaction();
    if (ReadTestFlag) ReadTestFlag();
    ResetSession();
    session_.SubmissionMessage = std::make_unique<TXMLObject>("?xml");
    session_.SubmissionMessage->LoadFromString(session_.LoadedMessage->AsText());
    Say("Sending SUBMISSION_REQUEST");
    {
        TPasswordBlanked blanked(*session_.SubmissionMessage);
        if (!SaveCopy(session_.TransactionFileName("SubmissionRequest.xml"), session_.SubmissionMessage->AsText()))
            return false;
    }
    // The message goes as the file gave it: its texts are already escaped.
    Post(session_.SubmissionMessage->AsText());
    return true;
}

void TGatewayDialogue::ViewResponse(const std::string& Id) {
    StartTransaction();
    session_.TaxDocument->CorrelationID = Id;
    session_.CorrelationIDBox = Id;
    emit DocumentChanged();
    if (ReadTestFlag) ReadTestFlag();
    SendPoll();
}

void TGatewayDialogue::RemoveResponse(const std::string& Id) {
    StartTransaction();
    session_.DeleteCorrelationID = Id;
    if (ReadTestFlag) ReadTestFlag();
    SendDelete();
}

void TGatewayDialogue::ListResponses() {
    // A filing in progress goes on: the list stops none of its timers, and a
    // poll or delete of theirs that the list cuts short is sent again after it.
    TakeEndedReply();
    const TTick cut = reading_ ? readingTick_ : Busy() ? runningTick_ : TTick::None;
    AbandonRunning();
    if (cut == TTick::Poll) pollPending_ = true;
    else if (cut == TTick::Response) responsePending_ = true;
    else if (cut == TTick::Delete) deletePending_ = true;
    session_.SessionReportLines.clear();
    WriteSessionReport();
    SendList();
}

bool TGatewayDialogue::ReportLinkClicked(const std::string& Href) {
    std::string kind, id;
    if (!ParseReportLink(Href, kind, id)) return false;
    if (kind == "poll") {
        ViewResponse(id);
    } else {
        StartTransaction();
        session_.ListAfterDelete = true;
        session_.DeleteCorrelationID = id;
        if (ReadTestFlag) ReadTestFlag();
        SendDelete();
    }
    return true;
}

void TGatewayDialogue::SendPoll() {
    session_.BuildPollRequest();
    Say("Sending SUBMISSION_POLL");
    Post(MessageText(*session_.PollMessage));
}

void TGatewayDialogue::SendDelete() {
    session_.BuildDeleteRequest();
    const std::string id = Trimmed(session_.DeleteCorrelationID);
    deleteIsOwn_ = !id.empty() && id == Trimmed(storedId_);
    Say("Sending DELETE_REQUEST");
    if (session_.UseTestServer || session_.ManualMode)
        SaveRequest(*session_.DeleteMessage, session_.TransactionFileName(
                                                 "DeleteRequest" + std::to_string(31 - session_.DeleteTriesLeft) + ".xml"));
    Post(MessageText(*session_.DeleteMessage));
}

void TGatewayDialogue::SendList() {
    session_.BuildListRequest();
    Say("Sending DATA_REQUEST");
    if (session_.UseTestServer || session_.ManualMode)
        SaveRequest(*session_.ListMessage, session_.TransactionFileName("DataRequest.xml"));
    Post(MessageText(*session_.ListMessage));
}

// ------------------------------------------------------------ the transport

void TGatewayDialogue::Post(const std::string& Utf8Body) {
    AbandonRequest();
    body_.clear();
    body_.shrink_to_fit();
    replyInTree_ = false;
    tooLarge_ = false;
    overallExpired_ = false;
    tlsErrors_.clear();
    runningTick_ = nextTick_;
    nextTick_ = TTick::None;
    authRefused_ = false;
    manual_ = session_.ManualMode;
    const QString address = QString::fromStdString(rtl::Cp1252ToUtf8(session_.ServerURL));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare("https", Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        Say("Invalid protocol");
        Message("Invalid protocol: requests are sent only to secure (https) addresses, not to \"" +
                    session_.ServerURL + "\".",
                true);
        return;
    }
    requestFile_ = session_.FileName;
    pending_ = QByteArray::fromStdString(Utf8Body);
    // The site is found first, so that a name that cannot be resolved is
    // told apart from a server that cannot be reached.
    Say("Finding site: " + FromQ(url.host()));
    looking_ = true;
    const int lookup = ++lookups_;
    QHostInfo::lookupHost(url.host(), this, [this, lookup, url, address](const QHostInfo& Info) {
        if (lookup != lookups_) return;
        looking_ = false;
        std::string cause;
        if (Resolved(Info, cause)) {
            Start(url, address);
        } else {
            // Nothing was sent.
            pending_.clear();
            runningTick_ = TTick::None;
            Finish("The address of the Government Gateway, " + FromQ(url.host()) + ", could not be found (" +
                   cause + "), so nothing was sent and the request has failed.");
        }
    });
}

bool TGatewayDialogue::Resolved(const QHostInfo& Info, std::string& Cause) {
    if (Info.error() != QHostInfo::NoError || Info.addresses().isEmpty()) {
        Cause = Info.error() != QHostInfo::NoError ? FromQ(Info.errorString()) : std::string("Host not found");
        Say(Cause);
        return false;
    }
    Say("Site found - name resolved");
    serverAddress_ = Info.addresses().first().toString();
    return true;
}

void TGatewayDialogue::Start(const QUrl& Url, const QString& Address) {
    RereadExtraAuthorities();
    QNetworkRequest request(Url);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Brenmor 2002");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // Inactivity ends a request that hears nothing; the overall limit one
    // whose reply trickles in without end.
    request.setTransferTimeout(ReceiveTimeOutMs);
    request.setSslConfiguration(tls_);
    Say("Sending request " + rtl::Utf8ToCp1252(Address.toStdString()));

    const qint64 size = pending_.size();
    QNetworkReply* r = manager_->post(request, pending_);
    pending_.clear();
    reply_ = r;
    OverallLimitTimer.start(OverallTimeLimitMs);
    // A connection that is kept from an earlier request is not made again,
    // so these lines come only with a new connection.
    connect(r, &QNetworkReply::socketStartedConnecting, this,
            [this] { Say("Connecting to " + FromQ(serverAddress_)); });
    connect(r, &QNetworkReply::encrypted, this, [this] {
        Say("Connected to " + FromQ(serverAddress_));
        Say("State Changed");
        Say("SSL IS ON");
    });
    connect(r, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        // Never ignored: the request fails with the reasons in the progress.
        for (const QSslError& e : errors) {
            Say("Certificate refused: " + FromQ(e.errorString()));
            tlsErrors_ += (tlsErrors_.empty() ? "" : "; ") + FromQ(e.errorString());
        }
    });
    connect(r, &QNetworkReply::requestSent, this, [this, size] { Say(std::to_string(size) + " bytes sent."); });
    // An aborted reply is closed at once, and whatever its connection still
    // hands over afterwards is no part of the request.
    connect(r, &QNetworkReply::metaDataChanged, this, [this, r] {
        if (!r->isOpen()) return;
        Say("Receiving response");
        // Room for the whole reply at once when its length is told: growing
        // step by step would hold up to three times its size for a moment.
        const qint64 length = r->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (length > 0 && length <= MaxReplyBytes) body_.reserve(size_t(length));
    });
    connect(r, &QNetworkReply::readyRead, this, [this, r] {
        if (!r->isOpen()) return;
        const QByteArray piece = r->readAll();
        if (body_.size() + size_t(piece.size()) > size_t(MaxReplyBytes)) {
            tooLarge_ = true;
            body_.clear();
            body_.shrink_to_fit();
            r->abort();
            return;
        }
        body_.append(piece.constData(), size_t(piece.size()));
        Say("Data available. Bytes: " + std::to_string(piece.size()));
    });
    // Queued: a reply that is aborted (a limit, a refused login, a reply too
    // large) says it finished from inside abort(), before the connection is
    // told to close; the message shown then would keep it open, still
    // receiving, until the user answers.
    connect(
        r, &QNetworkReply::finished, this,
        [this, guard = QPointer<QNetworkReply>(r)] {
            if (guard) OnFinished(guard);
        },
        Qt::QueuedConnection);
}

// The end of every request that was not abandoned by the user: a failure is
// told by its own cause, once; otherwise the reply is handled (or shown, in
// manual mode). A request given up at a time limit never says it completed.
void TGatewayDialogue::Finish(const std::string& Failure, bool GivenUp) {
    if (!Failure.empty()) {
        body_.clear();
        if (!GivenUp) Say("Request complete");
        Message(Failure, true);
        if (manual_) ShowManualReply();
    } else {
        ReadReply();
        return;
    }
    EndRequest();
}

void TGatewayDialogue::EndRequest() {
    emit RequestDone();
    RunPendingTicks();
}

void TGatewayDialogue::ReadReply() {
    auto reading = std::make_shared<TReading>();
    if (manual_) {
        reading->Manual = true;
        reading->Text = body_;
    } else {
        Say("Request complete");
    }
    if (!manual_ && body_.empty()) {
        Message("An empty response was received from the Government Gateway", true);
        EndRequest();
        return;
    }
    if (!manual_) {
        // A reply already in UTF-8 (as the gateway's are) becomes its tree's
        // text without a copy; any other is decoded, in a single pass at the
        // speed of a copy, and its bytes kept for saving. The parse, which
        // makes a node for every tag, is what may take seconds.
        std::string problem;
        if (ReplyIsUtf8AsItStands(body_)) {
            reading->Text = std::move(body_);
            body_ = std::string();
            replyInTree_ = true;
        } else if (!DecodeReply(body_, reading->Text, problem)) {
            const std::string file = session_.SideFileName("IRResponse.xml");
            Say(problem);
            SaveReply(file);
            Message(problem + ". The reply has been saved to " + rtl::Utf8ToCp1252(file) + ".", true);
            EndRequest();
            return;
        }
        reading->Old = std::move(session_.ReplyMessage);
    }
    current_ = reading;
    reading_ = true;
    QThread* t = QThread::create([reading] {
        reading->Old.reset();
        auto tree = std::make_unique<TReply>(reading->Manual ? "?xml" : "SubmissionResponse");
        tree->Load(std::move(reading->Text));
        // In manual mode the reply is shown written out again and acted on not at all.
        if (reading->Manual) reading->Text = tree->AsText();
        // A reading made stale meanwhile is dropped here, off the window's thread.
        else if (!reading->Stale) reading->Tree = std::move(tree);
    });
    reading->Thread = t;
    readers_.push_back(t);
    connect(t, &QThread::finished, this, [this, t, reading] {
        std::erase(readers_, t);
        t->deleteLater();
        ActOnReading(reading);
    });
    t->start();
}

void TGatewayDialogue::ActOnReading(const std::shared_ptr<TReading>& Reading) {
    if (Reading != current_) return;
    current_.reset();
    reading_ = false;
    if (Reading->Manual) {
        emit ManualReply(QString::fromUtf8(Reading->Text.data(), qsizetype(Reading->Text.size())));
    } else {
        session_.ReplyMessage = std::move(Reading->Tree);
        DispatchReply();
    }
    EndRequest();
}

void TGatewayDialogue::ShowManualReply() {
    TReply reply("?xml");
    reply.Load(body_);
    emit ManualReply(QString::fromStdString(reply.AsText()));
}

void TGatewayDialogue::OnFinished(QNetworkReply* Reply) {
    Reply->deleteLater();
    if (Reply != reply_.data()) return;
    Reply->disconnect(this);
    reply_ = nullptr;
    OverallLimitTimer.stop();
    readingTick_ = runningTick_;
    runningTick_ = TTick::None;
    if (!tooLarge_ && Reply->isOpen()) {
        const QByteArray rest = Reply->readAll();
        if (body_.size() + size_t(rest.size()) > size_t(MaxReplyBytes)) tooLarge_ = true;
        else body_.append(rest.constData(), size_t(rest.size()));
    }
    const int status = Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = Reply->error();
    // Each failure is told once, by its own cause: the progress pane has its
    // line and the message says what happened, never that the reply was empty.
    std::string failure;
    bool givenUp = false;
    if (tooLarge_) {
        Say("The reply is larger than 16 MiB: the request has failed");
        failure = "The reply from the Government Gateway is larger than 16 MiB, so it was refused and nothing "
                  "in it was read.";
    } else if (status >= 300 && status < 400) {
        const std::string to = FromQ(Reply->header(QNetworkRequest::LocationHeader).toUrl().toString());
        Say("Redirecting to " + to + " refused: a request is never sent on to another address");
        failure = "The Government Gateway redirected the request to \"" + to +
                  "\". Redirects are refused, so nothing was sent there and the request has failed.";
    } else if (!tlsErrors_.empty()) {
        failure = "The Government Gateway's certificate was refused (" + tlsErrors_ +
                  "), so nothing was sent and the request has failed.";
    } else if (authRefused_) {
        // The progress line was said when the server asked.
        failure = "The Government Gateway asked for a login before it would answer, which is never given, "
                  "so the request has failed.";
    } else if (overallExpired_) {
        givenUp = true;
        const std::string limit = std::to_string(OverallTimeLimitSeconds / 60) + " minutes";
        Say("The reply had not ended after " + limit + ": the request has been abandoned");
        failure = "The reply from the Government Gateway had not ended " + limit +
                  " after the request was sent, so the request has been abandoned and nothing in the reply was "
                  "used.";
    } else if (error == QNetworkReply::OperationCanceledError) {
        givenUp = true;
        Say("No reply was received within " + std::to_string(ReceiveTimeOutSeconds) +
            " seconds: the request has been abandoned");
        failure = "No reply was received from the Government Gateway within " + std::to_string(ReceiveTimeOutSeconds) +
                  " seconds, so the request has been abandoned.";
    } else if (error != QNetworkReply::NoError && (status == 0 || error < QNetworkReply::ContentAccessDenied)) {
        // A connection-layer failure; a reply the server sent with an HTTP
        // error status is handled by what its body says.
        const std::string cause = FromQ(Reply->errorString());
        Say(cause);
        failure = "The request to the Government Gateway failed: " + cause + ".";
    }
    tlsErrors_.clear();
    if (failure.empty()) Say(std::to_string(body_.size()) + " bytes received.");
    Finish(failure, givenUp);
}

// ---------------------------------------------------------------- the timers

void TGatewayDialogue::RunPendingTicks() {
    if (Busy()) return;
    // A timer started again by the reply just handled supersedes its waiting tick.
    if (pollPending_ && !PollTimer.isActive()) {
        pollPending_ = false;
        OnPollTick();
    } else if (responsePending_ && !SubmissionResponseTimer.isActive()) {
        responsePending_ = false;
        OnSubmissionResponseTick();
    } else if (deletePending_ && !DeleteTimer.isActive()) {
        deletePending_ = false;
        OnDeleteTick();
    }
    pollPending_ = responsePending_ = deletePending_ = false;
}

void TGatewayDialogue::OnPollTick() {
    // A tick never cuts short the request running: it waits for its end.
    if (Busy()) {
        pollPending_ = true;
        return;
    }
    Say("Sending SUBMISSION_POLL");
    PollTimer.stop();
    if (--session_.PollTriesLeft >= 0) {
        session_.BuildPollRequest();
        nextTick_ = TTick::Poll;
        Post(MessageText(*session_.PollMessage));
    } else {
        if (ShowTimeOut) ShowTimeOut();
        else Message("Exceeded expected number of retries");
        session_.PollTriesLeft = Tries;
    }
}

void TGatewayDialogue::OnSubmissionResponseTick() {
    if (Busy()) {
        responsePending_ = true;
        return;
    }
    SubmissionResponseTimer.stop();
    nextTick_ = TTick::Response;
    SendDelete();
}

void TGatewayDialogue::OnDeleteTick() {
    if (Busy()) {
        deletePending_ = true;
        return;
    }
    DeleteTimer.stop();
    if (--session_.DeleteTriesLeft >= 0) {
        nextTick_ = TTick::Delete;
        SendDelete();
    } else {
        Message("The program has tried thirty times to delete the submission request");
        session_.DeleteTriesLeft = Tries;
    }
}

int TGatewayDialogue::PollIntervalOf(TReplyNode EndPoint) {
    const std::string text = Trimmed(EndPoint ? EndPoint.Attribute("PollInterval") : std::string());
    int seconds = 0;
    std::string problem;
    if (text.empty()) {
        problem = "The gateway gave no PollInterval";
        seconds = DefaultPollInterval;
    } else if (!rtl::TryStrToInt(text, seconds)) {
        // Digits beyond what a number holds are a huge interval, anything else no number.
        const bool digits = text.find_first_not_of("0123456789") == std::string::npos ||
                            (text[0] == '-' && text.size() > 1 && text.find_first_not_of("0123456789", 1) == std::string::npos);
        problem = "The gateway's PollInterval \"" + ReplyText(text) + "\" is not a whole number of seconds";
        seconds = digits ? (text[0] == '-' ? MinPollInterval : MaxPollInterval) : DefaultPollInterval;
        if (digits) problem = "The gateway's PollInterval of " + text + " seconds is out of range";
    } else if (seconds < MinPollInterval || seconds > MaxPollInterval) {
        problem = "The gateway's PollInterval of " + text + " seconds is out of range";
        seconds = std::clamp(seconds, MinPollInterval, MaxPollInterval);
    }
    if (!problem.empty()) Say(problem + ": waiting " + std::to_string(seconds) + " seconds");
    return seconds;
}

void TGatewayDialogue::StartTimer(QTimer& Timer, TReplyNode EndPoint) {
    Timer.start(PollIntervalOf(EndPoint) * TimerUnitMs);
}

void TGatewayDialogue::TakeEndPoint(TReplyNode EndPoint) {
    const std::string address = Trimmed(ReplyText(EndPoint.Value()));
    const QUrl url(QString::fromStdString(rtl::Cp1252ToUtf8(address)), QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty()) {
        session_.ServerURL = address;
        return;
    }
    Say("Endpoint refused: " + address);
    Message("The Government Gateway named an endpoint that is not a secure (https) address: \"" + address +
                "\". Requests go on to " + session_.ServerURL + ".",
            true);
}

// ------------------------------------------------------------ the replies

void TGatewayDialogue::DispatchReply() {
    const TReplyNode qualifier = session_.ReplyMessage->FindElement("Qualifier");
    if (!qualifier) {
        SaveReply(session_.SideFileName("IRResponse.xml"));
        Message("No Qualifier tag was found in the Inland Revenue message - saving IR Response to IRResponse.xml",
                true);
        return;
    }
    if (qualifier.Value() == "error") HandleErrorReply();
    else if (qualifier.Value() == "acknowledgement") HandleAcknowledgement();
    else if (qualifier.Value() == "response") HandleResponse();
    else Message("An unknown qualifier was received from the Government Gateway", true);
}

void TGatewayDialogue::Malformed(const char* Kind, const char* Element) {
    const std::string file = session_.SideFileName("IRResponse.xml");
    Say(std::string("Malformed ") + Kind + ": no " + Element + " element");
    SaveReply(file);
    Message(std::string("The ") + Kind + " from the Government Gateway has no " + Element +
                " element, so the program cannot act on it; nothing has been changed. The reply has been saved to " +
                rtl::Utf8ToCp1252(file) + ".",
            true);
}

void TGatewayDialogue::HandleAcknowledgement() {
    const TReplyNode function = session_.ReplyMessage->FindElement("Function");
    if (!function) return Malformed("acknowledgement", "Function");
    if (function.Value() == "delete") HandleDeleteAcknowledgement();
    else if (function.Value() == "submit") HandleSubmissionAcknowledgement();
    else Message("The program received an unknown acknowledgement from the Gateway.", true);
}

void TGatewayDialogue::HandleSubmissionAcknowledgement() {
    const TReply& reply = *session_.ReplyMessage;
    const TReplyNode id = reply.FindElement("CorrelationID");
    const TReplyNode endPoint = reply.FindElement("ResponseEndPoint");
    if (!id) return Malformed("acknowledgement", "CorrelationID");
    if (!endPoint) return Malformed("acknowledgement", "ResponseEndPoint");
    Say("Received SUBMISSION_ACKNOWLEDGEMENT");
    SetCorrelationID(ReplyText(id.Value()));
    TakeEndPoint(endPoint);
    StartTimer(PollTimer, endPoint);
    if (session_.UseTestServer) SaveReply(session_.TransactionFileName("SubmissionAcknowledgement.xml"));
}

void TGatewayDialogue::HandleDeleteAcknowledgement() {
    const TReply& reply = *session_.ReplyMessage;
    const TReplyNode id = reply.FindElement("CorrelationID");
    const TReplyNode endPoint = reply.FindElement("ResponseEndPoint");
    if (!id) return Malformed("acknowledgement", "CorrelationID");
    if (!endPoint) return Malformed("acknowledgement", "ResponseEndPoint");
    Say("Received DELETE_ACKNOWLEDGE");
    // Only the open return's own transaction touches its identifier.
    if (deleteIsOwn_) SetCorrelationID(ReplyText(id.Value()));
    TakeEndPoint(endPoint);
    StartTimer(DeleteTimer, endPoint);
    if (session_.UseTestServer) SaveReply(session_.TransactionFileName("DeleteAcknowledge.xml"));
}

void TGatewayDialogue::HandleResponse() {
    const TReplyNode function = session_.ReplyMessage->FindElement("Function");
    if (!function || function.Value() == "submit") HandleSubmissionResponse();
    else if (function.Value() == "delete") HandleDeleteResponse();
    else if (function.Value() == "list") HandleListResponse();
}

void TGatewayDialogue::HandleSubmissionResponse() {
    const TReply& reply = *session_.ReplyMessage;
    const bool tpvs = session_.ServerURL == session_.TPVSServer;
    const TReplyNode id = reply.FindElement("CorrelationID");
    const TReplyNode endPoint = reply.FindElement("ResponseEndPoint");
    if (!tpvs && !id) return Malformed("response", "CorrelationID");
    if (!tpvs && !endPoint) return Malformed("response", "ResponseEndPoint");
    Say("Received SUBMISSION_RESPONSE");
    AddFilingResponse(session_.SessionReportLines, ReportContext(), ReplyElementText(reply.Root(), "GatewayTimestamp"));
    WriteSessionReport();
    SaveReply(session_.TransactionFileName("SubmissionResponse.xml"));
    if (tpvs) return;
    TakeEndPoint(endPoint);
    session_.DeleteCorrelationID = ReplyText(id.Value());
    if (ReadTestFlag) ReadTestFlag();
    StartTimer(SubmissionResponseTimer, endPoint);
}

void TGatewayDialogue::HandleDeleteResponse() {
    Say("Received DELETE_RESPONSE");
    if (!session_.ErrorReceived && !session_.ListAfterDelete) {
        AddFilingReceipt(session_.SessionReportLines, ReportContext(),
                         ReplyElementText(session_.ReplyMessage->Root(), "GatewayTimestamp"));
        WriteSessionReport();
    }
    if (session_.UseTestServer) SaveReply(session_.TransactionFileName("DeleteResponse.xml"));
    if (deleteIsOwn_) SetCorrelationID("");
    deleteIsOwn_ = false;
    session_.ErrorReceived = false;
    if (session_.ListAfterDelete) {
        session_.ListAfterDelete = false;
        session_.SessionReportLines.clear();
        WriteSessionReport();
        SendList();
    }
}

void TGatewayDialogue::HandleListResponse() {
    const TReply& reply = *session_.ReplyMessage;
    if (!reply.FindElement("StatusReport")) return Malformed("list response", "StatusReport");
    Say("Received DATA_RESPONSE");
    AddListSection(session_.SessionReportLines, ReportContext(), DateTimeToStr(std::time(nullptr)), reply.Root());
    WriteSessionReport();
    if (session_.UseTestServer) SaveReply(session_.TransactionFileName("DataResponse.xml"));
}

void TGatewayDialogue::HandleErrorReply() {
    const TReply& reply = *session_.ReplyMessage;
    const TReplyNode gateway = reply.FindElement("GovTalkErrors");
    if (!gateway) return Malformed("error reply", "GovTalkErrors");
    session_.ErrorReceived = true;
    Say("Received SUBMISSION_ERROR");
    SaveReply(session_.TransactionFileName("SubmissionError.xml"));
    AddErrorSection(session_.SessionReportLines, ReportContext(), ReplyElementText(reply.Root(), "GatewayTimestamp"),
                    reply.Root());
    WriteSessionReport();
    if (session_.ServerURL == session_.TPVSServer) return;

    // The last error listed decides: the tax authority's table when it has one.
    auto lastError = [](TReplyNode Table) {
        TReplyNode last;
        if (Table)
            for (TReplyNode c : Table.Children())
                if (c.Name() == "Error") last = c;
        return last;
    };
    TReplyNode last = lastError(reply.FindElement("ErrorResponse"));
    if (!last) last = lastError(gateway);
    if (!last) return;
    const std::string raisedBy = ReplyElementText(last, "RaisedBy");
    const std::string number = ReplyElementText(last, "Number");
    if ((raisedBy != "Gateway" && number == "1033") ||
        (session_.TestMessage == "1" && raisedBy == "IR-GGIS" && number == "2001")) {
        session_.DeleteCorrelationID = session_.TaxDocument->CorrelationID;
        if (!Trimmed(session_.DeleteCorrelationID).empty()) SendDelete();
    }
}

}  // namespace fbi
