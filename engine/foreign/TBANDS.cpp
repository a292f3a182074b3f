#include "engine/foreign/TBANDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/ForeignItemList.h"

namespace engine {

double TBANDS::TaxWithout(const TForeignItem& Item) const { return Item.TaxWithout; }

double TBANDS::TaxOnItem(const TForeignItem& Item) const { return std::max(Item.TaxWith - Item.TaxWithout, 0.0); }

double TBANDS::ForeignTaxClaimed(const TForeignItem& Item) const {
    return Engine.TTAXINC.ItemForeignTaxClaimed(Item);
}

double TBANDS::ReliefForItem(const TForeignItem& Item) const {
    return std::min(TaxOnItem(Item), ForeignTaxClaimed(Item));
}

}  // namespace engine
