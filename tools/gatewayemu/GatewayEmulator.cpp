/*
 * Takes HTTPS requests off each connection and turns each into one reply or one deliberate fault.
 * Bytes gather in a per-connection buffer until a whole HTTP request is there; Read then parses
 * its body, a TStep is chosen, and Answer writes it to the socket. The step comes from the front
 * of Script, else from Responder, else from Gateway, which keeps its state in transactions_. Start
 * has to succeed first, since the handshake uses the certificate and key it loads. Script,
 * Responder and CheckIRmark are read afresh for each request, so they can be changed between
 * requests.
 */
#include "tools/gatewayemu/GatewayEmulator.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDateTime>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <memory>

#include "filing/core/IRMark.h"

namespace gatewayemu {

namespace {

const char* kEnvelopeNamespace = "http://www.govtalk.example/CM/envelope";

QString Esc(const QString& s) { return s.toHtmlEscaped(); }

std::string Name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// libxml returns an allocated copy that the caller must free, here after it is copied into s. The
// text of nested elements is included, joined together.
std::string Content(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

// An absent attribute and an empty one both give an empty string.
std::string Attribute(const xmlNode* n, const char* name) {
    xmlChar* a = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = a ? reinterpret_cast<const char*>(a) : "";
    xmlFree(a);
    return s;
}

// The element reached from Node by the names of Path, first match at each step.
const xmlNode* Find(const xmlNode* Node, const std::string& Path) {
    const size_t slash = Path.find('/');
    const std::string first = Path.substr(0, slash);
    // The search commits to the first child of the right name: when the rest of the path fails
    // below it, later siblings of that name are not tried. A null Node gives null.
    for (const xmlNode* c = Node ? Node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == first)
            return slash == std::string::npos ? c : Find(c, Path.substr(slash + 1));
    return nullptr;
}

// Absent is returned only when no element is found, so a caller can tell a missing element from an
// empty one.
QString TextAt(const xmlNode* Root, const std::string& Path, const QString& Absent = QString()) {
    const xmlNode* n = Find(Root, Path);
    return n ? QString::fromStdString(Content(n)) : Absent;
}

// The IRmark of the text as parsed: period end, UTR key, the nominee factor
// and each box element at its table path, in exact pennies.
void Walk(const xmlNode* n, const std::string& Path, long long& P, long long& UTR, int& Factor, __int128& Boxes) {
    // The path grows as "<?xml><GovTalkMessage><Body>" and so on, from the start value Read
    // passes, and must equal fbi::ExpectedPath character for character.
    const std::string path = Path + "<" + Name(n) + ">";
    const std::string text = Content(n);
    // The mark cannot depend on itself, so its own element is left out with everything below it.
    if (Name(n) == "ID" && Attribute(n, "Type") == "IRmark") return;
    // Keeps the digits alone: "1234.56" becomes 123456 pennies and "2024-04-05" becomes 20240405.
    // Text without digits counts as 0, because std::stoll throws on an empty string, and the cut
    // at 17 digits keeps the value within long long.
    auto digits = [](const std::string& s) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9') d += c;
        return d.empty() ? std::string("0") : d.substr(0, 17);
    };
    if (Name(n) == "PeriodEnd") P = std::stoll(digits(text));
    if (Name(n) == "Key" && Attribute(n, "Type") == "UTR") UTR = std::stoll(digits(text));
    if (Name(n) == "NomineesBankOrBuildingSoc" && (text == "yes" || text == "YES" || text == "Yes")) Factor = 2;
    // An element adds to the sum once at most, for the first row that matches both name and path.
    // An element that occurs twice in the message is added twice.
    for (const auto& row : fbi::BoxTable())
        if (row.ElementName == Name(n) && fbi::ExpectedPath(row.Box) == path) {
            // Widened before the multiplication, as 17 digits times a weight may not fit in 64
            // bits.
            Boxes += static_cast<__int128>(std::stoll(digits(text))) * row.Weight;
            break;
        }
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) Walk(c, path, P, UTR, Factor, Boxes);
}

QString Timestamp() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

// Null and empty differ here: a null Id or EndPoint leaves its element out, while an empty one
// writes it without text. Details and Body go in unescaped, so they must already be markup.
QByteArray Envelope(const QString& Qualifier, const QString& Function, const QString& Id, const QString& EndPoint,
                    const QString& PollInterval, const QString& Details, const QString& Body) {
    QString m = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<GovTalkMessage xmlns=\"%1\">\r\n"
                        "<EnvelopeVersion>1.0</EnvelopeVersion>\r\n<Header>\r\n<MessageDetails>\r\n"
                        "<Class>IR-SA-SA100</Class>\r\n<Qualifier>%2</Qualifier>\r\n")
                    .arg(kEnvelopeNamespace, Esc(Qualifier));
    if (!Function.isEmpty()) m += "<Function>" + Esc(Function) + "</Function>\r\n";
    m += "<TransactionID></TransactionID>\r\n";
    if (!Id.isNull()) m += "<CorrelationID>" + Esc(Id) + "</CorrelationID>\r\n";
    if (!EndPoint.isNull()) {
        m += "<ResponseEndPoint";
        if (!PollInterval.isNull()) m += " PollInterval=\"" + Esc(PollInterval) + "\"";
        m += ">" + Esc(EndPoint) + "</ResponseEndPoint>\r\n";
    }
    m += "<Transformation>XML</Transformation>\r\n<GatewayTimestamp>" + Timestamp() +
         "</GatewayTimestamp>\r\n</MessageDetails>\r\n<SenderDetails></SenderDetails>\r\n</Header>\r\n"
         "<GovTalkDetails>\r\n<Keys></Keys>\r\n" +
         Details + "</GovTalkDetails>\r\n<Body>\r\n" + Body + "</Body>\r\n</GovTalkMessage>\r\n";
    return m.toUtf8();
}

QString ErrorElements(const TGatewayError& e) {
    QString s = "<Error>\r\n";
    // The elements are written in this order, which is not the member order of TGatewayError that
    // brace initialisers follow (Text, Location, RaisedBy, Number, Type).
    const std::pair<const char*, const QString*> fields[] = {
        {"RaisedBy", &e.RaisedBy}, {"Number", &e.Number}, {"Type", &e.Type}, {"Text", &e.Text}, {"Location", &e.Location}};
    // A null field is left out; an empty one, such as the Location of the errors made in this
    // class, is written as an empty element.
    for (const auto& [name, value] : fields)
        if (!value->isNull()) s += QString("<%1>%2</%1>\r\n").arg(name, Esc(*value));
    return s + "</Error>\r\n";
}

QByteArray Reason(int Status) {
    switch (Status) {
        case 200: return "OK";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

TGatewayEmulator::TGatewayEmulator(QObject* Parent) : QTcpServer(Parent) {}

TGatewayEmulator::~TGatewayEmulator() = default;

// Returns false before listening when either PEM does not parse, and otherwise whatever listen
// returns.
bool TGatewayEmulator::Start(const TKeyPair& Server, quint16 Port) {
    certificate_ = QSslCertificate(Server.CertificatePem, QSsl::Pem);
    // Read as an elliptic curve key, the type MakeServerCertificate makes; a key of another type
    // comes out null and Start fails.
    key_ = QSslKey(Server.KeyPem, QSsl::Ec, QSsl::Pem);
    if (certificate_.isNull() || key_.isNull()) return false;
    return listen(QHostAddress::LocalHost, Port);
}

// The port is the one really bound, so after Start with Port 0 this names the port the system
// chose. Path must begin with a slash.
QString TGatewayEmulator::Url(const QString& Path) const {
    return QString("https://%1:%2%3").arg(Host).arg(serverPort()).arg(Path);
}

TRequest TGatewayEmulator::Read(const QString& Path, const QByteArray& Body) {
    TRequest r;
    r.Path = Path;
    r.Body = Body;
    r.Kind = "other";
    // Without the recover option libxml returns null for malformed input. The other flags forbid
    // network fetches and keep its messages off stderr. The unique_ptr frees the document on every
    // return.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(Body.constData(), static_cast<int>(Body.size()), "request.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    // A malformed body leaves WellFormed false and Kind "other".
    if (!doc) return r;
    r.WellFormed = true;
    // Find looks at children only, so this stand-alone parent on the stack lets it find the root
    // element by name too.
    xmlNode top{};
    top.children = xmlDocGetRootElement(doc.get());
    const xmlNode* root = top.children;
    if (!root || Name(root) != "GovTalkMessage") return r;
    // Comments or the like may follow the root. They are unlinked while the fields are read and
    // must be linked again before the document is freed, or they would not be freed with it.
    xmlNode* next = root->next;
    top.children->next = nullptr;
    const xmlNode* message = Find(&top, "GovTalkMessage");
    r.Qualifier = TextAt(message, "Header/MessageDetails/Qualifier");
    r.Function = TextAt(message, "Header/MessageDetails/Function");
    r.CorrelationID = TextAt(message, "Header/MessageDetails/CorrelationID");
    r.GatewayTest = TextAt(message, "Header/MessageDetails/GatewayTest", "<absent>");
    r.SenderID = TextAt(message, "Header/SenderDetails/IDAuthentication/SenderID");
    r.Password = TextAt(message, "Header/SenderDetails/IDAuthentication/Authentication/Value");
    // This takes the first Key whatever its Type, whereas Walk uses only keys of Type "UTR".
    r.UTR = TextAt(message, "GovTalkDetails/Keys/Key");
    if (const xmlNode* id = Find(message, "GovTalkDetails/ChannelRouting/ID"); id && Attribute(id, "Type") == "IRmark")
        r.IRmarkSent = QString::fromStdString(Content(id));
    // Anything that fits none of these cases stays "other"; for a poll the Function does not
    // matter.
    if (r.Qualifier == "request" && r.Function == "submit") r.Kind = "submission";
    else if (r.Qualifier == "poll") r.Kind = "poll";
    else if (r.Qualifier == "request" && r.Function == "list") r.Kind = "list";
    else if (r.Qualifier == "request" && r.Function == "delete") r.Kind = "delete";
    if (r.Kind == "submission") {
        // -1 means not found: Walk stores only values from 0 up.
        long long p = -1, utr = -1;
        int factor = 1;
        __int128 boxes = 0;
        Walk(root, "<?xml>", p, utr, factor, boxes);
        if (p >= 0 && utr >= 0) {
            // The period end is a yyyymmdd number, so p / 10000 is its year. With p 20240405, utr
            // 1234567890, no boxes and factor 1: 200 * 20240405 = 4048081000, 300 * (1234567890 +
            // 2024) = 370370974200, and the mark is 374419055200. Factor 2 doubles the whole sum.
            const __int128 mark = (static_cast<__int128>(200) * p + boxes + static_cast<__int128>(300) * (utr + p / 10000)) * factor;
            r.IRmarkComputed = QString::number(static_cast<long long>(mark));
        }
    }
    top.children->next = next;
    return r;
}

QByteArray TGatewayEmulator::Acknowledgement(const QString& Function, const QString& Id, const QString& EndPoint,
                                             const QString& PollInterval) {
    return Envelope("acknowledgement", Function, Id, EndPoint, PollInterval, "", "");
}

QByteArray TGatewayEmulator::Response(const QString& Function, const QString& Id, const QString& EndPoint,
                                      const QString& PollInterval) {
    return Envelope("response", Function, Id, EndPoint, PollInterval, "",
                    "<SuccessResponse>\r\n<Message>Thank you for your return.</Message>\r\n</SuccessResponse>\r\n");
}

// The null end point leaves out ResponseEndPoint, so the reply names no address for a further
// poll.
QByteArray TGatewayEmulator::DeleteResponse(const QString& Id) {
    return Envelope("response", "delete", Id, QString(), QString(), "", "");
}

QByteArray TGatewayEmulator::ListResponse(const QList<QStringList>& Records) {
    QString body = "<StatusReport>\r\n<SenderID></SenderID>\r\n";
    // value() gives an empty string past the end, so a record with fewer than three fields is
    // still written.
    for (const QStringList& r : Records)
        body += QString("<StatusRecord>\r\n<CorrelationID>%1</CorrelationID>\r\n<Status>%2</Status>\r\n"
                        "<Timestamp>%3</Timestamp>\r\n</StatusRecord>\r\n")
                    .arg(Esc(r.value(0)), Esc(r.value(1)), Esc(r.value(2)));
    body += "</StatusReport>\r\n";
    return Envelope("response", "list", "", QString(), QString(), "", body);
}

// A null Validation leaves the Body empty; a list without entries still writes an empty
// ErrorResponse. The Function is "submit" whatever request failed.
QByteArray TGatewayEmulator::ErrorReply(const QList<TGatewayError>& Gateway, const QList<TGatewayError>* Validation) {
    QString details = "<GovTalkErrors>\r\n";
    for (const TGatewayError& e : Gateway) details += ErrorElements(e);
    details += "</GovTalkErrors>\r\n";
    QString body;
    if (Validation) {
        body = "<ErrorResponse>\r\n";
        for (const TGatewayError& e : *Validation) body += ErrorElements(e);
        body += "</ErrorResponse>\r\n";
    }
    return Envelope("error", "submit", "", QString(), QString(), details, body);
}

TStep TGatewayEmulator::Gateway(const TRequest& R) {
    TStep s;
    const QString poll = Url("/poll");
    auto error = [&](const QString& Number, const QString& Text) {
        s.Body = ErrorReply({{Text, "", "Gateway", Number, "fatal"}});
        return s;
    };
    // Tested first because a malformed message also has Kind "other" and would otherwise get error
    // 3002.
    if (!R.WellFormed) return error("3001", "The message is not well-formed XML");
    if (R.Kind == "submission") {
        // Padded to six digits: EMU000001, EMU000002. The counter only goes up, so the identifier
        // of a deleted transaction is not given out again.
        const QString id = QString("EMU%1").arg(nextId_++, 6, 10, QChar('0'));
        transactions_[id] = {};
        s.Body = Acknowledgement("submit", id, poll, QString::number(PollInterval));
        return s;
    }
    if (R.Kind == "list") {
        QList<QStringList> records;
        // Listing changes nothing, and the map yields the records sorted by identifier.
        for (const auto& [id, t] : transactions_)
            records << QStringList{id, t.Responded ? "SUBMISSION_RESPONSE" : "SUBMISSION_ACKNOWLEDGEMENT", Timestamp()};
        s.Body = ListResponse(records);
        return s;
    }
    auto it = transactions_.find(R.CorrelationID);
    if (R.Kind == "poll" || R.Kind == "delete") {
        if (it == transactions_.end()) return error("2000", "Unknown correlation ID " + R.CorrelationID);
        TTransaction& t = it->second;
        if (R.Kind == "poll") {
            // With PollsBeforeResponse 2, polls one and two are acknowledged and the third raises
            // Polls to 3 and gets the response. Responded then stays set, so further polls get the
            // response again.
            if (!t.Responded && ++t.Polls > PollsBeforeResponse) t.Responded = true;
            s.Body = t.Responded ? Response("submit", R.CorrelationID, poll, QString::number(PollInterval))
                                 : Acknowledgement("submit", R.CorrelationID, poll, QString::number(PollInterval));
            return s;
        }
        // The first delete is only acknowledged and the transaction stays. The second removes it,
        // and after that its identifier gets error 2000.
        if (!t.DeleteAcknowledged) {
            t.DeleteAcknowledged = true;
            s.Body = Acknowledgement("delete", R.CorrelationID, poll, QString::number(PollInterval));
            return s;
        }
        // t refers into the erased entry, so nothing may use it after this; the reply takes the
        // identifier from the request.
        transactions_.erase(it);
        s.Body = DeleteResponse(R.CorrelationID);
        return s;
    }
    return error("3002", "The message is not a request this gateway knows");
}

void TGatewayEmulator::incomingConnection(qintptr Descriptor) {
    ++Connections;
    // The server is the parent, so sockets still open go with it; the others delete themselves on
    // disconnection.
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(Descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Counted apart from Connections, so the difference shows connections whose handshake has not
    // completed.
    connect(socket, &QSslSocket::encrypted, this, [this] { ++Encrypted; });
    connect(socket, &QSslSocket::disconnected, this, [this] { ++Disconnections; });
    // Deleted later, not at once, because the socket is still emitting this signal.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::errorOccurred, socket, [socket](QAbstractSocket::SocketError) { socket->close(); });
    // Shared with the lambda below, so it lives as long as that connection and carries a partial
    // request over to the next read.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        const QByteArray data = socket->readAll();
        BytesReceived += data.size();
        *buffer += data;
        // One read may bring part of a request or several, so the loop runs until no complete one
        // is left.
        for (;;) {
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0) return;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes.
            const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            qsizetype length = 0;
            // Header names are compared without regard to case. With no Content-Length the body
            // counts as empty.
            for (const QByteArray& l : lines) {
                const qsizetype colon = l.indexOf(':');
                if (colon > 0 && l.left(colon).trimmed().toLower() == "content-length")
                    length = l.mid(colon + 1).trimmed().toLongLong();
            }
            // The 4 is the blank line that ends the head: a head of 200 bytes and a length of 50
            // need 254. Nothing has been removed yet, so the next read starts again from the same
            // head.
            if (buffer->size() < headEnd + 4 + length) return;
            const QByteArray body = buffer->mid(headEnd + 4, length);
            buffer->remove(0, headEnd + 4 + length);
            const TRequest request = Read(QString::fromUtf8(requestLine.value(1)), body);
            TStep step;
            if (!Script.empty()) {
                step = Script.front();
                Script.pop_front();
                if (!step.Expect.isEmpty() && step.Expect != request.Kind)
                    Mismatches << QString("expected %1, got %2").arg(step.Expect, request.Kind);
            } else {
                step = Responder ? Responder(request) : Gateway(request);
            }
            // The scripted step is already taken off Script here, so a submission with a wrong
            // mark uses it up, and the error replaces even a fault.
            if (CheckIRmark && request.Kind == "submission" && request.IRmarkComputed != request.IRmarkSent) {
                step = TStep{};
                step.Body = ErrorReply({{"The IRmark does not match the message", "", "Gateway", "1999", "fatal"}});
            }
            // Stored before the signal, since handlers read Requests.back(), as main does. The
            // answer goes out after they return.
            Requests.push_back(request);
            emit RequestReceived();
            Answer(socket, step);
        }
    });
    // Comes last, so that the certificate, the key and all handlers are in place when the
    // handshake begins.
    socket->startServerEncryption();
}

void TGatewayEmulator::Answer(QSslSocket* Socket, const TStep& Step) {
    // The connection stays open and silent, leaving the client to run into its own timeout.
    if (Step.Action == TStep::Stall) return;
    if (Step.Action == TStep::Close) {
        Socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(Step.Status) + " " + Reason(Step.Status) + "\r\n";
    // The action only adds the header; Status stays 200 unless the step sets it, for example to
    // 302 or 307.
    if (Step.Action == TStep::Redirect) head += "Location: " + Step.Location.toUtf8() + "\r\n";
    // The length is that of the whole body even if it goes out in pieces or, with
    // HeadersThenStall, not at all.
    head += "Content-Type: " + Step.ContentType + "\r\nContent-Length: " + QByteArray::number(Step.Body.size()) +
            "\r\n\r\n";
    if (Step.Action == TStep::HeadersThenStall) {
        Socket->write(head);
        return;
    }
    const int pieces = std::max(1, Step.Pieces);
    // Rounded up so that no byte is left over: 10 bytes in 4 pieces gives a size of 3, hence 3, 3,
    // 3 and 1. For short bodies the last pieces may be empty.
    const qsizetype size = (Step.Body.size() + pieces - 1) / pieces;
    // Becomes null when the socket is deleted, so a timer that fires after the client has gone
    // does nothing.
    QPointer<QSslSocket> guard(Socket);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray part = (i == 0 ? head : QByteArray()) + Step.Body.mid(i * size, size);
        if (i == 0 || Step.PauseMs <= 0) {
            Socket->write(part);
            Socket->flush();
        } else {
            // All timers start now, so each delay is a multiple: with PauseMs 100, the pieces
            // after the first go out at 100, 200 and 300 ms. Answer itself returns without
            // waiting.
            QTimer::singleShot(i * Step.PauseMs, this, [guard, part] {
                if (guard) {
                    guard->write(part);
                    guard->flush();
                }
            });
        }
    }
}

}  // namespace gatewayemu
