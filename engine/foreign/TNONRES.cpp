/*
 * Builds the tax limit of a non-resident from figures pulled out of the engine's other steps. One
 * branch totals the disregarded income and the tax that goes with it; the other takes what income
 * is left, slices it through three bands, taxes each slice and subtracts the reliefs.
 * TaxBeforeLimit joins the branches and NonResidenceLimit applies the gift aid minimum and the
 * dividend credits. Only OtherIncome is kept between calls, so it must be reset when income,
 * deductions or disregarded amounts change, or the bands would work from a stale figure.
 */
#include "engine/foreign/TNONRES.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

namespace {
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

double TNONRES::DisregardedSavingsIncome() const {
    const engine::TSORTINC& s = Engine.TSORTINC;
    return rtl::ExactSum(
        {s.UKInterestTotal(), s.UKDividendsTotal(), s.TrustsSavingsIncome(), s.TrustsDividendIncome()});
}

double TNONRES::DisregardedStatePensions() const { return Engine.TPENSIONS.StatePensionsTotal(); }

double TNONRES::DisregardedBenefits() const {
    const engine::TBENEFITS& b = Engine.TBENEFITS;
    return rtl::ExactSum({b.WidowedMother(), b.InvalidCare(), b.TaxableIncapacity(), b.StatutorySickAndMaternityPay()});
}

double TNONRES::DisregardedIncome() const {
    return rtl::ExactSum({DisregardedSavingsIncome(), DisregardedStatePensions(), DisregardedBenefits()});
}

double TNONRES::TaxOnDisregardedIncome() const {
    return rtl::ExactSum({Engine.TTaxPaid.NationalSavingsTax(), Engine.TTaxPaid.InterestTax(),
                          Engine.TTaxPaid.BenefitsTax(), Engine.TDIVIDENDS.NonQualifyingAndWrittenOffTax(),
                          Engine.TDIVIDENDS.TaxCredits(), Engine.TTRUSTS.SavingsAndDividendRateTax(),
                          Engine.TEstates.SavingsAndDividendTax()});
}

double TNONRES::IncomeLessDeductions() const {
    return rtl::ExactSum({Engine.TSORTINC.TotalIncome(), -Engine.TTOTINC.TotalDeductions()});
}

// The floor matters because deductions or disregarded income can exceed the total. Income of 30000
// less deductions of 2000 and disregarded income of 5000 gives 23000.
double TNONRES::OtherIncome() const {
    return FOtherIncome.Get([this] { return Pos(rtl::ExactSum({IncomeLessDeductions(), -DisregardedIncome()})); });
}

// The starting, basic and higher slices add back to OtherIncome, as each min is paired with the
// excess over the same limit. If F7 were 2000 and the basic band 30000, an income of 40000 would
// split into 2000, 30000 and 8000.
double TNONRES::OtherIncomeInStartingBand() const { return std::min(OtherIncome(), Engine.TVaria.F7); }
double TNONRES::OtherIncomeStartingRateTax() const { return rtl::Times(OtherIncomeInStartingBand(), Engine.TVaria.C7); }
double TNONRES::OtherIncomeAboveStartingBand() const { return Pos(rtl::ExactSum({OtherIncome(), -Engine.TVaria.F7})); }
double TNONRES::OtherIncomeInBasicBand() const {
    return std::min(OtherIncomeAboveStartingBand(), Engine.TTAXBANDS.BasicRateBand());
}
double TNONRES::OtherIncomeBasicRateTax() const { return rtl::Times(OtherIncomeInBasicBand(), Engine.TVaria.C9); }
double TNONRES::OtherIncomeInHigherBand() const {
    return Pos(rtl::ExactSum({OtherIncomeAboveStartingBand(), -Engine.TTAXBANDS.BasicRateBand()}));
}
double TNONRES::OtherIncomeHigherRateTax() const { return rtl::Times(OtherIncomeInHigherBand(), Engine.TVaria.C11); }
double TNONRES::TaxOnOtherIncome() const {
    return rtl::ExactSum({OtherIncomeStartingRateTax(), OtherIncomeBasicRateTax(), OtherIncomeHigherRateTax()});
}

double TNONRES::BandExtensions() const {
    const engine::TTAXBANDS& b = Engine.TTAXBANDS;
    return rtl::ExactSum({b.DeficiencyRelief(), b.PensionBandExtension(), b.GiftAidBandExtension()});
}
// Extensions larger than the higher-band income earn nothing on the excess: 8000 of such income
// with extensions of 10000 gives 8000.
double TNONRES::ExtendedIncome() const { return std::min(OtherIncomeInHigherBand(), BandExtensions()); }
// The bands above are not widened; the gain from widening them is given back here instead. Adding
// the extensions to the basic band as well would count them twice. The product is formed exactly
// and turned into a double once, at the end.
double TNONRES::BandExtensionRelief() const {
    return (rtl::TExact(ExtendedIncome()) * (rtl::TExact(Engine.TVaria.C11) - rtl::TExact(Engine.TVaria.C9)))
        .ToDouble();
}

double TNONRES::MaintenanceRelief() const { return Engine.TRRALLOWS.MaintenanceRelief(); }
double TNONRES::MaintenanceReliefReduction() const { return rtl::Times(MaintenanceRelief(), Engine.TVaria.C7); }

// The credit relief arrives as an exact value, so the reduction is added to it before the one
// conversion to double.
double TNONRES::CreditReliefs() const {
    return (Engine.TTotTCR.ExactTotalTaxCreditRelief() + rtl::TExact(Engine.TTOTTAX.VCTAndEISReduction())).ToDouble();
}
double TNONRES::NotionalCredits() const {
    return rtl::ExactSum({Engine.TTOTTAX.GainsNotionalTaxReduction(), Engine.TTOTTAX.NonRepayableCreditsReduction()});
}

// Floored before the tax on disregarded income is added, so surplus reliefs cannot eat into that
// tax. Tax of 5000 with reliefs of 6000 gives 0, not -1000.
double TNONRES::TaxOnOtherIncomeAfterReliefs() const {
    return Pos(rtl::ExactSum({TaxOnOtherIncome(), -BandExtensionRelief(), -MaintenanceReliefReduction(),
                              -CreditReliefs(), -NotionalCredits()}));
}

double TNONRES::TaxBeforeLimit() const {
    return rtl::ExactSum({TaxOnDisregardedIncome(), TaxOnOtherIncomeAfterReliefs()});
}

double TNONRES::TaxAtLeastGiftAidTax() const {
    return std::max(TaxBeforeLimit(), Engine.TTOTTAX.GiftAidTaxLessCGT());
}

// Exactly: the trusts' and estates' dividends grossed up in ninths can add
// up to whole pence.
rtl::TExact TNONRES::ExactDividendsWithCredit() const {
    return rtl::TExact(Engine.TDIVIDENDS.DividendsWithTaxCredit()) +
           Engine.TEstates.ExactNonRepayableDividendRateTaxableAmount() + Engine.TTRUSTS.ExactDividendRateTaxableAmount();
}
double TNONRES::DividendsWithCredit() const { return ExactDividendsWithCredit().ToDouble(); }
// Multiplies the exact dividends, not the double from DividendsWithCredit, so no rounding comes in
// before the product.
double TNONRES::DividendCredits() const {
    return (ExactDividendsWithCredit() * rtl::TExact(Engine.TVaria.C7)).ToDouble();
}

double TNONRES::NonResidenceLimit() const {
    // Both figures are worked out once and used for the comparison and the subtraction. Tax of
    // 3000 with credits of 400 gives 2600; credits of 3000 or more give 0.
    const double credits = DividendCredits(), tax = TaxAtLeastGiftAidTax();
    return credits >= tax ? 0 : rtl::ExactSum({tax, -credits});
}

}  // namespace engine
