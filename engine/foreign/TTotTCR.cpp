#include "engine/foreign/TTotTCR.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/driver/Brenmor.h"
#include "engine/driver/FigureVector.h"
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
    item.TaxWith = item.TaxWithout = item.Relief = 0;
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
template <class N>
constexpr auto MembersOf(TTag<TTopSliceInputOf<N>>) {
    using T = TTopSliceInputOf<N>;
    return EveryMember<&T::IncomeExcludingLumpSums, &T::DeductionsExcludingGifts, &T::TotalGains, &T::TotalSlices,
                       &T::BasicRateLimit, &T::BasicRate, &T::HigherRate>();
}

// A structure that lists its own members.
template <class S>
    requires requires { S::Members(); }
constexpr auto MembersOf(TTag<S>) {
    return S::Members();
}

// The figures of From in a structure of another figure type, member by
// member (a plain figure of From in every place of a vector).
template <class To, class From>
To Widened(const From& F) {
    if constexpr (std::is_assignable_v<To&, const From&>) {
        return F;
    } else {
        To t;
        constexpr auto to = MembersOf(TTag<To>{});
        constexpr auto from = MembersOf(TTag<From>{});
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((t.*std::get<I>(to) = Widened<std::remove_cvref_t<decltype(t.*std::get<I>(to))>>(F.*std::get<I>(from))),
             ...);
        }(std::make_index_sequence<std::tuple_size_v<decltype(to)>>{});
        return t;
    }
}

template <class T>
bool SameBits(const T& A, const T& B);

template <class S, class... M>
bool SameMembers(const S& A, const S& B, const std::tuple<M S::*...>& Members) {
    return std::apply([&](auto... m) { return (SameBits(A.*m, B.*m) && ...); }, Members);
}

// Bit for bit: 0 and -0 differ, a NaN equals itself.
template <class T>
bool SameBits(const T& A, const T& B) {
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
    else if constexpr (std::is_same_v<T, bool>)
        return A == B;
    else
        return SameMembers(A, B, MembersOf(TTag<T>{}));
}

}  // namespace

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
}

void TTotTCR::ClearItems() const {
    FCollected = FCopied = false;
    FComputed.Complete = false;
    Items.Clear();
}

void TTotTCR::CollectForeignItems() const {
    ClearItems();
    ++FCollection;
    if (FSourcesOf && FSourcesOf->Document == Document && FSourcesOf->FCollected) {
        // In order already; the figures are this engine's to record.
        Items.CopyOf(FSourcesOf->Items);
        for (const auto& i : Items) i->TaxWith = i->TaxWithout = i->Relief = 0;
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
    return t.VCTAndEISReduction() + t.RestrictedRateReduction() + t.NonRepayableCreditsReduction() +
           t.TopSlicingRelief() + t.GainsNotionalTaxReduction();
}

double TTotTCR::PositionTax() const {
    const double tax = Engine.TTAXBANDS.UnroundedTaxByBands() - PositionReductions();
    return tax > 0 ? tax : 0.0;
}

void TTotTCR::TLeftOut::Add(const TBrenmor& E, const TForeignItem& Item) {
    const engine::TTAXINC& t = E.TTAXINC;
    NonSavings += t.ItemNonSavingsIncome(Item);
    Savings += t.ItemSavingsIncome(Item);
    Dividends += t.ItemDividendIncome(Item);
    Deductions += t.ItemDeductionsClaimed(Item);
}

void TTotTCR::LeaveOut(const TForeignItem& Item) {
    FWhatIf = true;
    FLeftOut.Add(Engine, Item);
}

double TTotTCR::TotalTaxCreditRelief() const {
    // Inside a what-if engine the position is wanted before any relief.
    if (FWhatIf) return 0;
    return FTotal.GetFlagFirst([this] { return ComputeTotal(); });
}

double TTotTCR::ComputeTotal() const {
    if (!FCollected) CollectForeignItems();
    FComputed.Complete = false;
    double current = PositionTax();
    const double start = current;
    double total = 0;
    TPositionBase base;
    bool haveBase = false;
    if (FCopied && FSourcesOf && TakeFiguresOf(*FSourcesOf, start, base, haveBase, total)) return total;
    // The sources that leave, each with what the sources taken until then
    // take: a source's position does not depend on the ones before it, so
    // the positions are worked out several at a time before they are
    // recorded.
    FLeaving.clear();
    TLeftOut leftOut;
    for (const auto& item : Items) {
        if (!Engine.TTAXINC.ItemClaimsWithForeignTax(*item)) continue;
        leftOut.Add(Engine, *item);
        FLeaving.push_back({item, leftOut, {}});
    }
    const bool taken = !FLeaving.empty();
    // What no source moves is read once, when a source leaves.
    if (taken) {
        if (!haveBase) base = PositionBase();
        WorkOutPositions(base);
    }
    // The credit and the higher-band income of the position after the last
    // source taken (of the whole return when none is).
    double childrensTaxCredit = 0, higherRateIncome = 0;
    auto leaving = FLeaving.begin();
    for (const auto& item : Items) {
        item->TaxWith = current;
        item->TaxWithout = current;
        item->Relief = 0;
        if (leaving == FLeaving.end() || leaving->Item != item) continue;
        const TPosition& without = (leaving++)->Without;
        item->TaxWithout = without.Tax;
        item->Relief = ItemRelief(*item);
        total += item->Relief;
        current = item->TaxWithout;
        childrensTaxCredit = without.ChildrensTaxCredit;
        higherRateIncome = without.HigherRateIncome;
    }
    if (!taken) {
        childrensTaxCredit = Engine.TRRALLOWS.ChildrensTaxCredit();
        higherRateIncome = Engine.TCTC.HigherRateIncome();
    }
    WorkingChildrensTaxCredit = childrensTaxCredit;
    WorkingHigherRateIncome = higherRateIncome;
    FComputed.StartTax = start;
    FComputed.Taken = taken;
    if (taken) FComputed.Base = base;
    FComputed.Complete = true;
    return total;
}

bool TTotTCR::TakeFiguresOf(const TTotTCR& Source, double StartTax, TPositionBase& Base, bool& HaveBase,
                            double& Total) const {
    const TComputed& c = Source.FComputed;
    // Source's figures are of its own items: the same sources in the same
    // order as these copies, if it computed on them.
    if (!c.Complete || !c.Taken || Source.FCollection != FCopiedCollection ||
        Source.Items.Count() != Items.Count() ||
        std::bit_cast<std::uint64_t>(c.StartTax) != std::bit_cast<std::uint64_t>(StartTax))
        return false;
    // Every position without sources follows from the base alone, but for
    // a married couple's allowance that follows the income, which the
    // married couple's allowance step works out from the return.
    Base = PositionBase();
    HaveBase = true;
    if (Base.MCAFollowsIncome || !SameFigures(Base, c.Base)) return false;
    auto from = Source.Items.begin();
    for (const auto& to : Items) {
        to->TaxWith = (*from)->TaxWith;
        to->TaxWithout = (*from)->TaxWithout;
        to->Relief = (*from)->Relief;
        ++from;
    }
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
                       &P::NonRepayable, &P::ForeignDividends, &P::EstateDividends, &P::TopSlicing, &P::TopSlice,
                       &P::LumpSumsNotTopSliced, &P::GiftsOfInvestments>();
}

bool TTotTCR::SameFigures(const TPositionBase& A, const TPositionBase& B) {
    return SameMembers(A, B, MembersOf(TTag<TPositionBase>{}));
}

// Each figure as the chain gives it with every source in, which is where a
// what-if engine's chain starts from too (a source left out only ever
// subtracts).
TTotTCR::TPositionBase TTotTCR::PositionBase() const {
    const TBrenmor& E = Engine;
    const TVaria& v = E.TVaria;
    TPositionBase b;
    b.NonSavings = E.TSORTINC.NonSavingsIncome();
    b.LumpSums = E.TSORTINC.LumpSumsAndGains();
    b.Savings = E.TSORTINC.SavingsIncome();
    b.Dividends = E.TSORTINC.DividendIncome();
    b.NonRepayableTax = E.TSORTINC.NonRepayableTaxIncome();
    b.GainsAsPaid = E.TSORTINC.GainsTaxTreatedAsPaid();
    b.Deductions = E.TTOTINC.TotalDeductions();
    b.AgeIncomeAdditions = E.TTOTINC.AgeIncomeAdditions();
    b.ReliefAtSource = E.TPenCont.ReliefAtSourceContributions();
    b.GiftAidGross = E.TOthouts.GiftAidGross();
    b.NonResident = E.TALLOWS.NonResidentWithoutAllowances();
    b.AllowanceForAge = E.TPersonal.AllowanceForAge();
    b.C13 = v.C13;
    b.C22 = v.C22;
    b.BasicAllowance = E.TALLOWS.BasicPersonalAllowance();
    b.BlindAllowance = E.TALLOWS.BlindPersonsAllowance();
    b.BlindSurplus = E.TALLOWS.BlindPersonsSurplus();
    b.Bands.StartingRateBand = E.TTAXBANDS.StartingRateBand();
    b.Bands.ExtendedBasicRateBand = E.TTAXBANDS.ExtendedBasicRateBand();
    b.Bands.StartingRate = v.C7;
    b.Bands.LowerRate = v.C8;
    b.Bands.BasicRate = v.C9;
    b.Bands.DividendUpperRate = v.C10;
    b.Bands.HigherRate = v.C11;
    b.VCTAndEISReduction = E.TTOTTAX.VCTAndEISReduction();
    b.F18 = v.F18;
    b.C9 = v.C9;
    b.MCAFollowsIncome = E.TRRALLOWS.MCAWithSurplusFollowsIncome();
    b.MCAWithSurplus = b.MCAFollowsIncome ? 0 : E.TRRALLOWS.MCAWithSurplus();
    b.CTCSurplus = E.TRRALLOWS.CTCSurplus();
    b.MaintenanceRelief = E.TRRALLOWS.MaintenanceRelief();
    b.ChildrensTaxCredit = E.TCTC.Claim();
    b.NonRepayable = E.TNOTTAX.Input();
    b.ForeignDividends = E.TNOTTAX.ForeignDividends();
    b.EstateDividends = E.TEstates.DividendRateTaxableAmount();
    b.TopSlicing = E.TTopopt.TotalGains() > 0;
    if (b.TopSlicing) b.TopSlice = E.TTopopt.Input();
    b.LumpSumsNotTopSliced = E.Tlumpsum.TotalTaxableRedundancyPayments() + E.TMORLUMP.RedundancyTaxable() +
                             E.TOtherRentals.ChargeablePremiums();
    b.GiftsOfInvestments = E.TTOTINC.GiftsOfInvestmentsEntered();
    return b;
}

// A group at a time: the places of the last group past the end are worked
// out for the last source again and dropped. Flattened, so that the base is
// made ready once for the whole loop.
template <int Width>
[[gnu::flatten]] void TTotTCR::WorkOutPositionsBy(const TPositionBase& Base) const {
    using V = TFigureVector<Width>;
    const auto all = Widened<TPositionBaseOf<V>>(Base);
    const size_t n = FLeaving.size();
    for (size_t k = 0; k < n; k += Width) {
        TLeftOutOf<V> leftOut;
        for (int i = 0; i < Width; ++i) {
            const TLeftOut& l = FLeaving[std::min(k + i, n - 1)].LeftOut;
            leftOut.NonSavings.Set(i, l.NonSavings);
            leftOut.Savings.Set(i, l.Savings);
            leftOut.Dividends.Set(i, l.Dividends);
            leftOut.Deductions.Set(i, l.Deductions);
        }
        const TPositionOf<V> p = PositionWithout(Base, all, leftOut);
        for (int i = 0; i < Width && k + i < n; ++i)
            FLeaving[k + i].Without = {p.Tax[i], p.ChildrensTaxCredit[i], p.HigherRateIncome[i]};
    }
}

// Four figures an instruction where the processor has AVX; two, which every
// x86-64 processor takes, elsewhere.
[[gnu::target("avx"), gnu::flatten]] void TTotTCR::WorkOutPositionsWithAVX(const TPositionBase& Base) const {
    WorkOutPositionsBy<4>(Base);
}

void TTotTCR::WorkOutPositions(const TPositionBase& Base) const {
    if (FWiderVectors && __builtin_cpu_supports("avx"))
        WorkOutPositionsWithAVX(Base);
    else
        WorkOutPositionsBy<2>(Base);
}

// The chain of a what-if engine leaving LeftOut out, step by step: income
// sorting (TSORTINC), the deductions and the age test (TTOTINC), the
// allowances (TPersonal, TALLOWS), the set-off (TSETOFFDEDS), the bands
// (TTAXBANDS) and the reductions before the relief (TTotTCR.PositionTax:
// TTOTTAX, TRRALLOWS with TMarried and TCTC, TNOTTAX, TTopopt). Sums are
// taken in the chain's order, so every figure is the chain's to the bit; on
// a TFigureVector the same steps give each of its figures the same bits.
template <class N>
TTotTCR::TPositionOf<N> TTotTCR::PositionWithout(const TPositionBase& Base, const TPositionBaseOf<N>& B,
                                                 const TLeftOutOf<N>& L) const {
    const TBrenmor& E = Engine;
    // Income by kind and in total, and the deductions.
    const N nonSavings = Without(Base.NonSavings, L.NonSavings);
    const N savings = Without(Base.Savings, L.Savings);
    const N dividends = Without(Base.Dividends, L.Dividends);
    const N income = nonSavings + B.LumpSums + savings + dividends + B.NonRepayableTax + B.GainsAsPaid;
    const N deductions = Without(Base.Deductions, L.Deductions);
    // The allowances, tapered on the income for the age test.
    const N ageIncome =
        Max((income + B.AgeIncomeAdditions) - ((deductions + B.ReliefAtSource) + B.GiftAidGross), N(0.0));
    const N personalAllowance = PersonalAllowanceOf<N>(B.AllowanceForAge, ageIncome, B.C13, B.C22);
    const N deductionsAndAllowances =
        deductions + TotalAllowancesOf<N>(B.BasicAllowance, B.NonResident ? N(0.0) : personalAllowance - B.C13,
                                          B.BlindAllowance, B.BlindSurplus);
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
    TBandInputOf<N> bands = B.Bands;
    bands.NonSavings = s.TaxableNonSavingsIncome + s.TaxableNonRepayableTaxIncome;
    bands.Savings = s.TaxableSavingsIncome;
    bands.Dividends = s.TaxableDividendIncome;
    bands.LumpSums = s.TaxableLumpSumsAndGains;
    bands.GainsTreatedAsPaid = s.TaxableGainsTaxTreatedAsPaid;
    const TBandSpreadOf<N> spread = SpreadKindsOverBands(bands);
    TPositionOf<N> p;
    p.HigherRateIncome = spread.NonSavings.InHigherBand + spread.Savings.InHigherBand +
                         spread.Dividends.InHigherBand + spread.LumpSums.InHigherBand +
                         spread.TaxedGains.InHigherBand;
    // The allowances and reliefs at the restricted rate; the married
    // couple's allowance and the children's tax credit are worked out one
    // figure at a time.
    const N mcaWithSurplus =
        B.MCAFollowsIncome ? EachFigure(
                                 [&](double Income, double Allowance) {
                                     return E.TRRALLOWS.MCAWithSurplusFor(E.TMarried.MarriedCouplesAllowanceFor(
                                         Income, Base.AllowanceForAge - Allowance));
                                 },
                                 ageIncome, personalAllowance)
                           : B.MCAWithSurplus;
    p.ChildrensTaxCredit =
        B.NonResident ? N(0.0)
                      : EachFigure([&](double Higher) { return CreditPayableOf(Base.ChildrensTaxCredit, Higher); },
                                   p.HigherRateIncome);
    const N restrictedRate = (mcaWithSurplus + p.ChildrensTaxCredit + B.CTCSurplus + B.MaintenanceRelief) * B.F18;
    // Notional tax and the other non-repayable credits.
    TNonRepayableInputOf<N> n = B.NonRepayable;
    n.ForeignAndEstateDividends = Without(Base.ForeignDividends, L.Dividends) + B.EstateDividends;
    n.DeductionsLeftAfterSavings = s.DeductionsLeftAfterSavings;
    n.TaxableNonRepayableIncome = s.TaxableNonRepayableTaxIncome;
    n.TaxableSavingsIncome = s.TaxableSavingsIncome;
    const N nonRepayable = NonRepayableCredits(n).NonRepayableCredits;
    // Top slicing relief.
    N topSlicing = 0.0;
    if (B.TopSlicing) {
        TTopSliceInputOf<N> t = B.TopSlice;
        t.IncomeExcludingLumpSums = income - B.LumpSumsNotTopSliced;
        t.DeductionsExcludingGifts = deductionsAndAllowances - B.GiftsOfInvestments;
        topSlicing = TopSlice(t).Relief;
    }
    const N reductions = B.VCTAndEISReduction + restrictedRate + nonRepayable + topSlicing +
                         s.TaxableGainsTaxTreatedAsPaid * B.C9;
    const N tax = spread.TotalTaxByBands - reductions;
    p.Tax = Select(tax > N(0.0), tax, N(0.0));
    return p;
}

double TTotTCR::ReliefOnGains() const {
    double total = 0;
    for (const auto& i : Doc().Income.Foreign.ForeignTaxCreditCGList) total += i->AmountTaxCreditRelief;
    return total;
}

}  // namespace engine
