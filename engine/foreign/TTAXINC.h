// Foreign tax credit relief: what one source of the relief's list takes out
// of the income and the deductions when the position is worked out without
// it. The what-if engine that works out that position (see TTotTCR) drops
// these amounts from income sorting's kinds and from the deductions. Nothing
// cached; each figure is the item's alone (inline: the relief asks for them
// for every source). Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"
#include "model/ForeignItemList.h"

namespace engine {

class TTAXINC : public TStep {
public:
    using TStep::TStep;

    // The source claims relief and has foreign tax above 0: only such a
    // source is taken out of a position.
    static bool ItemClaimsWithForeignTax(const TForeignItem& Item) { return Item.ClaimsRelief && Item.ForeignTax > 0; }
    // Its income, deductions and foreign tax when it claims with foreign
    // tax, else 0.
    static double ItemIncomeClaimed(const TForeignItem& Item) { return ItemClaimsWithForeignTax(Item) ? Item.Income : 0; }
    static double ItemDeductionsClaimed(const TForeignItem& Item) {
        return ItemClaimsWithForeignTax(Item) ? Item.Deductions : 0;
    }
    static double ItemForeignTaxClaimed(const TForeignItem& Item) {
        return ItemClaimsWithForeignTax(Item) ? Item.ForeignTax : 0;
    }
    // Its income by kind: non-savings (kind 3) as claimed; savings (kind 1)
    // and dividends (kind 2) whatever the claim; nothing of the other kinds.
    static double ItemNonSavingsIncome(const TForeignItem& Item) { return Item.Kind == 3 ? ItemIncomeClaimed(Item) : 0; }
    static double ItemSavingsIncome(const TForeignItem& Item) { return Item.Kind == 1 ? Item.Income : 0; }
    static double ItemDividendIncome(const TForeignItem& Item) { return Item.Kind == 2 ? Item.Income : 0; }
    static double ItemLumpSumsIncome(const TForeignItem&) { return 0; }
    static double ItemNonRepayableIncome(const TForeignItem&) { return 0; }
    static double ItemGainsAsPaidIncome(const TForeignItem&) { return 0; }
    // The six added up.
    static double ItemIncomeByKind(const TForeignItem& Item) {
        return rtl::ExactSum({ItemNonSavingsIncome(Item), ItemLumpSumsIncome(Item), ItemSavingsIncome(Item),
                              ItemDividendIncome(Item), ItemNonRepayableIncome(Item), ItemGainsAsPaidIncome(Item)});
    }
};

}  // namespace engine
