// Foreign tax on income entered elsewhere on the return (employment abroad,
// for example), on which foreign tax credit relief is claimed: the figures
// of each item. Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignTaxCredit;

namespace engine {

class TForElse : public TStep {
public:
    using TStep::TStep;

    double ForeignTax(const TForeignTaxCredit& Item) const;
    double ChargeableAmount(const TForeignTaxCredit& Item) const;
    bool ClaimsTaxCreditRelief(const TForeignTaxCredit& Item) const;
    // ForeignTax / ChargeableAmount; 0 without a chargeable amount.
    double ForeignTaxRatio(const TForeignTaxCredit& Item) const;
};

}  // namespace engine
