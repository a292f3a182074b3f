/*
 * Describes the two partnership detail screens as data: each row ties a named control to a field
 * of the document, with its hint and label. A table joins such rows to a function that finds the
 * record they belong to, and the screen classes hand their table to the framework base, which does
 * the general work. The first screen edits the partnership itself; the second edits whichever
 * asset is current in the list and adds a step of its own when saving. The registration function
 * at the end passes the same tables to the screen list.
 */
#include "screens/partnership/PRDetailsScreens.h"

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "model/TaxDoc.h"

namespace {

// Short name for the accessor built from a member pointer, so that a row names its field in one
// word. The pointer is a template argument, so a misspelt field fails to compile.
template <auto... M>
constexpr TFieldAccess F = Field<M...>();

TPartnership* PartnershipOf(TTaxDocument& D) { return &D.Partnership; }

using P = TPartnership;
// The labels of the three rows that use this heading finish its sentence, for example "a company",
// so heading and labels must be reworded together.
constexpr const char* kMembers = "During the tax return period, has the partnership included any member who is:";

// The designated initialisers must keep the order in which TFieldRow declares its members, or the
// table does not compile; a member left out takes its default. Control names are plain strings and
// no compiler checks them. Of the edit boxes only the three postcodes set Upper.
const TFieldRow kDetailsRows[] = {
    {.Control = "edPartnershipName", .Kind = TControlKind::Edit, .Field = F<&P::PartnershipName>,
     .Hint = "Enter the name of the partnership as it trades", .Label = "Partnership name"},
    {.Control = "moAddress", .Kind = TControlKind::Memo, .Field = F<&P::Address>,
     .Hint = "Enter the address of the partnership, without the postcode", .Label = "Address"},
    {.Control = "edPostcode", .Kind = TControlKind::Edit, .Field = F<&P::PostCode>,
     .Hint = "Enter the postcode of the partnership's address", .Label = "Postcode", .Upper = true},
    {.Control = "ovcnNumberOfPartners", .Kind = TControlKind::Numeric, .Field = F<&P::NumberOfPartners>,
     .Hint = "Enter the number of partners in the partnership", .Label = "Number of partners"},
    {.Control = "edPhoneNumber", .Kind = TControlKind::Edit, .Field = F<&P::TelephoneNumber>,
     .Hint = "Enter the partnership's daytime telephone number", .Label = "Telephone number"},
    {.Control = "edAgentsName", .Kind = TControlKind::Edit, .Field = F<&P::AgentName>,
     .Hint = "Enter the name of the partnership's tax adviser, if any", .Label = "Agent's name"},
    {.Control = "moAgentsAddress", .Kind = TControlKind::Memo, .Field = F<&P::AgentAddress>,
     .Hint = "Enter the address of the partnership's tax adviser, without the postcode", .Label = "Agent's address"},
    {.Control = "edAgentsPostcode", .Kind = TControlKind::Edit, .Field = F<&P::AgentPostcode>,
     .Hint = "Enter the postcode of the tax adviser's address", .Label = "Agent's postcode", .Upper = true},
    {.Control = "edAgentPhoneNumber", .Kind = TControlKind::Edit, .Field = F<&P::AgentPhone>,
     .Hint = "Enter the tax adviser's telephone number", .Label = "Agent's phone number"},
    {.Control = "edCapacity", .Kind = TControlKind::Edit, .Field = F<&P::Capacity>,
     .Hint = "Enter the capacity in which the return is signed, for example nominated partner",
     .Label = "Capacity in which signing"},
    {.Control = "edTaxReference", .Kind = TControlKind::Edit, .Field = F<&P::TaxReference>,
     .Hint = "Enter the partnership's tax reference from the front of the return", .Label = "Tax reference"},
    {.Control = "moTaxOfficeAddress", .Kind = TControlKind::Memo, .Field = F<&P::TaxOfficeAddress>,
     .Hint = "Enter the address of the tax office that issued the return, without the postcode",
     .Label = "Tax office address"},
    {.Control = "edTaxOfficePostcode", .Kind = TControlKind::Edit, .Field = F<&P::TaxOfficePostcode>,
     .Hint = "Enter the postcode of the tax office", .Label = "Tax office postcode", .Upper = true},
    {.Control = "edTaxOfficePhone", .Kind = TControlKind::Edit, .Field = F<&P::TaxOfficePhone>,
     .Hint = "Enter the tax office's telephone number", .Label = "Tax office phone number"},
    {.Control = "ovcpfDateOfIssue", .Kind = TControlKind::Date, .Field = F<&P::DateOfIssue>,
     .Hint = "Enter the date the return was issued, from the front of the return", .Label = "Date return issued"},
    {.Control = "cbIncludedCompany", .Kind = TControlKind::Check, .Field = F<&P::IncludesACompany>,
     .Hint = "Tick if a company was a member of the partnership at any time in the return period",
     .Label = "a company", .Group = kMembers},
    {.Control = "cbIncludedNonResident", .Kind = TControlKind::Check, .Field = F<&P::IncludesNonResident>,
     .Hint = "Tick if any partner was not resident in the UK at any time in the return period",
     .Label = "not resident in the UK", .Group = kMembers},
    {.Control = "cbIncludesControlledAbroad", .Kind = TControlKind::Check, .Field = F<&P::IncludesControlledAbroad>,
     .Hint = "Tick if any partner was a partner in a business controlled and managed abroad",
     .Label = "a partner in a business controlled and managed abroad", .Group = kMembers},
    {.Control = "cbOnBehalfOfEEIG", .Kind = TControlKind::Check, .Field = F<&P::CompletedOnBehalfOfEEIG>,
     .Hint = "Tick if the return is made for a European Economic Interest Grouping",
     .Label = "Tick here if the return is being completed on behalf of an EEIG"},
    {.Control = "vcbFiguresProvisional", .Kind = TControlKind::Check, .Field = F<&P::FiguresProvisional>,
     .Hint = "Tick if any figure in the return is an estimate to be replaced by a final figure later",
     .Label = "Tick here if any figures are provisional"},
    {.Control = "cbDetailsWrong", .Kind = TControlKind::Check, .Field = F<&P::DetailsWrong>,
     .Hint = "Tick if the name, address or other details printed on the front of the return are wrong",
     .Label = "Tick here if details on Page 1 of the return are wrong"},
};

// ---- chargeable assets

TPCGTAsset* CurrentAsset(TTaxDocument& D) { return D.Partnership.PartnershipCGTAssetList.Current(); }

// These fields belong to one asset. The description has no row here because the selector edits it,
// and the further information is stored again by SaveControls below.
const TFieldRow kAssetRows[] = {
    {.Control = "cbQuotedShares", .Kind = TControlKind::Check, .Field = F<&TPCGTAsset::QuotedShares>,
     .Hint = "Tick if the asset was quoted shares or other quoted securities", .Label = "Quoted shares / securities"},
    {.Control = "ovcnDisposalProceeds", .Kind = TControlKind::Numeric, .Field = F<&TPCGTAsset::DisposalProceeds>,
     .Hint = "Enter the proceeds of disposal of this asset", .Label = "Disposal proceeds"},
    {.Control = "moFurtherInformation", .Kind = TControlKind::Memo, .Field = F<&TPCGTAsset::FurtherInformation>,
     .Hint = "Enter any further information about this asset and its disposal", .Label = "Further information"},
};

// The lambdas keep the document pointer and look up the list when they are called, so Doc must
// outlive the returned record list. The additional information comes from the partnership and not
// from the asset, so it stays the same whichever asset is chosen.
TRecordList AssetRecords(TTaxDocument* Doc) {
    return RecordListOf([Doc] { return &Doc->Partnership.PartnershipCGTAssetList; }, &TPCGTAsset::Description, 0,
                        [Doc]() -> TStringList* { return &Doc->Partnership.CGTAddInfo; });
}

// Holds the function AssetRecords and not a finished list, because the records can only be reached
// once there is a document. The values are positional and must follow the member order of
// TRecordScreenInfo.
const TRecordScreenInfo kAssetSelector{
    AssetRecords, "cbAsset", "Asset description", true, "asset", "description",
    "This will delete all information for this asset - are you sure you want to delete it?"};

}  // namespace

// Statics in one source file are initialised in the order they are defined, so the tables stay
// below the rows they are built from.
const TFieldTable TfPRDetails::Table(PartnershipOf, kDetailsRows);
const TFieldTable TfPRCGT::Table(CurrentAsset, kAssetRows);

TfPRDetails::TfPRDetails(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

TfPRCGT::TfPRCGT(IDocumentHost& Host, QWidget* Panel) : TfRecordScreen(Host, Panel, Table, kAssetSelector) {
    AddRecordButtons("vrAddAsset", "vrDeleteAsset", "vrAddInfo",
                     "Click here to enter details of another asset (press F1 for Help)|Click here to enter details "
                     "of another asset (press F1 for Help)",
                     "Click here to delete ALL details for this asset|Click here to delete ALL details for this asset",
                     "Click to type in additional information about the chargeable assets|Click to type in "
                     "additional information about the chargeable assets");
}

void TfPRCGT::SaveControls() {
    // The base saves first, so that the text stored below is what remains in FurtherInformation.
    TfRecordScreen::SaveControls();
    // Looked up after the base's save and not before it, so that the pointer is to the asset that
    // is current now. Document is dereferenced untested and must be set.
    TPCGTAsset* asset = CurrentAsset(*Document);
    auto* memo = Fields.Get<TMemoField>("moFurtherInformation");
    // With no current asset, or no memo of that name, nothing is stored here. Otherwise the whole
    // text is converted from Qt's string, filtered, and only then split into lines, so the filter
    // sees the text in one piece.
    if (asset && memo) asset->FurtherInformation = TextToLines(FilterMemoText(FromQ(memo->toPlainText())));
}

void AddPartnershipDetailsScreens(std::vector<TTableScreenInfo>& Screens) {
    // The table given here is the same object the screen's constructor uses, so the list entry and
    // the screen cannot differ in their rows.
    Screens.push_back(TableScreenInfo<TfPRDetails>(12100, "TfPRDetails", TfPRDetails::Table));
    Screens.push_back(TableScreenInfo<TfPRCGT>(12200, "TfPRCGT", TfPRCGT::Table));
}
