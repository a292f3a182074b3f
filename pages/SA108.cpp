/*
 * Draws the capital gains pages from two sources: the return's own asset list and the engine's
 * working assets, sorted once by the constructor into four lists. ShortComputation is the switch
 * between page 1 and pages 2 and 3, asked afresh at each fill that depends on it. Sheets plans the
 * run, SelectSheet turns a planned sheet into FCopy and FShadow, FillPage reads both, and
 * EndSheets puts them back. Box numbers are worked out from a table's first box, the row and the
 * boxes per row, so the row constants must suit the fills as well as Copies.
 */
#include "pages/SA108.h"

#include <cmath>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// Copies divides by these row counts and the fills multiply FCopy by them, so a changed value
// moves both the number of sheets and the boxes written.
constexpr int kShortRows = 8;
constexpr int kWholeRows = 8;
constexpr int kBusinessRows = 2;
constexpr int kLossRows = 4;
constexpr int kDetailRows = 2;
constexpr int kAdditionalLines = 70;

// Rounds up, with one sheet as the least: 9 assets in 8 rows give (9 + 7) / 8 = 2, and no assets
// give 7 / 8 = 0, raised to 1 so that the page still prints.
int CopiesOf(int Count, int Rows) { return std::max(1, (Count + Rows - 1) / Rows); }

// A copy of a working asset with the engine's working values.
std::unique_ptr<TCGTAsset> WorkingCopy(const TCGTAsset& A) {
    auto c = std::make_unique<TCGTAsset>();
    c->Assign(A);
    c->TakeWorkingValues(A);
    return c;
}

// GainRow takes this sum off the gain, so it must cover the same four fields that the row prints
// in boxes B + 3 to B + 5.
double FourAllocations(const TCGTAsset& A) {
    return A.AllocYearLosses + A.AllocIncomeLosses + A.AllocLossesLastYear + A.AllocLossesEarlierYears;
}

// A type outside 0 to 3 leaves the column empty.
const char* TypeLetter(int Type) {
    switch (Type) {
    case 0: return "Q";
    case 1: return "U";
    case 2: return "L";
    case 3: return "O";
    default: return "";
    }
}

std::string Percentage(double X) { return rtl::FormatFloat("#,##0.00;(#,##0.00);;", X); }

void Append(TStringList& To, const TStringList& From) { To.insert(To.end(), From.begin(), From.end()); }

}  // namespace

TSA108Pages::TSA108Pages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TReturnPages(Document, Engine),
      FW1(std::make_unique<TCGTAssetList>()),
      FW2(std::make_unique<TCGTAssetList>()),
      FW3(std::make_unique<TCGTAssetList>()),
      FW4(std::make_unique<TCGTAssetList>()) {
    FormName = "SA108";
    PageCount = 8;
    // The lists start with no item: only what the return holds goes in.
    for (TCGTAssetList* l : {FW1.get(), FW2.get(), FW3.get(), FW4.get()}) l->Clear();
    // Assets not split for private use go whole to FW1. Of the split ones, those with
    // BusinessAsset 1 go to FW2 and the others to FW3; PrivatePart later pairs these two lists.
    for (const auto& a : Engine.TCGT.Assets()) {
        TCGTAssetList& to = a->SplitForPrivateUse != 1 ? *FW1 : a->BusinessAsset == 1 ? *FW2 : *FW3;
        to.Add(WorkingCopy(*a));
    }
    // The losses come from the return's list, not the engine's. A GainLoss of exactly 0 is left
    // out.
    for (const auto& a : Document.CapitalGains.CGTAssetList)
        if (a->GainLoss < 0) {
            auto c = std::make_unique<TCGTAsset>();
            c->Assign(*a);
            FW4->Add(std::move(c));
        }
}

TSA108Pages::~TSA108Pages() = default;

// One asset that fails a test sends the computation to pages 2 and 3. With no assets the loops
// reject nothing, so the answer is true unless the attributed gains add up to more than 0. It
// reads the return and the engine at the time of the call, not the four working lists.
bool TSA108Pages::ShortComputation() const {
    const rtl::TDateTime earliest = Engine.TVaria.E57;
    for (const auto& a : Document.CapitalGains.CGTAssetList) {
        if (a->TypeOfAsset != 0 || a->ReliefsBeingClaimed == 1) return false;
        // A business asset's split parts show only on pages 2 and 3.
        if (a->BusinessAsset == 1) return false;
        // A date that DateOf gives as 0 is no bar. A real date rules the short computation out
        // when it lies before E57; E57 itself still passes.
        const rtl::TDateTime acquired = engine::DateOf(a->DateOfAcquisition);
        if (acquired != 0 && acquired < earliest) return false;
    }
    // A taper other than 100 needs page 3, which has a column for it; page 1 has none.
    for (const auto& a : Engine.TCGT.Assets())
        if (a->TaperPercent != 100) return false;
    const TCapitalGains& cg = Document.CapitalGains;
    return !(cg.AttributedGainsUK + cg.AttributedGainsNonUK > 0);
}

std::string TSA108Pages::AcquisitionDateShown(const TCGTAsset& Asset) const {
    const rtl::TDateTime earliest = Engine.TVaria.E56;
    const rtl::TDateTime acquired = engine::DateOf(Asset.DateOfAcquisition);
    return acquired != 0 && acquired > earliest ? Asset.DateOfAcquisition : rtl::DateToStr(earliest);
}

// The earliest date itself counts. A date of 0 gives false although 0 lies below E56, so such an
// asset gets no tick, while AcquisitionDateShown still gives the earliest date for it.
bool TSA108Pages::AcquiredBy31March1982(const TCGTAsset& Asset) const {
    const rtl::TDateTime acquired = engine::DateOf(Asset.DateOfAcquisition);
    return acquired != 0 && acquired <= Engine.TVaria.E56;
}

// The pointers lead into the return's list and hold as long as its assets stay in place, so the
// result is for use within one fill.
std::vector<const TCGTAsset*> TSA108Pages::AssetsOfType(int Type) const {
    std::vector<const TCGTAsset*> out;
    for (const auto& a : Document.CapitalGains.CGTAssetList)
        if (a->TypeOfAsset == Type) out.push_back(a.get());
    return out;
}

int TSA108Pages::Copies(int Number) const {
    switch (Number) {
    case 1:
        return ShortComputation() ? CopiesOf(Document.CapitalGains.CGTAssetList.Count(), kShortRows) : 1;
    case 2:
    case 3:
        // Page 1 has several copies only under the short computation, when FillPage2 and FillPage3
        // write nothing, so one sheet of each is enough.
        if (Copies(1) > 1) return 1;
        // The tables of a sheet share one copy number, so the longest decides: 9 whole gains, 5
        // business parts and 3 losses need 2, 3 and 1 sheets, which makes 3. FW3 is not counted
        // because private parts are printed beside their business parts.
        return std::max({CopiesOf(FW1->Count(), kWholeRows), CopiesOf(FW2->Count(), kBusinessRows),
                         CopiesOf(FW4->Count(), kLossRows)});
    case 4:
    case 5:
    // Page 4 takes type 1, page 5 type 2 and page 6 type 3; five assets of a type at two a sheet
    // make three copies. Type 0 has no detail page and is reported on page 7.
    case 6: return CopiesOf(static_cast<int>(AssetsOfType(Number - 3).size()), kDetailRows);
    case 7:
    case 8: return 1;
    default: return 0;
    }
}

std::vector<TSheet> TSA108Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        // Copy 0 stands for a page without copies and item -1 for no asset, which on page 8 means
        // the summary.
        if (n >= 7) {
            out.push_back({n, 0, -1});
            continue;
        }
        const int copies = Copies(n);
        for (int k = 0; k < copies; ++k) out.push_back({n, k + 1, -1});
    }
    // Shadow pages come after the whole run, and only when page 8 lies in the range asked for.
    if (First <= 8 && Last >= 8) {
        const TCGTAssetList& assets = Document.CapitalGains.CGTAssetList;
        for (int i = 0; i < assets.Count(); ++i)
            if (assets[i]->CloggedLoss == 1) out.push_back({8, 0, i});
    }
    return out;
}

// A sheet counts copies from 1 and FCopy from 0, so copies 0 and 1 both give 0. This has to run
// before FillPage, which learns of the copy and the shadow asset only through these two fields.
void TSA108Pages::SelectSheet(const TSheet& Sheet) {
    FCopy = std::max(Sheet.Copy - 1, 0);
    FShadow = Sheet.Page == 8 ? Sheet.Item : -1;
}

// Without this reset a later FillPage would go on drawing the last copy or shadow page.
void TSA108Pages::EndSheets() {
    FCopy = 0;
    FShadow = -1;
}

void TSA108Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    case 4:
    case 5:
    case 6: FillDetails(Number - 3, V); break;
    case 7: FillPage7(V); break;
    case 8: {
        const TCGTAssetList& assets = Document.CapitalGains.CGTAssetList;
        // An index that does not fit the return's list falls back to the summary.
        if (FShadow >= 0 && FShadow < assets.Count())
            FillShadow(*assets[FShadow], V);
        else
            FillPage8(V);
        break;
    }
    default: break;
    }
}

void TSA108Pages::FillPage1(TPageValues& V) {
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(0, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(1, TaxpayerReference());
    // Name and reference stand even when the computation is on pages 2 and 3; the rest of the page
    // then stays blank.
    if (!ShortComputation()) return;
    const auto& cgt = Engine.TCGT;
    const TCGTAssetList& assets = Document.CapitalGains.CGTAssetList;
    const int first = FCopy * kShortRows;
    const int last = std::min(first + kShortRows, assets.Count());
    for (int i = first; i < last; ++i) {
        const TCGTAsset& a = *assets[i];
        // Six boxes a row from box 2: the second asset starts at 2 + 6 = 8 and the eighth at 2 +
        // 42 = 44, ending at 49, just before the totals at 50.
        const int b = 2 + (i - first) * 6;
        V.SetBoxText(b, a.Description);
        V.SetBoxText(b + 1, Tick(a.FiguresEstimated == 1));
        V.SetBoxText(b + 2, Date(a.DateOfDisposal));
        V.SetBoxText(b + 3, M0(a.DisposalProceeds));
        V.SetBoxText(b + 4, M0(cgt.AssetGainLoss(a)));
        V.SetBoxText(b + 5, Lines(a.AddInfo) + (a.CloggedLoss == 1 ? " Clogged" : ""));
    }
    // The totals cover the whole return, so they print on the first copy alone.
    if (FCopy != 0) return;
    const double G = cgt.TotalGains();
    const double L = cgt.LossesLessUnusedClogged();
    const double D = G - L;
    double I = 0;
    for (const auto& a : cgt.Assets()) I += a->AllocIncomeLosses;
    const double E = D - I;
    // With G 10,000, L 2,000 and I 1,000, D is 8,000 and E is 7,000. If X is 9,000, box 56 takes
    // 8,000 and 53 to 55 stay empty; if 7,500, boxes 53 and 54 are filled and box 56 takes 7,000;
    // if 6,000, box 55 is filled too and box 56 comes from the engine.
    const double X = Engine.TVaria.C57;
    V.SetBoxText(50, M0(G));
    V.SetBoxText(51, M0(L));
    V.SetBoxText(52, M0(D));
    // A net loss shows in box 52 and leaves 53 to 56 empty.
    if (D < 0) return;
    if (D <= X) {
        V.SetBoxText(56, MB(D));
        return;
    }
    V.SetBoxText(53, MB(I));
    V.SetBoxText(54, MB(E));
    if (E < 0) {
        V.SetBoxText(56, " ");
    } else if (E <= X) {
        V.SetBoxText(56, MB(E));
    } else {
        V.SetBoxText(55, MB(cgt.BroughtForwardLossesUsed()));
        V.SetBoxText(56, MB(cgt.TotalTaxableGains()));
    }
}

// The description is the link between the two parts and the first match wins, so the pairing
// relies on split assets having distinct descriptions.
const TCGTAsset* TSA108Pages::PrivatePart(const TCGTAsset& BusinessPart) {
    for (const auto& a : *FW3)
        if (a->Description == BusinessPart.Description) return a.get();
    AddMessage("Error: missing private asset part of " + BusinessPart.Description);
    return nullptr;
}

void TSA108Pages::FillPage2(TPageValues& V) {
    if (ShortComputation()) return;
    // Draws one table of eight boxes a row from box First. The three calls below fill 0 to 63, 64
    // to 79 and 80 to 111, so a change in a row count must move the first box of the tables after
    // it.
    auto table = [&](const TCGTAssetList& L, int First, int Rows, bool Losses, bool Business) {
        const int first = FCopy * Rows;
        const int last = std::min(first + Rows, L.Count());
        for (int i = first; i < last; ++i) {
            const TCGTAsset& a = *L[i];
            // A row for every disposal the engine takes a figure from, as
            // page 3 shows its gain, described or not.
            if (!engine::Declared(a)) continue;
            // The box follows from i, so an undeclared asset leaves its row empty instead of
            // moving the next ones up, and a row stays the same asset here and on page 3.
            const int b = First + (i - first) * 8;
            V.SetBoxText(b, a.Description + (Losses && a.CloggedLoss == 1 ? " Clogged" : ""));
            V.SetBoxText(b + 1, TypeLetter(a.TypeOfAsset));
            V.SetBoxText(b + 2, Tick(a.FiguresEstimated == 1));
            V.SetBoxText(b + 3, Tick(AcquiredBy31March1982(a)));
            V.SetBoxText(b + 4, AcquisitionDateShown(a));
            V.SetBoxText(b + 5, Date(a.DateOfDisposal));
            V.SetBoxText(b + 6, M0(a.DisposalProceeds));
            V.SetBoxText(b + 7, Lines(a.TypeOfRelief));
            // Called for its message alone: a business part without a private part is reported
            // from this page too.
            if (Business) PrivatePart(a);
        }
    };
    table(*FW1, 0, kWholeRows, false, false);
    table(*FW2, 64, kBusinessRows, false, true);
    table(*FW4, 80, kLossRows, true, false);
}

// With a gain of 10,000 and allocations of 1,000 from the year, 500 from income, 300 from last
// year and 200 from earlier years, box B + 5 shows 500 and box B + 6 shows 8,000. The tapered gain
// in B + 7 is the engine's figure, not worked out here.
void TSA108Pages::GainRow(const TCGTAsset& A, int B, bool Whole, TPageValues& V) const {
    const auto& cgt = Engine.TCGT;
    const double gain = Whole ? cgt.AssetGain(A) : A.GainLoss;
    V.SetBoxText(B, M0(gain));
    V.SetBoxText(B + 1, A.BusinessAsset == 1 ? "Bus" : "");
    // A full 100 prints without decimals; 75 prints as 75.00.
    V.SetBoxText(B + 2, A.TaperPercent == 100 ? std::string("100") : Percentage(A.TaperPercent));
    V.SetBoxText(B + 3, M0(A.AllocYearLosses));
    V.SetBoxText(B + 4, M0(A.AllocIncomeLosses));
    V.SetBoxText(B + 5, M0(A.AllocLossesLastYear + A.AllocLossesEarlierYears));
    V.SetBoxText(B + 6, M0(gain - FourAllocations(A)));
    V.SetBoxText(B + 7, M0(cgt.TaperedGainOf(A)));
}

void TSA108Pages::FillPage3(TPageValues& V) {
    if (ShortComputation()) return;
    const auto& cgt = Engine.TCGT;
    {
        const int first = FCopy * kWholeRows;
        const int last = std::min(first + kWholeRows, FW1->Count());
        for (int i = first; i < last; ++i) GainRow(*(*FW1)[i], (i - first) * 8, true, V);
    }
    {
        const int first = FCopy * kBusinessRows;
        const int last = std::min(first + kBusinessRows, FW2->Count());
        for (int i = first; i < last; ++i) {
            const TCGTAsset& business = *(*FW2)[i];
            // A split asset takes two rows, 16 boxes: the first has its business part at 64 and
            // its private part at 72, the second at 80 and 88. Without a private part the second
            // row stays empty.
            const int b = 64 + (i - first) * 16;
            GainRow(business, b, false, V);
            if (const TCGTAsset* priv = PrivatePart(business)) GainRow(*priv, b + 8, false, V);
        }
    }
    // Totals of the whole return, not of the rows on this sheet, hence on the first copy alone.
    if (FCopy == 0) {
        double incomeLosses = 0;
        for (const auto& a : cgt.Assets()) incomeLosses += a->AllocIncomeLosses;
        const TCapitalGains& cg = Document.CapitalGains;
        V.SetBoxText(96, M0(cgt.TotalGains()));
        V.SetBoxText(97, M0(incomeLosses));
        V.SetBoxText(98, M0(cgt.BroughtForwardLossesUsed()));
        V.SetBoxText(99, M0(cgt.TotalTaperedGains()));
        V.SetBoxText(100, M0(cg.AttributedGainsUK));
        V.SetBoxText(101, M0(cg.AttributedGainsNonUK));
        V.SetBoxText(102, M0(cgt.AttributedGains()));
        V.SetBoxText(104, M0(cgt.TotalTaperedGains() + cgt.AttributedGains()));
    }
    {
        // The loss boxes are not in one run, since box 104 holds a total. The list needs kLossRows
        // entries, one for each loss row of page 2.
        static constexpr int kLossBoxes[kLossRows] = {103, 105, 106, 107};
        const int first = FCopy * kLossRows;
        const int last = std::min(first + kLossRows, FW4->Count());
        for (int i = first; i < last; ++i) V.SetBoxText(kLossBoxes[i - first], M0(cgt.AssetLoss(*(*FW4)[i])));
    }
    if (FCopy == 0) V.SetBoxText(108, M0(cgt.TotalLosses()));
}

void TSA108Pages::FillDetails(int Type, TPageValues& V) {
    const std::vector<const TCGTAsset*> assets = AssetsOfType(Type);
    // Land and property put the address first.
    const int perAsset = Type == 2 ? 5 : 4;
    for (int k = 0; k < kDetailRows; ++k) {
        // The second copy, FCopy 1, starts at asset 2. An odd last asset leaves the lower half of
        // the sheet empty.
        const size_t i = static_cast<size_t>(FCopy * kDetailRows + k);
        if (i >= assets.size()) break;
        const TCGTAsset& a = *assets[i];
        int b = k * perAsset;
        if (Type == 2) V.SetBoxText(b++, Lines(a.PropertyAddress));
        V.SetBoxText(b, Tick(a.CG34Submitted == 1));
        V.SetBoxText(b + 1, WithMore(a.Description, Lines(a.AddInfo)));
        V.SetBoxText(b + 2, Lines(a.NatureOfConnection));
        V.SetBoxText(b + 3, Lines(a.ReasonForEstimate));
    }
}

// Starts from a copy of the losses' own text, so the return is not changed, and adds a block for
// each quoted share that has something to tell. The other types are passed over because pages 4 to
// 6 carry their details.
TStringList TSA108Pages::AdditionalInformation() const {
    TStringList out = Document.CapitalGains.CapitalLosses.AddInfo;
    out.push_back("");
    const bool isShort = ShortComputation();
    for (const auto& a : Document.CapitalGains.CGTAssetList) {
        if (a->TypeOfAsset != 0) continue;
        const bool flagged = a->FiguresEstimated == 1 || a->PurchaserConnected == 1 || a->CG34Submitted == 1;
        // Under the short computation page 1 already prints this text beside the asset. Two
        // characters or fewer, such as a bare line break, count as no text.
        const bool addInfo = !isShort && Lines(a->AddInfo).size() > 2;
        if (!flagged && !addInfo) continue;
        out.push_back("FOR QUOTED SHARE ASSET: " + a->Description);
        if (a->CG34Submitted == 1) out.push_back("CG34 already submitted");
        if (addInfo) {
            out.push_back("Additional information:");
            Append(out, a->AddInfo);
        }
        if (a->FiguresEstimated == 1) {
            out.push_back("Figures estimated - Date, Amount and Reason for Estimate");
            Append(out, a->ReasonForEstimate);
        }
        if (a->PurchaserConnected == 1) {
            out.push_back("Purchaser connected - Nature of connection");
            Append(out, a->NatureOfConnection);
        }
    }
    // Lines past the limit are dropped from the end, so the last assets lose theirs first. The
    // test matters: resize alone would pad a shorter list with empty lines.
    if (out.size() > static_cast<size_t>(kAdditionalLines)) out.resize(kAdditionalLines);
    return out;
}

void TSA108Pages::FillPage7(TPageValues& V) { V.SetBoxText(0, Lines(AdditionalInformation())); }

void TSA108Pages::FillPage8(TPageValues& V) {
    const auto& cgt = Engine.TCGT;
    const TCapitalGains& cg = Document.CapitalGains;
    bool estimated = false, reliefs = false, clogged = false;
    int counts[4] = {0, 0, 0, 0};
    for (const auto& a : cg.CGTAssetList) {
        estimated = estimated || a->FiguresEstimated == 1;
        reliefs = reliefs || a->ReliefsBeingClaimed == 1;
        clogged = clogged || a->CloggedLoss == 1;
        // The range test keeps an unknown type from writing outside counts; such an asset is in
        // none of the four numbers.
        if (a->TypeOfAsset >= 0 && a->TypeOfAsset <= 3) ++counts[a->TypeOfAsset];
    }
    const bool answers[3] = {estimated, reliefs, clogged};
    // Question q has its no box at 2q and its yes box at 2q + 1, so the three answers take boxes 0
    // to 5.
    for (int q = 0; q < 3; ++q) {
        V.SetBoxText(2 * q, Tick(!answers[q]));
        V.SetBoxText(2 * q + 1, Tick(answers[q]));
    }
    for (int t = 0; t < 4; ++t) V.SetBoxText(6 + t, rtl::IntToStr(counts[t]));
    V.SetBoxText(10, MB(ShortComputation() ? cgt.TotalTaxableGains() : cgt.AttributedGains() + cgt.TotalTaperedGains()));
    V.SetBoxText(11, MB(cgt.GainsAfterExemptAmount()));
    V.SetBoxText(12, M0(cg.AddLiabilityOffShore));

    const TCGTLoss& losses = cg.CapitalLosses;
    const double LY = cgt.LossesOfYear();
    // Clogged losses used are taken out of the allocation; the floor of 0 keeps a larger clogged
    // figure from showing as a negative one.
    const double A = std::max(cgt.YearLossesAllocated() - cgt.CloggedLossesUsed(), 0.0);
    const double LE = cgt.LossesUsedAgainstEarlierGains();
    const double UI = losses.UsedAgainstIncome;
    const double UL = losses.UsedAgainstIncomeLastYear;
    const double F = UI + UL;
    // With LY 10,000, A 4,000, LE 1,000 and F 1,000, R is 4,000: the part of the year's losses
    // still unused.
    const double R = LY - ((A + LE) + F);
    const double ULY = cgt.UnusedLossesLastYear();
    // Last year's losses are used before those of earlier years. With ULY 3,000, 5,000 brought
    // forward used and no clogged part, M and H are 3,000 and BE is the other 2,000; a UE of 6,000
    // then leaves 4,000.
    const double M = std::min(ULY, cgt.BroughtForwardLossesUsed()) - cgt.CloggedLossesBroughtForwardUsed();
    const double H = M >= 0 ? M : 0;
    const double UE = cgt.UnusedLossesEarlierYears();
    const double BE = cgt.BroughtForwardLossesUsed() - std::abs(M);
    // The order is the box order, 13 to 26. FillShadow writes some of the same boxes by number, so
    // an entry put in here has to be followed there.
    const double values[] = {LY, A, LE, UI, UL, F, R, ULY, H, ULY - H, UE, BE, R + (ULY - H), UE - BE};
    int box = 13;
    for (double x : values) V.SetBoxText(box++, M0(x));
}

// Uses the loss boxes of page 8 for one asset; the question and count boxes stay empty. With LC
// 5,000, U 2,000, BF 1,000 and UY 400, box 19 shows 3,000, box 22 shows 600 and box 25 their sum,
// 3,600.
void TSA108Pages::FillShadow(const TCGTAsset& Asset, TPageValues& V) {
    const double LC = Engine.TCGT.AssetLoss(Asset);
    const double U = Asset.AmountOfCloggedLossUsed;
    // Totals over the return's whole list of clogged losses, not those of this asset alone.
    double BF = 0, UY = 0;
    for (const auto& c : Document.CapitalGains.CapitalLosses.CGTCloggedLossesList) {
        BF += c->BroughtForward;
        UY += c->UsedThisYear;
    }
    V.SetBoxText(13, M0(LC));
    V.SetBoxText(14, M0(U));
    V.SetBoxText(19, M0(LC - U));
    V.SetBoxText(20, M0(BF));
    V.SetBoxText(21, M0(UY));
    V.SetBoxText(22, M0(BF - UY));
    V.SetBoxText(25, M0((LC - U) + (BF - UY)));
    V.SetBoxText(27, "SHADOW PAGE");
}
