#include "engine/property/TEstates.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

double TEstates::BasicRateIncome() const { return parts::OtherIncome(Doc()).BREstates; }
double TEstates::BasicRateTaxableAmount() const { return rtl::GrossedUp(BasicRateIncome(), Engine.TVaria.F11); }
double TEstates::BasicRateTax() const { return rtl::ExactSum({BasicRateTaxableAmount(), -BasicRateIncome()}); }

double TEstates::SavingsRateIncome() const { return parts::OtherIncome(Doc()).LREstates; }
double TEstates::SavingsRateTaxableAmount() const { return rtl::GrossedUp(SavingsRateIncome(), Engine.TVaria.F8); }
double TEstates::SavingsRateTax() const { return rtl::ExactSum({SavingsRateTaxableAmount(), -SavingsRateIncome()}); }

double TEstates::DividendRateIncome() const { return parts::OtherIncome(Doc()).DREstates; }
double TEstates::DividendRateTaxableAmount() const { return ExactDividendRateTaxableAmount().ToDouble(); }
rtl::TExact TEstates::ExactDividendRateTaxableAmount() const {
    return rtl::TExact(DividendRateIncome()) / rtl::TExact(Engine.TVaria.H7);
}
double TEstates::DividendRateTax() const { return rtl::ExactSum({DividendRateTaxableAmount(), -DividendRateIncome()}); }

double TEstates::NonRepayableBasicRateIncome() const { return parts::OtherIncome(Doc()).NRBREstates; }
double TEstates::NonRepayableBasicRateTaxableAmount() const {
    return rtl::GrossedUp(NonRepayableBasicRateIncome(), Engine.TVaria.F11);
}
double TEstates::NonRepayableBasicRateTax() const {
    return rtl::ExactSum({NonRepayableBasicRateTaxableAmount(), -NonRepayableBasicRateIncome()});
}

double TEstates::NonRepayableSavingsRateIncome() const { return parts::OtherIncome(Doc()).NRLREstates; }
double TEstates::NonRepayableSavingsRateTaxableAmount() const {
    return rtl::GrossedUp(NonRepayableSavingsRateIncome(), Engine.TVaria.F8);
}
double TEstates::NonRepayableSavingsRateTax() const {
    return rtl::ExactSum({NonRepayableSavingsRateTaxableAmount(), -NonRepayableSavingsRateIncome()});
}

double TEstates::NonRepayableDividendRateIncome() const { return parts::OtherIncome(Doc()).NRDREstates; }
double TEstates::NonRepayableDividendRateTaxableAmount() const {
    return ExactNonRepayableDividendRateTaxableAmount().ToDouble();
}
rtl::TExact TEstates::ExactNonRepayableDividendRateTaxableAmount() const {
    return rtl::TExact(NonRepayableDividendRateIncome()) / rtl::TExact(Engine.TVaria.H7);
}
double TEstates::NonRepayableDividendRateTax() const {
    return rtl::ExactSum({NonRepayableDividendRateTaxableAmount(), -NonRepayableDividendRateIncome()});
}

double TEstates::TotalTaxableAmount() const {
    return rtl::AddPence({BasicRateTaxableAmount(), SavingsRateTaxableAmount(), DividendRateTaxableAmount(),
                          NonRepayableBasicRateTaxableAmount(), NonRepayableSavingsRateTaxableAmount(),
                          NonRepayableDividendRateTaxableAmount()});
}

double TEstates::SavingsAndDividendTax() const {
    return rtl::AddPence(
        {SavingsRateTax(), DividendRateTax(), NonRepayableSavingsRateTax(), NonRepayableDividendRateTax()});
}

}  // namespace engine
