#include "engine/income/TSETOFFDEDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

double TSETOFFDEDS::NonSavingsIncome() const { return Engine.TSORTINC.NonSavingsIncome(); }
double TSETOFFDEDS::LumpSumsAndGains() const { return Engine.TSORTINC.LumpSumsAndGains(); }
double TSETOFFDEDS::SavingsIncome() const { return Engine.TSORTINC.SavingsIncome(); }
double TSETOFFDEDS::DividendIncome() const { return Engine.TSORTINC.DividendIncome(); }
double TSETOFFDEDS::NonRepayableTaxIncome() const { return Engine.TSORTINC.NonRepayableTaxIncome(); }
double TSETOFFDEDS::GainsTaxTreatedAsPaid() const { return Engine.TSORTINC.GainsTaxTreatedAsPaid(); }
double TSETOFFDEDS::TotalIncome() const { return Engine.TSORTINC.TotalIncome(); }
double TSETOFFDEDS::TotalDeductions() const { return Engine.TTOTINC.TotalDeductionsAndAllowances(); }
double TSETOFFDEDS::StartingRateBand() const { return Engine.TVaria.F7; }
double TSETOFFDEDS::TotalTaxableIncome() const { return Pos(rtl::AddPence({TotalIncome(), -TotalDeductions()})); }
double TSETOFFDEDS::DeductionsNotUsed() const { return Pos(rtl::AddPence({TotalDeductions(), -TotalIncome()})); }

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
