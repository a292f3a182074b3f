/*
 * Resets the blocks of the capital gains section, names their fields for visitors, copies an
 * asset, totals proceeds and writes the section as text. Each DescribeFields hands its fields to a
 * visitor in a fixed order, and the section's own also passes on its asset list, losses block and
 * attributed gains, so one visitor can be taken through the nested data. The engine's working
 * values stay outside that route and are cleared separately. ExportText reads the members directly
 * instead, so a field added to DescribeFields does not appear in the exported text by itself.
 */
#include "model/CapitalGains.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------ items

void TCGTAllowableExpense::Clear() {
    ClearFields();
    Header = "[Allowable Expense]";
}

void TCGTAllowableExpense::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Date("DateIncurred", DateIncurred, 1);
    f.Real("Amount", Amount);
}

void TCGTAsset::Clear() {
    ClearFields();
    Header = "[Asset]";
    // DescribeFields does not name the working values, so they are reset separately. The {} builds
    // a TCGTWorkingValues from its default member values, all 0, so a member added to that struct
    // with a default is reset here without further change.
    TakeWorkingValues({});
}

// A visitor meets the fields in the order of these calls, with the expenses between InitialValue
// and PropertyAddress. The inherited working values are not named, which keeps them out of
// whatever is done through a visitor.
void TCGTAsset::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Description", Description);
    f.Int("FiguresEstimated", FiguresEstimated);
    f.Int("TypeOfAsset", TypeOfAsset);
    f.Memo("AddInfo", AddInfo);
    f.Memo("ReasonForEstimate", ReasonForEstimate);
    f.Int("CG34Submitted", CG34Submitted);
    f.Int("PurchaserConnected", PurchaserConnected);
    f.Memo("NatureOfConnection", NatureOfConnection);
    f.Int("BusinessAsset", BusinessAsset);
    f.Real("PrivateUsePC", PrivateUsePC);
    f.Int("ReliefsBeingClaimed", ReliefsBeingClaimed);
    f.Memo("TypeOfRelief", TypeOfRelief);
    f.Real("AmountOfRelief", AmountOfRelief);
    f.Real("DisposalProceeds", DisposalProceeds);
    f.Date("DateOfAcquisition", DateOfAcquisition, 1);
    f.Date("DateOfDisposal", DateOfDisposal, 1);
    f.Real("GainLoss", GainLoss);
    f.Real("InitialValue", InitialValue);
    f.List(CGTAllowableExpenseList);
    f.Memo("PropertyAddress", PropertyAddress);
    // The Since(7) marks go with the "from version 7" notes in the header; keep the two in step.
    f.Int("CloggedLoss", CloggedLoss, Since(7));
    f.Real("AmountOfCloggedLossUsed", AmountOfCloggedLossUsed, Since(7));
}

// The fields are copied one by one, so a field added to the class and to DescribeFields needs a
// line here too; without it the target silently keeps its old value.
void TCGTAsset::Assign(const TCGTAsset& Source) {
    if (&Source == this) return;   // the expense list would free what it copies
    Header = Source.Header;
    ID = Source.ID;
    Description = Source.Description;
    FiguresEstimated = Source.FiguresEstimated;
    TypeOfAsset = Source.TypeOfAsset;
    AddInfo = Source.AddInfo;
    ReasonForEstimate = Source.ReasonForEstimate;
    CG34Submitted = Source.CG34Submitted;
    PurchaserConnected = Source.PurchaserConnected;
    NatureOfConnection = Source.NatureOfConnection;
    BusinessAsset = Source.BusinessAsset;
    PrivateUsePC = Source.PrivateUsePC;
    ReliefsBeingClaimed = Source.ReliefsBeingClaimed;
    TypeOfRelief = Source.TypeOfRelief;
    AmountOfRelief = Source.AmountOfRelief;
    DisposalProceeds = Source.DisposalProceeds;
    DateOfAcquisition = Source.DateOfAcquisition;
    DateOfDisposal = Source.DateOfDisposal;
    GainLoss = Source.GainLoss;
    InitialValue = Source.InitialValue;

    // New expense objects: the copy shares nothing with the document's asset.
    CGTAllowableExpenseList.Clear();
    // The target's own expenses have just been dropped, so the result has exactly as many as
    // Source, in the same order. The list keeps each object that AddNew makes; the pointer serves
    // only to fill it in.
    for (const auto& e : Source.CGTAllowableExpenseList) {
        TCGTAllowableExpense* copy = CGTAllowableExpenseList.AddNew();
        copy->Header = e->Header;
        copy->ID = e->ID;
        copy->DateIncurred = e->DateIncurred;
        copy->Amount = e->Amount;
    }
    // The copy starts at its first expense whichever one is current in Source. The index is 0 for
    // an empty list too, so it does not prove that an expense exists.
    CGTAllowableExpenseList.CurrentIndex = 0;

    // The working values belong to the copy's own calculation.
    TakeWorkingValues({});

    PropertyAddress = Source.PropertyAddress;
    CloggedLoss = Source.CloggedLoss;
    AmountOfCloggedLossUsed = Source.AmountOfCloggedLossUsed;
}

void TCGTCloggedLoss::Clear() {
    ClearFields();
    Header = "[CloggedLoss]";
}

void TCGTCloggedLoss::DescribeFields(TFieldVisitor& f) {
    f.Real("BroughtForward", BroughtForward);
    f.Real("UsedThisYear", UsedThisYear);
}

void TCGTLoss::Clear() {
    ClearFields();
    Header = "[Capital Losses]";
}

void TCGTLoss::DescribeFields(TFieldVisitor& f) {
    f.Real("UnusedLossesLastYear", UnusedLossesLastYear);
    f.Real("UnusedLossesOfEarlierYears", UnusedLossesOfEarlierYears);
    f.Real("UsedAgainstEarlierYearsGains", UsedAgainstEarlierYearsGains);
    f.Real("UsedAgainstIncome", UsedAgainstIncome);
    f.Real("UsedAgainstIncomeLastYear", UsedAgainstIncomeLastYear);
    f.Real("IncomeLosses", IncomeLosses);
    f.Memo("AddInfo", AddInfo, Since(6));
    f.List(CGTCloggedLossesList, Since(7));
}

void TAttributedGain::Clear() {
    ClearFields();
    Header = "[Attributed Gain]";
}

void TAttributedGain::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Source", Source);
    f.Real("Amount", Amount);
}

// ---------------------------------------------------------------- section

void TCapitalGains::Clear() {
    // Only the header, the answers and the amounts: the lists, the losses
    // block and the memo keep theirs.
    Header = "[Capital Gains]";
    // The three answers and five amounts are named one by one, where the item types call
    // ClearFields. A new answer or amount must be added here, or it survives a Clear.
    DisposedOfHome = DisposedOverLimit = GainsOverLimit = 0;
    AddLiabilityOffShore = AprilRPI = MarchRPI = 0;
    AttributedGainsUK = AttributedGainsNonUK = 0;
}

void TCapitalGains::DescribeFields(TFieldVisitor& f) {
    f.Int("DisposedOfHome", DisposedOfHome);
    f.Int("DisposedOverLimit", DisposedOverLimit);
    f.Int("GainsOverLimit", GainsOverLimit);
    f.Real("AddLiabilityOffShore", AddLiabilityOffShore);
    f.Real("AprilRPI", AprilRPI);
    f.Real("MarchRPI", MarchRPI);
    f.List(CGTAssetList);
    f.Object(CapitalLosses);
    f.List(AttributedGainList);
    f.Memo("AddInfo", AddInfo);
    f.Real("AttributedGainsUK", AttributedGainsUK, Since(6));
    f.Real("AttributedGainsNonUK", AttributedGainsNonUK, Since(6));
}

// Counts each asset whatever its type, and takes no notice of GainLoss: proceeds of 8000 and 6500
// give 14500 even if the second asset was sold at a loss.
double TCapitalGains::TotalDisposalProceeds() const {
    double total = 0;
    for (const auto& a : CGTAssetList) total += a->DisposalProceeds;
    return total;
}

// Stops at the first match. ExportAsset applies the same test, exactly 1, before it writes the
// relief lines, so the two agree on what counts as a claim.
bool TCapitalGains::AnyReliefClaimed() const {
    for (const auto& a : CGTAssetList)
        if (a->ReliefsBeingClaimed == 1) return true;
    return false;
}

namespace {

// The label with the memo's first line, then every line of the memo (the
// first again) after `indent` blanks: the layout the export has always had.
void MemoWithRepeat(TExportWriter& w, const std::string& label, const TStringList& lines, int indent) {
    // An empty memo writes nothing, not even its label, and this test also protects lines[0]. With
    // the label "Type of relief: ", an indent of 16 and the lines A and B, the output is the label
    // with A, then A and B each after 16 blanks.
    if (lines.empty()) return;
    w.Label(label, lines[0]);
    // The cast turns a negative indent into a huge length, so callers must pass 0 or more.
    for (const std::string& l : lines) w.Label(std::string(static_cast<size_t>(indent), ' '), l);
}

// Writes one asset and its expenses. The flags count only when exactly 1; with any other value the
// memo or percentage that goes with the flag is left out as well, even if it is filled in.
void ExportAsset(TExportWriter& w, const TCGTAsset& a) {
    w.Label("Description        : ", a.Description);
    static const char* const types[] = {"Quoted shares/securities", "Unquoted shares/securities", "Land and property",
                                        "Other type of asset"};
    // The names stand in the order of the TypeOfAsset codes 0 to 3. The range test keeps any other
    // code from indexing outside the array; such an asset simply gets no type line. A new code
    // needs both a name and a wider test.
    if (a.TypeOfAsset >= 0 && a.TypeOfAsset <= 3) w.Line(types[a.TypeOfAsset]);
    if (a.FiguresEstimated == 1) {
        w.Line("Estimate/valuation used");
        MemoWithRepeat(w, "Reason for estimate: ", a.ReasonForEstimate, 21);
    }
    if (a.CG34Submitted == 1) w.Line("Form CG34 submitted");
    if (a.PurchaserConnected == 1) {
        w.Line("Purchaser connected");
        MemoWithRepeat(w, "Nature of connection: ", a.NatureOfConnection, 22);
    }
    if (a.BusinessAsset == 1) {
        w.Line("This is a business asset");
        w.Amount("Private use percentage : ", a.PrivateUsePC);
    }
    if (a.ReliefsBeingClaimed == 1) {
        w.Line("Reliefs apply - ");
        MemoWithRepeat(w, "Type of relief: ", a.TypeOfRelief, 16);
    }
    w.Label("Date of acquisition : ", a.DateOfAcquisition);
    w.Amount("Initial value       : ", a.InitialValue);
    w.Label("Date of disposal    : ", a.DateOfDisposal);
    w.Amount("Disposal proceeds   : ", a.DisposalProceeds);
    w.Amount("Gain/loss           : ", a.GainLoss);
    // This label is 25 characters long and the indent 21, so the repeated lines start four places
    // left of the first value; for the other three memos the indent equals the label's length.
    MemoWithRepeat(w, "Additional information : ", a.AddInfo, 21);
    w.Blank();
    w.Heading("Allowable expenses", 18, '-');
    w.Fmt("%-14s %-12s", "Date incurred", "Amount");
    // The dashes match the lengths of the two titles, 13 and 6. Amounts below are set to the right
    // in 12 places with two decimals, so 1234.5 becomes 1234.50 after five blanks.
    w.Fmt("%-14s %-12s", std::string(13, '-'), std::string(6, '-'));
    for (const auto& e : a.CGTAllowableExpenseList) w.Fmt("%-14s %12.2f", e->DateIncurred, e->Amount);
    w.Blank();
    w.Blank();
}

}  // namespace

void TCapitalGains::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("CAPITAL GAINS DETAILS", 21, '=');
    w.Blank();
    if (DisposedOfHome == 1) w.Line("Disposed of exempt only or main residence");
    // The literal is split after \xA3, the pound sign as a single byte, because a hex escape takes
    // in every hex digit that follows and would swallow the 13. The next line is split for the
    // same reason.
    if (DisposedOverLimit == 1) w.Line("Disposed of other assets worth more than \xA3" "13,000 in total");
    if (GainsOverLimit == 1) w.Line("Total chargeable gains were over \xA3" "7,100");
    w.Amount("Additional liability in respect of offshore trusts : ", AddLiabilityOffShore);
    w.Blank();
    w.Heading("Asset details", 13, '-');
    // Assets appear in list order; with an empty list the heading stands alone.
    for (const auto& a : CGTAssetList) ExportAsset(w, *a);

    w.Heading("CAPITAL LOSSES DETAILS", 22, '-');
    w.Blank();
    w.Blank();
    w.Blank();
    w.Heading("Earlier year's losses", 22, '-');
    w.Amount("Unused losses of 1996-1997    : ", CapitalLosses.UnusedLossesLastYear);
    w.Amount("Unused losses of earlier years: ", CapitalLosses.UnusedLossesOfEarlierYears);
    w.Blank();
    w.Heading("This year's losses", 19, '-');
    w.Amount("Used against earlier year's gains: ", CapitalLosses.UsedAgainstEarlierYearsGains);
    w.Amount("Used against income 1997-1998    : ", CapitalLosses.UsedAgainstIncome);
    w.Amount("Used against income 2000-2001    : ", CapitalLosses.UsedAgainstIncomeLastYear);
    w.Blank();
    w.MemoBlock("Additional information", 22, CapitalLosses.AddInfo);
    w.Blank();

    w.Heading("ATTRIBUTED GAINS DETAILS", 24, '-');
    w.Blank();
    w.Amount("Attributed gains from UK resident trusts    : ", AttributedGainsUK);
    w.Amount("Attributed gains from non-UK resident trusts: ", AttributedGainsNonUK);
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TCGTAllowableExpense>;
// Each of these definitions answers an extern template declaration in the header, which tells
// other files not to instantiate the list themselves. A new item type declared that way needs its
// line here, or the program may fail to link.
template class TItemList<TCGTAsset>;
template class TItemList<TCGTCloggedLoss>;
template class TItemList<TAttributedGain>;
