#include "engine/foreign/TNONRES.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

namespace {
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

double TNONRES::DisregardedSavingsIncome() const {
    const engine::TSORTINC& s = Engine.TSORTINC;
    return s.UKInterestTotal() + s.UKDividendsTotal() + s.TrustsSavingsIncome() + s.TrustsDividendIncome();
}

double TNONRES::DisregardedStatePensions() const { return Engine.TPENSIONS.StatePensionsTotal(); }

double TNONRES::DisregardedBenefits() const {
    const engine::TBENEFITS& b = Engine.TBENEFITS;
    return b.WidowedMother() + b.InvalidCare() + b.TaxableIncapacity() + b.StatutorySickAndMaternityPay();
}

double TNONRES::DisregardedIncome() const {
    return DisregardedSavingsIncome() + DisregardedStatePensions() + DisregardedBenefits();
}

double TNONRES::TaxOnDisregardedIncome() const {
    return Engine.TTaxPaid.NationalSavingsTax() + Engine.TTaxPaid.InterestTax() + Engine.TTaxPaid.BenefitsTax() +
           Engine.TDIVIDENDS.NonQualifyingAndWrittenOffTax() + Engine.TDIVIDENDS.TaxCredits() +
           Engine.TTRUSTS.SavingsAndDividendRateTax() + Engine.TEstates.SavingsAndDividendTax();
}

double TNONRES::IncomeLessDeductions() const {
    return Engine.TSORTINC.TotalIncome() - Engine.TTOTINC.TotalDeductions();
}

double TNONRES::OtherIncome() const { return Pos(IncomeLessDeductions() - DisregardedIncome()); }

double TNONRES::OtherIncomeInStartingBand() const { return std::min(OtherIncome(), Engine.TVaria.F7); }
double TNONRES::OtherIncomeStartingRateTax() const { return OtherIncomeInStartingBand() * Engine.TVaria.C7; }
double TNONRES::OtherIncomeAboveStartingBand() const { return Pos(OtherIncome() - Engine.TVaria.F7); }
double TNONRES::OtherIncomeInBasicBand() const {
    return std::min(OtherIncomeAboveStartingBand(), Engine.TTAXBANDS.BasicRateBand());
}
double TNONRES::OtherIncomeBasicRateTax() const { return OtherIncomeInBasicBand() * Engine.TVaria.C9; }
double TNONRES::OtherIncomeInHigherBand() const {
    return Pos(OtherIncomeAboveStartingBand() - Engine.TTAXBANDS.BasicRateBand());
}
double TNONRES::OtherIncomeHigherRateTax() const { return OtherIncomeInHigherBand() * Engine.TVaria.C11; }
double TNONRES::TaxOnOtherIncome() const {
    return OtherIncomeStartingRateTax() + OtherIncomeBasicRateTax() + OtherIncomeHigherRateTax();
}

double TNONRES::BandExtensions() const {
    const engine::TTAXBANDS& b = Engine.TTAXBANDS;
    return b.DeficiencyRelief() + b.PensionBandExtension() + b.GiftAidBandExtension();
}
double TNONRES::ExtendedIncome() const { return std::min(OtherIncomeInHigherBand(), BandExtensions()); }
double TNONRES::BandExtensionRelief() const { return ExtendedIncome() * (Engine.TVaria.C11 - Engine.TVaria.C9); }

double TNONRES::MaintenanceRelief() const { return Engine.TRRALLOWS.MaintenanceRelief(); }
double TNONRES::MaintenanceReliefReduction() const { return MaintenanceRelief() * Engine.TVaria.C7; }

double TNONRES::CreditReliefs() const {
    return Engine.TTotTCR.TotalTaxCreditRelief() + Engine.TTOTTAX.VCTAndEISReduction();
}
double TNONRES::NotionalCredits() const {
    return Engine.TTOTTAX.GainsNotionalTaxReduction() + Engine.TTOTTAX.NonRepayableCreditsReduction();
}

double TNONRES::TaxOnOtherIncomeAfterReliefs() const {
    return Pos(TaxOnOtherIncome() -
               (BandExtensionRelief() + MaintenanceReliefReduction() + CreditReliefs() + NotionalCredits()));
}

double TNONRES::TaxBeforeLimit() const { return TaxOnDisregardedIncome() + TaxOnOtherIncomeAfterReliefs(); }

double TNONRES::TaxAtLeastGiftAidTax() const {
    return std::max(TaxBeforeLimit(), Engine.TTOTTAX.GiftAidTaxLessCGT());
}

double TNONRES::DividendsWithCredit() const {
    return Engine.TDIVIDENDS.DividendsWithTaxCredit() + Engine.TEstates.NonRepayableDividendRateTaxableAmount() +
           Engine.TTRUSTS.DividendRateTaxableAmount();
}
double TNONRES::DividendCredits() const { return DividendsWithCredit() * Engine.TVaria.C7; }

double TNONRES::NonResidenceLimit() const {
    const double credits = DividendCredits(), tax = TaxAtLeastGiftAidTax();
    return credits >= tax ? 0 : tax - credits;
}

}  // namespace engine
