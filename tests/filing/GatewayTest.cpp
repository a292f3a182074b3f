// The gateway dialogue against the local emulator over real TLS: a whole
// transaction, the error-driven deletes, the retry limits, bad and slow
// replies, stalled and refused connections, certificates that must be
// refused, redirects and endpoints that must not be followed, and a delete
// of another transaction from the list. Polls run at a few milliseconds a
// second; the limits on a reply's time stay the program's own, except where
// a test is about one of them.
#include <sys/stat.h>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "controls/Prompts.h"
#include "filing/core/Constants.h"
#include "filing/windows/Gateway.h"
#include "rtl/FileUtils.h"
#include "tests/WaitUntil.h"
#include "tests/filing/FilingTestEnv.h"
#include "tools/gatewayemu/GatewayEmulator.h"

using namespace fbi;
using gatewayemu::TGatewayEmulator;
using gatewayemu::TKeyPair;
using gatewayemu::TStep;

namespace {

// The static local is built at the first call and then shared by the tests of this process, so
// each certificate signed by it and each ca.pem that Open writes belong to the same key. A fresh
// authority per call would break that match, and the dialogue would refuse the emulator.
const TKeyPair& Authority() {
    static const TKeyPair a = gatewayemu::MakeAuthority("Filing tests authority");
    return a;
}
// Signed by the key that Authority() returns and valid for both the name and the loopback address,
// because the tests reach the emulator by address and a certificate has to cover the host that was
// asked for. The static keeps one pair for the process, so SetUp need not generate keys for each
// test.
const TKeyPair& ServerPair() {
    static const TKeyPair s = gatewayemu::MakeServerCertificate(Authority(), {"localhost", "127.0.0.1"});
    return s;
}

// Builds one scripted answer and leaves the step's other fields at their defaults. Tests that need
// a stall, a redirect or slow pieces change those fields on the result before it goes into
// Emu.Script, whose steps are used up in order, one for each request.
TStep Reply(const QByteArray& Body, int Status = 200) {
    TStep s;
    s.Body = Body;
    s.Status = Status;
    return s;
}

// The order of the members matters: they are destroyed from the bottom up, so the dialogue D goes
// before the session S it was built on, and S before the Engine it points to. Prompted collects
// the messages the program would show, Progress the dialogue's own lines. Most checks compare
// these two with the requests the emulator recorded.
class GatewayTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    TScriptedPrompts Prompted;
    TGatewayEmulator Emu;
    std::unique_ptr<TFilingSession> S;
    std::unique_ptr<TGatewayDialogue> D;
    QStringList Progress;
    std::string TaxPath;
    int TimeOuts = 0;

    // Only Emu is started here. Session and dialogue are left to Open, because a test may call it
    // several times, once for each row of its table, or aim it at another emulator.
    void SetUp() override { ASSERT_TRUE(Emu.Start(ServerPair())); }

    // A session on a return whose file holds Id, sending to the emulator.
    void Open(bool TestMode = false, const std::string& Id = "", TGatewayEmulator* Server = nullptr) {
        // Both the live and the test address point at the same server, so TestMode changes what is
        // sent and kept but not where it goes. The third address differs by its path alone, which
        // lets a test switch to it and still have its requests arrive at the emulator.
        TGatewayEmulator& e = Server ? *Server : Emu;
        TFbiConfig c;
        c.UseTestServer = TestMode;
        c.LiveServer = c.TestServer = e.Url().toStdString();
        c.TPVSServer = e.Url("/SA100/post.slt").toStdString();
        S = std::make_unique<TFilingSession>(c, &Engine);
        // Id goes into the return before it is written, so the session meets it as it would in a
        // saved file. Writing under the same name on each call also undoes what an earlier row did
        // to the identifier line.
        TaxPath = Folder.Write("Smith 2002.tax", filingtest::ReturnText([&](TTaxDocument& d) { d.CorrelationID = Id; }));
        S->OpenFile(TaxPath);
        ASSERT_TRUE(S->DocumentOpen);
        // The ampersand and the less-than sign are there on purpose: unless they are escaped in
        // the XML, the request is not well formed or the emulator reads back a different password.
        S->Credentials = {"AGENT01", "s3cr&t<pw"};
        D = std::make_unique<TGatewayDialogue>(*S);
        Progress.clear();
        // One second of protocol time lasts 5 ms here. A poll interval of 1 therefore fires after
        // 5 ms, while 3600 takes 18 seconds. Tests use 3600 to hold the next poll off while they
        // look at the state in between, and then wait for Busy to end instead of calling Settle.
        D->TimerUnitMs = 5;
        D->ShowTimeOut = [this] { ++TimeOuts; };
        std::string problem;
        ASSERT_TRUE(D->TrustExtraAuthorities(Folder.Write("ca.pem", Authority().CertificatePem.toStdString()), problem));
        QObject::connect(D.get(), &TGatewayDialogue::Progress, [this](const QString& l) { Progress << l; });
    }
    // Busy alone is not enough to tell that a transaction is over: between an acknowledgement and
    // the next poll no request is running, and only a timer shows that more will follow. A new
    // timer in the dialogue has to be added here, or Settle would return too early.
    bool Idle() const {
        return !D->Busy() && !D->PollTimer.isActive() && !D->SubmissionResponseTimer.isActive() &&
               !D->DeleteTimer.isActive();
    }
    // Runs the event loop until the dialogue has nothing left to do.
    void Settle() { ASSERT_TRUE(testwait::Until([this] { return Idle(); })) << Progress.join('\n').toStdString(); }
    // Reads the file from disk, not the document in memory, so it shows what was really written
    // back. With "A\r\nB\r\nC1\r\n" the first break is at 1, the search from 3 finds the second at
    // 4, the third line starts at 6 and ends at 8, giving "C1". In a return this line holds the
    // identifier.
    std::string Line3(const std::string& Path = "") {
        const std::string text = rtl::ReadFileBytes(Path.empty() ? TaxPath : Path);
        size_t a = text.find("\r\n");
        a = text.find("\r\n", a + 2) + 2;
        return text.substr(a, text.find("\r\n", a) - a);
    }
    // Other kinds of prompt are left out, so an empty list means no message was shown, not that
    // nothing was asked.
    QStringList Messages() const {
        QStringList m;
        for (const auto& a : Prompted.Asked)
            if (a.Kind == "message") m << a.Text;
        return m;
    }
    // Joins kind and identifier, as in "poll:C1", so that one list comparison checks the order,
    // the number and the target of the requests. A request without an identifier shows its kind
    // alone, as a first submission does.
    QStringList Kinds(const TGatewayEmulator& E) const {
        QStringList k;
        for (const auto& r : E.Requests) k << r.Kind + (r.CorrelationID.isEmpty() ? "" : ":" + r.CorrelationID);
        return k;
    }
    QStringList Kinds() const { return Kinds(Emu); }
    // Matches whole lines exactly. Where a line holds a varying number or a cause, the tests use
    // Progress.filter instead, which finds part of a line.
    int Count(const QString& Line) const { return static_cast<int>(Progress.count(Line)); }
};

// ------------------------------------------------------------- the transaction

TEST_F(GatewayTest, AWholeTransactionFromSubmissionToReceipt) {
    // Each mode gets an emulator of its own, so its request list starts empty and its identifiers
    // start again at EMU000001, and the same expectations serve both rounds.
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "live mode");
        TGatewayEmulator emu;
        ASSERT_TRUE(emu.Start(ServerPair()));
        Prompted.Asked.clear();
        Open(testMode, "", &emu);
        // An error left over from an earlier transaction must not cost this one its receipt.
        S->ErrorReceived = true;
        // The file is read at the moment each poll arrives. This proves that the identifier was on
        // disk before the poll went out: if the program stopped at that point, the return would
        // still name its transaction. A look after the end could not show it, since the delete
        // clears the line again.
        std::vector<std::string> line3AtPoll;
        QObject::connect(&emu, &TGatewayEmulator::RequestReceived, [&] {
            if (emu.Requests.back().Kind == "poll") line3AtPoll.push_back(Line3());
        });
        EXPECT_EQ(Line3(), "");
        ASSERT_TRUE(D->SendSubmission());
        Settle();

        // The delete goes out twice because its first answer is only an acknowledgement and the
        // second is the response that ends the transaction. Submission, three polls and two
        // deletes make the six completed requests counted further down.
        EXPECT_EQ(Kinds(emu), QStringList({"submission", "poll:EMU000001", "poll:EMU000001", "poll:EMU000001",
                                           "delete:EMU000001", "delete:EMU000001"}));
        for (const auto& r : emu.Requests) {
            EXPECT_TRUE(r.WellFormed) << r.Body.toStdString();
            EXPECT_EQ(r.SenderID, "AGENT01");
            EXPECT_EQ(r.Password, "s3cr&t<pw");
            // Test mode marks each request with 1. In live mode the submission carries 0 and the
            // polls and deletes leave the element out, which the emulator reports as "<absent>".
            EXPECT_EQ(r.GatewayTest, testMode ? "1" : (r.Kind == "submission" ? "0" : "<absent>"));
        }
        // The emulator works the mark out again from the body it received. The check after it is
        // needed because two empty marks would be equal as well.
        EXPECT_EQ(emu.Requests[0].IRmarkSent, emu.Requests[0].IRmarkComputed);
        EXPECT_FALSE(emu.Requests[0].IRmarkSent.isEmpty());
        EXPECT_EQ(line3AtPoll, std::vector<std::string>(3, "EMU000001"));
        EXPECT_EQ(Line3(), "");
        EXPECT_EQ(S->TaxDocument->CorrelationID, "");
        // The acknowledgement named its own end point, and the session has gone over to it for the
        // polls and deletes that followed.
        EXPECT_EQ(S->ServerURL, emu.Url("/poll").toStdString());
        // Only test mode says where its copy of the submission went.
        const QStringList said =
            testMode ? QStringList{QString::fromStdString("XML saved to " + Folder.Path("Smith 2002.xml"))} : QStringList{};
        EXPECT_EQ(Messages(), said);

        const std::string page = D->ReportPage();
        EXPECT_NE(page.find("<H3>Brenmor 2002 - Inland Revenue Internet Filing Response</H3>"), std::string::npos);
        EXPECT_NE(page.find("CorrelationID: EMU000001"), std::string::npos);
        EXPECT_NE(page.find("<H3>Brenmor 2002 - Inland Revenue Internet Filing Receipt</H3>"), std::string::npos);
        EXPECT_LT(page.find("Filing Response"), page.find("Filing Receipt"));

        // These lines must appear in this order, but others may stand between them. Each search
        // starts just after the last hit, so a line that came too early does not count. If one is
        // missing, indexOf gives -1, the check fails and max keeps the old position, so the
        // remaining lines are still searched from there.
        const QStringList protocol = {"Sending SUBMISSION_REQUEST", "Received SUBMISSION_ACKNOWLEDGEMENT",
                                      "Sending SUBMISSION_POLL",    "Received SUBMISSION_RESPONSE",
                                      "Sending DELETE_REQUEST",     "Received DELETE_ACKNOWLEDGE",
                                      "Received DELETE_RESPONSE"};
        qsizetype at = -1;
        for (const QString& l : protocol) {
            const qsizetype next = Progress.indexOf(l, at + 1);
            EXPECT_GT(next, at) << l.toStdString();
            at = std::max(at, next);
        }
        EXPECT_EQ(Count("Request complete"), 6);

        // The files of the transaction: the password never, their owner only.
        const std::string base = Folder.Path("Smith 2002");
        // A live transaction keeps its request and its response. Test mode keeps the
        // acknowledgement, the delete messages, both delete requests, the ready-made message and
        // the last page as well, so the list to check grows with the mode.
        std::vector<std::string> files = {base + "SubmissionRequest.xml", base + "SubmissionResponse.xml"};
        if (testMode)
            for (const char* f : {"SubmissionAcknowledgement.xml", "DeleteAcknowledge.xml", "DeleteResponse.xml",
                                  "DeleteRequest1.xml", "DeleteRequest2.xml", ".xml"})
                files.push_back(base + f);
        if (testMode) files.push_back(Folder.Path("SessionHTMLResponse.html"));
        for (const std::string& f : files) {
            ASSERT_TRUE(rtl::FileExists(f)) << f;
            struct stat st{};
            ::stat(f.c_str(), &st);
            // The mask drops the file type bits and leaves the permissions: 0600 is read and write
            // for the owner and nothing for group or others.
            EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
            // The search is for the part of the password before its ampersand, so it would be
            // found whether the rest was written raw or escaped.
            EXPECT_EQ(rtl::ReadFileBytes(f).find("s3cr"), std::string::npos) << f;
        }
        if (!testMode) {
            EXPECT_FALSE(rtl::FileExists(base + "SubmissionAcknowledgement.xml"));
        }
        // The password's element stays in the saved copy with its content removed, so the copy
        // keeps the structure of what was sent.
        EXPECT_NE(rtl::ReadFileBytes(base + "SubmissionRequest.xml").find("<Value></Value>"), std::string::npos);
    }
}

TEST_F(GatewayTest, WritingTheIdentifierBackChangesOnlyItsLineAndKeepsLaterEdits) {
    Open(false, "OLD");
    // bm2002 saved the return again since it was opened: a new name.
    const std::string edited = filingtest::ReturnText([](TTaxDocument& d) {
        // Same identifier, other surname: the file on disk now differs from the document the
        // session loaded. A write-back from memory would bring back Smith and lose this edit.
        d.CorrelationID = "OLD";
        d.PersonalDetails.SurName = "Jones";
    });
    rtl::SaveFileAtomic(TaxPath, edited);
    // The reply gives a new identifier for the old one. Its interval of 3600 keeps the next poll
    // 18 seconds away, so the file can be compared while the transaction is still open, and the
    // wait below looks at Busy alone.
    Emu.Script = {Reply(TGatewayEmulator::Acknowledgement("submit", "NEW1", Emu.Url("/poll"), "3600"))};
    D->ViewResponse("OLD");
    ASSERT_TRUE(testwait::Until([this] { return !D->Busy(); }));
    std::string expected = edited;
    // The new identifier is one character longer than the old, so the bytes after it move.
    // Comparing the whole file shows that nothing but this text changed.
    expected.replace(expected.find("OLD"), 3, "NEW1");
    EXPECT_EQ(rtl::ReadFileBytes(TaxPath), expected);
    // The session has also taken up the edited return, so later work on the document in memory
    // starts from the name that is on disk.
    EXPECT_EQ(S->TaxDocument->PersonalDetails.SurName, "Jones");
    EXPECT_EQ(S->CorrelationIDBox, "NEW1");
}

// ------------------------------------------------------ error-driven deletes

TEST_F(GatewayTest, AnErrorReplyDeletesTheTransactionOnlyWhenItsLastErrorSaysSo) {
    using E = gatewayemu::TGatewayError;
    // A delete follows in two cases: the last error is IR 1033 and the request did not go to
    // TPVSServer, or it is IR-GGIS 2001 and TestMessage is 1. Both also need an identifier that is
    // not blank. When there is a validation table, its last entry is the one that counts: in the
    // last row IR 5000 comes after IR 1033, so nothing is deleted.
    const struct {
        const char* What;
        QList<E> Gateway;
        QList<E> Validation;   // empty: no ErrorResponse
        const char* TestMessage;
        bool ToTPVS;
        const char* DocumentId;
        bool Deletes;
    } rows[] = {
        {"IR 1033", {{"Duplicate", "", "IR", "1033", "fatal"}}, {}, "1", false, "C9", true},
        {"IR 1033 to the outside test service", {{"Duplicate", "", "IR", "1033", "fatal"}}, {}, "1", true, "C9", false},
        {"Gateway 1033", {{"Busy", "", "Gateway", "1033", "fatal"}}, {}, "1", false, "C9", false},
        {"IR-GGIS 2001 in a test message", {{"Test", "", "IR-GGIS", "2001", "fatal"}}, {}, "1", false, "C9", true},
        {"IR-GGIS 2001 in a live message", {{"Test", "", "IR-GGIS", "2001", "fatal"}}, {}, "0", false, "C9", false},
        {"IR 1033 with no identifier", {{"Duplicate", "", "IR", "1033", "fatal"}}, {}, "1", false, "  ", false},
        {"the validation table's last error decides",
         {{"Duplicate", "", "IR", "1033", "fatal"}},
         {{"Box 3.1", "", "IR", "1033", "err"}, {"Box 9.9", "", "IR", "5000", "err"}},
         "1", false, "C9", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        Emu.Requests.clear();
        Prompted.Asked.clear();
        Open(false, row.DocumentId);
        // Set after Open, which has just filled the session from its configuration. The address is
        // still on the emulator, so the request arrives and only the decision about the delete
        // changes.
        if (row.ToTPVS) S->ServerURL = S->TPVSServer;
        S->TestMessage = row.TestMessage;
        // The second step is scripted for each row, also where no delete is expected. If one were
        // sent wrongly it would get a normal answer and show up in the request list, instead of
        // leading into some other failure. A null pointer stands for a reply without a validation
        // table, which is not the same as an empty one.
        Emu.Script = {Reply(TGatewayEmulator::ErrorReply(row.Gateway, row.Validation.isEmpty() ? nullptr : &row.Validation)),
                      Reply(TGatewayEmulator::DeleteResponse("C9"))};
        D->ListResponses();
        Settle();
        EXPECT_EQ(Kinds(), row.Deletes ? QStringList({"list", "delete:C9"}) : QStringList({"list"}));
        EXPECT_TRUE(rtl::FileExists(Folder.Path("Smith 2002SubmissionError.xml")));
        // After an error the delete's answer adds no receipt.
        const std::string page = D->ReportPage();
        EXPECT_NE(page.find("GOVERNMENT GATEWAY ERROR MESSAGES"), std::string::npos);
        EXPECT_EQ(page.find("Filing Receipt"), std::string::npos);
        EXPECT_EQ(page.find("FILING BY INTERNET ERROR MESSAGES") != std::string::npos, !row.Validation.isEmpty());
        // The flag ends up cleared where the delete went through and stays set where the
        // transaction was left alone.
        EXPECT_EQ(S->ErrorReceived, !row.Deletes);
        Emu.Script.clear();
    }
}

// ------------------------------------------------------------ retry limits

TEST_F(GatewayTest, ThirtyPollsThenTheTimeOutAdviceAndViewResponsePollsAgain) {
    // Far more than the thirty tries allowed, so the limit is reached before the emulator has a
    // response ready.
    Emu.PollsBeforeResponse = 1000;
    Open();
    ASSERT_TRUE(D->SendSubmission());
    Settle();
    EXPECT_EQ(Kinds().count("poll:EMU000001"), 30);
    EXPECT_EQ(TimeOuts, 1);
    // The count is back at its full value once the advice has been shown. Without this the View
    // Response below would find no tries left and give up at once.
    EXPECT_EQ(S->PollTriesLeft, 30);
    EXPECT_EQ(Count("Sending SUBMISSION_POLL"), 31);   // the 31st tick says so and sends nothing

    // View Response polls again at once.
    Emu.PollsBeforeResponse = 0;
    D->ViewResponse("EMU000001");
    Settle();
    // Index 31 is the first request after the time-out: the submission is at 0 and the thirty
    // polls take 1 to 30.
    EXPECT_EQ(Kinds().mid(31), QStringList({"poll:EMU000001", "delete:EMU000001", "delete:EMU000001"}));
    EXPECT_EQ(TimeOuts, 1);
}

TEST_F(GatewayTest, ThirtyDeleteAcknowledgementsThenTheProgramGivesUp) {
    Open(false, "C1");
    // A responder is used instead of a script because it answers any number of requests. Each
    // delete is acknowledged and none is completed, so the program has to stop by its own count.
    Emu.Responder = [this](const gatewayemu::TRequest& r) {
        return Reply(TGatewayEmulator::Acknowledgement("delete", r.CorrelationID, Emu.Url("/poll"), "1"));
    };
    D->RemoveResponse("C1");
    Settle();
    // One delete from the command and thirty repeats after acknowledgements make 31.
    EXPECT_EQ(Kinds(), QStringList(31, "delete:C1"));
    EXPECT_EQ(Messages(), QStringList({"The program has tried thirty times to delete the submission request"}));
    EXPECT_EQ(S->DeleteTriesLeft, 30);
    // The identifier is removed from the file when a delete is completed, not when it is
    // acknowledged. After giving up the return still names its transaction, so the user can try
    // again.
    EXPECT_EQ(Line3(), "C1");
}

// ------------------------------------------------------------- bad replies

TEST_F(GatewayTest, BadRepliesGetTheirMessageAndChangeNothing) {
    const QByteArray ack = TGatewayEmulator::Acknowledgement("submit", "NEW", "https://127.0.0.1:1/poll", "1");
    // Cuts an element out whole, from its opening tag to the end of its closing tag. The opening
    // tag is searched without its ">", so attributes do not matter. The 3 added to the name's
    // length covers "</" and ">": for CorrelationID that is 13 + 3 = 16 characters.
    auto without = [&](const char* Element) {
        QByteArray a = ack;
        const qsizetype from = a.indexOf(QByteArray("<") + Element);
        const qsizetype to = a.indexOf(QByteArray("</") + Element + ">") + qsizetype(strlen(Element)) + 3;
        return a.remove(from, to - from);
    };
    // Each variant starts from a correct message and differs in one respect, so a row fails for
    // that reason alone. The two qualifier variants show that the value is compared exactly:
    // neither a capital letter nor surrounding blanks are accepted.
    QByteArray errorQualifier = ack, blankQualifier = ack, listAck = ack, fooResponse = ack, noErrors, noReport;
    errorQualifier.replace("<Qualifier>acknowledgement<", "<Qualifier>Error<");
    blankQualifier.replace("<Qualifier>acknowledgement<", "<Qualifier> error <");
    listAck.replace("<Function>submit<", "<Function>list<");
    fooResponse.replace("<Qualifier>acknowledgement<", "<Qualifier>response<").replace("<Function>submit<", "<Function>foo<");
    noErrors = TGatewayEmulator::ErrorReply({}).replace("<GovTalkErrors>\r\n</GovTalkErrors>", "");
    // Replaces the name in both the opening and the closing tag, so the message stays well formed
    // and lacks just the element that is looked for.
    noReport = TGatewayEmulator::ListResponse({}).replace("StatusReport", "Other");

    const QString empty = "An empty response was received from the Government Gateway";
    const QString noQualifier =
        "No Qualifier tag was found in the Inland Revenue message - saving IR Response to IRResponse.xml";
    const QString unknownQualifier = "An unknown qualifier was received from the Government Gateway";
    // The body decides, not the HTTP status: an empty one gets the same message with 200 and with
    // 500. A reply is saved when a part needed to understand it is missing. One that is complete
    // but has an unknown value is reported without a copy, and a known qualifier with an unknown
    // function is passed over in silence.
    const struct {
        const char* What;
        TStep Step;
        QString Message;   // its start; empty: no message
        bool Saved;        // IRResponse.xml written
    } rows[] = {
        {"empty body", Reply(""), empty, false},
        {"empty body with status 500", Reply("", 500), empty, false},
        {"an HTML error page", Reply("<html><body><h1>404 Not Found</h1></body></html>", 404), noQualifier, true},
        {"plain text", Reply("Service unavailable"), noQualifier, true},
        {"truncated XML", Reply(ack.left(100)), noQualifier, true},
        {"qualifier Error", Reply(errorQualifier), unknownQualifier, false},
        {"qualifier with blanks", Reply(blankQualifier), unknownQualifier, false},
        {"acknowledgement of a list", Reply(listAck), "The program received an unknown acknowledgement from the Gateway.", false},
        {"response of function foo", Reply(fooResponse), "", false},
        {"acknowledgement without CorrelationID", Reply(without("CorrelationID")), "The acknowledgement from the Government Gateway has no CorrelationID", true},
        {"acknowledgement without ResponseEndPoint", Reply(without("ResponseEndPoint")), "The acknowledgement from the Government Gateway has no ResponseEndPoint", true},
        {"acknowledgement without Function", Reply(without("Function")), "The acknowledgement from the Government Gateway has no Function", true},
        {"error without GovTalkErrors", Reply(noErrors), "The error reply from the Government Gateway has no GovTalkErrors", true},
        {"list without StatusReport", Reply(noReport), "The list response from the Government Gateway has no StatusReport", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        Prompted.Asked.clear();
        Open(false, "KEEP");
        const std::string url = S->ServerURL;
        Emu.Script = {row.Step};
        // A list request is enough for all the rows, because the dialogue handles a reply by the
        // qualifier and function found in it and not by the request that was sent.
        D->ListResponses();
        Settle();
        if (row.Message.isEmpty()) {
            EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
        } else {
            EXPECT_TRUE(Messages().size() == 1 && Messages()[0].startsWith(row.Message)) << Messages().join('\n').toStdString();
        }
        // The copy is removed at the end of each row, so a file found here was written by this
        // one.
        EXPECT_EQ(rtl::FileExists(Folder.Path("IRResponse.xml")), row.Saved);
        EXPECT_EQ(Line3(), "KEEP");
        EXPECT_EQ(S->ServerURL, url);
        EXPECT_FALSE(S->ErrorReceived);
        ::unlink(Folder.Path("IRResponse.xml").c_str());
    }
}

TEST_F(GatewayTest, PollIntervalIsKeptWithinItsRangeAndReported) {
    // The interval is held between 1 and 3600 seconds, and a missing or unreadable value becomes
    // 10. So 0 and -5 give 1, and 86400 gives 3600. 99999999999 does not fit in 32 bits and still
    // has to end at 3600, neither wrapped round nor treated as unreadable. Whenever the value used
    // is not the one given, one progress line says so.
    const struct {
        QString Given;   // null: no attribute
        int Seconds;
        bool Reported;
    } rows[] = {{"10", 10, false}, {"abc", 10, true},   {"0", 1, true}, {"-5", 1, true},
                {"99999999999", 3600, true}, {"86400", 3600, true}, {QString(), 10, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Given.toStdString());
        Open(false, "C1");
        // Seconds as they are: the timer is only looked at, never run.
        D->TimerUnitMs = 1000;
        Progress.clear();
        Emu.Script = {Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url("/poll"), row.Given))};
        D->ViewResponse("C1");
        ASSERT_TRUE(testwait::Until([this] { return D->PollTimer.isActive(); }));
        // For the row "86400" this is 3600 * 1000 = 3600000 ms. The timer left running ends with
        // its dialogue when the next row calls Open.
        EXPECT_EQ(D->PollTimer.interval(), row.Seconds * D->TimerUnitMs);
        EXPECT_EQ(Progress.filter("PollInterval").size(), row.Reported ? 1 : 0) << Progress.join('\n').toStdString();
    }
}

TEST_F(GatewayTest, AReplyInSeveralSlowWritesIsHandledOnce) {
    Open();
    QByteArray big = TGatewayEmulator::Acknowledgement("submit", "SLOW1", Emu.Url("/poll"), "3600");
    // The padding makes the reply too large to arrive in a single read, and sits in the body,
    // where it does not disturb the parts the dialogue looks at.
    big.replace("<Body>\r\n", "<Body>\r\n<Padding>" + QByteArray(40000, 'x') + "</Padding>\r\n");
    TStep step = Reply(big);
    step.Pieces = 4;
    step.PauseMs = 30;
    Emu.Script = {step};
    D->ListResponses();
    ASSERT_TRUE(testwait::Until([this] { return !D->Busy(); }));
    // At least two and not exactly four, because the network may join pieces together. What must
    // hold is that the reply was read in parts and still handled a single time.
    EXPECT_GE(Progress.filter("Data available").size(), 2);
    EXPECT_EQ(Count("Request complete"), 1);
    EXPECT_EQ(Count("Received SUBMISSION_ACKNOWLEDGEMENT"), 1);
    EXPECT_EQ(Line3(), "SLOW1");
}

TEST_F(GatewayTest, ATickWaitsForTheRunningRequestInsteadOfCuttingItShort) {
    Open(false, "C1");
    // The list's answer takes two writes 150 ms apart, so the timer started at 1 ms below fires
    // while that request is still running.
    TStep slow = Reply(TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_ACKNOWLEDGEMENT", "t"}}));
    slow.Pieces = 2;
    slow.PauseMs = 150;
    Emu.Script = {slow, Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url("/poll"), "3600"))};
    D->ListResponses();
    D->PollTimer.start(1);
    // Waits for the second request as well, since Busy may be false for a moment between the end
    // of the list and the start of the delayed poll.
    ASSERT_TRUE(testwait::Until([this] { return Emu.Requests.size() == 2 && !D->Busy(); }));
    EXPECT_EQ(Kinds(), QStringList({"list", "poll:C1"}));
    EXPECT_EQ(Count("Received DATA_RESPONSE"), 1);
    EXPECT_EQ(Count("Received SUBMISSION_ACKNOWLEDGEMENT"), 1);
}

// ------------------------------------------------------- the connection layer

TEST_F(GatewayTest, AStalledServerIsGivenUpAndTheNextRequestWorks) {
    // Two ways of hanging: no answer at all, and headers without a body. The second shows that
    // having received something does not switch the inactivity limit off.
    for (TStep::TAction stall : {TStep::Stall, TStep::HeadersThenStall}) {
        Prompted.Asked.clear();
        Open(false, "C1");
        TStep s;
        s.Action = stall;
        s.Body = "never sent";
        Emu.Script = {s, Reply(TGatewayEmulator::ListResponse({}))};
        // The server never answers: the limit is what is waited for, so it
        // may be short. The next request has the program's own again.
        D->ReceiveTimeOutMs = 300;
        D->ListResponses();
        Settle();
        D->ReceiveTimeOutMs = TGatewayDialogue::ReceiveTimeOutSeconds * 1000;
        // The text names the program's regular 120 seconds although the test waits 300 ms, because
        // shortening ReceiveTimeOutMs does not alter the wording.
        EXPECT_EQ(Progress.filter("No reply was received within 120 seconds").size(), 1);
        EXPECT_EQ(Messages(), QStringList({"No reply was received from the Government Gateway within 120 seconds, so "
                                           "the request has been abandoned."}));
        // Given up, not completed.
        EXPECT_FALSE(Progress.contains("Request complete")) << Progress.join('\n').toStdString();
        Progress.clear();
        D->ListResponses();
        Settle();
        EXPECT_EQ(Count("Received DATA_RESPONSE"), 1);
    }
}

// A reply that keeps coming a few bytes at a time, each piece well within
// the inactivity limit, is abandoned at the overall limit with its own
// message, and the next request works.
TEST_F(GatewayTest, AReplyThatTricklesInWithoutEndIsAbandonedAtTheOverallLimit) {
    Open(false, "C1");
    D->OverallTimeLimitMs = 1500;
    TStep drip = Reply(TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_RESPONSE", "2002-01-31T10:00:00"}}));
    drip.Pieces = 200;
    drip.PauseMs = 20;
    // These two checks guard the set-up. The reply would take 200 * 20 = 4000 ms, more than twice
    // the overall limit of 1500, so it cannot end by itself first. The inactivity limit is over
    // 2000 ms, a hundred times the pause between pieces, so it cannot be the one that fires.
    ASSERT_GT(drip.Pieces * drip.PauseMs, 2 * D->OverallTimeLimitMs);
    ASSERT_GT(D->ReceiveTimeOutMs, 100 * drip.PauseMs);
    Emu.Script = {drip, Reply(TGatewayEmulator::ListResponse({}))};
    D->ListResponses();
    Settle();
    EXPECT_EQ(Count("Received DATA_RESPONSE"), 0);
    EXPECT_EQ(Progress.filter("The reply had not ended after 5 minutes: the request has been abandoned").size(), 1)
        << Progress.join('\n').toStdString();
    EXPECT_TRUE(Progress.filter("No reply was received within").isEmpty());
    EXPECT_FALSE(Progress.contains("Request complete")) << Progress.join('\n').toStdString();
    EXPECT_EQ(Messages(), QStringList({"The reply from the Government Gateway had not ended 5 minutes after the "
                                       "request was sent, so the request has been abandoned and nothing in the "
                                       "reply was used."}));
    // The message as the program shows it, for the eye.
    const QString shots = qEnvironmentVariable("BM_FILING_SHOTS");
    // Runs only when the environment variable names a folder. The timer is set before the message
    // box opens because that call blocks: the box's own event loop runs the timer after 50 ms,
    // which takes the picture and closes the window, and only then does the call return.
    if (!shots.isEmpty() && !Messages().isEmpty()) {
        QTimer::singleShot(50, [file = shots + "/fbi-overall-limit-message.png"] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->grab().save(file);
                w->close();
            }
        });
        // Calls the real prompts directly, since the scripted ones record a message without
        // showing a window.
        TQtPrompts().MessageBox(nullptr, Messages()[0], kApplicationTitle, TMsgDlgType::Error, mbOK);
    }
    // The next request, with the program's own limit, is answered whole.
    D->OverallTimeLimitMs = TGatewayDialogue::OverallTimeLimitSeconds * 1000;
    Progress.clear();
    D->ListResponses();
    Settle();
    EXPECT_EQ(Count("Received DATA_RESPONSE"), 1);
}

// A reply that has ended is used whatever comes between its end and the
// dialogue's handling of it, for every kind of request: the overall limit
// firing, an abort (as the inactivity limit makes one), a new command. The
// end is caught as the network layer reports it, before the dialogue's own
// queued handling runs, or as its reading starts; the interruption is made
// there.
TEST_F(GatewayTest, AReplyThatHasEndedIsUsedWhateverComesBeforeItIsHandled) {
    enum class TCut { OverallLimit, Abort, CommandAtTheEnd, CommandWhileRead };
    const struct {
        const char* What;
        TCut Cut;
    } cuts[] = {{"the overall limit fires", TCut::OverallLimit},
                {"the request is aborted", TCut::Abort},
                {"a new command comes", TCut::CommandAtTheEnd},
                {"a new command comes while the reply is read", TCut::CommandWhileRead}};
    // Each row gives a kind of request with a complete answer to it, the progress line that proves
    // the answer was used, and what the file's third line must hold afterwards. Send is null for
    // the submission and the list, which take no identifier and are called by name below. The
    // intervals of 3600 keep follow-up requests from mixing into the counts.
    const struct {
        const char* What;
        const char* Id;   // the return's identifier
        void (TGatewayDialogue::*Send)(const std::string&);
        QByteArray Reply;
        const char* Received;
        const char* Line3After;
    } kinds[] = {
        {"submission", "", nullptr, TGatewayEmulator::Acknowledgement("submit", "NEW1", Emu.Url("/poll"), "3600"),
         "Received SUBMISSION_ACKNOWLEDGEMENT", "NEW1"},
        {"poll", "C1", &TGatewayDialogue::ViewResponse,
         TGatewayEmulator::Response("submit", "C1", Emu.Url("/poll"), "3600"), "Received SUBMISSION_RESPONSE",
         "C1"},
        {"delete", "C1", &TGatewayDialogue::RemoveResponse, TGatewayEmulator::DeleteResponse("C1"),
         "Received DELETE_RESPONSE", ""},
        {"list", "C1", nullptr, TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_RESPONSE", "t"}}),
         "Received DATA_RESPONSE", "C1"},
    };
    for (const auto& kind : kinds)
        for (const auto& cut : cuts) {
            SCOPED_TRACE(std::string(kind.What) + ": " + cut.What);
            Prompted.Asked.clear();
            Open(false, kind.Id);
            Emu.Requests.clear();
            // The second step answers the new command in the two cases that make one. In the
            // others it is left unused.
            Emu.Script = {Reply(kind.Reply), Reply(TGatewayEmulator::ListResponse({}))};
            const bool command = cut.Cut == TCut::CommandAtTheEnd || cut.Cut == TCut::CommandWhileRead;
            bool cutMade = false;
            // The dialogue keeps its network manager as a child object. Listening to the manager's
            // finished signal gives the test a place right at the end of the reply, ahead of the
            // handling the dialogue has queued.
            auto* manager = D->findChild<QNetworkAccessManager*>();
            ASSERT_NE(manager, nullptr);
            const QMetaObject::Connection atEnd =
                QObject::connect(manager, &QNetworkAccessManager::finished, [&](QNetworkReply* R) {
                    // The flag limits the interruption to one. The list sent as a new command
                    // finishes too and would otherwise start a further list, and so on without
                    // end.
                    if (cutMade || cut.Cut == TCut::CommandWhileRead) return;
                    cutMade = true;
                    // The timer's signal is private to QTimer, so it is raised by name. The
                    // dialogue sees the same thing as if the limit had run out at this instant.
                    if (cut.Cut == TCut::OverallLimit) QMetaObject::invokeMethod(&D->OverallLimitTimer, "timeout");
                    else if (cut.Cut == TCut::Abort) R->abort();
                    else D->ListResponses();
                });
            // Posted as the reading starts, so it runs before the reading's end is handled.
            const QMetaObject::Connection whileRead =
                QObject::connect(D.get(), &TGatewayDialogue::Progress, [&](const QString& Line) {
                    if (cutMade || cut.Cut != TCut::CommandWhileRead || Line != "Request complete") return;
                    cutMade = true;
                    // Queued so that the command does not run inside the progress signal itself
                    // but from the event loop, after the reading has begun.
                    QMetaObject::invokeMethod(D.get(), [this] { D->ListResponses(); }, Qt::QueuedConnection);
                });
            if (std::string(kind.What) == "submission") ASSERT_TRUE(D->SendSubmission());
            else if (kind.Send) (D.get()->*kind.Send)(kind.Id);
            else D->ListResponses();
            const size_t requests = command ? 2 : 1;
            // The flag is part of the condition so that the wait cannot succeed before the
            // interruption has been made. With a new command two requests must have arrived,
            // otherwise one.
            ASSERT_TRUE(testwait::Until([&] { return cutMade && Emu.Requests.size() == requests && !D->Busy(); }))
                << Progress.join('\n').toStdString();
            // Both handlers refer to variables of this round, while the dialogue lives on until
            // the next Open replaces it. Left connected, they could run after those variables are
            // gone.
            QObject::disconnect(atEnd);
            QObject::disconnect(whileRead);
            // The comparison adds 1 where the interrupted request was a list and the command is a
            // list too: both answers give the same line, so 2 are expected. In the other
            // combinations it is 1.
            EXPECT_EQ(Count(kind.Received), 1 + (command && std::string(kind.What) == "list"))
                << Progress.join('\n').toStdString();
            EXPECT_TRUE(Progress.filter("abandoned").isEmpty()) << Progress.join('\n').toStdString();
            EXPECT_FALSE(Progress.contains("Request cancelled")) << Progress.join('\n').toStdString();
            EXPECT_EQ(Messages().join('\n').toStdString(), "");
            EXPECT_EQ(Line3(), kind.Line3After);
            if (std::string(kind.What) == "poll") {
                // The response has been taken in far enough to note which transaction is to be
                // deleted next. The delete itself still waits for its timer.
                EXPECT_EQ(S->DeleteCorrelationID, "C1");
            }
        }
}

TEST_F(GatewayTest, NoRequestReachesAServerWhoseCertificateFails) {
    const TKeyPair other = gatewayemu::MakeAuthority("Someone else");
    // Each server fails on one point only: the first has the right names but another signer, the
    // second the trusted signer but another host, the third both of these right but a validity
    // that has passed.
    const struct {
        const char* What;
        TKeyPair Server;
    } rows[] = {
        {"signed by an authority not trusted", gatewayemu::MakeServerCertificate(other, {"localhost", "127.0.0.1"})},
        {"for another host", gatewayemu::MakeServerCertificate(Authority(), {"gateway.other.example"})},
        {"expired", gatewayemu::MakeServerCertificate(Authority(), {"localhost", "127.0.0.1"}, -10, 5)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        TGatewayEmulator bad;
        ASSERT_TRUE(bad.Start(row.Server));
        Prompted.Asked.clear();
        Open(false, "C1", &bad);
        Progress.clear();
        D->ListResponses();
        Settle();
        // At least one connection shows that the server was really reached. Without it, the zero
        // bytes checked next could just mean that nothing was tried.
        EXPECT_GE(bad.Connections, 1);
        EXPECT_EQ(bad.BytesReceived, 0);
        EXPECT_TRUE(bad.Requests.empty());
        EXPECT_FALSE(Progress.filter("Certificate refused").isEmpty()) << Progress.join('\n').toStdString();
        // The message names the certificate's fault, once.
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages()[0].startsWith("The Government Gateway's certificate was refused (")) << Messages()[0].toStdString();
        // The progress line begins with "Certificate refused", 19 characters, and two more before
        // the cause. What follows from position 21 must appear in the message too, so both give
        // the same reason.
        EXPECT_TRUE(Messages()[0].contains(Progress.filter("Certificate refused")[0].mid(21)))
            << Messages()[0].toStdString();
    }
    // Without the extra authority the emulator's own certificate is refused too.
    TFbiConfig c;
    c.LiveServer = Emu.Url().toStdString();
    TFilingSession session(c, &Engine);
    // This dialogue is built without TrustExtraAuthorities. It is waited for by its own Busy,
    // because Settle looks at D. Emu has had no request in this test so far, so an empty list
    // means this one was refused as well.
    TGatewayDialogue plain(session);
    plain.TimerUnitMs = 5;
    plain.ListResponses();
    ASSERT_TRUE(testwait::Until([&] { return !plain.Busy(); }));
    EXPECT_TRUE(Emu.Requests.empty());
}

// The rehearsal gateway restarted on its port with a new authority of the
// same name, three times, while one dialogue runs: each is trusted through
// the authority file it wrote, and each answers.
TEST_F(GatewayTest, ARestartedGatewayWithANewAuthorityIsTrustedWithoutARestart) {
    const std::string caFile = Folder.Path("gateway-emulator-ca.pem");
    std::unique_ptr<TGatewayEmulator> emu;
    // Port 0 lets the system pick a free one in the first run. The later runs ask for the same
    // number again, because the dialogue keeps the address it was opened with.
    quint16 port = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        const TKeyPair authority = gatewayemu::MakeAuthority("Gateway emulator test authority");
        // The new authority overwrites the file before its server starts. The dialogue was given
        // the path once, in the first run, so it has to read the file again to trust the later
        // ones. The shared name is the hard part: an old certificate with that name does not match
        // the new key.
        rtl::SaveFileAtomic(caFile, authority.CertificatePem.toStdString());
        emu.reset();   // the last one stops before the next starts on its port
        emu = std::make_unique<TGatewayEmulator>();
        ASSERT_TRUE(emu->Start(gatewayemu::MakeServerCertificate(authority, {"localhost", "127.0.0.1"}), port));
        port = emu->serverPort();
        if (run == 0) {
            Open(false, "C1", emu.get());
            std::string problem;
            ASSERT_TRUE(D->TrustExtraAuthorities(caFile, problem)) << problem;
        }
        Progress.clear();
        Prompted.Asked.clear();
        D->ListResponses();
        Settle();
        EXPECT_EQ(Messages(), QStringList());
        EXPECT_EQ(Count("Received DATA_RESPONSE"), 1) << Progress.join('\n').toStdString();
        EXPECT_EQ(emu->Requests.size(), 1u);
    }
}

TEST_F(GatewayTest, RedirectsAreNeverFollowed) {
    // Both codes are tried because clients treat them differently: after 302 many repeat the
    // request as a GET without its body, while 307 asks for the same request with its body, here
    // one that holds the credentials.
    for (int status : {302, 307}) {
        Prompted.Asked.clear();
        Emu.Requests.clear();
        Open(false, "C1");
        TStep s;
        s.Action = TStep::Redirect;
        s.Status = status;
        s.Location = QString("http://127.0.0.1:%1/submission/ggsubmission.asp").arg(Emu.serverPort());
        Emu.Script = {s};
        D->ListResponses();
        Settle();
        EXPECT_EQ(Emu.Requests.size(), 1u);
        EXPECT_EQ(Progress.filter("refused: a request is never sent on").size(), 1);
        EXPECT_EQ(Messages(), QStringList({"The Government Gateway redirected the request to \"" + s.Location +
                                           "\". Redirects are refused, so nothing was sent there and the request "
                                           "has failed."}));
    }
}

TEST_F(GatewayTest, OnlyAnHttpsEndPointIsTaken) {
    // The rows put the emulator's port in for %1. An end point that is refused does not end the
    // transaction: one message is shown and the poll goes to the address already in use. The path
    // of the second request tells which of the two was chosen.
    const struct {
        QString EndPoint;
        bool Taken;
    } rows[] = {{"http://127.0.0.1:%1/poll", false}, {"ftp://127.0.0.1:%1/poll", false}, {"", false},
                {"https://127.0.0.1:%1/poll", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.EndPoint.toStdString());
        Prompted.Asked.clear();
        Emu.Requests.clear();
        Open(false, "C1");
        const std::string configured = S->ServerURL;
        // The first interval of 1 brings the poll after 5 ms. The second reply asks for 3600, so
        // no third request disturbs the checks.
        Emu.Script = {Reply(TGatewayEmulator::Acknowledgement("submit", "C1", row.EndPoint.arg(Emu.serverPort()), "1")),
                      Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url(), "3600"))};
        D->ViewResponse("C1");
        ASSERT_TRUE(testwait::Until([this] { return Emu.Requests.size() == 2 && !D->Busy(); }));
        EXPECT_EQ(Emu.Requests[1].Path, row.Taken ? "/poll" : "/submission/ggsubmission.asp");
        EXPECT_EQ(Messages().size(), row.Taken ? 0 : 1);
        if (!row.Taken) {
            EXPECT_EQ(S->ServerURL, configured);
        }
    }
    // An http address configured is refused before anything is sent (the
    // last row's poll, which a list leaves waiting, is not wanted here).
    D->PollTimer.stop();
    Prompted.Asked.clear();
    Emu.Requests.clear();
    S->ServerURL = QString("http://127.0.0.1:%1/x").arg(Emu.serverPort()).toStdString();
    D->ListResponses();
    Settle();
    EXPECT_TRUE(Emu.Requests.empty());
    EXPECT_TRUE(Messages().size() == 1 && Messages()[0].startsWith("Invalid protocol"));
}

// The progress lines of one request, numbers shown as "#" and the bytes of
// a reply read in several pieces as one line.
QStringList Shape(const QStringList& Lines) {
    QStringList out;
    static const QRegularExpression digits("\\d+");
    for (QString l : Lines) {
        l.replace(digits, "#");
        if (!(l.startsWith("Data available") && !out.isEmpty() && out.last() == l)) out << l;
    }
    return out;
}

TEST_F(GatewayTest, TheConnectionsProgressIsShownStepByStep) {
    Open();
    ASSERT_TRUE(D->SendSubmission());
    Settle();
    // Takes the lines up to and including the first acknowledgement. If that never came, indexOf
    // gives -1, the part is empty and the comparison fails.
    const QStringList first = Progress.mid(0, Progress.indexOf("Received SUBMISSION_ACKNOWLEDGEMENT") + 1);
    EXPECT_EQ(Shape(first), (QStringList{"Sending SUBMISSION_REQUEST", "Finding site: #.#.#.#",
                                         "Site found - name resolved",
                                         "Sending request https://#.#.#.#:#/submission/ggsubmission.asp",
                                         "Connecting to #.#.#.#", "Connected to #.#.#.#", "State Changed",
                                         "SSL IS ON", "# bytes sent.", "Receiving response", "Data available. Bytes: #",
                                         "# bytes received.", "Request complete",
                                         "Received SUBMISSION_ACKNOWLEDGEMENT"}))
        << Progress.join('\n').toStdString();
    // Every request of the transaction finds its site first.
    EXPECT_EQ(Count("Site found - name resolved"), 6);
}

TEST_F(GatewayTest, ARefusedConnectionSaysSo) {
    quint16 port;
    {
        // The probe finds a free port and gives it back when the block ends, so that nothing is
        // listening there when the request is made.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Open(false, "C1");
    S->ServerURL = "https://127.0.0.1:" + std::to_string(port) + "/submission/ggsubmission.asp";
    D->ListResponses();
    Settle();
    // A refused connection still ends with "Request complete", unlike a request given up at a time
    // limit, which must not have that line.
    EXPECT_EQ(Shape(Progress), (QStringList{"Sending DATA_REQUEST", "Finding site: #.#.#.#", "Site found - name resolved",
                                            "Sending request https://#.#.#.#:#/submission/ggsubmission.asp",
                                            "Connecting to #.#.#.#", "Connection refused", "Request complete"}))
        << Progress.join('\n').toStdString();
    EXPECT_EQ(Messages(), QStringList({"The request to the Government Gateway failed: Connection refused."}));
}

TEST_F(GatewayTest, AServerAskingForALoginEndsTheRequest) {
    Open(false, "C1");
    TStep ask = Reply("<html>log in</html>", 401);
    // The content type is extended with a line break to carry a second header. The challenge in it
    // is what makes the network layer ask for a login; the status 401 alone names no way to log
    // in.
    ask.ContentType = "text/html\r\nWWW-Authenticate: Basic realm=\"gateway\"";
    Emu.Script = {ask};
    D->ListResponses();
    Settle();
    EXPECT_TRUE(Progress.contains("Need server authentication")) << Progress.join('\n').toStdString();
    EXPECT_TRUE(Progress.filter("No reply was received").isEmpty());
    EXPECT_EQ(Progress.last(), "Request complete");
    EXPECT_EQ(Messages(), QStringList({"The Government Gateway asked for a login before it would answer, which is never given, "
                                       "so the request has failed."}));
    // A single request shows that it was not sent again with a login.
    EXPECT_EQ(Emu.Requests.size(), 1u);
}

TEST_F(GatewayTest, AReplyOverTheSizeLimitIsRefusedWithItsCause) {
    Open(false, "C1");
    // One byte over the limit, the smallest reply that must be refused.
    Emu.Script = {Reply(QByteArray(int(TGatewayDialogue::MaxReplyBytes) + 1, 'x'))};
    D->ListResponses();
    Settle();
    EXPECT_EQ(Messages(), QStringList({"The reply from the Government Gateway is larger than 16 MiB, so it was "
                                       "refused and nothing in it was read."}));
    EXPECT_EQ(Progress.filter("larger than 16 MiB").size(), 1);
    EXPECT_EQ(Line3(), "C1");
}

// A list in the middle of a filing leaves the filing's polls going: a
// waiting poll keeps its timer, and a poll the list cuts short goes again.
TEST_F(GatewayTest, ListingResponsesKeepsAFilingPolling) {
    Open(false, "C1");
    // The first reply leaves a poll waiting 18 seconds ahead. The list that follows has to finish
    // without stopping that timer.
    Emu.Script = {Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url(), "3600")),
                  Reply(TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_ACKNOWLEDGEMENT", "t"}}))};
    D->ViewResponse("C1");
    ASSERT_TRUE(testwait::Until([this] { return D->PollTimer.isActive() && !D->Busy(); }));
    D->ListResponses();
    ASSERT_TRUE(testwait::Until([this] { return Count("Received DATA_RESPONSE") == 1 && !D->Busy(); }));
    EXPECT_TRUE(D->PollTimer.isActive());

    Emu.Requests.clear();
    // The stall overrides the body given here, so the poll is still unanswered when the list is
    // sent. The order expected is the poll, the list that cuts it short, and the poll again,
    // answered by the third step. A command may interrupt a running poll in this way, while a
    // timer's tick waits for a running request.
    TStep slow = Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url(), "3600"));
    slow.Action = TStep::Stall;
    Emu.Script = {slow, Reply(TGatewayEmulator::ListResponse({})),
                  Reply(TGatewayEmulator::Acknowledgement("submit", "C1", Emu.Url(), "3600"))};
    D->PollTimer.start(1);
    // Waits for the poll to arrive but not for Busy to end, since the list has to be sent while
    // the poll is running.
    ASSERT_TRUE(testwait::Until([this] { return Emu.Requests.size() == 1; }));
    D->ListResponses();
    ASSERT_TRUE(testwait::Until([this] { return Emu.Requests.size() == 3 && !D->Busy(); }))
        << Kinds().join(' ').toStdString();
    EXPECT_EQ(Kinds(), QStringList({"poll:C1", "list", "poll:C1"}));
    EXPECT_TRUE(D->PollTimer.isActive());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// ------------------------------------------------------------ manual mode

TEST_F(GatewayTest, InManualModeTheReplyIsShownAndNotActedOn) {
    Open(false, "C1");
    // Set after Open, on the session the dialogue already uses, so it applies from the next reply
    // on.
    S->ManualMode = true;
    QStringList shown;
    QObject::connect(D.get(), &TGatewayDialogue::ManualReply, [&](const QString& t) { shown << t; });
    ASSERT_TRUE(D->SendSubmission());
    Settle();
    // The acknowledgement is shown as it came, re-written, and starts nothing.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("<?xml version=\"1.0\"")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("<Qualifier>acknowledgement</Qualifier>")) << shown[0].toStdString();
    // An acknowledgement would normally start a poll. The single request shows that none was
    // started, and the identifier C1 below shows that the one in the reply was not taken over.
    EXPECT_EQ(Kinds(), QStringList{"submission"});
    EXPECT_FALSE(Progress.contains("Request complete"));
    EXPECT_FALSE(Progress.contains("Received SUBMISSION_ACKNOWLEDGEMENT"));
    EXPECT_EQ(S->TaxDocument->CorrelationID, "C1");
    EXPECT_EQ(Line3(), "C1");

    // Its list and delete copies are kept outside test mode too, without the password.
    D->RemoveResponse("EMU000001");
    Settle();
    D->ListResponses();
    Settle();
    // The delete appears once, although an acknowledged delete is otherwise repeated.
    EXPECT_EQ(Kinds(), (QStringList{"submission", "delete:EMU000001", "list"}));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[2].contains("<Function>list</Function>")) << shown[2].toStdString();
    for (const char* f : {"DeleteRequest1.xml", "DataRequest.xml"}) {
        const std::string copy = Folder.Path(std::string("Smith 2002") + f);
        ASSERT_TRUE(rtl::FileExists(copy)) << f;
        EXPECT_EQ(rtl::ReadFileBytes(copy).find("s3cr"), std::string::npos) << f;
    }
    EXPECT_TRUE(Messages().isEmpty());
}

// ------------------------------------------------------------ XML mode

TEST_F(GatewayTest, AReadyMadeMessageIsFiledWholeAndItsFileLeftAsItWas) {
    // The copy a test-mode submission leaves is a ready-made message.
    Open(true);
    // Building is enough to leave the copy; nothing has been sent yet. Its bytes are kept so that
    // the end of the test can show the filing did not write to it.
    ASSERT_TRUE(S->BuildSubmission().Ok);
    const std::string message = Folder.Path("Smith 2002.xml");
    ASSERT_TRUE(rtl::FileExists(message));
    const std::string before = rtl::ReadFileBytes(message);

    TFbiConfig c;
    c.UseTestServer = true;
    c.LiveServer = c.TestServer = Emu.Url().toStdString();
    c.TPVSServer = Emu.Url("/SA100/post.slt").toStdString();
    // A second session, with no return behind it: OpenFile recognises the message and switches to
    // XML mode. S and D stay idle, which is why the waiting below spells out the conditions of
    // Idle for this dialogue.
    TFilingSession xml(c, &Engine);
    xml.OpenFile(message);
    ASSERT_TRUE(xml.XMLMode);
    TGatewayDialogue d(xml);
    d.TimerUnitMs = 5;
    std::string problem;
    ASSERT_TRUE(d.TrustExtraAuthorities(Folder.Write("ca.pem", Authority().CertificatePem.toStdString()), problem));
    QStringList progress;
    QObject::connect(&d, &TGatewayDialogue::Progress, [&](const QString& l) { progress << l; });
    QStringList ids;
    // Records the identifier at each change. It exists for part of the filing only, so the first
    // value shows it was taken from the acknowledgement and the empty box at the end shows it was
    // cleared by the delete.
    QObject::connect(&d, &TGatewayDialogue::DocumentChanged, [&] { ids << QString::fromStdString(xml.CorrelationIDBox); });
    // Drops the message about the saved copy that building in test mode produced, so the last
    // check sees this filing's messages alone.
    Prompted.Asked.clear();
    ASSERT_TRUE(d.SendLoadedMessage());
    ASSERT_TRUE(testwait::Until([&] {
        return !d.Busy() && !d.PollTimer.isActive() && !d.SubmissionResponseTimer.isActive() && !d.DeleteTimer.isActive();
    })) << progress.join('\n').toStdString();

    EXPECT_EQ(Kinds(), (QStringList{"submission", "poll:EMU000001", "poll:EMU000001", "poll:EMU000001",
                                    "delete:EMU000001", "delete:EMU000001"}));
    EXPECT_TRUE(Emu.Requests[0].WellFormed);
    EXPECT_EQ(Emu.Requests[0].IRmarkSent, Emu.Requests[0].IRmarkComputed);
    EXPECT_EQ(Emu.Requests[0].GatewayTest, "1");
    // The identifier lived in memory only; the message file is untouched.
    EXPECT_EQ(ids.first(), "EMU000001");
    EXPECT_EQ(xml.CorrelationIDBox, "");
    EXPECT_EQ(rtl::ReadFileBytes(message), before);
    const std::string page = d.ReportPage();
    EXPECT_NE(page.find("Internet Filing Receipt"), std::string::npos);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

// ------------------------------------------------------------ the list

TEST_F(GatewayTest, RemovingAnotherTransactionFromTheListLeavesTheReturnsOwn) {
    Open(false, "C1");
    // The second identifier holds a blank and quotation marks, which would break out of a link or
    // a table cell if they were written as they are. The four steps answer the list, the delete,
    // its repeat after the acknowledgement, and the list that is asked for again at the end.
    Emu.Script = {Reply(TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_ACKNOWLEDGEMENT", "2002-01-30T10:00:00"},
                                                        {"C2 \"x\"", "SUBMISSION_RESPONSE", "2002-01-29T09:00:00"}})),
                  Reply(TGatewayEmulator::Acknowledgement("delete", "C2 \"x\"", Emu.Url("/poll"), "1")),
                  Reply(TGatewayEmulator::DeleteResponse("C2 \"x\"")),
                  Reply(TGatewayEmulator::ListResponse({{"C1", "SUBMISSION_ACKNOWLEDGEMENT", "2002-01-30T10:00:00"}}))};
    D->ListResponses();
    Settle();
    const std::string page = D->ReportPage();
    // The same identifier is written in two ways: in the link its blank and quotes become %20 and
    // %22, in the cell the quotes become &quot;. The link has to be turned back before the delete
    // is sent, which the request list below confirms.
    const std::string link = "delete|C2%20%22x%22", cell = "C2 &quot;x&quot;";
    ASSERT_NE(page.find("<A HREF=\"" + link + "\"><B>Remove</B></A>"), std::string::npos) << page;
    EXPECT_NE(page.find(cell), std::string::npos) << page;
    EXPECT_NE(page.find("<A HREF=\"poll|C1\"><B>View</B></A>"), std::string::npos);

    // A link that is not one of the report's own is not taken, and the request list shows that
    // nothing was sent for it.
    EXPECT_FALSE(D->ReportLinkClicked("https://elsewhere.example/"));
    EXPECT_TRUE(D->ReportLinkClicked(link));
    Settle();
    EXPECT_EQ(Kinds(), QStringList({"list", "delete:C2 \"x\"", "delete:C2 \"x\"", "list"}));
    // Deleting C2 completed, yet the return keeps C1. The file's line is cleared when its own
    // transaction is deleted, not when another one is.
    EXPECT_EQ(Line3(), "C1");
    EXPECT_EQ(S->TaxDocument->CorrelationID, "C1");
    // The report is the fresh list alone, without a receipt: C2 has no row.
    // (The page also names the return's file, whose path may hold "C2".)
    const std::string after = D->ReportPage();
    EXPECT_EQ(after.find(cell), std::string::npos) << after;
    EXPECT_EQ(after.find("|C2%20%22x%22"), std::string::npos) << after;
    EXPECT_NE(after.find("<A HREF=\"poll|C1\"><B>View</B></A>"), std::string::npos) << after;
    EXPECT_EQ(after.find("Filing Receipt"), std::string::npos);
    // The wish for a fresh list is used up once that list has come, so it does not carry over to a
    // later delete.
    EXPECT_FALSE(S->ListAfterDelete);
}

}  // namespace
