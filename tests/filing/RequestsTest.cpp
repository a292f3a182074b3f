// The GovTalk requests: the shape of each kind in and out of test mode,
// the UTR and the names of the header, escaping and encoding, the blanked
// password of saved copies, and the IRmark as placed and as recomputed from
// the text sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "filing/core/GovTalk.h"
#include "filing/core/Session.h"
#include "filing/core/Utils.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "tests/filing/FilingTestEnv.h"
#include "tests/filing/WireXml.h"

using namespace fbi;

namespace {

// Each test drives a real session over a return written to a temporary folder. Engine is declared
// before S, so S is destroyed first and the pointer to Engine that it was given stays valid for
// the whole life of the session.
class RequestsTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    std::unique_ptr<TFilingSession> S;

    // A session in or out of test mode with the return Fill makes open.
    void Open(bool TestMode, const std::function<void(TTaxDocument&)>& Fill = {}) {
        TFbiConfig c;
        c.UseTestServer = TestMode;
        // A second Open in one test replaces the session, so marks, messages and identifiers left
        // by the former one cannot leak into the next case. The return is written again under the
        // same file name, which other checks rely on.
        S = std::make_unique<TFilingSession>(c, &Engine);
        const auto notices = S->OpenFile(Folder.Write("Smith 2002.tax", filingtest::ReturnText(Fill)));
        ASSERT_TRUE(S->DocumentOpen);
        // Set after the file is open because the session is new each time. The space in the
        // password shows that it is carried unchanged, and the text is distinctive enough to be
        // searched for in saved copies.
        S->Credentials = {"AGENT01", "pass word"};
    }
    // Writes the tree out and reads the text back with libxml2, so the checks see what a receiver
    // would and not what the tree holds. A text that does not parse is reported here but still
    // returned as null; a caller that uses the document directly must check it first.
    wire::TDoc Sent(const TXMLObject& Tree) {
        wire::TDoc doc = wire::Parse(MessageText(Tree));
        EXPECT_NE(doc, nullptr) << MessageText(Tree);
        return doc;
    }
};

TEST_F(RequestsTest, EachKindInAndOutOfTestMode) {
    for (bool test : {false, true}) {
        Open(test, [](TTaxDocument& d) { d.CorrelationID = "CORR-DOC"; });
        // The delete request takes its identifier from the session, the poll request from the
        // document. Two different values show that neither is used in place of the other.
        S->DeleteCorrelationID = "CORR-DEL";
        ASSERT_TRUE(S->BuildSubmission().Ok);
        S->BuildPollRequest();
        S->BuildListRequest();
        S->BuildDeleteRequest();
        // One row per kind. "<absent>" means that the element is not in the message, while ""
        // means that it is there with nothing in it; the two must not be swapped. GatewayTest
        // shows the difference: outside test mode the submission writes "0", and the other three
        // leave the element out.
        const struct {
            const char* Kind;
            TXMLObject* Tree;
            const char* Qualifier;
            const char* Function;
            const char* Correlation;
            const char* GatewayTest;
            const char* ChannelURI;
            const char* ChannelName;
        } kinds[] = {
            {"submission", S->SubmissionMessage.get(), "request", "submit", "", test ? "1" : "0", "0000", "<absent>"},
            {"poll", S->PollMessage.get(), "poll", "submit", "CORR-DOC", test ? "1" : "<absent>", "<absent>", "<absent>"},
            {"list", S->ListMessage.get(), "request", "list", "", test ? "1" : "<absent>", "<absent>", "<absent>"},
            {"delete", S->DeleteMessage.get(), "request", "delete", "CORR-DEL", test ? "1" : "<absent>", "<absent>",
             "0000"},
        };
        for (const auto& k : kinds) {
            const std::string what = std::string(k.Kind) + (test ? " in test mode" : "");
            wire::TDoc doc = Sent(*k.Tree);
            ASSERT_NE(doc, nullptr) << what;
            const auto top = wire::Elements(xmlDocGetRootElement(doc.get()));
            // Stops the test before top[0] is read, since a message with too few elements would
            // otherwise be indexed past its end.
            ASSERT_GE(top.size(), 4u) << what;
            EXPECT_EQ(wire::Name(top[0]), "EnvelopeVersion");
            EXPECT_EQ(wire::Content(top[0]), "1.0");
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/Class"), "IR-SA-SA100") << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/Qualifier"), k.Qualifier) << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/Function"), k.Function) << what;
            // The document already holds CORR-DOC, yet the submission and the list request must
            // send an empty CorrelationID: they start an exchange and do not continue the stored
            // one.
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/CorrelationID"), k.Correlation) << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/Transformation"), "XML") << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/MessageDetails/GatewayTest"), k.GatewayTest) << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/SenderDetails/IDAuthentication/SenderID"), "AGENT01");
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/SenderDetails/IDAuthentication/Authentication/Method"),
                      "clear");
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/SenderDetails/IDAuthentication/Authentication/Value"),
                      "pass word");
            // The channel is identified in two ways. The submission sends URI "0000" and no Name,
            // the delete request sends Name "0000" and no URI, and the poll and list requests send
            // neither.
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/ChannelRouting/Channel/URI"), k.ChannelURI) << what;
            EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/ChannelRouting/Channel/Name"), k.ChannelName)
                << what;
        }
    }
}

TEST_F(RequestsTest, TheSubmissionsFrameAndTheListsFixedPeriod) {
    // Gives an e-mail address but no telephone and no agent, so that the same message shows one
    // optional part written and two left out.
    Open(false, [](TTaxDocument& d) { d.PersonalDetails.EmailAddress = "ann@smith.example"; });
    ASSERT_TRUE(S->BuildSubmission().Ok);
    wire::TDoc doc = Sent(*S->SubmissionMessage);
    const std::string details = "GovTalkMessage/Header/MessageDetails/";
    // These four elements must be present though empty. If one were dropped, the lookup would give
    // "<absent>" and not "".
    for (const char* empty : {"TransactionID", "AuditID", "ResponseEndPoint", "GatewayTimestamp"})
        EXPECT_EQ(wire::Text(doc, details + empty), "") << empty;
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/TargetDetails/Organisation"), "IR");
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/ChannelRouting/Channel/Product"), "Brenmor 2002");
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/ChannelRouting/Channel/Version"), "8.0");
    const std::string header = "GovTalkMessage/Body/IRenvelope/IRheader/";
    EXPECT_EQ(wire::Text(doc, header + "TestMessage"), "1");   // the login's "Test only" box starts checked
    EXPECT_EQ(wire::Text(doc, header + "PeriodEnd"), "2002-04-05");
    EXPECT_EQ(wire::Text(doc, header + "DefaultCurrency"), "GBP");
    EXPECT_EQ(wire::Text(doc, header + "Principal/Contact/Email"), "ann@smith.example");
    EXPECT_EQ(wire::Text(doc, header + "Principal/Contact/Telephone"), "<absent>");
    EXPECT_EQ(wire::Text(doc, header + "Agent"), "<absent>");
    EXPECT_EQ(wire::Text(doc, header + "Manifest/Contains/Reference/SchemaVersion"), "2002-v1.0");
    EXPECT_EQ(wire::Text(doc, header + "Manifest/Contains/Reference/TopElementName"), "SA100");
    // The layout is checked on the raw text, because a parser hides indents, line ends and the way
    // a tag is spelt.
    const std::string text = MessageText(*S->SubmissionMessage);
    // One tab of indent per level below the declaration; the root writes no close tag.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\t<GovTalkMessage xmlns=\"", 0), 0u) << text;
    // The indent grows by one tab per level: GovTalkMessage has one, GovTalkDetails two, Keys
    // three and Key four. Lines end in CR LF.
    EXPECT_NE(text.find("\r\n\t\t<GovTalkDetails>\r\n\t\t\t<Keys>\r\n\t\t\t\t<Key Type=\"UTR\">1234567890</Key>"),
              std::string::npos);
    // The last 20 characters are one tab, the 17 of the closing tag and CR LF, so nothing may
    // follow the message element.
    EXPECT_EQ(text.substr(text.size() - 20), "\t</GovTalkMessage>\r\n");
    // A second key is written with spaces round the equals sign. A parser reads both spellings
    // alike, so a search of the text is the one way to hold this form in place.
    EXPECT_NE(text.find("<Key Type = \"UTR\">1234567890</Key>"), std::string::npos);
    // An empty element is written as an open and a close tag, not as a single self-closing one;
    // again a parser could not tell them apart.
    EXPECT_NE(text.find("<TransactionID></TransactionID>"), std::string::npos);
    // A message without a namespace gives "" here and fails the comparison, where reading href
    // through a null ns would crash. The cast is needed because libxml2 holds text as unsigned
    // characters.
    EXPECT_EQ(xmlDocGetRootElement(doc.get())->ns ? std::string(reinterpret_cast<const char*>(xmlDocGetRootElement(doc.get())->ns->href)) : "",
              "http://www.govtalk.example/CM/envelope");
    // The flag is read afresh at each build, so a change made after one submission shows in the
    // next without opening the file again.
    S->TestMessage = "0";
    ASSERT_TRUE(S->BuildSubmission().Ok);
    EXPECT_EQ(wire::Text(Sent(*S->SubmissionMessage), header + "TestMessage"), "0");

    S->BuildListRequest();
    wire::TDoc list = Sent(*S->ListMessage);
    // The period comes from the request builder and not from the return: nothing in this test sets
    // these dates. They are written day first, unlike PeriodEnd in the submission, which is year
    // first.
    EXPECT_EQ(wire::Text(list, "GovTalkMessage/Body/StartDate"), "01/01/1999");
    EXPECT_EQ(wire::Text(list, "GovTalkMessage/Body/EndDate"), "05/04/2003");
    EXPECT_EQ(wire::Text(list, "GovTalkMessage/Body/StartTime"), "00:00:00");
    EXPECT_EQ(wire::Text(list, "GovTalkMessage/Body/EndTime"), "23:59:59");
    EXPECT_EQ(wire::Text(list, "GovTalkMessage/GovTalkDetails/TargetDetails/Organisation"), "IR");
    S->BuildPollRequest();
    // The poll request keeps empty Keys and Body elements and names no taxpayer, so what ties it
    // to a submission is its CorrelationID.
    EXPECT_EQ(wire::Text(Sent(*S->PollMessage), "GovTalkMessage/GovTalkDetails/Keys"), "");
    EXPECT_EQ(wire::Text(Sent(*S->PollMessage), "GovTalkMessage/Body"), "");
}

// Spaces, slashes, hyphens and a leading space are removed when the messages are built. The number
// goes out in three places, the two keys of the submission and the key of the list request, and a
// separator left in one of them would make them disagree.
TEST_F(RequestsTest, TheUTRIsSentWithoutSeparatorsInEveryKey) {
    for (const char* typed : {"12345 67890", "12345/67890", "12345-67890", " 1234567890"}) {
        Open(false, [typed](TTaxDocument& d) { d.PersonalDetails.UTR = typed; });
        ASSERT_TRUE(S->BuildSubmission().Ok) << typed;
        S->BuildListRequest();
        wire::TDoc doc = Sent(*S->SubmissionMessage);
        EXPECT_EQ(wire::Text(doc, "GovTalkMessage/GovTalkDetails/Keys/Key"), "1234567890") << typed;
        EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Body/IRenvelope/IRheader/Keys/Key"), "1234567890") << typed;
        EXPECT_EQ(wire::Text(Sent(*S->ListMessage), "GovTalkMessage/GovTalkDetails/Keys/Key"), "1234567890") << typed;
    }
}

TEST_F(RequestsTest, NamesAndTheAgentInTheHeader) {
    const struct {
        const char* Title;
        const char* FirstNames;
        // Lists and not single strings, because the number of elements matters: a blank title must
        // give no Title element, while empty first names must still give one empty Forename.
        std::vector<std::string> Titles;
        std::vector<std::string> Forenames;
    } cases[] = {
        {"Mrs", "Anne Mary Jo", {"Mrs"}, {"Anne", "Mary Jo"}},
        {"  ", "", {}, {""}},
        {" Dr", "Anne", {" Dr"}, {"Anne"}},
    };
    // The first names are split at the first space: "Anne Mary Jo" gives "Anne" and then "Mary
    // Jo", two elements and not three. A title of blanks is dropped, but " Dr" keeps its leading
    // space, so the blank test does not trim what is sent.
    for (const auto& k : cases) {
        Open(false, [&k](TTaxDocument& d) {
            d.PersonalDetails.Title = k.Title;
            d.PersonalDetails.FirstNames = k.FirstNames;
        });
        ASSERT_TRUE(S->BuildSubmission().Ok);
        wire::TDoc doc = Sent(*S->SubmissionMessage);
        const std::string name = "GovTalkMessage/Body/IRenvelope/IRheader/Principal/Contact/Name/";
        std::vector<std::string> titles, forenames;
        for (const xmlNode* n : wire::FindAll(doc, name + "Title")) titles.push_back(wire::Content(n));
        for (const xmlNode* n : wire::FindAll(doc, name + "Forename")) forenames.push_back(wire::Content(n));
        EXPECT_EQ(titles, k.Titles) << k.FirstNames;
        EXPECT_EQ(forenames, k.Forenames) << k.FirstNames;
        EXPECT_EQ(wire::Text(doc, name + "Surname"), "Smith");
    }

    Open(false, [](TTaxDocument& d) {
        d.PersonalDetails.AgentsName = "Brampton & Co";
        d.PersonalDetails.AgentsReference = "BR/77";
        // Five lines are filled in, and the header must carry three Line elements. The check fixes
        // the number, and the postcode has an element of its own.
        d.PersonalDetails.AgentsAddress = {"1 High St", "Brampton", "Exeshire", "England", "Europe"};
        d.PersonalDetails.AgentsPostCode = "EX9 9ZZ";
        d.PersonalDetails.AgentsPhoneNumber = "01234 000000";
    });
    ASSERT_TRUE(S->BuildSubmission().Ok);
    wire::TDoc doc = Sent(*S->SubmissionMessage);
    const std::string agent = "GovTalkMessage/Body/IRenvelope/IRheader/Agent/";
    EXPECT_EQ(wire::Text(doc, agent + "AgentID"), "BR/77");
    EXPECT_EQ(wire::FindAll(doc, agent + "Address/Line").size(), 3u);
    EXPECT_EQ(wire::Text(doc, agent + "Address/PostCode"), "EX9 9ZZ");
    EXPECT_EQ(wire::Text(doc, agent + "Contact/Telephone/Number"), "01234 000000");
}

TEST_F(RequestsTest, AmpersandsAndAngleBracketsLeaveTheTextWellFormed) {
    Open(false, [](TTaxDocument& d) {
        d.PersonalDetails.SurName = "Smith & <Jones>";
        // The document holds Windows-1252, where this letter is the single byte E9. On the way out
        // it must become the two bytes C3 A9, or the declared UTF-8 would not hold.
        d.PersonalDetails.FirstNames = "Ren\xE9";   // Windows-1252 e acute
        d.PersonalDetails.AgentsName = "A&B";
        d.PersonalDetails.AgentsAddress = {"1 <b>High</b> St"};
    });
    // Replaces the plain credentials set by Open. The identifier and the password are typed by the
    // user too, so they need the same escaping as names and addresses.
    S->Credentials = {"ID&1", "p&ss<w>rd"};
    ASSERT_TRUE(S->BuildSubmission().Ok);
    const std::string text = MessageText(*S->SubmissionMessage);
    wire::TDoc doc = Sent(*S->SubmissionMessage);
    ASSERT_NE(doc, nullptr);
    const std::string name = "GovTalkMessage/Body/IRenvelope/IRheader/Principal/Contact/Name/";
    EXPECT_EQ(wire::Text(doc, name + "Surname"), "Smith & <Jones>");
    EXPECT_EQ(wire::Text(doc, name + "Forename"), "Ren\xC3\xA9");   // sent as UTF-8
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Body/IRenvelope/IRheader/Agent/Address/Line"), "1 <b>High</b> St");
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/SenderDetails/IDAuthentication/SenderID"), "ID&1");
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Header/SenderDetails/IDAuthentication/Authentication/Value"), "p&ss<w>rd");
    // Below SA100 the receiving system's own encoding: the agent's name as "A&amp;B".
    EXPECT_NE(text.find("<AgentsName>A&amp;B</AgentsName>"), std::string::npos) << text;
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Body/IRenvelope/SA100/MainReturn/OtherPersonalDetails/AgentsName"), "A&B");
    // In FullName some characters are replaced by "xx" and their decimal code: byte E9 is 233 and
    // gives "xx233", "<" gives "xx60" and ">" gives "xx62". The ampersand is kept and escaped as
    // usual. The header's Surname above does not get this treatment.
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Body/IRenvelope/SA100/MainReturn/FullName"), "Renxx233 Smith & xx60Jonesxx62");
}

TEST_F(RequestsTest, SavedCopiesHaveThePasswordBlankedAndOnlyTheOwnerMayReadThem) {
    Open(false);
    ASSERT_TRUE(S->BuildSubmission().Ok);
    const std::string file = S->BaseFileName + "SubmissionRequest.xml";
    SaveRequestCopy(*S->SubmissionMessage, file);
    const std::string saved = rtl::ReadFileBytes(file);
    const std::string sent = MessageText(*S->SubmissionMessage);
    EXPECT_NE(sent.find("<Value>pass word</Value>"), std::string::npos);
    EXPECT_EQ(saved.find("pass word"), std::string::npos);
    EXPECT_NE(saved.find("<Value></Value>"), std::string::npos);
    // Builds the expected copy from the text sent by emptying one element, 24 characters long with
    // its tags. Comparing the whole text shows that blanking changes nothing else, indents and
    // line ends included.
    std::string expected = sent;
    expected.replace(expected.find("<Value>pass word</Value>"), 24, "<Value></Value>");
    EXPECT_EQ(saved, expected);
    // The keyword struct is required, since stat names both the type and the function.
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // Blanks the password in the tree itself for as long as the object lives. The inner braces
        // end its life, and the comparison after them shows the password put back, so the same
        // tree can still be sent.
        TPasswordBlanked blanked(*S->SubmissionMessage);
        EXPECT_EQ(MessageText(*S->SubmissionMessage).find("pass word"), std::string::npos);
    }
    EXPECT_EQ(MessageText(*S->SubmissionMessage), sent);
}

TEST_F(RequestsTest, TestModeSavesACopyBesideTheReturn) {
    Open(true);
    const auto built = S->BuildSubmission();
    ASSERT_TRUE(built.Ok);
    // Asserted before the first notice is read; an empty list would make that access invalid.
    ASSERT_EQ(built.Notices.size(), 1u);
    EXPECT_EQ(built.Notices[0].Text, "XML saved to " + Folder.Path("Smith 2002.xml"));
    const std::string copy = rtl::ReadFileBytes(Folder.Path("Smith 2002.xml"));
    EXPECT_EQ(copy.find("pass word"), std::string::npos);
    // The copy carries the mark of this build, so it is written after the mark has been placed in
    // the tree.
    EXPECT_NE(copy.find("<ID Type=\"IRmark\">" + S->IRmarkText + "</ID>"), std::string::npos);
    // Outside test mode nothing is saved.
    Open(false);
    // The check is on the notices and not on the file, because the copy made by the first half is
    // still in the folder.
    EXPECT_TRUE(S->BuildSubmission().Notices.empty());
}

TEST_F(RequestsTest, TheMarkSentIsTheMarkOfTheTextSent) {
    // The return is given amounts with pence, a claim and a nominee name with an ampersand, so
    // that number formats and escaping take part in the mark. A slip in either would make the two
    // computations disagree.
    Open(false, [](TTaxDocument& d) {
        d.Income.Savings.Interest.InterestGrossTotal = 250.75;
        d.Income.Pension.StatePension = 3926.40;
        d.OtherInformation.TaxRefund.ClaimRepayment = 1;
        d.OtherInformation.TaxRefund.SentToYou = 0;
        d.OtherInformation.TaxRefund.SentToNomineeAccount = 1;
        d.OtherInformation.TaxRefund.NomineeName = "K & L Nominees";
    });
    ASSERT_TRUE(S->BuildSubmission().Ok);
    wire::TDoc doc = Sent(*S->SubmissionMessage);
    // Works from the parsed message alone, without the session's tree. MarkSent is the mark found
    // in the message, Mark the one computed again from its content.
    const wire::TRecomputed again = wire::Recompute(doc);
    EXPECT_EQ(again.MarkSent, S->IRmarkText);
    EXPECT_EQ(again.Mark, S->IRmarkText);
    EXPECT_EQ(wire::Text(doc, "GovTalkMessage/Body/IRenvelope/SA100/MainReturn/ClaimRepayment/PayDirectly/"
                              "NomineesBankOrBuildingSoc"),
              "yes");
    // Without this, two empty marks would count as equal above and the test would pass with no
    // mark at all.
    EXPECT_FALSE(S->IRmarkText.empty());
}

TEST_F(RequestsTest, AMarkThatCannotBeComputedIsNeverSentNorAnEarlierOne) {
    Open(false);
    // A good build comes first on purpose: it leaves a mark behind, and the failing builds that
    // follow must not send that one again.
    ASSERT_TRUE(S->BuildSubmission().Ok);
    ASSERT_FALSE(S->IRmarkText.empty());
    S->TaxDocument->PersonalDetails.UTR = "12345ABCDE";
    const auto built = S->BuildSubmission();
    EXPECT_FALSE(built.Ok);
    ASSERT_EQ(built.Notices.size(), 1u);
    EXPECT_EQ(built.Notices[0].Text, std::string(TFilingSession::IRmarkErrorMessage) +
                                         "\r\n?Invalid UTR number\r\nInvalid UTR number\r\n No UTR");
    // A failed build still leaves its message tree, with the mark's element present but empty.
    // This path starts below GovTalkMessage, unlike the paths given to wire::Text.
    EXPECT_EQ(S->SubmissionMessage->FindPath("GovTalkDetails/ChannelRouting/ID")->Value, "");

    // A UTR too long for the sum: the conversion error, and no mark.
    S->TaxDocument->PersonalDetails.UTR = "123456789012345678901234";
    const auto overflow = S->BuildSubmission();
    EXPECT_FALSE(overflow.Ok);
    ASSERT_EQ(overflow.Notices.size(), 1u);
    // Compares the start of the notice only, leaving the wording of the conversion error that
    // follows it open.
    EXPECT_EQ(overflow.Notices[0].Text.rfind(TFilingSession::IRmarkErrorMessage, 0), 0u);
    EXPECT_EQ(S->IRmarkText, "");
    EXPECT_EQ(S->SubmissionMessage->FindPath("GovTalkDetails/ChannelRouting/ID")->Value, "");

    // Without the rate table nothing is built.
    TFilingSession none(TFbiConfig{}, nullptr);
    EXPECT_FALSE(none.BuildSubmission().Ok);
    EXPECT_EQ(none.SubmissionMessage, nullptr);
}

}  // namespace

// The submissions of the full fixture returns are sent exactly as the texts
// kept beside them, which were written before the amounts' patterns were
// cached and the escaping became one pass.
TEST(SentText, FixtureSubmissionsStayByteForByte) {
    for (const char* name : {"personal-v8", "personal-v8-with-items"}) {
        // Names the fixture in each failure, since the comparisons below print sizes or a bare
        // true or false.
        SCOPED_TRACE(name);
        engine::TBrenmor engine{filingtest::InstalledRates()};
        TFilingSession s(TFbiConfig{}, &engine);
        s.OpenFile(std::string(BM_FIXTURES) + "/model/documents/" + name + ".tax");
        ASSERT_TRUE(s.DocumentOpen);
        s.TaxDocument->PersonalDetails.UTR = "1234567890";   // the fixture's is a placeholder
        // The credentials and the UTR are part of the text compared. Changing either means that
        // the kept files must be written again.
        s.Credentials = {"AGENT01", "secret"};
        ASSERT_TRUE(s.BuildSubmission().Ok);
        const std::string keptFile = std::string(BM_FIXTURES) + "/filing/" + name + ".sent.txt";
        const std::string sent = MessageText(*s.SubmissionMessage);
        // BM_UPDATE_GOLDEN=1 rewrites the kept texts; check every change by eye.
        if (std::getenv("BM_UPDATE_GOLDEN")) rtl::SaveFileAtomic(keptFile, sent);
        // Read after the optional rewrite, so a run that updates the files compares against what
        // it has just saved.
        const std::string kept = rtl::ReadFileBytes(keptFile);
        // Checked apart from the content because it prints two numbers, which tell at once whether
        // text was added or lost.
        EXPECT_EQ(sent.size(), kept.size());
        EXPECT_TRUE(sent == kept);   // not printed: 56 KB each
    }
}
