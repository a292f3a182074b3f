/*
 * Describes the boxes of the three capital gains screens as rows of data, each tying a named
 * control to a member of the model, and hands these tables to the screen bases, which load and
 * save through them. All three work on the CapitalGains part of the document. The disposals rows
 * apply to whichever asset is current in its list, so choosing another asset, on the screen or in
 * the gain calculator, changes what the same boxes refer to. The losses screen adds a grid, which
 * it loads and saves beside its table. Control names are the link between rows, buttons and grid
 * placement, and have to agree as text.
 */
#include "screens/personal/CGTScreens.h"

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/calculators/GainCalculator.h"

namespace {

TCapitalGains& GainsOf(TTaxDocument& D) { return D.CapitalGains; }
// Asks the list afresh on each call, so the answer follows the user's choice of asset. Do not keep
// the pointer over anything that can change the choice or the list. It can be null, which
// AssetRecords below allows for.
TCGTAsset* CurrentAsset(TTaxDocument& D) { return GainsOf(D).CGTAssetList.Current(); }

template <auto... M>
constexpr TFieldAccess Asset = Field<M...>();

// Each option carries its number explicitly, and the row for TypeOfAsset uses this list. Changing
// a number changes what that choice means for the field, so a new kind should take a new number.
const TOption kAssetTypes[] = {
    {"rbQuotedShares", "Quoted shares/securities", 0},
    {"rbUnquotedShares", "Unquoted shares/securities", 1},
    {"rbLandAndProperty", "Land and property", 2},
    {"rbOtherAssets", "Other assets", 3},
};

// The control names are also used as plain text elsewhere: ovcnChargeableGainLoss is looked up by
// the calculator button and its click handler, so renaming it here means renaming it there. That
// row alone sets Lo and Hi, from -9999999.99 to 9999999.99, because a loss is entered as a minus
// figure. Rows of one Group stand together, after the rows that have none. Designated initialisers
// must keep the order in which TFieldRow declares its members.
const TFieldRow kDisposalRows[] = {
    {.Control = "rgTypeOfAsset", .Kind = TControlKind::RadioSet, .Field = Asset<&TCGTAsset::TypeOfAsset>,
     .Hint = "The kind of asset you disposed of", .Label = "Type of asset", .Options = kAssetTypes},
    {.Control = "ovcpfDateOfAcquisition", .Kind = TControlKind::Date, .Field = Asset<&TCGTAsset::DateOfAcquisition>,
     .Hint = "The date you acquired the asset", .Label = "Date of acquisition", .Cut255 = true},
    {.Control = "ovcpfDateOfDisposal", .Kind = TControlKind::Date, .Field = Asset<&TCGTAsset::DateOfDisposal>,
     .Hint = "The date you disposed of the asset (the date of the contract)", .Label = "Date of disposal",
     .Cut255 = true},
    {.Control = "ovcnDisposalProceeds", .Kind = TControlKind::Numeric, .Field = Asset<&TCGTAsset::DisposalProceeds>,
     .Hint = "What you received for the asset, or its market value if you gave it away", .Label = "Disposal proceeds"},
    {.Control = "ovcnChargeableGainLoss", .Kind = TControlKind::Numeric, .Field = Asset<&TCGTAsset::GainLoss>,
     .Hint = "The gain after indexation allowance; enter a loss as a minus figure",
     .Label = "Chargeable gain/loss (after indexation)", .Lo = "-9999999.99", .Hi = "9999999.99"},
    {.Control = "vcbFiguresEstimated", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::FiguresEstimated>,
     .Hint = "Tick if you used an estimate or a valuation", .Label = "Click here if figures are estimated or valued",
     .Group = "ESTIMATES AND VALUATIONS"},
    {.Control = "moReasonForEstimate", .Kind = TControlKind::Memo, .Field = Asset<&TCGTAsset::ReasonForEstimate>,
     .Hint = "Why an estimate or valuation was used", .Label = "Reason for estimate or valuation",
     .Group = "ESTIMATES AND VALUATIONS"},
    {.Control = "cbCG34Submitted", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::CG34Submitted>,
     .Hint = "Tick if you asked the Revenue to check a valuation on form CG34",
     .Label = "Click here if a valuation has been checked by the Revenue (form CG34)",
     .Group = "ESTIMATES AND VALUATIONS"},
    {.Control = "cbPurchaserConnected", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::PurchaserConnected>,
     .Hint = "Tick if the buyer was a relative, a business partner or a company you control",
     .Label = "Click here if the purchaser was connected to you", .Group = "OTHER DETAILS"},
    {.Control = "moNatureOfConnection", .Kind = TControlKind::Memo, .Field = Asset<&TCGTAsset::NatureOfConnection>,
     .Hint = "How the purchaser is connected to you", .Label = "Nature of connection", .Group = "OTHER DETAILS"},
    {.Control = "vcbBusinessAsset", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::BusinessAsset>,
     .Hint = "Tick if the asset was a business asset for taper relief", .Label = "Click here if a business asset",
     .Group = "OTHER DETAILS"},
    {.Control = "ovcnPrivateUsePC", .Kind = TControlKind::Numeric, .Field = Asset<&TCGTAsset::PrivateUsePC>,
     .Hint = "The percentage of the time the asset was used privately", .Label = "Percentage of private use",
     .Group = "OTHER DETAILS"},
    {.Control = "vcbReliefsBeingClaimed", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::ReliefsBeingClaimed>,
     .Hint = "Tick if you claim a relief other than taper relief", .Label = "Click here if reliefs are being claimed",
     .Group = "OTHER DETAILS"},
    {.Control = "moTypeOfRelief", .Kind = TControlKind::Memo, .Field = Asset<&TCGTAsset::TypeOfRelief>,
     .Hint = "Which relief you claim, such as rollover or hold-over relief", .Label = "Type of relief",
     .Group = "OTHER DETAILS"},
    {.Control = "cbCloggedLoss", .Kind = TControlKind::Check, .Field = Asset<&TCGTAsset::CloggedLoss>,
     .Hint = "Tick if a clogged loss (a loss on a disposal to a connected person) is set against this gain",
     .Label = "Click here if a clogged loss is used against this gain", .Group = "OTHER DETAILS"},
    {.Control = "ovcnAmountOfCloggedLossUsed", .Kind = TControlKind::Numeric,
     .Field = Asset<&TCGTAsset::AmountOfCloggedLossUsed>, .Hint = "The amount of the clogged loss used",
     .Label = "Amount of clogged loss used", .Group = "OTHER DETAILS"},
    {.Control = "moPropertyAddress", .Kind = TControlKind::Memo, .Field = Asset<&TCGTAsset::PropertyAddress>,
     .Hint = "The address of land or property disposed of", .Label = "Address of property",
     .Group = "OTHER DETAILS"},
};

// These members belong to TCapitalGains itself and not to an asset, so the rows name them directly
// and the screen has no record to choose.
const TFieldRow kTrustGainRows[] = {
    {.Control = "ovcnAttributedGainUK", .Kind = TControlKind::Numeric, .Field = Field<&TCapitalGains::AttributedGainsUK>(),
     .Hint = "Gains of UK resident trusts attributed to you as settlor", .Label = "Attributed gains from UK trusts"},
    {.Control = "ovcnAttributedGainNonUK", .Kind = TControlKind::Numeric,
     .Field = Field<&TCapitalGains::AttributedGainsNonUK>(),
     .Hint = "Gains of non-resident trusts attributed to you", .Label = "Attributed gains from non-resident trusts"},
    {.Control = "ovcnAdditionalLiability", .Kind = TControlKind::Numeric,
     .Field = Field<&TCapitalGains::AddLiabilityOffShore>(),
     .Hint = "The extra tax charged on gains of non-resident trusts paid out to you late",
     .Label = "Additional liability for non-resident or dual resident trusts"},
};

// A path of two steps: from TCapitalGains to its CapitalLosses, then to the member M of that. It
// lets the losses table start from the same owner as the trust gains table.
template <auto M>
constexpr TFieldAccess Loss = Field<&TCapitalGains::CapitalLosses, M>();
// The captions are constants so that rows meant for one group carry exactly the same text: two
// rows use this one and three use the next.
constexpr const char* kEarlier = "EARLIER YEAR'S LOSSES";
constexpr const char* kThisYear = "THIS YEAR'S LOSSES";

// The last row has no Group, and its control name is the place after which the constructor of
// TfCGTLosses inserts the clogged losses grid. Keep that name in step with the constructor if the
// row is renamed or moved.
const TFieldRow kLossRows[] = {
    {.Control = "ovcnUnusedLossesLastYear", .Kind = TControlKind::Numeric, .Field = Loss<&TCGTLoss::UnusedLossesLastYear>,
     .Hint = "Losses of 1996-97 to 2000-01 not yet used", .Label = "Unused losses of 1996-1997 and later years",
     .Group = kEarlier},
    {.Control = "ovcnUnusedLossesOfEarlierYears", .Kind = TControlKind::Numeric,
     .Field = Loss<&TCGTLoss::UnusedLossesOfEarlierYears>, .Hint = "Losses of 1995-96 and before not yet used",
     .Label = "Unused losses of 1995-1996 and earlier years", .Group = kEarlier},
    {.Control = "ovcnUsedAgainstEarlierYearsGains", .Kind = TControlKind::Numeric,
     .Field = Loss<&TCGTLoss::UsedAgainstEarlierYearsGains>,
     .Hint = "Losses of this year set against gains of earlier years (only a deceased person's)",
     .Label = "Used against earlier years' gains", .Group = kThisYear},
    {.Control = "ovcnUsedAgainstIncome", .Kind = TControlKind::Numeric, .Field = Loss<&TCGTLoss::UsedAgainstIncome>,
     .Hint = "Losses on unquoted trading company shares set against income of 2001-02",
     .Label = "Used against income of 2001-02", .Group = kThisYear},
    {.Control = "ovcnUsedAgainstIncomeLastYear", .Kind = TControlKind::Numeric,
     .Field = Loss<&TCGTLoss::UsedAgainstIncomeLastYear>,
     .Hint = "Losses on unquoted trading company shares set against income of 2000-01",
     .Label = "Used against income of 2000-01", .Group = kThisYear},
    {.Control = "ovcnIncomeLosses", .Kind = TControlKind::Numeric, .Field = Loss<&TCGTLoss::IncomeLosses>,
     .Hint = "Trading losses of 2001-02 set against your gains", .Label = "Income losses, etc."},
};

// Tells the record screen where its assets are, which member names them and where the notes of the
// current one are kept. The lambdas hold only the document pointer and look up the list and asset
// when called, so they follow changes of asset, but the document must outlive the TRecordList.
TRecordList AssetRecords(TTaxDocument* Doc) {
    return RecordListOf([Doc] { return &GainsOf(*Doc).CGTAssetList; }, &TCGTAsset::Description, 0,
                        [Doc]() -> TStringList* {
                            TCGTAsset* a = CurrentAsset(*Doc);
                            // With no current asset there are no notes to edit, and the null
                            // pointer says so instead of an address worked out from a null asset.
                            return a ? &a->AddInfo : nullptr;
                        });
}

// Decides which grid rows are kept, by the first column alone, so the order of Columns in
// GridConfig matters. A row with 500 brought forward and 0 used is kept; one with 0 brought
// forward and 250 used is dropped, as is one with a minus amount.
bool BroughtForward(const TGridRowCells& Row) { return Row.at(0).Number > 0; }

template <auto M>
constexpr TFieldAccess Clogged = Field<M>();

}  // namespace

// The table is given the function, not an asset, so the owner can be found again whenever the
// table is used. The tables stand below their rows because objects in one source file are set up
// in order of definition.
const TFieldTable TfCGTDisposals::Table(CurrentAsset, kDisposalRows);
// Here the owner is part of the document itself, so its address is never null and no selection is
// involved. The losses table uses the same owner.
const TFieldTable TfCGTTrustGains::Table([](TTaxDocument& D) { return &GainsOf(D); }, kTrustGainRows);
const TFieldTable TfCGTLosses::Table([](TTaxDocument& D) { return &GainsOf(D); }, kLossRows);

// The lambda for List states a reference as its return type. Without it the list would be returned
// by value, and the grid would work on a copy instead of the document. Keep is the test above,
// which reads column 0, the amount brought forward.
const TItemGridConfig TfCGTLosses::GridConfig{
    .Columns = {{.Heading = "Brought forward from 2000-01 and earlier years", .Width = 240, .Kind = TColumnKind::Amount,
                 .Field = Clogged<&TCGTCloggedLoss::BroughtForward>,
                 .Hint = "A clogged loss brought forward: a loss on a disposal to a connected person"},
                {.Heading = "Used this year", .Width = 140, .Kind = TColumnKind::Amount,
                 .Field = Clogged<&TCGTCloggedLoss::UsedThisYear>,
                 .Hint = "The part of that loss set against gains on disposals to the same person this year"}},
    .List = GridListOf([](TTaxDocument& D) -> TCGTCloggedLosses& { return D.CapitalGains.CapitalLosses.CGTCloggedLossesList; }),
    .Rows = 50,
    .Keep = BroughtForward,
};

// ---- 9000

TfCGTDisposals::TfCGTDisposals(IDocumentHost& Host, QWidget* Panel)
    : TfRecordScreen(Host, Panel, Table,
                     {AssetRecords, "cbAsset", "Asset", true, "asset", "description",
                      "This will delete all information for this asset - are you sure you want to delete it?"}) {
    AddRecordButtons("vrAddAsset", "vrDeleteAsset", "vrAddInfo", "Add an asset|Add another asset disposed of",
                     "Delete this asset|Delete this asset and all its details",
                     "Additional information|Additional information about this disposal");
    // The second name must be that of the gain row in kDisposalRows, the same box that the click
    // handler fills.
    vrMCCGTGainLoss = AddCalculatorButton("vrMCCGTGainLoss", "ovcnChargeableGainLoss",
                                          "Click here to work out the chargeable gain or loss after indexation", true);
    connect(vrMCCGTGainLoss, &QAbstractButton::clicked, this, &TfCGTDisposals::vbMCCGTGainLossClick);
}

void TfCGTDisposals::FormCreate() {
    TfRecordScreen::FormCreate();
    StyleCalculatorButton(vrMCCGTGainLoss);
}

// Runs the calculator as a modal dialog and takes its result in a fixed order: commit the name,
// create, run, reload, then write the box. The reload has to come before the box is read or set,
// or a figure could be compared with, and then overwritten by, that of another asset.
void TfCGTDisposals::vbMCCGTGainLossClick() {
    // Done before the calculator opens because the reload further down refills the controls from
    // the document, and a name still being typed must not be left waiting in its box.
    CommitRecordName();
    // Declared outside the try block so that the calculator survives it. The pointer owns the
    // dialog and destroys it on each way out, including the early returns; Qt then removes it from
    // its parent, so it is not deleted twice.
    std::unique_ptr<TfMCCGTGainLoss> calc;
    try {
        calc = CreateCalculator<TfMCCGTGainLoss>(Host(), this);
    } catch (const ERPIError& e) {
        // A failure to create the calculator ends here with a message: no box is changed and the
        // return is not marked as modified. Only ERPIError is handled; another kind of exception
        // passes on to the caller.
        Prompts().MessageBox(this, ErrorText(e), "Error", TMsgDlgType::Error, mbOK);
        return;
    }
    auto* box = Fields.Get<TNumericField>("ovcnChargeableGainLoss");
    calc->ResultBox = box;
    const int result = Prompts().ExecDialog(*calc);
    // The calculator may have moved to another asset and written its
    // figures: show the asset now current before taking the result.
    LoadControls();
    // Tested after the reload, not before, because cancelling does not undo a move to another
    // asset inside the calculator.
    if (result != mrOk) return;
    const double before = box->Value();
    box->SetValue(calc->Result);
    // Compares what the box holds before and after, so an unchanged figure does not mark the
    // return as modified. With 1200 in the box, a result of 1200 leaves it alone, while 1500 calls
    // DoChange.
    if (box->Value() != before) DoChange();
}

// ---- 9100

TfCGTTrustGains::TfCGTTrustGains(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

// ---- 9200

TfCGTLosses::TfCGTLosses(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    gridCloggedLosses = new TItemGrid(this, GridConfig);
    gridCloggedLosses->setObjectName("gridCloggedLosses");
    // The grid is placed by the name of a row in kLossRows, so that row must exist in the table.
    Fields.After("ovcnIncomeLosses", GridGroup(this, "CLOGGED LOSSES", gridCloggedLosses, 6));
    vrAddInfo = NewButton("vrAddInfo", 3, "Additional information|Additional information about your capital losses");
    Fields.AtEnd(vrAddInfo);
    // The lambda reads Document at the click, not when the screen is built. It says this->Host()
    // because plain Host would mean the constructor's parameter, which is not captured.
    connect(vrAddInfo, &QAbstractButton::clicked, this,
            [this] { EditAdditionalInformation(this->Host(), Document->CapitalGains.CapitalLosses.AddInfo); });
}

void TfCGTLosses::FormCreate() {
    TfTableScreen::FormCreate();
    gridCloggedLosses->ApplyRanges();
}

// The loading object lives to the end of the method, so the grid and the boxes are both filled
// while it is in force.
void TfCGTLosses::LoadControls() {
    TLoading loading(*this);
    gridCloggedLosses->LoadRows(*Document);
    Fields.Load(*Document);
}

// Both steps write into the same CapitalLosses object, the grid to its list of clogged losses and
// the boxes to its single amounts.
void TfCGTLosses::SaveControls() {
    gridCloggedLosses->SaveRows(*Document);
    Fields.Save(*Document);
}

// A screen is registered with its number, class name and table. Only the losses screen passes a
// grid configuration as well; a screen that gains a grid needs that fourth argument.
void AddCapitalGainsScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfCGTDisposals>(9000, "TfCGTDisposals", TfCGTDisposals::Table));
    Screens.push_back(TableScreenInfo<TfCGTTrustGains>(9100, "TfCGTTrustGains", TfCGTTrustGains::Table));
    Screens.push_back(TableScreenInfo<TfCGTLosses>(9200, "TfCGTLosses", TfCGTLosses::Table, &TfCGTLosses::GridConfig));
}
