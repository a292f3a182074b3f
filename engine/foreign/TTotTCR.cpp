#include "engine/foreign/TTotTCR.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/driver/Brenmor.h"
#include "engine/driver/MemberLists.h"
#include "engine/foreign/ForeignIncome.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {

// One item of the working list, written over the next entry of List: every
// field is set, since a kept entry holds the last computation's.
void Source(TForeignItemList& List, const std::string& Country, int Kind, double Income, double ForeignTax,
            double Ratio, bool ClaimsRelief, double Deductions) {
    TForeignItem& item = List.NewEntry();
    item.Country = Country;
    item.Kind = Kind;
    item.Income = Income;
    item.ForeignTax = ForeignTax;
    item.ForeignTaxRatio = Ratio;
    item.ClaimsRelief = ClaimsRelief;
    item.Deductions = Deductions;
    item.PositionWith = item.PositionWithout = 0;
}

constexpr int kSavings = 1, kDividends = 2, kOther = 3;

// A base's figures are compared member by member from lists of member
// pointers, one per structure, for figures of either type (MemberLists.h:
// each list is checked, when compiled, to name every member of its
// structure once).
template <class S>
struct TTag {};
template <class N>
constexpr auto MembersOf(TTag<TBandInputOf<N>>) {
    using B = TBandInputOf<N>;
    return EveryMember<&B::StartingRateBand, &B::ExtendedBasicRateBand, &B::NonSavings, &B::Savings, &B::Dividends,
                       &B::LumpSums, &B::GainsTreatedAsPaid, &B::StartingRate, &B::LowerRate, &B::BasicRate,
                       &B::DividendUpperRate, &B::HigherRate>();
}
constexpr auto MembersOf(TTag<TChildrensTaxCreditClaim>) {
    using C = TChildrensTaxCreditClaim;
    return EveryMember<&C::QualifyingChild, &C::PartnerHasHigherIncome, &C::PartnerLiableAtHigherRate,
                       &C::PartnerClaimsAll, &C::DividedEqually, &C::ClaimingShare, &C::AgreedShare, &C::C29>();
}
template <class N>
constexpr auto MembersOf(TTag<TNonRepayableInputOf<N>>) {
    using R = TNonRepayableInputOf<N>;
    return EveryMember<&R::NotionalTaxDividends, &R::ForeignAndEstateDividends, &R::DeductionsLeftAfterSavings,
                       &R::TaxableNonRepayableIncome, &R::BasicRateNonRepayableIncome,
                       &R::LloydsDividendsPlusNotionalTax, &R::TaxableSavingsIncome, &R::EstateSavingsNonRepayable,
                       &R::C7, &R::C8, &R::C9>();
}
constexpr auto MembersOf(TTag<TTopSliceInput>) {
    using T = TTopSliceInput;
    return EveryMember<&T::IncomeExcludingLumpSums, &T::DeductionsExcludingGifts, &T::TotalGains, &T::TotalSlices,
                       &T::NumberOfSlices, &T::BasicRateLimit, &T::BasicRate, &T::HigherRate>();
}

// A structure that lists its own members.
template <class S>
    requires requires { S::Members(); }
constexpr auto MembersOf(TTag<S>) {
    return S::Members();
}

template <class T>
bool SameBits(const T& A, const T& B);

template <class S, class... M>
bool SameMembers(const S& A, const S& B, const std::tuple<M S::*...>& Members) {
    return std::apply([&](auto... m) { return (SameBits(A.*m, B.*m) && ...); }, Members);
}

// Bit for bit: 0 and -0 differ, a NaN equals itself; exact figures by value.
template <class T>
bool SameBits(const T& A, const T& B) {
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, rtl::TExact>)
        return A == B;
    else
        return SameMembers(A, B, MembersOf(TTag<T>{}));
}

}  // namespace

// What the positions of one computation are worked out from: the base, its
// top slicing, over one common denominator when every figure has one not too
// large, and in the 64-bit form when it fits there (made only when a
// position is not worked over the common denominator).
struct TTotTCR::TPositionsFrom {
    const TPositionBase& Base;
    std::optional<TTopSliceRelief> TopSlice;
    // Held apart: a member of that type itself would have clang ask about
    // the structure before its initialisers are known.
    std::unique_ptr<TPositionBaseOf<rtl::TFastExact>> Fast;
    std::unique_ptr<TPositionBaseOf<rtl::TCommonExact>> Common;
    long long CommonOver = 0;
    // The basic-rate credit on all the income bearing non-repayable tax,
    // which nearly every position leaves taxable (a long decimal at the
    // basic rate: a product worth working once); in the other forms when it
    // fits them.
    rtl::TExact CreditOnAll;
    std::optional<rtl::TFastExact> FastCreditOnAll;
    std::optional<rtl::TCommonExact> CommonCreditOnAll;
    explicit TPositionsFrom(const TPositionBase& B);
    // Makes Common, once.
    void MakeCommon();
    // Makes Fast, once.
    void MakeFast();

    bool CommonTried = false;

private:
    bool FFastMade = false;
};

void TTotTCR::Reset() {
    FTotal.Reset();
    ClearItems();
    FSourcesOf = nullptr;
}

void TTotTCR::ShareSourcesOf(const TTotTCR* Source) {
    if (Source == this) Source = nullptr;
    // Copies of another engine's sources are no longer tied to it.
    if (Source != FSourcesOf) FCopied = false;
    FSourcesOf = Source;
}

void TTotTCR::ResetPosition() {
    FTotal.Reset();
    FComputed.Complete = false;
    // A whole return's tax worked out when read follows the position.
    if (FStartWhenRead) FTaxes.Clear();
}

void TTotTCR::ClearItems() const {
    FCollected = FCopied = false;
    FComputed.Complete = false;
    FTaxes.Clear();
    FStartWhenRead = false;
    Items.Clear();
}

rtl::TExact TTotTCR::TaxAt(int Position) const {
    if (FStartWhenRead && FTaxes.Exact.empty()) FTaxes.Exact.push_back(ExactPositionTax());
    return FTaxes.At(Position);
}

rtl::TExact TTotTCR::TPositionTaxes::At(int Position) const {
    const auto k = static_cast<std::size_t>(Position);
    if (Over != 0) {
        if (k >= Common.size()) return rtl::TExact();
        const rtl::TCommonExact::TScope scope(Over);
        return Common[k].Exact();
    }
    return k < Exact.size() ? Exact[k] : rtl::TExact();
}

void TTotTCR::CollectForeignItems() const {
    ClearItems();
    ++FCollection;
    if (FSourcesOf && FSourcesOf->Document == Document && FSourcesOf->FCollected) {
        // In order already; the figures are this engine's to record.
        Items.CopyOf(FSourcesOf->Items);
        for (const auto& i : Items) i->PositionWith = i->PositionWithout = 0;
        FCollected = FCopied = true;
        FCopiedCollection = FSourcesOf->FCollection;
        return;
    }
    const TForeign& f = Doc().Income.Foreign;
    const engine::TForSandI& si = Engine.TForSandI;
    const engine::TForProp& fp = Engine.TForProp;
    const engine::TForOthr& fo = Engine.TForOthr;
    const engine::TForElse& fe = Engine.TForElse;
    const engine::TForRem& fr = Engine.TForRem;
    // Gathered in the order of the lists, then put in order at once.
    for (const auto& i : f.ForeignSavingsList)
        if (!i->Country.empty())
            Source(Items, i->Country, kSavings, si.SavingAmountChargeable(*i),
                   si.SavingReliefForeignTax(*i), si.SavingForeignTaxRatio(*i),
                   si.SavingClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignDividendList)
        if (!i->Country.empty())
            Source(Items, i->Country, kDividends, si.DividendAmountChargeable(*i),
                   si.DividendReliefForeignTax(*i), si.DividendForeignTaxRatio(*i),
                   si.DividendClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignTrustIncomeList)
        if (!i->Country.empty())
            Source(Items, i->Country, kDividends, si.TrustIncomeAmountChargeable(*i),
                   si.TrustIncomeReliefForeignTax(*i), si.TrustIncomeForeignTaxRatio(*i),
                   si.TrustIncomeClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    // Every property that names its country, as every other source does,
    // twice: as a letting, then (after all the lettings) as a premium; the
    // part that does not apply carries nothing.
    for (const auto& p : f.ForeignPropertyList)
        if (!p->Country.empty())
            Source(Items, p->Country, kOther, fp.AmountChargeable(*p), fp.LettingForeignTax(*p),
                   fp.LettingForeignTaxRatio(*p), foreign::ClaimsRelief(p->ClaimingRelief),
                   p->RelevantDeductions);
    for (const auto& p : f.ForeignPropertyList)
        if (!p->Country.empty()) {
            const double tax = fp.PremiumForeignTax(*p);
            Source(Items, p->Country, kOther, fp.PremiumAmountChargeable(*p), tax,
                   foreign::Ratio(tax, fp.PremiumAmountBeforeTax(*p)),
                   tax > 0 && fp.PremiumClaimsTaxCreditRelief(*p),
                   fp.IsChargeablePremium(*p) ? p->RelevantDeductions : 0);
        }
    for (const auto& i : f.ForeignOtherIncome.ForeignOtherIncomePensionList)
        if (!i->Country.empty())
            Source(Items, i->Country, kOther, fo.PensionAmountChargeable(*i),
                   fo.PensionForeignTax(*i), fo.PensionForeignTaxRatio(*i),
                   fo.PensionClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList)
        if (!i->Country.empty())
            Source(Items, i->Country, kOther, fo.BenefitAmountChargeable(*i),
                   fo.BenefitForeignTax(*i), fo.BenefitForeignTaxRatio(*i),
                   fo.BenefitClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignTaxCreditList)
        if (!i->Country.empty())
            Source(Items, i->Country, kOther, fe.ChargeableAmount(*i), fe.ForeignTax(*i),
                   fe.ForeignTaxRatio(*i), fe.ClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignTrustOtherIncomeList)
        if (!i->Country.empty())
            Source(Items, i->Country, kOther, fo.TrustOtherIncomeAmountChargeable(*i),
                   fo.TrustOtherIncomeForeignTax(*i), fo.TrustOtherIncomeForeignTaxRatio(*i),
                   fo.TrustOtherIncomeClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    for (const auto& i : f.ForeignRemittanceDividendList)
        if (!i->Country.empty())
            Source(Items, i->Country, kOther, fr.AmountChargeable(*i), fr.ForeignTax(*i),
                   fr.ForeignTaxRate(*i), fr.ClaimsTaxCreditRelief(*i), i->RelevantDeductions);
    Items.AddNewSorted();
    FCollected = true;
}

double TTotTCR::ItemIncome(const TForeignItem& Item) const { return Item.Income; }
double TTotTCR::ItemForeignTax(const TForeignItem& Item) const { return Item.ForeignTax; }
bool TTotTCR::ItemClaimsRelief(const TForeignItem& Item) const { return Item.ClaimsRelief; }
double TTotTCR::ItemDeductions(const TForeignItem& Item) const { return Item.Deductions; }
double TTotTCR::ItemRelief(const TForeignItem& Item) const { return Engine.TBANDS.ReliefForItem(Item); }

double TTotTCR::PositionReductions() const {
    const engine::TTOTTAX& t = Engine.TTOTTAX;
    return rtl::ExactSum({t.VCTAndEISReduction(), t.RestrictedRateReduction(), t.NonRepayableCreditsReduction(),
                          t.TopSlicingRelief(), t.GainsNotionalTaxReduction()});
}

double TTotTCR::PositionTax() const { return ExactPositionTax().ToDouble(); }

rtl::TExact TTotTCR::ExactPositionTax() const {
    const TPositionBase base = PositionBase();
    TPositionsFrom from(base);
    return PositionWithout(from, FLeftOut).Tax;
}

void TTotTCR::TLeftOut::Add(const TBrenmor& E, const TForeignItem& Item) {
    const engine::TTAXINC& t = E.TTAXINC;
    // A source brings income of one kind at most.
    if (const double income = t.ItemNonSavingsIncome(Item); income != 0) NonSavings += rtl::PenceOf(income);
    if (const double income = t.ItemSavingsIncome(Item); income != 0) Savings += rtl::PenceOf(income);
    if (const double income = t.ItemDividendIncome(Item); income != 0) Dividends += rtl::PenceOf(income);
    if (const double deductions = t.ItemDeductionsClaimed(Item); deductions != 0)
        Deductions += rtl::PenceOf(deductions);
}

void TTotTCR::LeaveOut(const TForeignItem& Item) {
    FWhatIf = true;
    FLeftOut.Add(Engine, Item);
}

double TTotTCR::TotalTaxCreditRelief() const { return ExactTotalTaxCreditRelief().ToDouble(); }

rtl::TExact TTotTCR::ExactTotalTaxCreditRelief() const {
    // Inside a what-if engine the position is wanted before any relief.
    if (FWhatIf) return rtl::TExact();
    return FTotal.GetFlagFirst([this] { return ComputeTotal(); });
}

rtl::TExact TTotTCR::ComputeTotal() const {
    using rtl::TExact;
    if (!FCollected) CollectForeignItems();
    FComputed.Complete = false;
    // The sources that leave, each with what the sources taken until then
    // take: a source's position does not depend on the ones before it.
    FLeaving.clear();
    const TTotTCR* s = FCopied ? FSourcesOf : nullptr;
    if (s && s->FCollected && s->FCollection == FCopiedCollection && s->FLeavingOf == FCopiedCollection &&
        s->Items.Count() == Items.Count()) {
        // Copies of Source's sources, in its order: what they take is read
        // from them alone, as Source has summed it.
        std::size_t k = 0;
        auto from = s->Items.begin();
        for (const auto& item : Items) {
            if (k < s->FLeaving.size() && s->FLeaving[k].Item == *from)
                FLeaving.push_back({item, s->FLeaving[k++].LeftOut});
            ++from;
        }
    } else {
        TLeftOut leftOut;
        for (const auto& item : Items) {
            if (!Engine.TTAXINC.ItemClaimsWithForeignTax(*item)) continue;
            leftOut.Add(Engine, *item);
            FLeaving.push_back({item, leftOut});
        }
    }
    FLeavingOf = FCollection;
    const bool taken = !FLeaving.empty();
    if (!taken) {
        // No relief: every item stays at the whole return's position, whose
        // tax is worked out only if an item's figures are read.
        for (const auto& item : Items) item->PositionWith = item->PositionWithout = 0;
        FTaxes.Clear();
        FStartWhenRead = true;
        WorkingChildrensTaxCredit = Engine.TRRALLOWS.ChildrensTaxCredit();
        WorkingHigherRateIncome = Engine.TCTC.HigherRateIncome();
        FComputed.StartTax = TExact();
        FComputed.Taken = false;
        FComputed.Complete = true;
        return TExact();
    }
    // The whole return's position, from the same base as the others.
    TPositionBase base = PositionBase();
    TPositionsFrom from(base);
    // Over the common denominator, where the other positions are worked,
    // when it holds every figure of the chain; else in the first form that
    // holds it.
    from.MakeCommon();
    std::optional<rtl::TCommonExact> commonStart;
    TExact start;
    if (from.Common) {
        const rtl::TCommonExact::TScope scope(from.CommonOver);
        const unsigned long misfits = rtl::TCommonExact::Misfits(), overflows = rtl::TFastExact::Overflows();
        TPositionWorkOf<rtl::TCommonExact> work(*from.Common);
        const rtl::TCommonExact tax =
            PositionWithout(*from.Common, work, from.TopSlice ? &*from.TopSlice : nullptr, &*from.CommonCreditOnAll,
                            TLeftOut().Of<rtl::TCommonExact>(), false)
                .Tax;
        if (rtl::TCommonExact::Misfits() == misfits && rtl::TFastExact::Overflows() == overflows) {
            commonStart = tax;
            start = tax.Exact();
        }
    }
    if (!commonStart) start = PositionWithout(from, TLeftOut()).Tax;
    TExact total;
    if (FCopied && FSourcesOf && TakeFiguresOf(*FSourcesOf, start, base, total)) return total;
    // Each source in turn gets the lesser of the tax it bears (the tax
    // before it less the tax without it, WithoutTax(k) for the k-th source
    // that leaves) and its foreign tax; the reliefs added. On figures of the
    // positions' own type.
    auto relieve = [this](const auto& Start, const auto& WithoutTax) {
        using N = std::decay_t<decltype(Start)>;
        N current = Start, sum;
        std::size_t k = 0;
        for (const auto& item : Items) {
            item->PositionWith = item->PositionWithout = static_cast<int>(k);
            if (k == FLeaving.size() || FLeaving[k].Item != item) continue;
            const N& without = WithoutTax(k++);
            const N relief = ReliefOf(current, without, *item);
            item->PositionWithout = static_cast<int>(k);
            sum += relief;
            current = without;
        }
        return sum;
    };
    // The credit and the higher-band income of the position after the last
    // source taken.
    double childrensTaxCredit = 0, higherRateIncome = 0;
    // Over the common denominator when every position and foreign tax fits
    // it, as nearly always; else each position in the first form that holds
    // it, and the reliefs exactly.
    bool worked = false;
    FTaxes.Clear();
    FStartWhenRead = false;
    if (from.Common) {
        const rtl::TCommonExact::TScope scope(from.CommonOver);
        const unsigned long misfits = rtl::TCommonExact::Misfits(), overflows = rtl::TFastExact::Overflows();
        auto fits = [&] {
            return rtl::TCommonExact::Misfits() == misfits && rtl::TFastExact::Overflows() == overflows;
        };
        const TTopSliceRelief* topSlice = from.TopSlice ? &*from.TopSlice : nullptr;
        TPositionWorkOf<rtl::TCommonExact> work(*from.Common);
        auto position = [&](const TLeftOut& L, bool Last) {
            return PositionWithout(*from.Common, work, topSlice, &*from.CommonCreditOnAll, L.Of<rtl::TCommonExact>(),
                                   Last);
        };
        // Each position's tax kept, the whole return's first (held over the
        // common denominator, as every position is); the last position for
        // its credit.
        std::vector<rtl::TCommonExact>& taxes = FTaxes.Common;
        taxes.push_back(commonStart ? *commonStart : rtl::TCommonExact(start));
        TPositionOf<rtl::TCommonExact> last{};
        for (const TLeaving& l : FLeaving) {
            last = position(l.LeftOut, &l == &FLeaving.back());
            taxes.push_back(last.Tax);
            if (!fits()) break;
        }
        if (fits()) {
            const rtl::TCommonExact sum =
                relieve(taxes[0], [&](std::size_t k) -> const rtl::TCommonExact& { return taxes[k + 1]; });
            if (fits()) {
                worked = true;
                FTaxes.Over = from.CommonOver;
                total = sum.Exact();
                childrensTaxCredit = last.ChildrensTaxCredit.ToDouble();
                higherRateIncome = last.HigherRateIncome.ToDouble();
            }
        }
    }
    if (!worked) {
        FTaxes.Clear();   // what the common denominator held before it failed
        std::vector<TExact>& taxes = FTaxes.Exact;
        taxes.reserve(FLeaving.size() + 1);
        taxes.push_back(start);
        TPosition last{};
        for (const TLeaving& l : FLeaving) {
            last = PositionWithout(from, l.LeftOut);
            taxes.push_back(last.Tax);
        }
        total = relieve(start, [&](std::size_t k) -> const TExact& { return taxes[k + 1]; });
        childrensTaxCredit = last.ChildrensTaxCredit.ToDouble();
        higherRateIncome = last.HigherRateIncome.ToDouble();
    }
    WorkingChildrensTaxCredit = childrensTaxCredit;
    WorkingHigherRateIncome = higherRateIncome;
    FComputed.StartTax = start;
    FComputed.Taken = true;
    FComputed.Base = std::move(base);   // from's last use is behind
    FComputed.Complete = true;
    return total;
}

bool TTotTCR::TakeFiguresOf(const TTotTCR& Source, const rtl::TExact& StartTax, const TPositionBase& Base,
                            rtl::TExact& Total) const {
    const TComputed& c = Source.FComputed;
    // Source's figures are of its own items: the same sources in the same
    // order as these copies, if it computed on them.
    if (!c.Complete || !c.Taken || Source.FCollection != FCopiedCollection || Source.Items.Count() != Items.Count() ||
        c.StartTax != StartTax)
        return false;
    // Every position without sources follows from the base alone, but for
    // a married couple's allowance that follows the income, which the
    // married couple's allowance step works out from the return.
    if (Base.MCAFollowsIncome || !SameFigures(Base, c.Base)) return false;
    auto from = Source.Items.begin();
    for (const auto& to : Items) {
        to->PositionWith = (*from)->PositionWith;
        to->PositionWithout = (*from)->PositionWithout;
        ++from;
    }
    FTaxes = Source.FTaxes;
    FStartWhenRead = false;
    WorkingChildrensTaxCredit = Source.WorkingChildrensTaxCredit;
    WorkingHigherRateIncome = Source.WorkingHigherRateIncome;
    FComputed = c;
    Total = Source.FTotal.Value();
    ++FFiguresTaken;
    return true;
}

template <class N>
constexpr auto TTotTCR::TPositionBaseOf<N>::Members() {
    using P = TPositionBaseOf<N>;
    return EveryMember<&P::NonSavings, &P::LumpSums, &P::Savings, &P::Dividends, &P::NonRepayableTax, &P::GainsAsPaid,
                       &P::Deductions, &P::AgeIncomeAdditions, &P::ReliefAtSource, &P::GiftAidGross, &P::NonResident,
                       &P::AllowanceForAge, &P::C13, &P::C22, &P::BasicAllowance, &P::BlindAllowance,
                       &P::BlindSurplus, &P::Bands, &P::VCTAndEISReduction, &P::F18, &P::C9, &P::MCAFollowsIncome,
                       &P::MCAWithSurplus, &P::CTCSurplus, &P::MaintenanceRelief, &P::ChildrensTaxCredit,
                       &P::IncomeNoSourceMoves, &P::UntaperedAllowances, &P::FixedRestrictedRate, &P::NonRepayable,
                       &P::ForeignDividends, &P::EstateDividends, &P::TopSlicing, &P::TopSlice,
                       &P::LumpSumsNotTopSliced, &P::GiftsOfInvestments>();
}

bool TTotTCR::SameFigures(const TPositionBase& A, const TPositionBase& B) {
    return SameMembers(A, B, MembersOf(TTag<TPositionBase>{}));
}

// Each figure as the chain gives it with every source in, which is where a
// what-if engine's chain starts from too (a source left out only ever
// subtracts).
TTotTCR::TPositionBase TTotTCR::PositionBase() const {
    using rtl::TExact;
    const TBrenmor& E = Engine;
    const TVaria& v = E.TVaria;
    TPositionBase b;
    // The kinds and the deductions before any source is left out: a
    // position leaves its sources out itself.
    b.NonSavings = TExact(E.TSORTINC.NonSavingsOfPages());
    b.LumpSums = TExact(E.TSORTINC.LumpSumsAndGains());
    b.Savings = TExact(E.TSORTINC.SavingsOfPages());
    b.Dividends = TExact(E.TSORTINC.DividendsOfPages());
    b.NonRepayableTax = TExact(E.TSORTINC.NonRepayableTaxIncome());
    b.GainsAsPaid = TExact(E.TSORTINC.GainsTaxTreatedAsPaid());
    b.Deductions = TExact(E.TTOTINC.DeductionsBeforeSources());
    b.AgeIncomeAdditions = TExact(E.TTOTINC.AgeIncomeAdditions());
    b.ReliefAtSource = E.TPenCont.ExactReliefAtSourceContributions();
    b.GiftAidGross = E.TOthouts.ExactGiftAidGross();
    b.NonResident = E.TALLOWS.NonResidentWithoutAllowances();
    b.AllowanceForAge = TExact(E.TPersonal.AllowanceForAge());
    b.C13 = TExact(v.C13);
    b.C22 = TExact(v.C22);
    b.BasicAllowance = TExact(E.TALLOWS.BasicPersonalAllowance());
    b.BlindAllowance = TExact(E.TALLOWS.BlindPersonsAllowance());
    b.BlindSurplus = TExact(E.TALLOWS.BlindPersonsSurplus());
    b.Bands.StartingRateBand = TExact(E.TTAXBANDS.StartingRateBand());
    b.Bands.ExtendedBasicRateBand = TExact(E.TTAXBANDS.ExtendedBasicRateBand());
    b.Bands.StartingRate = TExact(v.C7);
    b.Bands.LowerRate = TExact(v.C8);
    b.Bands.BasicRate = TExact(v.C9);
    b.Bands.DividendUpperRate = TExact(v.C10);
    b.Bands.HigherRate = TExact(v.C11);
    b.VCTAndEISReduction = TExact(E.TTOTTAX.VCTAndEISReduction());
    b.F18 = TExact(v.F18);
    b.C9 = TExact(v.C9);
    b.MCAFollowsIncome = E.TRRALLOWS.MCAWithSurplusFollowsIncome();
    b.MCAWithSurplus = b.MCAFollowsIncome ? TExact() : TExact(E.TRRALLOWS.MCAWithSurplus());
    b.CTCSurplus = TExact(E.TRRALLOWS.CTCSurplus());
    b.MaintenanceRelief = TExact(E.TRRALLOWS.MaintenanceRelief());
    b.ChildrensTaxCredit = E.TCTC.Claim();
    b.IncomeNoSourceMoves = b.LumpSums + b.NonRepayableTax + b.GainsAsPaid;
    b.UntaperedAllowances = TotalAllowancesOf(b.BasicAllowance, TExact(), b.BlindAllowance, b.BlindSurplus);
    b.FixedRestrictedRate = (b.MCAWithSurplus + b.CTCSurplus + b.MaintenanceRelief) * b.F18;
    b.NonRepayable = E.TNOTTAX.Input();
    b.ForeignDividends = TExact(E.TNOTTAX.ForeignDividends());
    b.EstateDividends = E.TEstates.ExactDividendRateTaxableAmount();
    b.TopSlicing = E.TTopopt.TotalGains() > 0;
    if (b.TopSlicing) b.TopSlice = E.TTopopt.Input();
    b.LumpSumsNotTopSliced =
        TExact(rtl::AddPence({E.Tlumpsum.TotalTaxableRedundancyPayments(), E.TMORLUMP.RedundancyTaxable(),
                              E.TOtherRentals.ChargeablePremiums()}));
    b.GiftsOfInvestments = TExact(E.TTOTINC.GiftsOfInvestmentsEntered());
    return b;
}

namespace {

// Each figure of From into To's figure of its own type (rtl::TFastExact or
// rtl::TCommonExact for rtl::TExact) by Leaf(from, to), member by member;
// a member of the same type in both is copied.
template <class F, class T, class L>
void EachFigure(const F& From, T& To, L& Leaf);

template <class F, class T, class L, class... MF, class... MT, std::size_t... I>
void EachMember(const F& From, T& To, L& Leaf, const std::tuple<MF...>& FromMembers,
                const std::tuple<MT...>& ToMembers, std::index_sequence<I...>) {
    (EachFigure(From.*std::get<I>(FromMembers), To.*std::get<I>(ToMembers), Leaf), ...);
}

template <class F, class T, class L>
void EachFigure(const F& From, T& To, L& Leaf) {
    if constexpr (std::is_same_v<F, T>)
        To = From;
    else if constexpr (std::is_same_v<F, rtl::TExact>)
        Leaf(From, To);
    else {
        const auto from = MembersOf(TTag<F>{});
        const auto to = MembersOf(TTag<T>{});
        static_assert(std::tuple_size_v<decltype(from)> == std::tuple_size_v<decltype(to)>);
        EachMember(From, To, Leaf, from, to, std::make_index_sequence<std::tuple_size_v<decltype(from)>>{});
    }
}

template <class F, class T>
void Convert(const F& From, T& To) {
    auto leaf = [](const rtl::TExact& f, auto& t) { t = std::remove_reference_t<decltype(t)>(f); };
    EachFigure(From, To, leaf);
}

// Top slicing relief, in the positions' own form (over the common
// denominator when the relief holds its shared figures over it, else
// through the 64-bit form).
template <class N>
N TopSlicingOf(const TTopSliceRelief& T, const N& Income, const N& Deductions) {
    if constexpr (std::is_same_v<N, rtl::TCommonExact>)
        if (!T.HoldsCommon()) return N(T.Of(Income.Fast(), Deductions.Fast()));
    return T.Of(Income, Deductions);
}

}  // namespace

TTotTCR::TPositionsFrom::TPositionsFrom(const TPositionBase& B) : Base(B) {
    if (B.TopSlicing) TopSlice.emplace(B.TopSlice);
    CreditOnAll = B.NonRepayable.BasicRateNonRepayableIncome * B.NonRepayable.C9;
}

void TTotTCR::TPositionsFrom::MakeFast() {
    if (FFastMade) return;
    FFastMade = true;
    const TPositionBase& B = Base;
    // The 64-bit form holds nearly every base; a figure past it leaves the
    // positions to the exact road.
    const unsigned long before = rtl::TFastExact::Overflows();
    Fast = std::make_unique<TPositionBaseOf<rtl::TFastExact>>();
    Convert(B, *Fast);
    if (rtl::TFastExact::Overflows() != before) Fast.reset();
    if (Fast) {
        const unsigned long fastBefore = rtl::TFastExact::Overflows();
        const rtl::TFastExact credit = Fast->NonRepayable.BasicRateNonRepayableIncome * Fast->NonRepayable.C9;
        if (rtl::TFastExact::Overflows() == fastBefore) FastCreditOnAll = credit;
    }
}

void TTotTCR::TPositionsFrom::MakeCommon() {
    if (CommonTried) return;
    CommonTried = true;
    const TPositionBase& B = Base;
    // The common denominator: of every figure and the credit, and of the
    // number of slices, whose fraction a relief of top slicing takes on,
    // times 100 when there is a fraction, so that a fraction at a rate of
    // the rate table (two places) is held over it too.
    auto common = std::make_unique<TPositionBaseOf<rtl::TCommonExact>>();
    long long over = rtl::TCommonExact::CommonOver(1, CreditOnAll);
    auto gather = [&over](const rtl::TExact& f, rtl::TCommonExact&) { over = rtl::TCommonExact::CommonOver(over, f); };
    EachFigure(B, *common, gather);
    if (B.TopSlicing) {
        // Unless the slices take it past what the common denominator holds:
        // the relief may yet hold none of their fraction.
        const long long withSlices = rtl::TCommonExact::CommonOver(over, B.TopSlice.NumberOfSlices);
        if (withSlices != 0 && withSlices <= rtl::TCommonExact::kLargestOver / 100) over = withSlices;
    }
    if (over > 1) over = over <= rtl::TCommonExact::kLargestOver / 100 ? over * 100 : 0;
    if (over == 0) return;
    const rtl::TCommonExact::TScope scope(over);
    const unsigned long misfits = rtl::TCommonExact::Misfits(), overflows = rtl::TFastExact::Overflows();
    Convert(B, *common);
    const rtl::TCommonExact credit(CreditOnAll);
    if (rtl::TCommonExact::Misfits() != misfits || rtl::TFastExact::Overflows() != overflows) return;
    if (TopSlice) TopSlice->HoldCommon();
    Common = std::move(common);
    CommonOver = over;
    CommonCreditOnAll = credit;
}

TTotTCR::TPosition TTotTCR::PositionWithout(TPositionsFrom& From, const TLeftOut& LeftOut) const {
    const TTopSliceRelief* topSlice = From.TopSlice ? &*From.TopSlice : nullptr;
    From.MakeFast();
    if (From.Fast) {
        const unsigned long before = rtl::TFastExact::Overflows();
        const rtl::TFastExact* creditOnAll = From.FastCreditOnAll ? &*From.FastCreditOnAll : nullptr;
        TPositionWorkOf<rtl::TFastExact> work(*From.Fast);
        const TPositionOf<rtl::TFastExact> p =
            PositionWithout(*From.Fast, work, topSlice, creditOnAll, LeftOut.Of<rtl::TFastExact>(), true);
        if (rtl::TFastExact::Overflows() == before) return {p.Tax, p.ChildrensTaxCredit, p.HigherRateIncome};
    }
    TPositionWorkOf<rtl::TExact> work(From.Base);
    return PositionWithout(From.Base, work, topSlice, &From.CreditOnAll, LeftOut.Of<rtl::TExact>(), true);
}

// The chain of a what-if engine leaving LeftOut out, step by step: income
// sorting (TSORTINC), the deductions and the age test (TTOTINC), the
// allowances (TPersonal, TALLOWS), the set-off (TSETOFFDEDS), the bands
// (TTAXBANDS) and the reductions before the relief (TTOTTAX, TRRALLOWS with
// TMarried and TCTC, TNOTTAX, TTopopt), every figure exact.
template <class N>
TTotTCR::TPositionOf<N> TTotTCR::PositionWithout(const TPositionBaseOf<N>& B, TPositionWorkOf<N>& W,
                                                 const TTopSliceRelief* TopSlice, const N* CreditOnAll,
                                                 const TLeftOutOf<N>& L, bool Credit) const {
    const TBrenmor& E = Engine;
    // Income by kind and in total, and the deductions.
    const N nonSavings = Without(B.NonSavings, L.NonSavings);
    const N savings = Without(B.Savings, L.Savings);
    const N dividends = Without(B.Dividends, L.Dividends);
    const N income = nonSavings + savings + dividends + B.IncomeNoSourceMoves;
    const N deductions = Without(B.Deductions, L.Deductions);
    // The allowances, tapered on the income for the age test: an allowance
    // for age no larger than the basic one has nothing to lose, and only
    // then and for a married couple's allowance that follows the income is
    // the income for the test wanted.
    const bool tapered = B.AllowanceForAge > B.C13;
    const N ageIncome = tapered || B.MCAFollowsIncome
                            ? PositivePart(income + B.AgeIncomeAdditions -
                                           (deductions + B.ReliefAtSource + B.GiftAidGross))
                            : N();
    const N personalAllowance = tapered ? PersonalAllowanceOf(B.AllowanceForAge, ageIncome, B.C13, B.C22) : B.C13;
    const N deductionsAndAllowances =
        deductions + (tapered ? TotalAllowancesOf(B.BasicAllowance, B.NonResident ? N() : personalAllowance - B.C13,
                                                  B.BlindAllowance, B.BlindSurplus)
                              : B.UntaperedAllowances);
    // The set-off and the bands.
    TSetOffInputOf<N> in;
    in.NonSavings = nonSavings;
    in.LumpSumsAndGains = B.LumpSums;
    in.Savings = savings;
    in.Dividends = dividends;
    in.NonRepayableTax = B.NonRepayableTax;
    in.GainsTaxTreatedAsPaid = B.GainsAsPaid;
    in.Deductions = deductionsAndAllowances;
    in.StartingRateBand = B.Bands.StartingRateBand;
    const TSetOffOf<N> s = SetOffDeductions(in);
    TBandInputOf<N>& bands = W.Bands;
    bands.NonSavings = s.TaxableNonSavingsIncome + s.TaxableNonRepayableTaxIncome;
    bands.Savings = s.TaxableSavingsIncome;
    bands.Dividends = s.TaxableDividendIncome;
    bands.LumpSums = s.TaxableLumpSumsAndGains;
    bands.GainsTreatedAsPaid = s.TaxableGainsTaxTreatedAsPaid;
    const TBandSharesOf<N> spread = SpreadKinds(bands);
    TPositionOf<N> p;
    // Without a qualifying child there is no credit, and the higher-band
    // income (a fraction as often as not) need not become a double.
    const bool creditFollows = !B.NonResident && B.ChildrensTaxCredit.QualifyingChild;
    if (Credit || creditFollows)
        p.HigherRateIncome = spread.NonSavings.InHigherBand + spread.Savings.InHigherBand +
                             spread.Dividends.InHigherBand + spread.LumpSums.InHigherBand +
                             spread.TaxedGains.InHigherBand;
    // The allowances and reliefs at the restricted rate; the married
    // couple's allowance and the children's tax credit by their own steps.
    const N mcaWithSurplus = B.MCAFollowsIncome
                                 ? N(E.TRRALLOWS.MCAWithSurplusFor(E.TMarried.MarriedCouplesAllowanceFor(
                                       ageIncome.ToDouble(), (B.AllowanceForAge - personalAllowance).ToDouble())))
                                 : B.MCAWithSurplus;
    p.ChildrensTaxCredit =
        creditFollows ? N(CreditPayableOf(B.ChildrensTaxCredit, p.HigherRateIncome.ToDouble())) : N();
    const N restrictedRate =
        B.MCAFollowsIncome || creditFollows
            ? (mcaWithSurplus + p.ChildrensTaxCredit + B.CTCSurplus + B.MaintenanceRelief) * B.F18
            : B.FixedRestrictedRate;
    // Notional tax and the other non-repayable credits.
    TNonRepayableInputOf<N>& n = W.NonRepayable;
    n.ForeignAndEstateDividends = Without(B.ForeignDividends, L.Dividends) + B.EstateDividends;
    n.DeductionsLeftAfterSavings = s.DeductionsLeftAfterSavings;
    n.TaxableNonRepayableIncome = s.TaxableNonRepayableTaxIncome;
    n.TaxableSavingsIncome = s.TaxableSavingsIncome;
    const N nonRepayable = NonRepayableCredits(n, CreditOnAll).NonRepayableCredits;
    // Top slicing relief, as its rule gives it.
    const N topSlicing = B.TopSlicing ? TopSlicingOf(*TopSlice, income - B.LumpSumsNotTopSliced,
                                                     deductionsAndAllowances - B.GiftsOfInvestments)
                                      : N();
    const N gainsAsPaidTax =
        s.TaxableGainsTaxTreatedAsPaid == N() ? N() : s.TaxableGainsTaxTreatedAsPaid * B.C9;
    const N reductions = B.VCTAndEISReduction + restrictedRate + nonRepayable + topSlicing + gainsAsPaidTax;
    p.Tax = PositivePart(TotalTaxByBandsOf(spread, bands) - reductions);
    return p;
}

double TTotTCR::ReliefOnGains() const {
    TTotal total;
    for (const auto& i : Doc().Income.Foreign.ForeignTaxCreditCGList) total += i->AmountTaxCreditRelief;
    return total;
}

}  // namespace engine
