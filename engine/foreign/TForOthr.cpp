/*
 * Gives the figures of foreign pensions, benefits and other trust income, and adds them into
 * totals. The shared rules in engine::foreign decide what each item adds, whether it claims relief
 * and its tax ratio, so the three kinds differ mainly in the unremittable test. The wider totals
 * also draw on TForProp and TForRem through Engine. Every call reads the document again.
 */
#include "engine/foreign/TForOthr.h"

#include "engine/driver/Brenmor.h"
#include "engine/foreign/ForeignIncome.h"
#include "model/TaxDoc.h"

namespace engine {

// ----------------------------------------------------------------- pensions

bool TForOthr::PensionUnremittable(const TForeignOtherIncomePension& Item) const {
    return foreign::IsUnremittable(Item);
}
double TForOthr::PensionAmountBeforeTax(const TForeignOtherIncomePension& Item) const { return Item.AmountBeforeTax; }
double TForOthr::PensionUKTax(const TForeignOtherIncomePension& Item) const { return Item.UKTax; }
double TForOthr::PensionForeignTax(const TForeignOtherIncomePension& Item) const { return Item.ForeignTax; }
double TForOthr::PensionChargeableAmount(const TForeignOtherIncomePension& Item) const {
    return Item.ChargeableAmount;
}
// With 1,000 before tax and 800 chargeable the result is 800; with 0 chargeable it is 1,000; for
// an unremittable pension it is 0 whatever the amounts.
double TForOthr::PensionAmountChargeable(const TForeignOtherIncomePension& Item) const {
    return foreign::AmountChargeable(Item);
}
// Divides by the amount before tax even when a chargeable amount is entered: tax of 100 on 1,000
// gives 0.1, also with 800 chargeable.
double TForOthr::PensionForeignTaxRatio(const TForeignOtherIncomePension& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForOthr::PensionClaimsTaxCreditRelief(const TForeignOtherIncomePension& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ----------------------------------------------------------------- benefits

bool TForOthr::BenefitUnremittable(const TForeignOtherIncomeSSBenefit& Item) const {
    return foreign::IsUnremittable(Item);
}
double TForOthr::BenefitAmountBeforeTax(const TForeignOtherIncomeSSBenefit& Item) const {
    return Item.AmountBeforeTax;
}
double TForOthr::BenefitForeignTax(const TForeignOtherIncomeSSBenefit& Item) const { return Item.ForeignTax; }
double TForOthr::BenefitChargeableAmount(const TForeignOtherIncomeSSBenefit& Item) const {
    return Item.ChargeableAmount;
}
// Follows the pension rule, including 0 for an unremittable benefit.
double TForOthr::BenefitAmountChargeable(const TForeignOtherIncomeSSBenefit& Item) const {
    return foreign::AmountChargeable(Item);
}
double TForOthr::BenefitForeignTaxRatio(const TForeignOtherIncomeSSBenefit& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForOthr::BenefitClaimsTaxCreditRelief(const TForeignOtherIncomeSSBenefit& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ------------------------------------------------------- other trust income

double TForOthr::TrustOtherIncomeAmountBeforeTax(const TForeignTrustOtherIncome& Item) const {
    return Item.AmountBeforeTax;
}
double TForOthr::TrustOtherIncomeForeignTax(const TForeignTrustOtherIncome& Item) const { return Item.ForeignTax; }
double TForOthr::TrustOtherIncomeChargeableAmount(const TForeignTrustOtherIncome& Item) const {
    return Item.ChargeableAmount;
}
// Does not look at the unremittable mark, so the amounts of a trust item count whatever that field
// holds.
double TForOthr::TrustOtherIncomeAmountChargeable(const TForeignTrustOtherIncome& Item) const {
    return foreign::AmountChargeableAlways(Item);
}
double TForOthr::TrustOtherIncomeForeignTaxRatio(const TForeignTrustOtherIncome& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForOthr::TrustOtherIncomeClaimsTaxCreditRelief(const TForeignTrustOtherIncome& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ------------------------------------------------------------------- totals

double TForOthr::PensionsBenefitsTrustsChargeable() const {
    const TForeign& f = Doc().Income.Foreign;
    TTotal total;
    for (const auto& i : f.ForeignOtherIncome.ForeignOtherIncomePensionList) total += PensionAmountChargeable(*i);
    for (const auto& i : f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList)
        total += BenefitAmountChargeable(*i);
    // This list hangs directly on the foreign record, not under ForeignOtherIncome like the two
    // above.
    for (const auto& i : f.ForeignTrustOtherIncomeList) total += TrustOtherIncomeAmountChargeable(*i);
    return total;
}

double TForOthr::TotalChargeableOnPensionsEtc() const {
    // The four parts are added in one exact sum instead of being rounded pair by pair.
    return rtl::ExactSum({Engine.TForProp.ForeignRentalAmountChargeable(), Engine.TForProp.TotalPremiumsChargeable(),
                          PensionsBenefitsTrustsChargeable(), Engine.TForRem.TotalChargeable()});
}

// Counts the UK tax of every pension in the list, including unremittable ones, whose income adds
// nothing to the chargeable total.
double TForOthr::PensionsUKTax() const {
    TTotal total;
    for (const auto& i : Doc().Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList)
        total += PensionUKTax(*i);
    return total;
}

double TForOthr::TotalPensionsUKTax() const { return PensionsUKTax(); }

// Benefits and trust income have no part here because no UK tax is read for them in this class.
double TForOthr::TotalUKtaxOnPensionsEtc() const {
    return rtl::ExactSum({PensionsUKTax(), Engine.TForProp.TotalLettingsUKTax(), Engine.TForProp.TotalPremiumsUKTax()});
}

// Takes the amounts before tax as entered, without the unremittable test or the chargeable amount.
// A pension with 1,000 before tax and 800 chargeable adds 1,000 here but 800 to
// PensionsBenefitsTrustsChargeable.
double TForOthr::PensionsAmountBeforeTax() const {
    TTotal total;
    for (const auto& i : Doc().Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList)
        total += PensionAmountBeforeTax(*i);
    return total;
}

}  // namespace engine
