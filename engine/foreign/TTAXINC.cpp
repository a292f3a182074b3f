/*
 * Sorts the income of one foreign item by its Kind and picks out the income, deductions and
 * foreign tax that count towards a relief claim. It keeps no state and works from the item passed
 * in.
 */
#include "engine/foreign/TTAXINC.h"

#include "model/ForeignItemList.h"

namespace engine {

// Both conditions are needed: a claim without foreign tax counts nothing, and the three claimed
// amounts below are then 0.
bool TTAXINC::ItemClaimsWithForeignTax(const TForeignItem& Item) const {
    return Item.ClaimsRelief && Item.ForeignTax > 0;
}

double TTAXINC::ItemIncomeClaimed(const TForeignItem& Item) const {
    return ItemClaimsWithForeignTax(Item) ? Item.Income : 0;
}

double TTAXINC::ItemDeductionsClaimed(const TForeignItem& Item) const {
    return ItemClaimsWithForeignTax(Item) ? Item.Deductions : 0;
}

double TTAXINC::ItemForeignTaxClaimed(const TForeignItem& Item) const {
    return ItemClaimsWithForeignTax(Item) ? Item.ForeignTax : 0;
}

// Kind 3 income counts only with a claim and foreign tax, whereas Kinds 1 and 2 below count in
// full.
double TTAXINC::ItemNonSavingsIncome(const TForeignItem& Item) const {
    return Item.Kind == 3 ? ItemIncomeClaimed(Item) : 0;
}
double TTAXINC::ItemSavingsIncome(const TForeignItem& Item) const { return Item.Kind == 1 ? Item.Income : 0; }
double TTAXINC::ItemDividendIncome(const TForeignItem& Item) const { return Item.Kind == 2 ? Item.Income : 0; }
double TTAXINC::ItemLumpSumsIncome(const TForeignItem&) const { return 0; }
double TTAXINC::ItemNonRepayableIncome(const TForeignItem&) const { return 0; }
double TTAXINC::ItemGainsAsPaidIncome(const TForeignItem&) const { return 0; }

// An item has one Kind, so at most one term differs from 0; a Kind other than 1, 2 or 3 gives 0.
double TTAXINC::ItemIncomeByKind(const TForeignItem& Item) const {
    return ItemNonSavingsIncome(Item) + ItemLumpSumsIncome(Item) + ItemSavingsIncome(Item) +
           ItemDividendIncome(Item) + ItemNonRepayableIncome(Item) + ItemGainsAsPaidIncome(Item);
}

}  // namespace engine
