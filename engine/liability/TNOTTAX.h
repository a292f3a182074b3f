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

// What the non-repayable credits start from: the set-off of the position
// and the amounts bearing each credit.
struct TNonRepayableInput {
    double NotionalTaxDividends = 0;
    double ForeignAndEstateDividends = 0;
    double DeductionsLeftAfterSavings = 0;       // TSETOFFDEDS
    double TaxableNonRepayableIncome = 0;        // TSETOFFDEDS.TaxableNonRepayableTaxIncome
    double BasicRateNonRepayableIncome = 0;
    double LloydsDividendsPlusNotionalTax = 0;   // TLISHARES.TotalDividendsPlusNotionalTax
    double TaxableSavingsIncome = 0;             // TSETOFFDEDS
    double EstateSavingsNonRepayable = 0;        // TEstates.NonRepayableSavingsRateTaxableAmount
    double C7 = 0, C8 = 0, C9 = 0;
};

// Every working figure of the non-repayable credits, named as the getters.
struct TNonRepayable {
    double DeductionsLeftAfterForeignDividends = 0;
    double TaxableNotionalTaxDividends = 0;
    double NotionalTaxOnDividends = 0;
    double TaxableBasicRateNonRepayable = 0;
    double BasicRateNonRepayableCredit = 0;
    double TaxableLloydsDividendPart = 0;
    double LloydsNotionalCredit = 0;
    double TaxableEstateSavingsNonRepayable = 0;
    double EstateSavingsNonRepayableCredit = 0;
    double NonRepayableCredits = 0;
};

// Inline: foreign tax credit relief works it out for every source.
inline TNonRepayable NonRepayableCredits(const TNonRepayableInput& In);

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
    // The inputs as the bound return gives them now.
    TNonRepayableInput Input() const;
    // The foreign dividends as the pages give them, before any source a
    // what-if engine of credit relief leaves out (cached).
    double ForeignDividends() const;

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
    TNonRepayable Compute() const { return engine::NonRepayableCredits(Input()); }
};

// ------------------------------------------------------------------ inline

inline TNonRepayable NonRepayableCredits(const TNonRepayableInput& In) {
    TNonRepayable r;
    // Notional tax on dividends, on what the deductions left after savings
    // and the foreign and estate dividends do not cover...
    r.DeductionsLeftAfterForeignDividends = std::max(In.DeductionsLeftAfterSavings - In.ForeignAndEstateDividends, 0.0);
    r.TaxableNotionalTaxDividends = std::max(In.NotionalTaxDividends - r.DeductionsLeftAfterForeignDividends, 0.0);
    r.NotionalTaxOnDividends = r.TaxableNotionalTaxDividends * In.C7;
    // ...the basic-rate credit on the income with non-repayable tax left
    // taxable, then the Lloyd's credit on the rest of it...
    r.TaxableBasicRateNonRepayable = std::min(In.TaxableNonRepayableIncome, In.BasicRateNonRepayableIncome);
    r.BasicRateNonRepayableCredit = r.TaxableBasicRateNonRepayable * In.C9;
    r.TaxableLloydsDividendPart = std::max(In.TaxableNonRepayableIncome - r.TaxableBasicRateNonRepayable, 0.0);
    r.LloydsNotionalCredit = std::min(r.TaxableLloydsDividendPart, In.LloydsDividendsPlusNotionalTax) * In.C7;
    // ...and the credit on the estate savings left taxable.
    r.TaxableEstateSavingsNonRepayable = std::min(In.TaxableSavingsIncome, In.EstateSavingsNonRepayable);
    r.EstateSavingsNonRepayableCredit = r.TaxableEstateSavingsNonRepayable * In.C8;
    r.NonRepayableCredits = r.NotionalTaxOnDividends + r.BasicRateNonRepayableCredit + r.LloydsNotionalCredit +
                            r.EstateSavingsNonRepayableCredit;
    return r;
}

}  // namespace engine
