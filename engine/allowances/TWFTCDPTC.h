// The working sheet of the working families' tax credit (WFTC) and the
// disabled person's tax credit (DPTC): two columns side by side, weekly
// amounts, computed on every call from the tax credits answers of the
// return. Nothing is cached.
//
// Ages are taken at the claim date. Where the sheet departs from the plain
// reading of the rules, it is on the safe side:
// - with no valid claim date neither column is eligible (every age would be
//   negative);
// - a child without a name (a fresh list item) never counts;
// - the DPTC capital limit is its own ("C72");
// - the enhanced disability credit needs the column's eligibility;
// - a DPTC child credit follows the WFTC rule (a qualifying child earns the
//   younger or the older child's credit).
// A credit payable below 0 is shown as it is: it feeds no tax.
#pragma once

#include "engine/driver/TaxBase.h"
#include "rtl/SysUtils.h"

class TTaxCreditChild;

namespace engine {

class TWFTCDPTC : public TStep {
public:
    using TStep::TStep;

    // Common part.
    rtl::TDateTime ClaimDate() const;        // 0 when not a valid date
    rtl::TDateTime ReferenceDate() const;    // the claim date
    rtl::TDateTime ChildBirthDate(const TTaxCreditChild& Child) const;   // 0 without a name or a valid date
    double ChildAge(const TTaxCreditChild& Child) const;                 // years at the reference date
    bool InFullTimeEducation(const TTaxCreditChild& Child) const;
    bool IsQualifyingChild(const TTaxCreditChild& Child) const;   // named; under 16, or under 19 in education
    int IsOlderChild(const TTaxCreditChild& Child) const;         // 1 for an older child
    bool HasQualifyingChild() const;
    rtl::TDateTime TaxpayerBirthDate() const;
    double TaxpayerAge() const;
    bool CoupleOrLoneParent() const;

    // The WFTC column.
    bool WorksSixteenHours() const;
    bool CapitalWithinLimitWFTC() const;
    bool ResidentForWFTC() const;
    bool EligibleForWFTC() const;
    double BasicCreditWFTC() const;
    double ThirtyHoursCreditWFTC() const;
    double EnhancedDisabilityCreditWFTC() const;
    double DisabledChildCreditWFTC() const;
    double EnhancedDisabledChildCreditWFTC() const;
    double ChildCredit(const TTaxCreditChild& Child) const;
    double ChildCreditsWFTC() const;
    int PaidChildcareCountWFTC() const;
    double ChildcareLimitWFTC() const;
    double EligibleChildcareWFTC() const;
    double ChildcareCreditWFTC() const;
    double MaximumCreditWFTC() const;
    double CapitalExcessWFTC() const;
    double TariffIncomeWFTC() const;
    double WeeklyIncomeWFTC() const;
    double ThresholdWFTC() const;
    double IncomeOverThresholdWFTC() const;
    double TaperWFTC() const;
    double CreditPayableWFTC() const;

    // The DPTC column.
    bool DisabledAndOfAge() const;
    bool YouWorkSixteenHours() const;
    bool CapitalWithinLimitDPTC() const;
    bool ResidentForDPTC() const;
    bool EligibleForDPTC() const;
    double BasicCreditDPTC() const;
    double ThirtyHoursCreditDPTC() const;
    double EnhancedDisabilityCreditDPTC() const;
    double DisabledChildCreditDPTC() const;
    double EnhancedDisabledChildCreditDPTC() const;
    double ChildCreditDPTC(const TTaxCreditChild& Child) const;
    double ChildCreditsDPTC() const;
    int PaidChildcareCountDPTC() const;
    double ChildcareLimitDPTC() const;
    double EligibleChildcareDPTC() const;
    double ChildcareCreditDPTC() const;
    double MaximumCreditDPTC() const;
    double CapitalExcessDPTC() const;
    double TariffIncomeDPTC() const;
    double WeeklyIncomeDPTC() const;
    double ThresholdDPTC() const;
    double IncomeOverThresholdDPTC() const;
    double TaperDPTC() const;
    double CreditPayableDPTC() const;

private:
    bool ThirtyHours() const;
    double EnhancedDisabilityCredit() const;
    double CapitalExcess(double Lower, double Upper) const;
    double Childcare(bool Eligible) const;
};

}  // namespace engine
