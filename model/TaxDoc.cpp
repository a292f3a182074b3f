#include "model/TaxDoc.h"

#include <memory>

#include "model/DocumentLoad.h"
#include "model/ExportWriter.h"
#include "rtl/FileUtils.h"

using namespace rtl;

TTaxDocument::TTaxDocument() {
    XMLRoot = std::make_unique<TXMLObject>("?xml", "", "version=\"1.0\"?");
    Clear();
}

TTaxDocument::~TTaxDocument() = default;

void TTaxDocument::Clear() {
    Title.clear();
    Header = DocumentHeader;
    Version = "8.0";
    Modified = false;
    AdditionalDataItems.clear();
}

namespace {

// The additional data items, a memo that closes every file a save writes.
// Unlike a memo inside the file, whose loss would show as the lines after
// it missing, a text that ends before this terminator was cut here and
// would open with the items lost: it is refused like any other cut.
void ReadClosingItems(TTextReader& F, TStringList& Items) {
    const char terminator = static_cast<char>(255);
    Items.clear();
    while (!F.Eof()) {
        std::string& line = Items.emplace_back();
        F.ReadLineInto(line);
        if (!line.empty() && line.back() == terminator) {
            line.pop_back();
            return;
        }
    }
    throw EInOutError(kEndsEarlyMessage);
}

}  // namespace

TReadResult TTaxDocument::ReadText(TTextReader& F, bool OldPartnerLayout, bool Fresh, TLayoutProbe* Probe) {
    FPartnershipReached = false;
    FTextSize = F.Text().size();
    Header = F.ReadLine();
    if (Header != DocumentHeader) return {false, NotValidMessage};
    const std::string versionLine = F.ReadLine();
    Version = versionLine;
    const double v = StrToFloat(versionLine);
    OldVersion = v < 8.0;
    Version = "8.0";
    if (v < 7.0)
        return {false, "Cannot read - this file was created with version " + versionLine + " of Brenmor"};
    CorrelationID = F.ReadLine();

    TReadContext ctx(v);
    ctx.OldPartnerLayout = OldPartnerLayout;
    ctx.FreshTarget = Fresh;
    PersonalDetails.ReadText(F, ctx);
    PartnershipDocument = ctx.PartnershipDocument;
    Income.ReadText(F, ctx);
    Outgoings.ReadText(F, ctx);
    Allowances.ReadText(F, ctx);
    CapitalGains.ReadText(F, ctx);
    OtherInformation.ReadText(F, ctx);
    FPartnershipReached = true;
    FPartnershipStart = F.Mark();
    FPartnershipContext = ctx;
    if (Probe && OldVersion && ctx.PartnershipDocument && !OldPartnerLayout) ctx.Probe = Probe;
    ReadPartnershipAndItems(F, ctx);
    return {};
}

namespace {
// The block is built anew in place: the document owns it as a member, and
// what the other sections hold never points into it. Building a partnership
// needs a few kilobytes; without them nothing sensible is left to do.
void Renew(TPartnership& p) noexcept {
    std::destroy_at(&p);
    std::construct_at(&p);
}
}  // namespace

void TTaxDocument::ReadPartnershipAgain(TTextReader& F, bool OldPartnerLayout) {
    Renew(Partnership);
    AdditionalDataItems.clear();
    F.Restore(FPartnershipStart);
    TReadContext ctx = FPartnershipContext;
    ctx.OldPartnerLayout = OldPartnerLayout;
    ReadPartnershipAndItems(F, ctx);
}

void TTaxDocument::ReadPartnershipAndItems(TTextReader& F, TReadContext& ctx) {
    const double v = ctx.Version;
    if (v >= 6.0 && ctx.PartnershipDocument) {
        Partnership.ReadText(F, ctx);
    } else if (v >= 8.0) {
        // Every save writes the partnership block, also for a personal
        // return; read past it with the full layout to reach the additional
        // data items, and keep the section as created.
        // The lines are read into a block kept for the purpose, which saves
        // building and freeing a whole partnership for every file opened.
        TReadContext skip = ctx;
        skip.PartnershipDocument = true;
        skip.OldPartnerLayout = false;
        skip.FreshTarget = false;
        thread_local TPartnership unused;
        unused.ReadText(F, skip);
    }
    if (v >= 8.0) ReadClosingItems(F, AdditionalDataItems);
}

void TTaxDocument::WriteText(TTextWriter& F) {
    F.Reserve(FTextSize + FTextSize / 4);
    const size_t start = F.Text().size();
    F.WriteLine(Header);
    F.WriteLine(Version);
    std::string id = CorrelationID;
    for (char& c : id)
        if (c == '\r' || c == '\n') c = ' ';
    F.WriteLine(id);
    PersonalDetails.WriteText(F);
    Income.WriteText(F);
    Outgoings.WriteText(F);
    Allowances.WriteText(F);
    CapitalGains.WriteText(F);
    OtherInformation.WriteText(F);
    Partnership.WriteText(F);
    WriteTextLines(F, AdditionalDataItems);
    FTextSize = F.Text().size() - start;
}

void TTaxDocument::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Label("Brenmor 2002 - ASCII Export File - Dated ", DateToStr(Date()));
    w.Underline(49, '-');
    w.Blank();
    PersonalDetails.ExportText(F);
    Income.ExportText(F);
    Outgoings.ExportText(F);
    Allowances.ExportText(F);
    CapitalGains.ExportText(F);
    OtherInformation.ExportText(F);
    Partnership.ExportText(F);
}

void TTaxDocument::WriteXML(TXMLObject* Parent) {
    XMLNode = Parent->AddChild(StripChars(Header, "[] "));
    XMLNode->AddChildWithValue("Title", Title);
    XMLNode->AddChildWithValue("Version", Version);
    XMLNode->AddChildWithValue("CorrelationID", CorrelationID);
    PersonalDetails.WriteXML(XMLNode);
    Income.WriteXML(XMLNode);
    Outgoings.WriteXML(XMLNode);
    Allowances.WriteXML(XMLNode);
    CapitalGains.WriteXML(XMLNode);
    OtherInformation.WriteXML(XMLNode);
    Partnership.WriteXML(XMLNode);
    TXMLObject* items = XMLNode->AddChild("AdditionalDataItems");
    for (const std::string& line : AdditionalDataItems) items->AddChildWithValue("AdditionalDataItem", line);
}

void TTaxDocument::RenderXML() {
    XMLRoot = std::make_unique<TXMLObject>("?xml", "", "version=\"1.0\"?");
    WriteXML(XMLRoot.get());
}

void TTaxDocument::SaveXMLFile(const std::string& FileName) {
    RenderXML();
    SaveFileAtomic(FileName, XMLRoot->AsWellFormedXML());
}
