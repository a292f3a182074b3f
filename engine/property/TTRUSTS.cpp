#include "engine/property/TTRUSTS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

double TTRUSTS::BasicRateIncome() const { return parts::OtherIncome(Doc()).BRTrusts; }
double TTRUSTS::BasicRateTaxableAmount() const { return rtl::GrossedUp(BasicRateIncome(), Engine.TVaria.F11); }
double TTRUSTS::BasicRateTax() const { return rtl::ExactSum({BasicRateTaxableAmount(), -BasicRateIncome()}); }

double TTRUSTS::TrustRateIncome() const { return parts::OtherIncome(Doc()).ATTrusts; }
double TTRUSTS::TrustRateTaxableAmount() const { return rtl::GrossedUp(TrustRateIncome(), Engine.TVaria.F12); }
double TTRUSTS::TrustRateTax() const { return rtl::ExactSum({TrustRateTaxableAmount(), -TrustRateIncome()}); }

double TTRUSTS::SavingsRateIncome() const { return parts::OtherIncome(Doc()).LRTrusts; }
double TTRUSTS::SavingsRateTaxableAmount() const { return rtl::GrossedUp(SavingsRateIncome(), Engine.TVaria.F8); }
double TTRUSTS::SavingsRateTax() const { return rtl::ExactSum({SavingsRateTaxableAmount(), -SavingsRateIncome()}); }

double TTRUSTS::DividendRateIncome() const { return parts::OtherIncome(Doc()).DRTrusts; }
double TTRUSTS::DividendRateTaxableAmount() const { return ExactDividendRateTaxableAmount().ToDouble(); }
rtl::TExact TTRUSTS::ExactDividendRateTaxableAmount() const {
    return rtl::TExact(DividendRateIncome()) / rtl::TExact(Engine.TVaria.H7);
}
double TTRUSTS::DividendRateTax() const { return rtl::ExactSum({DividendRateTaxableAmount(), -DividendRateIncome()}); }

// The totals add the page's boxes as it shows them: their pence.
double TTRUSTS::TotalTaxableAmount() const {
    return rtl::AddPence(
        {BasicRateTaxableAmount(), TrustRateTaxableAmount(), SavingsRateTaxableAmount(), DividendRateTaxableAmount()});
}

double TTRUSTS::SavingsAndDividendRateTax() const { return rtl::AddPence({SavingsRateTax(), DividendRateTax()}); }

}  // namespace engine
