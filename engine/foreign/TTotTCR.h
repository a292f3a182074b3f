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
// credits, top slicing relief, notional tax on gains), at least 0. The
// position without the sources taken so far is worked out by the whole chain
// in a what-if engine: a second driver on the same rates, bound to the same
// returns, with the same carry-back switch, that carries the set of sources
// left out. There income sorting drops each left-out source's income from
// its kind and its relevant deductions leave the deductions; allowances and
// their taper, the married couple's allowance, the children's tax credit,
// the bands and top slicing follow. Between one source and the next the
// what-if engine resets only what the sources left out can move
// (TBrenmor::ResetPosition), so the relief costs the same per source however
// long the lists are. The engine that asks is neither re-bound nor reset, and
// a what-if engine never works out credit relief itself.
//
// The what-if engine is kept. After a Reset of the engine that asks it is
// bound and reset whole for the next computation; after only a position
// reset (the carry-back's second computation, whose switch moved) it takes
// the first source afresh and resets only its position and deductions, as
// the carry-back does between its two computations: the sums of the pages
// it keeps depend neither on the sources left out nor on the switch.
//
// The total is cached until the next Reset, its flag set before computing:
// a request made while it is computed gets the total held from the previous
// computation. Amounts in pounds.
#pragma once

#include <memory>

#include "engine/driver/TaxBase.h"
#include "model/ForeignItemList.h"

namespace engine {

class TTotTCR : public TStep {
public:
    using TStep::TStep;

    // The sources of the last computation of the total, highest foreign tax
    // ratio first (equal ratios in the order collected), each with what the
    // computation recorded for it (TaxWith, TaxWithout, Relief). Emptied by
    // Reset: items read from it are valid until then. A position reset keeps
    // them for the next computation, which records its own figures on them:
    // what a source brings is read from the foreign section alone, which no
    // position moves.
    mutable TForeignItemList Items;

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
    // order again. Each engine records its own figures on its own copies.
    // nullptr ends the sharing.
    void ShareSourcesOf(const TTotTCR* Source);

    // Per source.
    double ItemIncome(const TForeignItem& Item) const;       // its amount chargeable
    double ItemForeignTax(const TForeignItem& Item) const;
    bool ItemClaimsRelief(const TForeignItem& Item) const;
    double ItemDeductions(const TForeignItem& Item) const;   // its relevant deductions
    double ItemRelief(const TForeignItem& Item) const;       // TBANDS.ReliefForItem

    // The position this engine computes (the whole return, or in a what-if
    // engine the return without the sources left out).
    double PositionReductions() const;
    double PositionTax() const;   // max(TTOTTAX.TaxOnTaxableIncome - PositionReductions, 0)

    // Makes this engine a what-if engine that leaves the source out too,
    // from its next Reset on. The set survives every Reset.
    void LeaveOut(const TForeignItem& Item);
    bool LeavesOutSources() const { return FWhatIf; }
    // What the sources left out take from the kinds of income and from the
    // deductions (0 in an engine that leaves nothing out).
    double LeftOutNonSavings() const { return FLeftOutNonSavings; }
    double LeftOutSavings() const { return FLeftOutSavings; }
    double LeftOutDividends() const { return FLeftOutDividends; }
    double LeftOutDeductions() const { return FLeftOutDeductions; }
    // Amount less what is left out of it, at least 0; Amount itself when
    // nothing is left out of it.
    static double Without(double Amount, double LeftOut) {
        return LeftOut != 0 ? (Amount - LeftOut > 0 ? Amount - LeftOut : 0.0) : Amount;
    }

    // The children's tax credit and the income in the higher band of the
    // position after the last source of the last computation (TTCRCTC reads
    // them).
    mutable double WorkingChildrensTaxCredit = 0;
    mutable double WorkingHigherRateIncome = 0;

    void Reset() override;
    void ResetPosition() override;

    ~TTotTCR() override;

private:
    mutable TMemo<double> FTotal;
    mutable bool FCollected = false;   // Items holds the sources of the return
    const TTotTCR* FSourcesOf = nullptr;
    bool FWhatIf = false;
    // The what-if engine of the last computation, and whether its sums of
    // the pages still hold for this engine's pair (false from every Reset).
    mutable std::unique_ptr<TBrenmor> FWhatIfEngine;
    mutable bool FWhatIfSumsHold = false;
    double FLeftOutNonSavings = 0, FLeftOutSavings = 0, FLeftOutDividends = 0, FLeftOutDeductions = 0;

    double ComputeTotal() const;
    // The kept what-if engine, made ready to leave out Item first.
    TBrenmor& WhatIfFor(const TForeignItem& Item) const;
    void LeaveOutNothing();
};

}  // namespace engine
