#include "engine/foreign/TTotTCR.h"

#include <memory>
#include <string>

#include "engine/driver/Brenmor.h"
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

}  // namespace

TTotTCR::~TTotTCR() = default;

void TTotTCR::Reset() {
    FTotal.Reset();
    ClearItems();
    FSourcesOf = nullptr;
    FWhatIfSumsHold = false;
}

void TTotTCR::ShareSourcesOf(const TTotTCR* Source) { FSourcesOf = Source == this ? nullptr : Source; }

void TTotTCR::ResetPosition() { FTotal.Reset(); }

void TTotTCR::ClearItems() const {
    FCollected = false;
    Items.Clear();
}

void TTotTCR::CollectForeignItems() const {
    ClearItems();
    if (FSourcesOf && FSourcesOf->Document == Document && FSourcesOf->FCollected) {
        for (const auto& i : FSourcesOf->Items)
            Source(Items, i->Country, i->Kind, i->Income, i->ForeignTax, i->ForeignTaxRatio, i->ClaimsRelief,
                   i->Deductions);
        Items.AddNewSorted();   // in order already
        FCollected = true;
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
    // Every named property twice: as a letting, then (after all the
    // lettings) as a premium; the part that does not apply carries nothing.
    for (const auto& p : f.ForeignPropertyList)
        if (!p->PropertyName.empty())
            Source(Items, p->Country, kOther, fp.AmountChargeable(*p), fp.LettingForeignTax(*p),
                   fp.LettingForeignTaxRatio(*p), foreign::ClaimsRelief(p->ClaimingRelief),
                   p->RelevantDeductions);
    for (const auto& p : f.ForeignPropertyList)
        if (!p->PropertyName.empty()) {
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
    const double tax = Engine.TTOTTAX.TaxOnTaxableIncome() - PositionReductions();
    return tax > 0 ? tax : 0.0;
}

void TTotTCR::LeaveOutNothing() {
    FLeftOutNonSavings = FLeftOutSavings = FLeftOutDividends = FLeftOutDeductions = 0;
}

void TTotTCR::LeaveOut(const TForeignItem& Item) {
    const engine::TTAXINC& t = Engine.TTAXINC;
    FWhatIf = true;
    FLeftOutNonSavings += t.ItemNonSavingsIncome(Item);
    FLeftOutSavings += t.ItemSavingsIncome(Item);
    FLeftOutDividends += t.ItemDividendIncome(Item);
    FLeftOutDeductions += t.ItemDeductionsClaimed(Item);
}

double TTotTCR::TotalTaxCreditRelief() const {
    // Inside a what-if engine the position is wanted before any relief.
    if (FWhatIf) return 0;
    return FTotal.GetFlagFirst([this] { return ComputeTotal(); });
}

double TTotTCR::ComputeTotal() const {
    if (!FCollected) CollectForeignItems();
    // The position the next source is worked out from: the whole return in
    // this engine, then the return without the sources taken so far.
    const TBrenmor* position = &Engine;
    TBrenmor* whatIf = nullptr;
    double current = PositionTax();
    double total = 0;
    for (const auto& item : Items) {
        item->TaxWith = current;
        item->TaxWithout = current;
        item->Relief = 0;
        if (!Engine.TTAXINC.ItemClaimsWithForeignTax(*item)) continue;
        // Only the position moves from one source to the next: the sums
        // over the lists are kept, so each source costs the same however
        // many there are.
        if (!whatIf) {
            whatIf = &WhatIfFor(*item);
            position = whatIf;
        } else {
            whatIf->TTotTCR.LeaveOut(*item);
            whatIf->ResetPosition();
        }
        item->TaxWithout = whatIf->TTotTCR.PositionTax();
        item->Relief = ItemRelief(*item);
        total += item->Relief;
        current = item->TaxWithout;
    }
    WorkingChildrensTaxCredit = position->TRRALLOWS.ChildrensTaxCredit();
    WorkingHigherRateIncome = position->TCTC.HigherRateIncome();
    return total;
}

TBrenmor& TTotTCR::WhatIfFor(const TForeignItem& Item) const {
    TBrenmor* w = FWhatIfEngine.get();
    if (w && FWhatIfSumsHold && w->Document == Document && w->SpouseDocument == SpouseDocument) {
        // Only this engine's position moved since the sums were worked out.
        w->TTotTCR.LeaveOutNothing();
        w->TTotTCR.LeaveOut(Item);
        w->TTST.CarryBackSwitch = Engine.TTST.CarryBackSwitch;
        w->ResetPosition();
        w->TTOTINC.Reset();
        return *w;
    }
    if (!w) {
        FWhatIfEngine = std::make_unique<TBrenmor>(Engine.TVaria);
        w = FWhatIfEngine.get();
    } else {
        w->TVaria.Assign(Engine.TVaria);
    }
    w->Bind(Document, SpouseDocument);
    w->TTST.CarryBackSwitch = Engine.TTST.CarryBackSwitch;
    w->TTotTCR.LeaveOutNothing();
    w->TTotTCR.LeaveOut(Item);
    w->Reset();
    FWhatIfSumsHold = true;
    return *w;
}

double TTotTCR::ReliefOnGains() const {
    double total = 0;
    for (const auto& i : Doc().Income.Foreign.ForeignTaxCreditCGList) total += i->AmountTaxCreditRelief;
    return total;
}

}  // namespace engine
