/*
 * Hands out the item figures that TTotTCR keeps exactly, turning each into a double only on the
 * way out.
 */
#include "engine/foreign/TBANDS.h"

#include "engine/driver/Brenmor.h"

namespace engine {

double TBANDS::TaxWithout(const TForeignItem& Item) const { return Engine.TTotTCR.ItemTaxWithout(Item).ToDouble(); }

double TBANDS::TaxOnItem(const TForeignItem& Item) const { return Engine.TTotTCR.ItemTaxOn(Item).ToDouble(); }

double TBANDS::ReliefForItem(const TForeignItem& Item) const {
    return Engine.TTotTCR.ItemExactRelief(Item).ToDouble();
}

}  // namespace engine
