/*
 * Reads the figures of one foreign tax credit item; its ratio divides by the chargeable amount, so
 * tax of 150 on 1,000 gives 0.15.
 */
#include "engine/foreign/TForElse.h"

#include "engine/foreign/ForeignIncome.h"

namespace engine {

double TForElse::ForeignTax(const TForeignTaxCredit& Item) const { return Item.ForeignTax; }
double TForElse::ChargeableAmount(const TForeignTaxCredit& Item) const { return Item.ChargeableAmount; }
bool TForElse::ClaimsTaxCreditRelief(const TForeignTaxCredit& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}
double TForElse::ForeignTaxRatio(const TForeignTaxCredit& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.ChargeableAmount);
}

}  // namespace engine
