// The correlation identifier written back into the opened return, and where
// the transaction's files go.
#include "engine/driver/Brenmor.h"
#include "filing/core/FileNames.h"
#include "filing/core/Session.h"
#include "model/DocumentLoad.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"

namespace fbi {

namespace {
// The offset just past the line end of the line starting at From; npos when
// the text ends first.
size_t NextLine(const std::string& Text, size_t From) {
    const size_t end = Text.find_first_of("\r\n", From);
    if (end == std::string::npos) return std::string::npos;
    return Text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}
}  // namespace

std::string TFilingSession::TransactionFileName(const std::string& Suffix) const {
    return BaseFileName.empty() ? UserDataFolder() + Suffix : BaseFileName + Suffix;
}

std::string TFilingSession::SideFileName(const std::string& Name) const {
    return FileName.empty() ? UserDataFolder() + Name : rtl::ExtractFilePath(FileName) + Name;
}

bool TFilingSession::SaveTaxDocument(const std::string& Path, std::string& Message) {
    if (!DocumentOpen || XMLMode || Path.empty()) return true;
    const bool isOpenReturn = Path == FileName;
    std::string text;
    try {
        text = rtl::ReadFileBytes(Path);
    } catch (const rtl::Exception& e) {
        Message = rtl::Utf8ToCp1252(e.what());
        return false;
    }
    const std::string id = TaxDocument->CorrelationID;
    if (isOpenReturn && text != OpenedFileText) {
        // Saved again since it was opened (by bm2002, say): take in what the
        // file holds now, so nothing saved since is lost.
        TLoadResult load = LoadTaxDocumentText(text);
        if (!load.Ok()) {
            Message = "The correlation identifier could not be written back into " + rtl::Utf8ToCp1252(Path) +
                      ": the file has changed since it was opened and cannot be read now (" + load.Message + ").";
            return false;
        }
        TaxDocument = std::move(load.Document);
        TaxDocument->CorrelationID = id;
        BindEngine();
    }
    const size_t second = NextLine(text, 0);
    const size_t third = second == std::string::npos ? second : NextLine(text, second);
    if (text.compare(0, std::string(TTaxDocument::DocumentHeader).size(), TTaxDocument::DocumentHeader) != 0 || third == std::string::npos) {
        Message = "The correlation identifier could not be written back into " + rtl::Utf8ToCp1252(Path) +
                  ": it is not a Brenmor tax file.";
        return false;
    }
    size_t thirdEnd = text.find_first_of("\r\n", third);
    if (thirdEnd == std::string::npos) thirdEnd = text.size();
    std::string line = id;
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    text.replace(third, thirdEnd - third, line);
    try {
        rtl::SaveFileAtomic(Path, text);
    } catch (const rtl::Exception& e) {
        Message = rtl::Utf8ToCp1252(e.what());
        return false;
    }
    if (isOpenReturn) OpenedFileText = std::move(text);
    return true;
}

}  // namespace fbi
