// Foreign tax credit relief: the tax of the position without one source and
// the relief that source gets, as the relief computation (TTotTCR) recorded
// them for an item of its list. Nothing cached; inline, as the relief asks
// for every source. Amounts in pounds.
#pragma once

#include <algorithm>

#include "engine/driver/TaxBase.h"
#include "engine/foreign/TTAXINC.h"

namespace engine {

class TBANDS : public TStep {
public:
    using TStep::TStep;

    // The tax of the position the item was worked out from, less the item
    // (the same as with it for an item that does not claim).
    static double TaxWithout(const TForeignItem& Item) { return Item.TaxWithout; }
    // What the item adds to that tax; at least 0.
    static double TaxOnItem(const TForeignItem& Item) { return std::max(Item.TaxWith - Item.TaxWithout, 0.0); }
    static double ForeignTaxClaimed(const TForeignItem& Item) { return TTAXINC::ItemForeignTaxClaimed(Item); }
    // The lesser of TaxOnItem and ForeignTaxClaimed.
    static double ReliefForItem(const TForeignItem& Item) { return std::min(TaxOnItem(Item), ForeignTaxClaimed(Item)); }
};

}  // namespace engine
