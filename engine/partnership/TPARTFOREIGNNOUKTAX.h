// Partnership return: foreign income on which no UK tax was deducted.
#pragma once

#include "engine/driver/TaxBase.h"

class TPForeignIncomeNoTax;

namespace engine {

class TPARTFOREIGNNOUKTAX : public TStep {
public:
    using TStep::TStep;

    // One item of foreign savings or dividends. An unremittable item counts
    // 0 for both its amount and its tax.
    bool IsUnremittable(const TPForeignIncomeNoTax& Item) const;
    double SavingsAmount(const TPForeignIncomeNoTax& Item) const;
    double SavingsForeignTax(const TPForeignIncomeNoTax& Item) const;
    double DividendAmount(const TPForeignIncomeNoTax& Item) const;
    double DividendForeignTax(const TPForeignIncomeNoTax& Item) const;

    // Over the savings list and the dividends list.
    double ForeignSavings() const;
    double ForeignSavingsTax() const;
    double ForeignDividends() const;
    double ForeignDividendsTax() const;
    // The foreign properties' net profit and their foreign tax.
    double PropertyProfit() const;
    double PropertyForeignTax() const;
    // Chargeable premiums and their foreign tax, as entered.
    double ChargeablePremiums() const;
    double PremiumsForeignTax() const;
    // Property profit and chargeable premiums.
    double OtherForeignIncome() const;
    // Savings, dividends, property and premiums.
    double TotalForeignTax() const;
};

}  // namespace engine
