// Pension contributions: relief at source and relief by deduction.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPenCont : public TStep {
public:
    using TStep::TStep;

    // Pounds. Personal pension payments are entered net and grossed up by
    // F11. While the carry-back computation runs (TTST.CarryBackSwitch above
    // 0) the payments brought back from the next year count as made in this
    // one, for personal pensions and retirement annuities alike.
    double PersonalPensionPaymentsMade() const;
    double PersonalPensionPaymentsCarriedBack() const;
    double PersonalPensionPaymentsBroughtBack() const;
    double RetirementAnnuityPaymentsMade() const;
    double RetirementAnnuityPaymentsUsed() const;
    double RetirementAnnuityPaymentsCarriedBack() const;
    double RetirementAnnuityPaymentsBroughtBack() const;
    // Free-standing AVCs, grossed up by F11.
    double GrossPaymentsMade() const;
    double ContributionsNotDeducted() const;

    // Payments made less those carried back (both names give the same figure).
    double PersonalPensionReliefClaimed() const;
    double PersonalPensionReliefAtSource() const;
    double RetirementAnnuityReliefClaimed() const;
    double ReliefAtSourceContributions() const;
    rtl::TExact ExactReliefAtSourceContributions() const;   // the same, exact
    double ContributionsDeductedFromIncome() const;
    double TotalPensionRelief() const;

    // The payments made with relief at source and the contributions with it,
    // exact, are kept until the next reset, for each position of the
    // carry-back switch.
    void Reset() override {
        for (TMemo<rtl::TExact>* m : {FPaymentsMade, FReliefAtSource}) m[0].Reset(), m[1].Reset();
    }

private:
    rtl::TExact ExactPersonalPensionPaymentsMade() const;
    // By the switch: off, on.
    mutable TMemo<rtl::TExact> FPaymentsMade[2], FReliefAtSource[2];
};

}  // namespace engine
