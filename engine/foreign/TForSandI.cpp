/*
 * Gives the figures of foreign savings, dividends and trust income items, and one total for each
 * of the three lists. The three groups of getters run in parallel: plain ones return an entry,
 * while the chargeable amount, tax ratio and relief claim go through helpers shared by the foreign
 * steps. Each total calls its group's chargeable getter for every item and keeps the sum in its
 * own memo. A change to the lists or their amounts therefore shows in the totals only after Reset,
 * although the item getters show it at once.
 */
#include "engine/foreign/TForSandI.h"

#include "engine/driver/Brenmor.h"
#include "engine/foreign/ForeignIncome.h"
#include "model/TaxDoc.h"

namespace engine {

// ------------------------------------------------------------------ savings

bool TForSandI::SavingUnremittable(const TForeignSaving& Item) const { return foreign::IsUnremittable(Item); }
double TForSandI::SavingAmountBeforeTax(const TForeignSaving& Item) const { return Item.AmountBeforeTax; }
double TForSandI::SavingForeignTax(const TForeignSaving& Item) const { return Item.ForeignTax; }
double TForSandI::SavingChargeableAmount(const TForeignSaving& Item) const { return Item.ChargeableAmount; }
// The whole item is passed, not two amounts, because the result also depends on whether the income
// can be brought to the UK.
double TForSandI::SavingAmountChargeable(const TForeignSaving& Item) const {
    return foreign::AmountChargeable(Item);
}
// The full foreign tax entered, whether or not relief is claimed; a caller that wants claimed tax
// only must also ask SavingClaimsTaxCreditRelief.
double TForSandI::SavingReliefForeignTax(const TForeignSaving& Item) const { return Item.ForeignTax; }
// Measured against the amount before tax even when a chargeable amount is entered: tax of 20 on
// 200 gives 0.1, also where 150 is the amount chargeable.
double TForSandI::SavingForeignTaxRatio(const TForeignSaving& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForSandI::SavingClaimsTaxCreditRelief(const TForeignSaving& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ---------------------------------------------------------------- dividends

bool TForSandI::DividendUnremittable(const TForeignDividend& Item) const { return foreign::IsUnremittable(Item); }
double TForSandI::DividendAmountBeforeTax(const TForeignDividend& Item) const { return Item.AmountBeforeTax; }
double TForSandI::DividendForeignTax(const TForeignDividend& Item) const { return Item.ForeignTax; }
double TForSandI::DividendChargeableAmount(const TForeignDividend& Item) const { return Item.ChargeableAmount; }
double TForSandI::DividendAmountChargeable(const TForeignDividend& Item) const {
    return foreign::AmountChargeable(Item);
}
// As for savings, this does not look at the claim, which DividendClaimsTaxCreditRelief answers
// separately.
double TForSandI::DividendReliefForeignTax(const TForeignDividend& Item) const { return Item.ForeignTax; }
double TForSandI::DividendForeignTaxRatio(const TForeignDividend& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForSandI::DividendClaimsTaxCreditRelief(const TForeignDividend& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ------------------------------------------------------------- trust income

double TForSandI::TrustIncomeAmountBeforeTax(const TForeignTrustIncome& Item) const { return Item.AmountBeforeTax; }
double TForSandI::TrustIncomeForeignTax(const TForeignTrustIncome& Item) const { return Item.ForeignTax; }
double TForSandI::TrustIncomeChargeableAmount(const TForeignTrustIncome& Item) const {
    return Item.ChargeableAmount;
}
// Uses a different helper from savings and dividends, since trust income has no unremittable test;
// switching to theirs would change the rule.
double TForSandI::TrustIncomeAmountChargeable(const TForeignTrustIncome& Item) const {
    return foreign::AmountChargeableAlways(Item);
}
double TForSandI::TrustIncomeReliefForeignTax(const TForeignTrustIncome& Item) const { return Item.ForeignTax; }
double TForSandI::TrustIncomeForeignTaxRatio(const TForeignTrustIncome& Item) const {
    return foreign::Ratio(Item.ForeignTax, Item.AmountBeforeTax);
}
bool TForSandI::TrustIncomeClaimsTaxCreditRelief(const TForeignTrustIncome& Item) const {
    return foreign::ClaimsRelief(Item.ClaimingRelief);
}

// ------------------------------------------------------------------- totals

double TForSandI::TotalChargeableOnInterestEtc() const {
    // The sum is worked out inside the memo's callback, so the list is not walked again while the
    // kept value stands.
    return FOnInterestEtc.Get([this] {
        TTotal total;
        for (const auto& i : Doc().Income.Foreign.ForeignSavingsList) total += SavingAmountChargeable(*i);
        return total;
    });
}

double TForSandI::TotalChargeableOnDividends() const {
    return FOnDividends.Get([this] {
        TTotal total;
        for (const auto& i : Doc().Income.Foreign.ForeignDividendList) total += DividendAmountChargeable(*i);
        return total;
    });
}

// Despite its name this adds up the trust income list; the foreign dividends themselves are in
// TotalChargeableOnDividends, so the two totals do not overlap.
double TForSandI::ChargeableOnDividendsOverseas() const {
    return FOnDividendsOverseas.Get([this] {
        TTotal total;
        for (const auto& i : Doc().Income.Foreign.ForeignTrustIncomeList) total += TrustIncomeAmountChargeable(*i);
        return total;
    });
}

}  // namespace engine
