// Class 4 National Insurance: the profits of the businesses, partnership
// pages and Lloyd's that bear Class 4 after the adjustments entered, the
// part of them between the lower limit "C32" and "C32" + "C33" (the width of
// the band), the contributions at "C34", the exception for those over
// pension age, and the adjustments carried forward. Pounds.
//
// The adjustments brought forward reduce each source's own profit (never
// below 0) before the sources are added; the current-year adjustments come
// off the total.
#pragma once

#include "engine/driver/TaxBase.h"

class TBusiness;
class TIndPartner;

namespace engine {

class TNICS : public TStep {
public:
    using TStep::TStep;

    // Per business.
    bool BusinessDeferred(const TBusiness& Business) const;
    double BusinessAdjustmentsBroughtForward(const TBusiness& Business) const;
    double BusinessLossesFromOtherBusinesses(const TBusiness& Business) const;
    double BusinessOtherAdjustments(const TBusiness& Business) const;
    double BusinessChangeOfBasis(const TBusiness& Business) const;
    // 0 when deferred; else the taxable profit less the change of basis, at least 0.
    double BusinessProfitsForNIC(const TBusiness& Business) const {
        return BusinessProfitsForNIC(Business, InPence).Pounds();
    }
    TMoney BusinessProfitsForNIC(const TBusiness& Business, TInPence) const;
    double BusinessProfitsAfterBroughtForward(const TBusiness& Business) const {
        return BusinessProfitsAfterBroughtForward(Business, InPence).Pounds();
    }
    TMoney BusinessProfitsAfterBroughtForward(const TBusiness& Business, TInPence) const;
    // At least 0.
    double BusinessChargeableProfits(const TBusiness& Business) const {
        return BusinessChargeableProfits(Business, InPence).Pounds();
    }
    TMoney BusinessChargeableProfits(const TBusiness& Business, TInPence) const;

    // Per partnership page, the same.
    bool PartnershipDeferred(const TIndPartner& Page) const;
    double PartnershipAdjustmentsBroughtForward(const TIndPartner& Page) const;
    double PartnershipLossesFromOtherBusinesses(const TIndPartner& Page) const;
    double PartnershipOtherAdjustments(const TIndPartner& Page) const;
    double PartnershipChangeOfBasis(const TIndPartner& Page) const;
    double PartnershipProfitsForNIC(const TIndPartner& Page) const {
        return PartnershipProfitsForNIC(Page, InPence).Pounds();
    }
    TMoney PartnershipProfitsForNIC(const TIndPartner& Page, TInPence) const;
    double PartnershipProfitsAfterBroughtForward(const TIndPartner& Page) const {
        return PartnershipProfitsAfterBroughtForward(Page, InPence).Pounds();
    }
    TMoney PartnershipProfitsAfterBroughtForward(const TIndPartner& Page, TInPence) const;
    double PartnershipChargeableProfits(const TIndPartner& Page) const {
        return PartnershipChargeableProfits(Page, InPence).Pounds();
    }
    TMoney PartnershipChargeableProfits(const TIndPartner& Page, TInPence) const;

    // Lloyd's.
    bool LloydsNICExceptionApplies() const;
    double LloydsAdjustmentsBroughtForward() const;
    double LloydsLossesFromOtherBusinesses() const;
    double LloydsProfitsForNIC() const;   // 0 under the exception; else the taxable profit, at least 0
    double LloydsProfitsAfterBroughtForward() const;
    double LloydsChargeableProfits() const;

    // Over the businesses and over the partnership pages (cached; the flag
    // is set before the sum is worked out).
    double TotalBusinessAdjustmentsBroughtForward() const;
    double TotalBusinessLossesFromOtherBusinesses() const;
    double TotalBusinessOtherAdjustments() const;
    double TotalBusinessChargeableProfits() const;
    double TotalPartnershipAdjustmentsBroughtForward() const;
    double TotalPartnershipLossesFromOtherBusinesses() const;
    double TotalPartnershipOtherAdjustments() const;
    double TotalPartnershipChargeableProfits() const;

    double TotalChargeableProfits() const;
    // Losses from other businesses and other adjustments of every source.
    double TotalCurrentYearAdjustments() const;
    double ProfitsChargeableToClass4() const;   // at least 0
    double ProfitsOverLowerLimit() const;       // at most "C33"; may be below 0
    double ProfitsInBand() const;               // at least 0
    double Class4NICAtRate() const;
    // A man born before "C35" or a woman born before "C36". A date of birth
    // that is not a valid date, or neither sex set, is never excepted.
    bool AgeExceptionApplies() const;
    double Class4NICDue() const;   // 0 under the age exception; TBrenmor::PagesOf's when it names one
    double AdjustmentsToProfitForNIC() const;
    // How far the current-year adjustments exceed the chargeable profits.
    double AdjustmentsCarriedForward() const;

    void Reset() override;

private:
    mutable TMemo<TMoney> FBusinessBroughtForward, FBusinessLosses, FBusinessOther, FBusinessChargeable,
        FPartnershipBroughtForward, FPartnershipLosses, FPartnershipOther, FPartnershipChargeable;

    // Over the businesses or the partnership pages, of one per-item figure.
    template <class Figure>
    TMoney SumBusinesses(Figure F) const;
    template <class Figure>
    TMoney SumPartnerships(Figure F) const;
};

}  // namespace engine
