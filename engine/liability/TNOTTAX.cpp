#include "engine/liability/TNOTTAX.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

double TNOTTAX::PartnershipNotionalIncome() const {
    return Engine.TPARTPROFIT.TotalShareOfNotionalIncomeTax() / Engine.TVaria.C7;
}

void TNOTTAX::Reset() { FForeignDividends.Reset(); }

double TNOTTAX::ForeignDividends() const {
    return FForeignDividends.Get([this] {
        return Engine.TForSandI.TotalChargeableOnDividends() + Engine.TForSandI.ChargeableOnDividendsOverseas();
    });
}

double TNOTTAX::ForeignAndEstateDividends() const {
    // Less the foreign dividends left out in a what-if engine of credit
    // relief, as income sorting leaves them out.
    return engine::TTotTCR::Without(ForeignDividends(), Engine.TTotTCR.LeftOutDividends()) +
           Engine.TEstates.DividendRateTaxableAmount();
}

TNonRepayableInput TNOTTAX::Input() const {
    TNonRepayableInput in;
    in.NotionalTaxDividends = NotionalTaxDividends();
    in.ForeignAndEstateDividends = ForeignAndEstateDividends();
    in.DeductionsLeftAfterSavings = Engine.TSETOFFDEDS.DeductionsLeftAfterSavings();
    in.TaxableNonRepayableIncome = TaxableNonRepayableIncome();
    in.BasicRateNonRepayableIncome = BasicRateNonRepayableIncome();
    in.LloydsDividendsPlusNotionalTax = Engine.TLISHARES.TotalDividendsPlusNotionalTax();
    in.TaxableSavingsIncome = Engine.TSETOFFDEDS.TaxableSavingsIncome();
    in.EstateSavingsNonRepayable = Engine.TEstates.NonRepayableSavingsRateTaxableAmount();
    in.C7 = Engine.TVaria.C7;
    in.C8 = Engine.TVaria.C8;
    in.C9 = Engine.TVaria.C9;
    return in;
}

double TNOTTAX::BasicRateNonRepayableIncome() const {
    return Engine.TEstates.NonRepayableBasicRateTaxableAmount() + Engine.TLifeIns.SurplusAVCRefundGross();
}

double TNOTTAX::ScripAndNonQualifyingDividends() const { return Engine.TDIVIDENDS.ScripAndNonQualifyingGross(); }

double TNOTTAX::NotionalTaxDividends() const { return PartnershipNotionalIncome() + ScripAndNonQualifyingDividends(); }

double TNOTTAX::DeductionsLeftAfterForeignDividends() const { return Compute().DeductionsLeftAfterForeignDividends; }

double TNOTTAX::TaxableNotionalTaxDividends() const { return Compute().TaxableNotionalTaxDividends; }

double TNOTTAX::NotionalTaxOnDividends() const { return Compute().NotionalTaxOnDividends; }

double TNOTTAX::TaxableNonRepayableIncome() const { return Engine.TSETOFFDEDS.TaxableNonRepayableTaxIncome(); }

double TNOTTAX::TaxableBasicRateNonRepayable() const { return Compute().TaxableBasicRateNonRepayable; }

double TNOTTAX::BasicRateNonRepayableCredit() const { return Compute().BasicRateNonRepayableCredit; }

double TNOTTAX::TaxableLloydsDividendPart() const { return Compute().TaxableLloydsDividendPart; }

double TNOTTAX::LloydsNotionalCredit() const { return Compute().LloydsNotionalCredit; }

double TNOTTAX::LloydsDividendsWithCredit() const {
    const double part = TaxableLloydsDividendPart();
    return std::max(part - std::min(part, Engine.TLISHARES.TotalDividendsPlusNotionalTax()), 0.0);
}

double TNOTTAX::TaxableEstateSavingsNonRepayable() const { return Compute().TaxableEstateSavingsNonRepayable; }

double TNOTTAX::EstateSavingsNonRepayableCredit() const { return Compute().EstateSavingsNonRepayableCredit; }

double TNOTTAX::NonRepayableCredits() const { return Compute().NonRepayableCredits; }

double TNOTTAX::DividendsWithTaxCredit() const {
    return Engine.TPARTTAXED.TotalTaxedIncomeAt10() + Engine.TDIVIDENDS.DividendsWithTaxCredit() +
           Engine.TTRUSTS.DividendRateTaxableAmount() + Engine.TEstates.NonRepayableDividendRateTaxableAmount();
}

double TNOTTAX::FullDividendCredits() const { return DividendsWithTaxCredit() * Engine.TVaria.C7; }

double TNOTTAX::TaxableDividends() const { return Engine.TSETOFFDEDS.TaxableDividendIncome(); }

double TNOTTAX::UncoveredDividends() const { return std::max(DividendsWithTaxCredit() - TaxableDividends(), 0.0); }

double TNOTTAX::UncoveredDividendsLeft() const { return UncoveredDividends(); }

double TNOTTAX::DividendsWithLostCredit() const { return UncoveredDividendsLeft(); }

double TNOTTAX::LloydsDividendCredit() const {
    return std::min(LloydsDividendsWithCredit(), Engine.TLISHARES.TotalDividendsPlusCredit()) * Engine.TVaria.C7;
}

double TNOTTAX::DividendTaxCredits() const {
    return std::max(DividendsWithTaxCredit() - DividendsWithLostCredit(), 0.0) * Engine.TVaria.C7 +
           LloydsDividendCredit();
}

}  // namespace engine
