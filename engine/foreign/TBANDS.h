// Foreign tax credit relief: the tax of the position without one source and
// the relief that source gets, as the relief computation (TTotTCR) recorded
// them for an item of its list, each the double nearest its exact figure.
// Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"
#include "engine/foreign/TTAXINC.h"

namespace engine {

class TBANDS : public TStep {
public:
    using TStep::TStep;

    // The tax of the position the item was worked out from, less the item
    // (the same as with it for an item that does not claim).
    double TaxWithout(const TForeignItem& Item) const;
    // What the item adds to that tax; at least 0.
    double TaxOnItem(const TForeignItem& Item) const;
    static double ForeignTaxClaimed(const TForeignItem& Item) { return TTAXINC::ItemForeignTaxClaimed(Item); }
    // The lesser of TaxOnItem and ForeignTaxClaimed.
    double ReliefForItem(const TForeignItem& Item) const;
};

}  // namespace engine
