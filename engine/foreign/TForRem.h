// Foreign dividends taxed on the remittance basis: the figures of each item
// and the total chargeable, which the foreign pages' other income takes.
// Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignRemittanceDividend;

namespace engine {

class TForRem : public TStep {
public:
    using TStep::TStep;

    double AmountBeforeTax(const TForeignRemittanceDividend& Item) const;
    double ForeignTax(const TForeignRemittanceDividend& Item) const;
    double ChargeableAmountEntered(const TForeignRemittanceDividend& Item) const;
    // The chargeable amount entered when above 0, else the amount before tax.
    double AmountChargeable(const TForeignRemittanceDividend& Item) const;
    // ForeignTax / AmountBeforeTax; 0 without an amount before tax.
    double ForeignTaxRate(const TForeignRemittanceDividend& Item) const;
    bool ClaimsTaxCreditRelief(const TForeignRemittanceDividend& Item) const;

    // The sum of AmountChargeable over the list.
    double TotalChargeable() const;
};

}  // namespace engine
