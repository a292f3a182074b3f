// Partnership pages: the taxpayer's share of taxed income (dividends,
// savings at 20%, other taxed income), tax credits and tax deducted. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTTAXED : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double DividendShare(const TIndPartner& Page) const;
    double DividendForeignTax(const TIndPartner& Page) const;
    double SavingsShare(const TIndPartner& Page) const;
    double SavingsForeignTax(const TIndPartner& Page) const;
    double OtherTaxedIncomeShare(const TIndPartner& Page) const;
    double OtherTaxedIncomeTax(const TIndPartner& Page) const;
    double TaxCreditsShare(const TIndPartner& Page) const;

    // Each share less its tax.
    double TaxedIncomeAt10(const TIndPartner& Page) const;
    double TaxedIncomeAt20(const TIndPartner& Page) const;
    double OtherTaxedIncomeNet(const TIndPartner& Page) const;
    // The credits entered when above 0, else the dividend share x "C7".
    double TaxCredits(const TIndPartner& Page) const;
    double TaxDeducted(const TIndPartner& Page) const;
    double TaxCreditsAndDeductions(const TIndPartner& Page) const;

    // Over all partnership pages (0 for none).
    double TotalTaxedIncomeAt10() const;
    double TotalTaxedIncomeAt20() const;
    double TotalTaxDeducted() const;
};

}  // namespace engine
