// The filing session: the state the main window keeps for the one return a
// run files, and the opening of that return. Plain C++, so every path runs
// without a window; the window shows the notices an operation answers.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "filing/core/FbiConfig.h"
#include "filing/core/Reply.h"
#include "filing/core/SA100Body.h"
#include "model/TaxDoc.h"
#include "model/XMLObject.h"

namespace engine { class TBrenmor; }

namespace fbi {

// A message an operation asks the window to show, in order.
struct TNotice {
    enum TKind { Information, Warning, Error } Kind = Information;
    std::string Text;   // Windows-1252
};

// The user ID and password of the last confirmed login.
struct TCredentials {
    std::string UserID;
    std::string Password;
};

class TFilingSession {
public:
    // Engine may be nullptr: without a rate table nothing is computed, and
    // submitting and printing stay off.
    TFilingSession(const TFbiConfig& Config, engine::TBrenmor* Engine);
    ~TFilingSession();
    TFilingSession(const TFilingSession&) = delete;
    TFilingSession& operator=(const TFilingSession&) = delete;

    // Configuration.
    std::string LiveServer, TestServer, TPVSServer;
    bool UseTestServer = false;
    std::string HelpFileName;
    // The endpoint of the next request; a reply may name another.
    std::string ServerURL;

    // The opened return (an empty document until one is opened) and where
    // its files go.
    std::unique_ptr<TTaxDocument> TaxDocument;
    std::string FileName;       // the opened file's full path
    std::string BaseFileName;   // prefix of the files written for it (FileNames.h)
    bool DocumentOpen = false;
    bool XMLMode = false;       // the open file is a ready-made SA XML message (test mode only)
    std::unique_ptr<TXMLObject> LoadedMessage;

    // The "Details of file to be submitted" boxes, Windows-1252.
    std::string TaxpayerBox, CurrentFileBox, CorrelationIDBox, DateLastModifiedBox;

    // The last request of each kind and the last replies.
    std::unique_ptr<TXMLObject> SubmissionMessage, PollMessage, ListMessage, DeleteMessage;
    std::unique_ptr<TReply> ReplyMessage;
    TStringList ReplyLines, ReplyHeaders, SessionReportLines, WrapLines;
    // The texts of the last submission built that the free-text rule cut,
    // for its printed copy.
    std::vector<body::TCutText> CutTexts;

    TCredentials Credentials;
    std::string TestMessage = "1";   // "1" while the login's "Test only" box is checked
    std::string IRmarkText;
    int PollTriesLeft = 30;
    int DeleteTriesLeft = 30;
    std::string DeleteCorrelationID;
    bool ErrorReceived = false;
    bool ListAfterDelete = false;
    bool ManualMode = false;

    engine::TBrenmor* Engine() const { return FEngine; }
    // Whether figures can be computed (the rate table is loaded).
    bool HasEngine() const { return FEngine != nullptr; }

    // Opens the file the user chose: a ready-made SA XML message (final
    // extension ".xml"), else a ".tax" return. Answers the notices to show.
    // A return that cannot be read, is refused or is damaged leaves nothing
    // open (DocumentOpen false); nothing is ever written back to it.
    std::vector<TNotice> OpenFile(const std::string& Path);

    // The requests (GovTalk.cpp). Each frees the last tree of its kind and
    // builds a new one from the session, the login and the open return.
    struct TBuildResult {
        bool Ok = false;                 // the submission carries its IRmark and may be sent
        std::vector<TNotice> Notices;    // to show, in order
    };
    // The submission of the open return with its SA100 body and IRmark. When
    // the mark cannot be computed its ID stays empty, the notice says why and
    // Ok is false: such a submission is never sent. In test mode a copy
    // (password blanked) is saved as BaseFileName + ".xml".
    TBuildResult BuildSubmission();
    void BuildPollRequest();
    void BuildListRequest();
    void BuildDeleteRequest();
    // The UTR of the open return without "/", "-" and blanks.
    std::string UTR() const;
    // The file of the test-mode copy of the submission.
    std::string SubmissionCopyName() const { return BaseFileName + ".xml"; }
    static constexpr const char* IRmarkErrorMessage =
        "The process of generating the IR Mark has produced the following error: ";

    // The transaction's files (WriteBack.cpp). The bytes of the ".tax" file
    // as opened or last written back, to tell whether it changed on disk.
    std::string OpenedFileText;
    // A file of the open return's transaction: BaseFileName + Suffix; with
    // nothing open, Suffix in the user's data folder.
    std::string TransactionFileName(const std::string& Suffix) const;
    // A file with a fixed name ("IRResponse.xml", "SessionHTMLResponse.html"):
    // beside the opened file, else in the user's data folder.
    std::string SideFileName(const std::string& Name) const;
    // Writes the return's CorrelationID back into the ".tax" file at Path
    // (the file its transaction belongs to): only the third line changes,
    // through a temporary file and a rename. When the file changed on disk
    // since it was opened and it is the open return, the return is read
    // again first (the identifier is kept). Does nothing in XML mode or with
    // nothing open. False, with Message, when it could not be written.
    bool SaveTaxDocument(const std::string& Path, std::string& Message);

    // The warning shown for a return of a version below 8.
    static std::string OldVersionWarning(double Version);
    // The notice of an SA XML message without "SA100".
    static constexpr const char* NotSAMessage = "This is not a valid SA XML message file";

private:
    engine::TBrenmor* FEngine;

    std::vector<TNotice> OpenTaxDocument(const std::string& Path);
    std::vector<TNotice> OpenXmlMessage(const std::string& Path);
    // Nothing open: an empty document bound in place of the last, boxes empty.
    void CloseDocument();
    void BindEngine();
    // The parts of the requests.
    TXMLObject* NewMessage(std::unique_ptr<TXMLObject>& Tree);
    void AddMessageDetails(TXMLObject& Header, const char* Qualifier, const char* Function,
                           const std::string& CorrelationID);
    void AddSenderDetails(TXMLObject& Header);
    void BuildSubmissionHeader(TXMLObject& Message);
    void AddSubmissionBody(TXMLObject& Message);
    void AddIRenvelope(TXMLObject& Body);
    void AddIRheader(TXMLObject& Envelope);
    void AddPrincipal(TXMLObject& Header);
    void AddAgent(TXMLObject& Header);
    void AddManifest(TXMLObject& Header);
    void AddSA100(TXMLObject& Envelope);
    void PlaceIRmark();
};

}  // namespace fbi
