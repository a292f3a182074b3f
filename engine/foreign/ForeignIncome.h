// The rules the foreign income steps share for one item of income from
// abroad (savings, dividends, trust income, pensions, benefits).
#pragma once

#include "model/Foreign.h"

namespace engine::foreign {

// Foreign tax per pound of income; 0 when there is no income to divide by.
inline double Ratio(double ForeignTax, double Income) { return Income != 0 ? ForeignTax / Income : 0.0; }

// The chargeable amount entered (after relevant deductions) when above 0,
// else the amount before tax.
inline double ChargeableOrBeforeTax(double ChargeableAmount, double AmountBeforeTax) {
    return ChargeableAmount > 0 ? ChargeableAmount : AmountBeforeTax;
}

inline bool IsUnremittable(const TForeignCountryItem& Item) { return Item.Unremittable == 1; }
inline bool ClaimsRelief(int ClaimingRelief) { return ClaimingRelief == 1; }

// What an item adds to the income: nothing when it cannot be brought to the
// UK, else the chargeable amount or the amount before tax.
inline double AmountChargeable(const TForeignCountryItem& Item) {
    if (IsUnremittable(Item)) return 0;
    return ChargeableOrBeforeTax(Item.ChargeableAmount, Item.AmountBeforeTax);
}

// The same for the kinds with no unremittable test (trust income).
inline double AmountChargeableAlways(const TForeignCountryItem& Item) {
    return ChargeableOrBeforeTax(Item.ChargeableAmount, Item.AmountBeforeTax);
}

}  // namespace engine::foreign
