#include "engine/income/TSETOFFDEDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

namespace {
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

TSetOff SetOffDeductions(const TSetOffInput& In) {
    const double NS = In.NonSavings, LS = In.LumpSumsAndGains, D = In.Deductions, B = In.StartingRateBand;
    TSetOff r;
    r.NonSavingsAboveStartingBand = Pos(NS - B);
    r.StartingBandUnusedByNonSavings = Pos(B - NS);
    // Deductions go first against the non-savings income above the band...
    r.DeductionsLeftAfterNonSavingsAboveBand = Pos(D - r.NonSavingsAboveStartingBand);
    r.NonSavingsAboveBandAfterDeductions = Pos(r.NonSavingsAboveStartingBand - D);
    // ...then against the lump sums and gains...
    r.TaxableLumpSumsAndGains = Pos(LS - r.DeductionsLeftAfterNonSavingsAboveBand);
    r.DeductionsLeftAfterLumpSums = Pos(r.DeductionsLeftAfterNonSavingsAboveBand - LS);
    // ...and only then against the non-savings income inside the band, so
    // the starting rate is kept for as much of it as the deductions leave.
    r.BandPlusNonSavingsLeft = B + r.NonSavingsAboveBandAfterDeductions;
    r.BandShortfall = r.StartingBandUnusedByNonSavings + r.DeductionsLeftAfterLumpSums;
    r.TaxableNonSavingsIncome = Pos(r.BandPlusNonSavingsLeft - r.BandShortfall);
    r.NonSavingsAndLumpSums = NS + LS;
    r.DeductionsLeftAfterNonSavings = Pos(D - r.NonSavingsAndLumpSums);
    r.TaxableSavingsIncome = Pos(In.Savings - r.DeductionsLeftAfterNonSavings);
    r.DeductionsLeftAfterSavings = Pos(r.DeductionsLeftAfterNonSavings - In.Savings);
    r.TaxableDividendIncome = Pos(In.Dividends - r.DeductionsLeftAfterSavings);
    r.DeductionsLeftAfterDividends = Pos(r.DeductionsLeftAfterSavings - In.Dividends);
    r.TaxableNonRepayableTaxIncome = Pos(In.NonRepayableTax - r.DeductionsLeftAfterDividends);
    r.DeductionsLeftAfterNonRepayable = Pos(r.DeductionsLeftAfterDividends - In.NonRepayableTax);
    r.TaxableGainsTaxTreatedAsPaid = Pos(In.GainsTaxTreatedAsPaid - r.DeductionsLeftAfterNonRepayable);
    return r;
}

double TSETOFFDEDS::NonSavingsIncome() const { return Engine.TSORTINC.NonSavingsIncome(); }
double TSETOFFDEDS::LumpSumsAndGains() const { return Engine.TSORTINC.LumpSumsAndGains(); }
double TSETOFFDEDS::SavingsIncome() const { return Engine.TSORTINC.SavingsIncome(); }
double TSETOFFDEDS::DividendIncome() const { return Engine.TSORTINC.DividendIncome(); }
double TSETOFFDEDS::NonRepayableTaxIncome() const { return Engine.TSORTINC.NonRepayableTaxIncome(); }
double TSETOFFDEDS::GainsTaxTreatedAsPaid() const { return Engine.TSORTINC.GainsTaxTreatedAsPaid(); }
double TSETOFFDEDS::TotalIncome() const { return Engine.TSORTINC.TotalIncome(); }
double TSETOFFDEDS::TotalDeductions() const { return Engine.TTOTINC.TotalDeductionsAndAllowances(); }
double TSETOFFDEDS::StartingRateBand() const { return Engine.TVaria.F7; }
double TSETOFFDEDS::TotalTaxableIncome() const { return Pos(TotalIncome() - TotalDeductions()); }

TSetOffInput TSETOFFDEDS::Input() const {
    TSetOffInput in;
    in.NonSavings = NonSavingsIncome();
    in.LumpSumsAndGains = LumpSumsAndGains();
    in.Savings = SavingsIncome();
    in.Dividends = DividendIncome();
    in.NonRepayableTax = NonRepayableTaxIncome();
    in.GainsTaxTreatedAsPaid = GainsTaxTreatedAsPaid();
    in.Deductions = TotalDeductions();
    in.StartingRateBand = StartingRateBand();
    return in;
}

double TSETOFFDEDS::NonSavingsAboveStartingBand() const { return Compute().NonSavingsAboveStartingBand; }
double TSETOFFDEDS::StartingBandUnusedByNonSavings() const { return Compute().StartingBandUnusedByNonSavings; }
double TSETOFFDEDS::DeductionsLeftAfterNonSavingsAboveBand() const {
    return Compute().DeductionsLeftAfterNonSavingsAboveBand;
}
double TSETOFFDEDS::NonSavingsAboveBandAfterDeductions() const { return Compute().NonSavingsAboveBandAfterDeductions; }
double TSETOFFDEDS::TaxableLumpSumsAndGains() const { return Compute().TaxableLumpSumsAndGains; }
double TSETOFFDEDS::DeductionsLeftAfterLumpSums() const { return Compute().DeductionsLeftAfterLumpSums; }
double TSETOFFDEDS::BandPlusNonSavingsLeft() const { return Compute().BandPlusNonSavingsLeft; }
double TSETOFFDEDS::BandShortfall() const { return Compute().BandShortfall; }
double TSETOFFDEDS::TaxableNonSavingsIncome() const { return Compute().TaxableNonSavingsIncome; }
double TSETOFFDEDS::NonSavingsAndLumpSums() const { return Compute().NonSavingsAndLumpSums; }
double TSETOFFDEDS::DeductionsLeftAfterNonSavings() const { return Compute().DeductionsLeftAfterNonSavings; }
double TSETOFFDEDS::TaxableSavingsIncome() const { return Compute().TaxableSavingsIncome; }
double TSETOFFDEDS::DeductionsLeftAfterSavings() const { return Compute().DeductionsLeftAfterSavings; }
double TSETOFFDEDS::TaxableDividendIncome() const { return Compute().TaxableDividendIncome; }
double TSETOFFDEDS::DeductionsLeftAfterDividends() const { return Compute().DeductionsLeftAfterDividends; }
double TSETOFFDEDS::TaxableNonRepayableTaxIncome() const { return Compute().TaxableNonRepayableTaxIncome; }
double TSETOFFDEDS::DeductionsLeftAfterNonRepayable() const { return Compute().DeductionsLeftAfterNonRepayable; }
double TSETOFFDEDS::TaxableGainsTaxTreatedAsPaid() const { return Compute().TaxableGainsTaxTreatedAsPaid; }

}  // namespace engine
