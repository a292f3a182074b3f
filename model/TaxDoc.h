// One tax return in memory: the root of the model, with the ".tax" file,
// the plain-text export and the XML rendering.
#pragma once

#include <memory>
#include <string>

#include "model/Allowances.h"
#include "model/CapitalGains.h"
#include "model/Income.h"
#include "model/ModelBase.h"
#include "model/OtherInformation.h"
#include "model/Outgoings.h"
#include "model/Partnership.h"
#include "model/PersonalDetails.h"
#include "model/XMLObject.h"

// The outcome of reading a file: read, or refused with the message to show.
// Damaged content raises an exception instead (see TTaxDocument::ReadText).
struct TReadResult {
    bool Ok = true;
    std::string Message;
};

class TTaxDocument {
public:
    static constexpr const char* DocumentHeader = "[Tax Document]";
    static constexpr const char* NotValidMessage = "This file is not a valid Brenmor 2002 or 2001 file";

    std::string Header;
    std::string Version;
    std::string CorrelationID;
    TPersonalDetails PersonalDetails;
    TIncome Income;
    TOutgoings Outgoings;
    TAllowances Allowances;
    TCapitalGains CapitalGains;
    TOtherInformation OtherInformation;
    TPartnership Partnership;
    TStringList AdditionalDataItems;

    // In memory only.
    std::string Title;                // the path last saved under; only the XML uses it
    bool Modified = false;
    bool OldVersion = false;          // the file read was older than version 8
    bool PartnershipDocument = false; // the file read carried the partnership marker
    TXMLObject* XMLNode = nullptr;    // the "TaxDocument" element of the last rendering
    std::unique_ptr<TXMLObject> XMLRoot;

    TTaxDocument();
    ~TTaxDocument();
    TTaxDocument(const TTaxDocument&) = delete;
    TTaxDocument& operator=(const TTaxDocument&) = delete;

    // Title empty, the header and version set, not modified, no additional
    // data items; the correlation identifier and the sections are kept.
    void Clear();

    // Reads a whole ".tax" file from the start of F. Refuses (Ok false, with
    // the message) a first line other than "[Tax Document]" and a version
    // below 7. A version line that is not a number raises EConvertError; a
    // damaged line raises EInOutError or EConvertError; the caller must not
    // keep a document whose read failed or was refused. Fresh tells that
    // the document is new and untouched since it was built, which lets
    // reading reuse the items it starts with. Given a probe, a version-7
    // partnership file read in the newer layout whose first line of that
    // layout cannot be read goes on in the older one (see TLayoutProbe).
    TReadResult ReadText(TTextReader& F, bool OldPartnerLayout = false, bool Fresh = false,
                         TLayoutProbe* Probe = nullptr);
    // Whether the last ReadText read every section before the partnership block.
    bool PartnershipReached() const { return FPartnershipReached; }
    // Reads the partnership block and the lines after it once more, from
    // where the last ReadText began the block (which it must have reached),
    // in the given partner layout: the block starts afresh and the sections
    // before it stay as read, so a file whose layout is in doubt costs only
    // that block twice. Raises as ReadText does.
    void ReadPartnershipAgain(TTextReader& F, bool OldPartnerLayout);
    // Writes the whole document in the version-8 layout.
    void WriteText(TTextWriter& F);
    // Writes the plain-text export, dated today.
    void ExportText(TTextWriter& F);
    // Renders the document as the element "TaxDocument" under Parent.
    void WriteXML(TXMLObject* Parent);
    // Renders the document afresh into XMLRoot.
    void RenderXML();
    // Renders afresh and saves the rendering as a well-formed XML file.
    void SaveXMLFile(const std::string& FileName);

private:
    // The partnership block (or, for a personal file of version 8, the lines
    // of one) and the additional data items.
    void ReadPartnershipAndItems(TTextReader& F, TReadContext& ctx);

    // The length of the text last read or written: a save makes room for
    // about as much at once instead of growing its text piece by piece.
    size_t FTextSize = 16 * 1024;
    // Where the last ReadText began the partnership block, and how it read.
    bool FPartnershipReached = false;
    TTextReader::TMark FPartnershipStart;
    TReadContext FPartnershipContext;
};
