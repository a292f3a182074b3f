// The capital gains pages of the SA100 body: the short form for plain
// disposals of quoted shares, otherwise the full computation with its
// detail groups; both end with the notes, the copied figures and the loss
// summary.
#include <algorithm>
#include <cmath>

#include "engine/capitalgains/TCGT.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/CapitalGains.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

const TCapitalGains& CG(TCtx& c) { return c.Doc.CapitalGains; }
// The disposals as entered. The engine's own list, c.E.TCGT.Assets(), is a different one: the
// taper percentages, loss allocations and private-use splits used below are read from there, so
// the two lists cannot be swapped.
const TCGTAssetList& Disposals(TCtx& c) { return CG(c).CGTAssetList; }

template <class P>
bool AnyAsset(TCtx& c, P Pred) {
    // Stops at the first match; with no disposals the answer is false.
    for (const auto& a : Disposals(c))
        if (Pred(*a)) return true;
    return false;
}

int CountType(TCtx& c, int Type) {
    int n = 0;
    // The comparison adds 1 when it holds and 0 when not.
    for (const auto& a : Disposals(c)) n += a->TypeOfAsset == Type;
    return n;
}

// The income losses set against the gains, over the engine's working list.
double IncomeLossesSet(TCtx& c) {
    double s = 0;
    for (const auto& a : c.E.TCGT.Assets()) s += a->AllocIncomeLosses;
    return s;
}

// A list's text with its line ends taken out, so its lines run together.
std::string Joined(const TStringList& L) {
    std::string s;
    for (const std::string& line : L) s += line;
    std::string out;
    // Works on characters, so a line end inside a single entry goes too. Nothing is put in its
    // place: "ab" and "cd" give "abcd".
    for (char ch : s)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

// Any one failing test sends the whole return to the full form. A return with no disposals and no
// attributed gains passes them all and takes the short form.
bool ShortForm(TCtx& c) {
    const rtl::TDateTime e57 = c.E.TVaria.E57;
    for (const auto& a : Disposals(c)) {
        if (a->TypeOfAsset != 0 || a->ReliefsBeingClaimed == 1 || a->BusinessAsset == 1) return false;
        // Validity is tested first, so only a real date is converted. A blank or invalid
        // acquisition date does not rule out the short form, nor does a date of exactly E57.
        if (IsValidDate(a->DateOfAcquisition) && engine::DateOf(a->DateOfAcquisition) < e57) return false;
    }
    // The taper is taken from the engine's list, since it is a worked figure: a single asset below
    // 100 percent needs the full form's columns.
    for (const auto& a : c.E.TCGT.Assets())
        if (a->TaperPercent != 100) return false;
    // The two attributed gains are tested as a sum, and only a sum above 0 asks for the full form.
    return !(CG(c).AttributedGainsUK + CG(c).AttributedGainsNonUK > 0);
}
// Kept as the plain negation, so that exactly one of the two forms applies to a return. A new test
// belongs in ShortForm alone.
bool FullForm(TCtx& c) { return !ShortForm(c); }

// ---------------------------------------------------------------- short form


// A figure written empty below the exempt amount.
void AddOverExempt(TXMLObject& P, const char* Name, bool Over, double V) {
    if (Over)
        P.AddChildWithValue(Name, FormatMoneyXML(V));
    else
        P.AddChild(Name);
}

// Writes one element per entered disposal, then the totals from the engine. The outer element is
// added before the loop, so it stands even with no disposals.
void EmitShortForm(TXMLObject& P, TCtx& c) {
    TXMLObject* q = P.AddChild("GainsOrLossesFromQuotedSecurities");
    for (const auto& a : Disposals(c)) {
        TXMLObject* s = q->AddChild("QuotedSecurities");
        s->AddChildWithValue("Asset", a->Description);
        s->AddChildWithValue("Estimate", FlagToYesNo(a->FiguresEstimated));
        // An invalid disposal date leaves the element out instead of writing it empty.
        if (IsValidDate(a->DateOfDisposal)) s->AddChildWithValue("DateOfDisposal", FormatDateXML(a->DateOfDisposal));
        s->AddChildWithValue("DisposalProceeds", FormatMoneyXML(a->DisposalProceeds));
        s->AddChildWithValue("GainOrLoss", FormatMoneyXML(a->GainLoss));
        // The mark is added after the joining, so it ends the text whether or not there are notes.
        s->AddChildWithValue("FurtherInformation", Joined(a->AddInfo) + (a->CloggedLoss == 1 ? " Clogged" : ""));
    }
    const double g = c.E.TCGT.TotalGains(), l = c.E.TCGT.LossesLessUnusedClogged(), n = g - l;
    const double s = IncomeLossesSet(c), c57 = c.E.TVaria.C57;
    q->AddChildWithValue("QuotedGains", FormatMoneyXML(g));
    q->AddChildWithValue("QuotedLosses", FormatMoneyXML(l));
    q->AddChildWithValue("QuotedNetGainOrLoss", FormatMoneyXML(n));
    // The first two figures are tested on the net gain, the last two on the net gain after income
    // losses. Were C57 7,700, gains of 9,000, losses of 1,000 and income losses of 500 would give
    // 8,000 and 7,500: the first two are written with their values, the last two empty. A figure
    // of exactly C57 counts as reached.
    AddOverExempt(*q, "IncomeLossesSetAgainstQuotedGains", n >= c57, s);
    AddOverExempt(*q, "QuotedGainsAfterIncomeLosses", n >= c57, n - s);
    AddOverExempt(*q, "MinusLossesBroughtForward", n - s >= c57, c.E.TCGT.BroughtForwardLossesUsed());
    AddOverExempt(*q, "TaxableQuotedGains", n - s >= c57, c.E.TCGT.TotalTaxableGains());
}

// ---------------------------------------------------------------- full form

const char* DisposalType(int Type) {
    // Types 0, 1 and 2 are the quoted, unquoted and land disposals, by the same numbers that
    // EmitDetails and the copied counts use. Any other number is written as "O".
    switch (Type) {
    case 0: return "Q";
    case 1: return "U";
    case 2: return "L";
    default: return "O";
    }
}

// The seven elements that begin every asset row. An acquisition on or
// before E56 (or none) is written as E56.
void AddAssetHead(TXMLObject& P, TCtx& c, const TCGTAsset& a, bool Clogged) {
    // Only the loss table asks for the mark; the gains tables pass false.
    P.AddChildWithValue("Asset", a.Description + (Clogged && a.CloggedLoss == 1 ? " Clogged" : ""));
    P.AddChildWithValue("TypeofDisposal", DisposalType(a.TypeOfAsset));
    P.AddChildWithValue("Estimate", FlagToYesNo(a.FiguresEstimated));
    // The document keeps no mark of its own for an asset held at 31 March
    // 1982: an acquisition on or before that day (E56) says it.
    const rtl::TDateTime e56 = c.E.TVaria.E56;
    const bool dated = IsValidDate(a.DateOfAcquisition);
    const bool later = dated && engine::DateOf(a.DateOfAcquisition) > e56;
    // Three cases: acquired on E56 or before gives yes and the date E56; acquired a day later
    // gives no and its own date; no valid date gives no, but still the date E56.
    P.AddChildWithValue("AssetHeldAt31382", BoolToYesNo(dated && !later));
    P.AddChildWithValue("DateOfAquisition", later ? FormatDateXML(a.DateOfAcquisition) : rtl::FormatDateTime("yyyy-mm-dd", e56));
    if (IsValidDate(a.DateOfDisposal)) P.AddChildWithValue("DateOfDisposal", FormatDateXML(a.DateOfDisposal));
    P.AddChildWithValue("DisposalProceeds", FormatMoneyXML(a.DisposalProceeds));
}

// Drops the fraction without rounding, so 72.9 becomes "72".
std::string Whole(double v) { return rtl::IntToStr(static_cast<long long>(std::trunc(v))); }
// The sum must cover the same four allocations that AddLossColumns writes, or the row no longer
// adds up. With 1,000, 500, 200 and 300 the columns show 1,000, 500 and 500, and a gain of 10,000
// is 8,000 after losses.
double Allocated(const TCGTAsset& a) {
    return a.AllocYearLosses + a.AllocIncomeLosses + a.AllocLossesLastYear + a.AllocLossesEarlierYears;
}

// Continues a row whose gain, and business mark if it has one, the caller has already added.
// Losses of last year and of earlier years share one column here.
void AddLossColumns(TXMLObject& P, const TCGTAsset& a) {
    P.AddChildWithValue("TaperRate", Whole(a.TaperPercent));
    P.AddChildWithValue("AllowableLosses", FormatMoneyXML(a.AllocYearLosses));
    P.AddChildWithValue("IncomeLosses", FormatMoneyXML(a.AllocIncomeLosses));
    P.AddChildWithValue("UnusedLossesBF", FormatMoneyXML(a.AllocLossesLastYear + a.AllocLossesEarlierYears));
}

void EmitWithoutMixedUse(TXMLObject& P, TCtx& c) {
    TXMLObject* g = nullptr;
    for (const auto& a : c.E.TCGT.Assets()) {
        // Both parts of a split asset are left to EmitWithMixedUse, so that no asset appears in
        // both tables.
        if (a->SplitForPrivateUse) continue;
        // Added on the first unsplit asset, before the test for a declared record. The group is
        // therefore absent when there is no such asset, and empty when none of them is declared.
        if (!g) g = P.AddChild("GainsOnAssetsWithoutMixedUse");
        // Every disposal the engine takes a figure from, described or not.
        if (!engine::Declared(*a)) continue;
        TXMLObject* row = g->AddChild("AssetsWithoutMixedUse");
        AddAssetHead(*row, c, *a, false);
        row->AddChildWithValue("ReliefClaimed", Joined(a->TypeOfRelief));
        row->AddChildWithValue("ChargeableGains", FormatMoneyXML(c.E.TCGT.AssetGain(*a)));
        if (a->BusinessAsset == 1) row->AddChildWithValue("BusinessAsset", "Bus");
        AddLossColumns(*row, *a);
        row->AddChildWithValue("GainsAfterLosses", FormatMoneyXML(c.E.TCGT.AssetGain(*a) - Allocated(*a)));
        row->AddChildWithValue("TaperedGains", FormatMoneyXML(c.E.TCGT.TaperedGainOf(*a)));
    }
}

// A part-private-use asset: the business part's table, then the private
// part's. A private part that cannot be found is told to the user and its
// table written with zero values.
void EmitWithMixedUse(TXMLObject& P, TCtx& c) {
    const TCGTAssetList& assets = c.E.TCGT.Assets();
    TXMLObject* g = nullptr;
    for (const auto& b : assets) {
        // Only the business part starts a row; its private part is looked up below and written
        // inside the same row.
        if (!b->SplitForPrivateUse || b->BusinessAsset != 1) continue;
        if (!g) g = P.AddChild("GainsOnAssetsWithMixedUse");
        if (!engine::Declared(*b)) continue;
        TXMLObject* row = g->AddChild("AssetsWithMixedUse");
        AddAssetHead(*row, c, *b, false);
        row->AddChildWithValue("DetailsOfReliefClaimed", Joined(b->TypeOfRelief));
        const TCGTAsset* priv = nullptr;
        // The parts are paired by an equal description, and the first match in list order is
        // taken.
        for (const auto& p : assets)
            if (p->SplitForPrivateUse && p->BusinessAsset != 1 && p->Description == b->Description) {
                priv = &*p;
                break;
            }
        if (!priv) Tell("Error: missing private asset part of " + b->Description, true);

        TXMLObject* bt = row->AddChild("MixedUseTable");
        bt->AddChildWithValue("ChargeableGains", FormatMoneyXML(b->GainLoss));
        bt->AddChildWithValue("BusinessAsset", "Bus");
        AddLossColumns(*bt, *b);
        bt->AddChildWithValue("GainsAfterLosses", FormatMoneyXML(b->GainLoss - Allocated(*b)));
        bt->AddChildWithValue("TaperedGains", FormatMoneyXML(c.E.TCGT.TaperedGainOf(*b)));

        // Stands in for a missing private part, so that the second table keeps its elements. It
        // must live as long as the reference below, and since it is not one of the engine's
        // assets, the engine is asked for figures only when priv is set.
        const TCGTAsset none;
        const TCGTAsset& p = priv ? *priv : none;
        TXMLObject* pt = row->AddChild("MixedUseTable");
        pt->AddChildWithValue("ChargeableGains", FormatMoneyXML(p.GainLoss));
        AddLossColumns(*pt, p);
        pt->AddChildWithValue("GainsAfterLosses", FormatMoneyXML(priv ? c.E.TCGT.AssetTaperedGain(p) : 0));
        pt->AddChildWithValue("TaperedGains", FormatMoneyXML(priv ? c.E.TCGT.TaperedGainOf(p) : 0));
    }
}

// Goes through the entered disposals, not the engine's list, so an asset gives one row at most,
// whether or not the engine splits it.
void EmitLossAssets(TXMLObject& P, TCtx& c) {
    TXMLObject* g = nullptr;
    for (const auto& a : Disposals(c)) {
        // Only an entered result below 0 counts as a loss; a result of exactly 0 gives no row.
        if (!(a->GainLoss < 0)) continue;
        // The group and its rows bear the same element name, one inside the other.
        if (!g) g = P.AddChild("CapitalLosses");
        if (!engine::Declared(*a)) continue;
        TXMLObject* row = g->AddChild("CapitalLosses");
        AddAssetHead(*row, c, *a, true);
        row->AddChildWithValue("DetailsOfReliefClaimed", Joined(a->TypeOfRelief));
        // The amount comes from the engine; the entered figure only decides whether there is a
        // row.
        row->AddChildWithValue("NetLosses", FormatMoneyXML(c.E.TCGT.AssetLoss(*a)));
    }
}

// The description, then the notes, each line an element of its own, by the
// free-text rule: the notes are encoded here and again by the message's
// writer, as every memo below SA100 is; the description only by the writer.
void AddDescribedLines(TXMLObject& P, const char* Name, const TCGTAsset& a, TCtx& c) {
    // The line break makes the notes begin on a line of their own: a description and two lines of
    // notes give three lines. The list in the context is overwritten by each call, so nothing may
    // be kept in it between calls.
    c.WrapLines = TextToLines(a.Description + "\r\n" + EncodeSpecialChars(LinesToText(a.AddInfo)));
    // The list of cut texts goes along so that the cuts can be recorded; SubmissionPrintText needs
    // such records to show each line as one element again.
    AddWrappedLines(P, Name, c.WrapLines, c.WrapLines, c.CutTexts);
}

// Writes up to three groups from one table row, in the order of types 1 to 3. Quoted shares, type
// 0, have no details group.
void EmitDetails(TXMLObject& P, TCtx& c) {
    static const char* const kGroups[] = {"UnquotedSharesOrSecurities", "LandAndPropertyDisposal", "OtherAssets"};
    for (int type = 1; type <= 3; ++type) {
        // Without this test a type with no disposals would leave an empty group.
        if (CountType(c, type) == 0) continue;
        TXMLObject* g = P.AddChild(kGroups[type - 1]);
        for (const auto& a : Disposals(c)) {
            if (a->TypeOfAsset != type) continue;
            TXMLObject* d = g->AddChild("Details");
            if (type == 2) {
                TXMLObject* addr = d->AddChild("FullAddress");
                // At most three address lines are written: of five, the last two are left out, and
                // an empty address leaves FullAddress without lines.
                for (size_t i = 0; i < a->PropertyAddress.size() && i < 3; ++i)
                    addr->AddChildWithValue("Line", a->PropertyAddress[i]);
            }
            d->AddChildWithValue("AlreadySubmittedCG34", FlagToYesNo(a->CG34Submitted));
            if (type == 1) AddDescribedLines(*d, "SharesOrSecurities", *a, c);
            if (type == 2) {
                TStringList text;
                // A list of one entry, made only so that Joined can take the line ends out of the
                // combined text.
                text.push_back(WithMore(a->Description, LinesToText(a->AddInfo)));
                d->AddChildWithValue("LandAndProperty", Joined(text));
            }
            if (type == 3) AddDescribedLines(*d, "Description", *a, c);
            d->AddChildWithValue("Connection", Joined(a->NatureOfConnection));
            d->AddChildWithValue("EstimateValuation", Joined(a->ReasonForEstimate));
        }
    }
}

// ---------------------------------------------------------------- the loss summary

struct TLossSummary {
    // LY is the year's losses; U, E, I1 and I2 are the ways they were used. ULY and UEY are the
    // unused losses of last year and of earlier years, B the brought-forward losses used, X the
    // part of B that falls on ULY, and X0 the same but at least 0.
    double LY, U, E, I1, I2, ULY, B, X, X0, UEY;
};

// Works the summary out afresh from the engine on each call and keeps nothing, so the rows built
// once for the program always show the return in hand.
TLossSummary Losses(TCtx& c) {
    const engine::TCGT& t = c.E.TCGT;
    TLossSummary s{};
    s.LY = t.LossesOfYear();
    // Clogged losses are taken out of the losses used, and the result is held at 0 when they
    // exceed the allocated amount.
    s.U = std::max(0.0, t.YearLossesAllocated() - t.CloggedLossesUsed());
    s.E = t.LossesUsedAgainstEarlierGains();
    s.I1 = CG(c).CapitalLosses.UsedAgainstIncome;
    s.I2 = CG(c).CapitalLosses.UsedAgainstIncomeLastYear;
    s.ULY = t.UnusedLossesLastYear();
    s.B = t.BroughtForwardLossesUsed();
    // Last year's losses are taken as used first: with ULY 3,000, B 5,000 and no clogged losses, X
    // is 3,000 and the other 2,000 falls on the earlier years.
    s.X = std::min(s.ULY, s.B) - t.CloggedLossesBroughtForwardUsed();
    s.X0 = std::max(0.0, s.X);
    s.UEY = t.UnusedLossesEarlierYears();
    return s;
}

// With losses of 10,000, of which 4,000, 1,000, 2,000 and 500 are used, 2,500 are left.
double UnusedLosses(const TLossSummary& s) { return s.LY - (s.U + s.E + s.I1 + s.I2); }
// What falls on the earlier years: in the example of 5,000 used with 3,000 from last year, 2,000.
// CarriedForwardPreSA takes this off UEY, so 4,000 there leaves 2,000.
double BroughtForwardUsed(const TLossSummary& s) { return s.B - std::fabs(s.X); }

// Lists the rows in the order they are added, each group before the rows whose path starts with
// its name. The getters receive the context when called and capture nothing, which lets one table
// serve any return.
TRows CapitalGainsTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    add(Emit("GainsOrLossesFromQuotedSecurities", EmitShortForm, ShortForm));

    const std::string li = "CapitalGainsLiability";
    // The full-form condition stands on the group; the rows under it state none of their own.
    add(Group(li, FullForm));
    add(Emit(li + "/GainsOnAssetsWithoutMixedUse", EmitWithoutMixedUse));
    add(Emit(li + "/GainsOnAssetsWithMixedUse", EmitWithMixedUse));
    add(Money(li + "/TotalChargeableGains", [](TCtx& c) { return c.E.TCGT.TotalGains(); }));
    add(Money(li + "/TotalIncomeLosses", IncomeLossesSet));
    add(Money(li + "/TotalUnusedLossesBF", [](TCtx& c) { return c.E.TCGT.BroughtForwardLossesUsed(); }));
    add(Money(li + "/NetChargeableGains", [](TCtx& c) { return c.E.TCGT.TotalTaperedGains(); }));
    add(Emit(li + "/CapitalLosses", EmitLossAssets));
    add(Money(li + "/AttributableGainsFromUKresidentTrusts", [](TCtx& c) { return CG(c).AttributedGainsUK; }));
    add(Money(li + "/AttributableGainsFromNonUKresidentTrusts", [](TCtx& c) { return CG(c).AttributedGainsNonUK; }));
    add(Money(li + "/TotalAttributableGains", [](TCtx& c) { return c.E.TCGT.AttributedGains(); }));
    // Attributed gains are added after taper, as they stand: tapered gains of 7,000 and attributed
    // gains of 1,000 give 8,000.
    add(Money(li + "/TaxableCapitalGains",
              [](TCtx& c) { return c.E.TCGT.TotalTaperedGains() + c.E.TCGT.AttributedGains(); }));
    add(Money(li + "/TotalLosses", [](TCtx& c) { return c.E.TCGT.TotalLosses(); }));
    // Named after the first group only, but EmitDetails also writes the land and other-asset
    // groups. It lies outside the liability group, so it needs its own condition.
    add(Emit("UnquotedSharesOrSecurities", EmitDetails, FullForm));

    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return CG(c).CapitalLosses.AddInfo; }));
    const std::string ci = "CopiedInformation";
    add(Group(ci));
    add(YesNo(ci + "/EstimateValuationUsed",
              [](TCtx& c) { return AnyAsset(c, [](const TCGTAsset& a) { return a.FiguresEstimated == 1; }); }));
    add(YesNo(ci + "/ReliefClaimed",
              [](TCtx& c) { return AnyAsset(c, [](const TCGTAsset& a) { return a.ReliefsBeingClaimed == 1; }); }));
    add(YesNo(ci + "/ClaimingCloggedLosses",
              [](TCtx& c) { return AnyAsset(c, [](const TCGTAsset& a) { return a.CloggedLoss == 1; }); }));
    // This Whole takes a path and a getter and is a different function from the text helper
    // Whole(double) above. The count is turned into a double to suit an amount getter.
    add(Whole(ci + "/TransactionsInQuotedSharesEtc", [](TCtx& c) { return double(CountType(c, 0)); }, TWhen::Positive));
    add(Whole(ci + "/TransactionsInUnquotedSharesEtc", [](TCtx& c) { return double(CountType(c, 1)); }, TWhen::Positive));
    add(Whole(ci + "/TransactionsInLandAndProperty", [](TCtx& c) { return double(CountType(c, 2)); }, TWhen::Positive));
    add(Whole(ci + "/OtherTransactions", [](TCtx& c) { return double(CountType(c, 3)); }, TWhen::Positive));
    add(Money(ci + "/ChargeableGains", [](TCtx& c) { return c.E.TCGT.TotalTaxableGains(); }));
    add(Money(ci + "/AssessableChargeableGains", [](TCtx& c) { return c.E.TCGT.GainsAfterExemptAmount(); }));
    add(Money(ci + "/AdditionalLiabilityInRespectOfOffshoreTrusts", [](TCtx& c) { return CG(c).AddLiabilityOffShore; }));

    const std::string cl = "CapitalLosses";
    add(Group(cl));
    // Pairs of element name and getter, added in this order as money rows under the group. Each
    // getter asks for its own summary.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, TAmountFn>>{
             {"TotalLosses", [](TCtx& c) { return Losses(c).LY; }},
             {"UsedThisYear", [](TCtx& c) { return Losses(c).U; }},
             {"UsedAgainstEarlierYears", [](TCtx& c) { return Losses(c).E; }},
             {"ClaimedThisYear", [](TCtx& c) { return Losses(c).I1; }},
             {"ClaimedLastYear", [](TCtx& c) { return Losses(c).I2; }},
             {"UsedAgainstIncome", [](TCtx& c) { return Losses(c).I1 + Losses(c).I2; }},
             {"UnusedLosses", [](TCtx& c) { return UnusedLosses(Losses(c)); }},
             {"BroughtForwardLosses", [](TCtx& c) { return Losses(c).ULY; }},
             {"BroughtForwardUsedThisYear", [](TCtx& c) { return Losses(c).X0; }},
             {"UnusedLossesSAyears", [](TCtx& c) { return Losses(c).ULY - Losses(c).X0; }},
             {"UnusedLossesPreSA", [](TCtx& c) { return Losses(c).UEY; }},
             {"BroughtForwardLossesUsed", [](TCtx& c) { return BroughtForwardUsed(Losses(c)); }},
             {"CarriedForwardSAyears",
              [](TCtx& c) {
                  // One copy serves both terms: 2,500 unused from this year and 3,000 less 1,000
                  // from last year carry 4,500 forward.
                  const TLossSummary s = Losses(c);
                  return UnusedLosses(s) + (s.ULY - s.X0);
              }},
             {"CarriedForwardPreSA", [](TCtx& c) { return Losses(c).UEY - BroughtForwardUsed(Losses(c)); }}})
        add(Money(cl + "/" + name, fn));
    return r;
}

}  // namespace

// Losses alone are enough for the section to be written, even when the engine does not ask for the
// pages. Which form is used is decided separately, by ShortForm.
bool CapitalGainsWritten(TCtx& c) { return c.E.TCGT.TotalLosses() > 0 || c.E.NeedCapitalGainsPages(); }

// Built on the first call and kept until the program ends, so the reference stays valid. A row
// must therefore never hold data of one return.
const TRows& CapitalGainsRows() {
    static const TRows rows = CapitalGainsTable();
    return rows;
}

}  // namespace fbi::body
