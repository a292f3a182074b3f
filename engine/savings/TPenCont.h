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

private:
    rtl::TExact ExactPersonalPensionPaymentsMade() const;
};

}  // namespace engine
