#include "shell/DocumentFile.h"

#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

TOpenResult OpenTaxFile(const std::string& Path) {
    TLoadResult load = LoadTaxDocumentFile(Path);
    TOpenResult result;
    result.OldPartnerLayout = load.OldPartnerLayout;
    switch (load.Status) {
    case TLoadStatus::Ok:
        result.Document = std::move(load.Document);
        result.Document->Modified = false;
        break;
    case TLoadStatus::Refused:
        result.Status = TOpenStatus::Refused;
        result.Message = load.Message;
        break;
    case TLoadStatus::Error:
        result.Status = TOpenStatus::Error;
        // A file that could not be read at all says so itself; a damaged one
        // is named with the line where reading stopped.
        result.Message = load.Line > 0
                             ? rtl::Format("%s could not be opened: %s (line %d).", Path, load.Message, load.Line)
                             : load.Message;
        break;
    }
    return result;
}

std::string SaveTaxFile(TTaxDocument& Document, const std::string& Path) {
    const std::string oldTitle = Document.Title;
    Document.Title = Path;
    rtl::TTextWriter writer;
    try {
        Document.WriteText(writer);
        rtl::SaveFileAtomic(Path, writer.Text());
    } catch (...) {
        Document.Title = oldTitle;
        throw;
    }
    return writer.Text();
}

namespace {
// The offset just past the end of the line starting at From; npos when the
// text ends first (readers take CR LF and LF).
size_t NextLine(const std::string& Text, size_t From) {
    const size_t end = Text.find_first_of("\r\n", From);
    if (end == std::string::npos) return std::string::npos;
    return Text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}
}  // namespace

TCorrelationLine SplitCorrelationLine(const std::string& Text) {
    TCorrelationLine result;
    const std::string header = TTaxDocument::DocumentHeader;
    const size_t second = Text.compare(0, header.size(), header) == 0 ? NextLine(Text, 0) : std::string::npos;
    const size_t third = second == std::string::npos ? second : NextLine(Text, second);
    if (third == std::string::npos) {
        result.Rest = Text;
        return result;
    }
    size_t end = Text.find_first_of("\r\n", third);
    if (end == std::string::npos) end = Text.size();
    result.Return = true;
    result.CorrelationID = Text.substr(third, end - third);
    result.Rest = Text.substr(0, third) + Text.substr(end);
    return result;
}
