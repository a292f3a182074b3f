/*
 * Passes on the entered figures of each remitted foreign dividend, derives its chargeable amount,
 * tax rate and relief claim through the shared foreign helpers, and sums the chargeable amounts
 * afresh on each call.
 */
#include "engine/foreign/TForRem.h"

#include "engine/foreign/ForeignIncome.h"
#include "model/TaxDoc.h"

namespace engine {

double TForRem::AmountBeforeTax(const TForeignRemittanceDividend& Item) const { return Item.AmountBeforeTax; }
double TForRem::ForeignTax(const TForeignRemittanceDividend& Item) const { return Item.ForeignTax; }
double TForRem::ChargeableAmountEntered(const TForeignRemittanceDividend& Item) const {
    return Item.ChargeableAmount;
}
// Makes no unremittable test, so each item on the list counts towards TotalChargeable.
double TForRem::AmountChargeable(const TForeignRemittanceDividend& Item) const {
    return foreign::ChargeableOrBeforeTax(Item.ChargeableAmount, Item.AmountBeforeTax);
}
// A fraction, not a percentage: tax of 15 on 100 before tax gives 0.15.
double TForRem::ForeignTaxRate(const TForeignRemittanceDividend& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForRem::ClaimsTaxCreditRelief(const TForeignRemittanceDividend& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

double TForRem::TotalChargeable() const {
    TTotal total;
    for (const auto& i : Doc().Income.Foreign.ForeignRemittanceDividendList) total += AmountChargeable(*i);
    return total;
}

}  // namespace engine
