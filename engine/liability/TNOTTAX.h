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
template <class N = double>
struct TNonRepayableInputOf {
    N NotionalTaxDividends = 0;
    N ForeignAndEstateDividends = 0;
    N DeductionsLeftAfterSavings = 0;            // TSETOFFDEDS
    N TaxableNonRepayableIncome = 0;             // TSETOFFDEDS.TaxableNonRepayableTaxIncome
    N BasicRateNonRepayableIncome = 0;
    N LloydsDividendsPlusNotionalTax = 0;        // TLISHARES.TotalDividendsPlusNotionalTax
    N TaxableSavingsIncome = 0;                  // TSETOFFDEDS
    N EstateSavingsNonRepayable = 0;             // TEstates.NonRepayableSavingsRateTaxableAmount
    N C7 = 0, C8 = 0, C9 = 0;
};
using TNonRepayableInput = TNonRepayableInputOf<>;

// Every working figure of the non-repayable credits, named as the getters.
template <class N = double>
struct TNonRepayableOf {
    N DeductionsLeftAfterForeignDividends = 0;
    N TaxableNotionalTaxDividends = 0;
    N NotionalTaxOnDividends = 0;
    N TaxableBasicRateNonRepayable = 0;
    N BasicRateNonRepayableCredit = 0;
    N TaxableLloydsDividendPart = 0;
    N LloydsNotionalCredit = 0;
    N TaxableEstateSavingsNonRepayable = 0;
    N EstateSavingsNonRepayableCredit = 0;
    N NonRepayableCredits = 0;
};
using TNonRepayable = TNonRepayableOf<>;

// Inline: foreign tax credit relief works it out for every source, on
// figures of either type (TTAXBANDS.h). CreditOnAll, when given, is the
// basic-rate credit on all of BasicRateNonRepayableIncome, which a caller
// working many positions from the same income has worked out once.
template <class N>
inline TNonRepayableOf<N> NonRepayableCredits(const TNonRepayableInputOf<N>& In, const N* CreditOnAll = nullptr);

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
    // The inputs as the bound return gives them now, and the credits worked
    // out from them, exact (each getter above is the double nearest its
    // figure).
    TNonRepayableInputOf<rtl::TExact> Input() const;
    const TNonRepayableOf<rtl::TExact>& Exact() const;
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
    void ResetPosition() override {
        FInput.Reset();
        FCredits.Reset();
        FLloydsDividendCredit.Reset();
    }

private:
    mutable TMemo<double> FForeignDividends;
    // The dividends with a tax credit (the pages' alone), and the Lloyd's
    // credit: each read by several figures.
    mutable TMemo<rtl::TExact> FDividendsWithTaxCredit, FLloydsDividendCredit;
    mutable TMemo<TNonRepayableInputOf<rtl::TExact>> FInput;
    mutable TMemo<TNonRepayableOf<rtl::TExact>> FCredits;
    rtl::TExact ExactLloydsDividendsWithCredit() const;
    // The dividends with a tax credit exactly: the ninths the trusts' and
    // estates' dividends are grossed up by can add up to whole pence.
    rtl::TExact ExactDividendsWithTaxCredit() const;
    rtl::TExact ExactUncoveredDividends() const;
    rtl::TExact ExactLloydsDividendCredit() const;
};

// ------------------------------------------------------------------ inline

template <class N>
[[gnu::always_inline]] inline TNonRepayableOf<N> NonRepayableCredits(const TNonRepayableInputOf<N>& In, const N* CreditOnAll) {
    TNonRepayableOf<N> r;
    // Mostly nothing bears a credit: nothing to multiply.
    auto atRate = [](const N& Amount, const N& Rate) { return Amount == N() ? N() : Amount * Rate; };
    // Notional tax on dividends, on what the deductions left after savings
    // and the foreign and estate dividends do not cover...
    r.DeductionsLeftAfterForeignDividends = Max(In.DeductionsLeftAfterSavings - In.ForeignAndEstateDividends, N());
    r.TaxableNotionalTaxDividends = Max(In.NotionalTaxDividends - r.DeductionsLeftAfterForeignDividends, N());
    r.NotionalTaxOnDividends = atRate(r.TaxableNotionalTaxDividends, In.C7);
    // ...the basic-rate credit on the income with non-repayable tax left
    // taxable, then the Lloyd's credit on the rest of it...
    r.TaxableBasicRateNonRepayable = Min(In.TaxableNonRepayableIncome, In.BasicRateNonRepayableIncome);
    r.BasicRateNonRepayableCredit = CreditOnAll && !(In.TaxableNonRepayableIncome < In.BasicRateNonRepayableIncome)
                                        ? *CreditOnAll
                                        : atRate(r.TaxableBasicRateNonRepayable, In.C9);
    r.TaxableLloydsDividendPart = Max(In.TaxableNonRepayableIncome - r.TaxableBasicRateNonRepayable, N());
    r.LloydsNotionalCredit = atRate(Min(r.TaxableLloydsDividendPart, In.LloydsDividendsPlusNotionalTax), In.C7);
    // ...and the credit on the estate savings left taxable.
    r.TaxableEstateSavingsNonRepayable = Min(In.TaxableSavingsIncome, In.EstateSavingsNonRepayable);
    r.EstateSavingsNonRepayableCredit = atRate(r.TaxableEstateSavingsNonRepayable, In.C8);
    r.NonRepayableCredits = r.NotionalTaxOnDividends + r.BasicRateNonRepayableCredit + r.LloydsNotionalCredit +
                            r.EstateSavingsNonRepayableCredit;
    return r;
}

}  // namespace engine
