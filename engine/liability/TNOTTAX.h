// Notional tax and dividend tax credits: the non-repayable credits that the
// liability deducts as a tax reduction (notional tax on scrip and
// partnership dividends, tax on income bearing non-repayable tax) and the
// dividend tax credits it absorbs, which count only on the dividends left
// taxable after the deductions and allowances. Only the foreign dividends,
// a sum over lists, are cached; every difference is clamped at 0. Amounts in
// pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TNOTTAX : public TStep {
public:
    using TStep::TStep;

    // Non-repayable credits.
    double PartnershipNotionalIncome() const;        // the partnership notional tax / "C7"
    double ForeignAndEstateDividends() const;
    double BasicRateNonRepayableIncome() const;
    double ScripAndNonQualifyingDividends() const;   // TDIVIDENDS.ScripAndNonQualifyingGross
    double NotionalTaxDividends() const;
    double DeductionsLeftAfterForeignDividends() const;
    double TaxableNotionalTaxDividends() const;
    double NotionalTaxOnDividends() const;           // x "C7"
    double TaxableNonRepayableIncome() const;        // TSETOFFDEDS.TaxableNonRepayableTaxIncome
    double TaxableBasicRateNonRepayable() const;
    double BasicRateNonRepayableCredit() const;      // x "C9"
    double TaxableLloydsDividendPart() const;
    double LloydsNotionalCredit() const;             // x "C7"
    double LloydsDividendsWithCredit() const;
    double TaxableEstateSavingsNonRepayable() const;
    double EstateSavingsNonRepayableCredit() const;  // x "C8"
    double NonRepayableCredits() const;

    // Dividend tax credits.
    double DividendsWithTaxCredit() const;
    double FullDividendCredits() const;              // x "C7"
    double TaxableDividends() const;                 // TSETOFFDEDS.TaxableDividendIncome
    // The dividends with a tax credit that the deductions and allowances cover.
    double UncoveredDividends() const;
    double UncoveredDividendsLeft() const;           // no further reduction
    double DividendsWithLostCredit() const;          // UncoveredDividendsLeft
    // The Lloyd's dividends left with their credit, no more than the Lloyd's
    // dividends with their credit (TLISHARES), x "C7".
    double LloydsDividendCredit() const;
    // The credits on the dividends that stay taxable, and the Lloyd's credit.
    double DividendTaxCredits() const;

    void Reset() override;
    // Keeps the foreign dividends: the sources left out are taken off them.
    void ResetPosition() override {}

private:
    mutable TMemo<double> FForeignDividends;
};

}  // namespace engine
