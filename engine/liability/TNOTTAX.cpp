#include "engine/liability/TNOTTAX.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"

namespace engine {

double TNOTTAX::PartnershipNotionalIncome() const {
    return Engine.TPARTPROFIT.TotalShareOfNotionalIncomeTax() / Engine.TVaria.C7;
}

void TNOTTAX::Reset() { FForeignDividends.Reset(); }

double TNOTTAX::ForeignAndEstateDividends() const {
    // Less the foreign dividends left out in a what-if engine of credit
    // relief, as income sorting leaves them out.
    const double foreign = FForeignDividends.Get([this] {
        return Engine.TForSandI.TotalChargeableOnDividends() + Engine.TForSandI.ChargeableOnDividendsOverseas();
    });
    return engine::TTotTCR::Without(foreign, Engine.TTotTCR.LeftOutDividends()) +
           Engine.TEstates.DividendRateTaxableAmount();
}

double TNOTTAX::BasicRateNonRepayableIncome() const {
    return Engine.TEstates.NonRepayableBasicRateTaxableAmount() + Engine.TLifeIns.SurplusAVCRefundGross();
}

double TNOTTAX::ScripAndNonQualifyingDividends() const { return Engine.TDIVIDENDS.ScripAndNonQualifyingGross(); }

double TNOTTAX::NotionalTaxDividends() const { return PartnershipNotionalIncome() + ScripAndNonQualifyingDividends(); }

double TNOTTAX::DeductionsLeftAfterForeignDividends() const {
    return std::max(Engine.TSETOFFDEDS.DeductionsLeftAfterSavings() - ForeignAndEstateDividends(), 0.0);
}

double TNOTTAX::TaxableNotionalTaxDividends() const {
    return std::max(NotionalTaxDividends() - DeductionsLeftAfterForeignDividends(), 0.0);
}

double TNOTTAX::NotionalTaxOnDividends() const { return TaxableNotionalTaxDividends() * Engine.TVaria.C7; }

double TNOTTAX::TaxableNonRepayableIncome() const { return Engine.TSETOFFDEDS.TaxableNonRepayableTaxIncome(); }

double TNOTTAX::TaxableBasicRateNonRepayable() const {
    return std::min(TaxableNonRepayableIncome(), BasicRateNonRepayableIncome());
}

double TNOTTAX::BasicRateNonRepayableCredit() const { return TaxableBasicRateNonRepayable() * Engine.TVaria.C9; }

double TNOTTAX::TaxableLloydsDividendPart() const {
    return std::max(TaxableNonRepayableIncome() - TaxableBasicRateNonRepayable(), 0.0);
}

double TNOTTAX::LloydsNotionalCredit() const {
    return std::min(TaxableLloydsDividendPart(), Engine.TLISHARES.TotalDividendsPlusNotionalTax()) *
           Engine.TVaria.C7;
}

double TNOTTAX::LloydsDividendsWithCredit() const {
    const double part = TaxableLloydsDividendPart();
    return std::max(part - std::min(part, Engine.TLISHARES.TotalDividendsPlusNotionalTax()), 0.0);
}

double TNOTTAX::TaxableEstateSavingsNonRepayable() const {
    return std::min(Engine.TSETOFFDEDS.TaxableSavingsIncome(), Engine.TEstates.NonRepayableSavingsRateTaxableAmount());
}

double TNOTTAX::EstateSavingsNonRepayableCredit() const {
    return TaxableEstateSavingsNonRepayable() * Engine.TVaria.C8;
}

double TNOTTAX::NonRepayableCredits() const {
    return NotionalTaxOnDividends() + BasicRateNonRepayableCredit() + LloydsNotionalCredit() +
           EstateSavingsNonRepayableCredit();
}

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
