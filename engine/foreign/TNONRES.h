// The limit on the income tax of a non-resident: the tax already deducted
// from the income disregarded for non-residents (UK savings and dividends,
// state pensions, certain benefits), plus the tax on the rest of the income
// less deductions only (no personal allowances), with the band extensions
// given as relief at the difference between the higher and the basic rate
// and maintenance relief at "C7", less credit reliefs and notional credits;
// at least the basic-rate tax kept on gift aid; less the dividend credits,
// never below 0. The other income, which every band figure reads, is kept
// until the next reset of the engine or of its position. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TNONRES : public TStep {
public:
    using TStep::TStep;

    double DisregardedSavingsIncome() const;   // UK interest and dividends, trust and estate savings and dividends
    double DisregardedStatePensions() const;
    double DisregardedBenefits() const;
    double DisregardedIncome() const;
    double TaxOnDisregardedIncome() const;     // the tax deducted from it and its credits
    double IncomeLessDeductions() const;       // total income less deductions (no allowances); may be below 0
    double OtherIncome() const;                // less the disregarded income, at least 0
    double OtherIncomeInStartingBand() const;
    double OtherIncomeStartingRateTax() const;
    double OtherIncomeAboveStartingBand() const;
    double OtherIncomeInBasicBand() const;
    double OtherIncomeBasicRateTax() const;
    double OtherIncomeInHigherBand() const;
    double OtherIncomeHigherRateTax() const;
    double TaxOnOtherIncome() const;
    double BandExtensions() const;             // deficiency relief, pension and gift aid extensions
    double ExtendedIncome() const;             // the higher-band income the extensions cover
    double BandExtensionRelief() const;
    double MaintenanceRelief() const;
    double MaintenanceReliefReduction() const; // at "C7"
    double CreditReliefs() const;              // foreign tax credit relief, VCT and EIS
    double NotionalCredits() const;
    double TaxOnOtherIncomeAfterReliefs() const;   // at least 0
    double TaxBeforeLimit() const;
    double TaxAtLeastGiftAidTax() const;
    double DividendsWithCredit() const;
    rtl::TExact ExactDividendsWithCredit() const;
    double DividendCredits() const;
    // TaxAtLeastGiftAidTax less DividendCredits, 0 when the credits are at
    // least as large.
    double NonResidenceLimit() const;

    void Reset() override { FOtherIncome.Reset(); }

private:
    mutable TMemo<double> FOtherIncome;
};

}  // namespace engine
