/*
 * Works out total income, the deductions and allowances set against it, and the income for the age
 * test, as a chain of getters that call one another on demand. Raw amounts come from the bound
 * return and the other figures from sibling steps of the same engine. The first call of a cached
 * getter fills its memo and later calls read it, so callers need no set order, but a change to the
 * return or to another step shows only after a reset.
 */
#include "engine/income/TTOTINC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

// The full reset also drops the deductions before sources. TCarryBack needs this after moving its
// switch, because the pension contributions are part of that kept sum.
void TTOTINC::Reset() {
    ResetPosition();
    FDeductionsBeforeSources.Reset();
}

void TTOTINC::ResetPosition() {
    // A new memo must join this list, or Reset if it holds for every position; otherwise it goes
    // on giving the old figure after a reset.
    for (TMemo<double>* m :
         {&FTotalIncome, &FPensionContributionsRelief, &FQualifyingLoanInterest, &FGrossAnnualPayments,
          &FGiftsOfInvestments, &FOtherDeductions, &FDeathBenefitRelief, &FEstateForeignTaxDeduction,
          &FTotalDeductions, &FTotalAllowances, &FTotalDeductionsAndAllowances, &FAgeIncomeAdditions,
          &FGrossIncomeForAgeTest, &FDeductionsForAgeTest, &FIncomeForAgeAllowance})
        m->Reset();
}

double TTOTINC::EstateForeignTax() const { return Doc().Income.OtherIncome.EstForeignTax; }
double TTOTINC::LoanInterestEntered() const { return Doc().Outgoings.LoanList.TotalInterest; }
double TTOTINC::QualifyingAnnuityPayments() const {
    return Doc().Outgoings.OtherOutgoings.QualifyingAnnuityPayments;
}
double TTOTINC::GiftsOfInvestmentsEntered() const {
    return Doc().Outgoings.OtherOutgoings.GiftsOfQualifyingInvestmentsReliefClaimed;
}
double TTOTINC::DeathBenefitSchemePayments() const { return Doc().Outgoings.OtherOutgoings.Schemes; }

double TTOTINC::TotalIncome() const {
    return FTotalIncome.Get([this] { return Engine.TSORTINC.TotalIncome(); });
}
double TTOTINC::PensionContributionsRelief() const {
    return FPensionContributionsRelief.Get([this] { return Engine.TPenCont.ContributionsDeductedFromIncome(); });
}
double TTOTINC::QualifyingLoanInterest() const {
    return FQualifyingLoanInterest.Get([this] { return LoanInterestEntered(); });
}
double TTOTINC::GrossAnnualPayments() const {
    // With F11 at 0.78, a net payment of 780 counts as 1,000.
    return FGrossAnnualPayments.Get([this] { return rtl::GrossedUp(QualifyingAnnuityPayments(), Engine.TVaria.F11); });
}
double TTOTINC::GiftsOfInvestments() const {
    return FGiftsOfInvestments.Get([this] { return GiftsOfInvestmentsEntered(); });
}
double TTOTINC::OtherDeductions() const {
    return FOtherDeductions.Get([this] { return Engine.TOthouts.OtherDeductions(); });
}
double TTOTINC::DeathBenefitRelief() const {
    return FDeathBenefitRelief.Get([this] { return rtl::Times(DeathBenefitSchemePayments(), 0.5); });
}
double TTOTINC::EstateForeignTaxDeduction() const {
    // Foreign tax of 300 against trust and estate income of 200 deducts 200.
    return FEstateForeignTaxDeduction.Get(
        [this] { return std::min(EstateForeignTax(), Engine.TSORTINC.TrustsTotal()); });
}
double TTOTINC::DeductionsBeforeSources() const {
    // The summary's lines of the deductions, in whole pence as shown.
    return FDeductionsBeforeSources.Get([this] {
        // Two lines of 10.004 therefore add to 20.00, not 20.01.
        return rtl::AddPence({PensionContributionsRelief(), QualifyingLoanInterest(), GrossAnnualPayments(),
                              GiftsOfInvestments(), OtherDeductions(), DeathBenefitRelief(),
                              EstateForeignTaxDeduction()});
    });
}
double TTOTINC::TotalDeductions() const {
    // A foreign source left out in a what-if engine of credit relief takes
    // its relevant deductions with it.
    return FTotalDeductions.Get(
        [this] { return engine::TTotTCR::Without(DeductionsBeforeSources(), Engine.TTotTCR.LeftOutDeductions()); });
}
double TTOTINC::TotalAllowances() const {
    return FTotalAllowances.Get([this] { return Engine.TALLOWS.TotalAllowances(); });
}
double TTOTINC::TotalDeductionsAndAllowances() const {
    return FTotalDeductionsAndAllowances.Get([this] {
        // Foreign tax credit relief's positions add them as they are; the
        // return's own total adds the summary's lines of the allowances as
        // shown.
        if (Engine.TTotTCR.LeavesOutSources())
            return (rtl::TExact(TotalDeductions()) + rtl::TExact(TotalAllowances())).ToDouble();
        const TALLOWS& a = Engine.TALLOWS;
        // The allowances are listed here one by one, not read from TotalAllowances, so an
        // allowance added to TALLOWS needs its own entry here too.
        return rtl::AddPence({TotalDeductions(), a.BasicPersonalAllowance(), a.AgeAddition(), a.BlindPersonsAllowance(),
                              a.BlindPersonsSurplus()});
    });
}
double TTOTINC::AgeIncomeAdditions() const {
    return FAgeIncomeAdditions.Get([this] {
        // Payments of 1,000 put 500 back here, cancelling the 500 that DeductionsForAgeTest takes
        // off through TotalDeductions.
        const TNonResidence& n = Doc().PersonalDetails.NonResidence;
        return (rtl::TExact(DeathBenefitRelief()) + rtl::TExact(n.IncomeForWhichReliefClaimed) +
                rtl::TExact(n.AmountOfIncome))
            .ToDouble();
    });
}
double TTOTINC::GrossIncomeForAgeTest() const {
    return FGrossIncomeForAgeTest.Get(
        [this] { return (rtl::TExact(TotalIncome()) + rtl::TExact(AgeIncomeAdditions())).ToDouble(); });
}
double TTOTINC::DeductionsForAgeTest() const {
    // Gross-ups of 33.333... and 66.666... make exactly 100 this way.
    return FDeductionsForAgeTest.Get([this] {
        // Exactly: the two gross-ups are fractions that may add up to whole
        // pence.
        return (rtl::TExact(TotalDeductions()) + Engine.TPenCont.ExactReliefAtSourceContributions() +
                Engine.TOthouts.ExactGiftAidGross())
            .ToDouble();
    });
}
double TTOTINC::IncomeForAgeAllowance() const {
    return FIncomeForAgeAllowance.Get([this] {
        // Gross income of 20,500 less deductions of 1,500 gives 19,000; 9,000 less 10,000 gives 0.
        return PositivePart(rtl::TExact(GrossIncomeForAgeTest()) - rtl::TExact(DeductionsForAgeTest())).ToDouble();
    });
}

}  // namespace engine
