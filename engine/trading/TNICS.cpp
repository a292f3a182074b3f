/*
 * Works out Class 4 National Insurance on the profits of the businesses, the partnership pages and
 * Lloyd's. Each source goes through the same stages: the profit that counts, less its adjustments
 * brought forward, held at 0. The sum of the sources is then reduced by the current-year
 * adjustments, cut to the band set by C32 and C33 and charged at C34, and Class4NICDue applies the
 * age exception. The totals over businesses and over partnership pages are kept until Reset; they
 * rest on figures from TSELF and TPARTPROFIT, and the Lloyd's part on TLLOYDS, so a change there
 * shows in a kept total only after Reset.
 */
#include "engine/trading/TNICS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"

namespace engine {

// ------------------------------------------------------------ businesses

bool TNICS::BusinessDeferred(const TBusiness& Business) const { return Business.BusinessNIC.DefermentApplies == 1; }

double TNICS::BusinessAdjustmentsBroughtForward(const TBusiness& Business) const {
    return Business.BusinessNIC.AdjustmentsBroughtForward;
}

double TNICS::BusinessLossesFromOtherBusinesses(const TBusiness& Business) const {
    return Business.BusinessNIC.CYLossesFromOtherBusinesses;
}

double TNICS::BusinessOtherAdjustments(const TBusiness& Business) const {
    return Business.BusinessNIC.CYOtherAdjustments;
}

double TNICS::BusinessChangeOfBasis(const TBusiness& Business) const {
    return Business.BusinessAllowance.AdjustmentForTransitionFromCashAccounting;
}

// The unnamed TInPence is a tag that only picks this overload, which returns TMoney; the overload
// without it turns the same result into pounds. Deferral is tested first, so TSELF is not asked
// for the profit of a deferred business.
TMoney TNICS::BusinessProfitsForNIC(const TBusiness& Business, TInPence) const {
    if (BusinessDeferred(Business)) return 0;
    return MaxOf(Sum(Engine.TSELF.TaxableProfit(Business, InPence), -TMoney::Of(BusinessChangeOfBasis(Business))), 0);
}

// May fall below 0: a deferred business with 500 brought forward gives -500.
// BusinessChargeableProfits is where it is held at 0.
TMoney TNICS::BusinessProfitsAfterBroughtForward(const TBusiness& Business, TInPence) const {
    return Sum(BusinessProfitsForNIC(Business, InPence), -TMoney::Of(BusinessAdjustmentsBroughtForward(Business)));
}

// The floor applies to each business by itself, so an excess in one does not eat into another: 300
// less 500 gives 0, and a second business with 1,000 still counts in full, not as 800.
TMoney TNICS::BusinessChargeableProfits(const TBusiness& Business, TInPence) const {
    return MaxOf(BusinessProfitsAfterBroughtForward(Business, InPence), 0);
}

// ---------------------------------------------------- partnership pages

bool TNICS::PartnershipDeferred(const TIndPartner& Page) const { return Page.DefermentApplies == 1; }

double TNICS::PartnershipAdjustmentsBroughtForward(const TIndPartner& Page) const {
    return Page.AdjustmentsBroughtForward;
}

double TNICS::PartnershipLossesFromOtherBusinesses(const TIndPartner& Page) const {
    return Page.CYLossesFromOtherBusinesses;
}

double TNICS::PartnershipOtherAdjustments(const TIndPartner& Page) const { return Page.CYOtherAdjustments; }

double TNICS::PartnershipChangeOfBasis(const TIndPartner& Page) const {
    return Page.AdjustmentOnTransitionFromCashAccounting;
}

TMoney TNICS::PartnershipProfitsForNIC(const TIndPartner& Page, TInPence) const {
    if (PartnershipDeferred(Page)) return 0;
    // TPARTPROFIT is asked for pounds, so its figure is turned into TMoney before the subtraction,
    // where TSELF is asked for money directly.
    return MaxOf(Sum(TMoney::Of(Engine.TPARTPROFIT.TotalTaxableProfits(Page)),
                     -TMoney::Of(PartnershipChangeOfBasis(Page))),
                 0);
}

TMoney TNICS::PartnershipProfitsAfterBroughtForward(const TIndPartner& Page, TInPence) const {
    return Sum(PartnershipProfitsForNIC(Page, InPence), -TMoney::Of(PartnershipAdjustmentsBroughtForward(Page)));
}

// Held at 0 page by page, as for the businesses, so that one page's unused adjustments do not
// lower another page's profit.
TMoney TNICS::PartnershipChargeableProfits(const TIndPartner& Page, TInPence) const {
    return MaxOf(PartnershipProfitsAfterBroughtForward(Page, InPence), 0);
}

// -------------------------------------------------------------- Lloyd's

bool TNICS::LloydsNICExceptionApplies() const {
    return parts::LloydsDeductions(Doc()).Class4NICExceptionOfDefermentApplies == 1;
}

double TNICS::LloydsAdjustmentsBroughtForward() const {
    // A different entry from the one TLLOYDS::LossBroughtForward reads; that one is already taken
    // off in the TaxableProfit which LloydsProfitsForNIC starts from.
    return parts::LloydsDeductions(Doc()).LloydsLossesBroughtForward;
}

double TNICS::LloydsLossesFromOtherBusinesses() const {
    return parts::LloydsDeductions(Doc()).CurrentYearLossesFromOtherBusinesses;
}

double TNICS::LloydsProfitsForNIC() const {
    // The exception removes only the profit; LloydsLossesFromOtherBusinesses still counts among
    // the current-year adjustments.
    if (LloydsNICExceptionApplies()) return 0;
    return MaxOf(Engine.TLLOYDS.TaxableProfit(), 0);
}

double TNICS::LloydsProfitsAfterBroughtForward() const {
    return rtl::ExactSum({LloydsProfitsForNIC(), -LloydsAdjustmentsBroughtForward()});
}

double TNICS::LloydsChargeableProfits() const { return MaxOf(LloydsProfitsAfterBroughtForward(), 0); }

// --------------------------------------------------------------- totals

template <class Figure>
TMoney TNICS::SumBusinesses(Figure F) const {
    // F may return TMoney or pounds, so the four business totals share this loop. Each list entry
    // is dereferenced untested, so the list must hold no null.
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += F(*b);
    return total.Money();
}

template <class Figure>
TMoney TNICS::SumPartnerships(Figure F) const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += F(*p);
    return total.Money();
}

double TNICS::TotalBusinessAdjustmentsBroughtForward() const {
    // GetFlagFirst marks the total as known before the lambda runs, so a call back into this total
    // while it is being summed does not start the sum again. The other totals over businesses and
    // partnership pages are kept the same way.
    return FBusinessBroughtForward
        .GetFlagFirst([&] {
            return SumBusinesses([&](const TBusiness& b) { return BusinessAdjustmentsBroughtForward(b); });
        })
        .Pounds();
}

double TNICS::TotalBusinessLossesFromOtherBusinesses() const {
    return FBusinessLosses
        .GetFlagFirst([&] {
            return SumBusinesses([&](const TBusiness& b) { return BusinessLossesFromOtherBusinesses(b); });
        })
        .Pounds();
}

double TNICS::TotalBusinessOtherAdjustments() const {
    return FBusinessOther
        .GetFlagFirst([&] { return SumBusinesses([&](const TBusiness& b) { return BusinessOtherAdjustments(b); }); })
        .Pounds();
}

double TNICS::TotalBusinessChargeableProfits() const {
    return FBusinessChargeable
        .GetFlagFirst([&] {
            // Adds the figures already held at 0 for each business, as TMoney, and goes to pounds
            // only once the sum is complete.
            return SumBusinesses([&](const TBusiness& b) { return BusinessChargeableProfits(b, InPence); });
        })
        .Pounds();
}

double TNICS::TotalPartnershipAdjustmentsBroughtForward() const {
    return FPartnershipBroughtForward
        .GetFlagFirst([&] {
            return SumPartnerships([&](const TIndPartner& p) { return PartnershipAdjustmentsBroughtForward(p); });
        })
        .Pounds();
}

double TNICS::TotalPartnershipLossesFromOtherBusinesses() const {
    return FPartnershipLosses
        .GetFlagFirst([&] {
            return SumPartnerships([&](const TIndPartner& p) { return PartnershipLossesFromOtherBusinesses(p); });
        })
        .Pounds();
}

double TNICS::TotalPartnershipOtherAdjustments() const {
    return FPartnershipOther
        .GetFlagFirst(
            [&] { return SumPartnerships([&](const TIndPartner& p) { return PartnershipOtherAdjustments(p); }); })
        .Pounds();
}

double TNICS::TotalPartnershipChargeableProfits() const {
    return FPartnershipChargeable
        .GetFlagFirst([&] {
            // A deferred page brings no profit here, though its current-year entries still count
            // in TotalCurrentYearAdjustments.
            return SumPartnerships([&](const TIndPartner& p) { return PartnershipChargeableProfits(p, InPence); });
        })
        .Pounds();
}

double TNICS::TotalChargeableProfits() const {
    return rtl::ExactSum(
        {TotalBusinessChargeableProfits(), TotalPartnershipChargeableProfits(), LloydsChargeableProfits()});
}

double TNICS::TotalCurrentYearAdjustments() const {
    return rtl::ExactSum({TotalBusinessLossesFromOtherBusinesses(), TotalPartnershipLossesFromOtherBusinesses(),
                          TotalBusinessOtherAdjustments(), TotalPartnershipOtherAdjustments(),
                          LloydsLossesFromOtherBusinesses()});
}

double TNICS::ProfitsChargeableToClass4() const {
    // The current-year adjustments come off the sources together, so an entry made on one source
    // can reduce the profit of another. What they exceed the profits by is given by
    // AdjustmentsCarriedForward.
    return MaxOf(rtl::ExactSum({TotalChargeableProfits(), -TotalCurrentYearAdjustments()}), 0);
}

double TNICS::ProfitsOverLowerLimit() const {
    // With C32 at 8,000 and C33 at 30,000, say, profits of 50,000 give the smaller of 42,000 and
    // 30,000, so 30,000; profits of 5,000 give -3,000, which ProfitsInBand turns into 0.
    return MinOf(rtl::ExactSum({ProfitsChargeableToClass4(), -Engine.TVaria.C32}), Engine.TVaria.C33);
}

double TNICS::ProfitsInBand() const { return MaxOf(ProfitsOverLowerLimit(), 0); }

// The profits are whole pence, whatever binary makes of their sums.
double TNICS::Class4NICAtRate() const {
    // PenceFigure settles the profits as whole pence before the multiplication, which is done in
    // TExact; going back to double is the last step, so binary error in the sums does not reach
    // the product.
    return (PenceFigure(ProfitsInBand()) * rtl::TExact(Engine.TVaria.C34)).ToDouble();
}

bool TNICS::AgeExceptionApplies() const {
    const TPersonalDetails& p = Doc().PersonalDetails;
    // The filing program computes without the review that refuses a bad
    // date of birth, so an invalid one must not throw nor count as early.
    // The day number is 0 for every invalid date; the text is tested only
    // then, as a valid date may still fall on day 0.
    const rtl::TDateTime born = DateOf(p.DateOfBirth);
    if (born == 0 && !IsValidDate(p.DateOfBirth)) return false;
    // Both comparisons are strict, so someone born on the day C35 or C36 itself is not excepted.
    return (p.Male == 1 && born < Engine.TVaria.C35) || (p.Female == 1 && born < Engine.TVaria.C36);
}

double TNICS::Class4NICDue() const {
    // When PagesOf names another engine, its answer stands, age exception included, and this
    // engine's own profits are not used. That engine asks its own PagesOf in turn, so the chain
    // must not lead back here.
    if (const TBrenmor* p = Engine.PagesOf()) return p->TNICS.Class4NICDue();
    return AgeExceptionApplies() ? 0 : Class4NICAtRate();
}

double TNICS::AdjustmentsToProfitForNIC() const {
    // Everything entered is added, whether or not there was profit enough to absorb it.
    return rtl::ExactSum({TotalBusinessAdjustmentsBroughtForward(), TotalPartnershipAdjustmentsBroughtForward(),
                          TotalCurrentYearAdjustments(), LloydsAdjustmentsBroughtForward()});
}

double TNICS::AdjustmentsCarriedForward() const {
    // The mirror of ProfitsChargeableToClass4, so at most one of them is above 0: profits of 1,000
    // against adjustments of 1,400 leave 0 chargeable and 400 here. Adjustments brought forward
    // that exceed their own source's profit are not part of this figure.
    return MaxOf(rtl::ExactSum({TotalCurrentYearAdjustments(), -TotalChargeableProfits()}), 0);
}

void TNICS::Reset() {
    // A new kept total has to be added to this list as well, or it would go on giving its old
    // figure after a reset.
    for (TMemo<TMoney>* m : {&FBusinessBroughtForward, &FBusinessLosses, &FBusinessOther, &FBusinessChargeable,
                             &FPartnershipBroughtForward, &FPartnershipLosses, &FPartnershipOther,
                             &FPartnershipChargeable})
        m->Reset();
}

}  // namespace engine
