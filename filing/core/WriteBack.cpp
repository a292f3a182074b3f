// The correlation identifier written back into the opened return, and where
// the transaction's files go.
#include "engine/driver/Brenmor.h"
#include "filing/core/FileNames.h"
#include "filing/core/Session.h"
#include "model/CorrelationLine.h"
#include "model/DocumentLoad.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"

namespace fbi {

std::string TFilingSession::TransactionFileName(const std::string& Suffix) const {
    return BaseFileName.empty() ? UserDataFolder() + Suffix : BaseFileName + Suffix;
}

std::string TFilingSession::SideFileName(const std::string& Name) const {
    return FileName.empty() ? UserDataFolder() + Name : rtl::ExtractFilePath(FileName) + Name;
}

bool TFilingSession::SaveTaxDocument(const std::string& Path, std::string& Message) {
    if (!DocumentOpen || XMLMode || Path.empty()) return true;
    const bool isOpenReturn = Path == FileName;
    const std::string notWritten =
        "The correlation identifier could not be written back into " + rtl::Utf8ToCp1252(Path);
    std::string text;
    try {
        // A file that can no longer be read is left alone: whatever it holds
        // now would be replaced unseen.
        text = rtl::ReadFileBytes(Path);
    } catch (const rtl::Exception& e) {
        Message = notWritten + ": " + rtl::MessageToCp1252(e.what());
        return false;
    }
    const std::string id = TaxDocument->CorrelationID;
    if (isOpenReturn && text != OpenedFileText) {
        // Saved again since it was opened (by bm2002, say): take in what the
        // file holds now, so nothing saved since is lost.
        TLoadResult load = LoadTaxDocumentText(text);
        if (!load.Ok()) {
            Message = notWritten + ": the file has changed since it was opened and cannot be read now (" +
                      load.Message + ").";
            return false;
        }
        TaxDocument = std::move(load.Document);
        TaxDocument->CorrelationID = id;
        BindEngine();
    }
    TCorrelationLine split = SplitCorrelationLine(text);
    if (!split.Return) {
        Message = notWritten + ": it is not a Brenmor tax file.";
        return false;
    }
    std::string line = id;
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    text = std::move(split.Rest.insert(split.At, line));
    try {
        // Through a symbolic link to the file it names, as bm2002 saves it: the
        // link stays a link.
        rtl::SaveFileAtomic(rtl::SaveTarget(Path), text);
    } catch (const rtl::Exception& e) {
        Message = notWritten + ": " + rtl::MessageToCp1252(e.what());
        return false;
    }
    if (isOpenReturn) OpenedFileText = std::move(text);
    return true;
}

}  // namespace fbi
