/*
 * Gathers a partnership's untaxed foreign income and the foreign tax paid on it. Savings and
 * dividends are summed item by item from their two lists, with unremittable items counting 0;
 * property figures come from TPARTFOREIGNPROPERTY, which applies the same test per property;
 * premiums are single entries with no such test.
 */
#include "engine/partnership/TPARTFOREIGNNOUKTAX.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

// The flag must be exactly 1; any other value leaves the item counted.
bool TPARTFOREIGNNOUKTAX::IsUnremittable(const TPForeignIncomeNoTax& i) const { return i.Unremittable == 1; }

double TPARTFOREIGNNOUKTAX::SavingsAmount(const TPForeignIncomeNoTax& i) const {
    return IsUnremittable(i) ? 0 : i.AmountBeforeTax;
}

double TPARTFOREIGNNOUKTAX::SavingsForeignTax(const TPForeignIncomeNoTax& i) const {
    return IsUnremittable(i) ? 0 : i.ForeignTax;
}

// Dividends follow the savings rule by calling it, so a change to SavingsAmount or
// SavingsForeignTax changes both lists.
double TPARTFOREIGNNOUKTAX::DividendAmount(const TPForeignIncomeNoTax& i) const { return SavingsAmount(i); }
double TPARTFOREIGNNOUKTAX::DividendForeignTax(const TPForeignIncomeNoTax& i) const { return SavingsForeignTax(i); }

namespace {
// The lists hold pointers, and each must point to an item, as it is dereferenced without a check.
template <class F>
double SumOver(const TPForeignIncomeNoTaxList& L, F Value) {
    TTotal sum;
    for (const auto& i : L) sum += Value(*i);
    return sum;
}
}  // namespace

double TPARTFOREIGNNOUKTAX::ForeignSavings() const {
    return SumOver(parts::PartnershipForeign(Doc()).NoUKTaxInterestList,
                   [&](const TPForeignIncomeNoTax& i) { return SavingsAmount(i); });
}

double TPARTFOREIGNNOUKTAX::ForeignSavingsTax() const {
    return SumOver(parts::PartnershipForeign(Doc()).NoUKTaxInterestList,
                   [&](const TPForeignIncomeNoTax& i) { return SavingsForeignTax(i); });
}

double TPARTFOREIGNNOUKTAX::ForeignDividends() const {
    return SumOver(parts::PartnershipForeign(Doc()).NoUKTaxDividendsList,
                   [&](const TPForeignIncomeNoTax& i) { return DividendAmount(i); });
}

double TPARTFOREIGNNOUKTAX::ForeignDividendsTax() const {
    return SumOver(parts::PartnershipForeign(Doc()).NoUKTaxDividendsList,
                   [&](const TPForeignIncomeNoTax& i) { return DividendForeignTax(i); });
}

// Already held at 0 or above, so a property loss does not eat into the premiums: a net result of
// -300 with premiums of 200 makes OtherForeignIncome 200.
double TPARTFOREIGNNOUKTAX::PropertyProfit() const { return Engine.TPARTFOREIGNPROPERTY.NetProfit(); }
// Does not depend on the profit: the tax of remittable properties still counts when their net
// result is a loss.
double TPARTFOREIGNNOUKTAX::PropertyForeignTax() const { return Engine.TPARTFOREIGNPROPERTY.TotalForeignTax(); }

double TPARTFOREIGNNOUKTAX::ChargeablePremiums() const {
    return parts::PartnershipForeign(Doc()).ChargeablePremiumsAmountBeforeTax;
}

double TPARTFOREIGNNOUKTAX::PremiumsForeignTax() const {
    return parts::PartnershipForeign(Doc()).ChargeablePremiumsForeignTax;
}

double TPARTFOREIGNNOUKTAX::OtherForeignIncome() const {
    return rtl::ExactSum({PropertyProfit(), ChargeablePremiums()});
}

double TPARTFOREIGNNOUKTAX::TotalForeignTax() const {
    return rtl::ExactSum({ForeignSavingsTax(), ForeignDividendsTax(), PropertyForeignTax(), PremiumsForeignTax()});
}

}  // namespace engine
