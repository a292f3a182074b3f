/*
 * Works out the student loan repayment from the income and deductions of the whole return. Earned
 * and unearned income are totalled apart, because the unearned part counts in full or not at all.
 * Deductions and the threshold then come off, the rate gives the repayment due, and the employers'
 * deductions reduce it to a balance in whole pounds. Nothing is stored, so each call works its
 * figures out again from the current return and a change needs no reset here.
 */
#include "engine/liability/TSTUDENTS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace engine {

double TSTUDENTS::JobEarnings(const TJob& Job) const {
    return Engine.TAJOB.TotalPay(Job) + parts::FringeBenefits(Job).OtherFringeBenefit.Vouchers +
           parts::Expenses(Job).TAUseOfOwnCarForWork + Engine.TExpenses.ExpensePaymentsReceived(Job) +
           Engine.Tlumpsum.TaxableLumpSums(Job);
}

double TSTUDENTS::JobDeductions(const TJob& Job) const {
    return rtl::ExactSum({Engine.TExpenses.ExpensesClaimed(Job), Engine.Twrkabrd.TotalForeignDeductions(Job)});
}

// Each job is floored before it is added: 5,000 with expenses of 6,000 and 10,000 with 1,000 give
// 0 + 9,000 = 9,000, not 8,000.
double TSTUDENTS::EmploymentIncome() const {
    TTotal total;
    // Expenses above one job's earnings do not reduce another job.
    for (const auto& j : parts::Jobs(Doc())) total += MaxOf(rtl::ExactSum({JobEarnings(*j), -JobDeductions(*j)}), 0);
    return total;
}

double TSTUDENTS::MinisterEarnings() const {
    return rtl::ExactSum({Engine.TMOR.TotalTaxableIncome(), Engine.TMOREXP.ExpensesPaymentsReceived()});
}

double TSTUDENTS::MinisterBenefits() const {
    return rtl::ExactSum({Engine.TMOR.LivingAccommodationEtc(), Engine.TMOR.TaxableBenefits()});
}

double TSTUDENTS::MinisterIncome() const { return MaxOf(rtl::ExactSum({MinisterEarnings(), -MinisterBenefits()}), 0); }

double TSTUDENTS::ShareSchemesIncome() const {
    // As income sorting takes it: more entered as included elsewhere than is
    // taxable is not a loss against the other income.
    return MaxOf(Engine.TSHARESCHEMES.TotalTaxableAmount(), 0);
}

double TSTUDENTS::BusinessProfits() const {
    return rtl::ExactSum({Engine.TSELF.TotalTaxableProfits(), Engine.TPARTPROFIT.TotalIncomeAllPartnerships(),
                          Engine.TLLOYDS.TaxableProfit()});
}

double TSTUDENTS::PartnershipSavings() const {
    return rtl::ExactSum({Engine.TPARTUNTAXED.TotalUntaxedSavingsIncome(), Engine.TPARTTAXED.TotalTaxedIncomeAt10(),
                          Engine.TPARTTAXED.TotalTaxedIncomeAt20()});
}

double TSTUDENTS::HolidayLetsProfit() const { return Engine.THOLLETS.Profit(); }

// The holiday lets count as earned income on their own line, so they are taken off here to keep
// them from counting twice. The floor keeps lets above the year's profit from reducing other
// unearned income.
double TSTUDENTS::OtherPropertyIncome() const {
    return MaxOf(rtl::ExactSum({Engine.TPROPRTY.ProfitForYear(), -HolidayLetsProfit()}), 0);
}

double TSTUDENTS::ForeignIncome() const {
    return rtl::ExactSum({Engine.TForSandI.TotalChargeableOnInterestEtc(),
                          Engine.TForSandI.TotalChargeableOnDividends(),
                          Engine.TForSandI.ChargeableOnDividendsOverseas(),
                          Engine.TForOthr.TotalChargeableOnPensionsEtc(), Engine.TFORLIFE.GainsTotal()});
}

double TSTUDENTS::TrustAndEstateIncome() const {
    return rtl::ExactSum({Engine.TTRUSTS.TotalTaxableAmount(), Engine.TEstates.TotalTaxableAmount()});
}

double TSTUDENTS::SortedIncomeKinds() const {
    return rtl::ExactSum({Engine.TSORTINC.UKInterestTotal(), Engine.TSORTINC.UKDividendsTotal()});
}

double TSTUDENTS::BenefitsIncome() const { return Engine.TBENEFITS.StatutorySickAndMaternityPay(); }

// Statutory sick and maternity pay is not among these: BenefitsIncome carries it to the earned
// side, where the B92 test does not touch it.
double TSTUDENTS::PensionsAndBenefits() const {
    const engine::TBENEFITS& b = Engine.TBENEFITS;
    return rtl::ExactSum({Engine.TPENSIONS.TotalTaxablePensions(), b.WidowedMother(), b.InvalidCare(),
                          b.IndustrialDeath(), b.Jobseekers()});
}

double TSTUDENTS::LifeInsuranceGains() const { return Engine.TLifeIns.TotalGainsAndRefunds(); }

double TSTUDENTS::OtherIncome() const { return Engine.TAllOthInc.OtherIncomeAfterLosses(); }

// The summary's page of the repayment shows each income and deduction on a
// line of its own: its totals add the lines in whole pence, as shown.

double TSTUDENTS::EarnedIncome() const {
    return rtl::AddPence(
        {EmploymentIncome(), MinisterIncome(), BusinessProfits(), HolidayLetsProfit(), BenefitsIncome()});
}

double TSTUDENTS::UnearnedIncome() const {
    return rtl::AddPence({ShareSchemesIncome(), PartnershipSavings(), OtherPropertyIncome(), ForeignIncome(),
                          TrustAndEstateIncome(), SortedIncomeKinds(), PensionsAndBenefits(), LifeInsuranceGains(),
                          OtherIncome()});
}

// B92 is a switch, not an allowance. Were it 2,000, unearned income of exactly 2,000 would count
// as 0, but 2,001 would count in full.
double TSTUDENTS::UnearnedIncomeCounted() const {
    const double unearned = UnearnedIncome();
    return unearned > Engine.TVaria.B92 ? unearned : 0;
}

double TSTUDENTS::UnearnedIncomeNotCounted() const {
    return rtl::ExactSum({UnearnedIncome(), -UnearnedIncomeCounted()});
}

double TSTUDENTS::IncomeForRepayment() const { return rtl::AddPence({EarnedIncome(), UnearnedIncomeCounted()}); }

double TSTUDENTS::LossesAgainstOtherIncome() const {
    return rtl::ExactSum({Engine.TTST.SelfEmploymentLossesAgainstIncome(), Engine.TTST.PartnershipLossesAgainstIncome(),
                          Engine.TTST.LloydsLossesAgainstIncome()});
}

double TSTUDENTS::PropertyLossesOffset() const {
    const TProperty& p = parts::Property(Doc());
    return rtl::ExactSum({p.FHLossOffsetTotalIncome, p.OPLossOffsetTotalIncome});
}

double TSTUDENTS::OtherOutgoings() const { return Engine.TOthouts.PostCessationExpenses(); }

double TSTUDENTS::PensionContributions() const { return Engine.TPenCont.TotalPensionRelief(); }

double TSTUDENTS::Threshold() const { return Engine.TVaria.B93; }

// The three amounts are added with plain + before AddPence sees them, so their sum is brought to
// pence once. Three amounts of 0.004 make 0.012, a penny; passed separately, each would vanish.
double TSTUDENTS::TotalDeductions() const {
    // The losses and outgoings are one line of the page.
    return rtl::AddPence({LossesAgainstOtherIncome() + PropertyLossesOffset() + OtherOutgoings(),
                          PensionContributions(), Threshold()});
}

// Mirrors DeductionsNotUsed, so at most one of the two is above 0: income of 12,000 against
// deductions of 10,000 gives 2,000 here and 0 there.
double TSTUDENTS::IncomeOverThreshold() const {
    return MaxOf(rtl::AddPence({IncomeForRepayment(), -TotalDeductions()}), 0);
}

double TSTUDENTS::DeductionsNotUsed() const {
    return MaxOf(rtl::AddPence({TotalDeductions(), -IncomeForRepayment()}), 0);
}

double TSTUDENTS::RepaymentEntered() const { return Doc().OtherInformation.AmountOfStudentLoanRepayment; }

// An entry of 0 or less counts as no entry, so a user cannot enter a repayment of nothing; the
// computed figure then applies.
double TSTUDENTS::RepaymentDue() const {
    const double entered = RepaymentEntered();
    return entered > 0 ? entered : rtl::Times(IncomeOverThreshold(), Engine.TVaria.B94);
}

double TSTUDENTS::RepaidByEmployers() const {
    return rtl::ExactSum(
        {Engine.TAJOB.StudentLoanDeductions(), parts::Ministers(Doc()).MORIncome.StudentLoanDeductions});
}

// With 250.40 due and 300 deducted by employers, this is 49.60 and RepaymentBalance is 0. When
// less was deducted than is due, it is 0.
double TSTUDENTS::RepaidBeyondRepaymentDue() const {
    return PositivePart(PenceFigure(RepaidByEmployers()) - rtl::TExact(RepaymentDue())).ToDouble();
}

// With 250.75 due and 100.25 deducted, the balance is 150.50, RepaymentBalance gives 150 and this
// gives 0.50. PositivePart brings an excess deducted by employers to 0, matching the floor in
// RepaymentBalance, so the difference is then 0 too.
double TSTUDENTS::PenceNotCollected() const {
    const rtl::TExact balance = PositivePart(rtl::TExact(RepaymentDue()) - PenceFigure(RepaidByEmployers()));
    return (balance - rtl::TExact(RepaymentBalance())).ToDouble();
}

// The subtraction is exact because dropping the pence would turn a tiny error just below a whole
// pound into a full pound lost.
double TSTUDENTS::RepaymentBalance() const {
    // Pence are dropped before the floor, so the employers' deductions
    // never turn into a refund.
    return MaxOf(static_cast<double>((rtl::TExact(RepaymentDue()) - PenceFigure(RepaidByEmployers())).TruncWhole()), 0);
}

}  // namespace engine
