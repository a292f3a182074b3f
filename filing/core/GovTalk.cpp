// The GovTalk requests: submission, poll, list and delete, and their text.
#include "filing/core/GovTalk.h"

#include "engine/driver/Brenmor.h"
#include "filing/core/Constants.h"
#include "filing/core/IRMark.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Session.h"
#include "filing/core/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace fbi {

// ------------------------------------------------------------------ the text

namespace {

// Appends a node's text with its markup characters escaped. With encode set, EncodeSpecialChars
// has already treated the text, so "&" is left alone below; escaping it again would turn "&amp;"
// into "&amp;amp;".
void AppendText(std::string& out, const std::string& value, bool encode) {
    const std::string& text = encode ? EncodeSpecialChars(value) : value;
    for (char c : text) {
        // Bytes from 128 up, such as the pound sign of code page 1252, are negative where char is
        // signed; without the cast the next test would drop them as control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        // XML 1.0 allows no control characters below 32 but tab, carriage return and line feed, so
        // the others are left out instead of spoiling the message.
        if (u < 32 && c != '\t' && c != '\r' && c != '\n') continue;
        if (!encode && c == '&') out += "&amp;";
        else if (!encode && c == '<') out += "&lt;";
        else if (!encode && c == '>') out += "&gt;";
        else out += c;
    }
}

// Writes node and everything under it, calling itself one level deeper for each child. The
// children come out in the order they are held, so the order of the Add calls further down is the
// order of the elements in the message.
void Write(const TXMLObject& node, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    if (!node.Parent && node.Name == "?xml") {
        // The declaration is fixed text and names UTF-8, which becomes true only when MessageText
        // converts the finished string.
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        for (const auto& c : node.Children) Write(*c, depth + 1, out);
        return;
    }
    // A node with children writes its tags and the children; a Value of its own is not written.
    if (node.HasChildren()) {
        out += indent + node.OpenTag() + "\r\n";
        for (const auto& c : node.Children) Write(*c, depth + 1, out);
        if (node.Parent) out += indent + node.CloseTag() + "\r\n";
    } else if (!node.Name.empty() && (node.Name[0] == '?' || node.Name[0] == '!')) {
        out += indent + node.OpenTag() + "\r\n";
    } else if (!node.Name.empty()) {
        // Tags and text share one line, because a line break or indent between them would become
        // part of the value. An empty Value still gives both tags.
        out += indent + node.OpenTag();
        AppendText(out, node.Value, node.Encode);
        out += node.CloseTag() + "\r\n";
    }
}

}  // namespace

std::string MessageText(const TXMLObject& Root) {
    std::string out;
    out.reserve(16384);
    Write(Root, Root.Depth(), out);
    // The tree holds code page 1252 text, so the whole message is converted once, at the end: the
    // pound sign goes from the byte A3 to C2 A3. Converting any part earlier would encode it
    // twice.
    return rtl::Cp1252ToUtf8(out);
}

// Takes the password out of the tree for as long as this object lives, keeping a copy to put back.
// Any text made from Root meanwhile lacks the password, so a request must not be sent during that
// time. Root must outlive the object, as the destructor writes to the node found here.
TPasswordBlanked::TPasswordBlanked(TXMLObject& Root) {
    if (TXMLObject* auth = Root.FindElement("Authentication"))
        if ((node_ = auth->FindElement("Value"))) {
            password_ = node_->Value;
            node_->Value.clear();
        }
}

TPasswordBlanked::~TPasswordBlanked() {
    if (node_) node_->Value = password_;
}

// The password is blank only while the file is written. It returns when blanked goes out of scope,
// also when saving throws, so the same tree can still be sent afterwards.
void SaveRequestCopy(TXMLObject& Root, const std::string& FileName) {
    TPasswordBlanked blanked(Root);
    rtl::SavePrivateFileAtomic(FileName, MessageText(Root));
}

// -------------------------------------------------------------- the requests

std::string TFilingSession::UTR() const { return StripCharacters(TaxDocument->PersonalDetails.UTR, "/- "); }

// Starts a new tree with the envelope that all four requests share. Assigning to Tree destroys the
// message it held, so pointers into the old one are no longer valid. The returned node belongs to
// Tree and must not be deleted by the caller.
TXMLObject* TFilingSession::NewMessage(std::unique_ptr<TXMLObject>& Tree) {
    Tree = std::make_unique<TXMLObject>("?xml", "", "version=\"1.0\"?");
    TXMLObject* message =
        Tree->AddChildWithAttributes("GovTalkMessage", "", std::string("xmlns=\"") + kEnvelopeNamespace + "\"");
    message->AddChildWithValue("EnvelopeVersion", "1.0");
    return message;
}

// Serves the poll, list and delete requests. The submission builds its own details, as it carries
// more elements and gives GatewayTest in both modes.
void TFilingSession::AddMessageDetails(TXMLObject& Header, const char* Qualifier, const char* Function,
                                       const std::string& CorrelationID) {
    TXMLObject* d = Header.AddChild("MessageDetails");
    d->AddChildWithValue("Class", "IR-SA-SA100");
    d->AddChildWithValue("Qualifier", Qualifier);
    d->AddChildWithValue("Function", Function);
    d->AddChildWithValue("CorrelationID", CorrelationID);
    d->AddChildWithValue("Transformation", "XML");
    // Only the submission says "0" outside test mode; the others say nothing then.
    if (UseTestServer) d->AddChildWithValue("GatewayTest", "1");
}

// TPasswordBlanked finds the password by the names "Authentication" and "Value" used here. If
// either is renamed in one place only, saved copies will contain the password.
void TFilingSession::AddSenderDetails(TXMLObject& Header) {
    TXMLObject* id = Header.AddChild("SenderDetails")->AddChild("IDAuthentication");
    id->AddChildWithValue("SenderID", Credentials.UserID);
    TXMLObject* auth = id->AddChild("Authentication");
    auth->AddChildWithValue("Method", "clear");
    auth->AddChildWithValue("Role", "principal");
    auth->AddChildWithValue("Value", Credentials.Password);
}

void TFilingSession::BuildSubmissionHeader(TXMLObject& Message) {
    TXMLObject* header = Message.AddChild("Header");
    TXMLObject* d = header->AddChild("MessageDetails");
    d->AddChildWithValue("Class", "IR-SA-SA100");
    d->AddChildWithValue("Qualifier", "request");
    d->AddChildWithValue("Function", "submit");
    d->AddChildWithValue("TransactionID", "");
    d->AddChildWithValue("AuditID", "");
    d->AddChildWithValue("CorrelationID", "");
    d->AddChildWithValue("ResponseEndPoint", "");
    d->AddChildWithValue("Transformation", "XML");
    d->AddChildWithValue("GatewayTest", UseTestServer ? "1" : "0");
    d->AddChildWithValue("GatewayTimestamp", "");
    AddSenderDetails(*header);

    TXMLObject* details = Message.AddChild("GovTalkDetails");
    details->AddChild("Keys")->AddChildWithAttributes("Key", UTR(), "Type=\"UTR\"");
    details->AddChild("TargetDetails")->AddChildWithValue("Organisation", "IR");
    TXMLObject* routing = details->AddChild("ChannelRouting");
    TXMLObject* channel = routing->AddChild("Channel");
    channel->AddChildWithValue("URI", kVendorCode);
    channel->AddChildWithValue("Product", kProductName);
    channel->AddChildWithValue("Version", kProductVersion);
    // Built empty: the mark of this submission is placed once computed, and
    // an earlier submission's mark is never sent.
    routing->AddChildWithAttributes("ID", "", "Type=\"IRmark\"");
}

void TFilingSession::AddSubmissionBody(TXMLObject& Message) { AddIRenvelope(*Message.AddChild("Body")); }

// The header goes before the return itself. Both read the engine, so FEngine must be set before
// this is called; BuildSubmission sees to that.
void TFilingSession::AddIRenvelope(TXMLObject& Body) {
    TXMLObject* envelope = Body.AddChildWithAttributes("IRenvelope", "", std::string("xmlns=\"") + kSANamespace + "\"");
    AddIRheader(*envelope);
    AddSA100(*envelope);
}

void TFilingSession::AddIRheader(TXMLObject& Envelope) {
    TXMLObject* header = Envelope.AddChild("IRheader");
    header->AddChildWithValue("TestMessage", TestMessage);
    header->AddChild("Keys")->AddChildWithAttributes("Key", UTR(), "Type = \"UTR\"");
    header->AddChildWithValue("PeriodEnd", rtl::FormatDateTime("yyyy-mm-dd", FEngine->TVaria.C5));
    AddPrincipal(*header);
    AddAgent(*header);
    header->AddChildWithValue("DefaultCurrency", "GBP");
    AddManifest(*header);
}

void TFilingSession::AddPrincipal(TXMLObject& Header) {
    const TPersonalDetails& p = TaxDocument->PersonalDetails;
    TXMLObject* contact = Header.AddChild("Principal")->AddChild("Contact");
    TXMLObject* name = contact->AddChild("Name");
    // Optional fields are tested trimmed, so one holding only blanks gives no element; the text
    // itself is written as entered.
    if (!rtl::Trim(p.Title).empty()) name->AddChildWithValue("Title", p.Title);
    // Split at the first blank only: "Anne Mary Jo" gives "Anne" and "Mary Jo".
    const size_t blank = p.FirstNames.find(' ');
    if (blank == std::string::npos) {
        name->AddChildWithValue("Forename", p.FirstNames);
    } else {
        name->AddChildWithValue("Forename", p.FirstNames.substr(0, blank));
        name->AddChildWithValue("Forename", p.FirstNames.substr(blank + 1));
    }
    name->AddChildWithValue("Surname", p.SurName);
    if (!rtl::Trim(p.EmailAddress).empty()) contact->AddChildWithValue("Email", p.EmailAddress);
    if (!rtl::Trim(p.Telephone).empty()) contact->AddChild("Telephone")->AddChildWithValue("Number", p.Telephone);
}

void TFilingSession::AddAgent(TXMLObject& Header) {
    const TPersonalDetails& p = TaxDocument->PersonalDetails;
    // The agent's name decides whether there is an Agent element at all; without it the other
    // agent fields are ignored.
    if (p.AgentsName.empty()) return;
    TXMLObject* agent = Header.AddChild("Agent");
    agent->AddChildWithValue("AgentID", p.AgentsReference);
    TXMLObject* address = agent->AddChild("Address");
    // At most three address lines are sent; a fourth and later ones are left out.
    for (size_t i = 0; i < p.AgentsAddress.size() && i < 3; ++i) address->AddChildWithValue("Line", p.AgentsAddress[i]);
    if (!rtl::Trim(p.AgentsPostCode).empty()) address->AddChildWithValue("PostCode", p.AgentsPostCode);
    TXMLObject* contact = agent->AddChild("Contact");
    if (!rtl::Trim(p.AgentsPhoneNumber).empty())
        contact->AddChild("Telephone")->AddChildWithValue("Number", p.AgentsPhoneNumber);
}

// Describes what the envelope holds: the namespace is the constant AddIRenvelope declares, and the
// top element is the one AddSA100 adds. A change to either belongs here too.
void TFilingSession::AddManifest(TXMLObject& Header) {
    TXMLObject* reference = Header.AddChild("Manifest")->AddChild("Contains")->AddChild("Reference");
    reference->AddChildWithValue("Namespace", kSANamespace);
    reference->AddChildWithValue("SchemaVersion", "2002-v1.0");
    reference->AddChildWithValue("TopElementName", "SA100");
}

void TFilingSession::AddSA100(TXMLObject& Envelope) {
    // The flag is set before BuildSA100 adds anything, since the nodes below take it over from
    // here.
    TXMLObject* sa100 = Envelope.AddChild("SA100");
    // Every node below copies the flag: their texts go out encoded.
    sa100->Encode = true;
    body::TCtx ctx{*TaxDocument, *FEngine, WrapLines};
    // The session's own list is passed by address, so what the body builder records there outlasts
    // ctx. BuildSubmission empties it first, which keeps entries of an earlier build out.
    ctx.CutTexts = &CutTexts;
    body::BuildSA100(*sa100, ctx);
}

// Needs a built SubmissionMessage and a computed IRmarkText. The path must match the nodes made in
// BuildSubmissionHeader, where the ID element is created empty.
void TFilingSession::PlaceIRmark() {
    TXMLObject* id = SubmissionMessage->FindElement("GovTalkMessage")->FindPath("GovTalkDetails/ChannelRouting/ID");
    TXMLObject::SetNodeText(id, IRmarkText);
}

// Builds the message, computes its mark, places the mark and, in test mode, saves a copy. Ok is
// set only at the end, so each early return leaves the reason in Notices and the caller must test
// Ok before sending.
TFilingSession::TBuildResult TFilingSession::BuildSubmission() {
    TBuildResult result;
    // The results of the last build are cleared before the first check, so a return without an
    // engine leaves no older message or mark to be used by mistake.
    SubmissionMessage.reset();
    CutTexts.clear();
    IRmarkText.clear();
    if (!FEngine) {
        result.Notices.push_back({TNotice::Error, "The return cannot be computed without the tax year's rates "
                                                  "(\"BM2002.INI\"): nothing can be submitted."});
        return result;
    }
    TXMLObject* message = NewMessage(SubmissionMessage);
    BuildSubmissionHeader(*message);
    AddSubmissionBody(*message);

    try {
        // The mark is computed while the ID element is still empty, and PlaceIRmark fills it only
        // afterwards.
        IRmarkText = ComputeIRmark(SubmissionMessage.get());
    } catch (const rtl::Exception& e) {
        result.Notices.push_back(
            {TNotice::Error, std::string(IRmarkErrorMessage) + "\r\n" + rtl::MessageToCp1252(e.what())});
        return result;
    }
    // A result that is not accepted as a mark is shown to the user as the detail of the error, and
    // is never placed in the message.
    if (!IsNumericText(IRmarkText)) {
        result.Notices.push_back({TNotice::Error, std::string(IRmarkErrorMessage) + "\r\n" + IRmarkText});
        return result;
    }
    PlaceIRmark();
    if (UseTestServer) {
        try {
            // Saved after PlaceIRmark, so the copy shows the mark that would be sent. In test mode
            // a copy that cannot be written fails the whole build.
            SaveRequestCopy(*SubmissionMessage, SubmissionCopyName());
        } catch (const rtl::Exception& e) {
            result.Notices.push_back({TNotice::Error, rtl::MessageToCp1252(e.what())});
            return result;
        }
        result.Notices.push_back({TNotice::Information, "XML saved to " + rtl::Utf8ToCp1252(SubmissionCopyName())});
    }
    result.Ok = true;
    return result;
}

// Asks after the submission named by the document's CorrelationID, which must therefore be set
// first. Keys and Body are sent empty.
void TFilingSession::BuildPollRequest() {
    TXMLObject* message = NewMessage(PollMessage);
    TXMLObject* header = message->AddChild("Header");
    AddMessageDetails(*header, "poll", "submit", TaxDocument->CorrelationID);
    AddSenderDetails(*header);
    message->AddChild("GovTalkDetails")->AddChild("Keys");
    message->AddChild("Body");
}

void TFilingSession::BuildListRequest() {
    TXMLObject* message = NewMessage(ListMessage);
    TXMLObject* header = message->AddChild("Header");
    // The correlation ID is empty because the list concerns no single submission; the taxpayer's
    // key below selects what is asked for.
    AddMessageDetails(*header, "request", "list", "");
    AddSenderDetails(*header);
    TXMLObject* details = message->AddChild("GovTalkDetails");
    details->AddChild("Keys")->AddChildWithAttributes("Key", StripCharacters(TaxDocument->PersonalDetails.UTR, "/- "),
                                                      "Type = \"UTR\"");
    details->AddChild("TargetDetails")->AddChildWithValue("Organisation", "IR");
    // The fixed period the gateway is asked about, in its own date form.
    TXMLObject* body = message->AddChild("Body");
    body->AddChildWithValue("StartDate", "01/01/1999");
    body->AddChildWithValue("EndDate", "05/04/2003");
    body->AddChildWithValue("StartTime", "00:00:00");
    body->AddChildWithValue("EndTime", "23:59:59");
}

void TFilingSession::BuildDeleteRequest() {
    TXMLObject* message = NewMessage(DeleteMessage);
    TXMLObject* header = message->AddChild("Header");
    // Uses the session's DeleteCorrelationID and not the document's CorrelationID, so it must be
    // set before this call. The poll is unaffected by it.
    AddMessageDetails(*header, "request", "delete", DeleteCorrelationID);
    AddSenderDetails(*header);
    TXMLObject* details = message->AddChild("GovTalkDetails");
    details->AddChild("Keys");
    details->AddChild("TargetDetails")->AddChildWithValue("Organisation", "IR");
    TXMLObject* channel = details->AddChild("ChannelRouting")->AddChild("Channel");
    channel->AddChildWithValue("Name", kVendorCode);
    channel->AddChildWithValue("Product", kProductName);
    channel->AddChildWithValue("Version", kProductVersion);
    message->AddChild("Body");
}

}  // namespace fbi
