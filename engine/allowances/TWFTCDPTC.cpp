/*
 * Works out two weekly tax credits from the same answers, in two parallel chains of getters. In
 * each, the eligibility test switches on the credits, which add up to a maximum; income, including
 * an amount assumed from capital, is compared with a threshold, and a share of the excess is taken
 * off that maximum. The private helpers and the child rules are shared, while rates, limits and
 * thresholds come from TVaria. Neither column is chosen over the other here.
 */
#include "engine/allowances/TWFTCDPTC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"
#include "rtl/Money.h"

namespace engine {

namespace {

const TTaxCreditWorkingFamily& Family(const TTaxDocument& D) {
    return parts::TaxCredits(D).TaxCreditWorkingFamily;
}

}  // namespace

rtl::TDateTime TWFTCDPTC::ClaimDate() const { return DateOf(Family(Doc()).DateOfClaim); }

rtl::TDateTime TWFTCDPTC::ReferenceDate() const { return ClaimDate(); }

rtl::TDateTime TWFTCDPTC::ChildBirthDate(const TTaxCreditChild& Child) const {
    // A date of 0 makes the age come out at about a century, so a named child without a valid
    // birth date fails the age test by itself.
    return Child.ChildName.empty() ? 0 : DateOf(Child.ChildDateOfBirth);
}

double TWFTCDPTC::ChildAge(const TTaxCreditChild& Child) const {
    // Dates count in days. Four days come off before the age is compared, so a child reaches 16 at
    // 16 x 365 + 4 = 5,844 days.
    return (ReferenceDate() - ChildBirthDate(Child)) / 365.0 - 4.0 / 365.0;
}

bool TWFTCDPTC::InFullTimeEducation(const TTaxCreditChild& Child) const { return Child.InFullTimeEducation == 1; }

bool TWFTCDPTC::IsQualifyingChild(const TTaxCreditChild& Child) const {
    // The name is checked before the age, so an empty list item is turned away whatever its other
    // answers hold.
    if (Child.ChildName.empty()) return false;
    const double age = ChildAge(Child);
    // Under 16 passes outright; from 16 up to but not including 19 the child must be in full-time
    // education; from 19 on education no longer helps.
    return !(age >= 16 && (age >= 19 || !InFullTimeEducation(Child)));
}

// Looks only at age and date, so ChildCredit asks IsQualifyingChild first.
int TWFTCDPTC::IsOlderChild(const TTaxCreditChild& Child) const {
    const double age = ChildAge(Child);
    if (age < 16) return 0;
    if (age > 17) return 1;
    // From 16 to exactly 17 the claim date decides: at 16.5 the child is older only for claims on
    // or after B96, while at 17.2 the date is not consulted.
    return ReferenceDate() >= Engine.TVaria.B96 ? 1 : 0;
}

bool TWFTCDPTC::HasQualifyingChild() const {
    for (const auto& c : parts::TaxCredits(Doc()).TaxCreditChildren)
        if (IsQualifyingChild(*c)) return true;
    return false;
}

rtl::TDateTime TWFTCDPTC::TaxpayerBirthDate() const { return DateOf(Doc().PersonalDetails.DateOfBirth); }

double TWFTCDPTC::TaxpayerAge() const { return (ReferenceDate() - TaxpayerBirthDate()) / 365.0; }

bool TWFTCDPTC::CoupleOrLoneParent() const {
    const TTaxCreditWorkingFamily& f = Family(Doc());
    return f.LoneParent == 1 || f.LivingWithAPartner == 1 || f.LivingWithAnIncapacitatedPartner == 1;
}

bool TWFTCDPTC::ThirtyHours() const {
    const TTaxCreditWorkingFamily& f = Family(Doc());
    return f.HoursWorkedByYou >= 30 || f.HoursWorkedByPartner >= 30;
}

// Makes no eligibility test of its own; each column's getter applies its own before calling this.
double TWFTCDPTC::EnhancedDisabilityCredit() const {
    if (Family(Doc()).EligibleForEnhancedDisabilityCredit != 1) return 0;
    return CoupleOrLoneParent() ? Engine.TVaria.B87 : Engine.TVaria.B88;
}

// Capital between the two limits counts above Lower, and capital above Upper counts as if it were
// Upper. With limits of 3,000 and 8,000, capital of 5,000 gives 2,000 and capital of 9,000 gives
// 5,000.
double TWFTCDPTC::CapitalExcess(double Lower, double Upper) const {
    const double capital = Family(Doc()).AmountOfCapital;
    if (capital > Upper) return rtl::ExactSum({Upper, -Lower});
    if (capital >= Lower) return rtl::ExactSum({capital, -Lower});
    return 0;
}

// Childcare of the named children for whom it is paid, up to the weekly
// limit, 70 per cent of it when the column is eligible.
double TWFTCDPTC::Childcare(bool Eligible) const {
    if (!Eligible) return 0;
    // Both columns use the same childcare figure and differ only in the Eligible flag: 80 a week
    // within the limit gives 56.
    return rtl::Times(EligibleChildcareWFTC(), 0.7);
}

// ------------------------------------------------------------------ WFTC

bool TWFTCDPTC::WorksSixteenHours() const {
    const TTaxCreditWorkingFamily& f = Family(Doc());
    // Hours of either partner are enough here, unlike YouWorkSixteenHours for the other column.
    return f.HoursWorkedByYou > 15 || f.HoursWorkedByPartner > 15;
}

// Capital exactly at the limit still passes.
bool TWFTCDPTC::CapitalWithinLimitWFTC() const { return !(Family(Doc()).AmountOfCapital > Engine.TVaria.B72); }

bool TWFTCDPTC::ResidentForWFTC() const { return parts::NonResidence(Doc()).ClaimingNonRes != 1; }

bool TWFTCDPTC::EligibleForWFTC() const {
    // The claim date comes first because the ages below are measured from it; without one, a named
    // child would pass as under 16.
    return ClaimDate() > 0 && HasQualifyingChild() && WorksSixteenHours() && CapitalWithinLimitWFTC() &&
           ResidentForWFTC();
}

double TWFTCDPTC::BasicCreditWFTC() const {
    if (!EligibleForWFTC()) return 0;
    // The later rate starts the day after D74; a claim on D74 itself takes B74.
    return ClaimDate() > Engine.TVaria.D74 ? Engine.TVaria.E74 : Engine.TVaria.B74;
}

double TWFTCDPTC::ThirtyHoursCreditWFTC() const { return EligibleForWFTC() && ThirtyHours() ? Engine.TVaria.B76 : 0; }

double TWFTCDPTC::EnhancedDisabilityCreditWFTC() const { return EligibleForWFTC() ? EnhancedDisabilityCredit() : 0; }

double TWFTCDPTC::DisabledChildCreditWFTC() const {
    // A count from the return times a rate, with no eligibility test; ChildCreditsWFTC makes that
    // test before adding it.
    return Family(Doc()).NumberOfChildrenEligibleForDCTC * Engine.TVaria.B79;
}

double TWFTCDPTC::EnhancedDisabledChildCreditWFTC() const {
    return Family(Doc()).NumberOfChildrenEligibleForEDC * Engine.TVaria.B89;
}

// Serves both columns, so it must not test the eligibility of either.
double TWFTCDPTC::ChildCredit(const TTaxCreditChild& Child) const {
    if (!IsQualifyingChild(Child)) return 0;
    return IsOlderChild(Child) == 1 ? Engine.TVaria.B78 : Engine.TVaria.B77;
}

double TWFTCDPTC::ChildCreditsWFTC() const {
    // This one test covers the children's credits and both disability additions, which would
    // otherwise be counted in a column that is not eligible.
    if (!EligibleForWFTC()) return 0;
    TTotal sum;
    for (const auto& c : parts::TaxCredits(Doc()).TaxCreditChildren) sum += ChildCredit(*c);
    return rtl::ExactSum({sum, DisabledChildCreditWFTC(), EnhancedDisabledChildCreditWFTC()});
}

int TWFTCDPTC::PaidChildcareCountWFTC() const {
    int n = 0;
    for (const auto& c : parts::TaxCredits(Doc()).TaxCreditChildren)
        if (!c->ChildName.empty() && c->PaidChildCare == 1) ++n;
    return n;
}

double TWFTCDPTC::ChildcareLimitWFTC() const {
    const int n = PaidChildcareCountWFTC();
    // There are two limits, one for a single child and one for two or more; with no paid childcare
    // the limit is 0, which also brings EligibleChildcareWFTC down to 0.
    return n == 1 ? Engine.TVaria.B81 : n > 1 ? Engine.TVaria.B82 : 0;
}

double TWFTCDPTC::EligibleChildcareWFTC() const {
    return std::min(ChildcareLimitWFTC(), Family(Doc()).AmountPaidPerWeekForChildcare);
}

double TWFTCDPTC::ChildcareCreditWFTC() const { return Childcare(EligibleForWFTC()); }

double TWFTCDPTC::MaximumCreditWFTC() const {
    // Each part is 0 when the column is not eligible, so the maximum is then 0 as well.
    return rtl::ExactSum({BasicCreditWFTC(), ThirtyHoursCreditWFTC(), EnhancedDisabilityCreditWFTC(),
                          ChildCreditsWFTC(), ChildcareCreditWFTC()});
}

// Upper is the same B72 that the capital test uses, so the cap inside CapitalExcess matters only
// for a column that is already ineligible.
double TWFTCDPTC::CapitalExcessWFTC() const { return CapitalExcess(Engine.TVaria.B71, Engine.TVaria.B72); }

// Each 250 of excess capital counts as 1 of weekly income, so 2,000 gives 8.
double TWFTCDPTC::TariffIncomeWFTC() const { return rtl::Round(CapitalExcessWFTC() / 250); }

double TWFTCDPTC::WeeklyIncomeWFTC() const { return rtl::ExactSum({TariffIncomeWFTC(), Family(Doc()).NetWeeklyIncome}); }

double TWFTCDPTC::ThresholdWFTC() const { return Engine.TVaria.B85; }

double TWFTCDPTC::IncomeOverThresholdWFTC() const {
    // Income below the threshold gives 0, so it never raises the credit through a negative taper.
    return std::max(rtl::ExactSum({WeeklyIncomeWFTC(), -ThresholdWFTC()}), 0.0);
}

double TWFTCDPTC::TaperWFTC() const {
    // The fraction is dropped, in the claimant's favour: 40.50 over the threshold gives 22.275,
    // taken as 22. The eligibility test keeps an ineligible column at 0 rather than below it.
    return EligibleForWFTC() ? rtl::Trunc(0.55 * IncomeOverThresholdWFTC()) : 0;
}

double TWFTCDPTC::CreditPayableWFTC() const { return rtl::ExactSum({MaximumCreditWFTC(), -TaperWFTC()}); }

// ------------------------------------------------------------------ DPTC

bool TWFTCDPTC::DisabledAndOfAge() const {
    return TaxpayerAge() >= 16 && Family(Doc()).ReceivingQualifyingDisabilityBenefits == 1;
}

bool TWFTCDPTC::YouWorkSixteenHours() const { return Family(Doc()).HoursWorkedByYou > 15; }

bool TWFTCDPTC::CapitalWithinLimitDPTC() const { return !(Family(Doc()).AmountOfCapital > Engine.TVaria.C72); }

bool TWFTCDPTC::ResidentForDPTC() const { return ResidentForWFTC(); }

// Needs no qualifying child, and the hours must be the claimant's own.
bool TWFTCDPTC::EligibleForDPTC() const {
    return ClaimDate() > 0 && DisabledAndOfAge() && YouWorkSixteenHours() && CapitalWithinLimitDPTC() &&
           ResidentForDPTC();
}

double TWFTCDPTC::BasicCreditDPTC() const {
    if (!EligibleForDPTC()) return 0;
    const bool later = ClaimDate() > Engine.TVaria.D74;
    // Two choices are crossed here, household and claim date, giving four rates; the date boundary
    // is the one used in BasicCreditWFTC.
    if (CoupleOrLoneParent()) return later ? Engine.TVaria.F75 : Engine.TVaria.C75;
    return later ? Engine.TVaria.F74 : Engine.TVaria.C74;
}

double TWFTCDPTC::ThirtyHoursCreditDPTC() const { return EligibleForDPTC() && ThirtyHours() ? Engine.TVaria.B76 : 0; }

double TWFTCDPTC::EnhancedDisabilityCreditDPTC() const { return EligibleForDPTC() ? EnhancedDisabilityCredit() : 0; }

double TWFTCDPTC::DisabledChildCreditDPTC() const {
    return Family(Doc()).NumberOfChildrenEligibleForDCTC * Engine.TVaria.C79;
}

double TWFTCDPTC::EnhancedDisabledChildCreditDPTC() const {
    return Family(Doc()).NumberOfChildrenEligibleForEDC * Engine.TVaria.C89;
}

double TWFTCDPTC::ChildCreditDPTC(const TTaxCreditChild& Child) const { return ChildCredit(Child); }

double TWFTCDPTC::ChildCreditsDPTC() const {
    // As in the other column, the test here also guards the two disability additions, which have
    // their own rates.
    if (!EligibleForDPTC()) return 0;
    TTotal sum;
    for (const auto& c : parts::TaxCredits(Doc()).TaxCreditChildren) sum += ChildCreditDPTC(*c);
    return rtl::ExactSum({sum, DisabledChildCreditDPTC(), EnhancedDisabledChildCreditDPTC()});
}

int TWFTCDPTC::PaidChildcareCountDPTC() const { return PaidChildcareCountWFTC(); }

double TWFTCDPTC::ChildcareLimitDPTC() const { return ChildcareLimitWFTC(); }

double TWFTCDPTC::EligibleChildcareDPTC() const { return EligibleChildcareWFTC(); }

double TWFTCDPTC::ChildcareCreditDPTC() const { return Childcare(EligibleForDPTC()); }

double TWFTCDPTC::MaximumCreditDPTC() const {
    return rtl::ExactSum({BasicCreditDPTC(), ThirtyHoursCreditDPTC(), EnhancedDisabilityCreditDPTC(),
                          ChildCreditsDPTC(), ChildcareCreditDPTC()});
}

// The limits are this column's own, and C72 is also the one its capital test uses.
double TWFTCDPTC::CapitalExcessDPTC() const { return CapitalExcess(Engine.TVaria.C71, Engine.TVaria.C72); }

double TWFTCDPTC::TariffIncomeDPTC() const { return rtl::Round(CapitalExcessDPTC() / 250); }

double TWFTCDPTC::WeeklyIncomeDPTC() const { return rtl::ExactSum({TariffIncomeDPTC(), Family(Doc()).NetWeeklyIncome}); }

// The household decides the threshold here, where the other column has a single one.
double TWFTCDPTC::ThresholdDPTC() const { return CoupleOrLoneParent() ? Engine.TVaria.C85 : Engine.TVaria.C84; }

double TWFTCDPTC::IncomeOverThresholdDPTC() const {
    return std::max(rtl::ExactSum({WeeklyIncomeDPTC(), -ThresholdDPTC()}), 0.0);
}

double TWFTCDPTC::TaperDPTC() const {
    return EligibleForDPTC() ? rtl::Trunc(0.55 * IncomeOverThresholdDPTC()) : 0;
}

// Comes to 0 for an ineligible column, since both the maximum and the taper are 0 then.
double TWFTCDPTC::CreditPayableDPTC() const { return rtl::ExactSum({MaximumCreditDPTC(), -TaperDPTC()}); }

}  // namespace engine
