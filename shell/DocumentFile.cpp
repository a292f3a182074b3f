#include "shell/DocumentFile.h"

#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

TOpenResult OpenTaxFile(const std::string& Path) {
    // Read once: another program may write the file at any moment (the filing
    // program its correlation ID), and the text kept must be the one parsed.
    std::string text;
    TLoadResult load = LoadTaxDocumentFile(Path, &text);
    TOpenResult result;
    result.OldPartnerLayout = load.OldPartnerLayout;
    switch (load.Status) {
    case TLoadStatus::Ok:
        result.Document = std::move(load.Document);
        result.Document->Modified = false;
        result.Text = std::move(text);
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
        rtl::SaveFileAtomic(rtl::SaveTarget(Path), writer.Text());
    } catch (...) {
        Document.Title = oldTitle;
        throw;
    }
    return writer.Text();
}

