#include "engine/property/TTRUSTS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

double TTRUSTS::BasicRateIncome() const { return parts::OtherIncome(Doc()).BRTrusts; }
double TTRUSTS::BasicRateTaxableAmount() const { return BasicRateIncome() / Engine.TVaria.F11; }
double TTRUSTS::BasicRateTax() const { return BasicRateTaxableAmount() - BasicRateIncome(); }

double TTRUSTS::TrustRateIncome() const { return parts::OtherIncome(Doc()).ATTrusts; }
double TTRUSTS::TrustRateTaxableAmount() const { return TrustRateIncome() / Engine.TVaria.F12; }
double TTRUSTS::TrustRateTax() const { return TrustRateTaxableAmount() - TrustRateIncome(); }

double TTRUSTS::SavingsRateIncome() const { return parts::OtherIncome(Doc()).LRTrusts; }
double TTRUSTS::SavingsRateTaxableAmount() const { return SavingsRateIncome() / Engine.TVaria.F8; }
double TTRUSTS::SavingsRateTax() const { return SavingsRateTaxableAmount() - SavingsRateIncome(); }

double TTRUSTS::DividendRateIncome() const { return parts::OtherIncome(Doc()).DRTrusts; }
double TTRUSTS::DividendRateTaxableAmount() const { return DividendRateIncome() / Engine.TVaria.H7; }
double TTRUSTS::DividendRateTax() const { return DividendRateTaxableAmount() - DividendRateIncome(); }

// The totals add the page's boxes as it shows them: their pence.
double TTRUSTS::TotalTaxableAmount() const {
    return rtl::AddPence(
        {BasicRateTaxableAmount(), TrustRateTaxableAmount(), SavingsRateTaxableAmount(), DividendRateTaxableAmount()});
}

double TTRUSTS::SavingsAndDividendRateTax() const { return rtl::AddPence({SavingsRateTax(), DividendRateTax()}); }

}  // namespace engine
