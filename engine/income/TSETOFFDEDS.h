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
struct TSetOffInput {
    double NonSavings = 0;             // NS
    double LumpSumsAndGains = 0;       // LS
    double Savings = 0;                // SV
    double Dividends = 0;              // DV
    double NonRepayableTax = 0;        // NR
    double GainsTaxTreatedAsPaid = 0;  // GP
    double Deductions = 0;             // D, deductions and allowances
    double StartingRateBand = 0;       // B
};

// Every working figure of the set-off, named as the getters.
struct TSetOff {
    double NonSavingsAboveStartingBand = 0;
    double StartingBandUnusedByNonSavings = 0;
    double DeductionsLeftAfterNonSavingsAboveBand = 0;
    double NonSavingsAboveBandAfterDeductions = 0;
    double TaxableLumpSumsAndGains = 0;
    double DeductionsLeftAfterLumpSums = 0;
    double BandPlusNonSavingsLeft = 0;
    double BandShortfall = 0;
    double TaxableNonSavingsIncome = 0;
    double NonSavingsAndLumpSums = 0;
    double DeductionsLeftAfterNonSavings = 0;
    double TaxableSavingsIncome = 0;
    double DeductionsLeftAfterSavings = 0;
    double TaxableDividendIncome = 0;
    double DeductionsLeftAfterDividends = 0;
    double TaxableNonRepayableTaxIncome = 0;
    double DeductionsLeftAfterNonRepayable = 0;
    double TaxableGainsTaxTreatedAsPaid = 0;
};

// Sets the deductions off against the six kinds in the fixed order. Inline:
// foreign tax credit relief works it out for every source.
inline TSetOff SetOffDeductions(const TSetOffInput& In);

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

    // The set-off is worked out once and kept until the next reset of the
    // engine or of its position.
    void Reset() override { FSetOff.Reset(); }

private:
    mutable TMemo<TSetOff> FSetOff;
    TSetOff Compute() const {
        return FSetOff.Get([this] { return SetOffDeductions(Input()); });
    }
};

// ------------------------------------------------------------------ inline

inline TSetOff SetOffDeductions(const TSetOffInput& In) {
    const double NS = In.NonSavings, LS = In.LumpSumsAndGains, D = In.Deductions, B = In.StartingRateBand;
    TSetOff r;
    r.NonSavingsAboveStartingBand = PositivePart(NS - B);
    r.StartingBandUnusedByNonSavings = PositivePart(B - NS);
    // Deductions go first against the non-savings income above the band...
    r.DeductionsLeftAfterNonSavingsAboveBand = PositivePart(D - r.NonSavingsAboveStartingBand);
    r.NonSavingsAboveBandAfterDeductions = PositivePart(r.NonSavingsAboveStartingBand - D);
    // ...then against the lump sums and gains...
    r.TaxableLumpSumsAndGains = PositivePart(LS - r.DeductionsLeftAfterNonSavingsAboveBand);
    r.DeductionsLeftAfterLumpSums = PositivePart(r.DeductionsLeftAfterNonSavingsAboveBand - LS);
    // ...and only then against the non-savings income inside the band, so
    // the starting rate is kept for as much of it as the deductions leave.
    r.BandPlusNonSavingsLeft = B + r.NonSavingsAboveBandAfterDeductions;
    r.BandShortfall = r.StartingBandUnusedByNonSavings + r.DeductionsLeftAfterLumpSums;
    r.TaxableNonSavingsIncome = PositivePart(r.BandPlusNonSavingsLeft - r.BandShortfall);
    r.NonSavingsAndLumpSums = NS + LS;
    r.DeductionsLeftAfterNonSavings = PositivePart(D - r.NonSavingsAndLumpSums);
    r.TaxableSavingsIncome = PositivePart(In.Savings - r.DeductionsLeftAfterNonSavings);
    r.DeductionsLeftAfterSavings = PositivePart(r.DeductionsLeftAfterNonSavings - In.Savings);
    r.TaxableDividendIncome = PositivePart(In.Dividends - r.DeductionsLeftAfterSavings);
    r.DeductionsLeftAfterDividends = PositivePart(r.DeductionsLeftAfterSavings - In.Dividends);
    r.TaxableNonRepayableTaxIncome = PositivePart(In.NonRepayableTax - r.DeductionsLeftAfterDividends);
    r.DeductionsLeftAfterNonRepayable = PositivePart(r.DeductionsLeftAfterDividends - In.NonRepayableTax);
    r.TaxableGainsTaxTreatedAsPaid = PositivePart(In.GainsTaxTreatedAsPaid - r.DeductionsLeftAfterNonRepayable);
    return r;
}

}  // namespace engine
