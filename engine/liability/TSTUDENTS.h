// Student loan repayment: the working sheet of the income-contingent
// repayment collected through the return. Earned income, and unearned
// income as a whole when it is above "B92", less the deductions and the
// threshold "B93", at the rate "B94"; an amount the user enters replaces the
// computed one; the employers' deductions come off, in whole pounds.
// Nothing cached. Pounds; the number in brackets is the line of the tax
// summary's student loan page.
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class TSTUDENTS : public TStep {
public:
    using TStep::TStep;

    // Per job.
    double JobEarnings(const TJob& Job) const;
    double JobDeductions(const TJob& Job) const;

    double EmploymentIncome() const;       // (0) each job at least 0
    double MinisterEarnings() const;
    double MinisterBenefits() const;
    double MinisterIncome() const;         // (1) at least 0
    double ShareSchemesIncome() const;     // (2) at least 0
    double BusinessProfits() const;        // (3)
    double PartnershipSavings() const;     // (4)
    double HolidayLetsProfit() const;      // (5)
    double OtherPropertyIncome() const;    // (6) at least 0
    double ForeignIncome() const;          // (7)
    double TrustAndEstateIncome() const;   // (8)
    double SortedIncomeKinds() const;      // (9) UK interest and dividends
    double BenefitsIncome() const;         // (10)
    double PensionsAndBenefits() const;    // (11)
    double LifeInsuranceGains() const;     // (12)
    double OtherIncome() const;            // (13)
    double EarnedIncome() const;           // (14)
    double UnearnedIncome() const;         // (15)
    double UnearnedIncomeCounted() const;  // all of it when above "B92", else 0
    // (25) the unearned income when it is not counted, else 0: (14) + (15) -
    // (25) is (16).
    double UnearnedIncomeNotCounted() const;
    double IncomeForRepayment() const;     // (16)
    // Line 17 of the summary is the sum of these three.
    double LossesAgainstOtherIncome() const;
    double PropertyLossesOffset() const;
    double OtherOutgoings() const;
    double PensionContributions() const;   // (18)
    double Threshold() const;              // (19) "B93"
    double TotalDeductions() const;
    double IncomeOverThreshold() const;    // (20) at least 0
    // What of TotalDeductions the income leaves unused, at least 0: (16) -
    // (17) - (18) - (19) + DeductionsNotUsed is (20).
    double DeductionsNotUsed() const;
    double RepaymentEntered() const;
    double RepaymentDue() const;           // (21)
    double RepaidByEmployers() const;      // (22)
    double RepaymentBalance() const;       // (23) whole pounds, at least 0
    // The two steps from (21) - (22) to (23): (26) what the employers
    // deducted beyond the repayment due, which is not refunded (a balance
    // below 0 is none); (27) the pence of the balance, which are dropped.
    // (21) - (22) + (26) - (27) is (23).
    double RepaidBeyondRepaymentDue() const;
    double PenceNotCollected() const;
};

}  // namespace engine
