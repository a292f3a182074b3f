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

double TNICS::BusinessProfitsForNIC(const TBusiness& Business) const {
    if (BusinessDeferred(Business)) return 0;
    return MaxOf(rtl::ExactSum({Engine.TSELF.TaxableProfit(Business), -BusinessChangeOfBasis(Business)}), 0);
}

double TNICS::BusinessProfitsAfterBroughtForward(const TBusiness& Business) const {
    return rtl::ExactSum({BusinessProfitsForNIC(Business), -BusinessAdjustmentsBroughtForward(Business)});
}

double TNICS::BusinessChargeableProfits(const TBusiness& Business) const {
    return MaxOf(BusinessProfitsAfterBroughtForward(Business), 0);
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

double TNICS::PartnershipProfitsForNIC(const TIndPartner& Page) const {
    if (PartnershipDeferred(Page)) return 0;
    return MaxOf(rtl::ExactSum({Engine.TPARTPROFIT.TotalTaxableProfits(Page), -PartnershipChangeOfBasis(Page)}), 0);
}

double TNICS::PartnershipProfitsAfterBroughtForward(const TIndPartner& Page) const {
    return rtl::ExactSum({PartnershipProfitsForNIC(Page), -PartnershipAdjustmentsBroughtForward(Page)});
}

double TNICS::PartnershipChargeableProfits(const TIndPartner& Page) const {
    return MaxOf(PartnershipProfitsAfterBroughtForward(Page), 0);
}

// -------------------------------------------------------------- Lloyd's

bool TNICS::LloydsNICExceptionApplies() const {
    return parts::LloydsDeductions(Doc()).Class4NICExceptionOfDefermentApplies == 1;
}

double TNICS::LloydsAdjustmentsBroughtForward() const {
    return parts::LloydsDeductions(Doc()).LloydsLossesBroughtForward;
}

double TNICS::LloydsLossesFromOtherBusinesses() const {
    return parts::LloydsDeductions(Doc()).CurrentYearLossesFromOtherBusinesses;
}

double TNICS::LloydsProfitsForNIC() const {
    if (LloydsNICExceptionApplies()) return 0;
    return MaxOf(Engine.TLLOYDS.TaxableProfit(), 0);
}

double TNICS::LloydsProfitsAfterBroughtForward() const {
    return rtl::ExactSum({LloydsProfitsForNIC(), -LloydsAdjustmentsBroughtForward()});
}

double TNICS::LloydsChargeableProfits() const { return MaxOf(LloydsProfitsAfterBroughtForward(), 0); }

// --------------------------------------------------------------- totals

template <class Getter>
double TNICS::SumBusinesses(Getter G) const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) total += (this->*G)(*b);
    return total;
}

template <class Getter>
double TNICS::SumPartnerships(Getter G) const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += (this->*G)(*p);
    return total;
}

double TNICS::TotalBusinessAdjustmentsBroughtForward() const {
    return FBusinessBroughtForward.GetFlagFirst([&] { return SumBusinesses(&TNICS::BusinessAdjustmentsBroughtForward); });
}

double TNICS::TotalBusinessLossesFromOtherBusinesses() const {
    return FBusinessLosses.GetFlagFirst([&] { return SumBusinesses(&TNICS::BusinessLossesFromOtherBusinesses); });
}

double TNICS::TotalBusinessOtherAdjustments() const {
    return FBusinessOther.GetFlagFirst([&] { return SumBusinesses(&TNICS::BusinessOtherAdjustments); });
}

double TNICS::TotalBusinessChargeableProfits() const {
    return FBusinessChargeable.GetFlagFirst([&] { return SumBusinesses(&TNICS::BusinessChargeableProfits); });
}

double TNICS::TotalPartnershipAdjustmentsBroughtForward() const {
    return FPartnershipBroughtForward.GetFlagFirst(
        [&] { return SumPartnerships(&TNICS::PartnershipAdjustmentsBroughtForward); });
}

double TNICS::TotalPartnershipLossesFromOtherBusinesses() const {
    return FPartnershipLosses.GetFlagFirst(
        [&] { return SumPartnerships(&TNICS::PartnershipLossesFromOtherBusinesses); });
}

double TNICS::TotalPartnershipOtherAdjustments() const {
    return FPartnershipOther.GetFlagFirst([&] { return SumPartnerships(&TNICS::PartnershipOtherAdjustments); });
}

double TNICS::TotalPartnershipChargeableProfits() const {
    return FPartnershipChargeable.GetFlagFirst(
        [&] { return SumPartnerships(&TNICS::PartnershipChargeableProfits); });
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
    return MaxOf(rtl::ExactSum({TotalChargeableProfits(), -TotalCurrentYearAdjustments()}), 0);
}

double TNICS::ProfitsOverLowerLimit() const {
    return MinOf(rtl::ExactSum({ProfitsChargeableToClass4(), -Engine.TVaria.C32}), Engine.TVaria.C33);
}

double TNICS::ProfitsInBand() const { return MaxOf(ProfitsOverLowerLimit(), 0); }

// The profits are whole pence, whatever binary makes of their sums.
double TNICS::Class4NICAtRate() const {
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
    return (p.Male == 1 && born < Engine.TVaria.C35) || (p.Female == 1 && born < Engine.TVaria.C36);
}

double TNICS::Class4NICDue() const {
    if (const TBrenmor* p = Engine.PagesOf()) return p->TNICS.Class4NICDue();
    return AgeExceptionApplies() ? 0 : Class4NICAtRate();
}

double TNICS::AdjustmentsToProfitForNIC() const {
    return rtl::ExactSum({TotalBusinessAdjustmentsBroughtForward(), TotalPartnershipAdjustmentsBroughtForward(),
                          TotalCurrentYearAdjustments(), LloydsAdjustmentsBroughtForward()});
}

double TNICS::AdjustmentsCarriedForward() const {
    return MaxOf(rtl::ExactSum({TotalCurrentYearAdjustments(), -TotalChargeableProfits()}), 0);
}

void TNICS::Reset() {
    for (TMemo<double>* m : {&FBusinessBroughtForward, &FBusinessLosses, &FBusinessOther, &FBusinessChargeable,
                             &FPartnershipBroughtForward, &FPartnershipLosses, &FPartnershipOther,
                             &FPartnershipChargeable})
        m->Reset();
}

}  // namespace engine
