// Tax deducted at source on every page of the return, by group and in
// total. Sums over lists run over every item. The total is kept until the
// next reset: the tax due reads it several times over. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTaxPaid : public TStep {
public:
    using TStep::TStep;

    double EmploymentTax() const;            // the jobs' tax and their lump sums' tax
    double MinistersTax() const;             // TMOR.TotalUKTaxPaid
    double EmploymentAndMinistersTax() const;
    double SelfEmploymentTax() const;        // deductions by contractors and other tax
    double LloydsTax() const;
    double PartnershipTax() const;           // TPARTTAXED.TotalTaxDeducted
    double PropertyTax() const;              // TProperty.OPTaxDeducted
    double ForeignTax() const;               // TForOthr.TotalUKtaxOnPensionsEtc
    double TrustsTax() const;
    double EstatesTax() const;
    double TrustsAndEstatesTax() const;
    double NationalSavingsTax() const;       // TNATSAV.FirstOptionTax
    double InterestTax() const;              // TINTEREST.TotalTaxDeducted
    double SavingsTax() const;
    double BenefitsTax() const;              // TBenefits.TaxDeducted
    double PensionsTax() const;              // TPENSIONS.OtherPensionsTax
    double PensionsAndBenefitsTax() const;
    double OtherIncomeAndVoidISATax() const;
    // Relief under a double taxation agreement and other relief of a
    // non-resident, counted as tax paid.
    double NonResidenceRelief() const;
    double TotalTaxDeducted() const;   // TBrenmor::PagesOf's when it names one

    void Reset() override { FTotalTaxDeducted.Reset(); }

private:
    mutable TMemo<double> FTotalTaxDeducted;
};

}  // namespace engine
