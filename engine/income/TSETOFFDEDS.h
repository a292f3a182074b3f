// Set-off of deductions and allowances against income: the taxable amount of
// each of the six kinds of income. The set-off is kept until the next reset
// (of the engine or of its position). Amounts in pounds.
//
// The order of set-off: non-savings income above the starting-rate band,
// lump sums and gains, non-savings income within the band, savings,
// dividends, income with non-repayable tax, gains with tax treated as paid.
// Every difference is clamped at 0.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

// What the set-off starts from.
template <class N = double>
struct TSetOffInputOf {
    N NonSavings = 0;                  // NS
    N LumpSumsAndGains = 0;            // LS
    N Savings = 0;                     // SV
    N Dividends = 0;                   // DV
    N NonRepayableTax = 0;             // NR
    N GainsTaxTreatedAsPaid = 0;       // GP
    N Deductions = 0;                  // D, deductions and allowances
    N StartingRateBand = 0;            // B
};
using TSetOffInput = TSetOffInputOf<>;

// Every working figure of the set-off, named as the getters.
template <class N = double>
struct TSetOffOf {
    N NonSavingsAboveStartingBand = 0;
    N StartingBandUnusedByNonSavings = 0;
    N DeductionsLeftAfterNonSavingsAboveBand = 0;
    N NonSavingsAboveBandAfterDeductions = 0;
    N TaxableLumpSumsAndGains = 0;
    N DeductionsLeftAfterLumpSums = 0;
    N BandPlusNonSavingsLeft = 0;
    N BandShortfall = 0;
    N TaxableNonSavingsIncome = 0;
    N NonSavingsAndLumpSums = 0;
    N DeductionsLeftAfterNonSavings = 0;
    N TaxableSavingsIncome = 0;
    N DeductionsLeftAfterSavings = 0;
    N TaxableDividendIncome = 0;
    N DeductionsLeftAfterDividends = 0;
    N TaxableNonRepayableTaxIncome = 0;
    N DeductionsLeftAfterNonRepayable = 0;
    N TaxableGainsTaxTreatedAsPaid = 0;
};
using TSetOff = TSetOffOf<>;

// Sets the deductions off against the six kinds in the fixed order. Inline:
// foreign tax credit relief works it out for every source, on figures of
// either type (TTAXBANDS.h).
template <class N>
inline TSetOffOf<N> SetOffDeductions(const TSetOffInputOf<N>& In);

class TSETOFFDEDS : public TStep {
public:
    using TStep::TStep;

    // The six kinds and the total income of income sorting (TSORTINC).
    double NonSavingsIncome() const;
    double LumpSumsAndGains() const;
    double SavingsIncome() const;
    double DividendIncome() const;
    double NonRepayableTaxIncome() const;
    double GainsTaxTreatedAsPaid() const;
    double TotalIncome() const;
    // D: TTOTINC.TotalDeductionsAndAllowances.
    double TotalDeductions() const;
    // B: the starting-rate band, rate key "F7".
    double StartingRateBand() const;
    // max(TotalIncome - D, 0).
    double TotalTaxableIncome() const;
    // What of D the income leaves unused: max(D - TotalIncome, 0), so that
    // TotalIncome - D + DeductionsNotUsed is TotalTaxableIncome.
    double DeductionsNotUsed() const;

    // The set-off (see SetOffDeductions).
    double NonSavingsAboveStartingBand() const;
    double StartingBandUnusedByNonSavings() const;
    double DeductionsLeftAfterNonSavingsAboveBand() const;
    double NonSavingsAboveBandAfterDeductions() const;
    double TaxableLumpSumsAndGains() const;
    double DeductionsLeftAfterLumpSums() const;
    double BandPlusNonSavingsLeft() const;
    double BandShortfall() const;
    double TaxableNonSavingsIncome() const;
    double NonSavingsAndLumpSums() const;
    double DeductionsLeftAfterNonSavings() const;
    double TaxableSavingsIncome() const;
    double DeductionsLeftAfterSavings() const;
    double TaxableDividendIncome() const;
    double DeductionsLeftAfterDividends() const;
    double TaxableNonRepayableTaxIncome() const;
    double DeductionsLeftAfterNonRepayable() const;
    double TaxableGainsTaxTreatedAsPaid() const;

    // The inputs as the bound return gives them now.
    TSetOffInput Input() const;

    // The set-off, worked out exactly (the allowances may hold half pence)
    // once and kept until the next reset of the engine or of its position;
    // each getter above is the double nearest its figure.
    const TSetOffOf<rtl::TExact>& Exact() const;
    void Reset() override { FSetOff.Reset(); }

private:
    mutable TMemo<TSetOffOf<rtl::TExact>> FSetOff;
};

// ------------------------------------------------------------------ inline

// What X is beyond Y and Y beyond X, each at least 0: PositivePart(X - Y)
// and PositivePart(Y - X), with one comparison and one difference.
template <class N>
[[gnu::always_inline]] inline void Beyond(const N& X, const N& Y, N& XBeyondY, N& YBeyondX) {
    if (Y < X) {
        XBeyondY = X - Y;
        YBeyondX = N();
    } else {
        XBeyondY = N();
        YBeyondX = Y - X;
    }
}

template <class N>
[[gnu::always_inline]] inline TSetOffOf<N> SetOffDeductions(const TSetOffInputOf<N>& In) {
    const N NS = In.NonSavings, LS = In.LumpSumsAndGains, D = In.Deductions, B = In.StartingRateBand;
    TSetOffOf<N> r;
    Beyond(NS, B, r.NonSavingsAboveStartingBand, r.StartingBandUnusedByNonSavings);
    // Deductions go first against the non-savings income above the band...
    Beyond(D, r.NonSavingsAboveStartingBand, r.DeductionsLeftAfterNonSavingsAboveBand,
           r.NonSavingsAboveBandAfterDeductions);
    // ...then against the lump sums and gains...
    Beyond(LS, r.DeductionsLeftAfterNonSavingsAboveBand, r.TaxableLumpSumsAndGains, r.DeductionsLeftAfterLumpSums);
    // ...and only then against the non-savings income inside the band, so
    // the starting rate is kept for as much of it as the deductions leave.
    r.BandPlusNonSavingsLeft = B + r.NonSavingsAboveBandAfterDeductions;
    r.BandShortfall = r.StartingBandUnusedByNonSavings + r.DeductionsLeftAfterLumpSums;
    r.TaxableNonSavingsIncome = PositivePart(r.BandPlusNonSavingsLeft - r.BandShortfall);
    r.NonSavingsAndLumpSums = NS + LS;
    r.DeductionsLeftAfterNonSavings = PositivePart(D - r.NonSavingsAndLumpSums);
    Beyond(In.Savings, r.DeductionsLeftAfterNonSavings, r.TaxableSavingsIncome, r.DeductionsLeftAfterSavings);
    Beyond(In.Dividends, r.DeductionsLeftAfterSavings, r.TaxableDividendIncome, r.DeductionsLeftAfterDividends);
    Beyond(In.NonRepayableTax, r.DeductionsLeftAfterDividends, r.TaxableNonRepayableTaxIncome,
           r.DeductionsLeftAfterNonRepayable);
    r.TaxableGainsTaxTreatedAsPaid = PositivePart(In.GainsTaxTreatedAsPaid - r.DeductionsLeftAfterNonRepayable);
    return r;
}

}  // namespace engine
