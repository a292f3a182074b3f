#include "engine/capitalgains/TCGT.h"

#include <algorithm>
#include <vector>

#include "engine/driver/Brenmor.h"
#include "engine/driver/FastForm.h"
#include "model/CapitalGains.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

namespace {

const TCapitalGains& Gains(const TTaxDocument& D) { return D.CapitalGains; }
const TCGTLoss& Losses(const TTaxDocument& D) { return D.CapitalGains.CapitalLosses; }

// What is set against one gain G out of an amount R still to set: nothing
// when R is used up (or entered below 0, which must not raise the gain) or
// there is no gain; else all of G when R covers it, otherwise R.
TMoney Allocation(TMoney R, TMoney G) {
    if (R <= 0 || G <= 0) return 0;
    return R >= G ? G : R;
}

// A figure of a full TCGTAsset (in pounds) or of a compact copy (in pence),
// carried in pence; and as an exact value.
TMoney Money(double Pounds) { return TMoney::Of(Pounds); }
TMoney Money(TMoney Figure) { return Figure; }
template <class N>
N Exact(double Pounds) {
    return N(Pounds);
}
template <class N>
N Exact(TMoney Figure) {
    return Figure.As<N>();
}

// The per-asset rules, for a copy of the working list and for a full
// TCGTAsset alike, so the sums over the compact copies are the same figures.
template <class A>
TMoney GainOf(const A& Asset) {
    const TMoney gain = Money(Asset.GainLoss);
    return gain >= 0 ? gain : 0;
}

template <class A>
bool MixedUse(const A& Asset) {
    return Asset.BusinessAsset == 1 && Asset.PrivateUsePC != 0;
}

template <class A>
double PrivateUsePC(const A& Asset) {
    return MixedUse(Asset) ? Asset.PrivateUsePC : 100;
}

template <class A>
TMoney GainForLosses(const A& Asset) {
    // The whole gain of all but a mixed-use asset.
    const TMoney gain = GainOf(Asset);
    if (PrivateUsePC(Asset) == 100) return gain;
    return TMoney::Of((rtl::TExact(PrivateUsePC(Asset)) / rtl::TExact(100) * gain.Exact()).ToDouble());
}

template <class N = rtl::TExact, class A>
N ExactGainAfterLosses(const A& Asset) {
    return Exact<N>(Asset.GainLoss) - (Exact<N>(Asset.AllocYearLosses) + Exact<N>(Asset.AllocIncomeLosses) +
                                       Exact<N>(Asset.AllocLossesLastYear) + Exact<N>(Asset.AllocLossesEarlierYears));
}

template <class A>
TMoney GainAfterLosses(const A& Asset) {
    const unsigned long misfits = rtl::TPenceExact::Misfits();
    const rtl::TPenceExact pence = ExactGainAfterLosses<rtl::TPenceExact>(Asset);
    if (rtl::TPenceExact::Misfits() == misfits) return pence.Money();
    return MoneyOf(ExactGainAfterLosses(Asset));
}

template <class A>
TMoney TaperedOf(const A& Asset) {
    const TMoney tapered = Money(Asset.TaperedGain);
    return tapered >= 0 ? tapered : 0;
}

// The chargeable percentage of a gain from the dates of the asset, read
// once however many copies it makes (see TCGT::TaperPercentage).
double TaperFrom(const TVaria& v, rtl::TDateTime Acquired, rtl::TDateTime Disposed, bool Business) {
    // Held from before the bonus-year date: counted from the day before it,
    // so the bonus year below is earned.
    rtl::TDateTime acquired = Acquired;
    if (acquired < v.E60) acquired = v.E60 - 1;
    const rtl::TDateTime start = acquired == 0 ? 0 : std::max(acquired, v.E59);
    rtl::TDateTime disposed = Disposed;
    // Whole years are 365 days: the leap day counts only when it falls in
    // the period held, and then it is taken off.
    static const rtl::TDateTime leapDay = rtl::EncodeDate(2000, 2, 29);
    if (start < leapDay && leapDay <= disposed) disposed -= 1;
    double days = rtl::Round(disposed - start);
    if (days <= 0) days = 1;
    const int years = static_cast<int>(days) / 365;
    const int bonus = acquired < v.E60 ? 1 : 0;
    const int nonBusinessYears = years + bonus;

    const double business[] = {v.B59, v.B60, v.B61, v.B62, v.B63, v.B64, v.B65, v.B66, v.B67, v.B68};
    const double other[] = {v.C59, v.C60, v.C61, v.C62, v.C63, v.C64, v.C65, v.C66, v.C67, v.C68};
    // Beyond ten whole years the tenth percentage holds.
    auto percentage = [](const double (&table)[10], int y) { return y <= 0 ? 100.0 : table[std::min(y, 10) - 1]; };
    return Business ? percentage(business, years) : percentage(other, nonBusinessYears);
}

}  // namespace

TCGT::TCGT(TBrenmor& engine) : TStep(engine) {}

TCGT::~TCGT() = default;

// ------------------------------------------------------------ per asset

double TCGT::AssetGainLoss(const TCGTAsset& Asset) const { return Asset.GainLoss; }

double TCGT::AssetGain(const TCGTAsset& Asset) const { return GainOf(Asset).Pounds(); }

double TCGT::AssetLoss(const TCGTAsset& Asset) const { return Asset.GainLoss < 0 ? -Asset.GainLoss : 0; }

bool TCGT::IsMixedUseAsset(const TCGTAsset& Asset) const { return MixedUse(Asset); }

double TCGT::PrivateUsePercentage(const TCGTAsset& Asset) const { return PrivateUsePC(Asset); }

bool TCGT::IsPartPrivateUse(const TCGTAsset& Asset) const {
    const double pc = PrivateUsePercentage(Asset);
    return pc > 0 && pc < 100;
}

double TCGT::AssetPrivateUseGain(const TCGTAsset& Asset) const { return GainForLosses(Asset).Pounds(); }

double TCGT::AssetGainForLosses(const TCGTAsset& Asset) const { return AssetPrivateUseGain(Asset); }

double TCGT::AssetYearLossesUsed(const TCGTAsset& Asset) const {
    return Allocation(Money(YearLossesAvailable()), Money(AssetGainForLosses(Asset))).Pounds();
}

double TCGT::AssetGainAfterYearLosses(const TCGTAsset& Asset) const {
    return MaxOf(Sum(Money(AssetGainForLosses(Asset)), -Money(AssetYearLossesUsed(Asset))), 0).Pounds();
}

double TCGT::AssetIncomeLossesUsed(const TCGTAsset& Asset) const {
    return Allocation(Money(IncomeLosses()), Money(AssetGainAfterYearLosses(Asset))).Pounds();
}

double TCGT::AssetGainAfterLosses(const TCGTAsset& Asset) const { return GainAfterLosses(Asset).Pounds(); }

double TCGT::AssetTaperedGain(const TCGTAsset& Asset) const { return TaperedOf(Asset).Pounds(); }

double TCGT::TaperedGainOf(const TCGTAsset& Asset) const { return AssetTaperedGain(Asset); }

double TCGT::TaperPercentage(const TCGTAsset& Asset) const {
    return TaperFrom(Engine.TVaria, DateOf(Asset.DateOfAcquisition), DateOf(Asset.DateOfDisposal),
                     Asset.BusinessAsset == 1);
}

// ---------------------------------------------------------- from the return

double TCGT::LossesUsedAgainstEarlierGains() const { return Losses(Doc()).UsedAgainstEarlierYearsGains; }

double TCGT::LossesUsedAgainstIncome() const {
    const TCGTLoss& l = Losses(Doc());
    return rtl::AddPence({l.UsedAgainstIncome, l.UsedAgainstIncomeLastYear});
}

double TCGT::AttributedGains() const {
    const TCapitalGains& g = Gains(Doc());
    return rtl::AddPence({g.AttributedGainsUK, g.AttributedGainsNonUK});
}

double TCGT::IncomeLosses() const { return Losses(Doc()).IncomeLosses; }

double TCGT::UnusedLossesLastYear() const { return Losses(Doc()).UnusedLossesLastYear; }

double TCGT::UnusedLossesEarlierYears() const { return Losses(Doc()).UnusedLossesOfEarlierYears; }

// The losses are amounts as entered: their totals are added in whole pence.
double TCGT::TotalLosses() const {
    rtl::TPence total = 0;
    for (const auto& a : Gains(Doc()).CGTAssetList) total += rtl::PenceOf(AssetLoss(*a));
    return rtl::PoundsOf(total);
}

double TCGT::UnusedCloggedLosses() const {
    rtl::TPence total = 0;
    for (const auto& a : Gains(Doc()).CGTAssetList)
        if (a->CloggedLoss == 1) total -= rtl::PenceOf(a->GainLoss) + rtl::PenceOf(a->AmountOfCloggedLossUsed);
    return rtl::PoundsOf(total);
}

double TCGT::CloggedLossesUsed() const {
    rtl::TPence total = 0;
    for (const auto& a : Gains(Doc()).CGTAssetList)
        if (a->CloggedLoss == 1) total += rtl::PenceOf(a->AmountOfCloggedLossUsed);
    return rtl::PoundsOf(total);
}

double TCGT::LossesOfYear() const {
    double losses = TotalLosses();
    for (const auto& a : Gains(Doc()).CGTAssetList)
        if (a->CloggedLoss == 1) {
            losses = rtl::AddPence({losses, a->GainLoss});
            break;
        }
    return losses;
}

double TCGT::CloggedLossesBroughtForwardUsed() const {
    rtl::TPence total = 0;
    for (const auto& c : Losses(Doc()).CGTCloggedLossesList) total += rtl::PenceOf(c->UsedThisYear);
    return rtl::PoundsOf(total);
}

double TCGT::YearLossesAvailable() const {
    return rtl::AddPence({TotalLosses(), -UnusedCloggedLosses(), -LossesUsedAgainstIncome()});
}

double TCGT::LossesLessUnusedClogged() const { return rtl::AddPence({TotalLosses(), -UnusedCloggedLosses()}); }

double TCGT::ExemptAmountLeft() const { return MaxOf(rtl::AddPence({Engine.TVaria.C57, -AttributedGains()}), 0); }

// ------------------------------------------------------ over the working list

template <class F>
double TCGT::SumAssets(F Figure) const {
    // The copies' figures may hold fractions of a penny: added exactly.
    TTotal total;
    for (const TCopy& c : Copies()) total += Figure(c);
    return total.Value();
}

double TCGT::TotalGains() const {
    Copies();
    return Owner().FTotalGains.Pounds();
}

double TCGT::TotalIncomeLossesUsed() const {
    // The return's totals once, not once per copy.
    const TMoney available = Money(YearLossesAvailable());
    const TMoney incomeLosses = Money(IncomeLosses());
    return SumAssets([&](const TCopy& c) {
        const TMoney gain = GainForLosses(c);
        return Allocation(incomeLosses, MaxOf(Sum(gain, -Allocation(available, gain)), 0));
    });
}

double TCGT::TotalGainsAfterLosses() const {
    return SumAssets([](const TCopy& c) { return GainAfterLosses(c); });
}

double TCGT::YearLossesAllocated() const {
    return SumAssets([](const TCopy& c) { return c.AllocYearLosses; });
}

double TCGT::IncomeLossesAllocated() const {
    return SumAssets([](const TCopy& c) { return c.AllocIncomeLosses; });
}

double TCGT::LossesLastYearAllocated() const {
    return SumAssets([](const TCopy& c) { return c.AllocLossesLastYear; });
}

double TCGT::LossesEarlierYearsAllocated() const {
    return SumAssets([](const TCopy& c) { return c.AllocLossesEarlierYears; });
}

double TCGT::BroughtForwardLossesAllocated() const {
    return rtl::ExactSum({LossesLastYearAllocated(), LossesEarlierYearsAllocated()});
}

double TCGT::BroughtForwardLossesUsed() const { return BroughtForwardLossesAllocated(); }

double TCGT::GainsAboveExemptAmountLeft() const {
    return MaxOf(rtl::ExactSum({TotalGainsAfterLosses(), -ExemptAmountLeft()}), 0);
}

double TCGT::GainsBeyondExemptAmountLeft() const { return GainsAboveExemptAmountLeft(); }

double TCGT::TotalTaperedGains() const {
    Copies();
    return Owner().FTotalTaperedGains.Pounds();
}

double TCGT::TotalTaxableGains() const { return rtl::AddPence({TotalTaperedGains(), AttributedGains()}); }

double TCGT::GainsAfterExemptAmount() const {
    return MaxOf(rtl::AddPence({TotalTaxableGains(), -Engine.TVaria.C57}), 0);
}

// ------------------------------------------------------------ the list

const std::vector<TCGT::TCopy>& TCGT::Copies() const {
    const TCGT& owner = Owner();
    if (&owner != this) return owner.Copies();
    if (!FBuilt && Document) {
        // Flagged first, as a getter that may be asked again while it works.
        FBuilt = true;
        try {
            BuildAssetList();
            AllocateLosses();
            ApplyTaper();
        } catch (...) {
            FBuilt = false;
            throw;
        }
    }
    return FCopies;
}

const TCGTAssetList& TCGT::Assets() const {
    const TCGT& owner = Owner();
    if (&owner != this) return owner.Assets();
    if (!FAssets) {
        FAssets = std::make_unique<TCGTAssetList>();
        FAssets->Clear();   // a new list comes with a fresh item
    }
    Copies();
    if (!FAssetsMade && Document) MakeAssets();
    return *FAssets;
}

void TCGT::Reset() {
    FBuilt = false;
    FShared = nullptr;
}

void TCGT::ShareListOf(const TCGT* Source) { FShared = Source == this ? nullptr : Source; }

void TCGT::BuildAssetList() const {
    FAssetsMade = false;
    const TVaria& v = Engine.TVaria;
    std::vector<TCopy>& copies = FUnsorted;
    copies.clear();
    int index = 0;
    for (const auto& disposal : Gains(Doc()).CGTAssetList) {
        const int at = index++;
        if (disposal->GainLoss < 0) continue;   // losses are set against the gains, not listed
        const rtl::TDateTime acquired = DateOf(disposal->DateOfAcquisition);
        const rtl::TDateTime disposed = DateOf(disposal->DateOfDisposal);
        TCopy copy;
        copy.Disposal = disposal.get();
        copy.Index = at;
        copy.GainLoss = TMoney::Of(disposal->GainLoss);
        copy.BusinessAsset = disposal->BusinessAsset;
        copy.PrivateUsePC = disposal->PrivateUsePC;
        if (IsPartPrivateUse(*disposal)) {
            // The two parts, worked exactly, add to the gain.
            const double gain = disposal->GainLoss;
            const double privatePC = disposal->PrivateUsePC;
            TCopy privatePart = copy;
            privatePart.GainLoss =
                TMoney::Of((rtl::TExact(gain) * rtl::TExact(privatePC) / rtl::TExact(100)).ToDouble());
            privatePart.BusinessAsset = 0;
            privatePart.SplitForPrivateUse = 1;
            privatePart.TaperPercent = TaperFrom(v, acquired, disposed, false);
            copies.push_back(privatePart);
            copy.GainLoss = TMoney::Of(
                (rtl::TExact(gain) * (rtl::TExact(100) - rtl::TExact(privatePC)) / rtl::TExact(100)).ToDouble());
            copy.BusinessAsset = 1;
            copy.SplitForPrivateUse = 1;
        }
        copy.TaperPercent = TaperFrom(v, acquired, disposed, copy.BusinessAsset == 1);
        copies.push_back(copy);
    }
    // Highest percentage first; equal ones keep the order they came in. The
    // keys are sorted, not the copies.
    struct TKey {
        double Percent;
        size_t At;
    };
    std::vector<TKey> keys;
    keys.reserve(copies.size());
    for (size_t i = 0; i < copies.size(); ++i) keys.push_back({copies[i].TaperPercent, i});
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) { return a.Percent > b.Percent; });
    FCopies.clear();
    for (const TKey& k : keys) FCopies.push_back(copies[k.At]);
}

namespace {

// The losses to set against the gains, and the exempt amount left.
struct TLossesToSet {
    double Year, Income, LastYear, CloggedUsed, EarlierYears, ExemptLeft;
};

// One pass over the list: what each source has left and the total of the
// gains after losses are carried from copy to copy, where each allocation
// used to sum the whole list again. The copies not reached yet still hold
// their whole gain, so the running total is the same sum. Figures as N.
template <class N, class Copies>
void AllocateOver(Copies& List, const TLossesToSet& L) {
    using rtl::MoneyOf;
    const N yearLosses(L.Year);
    const N incomeLosses(L.Income);
    const N lastYear = N(L.LastYear) + N(L.CloggedUsed);
    const N earlierYears(L.EarlierYears);
    const N exemptLeft(L.ExemptLeft);
    // What is set against one gain G out of an amount R still to set (see
    // Allocation), and the same stopped at E, what is left of the gains
    // above the exempt amount (for the losses brought forward).
    auto allocation = [](const N& R, const N& G) {
        if (R.Sign() <= 0 || G.Sign() <= 0) return N();
        return Min(R, G);
    };
    auto allocationTo = [](const N& R, const N& E, const N& G) {
        if (R.Sign() <= 0 || E.Sign() <= 0 || G.Sign() <= 0) return N();
        return Min(R, Min(E, G));
    };
    for (auto& c : List)
        c.AllocYearLosses = c.AllocIncomeLosses = c.AllocLossesLastYear = c.AllocLossesEarlierYears = TMoney();
    N yearUsed, incomeUsed, lastYearUsed, earlierYearsUsed, gainsAfterLosses;
    for (const auto& c : List) gainsAfterLosses += ExactGainAfterLosses<N>(c);
    auto above = [&] { return PositivePart(gainsAfterLosses - exemptLeft); };
    for (auto& c : List) {
        // The copy's gain after losses (ExactGainAfterLosses) as each
        // allocation is stored: less each stored figure as it is taken,
        // rather than the four read back again for every allocation.
        N left = ExactGainAfterLosses<N>(c);
        auto take = [&](TMoney& Alloc, const N& Amount, N& Used) {
            // Kept as the figure nearest the amount, as the pages show it.
            Alloc = MoneyOf(Amount);
            Used += Amount;
            gainsAfterLosses -= Amount;
            left -= Alloc.As<N>();
        };
        take(c.AllocYearLosses, allocation(yearLosses - yearUsed, left), yearUsed);
        take(c.AllocIncomeLosses, allocation(incomeLosses - incomeUsed, left), incomeUsed);
        take(c.AllocLossesLastYear, allocationTo(lastYear - lastYearUsed, above(), left), lastYearUsed);
        take(c.AllocLossesEarlierYears, allocationTo(earlierYears - earlierYearsUsed, above(), left), earlierYearsUsed);
    }
}

}  // namespace

void TCGT::AllocateLosses() const {
    // Worked exactly: a gain's private part may hold fractions of a penny,
    // and what is left of each source is a difference of large figures.
    const TLossesToSet losses{YearLossesAvailable(), IncomeLosses(), UnusedLossesLastYear(),
                              CloggedLossesBroughtForwardUsed(), UnusedLossesEarlierYears(), ExemptAmountLeft()};
    InWholePenceFirst([&](auto type) { AllocateOver<typename decltype(type)::type>(FCopies, losses); });
}

namespace {

// A copy's gain after losses at its taper percentage in whole pence,
// rounded once, half away from zero: from their pence and hundredths when
// both hold them, else exactly.
template <class A>
TMoney TaperOfGain(const A& Copy) {
    const unsigned long misfits = rtl::TPenceExact::Misfits();
    const rtl::TPenceExact gain = ExactGainAfterLosses<rtl::TPenceExact>(Copy);
    rtl::TPence hundredths;
    if (rtl::TPenceExact::Misfits() == misfits && rtl::HeldPence(Copy.TaperPercent, hundredths)) {
        const __int128 scaled = static_cast<__int128>(gain.AsPence()) * hundredths;
        const __int128 magnitude = scaled < 0 ? -scaled : scaled;
        const __int128 pence = (magnitude + 5000) / 10000;
        return TMoney::Pence(static_cast<rtl::TPence>(scaled < 0 ? -pence : pence));
    }
    return TMoney::Of(rtl::PoundsOf(ExactGainAfterLosses(Copy) * rtl::TExact(Copy.TaperPercent) / rtl::TExact(100)));
}

}  // namespace

void TCGT::ApplyTaper() const {
    TTotal gains;
    rtl::TPence tapered = 0;
    for (TCopy& c : FCopies) {
        // Each tapered gain in whole pence, as the capital gains pages show
        // and file it; their total adds those pence. Worked exactly: the gain
        // after losses is a difference of figures as large as the program
        // takes, whose binary error would decide how a half penny of the
        // taper rounds.
        c.TaperedGain = TaperOfGain(c);
        gains += GainOf(c);
        const TMoney taperedGain = TaperedOf(c);
        tapered += taperedGain.Whole() ? taperedGain.WholePence() : rtl::PenceOf(taperedGain.Pounds());
    }
    FTotalGains = gains.Money();
    FTotalTaperedGains = TMoney::Pence(tapered);
}

// The full copies, in the order of the working list, each a deep copy of its
// disposal with the values the working out gave it.
void TCGT::MakeAssets() const {
    const TCGTAssetList& disposals = Gains(Doc()).CGTAssetList;
    const auto gone = [&](const TCopy& c) { return c.Index >= disposals.Count() || disposals[c.Index] != c.Disposal; };
    if (std::any_of(FCopies.begin(), FCopies.end(), gone)) {
        FBuilt = false;
        Copies();
    }
    while (FAssets->Count() > 0) FSpare.push_back(FAssets->Extract(FAssets->Count() - 1));
    FAssets->Clear();
    for (const TCopy& c : FCopies) {
        std::unique_ptr<TCGTAsset> copy = TakeSpare(FSpare);
        copy->Assign(*c.Disposal);
        copy->GainLoss = c.GainLoss.Pounds();
        copy->BusinessAsset = c.BusinessAsset;
        copy->TakeWorkingValues(c.Values());
        FAssets->Add(std::move(copy));
    }
    FAssetsMade = true;
}

TCGTWorkingValues TCGT::TCopy::Values() const {
    TCGTWorkingValues v;
    v.TaperPercent = TaperPercent;
    v.TaperedGain = TaperedGain.Pounds();
    v.AllocYearLosses = AllocYearLosses.Pounds();
    v.AllocIncomeLosses = AllocIncomeLosses.Pounds();
    v.AllocLossesLastYear = AllocLossesLastYear.Pounds();
    v.AllocLossesEarlierYears = AllocLossesEarlierYears.Pounds();
    v.SplitForPrivateUse = SplitForPrivateUse;
    return v;
}

}  // namespace engine
