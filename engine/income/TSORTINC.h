// Income sorting: the taxable income of every page, sorted into the six
// kinds by the way each kind is taxed, with a total per page and the total
// income. Amounts in pounds.
//
//   non-savings           employment, share schemes, self-employment, Lloyd's
//                         non-dividend profit, partnership trading, UK
//                         property, foreign pensions and other foreign
//                         non-savings income, trust and estate income at the
//                         basic and trust rates, pensions and benefits, other
//                         income
//   lump sums and gains   taxable redundancy and other lump sums, foreign life
//                         gains not covered by notional tax, UK life gains
//                         without tax treated as paid
//   savings               partnership, foreign, trust and estate savings-rate
//                         income, UK interest
//   dividends             partnership and foreign dividends, trust and estate
//                         dividend-rate income, UK dividends
//   non-repayable tax     Lloyd's dividend part of the profit, estate income at
//                         the basic rate with non-repayable tax, surplus AVC
//                         refunds
//   gains treated as paid foreign life gains covered by notional tax, UK life
//                         gains with tax treated as paid
//
// Every page total is the sum of the page's parts that the kinds take, so
// TotalIncome always equals the sum of the six kinds. In a what-if engine of
// foreign tax credit relief (see TTotTCR) the kinds lose the income of the
// foreign sources left out, and so does the total.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSORTINC : public TStep {
public:
    using TStep::TStep;

    // Per page.
    double EmploymentIncome() const;      // jobs and ministers, without redundancy
    double EmploymentLumpSums() const;    // taxable redundancy and other lump sums
    double EmploymentTotal() const;
    // The share schemes' taxable amount, never below 0: amounts entered as
    // already included elsewhere can exceed the taxable amounts, and that
    // must not turn into a loss set against the other income.
    double ShareSchemesIncome() const;
    double ShareSchemesTotal() const;
    double SelfEmploymentIncome() const;
    double SelfEmploymentTotal() const;
    double LloydsNonSavingsIncome() const;
    double LloydsNonRepayablePart() const;
    double LloydsIncome() const;
    double PartnershipTradingIncome() const;
    double PartnershipSavingsIncome() const;
    double PartnershipDividendIncome() const;
    double PartnershipIncome() const;
    double UKPropertyIncome() const;
    double UKPropertyTotal() const;
    double ForeignNonSavingsIncome() const;   // foreign pensions etc. and offshore funds
    double ForeignLifeGainsUntaxed() const;
    double ForeignSavingsIncome() const;
    double ForeignDividendIncome() const;
    double ForeignLifeGainsNotionalTax() const;
    double ForeignTotal() const;              // cached
    double TrustsNonSavingsIncome() const;
    double TrustsSavingsIncome() const;
    double TrustsDividendIncome() const;
    double EstatesNonRepayableIncome() const;
    double TrustsTotal() const;               // cached
    double UKInterest() const;
    double UKInterestTotal() const;
    double UKDividends() const;
    double UKDividendsTotal() const;
    double PensionsAndBenefits() const;
    double PensionsAndBenefitsTotal() const;
    double LifeGainsNoTaxTreatedAsPaid() const;
    double SurplusAVCRefunds() const;
    double LifeGainsTaxTreatedAsPaid() const;
    double LifeInsuranceGainsTotal() const;
    double OtherIncome() const;
    double OtherIncomeTotal() const;

    // By kind and in total (all cached).
    double NonSavingsIncome() const;
    double LumpSumsAndGains() const;
    double SavingsIncome() const;
    double DividendIncome() const;
    double NonRepayableTaxIncome() const;
    double GainsTaxTreatedAsPaid() const;
    double TotalIncome() const;

    // The three kinds that foreign sources feed, as the pages give them,
    // before a what-if engine of credit relief leaves any out (cached). These
    // three and the lump sums and gains, the income with non-repayable tax
    // and the gains with tax treated as paid are those of the engine that
    // TBrenmor::PagesOf names, when one does.
    double NonSavingsOfPages() const;
    double SavingsOfPages() const;
    double DividendsOfPages() const;

    void Reset() override;
    // Keeps the pages' sums of the three kinds (the foreign ones too), the
    // two cached page totals and the pages' sums they are made of.
    void ResetPosition() override;

private:
    // The three foreign kinds as the pages give them, for the page total and
    // the kinds, which both read them (cached; each walks a foreign list).
    double ForeignNonSavingsOfPages() const;
    double ForeignSavingsOfPages() const;
    double ForeignDividendsOfPages() const;

    mutable TMemo<double> FForeignTotal, FTrustsTotal, FNonSavingsIncome, FLumpSumsAndGains, FSavingsIncome,
        FDividendIncome, FNonRepayableTaxIncome, FGainsTaxTreatedAsPaid, FTotalIncome, FNonSavingsOfPages,
        FSavingsOfPages, FDividendsOfPages, FForeignNonSavingsOfPages, FForeignSavingsOfPages, FForeignDividendsOfPages;
    // The pages' sums that several kinds and page totals read (kept over a
    // reset of the position, as the pages' sums above).
    mutable TMemo<double> FEmploymentIncome, FEmploymentLumpSums, FPartnershipSavingsIncome, FTrustsNonSavingsIncome,
        FTrustsSavingsIncome, FTrustsDividendIncome, FUKInterest, FUKDividends, FPensionsAndBenefits;
};

}  // namespace engine
