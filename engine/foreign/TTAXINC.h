// Foreign tax credit relief: what one source of the relief's list takes out
// of the income and the deductions when the position is worked out without
// it. The what-if engine that works out that position (see TTotTCR) drops
// these amounts from income sorting's kinds and from the deductions. Nothing
// cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

struct TForeignItem;

namespace engine {

class TTAXINC : public TStep {
public:
    using TStep::TStep;

    // The source claims relief and has foreign tax above 0: only such a
    // source is taken out of a position.
    bool ItemClaimsWithForeignTax(const TForeignItem& Item) const;
    // Its income, deductions and foreign tax when it claims with foreign
    // tax, else 0.
    double ItemIncomeClaimed(const TForeignItem& Item) const;
    double ItemDeductionsClaimed(const TForeignItem& Item) const;
    double ItemForeignTaxClaimed(const TForeignItem& Item) const;
    // Its income by kind: non-savings (kind 3) as claimed; savings (kind 1)
    // and dividends (kind 2) whatever the claim; nothing of the other kinds.
    double ItemNonSavingsIncome(const TForeignItem& Item) const;
    double ItemSavingsIncome(const TForeignItem& Item) const;
    double ItemDividendIncome(const TForeignItem& Item) const;
    double ItemLumpSumsIncome(const TForeignItem& Item) const;
    double ItemNonRepayableIncome(const TForeignItem& Item) const;
    double ItemGainsAsPaidIncome(const TForeignItem& Item) const;
    double ItemIncomeByKind(const TForeignItem& Item) const;   // the six added up
};

}  // namespace engine
