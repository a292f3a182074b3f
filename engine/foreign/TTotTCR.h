// Foreign tax credit relief: foreign tax paid on foreign income is credited
// against the UK tax on that income, source by source, for the sources whose
// owner claims it. The sources are taken highest rate of foreign tax first;
// each claiming source with foreign tax gets the lesser of its foreign tax and
// the UK tax it bears (the tax of the current position less the tax of that
// position without it, at least 0), and then leaves the position. A source
// that does not claim stays in the income and gets nothing.
//
// "The tax of a position" is the tax by bands less the reductions that come
// before the relief (VCT and EIS, restricted-rate allowances, non-repayable
// credits, top slicing relief, notional tax on gains), at least 0, every
// figure of it worked exactly. Without
// the sources taken so far, income sorting drops each one's income from its
// kind and its relevant deductions leave the deductions; allowances and
// their taper, the married couple's allowance, the children's tax credit,
// the bands, the notional tax and top slicing follow.
//
// A what-if engine works such a position out through the whole chain: a
// second driver on the same rates, bound to the same returns, with the same
// carry-back switch, that carries the set of sources left out (LeaveOut).
// The relief itself takes a shorter way to the same figures: what no source
// moves (the pages' sums, the bands, the allowances as entered, the life
// gains...) is read once per computation from the engine that asks, and for
// each source only what follows from the income and deductions left is
// worked out, with the chain's own rules (the set-off, the bands, the
// allowance tapers, the credits, top slicing) on exact figures, so each
// figure is exactly the what-if engine's. The engine that asks is
// neither re-bound nor reset, and a what-if engine never works out credit
// relief itself.
//
// The total is cached until the next Reset, its flag set before computing:
// a request made while it is computed gets the total held from the previous
// computation. Amounts in pounds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/allowances/TCTC.h"
#include "engine/driver/TaxBase.h"
#include "engine/foreign/TTAXINC.h"
#include "engine/income/TTAXBANDS.h"
#include "engine/liability/TNOTTAX.h"
#include "engine/liability/TTopopt.h"
#include "model/ForeignItemList.h"
#include "rtl/CommonExact.h"

namespace engine {

class TTotTCR : public TStep {
public:
    using TStep::TStep;

    // The sources of the last computation of the total, highest foreign tax
    // ratio first (equal ratios in the order collected), each with the
    // positions the computation recorded for it (ItemTaxWith and
    // ItemTaxWithout give their taxes). Emptied by Reset: items read from
    // it are valid until then. A position reset keeps them for the next
    // computation, which records its own figures on them: what a source
    // brings is read from the foreign section alone, which no position
    // moves.
    mutable TForeignItemList Items;
    // The tax of the position an item of Items was worked out from, and of
    // that position without it, as the last computation recorded them (0
    // before one). When no source was taken, each item's is the whole
    // return's, worked out when first read (and again after a position
    // reset).
    rtl::TExact ItemTaxWith(const TForeignItem& Item) const { return TaxAt(Item.PositionWith); }
    rtl::TExact ItemTaxWithout(const TForeignItem& Item) const { return TaxAt(Item.PositionWithout); }
    // What the item adds to that tax, at least 0; the relief it got: that,
    // at most its foreign tax claimed (0 for an item that did not leave).
    rtl::TExact ItemTaxOn(const TForeignItem& Item) const {
        return PositivePart(ItemTaxWith(Item) - ItemTaxWithout(Item));
    }
    rtl::TExact ItemExactRelief(const TForeignItem& Item) const {
        return ReliefOf(ItemTaxWith(Item), ItemTaxWithout(Item), Item);
    }

    // The reliefs added, exact, and as the double nearest it.
    rtl::TExact ExactTotalTaxCreditRelief() const;
    double TotalTaxCreditRelief() const;
    // The relief entered on foreign capital gains (not computed here).
    double ReliefOnGains() const;

    // Fills Items from the foreign section: savings, dividends, trust income,
    // property lettings, property premiums, pensions, social security
    // benefits, foreign tax on income entered elsewhere, other trust income,
    // remittance-basis dividends, each list in its order; an item without a
    // country (a property without a name) is no source.
    void CollectForeignItems() const;
    void ClearItems() const;
    // Until the next reset, the sources are collected as copies of Source's
    // (in its order) when Source is bound to the same return and has
    // collected them since its last reset: what a source brings is read
    // from the foreign section alone, so a second engine that computes the
    // same pair (the carry-back) need not read the lists and put them in
    // order again. Each engine records its own figures on its own copies:
    // when Source has computed the total on them from the same position of
    // the whole return and the same figures that no source moves, bit for
    // bit, the sources bear the same tax in both, and Source's figures are
    // taken over rather than worked out again. nullptr ends the sharing.
    void ShareSourcesOf(const TTotTCR* Source);
    // How many computations of the total took Source's figures so far.
    unsigned FiguresTaken() const { return FFiguresTaken; }

    // Per source.
    double ItemIncome(const TForeignItem& Item) const;       // its amount chargeable
    double ItemForeignTax(const TForeignItem& Item) const;
    bool ItemClaimsRelief(const TForeignItem& Item) const;
    double ItemDeductions(const TForeignItem& Item) const;   // its relevant deductions
    double ItemRelief(const TForeignItem& Item) const;       // TBANDS.ReliefForItem

    // The position this engine computes (the whole return, or in a what-if
    // engine the return without the sources left out).
    double PositionReductions() const;
    // The tax by bands less the reductions before the relief, at least 0,
    // worked exactly along the chain's rules (as for every source left out).
    double PositionTax() const;
    rtl::TExact ExactPositionTax() const;

    // Makes this engine a what-if engine that leaves the source out too,
    // from its next Reset (or position reset) on. The set survives every
    // Reset.
    void LeaveOut(const TForeignItem& Item);
    bool LeavesOutSources() const { return FWhatIf; }
    // What the sources left out take from the kinds of income and from the
    // deductions (0 in an engine that leaves nothing out).
    double LeftOutNonSavings() const { return rtl::PoundsOf(FLeftOut.NonSavings); }
    double LeftOutSavings() const { return rtl::PoundsOf(FLeftOut.Savings); }
    double LeftOutDividends() const { return rtl::PoundsOf(FLeftOut.Dividends); }
    double LeftOutDeductions() const { return rtl::PoundsOf(FLeftOut.Deductions); }
    // Amount less what is left out of it, at least 0; Amount itself when
    // nothing is left out of it. Whole pence, or exact figures.
    static double Without(double Amount, double LeftOut) {
        if (LeftOut == 0) return Amount;
        return std::max(rtl::AddPence({Amount, -LeftOut}), 0.0);
    }
    template <class N>
        requires(!std::is_same_v<N, double>)
    static N Without(const N& Amount, const N& LeftOut) {
        if (LeftOut.Sign() == 0) return Amount;
        return PositivePart(Amount - LeftOut);
    }

    // The children's tax credit and the income in the higher band of the
    // position after the last source of the last computation (TTCRCTC reads
    // them).
    mutable double WorkingChildrensTaxCredit = 0;
    mutable double WorkingHigherRateIncome = 0;

    void Reset() override;
    void ResetPosition() override;

private:
    // What the sources left out take from the kinds of income and from the
    // deductions, summed source by source in whole pence.
    template <class N>
    struct TLeftOutOf {
        N NonSavings = 0, Savings = 0, Dividends = 0, Deductions = 0;
    };
    struct TLeftOut : TLeftOutOf<rtl::TPence> {
        void Add(const TBrenmor& E, const TForeignItem& Item);
        // The same as exact figures.
        template <class N>
        TLeftOutOf<N> Of() const {
            return {N::Pence(NonSavings), N::Pence(Savings), N::Pence(Dividends), N::Pence(Deductions)};
        }
    };
    // What a position without sources is worked out from: the figures of
    // the return that no source moves, read from this engine once per
    // computation while it holds every source, exact.
    template <class N>
    struct TPositionBaseOf {
        // Income by kind, the deductions and what the age test adds and
        // takes off.
        N NonSavings = 0, LumpSums = 0, Savings = 0, Dividends = 0, NonRepayableTax = 0, GainsAsPaid = 0;
        N Deductions = 0, AgeIncomeAdditions = 0, ReliefAtSource = 0, GiftAidGross = 0;
        // The allowances given as deductions.
        bool NonResident = false;   // without allowances
        N AllowanceForAge = 0, C13 = 0, C22 = 0, BasicAllowance = 0, BlindAllowance = 0, BlindSurplus = 0;
        TBandInputOf<N> Bands;      // the bands and rates; the amounts are the position's
        // The reductions: VCT and EIS, the restricted-rate amounts, notional
        // tax, top slicing.
        N VCTAndEISReduction = 0, F18 = 0, C9 = 0;
        bool MCAFollowsIncome = false;   // worked out by TMarried for each position
        N MCAWithSurplus = 0, CTCSurplus = 0, MaintenanceRelief = 0;
        TChildrensTaxCreditClaim ChildrensTaxCredit;
        // What no source moves, worked once: the income other than the
        // three kinds a source brings, the allowances when none is tapered,
        // and the reductions at the restricted rate when neither the married
        // couple's allowance nor the children's tax credit follows the income.
        N IncomeNoSourceMoves = 0, UntaperedAllowances = 0, FixedRestrictedRate = 0;
        TNonRepayableInputOf<N> NonRepayable;
        N ForeignDividends = 0, EstateDividends = 0;
        bool TopSlicing = false;    // life gains to top-slice
        TTopSliceInput TopSlice;
        N LumpSumsNotTopSliced = 0, GiftsOfInvestments = 0;
        // Every member, for comparing member by member.
        static constexpr auto Members();
    };
    using TPositionBase = TPositionBaseOf<rtl::TExact>;
    // The tax of a position, and the children's tax credit and the income
    // in the higher band the position leaves (TTCRCTC reads them).
    template <class N>
    struct TPositionOf {
        N Tax, ChildrensTaxCredit, HigherRateIncome;
    };
    using TPosition = TPositionOf<rtl::TExact>;
    // What a position writes its own figures over: the inputs of the bands
    // and of the non-repayable credits, copied from a base once for all the
    // positions worked out from it.
    template <class N>
    struct TPositionWorkOf {
        TBandInputOf<N> Bands;
        TNonRepayableInputOf<N> NonRepayable;
        explicit TPositionWorkOf(const TPositionBaseOf<N>& B) : Bands(B.Bands), NonRepayable(B.NonRepayable) {}
    };
    // What the positions of one computation are worked out from: the base
    // and the forms it is worked in (TTotTCR.cpp).
    struct TPositionsFrom;
    // A source that leaves the position in the computation of the total,
    // and what the sources taken until then (it too) take.
    struct TLeaving {
        const TForeignItem* Item = nullptr;
        TLeftOut LeftOut;
    };

    // What the last computation of the total started from, for a second
    // engine on copies of the sources (ShareSourcesOf).
    struct TComputed {
        bool Complete = false;   // a computation ended on Items since the last reset
        rtl::TExact StartTax;    // the tax of the whole return's position
        bool Taken = false;      // a source left the position, from Base
        TPositionBase Base;
    };

    mutable TMemo<rtl::TExact> FTotal;
    mutable bool FCollected = false;   // Items holds the sources of the return
    mutable bool FCopied = false;      // ... copied from FSourcesOf's
    // Counts the collections of Items; the one copied from FSourcesOf.
    mutable unsigned FCollection = 0, FCopiedCollection = 0;
    const TTotTCR* FSourcesOf = nullptr;
    mutable TComputed FComputed;
    bool FWhatIf = false;
    mutable unsigned FFiguresTaken = 0;
    TLeftOut FLeftOut;   // of a what-if engine
    mutable std::vector<TLeaving> FLeaving;   // kept to be filled again
    mutable unsigned FLeavingOf = 0;          // the collection FLeaving was filled for
    // The tax of every position of the last computation, the whole
    // return's first, then each without the sources taken until then: over
    // the common denominator Over, or (Over 0) exactly. A figure becomes
    // exact, and a double, only where it is read; the buffers are kept.
    struct TPositionTaxes {
        long long Over = 0;
        std::vector<rtl::TCommonExact> Common;
        std::vector<rtl::TExact> Exact;
        void Clear() {
            Over = 0;
            Common.clear();
            Exact.clear();
        }
        rtl::TExact At(int Position) const;
    };
    mutable TPositionTaxes FTaxes;
    // The last computation took no source: the whole return's tax, the one
    // position, is worked out into FTaxes when read.
    mutable bool FStartWhenRead = false;
    rtl::TExact TaxAt(int Position) const;

    rtl::TExact ComputeTotal() const;
    TPositionBase PositionBase() const;
    // The position without what LeftOut takes, worked out from From: in the
    // 64-bit form, or exactly when a figure does not fit it.
    TPosition PositionWithout(TPositionsFrom& From, const TLeftOut& LeftOut) const;
    template <class N>
    TPositionOf<N> PositionWithout(const TPositionBaseOf<N>& Base, TPositionWorkOf<N>& Work,
                                   const TTopSliceRelief* TopSlice, const N* CreditOnAll,
                                   const TLeftOutOf<N>& LeftOut, bool Credit) const;
    // (Credit: the income in the higher band is wanted though no children's
    // tax credit follows it, for the last position.)
    // Every figure of A equals B's.
    static bool SameFigures(const TPositionBase& A, const TPositionBase& B);
    // Takes the figures Source recorded on the sources it computed from the
    // same start and base as this engine's, which the total's computation
    // would work out again; false, changing nothing, when they may differ.
    bool TakeFiguresOf(const TTotTCR& Source, const rtl::TExact& StartTax, const TPositionBase& Base,
                       rtl::TExact& Total) const;
    // The relief of a source that leaves a position of tax With for one of
    // tax Without: the tax it bears, at most its foreign tax claimed.
    template <class N>
    static N ReliefOf(const N& With, const N& Without, const TForeignItem& Item) {
        return Min(PositivePart(With - Without), N(TTAXINC::ItemForeignTaxClaimed(Item)));
    }
};

}  // namespace engine
