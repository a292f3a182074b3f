// The ".tax" loader: any bytes either load or are refused with a message;
// a loaded return also saves, renders to XML that libxml2 reads, exports,
// and reopens from what it saved, and from its second save on saving and
// reopening gives the same file back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "model/DocumentLoad.h"

namespace {

std::string Saved(TTaxDocument& d) {
    TTextWriter w;
    d.WriteText(w);
    return w.TakeText();
}

std::unique_ptr<TTaxDocument> Reopened(const std::string& text, const char* what) {
    TLoadResult r = LoadTaxDocumentText(text);
    if (!r.Ok()) Require(false, std::string(what) + " does not reopen: " + r.Message + " at line " + std::to_string(r.Line));
    return std::move(r.Document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TLoadResult r = LoadTaxDocumentText(std::string(reinterpret_cast<const char*>(data), size));
    if (!r.Ok()) {
        Require(r.Document == nullptr && !r.Message.empty(), "a failed load without its message, or with a document");
        return 0;
    }
    TTaxDocument& d = *r.Document;

    const std::string first = Saved(d);
    d.RenderXML();
    Require(IsWellFormedXml(d.XMLRoot->AsWellFormedXML()), "the XML file is not well formed");
    TTextWriter exported;
    d.ExportText(exported);

    auto second = Reopened(first, "the first save");
    const std::string secondText = Saved(*second);
    // When the second save equals the first, reopening it would repeat the
    // reopening just made and give the second save again: the check holds.
    if (secondText != first) {
        auto third = Reopened(secondText, "the second save");
        Require(Saved(*third) == secondText, "saving a reopened save changes the file");
    }
    return 0;
}
