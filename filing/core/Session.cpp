/*
 * Opens and closes the one return a session works on, and keeps the engine, the boxes and the open
 * flags in step with it. OpenFile hands a path to the message loader or the return loader; each
 * reads into local objects and replaces the session's document only after its checks have passed.
 * Their failures end in CloseDocument, so a failed open also closes the return opened before it.
 * The engine holds a plain pointer to the document, so BindEngine has to follow each replacement
 * of TaxDocument.
 */
#include "filing/core/Session.h"

#include <unistd.h>

#include "engine/driver/Brenmor.h"
#include "filing/core/FileNames.h"
#include "model/DocumentLoad.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {
// The second line of a ".tax" text as a number; false when it is not one.
bool VersionOfText(const std::string& Text, double& Version) {
    // For "A\r\n8.0\r\n" start moves from the "\r" at 1 to the digit at 3, end is 6, and the three
    // characters between are read. A lone "\r" or "\n" ends a line too, and a text that stops
    // after its first break gives an empty string.
    size_t start = Text.find_first_of("\r\n");
    if (start == std::string::npos) return false;
    if (Text[start] == '\r' && start + 1 < Text.size() && Text[start + 1] == '\n') ++start;
    ++start;
    const size_t end = Text.find_first_of("\r\n", start);
    return rtl::TryStrToFloat(rtl::Trim(Text.substr(start, end == std::string::npos ? end : end - start)), Version);
}
}  // namespace

TFilingSession::TFilingSession(const TFbiConfig& Config, engine::TBrenmor* Engine)
    : LiveServer(Config.LiveServer),
      TestServer(Config.TestServer),
      TPVSServer(Config.TPVSServer),
      UseTestServer(Config.UseTestServer),
      HelpFileName(Config.HelpFileName),
      ServerURL(Config.ServerURL()),
      TaxDocument(std::make_unique<TTaxDocument>()),
      LoadedMessage(std::make_unique<TXMLObject>("?xml")),
      FEngine(Engine) {
    // Runs in the body because it needs both TaxDocument and FEngine, and FEngine is initialised
    // last.
    BindEngine();
}

TFilingSession::~TFilingSession() {
    // The engine outlives the session; it must not keep the freed document.
    if (FEngine) FEngine->Bind(nullptr, nullptr);
}

std::string TFilingSession::OldVersionWarning(double Version) {
    return "WARNING: You have opened a tax file created with version " + FloatToStr(Version) +
           " of Brenmor. You can only sensibly use " +
           "tax files created with Brenmor 2002 for filing this year. View the readme file in Brenmor 2002 for "
           "details on how to update this tax file.";
}

std::vector<TNotice> TFilingSession::OpenFile(const std::string& Path) {
    SessionReportLines.clear();
    if (IsXmlMessagePath(Path)) return OpenXmlMessage(Path);
    return OpenTaxDocument(Path);
}

std::vector<TNotice> TFilingSession::OpenTaxDocument(const std::string& Path) {
    XMLMode = false;
    std::time_t modified = 0;
    const bool haveTime = FileTime(Path, modified);
    std::string text;
    try {
        text = rtl::ReadFileBytes(Path);
    } catch (const rtl::Exception& e) {
        CloseDocument();
        // The message names the path, which the file system holds as UTF-8.
        return {{TNotice::Error, rtl::MessageToCp1252(e.what())}};
    }
    double version = 0;
    const bool haveVersion = VersionOfText(text, version);
    // Copied before the text is moved into the loader; it becomes OpenedFileText once the load
    // succeeds.
    std::string opened = text;

    // The model's one load routine: all or nothing.
    TLoadResult load = LoadTaxDocumentText(std::move(text));
    if (!load.Ok()) {
        CloseDocument();
        std::string message = load.Message;
        if (load.Status == TLoadStatus::Error && load.Line > 0)
            message = rtl::Format("%s could not be opened: %s (line %d).", rtl::Utf8ToCp1252(Path), load.Message,
                                  load.Line);
        return {{TNotice::Error, message}};
    }

    std::vector<TNotice> notices;
    // Only a warning: 7.5 adds it and 8.0 does not, and the return opens either way. A second line
    // that is no number adds nothing.
    if (haveVersion && version < 8.0) notices.push_back({TNotice::Warning, OldVersionWarning(version)});

    // This frees the previous document while the engine is still bound to it, so nothing may use
    // the engine before BindEngine below.
    TaxDocument = std::move(load.Document);
    TaxDocument->Modified = false;
    OpenedFileText = std::move(opened);
    // unlink never removes a folder of that name.
    ::unlink(IsoFileNameOf(Path).c_str());
    BindEngine();

    FileName = Path;
    BaseFileName = BaseFileNameOf(Path);
    const TPersonalDetails& p = TaxDocument->PersonalDetails;
    TaxpayerBox = p.Title + " " + p.FirstNames + " " + p.SurName;
    CurrentFileBox = Path;
    CorrelationIDBox = TaxDocument->CorrelationID;
    DateLastModifiedBox = haveTime ? DateTimeToStr(modified) : std::string();
    DocumentOpen = true;
    return notices;
}

std::vector<TNotice> TFilingSession::OpenXmlMessage(const std::string& Path) {
    // Outside test mode a message file is not opened, and whatever was open is closed without a
    // notice.
    if (!UseTestServer) {
        CloseDocument();
        return {};
    }
    std::time_t modified = 0;
    const bool haveTime = FileTime(Path, modified);
    auto message = std::make_unique<TXMLObject>("?xml");
    try {
        message->LoadFromFile(Path);
    } catch (const rtl::Exception& e) {
        CloseDocument();
        return {{TNotice::Error, rtl::MessageToCp1252(e.what())}};
    }
    if (!message->FindNode("SA100")) {
        CloseDocument();
        return {{TNotice::Error, NotSAMessage}};
    }
    TXMLObject* fullName = message->FindNode("FullName");
    if (!fullName) {
        // Not a message the program can show: nothing is open, and nothing is said.
        CloseDocument();
        return {};
    }
    // fullName stays valid: the move hands over the tree without relocating its nodes.
    LoadedMessage = std::move(message);
    FileName = Path;
    BaseFileName = BaseFileNameOf(Path);
    CurrentFileBox = Path;
    DateLastModifiedBox = haveTime ? DateTimeToStr(modified) : std::string();
    // The message file is UTF-8; the boxes hold Windows-1252.
    TaxpayerBox = rtl::Utf8ToCp1252(fullName->Value);
    if (TXMLObject* id = LoadedMessage->FindNode("CorrelationID")) CorrelationIDBox = rtl::Utf8ToCp1252(id->Value);
    XMLMode = true;
    DocumentOpen = true;
    return {};
}

void TFilingSession::CloseDocument() {
    // An empty document instead of a null pointer, so that TaxDocument can be used with nothing
    // open.
    TaxDocument = std::make_unique<TTaxDocument>();
    BindEngine();
    DocumentOpen = false;
    XMLMode = false;
    FileName.clear();
    BaseFileName.clear();
    OpenedFileText.clear();
    TaxpayerBox.clear();
    CurrentFileBox.clear();
    CorrelationIDBox.clear();
    DateLastModifiedBox.clear();
}

void TFilingSession::BindEngine() {
    if (!FEngine) return;
    FEngine->Bind(TaxDocument.get(), nullptr);
    FEngine->Reset();
    FEngine->FindClass4Business();
}

}  // namespace fbi
